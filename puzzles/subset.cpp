// The subsets are stepped through in lexicographic order in place (the next one from the
// current one: raise the last element that can still rise and set the ones after it to
// their smallest values), so the memory is m numbers however long the list is.
#include "puzzles/subset.h"

#include <gmp.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "arith/gmp_text.h"

namespace vorlan {

bool subsetListFits(const std::string& N, const std::string& m)
{
    GmpInteger n(N);
    GmpInteger k(m);
    GmpInteger rest;
    mpz_sub(rest.get(), n.get(), k.get());
    if (mpz_sgn(k.get()) <= 0 || mpz_sgn(rest.get()) < 0)
        return false;
    if (mpz_sgn(rest.get()) == 0)  // one subset, the whole set
        return mpz_cmp_ui(n.get(), MAX_SUBSET_NUMBERS) <= 0;
    // C(N, m) >= N whenever 0 < m < N.
    if (mpz_cmp_ui(n.get(), MAX_SUBSETS) > 0)
        return false;
    const std::uint64_t total = mpz_get_ui(n.get());
    const std::uint64_t size = mpz_get_ui(k.get());
    const std::uint64_t r = std::min(size, total - size);
    // C(total - r + i, i) for i = 1..r, each exact; stops once past the bound.
    std::uint64_t count = 1;
    for (std::uint64_t i = 1; i <= r && count <= MAX_SUBSETS; ++i)
        count = count * (total - r + i) / i;
    return count <= MAX_SUBSETS && count * size <= MAX_SUBSET_NUMBERS;
}

int subset(std::uint64_t N, std::uint64_t m, std::ostream& out)
{
    if (N == 0 || m == 0)
        return -1;
    if (N < m)
        return -2;
    std::vector<std::uint64_t> current(m);
    for (std::uint64_t i = 0; i < m; ++i)
        current[i] = i;
    std::string buffer;
    char digits[24];
    for (;;) {
        for (const std::uint64_t element : current) {
            buffer.append(digits, std::to_chars(digits, digits + sizeof digits, element).ptr);
            buffer += ' ';
        }
        buffer += '\n';
        if (buffer.size() >= (1u << 16)) {
            out << buffer;
            buffer.clear();
        }
        std::uint64_t i = m;
        while (i > 0 && current[i - 1] == N - m + (i - 1))
            --i;
        if (i == 0)
            break;
        ++current[i - 1];
        for (std::uint64_t j = i; j < m; ++j)
            current[j] = current[j - 1] + 1;
    }
    out << buffer << '\n' << std::flush;
    return 0;
}

}  // namespace vorlan
