#pragma once
// A window without panes: keeps the input's statements and matrix rows, the registry with
// its two sorted lists, and records the pane effects in plain members. Serves the tests
// and the headless runner.
#include <string>
#include <utility>
#include <vector>

#include "interp/function_registry.h"
#include "interp/window_services.h"

namespace vorlan {

class HeadlessWindow : public WindowServices {
public:
    // Builds the registry and copies its sorted lists, as the desktop window does at start-up.
    HeadlessWindow();

    std::vector<std::string>& statements() override { return m_statements; }
    MatrixRows& matrixRows() override { return m_matrixRows; }
    MatrixInputState& matrixInputState() override { return m_matrixInputState; }

    FunctionRegistry& functionRegistry() override { return m_registry; }
    const std::vector<std::string>& functionNames() const override { return m_functionNames; }
    const std::vector<std::string>& functionPrototypes() const override { return m_functionPrototypes; }

    void clearHint() override { hintText.clear(); }
    void setHintText(const std::string& text) override { hintText = text; }
    void showHint() override { ++hintShown; }
    void clearTraceRows() override { traceRows.clear(); }
    void clearVariableRows() override { variableRows.clear(); }
    void showVariables() override { ++variablesShown; }
    void appendVariableRow(const std::string& name, const std::string& value) override
    {
        variableRows.emplace_back(name, value);
    }
    void explanationLines(const std::string& text) override { explanationText = text; }

    // The recorded pane state.
    std::string hintText;
    int hintShown = 0;
    // Rows of the Trace pane; the runner appends one per input, ":clc" empties it.
    std::vector<std::string> traceRows;
    std::vector<std::pair<std::string, std::string>> variableRows;
    int variablesShown = 0;
    // The trace lines of the last built-in call that wrote some, which its output leaves
    // out (only the last, so that a long run does not pile them up).
    std::string explanationText;

private:
    // The last step of building the window: install the built-ins and copy the two lists.
    void loadFunctionRegistry();

    std::vector<std::string> m_statements;
    MatrixRows m_matrixRows;
    MatrixInputState m_matrixInputState;
    FunctionRegistry m_registry;
    std::vector<std::string> m_functionNames;
    std::vector<std::string> m_functionPrototypes;
};

}  // namespace vorlan
