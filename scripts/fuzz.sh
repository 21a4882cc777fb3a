#!/usr/bin/env bash
# Builds the libFuzzer target with clang in build-fuzz/ and runs it for a given time.
#
#   scripts/fuzz.sh [seconds] [extra libFuzzer options...]      (default 600 seconds)
#
# One process, inputs of at most 256 bytes, 20 seconds and 2 GB per input: the sanitizers
# make the core some five to ten times slower, so 20 s is about the 3 s work limit of a
# Release build. Leaks are not looked for: GMP-ECM 7 leaves the integers of its curves
# allocated, so every factorisation that reaches ECM would stop the run. New inputs go to
# build-fuzz/corpus (seeded from tests/fuzz/corpus); a crash, a slow input or one that
# needs too much memory is written to build-fuzz/artifacts/ and stops the run. Move such an
# input, once mended, into tests/fuzz/corpus: the corpus replay test runs it in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true

CC="${CC:-clang-14}" CXX="${CXX:-clang++-14}"
command -v "$CXX" >/dev/null || CXX=clang++
command -v "$CC" >/dev/null || CC=clang
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$CC" \
  -DCMAKE_CXX_COMPILER="$CXX" -DVORLAN_FUZZ=ON -DVORLAN_GUI=OFF -DVORLAN_TESTS=OFF -DVORLAN_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "${FUZZ_BUILD_JOBS:-3}" --target vorlan_fuzz

mkdir -p build-fuzz/corpus build-fuzz/artifacts build-fuzz/work
corpus="$PWD/build-fuzz/corpus"
# The seeds are the kept corpus but for the inputs listed in tests/fuzz/slow-seeds: each of
# those runs its statements near the work limits for longer than the per-input limit below
# once the sanitizers slow it down, and would end the run as a "timeout" before any fuzzing.
# The corpus replay test still runs them, without a time limit.
seeds="$PWD/build-fuzz/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
slow="$PWD/tests/fuzz/slow-seeds"
for f in tests/fuzz/corpus/*; do
  name="$(basename "$f")"
  grep -qxF "$name" <(grep -v '^#' "$slow") || cp "$f" "$seeds/"
done
# The target never writes files of its own, but it runs in a scratch folder all the same.
cd build-fuzz/work
# -detect_leaks=0 turns off libFuzzer's leak search between inputs only: LeakSanitizer's own
# check at exit would still report GMP-ECM's integers, write the last (empty) input as a
# crash and end the run with status 1.
# The allocator hands freed memory back every half second, so that the 2 GB limit measures
# what one input holds rather than what the inputs before it left in the allocator's caches
# (loading the corpus alone peaked at 1.6 GB without it, 1.3 GB with it).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:allocator_release_to_os_interval_ms=500"
exec ../tests/fuzz/vorlan_fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -detect_leaks=0 -max_len=256 \
  -dict="$OLDPWD/tests/fuzz/vorlan.dict" -artifact_prefix="$OLDPWD/build-fuzz/artifacts/" \
  -print_final_stats=1 "$@" "$corpus" "$seeds"
