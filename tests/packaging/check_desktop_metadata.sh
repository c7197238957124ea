#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as the desktop's own validators see them.
# Usage: check_desktop_metadata.sh DESKTOP_ENTRY METAINFO...
# Exit code 77 (skipped) when the validators are not installed (packages desktop-file-utils
# and appstream; scripts/install-deps.sh installs them).
set -euo pipefail
entry=$1
shift
for tool in desktop-file-validate appstreamcli; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed" >&2; exit 77; }
done
desktop-file-validate "$entry"
for metainfo in "$@"; do
    appstreamcli validate --no-net "$metainfo"
done
