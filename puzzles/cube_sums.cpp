// cubicsum and cubicsum2: sums of three cubes equal to a given number.
#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "interp/text_helpers.h"
#include "puzzles/cube_searches.h"
#include "puzzles/ranges.h"

namespace vorlan {

namespace {

// Bounds beyond this make any search far longer than a desktop allows; their work is
// reported as the largest count.
constexpr std::uint64_t LARGEST_BOUND = 1'000'000'000;
constexpr std::uint64_t LARGEST_CUBE_BOUND = 1'000'000;

std::uint64_t boundValue(const std::string& digits)
{
    const std::string significant = withoutLeadingZeros(digits);
    if (significant.size() > 10)
        return UINT64_MAX;
    const std::uint64_t value = significant.empty() ? 0 : std::stoull(significant);
    return value > LARGEST_BOUND ? UINT64_MAX : value;
}

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    if (a == UINT64_MAX || b == UINT64_MAX)
        return UINT64_MAX;
    if (a != 0 && b > UINT64_MAX / a)
        return UINT64_MAX;
    return a * b;
}

void orderBounds(const std::string& min, const std::string& max, GmpInteger& lo, GmpInteger& hi)
{
    lo.setDigits(min);
    hi.setDigits(max);
    if (mpz_cmp(hi.get(), lo.get()) < 0)
        mpz_swap(lo.get(), hi.get());
}

}  // namespace

std::uint64_t cubicsumWork(const std::string& max)
{
    const std::uint64_t m = boundValue(max);
    return m <= 1 ? 0 : saturatingProduct(m - 1, saturatingProduct(2, m));
}

void cubicsum(const std::string& max, const std::string& compareWith, std::ostream& out)
{
    if (!isDigitText(max) || !isDigitText(compareWith)) {
        out << "The parameters should be positive integers." << std::endl;
        return;
    }
    const std::uint64_t m = boundValue(max);
    // The evaluated sum is a number text without leading zeros; a target written with them
    // (or empty) is never met. Beyond 3 * max^3 no sum reaches it. Bounds beyond
    // LARGEST_CUBE_BOUND (far past any search the case lets through) keep the cubes within
    // 64 bits.
    const std::string target = withoutLeadingZeros(compareWith);
    if (m <= 1 || m > LARGEST_CUBE_BOUND || compareWith.empty() || (target != compareWith && compareWith != "0") ||
        target.size() > 19)
        return;
    const std::int64_t bound = static_cast<std::int64_t>(m);
    const unsigned __int128 wide = target.empty() ? 0 : std::stoull(target);
    if (wide > static_cast<unsigned __int128>(3) * static_cast<unsigned __int128>(bound * bound * bound))
        return;
    const std::int64_t c = static_cast<std::int64_t>(wide);
    // For one x the remainder c - x^3 - y^3 falls as y rises, so the z whose cube could
    // meet it only moves down: one pass of z per x.
    for (std::int64_t x = 1; x < bound; ++x) {
        std::int64_t z = bound - 1;
        for (std::int64_t y = -bound; y < bound; ++y) {
            const std::int64_t r = c - x * x * x - y * y * y;
            while (z >= -bound && z * z * z > r)
                --z;
            if (z < -bound)
                break;
            if (z * z * z == r)
                out << x << "^3+(" << y << ")^3+(" << z << ")^3" << std::endl;
        }
    }
}

std::uint64_t cubicsum2Work(const std::string& min, const std::string& max)
{
    GmpInteger lo;
    GmpInteger hi;
    orderBounds(min, max, lo, hi);
    if (mpz_cmp_ui(hi.get(), LARGEST_BOUND) > 0)
        return UINT64_MAX;
    const std::uint64_t h = mpz_get_ui(hi.get());
    const std::uint64_t l = mpz_get_ui(lo.get());
    return saturatingProduct(3, saturatingProduct(h - l, 2 * h));
}

void cubicsum2(const std::string& min, const std::string& max, const std::string& compareWith, std::ostream& out)
{
    GmpInteger lo;
    GmpInteger hi;
    orderBounds(min, max, lo, hi);
    const std::int64_t l = static_cast<std::int64_t>(mpz_get_ui(lo.get()));
    const std::int64_t h = static_cast<std::int64_t>(mpz_get_ui(hi.get()));
    const GmpInteger c(compareWith);
    CalcEngine local;  // numerical mode, precision 8
    GmpInteger remainder;
    GmpInteger term;
    GmpInteger zCube;
    for (std::int64_t x = l; x < h; ++x) {
        for (std::int64_t y = -h; y < h; ++y) {
            mpz_set_si(term.get(), x);
            mpz_pow_ui(term.get(), term.get(), 3);
            mpz_sub(remainder.get(), c.get(), term.get());
            mpz_set_si(term.get(), y);
            mpz_pow_ui(term.get(), term.get(), 3);
            mpz_sub(remainder.get(), remainder.get(), term.get());
            // The cube root keeps the sign of the remainder, so that a negative z is found
            // as a positive one is: the integer part of -2.51984210 is -2, and z runs over
            // -3 and -2.
            const std::string r = remainder.text();
            const std::string root = local.nthRoot(r, 3);
            const std::string whole = root.substr(0, root.find('.'));
            const bool hasPoint = root.find('.') != std::string::npos;
            const std::string lowText = hasPoint ? std::string(local.plus(whole, "-1")) : root;
            const std::string upText = hasPoint ? std::string(local.plus(whole, "1")) : root;
            out << root << std::endl
                << compareWith << "-" << x << "^3-(" << y << ")^3==" << r << std::endl
                << whole << "^3; low=" << lowText << "; up=" << upText << std::endl;
            GmpInteger z;
            GmpInteger up;
            if (!readWholeNumber(lowText, z) || !readWholeNumber(upText, up))
                continue;
            for (; mpz_cmp(z.get(), up.get()) < 0; mpz_add_ui(z.get(), z.get(), 1)) {
                mpz_pow_ui(zCube.get(), z.get(), 3);
                if (mpz_cmp(zCube.get(), remainder.get()) == 0)
                    out << x << "^3+(" << y << ")^3+(" << z.text() << ")^3==" << compareWith << std::endl;
            }
        }
    }
}

}  // namespace vorlan
