#!/usr/bin/env bash
# Configures and builds the whole project with all cores.
# BUILD_DIR picks the build folder (default: build); VYR_WERROR=OFF relaxes warnings-as-errors;
# extra arguments go to cmake --build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="$(nproc)"

# The generator is picked once, when the folder is new; the options are passed every time, so
# that a changed one reaches an existing build folder too.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DVYR_WERROR="${VYR_WERROR:-ON}" >/dev/null
cmake --build "$build" --parallel "$jobs" "$@"
