// solve_n3plus_until_m3_eq_p3: runs of consecutive cubes whose sum is a cube. The sum
// n^3 + ... + m^3 is T(m) - T(n-1) with T(k) = k^2 (k+1)^2 / 4; a pair is a solution when
// that difference is a perfect cube.
#include <cmath>

#include "arith/gmp_text.h"
#include "puzzles/cube_searches.h"

namespace vorlan {

namespace {

// Bounds below this keep T(k) within 128 bits (k^4 / 4 < 2^118).
constexpr unsigned long SMALL_BOUND = 1UL << 29;

using Wide = unsigned __int128;

Wide triangleSquare(Wide k) { return k * k * (k + 1) * (k + 1) / 4; }

// Cubes are 0, 1 or 8 modulo 9 and 0, 1 or 6 modulo 7: most sums fail these at once.
bool mayBeCube(Wide d)
{
    const unsigned r9 = static_cast<unsigned>(d % 9);
    const unsigned r7 = static_cast<unsigned>(d % 7);
    return (r9 == 0 || r9 == 1 || r9 == 8) && (r7 == 0 || r7 == 1 || r7 == 6);
}

bool wideCubeRoot(Wide d, Wide& root)
{
    const long double guess = std::cbrt(static_cast<long double>(d));
    const Wide z = static_cast<Wide>(guess + 0.5L);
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
        const Wide low = mpz_get_ui(lo.get());
        const Wide high = mpz_get_ui(hi.get());
        for (Wide n = low; n < high; ++n) {
            const Wide before = n == 0 ? 0 : triangleSquare(n - 1);
            for (Wide m = n + 1; m < high; ++m) {
                const Wide d = triangleSquare(m) - before;
                Wide p = 0;
                if (mayBeCube(d) && wideCubeRoot(d, p)) {
                    ++count;
                    out << wideText(n) << "^3 + ... + " << wideText(m) << "^3 = " << wideText(p) << "^3\n";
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
