/*
 * Calculates with decimal texts by the school methods, one character at a time. Products are sums
 * of shifted rows, and quotient and remainder share one long division that subtracts repeatedly.
 * Powers and logarithms are built on the product. Lengths are compared before characters, so the
 * operands of subtraction and the divisor must reach those comparisons without leading zeros.
 */
#include "reference/naturals_reference.h"

#include <algorithm>

#include "arith/number_text.h"

namespace vorlan::reference {
namespace {

int digit(char c) { return c - '0'; }

std::string stripZerosKeepOne(std::string text)
{
    std::size_t zeros = 0;
    while (zeros + 1 < text.size() && text[zeros] == '0')
        ++zeros;
    return text.substr(zeros);
}

// The remainder is not smaller than b: longer, or as long and not smaller by characters.
bool notSmaller(const std::string& r, const std::string& b)
{
    return r.size() > b.size() || (r.size() == b.size() && r >= b);
}

// The long division of IntDivision and integerRemainder: quotient digits and remainder.
void longDivision(const std::string& a, const std::string& b, std::string& quotient, std::string& rest)
{
    rest.clear();
    quotient.clear();
    for (char c : a) {
        rest.push_back(c);
        // An exact subtraction leaves "0", which must go before the next digit counts: in 105/5
        // the rest "0" becomes "05", then "5". One zero at most can stand there.
        if (rest[0] == '0')
            rest.erase(0, 1);
        int count = 0;
        // The rest was below b before the digit came down, so count ends at 9 or less and fits one
        // character. This needs a b that is not zero.
        while (notSmaller(rest, b)) {
            rest = subtractNaturals(rest, b);
            ++count;
        }
        quotient.push_back(static_cast<char>('0' + count));
    }
}

}  // namespace

std::string addNaturals(const std::string& a, const std::string& b)
{
    std::string sum(std::max(a.size(), b.size()), '0');
    int carry = 0;
    for (std::size_t place = 0; place < sum.size(); ++place) {
        int s = carry;
        if (place < a.size())
            s += digit(a[a.size() - 1 - place]);
        if (place < b.size())
            s += digit(b[b.size() - 1 - place]);
        sum[sum.size() - 1 - place] = static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    // Two digits and a carry make 19 at most, so the carry left over is 0 or 1.
    if (carry == 1)
        sum = "1" + sum;
    return sum;
}

std::string subtractNaturals(const std::string& a0, const std::string& b0)
{
    if (a0 == b0)
        return "0";
    std::string a = a0, b = b0;
    bool swapped = false;
    // The larger number has to be on top for the borrow to end within its digits; the exchange is
    // remembered and returned as the minus sign.
    if (b.size() > a.size() || (b.size() == a.size() && b > a)) {
        std::swap(a, b);
        swapped = true;
    }
    std::reverse(a.begin(), a.end());
    std::reverse(b.begin(), b.end());
    std::string diff;
    int borrow = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        int m = digit(a[i]), s = digit(b[i]);
        int d = m - s - borrow;
        if (m - borrow < s) {
            diff.push_back(static_cast<char>('0' + d + 10));
            borrow = 1;
        } else {
            diff.push_back(static_cast<char>('0' + d));
            borrow = 0;
        }
    }
    // Above the digits of b only the borrow matters. In 1000 - 1 it turns each zero into 9 and
    // ends at the 1, giving 0999, stripped to 999.
    for (; i < a.size(); ++i) {
        if (borrow == 0) {
            diff.push_back(a[i]);
        } else if (a[i] == '0') {
            diff.push_back('9');
        } else {
            diff.push_back(static_cast<char>(a[i] - 1));
            borrow = 0;
        }
    }
    std::reverse(diff.begin(), diff.end());
    diff = stripZerosKeepOne(diff);
    return swapped ? "-" + diff : diff;
}

std::string multiplyIntegers(const std::string& a0, const std::string& b0)
{
    // Without this exit a zero would give a row of zeros, "000" for 123 times 0, or a "-0".
    if (a0 == "0" || b0 == "0")
        return "0";
    std::string a = a0, b = b0;
    int minus = 0;
    if (!a.empty() && a[0] == '-') {
        a.erase(0, 1);
        ++minus;
    }
    if (!b.empty() && b[0] == '-') {
        b.erase(0, 1);
        ++minus;
    }
    std::reverse(a.begin(), a.end());
    std::reverse(b.begin(), b.end());
    std::string total = "0";
    for (std::size_t p = 0; p < b.size(); ++p) {
        std::string row;
        int carry = 0;
        for (char c : a) {
            int s = digit(c) * digit(b[p]) + carry;
            row.push_back(static_cast<char>('0' + s % 10));
            carry = s / 10;
        }
        if (carry != 0)
            row.push_back(static_cast<char>('0' + carry));
        std::reverse(row.begin(), row.end());
        // The row moves left by its place in b: 12 times 305 adds 60, 000 and 3600 to 3660.
        // Leading zeros of the operands stay in the total, which powerByInteger needs.
        row.append(p, '0');
        total = addNaturals(total, row);
    }
    return minus == 1 ? "-" + total : total;
}

std::string IntDivision(const std::string& a0, const std::string& b0)
{
    if (b0 == "1")
        return a0;
    if (a0 == "0")
        return "0";
    std::string a = a0, b = b0;
    int minus = 0;
    if (!a.empty() && a[0] == '-') {
        a.erase(0, 1);
        ++minus;
    }
    if (!b.empty() && b[0] == '-') {
        b.erase(0, 1);
        ++minus;
    }
    a.erase(0, a.find_first_not_of('0') == std::string::npos ? a.size() : a.find_first_not_of('0'));
    b.erase(0, b.find_first_not_of('0') == std::string::npos ? b.size() : b.find_first_not_of('0'));
    // With leading zeros gone, fewer digits mean a smaller number. A dividend of zeros alone is
    // empty by now and ends here too.
    if (a.size() < b.size())
        return "0";
    std::string quotient, rest;
    longDivision(a, b, quotient, rest);
    quotient = stripZerosKeepOne(quotient);
    return minus == 1 ? "-" + quotient : quotient;
}

std::string integerRemainder(const std::string& a0, const std::string& b0)
{
    if (b0 == "0")
        return "Inf";
    if (b0 == "1" || a0 == "0")
        return "0";
    std::string a = a0, b = b0;
    const bool negative = !a.empty() && a[0] == '-';
    if (negative)
        a.erase(0, 1);
    if (!b.empty() && b[0] == '-')
        b.erase(0, 1);
    b.erase(0, b.find_first_not_of('0') == std::string::npos ? b.size() : b.find_first_not_of('0'));
    std::string quotient, rest;
    longDivision(a, b, quotient, rest);
    // The result is never negative: -7 by 3 leaves 1 and returns 3 - 1 = 2, while IntDivision cuts
    // -7/3 to -2. A rest of 0 stays 0 instead of becoming b.
    if (negative && rest != "0")
        return subtractNaturals(b, rest);
    return rest;
}

std::string powerByInteger(const std::string& x, std::int32_t n)
{
    // Answered before the base is looked at, so even an empty x gives 1.
    if (n == 0)
        return "1";
    const std::string base = trimzeros(x);
    if (base.empty())
        return "[empty]^" + int64ToString(n) + " is not allowed.";
    std::string s = base;
    std::size_t decimals = 0;
    if (isDecimal(base)) {
        const std::size_t point = base.find('.');
        decimals = base.size() - point - 1;
        s.erase(point, 1);
    }
    std::string bits;
    for (std::int32_t m = n; m > 0; m /= 2)
        bits.push_back(static_cast<char>('0' + m % 2));
    std::reverse(bits.begin(), bits.end());
    std::string power = s;
    // The top bit is already spent on the starting value. For n = 13, bits 1101, the power runs
    // through s^3, s^6 and s^13.
    for (std::size_t i = 1; i < bits.size(); ++i) {
        power = multiplyIntegers(power, power);
        if (bits[i] == '1')
            power = multiplyIntegers(power, s);
    }
    // Each factor brings its own decimals: 1.5^3 is 15^3 = 3375 with 3 decimals, so 3.375. Leading
    // zeros kept by the product leave room for the point, as 05 squared is 025 and becomes 0.25.
    if (decimals > 0)
        power.insert(power.size() - static_cast<std::size_t>(n) * decimals, 1, '.');
    return power;
}

std::int32_t integerLog(const std::string& p, std::int32_t base)
{
    const std::string b = int64ToString(base);
    const std::string value = stripZerosKeepOne(p);
    std::string power = "1";
    std::int32_t count = 0;
    // power <= value, both without leading zeros
    while (power.size() < value.size() || (power.size() == value.size() && power <= value)) {
        power = multiplyIntegers(power, b);
        ++count;
    }
    // The loop counts one step past the last power that fits: 999 in base 10 passes 1, 10 and 100,
    // counts 3 and returns 2. A value of 0 returns -1. The base must be at least 2 for the power
    // to grow.
    return count - 1;
}

}  // namespace vorlan::reference
