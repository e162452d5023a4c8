#!/usr/bin/env bash
# Runs the client in the sample world against the local server: makes the
# world once (again when its generator changed), starts the local server and
# the operator's web service on free ports of 127.0.0.1 and starts the client
# there. scripts/run.sh runs it from the build folder; the installed
# tirnavel-sample from the install prefix, with the user's own data folder.
# Usage: sample-world.sh CLIENT GENERATOR TOOLS STATE [--parade [SECONDS]] [client arguments...]
#   CLIENT     the client program
#   GENERATOR  the sample world's generator
#   TOOLS      the folder of loginserver/, webservice/ and sampleworld/server.json
#   STATE      where the world, the logs and the web service's files are kept
set -euo pipefail
if [ $# -lt 4 ]; then
  sed -n '7,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
client="$1" generator="$2" tools="$3" state="$4"
shift 4
parade=()
if [ "${1:-}" = "--parade" ]; then
  shift
  parade=(--parade)
  if [[ "${1:-}" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
    parade+=("$1")
    shift
  fi
fi
mkdir -p "$state"
. "$(dirname "$0")/client-args.sh"

# The sample world: made once (again when its generator changed).
world="$state/sample-world"
if [ ! -f "$world/.made" ] || [ "$generator" -nt "$world/.made" ]; then
  rm -rf "$world"
  "$generator" "$world" >/dev/null
  touch "$world/.made"
fi
# The local server on three free ports; it writes the client-info file naming
# itself once it listens. Its output goes to a file beside the world.
server_log="$state/sample-world-server.log"
rm -f "$world/data/localserver.xml"
python3 "$tools/loginserver/loginserver.py" --port 0 --script "$tools/sampleworld/server.json" \
  --client-info "$world" ${parade[@]+"${parade[@]}"} >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -f "$world/data/localserver.xml" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "${0##*/}: the local server did not start; see $server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -f "$world/data/localserver.xml" ]; then
  echo "${0##*/}: the local server did not start in time; see $server_log" >&2
  exit 1
fi
# The operator's web service: its local stand-in keeps what the client saves
# (account settings, skill levels, emblems, shop backups), the recruitment
# board and the social network's sign-in (which the client watches on port
# 3000; on another port when 3000 is taken, without that sign-in); the sample
# world's data script names it as the service address.
web_dir="$state/sample-world-web"
mkdir -p "$web_dir"
echo '{}' >"$web_dir/answers.json"
web=""
for web_port in 3000 0; do
  rm -f "$web_dir/port"
  python3 "$tools/webservice/fakeweb.py" --port "$web_port" --port-file "$web_dir/port" \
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
    echo "${0##*/}: port 3000 is taken; the web service runs on another one, without the SNS sign-in" >&2
  fi
done
# Pages for the in-game browser ("/web http://127.0.0.1:8800/page"): a page
# server of its own, since the client takes every address on port 3000 for
# the social network's sign-in, which it watches and closes.
pages_dir="$state/sample-world-pages"
mkdir -p "$pages_dir"
page='<!DOCTYPE html><html><head><meta charset="utf-8"><title>Sample world</title></head>'
page+='<body style="font-family:sans-serif;background:#f4efe3;margin:2em"><h1>Sample world</h1>'
page+='<p>This page comes from the sample world&#39;s page server on port 8800.</p>'
page+='<p>The in-game browser shows any http or https page; its close button ends it.</p></body></html>'
python3 - "$pages_dir/answers.json" "$page" <<'PAGES'
import json, sys
answer = {"body": sys.argv[2], "content_type": "text/html; charset=utf-8"}
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump({"/": answer, "/page": answer}, f)
PAGES
rm -f "$pages_dir/port"
python3 "$tools/webservice/fakeweb.py" --port 8800 --port-file "$pages_dir/port" \
  --answers "$pages_dir/answers.json" --log "$pages_dir/requests.jsonl" >"$pages_dir/service.log" 2>&1 &
pages=$!
trap 'kill "$server" "$web" "$pages" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -f "$pages_dir/port" ] && break
  kill -0 "$pages" 2>/dev/null || break
  sleep 0.1
done
[ -f "$pages_dir/port" ] || echo "${0##*/}: port 8800 is taken; the sample pages are not served" >&2
common="$world/data/LuaFiles514/Lua Files/Common.lua"
if [ -f "$web_dir/port" ] && [ -f "$common" ]; then
  sed -i '/^AssistAddr = /d' "$common"
  echo "AssistAddr = \"http://127.0.0.1:$(cat "$web_dir/port")\"" >>"$common"
fi
echo "${0##*/}: the sample world (made by the project, not the game) in $world;" \
  "the local server's log is $server_log, the web service's posts are in $web_dir/posts.jsonl" >&2
cd "$world"
status=0
"$client" "${edition[@]}" /account:localserver.xml "$@" || status=$?
exit "$status"
