#!/usr/bin/env bash
# Builds the property targets of fuzz/ with clang, libFuzzer, ASan and UBSan into build-fuzz/
# (or $PUNCTORA_FUZZ_BUILD_DIR) and runs each for SECONDS (default 60), one after another.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Each target starts from its committed seeds (fuzz/corpus/NAME) and the inputs earlier runs
# kept (build-fuzz/corpus/NAME). A broken property or a sanitizer finding stops the target
# and leaves the input in build-fuzz/findings/NAME/; copy it into fuzz/corpus/NAME/ so the
# replay test holds it, and fix the fault. The script fails when any target found something.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUNCTORA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-60}"
shift || true

"$here/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPUNCTORA_BUILD_FUZZERS=ON -DPUNCTORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target punctora_fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizer/lsan.supp:print_suppressions=0"
export LC_ALL=C.UTF-8 TZ=UTC

failed=()
for target in "${targets[@]}"; do
    program="$build/fuzz/fuzz_$target"
    [ -x "$program" ] || { echo "no fuzz target $target" >&2; exit 2; }
    kept="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$kept" "$findings"
    log="$build/fuzz-$target.log"
    echo "== $target: $seconds s"
    # New inputs go to the first folder only, so the committed seeds stay as they are.
    if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$kept" "$here/fuzz/corpus/$target" >"$log" 2>&1; then
        grep -E '^#[0-9]+ *DONE|stat::number_of_executed_units|cov:' "$log" | tail -n 2 || true
    else
        echo "!! $target found a fault; input in $findings/, log in $log"
        grep -A20 -E 'Property broken|ERROR: AddressSanitizer|runtime error|ERROR: LeakSanitizer' \
            "$log" | head -n 30 || true
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Faults found by: ${failed[*]}"
    exit 1
fi
echo "No findings."
