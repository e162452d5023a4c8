#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it in a game folder.
# Usage: scripts/run.sh GAME_FOLDER [client arguments...]
# Without an edition token among the arguments the default one (1tov1) is passed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  cat >&2 <<'USAGE'
usage: scripts/run.sh GAME_FOLDER [client arguments...]
  GAME_FOLDER  the folder that holds the game's data ("data.ozm" or a "data" folder)
  The client gets the edition token 1tov1 unless the arguments name another one.
  Run the client with --help for its own options.
USAGE
}

if [ $# -eq 0 ]; then
  usage
  exit 2
fi
case "$1" in
  -h|--help) usage 2>&1; exit 0 ;;
esac
game="$1"
shift
if [ ! -d "$game" ]; then
  echo "run.sh: $game: not a folder" >&2
  usage
  exit 2
fi

"$root/scripts/install-deps.sh"
# Only the client is built; the tests keep whatever the build folder was configured with.
BUILD_TARGET=tirnavel "$root/scripts/build.sh"

edition=1tov1
for arg in "$@"; do
  case "$arg" in
    1tov1|1vyk1|1gld1|2tov2|1eve1|1pk1) edition="" ;;
  esac
done
cd "$game"
exec "${BUILD_DIR:-$root/build}/tirnavel" ${edition:+"$edition"} "$@"
