#pragma once
// What the integer-equation solvers share: the test of their number texts, the refusal
// texts, and a text buffer with a size bound. A solver writes its whole answer into the
// buffer first, so that an answer too long for a desktop is refused in one line and
// nothing half-written reaches the output.
#include <cstddef>
#include <string>

#include "arith/gmp_text.h"
#include "arith/number_text.h"

namespace vorlan {

// The longest answer (in characters) a solver writes; a longer one is refused.
inline constexpr std::size_t MAX_SOLVER_TEXT = 10'000'000;

inline constexpr const char* SOLUTION_TOO_LONG_TEXT =
    "The solution would have more than 10000000 characters; it is too long to write.";
inline constexpr const char* NOT_INTEGER_COEFFICIENTS_TEXT =
    "The coefficients and the right-hand side should be integers.";

// An optional "-" or "+" followed by at least one digit: arith's isInteger without the
// empty text and the lone sign it also takes.
inline bool isSignedIntegerText(const std::string& text)
{
    return isInteger(text) && !text.empty() && text.back() >= '0' && text.back() <= '9';
}

// Reads a text of an optional "-" or "+" and digits into `value`.
inline void setSignedInteger(GmpInteger& value, const std::string& text)
{
    const bool signedText = !text.empty() && (text[0] == '-' || text[0] == '+');
    value.setDigits(signedText ? text.substr(1) : text);
    if (!text.empty() && text[0] == '-')
        mpz_neg(value.get(), value.get());
}

// A text that stops growing once it passes MAX_SOLVER_TEXT characters.
class BoundedText {
public:
    BoundedText& operator<<(const std::string& piece)
    {
        if (!m_full) {
            m_text += piece;
            m_full = m_text.size() > MAX_SOLVER_TEXT;
        }
        return *this;
    }
    bool full() const { return m_full; }
    const std::string& str() const { return m_text; }

private:
    std::string m_text;
    bool m_full = false;
};

}  // namespace vorlan
