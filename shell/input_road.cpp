// The road of one input: from the command editor's text through the interpreter back to
// the Result, Variables and Trace panes. Every way of running something takes it: Enter,
// a double click on a Trace row and each statement of a script.
#include <QGuiApplication>
#include <QLabel>
#include <sstream>

#include "engine/console.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "shell/panes/command_editor.h"
#include "shell/panes/table_pane.h"
#include "shell/panes/text_pane.h"
#include "shell/panes/trace_pane.h"
#include "shell/vorlan_window.h"

namespace vorlan {

namespace {

// The command as the Trace pane shows it: line breaks as "\n", and without the line break
// that the Enter key left at its end. A command that is nothing but that line break keeps it.
std::string traceRowText(const std::string& command)
{
    std::string text;
    text.reserve(command.size());
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] == '\r' && i + 1 < command.size() && command[i + 1] == '\n')
            continue;
        text += command[i];
    }
    if (text.size() > 1 && text.back() == '\n')
        text.pop_back();
    return text;
}

// While an input runs, the window shows that it is busy: the wait cursor over all its
// windows and a status text. Both are painted before the run, which takes the event loop's
// place until it ends; both go back however the run ends.
class BusyIndication {
public:
    explicit BusyIndication(QLabel& status)
        : m_status(status)
        , m_previous(status.text())
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_status.setText(QObject::tr("Running..."));
        m_status.repaint();
    }
    ~BusyIndication()
    {
        m_status.setText(m_previous);
        QGuiApplication::restoreOverrideCursor();
    }
    BusyIndication(const BusyIndication&) = delete;
    BusyIndication& operator=(const BusyIndication&) = delete;

private:
    QLabel& m_status;
    QString m_previous;
};

}  // namespace

bool Vorlan::literalOpenIn(const QString& text)
{
    int depth = 0;
    for (const QChar c : text) {
        if (c == '[' || c == '{')
            ++depth;
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return depth > 0;
}

bool Vorlan::onKey(CommandKey key)
{
    if (m_commandEditor->document()->isEmpty())
        return false;
    switch (key) {
    case CommandKey::Enter: {
        // Whether a literal is open is read from the text itself, not from the keys pressed
        // before: a "[" deleted again, pasted, or left by an input that ran leaves no trace.
        const QString typed = m_commandEditor->toPlainText();
        if (literalOpenIn(typed)) {
            // The matrix literal goes on in the next line; nothing runs yet.
            m_resultPane->setText(std::string());
            showPane(m_resultPane);
            return true;
        }
        m_matrixInputState.literalOpen = false;
        m_resultPane->setText(typed);
        showPane(m_resultPane);
        executeInput(InputType::TYPED);
        return true;
    }
    case CommandKey::OpenBracket:
        m_matrixInputState.literalOpen = true;
        m_closeSeen = false;
        return false;
    case CommandKey::CloseBracket:
        m_matrixInputState.literalOpen = true;
        m_closeSeen = true;
        return false;
    }
    return false;
}

void Vorlan::executeInput(InputType type)
{
    m_currentCommand = m_commandEditor->commandText();
    std::string name;
    std::string value;
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;
    parseMatrixLine(*this, m_currentCommand, name, value, rowCount, colCount);
    removeHintLabels();

    const BusyIndication busy(*m_statusText);
    std::ostringstream out;
    std::ostringstream info;
    int status = 0;
    {
        // What the input writes to the process's standard output, and the explanation
        // lines its calls leave out of the Result pane, go to the Info pane in their order.
        CoreOutRedirect toInfo(info);
        status = interpretStatements(m_calcEngine, m_variableTable, *this, out);
    }
    // After a quit command the Result pane keeps the echo of the command. The texts are
    // handed on, not copied: a listing can take tens of megabytes.
    if (status != -1) {
        m_resultPane->setText(std::move(out).str());
        showPane(m_resultPane);
    }
    std::string infoText = std::move(info).str();
    const bool infoWritten = !infoText.empty();
    m_infoPane->setText(std::move(infoText));
    if (infoWritten)
        showPane(m_infoPane);
    showVariables();
    m_tracePane->addCommand(traceRowText(m_currentCommand));
    m_tracePane->scrollToBottom();
    if (type != InputType::SCRIPT_QUIET)
        m_commandEditor->clearText();
}

void Vorlan::explanationLines(const std::string& text)
{
    // Only an input's run calls this, while coreOut() is the Info stream of executeInput.
    coreOut() << text;
}

void Vorlan::recallTraceRow()
{
    std::string command;
    if (!m_tracePane->currentCommand(command))
        return;
    m_commandEditor->replaceText(command);
    // The recalled command is typed on at once, also in a floating Command pane (a click on
    // the Trace pane has activated the main window).
    focusCommandEditor();
}

void Vorlan::rerunTraceRow()
{
    executeInput(InputType::TRACE_RERUN);
    // The first click has given a floating Command pane the keyboard, the second has taken
    // it back into the main window: the editor takes it again for the next statement.
    focusCommandEditor();
}

bool Vorlan::Exec::executeStatement(const std::string& statement)
{
    m_window.commandEditor()->replaceText(statement);
    // The statement shows in the editor while it runs.
    m_window.repaint();
    m_window.executeInput(m_quiet ? InputType::SCRIPT_QUIET : InputType::SCRIPT);
    return true;
}

}  // namespace vorlan
