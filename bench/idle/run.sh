#!/usr/bin/env bash
# Wake-ups of an idle punctora holding a large calendar, beside an idle bare Qt window with a
# table and a tray icon, in the same run.
#
#   bench/idle/run.sh BUILD_DIR [SECONDS] [EVENTS]
#
# BUILD_DIR must hold a build configured with -DPUNCTORA_BUILD_BENCHMARKS=ON. Both programs
# start on one display and session bus; punctora shows its Events Calendar over a home holding
# EVENTS events (5,000 by default, with reminders). Once both have settled (past punctora's
# first tick, which shows the reminders due today), the context switches of all their threads
# over SECONDS (30) are counted: each is a wake-up. Fails when punctora wakes more than 5
# times in 30 seconds.
set -euo pipefail

build="${1:?usage: run.sh BUILD_DIR [SECONDS] [EVENTS]}"
seconds="${2:-30}"
events="${3:-5000}"
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$build" && pwd)"
punctora="$build/src/app/punctora"
minimal="$build/bench/minimal_window"
for program in "$punctora" "$minimal"; do
    [[ -x "$program" ]] || { echo "missing $program (build with -DPUNCTORA_BUILD_BENCHMARKS=ON)" >&2; exit 1; }
done

source "$(dirname "$0")/../session.sh" "$@"

work="$(mktemp -d)"
runtime="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset PUNCTORA_HOME
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work" "$runtime"
}
trap cleanup EXIT

python3 "$here/../files/make_calendar.py" "$work/calendar.qcl" "$events"
"$punctora" --home "$work/home" --import-events "$work/calendar.qcl" >/dev/null

"$punctora" --home "$work/home" >/dev/null 2>&1 &
pids+=($!)
"$minimal" --stay >/dev/null 2>&1 &
pids+=($!)

python3 - "$seconds" "${pids[@]}" <<'PY'
import glob, os, sys, time

seconds, pids = float(sys.argv[1]), [int(p) for p in sys.argv[2:]]
names = ["punctora", "minimal window"]

def switches(pid):
    """Context switches per thread: a thread that ends takes its count with it."""
    counts = {}
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            for line in open(status):
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    counts[status] = counts.get(status, 0) + int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended
    return counts

def cpu_ms(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")

time.sleep(15)  # past start-up and punctora's first tick
for pid, name in zip(pids, names):
    if not os.path.exists("/proc/%d" % pid):
        sys.exit("%s ended before the measurement" % name)
before = [(switches(p), cpu_ms(p)) for p in pids]
time.sleep(seconds)
after = [(switches(p), cpu_ms(p)) for p in pids]
wakeups = {}
for (s0, c0), (s1, c1), name in zip(before, after, names):
    wakeups[name] = sum(count - s0.get(thread, 0) for thread, count in s1.items())
    print("%-15s %4d wake-ups, %5.0f ms CPU in %.0f s" % (name, wakeups[name], c1 - c0, seconds))
limit = 5 * seconds / 30
print("limit for punctora: %.0f wake-ups" % limit)
sys.exit(0 if wakeups["punctora"] <= limit else 1)
PY
