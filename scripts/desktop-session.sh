#!/usr/bin/env bash
# Runs a command inside a desktop session of its own, as a user's would be: an X server
# (Xvfb) with a window manager (openbox) and a tray (trayer), a session D-Bus bus with the
# notification daemon (dunst) on it, and a sound server (pulseaudio). The command sees them
# through DISPLAY, DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR; everything stops when it
# ends, and its exit code is the script's.
#   scripts/desktop-session.sh ctest --test-dir build --parallel 2 --output-on-failure
# The tests must pass here as well as with none of these (as in CI).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
for program in Xvfb openbox trayer dbus-daemon dunst pulseaudio pactl; do
    command -v "$program" >/dev/null || { echo "$program is not installed" >&2; exit 2; }
done

session="$(mktemp -d /tmp/punctora-session.XXXXXX)"
chmod 700 "$session"
pids=()
stop() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$session"
}
trap stop EXIT

# Xvfb writes the display it took to the descriptor given.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
number="$(head -n 1 "$session/display")"
[ -n "$number" ] || { cat "$session/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
export XDG_RUNTIME_DIR="$session/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

dbus-daemon --session --nofork --print-address=1 >"$session/bus" 2>"$session/dbus.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$session/bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$session/bus")"
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "the session bus did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

openbox --sm-disable >"$session/openbox.log" 2>&1 &
pids+=($!)
trayer --edge bottom --align right --widthtype request --height 24 \
    >"$session/trayer.log" 2>&1 &
pids+=($!)
dunst >"$session/dunst.log" 2>&1 &
pids+=($!)
# The user's sound server with its default set-up (also for root: not --system); it stays
# while the command runs, however long it is idle.
pulseaudio --daemonize=no --system=false --exit-idle-time=-1 >"$session/pulseaudio.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.Notifications 2>/dev/null | grep -q true && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { cat "$session/pulseaudio.log" >&2; echo "no sound server" >&2; exit 1; }

echo "desktop session: DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" \
    "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" >&2
status=0
"$@" || status=$?
exit "$status"
