#!/usr/bin/env bash
# Configures and builds the whole project with all cores.
# BUILD_DIR picks the build folder (default: build); extra arguments go to cmake --build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="$(nproc)"

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" -DVYR_WERROR="${VYR_WERROR:-ON}" >/dev/null
fi
cmake --build "$build" --parallel "$jobs" "$@"
