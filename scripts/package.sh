#!/usr/bin/env bash
# Builds the Debian package punctora_<version>_<architecture>.deb with CPack and puts it in the
# project folder (or DIR of --out); prints its path last.
# Usage: scripts/package.sh [--from BUILD] [--out DIR]
#
# Without --from: a release build of the program alone, with Debian's hardening flags
# (dpkg-buildflags), in build-package/ (or $PUNCTORA_PACKAGE_BUILD_DIR).
# --from BUILD: packs the build in BUILD as it is, already built (the test command packs its
# own build so, instead of building everything once more).
# The version is the top CMakeLists.txt's; the dependencies are what dpkg-shlibdeps finds the
# program and its modules linked with. scripts/check-package.sh checks the result.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
from=""
out="$here"
while [ $# -gt 0 ]; do
    case $1 in
    --from) from=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) sed -n '2,5p' "$0" >&2; exit 2 ;;
    esac
done

if [ -n "$from" ]; then
    build="$(cd "$from" && pwd)"
    [ -f "$build/CPackConfig.cmake" ] || { echo "package: $build is not a configured build" >&2; exit 2; }
else
    "$here/scripts/install-deps.sh"
    build="${PUNCTORA_PACKAGE_BUILD_DIR:-$here/build-package}"
    # Debian's flags for a package (stack protector, fortified functions, read-only relocations
    # bound at start); no debug information, which the package would strip again.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    flags() { dpkg-buildflags --get "$1" | sed -E 's/(^| )-g( |$)/ /'; }
    cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
    ldflags="$(flags LDFLAGS)"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
        -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
        -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
        -DPUNCTORA_BUILD_TESTS=OFF -DPUNCTORA_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" --parallel "$(nproc)"
fi

# CPack installs the build into a staging folder of its own, strips it and packs it.
work="$build/cpack"
rm -rf "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work.log" 2>&1 ||
    { cat "$work.log" >&2; exit 1; }
debs=("$work"/punctora_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: CPack made no package" >&2; exit 1; }

# CPack (before CMake 3.27 at least) gives every package with a shared object below /usr/lib
# postinst and postrm scripts that only run ldconfig. The modules are loaded by their path, not
# through the linker's cache, so those scripts go again; the package then has no maintainer
# scripts. A script that does anything else stays.
unpacked="$work/unpacked"
dpkg-deb --raw-extract "${debs[0]}" "$unpacked"
only_ldconfig='^(#!/bin/sh|set -e|if \[ "\$1" = "(configure|remove)" \]; then|[[:space:]]*ldconfig|fi|)$'
for script in postinst postrm; do
    file="$unpacked/DEBIAN/$script"
    if [ -f "$file" ] && ! grep -qvE "$only_ldconfig" "$file"; then
        rm "$file"
    fi
done
dpkg-deb --root-owner-group -Zxz --build "$unpacked" "${debs[0]}" >/dev/null
mkdir -p "$out"
mv "${debs[0]}" "$out/"
echo "$(cd "$out" && pwd)/$(basename "${debs[0]}")"
