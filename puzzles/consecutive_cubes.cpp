// solve_n3plus_until_m3_eq_p3: runs of consecutive cubes whose sum is a cube. The sum
// n^3 + ... + m^3 is T(m) - T(n-1) with T(k) = k^2 (k+1)^2 / 4; a pair is a solution when
// that difference is a perfect cube.
#include <cmath>
#include <vector>

#include "arith/gmp_text.h"
#include "puzzles/cube_searches.h"

namespace vorlan {

namespace {

// Bounds below this keep T(k) within 128 bits (k^4 / 4 < 2^118).
constexpr unsigned long SMALL_BOUND = 1UL << 29;

using Wide = unsigned __int128;

// Cube residues modulo 63 * 13 * 19: a sum whose residue is no cube residue (about 98 in
// 100 of them) is no cube, and its residue follows from the running sums without any
// wide division.
constexpr std::uint32_t RESIDUE_MODULUS = 63 * 13 * 19;
// A second filter, 31 * 37 * 43, passes about 4 in 100 of what the first passes.
constexpr std::uint32_t SECOND_MODULUS = 31 * 37 * 43;

std::vector<std::uint8_t> cubeResidues(std::uint32_t modulus)
{
    std::vector<std::uint8_t> table(modulus, 0);
    for (std::uint64_t k = 0; k < modulus; ++k)
        table[k * k % modulus * k % modulus] = 1;
    return table;
}

std::uint32_t cubeResidue(std::uint64_t k, std::uint32_t modulus)
{
    const std::uint64_t r = k % modulus;
    return static_cast<std::uint32_t>(r * r % modulus * r % modulus);
}

bool wideCubeRoot(Wide d, Wide& root)
{
    // A double's 53 bits put the root of a sum below 2^118 within 1 of the truth.
    const double guess = std::cbrt(static_cast<double>(d));
    const Wide z = static_cast<Wide>(guess + 0.5);
    for (Wide candidate = z > 0 ? z - 1 : 0; candidate <= z + 1; ++candidate) {
        if (candidate * candidate * candidate == d) {
            root = candidate;
            return true;
        }
    }
    return false;
}

std::string wideText(Wide v)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return text;
}

}  // namespace

std::uint64_t consecutiveCubesWork(const std::string& num1, const std::string& num2)
{
    GmpInteger a(num1);
    GmpInteger b(num2);
    GmpInteger length;
    mpz_sub(length.get(), b.get(), a.get());
    mpz_abs(length.get(), length.get());
    if (mpz_cmp_ui(length.get(), 1UL << 31) > 0)
        return UINT64_MAX;
    const std::uint64_t l = mpz_get_ui(length.get());
    return l < 2 ? 0 : l * (l - 1) / 2;
}

int solve_n3plus_until_m3_eq_p3(const std::string& num1, const std::string& num2, std::ostream& out)
{
    GmpInteger lo(num1);
    GmpInteger hi(num2);
    const int order = mpz_cmp(hi.get(), lo.get());
    if (order == 0) {
        out << "\nSolution:\n" << num1 << "^3 = " << num2 << "^3\n" << ">> ";
        return 1;
    }
    if (order < 0)
        mpz_swap(lo.get(), hi.get());
    out << "\n";
    int count = 0;
    if (mpz_cmp_ui(hi.get(), SMALL_BOUND) < 0) {
        const std::uint64_t low = mpz_get_ui(lo.get());
        const std::uint64_t high = mpz_get_ui(hi.get());
        static const std::vector<std::uint8_t> residues = cubeResidues(RESIDUE_MODULUS);
        static const std::vector<std::uint8_t> secondResidues = cubeResidues(SECOND_MODULUS);
        std::vector<std::uint32_t> residueOf(high - low);
        std::vector<std::uint32_t> secondOf(high - low);
        std::vector<Wide> cubeOf(high - low);
        for (std::uint64_t k = low; k < high; ++k) {
            residueOf[k - low] = cubeResidue(k, RESIDUE_MODULUS);
            secondOf[k - low] = cubeResidue(k, SECOND_MODULUS);
            cubeOf[k - low] = static_cast<Wide>(k) * k * k;
        }
        for (std::uint64_t n = low; n < high; ++n) {
            // n^3 + ... + m^3, grown one cube at a time together with its residue.
            Wide sum = static_cast<Wide>(n) * n * n;
            std::uint32_t residue = residueOf[n - low];
            std::uint32_t second = secondOf[n - low];
            for (std::uint64_t m = n + 1; m < high; ++m) {
                sum += cubeOf[m - low];
                residue += residueOf[m - low];
                if (residue >= RESIDUE_MODULUS)
                    residue -= RESIDUE_MODULUS;
                second += secondOf[m - low];
                if (second >= SECOND_MODULUS)
                    second -= SECOND_MODULUS;
                Wide p = 0;
                if (residues[residue] != 0 && secondResidues[second] != 0 && wideCubeRoot(sum, p)) {
                    ++count;
                    out << n << "^3 + ... + " << m << "^3 = " << wideText(p) << "^3\n";
                }
            }
        }
        return count;
    }
    GmpInteger n;
    GmpInteger m;
    GmpInteger before;
    GmpInteger d;
    GmpInteger p;
    auto triangle = [](GmpInteger& result, const GmpInteger& k) {
        mpz_add_ui(result.get(), k.get(), 1);
        mpz_mul(result.get(), result.get(), k.get());
        mpz_mul(result.get(), result.get(), result.get());
        mpz_fdiv_q_2exp(result.get(), result.get(), 2);
    };
    for (mpz_set(n.get(), lo.get()); mpz_cmp(n.get(), hi.get()) < 0; mpz_add_ui(n.get(), n.get(), 1)) {
        GmpInteger previous;
        mpz_sub_ui(previous.get(), n.get(), 1);
        triangle(before, previous);
        for (mpz_add_ui(m.get(), n.get(), 1); mpz_cmp(m.get(), hi.get()) < 0; mpz_add_ui(m.get(), m.get(), 1)) {
            triangle(d, m);
            mpz_sub(d.get(), d.get(), before.get());
            if (mpz_root(p.get(), d.get(), 3) != 0) {
                ++count;
                out << n.text() << "^3 + ... + " << m.text() << "^3 = " << p.text() << "^3\n";
            }
        }
    }
    return count;
}

}  // namespace vorlan
