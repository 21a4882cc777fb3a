# Shared by the gp comparison scripts (bench/compare_gp*.sh); source it, do not run it.
#
#   gp_prepare BUILD               installs pari-gp when gp is missing, configures BUILD
#                                  (Release, benchmarks on) and builds vorlan_bench
#   gp_timeit_def MIN_MS GROW_MS SCALE
#                                  prints a gp function timeit(f): the time of one call
#                                  of f, in ms times SCALE (1000 for us), over enough
#                                  repetitions for MIN_MS (each try aims at GROW_MS)
#   gp_csv_time LINE UNIT PLACES   the CPU time of a Google Benchmark CSV line in UNIT
#                                  (ns, us, ms or s), to PLACES decimals
#   gp_ratio OURS THEIRS           OURS / THEIRS to two places (0 when THEIRS is 0)
#   gp_run_ours FILTER MIN_TIME [KEEP]
#                                  runs BUILD's vorlan_bench on the benchmarks FILTER picks,
#                                  MIN_TIME seconds each, into a temporary CSV file named by
#                                  the variable ours (removed on exit); keeps the lines that
#                                  match KEEP (default: every result line)
#   gp_ms_table WIDTH THEIRS       the table of our time over gp's in ms: THEIRS holds one
#                                  "question gp-ms" line each ("-" where gp has no pair),
#                                  benchOf maps each question to its benchmark's name in ours;
#                                  WIDTH is the width of the question column

gp_prepare() {
  local root build
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="$1"
  if ! command -v gp >/dev/null 2>&1; then
    echo "Installing pari-gp"
    local SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends pari-gp
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_GUI=OFF \
    -DVORLAN_TESTS=OFF -DVORLAN_BENCH=ON >/dev/null
  cmake --build "$build" --target vorlan_bench -j4 >/dev/null
}

gp_timeit_def() {
  local min_ms="$1" grow_ms="$2" scale="$3"
  cat <<GP
timeit(f) = {
  my(r = 1, t);
  while (1,
    gettime(); for (i = 1, r, f()); t = gettime();
    if (t >= $min_ms || r >= 1000000, return (t * $scale.0 / r));
    r *= if (t < 10, 10, ceil($grow_ms / t)));
}
GP
}

gp_csv_time() {
  # CSV: "name",iterations,real_time,cpu_time,time_unit,...
  echo "$1" | awk -F, -v want="$2" -v places="$3" '
    function ns(u) { return u == "s" ? 1e9 : u == "ms" ? 1e6 : u == "us" ? 1e3 : 1 }
    { u = $5; gsub(/"/, "", u); printf "%." places "f", $4 * ns(u) / ns(want) }'
}

gp_ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN{ printf "%.2f", (b > 0 ? a / b : 0) }'
}

gp_run_ours() {
  ours="$(mktemp)"
  trap 'rm -f "$ours"' EXIT
  "$build/bench/vorlan_bench" --benchmark_filter="$1" --benchmark_format=csv \
    --benchmark_min_time="$2" 2>/dev/null | grep "${3:-^\"}" >"$ours"
}

gp_ms_table() {
  local format="%-$1s %12s %12s %8s\n" op gpms line ms
  # shellcheck disable=SC2059
  printf "$format" question "ours (ms)" "gp (ms)" ours/gp
  while read -r op gpms; do
    line="$(grep "^\"${benchOf[$op]}\"," "$ours" || true)"
    [ -n "$line" ] || continue
    ms="$(gp_csv_time "$line" ms 4)"
    # shellcheck disable=SC2059
    if [ "$gpms" = "-" ]; then
      printf "$format" "$op" "$ms" "-" "-"
    else
      printf "$format" "$op" "$ms" "$gpms" "$(gp_ratio "$ms" "$gpms")"
    fi
  done <<<"$2"
}
