/*
 * Divides two digit texts by hand, bringing down one digit of the dividend at a time. Signs come
 * off first, then a single remainder runs through both loops: over the dividend's digits, then
 * over zeros for the decimals. Each round takes the divisor away until the remainder is smaller.
 * Rounding comes last, on all the digits together.
 */
#include "reference/long_division_reference.h"

#include <algorithm>

namespace vorlan::test {
namespace {

// Compares two digit texts without leading zeros.
int compareDigits(const std::string& x, const std::string& y)
{
    // Length decides first, which holds only without leading zeros: "05" would count as more than
    // "7".
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

std::string trimLeading(std::string x)
{
    const std::size_t first = x.find_first_not_of('0');
    return first == std::string::npos ? "0" : x.substr(first);
}

// x - y for digit texts with x >= y.
std::string subtract(const std::string& x, const std::string& y)
{
    std::string out = x;
    int borrow = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t xi = out.size() - 1 - i;
        int d = out[xi] - '0' - borrow - (i < y.size() ? y[y.size() - 1 - i] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        out[xi] = static_cast<char>('0' + (d + 10) % 10);
    }
    return trimLeading(out);
}

// One step of the long division: the next digit and the new remainder.
char nextDigit(std::string& remainder, const std::string& divisor)
{
    remainder = trimLeading(remainder);
    char digit = '0';
    // The remainder was below the divisor before its last digit was added, so it is now below ten
    // times the divisor: nine rounds at most, and the digit stays within '0' to '9'.
    while (compareDigits(remainder, divisor) >= 0) {
        remainder = subtract(remainder, divisor);
        ++digit;
    }
    return digit;
}

std::string addOne(std::string digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return digits;
        }
    }
    return "1" + digits;
}

}  // namespace

std::string referenceDivideToPrecision(const std::string& a, const std::string& b, int precision)
{
    bool negative = false;
    std::string x = a;
    std::string y = b;
    if (x[0] == '-') {
        negative = !negative;
        x.erase(0, 1);
    }
    if (y[0] == '-') {
        negative = !negative;
        y.erase(0, 1);
    }
    y = trimLeading(y);
    std::string integer;
    std::string remainder;
    for (char c : x) {
        remainder += c;
        integer += nextDigit(remainder, y);
    }
    std::string decimals;
    while (remainder != "0" && static_cast<int>(decimals.size()) < precision + 1) {
        remainder += '0';
        decimals += nextDigit(remainder, y);
    }
    if (static_cast<int>(decimals.size()) == precision + 1) {
        const char last = decimals.back();
        decimals.pop_back();
        if (last >= '5') {
            // Integer and decimals are raised as one number so that a carry can cross the point:
            // 9996/1000 to 2 decimals has 0009 and 996, drops the 6, turns 000999 into 001000 and
            // gives 10.00.
            const std::string all = addOne(integer + decimals);
            integer = all.substr(0, all.size() - decimals.size());
            decimals = all.substr(all.size() - decimals.size());
        }
    }
    std::string text = trimLeading(integer);
    if (!decimals.empty())
        text += "." + decimals;
    return negative ? "-" + text : text;
}

}  // namespace vorlan::test
