#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it in a game folder.
# Usage: scripts/run.sh [GAME_FOLDER] [client arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DTIRNAVEL_BUILD_TESTS=OFF -DTIRNAVEL_BUILD_BENCH=OFF
game="${1:-.}"
[ $# -gt 0 ] && shift
cd "$game"
exec "${BUILD_DIR:-$root/build}/tirnavel" "$@"
