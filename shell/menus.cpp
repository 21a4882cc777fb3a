#include "shell/menus.h"

#include <QMenuBar>

#include "shell/vorlan_window.h"

namespace vorlan {

void buildMainMenu(Vorlan& window)
{
    QMenuBar* bar = window.menuBar();
    bar->addMenu("File")->setObjectName("fileMenu");
    bar->addMenu("View")->setObjectName("viewMenu");
    bar->addMenu("Windows")->setObjectName("windowsMenu");
    bar->addMenu("Help")->setObjectName("helpMenu");
}

}  // namespace vorlan
