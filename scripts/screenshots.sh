#!/usr/bin/env bash
# Regenerates docs/screenshots/events-calendar.png, its dark-theme and German twins, task-lists.png, missed-alarms.png and sync-settings.png: builds the screenshot programs and runs them
# on a virtual X server with a fixed day, en-US formats and a temporary home of sample data.
# Needs xvfb-run (package xvfb) and convert (package imagemagick). Uses build/ or $PUNCTORA_BUILD_DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUNCTORA_BUILD_DIR:-$here/build}"
out="$here/docs/screenshots"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target events_screenshot tasks_screenshot missed_screenshot \
    sync_settings_screenshot
mkdir -p "$out"
LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/calendar/ui/events_screenshot" "$scratch"
LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/calendar/ui/events_screenshot" "$scratch" \
    --dark
# The same in German, with German formats.
LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/calendar/ui/events_screenshot" "$scratch" \
    --german
cp "$scratch/events-calendar.png" "$out/events-calendar.png"
cp "$scratch/events-calendar-dark.png" "$out/events-calendar-dark.png"
cp "$scratch/events-calendar-de.png" "$out/events-calendar-de.png"
echo "updated $out/events-calendar.png, events-calendar-dark.png and events-calendar-de.png"
# Task Lists: the tree with the open list beside the task panel over the tree.
LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/tasks/ui/tasks_screenshot" "$scratch"
convert "$scratch/task-lists.png" "$scratch/task-panel.png" +append "$out/task-lists.png"
echo "updated $out/task-lists.png"
# Missed Alarms: two one-time alarms of the morning and a daily one.
LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/alarms/missed_screenshot" "$scratch"
cp "$scratch/missed-alarms.png" "$out/missed-alarms.png"
echo "updated $out/missed-alarms.png"
# Sync Settings: an account whose calendars were just found.
LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/sync/sync_settings_screenshot" "$scratch"
cp "$scratch/sync-settings.png" "$out/sync-settings.png"
echo "updated $out/sync-settings.png"
