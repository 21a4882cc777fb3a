#pragma once
// One window's engine, variables and interpreter for the tests of the series and puzzle
// built-ins: an input in, the Result text and what went to the process's standard output
// out.
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/variable_table.h"
#include "support/typed_input.h"

namespace vorlan::test {

struct Answer {
    std::string result;   // the Result pane's text
    std::string console;  // the lines written to the process's standard output
};

class PuzzleSession {
public:
    Answer run(const std::string& input)
    {
        typeInput(window, input);
        std::ostringstream console;
        std::ostringstream out;
        {
            CoreOutRedirect redirect(console);
            interpretStatements(engine, table, window, out);
        }
        return {out.str(), console.str()};
    }

    CalcEngine engine;
    VariableTable table;
    HeadlessWindow window;
};

// The closing of a call: the frame, a line end and the prompt.
inline const std::string CLOSING = "\n------------------------\n\n>> ";

}  // namespace vorlan::test
