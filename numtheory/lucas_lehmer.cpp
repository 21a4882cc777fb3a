#include "numtheory/lucas_lehmer.h"

#include "numtheory/big_natural.h"

namespace vorlan {

bool mersenneNumberIsPrime(std::uint64_t p)
{
    if (p == 2)
        return true;
    if (p < 2)
        return false;
    BigNatural mersenne, s(4), high;
    mpz_setbit(mersenne.get(), p);
    mpz_sub_ui(mersenne.get(), mersenne.get(), 1);
    for (std::uint64_t i = 0; i + 2 < p; ++i) {
        mpz_mul(s.get(), s.get(), s.get());
        // s < 2^(2p): one fold leaves s below 2^(p+1), a second below 2^p + 1.
        for (int fold = 0; fold < 2; ++fold) {
            mpz_tdiv_q_2exp(high.get(), s.get(), p);
            mpz_tdiv_r_2exp(s.get(), s.get(), p);
            mpz_add(s.get(), s.get(), high.get());
        }
        if (mpz_cmp(s.get(), mersenne.get()) >= 0)
            mpz_sub(s.get(), s.get(), mersenne.get());
        // s is now in [0, 2^p-1); subtract 2 modulo 2^p-1.
        if (mpz_cmp_ui(s.get(), 2) >= 0) {
            mpz_sub_ui(s.get(), s.get(), 2);
        } else {
            mpz_add(s.get(), s.get(), mersenne.get());
            mpz_sub_ui(s.get(), s.get(), 2);
        }
    }
    return mpz_sgn(s.get()) == 0;
}

}  // namespace vorlan
