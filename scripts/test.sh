#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then builds tests again with the
# address and undefined-behaviour sanitizers into build-asan/ (or $PUNCTORA_ASAN_BUILD_DIR)
# and runs them with leak checks on: the tests of the QtCore libraries and the fuzz corpus
# replays (label "core"), or with PUNCTORA_SANITIZE_SCOPE=all every test (a second full
# build: twice the time). PUNCTORA_SKIP_SANITIZERS=1 skips the second pass.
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
scope="${PUNCTORA_SANITIZE_SCOPE:-core}"
if [ "$scope" = all ]; then
    cmake --build "$asan_build" --parallel "$jobs"
    selection=(-LE crash)
else
    cmake --build "$asan_build" --parallel "$jobs" --target punctora_core_tests
    selection=(-L core)
fi
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizer/lsan.supp:print_suppressions=0"
# The crash test kills the program on purpose; it runs in the first pass.
(cd "$asan_build" && ctest --output-on-failure --parallel "$jobs" --timeout 600 "${selection[@]}")
