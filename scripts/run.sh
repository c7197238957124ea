#!/usr/bin/env bash
# Installs what is missing, builds and starts Punctora. Arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
exec "${PUNCTORA_BUILD_DIR:-$here/build}/src/app/punctora" "$@"
