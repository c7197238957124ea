#!/usr/bin/python3
# Fetches every task of a CalDAV collection with python3-caldav, for the task sync benchmark.
# Usage: caldav_fetch_todos.py COLLECTION_URL USER PASSWORD; prints "<tasks> <seconds>".
import sys
import time

import caldav

url, user, password = sys.argv[1:4]
start = time.monotonic()
client = caldav.DAVClient(url, username=user, password=password)
collection = client.calendar(url=url)
todos = collection.todos(include_completed=True)
for todo in todos:
    todo.data  # the text, as a sync needs it
print(len(todos), f"{time.monotonic() - start:.3f}")
