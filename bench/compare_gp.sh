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

if ! command -v gp >/dev/null 2>&1; then
  echo "Installing pari-gp"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends pari-gp
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_GUI=OFF \
  -DVORLAN_TESTS=OFF -DVORLAN_BENCH=ON >/dev/null
cmake --build "$build" --target vorlan_bench -j4 >/dev/null

ours="$(mktemp)"
trap 'rm -f "$ours"' EXIT
"$build/bench/vorlan_bench" --benchmark_filter='^naturals/' --benchmark_format=csv \
  --benchmark_min_time=0.3 2>/dev/null | grep '^"naturals/' >"$ours"

# The same six operations in gp, each timed over enough repetitions for 0.3 s.
theirs="$(gp -q -s 1500000000 2>/dev/null <<'GP'
rnd(n) = Str(10^(n-1) + random(9*10^(n-1)));
timeit(f) = {
  my(r = 1, t);
  while (1,
    gettime(); for (i = 1, r, f()); t = gettime();
    if (t >= 300 || r >= 1000000, return (t * 1000.0 / r));
    r *= if (t < 10, 10, ceil(400 / t)));
}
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
)"

printf '%-4s %9s %14s %14s %8s\n' op digits "ours (us)" "gp (us)" ours/gp
while read -r op n gpus; do
  # CSV: "naturals/op/n",iterations,real_time,cpu_time,time_unit,...
  line="$(grep "^\"naturals/$op/$n\"," "$ours" || true)"
  [ -n "$line" ] || continue
  us="$(echo "$line" | awk -F, '{t=$4; u=$5; gsub(/"/,"",u); if(u=="ns")t/=1000; if(u=="ms")t*=1000; if(u=="s")t*=1e6; printf "%.3f", t}')"
  ratio="$(awk -v a="$us" -v b="$gpus" 'BEGIN{ printf "%.2f", (b > 0 ? a / b : 0) }')"
  printf '%-4s %9s %14s %14s %8s\n' "$op" "$n" "$us" "$gpus" "$ratio"
done <<<"$theirs"
