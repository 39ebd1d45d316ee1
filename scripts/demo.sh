#!/usr/bin/env bash
# Sets up the machine, builds chartplug and renders the example gallery to out/gallery.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target chartplug chartplug-render
build/apps/chartplug-render --gallery examples -o out/gallery
