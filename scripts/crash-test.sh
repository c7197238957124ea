#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while it writes, each time on a fresh
# copy of a filled home, and checks that what it wrote is wholly old or wholly new.
# Usage: scripts/crash-test.sh [RUNS]   (default 30; runs are shared among the writers)
#
# The program is $PUNCTORA, else build/src/app/punctora (or $PUNCTORA_BUILD_DIR's). Writes
# that only a window makes (an event's edit, the alarm store's replacement, a task list save) are
# made by the test driver $PUNCTORA_CRASH_WRITER (else the build's
# tests/crash/punctora_crash_writer) through the same calls the windows make. The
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
build="${PUNCTORA_BUILD_DIR:-$here/build}"
program="${PUNCTORA:-$build/src/app/punctora}"
driver="${PUNCTORA_CRASH_WRITER:-$build/tests/crash/punctora_crash_writer}"
runs="${1:-30}"
seed="${CRASH_TEST_SEED:-$(date +%s)}"
days="${CRASH_TEST_DAYS:-2000}"
writers=(calendar_import calendar_export event_edit alarm_replace task_list_save ics_import)

[ -x "$program" ] || { echo "crash test: no program at $program (build it first)" >&2; exit 2; }
[ -x "$driver" ] || { echo "crash test: no test driver at $driver (build it first)" >&2; exit 2; }
work="$(mktemp -d "${TMPDIR:-/tmp}/punctora-crash.XXXXXX")"
keep_work=0
cleanup() { [ "$keep_work" = 1 ] || rm -rf "$work"; }
trap cleanup EXIT
export LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen
RANDOM=$seed

punctora() { "$program" --home "$@"; }
writer_program() { exec "$program" --home "$@"; }
crash_writer() { "$driver" "$@"; }
writer_driver() { exec "$driver" "$@"; }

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

# Prepares a writer whose old state is a dump of DIR/home and whose new state is a dump of a
# copy after one whole write: prepare_whole DIR DUMP WRITE, with DUMP and WRITE taking a home.
prepare_whole() {
    "$2" "$1/home" "$1/old"
    cp -a "$1/home" "$1/whole"
    (quiet "$3" "$1/whole") # a subshell: the writer execs the program
    "$2" "$1/whole" "$1/new"
    rm -rf "$1/whole"
}
# A store that the next start finds damaged would be moved aside and read as empty: a failure.
checked_dump() { # home out command...
    local home=$1 out=$2
    shift 2
    punctora "$home" "$@" >"$out" 2>"$out.err" && ! grep -q damaged "$out.err"
}

# --- an event's edit (the Events window's Edit and Move To) on a filled day in the filled
# home: an event at every minute of the date, and every five minutes weekly, monthly and
# yearly; the edit changes every field and moves the event to another day ---
edited_day=2003-06-15
prepare_event_edit() {
    cp -a "$work/calendar_import/home" "$1/home"
    quiet crash_writer "$1/home" fill-day "$edited_day"
    prepare_whole "$1" dump_event_edit write_event_edit
}
write_event_edit() { writer_driver "$1" edit-event "$edited_day"; }
dump_event_edit() { dump_calendar_import "$@"; }

# --- the alarm store's replacement (every alarm rewritten in one transaction) over many alarms ---
prepare_alarm_replace() {
    mkdir -p "$1/home"
    quiet crash_writer "$1/home" fill-alarms 6000
    prepare_whole "$1" dump_alarm_replace write_alarm_replace
}
write_alarm_replace() { writer_driver "$1" replace-alarms; }
dump_alarm_replace() { checked_dump "$1" "$2" --list-alarms; }

# --- a task list saved over the old one (the Task Lists window's save) ---
task_list="Task Folders/Home/Long list.lst"
prepare_task_list_save() {
    mkdir -p "$1/home/$(dirname "$task_list")"
    awk -v n=$((days * 10)) 'BEGIN {
        for (i = 0; i < n; i++)
            printf "Task %d with a longer text to write|%d/%d/2003|%s|%d|\r\n", i, i % 12 + 1, i % 28 + 1, (i % 3 ? "High" : "Low"), i % 2
    }' >"$1/home/$task_list"
    prepare_whole "$1" dump_task_list_save write_task_list_save
}
write_task_list_save() { writer_driver "$1" save-task-list "$1/$task_list"; }
dump_task_list_save() { cp "$1/$task_list" "$2"; }

# --- an iCalendar import into the filled home: events on its days and on new ones, some at
# times already taken ---
prepare_ics_import() {
    awk -v n="$days" 'BEGIN {
        printf "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Punctora tests//crash//EN\r\n"
        for (i = 0; i < n; i++) {
            t = mktime("2003 1 1 12 0 0") + i * 86400
            printf "BEGIN:VEVENT\r\nUID:crash-%d@punctora.test\r\nDTSTAMP:20240101T000000Z\r\n", i
            printf "DTSTART:%s\r\n", strftime("%Y%m%dT" (i % 3 ? "1000" : "0900") "00", t)
            printf "SUMMARY:ics event %d\r\nLOCATION:ics room %d\r\nEND:VEVENT\r\n", i, i
        }
        printf "END:VCALENDAR\r\n"
    }' >"$1/new.ics"
    cp -a "$work/calendar_import/home" "$1/home"
    prepare_whole "$1" dump_ics_import write_ics_import
}
write_ics_import() { writer_program "$1" --import-ics "$work/ics_import/new.ics"; }
dump_ics_import() { dump_calendar_import "$@"; }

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
