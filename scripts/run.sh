#!/usr/bin/env bash
# Builds Rankloom and starts it. Usage: scripts/run.sh [chart.org]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

build="$root/build/release"
# Warnings are shown, not errors: a compiler's false positive must not keep anyone from running
# the program (CI builds the same targets with RANKLOOM_WERROR=ON).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRANKLOOM_TESTS=OFF \
  -DRANKLOOM_WERROR=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target rankloom rankloom-render
exec "$build/apps/rankloom" "$@"
