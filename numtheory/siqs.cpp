#include "numtheory/siqs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "numtheory/big_natural.h"
#include "numtheory/trial_division.h"

namespace vorlan {
namespace {

// ---- Parameters ------------------------------------------------------------------------

// By the bits of n: the size of the factor base, the half-width M of the sieve interval
// [-M, M), the large-prime bound as a multiple of the largest factor-base prime, and the
// bits below log2 |g(x)| at which a sieve value becomes a candidate (beyond the large
// prime). Found by timing on products of two primes of equal length; the factor base
// ends with the primes below 2^16 (some 3300 of them qualify).
struct SieveParameters {
    unsigned bits;
    unsigned factorBaseSize;
    unsigned halfWidth;
    unsigned largePrimeMultiplier;
    double slack;
};
constexpr SieveParameters PARAMETERS[] = {
    {90, 120, 16384, 30, 9},     {100, 200, 16384, 30, 10},   {110, 250, 16384, 40, 10},
    {120, 300, 16384, 40, 10},   {130, 380, 16384, 50, 10},   {140, 450, 16384, 50, 10},
    {150, 700, 32768, 60, 10},   {160, 1200, 32768, 60, 11},  {170, 1500, 32768, 70, 11},
    {180, 1800, 32768, 70, 12},  {190, 2200, 32768, 80, 12},  {200, 2600, 65536, 90, 13},
    {210, 3000, 65536, 90, 13},  {220, 3300, 65536, 100, 13}, {240, 3300, 65536, 100, 13},
};

// Primes below this are not sieved (they cost the most hits and add the least); the
// threshold allows for their missing logarithms.
constexpr std::uint32_t SMALLEST_SIEVED_PRIME = 40;

// Relations beyond the number of columns: each surplus relation gives one dependency, and
// each dependency splits n with probability at least 1/2.
constexpr unsigned SURPLUS_RELATIONS = 48;

// A bound on the values of A, far above what any number within the sieve's range needs,
// so that a search that goes wrong ends.
constexpr std::size_t MAX_A_VALUES = 200'000;

// The multipliers k tried by the Knuth-Schroeppel function (odd and squarefree).
constexpr std::uint32_t MULTIPLIERS[] = {1,  3,  5,  7,  11, 13, 15, 17, 19, 21, 23, 29, 31, 33, 35, 37,
                                         39, 41, 43, 47, 51, 53, 55, 57, 59, 61, 65, 67, 69, 71, 73};

// ---- Arithmetic modulo a word prime ------------------------------------------------------

std::uint32_t powMod(std::uint64_t base, std::uint64_t exponent, std::uint32_t p)
{
    std::uint64_t result = 1 % p;
    base %= p;
    while (exponent > 0) {
        if (exponent & 1)
            result = result * base % p;
        base = base * base % p;
        exponent >>= 1;
    }
    return static_cast<std::uint32_t>(result);
}

std::uint32_t inverseMod(std::uint32_t a, std::uint32_t p)
{
    std::int64_t t = 0, newT = 1, r = p, newR = a % p;
    while (newR != 0) {
        const std::int64_t q = r / newR;
        std::tie(t, newT) = std::make_pair(newT, t - q * newT);
        std::tie(r, newR) = std::make_pair(newR, r - q * newR);
    }
    return static_cast<std::uint32_t>(t < 0 ? t + p : t);
}

// A square root of a modulo the odd prime p, a a quadratic residue (Tonelli-Shanks).
std::uint32_t sqrtMod(std::uint32_t a, std::uint32_t p)
{
    a %= p;
    if (a == 0)
        return 0;
    if (p % 4 == 3)
        return powMod(a, (p + 1) / 4, p);
    std::uint32_t q = p - 1, s = 0;
    while (q % 2 == 0) {
        q /= 2;
        ++s;
    }
    std::uint32_t z = 2;
    while (powMod(z, (p - 1) / 2, p) != p - 1)
        ++z;
    std::uint64_t c = powMod(z, q, p), x = powMod(a, (q + 1) / 2, p), t = powMod(a, q, p);
    std::uint32_t m = s;
    while (t != 1) {
        std::uint32_t i = 0;
        for (std::uint64_t tt = t; tt != 1; tt = tt * tt % p)
            ++i;
        std::uint64_t b = c;
        for (std::uint32_t j = 0; j + 1 < m - i; ++j)
            b = b * b % p;
        x = x * b % p;
        c = b * b % p;
        t = t * c % p;
        m = i;
    }
    return static_cast<std::uint32_t>(x);
}

// ---- The factor base -------------------------------------------------------------------

struct FactorBasePrime {
    std::uint32_t p;
    std::uint32_t root;  // a square root of kn modulo p
    std::uint8_t logp;
    bool sieved;         // false for 2, the primes of k and the primes of A
};

std::uint32_t chooseMultiplier(mpz_srcptr n)
{
    double best = -1e300;
    std::uint32_t bestK = 1;
    const auto& primes = smallPrimes();
    for (std::uint32_t k : MULTIPLIERS) {
        const std::uint32_t kn8 = static_cast<std::uint32_t>((mpz_fdiv_ui(n, 8) * k) % 8);
        double score = -0.5 * std::log(static_cast<double>(k));
        if (kn8 == 1)
            score += 2 * std::log(2.0);
        else if (kn8 == 5)
            score += std::log(2.0);
        else if (kn8 == 3 || kn8 == 7)
            score += 0.5 * std::log(2.0);
        for (std::size_t i = 1; i < primes.size() && primes[i] < 300; ++i) {
            const std::uint32_t p = primes[i];
            const double contribution = std::log(static_cast<double>(p));
            if (k % p == 0) {
                score += contribution / p;
                continue;
            }
            const std::uint32_t r = static_cast<std::uint32_t>(mpz_fdiv_ui(n, p) * k % p);
            if (powMod(r, (p - 1) / 2, p) == 1)
                score += 2 * contribution / (p - 1);
        }
        if (score > best) {
            best = score;
            bestK = k;
        }
    }
    return bestK;
}

// ---- Relations ----------------------------------------------------------------------------

// (x)^2 = (-1)^e0 * prod p_j^(e_j) * largePart^2 (mod n): `columns` lists the column of
// every prime factor with repetition (0 for -1, j+1 for factor-base prime j).
struct Relation {
    BigNatural x;
    std::vector<std::uint32_t> columns;
    BigNatural largePart;
};

class Sieve {
public:
    Sieve(mpz_srcptr n, std::uint32_t k) : m_n(n)
    {
        mpz_mul_ui(m_kn.get(), n, k);
        const unsigned bits = static_cast<unsigned>(mpz_sizeinbase(m_kn.get(), 2));
        const unsigned nBits = static_cast<unsigned>(mpz_sizeinbase(n, 2));
        const SieveParameters* chosen = &PARAMETERS[std::size(PARAMETERS) - 1];
        for (const SieveParameters& row : PARAMETERS) {
            if (row.bits >= nBits) {
                chosen = &row;
                break;
            }
        }
        m_params = *chosen;
        buildFactorBase();
        m_largePrimeBound = std::uint64_t{m_base.back().p} * m_params.largePrimeMultiplier;
        // |g(x)| stays below M*sqrt(kn/2) over the interval; a relation is kept when what is
        // left after the factor base is below the large-prime bound.
        const double logQ = std::log2(static_cast<double>(m_params.halfWidth)) +
                            (static_cast<double>(bits) - 1) / 2.0;
        double extra = m_params.slack;
        const double slack = std::log2(static_cast<double>(m_largePrimeBound)) + extra;
        m_threshold = static_cast<int>(std::max(10.0, logQ - slack));
    }

    // Collects relations until there are enough, then looks for a factor; when every
    // dependency gives a trivial factor, a few more relations bring new dependencies.
    bool run(mpz_ptr factor)
    {
        std::size_t wanted = m_base.size() + 1 + SURPLUS_RELATIONS;
        std::uint64_t seed = 12345;
        for (unsigned attempt = 0; attempt < 4; ++attempt) {
            while (m_relations.size() < wanted) {
                if (m_usedA.size() > MAX_A_VALUES || !newA(seed))
                    return false;
                sieveAllB();
            }
            if (solve(factor))
                return true;
            wanted += SURPLUS_RELATIONS;
        }
        return false;
    }

private:
    void buildFactorBase()
    {
        m_base.push_back({2, 1, 1, false});
        const auto& primes = smallPrimes();
        for (std::size_t i = 1; i < primes.size() && m_base.size() < m_params.factorBaseSize; ++i) {
            const std::uint32_t p = primes[i];
            const std::uint32_t r = static_cast<std::uint32_t>(mpz_fdiv_ui(m_kn.get(), p));
            const std::uint8_t logp = static_cast<std::uint8_t>(std::lround(std::log2(static_cast<double>(p))));
            if (r == 0) {
                m_base.push_back({p, 0, logp, false});  // a prime of k
            } else if (powMod(r, (p - 1) / 2, p) == 1) {
                m_base.push_back({p, sqrtMod(r, p), logp, p >= SMALLEST_SIEVED_PRIME});
            }
        }
    }

    // Picks a new A, close to sqrt(2kn)/M, as a product of s factor-base primes, and the
    // values B_l that span its B values. False when no new A can be found.
    bool newA(std::uint64_t& seed)
    {
        for (std::size_t j : m_aIndices)
            m_base[j].sieved = m_base[j].p >= SMALLEST_SIEVED_PRIME && m_base[j].root != 0;
        BigNatural target;
        mpz_mul_2exp(target.get(), m_kn.get(), 1);
        mpz_sqrt(target.get(), target.get());
        mpz_tdiv_q_ui(target.get(), target.get(), m_params.halfWidth);
        const double targetBits = static_cast<double>(mpz_sizeinbase(target.get(), 2));
        // A-primes of some 11 bits where the base reaches that far, fewer bits otherwise.
        const std::size_t size = m_base.size();
        const double baseBits = std::log2(static_cast<double>(m_base[size * 3 / 4].p));
        const double primeBits = std::min(11.0, baseBits);
        const unsigned s = std::max(2u, static_cast<unsigned>(std::lround(targetBits / primeBits)));
        const double qBits = targetBits / s;
        std::size_t centre = 1;
        while (centre + 1 < size && std::log2(static_cast<double>(m_base[centre].p)) < qBits)
            ++centre;
        const std::size_t window = std::max<std::size_t>(8, size / 10);
        const std::size_t low = centre > window ? centre - window : 1;
        const std::size_t high = std::min(size - 1, centre + window);
        if (high <= low + s)
            return false;
        for (unsigned tries = 0; tries < 1000; ++tries) {
            std::vector<std::size_t> chosen;
            BigNatural a(1UL);
            while (chosen.size() + 1 < s) {
                seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
                const std::size_t j = low + (seed >> 33) % (high - low + 1);
                if (!m_base[j].sieved || std::find(chosen.begin(), chosen.end(), j) != chosen.end())
                    continue;
                chosen.push_back(j);
                mpz_mul_ui(a.get(), a.get(), m_base[j].p);
            }
            // The last prime brings A closest to the target.
            BigNatural want;
            mpz_tdiv_q(want.get(), target.get(), a.get());
            if (!mpz_fits_ulong_p(want.get()))
                continue;
            const unsigned long w = mpz_get_ui(want.get());
            std::size_t best = 0;
            unsigned long bestDistance = ~0UL;
            for (std::size_t j = 1; j < size; ++j) {
                if (!m_base[j].sieved || std::find(chosen.begin(), chosen.end(), j) != chosen.end())
                    continue;
                const unsigned long p = m_base[j].p;
                const unsigned long d = p > w ? p - w : w - p;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = j;
                }
            }
            if (best == 0)
                continue;
            chosen.push_back(best);
            mpz_mul_ui(a.get(), a.get(), m_base[best].p);
            std::sort(chosen.begin(), chosen.end());
            std::uint64_t key = 0;
            for (std::size_t j : chosen)
                key = key * 1000003 + j;
            if (!m_usedA.insert(key).second)
                continue;
            m_a = a;
            m_aIndices = chosen;
            for (std::size_t j : chosen)
                m_base[j].sieved = false;
            computeB();
            return true;
        }
        return false;
    }

    void computeB()
    {
        const std::size_t s = m_aIndices.size();
        m_bParts.assign(s, BigNatural());
        mpz_set_ui(m_b.get(), 0);
        BigNatural other;
        for (std::size_t l = 0; l < s; ++l) {
            const FactorBasePrime& q = m_base[m_aIndices[l]];
            mpz_divexact_ui(other.get(), m_a.get(), q.p);
            const std::uint32_t otherModQ = static_cast<std::uint32_t>(mpz_fdiv_ui(other.get(), q.p));
            std::uint32_t gamma = static_cast<std::uint32_t>(std::uint64_t{q.root} * inverseMod(otherModQ, q.p) % q.p);
            if (gamma > q.p / 2)
                gamma = q.p - gamma;
            mpz_mul_ui(m_bParts[l].get(), other.get(), gamma);
            mpz_add(m_b.get(), m_b.get(), m_bParts[l].get());
        }
        const std::size_t count = m_base.size();
        m_solution1.assign(count, 0);
        m_solution2.assign(count, 0);
        m_deltas.assign(s * count, 0);
        for (std::size_t j = 1; j < count; ++j) {
            const FactorBasePrime& f = m_base[j];
            if (!f.sieved)
                continue;
            const std::uint32_t p = f.p;
            const std::uint64_t aInverse = inverseMod(static_cast<std::uint32_t>(mpz_fdiv_ui(m_a.get(), p)), p);
            const std::uint64_t bModP = mpz_fdiv_ui(m_b.get(), p);
            const std::uint64_t shift = m_params.halfWidth % p;
            m_solution1[j] = static_cast<std::uint32_t>((aInverse * ((f.root + p - bModP) % p) + shift) % p);
            m_solution2[j] = static_cast<std::uint32_t>((aInverse * ((2 * p - f.root - bModP) % p) + shift) % p);
            for (std::size_t l = 0; l < s; ++l)
                m_deltas[l * count + j] =
                    static_cast<std::uint32_t>(2 * (mpz_fdiv_ui(m_bParts[l].get(), p) * aInverse % p) % p);
        }
        m_signs.assign(s, 1);
    }

    // Sieves every B of the current A, in Gray-code order (one B_l changes sign per step).
    void sieveAllB()
    {
        const std::size_t s = m_aIndices.size();
        const std::size_t polynomials = std::size_t{1} << (s - 1);
        for (std::size_t i = 0; i < polynomials; ++i) {
            if (i > 0) {
                const std::size_t v = static_cast<std::size_t>(__builtin_ctzll(i));
                const int e = m_signs[v] > 0 ? -1 : 1;  // B changes by 2*e*B_v
                m_signs[v] = -m_signs[v];
                if (e > 0)
                    mpz_addmul_ui(m_b.get(), m_bParts[v].get(), 2);
                else
                    mpz_submul_ui(m_b.get(), m_bParts[v].get(), 2);
                const std::size_t count = m_base.size();
                const std::uint32_t* delta = &m_deltas[v * count];
                for (std::size_t j = 1; j < count; ++j) {
                    if (!m_base[j].sieved)
                        continue;
                    const std::uint32_t p = m_base[j].p, d = delta[j];
                    // r_new = r - e * delta
                    if (e > 0) {
                        m_solution1[j] = m_solution1[j] >= d ? m_solution1[j] - d : m_solution1[j] + p - d;
                        m_solution2[j] = m_solution2[j] >= d ? m_solution2[j] - d : m_solution2[j] + p - d;
                    } else {
                        m_solution1[j] += d;
                        if (m_solution1[j] >= p)
                            m_solution1[j] -= p;
                        m_solution2[j] += d;
                        if (m_solution2[j] >= p)
                            m_solution2[j] -= p;
                    }
                }
            }
            sieveOne();
        }
    }

    void sieveOne()
    {
        const std::uint32_t length = 2 * m_params.halfWidth;
        m_array.assign(length + 8, 0);
        std::uint8_t* sieve = m_array.data();
        const std::uint8_t start = static_cast<std::uint8_t>(128 - m_threshold);
        std::memset(sieve, start, length);
        const std::size_t count = m_base.size();
        for (std::size_t j = 1; j < count; ++j) {
            const FactorBasePrime& f = m_base[j];
            if (!f.sieved)
                continue;
            const std::uint32_t p = f.p;
            const std::uint8_t logp = f.logp;
            std::uint32_t i1 = m_solution1[j], i2 = m_solution2[j];
            if (i1 > i2)
                std::swap(i1, i2);
            const std::uint32_t gap = i2 - i1;
            std::uint32_t i = i1;
            for (; i + gap < length; i += p) {
                sieve[i] += logp;
                sieve[i + gap] += logp;
            }
            if (i < length)
                sieve[i] += logp;
        }
        // A byte of 128 or more marks a candidate.
        for (std::uint32_t i = 0; i < length; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, sieve + i, 8);
            if ((word & 0x8080808080808080ULL) == 0)
                continue;
            for (std::uint32_t b = 0; b < 8; ++b) {
                if (sieve[i + b] & 0x80)
                    checkCandidate(i + b);
            }
        }
    }

    // Trial-divides g(x) = ((Ax+B)^2 - kn)/A at the index i = x + M and keeps a relation.
    void checkCandidate(std::uint32_t index)
    {
        const long x = static_cast<long>(index) - static_cast<long>(m_params.halfWidth);
        mpz_mul_si(m_v.get(), m_a.get(), x);
        mpz_add(m_v.get(), m_v.get(), m_b.get());
        mpz_mul(m_g.get(), m_v.get(), m_v.get());
        mpz_sub(m_g.get(), m_g.get(), m_kn.get());
        mpz_divexact(m_g.get(), m_g.get(), m_a.get());
        m_columns.clear();
        if (mpz_sgn(m_g.get()) < 0) {
            m_columns.push_back(0);
            mpz_neg(m_g.get(), m_g.get());
        }
        if (mpz_sgn(m_g.get()) == 0)
            return;
        const std::size_t count = m_base.size();
        for (std::size_t j = 0; j < count; ++j) {
            const FactorBasePrime& f = m_base[j];
            if (f.sieved) {
                const std::uint32_t r = index % f.p;
                if (r != m_solution1[j] && r != m_solution2[j])
                    continue;
            }
            while (mpz_divisible_ui_p(m_g.get(), f.p)) {
                mpz_divexact_ui(m_g.get(), m_g.get(), f.p);
                m_columns.push_back(static_cast<std::uint32_t>(j + 1));
            }
        }
        for (std::size_t j : m_aIndices)
            m_columns.push_back(static_cast<std::uint32_t>(j + 1));
        if (mpz_cmp_ui(m_g.get(), 1) == 0) {
            addRelation(m_v, m_columns, BigNatural(1UL));
            return;
        }
        if (mpz_cmp_ui(m_g.get(), m_largePrimeBound) >= 0)
            return;
        const std::uint64_t large = mpz_get_ui(m_g.get());
        const auto found = m_partials.find(large);
        if (found == m_partials.end()) {
            m_partials.emplace(large, Relation{m_v, m_columns, BigNatural(large)});
            return;
        }
        // Two relations with the same large prime L: their product has L^2, a square.
        const Relation& first = found->second;
        if (mpz_cmp(first.x.get(), m_v.get()) == 0)
            return;
        BigNatural product;
        mpz_mul(product.get(), first.x.get(), m_v.get());
        mpz_mod(product.get(), product.get(), m_n);
        std::vector<std::uint32_t> columns = first.columns;
        columns.insert(columns.end(), m_columns.begin(), m_columns.end());
        addRelation(product, columns, BigNatural(large));
    }

    void addRelation(const BigNatural& x, const std::vector<std::uint32_t>& columns, const BigNatural& largePart)
    {
        m_relations.push_back(Relation{x, columns, largePart});
    }

    // Gaussian elimination over GF(2) on the exponent vectors, then the square root of each
    // dependency until one splits n.
    bool solve(mpz_ptr factor)
    {
        const std::size_t columns = m_base.size() + 1;
        const std::size_t rows = m_relations.size();
        const std::size_t rowWords = (columns + 63) / 64, historyWords = (rows + 63) / 64;
        const std::size_t stride = rowWords + historyWords;
        std::vector<std::uint64_t> matrix(rows * stride, 0);
        for (std::size_t r = 0; r < rows; ++r) {
            std::uint64_t* row = &matrix[r * stride];
            for (std::uint32_t c : m_relations[r].columns)
                row[c / 64] ^= std::uint64_t{1} << (c % 64);
            row[rowWords + r / 64] |= std::uint64_t{1} << (r % 64);
        }
        std::vector<bool> pivot(rows, false);
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t word = c / 64;
            const std::uint64_t bit = std::uint64_t{1} << (c % 64);
            std::size_t p = rows;
            for (std::size_t r = 0; r < rows; ++r) {
                if (!pivot[r] && (matrix[r * stride + word] & bit)) {
                    p = r;
                    break;
                }
            }
            if (p == rows)
                continue;
            pivot[p] = true;
            const std::uint64_t* source = &matrix[p * stride];
            for (std::size_t r = 0; r < rows; ++r) {
                if (pivot[r] || !(matrix[r * stride + word] & bit))
                    continue;
                std::uint64_t* target = &matrix[r * stride];
                for (std::size_t w = word; w < stride; ++w)
                    target[w] ^= source[w];
            }
        }
        BigNatural x, y, power, difference;
        std::vector<std::uint32_t> exponents(columns);
        for (std::size_t r = 0; r < rows; ++r) {
            if (pivot[r])
                continue;
            const std::uint64_t* history = &matrix[r * stride + rowWords];
            mpz_set_ui(x.get(), 1);
            mpz_set_ui(y.get(), 1);
            std::fill(exponents.begin(), exponents.end(), 0);
            for (std::size_t i = 0; i < rows; ++i) {
                if (!(history[i / 64] >> (i % 64) & 1))
                    continue;
                const Relation& rel = m_relations[i];
                mpz_mul(x.get(), x.get(), rel.x.get());
                mpz_mod(x.get(), x.get(), m_n);
                mpz_mul(y.get(), y.get(), rel.largePart.get());
                mpz_mod(y.get(), y.get(), m_n);
                for (std::uint32_t c : rel.columns)
                    ++exponents[c];
            }
            bool even = true;
            for (std::size_t c = 1; c < columns && even; ++c) {
                if (exponents[c] % 2 != 0)
                    even = false;
                else if (exponents[c] > 0) {
                    mpz_set_ui(power.get(), m_base[c - 1].p);
                    mpz_powm_ui(power.get(), power.get(), exponents[c] / 2, m_n);
                    mpz_mul(y.get(), y.get(), power.get());
                    mpz_mod(y.get(), y.get(), m_n);
                }
            }
            if (!even || exponents[0] % 2 != 0)
                continue;
            mpz_sub(difference.get(), x.get(), y.get());
            mpz_gcd(factor, difference.get(), m_n);
            if (mpz_cmp_ui(factor, 1) > 0 && mpz_cmp(factor, m_n) < 0)
                return true;
        }
        return false;
    }

    mpz_srcptr m_n;
    BigNatural m_kn;
    SieveParameters m_params{};
    std::vector<FactorBasePrime> m_base;
    std::uint64_t m_largePrimeBound = 0;
    int m_threshold = 0;

    BigNatural m_a, m_b;
    std::vector<std::size_t> m_aIndices;
    std::vector<BigNatural> m_bParts;
    std::vector<int> m_signs;
    std::unordered_set<std::uint64_t> m_usedA;
    std::vector<std::uint32_t> m_solution1, m_solution2, m_deltas;
    std::vector<std::uint8_t> m_array;

    BigNatural m_v, m_g;
    std::vector<std::uint32_t> m_columns;
    std::vector<Relation> m_relations;
    std::unordered_map<std::uint64_t, Relation> m_partials;
};

}  // namespace

bool siqsFactor(mpz_ptr factor, mpz_srcptr n)
{
    if (mpz_sizeinbase(n, 2) <= 64 || mpz_even_p(n))
        return false;
    Sieve sieve(n, chooseMultiplier(n));
    return sieve.run(factor);
}

}  // namespace vorlan
