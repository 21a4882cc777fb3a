// Binary texts: see numtheory/binary_texts.h.
#include "numtheory/binary_texts.h"

#include <gmp.h>

#include <algorithm>
#include <string>

#include "arith/gmp_text.h"
#include "numtheory/decimal_scaling.h"

namespace vorlan {

namespace {

// A negative precision counts as 0 places; cast directly, it would wrap to a huge count.
std::uint64_t placesOf(std::int32_t precision) { return static_cast<std::uint64_t>(std::max(precision, 0)); }

}  // namespace

bool isBinaryNumber(const std::string& text)
{
    if (text == "+" || text == "-" || text == ".")
        return false;
    const std::size_t from = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    std::size_t points = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '.')
            ++points;
        else if (text[i] != '0' && text[i] != '1')
            return false;
    }
    return points <= 1;
}

std::string decimal2binary(const std::string& number, std::int32_t precision)
{
    std::size_t from = 0;
    bool negative = false;
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
        negative = number[0] == '-';
        from = 1;
    }
    const std::size_t point = number.find('.', from);
    GmpInteger whole;
    whole.setDigits(number.substr(from, point == std::string::npos ? std::string::npos : point - from));
    std::string bits = mpzText(whole.get(), 2);
    // Without a point a zero loses its sign, so "-0" gives "0"; the return for texts with a point
    // keeps it.
    if (point == std::string::npos)
        return (negative && mpz_sgn(whole.get()) != 0 ? "-" : "") + bits;

    // The first `places` bits of the fraction f = F / 10^d are the bits of floor(F 2^places / 10^d).
    const std::string fractionDigits = number.substr(point + 1);
    const std::uint64_t places = placesOf(precision);
    GmpInteger fraction, scale;
    fraction.setDigits(fractionDigits);
    // Scaling by 2^places comes before the division, which would otherwise cut the fraction to 0.
    // For "0.625" and 3 places, 625 * 8 / 1000 = 5, written "101".
    mpz_mul_2exp(fraction.get(), fraction.get(), places);
    mpz_ui_pow_ui(scale.get(), 10, fractionDigits.size());
    mpz_fdiv_q(fraction.get(), fraction.get(), scale.get());
    // At 0 places the fraction stays empty and the result ends in its point.
    std::string fractionBits = places == 0 ? std::string() : mpzText(fraction.get(), 2);
    // The quotient's text has no leading zeros, so they are put back: "0.1" at 8 places gives 256
    // / 10 = 25, "11001", padded to "00011001".
    if (fractionBits.size() < places)
        fractionBits.insert(0, places - fractionBits.size(), '0');
    return (negative ? "-" : "") + bits + "." + fractionBits;
}

std::string binary2decimal(const std::string& binary, std::int32_t precision)
{
    std::size_t from = 0;
    const bool negative = !binary.empty() && binary[0] == '-';
    if (!binary.empty() && (binary[0] == '-' || binary[0] == '+'))
        from = 1;
    const std::size_t point = binary.find('.', from);
    const std::string wholeBits =
        withoutLeadingZeros(binary.substr(from, point == std::string::npos ? std::string::npos : point - from));
    std::string fractionBits = point == std::string::npos ? std::string() : binary.substr(point + 1);
    // Trailing zeros would only raise k. For a fraction of zeros alone, npos + 1 wraps to 0 and
    // the whole text is erased, which leads to the integer branch.
    fractionBits.erase(fractionBits.find_last_not_of('0') + 1);

    GmpInteger whole;
    // mpz_set_str does not accept an empty text, which is what the integer part of ".1" gives.
    if (!wholeBits.empty())
        mpz_set_str(whole.get(), wholeBits.c_str(), 2);
    std::string text;
    if (fractionBits.empty()) {
        text = whole.text();
    } else {
        // The fraction F / 2^k has exactly k decimals, F 5^k / 10^k: written in full when k is
        // within the precision, else rounded half up to the precision (a carry may reach the
        // integer part).
        const std::uint64_t k = fractionBits.size();
        const std::uint64_t places = placesOf(precision);
        GmpInteger scaled, power;
        mpz_set_str(scaled.get(), fractionBits.c_str(), 2);
        std::uint64_t decimals = k;
        // "101.101" has F = 5 and k = 3: at precision 3 or more, 5 * 125 = 625 thousandths. At
        // precision 2, 5 * 100 = 500 is doubled to 1000, plus 8 is 1008, and shifted right by 4
        // gives 63 hundredths.
        if (k <= places) {
            mpz_ui_pow_ui(power.get(), 5, k);
            mpz_mul(scaled.get(), scaled.get(), power.get());
        } else {
            decimals = places;
            mpz_ui_pow_ui(power.get(), 10, places);
            mpz_mul(scaled.get(), scaled.get(), power.get());
            // floor(v / 2^k + 1/2) = floor((2v + 2^k) / 2^(k+1))
            mpz_mul_2exp(scaled.get(), scaled.get(), 1);
            // `power` has served as 10^places and is now rebuilt as 2^k, the one half of the
            // rounding formula.
            mpz_set_ui(power.get(), 0);
            mpz_setbit(power.get(), k);
            mpz_add(scaled.get(), scaled.get(), power.get());
            mpz_fdiv_q_2exp(scaled.get(), scaled.get(), k + 1);
        }
        mpz_ui_pow_ui(power.get(), 10, decimals);
        // Joining both parts in one integer lets a carry through without a special case: "0.11111"
        // at precision 1 rounds to 10 tenths, which is 1.
        mpz_addmul(scaled.get(), whole.get(), power.get());
        text = fixedDecimalText(scaled.get(), decimals);
    }
    // The sign is not checked against zero here, so "-0" keeps its "-".
    return negative ? "-" + text : text;
}

std::string binary2graycode(const std::string& binary)
{
    std::string gray = binary;
    // Each digit is compared with its left neighbour in `binary`, not in `gray`, and the first is
    // copied: "1011" gives "1110".
    for (std::size_t i = 1; i < binary.size(); ++i)
        gray[i] = binary[i] == binary[i - 1] ? '0' : '1';
    return gray;
}

std::string graycode2binary(const std::string& gray)
{
    std::string binary = gray;
    // This must run from left to right, because each digit needs the one already decoded before
    // it: "1110" goes back to "1011".
    for (std::size_t i = 1; i < gray.size(); ++i)
        binary[i] = binary[i - 1] != '1' ? gray[i] : (gray[i] == '1' ? '0' : '1');
    return binary;
}

std::string xorBinary(const std::string& a, const std::string& b)
{
    const std::size_t width = std::max(a.size(), b.size());
    // The width is the longer size, so neither subtraction can wrap and at least one text gets no
    // padding.
    const std::string left = std::string(width - a.size(), '0') + a;
    std::string out = std::string(width - b.size(), '0') + b;
    // "101" with "11" starts from "011" and flips the first and last digits, giving "110".
    for (std::size_t i = 0; i < width; ++i)
        if (left[i] == '1')
            out[i] = out[i] == '0' ? '1' : '0';
    return out;
}

}  // namespace vorlan
