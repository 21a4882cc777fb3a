#pragma once
// One window's session for the tests that run inputs in-process: an engine, a variable
// table, a headless window, and what the core wrote to the standard output meanwhile.
// Header-only, so that any test program can use it.
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/variable_table.h"
#include "support/typed_input.h"

namespace vorlan::test {

class Session {
public:
    // The Result pane's text of one input as typed; `console` then holds what that input
    // wrote to the standard output.
    std::string run(const std::string& input)
    {
        console.str("");
        return runKeepingConsole(input);
    }

    // The same, with `console` gathering the writes of every input so far.
    std::string runKeepingConsole(const std::string& input) { return runTypedInput(engine, table, window, input); }

    std::ostringstream console;
    CoreOutRedirect redirect{console};
    CalcEngine engine;
    VariableTable table;
    HeadlessWindow window;
};

}  // namespace vorlan::test
