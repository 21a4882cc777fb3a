#pragma once
// Factor search with elliptic curves (Lenstra 1987) through GMP-ECM.
#include <gmp.h>

namespace vorlan {

// Runs `curves` curves with stage-1 bound b1 (GMP-ECM's default stage 2) on n, odd and
// composite. The curves are drawn from a generator started at `seed`, so a search is
// repeatable. True with a non-trivial factor written, false when none was found.
bool ecmFindFactor(mpz_ptr factor, mpz_srcptr n, double b1, unsigned curves, unsigned long seed);

}  // namespace vorlan
