#pragma once
// A term of whole numbers in one name, computed on GMP integers. A numerical-mode walk
// (sum, printSeries, solve) puts tens of millions of values into terms such as n^2, 2n or
// n(n+1); the engine reads each substituted text anew (checks, tokeniser, postfix, digit
// texts), while such a term is read once here and then costs a few integer operations a
// value. It gives the text the engine gives for the same value, "-0" included: a zero
// keeps the sign the engine gives it (a product of a negative number and zero is "-0").
//
// The terms it takes: unsigned whole numbers without leading zeros, the name as a whole
// word, "+", "-", "*", brackets, a "-" at the start of the term or right after "(" (read
// as "0-"), powers to a written whole exponent of 1 to MAX_EXPONENT, and the products
// written without "*" that the engine reads (2n, 2(n+1), n(n+1), (n+1)(n+2)). Any other
// term (a division, a name, a power to the name, a decimal, "(n+1)n") is left to the engine.
#include <cstddef>
#include <string>
#include <vector>

#include "arith/gmp_text.h"

namespace vorlan {

class IntegerTerm {
public:
    static constexpr unsigned long MAX_EXPONENT = 1000;
    // The most digits of a power computed here (its base's digits times the exponent).
    static constexpr std::size_t MAX_POWER_DIGITS = 100'000;

    IntegerTerm(const std::string& term, const std::string& x);

    // True when the term is one of those above.
    bool compiled() const { return m_compiled; }
    // The operators of the term, the products written without "*" counted.
    std::size_t operations() const { return m_operations; }

    // Computes the term at `x`; false when the term was not compiled or a power would pass
    // MAX_POWER_DIGITS, which the engine then computes, and refuses, on its own.
    bool compute(const GmpInteger& x);
    // The value computed last, as a number (a zero of either sign is 0) and as the text
    // the engine writes for it.
    mpz_srcptr result() const { return m_stack[0].number.get(); }
    std::string text() const;
    // compute, and the text into `text` (left unchanged when it answers false).
    bool value(const GmpInteger& x, std::string& text);

private:
    enum class Op { LITERAL, NAME, ADD, SUBTRACT, MULTIPLY, POWER };
    struct Step {
        Op op;
        std::size_t operand = 0;  // the literal's index, or the exponent of a power
    };
    // A value on the stack: an integer, and for zero the sign the engine gives it.
    struct Slot {
        GmpInteger number;
        bool negativeZero = false;
    };

    class Parser;
    bool run(const GmpInteger& x);

    bool m_compiled = false;
    std::size_t m_operations = 0;
    std::vector<Step> m_steps;
    std::vector<GmpInteger> m_literals;
    std::vector<Slot> m_stack;
};

}  // namespace vorlan
