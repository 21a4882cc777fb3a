#!/usr/bin/env bash
# Times the series and searches (bench/puzzles/*_bench.cpp) and the same work in PARI/GP,
# and prints our time over gp's. Below 1 we are faster. Ours evaluate every term from its
# text on the decimal-text engine, as the built-ins do; gp computes on its own integers.
#
#   bash bench/compare_gp_puzzles.sh [build folder]     (default: build-bench, Release)
#
# The pairs:
#   sum100000      sum(n^2,n,1,100000), numerical mode      vs gp sum(n=1,100000,n^2)
#   series100000   printSeries(n^2,n,1,100000)              vs gp: the joined texts of n^2
#   solve10000     solve(x^2==4,x,1,10001)                  vs gp: select x^2==4 over 1..10000
#   runs2000       solve_n3plus_until_m3_eq_p3(1,2000)      vs gp: ispower(sum, 3) over the runs
#   powers2000     solve_x3plusy3_zn(1,2000)                vs gp: ispower over the pairs
#
# Installs the Debian package pari-gp when gp is missing. Times are CPU times of one
# operation.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^(BM_SumSquares/0|BM_PrintSeriesSquares/0|BM_SolveSquare|BM_ConsecutiveCubes/2000|BM_CubePowers/2000)$' 0.5

theirs="$({ gp_timeit_def 500 600 1; cat <<'GP'
runs(h) = {
  my(c = 0);
  for (n = 1, h - 1, my(s = n^3); for (m = n + 1, h - 1, s += m^3; if (ispower(s, 3), c++)));
  c;
}
sumsOfTwoCubes(h) = {
  my(c = 0);
  for (x = 1, h, for (y = x, h, my(s = x^3 + y^3); if (s > 3 && ispower(s), c++)));
  c;
}
{
  printf("sum100000 %.4f\n", timeit(() -> Str(sum(n = 1, 100000, n^2))));
  printf("series100000 %.4f\n", timeit(() -> strjoin(apply(n -> Str(n^2), [1..100000]), ",")));
  printf("solve10000 %.4f\n", timeit(() -> #select(x -> x^2 == 4, [1..10000])));
  printf("runs2000 %.4f\n", timeit(() -> runs(2000)));
  printf("powers2000 %.4f\n", timeit(() -> sumsOfTwoCubes(2000)));
}
GP
} | gp -q -s 1000000000 2>/dev/null)"

declare -A benchOf=(
  [sum100000]=BM_SumSquares/0
  [series100000]=BM_PrintSeriesSquares/0
  [solve10000]=BM_SolveSquare
  [runs2000]=BM_ConsecutiveCubes/2000
  [powers2000]=BM_CubePowers/2000
)

gp_ms_table 13 "$theirs"
