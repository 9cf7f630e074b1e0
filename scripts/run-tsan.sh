#!/usr/bin/env bash
# Builds the OpenAL wrapper's tests with ThreadSanitizer and runs them (run-tests.sh calls it
# last; VYR_TSAN=0 there leaves it out). Only OpenAL Soft's own
# internals are suppressed (dependencies/sources/OpenAL/tests/tsan.supp).
# BUILD_DIR names the main build folder; the TSan build goes next to it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
tsan_build="${build}-tsan"

# Standalone runs get what the test command gives the tests.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp"
export HOME="$work/home" TMPDIR="$work/tmp"

tsan_flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S "$root" -B "$tsan_build" -G Ninja -DVYR_WERROR=OFF -DVYR_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$tsan_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$tsan_build" --parallel "$(nproc)" --target test_openal
cd "$tsan_build"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/dependencies/sources/OpenAL/tests/tsan.supp" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -R '^openal\.'
