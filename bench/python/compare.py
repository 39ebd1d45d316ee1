"""chartplug's Python package against matplotlib: a line of N points from numpy arrays to a
PNG, each run a whole process under /usr/bin/time -v, the tools interleaved; prints the
medians of wall time and peak memory (maximum resident set size) as a Markdown table.

    /usr/bin/python3 bench/python/compare.py --build build-release [--reps 5] [--n 1e6 1e7]

Run it on a Release build (cmake -DCMAKE_BUILD_TYPE=Release). matplotlib is Debian's
python3-matplotlib with the Agg backend (plt.plot + savefig).
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = ("chartplug", "matplotlib")


def run_once(tool, n, build, out):
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"), QT_QPA_PLATFORM="offscreen")
    env.pop("CHARTPLUG_PLUGIN", None)
    done = subprocess.run(["/usr/bin/time", "-v", sys.executable,
                           os.path.join(HERE, "plot_line.py"), tool, str(n), out],
                          env=env, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{tool} {n}: failed:\n{done.stderr}")
    wall = re.search(r"Elapsed \(wall clock\) time .*: (?:(\d+):)?(\d+):([\d.]+)", done.stderr)
    hours, minutes, seconds = wall.groups()
    seconds = int(hours or 0) * 3600 + int(minutes) * 60 + float(seconds)
    peak_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1))
    return seconds, peak_kb / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build tree (its python/ folder)")
    parser.add_argument("--reps", type=int, default=5)
    parser.add_argument("--n", nargs="+", default=["1e6", "1e7"])
    args = parser.parse_args()
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        for n in (int(float(v)) for v in args.n):
            runs = {tool: [] for tool in TOOLS}
            for _ in range(args.reps):
                for tool in TOOLS:
                    runs[tool].append(run_once(tool, n, args.build,
                                               os.path.join(folder, tool + ".png")))
            med = {tool: (statistics.median(r[0] for r in runs[tool]),
                          statistics.median(r[1] for r in runs[tool])) for tool in TOOLS}
            rows.append((n, med))
    print(f"medians of {args.reps} runs each, interleaved\n")
    print("| N | matplotlib s | MiB | chartplug s | MiB | chartplug / matplotlib: time | memory |")
    print("|---:|---:|---:|---:|---:|---:|---:|")
    for n, med in rows:
        (ms, mm), (cs, cm) = med["matplotlib"], med["chartplug"]
        print(f"| {n:.0e} | {ms:.3f} | {mm:.1f} | {cs:.3f} | {cm:.1f} | {cs / ms:.2f} | "
              f"{cm / mm:.2f} |")


if __name__ == "__main__":
    main()
