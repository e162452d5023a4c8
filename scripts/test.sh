#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks on, whatever the
# build folder was configured with before) and runs every test. A run in which no
# test ran fails.
# Usage: scripts/test.sh [ctest arguments...]   (for example -L resource)
# The fuzz targets are left out unless the arguments name them (-L fuzz).
# Set TIRNAVEL_SANITIZE=ON to build and test under AddressSanitizer and UBSan;
# TIRNAVEL_JOBS sets how many jobs build and test at once (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
sanitize="${TIRNAVEL_SANITIZE:-OFF}"
if [ "$sanitize" = "ON" ]; then
  export BUILD_DIR="${BUILD_DIR:-$root/build-asan}"
fi
"$root/scripts/build.sh" -DTIRNAVEL_BUILD_TESTS=ON -DTIRNAVEL_BUILD_BENCH=ON -DTIRNAVEL_SANITIZE="$sanitize"
cd "${BUILD_DIR:-$root/build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TIRNAVEL_HEADLESS=1
# The fuzz targets (label "fuzz", clang builds only) run only when asked for by
# name, for example with -L fuzz (or through scripts/fuzz.sh).
case " $* " in
  *fuzz*) ;;
  *) set -- -LE fuzz "$@" ;;
esac
ctest --output-on-failure --no-tests=error --parallel "${TIRNAVEL_JOBS:-$(nproc)}" "$@"
