#include "shell/menus.h"

#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "shell/dialogs/dialog_service.h"
#include "shell/dialogs/help_topics.h"
#include "shell/dialogs/pane_manager.h"
#include "shell/dialogs/update_download.h"
#include "shell/panes/command_editor.h"
#include "shell/panes/text_pane.h"
#include "shell/panes/trace_pane.h"
#include "shell/vorlan_window.h"

namespace vorlan {

namespace {

// A context menu whose items' keys choose them while it is open. (A shortcut of an action
// that belongs to no window's menu bar never fires by itself.)
class KeyedMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QKeySequence pressed(event->keyCombination());
        for (QAction* action : actions()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                event->accept();
                hide();
                action->trigger();
                return;
            }
        }
        QMenu::keyPressEvent(event);
    }
};

}  // namespace

MainMenus::MainMenus(Vorlan& window)
    : QObject(&window)
    , m_window(window)
{
    buildMainMenu();
    buildTraceMenu();
}

void MainMenus::buildMainMenu()
{
    QMenuBar* bar = m_window.menuBar();
    Vorlan* window = &m_window;

    QMenu* file = bar->addMenu("File");
    file->setObjectName("fileMenu");
    m_save = file->addAction("Save", window, &Vorlan::exportResult);
    m_exit = file->addAction("Exit", window, &Vorlan::confirmExit);

    // Hiding a pane hides its text control; its place in the layout stays.
    QMenu* view = bar->addMenu("View");
    view->setObjectName("viewMenu");
    m_hideResult = view->addAction("隐藏Result", window, [window] { window->resultPane()->hide(); });
    m_showResult = view->addAction("显示Result", window, [window] { window->resultPane()->show(); });
    m_hideHint = view->addAction("隐藏Hint", window, [window] { window->hintPane()->hide(); });
    m_showHint = view->addAction("显示Hint", window, [window] { window->hintPane()->show(); });

    // "F5" is a part of the text only: the key itself does nothing.
    QMenu* windows = bar->addMenu("Windows");
    windows->setObjectName("windowsMenu");
    m_execute = windows->addAction(tr("Execute (F5)"), window, [window] { window->executeInput(InputType::TYPED); });
    m_paneManager = windows->addAction(tr("窗口管理"), window, &Vorlan::openPaneManager);

    QMenu* help = bar->addMenu("Help");
    help->setObjectName("helpMenu");
    m_helpTopics = help->addAction(tr("Help && Topics"), window,
                                   [window] { showHelpTopics(window, window->topicLanguage()); });
    m_download = help->addAction(tr("Download"), window, [window] { downloadLatest(window); });
    m_about = help->addAction(tr("About"), window, [window] { showAbout(window, window->topicLanguage()); });

    for (QMenu* menu : {file, view, windows, help})
        routeHelp(menu);
}

void MainMenus::buildTraceMenu()
{
    Vorlan* window = &m_window;
    m_traceMenu = new KeyedMenu(window);
    m_traceMenu->setObjectName("traceMenu");
    m_saveTrace = m_traceMenu->addAction(tr("Save as script.."), window, &Vorlan::saveTrace);
    m_saveTrace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_runScript = m_traceMenu->addAction(tr("Run script.."), window, [window] { window->runScript(false); });
    m_runScript->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_runScriptQuietly = m_traceMenu->addAction(tr("Run script quietly.."), window, [window] { window->runScript(true); });
    m_runScriptQuietly->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The keys choose an item of the open menu; they do nothing while it is closed.
    routeHelp(m_traceMenu);

    TracePane* trace = m_window.tracePane();
    trace->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(trace, &QWidget::customContextMenuRequested, this, &MainMenus::showTraceMenu);
}

void MainMenus::routeHelp(QMenu* menu)
{
    connect(menu, &QMenu::hovered, &m_window, [this](QAction* action) { m_window.showMenuHelp(action->statusTip()); });
    connect(menu, &QMenu::aboutToHide, &m_window, [this] { m_window.showMenuHelp(QString()); });
}

void MainMenus::showTraceMenu(const QPoint& at)
{
    TracePane* trace = m_window.tracePane();
    m_traceMenu->exec(trace->viewport()->mapToGlobal(at));
}

// ---- Window actions of the menus --------------------------------------------------------

void Vorlan::confirmExit()
{
    // The window closes the same way as through its close box, which saves the layout.
    if (dialogs().confirm(this, windowTitle(), "Exit Vorlan?") && close())
        emit exitRequested(9999);
}

void Vorlan::openPaneManager()
{
    PaneManager manager(*this);
    // The Command pane floated or docked from the dialog: its editor takes the keyboard
    // once the dialog is closed.
    bool commandPaneMoved = false;
    connect(dock("Command"), &QDockWidget::topLevelChanged, &manager, [&commandPaneMoved] { commandPaneMoved = true; });
    manager.exec();
    if (commandPaneMoved)
        keyboardToMovedEditor();
}

}  // namespace vorlan
