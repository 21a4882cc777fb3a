#!/usr/bin/env bash
# Times the natural-number kernels text in, text out (bench/arith/naturals_bench.cpp) and
# the same work in PARI/GP (parse the operand texts, compute, print the result to a text),
# and prints our time over gp's for each operation and size. Below 1 we are faster.
#
#   bash bench/compare_gp.sh [build folder]        (default: build-bench, Release)
#
# Installs the Debian package pari-gp when gp is missing. Times are CPU times of one
# operation; run on a quiet machine, the ratios wander by some 10% on a busy one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^naturals/' 0.3 '^"naturals/'

# The same six operations in gp, each timed over enough repetitions for 0.3 s.
theirs="$({ gp_timeit_def 300 400 1000; cat <<'GP'
rnd(n) = Str(10^(n-1) + random(9*10^(n-1)));
{
  setrand(1);
  foreach ([100, 1000, 10000, 100000, 1000000], n,
    my(sa = rnd(n), sb = rnd(n), la = rnd(2*n), e = floor(n / log(7) * log(10)));
    printf("add %d %.3f\n", n, timeit(() -> Str(eval(sa) + eval(sb))));
    printf("sub %d %.3f\n", n, timeit(() -> Str(eval(sa) - eval(sb))));
    printf("mul %d %.3f\n", n, timeit(() -> Str(eval(sa) * eval(sb))));
    printf("div %d %.3f\n", n, timeit(() -> Str(eval(la) \ eval(sb))));
    printf("mod %d %.3f\n", n, timeit(() -> Str(eval(la) % eval(sb))));
    printf("pow %d %.3f\n", n, timeit(() -> Str(eval("7") ^ e))));
}
GP
} | gp -q -s 1500000000 2>/dev/null)"

printf '%-4s %9s %14s %14s %8s\n' op digits "ours (us)" "gp (us)" ours/gp
while read -r op n gpus; do
  line="$(grep "^\"naturals/$op/$n\"," "$ours" || true)"
  [ -n "$line" ] || continue
  us="$(gp_csv_time "$line" us 3)"
  ratio="$(gp_ratio "$us" "$gpus")"
  printf '%-4s %9s %14s %14s %8s\n' "$op" "$n" "$us" "$gpus" "$ratio"
done <<<"$theirs"
