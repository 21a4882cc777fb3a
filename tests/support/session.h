#pragma once
// One window's session for the tests that run inputs in-process: an engine, a variable
// table, a headless window, and what the core wrote to the standard output meanwhile.
// Header-only, so that any test program can use it.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/variable_table.h"

namespace vorlan::test {

class Session {
public:
    // The Result pane's text of one input as typed; `console` then holds what that input
    // wrote to the standard output.
    std::string run(const std::string& input)
    {
        console.str("");
        std::string name;
        std::string value;
        std::int32_t rows = 0;
        std::int32_t cols = 0;
        parseMatrixLine(window, input + "\r\n", name, value, rows, cols);
        std::ostringstream out;
        interpretStatements(engine, table, window, out);
        return out.str();
    }

    std::ostringstream console;
    CoreOutRedirect redirect{console};
    CalcEngine engine;
    VariableTable table;
    HeadlessWindow window;
};

}  // namespace vorlan::test
