#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then builds the same tests with the
# address and undefined-behaviour sanitizers into build-asan/ (or $PUNCTORA_ASAN_BUILD_DIR)
# and runs them again with leak checks on. PUNCTORA_SKIP_SANITIZERS=1 skips that second run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUNCTORA_BUILD_DIR:-$here/build}"
asan_build="${PUNCTORA_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="$(nproc)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

[ "${PUNCTORA_SKIP_SANITIZERS:-0}" = 1 ] && exit 0
echo "== the tests again with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$here" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPUNCTORA_SANITIZE=ON -DPUNCTORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan_build" --parallel "$jobs"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizer/lsan.supp:print_suppressions=0"
# The crash test kills the program on purpose; it runs in the first pass.
(cd "$asan_build" && ctest --output-on-failure --parallel "$jobs" --timeout 600 -LE crash)
