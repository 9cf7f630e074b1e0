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

cd "$build"
if [ $# -eq 0 ]; then set -- -LE heavy; fi
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
