#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it in a game folder, or,
# without one, in the sample world against the local server.
# Usage: scripts/run.sh [GAME_FOLDER] [client arguments...]
#        scripts/run.sh --sample [--parade [SECONDS]] [client arguments...]
# Without an edition token among the arguments the default one (1tov1) is passed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

usage() {
  cat >&2 <<'USAGE'
usage: scripts/run.sh [GAME_FOLDER] [client arguments...]
       scripts/run.sh --sample [--parade [SECONDS]] [client arguments...]
  GAME_FOLDER  the folder that holds the game's data ("data.ozm" or a "data" folder)
  Without a folder (or with --sample) the client runs in the sample world: a small
  folder made by the project (not the game) in build/sample-world, against the local
  server (tools/loginserver) on free ports of 127.0.0.1. Any account and password
  log in there. With --parade the local server shows the client's main-road and skill effects
  on the map one after the other, SECONDS apart (2 by default; see README).
  The client gets the edition token 1tov1 unless the arguments name another one.
  Run the client with --help for its own options.
USAGE
}

sample=""
if [ $# -eq 0 ]; then
  sample=1
else
  case "$1" in
    -h|--help) usage 2>&1; exit 0 ;;
    --sample)
      # sample-world.sh reads --parade [SECONDS].
      sample=1
      shift
      ;;
    *)
      game="$1"
      shift
      if [ ! -d "$game" ]; then
        echo "run.sh: $game: not a folder" >&2
        usage
        exit 2
      fi
      ;;
  esac
fi

"$root/scripts/install-deps.sh"
# The client, the tools that cmake --install puts beside it and the sample
# world's generator; the tests keep whatever the build folder was configured with.
BUILD_TARGET="tirnavel ozm resinfo pathfind sampleworld" "$root/scripts/build.sh"

if [ -z "$sample" ]; then
  . "$root/scripts/client-args.sh"
  cd "$game"
  exec "$build/tirnavel" "${client_args[@]}"
fi

exec "$root/scripts/sample-world.sh" "$build/tirnavel" "$build/tools/sampleworld/sampleworld" "$root/tools" "$build" \
  "$@"
