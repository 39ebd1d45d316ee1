#!/usr/bin/env bash
# Idempotent: installs the Debian packages the peers need (only if missing)
# and builds the C++ peers into build-peers/ at the project's root (see builddir.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/builddir.sh"; build="$(peers_build "$here")"

pkgs=(qt6-base-dev libqcustomplot-dev libqcustomplot2.1-qt6 python3-matplotlib
      python3-numpy gnuplot-nox qt6-charts-dev libqt6opengl6-dev fonts-liberation2 cmake g++ make time)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" ||
    { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }
fi

cmake -S "$here/src" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
echo "setup: built $(ls "$build"/peer-* | tr '\n' ' ')"
