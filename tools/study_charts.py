#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws a study's charts from its runs.csv alone:

    python3 tools/study_charts.py DIR

writes DIR/population.png and DIR/stocks.png: every year's range over all
runs (lowest to highest) as a pale band, the 10th to 90th percentile as a
darker one, the median as a line. When the runs all take one path the bands
are as thin as the line, and the chart says so. A colony that was lost counts as
0 women (and empty stocks) in the years after; one that was won keeps its
last figures, so every year counts every run.
"""

import csv
import os
import sys

NO_MATPLOTLIB = 3  # the status ostmere-sim reads as "matplotlib is missing"

STOCKS = ["fruit", "grain", "water", "clothes", "cotton", "rocks", "wood", "tools"]
RANGE = "#dbe8f4"   # lowest..highest
BAND = "#a6c8e8"    # 10th..90th percentile
MEDIAN = "#1f4e79"
WIN_LINE = "#c0392b"
WIDTH_IN, HEIGHT_IN, DPI = 8, 5, 100          # population.png: 800 x 500
STOCKS_WIDTH_IN, STOCKS_HEIGHT_IN = 12, 6      # stocks.png: 1200 x 600


def read_runs(path):
    """{run: [row dicts by year]} and the last year of the study."""
    runs = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            runs.setdefault(int(row["run"]), []).append(row)
    last = max((int(rows[-1]["year"]) for rows in runs.values()), default=0)
    return runs, last


def series(runs, last, column):
    """One list per year 0..last with every run's value of the column."""
    years = [[] for _ in range(last + 1)]
    for rows in runs.values():
        value = 0.0
        for row in rows:
            value = float(row[column])
            years[int(row["year"])].append(value)
        end_year = int(rows[-1]["year"])
        after = 0.0 if rows[-1]["end"] == "lost" else value
        for year in range(end_year + 1, last + 1):
            years[year].append(after)
    return years


def percentile(values, q):
    ordered = sorted(values)
    if not ordered:
        return 0.0
    at = q * (len(ordered) - 1)
    low = int(at)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


def spread(values_by_year):
    """The widest lowest-to-highest range of any year."""
    return max((max(v) - min(v) for v in values_by_year if v), default=0.0)


def bands(values_by_year):
    return ([percentile(v, 0.1) for v in values_by_year],
            [percentile(v, 0.5) for v in values_by_year],
            [percentile(v, 0.9) for v in values_by_year])


def draw_bands(axes, years, values_by_year):
    low, median, high = bands(values_by_year)
    lowest = [min(v) if v else 0.0 for v in values_by_year]
    highest = [max(v) if v else 0.0 for v in values_by_year]
    axes.fill_between(years, lowest, highest, color=RANGE, linewidth=0, label="all runs, lowest to highest")
    axes.fill_between(years, low, high, color=BAND, linewidth=0, label="10th to 90th percentile")
    axes.plot(years, median, color=MEDIAN, linewidth=1.8, label="median")
    axes.set_xlim(0, max(years[-1], 1))
    axes.grid(True, color="#dddddd", linewidth=0.6)
    # Plain numbers on the axes: no offset or power of ten to add in one's head.
    axes.ticklabel_format(axis="both", style="plain", useOffset=False)


def same_path_note(axes, values_by_year, count):
    """Says on the chart when the runs' spread is too thin to see."""
    widest = spread(values_by_year)
    top = max((max(v) for v in values_by_year if v), default=0.0)
    if count > 1 and widest <= max(1.0, 0.01 * top):
        said = ("all %d runs have the same population every year" % count if widest == 0 else
                "the %d runs differ by at most %g women in any year" % (count, widest))
        axes.text(0.02, 0.66, said + ":\nthe bands lie under the line", transform=axes.transAxes,
                  ha="left", va="top", fontsize=9, color=MEDIAN)


def main(argv):
    if len(argv) != 2:
        print("usage: python3 tools/study_charts.py DIR (the folder with runs.csv)", file=sys.stderr)
        return 2
    folder = argv[1]
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("study_charts: matplotlib is not installed (Debian: apt-get install python3-matplotlib)",
              file=sys.stderr)
        return NO_MATPLOTLIB
    runs, last = read_runs(os.path.join(folder, "runs.csv"))
    if not runs:
        print("study_charts: runs.csv holds no runs", file=sys.stderr)
        return 1
    years = list(range(last + 1))
    count = len(runs)

    figure, axes = plt.subplots(figsize=(WIDTH_IN, HEIGHT_IN), dpi=DPI)
    population = series(runs, last, "population")
    draw_bands(axes, years, population)
    same_path_note(axes, population, count)
    # The winning line where the colonies come near it; otherwise the scale
    # is the colonies' own, so that their growth can be seen.
    top = max(max(bands(population)[2]), 1.0) * 1.25
    if top >= 400:
        axes.axhline(500, color=WIN_LINE, linewidth=1, linestyle="--", label="500 women: won")
        top = max(top, 520)
    else:
        axes.text(0.99, 0.97, "500 women (won) lies far above", transform=axes.transAxes,
                  ha="right", va="top", color=WIN_LINE)
    axes.set_ylim(0, top)
    axes.set_xlabel("year")
    axes.set_ylabel("women")
    axes.set_title("Population of %d colonies" % count)
    axes.legend(loc="upper left")
    figure.tight_layout()
    figure.savefig(os.path.join(folder, "population.png"), dpi=DPI)
    plt.close(figure)

    figure, grid = plt.subplots(2, 4, figsize=(STOCKS_WIDTH_IN, STOCKS_HEIGHT_IN), dpi=DPI, sharex=True)
    for axes, stock in zip(grid.flat, STOCKS):
        draw_bands(axes, years, series(runs, last, stock))
        axes.set_ylim(bottom=0)
        axes.set_title(stock)
    for axes in grid[1]:
        axes.set_xlabel("year")
    figure.suptitle("Stocks of %d colonies (median, 10th to 90th percentile, lowest to highest)" % count)
    figure.tight_layout()
    figure.savefig(os.path.join(folder, "stocks.png"), dpi=DPI)
    plt.close(figure)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
