#!/usr/bin/python3
# Fetches every event of a CalDAV calendar with python3-caldav, for the sync benchmark.
# Usage: caldav_fetch.py CALENDAR_URL USER PASSWORD; prints "<events> <seconds>".
import sys
import time

import caldav

url, user, password = sys.argv[1:4]
start = time.monotonic()
client = caldav.DAVClient(url, username=user, password=password)
calendar = client.calendar(url=url)
events = calendar.events()
for event in events:
    event.data  # the text, as a sync needs it
print(len(events), f"{time.monotonic() - start:.3f}")
