#pragma once
// One typed input as the window's execute road hands it on: the text and the line break of
// its Enter ("\r\n") through parseMatrixLine, then the interpreter; answers the output text.
// Header-only, so that the window's tests can use it too.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/variable_table.h"
#include "interp/window_services.h"

namespace vorlan::test {

// The first half: the text and its line break into the window, ready for the interpreter.
inline void typeInput(WindowServices& window, const std::string& input)
{
    std::string name;
    std::string value;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    parseMatrixLine(window, input + "\r\n", name, value, rows, cols);
}

inline std::string runTypedInput(CalcEngine& engine, VariableTable& table, WindowServices& window,
                                 const std::string& input)
{
    typeInput(window, input);
    std::ostringstream out;
    interpretStatements(engine, table, window, out);
    return out.str();
}

}  // namespace vorlan::test
