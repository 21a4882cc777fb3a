#!/usr/bin/env bash
# Times the primality tests and factor strings (bench/numtheory/*_bench.cpp, text in,
# verdict or factor string out) and the same questions in PARI/GP (parse the number
# text, answer, make a text of the answer), and prints our time over gp's. Below 1 we
# are faster.
#
#   bash bench/compare_gp_numtheory.sh [build folder]     (default: build-bench, Release)
#
# The pairs:
#   mersenne4423  isprime of 2^4423-1 (our Lucas-Lehmer road)  vs gp ispseudoprime(2^4423-1)
#                 (gp's isprime proves it with APR-CL, which takes minutes; its probable-
#                 prime test is its quick answer)
#   probable1000  probable-prime test of nextprime(10^999)      vs gp ispseudoprime
#   factor20      factorise(1000000007*1000000009)              vs gp factor
#   factor29      factorise of a product of two 15-digit primes vs gp factor
#
# Installs the Debian package pari-gp when gp is missing. Times are CPU times of one
# operation; run on a quiet machine, the ratios wander by some 10% on a busy one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^(lucasLehmerMersenne4423|probablePrime1000Digits|factorString/semiprime20|factorString/semiprime29)$' 0.5

# The same questions in gp, each timed over enough repetitions for 0.5 s; times in ms.
theirs="$({ gp_timeit_def 500 600 1; cat <<'GP'
{
  my(m = "2^4423-1", p = Str(nextprime(10^999)),
     s20 = "1000000016000000063", s29 = "30000000000018200000000002759");
  printf("mersenne4423 %.4f\n", timeit(() -> Str(ispseudoprime(eval(m)))));
  printf("probable1000 %.4f\n", timeit(() -> Str(ispseudoprime(eval(p)))));
  printf("factor20 %.4f\n", timeit(() -> Str(factor(eval(s20)))));
  printf("factor29 %.4f\n", timeit(() -> Str(factor(eval(s29)))));
}
GP
} | gp -q -s 1000000000 2>/dev/null)"

declare -A benchOf=(
  [mersenne4423]=lucasLehmerMersenne4423
  [probable1000]=probablePrime1000Digits
  [factor20]=factorString/semiprime20
  [factor29]=factorString/semiprime29
)

gp_ms_table 13 "$theirs"
