#pragma once
// CalcEngine: the object through which the computing core works. It holds the settings
// of one window (precision, mode, flags), the prime table, the text of the last result,
// the expression being evaluated and the trace stream of explanatory lines.
//
// The arithmetic, most number-theory operations and the evaluation pipeline are members.
// Their definitions live in the files of their own folders (arith/, engine/, numtheory/);
// this header only gathers the declarations, one section per area.
//
// Conventions of the members: numbers come in as texts by constant reference and go out
// as new texts; an arithmetic member also leaves its answer in `result`, so a caller copies
// an answer before it calls the next member.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine {
public:
    CalcEngine() = default;
    CalcEngine(const CalcEngine&) = delete;
    CalcEngine& operator=(const CalcEngine&) = delete;

    // ---- Settings and accessors ------------------------------------------------------
    int getMode() const { return mode; }
    void setMode(int value) { mode = value; }
    int getExpand() const { return expand; }
    void setExpand(int value) { expand = value; }
    int getVariablesFixed() const { return variablesFixed; }
    void fix_variables(int value) { variablesFixed = value > 0 ? 1 : 0; }
    int getprecision() const { return precision; }
    void setprecision(int value) { precision = value; }

    std::string& getResult() { return result; }
    void setResult(const std::string& text) { if (&text != &result) result = text; }
    std::string& getExpression() { return expression; }
    void setExpression(const std::string& text) { if (&text != &expression) expression = text; }
    std::string& getErrorText() { return errorText; }
    void setErrorText(const std::string& text) { if (&text != &errorText) errorText = text; }
    std::string& getInputCopy() { return inputCopy; }
    std::stringstream& getTrace() { return trace; }
    void clearTrace() { trace.str(std::string()); trace.clear(); }

    // Replaces every occurrence of `from` in `expression` by `to`, left to right,
    // resuming behind each inserted text.
    void replaceInExpression(const std::string& from, const std::string& to);

    // ---- Small text operations -------------------------------------------------------
    bool isIdentifier(const std::string& text) const;
    bool hasPlusOrMinus(const std::string& text) const;
    std::string& reverse(std::string& text) const;

    // ---- Number texts: tests and comparison (arith/number_text.cpp) ---------------------
    bool isDigits(const std::string& text) const;
    bool isFraction(const std::string& text) const;
    bool isEven(const std::string& text) const;
    bool isPositiveInteger(std::string& text);
    bool isLess(const std::string& a, const std::string& b);
    bool isGreater(const std::string& a, const std::string& b);
    bool isLessOrEqual(const std::string& a, const std::string& b);
    bool isEqualNumber(const std::string& a, const std::string& b);
    std::string equalsOperator(const std::string& a, const std::string& b);
    std::string& stripSign(const std::string& text);
    std::int64_t stringToInt64(std::string digits) const;

    // ---- Natural-number kernels (arith/naturals.cpp) ------------------------------------
    std::string& addNaturals(const std::string& a, const std::string& b);
    std::string& subtractNaturals(const std::string& a, const std::string& b);
    std::string& multiplyIntegers(const std::string& a, const std::string& b);
    std::string& IntDivision(const std::string& a, const std::string& b);
    std::string& integerRemainder(const std::string& a, const std::string& b);
    std::string& powerByInteger(const std::string& x, std::int32_t n);
    std::int32_t integerLog(const std::string& p, std::int32_t base);

    // ---- Signed arithmetic and division to the precision (arith/signed_ops.cpp, arith/precision.cpp)
    std::string& plus(const std::string& a, const std::string& b);
    std::string& minus(const std::string& a, const std::string& b);
    std::string& multiplyNumbers(const std::string& a, const std::string& b);

    // ---- Roots, general powers, the falling product (arith/roots.cpp, arith/powers.cpp) --

    // ---- Exact fractions (arith/fraction.cpp) -------------------------------------------

    // ---- Evaluation pipeline: checks, postfix, numeric evaluation, entry points (engine/) --

    // ---- Fraction-mode evaluation (engine/eval_fraction.cpp) ----------------------------

    // ---- Polynomial-mode evaluation (engine/eval_polyn.cpp) -----------------------------

    // ---- Number theory: Euclid, factorials (numtheory/euclid.cpp, numtheory/factorials.cpp)

    // ---- Number theory: primality and factorisation (numtheory/) -------------------------

    // ---- Data ------------------------------------------------------------------------
    std::vector<std::uint64_t> primeTable;
    std::string result = "0";
    std::string productSign;
    std::stringstream trace;
    std::int32_t precision = 8;
    std::int32_t mode = 0;
    std::int32_t expand = 0;
    std::int32_t variablesFixed = 0;
    std::string expression;
    std::string postfix;
    std::string inputCopy;
    std::string errorText;
};

// Free text helpers kept with the engine.
void replaceSubstring(std::string& text, const std::string& find, const std::string& replacement);
std::string intToString(std::int32_t value);

}  // namespace vorlan
