#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game from its data folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh"

demo="$build/kaz-source/game/MorvaneDemo"
if [ ! -x "$demo" ]; then
  echo "run-demo: $demo was not built" >&2
  exit 1
fi
# The game reads its content relative to its working folder: the generated content folder holds
# its configuration, language files, fonts and the engine's core content. Its logs and
# settings go to the user folder under $HOME.
cd "$build/content"
exec "$demo" "$@"
