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
parade=()
if [ $# -eq 0 ]; then
  sample=1
else
  case "$1" in
    -h|--help) usage 2>&1; exit 0 ;;
    --sample)
      sample=1
      shift
      if [ "${1:-}" = "--parade" ]; then
        shift
        parade=(--parade)
        if [[ "${1:-}" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
          parade+=("$1")
          shift
        fi
      fi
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

edition=1tov1
for arg in "$@"; do
  case "$arg" in
    1tov1|1vyk1|1gld1|2tov2|1eve1|1pk1) edition="" ;;
  esac
done

if [ -z "$sample" ]; then
  cd "$game"
  exec "$build/tirnavel" ${edition:+"$edition"} "$@"
fi

# The sample world: made once (again when its generator changed).
world="$build/sample-world"
generator="$build/tools/sampleworld/sampleworld"
if [ ! -f "$world/.made" ] || [ "$generator" -nt "$world/.made" ]; then
  rm -rf "$world"
  "$generator" "$world" >/dev/null
  touch "$world/.made"
fi
# The local server on three free ports; it writes the client-info file naming
# itself once it listens. Its output goes to a file beside the world.
server_log="$build/sample-world-server.log"
rm -f "$world/data/localserver.xml"
python3 "$root/tools/loginserver/loginserver.py" --port 0 --script "$root/tools/sampleworld/server.json" \
  --client-info "$world" ${parade[@]+"${parade[@]}"} >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -f "$world/data/localserver.xml" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run.sh: the local server did not start; see $server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -f "$world/data/localserver.xml" ]; then
  echo "run.sh: the local server did not start in time; see $server_log" >&2
  exit 1
fi
# The operator's web service: its local stand-in keeps what the client saves
# (account settings, skill levels, emblems, shop backups), the recruitment
# board and the social network's sign-in (which the client watches on port
# 3000; on another port when 3000 is taken, without that sign-in); the sample
# world's data script names it as the service address.
web_dir="$build/sample-world-web"
mkdir -p "$web_dir"
echo '{}' >"$web_dir/answers.json"
web=""
for web_port in 3000 0; do
  rm -f "$web_dir/port"
  python3 "$root/tools/webservice/fakeweb.py" --port "$web_port" --port-file "$web_dir/port" \
    --answers "$web_dir/answers.json" --log "$web_dir/posts.jsonl" --keep --board --sign-in ask \
    >"$web_dir/service.log" 2>&1 &
  web=$!
  trap 'kill "$server" "$web" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -f "$web_dir/port" ] && break
    kill -0 "$web" 2>/dev/null || break
    sleep 0.1
  done
  [ -f "$web_dir/port" ] && break
  if [ "$web_port" = 3000 ]; then
    echo "run.sh: port 3000 is taken; the web service runs on another one, without the SNS sign-in" >&2
  fi
done
common="$world/data/LuaFiles514/Lua Files/Common.lua"
if [ -f "$web_dir/port" ] && [ -f "$common" ]; then
  sed -i '/^AssistAddr = /d' "$common"
  echo "AssistAddr = \"http://127.0.0.1:$(cat "$web_dir/port")\"" >>"$common"
fi
echo "run.sh: the sample world (made by the project, not the game) in $world;" \
  "the local server's log is $server_log, the web service's posts are in $web_dir/posts.jsonl" >&2
cd "$world"
status=0
"$build/tirnavel" ${edition:+"$edition"} /account:localserver.xml "$@" || status=$?
exit "$status"
