#pragma once
// Vorlan: the main window. It owns everything that lives as long as the program runs (the
// engine, the user's variables, the table of built-ins with its two sorted lists, the
// statements of the input being run) and the seven panes, and it is the window the
// interpreter talks to through WindowServices. This class builds and wires; the road of
// one input lives in input_road.cpp, the menus in menus.cpp, the pane layout in
// dock_layout.cpp.
#include <QList>
#include <QMainWindow>
#include <array>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "interp/function_registry.h"
#include "interp/variable.h"
#include "interp/window_services.h"
#include "shell/compat/statement_executor.h"
#include "shell/panes/command_editor.h"

class QDockWidget;
class QLabel;

namespace vorlan {

class HintLabel;
class MainMenus;
class TablePane;
class TextPane;
class TracePane;

// How an input reached executeInput. Only a quiet script statement behaves differently:
// it leaves its text in the command editor.
enum class InputType : int {
    TYPED = 0,         // Enter, or the Windows menu's "Execute (F5)"
    TRACE_RERUN = 2,   // a double click on a Trace row
    SCRIPT = 3,        // a statement of a script
    SCRIPT_QUIET = 4,  // a statement of a script run quietly
};

class Vorlan : public QMainWindow, public WindowServices {
    Q_OBJECT
public:
    Vorlan();
    ~Vorlan() override;
    Vorlan(const Vorlan&) = delete;
    Vorlan& operator=(const Vorlan&) = delete;

    // Runs statements handed to it one at a time exactly as typed input, quietly if asked.
    class Exec : public StatementExecutor {
    public:
        Exec(Vorlan& window, bool quiet) : m_window(window), m_quiet(quiet) {}
        // Puts the statement into the command editor and runs it; always true.
        bool executeStatement(const std::string& statement) override;

    private:
        Vorlan& m_window;
        bool m_quiet;
    };

    // ---- The road of one input (input_road.cpp) ---------------------------------------
    // Decides about a key that the command editor reports; true when it ran or refused a run.
    bool onKey(CommandKey key);
    // Runs the command editor's whole text through the interpreter and shows the outcome.
    void executeInput(InputType type);
    // Puts the current Trace row's command into the editor; runs nothing.
    void recallTraceRow();
    // Runs the editor's text again (a double click has recalled the row before).
    void rerunTraceRow();
    // True when the editor's text holds a "[" (or "{") that no later "]" (or "}") closes:
    // Enter then goes on with the literal in a new line instead of running the input.
    static bool literalOpenIn(const QString& text);

    // ---- Menus and pane actions (menus.cpp, exports.cpp, script_runner.cpp) ---------------
    MainMenus& menus() const { return *m_menus; }
    // File "Save": writes the Result pane's text into a file the user chooses.
    void exportResult();
    // A text pane's "Save as..": writes the pane's whole text into a file the user chooses.
    void exportPane(const TextPane& pane);
    // File "Exit": asks "Exit Vorlan?" and on OK closes the window as its close box does
    // (the dock layout is saved), then ends the event loop with the code 9999.
    void confirmExit();
    // Windows "窗口管理": the modal dialog in which the panes are shown, hidden and floated.
    void openPaneManager();
    // Trace "Save as script..": one line "command;" per Trace row.
    void saveTrace();
    // Trace "Run script.." and "Run script quietly..".
    void runScript(bool quiet);
    // Shows a menu item's help text in the status bar; an empty text shows "Ready".
    void showMenuHelp(const QString& text);
    QString statusText() const;
    // A click on the Variables pane: with Ctrl held, pastes the clicked cell at the caret.
    void onVariablesClick(int row, int column, Qt::KeyboardModifiers modifiers);
    // Gives the command editor the keyboard focus; a floating Command pane is activated for it.
    void focusCommandEditor();
    // Called once the Command pane has floated or docked again: the editor keeps the keyboard
    // in the pane's new window. While a dialog is open over the window (the pane manager), the
    // dialog keeps it; the editor takes it when the dialog is closed.
    void keyboardToMovedEditor();

    // ---- WindowServices --------------------------------------------------------------
    std::vector<std::string>& statements() override { return m_statements; }
    MatrixRows& matrixRows() override { return m_matrixRows; }
    MatrixInputState& matrixInputState() override { return m_matrixInputState; }
    FunctionRegistry& functionRegistry() override { return m_functionRegistry; }
    const std::vector<std::string>& functionNames() const override { return m_functionNames; }
    const std::vector<std::string>& functionPrototypes() const override { return m_functionPrototypes; }
    void clearHint() override;
    void setHintText(const std::string& text) override;
    void showHint() override;
    void clearTraceRows() override;
    void clearVariableRows() override;
    void showVariables() override;
    void appendVariableRow(const std::string& name, const std::string& value) override;

    // ---- Members other parts of the shell read and write --------------------------------
    CalcEngine& calcEngine() { return m_calcEngine; }
    VariableTable& variableTable() { return m_variableTable; }
    const std::string& currentCommand() const { return m_currentCommand; }
    std::string& lastScriptFolder() { return m_lastScriptFolder; }
    int topicLanguage() const { return m_topicLanguage; }
    bool closeSeen() const { return m_closeSeen; }
    // What the last input wrote to the process's standard output and the explanation
    // lines its built-in calls left out of the Result pane; the Info pane shows it.
    std::string infoText() const;

    // ---- WindowServices: lines the Result pane leaves out -----------------------------
    void explanationLines(const std::string& text) override;

    TextPane* resultPane() const { return m_resultPane; }
    TextPane* hintPane() const { return m_hintPane; }
    TextPane* infoPane() const { return m_infoPane; }
    TablePane* listPane() const { return m_listPane; }
    // The panes that are for reading: Result, Hint and Info.
    std::array<TextPane*, 3> readingPanes() const { return {m_resultPane, m_hintPane, m_infoPane}; }
    TablePane* variablesPane() const { return m_variablesPane; }
    TracePane* tracePane() const { return m_tracePane; }
    CommandEditor* commandEditor() const { return m_commandEditor; }
    // The dock frame of a pane, by its title ("Result", ..., "Variables").
    QDockWidget* dock(const QString& title) const;
    // Shows a pane's dock frame and the pane (both may have been hidden), its tab in front.
    void showPane(QWidget* pane);

    // True until the first input removes the hints over the Result and Variables panes.
    bool hintLabelsShown() const { return m_resultHint != nullptr || m_variablesHint != nullptr; }

signals:
    // The File menu's "Exit" was confirmed; the application ends its event loop with `code`.
    void exitRequested(int code);

protected:
    // The close box (and File "Exit"): the dock layout is saved, then the window closes.
    void closeEvent(QCloseEvent* event) override;
    // Once shown, the window shows the floating panes of its restored layout (a window
    // manager keeps them above the window only when the window is mapped before them) and
    // gives the command editor the keyboard focus again.
    void showEvent(QShowEvent* event) override;
    // Keys typed into the Result, Hint or Info pane (printable keys, Return, Backspace,
    // Delete) go to the command editor, which takes the keyboard; the pane keeps its
    // selection keys and shortcuts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanes();
    void loadFunctionRegistry();
    void removeHintLabels();

    CalcEngine m_calcEngine;
    VariableTable m_variableTable;
    std::string m_currentCommand;
    TextPane* m_resultPane = nullptr;
    TextPane* m_hintPane = nullptr;
    TextPane* m_infoPane = nullptr;
    TablePane* m_listPane = nullptr;
    TablePane* m_variablesPane = nullptr;
    TracePane* m_tracePane = nullptr;
    CommandEditor* m_commandEditor = nullptr;
    std::string m_lastScriptFolder;
    HintLabel* m_variablesHint = nullptr;
    HintLabel* m_resultHint = nullptr;
    QLabel* m_statusText = nullptr;
    // Language of the help and About topics: 1 Chinese ("zh-cn"), 0 English ("en-us").
    int m_topicLanguage = 1;
    FunctionRegistry m_functionRegistry;
    std::vector<std::string> m_functionNames;
    std::vector<std::string> m_functionPrototypes;
    MatrixInputState m_matrixInputState;
    // A closing-bracket key came after the last opening one.
    bool m_closeSeen = false;
    std::vector<std::string> m_statements;
    MatrixRows m_matrixRows;
    MainMenus* m_menus = nullptr;
    // The folder of the last export of a text pane, offered again by the next.
    QString m_exportFolder;
    // Keys whose press the Result pane handed to the command editor: their releases follow.
    QList<int> m_handedKeys;
};

}  // namespace vorlan
