#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under one Xvfb display.
# Extra arguments go to ctest (for example -L heavy, or -R string).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh"

# One X server for the whole run; -noreset keeps it alive between SDL's connections.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "run-tests: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/tmp/vyr-xvfb-$$.log 2>&1 &
xvfb_pid=$!
work="$(mktemp -d)"
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
  if xdpyinfo -display "$display" >/dev/null 2>&1; then break; fi
  sleep 0.1
done
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "run-tests: Xvfb did not start" >&2; cat /tmp/vyr-xvfb-$$.log >&2; exit 1; }

export DISPLAY="$display"
export ALSOFT_DRIVERS=null
# Tests write user folders under HOME: give them a throw-away one.
mkdir -p "$work/home"
export HOME="$work/home"
mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"

# CI sets VYR_PRUNE_BUILDS=1: each build folder goes once its stage has passed, since a busy
# machine's disk may not hold the main, sanitizer and fuzz builds at once.
prune() {
  if [ "${VYR_PRUNE_BUILDS:-0}" = "1" ]; then
    cd "$root"
    rm -rf "$1"
  fi
}

cd "$build"
if [ $# -gt 0 ]; then
  # Not exec: the exit trap must still stop Xvfb and remove the scratch folder.
  status=0
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@" || status=$?
  exit "$status"
fi
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -LE heavy

# The slow sweeps (every shader variant of every material type, ...) run as a stage of their
# own; VYR_HEAVY=0 leaves them out.
if [ "${VYR_HEAVY:-1}" != "0" ]; then
  ctest --output-on-failure --parallel "$(nproc)" --timeout 1200 -L heavy
fi
prune "$build"

# The modules that read outside input (files, saves, caches) run again under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
if [ "${VYR_SANITIZE:-1}" != "0" ]; then
  asan_build="${build}-asan"
  asan_modules=(system resources math scene ai impl graphics physicskit physics openal sound gui integration game launcher)
  # Alignment is left out: the script engine hands value-type arguments on its own 4-byte
  # aligned stack, which x86-64 reads fine. Enum ranges too: tests hand the device values past
  # the end of its enums on purpose, to check that it refuses them.
  # g++ leaves float-to-integer overflow out of "undefined": a NaN or huge value from a hostile
  # file cast to int is the fault the readers' tests look for.
  san_flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize=alignment,enum -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer"
  # Configured every time, so that a changed flag reaches an existing build folder.
  cmake -S "$root" -B "$asan_build" -G Ninja -DVYR_WERROR=OFF -DVYR_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$san_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  targets=(--target)
  for m in "${asan_modules[@]}"; do targets+=("test_$m"); done
  cmake --build "$asan_build" --parallel "$(nproc)" "${targets[@]}"
  regex="^($(IFS='|'; echo "${asan_modules[*]}"))\\."
  cd "$asan_build"
  # intercept_tls_get_addr=0: the runtime's __tls_get_addr hook guesses the size of each
  # thread-local block a loaded library gets (the GL driver's) from the 16 bytes before it.
  # When the allocator hands out a block 16 bytes into a page, those bytes are the allocator's
  # own header, the guess is a range of unmapped memory, and the leak check dies scanning it
  # ("Tracer caught signal 11"). Those blocks come from the checked malloc, so the check still
  # sees them and what they point to without the hook.
  # The demo's whole walks (the playthrough and its rooms) run in the first stage only: they
  # spend their time in the software rasterizer over code every other game test here runs
  # checked, and under the sanitizers they alone would double this stage on a busy machine.
  ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp" ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -LE heavy -R "$regex" -E '^game\.(DemoPlaythrough|DemoRoom)\.'
  prune "$asan_build"
fi
if [ "${VYR_TSAN:-1}" != "0" ]; then
  BUILD_DIR="$build" bash "$root/scripts/run-tsan.sh"
  prune "${build}-tsan"
fi
if [ "${VYR_FUZZ:-1}" != "0" ]; then
  BUILD_DIR="$build" bash "$root/scripts/run-fuzz-regression.sh"
  prune "${FUZZ_BUILD_DIR:-${build}-fuzz}"
fi
