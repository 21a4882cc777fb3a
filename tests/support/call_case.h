#pragma once
// One built-in case run on a call text as the interpreter hands it over, with a fresh
// engine, variable table and window: what the case writes to the Result pane.
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/variable_table.h"

namespace vorlan::test {

inline std::string runCallCase(CallHandler handler, const std::string& name, const std::string& callText)
{
    CalcEngine engine;
    VariableTable table;
    HeadlessWindow window;
    std::ostringstream out;
    NameSet known, undefined, variables;
    const std::string operators = OPERATOR_CHARS;
    CallContext call{engine, table, window, out, name, callText, callText, known, undefined, variables, operators};
    handler(call);
    return out.str();
}

}  // namespace vorlan::test
