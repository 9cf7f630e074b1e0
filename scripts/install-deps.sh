#!/usr/bin/env bash
# Installs the Debian packages the engine, the game, the tests and the tools need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  libsdl1.2-dev libsdl-ttf2.0-dev libx11-dev libglew-dev libgl-dev libglu1-mesa-dev
  libopenal-dev libalut-dev libogg-dev libvorbis-dev libtheora-dev
  libdevil-dev libtinyxml-dev angelscript-dev libbullet-dev
  xvfb xauth x11-utils libgl1-mesa-dri mesa-utils
  libgtest-dev libgmock-dev libbenchmark-dev libglm-dev
  sox libsox-fmt-all fonts-dejavu-core imagemagick python3
  libassimp-dev libfreetype-dev
  libgtk-3-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
