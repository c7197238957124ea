# Sourced by the benchmark scripts: runs the calling script again inside one display and one
# session bus that are up before anything is measured, so neither their start nor a wrapper is
# counted. Xvfb when xvfb-run is installed and there is no display, otherwise offscreen;
# dbus-run-session when there is no session bus yet.
#   source "$(dirname "$0")/../session.sh" "$@"
if [[ -z "${PUNCTORA_BENCH_INNER:-}" ]]; then
    export PUNCTORA_BENCH_INNER=1
    wrap=()
    # Every desktop session has a session bus. Without one, each start of punctora has Qt's
    # tray code try to autolaunch a bus (a fork and a search of PATH), which no desktop does.
    if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
        wrap+=(dbus-run-session --)
    fi
    if command -v xvfb-run >/dev/null && [[ -z "${DISPLAY:-}" ]]; then
        wrap+=(xvfb-run -a -s "-screen 0 1280x1024x24")
    fi
    ((${#wrap[@]} == 0)) || exec "${wrap[@]}" "$0" "$@"
fi
[[ -n "${DISPLAY:-}" ]] || export QT_QPA_PLATFORM=offscreen
