#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while it writes, each time on a fresh
# copy of a filled home, and checks that what it wrote is wholly old or wholly new.
# Usage: scripts/crash-test.sh [RUNS]   (default 30; runs are shared among the writers)
#
# The program is $PUNCTORA, else build/src/app/punctora (or $PUNCTORA_BUILD_DIR's). The
# random moments come from $CRASH_TEST_SEED (default: the clock), printed so a failing series
# can be run again. A failing run's home is kept and named.
#
# A writer is three functions and one word in `writers` below:
#   prepare_NAME DIR  makes DIR/home (the filled home every run copies), DIR/old and DIR/new
#                     (dumps of the state before and after a whole write);
#   write_NAME HOME   execs the writing program (so the kill reaches it, not a shell);
#   dump_NAME HOME OUT  writes the state now to OUT, comparable with old and new.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${PUNCTORA:-${PUNCTORA_BUILD_DIR:-$here/build}/src/app/punctora}"
runs="${1:-30}"
seed="${CRASH_TEST_SEED:-$(date +%s)}"
days="${CRASH_TEST_DAYS:-2000}"
writers=(calendar_import calendar_export)

[ -x "$program" ] || { echo "crash test: no program at $program (build it first)" >&2; exit 2; }
work="$(mktemp -d "${TMPDIR:-/tmp}/punctora-crash.XXXXXX")"
keep_work=0
cleanup() { [ "$keep_work" = 1 ] || rm -rf "$work"; }
trap cleanup EXIT
export LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen
RANDOM=$seed

punctora() { "$program" --home "$@"; }
writer_program() { exec "$program" --home "$@"; }

# A calendar file of `days` days with two events, a location and a reminder each; `tag`
# marks every text, and every other day of the new file is one the old file does not have.
calendar_file() { # tag first-day-offset
    awk -v n="$days" -v tag="$1" -v offset="$2" 'BEGIN {
        top = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events"
        printf "REGEDIT4\r\n\r\n%s]\r\n", top
        for (i = offset; i < n + offset; i++) {
            k = sprintf("%s\\%d/%d/%d", top, int(i / 28) % 12 + 1, i % 28 + 1, 2000 + int(i / 336))
            printf "%s\\Events]\r\n\"9:00 AM\"=\"%s event %d\"\r\n\"1:30 PM\"=\"%s lunch %d\"\r\n", k, tag, i, tag, i
            printf "%s\\Locations]\r\n\"9:00 AM\"=\"%s room %d\"\r\n", k, tag, i
            printf "%s\\Reminders\\Day Before]\r\n\"9:00 AM\"=\"Yes\"\r\n", k
        }
    }'
}

quiet() { "$@" >/dev/null 2>"$work/last-error" || { cat "$work/last-error" >&2; return 1; }; }

# --- the calendar import: the whole file or none of it ---
prepare_calendar_import() {
    calendar_file old 0 >"$1/old.qcl"
    calendar_file new "$((days / 2))" >"$1/new.qcl"
    quiet punctora "$1/home" --import-events "$1/old.qcl"
    quiet punctora "$1/home" --export-events "$1/old"
    cp -a "$1/home" "$1/whole"
    quiet punctora "$1/whole" --import-events "$1/new.qcl"
    quiet punctora "$1/whole" --export-events "$1/new"
    rm -rf "$1/whole"
}
write_calendar_import() { writer_program "$1" --import-events "$work/calendar_import/new.qcl"; }
dump_calendar_import() {
    # A damaged store would be moved aside and read as empty: that must show as a failure.
    punctora "$1" --export-events "$2" >/dev/null 2>"$2.err" && ! grep -q damaged "$2.err"
}

# --- the calendar export: the file is the old export or the new one, never a part ---
prepare_calendar_export() {
    cp -a "$work/calendar_import/old" "$1/old"
    cp -a "$work/calendar_import/new" "$1/new"
    cp -a "$work/calendar_import/home" "$1/home"
    quiet punctora "$1/home" --import-events "$work/calendar_import/new.qcl"
    cp "$1/old" "$1/home/export.qcl"
}
write_calendar_export() { writer_program "$1" --export-events "$1/export.qcl"; }
dump_calendar_export() { cp "$1/export.qcl" "$2"; }

# How long a whole write of each writer takes, in milliseconds: the kills fall in it.
declare -A duration
for writer in "${writers[@]}"; do
    mkdir -p "$work/$writer"
    "prepare_$writer" "$work/$writer"
    cmp -s "$work/$writer/old" "$work/$writer/new" && { echo "$writer: old and new are the same" >&2; exit 2; }
    cp -a "$work/$writer/home" "$work/timing"
    start=$(date +%s%N)
    # In a subshell of its own: the writer execs the program.
    (quiet "write_$writer" "$work/timing")
    duration[$writer]=$(( ($(date +%s%N) - start) / 1000000 + 1 ))
    rm -rf "$work/timing"
done

echo "crash test: $runs runs, seed $seed, program $program"
declare -A old_count new_count
failures=0
for ((run = 0; run < runs; run++)); do
    writer=${writers[run % ${#writers[@]}]}
    home="$work/run"
    rm -rf "$home"
    cp -a "$work/$writer/home" "$home"
    # Anywhere from the start of the program to a little after a whole write would end.
    delay=$(( (RANDOM * 32768 + RANDOM) % (duration[$writer] * 11 / 10 + 1) ))
    "write_$writer" "$home" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! "dump_$writer" "$home" "$work/now"; then
        state=unreadable
    elif cmp -s "$work/now" "$work/$writer/old"; then
        state=old
    elif cmp -s "$work/now" "$work/$writer/new"; then
        state=new
    else
        state=mixed
    fi
    case $state in
    old) old_count[$writer]=$(( ${old_count[$writer]:-0} + 1 )) ;;
    new) new_count[$writer]=$(( ${new_count[$writer]:-0} + 1 )) ;;
    *)
        failures=$((failures + 1))
        keep_work=1
        mv "$home" "$work/failed-$run"
        cp "$work/now" "$work/failed-$run.dump" 2>/dev/null || true
        echo "FAIL run $run ($writer, killed after $delay ms): $state; kept in $work/failed-$run" >&2
        ;;
    esac
done

for writer in "${writers[@]}"; do
    echo "$writer: ${old_count[$writer]:-0} wholly old, ${new_count[$writer]:-0} wholly new" \
        "(a whole write takes ${duration[$writer]} ms)"
done
if [ "$failures" -gt 0 ]; then
    echo "crash test: $failures of $runs runs left a mixed or unreadable state (seed $seed)" >&2
    exit 1
fi
echo "crash test: $runs of $runs runs left a wholly old or wholly new state"
