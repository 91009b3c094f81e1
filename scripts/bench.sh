#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, each repeated, reporting mean, median and
# spread. Timings on a shared machine vary a lot between runs: compare medians.
# Usage: scripts/bench.sh [benchmark arguments, e.g. --benchmark_filter=Load]
# Environment: RANKLOOM_BENCH_REPETITIONS (default 5), RANKLOOM_JOBS (build jobs, default 2).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRANKLOOM_BENCH=ON \
  -DRANKLOOM_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${RANKLOOM_JOBS:-2}" --target rankloom_bench rankloom_app_bench rankloom_output_bench \
  rankloom_external_bench

export QT_QPA_PLATFORM=offscreen
exec "$build/bench/rankloom_bench" \
  --benchmark_repetitions="${RANKLOOM_BENCH_REPETITIONS:-5}" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_display_aggregates_only=true \
  "$@"
