#!/usr/bin/env bash
# memory_cases.sh: peak memory of chartplug-render on the cases a new user meets first,
# beside matplotlib on the same files.
#
#   bench/memory_cases.sh [BUILD_DIR]      (default: build-perf)
#
# Writes three CSV files (the harness's line: x = i, y = sin(i/1000)*100 + noise), then
# renders each with chartplug-render as a quick plot and with matplotlib (Agg, 1600 x 1000,
# pandas.read_csv) and prints the maximum resident set of each (/usr/bin/time -v):
#   - points with gaps: 4*10^6 rows as points, every 100th y empty;
#   - a line of 10^6 rows, and the same rows as bars (chartplug only: matplotlib's
#     ax.bar takes minutes over 10^6 bars; the bars compare with the line).
# Needs /usr/bin/time and Debian's python3-matplotlib and python3-pandas.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build=${1:-$here/../build-perf}
render="$build/apps/chartplug-render"
[[ -x $render ]] || { echo "memory_cases.sh: no $render (build chartplug-render)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work" <<'PY'
import math, sys
def write(path, n, gap_every=0):
    state, mask = 42, (1 << 64) - 1
    with open(path, "w") as f:
        f.write("x,y\n")
        for i in range(n):
            state = (state * 6364136223846793005 + 1442695040888963407) & mask
            noise = ((state >> 33) / 2147483648.0 - 0.5) * 20.0
            y = "" if gap_every and i % gap_every == gap_every - 1 else "%.9g" % (
                math.sin(i * 0.001) * 100.0 + noise)
            f.write("%d,%s\n" % (i, y))
write(sys.argv[1] + "/gaps.csv", 4000000, 100)
write(sys.argv[1] + "/line.csv", 1000000)
PY

cat >"$work/plot.py" <<'PY'
import sys
import pandas as pd
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
kind, path, out = sys.argv[1:4]
data = pd.read_csv(path)
fig, ax = plt.subplots(figsize=(16, 10), dpi=100)
if kind == "points":
    ax.plot(data["x"], data["y"], linestyle="none", marker="o", markerfacecolor="none")
else:
    ax.plot(data["x"], data["y"])
fig.savefig(out)
PY

peak() { # command...: prints the peak RSS in MiB
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; echo "-"; return; }
    awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$work/time"
}

printf '| case | chartplug-render MiB | matplotlib MiB |\n|---|---:|---:|\n'
for c in "points gaps 4e6 points with gaps" "line line 1e6 line" "bars line 1e6 bars"; do
    read -r kind file label <<<"$c"
    ours=$(peak "$render" "$work/$file.csv" --kind "$kind" --size 1600x1000 -o "$work/out.png")
    theirs=-
    [[ $kind == bars ]] || theirs=$(peak /usr/bin/python3 "$work/plot.py" "$kind" "$work/$file.csv" "$work/mpl.png")
    printf '| %s | %s | %s |\n' "$label" "$ours" "$theirs"
done
