#!/usr/bin/env bash
# Checks a Debian package of Punctora made by scripts/package.sh: its name, version and control
# fields, that it holds every file an installed Punctora needs, the desktop entry and the
# AppStream metadata with the desktop's validators, lintian (no errors; warnings are shown),
# and the program unpacked into a staging root (dpkg-deb -x): it starts on the offscreen
# platform and loads its sound and print modules from the staging root's lib/punctora.
# Usage: scripts/check-package.sh PACKAGE.deb
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
deb="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/punctora-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
field() { dpkg-deb --field "$deb" "$1"; }

# --- name, version and control fields ---
version=$(sed -n 's/^project(Punctora VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
architecture=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "punctora_${version}_${architecture}.deb" ] ||
    fail "the package is named $(basename "$deb"), not punctora_${version}_${architecture}.deb"
[ "$(field Package)" = punctora ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
# Computed by dpkg-shlibdeps: the Qt libraries and SQLite the program is linked with.
for library in libqt6core6 libqt6widgets6 libqt6multimedia6 libqt6printsupport6 libsqlite3-0; do
    field Depends | grep -q "\b$library\b" || fail "Depends lacks $library: $(field Depends)"
done
[ "$(field Description | wc -l)" -gt 3 ] || fail "no long description"
# Without maintainer scripts the package cannot touch anything outside the files it lists,
# such as the users' settings and data under their home folders.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'inst$|rm$|config$' || true)
[ -z "$scripts" ] || fail "maintainer scripts: $scripts"

# --- the files ---
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' >"$work/files"
entry=$(grep -E '^usr/share/applications/[^/]+\.desktop$' "$work/files" || true)
[ "$(echo "$entry" | grep -c .)" -eq 1 ] || fail "not one desktop entry: $entry"
app_id=$(basename "$entry" .desktop)
[[ $app_id =~ ^[a-z]+\.[a-z0-9]+(\.[A-Za-z0-9]+)+$ ]] || fail "desktop entry id $app_id is not reverse-DNS"
expected=(
    usr/bin/punctora
    usr/lib/punctora/libpunctora_sound.so
    usr/lib/punctora/libpunctora_print.so
    usr/lib/punctora/libpunctora_keyring.so
    "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/man/man1/punctora.1.gz
    usr/share/bash-completion/completions/punctora
    usr/share/doc/punctora/copyright
    usr/share/doc/punctora/changelog.gz
)
# The application icon in every size the resources hold, and the SVG.
for icon in "$here"/resources/icons/app/punctora-*.png; do
    size=$(basename "$icon" .png)
    size=${size#punctora-}
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
[ -f "$here/resources/icons/app/punctora.svg" ] &&
    expected+=("usr/share/icons/hicolor/scalable/apps/$app_id.svg")
for file in "${expected[@]}"; do
    grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done

stage="$work/root"
dpkg-deb -x "$deb" "$stage"
grep -qx "Icon=$app_id" "$stage/$entry" || fail "the desktop entry's icon is not $app_id"

# --- the desktop's validators and lintian ---
desktop-file-validate "$stage/$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream" ||
    { cat "$work/appstream" >&2; fail "appstreamcli validate"; }
# Errors fail; warnings and information are shown (README.md lists the ones left and why).
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian found errors"
sed 's/^/lintian: /' "$work/lintian"

# --- the program from the staging root ---
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=UTC
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
program="$stage/usr/bin/punctora"
[ "$("$program" --version)" = "Punctora $version" ] || fail "--version: $("$program" --version)"
# The version record the About box reads survives stripping.
readelf -S "$program" | grep -q punctora_version || fail "the program has no version record"
if "$program" --home "$work/home" --quit-after-startup --trace-modules >"$work/start" 2>&1; then
    for module in sound print keyring; do
        grep -qxF "module: $module $stage/usr/lib/punctora/libpunctora_$module.so" "$work/start" ||
            fail "the $module module was not loaded from the staging root: $(cat "$work/start")"
    done
else
    fail "the program did not start and end: $(cat "$work/start")"
fi
completed=$(bash -c 'source "$1"; COMP_WORDS=(punctora --vers); COMP_CWORD=1; _punctora
    echo "${COMPREPLY[*]}"' sh "$stage/usr/share/bash-completion/completions/punctora")
[ "$completed" = --version ] || fail "the bash completion of --vers gives: $completed"

if [ $failures -gt 0 ]; then
    echo "package check: $failures failures in $deb" >&2
    exit 1
fi
echo "package check: $(basename "$deb") holds ${#expected[@]} expected files and passes"
