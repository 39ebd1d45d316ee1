#!/usr/bin/env bash
# compare.sh: chartplug against the peers, from any clone.
#
#   bench/peers/compare.sh [run.sh options]
#   bench/peers/compare.sh --reps 5 --peers qcustomplot,qcustomplot-noas,ours
#   bench/peers/compare.sh --only line --n 10000000 --reps 3 --peers qcustomplot,ours
#
# Installs and builds the peers (setup.sh), builds chartplug-bench in Release into
# build-perf/ at the project's root, then runs run.sh with it as the peer "ours"; the
# options are run.sh's. BUILD_PERF overrides the build folder, JOBS the parallel jobs
# of the builds.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD_PERF:-$root/build-perf}"

"$here/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target chartplug chartplug-bench
OURS="$build/bench/chartplug-bench {workload} {n} {out}" exec "$here/run.sh" "$@"
