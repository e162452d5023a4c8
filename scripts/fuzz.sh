#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and
# UBSan in build-fuzz/ (or $BUILD_DIR), then runs each for a short time.
# Usage: scripts/fuzz.sh [seconds per target] [ctest arguments...]
# FUZZ_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-10}"
shift || true
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTIRNAVEL_SANITIZE=ON -DTIRNAVEL_BUILD_TESTS=OFF \
  -DTIRNAVEL_BUILD_BENCH=OFF -DTIRNAVEL_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" --parallel "${FUZZ_JOBS:-$(nproc)}" --target fuzz_targets
cd "$build"
ctest --output-on-failure -L fuzz "$@"
