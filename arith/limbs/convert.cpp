// Linear conversion between decimal digit texts and base-10^9 limbs: nine characters per
// limb, so no multi-precision arithmetic is needed in either direction.
#include <cstring>

#include "arith/limbs/kernels.h"

namespace vorlan::limbs {
namespace {

// Nine digits at most; the caller passes only '0'..'9'.
inline Limb readChunk(const char* p, std::size_t n)
{
    Limb value = 0;
    for (std::size_t i = 0; i < n; ++i)
        value = value * 10 + static_cast<Limb>(p[i] - '0');
    return value;
}

// Pairs "00".."99", so each limb is written with four table copies and one digit.
struct DigitPairs {
    char text[200];
    constexpr DigitPairs() : text()
    {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr DigitPairs DIGIT_PAIRS;

// Writes exactly nine digits of v < 10^9.
inline void writeNine(char* out, Limb v)
{
    const Limb high = v / 10'000;  // five digits
    const Limb low = v % 10'000;
    out[0] = static_cast<char>('0' + high / 10'000);
    std::memcpy(out + 1, DIGIT_PAIRS.text + 2 * ((high / 100) % 100), 2);
    std::memcpy(out + 3, DIGIT_PAIRS.text + 2 * (high % 100), 2);
    std::memcpy(out + 5, DIGIT_PAIRS.text + 2 * (low / 100), 2);
    std::memcpy(out + 7, DIGIT_PAIRS.text + 2 * (low % 100), 2);
}

inline std::size_t digitsOf(Limb v)
{
    std::size_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

}  // namespace

void digitsToLimbs(Limb* out, std::string_view text)
{
    std::size_t end = text.size();
    std::size_t i = 0;
    while (end >= LIMB_DIGITS) {
        out[i++] = readChunk(text.data() + end - LIMB_DIGITS, LIMB_DIGITS);
        end -= LIMB_DIGITS;
    }
    if (end > 0)
        out[i] = readChunk(text.data(), end);
}

std::size_t digitCount(const Limb* a, std::size_t an)
{
    if (an == 0)
        return 0;
    return (an - 1) * LIMB_DIGITS + digitsOf(a[an - 1]);
}

void appendLimbDigits(std::string& out, const Limb* a, std::size_t an)
{
    const std::size_t top = digitsOf(a[an - 1]);
    const std::size_t start = out.size();
    out.resize(start + top + (an - 1) * LIMB_DIGITS);
    char* p = out.data() + start;
    char topText[LIMB_DIGITS];
    writeNine(topText, a[an - 1]);
    std::memcpy(p, topText + LIMB_DIGITS - top, top);
    p += top;
    for (std::size_t i = an - 1; i-- > 0;) {
        writeNine(p, a[i]);
        p += LIMB_DIGITS;
    }
}

}  // namespace vorlan::limbs
