#pragma once
// Number texts and MPFR floating-point numbers: reading a decimal text into a binary
// float, and writing a real number that is only known to within an error bound as a
// decimal text rounded half up, with the certainty that every digit shown is the digit
// of the true value's rounding (Ziv's strategy: when the bound does not decide the
// rounding, the caller computes again with more bits).
#include <mpfr.h>

#include <cstdint>
#include <functional>
#include <string>

namespace vorlan {

// An owning handle on one MPFR number of a given precision (bits); movable, not copyable.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t bits) { mpfr_init2(m_value, bits); }
    ~MpfrNumber() { mpfr_clear(m_value); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;

    mpfr_ptr get() { return m_value; }
    mpfr_srcptr get() const { return m_value; }

private:
    mpfr_t m_value;
};

// Widens MPFR's exponent range to the largest the library allows, so that neither
// e^x of a moderate x nor a value near zero at a high precision overflows or underflows.
void useWidestMpfrExponents();

// Reads a number text (an optional sign, decimal digits with at most one point, at least
// one digit) into `value`, rounded to nearest at the precision of `value`: the relative
// error is at most 2^-precision.
void setMpfrFromNumberText(mpfr_ptr value, const std::string& text);

// The text of a real number v that lies within 2^errorExponent of `approximation`,
// rounded half up on the magnitude to `decimals` decimals: "-" in front of a non-zero
// negative result, the decimals written in full ("0.50000000"), no point when `decimals`
// is 0. Answers false, leaving `text` alone, when numbers within the bound round to two
// different texts. With `takeApproximation` the approximation itself is rounded and the
// answer is always true.
bool roundedDecimalText(mpfr_srcptr approximation, mpfr_exp_t errorExponent, std::uint64_t decimals,
                        std::string& text, bool takeApproximation = false);

// Tries of a Ziv loop before the approximation's own rounding is taken (the bits grow by
// half each try: some 300 times the first bits).
inline constexpr int MAX_ZIV_ATTEMPTS = 15;

// One try of a Ziv loop: sets its first argument (whose precision is the bits of the try)
// to an approximation and answers the exponent e of its absolute error bound 2^e.
using ApproximationStep = std::function<mpfr_exp_t(mpfr_ptr)>;

// Runs `step` at `startBits` bits, then at more bits each time, until the rounding half
// up to `decimals` decimals is certain; answers the text of that rounding ("NaN" when the
// step gives no number).
std::string zivRoundedText(const ApproximationStep& step, mpfr_prec_t startBits, std::uint64_t decimals);

}  // namespace vorlan
