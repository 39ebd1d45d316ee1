#!/usr/bin/env bash
# Installs the Debian packages chartplug builds and tests with; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libboost-dev
  qt6-base-dev qt6-svg-dev libgl-dev
  fonts-liberation2 fontconfig
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  libpolyclipping-dev
  libpng-dev
  file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
