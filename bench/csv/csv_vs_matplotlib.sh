#!/usr/bin/env bash
# Reads and plots the same CSV file of 10^6 rows with chartplug-render and with
# matplotlib + numpy (np.loadtxt, plt.plot, savefig); prints the median wall time and peak
# memory (maximum resident set) of RUNS runs of each.
#   bash bench/csv/csv_vs_matplotlib.sh [BUILD_DIR] [ROWS] [RUNS]
# Needs /usr/bin/time and Debian's python3-matplotlib and python3-numpy.
set -euo pipefail

build=${1:-build}
rows=${2:-1000000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work/data.csv" "$rows" <<'PY'
import random, sys
random.seed(1)
y = 0.0
with open(sys.argv[1], "w") as f:
    f.write("x,y\n")
    for i in range(int(sys.argv[2])):
        y += random.gauss(0, 1)
        f.write("%d,%.6f\n" % (i, y))
PY

cat > "$work/plot.py" <<'PY'
import sys
import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
data = np.loadtxt(sys.argv[1], delimiter=",", skiprows=1)
plt.figure(figsize=(6.4, 4.8), dpi=100)
plt.plot(data[:, 0], data[:, 1])
plt.savefig(sys.argv[2])
PY

measure() { # name command...
    local name=$1
    shift
    local times=() mems=()
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %M" -o "$work/t" "$@" >/dev/null 2>&1
        read -r t m <"$work/t"
        times+=("$t")
        mems+=("$m")
    done
    local mt mm
    mt=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    mm=$(printf '%s\n' "${mems[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    printf '%-18s median %6.2f s  %6d MB   (runs: %s s)\n' "$name" "$mt" $((mm / 1024)) "${times[*]}"
}

echo "$rows rows, $(du -m "$work/data.csv" | cut -f1) MB of CSV, $runs runs each"
measure chartplug-render "$build/apps/chartplug-render" "$work/data.csv" -o "$work/ours.png"
measure matplotlib /usr/bin/python3 "$work/plot.py" "$work/data.csv" "$work/mpl.png"
