#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, packs that build into the Debian
# package and checks it (scripts/package.sh, scripts/check-package.sh), then builds the tests
# again with the address and undefined-behaviour sanitizers into build-asan/ (or
# $PUNCTORA_ASAN_BUILD_DIR) and runs them all there with leak checks on, but the crash test
# (which kills the program on purpose). PUNCTORA_SANITIZE_SCOPE=core sanitizes only the tests of the stores, formats and
# files and the fuzz corpus replays (label "core"); PUNCTORA_SKIP_SANITIZERS=1 skips the
# second pass.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUNCTORA_BUILD_DIR:-$here/build}"
asan_build="${PUNCTORA_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="$(nproc)"
"$here/scripts/install-deps.sh"
# Line tables only: enough for every backtrace, at a fraction of full debug information's
# compile and link time.
"$here/scripts/build.sh" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
echo "== the Debian package of this build"
deb="$("$here/scripts/package.sh" --from "$build" --out "$build/package" | tail -n 1)"
"$here/scripts/check-package.sh" "$deb"

[ "${PUNCTORA_SKIP_SANITIZERS:-0}" = 1 ] && exit 0
echo "== the tests again with AddressSanitizer and UndefinedBehaviorSanitizer"
# -O0 -g1: instrumented code builds in a third of the time it takes at -O2 -g (the run is
# mostly Qt's and SQLite's own optimised code, so the tests hardly slow down), and every
# report still has its file and line. Only what CTest runs is built (target punctora_tests).
# clang: it compiles these files in about 60 % of GCC's time, and a second compiler's eyes
# on the code come free.
CC=clang CXX=clang++ cmake -S "$here" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" \
    -DPUNCTORA_SANITIZE=ON -DPUNCTORA_BUILD_BENCHMARKS=OFF >/dev/null
scope="${PUNCTORA_SANITIZE_SCOPE:-all}"
if [ "$scope" = core ]; then
    cmake --build "$asan_build" --parallel "$jobs" --target punctora_core_tests
    selection=(-L core)
else
    cmake --build "$asan_build" --parallel "$jobs" --target punctora_tests
    selection=(-LE crash)
fi
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizer/lsan.supp:print_suppressions=0"
(cd "$asan_build" && ctest --output-on-failure --parallel "$jobs" --timeout 600 "${selection[@]}")
