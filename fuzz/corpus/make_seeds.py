#!/usr/bin/env python3
"""Writes the seed inputs of the property targets into the folders beside this script.

Seeds are small and each shows the fuzzer one shape the program meets: a calendar file as the
program writes it, one with the older program's habits, keys and times of each locale, a day
with events of every frequency. Run it again after changing a seed here; the fuzzer's own
finds are not kept here but in the fuzz build folder.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events"


def write(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def lines(*text, newline="\r\n"):
    return (newline.join(text) + newline).encode("utf-8")


# --- calendar files ---
write("calendar_file", "exported.qcl", lines(
    "REGEDIT4", "", KEY + "]",
    KEY + "\\6/1/2024]", '"CalIndex"="3"', '"CalColor"="255"',
    KEY + "\\6/1/2024\\Events]", '"9:00 AM"="Dentist"', '"1:30 PM"="Lunch with \\"Ann\\""',
    KEY + "\\6/1/2024\\Locations]", '"9:00 AM"="Main St. 4"',
    KEY + "\\6/1/2024\\Icons]", '"9:00 AM"="3"',
    KEY + "\\6/1/2024\\Reminders\\Day Before]", '"9:00 AM"="Yes"',
    KEY + "\\Sat\\Events]", '"7:00 PM"="Choir"',
    KEY + "\\6/1\\Events]",
    '"12:00 AM"=hex(1):4c,69,6e,65,20,6f,6e,65,0d,0a,4c,69,6e,65,20,74,77,6f,00'))
write("calendar_file", "older-program.qcl", lines(
    "REGEDIT4", "",
    "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Holidays\\2024\\12/25]", '@="Christmas"',
    KEY + "\\12/24/24\\Events]", '"6:00 PM"="Geschenke f\xfcr alle"',
    KEY + "\\1\\Events]",
    '"8:00 AM"=hex(1):52,65,6e,74,0d,0a,64,75,65,\\', "  00",
    "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\EventsArchive]", '"x"="y"',
    KEY + "]", '"stray"="value"').replace(b"\xc3\xbc", b"\xfc"))
write("calendar_file", "utf16.qcl", b"\xff\xfe" + "\r\n".join([
    "REGEDIT4", "", KEY + "\\3/14/2024\\Events]", '"10:00 AM"="\u03c0 day \u2013 \u5186"', ""
]).encode("utf-16-le"))

# --- date and time keys: a locale number, then the text ---
LOCALES = ["en_US", "de_DE", "bg_BG", "hu_HU", "en_GB", "fr_FR", "ja_JP"]
samples = {
    "en_US": ["6/1/24", "12/31/1999", "9:30 PM", "12:00 AM", "3/7"],
    "de_DE": ["01.06.24", "31.12.1999", "21:30", "9.3."],
    "bg_BG": ["1.06.24 \u0433.", "21:30 \u0447.", "9:05"],
    "hu_HU": ["2024. 06. 01.", "24. 6. 1.", "21:30"],
    "en_GB": ["01/06/2024", "31/12/99", "21:30:15"],
    "fr_FR": ["01/06/2024", "21:30", "7/3"],
    "ja_JP": ["2024/06/01", "99/12/31", "21:30", "\u5348\u5f8c9:30"],
}
for number, locale in enumerate(LOCALES):
    for i, text in enumerate(samples[locale]):
        write("date_time_keys", f"{locale}-{i}", bytes([number]) + text.encode("utf-8"))


# --- event edits: locale, day of 2024, then events (see event_edits.cpp for the order) ---
def text(s):
    data = s.encode("utf-8")
    return bytes([len(data)]) + data


def event(frequency, time, description, location="", icon=b"\x01\x03",
          reminders=(1, 0, 0, 0)):
    """time: (hour, minute) written as the program writes it, or a text of another hand."""
    if isinstance(time, tuple):
        key = bytes([0, time[0], time[1]])
    else:
        key = b"\x02" + text(time)
    return (bytes([frequency]) + key + text(description) + b"\x02" + text(location) + icon +
            bytes(reminders))


def decoration(frequency, name_choice, value):
    return bytes([frequency]) + b"\x00\x00\x00" + text(value) + bytes([0, name_choice])


write("event_edits", "every-frequency", bytes([0, 152]) +
      event(0, (9, 0), "Dentist", "Main St.") + event(1, (19, 0), "Choir") +
      event(2, (8, 0), "Rent") + event(3, (0, 0), "Birthday", icon=b"\x00\x02x7") +
      decoration(0, 1, "4"))
write("event_edits", "foreign-keys", bytes([1, 40]) +
      event(0, "9:00 am", "Lowercase marker") + event(0, "09:00 AM", "Same minute") +
      event(1, "25:99", "No time at all") + event(0, (9, 0), "Written by us") +
      decoration(0, 0, "blue"))
write("event_edits", "other-locale", bytes([6, 300 % 256]) +
      event(0, (21, 30), "\u591c\u306e\u4f1a") + event(2, "\u5348\u5f8c9:30", "Twelve-hour key"))


# --- task lists: 0 then a whole file, or 1 then rows as typed (see task_list.cpp) ---
write("task_list", "saved-list", b"\x00" + lines(
    "Buy milk|6/1/2024|High|0|", "Call Ann||1|1|", "", "Pay rent|7/1/2024|Top|1|"))
write("task_list", "other-hands", b"\x00" + b"Geschenke f\xfcr alle|24.12.|Top| 1 |extra\r"
      b"no bars at all\n|||\r\n\r\nhalf|a line")
write("task_list", "mixed-encodings", b"\x00" + b"Caf\xc3\xa9 \xc3\xbcber|||0|\r\nStra\xdfe|||0|\r\n"
      b"\xef\xbb\xbfnot at the start|||1|\r\n\xc3|||0|\r\n")
write("task_list", "hand-typed", b"\x00" + b"\xef\xbb\xbf" + b"Buy milk\r\nCall Ann|tomorrow\r\n"
      b"a|b|c|1|kept|by|another version|\r\n|||\r\nlast|1/2/2030|Top|1")
write("task_list", "typed-rows", b"\x01" + b"\x01" + text("Line one\r\nline two") +
      text("6/1/2024") + text("High|Low") + b"\x01" + b"\x00" + text("appended") + text("") +
      text("") + b"\x00")


# --- .ics import: conflict rule, all-day as holidays, skip unsupported, all-day hour, zone,
# then the file (see ics_import.cpp) ---
def ics(*body, newline="\r\n"):
    return lines("BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Example//Seed//EN", *body,
                 "END:VCALENDAR", newline=newline)


def vevent(*body):
    return ("BEGIN:VEVENT",) + body + ("END:VEVENT",)


write("ics_import", "every-kind", bytes([0, 0, 0, 9, 0]) + ics(
    *vevent("UID:1", "DTSTART;TZID=Europe/Berlin:20240601T090000", "SUMMARY:Dentist"),
    *vevent("UID:2", "DTSTART;TZID=Europe/Berlin:20240601T090000", "SUMMARY:Other at nine",
            "LOCATION:Room 2", "X-PUNCTORA-ICON:4"),
    *vevent("UID:3", "DTSTART:20240603T170000Z", "RRULE:FREQ=WEEKLY", "SUMMARY:Choir",
            "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-P1D", "END:VALARM"),
    *vevent("UID:4", "DTSTART;VALUE=DATE:20241225", "RRULE:FREQ=YEARLY", "SUMMARY:Christmas",
            "X-PUNCTORA-HOLIDAY:TRUE"),
    *vevent("UID:5", "DTSTART:20240101T080000", "RRULE:FREQ=DAILY;INTERVAL=2",
            "SUMMARY:Every other day"),
    *vevent("UID:6", "DTSTART:20240610T100000", "STATUS:CANCELLED", "SUMMARY:Off"),
    *vevent("UID:3", "RECURRENCE-ID:20240610T170000Z", "DTSTART:20240610T180000Z",
            "SUMMARY:Choir later")))
write("ics_import", "same-slot-twice", bytes([1, 1, 1, 8, 1]) + ics(
    *vevent("UID:a", "DTSTART:20240615T083000", "SUMMARY:First", "LOCATION:Hall",
            "X-PUNCTORA-DAY-COLOR:255"),
    *vevent("UID:b", "DTSTART:20240615T083000", "SUMMARY:Second"),
    *vevent("UID:c", "DTSTART;VALUE=DATE:20240704", "SUMMARY:Independence Day")))
write("ics_import", "folded-1252", bytes([2, 0, 0, 7, 3]) + lines(
    "BEGIN:VCALENDAR", "BEGIN:VEVENT", "DTSTART;TZID=Asia/Kolkata:20240320T213000",
    "SUMMARY:Geschenke f\xfcr a", " lle", "END:VEVENT", "END:VCALENDAR",
    newline="\n").replace(b"\xc3\xbc", b"\xfc"))

# Files that hung or crashed the import once: a zone that changes every minute, an event with
# 500 rules every second, rules that never match, components nested thousands deep (300,000
# crashed libical), and one of every oddity the reader skips or reads with care.
write("ics_import", "zone-every-minute", bytes([0, 0, 0, 9, 0]) + ics(
    "BEGIN:VTIMEZONE", "TZID:Fast", "BEGIN:STANDARD", "DTSTART:19700101T000000",
    "RRULE:FREQ=MINUTELY", "TZOFFSETFROM:+0000", "TZOFFSETTO:+0100", "END:STANDARD",
    "BEGIN:DAYLIGHT", "DTSTART:19700101T000030", "RRULE:FREQ=MINUTELY", "TZOFFSETFROM:+0100",
    "TZOFFSETTO:+0000", "END:DAYLIGHT", "END:VTIMEZONE",
    *vevent("SUMMARY:Fast", "DTSTART;TZID=Fast:20240601T090000")))
write("ics_import", "many-rules", bytes([0, 0, 0, 9, 0]) + ics(
    *vevent("SUMMARY:Busy", "DTSTART:19700101T000000",
            *["RRULE:FREQ=SECONDLY;COUNT=%d" % (1000000 + i) for i in range(500)])))
write("ics_import", "never-matching", bytes([1, 0, 0, 9, 1]) + ics(
    *vevent("SUMMARY:Every second", "DTSTART:19700101T000000",
            "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30"),
    *vevent("SUMMARY:Monthly", "DTSTART:19700101T000000",
            "RRULE:FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=30"),
    *vevent("SUMMARY:Counted", "DTSTART:00010101T000000",
            *["RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30;COUNT=%d" % n for n in range(2, 22)]),
    *vevent("SUMMARY:Last weekday", "DTSTART:20240105T170000",
            "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
            "EXDATE:20240628T170000")))
write("ics_import", "nested-deep", bytes([0, 0, 0, 9, 0]) +
      lines("BEGIN:VCALENDAR", *["BEGIN:X-A"] * 2000, *["END:X-A"] * 2000, "END:VCALENDAR"))
write("ics_import", "odd-but-readable", bytes([0, 1, 0, 9, 1]) + b"\xef\xbb\xbf" + ics(
    *vevent("SUMMARY:  Blanks at the ends  ", "DTSTART;TZID=Europe/Berlin:20240331T023000"),
    *vevent("SUMMARY;X-PUNCTORA-LINE-BREAKS=CRLF:Line one\\nLine two",
            "DTSTART;VALUE=DATE:99991231"),
    *vevent("SUMMARY:No start"),
    *vevent("SUMMARY:Absurd", "DTSTART:20240601T090000", "RRULE:FREQ=WEEKLY;INTERVAL=99999999"),
    *vevent("SUMMARY:Caf\xe9 M\xfcller", "DTSTART:20240601T090000"),
    newline="\r").replace(b"\xc3\xa9", b"\xe9").replace(b"\xc3\xbc", b"\xfc") +
    lines(*vevent("SUMMARY:After the end", "DTSTART:20240601T100000")))


# --- RFC 868 answers: clock choice, its seconds, round trip ms, then the answer ---
write("time_answer", "near-wrap", b"\x00" + (5).to_bytes(4, "big") + b"\x00\x64" +
      (0).to_bytes(4, "big"))
write("time_answer", "today", b"\x01" + (0).to_bytes(4, "big") + b"\x00\x20" +
      (1733000000 + 2208988800 - 3).to_bytes(4, "big"))
write("time_answer", "five-bytes", b"\x01" + (0).to_bytes(4, "big") + b"\x00\x20" +
      (1733000000 + 2208988800).to_bytes(4, "big") + b"\n")
write("time_answer", "three-bytes", b"\x02" + bytes(8) + b"\x00\x00" + b"\xe9\x3c\x01")


# --- time-zone display texts: 0 a zone at a moment, 1 an offset and a place, 2 any text ---
write("zone_text", "zone-now", b"\x00\x01\x00" + (3000000000).to_bytes(5, "big"))
write("zone_text", "written", b"\x01\x02\x05\x1e\x01" + text("Chennai (GMT+05:30), Kolkata"))
write("zone_text", "greenwich", b"\x02(GMT) Greenwich Mean Time : Dublin")
write("zone_text", "newfoundland", b"\x02(GMT-03:30) Newfoundland")
