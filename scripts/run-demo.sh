#!/usr/bin/env bash
# Installs what is missing, builds the game, the Launcher and the game's content, and starts
# the game from its data folder (with --launcher, the Launcher). BUILD_DIR picks the build
# folder (default: build); other arguments go to the program started.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"
# Only what playing needs; scripts/run-tests.sh builds the rest.
BUILD_DIR="$build" bash "$root/scripts/build.sh" --target MorvaneDemo Launcher vyr_content

demo="$build/kaz-source/game/MorvaneDemo"
launcher="$build/kaz-source/game/Launcher"
for program in "$demo" "$launcher"; do
  if [ ! -x "$program" ]; then
    echo "run-demo: $program was not built" >&2
    exit 1
  fi
done
if [ ! -f "$build/content/config/main_init.cfg" ]; then
  echo "run-demo: the game's content was not made in $build/content" >&2
  exit 1
fi
# The game reads its content relative to its working folder: the generated content folder holds
# its configuration, language files, fonts and the engine's core content. Its logs and
# settings go to the user folder under $HOME.
cd "$build/content"
# With --launcher the settings window opens first; its Launch button starts the game.
if [ "${1:-}" = "--launcher" ]; then
  shift
  exec "$launcher" "$@"
fi
exec "$demo" "$@"
