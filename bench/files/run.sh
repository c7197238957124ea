#!/usr/bin/env bash
# Bulk calendar files: punctora's --import-events, --export-events, --export-ics and
# --import-ics on a 50,000-event calendar, each beside its reference in the same run.
#
#   bench/files/run.sh BUILD_DIR [RUNS] [EVENTS]
#
# References: SQLite itself inserting as many rows as the import writes (Python's sqlite3,
# one transaction, one prepared statement), calcurse exporting and importing the same events
# as iCalendar, and python3-icalendar parsing the file. A missing reference is said so and
# our figure is still printed. Runs are interleaved (ours and the reference in turns whose
# order alternates) and the medians compared; peak memory is each process's maximum
# resident set (getrusage). Everything runs in UTC (see below). Fails when a figure misses its goal:
#   --import-events, --export-events: 0.4 s, 40 MB; --export-ics: 0.6 s, 40 MB;
#   --import-ics: 1 s, 80 MB.
set -euo pipefail

build="${1:?usage: run.sh BUILD_DIR [RUNS] [EVENTS]}"
runs="${2:-5}"
events="${3:-50000}"
here="$(cd "$(dirname "$0")" && pwd)"
punctora="$(cd "$build" && pwd)/src/app/punctora"
[[ -x "$punctora" ]] || { echo "missing $punctora" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/make_calendar.py" "$work/calendar.qcl" "$events"

python3 - "$punctora" "$work" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, time

punctora, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
# In UTC, so that calcurse reads the same file (it does not finish a file whose times name a
# VTIMEZONE).
env = dict(os.environ, TZ="UTC", LANG="C.UTF-8", LC_ALL="C.UTF-8")
env.pop("PUNCTORA_HOME", None)
qcl = os.path.join(work, "calendar.qcl")

def run(argv, stdin=None, stdout=subprocess.DEVNULL):
    """Wall seconds and peak resident MB of one run."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed: %s" % (" ".join(argv), err))
    return elapsed, usage.ru_maxrss / 1024

def fresh(name):
    path = os.path.join(work, name)
    shutil.rmtree(path, ignore_errors=True)
    return path

# A home holding the calendar, and its iCalendar file, for the exports and the import.
full = fresh("full")
run([punctora, "--home", full, "--import-events", qcl])
ics = os.path.join(work, "calendar.ics")
run([punctora, "--home", full, "--export-ics", ics])
values = sum(1 for line in open(qcl, encoding="utf-8") if line.startswith('"'))

def ours_import_events():
    return run([punctora, "--home", fresh("a"), "--import-events", qcl])
def ours_export_events():
    return run([punctora, "--home", full, "--export-events", os.path.join(work, "out.qcl")])
def ours_export_ics():
    return run([punctora, "--home", full, "--export-ics", os.path.join(work, "out.ics")])
def ours_import_ics():
    return run([punctora, "--home", fresh("b"), "--import-ics", ics])

sqlite_inserts = r'''
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE vals(key INTEGER, name TEXT, data TEXT, PRIMARY KEY(key, name)) WITHOUT ROWID")
with db:
    db.executemany("INSERT INTO vals VALUES(?, ?, ?)",
                   ((i // 5, "%d:%02d AM" % (i % 12, i % 60), "Event %d with a description" % i)
                    for i in range(int(sys.argv[2]))))
'''
def ref_sqlite():
    db = os.path.join(work, "ref.db")
    if os.path.exists(db):
        os.remove(db)
    return run([sys.executable, "-c", sqlite_inserts, db, str(values)])

calcurse = shutil.which("calcurse")
calcurse_home = os.path.join(work, "calcurse")
def calcurse_dir(name):
    path = fresh(name)
    os.makedirs(path)
    return path
if calcurse:
    # calcurse's own store of the same events, for its export.
    subprocess.run([calcurse, "-D", calcurse_dir("calcurse"), "-q", "-i", ics], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
def ref_calcurse_export():
    with open(os.path.join(work, "ref.ics"), "wb") as out:
        # The format is -x's optional argument: it must be joined to the option.
        return run([calcurse, "-D", calcurse_home, "-q", "--export=ical"], stdout=out)
def ref_calcurse_import():
    return run([calcurse, "-D", calcurse_dir("calcurse-in"), "-q", "-i", ics])

try:
    import icalendar  # noqa: F401
    have_icalendar = True
except ImportError:
    have_icalendar = False
def ref_icalendar():
    return run([sys.executable, "-c",
                "import icalendar, sys; icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())",
                ics])

rows = [
    ("--import-events", ours_import_events, 0.4, 40,
     [("SQLite, %d rows in one transaction" % values, ref_sqlite, True)]),
    ("--export-events", ours_export_events, 0.4, 40, []),
    ("--export-ics", ours_export_ics, 0.6, 40,
     [("calcurse -x ical", ref_calcurse_export, bool(calcurse))]),
    ("--import-ics", ours_import_ics, 1.0, 80,
     [("calcurse -i", ref_calcurse_import, bool(calcurse)),
      ("python3-icalendar parse", ref_icalendar, have_icalendar)]),
]

load_before = os.getloadavg()[0]
failed = False
print("%d events (%d values), %d runs each, medians" % (
    sum(1 for line in open(qcl, encoding="utf-8") if line.startswith('"') and "with a description" in line),
    values, runs))
for name, ours, goal_s, goal_mb, refs in rows:
    refs_here = [(label, fn) for label, fn, present in refs if present]
    for label, _, present in refs:
        if not present:
            print("  (reference %s is not installed: not measured)" % label)
    times = {"ours": []}
    for label, _ in refs_here:
        times[label] = []
    for i in range(runs):
        order = [("ours", ours)] + refs_here
        for label, fn in order if i % 2 == 0 else reversed(order):
            times[label].append(fn())
    t = statistics.median(x[0] for x in times["ours"])
    m = statistics.median(x[1] for x in times["ours"])
    ok = t <= goal_s and m <= goal_mb
    failed = failed or not ok
    print("%-16s %6.2f s %6.1f MB   goal %.1f s, %d MB: %s" % (
        name, t, m, goal_s, goal_mb, "met" if ok else "MISSED"))
    for label, _ in refs_here:
        rt = statistics.median(x[0] for x in times[label])
        rm = statistics.median(x[1] for x in times[label])
        print("    %-38s %6.2f s %6.1f MB   ratio ours/reference: time %.2f, memory %.2f" % (
            label, rt, rm, t / rt, m / rm))
print("load average: %.2f before, %.2f after (%d CPUs)" % (load_before, os.getloadavg()[0],
                                                            os.cpu_count()))
sys.exit(1 if failed else 0)
PY
