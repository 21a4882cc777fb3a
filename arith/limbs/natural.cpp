// Natural: the value type over the limb kernels. Meaning lives here (normalisation,
// preconditions, choice of division); the loops live in the kernels.
#include "arith/limbs/natural.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "arith/limbs/division.h"
#include "arith/limbs/thresholds.h"

namespace vorlan {

using limbs::BASE;
using limbs::DoubleLimb;
using limbs::Limb;
using limbs::LIMB_DIGITS;

namespace {

// Powers 10^0 to 10^9 by exponent. mulPow10 and divPow10 index it with k % 9 for the part of a
// decimal shift that is smaller than a whole limb.
constexpr Limb POW10[LIMB_DIGITS + 1] = {1,         10,         100,         1'000,         10'000,
                                        100'000,   1'000'000,  10'000'000,  100'000'000, 1'000'000'000};

}  // namespace

// Peels off base-10^9 digits from the low end, so UINT64_MAX becomes {709551615, 446744073, 18}.
// Zero never enters the loop and keeps no limbs, which is the normalised form.
Natural::Natural(std::uint64_t value)
{
    while (value != 0) {
        m_limbs.push_back(static_cast<Limb>(value % BASE));
        value /= BASE;
    }
}

// Restores the invariant that isZero, compare and operator== depend on: the top limb is nonzero,
// and zero is the empty vector. Kernels write full-length outputs, so results built from them pass
// through here.
void Natural::trim()
{
    while (!m_limbs.empty() && m_limbs.back() == 0)
        m_limbs.pop_back();
}

Natural Natural::fromLimbs(std::vector<Limb> limbs)
{
    Natural n;
    n.m_limbs = std::move(limbs);
    n.trim();
    return n;
}

Natural Natural::fromDigits(std::string_view digits)
{
    // The whole text is checked before any conversion, because digitsToLimbs accepts digits only.
    for (char c : digits)
        if (c < '0' || c > '9')
            throw std::invalid_argument("Natural::fromDigits: not a digit text");
    // Leading zeros go first so that the limb count follows the significant digits. An empty or
    // all-zero text leaves nothing and yields zero.
    std::size_t start = 0;
    while (start < digits.size() && digits[start] == '0')
        ++start;
    digits.remove_prefix(start);
    Natural n;
    n.m_limbs.resize(limbs::limbsForDigits(digits.size()));
    limbs::digitsToLimbs(n.m_limbs.data(), digits);
    n.trim();
    return n;
}

std::size_t Natural::digitCount() const { return limbs::digitCount(m_limbs.data(), m_limbs.size()); }

// Zero has a digit count of 0, so its text consists of padding alone: width 1 gives "0" and width
// 0 appends nothing.
void Natural::appendDigits(std::string& out, std::size_t width) const
{
    const std::size_t digits = digitCount();
    if (width > digits)
        out.append(width - digits, '0');
    if (!m_limbs.empty())
        limbs::appendLimbDigits(out, m_limbs.data(), m_limbs.size());
}

std::string Natural::toDigits(std::size_t width) const
{
    std::string out;
    out.reserve(std::max(width, digitCount()));
    appendDigits(out, width);
    return out;
}

std::string Natural::toDigits() const { return toDigits(1); }

bool Natural::fitsUint64() const
{
    // 2^64 - 1 = 18 446744073 709551615
    if (m_limbs.size() < 3)
        return true;
    // Two limbs stay below 10^18 and always fit, while four limbs start at 10^27 and never do.
    // Only three-limb values need the exact comparison.
    if (m_limbs.size() > 3)
        return false;
    const Natural max(UINT64_MAX);
    return compare(*this, max) <= 0;
}

// Horner evaluation from the top limb. Unsigned arithmetic wraps modulo 2^64 without notice, so
// fitsUint64 has to hold first.
std::uint64_t Natural::toUint64() const
{
    std::uint64_t value = 0;
    for (std::size_t i = m_limbs.size(); i-- > 0;)
        value = value * BASE + m_limbs[i];
    return value;
}

double Natural::toDouble() const
{
    double value = 0;
    const std::size_t n = m_limbs.size();
    // Three limbs carry at least 19 significant digits, more than a double's 53 bits can hold, so
    // the lower limbs count only through the power of ten.
    const std::size_t top = std::min<std::size_t>(n, 3);
    for (std::size_t i = 0; i < top; ++i)
        value = value * BASE + m_limbs[n - 1 - i];
    return value * std::pow(10.0, static_cast<double>((n - top) * LIMB_DIGITS));
}

double Natural::log10() const
{
    if (m_limbs.empty())
        return -HUGE_VAL;
    const std::size_t n = m_limbs.size();
    const std::size_t top = std::min<std::size_t>(n, 3);
    double lead = 0;
    for (std::size_t i = 0; i < top; ++i)
        lead = lead * BASE + m_limbs[n - 1 - i];
    return std::log10(lead) + static_cast<double>((n - top) * LIMB_DIGITS);
}

int compare(const Natural& a, const Natural& b)
{
    // Without high zero limbs, the longer number is the larger one. This also gives compareLimbs
    // the equal lengths it requires.
    if (a.m_limbs.size() != b.m_limbs.size())
        return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
    return limbs::compareLimbs(a.m_limbs.data(), b.m_limbs.data(), a.m_limbs.size());
}

Natural operator+(const Natural& a, const Natural& b)
{
    // addLimbs needs the longer operand first. The result has one extra limb for the carry, which
    // trim removes when it is 0.
    const Natural& longer = a.m_limbs.size() >= b.m_limbs.size() ? a : b;
    const Natural& shorter = &longer == &a ? b : a;
    Natural r;
    r.m_limbs.resize(longer.m_limbs.size() + 1);
    r.m_limbs.back() = limbs::addLimbs(r.m_limbs.data(), longer.m_limbs.data(), longer.m_limbs.size(),
                                       shorter.m_limbs.data(), shorter.m_limbs.size());
    r.trim();
    return r;
}

Natural operator-(const Natural& a, const Natural& b)
{
    // After this check subLimbs cannot end with a borrow, so its return value is ignored.
    if (compare(a, b) < 0)
        throw std::domain_error("Natural: subtraction below zero");
    Natural r;
    r.m_limbs.resize(a.m_limbs.size());
    limbs::subLimbs(r.m_limbs.data(), a.m_limbs.data(), a.m_limbs.size(), b.m_limbs.data(), b.m_limbs.size());
    r.trim();
    return r;
}

Natural operator*(const Natural& a, const Natural& b)
{
    // mulLimbs requires at least one limb in each factor, and zero has none.
    if (a.isZero() || b.isZero())
        return Natural();
    Natural r;
    r.m_limbs.resize(a.m_limbs.size() + b.m_limbs.size());
    limbs::mulLimbs(r.m_limbs.data(), a.m_limbs.data(), a.m_limbs.size(), b.m_limbs.data(), b.m_limbs.size());
    r.trim();
    return r;
}

void Natural::increment(Limb value)
{
    const Limb add[1] = {value};
    // The spare limb catches the carry, as in 999999999 + 1 = {0, 1}, and gives zero a limb to add
    // into. The amount is passed as a single limb, so it must be below 10^9.
    m_limbs.push_back(0);
    limbs::addLimbs(m_limbs.data(), m_limbs.data(), m_limbs.size(), add, value == 0 ? 0 : 1);
    trim();
}

void Natural::decrement(Limb value)
{
    const Natural amount(value);
    *this = *this - amount;
}

Natural divmodSmall(const Natural& a, std::uint32_t d, std::uint32_t& remainder)
{
    if (d == 0)
        throw std::domain_error("Natural: division by zero");
    // Such a divisor is not a single limb: 4000000000 is {0, 4}. It takes the general division,
    // whose remainder is below d and therefore fits 32 bits.
    if (d >= BASE) {
        Natural q, r;
        divmod(a, Natural(d), q, r);
        remainder = static_cast<std::uint32_t>(r.toUint64());
        return q;
    }
    const auto src = a.limbs();
    std::vector<Limb> q(src.size());
    remainder = src.empty() ? 0 : limbs::divmodSmall(q.data(), src.data(), src.size(), d);
    return Natural::fromLimbs(std::move(q));
}

void divmod(const Natural& a, const Natural& b, Natural& quotient, Natural& remainder)
{
    if (b.isZero())
        throw std::domain_error("Natural: division by zero");
    if (compare(a, b) < 0) {
        // The remainder is stored before the quotient is cleared, so a is still intact here if the
        // caller passed the same object as a and quotient.
        remainder = a;
        quotient = Natural();
        return;
    }
    const auto as = a.limbs();
    const auto bs = b.limbs();
    // divmodBasecase needs a divisor of at least two limbs, so single-limb divisors are handled
    // here.
    if (bs.size() == 1) {
        std::vector<Limb> q(as.size());
        const Limb r = limbs::divmodSmall(q.data(), as.data(), as.size(), bs[0]);
        quotient = Natural::fromLimbs(std::move(q));
        remainder = Natural(r);
        return;
    }
    // Knuth's algorithm costs (quotient limbs) x (divisor limbs); the reciprocal pays off
    // only when both are long.
    if (bs.size() >= limbs::DIV_NEWTON_THRESHOLD && as.size() - bs.size() + 1 >= limbs::DIV_NEWTON_THRESHOLD) {
        limbs::divmodNewton(a, b, quotient, remainder);
        return;
    }
    // a >= b holds at this point, so the length difference cannot wrap and the quotient has at
    // least one limb. The kernel writes to separate vectors because its outputs must not overlap
    // its inputs.
    std::vector<Limb> q(as.size() - bs.size() + 1);
    std::vector<Limb> r(bs.size());
    limbs::divmodBasecase(q.data(), r.data(), as.data(), as.size(), bs.data(), bs.size());
    quotient = Natural::fromLimbs(std::move(q));
    remainder = Natural::fromLimbs(std::move(r));
}

Natural operator/(const Natural& a, const Natural& b)
{
    Natural q, r;
    divmod(a, b, q, r);
    return q;
}

Natural operator%(const Natural& a, const Natural& b)
{
    Natural q, r;
    divmod(a, b, q, r);
    return r;
}

Natural pow(const Natural& base, std::uint64_t exponent)
{
    Natural result(1);
    if (exponent == 0)
        return result;
    // Left to right over the exponent's bits: one squaring per bit, one product per set bit.
    int bit = 63;
    // Finds the highest set bit, and ends because exponent is nonzero. That bit is covered by
    // result = base; exponent 5 (binary 101) then runs base^2, base^4, base^5.
    while (((exponent >> bit) & 1) == 0)
        --bit;
    result = base;
    while (bit-- > 0) {
        // Both operands are the same array, which lets mulKronecker recognise a square and use
        // mpn_sqr for long values.
        result = result * result;
        if ((exponent >> bit) & 1)
            result = result * base;
    }
    return result;
}

Natural mulPow10(const Natural& a, std::size_t k)
{
    if (a.isZero())
        return a;
    // A shift by 9 digits is a shift by one limb, so only k % 9 needs multiplication. For k = 20,
    // two zero limbs go below and the factor is 100.
    const std::size_t whole = k / LIMB_DIGITS;
    const Limb factor = POW10[k % LIMB_DIGITS];
    const auto src = a.limbs();
    std::vector<Limb> out(whole + src.size() + 1, 0);
    DoubleLimb carry = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        // The factor is at most 10^8, so p stays below 10^17 + 10^8 and fits 64 bits. With limb
        // 123456789 and factor 100, p is 12345678900, leaving 345678900 and carry 12.
        const DoubleLimb p = static_cast<DoubleLimb>(src[i]) * factor + carry;
        out[whole + i] = static_cast<Limb>(p % BASE);
        carry = p / BASE;
    }
    out[whole + src.size()] = static_cast<Limb>(carry);
    return Natural::fromLimbs(std::move(out));
}

Natural divPow10(const Natural& a, std::size_t k)
{
    const std::size_t whole = k / LIMB_DIGITS;
    const auto src = a.limbs();
    // Here a has at most as many limbs as are dropped, so a < 10^k and the floor is zero.
    if (whole >= src.size())
        return Natural();
    // Dropping whole limbs is already a floor division by 10^(9 * whole). Flooring again by the
    // remaining power gives the same result as one division by 10^k.
    std::vector<Limb> out(src.begin() + static_cast<std::ptrdiff_t>(whole), src.end());
    const Limb d = POW10[k % LIMB_DIGITS];
    if (d != 1)
        limbs::divmodSmall(out.data(), out.data(), out.size(), d);
    return Natural::fromLimbs(std::move(out));
}

}  // namespace vorlan
