#!/usr/bin/env bash
# Times exp(2) and ln(1000) to 10,000 decimals (bench/arith/exp_ln_bench.cpp, text in,
# text out) and the same in PARI/GP at realprecision 10000 (parse the argument text,
# compute, print the result to a text), and prints our time over gp's. Below 1 we are
# faster. Also prints our times for the radix conversions of a 100,000-digit number
# (to base 2 and base 36 and back), which have no gp pair here.
#
#   bash bench/compare_gp_exp_ln.sh [build folder]     (default: build-bench, Release)
#
# Installs the Debian package pari-gp when gp is missing. Times are CPU times of one
# operation; run on a quiet machine, the ratios wander by some 10% on a busy one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^(expOfTwo|lnOfThousand|baseRoundTrip|binaryRoundTrip)' 0.5

# The same questions in gp, each timed over enough repetitions for 0.5 s; times in ms.
# A fresh evaluation each time: exp and log of a new argument are not cached.
theirs="$({ gp_timeit_def 500 600 1; cat <<'GP'
{
  foreach ([1000, 10000], p,
    default(realprecision, p);
    printf("exp2 %d %.4f\n", p, timeit(() -> Str(exp(eval("2")))));
    printf("ln1000 %d %.4f\n", p, timeit(() -> Str(log(eval("1000"))))));
}
GP
} | gp -q -s 1000000000 2>/dev/null)"

declare -A benchOf=([exp2]=expOfTwo [ln1000]=lnOfThousand)

printf '%-8s %9s %12s %12s %8s\n' question decimals "ours (ms)" "gp (ms)" ours/gp
while read -r op p gpms; do
  line="$(grep "^\"${benchOf[$op]}/$p\"," "$ours" || true)"
  [ -n "$line" ] || continue
  ms="$(gp_csv_time "$line" ms 4)"
  ratio="$(gp_ratio "$ms" "$gpms")"
  printf '%-8s %9s %12s %12s %8s\n' "$op" "$p" "$ms" "$gpms" "$ratio"
done <<<"$theirs"

echo
printf '%-22s %12s\n' "conversion (100,000 digits)" "ours (ms)"
for name in baseRoundTrip/2 baseRoundTrip/36 binaryRoundTrip; do
  line="$(grep "^\"$name\"," "$ours" || true)"
  [ -n "$line" ] || continue
  printf '%-22s %12s\n' "$name" "$(gp_csv_time "$line" ms 3)"
done
