#pragma once
// Products of consecutive integers: the falling product high*(high-1)*...*(high-count+1)
// and the binomial coefficient C(n, k), with the length estimate that refuses them before
// any work is spent.
#include <gmp.h>

#include <cstdint>

namespace vorlan {

// log10 of high*(high-1)*...*(high-count+1), whose factors are all at least 1. Close to
// the true value for every size of high (no cancellation between two huge gamma values),
// so it can be compared with the digit limit; 0 for no factors.
double log10OfFallingProduct(mpz_srcptr high, std::uint64_t count);

// log10 of C(n, k) for 0 <= k <= n, on the same terms.
double log10OfBinomial(mpz_srcptr n, std::uint64_t k);

// high*(high-1)*...*(high-count+1) into `out` (1 for no factors), by a balanced product tree.
void fallingProduct(mpz_ptr out, mpz_srcptr high, std::uint64_t count);

// C(n, k) into `out` for 0 <= k <= n. k should be refused by log10OfBinomial first: the
// work grows with the length of the result and with min(k, n - k).
void exactBinomial(mpz_ptr out, mpz_srcptr n, std::uint64_t k);

}  // namespace vorlan
