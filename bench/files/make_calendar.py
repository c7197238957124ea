#!/usr/bin/env python3
"""Writes a large calendar file (the program's own format) for the bulk-file benchmarks.

    make_calendar.py OUT.qcl [EVENTS]

The calendar resembles bench_calendar_data.cpp's: one-time events four or five a day over
thirty years, weekly, monthly and yearly ones, locations, icons, reminders, UIDs and day
colours and icons. Deterministic: the same arguments give the same bytes.
"""
import datetime
import sys

out = sys.argv[1]
events = int(sys.argv[2]) if len(sys.argv) > 2 else 50000
top = "HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events"
first = datetime.date(1995, 1, 1)
last = datetime.date(2024, 12, 31)
span = (last - first).days + 1
weekdays = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]


def time_key(minutes):
    h, m = divmod(minutes % (24 * 60), 60)
    return "%d:%02d %s" % ((h % 12) or 12, m, "AM" if h < 12 else "PM")


days = {}  # day key -> list of (time key, number)
order = []


def add(day_key, slot, number):
    if day_key not in days:
        days[day_key] = []
        order.append(day_key)
    days[day_key].append((time_key(7 * 60 + slot * 37), number))


repeating = 5 * (7 + 31 + 366)
one_time = max(0, events - repeating)
n = 0
for i in range(one_time):
    d = first + datetime.timedelta(days=i % span)
    add("%d/%d/%02d" % (d.month, d.day, d.year % 100), i // span, n)
    n += 1
for slot in range(5, 10):
    for day in range(7):
        add(weekdays[day], slot, n)
        n += 1
    for day in range(1, 32):
        add(str(day), slot, n)
        n += 1
    for day in range(366):
        d = datetime.date(2024, 1, 1) + datetime.timedelta(days=day)
        add("%d/%d" % (d.month, d.day), slot, n)
        n += 1

with open(out, "w", encoding="utf-8", newline="") as f:
    w = lambda line: f.write(line + "\r\n")
    w("REGEDIT4")
    w("")
    w("[%s]" % top)
    for k, day_key in enumerate(order):
        entries = days[day_key]
        base = "[%s\\%s" % (top, day_key)
        w(base + "]")
        if k % 10 == 0:
            w('"CalColor"="%d"' % (0x00FF00 + k % 200))
        if k % 7 == 0:
            w('"CalIndex"="%d"' % (1 + k % 40))
        sections = [("Uids", lambda t, e: "%08x-0000-4000-8000-%012x@punctora" % (e, e)),
                    ("Events", lambda t, e: "Event %d with a description of ordinary length" % e),
                    ("Locations", lambda t, e: "Room %d" % (e % 50) if e % 3 == 0 else None),
                    ("Reminders\\Day Before", lambda t, e: "Yes" if e % 4 == 0 else None),
                    ("Icons", lambda t, e: str(1 + e % 40) if e % 5 == 0 else None)]
        for name, value in sections:
            lines = [(t, value(t, e)) for t, e in entries]
            lines = [(t, v) for t, v in lines if v is not None]
            if not lines:
                continue
            if name.startswith("Reminders"):
                w(base + "\\Reminders]")
            w("%s\\%s]" % (base, name))
            for t, v in lines:
                w('"%s"="%s"' % (t, v))
