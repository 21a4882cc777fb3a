#pragma once
// What the statement interpreter and the matrix-line reader read and change in the main
// window. The core sees the window only through this interface, so it builds and runs
// without Qt: the desktop window implements it with real panes, and HeadlessWindow
// (interp/headless_window.h) records the effects for the tests and the headless runner.
#include <string>
#include <vector>

namespace vorlan {

class FunctionRegistry;

// The window's flags about matrix-literal typing. The interpreter only ever sets
// `literalOpen` (a "[" typed and no "]" yet); the window's key handler reads and resets it.
struct MatrixInputState {
    bool literalOpen = false;
};

// Rows of element texts of one matrix literal, as parseMatrixLine reads them.
using MatrixRows = std::vector<std::vector<std::string>>;

class WindowServices {
public:
    virtual ~WindowServices() = default;

    // ---- Input of the current run ----------------------------------------------------
    // The statement texts of the current input (normally one). The interpreter reads it by
    // position and checks its length again after every statement; parseMatrixLine
    // replaces it.
    virtual std::vector<std::string>& statements() = 0;
    // The rows of a matrix literal, filled by parseMatrixLine and read by the matrix builder.
    virtual MatrixRows& matrixRows() = 0;
    virtual MatrixInputState& matrixInputState() = 0;

    // ---- Built-in functions ----------------------------------------------------------
    // The window's registry of built-ins (contains, helpText, parseArguments).
    virtual FunctionRegistry& functionRegistry() = 0;
    // The built-in names and prototypes in ascending byte order, copied from the registry
    // when the window is built; `listfunctions` prints them.
    virtual const std::vector<std::string>& functionNames() const = 0;
    virtual const std::vector<std::string>& functionPrototypes() const = 0;

    // ---- Pane effects ----------------------------------------------------------------
    // Hint pane: a matrix assignment clears it, writes the matrix listing and shows it.
    virtual void clearHint() = 0;
    virtual void setHintText(const std::string& text) = 0;
    virtual void showHint() = 0;
    // Trace pane: ":clc" removes every row.
    virtual void clearTraceRows() = 0;
    // Variables pane: ":list" removes every row, shows the pane and appends one row
    // (name, value text) per variable.
    virtual void clearVariableRows() = 0;
    virtual void showVariables() = 0;
    virtual void appendVariableRow(const std::string& name, const std::string& value) = 0;

    // ---- Lines the Result pane leaves out ----------------------------------------------
    // What a built-in call wrote into the engine's trace (isprime's steps, list_pi_x's
    // table, ...): the output of a call does not copy it, so the desktop window shows it
    // elsewhere. Called after each call that wrote such lines.
    virtual void explanationLines(const std::string& text) { (void)text; }
};

}  // namespace vorlan
