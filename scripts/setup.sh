#!/usr/bin/env bash
# Installs the Debian packages Hopquill builds and runs with. Safe to run again.
#   scripts/setup.sh        what building and playing need
#   scripts/setup.sh test   that, and what the tests, checks and package test need
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev zlib1g-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libdbus-1-dev libcli11-dev fonts-dejavu-core
)
if [ "${1:-}" = test ]; then
  PACKAGES+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format clang-tidy libclang-rt-14-dev xvfb xauth imagemagick sox
    desktop-file-utils appstream dbus-daemon dbus-bin openssl
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Please install these packages as root, then run this again:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
