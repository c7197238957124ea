#!/usr/bin/env bash
# Configures and builds into build/ (or $PUNCTORA_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUNCTORA_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUNCTORA_BUILD_BENCHMARKS=ON "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
