#!/usr/bin/env bash
# Prints through a real CUPS queue: starts CUPS when it is not running, adds a cups-pdf queue of
# its own that writes into a temporary folder, runs the print test program with that queue as
# the default printer (PRINTER), and removes the queue (and stops CUPS if it started it) after.
# Exits 77 (skipped) with the reason when CUPS cannot be had here.
set -euo pipefail
binary="$1"

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "starting CUPS and adding a print queue needs root"
for tool in cupsd lpadmin lpstat pdftotext pdftoppm; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (packages cups, poppler-utils)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed (printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -f "$ppd" ] || skip "the cups-pdf driver file $ppd is missing"

queue="PunctoraTest$$"
out="$(mktemp -d)"
chmod 1777 "$out"
conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""
cleanup() {
    lpadmin -x "$queue" 2>/dev/null || true
    rm -f "$conf" "/var/log/cups/cups-pdf-${queue}_log"
    rm -rf "$out"
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    /usr/sbin/cupsd -f &
    cupsd_pid=$!
    for _ in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        kill -0 "$cupsd_pid" 2>/dev/null || skip "CUPS (cupsd) could not be started"
        sleep 0.1
    done
    lpstat -r 2>/dev/null | grep -q "is running" || skip "CUPS (cupsd) did not come up"
fi

printf 'Out %s\n' "$out" >"$conf"
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>/dev/null
PRINTER="$queue" PUNCTORA_TEST_PRINT_OUTPUT="$out" "$binary"
