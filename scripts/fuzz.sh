#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it.
# Usage: scripts/fuzz.sh [seconds] [target]   (default 600 seconds, target chart_stream;
#        the others are record_text, suite_data_file, docx_document and vcard_file)
# The working corpus lives in build/fuzz/corpus/<target>, seeded from fuzz/corpus/<target>;
# crashes, leaks and timeouts are written to build/fuzz/artifacts/<target>/.
# Each input may take 5 s at most (a slower one is reported as a timeout, a hang); inputs go up
# to 256 KB, far beyond one box text, so that long texts and deep charts are tried.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
target="${2:-chart_stream}"
bash "$root/scripts/install-deps.sh"

build="$root/build/fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRANKLOOM_FUZZ=ON -DRANKLOOM_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${target}_fuzz"

corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
cp -n "$root/fuzz/corpus/$target"/* "$corpus"/

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/fuzz/${target}_fuzz" "$corpus" \
  -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=5 -max_len=262144 \
  -artifact_prefix="$artifacts/" -print_final_stats=1
