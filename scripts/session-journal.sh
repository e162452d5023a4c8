#!/usr/bin/env bash
# Writes the journal of the local server's recorded session as the composed
# client plays it (tests/client/LocalSession.h, played by
# ClientTest.TheLocalSessionPlaysOnTheComposedClient) to OUT, from the
# build in build/ (or $BUILD_DIR), building test_client first.
# With BEFORE, compares OUT with that journal (written the same way by an
# earlier build) and fails on any difference: a change that must not change
# behaviour keeps the journal byte for byte.
# Usage: scripts/session-journal.sh OUT [BEFORE]
# The recording itself is made by tools/loginserver/sessionrecord.py.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 OUT [BEFORE]" >&2
  exit 2
fi
out="$(realpath -m "$1")"
BUILD_TARGET=test_client "$root/scripts/build.sh"
rm -f "$out"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TIRNAVEL_HEADLESS=1 TIRNAVEL_SESSION_JOURNAL="$out" \
  "$build/tests/client/test_client" --gtest_filter='ClientTest.TheLocalSessionPlaysOnTheComposedClient' >"$out.log" 2>&1 || {
  tail -20 "$out.log" >&2
  echo "session-journal: the journal's test failed (log in $out.log)" >&2
  exit 1
}
echo "session-journal: $(grep -c '^step ' "$out") steps, $(grep -c '^sent ' "$out") packets sent, written to $out"
if [ $# -eq 2 ]; then
  if cmp -s "$2" "$out"; then
    echo "session-journal: byte-identical to $2"
  else
    diff "$2" "$out" | head -40 >&2
    echo "session-journal: differs from $2" >&2
    exit 1
  fi
fi
