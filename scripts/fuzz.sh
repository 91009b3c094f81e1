#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the chart stream fuzzer.
# Usage: scripts/fuzz.sh [seconds]   (default 600)
# The working corpus lives in build/fuzz/corpus/chart_stream, seeded from fuzz/corpus; crashes,
# leaks and timeouts are written to build/fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
bash "$root/scripts/install-deps.sh"

build="$root/build/fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRANKLOOM_FUZZ=ON -DRANKLOOM_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target chart_stream_fuzz

corpus="$build/corpus/chart_stream"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts"
cp -n "$root"/fuzz/corpus/chart_stream/* "$corpus"/

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/fuzz/chart_stream_fuzz" "$corpus" \
  -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=10 \
  -artifact_prefix="$artifacts/" -print_final_stats=1
