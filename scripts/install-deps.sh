#!/usr/bin/env bash
# Installs everything the client, its tools, tests, benchmarks and fuzzers need on Debian 12.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang pkg-config ccache mold
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries of the platform layer and the game
  libsdl2-dev libcurl4-openssl-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libtinyxml-dev
  # the client's own dialogs: drawn with the desktop's Chinese font
  libfreetype-dev libfontconfig-dev fonts-wqy-zenhei
  # the audio engine library
  libsdl2-mixer-dev
  # the data kit: fonts rendered with FreeType, the menu music encoded with Vorbis
  libfreetype-dev fonts-wqy-zenhei libvorbis-dev
  # benchmark comparison only
  libpixman-1-dev
  # end-to-end runs in a real X server, driven through it (xdotool), read through Xlib (the
  # frames a window draws through its damage reports), screenshots
  xvfb xauth x11-apps imagemagick xdotool libx11-dev libxext-dev libxdamage-dev
  # a window manager: the sessions also run on a desktop that frames, places and focuses windows
  openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
