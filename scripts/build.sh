#!/usr/bin/env bash
# Configures and builds the project in build/ (or $BUILD_DIR) with Ninja on all cores.
# Extra arguments go to cmake's configure step (for example -DTIRNAVEL_SANITIZE=ON).
# BUILD_TARGET names one target to build instead of everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
if [ -n "${BUILD_TARGET:-}" ]; then
  cmake --build "$build" --parallel "$(nproc)" --target "$BUILD_TARGET"
else
  cmake --build "$build" --parallel "$(nproc)"
fi
