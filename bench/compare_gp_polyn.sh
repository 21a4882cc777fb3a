#!/usr/bin/env bash
# Times powers, products and divisions of polynomials in polynomial mode
# (bench/engine/polyn_bench.cpp: the whole statement, text in, result text out) and the
# same statements in PARI/GP (read the statement, compute, make the text of the result),
# and prints our time over gp's. Below 1 we are faster; the aim is below 2.
#
#   bash bench/compare_gp_polyn.sh [build folder]     (default: build-bench, Release)
#
# The pairs:
#   (x+1)^5000               vs gp Str(eval("(x+1)^5000"))
#   (x^2+x+1)^3000           vs gp Str(eval("(x^2+x+1)^3000"))
#   (x+2)^4000               vs gp Str(eval("(x+2)^4000"))
#   (x-1)^6000               vs gp Str(eval("(x-1)^6000"))
#   (x+1)^2500*(x+1)^2500    vs gp Str(eval("(x+1)^2500*(x+1)^2500"))
#   (x+1)^4000-(x+1)^4000    vs gp Str(eval("(x+1)^4000-(x+1)^4000"))
#   (x^2000+1)%((x-1)^1000)      vs gp Str(eval("(x^2000+1)\\((x-1)^1000)"))  (our % is the quotient)
#   ((x+1)^2000)mod((x-1)^999)   vs gp Str(eval("((x+1)^2000)%((x-1)^999)"))  (our mod, gp's %)
#   ((x+1)^3000)mod((x-1)^1500)  vs gp Str(eval("((x+1)^3000)%((x-1)^1500)"))
#   ((x+1)^1000)%((2x-1)^500)    vs gp Str(eval("((x+1)^1000)\\((2*x-1)^500)"))
#
# Installs the Debian package pari-gp when gp is missing. Times are CPU times of one
# statement; run on a quiet machine, the ratios wander by some 10% on a busy one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
# shellcheck source=gp_common.sh
source "$root/bench/gp_common.sh"
gp_prepare "$build"

gp_run_ours '^evaluateStatement/(xPlus1To5000|trinomialTo3000|xPlus2To4000|xMinus1To6000|productOfPowers2500|differenceOfPowers4000|quotientByPower1000|remainderByPower999|remainderByPower1500|fractionQuotientByPower500)$' 1

theirs="$({ gp_timeit_def 1000 1200 1; cat <<'GP'
{
  printf("(x+1)^5000 %.4f\n", timeit(() -> Str(eval("(x+1)^5000"))));
  printf("(x^2+x+1)^3000 %.4f\n", timeit(() -> Str(eval("(x^2+x+1)^3000"))));
  printf("(x+2)^4000 %.4f\n", timeit(() -> Str(eval("(x+2)^4000"))));
  printf("(x-1)^6000 %.4f\n", timeit(() -> Str(eval("(x-1)^6000"))));
  printf("(x+1)^2500*(x+1)^2500 %.4f\n", timeit(() -> Str(eval("(x+1)^2500*(x+1)^2500"))));
  printf("(x+1)^4000-(x+1)^4000 %.4f\n", timeit(() -> Str(eval("(x+1)^4000-(x+1)^4000"))));
  printf("(x^2000+1)%%((x-1)^1000) %.4f\n", timeit(() -> Str(eval("(x^2000+1)\\((x-1)^1000)"))));
  printf("((x+1)^2000)mod((x-1)^999) %.4f\n", timeit(() -> Str(eval("((x+1)^2000)%((x-1)^999)"))));
  printf("((x+1)^3000)mod((x-1)^1500) %.4f\n", timeit(() -> Str(eval("((x+1)^3000)%((x-1)^1500)"))));
  printf("((x+1)^1000)%%((2x-1)^500) %.4f\n", timeit(() -> Str(eval("((x+1)^1000)\\((2*x-1)^500)"))));
}
GP
} | gp -q -s 1000000000 2>/dev/null)"

declare -A benchOf=(
  ["(x+1)^5000"]=evaluateStatement/xPlus1To5000
  ["(x^2+x+1)^3000"]=evaluateStatement/trinomialTo3000
  ["(x+2)^4000"]=evaluateStatement/xPlus2To4000
  ["(x-1)^6000"]=evaluateStatement/xMinus1To6000
  ["(x+1)^2500*(x+1)^2500"]=evaluateStatement/productOfPowers2500
  ["(x+1)^4000-(x+1)^4000"]=evaluateStatement/differenceOfPowers4000
  ["(x^2000+1)%((x-1)^1000)"]=evaluateStatement/quotientByPower1000
  ["((x+1)^2000)mod((x-1)^999)"]=evaluateStatement/remainderByPower999
  ["((x+1)^3000)mod((x-1)^1500)"]=evaluateStatement/remainderByPower1500
  ["((x+1)^1000)%((2x-1)^500)"]=evaluateStatement/fractionQuotientByPower500
)

gp_ms_table 30 "$theirs"
