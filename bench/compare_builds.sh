#!/usr/bin/env bash
# compare_builds.sh: medians of interleaved runs of one or more chartplug-bench builds.
#
#   bench/compare_builds.sh WORKLOAD N ROUNDS BENCH...
#   bench/compare_builds.sh line 1000000 9 old/bench/chartplug-bench build-perf/bench/chartplug-bench
#
# Each round runs every BENCH once, in turn (starting one further each round), so that a
# busy machine slows them alike; the table gives, per build, the median wall time of the
# process and of each phase the bench reports (CHARTPLUG_BENCH_TIMES=1), in ms.
set -euo pipefail

if [ $# -lt 4 ]; then
    sed -n '2,9p' "$0" >&2
    exit 2
fi
workload=$1 points=$2 rounds=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

benches=("$@")
count=${#benches[@]}
for ((round = 0; round < rounds; ++round)); do
    # Each round starts with the next build: a run goes faster or slower after another
    # one (the memory the last process gave back), and every build takes every place.
    for ((k = 0; k < count; ++k)); do
        i=$(((round + k) % count))
        bench=${benches[$i]}
        start=$EPOCHREALTIME
        CHARTPLUG_BENCH_TIMES=1 QT_QPA_PLATFORM=offscreen "$bench" "$workload" "$points" \
            "$scratch/out.png" 2>"$scratch/err"
        end=$EPOCHREALTIME
        {
            echo "wall $(python3 -c "print(($end - $start) * 1000)")"
            awk '/ ms$/ {print $1, $2}' "$scratch/err"
        } >>"$scratch/times-$i"
    done
done

i=0
for bench in "$@"; do
    echo "$bench"
    python3 - "$scratch/times-$i" <<'PY'
import collections, statistics, sys
phases = collections.OrderedDict()
for line in open(sys.argv[1]):
    name, value = line.split()
    phases.setdefault(name, []).append(float(value))
print("  " + "  ".join("%s %.0f" % (k, statistics.median(v)) for k, v in phases.items()))
PY
    i=$((i + 1))
done
