#!/usr/bin/env bash
# Start-up time of punctora against a minimal Qt Widgets program, in the same run.
#
#   bench/startup/run.sh BUILD_DIR [RUNS]
#
# BUILD_DIR must hold a build configured with -DPUNCTORA_BUILD_BENCHMARKS=ON (this script
# builds nothing). Each run of punctora starts on a fresh --home with the default start-up
# window (the Events Calendar) and exits once its start-up windows are shown; the minimal
# program shows one window and exits the same way.
#
# Both programs are measured alike: started directly (no shell in between) by one driver,
# in the same environment, on one display and one session bus that are up before the first
# run (Xvfb when xvfb-run is installed, otherwise offscreen; dbus-run-session when there is
# no session bus yet), so neither their start nor a wrapper is counted. Runs are interleaved, minimal and punctora in turns whose order
# alternates, so a change in machine load hits both alike; the figure is the ratio of the
# medians. Peak memory (each process's maximum resident set) is compared the same way. Fails
# when punctora takes more than 1.15 times as long as the minimal program, or more than 1.15
# times its memory.
set -euo pipefail

build="${1:?usage: run.sh BUILD_DIR [RUNS]}"
runs="${2:-21}"
build="$(cd "$build" && pwd)"
punctora="$build/src/app/punctora"
minimal="$build/bench/minimal_window"
for program in "$punctora" "$minimal"; do
    [[ -x "$program" ]] || { echo "missing $program (build with -DPUNCTORA_BUILD_BENCHMARKS=ON)" >&2; exit 1; }
done

source "$(dirname "$0")/../session.sh" "$@"
echo "platform: ${QT_QPA_PLATFORM:-xcb (display $DISPLAY)}," \
    "session bus: $([[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && echo yes || echo none)"

work="$(mktemp -d)"
# The runtime folder (single-instance lock and socket) on tmpfs where there is one, as
# /run/user/UID is on a desktop.
runtime="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$work" "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset PUNCTORA_HOME

python3 - "$minimal" "$punctora" "$work" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, time

minimal, punctora, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
home = os.path.join(work, "home")

memory = {}

def timed(argv):
    start = time.perf_counter_ns()
    proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = (time.perf_counter_ns() - start) / 1e6
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("%s exited with %d" % (argv[0], code))
    memory.setdefault(argv[0], []).append(usage.ru_maxrss / 1024)
    return elapsed

def run_minimal():
    return timed([minimal])

def run_punctora():
    # A home that does not exist yet: the first start makes it and copies the defaults in.
    shutil.rmtree(home, ignore_errors=True)
    return timed([punctora, "--home", home, "--quit-after-startup"])

for _ in range(3):  # warm-up: libraries, fonts and plugins into the page cache
    run_minimal()
    run_punctora()
memory.clear()

load_before = os.getloadavg()
times = {"minimal": [], "punctora": []}
for i in range(runs):
    order = [("minimal", run_minimal), ("punctora", run_punctora)]
    for name, run in order if i % 2 == 0 else reversed(order):
        times[name].append(run())
load_after = os.getloadavg()

def summary(values):
    q = statistics.quantiles(values, n=4)
    return "median %6.1f ms  (quartiles %.1f-%.1f, min %.1f)" % (
        statistics.median(values), q[0], q[2], min(values))

print("load average: %.2f before, %.2f after (%d CPUs)" % (load_before[0], load_after[0],
                                                            os.cpu_count()))
print("minimal window: %s over %d runs" % (summary(times["minimal"]), runs))
print("punctora:       %s over %d runs" % (summary(times["punctora"]), runs))
ratio = statistics.median(times["punctora"]) / statistics.median(times["minimal"])
print("ratio punctora / minimal: %.2f (limit 1.15)" % ratio)
minimal_mb = statistics.median(memory[minimal])
punctora_mb = statistics.median(memory[punctora])
memory_ratio = punctora_mb / minimal_mb
print("peak memory: minimal %.1f MB, punctora %.1f MB, ratio %.2f (limit 1.15)" % (
    minimal_mb, punctora_mb, memory_ratio))
sys.exit(0 if ratio <= 1.15 and memory_ratio <= 1.15 else 1)
PY
