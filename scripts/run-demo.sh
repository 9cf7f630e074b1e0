#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game from its data folder (with
# --launcher, the Launcher).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh"

demo="$build/kaz-source/game/MorvaneDemo"
launcher="$build/kaz-source/game/Launcher"
for program in "$demo" "$launcher"; do
  if [ ! -x "$program" ]; then
    echo "run-demo: $program was not built" >&2
    exit 1
  fi
done
# With --launcher the settings window opens first; its Launch button starts the game.
if [ "${1:-}" = "--launcher" ]; then
  shift
  cd "$build/content"
  exec "$launcher" "$@"
fi
# The game reads its content relative to its working folder: the generated content folder holds
# its configuration, language files, fonts and the engine's core content. Its logs and
# settings go to the user folder under $HOME.
cd "$build/content"
exec "$demo" "$@"
