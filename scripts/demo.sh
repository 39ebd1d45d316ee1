#!/usr/bin/env bash
# Sets up the machine, builds chartplug with both reference hosts and renders the example
# gallery to out/gallery.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target chartplug chartplug-render chartplug-view
build/apps/chartplug-render --gallery examples -o out/gallery
echo "Open a chart in a window: build/apps/viewer/chartplug-view examples/selection.json"
