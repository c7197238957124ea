#!/usr/bin/env bash
# Installs the Debian 12 packages Punctora builds, tests and runs with. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev libqt6svg6
    qt6-l10n-tools qt6-tools-dev # lupdate and lrelease, and CMake's qt_add_lrelease
    qt6-translations-l10n        # Qt's own texts (standard dialogs and buttons) in other languages
    libsqlite3-dev libbenchmark-dev libical-dev python3-icalendar
    calcurse # reads the .ics export in a test, as another calendar program
    clang libfuzzer-14-dev lld
    poppler-utils xvfb xauth imagemagick
    openbox xdotool # a window manager and the user's clicks for the tests on a real X server
    dbus tzdata
    at-spi2-core # the accessibility bus on which Qt hands on what a screen reader hears
    libsecret-1-dev # the sync password in the desktop's keyring
    gnome-keyring # a real Secret Service for the keyring's test
    python3
    cups printer-driver-cups-pdf
    xinetd # its built-in RFC 868 time service, for the time client's test
    radicale openssl # a CalDAV server (plain and TLS) for the sync's tests
    python3-caldav   # the CalDAV client the sync benchmark compares with
    dpkg-dev lintian desktop-file-utils appstream scdoc # the package and its checks
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
