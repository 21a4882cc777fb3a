#pragma once
// One fuzz input through the interpreter, as a user would type it: each line of the input
// is one entry in the command pane followed by Enter, with a line that ends in a backslash
// continuing into the next (a matrix literal over several lines). One engine, one variable
// table and one window serve all lines of an input, so later lines see earlier variables.
// Shared by the libFuzzer target and the test that replays the kept corpus.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/variable_table.h"

namespace vorlan::fuzz {

// Inputs longer than this are skipped: long inputs only repeat what short ones reach, and
// a size cap keeps every run of the target short.
inline constexpr std::size_t MAX_INPUT_BYTES = 4096;
inline constexpr int MAX_LINES = 32;

inline void executeLine(CalcEngine& engine, VariableTable& table, HeadlessWindow& window, const std::string& input)
{
    std::string name;
    std::string value;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    parseMatrixLine(window, input, name, value, rows, cols);
    std::ostringstream out;
    interpretStatements(engine, table, window, out);
    window.traceRows.push_back(input);
}

inline void runInput(const std::uint8_t* data, std::size_t size)
{
    if (size > MAX_INPUT_BYTES)
        return;
    std::ostringstream console;
    CoreOutRedirect quiet(console);
    CalcEngine engine;
    VariableTable table;
    HeadlessWindow window;

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string input;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size() && lines < MAX_LINES) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (last && line.empty() && input.empty())
            break;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!last && !line.empty() && line.back() == '\\') {
            line.pop_back();
            input += line + "\r\n";
            continue;
        }
        input += line + "\r\n";
        executeLine(engine, table, window, input);
        input.clear();
        ++lines;
        if (last)
            break;
    }
}

}  // namespace vorlan::fuzz
