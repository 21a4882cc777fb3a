// vorlan_run: runs inputs headlessly on the window's execute road and writes what the
// Result pane shows after each.
//
//   vorlan_run [input-file]        (standard input when no file is named)
//   vorlan_run --script FILE       (runs a script file as the Trace pane's "Run script..")
//
// Each line is one input as typed in the command pane and followed by Enter: the runner
// hands on the line plus "\r\n". A line that ends with a backslash continues: the input
// holds that line without the backslash, "\r\n", and then the next line (so a matrix
// literal can span several lines). One engine, one variable table and one headless window
// serve the whole run.
//
// After each input the runner writes the text of the Result pane (for ":quit", ":q" and
// ":exit" the unchanged echo of the typed input, as the window leaves it), then "\n", a
// line holding only "␞" (U+241E) and "\n". What the core prints to the process's standard
// output goes to standard error meanwhile.
//
// With --script, each statement of the script and of the scripts it includes runs as the
// window runs it from a script (no echo; after a quit command the Result pane keeps the
// previous text), and the runner writes the Result pane's text after each as above. A
// message the window would show in a message box (a script that cannot be opened, a
// circular or too deep include) is written as one line on standard error.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/script_reader.h"
#include "interp/variable_table.h"

namespace {

const char* const RECORD_SEPARATOR = "\xE2\x90\x9E";  // U+241E

// One input through the execute road: the matrix-line reader, the interpreter, and the
// Trace row. Answers the interpreter's status; `resultPane` receives the output unless a
// quit command stopped the run.
int execute(vorlan::CalcEngine& engine, vorlan::VariableTable& table, vorlan::HeadlessWindow& window,
            const std::string& input, std::string& resultPane)
{
    std::string name;
    std::string value;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    vorlan::parseMatrixLine(window, input, name, value, rows, cols);

    std::ostringstream out;
    const int status = vorlan::interpretStatements(engine, table, window, out);

    std::string command = input;
    if (command.size() > 1 && command.back() == '\n') {
        command.pop_back();
        if (!command.empty() && command.back() == '\r')
            command.pop_back();
    }
    window.traceRows.push_back(command);
    if (status != -1)
        resultPane = out.str();
    return status;
}

void writeResult(const std::string& resultPane)
{
    std::cout << resultPane << "\n" << RECORD_SEPARATOR << "\n" << std::flush;
}

// One typed input: the Result pane shows the echo of the input, then its output.
void runTyped(vorlan::CalcEngine& engine, vorlan::VariableTable& table, vorlan::HeadlessWindow& window,
              const std::string& input)
{
    std::string resultPane = input;
    execute(engine, table, window, input, resultPane);
    writeResult(resultPane);
}

int run(std::istream& in)
{
    vorlan::CalcEngine engine;
    vorlan::VariableTable table;
    vorlan::HeadlessWindow window;
    vorlan::CoreOutRedirect toStandardError(std::cerr);

    std::string line;
    std::string input;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            input += line + "\r\n";
            continue;
        }
        input += line + "\r\n";
        runTyped(engine, table, window, input);
        input.clear();
    }
    if (!input.empty())
        runTyped(engine, table, window, input);
    return 0;
}

// The statements of a script, each run as the window's script executor runs it: put into
// the command editor (whose line breaks are "\r\n") and executed without an echo.
class ScriptExecutor : public vorlan::StatementExecutor {
public:
    bool executeStatement(const std::string& statement) override
    {
        execute(m_engine, m_table, m_window, vorlan::withEditorLineBreaks(statement), m_resultPane);
        writeResult(m_resultPane);
        return true;
    }

private:
    vorlan::CalcEngine m_engine;
    vorlan::VariableTable m_table;
    vorlan::HeadlessWindow m_window;
    std::string m_resultPane;
};

int runScript(const std::string& path)
{
    std::ifstream file;
    if (!vorlan::openScriptFile(path, file)) {
        std::cerr << vorlan::cannotOpenScriptText(path) << "\n";
        return 1;
    }
    ScriptExecutor executor;
    vorlan::CoreOutRedirect toStandardError(std::cerr);
    try {
        vorlan::runScriptFile(file, path, executor, vorlan::ScriptProgress());
    } catch (const vorlan::ScriptError& error) {
        std::cerr << error.what() << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--script")
        return runScript(argv[2]);
    if (argc > 2) {
        std::cerr << "usage: vorlan_run [input-file] | vorlan_run --script FILE\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file.is_open()) {
            std::cerr << "vorlan_run: cannot read " << argv[1] << "\n";
            return 1;
        }
        return run(file);
    }
    return run(std::cin);
}
