#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it.
# Usage: scripts/fuzz.sh [seconds] [target]   (default 600 seconds, target chart_stream;
#        the others are chart_layout, record_text, suite_data_file, docx_document, vcard_file,
#        orghr_text and form_overlay)
# The chart file has two targets over one corpus: chart_layout reads, lays out and saves each
# input (thousands a second), chart_stream also paints it (some ten a second). The default,
# chart_stream, runs both, each for half of the time, the fast one first.
# The working corpus lives in build/fuzz/corpus/<corpus>, seeded from fuzz/corpus/<corpus>;
# crashes, leaks and timeouts are written to build/fuzz/artifacts/<target>/.
# Each input may take 5 s at most (a slower one is reported as a timeout, a hang); inputs go up
# to 256 KB, far beyond one box text, so that long texts and deep charts are tried.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
target="${2:-chart_stream}"
bash "$root/scripts/install-deps.sh"

case "$target" in
chart_stream) targets=(chart_layout chart_stream) ;;
*) targets=("$target") ;;
esac
# Both chart targets share the chart file's corpus.
corpus_of() { [ "$1" = chart_layout ] && echo chart_stream || echo "$1"; }

build="$root/build/fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRANKLOOM_FUZZ=ON -DRANKLOOM_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/%/_fuzz}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
share=$((seconds / ${#targets[@]}))
for name in "${targets[@]}"; do
  corpus="$build/corpus/$(corpus_of "$name")"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  cp -n "$root/fuzz/corpus/$(corpus_of "$name")"/* "$corpus"/
  "$build/fuzz/${name}_fuzz" "$corpus" \
    -max_total_time="$((share > 0 ? share : 1))" -rss_limit_mb=4096 -timeout=5 -max_len=262144 \
    -artifact_prefix="$artifacts/" -print_final_stats=1
done
