#pragma once
// The window's menus: the menu bar (File, View, Windows, Help) and the Trace pane's
// context menu. Each item acts on the window directly or opens a dialog; the items carry
// no help texts, images or check marks and are never disabled.
#include <QObject>

class QAction;
class QMenu;
class QPoint;

namespace vorlan {

class Vorlan;

class MainMenus : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar of `window` and the Trace pane's context menu.
    explicit MainMenus(Vorlan& window);

    // File
    QAction* saveAction() const { return m_save; }
    QAction* exitAction() const { return m_exit; }
    // View
    QAction* hideResultAction() const { return m_hideResult; }
    QAction* showResultAction() const { return m_showResult; }
    QAction* hideHintAction() const { return m_hideHint; }
    QAction* showHintAction() const { return m_showHint; }
    // Windows
    QAction* executeAction() const { return m_execute; }
    QAction* paneManagerAction() const { return m_paneManager; }
    // Help: the help window, the update download and the About dialog.
    QAction* helpTopicsAction() const { return m_helpTopics; }
    QAction* downloadAction() const { return m_download; }
    QAction* aboutAction() const { return m_about; }
    // The Trace pane's context menu and its items.
    QMenu* traceMenu() const { return m_traceMenu; }
    QAction* saveTraceAction() const { return m_saveTrace; }
    QAction* runScriptAction() const { return m_runScript; }
    QAction* runScriptQuietlyAction() const { return m_runScriptQuietly; }

private:
    void buildMainMenu();
    void buildTraceMenu();
    // Sends the highlighted item's help text to the status bar.
    void routeHelp(QMenu* menu);
    void showTraceMenu(const QPoint& at);

    Vorlan& m_window;
    QAction* m_save = nullptr;
    QAction* m_exit = nullptr;
    QAction* m_hideResult = nullptr;
    QAction* m_showResult = nullptr;
    QAction* m_hideHint = nullptr;
    QAction* m_showHint = nullptr;
    QAction* m_execute = nullptr;
    QAction* m_paneManager = nullptr;
    QAction* m_helpTopics = nullptr;
    QAction* m_download = nullptr;
    QAction* m_about = nullptr;
    QMenu* m_traceMenu = nullptr;
    QAction* m_saveTrace = nullptr;
    QAction* m_runScript = nullptr;
    QAction* m_runScriptQuietly = nullptr;
};

}  // namespace vorlan
