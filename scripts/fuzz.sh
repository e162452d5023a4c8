#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and
# UBSan in build-fuzz/ (or $BUILD_DIR, optimised with -O2, without debug
# information but line tables) and runs them.
#
# Usage: scripts/fuzz.sh [options] [TARGET...]
#   -t, --time SECONDS     seconds each reader target runs (default 10)
#   -c, --client SECONDS   seconds each client target runs (MapPackets,
#                          MapFrames, LoginPackets; default: the reader time)
#   -T, --total SECONDS    the longest the whole run may take: targets that
#                          would start after it are left out, and each run is
#                          cut to what is left (default: no limit)
#   -j, --jobs N           targets that run at once, one core each (default 1)
#   --fast                 build without AddressSanitizer (UBSan only), in
#                          build-fuzz-fast/: half as many executions again a
#                          second; a finding is then run again under the
#                          AddressSanitizer build to see what it does
#   --build-only           build the targets and stop
#   --smoke                run each target over its seeds once, through CTest
# TARGET names targets without the "fuzz_" (default: every one). FUZZ_JOBS
# sets the build's parallel jobs (default: TIRNAVEL_JOBS, else every core).
#
# What a run finds stays in the build folder: new inputs in fuzz/corpus/<TARGET>,
# crashes in fuzz/artifacts/<TARGET>-crash-<sha1>, each target's output in
# fuzz/logs/<TARGET>.log. At the end a table gives, per target, the executions
# a second and the coverage (edges) once the seeds have run and at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=""
sanitizers="address,undefined"
reader_seconds=10
client_seconds=""
total=""
jobs=1
build_only=""
smoke=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t|--time) reader_seconds="$2"; shift 2 ;;
    -c|--client) client_seconds="$2"; shift 2 ;;
    -T|--total) total="$2"; shift 2 ;;
    -j|--jobs) jobs="$2"; shift 2 ;;
    --fast) sanitizers=undefined; shift ;;
    --build-only) build_only=1; shift ;;
    --smoke) smoke=1; shift ;;
    -h|--help) sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
client_seconds="${client_seconds:-$reader_seconds}"
if [ "$sanitizers" = undefined ]; then
  build="${BUILD_DIR:-$root/build-fuzz-fast}"
else
  build="${BUILD_DIR:-$root/build-fuzz}"
fi

"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTIRNAVEL_SANITIZE=ON -DTIRNAVEL_SANITIZERS="$sanitizers" -DTIRNAVEL_BUILD_TESTS=OFF \
    -DTIRNAVEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Fuzz >/dev/null
fi
started=$SECONDS
cmake --build "$build" --parallel "${FUZZ_JOBS:-${TIRNAVEL_JOBS:-$(nproc)}}" --target fuzz_targets
echo "fuzz.sh: the fuzz targets built in $((SECONDS - started)) s"
[ -n "$build_only" ] && exit 0
cd "$build"
export TIRNAVEL_HEADLESS=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
if [ -n "$smoke" ]; then
  exec ctest --output-on-failure -L fuzz
fi

fuzz="$build/fuzz"
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$fuzz"/fuzz_*; do
    [ -x "$program" ] && targets+=("${program##*/fuzz_}")
  done
fi
mkdir -p "$fuzz/logs" "$fuzz/artifacts"
is_client() { case "$1" in MapPackets|MapFrames|LoginPackets) return 0 ;; esac; return 1; }
# Client targets first: they take the longest.
ordered=()
for t in "${targets[@]}"; do is_client "$t" && ordered+=("$t"); done
for t in "${targets[@]}"; do is_client "$t" || ordered+=("$t"); done

run_started=$SECONDS
running=0
ran=()
for t in "${ordered[@]}"; do
  if [ ! -x "$fuzz/fuzz_$t" ]; then
    echo "fuzz.sh: no target fuzz_$t" >&2
    exit 2
  fi
  seconds=$reader_seconds
  is_client "$t" && seconds=$client_seconds
  if [ -n "$total" ]; then
    left=$((total - (SECONDS - run_started)))
    if [ "$left" -le 0 ]; then
      echo "fuzz.sh: the total time is used up; $t is left out"
      continue
    fi
    [ "$seconds" -gt "$left" ] && seconds=$left
  fi
  while [ "$running" -ge "$jobs" ]; do
    wait -n || true
    running=$((running - 1))
  done
  mkdir -p "$fuzz/corpus/$t"
  # The client keeps caches and windows from one input to the next: libFuzzer's
  # leak check (which runs an input again when its allocations do not add up)
  # is for the readers. An input of a client target reaches some 75,000
  # features; the entropic schedule's bookkeeping over them took two thirds of
  # its time, so the client targets run without it.
  # Their seeds also hold the local server's recorded sessions.
  leaks=()
  sessions=()
  if is_client "$t"; then
    leaks=(-detect_leaks=0 -entropic=0)
    sessions=("$root/fuzz/sessions/$([ "$t" = LoginPackets ] && echo login || echo map)")
  fi
  echo "fuzz.sh: $t for $seconds s"
  ran+=("$t")
  rm -f "$fuzz/logs/$t.log" "$fuzz/logs/$t.rc" "$fuzz/logs/$t.inited"
  # The second the seeds had all run is noted as the line that says so comes
  # (the corpus of a long run takes minutes to read): the table's rate of the
  # mutations counts from there.
  ( set +e
    launched=$SECONDS
    "$fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=20 -print_final_stats=1 "${leaks[@]}" \
      -artifact_prefix="$fuzz/artifacts/$t-" "$fuzz/corpus/$t" "$root/fuzz/corpus/$t" ${sessions[@]+"${sessions[@]}"} 2>&1 |
      while IFS= read -r line || [ -n "$line" ]; do
        printf '%s\n' "$line"
        case "$line" in
          *INITED\ cov*) [ -e "$fuzz/logs/$t.inited" ] || echo $((SECONDS - launched)) >"$fuzz/logs/$t.inited" ;;
        esac
      done >"$fuzz/logs/$t.log"
    echo "${PIPESTATUS[0]}" >"$fuzz/logs/$t.rc" ) &
  running=$((running + 1))
done
wait

# The table: executions a second (over the whole run, and of the mutations
# alone, once the seeds had run) and edges after the seeds and at the end.
status=0
printf '%-16s %8s %10s %10s %10s %10s %10s  %s\n' target seconds runs exec/s mutated/s "edges@seed" "edges@end" \
  result
for t in ${ran[@]+"${ran[@]}"}; do
  log="$fuzz/logs/$t.log"
  inited=$(grep -a -m1 -o 'INITED cov: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -ao 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  rate=$(grep -ao 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  took=$(grep -ao 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || true)
  seeded=$(grep -a -m1 -o '^#[0-9]*[[:space:]]*INITED' "$log" | grep -o '[0-9]*' || true)
  seeded_at=$(cat "$fuzz/logs/$t.inited" 2>/dev/null || true)
  mutated=-
  if [ -n "$seeded" ] && [ -n "$seeded_at" ] && [ -n "$runs" ] && [ -n "$took" ] && [ "$took" -gt "$seeded_at" ]; then
    mutated=$(((runs - seeded) / (took - seeded_at)))
  fi
  rc=$(cat "$fuzz/logs/$t.rc" 2>/dev/null || echo "?")
  result=ok
  if [ "$rc" != 0 ]; then
    result="FOUND (exit $rc): $(ls -t "$fuzz/artifacts/$t-"* 2>/dev/null | head -1)"
    status=1
  fi
  printf '%-16s %8s %10s %10s %10s %10s %10s  %s\n' "$t" "${took:--}" "${runs:--}" "${rate:--}" "$mutated" \
    "${inited:--}" "${last:--}" "$result"
done
exit $status
