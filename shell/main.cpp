// Start-up: the application, the main window, the event loop.
#include <QApplication>

#include "shell/dialogs/help_topics.h"
#include "shell/vorlan_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The configuration folder (where the dock layout is kept) is named after the program.
    QApplication::setApplicationName("Vorlan");
    vorlan::registerAboutTopics();
    vorlan::registerHelpTopics();
    vorlan::Vorlan window;
    window.show();
    app.exec();
    return 0;
}
