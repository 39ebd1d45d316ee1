#!/usr/bin/env bash
# viewer_frames.sh: the frame times of chartplug-view over a line of N points, as a person
# moves the crosshair and drags.
#
#   bench/viewer_frames.sh [BUILD_DIR] [N] [RUNS]      (defaults: build-perf 1000000 3)
#
# Writes the harness's line (x = i, y = sin(i/1000)*100 + noise) as a CSV file, opens it in
# chartplug-view (800 x 600) on a virtual screen (Xvfb) with CHARTPLUG_VIEW_TIMES=1, moves
# the pointer 60 times over the plot (crosshair frames), then drags through 60 moves (drag
# frames); prints the median render and whole-paint time of each kind over RUNS runs.
# Needs Xvfb and xdotool (Debian packages xvfb, xdotool).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build=${1:-$here/../build-perf}
points=${2:-1000000}
runs=${3:-3}
viewer="$build/apps/viewer/chartplug-view"
[[ -x $viewer ]] || { echo "viewer_frames.sh: no $viewer (build chartplug-view)" >&2; exit 1; }
work=$(mktemp -d)
xvfb=""
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

/usr/bin/python3 - "$work/line.csv" "$points" <<'PY'
import math, sys
state, mask = 42, (1 << 64) - 1
with open(sys.argv[1], "w") as f:
    f.write("x,y\n")
    for i in range(int(sys.argv[2])):
        state = (state * 6364136223846793005 + 1442695040888963407) & mask
        noise = ((state >> 33) / 2147483648.0 - 0.5) * 20.0
        f.write("%d,%.17g\n" % (i, math.sin(i * 0.001) * 100.0 + noise))
PY

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1

for ((run = 0; run < runs; ++run)); do
    log="$work/times-$run.log"
    CHARTPLUG_VIEW_TIMES=1 "$viewer" "$work/line.csv" 2>"$log" &
    pid=$!
    for _ in $(seq 100); do grep -q '^open:' "$log" && break; sleep 0.2; done
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    for i in $(seq 0 60); do xdotool mousemove $((X + 200 + i * 4)) $((Y + 250)); sleep 0.03; done
    sleep 0.5
    grep -c '^frame:' "$log" >"$work/moves-$run" || true
    xdotool mousemove $((X + 200)) $((Y + 250)) mousedown 1
    for i in $(seq 0 60); do xdotool mousemove $((X + 200 + i * 4)) $((Y + 250 + i)); sleep 0.03; done
    xdotool mouseup 1
    sleep 0.5
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done

/usr/bin/python3 - "$work" "$runs" <<'PY'
import re, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
kinds = {"crosshair": ([], []), "drag": ([], [])}
for run in range(runs):
    moves = int(open("%s/moves-%d" % (work, run)).read() or 0)
    frames = [tuple(map(float, m.groups())) for m in
              re.finditer(r"frame: input ([\d.]+) ms, render ([\d.]+) ms, paint ([\d.]+) ms",
                          open("%s/times-%d.log" % (work, run)).read())]
    for k, (name, part) in enumerate((("crosshair", frames[:moves]), ("drag", frames[moves:]))):
        kinds[name][0].extend(f[1] for f in part)
        kinds[name][1].extend(f[2] for f in part)
for name, (render, paint) in kinds.items():
    if render:
        print("%-9s frames %3d  render %6.1f ms  paint %6.1f ms (medians)"
              % (name, len(render), statistics.median(render), statistics.median(paint)))
    else:
        print("%-9s no frames" % name)
PY
