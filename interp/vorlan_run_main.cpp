// vorlan_run: runs inputs headlessly on the window's execute road and writes what the
// Result pane shows after each.
//
//   vorlan_run [input-file]        (standard input when no file is named)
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
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/variable_table.h"

namespace {

const char* const RECORD_SEPARATOR = "\xE2\x90\x9E";  // U+241E

// One input through the execute road: the matrix-line reader, the interpreter, and the
// text the Result pane shows afterwards.
std::string execute(vorlan::CalcEngine& engine, vorlan::VariableTable& table, vorlan::HeadlessWindow& window,
                    const std::string& input)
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
    // A quit command leaves the Result pane with the echo of the typed input.
    return status == -1 ? input : out.str();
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
        std::cout << execute(engine, table, window, input) << "\n" << RECORD_SEPARATOR << "\n" << std::flush;
        input.clear();
    }
    if (!input.empty())
        std::cout << execute(engine, table, window, input) << "\n" << RECORD_SEPARATOR << "\n" << std::flush;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: vorlan_run [input-file]\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "vorlan_run: cannot read " << argv[1] << "\n";
            return 1;
        }
        return run(file);
    }
    return run(std::cin);
}
