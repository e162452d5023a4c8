#!/usr/bin/env bash
# The stream fuzzer: the whole client, built with AddressSanitizer and UBSan
# (build-asan/, as CI's sanitizer stage builds it), against the local server
# in its hostile mode that plays the recorded sessions of the sample world
# again and again, mutated packet by packet (tools/loginserver --hostile
# --mutate). Each session logs in, stays on the map for the time given while
# the server's packets come, and ends with a SIGTERM; the client must stay up
# and on the map, answer the main thread's questions and keep its memory
# bounded (tests/client/ClientHostileServerTest.cpp).
#
# Usage: scripts/streamfuzz.sh [SESSIONS [SECONDS]]     (default 5 sessions of 120 s)
# Each session has its own seed (1, 2, ...; FIRST_SEED moves them). The
# output of each is kept in build-asan/streamfuzz/session-<seed>.log, and a
# table gives the packets the server sent and the memory of each.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sessions="${1:-5}"
seconds="${2:-120}"
first="${FIRST_SEED:-1}"
build="${BUILD_DIR:-$root/build-asan}"
TIRNAVEL_SANITIZE=ON BUILD_DIR="$build" BUILD_TARGET="test_client" \
  "$root/scripts/build.sh" -DTIRNAVEL_BUILD_TESTS=ON -DTIRNAVEL_SANITIZE=ON
logs="$build/streamfuzz"
mkdir -p "$logs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TIRNAVEL_HEADLESS=1 ASAN_OPTIONS=detect_leaks=0
status=0
for ((seed = first; seed < first + sessions; ++seed)); do
  echo "streamfuzz: session $seed, $seconds s"
  if ! TIRNAVEL_HOSTILE_MUTATE=1 TIRNAVEL_HOSTILE_SEED="$seed" TIRNAVEL_HOSTILE_SECONDS="$seconds" \
      "$build/tests/client/test_client" \
      --gtest_filter='ClientHostileServerTest.TheClientSurvivesAHostileServerWithBoundedMemoryAndEndsOnSigterm' \
      >"$logs/session-$seed.log" 2>&1; then
    echo "streamfuzz: session $seed FAILED (see $logs/session-$seed.log)"
    status=1
  fi
done
total=0
printf '%-8s %10s %10s %12s  %s\n' seed packets changed "peak kB" result
for ((seed = first; seed < first + sessions; ++seed)); do
  log="$logs/session-$seed.log"
  packets=$(grep -ao 'mutated sessions [a-z ]*: [0-9]* sessions, [0-9]* packets sent, [0-9]*' "$log" | tail -1 || true)
  sent=$(echo "$packets" | sed -n 's/.* \([0-9]*\) packets sent.*/\1/p')
  changed=$(echo "$packets" | sed -n 's/.*sent, \([0-9]*\)$/\1/p')
  peak=$(grep -ao '[0-9]* kB at the peak' "$log" | tail -1 | grep -o '^[0-9]*' || true)
  result=ok
  grep -aq '\[  PASSED  \] 1 test' "$log" || result=FAILED
  printf '%-8s %10s %10s %12s  %s\n' "$seed" "${sent:--}" "${changed:--}" "${peak:--}" "$result"
  total=$((total + ${sent:-0}))
done
echo "streamfuzz: $total packets in $sessions sessions"
exit $status
