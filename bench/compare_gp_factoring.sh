#!/usr/bin/env bash
# Times the factorisation built-ins (bench/numtheory/factoring_bench.cpp, text in, text
# out) and the same questions in PARI/GP (parse the number text, answer, make a text of
# the answer), and prints our time over gp's. Below 1 we are faster.
#
#   bash bench/compare_gp_factoring.sh [build folder]     (default: build-bench, Release)
#
# The pairs:
#   semiprime36..60  factorise of p*q, p and q of half the length each   vs gp factor
#   factorial100000  Factorial(100000): decomposition and value of 100000!
#                    vs gp factor(100000!) and Str(100000!)
#   varphi42         EulerVarphi of the 42-digit semiprime                 vs gp eulerphi
#   jacobi1000       Jacobi of two 1000-digit numbers                      vs gp kronecker
#
# Installs the Debian package pari-gp when gp is missing. Times are CPU times of one
# operation (the 60-digit one is run once); the ratios wander by some 10% on a busy machine.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^(factorString/semiprime(36|42|50|60(/iterations:1)?)|factorial100000|eulerVarphi42|jacobi1000)$' 0.5

theirs="$({ gp_timeit_def 500 600 1; cat <<'GP'
{
  my(s36 = "500000000000000027300000000000000369",
     s42 = "80000000000000000533000000000000000857643",
     s50 = "21000000000000000000000302000000000000000000001037",
     s60 = "80000000000000000000000000538200000000000000000000000869139",
     a = concat(vector(1000, i, "3")), p = concat(concat(vector(999, i, "7")), "1"), t);
  printf("semiprime36 %.4f\n", timeit(() -> Str(factor(eval(s36)))));
  printf("semiprime42 %.4f\n", timeit(() -> Str(factor(eval(s42)))));
  printf("semiprime50 %.4f\n", timeit(() -> Str(factor(eval(s50)))));
  gettime(); Str(factor(eval(s60))); t = gettime();
  printf("semiprime60 %.4f\n", t);
  printf("factorial100000 %.4f\n", timeit(() -> [Str(factor(eval("100000")!)), Str(eval("100000")!)]));
  printf("varphi42 %.4f\n", timeit(() -> Str(eulerphi(eval(s42)))));
  printf("jacobi1000 %.4f\n", timeit(() -> Str(kronecker(eval(a), eval(p)))));
}
GP
} | gp -q -s 1000000000 2>/dev/null)"

declare -A benchOf=(
  [semiprime36]=factorString/semiprime36
  [semiprime42]=factorString/semiprime42
  [semiprime50]=factorString/semiprime50
  [semiprime60]=factorString/semiprime60/iterations:1
  [factorial100000]=factorial100000
  [varphi42]=eulerVarphi42
  [jacobi1000]=jacobi1000
)

gp_ms_table 16 "$theirs"
