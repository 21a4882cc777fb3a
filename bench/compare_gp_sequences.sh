#!/usr/bin/env bash
# Times Fibonacci numbers, factorials, binomials, gcd and continued fractions
# (bench/numtheory/sequences_bench.cpp: text in, text out) and the same questions in
# PARI/GP (read the numbers, answer, make a text of the answer), and prints our time over
# gp's. Below 1 we are faster. The Farey series of order 1000 has no gp built-in; its time
# is printed alone.
#
#   bash bench/compare_gp_sequences.sh [build folder]     (default: build-bench, Release)
#
# The pairs:
#   fibonacci1e6   F(10^6)                            vs gp Str(fibonacci(10^6))
#   factorial1e6   10^6!                              vs gp Str(10^6!)
#   binomial1e5    C(10^5, 5*10^4)                    vs gp Str(binomial(10^5, 5*10^4))
#   gcd1e5         gcd of two 100,000-digit numbers   vs gp Str(gcd(a, b))
#   cfrac1e5       quotients of a/b, 100,000 digits   vs gp Str(contfrac(a/b))
#
# Installs the Debian package pari-gp when gp is missing. Times are CPU times of one
# operation; run on a quiet machine, the ratios wander by some 10% on a busy one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^(fibonacci1e6|factorial1e6|binomial1e5|farey1000|gcd1e5Digits|continuedFraction1e5Digits)$' 0.5
digitsA="$(mktemp)"
digitsB="$(mktemp)"
trap 'rm -f "$ours" "$digitsA" "$digitsB"' EXIT

# The same operands as the benchmarks: 100,000 random digits (std::mt19937 with the
# seeds 1 and 2, digit = value mod 10, the first digit set to 7).
python3 - "$digitsA" "$digitsB" <<'PY'
import sys
def mt19937(seed):
    mt = [0] * 624
    mt[0] = seed
    for i in range(1, 624):
        mt[i] = (1812433253 * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i) & 0xffffffff
    index = 624
    while True:
        if index >= 624:
            for i in range(624):
                y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7fffffff)
                mt[i] = mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908b0df if y & 1 else 0)
            index = 0
        y = mt[index]
        y ^= y >> 11
        y ^= (y << 7) & 0x9d2c5680
        y ^= (y << 15) & 0xefc60000
        y ^= y >> 18
        index += 1
        yield y
for seed, path in ((1, sys.argv[1]), (2, sys.argv[2])):
    g = mt19937(seed)
    text = [str(next(g) % 10) for _ in range(100000)]
    text[0] = "7"
    open(path, "w").write("".join(text))
PY

theirs="$({ gp_timeit_def 500 600 1; cat <<GP
{
  my(a = "$(cat "$digitsA")", b = "$(cat "$digitsB")");
  printf("fibonacci1e6 %.4f\n", timeit(() -> Str(fibonacci(eval("1000000")))));
  printf("factorial1e6 %.4f\n", timeit(() -> Str(eval("1000000")!)));
  printf("binomial1e5 %.4f\n", timeit(() -> Str(binomial(eval("100000"), eval("50000")))));
  printf("gcd1e5 %.4f\n", timeit(() -> Str(gcd(eval(a), eval(b)))));
  printf("cfrac1e5 %.4f\n", timeit(() -> Str(contfrac(eval(a) / eval(b)))));
}
GP
} | gp -q -s 1000000000 2>/dev/null)"

declare -A benchOf=(
  [fibonacci1e6]=fibonacci1e6
  [factorial1e6]=factorial1e6
  [binomial1e5]=binomial1e5
  [gcd1e5]=gcd1e5Digits
  [cfrac1e5]=continuedFraction1e5Digits
)

gp_ms_table 13 "$theirs"
line="$(grep '^"farey1000",' "$ours" || true)"
[ -z "$line" ] || printf '%-13s %12s %12s %8s\n' farey1000 "$(gp_csv_time "$line" ms 4)" - -
