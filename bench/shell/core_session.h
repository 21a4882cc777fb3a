#pragma once
// One typed input through the core, as the headless runner drives it: the Result text, and
// what the input writes for the Info pane when a stream is given for it. The window's
// benchmarks measure against this.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"

namespace vorlan::bench {

class CoreSession {
public:
    std::string run(const std::string& input, std::ostringstream* info = nullptr)
    {
        std::string name;
        std::string value;
        std::int32_t rows = 0;
        std::int32_t cols = 0;
        parseMatrixLine(m_window, input + "\r\n", name, value, rows, cols);
        std::ostringstream out;
        if (info != nullptr) {
            const CoreOutRedirect toInfo(*info);
            interpretStatements(m_engine, m_table, m_window, out);
        } else {
            interpretStatements(m_engine, m_table, m_window, out);
        }
        return std::move(out).str();
    }

private:
    CalcEngine m_engine;
    VariableTable m_table;
    HeadlessWindow m_window;
};

}  // namespace vorlan::bench
