"""One process of the Python comparison: a line of N points from numpy arrays to a PNG.

    python3 bench/python/plot_line.py chartplug|matplotlib N OUT.png

Both tools get the same arrays (a random walk, seeded), the same 800x500 pixel image and a
title; the time and peak memory are those of the whole process, imports included, as
/usr/bin/time -v reports them (bench/python/compare.py runs it).
"""

import sys

import numpy as np


def data(n):
    rng = np.random.default_rng(1)
    x = np.arange(n, dtype=np.float64)
    y = np.cumsum(rng.standard_normal(n))
    return x, y


def with_chartplug(x, y, out):
    import chartplug as cp

    chart = cp.Chart(title="Random walk", size=(800, 500))
    chart.line(x, y, name="walk")
    chart.save(out)


def with_matplotlib(x, y, out):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig = plt.figure(figsize=(8, 5), dpi=100)
    plt.plot(x, y, label="walk")
    plt.title("Random walk")
    fig.savefig(out)


def main():
    tool, n, out = sys.argv[1], int(float(sys.argv[2])), sys.argv[3]
    x, y = data(n)
    {"chartplug": with_chartplug, "matplotlib": with_matplotlib}[tool](x, y, out)


if __name__ == "__main__":
    main()
