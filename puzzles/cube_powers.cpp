// solve_x3plusy3_zn: sums of two cubes that are a perfect power z^k, or a power of two.
// K = floor(ln s) + 1 bounds the exponents tried, as the search always did; a root is
// confirmed exactly, so a near miss at ten decimals is no solution.
#include <cmath>

#include <unordered_set>
#include <vector>

#include <mpfr.h>

#include "arith/gmp_text.h"
#include "puzzles/cube_searches.h"

namespace vorlan {

namespace {

// floor(ln s) + 1 for s >= 1; near an integer the logarithm is decided with MPFR.
std::int64_t logBound(const GmpInteger& s)
{
    const double estimate = std::log(mpz_get_d(s.get())) ;
    if (std::isfinite(estimate) && std::fabs(estimate - std::round(estimate)) > 1e-6)
        return static_cast<std::int64_t>(std::floor(estimate)) + 1;
    mpfr_t value;
    mpfr_init2(value, 256);
    mpfr_set_z(value, s.get(), MPFR_RNDN);
    mpfr_log(value, value, MPFR_RNDD);
    const std::int64_t bound = mpfr_get_si(value, MPFR_RNDD) + 1;
    mpfr_clear(value);
    return bound;
}

// The bounds below which every sum x^3 + y^3 fits in 64 bits.
constexpr unsigned long SMALL_BOUND = 2'000'000;

// A quick test that lets through every perfect power z^k (k >= 2) below 2^64 and few other
// numbers: a perfect power is a square, a cube or a p-th power for a prime p >= 5, and the
// last are few enough to be listed.
class PerfectPowerFilter {
public:
    explicit PerfectPowerFilter(std::uint64_t largest)
    {
        for (const unsigned p : {5u, 7u, 11u, 13u, 17u, 19u, 23u, 29u, 31u, 37u, 41u, 43u, 47u, 53u, 59u, 61u}) {
            for (std::uint64_t z = 2;; ++z) {
                unsigned __int128 power = 1;
                for (unsigned i = 0; i < p && power <= largest; ++i)
                    power *= z;
                if (power > largest)
                    break;
                m_highPowers.insert(static_cast<std::uint64_t>(power));
                m_marks[slot(static_cast<std::uint64_t>(power))] = true;
            }
        }
    }

    bool mayBePower(std::uint64_t s) const
    {
        return isSquare(s) || isCube(s) || (m_marks[slot(s)] && m_highPowers.count(s) != 0);
    }

private:
    // A mark per slot of a hash of the listed powers: most numbers meet an empty slot and
    // need no lookup.
    static constexpr unsigned SLOT_BITS = 22;
    static std::size_t slot(std::uint64_t s) { return static_cast<std::size_t>((s * 0x9E3779B97F4A7C15ULL) >> (64 - SLOT_BITS)); }

    static bool isSquare(std::uint64_t s)
    {
        // Squares are 0, 1, 4, 9, 16, 17, 25, 33, 36, 41, 49 or 57 modulo 64.
        if (((0x0202021202030213ULL >> (s & 63)) & 1) == 0)
            return false;
        std::uint64_t r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(s)));
        while (static_cast<unsigned __int128>(r) * r > s)
            --r;
        while (static_cast<unsigned __int128>(r + 1) * (r + 1) <= s)
            ++r;
        return r * r == s;
    }

    static bool isCube(std::uint64_t s)
    {
        // Cube residues modulo 63 * 13 * 19: about 2 in 100 numbers pass.
        static constexpr std::uint32_t MODULUS = 63 * 13 * 19;
        static const std::vector<std::uint8_t> residues = [] {
            std::vector<std::uint8_t> table(MODULUS, 0);
            for (std::uint64_t k = 0; k < MODULUS; ++k)
                table[k * k % MODULUS * k % MODULUS] = 1;
            return table;
        }();
        if (residues[s % MODULUS] == 0)
            return false;
        const std::uint64_t r = static_cast<std::uint64_t>(std::llround(std::cbrt(static_cast<double>(s))));
        for (std::uint64_t c = r > 0 ? r - 1 : 0; c <= r + 1; ++c)
            if (static_cast<unsigned __int128>(c) * c * c == s)
                return true;
        return false;
    }

    std::unordered_set<std::uint64_t> m_highPowers;
    std::vector<bool> m_marks = std::vector<bool>(std::size_t{1} << SLOT_BITS, false);
};

}  // namespace

std::uint64_t cubePowersWork(const std::string& lo, const std::string& hi)
{
    GmpInteger a(lo);
    GmpInteger b(hi);
    GmpInteger length;
    mpz_sub(length.get(), b.get(), a.get());
    mpz_abs(length.get(), length.get());
    if (mpz_cmp_ui(length.get(), 1UL << 31) > 0)
        return UINT64_MAX;
    const std::uint64_t l = mpz_get_ui(length.get()) + 1;
    return l * (l + 1) / 2;
}

namespace {

// The lines of one pair whose sum s = x^3 + y^3 may be a perfect power; answers 1 when a
// counted line z^k was written.
int reportPair(const std::string& xText, const std::string& yText, const GmpInteger& s, GmpInteger& z,
               std::string& report)
{
    if (mpz_cmp_ui(s.get(), 4) < 0)
        return 0;  // 0 and 1 are no power z^k with k >= 2 here, and 2 and 3 none at all
    const bool powerOfTwo = mpz_scan1(s.get(), 0) + 1 == mpz_sizeinbase(s.get(), 2);
    if (!powerOfTwo && !mpz_perfect_power_p(s.get()))
        return 0;
    const std::int64_t bound = logBound(s);
    if (powerOfTwo) {
        const std::int64_t exponent = static_cast<std::int64_t>(mpz_scan1(s.get(), 0));
        const std::int64_t topExponent = static_cast<std::int32_t>(3 * bound) / 2;
        if (exponent >= 2 && exponent <= topExponent)
            report += xText + "^3 + " + yText + "^3 == 2^" + std::to_string(exponent) + "\n";
    }
    for (std::int64_t k = 2; k <= bound; ++k) {
        if (mpz_root(z.get(), s.get(), static_cast<unsigned long>(k)) != 0) {
            report += xText + "^3+" + yText + "^3 == " + z.text() + "^" + std::to_string(k) + "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int solve_x3plusy3_zn(const std::string& lo, const std::string& hi, std::string& report)
{
    report = "\n";
    int count = 0;
    GmpInteger low(lo);
    GmpInteger high(hi);
    GmpInteger s;
    GmpInteger z;
    if (mpz_cmp_ui(high.get(), SMALL_BOUND) <= 0) {
        const std::uint64_t first = mpz_get_ui(low.get());
        const std::uint64_t last = mpz_get_ui(high.get());
        const PerfectPowerFilter filter(2 * last * last * last);
        for (std::uint64_t x = first; x <= last; ++x) {
            const std::uint64_t x3 = x * x * x;
            for (std::uint64_t y = x; y <= last; ++y) {
                const std::uint64_t sum = x3 + y * y * y;
                if (!filter.mayBePower(sum))
                    continue;
                mpz_set_ui(s.get(), sum);
                count += reportPair(std::to_string(x), std::to_string(y), s, z, report);
            }
        }
        return count;
    }
    GmpInteger x;
    GmpInteger y;
    GmpInteger xCube;
    for (mpz_set(x.get(), low.get()); mpz_cmp(x.get(), high.get()) <= 0; mpz_add_ui(x.get(), x.get(), 1)) {
        mpz_pow_ui(xCube.get(), x.get(), 3);
        const std::string xText = x.text();
        for (mpz_set(y.get(), x.get()); mpz_cmp(y.get(), high.get()) <= 0; mpz_add_ui(y.get(), y.get(), 1)) {
            mpz_pow_ui(s.get(), y.get(), 3);
            mpz_add(s.get(), s.get(), xCube.get());
            count += reportPair(xText, y.text(), s, z, report);
        }
    }
    return count;
}

}  // namespace vorlan
