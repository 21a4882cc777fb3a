#!/usr/bin/env bash
# Times the prime counts, prime stepping and the prime table (bench/numtheory/
# prime_table_bench.cpp, text in, text out) and the same questions in PARI/GP, and prints
# our time over gp's. Below 1 we are faster.
#
#   bash bench/compare_gp_primes.sh [build folder]     (default: build-bench, Release)
#
# The pairs:
#   pi1e10, pi1e11   pi(10^10), pi(10^11)               vs gp primepi
#   pi1e13           pi(10^13), ours alone: gp's primepi sieves for many minutes there
#   next1000         nextprime(10^999)                  vs gp nextprime
#   prev1000         prevprime(10^999)                  vs gp precprime
#   primes1e8        Primes(100000000): table + listing vs gp primes([1, 10^8])
#   mersenne86243    Lucas-Lehmer of 2^86243-1, ours alone (gp has no such test)
#
# Targets: pi1e10 at most 0.5, pi1e11 at most 0.1, next1000 and prev1000 at most 1,
# pi1e13 about a second, primes1e8 well under a second.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^(primeCount/(10|11|13)|nextprime1000Digits|prevprime1000Digits|primesTable1e8|lucasLehmerMersenne86243.*)$' 0.5

# gp's primepi keeps a table of primes once it has sieved; a fresh gp for each count
# keeps the comparison fair, and one call is long enough to time alone.
gp_once() {
  printf 'gettime(); %s; print(gettime());\n' "$1" | gp -q -s 1000000000 -p 500000000 2>/dev/null | tail -1
}
theirs="$(
  echo "pi1e10 $(gp_once 'primepi(10^10)')"
  echo "pi1e11 $(gp_once 'primepi(10^11)')"
  echo "pi1e13 -"
  { gp_timeit_def 500 600 1; cat <<'GP'
{
  my(x = 10^999);
  printf("next1000 %.4f\n", timeit(() -> Str(nextprime(x + 1))));
  printf("prev1000 %.4f\n", timeit(() -> Str(precprime(x - 1))));
}
GP
  } | gp -q -s 1000000000 2>/dev/null
  echo "primes1e8 $(gp_once 'primes([1, 10^8])')"
  echo "mersenne86243 -"
)"

declare -A benchOf=(
  [pi1e10]=primeCount/10
  [pi1e11]=primeCount/11
  [pi1e13]=primeCount/13
  [next1000]=nextprime1000Digits
  [prev1000]=prevprime1000Digits
  [primes1e8]=primesTable1e8
  [mersenne86243]=lucasLehmerMersenne86243/iterations:1
)

gp_ms_table 14 "$theirs"
