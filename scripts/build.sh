#!/usr/bin/env bash
# Configures and builds the project in build/ (or $BUILD_DIR) with Ninja on all cores.
# Extra arguments go to cmake's configure step (for example -DTIRNAVEL_SANITIZE=ON).
# BUILD_TARGET names the targets to build (separated by spaces) instead of everything.
# TIRNAVEL_JOBS sets how many jobs run at once (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="${TIRNAVEL_JOBS:-$(nproc)}"
# A folder configured before is configured again only when options are given:
# Ninja runs CMake by itself when a CMake file changed.
if [ $# -gt 0 ] || [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
fi
if [ -n "${BUILD_TARGET:-}" ]; then
  read -r -a targets <<<"$BUILD_TARGET"
  cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" --parallel "$jobs"
fi
