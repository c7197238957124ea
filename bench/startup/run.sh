#!/usr/bin/env bash
# Start-up time of punctora against a minimal Qt Widgets program, in the same run.
#
#   bench/startup/run.sh BUILD_DIR [RUNS]
#
# BUILD_DIR must hold a build configured with -DPUNCTORA_BUILD_BENCHMARKS=ON (this script
# builds nothing). Each run of punctora starts on a fresh --home with the default start-up
# window (the Events Calendar) and exits once its start-up windows are shown. Runs under
# Xvfb when xvfb-run is installed, otherwise offscreen. Uses hyperfine when installed.
# Fails when punctora takes more than 1.5 times as long as the minimal program.
set -euo pipefail

build="${1:?usage: run.sh BUILD_DIR [RUNS]}"
runs="${2:-20}"
build="$(cd "$build" && pwd)"
punctora="$build/src/app/punctora"
minimal="$build/bench/minimal_window"
for program in "$punctora" "$minimal"; do
    [[ -x "$program" ]] || { echo "missing $program (build with -DPUNCTORA_BUILD_BENCHMARKS=ON)" >&2; exit 1; }
done

if [[ -z "${PUNCTORA_BENCH_INNER:-}" ]]; then
    if command -v xvfb-run >/dev/null && [[ -z "${DISPLAY:-}" ]]; then
        PUNCTORA_BENCH_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
    fi
    [[ -n "${DISPLAY:-}" ]] || export QT_QPA_PLATFORM=offscreen
fi
echo "platform: ${QT_QPA_PLATFORM:-xcb (display $DISPLAY)}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PUNCTORA_HOME

# A fresh home for every run of punctora: first start, shipped defaults copied in.
fresh_start() {
    local home
    home="$(mktemp -d "$work/home.XXXXXX")"
    "$punctora" --home "$home" --quit-after-startup
}
export -f fresh_start
export punctora work

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 3 --runs "$runs" --export-json "$work/result.json" \
        -n minimal "$minimal" -n punctora "bash -c fresh_start"
    ratio="$(python3 - "$work/result.json" <<'PY'
import json, sys
medians = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
print("%.2f" % (medians["punctora"] / medians["minimal"]))
PY
)"
else
    median_ms() { # command... -> median wall time in ms over $runs runs (after 3 warm-ups)
        local times=() start end
        for ((i = 0; i < runs + 3; i++)); do
            start=$(date +%s%N)
            "$@" >/dev/null
            end=$(date +%s%N)
            ((i < 3)) || times+=($(((end - start) / 1000)))
        done
        printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)/1000}'
    }
    # Both through bash, so each pays the same process start.
    minimal_ms="$(median_ms bash -c '"$0"' "$minimal")"
    punctora_ms="$(median_ms bash -c fresh_start)"
    echo "minimal window: median ${minimal_ms} ms over $runs runs"
    echo "punctora:       median ${punctora_ms} ms over $runs runs"
    ratio="$(awk -v p="$punctora_ms" -v m="$minimal_ms" 'BEGIN {printf "%.2f", p / m}')"
fi

echo "ratio punctora / minimal: $ratio (limit 1.5)"
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.5)}'
