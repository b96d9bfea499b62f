"""Runs every benchmark of the program and the peer plotting tools in one go
and prints one table: each figure with its median and spread (lowest and
highest) over repeated runs, the targets, and each ratio peer / ours.

    /usr/bin/python3 bench/run_bench.py <release build directory> [--quick]

`make bench` runs it after building bench_plot and bench_startup in
Release. --quick runs fewer repetitions (for trying the script itself).
"""

import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FIGURES = ("ellipse", "hyperbola", "parabola")
SCREENS = (("1080p", "1920x1080"), ("4K", "3840x2160"), ("1080p@2x", "1920x1080 at ratio 2"))


class Figure:
    """Repeated measurements of one quantity, in seconds (or another unit)."""

    def __init__(self, values, unit="s"):
        self.values = sorted(values)
        self.unit = unit

    @property
    def median(self):
        return statistics.median(self.values)

    @property
    def low(self):
        return self.values[0]

    @property
    def high(self):
        return self.values[-1]


def run(command, what, **kwargs):
    started = time.monotonic()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        sys.exit(f"bench: {what} failed (exit status {result.returncode})")
    return result.stdout, time.monotonic() - started


def google_benchmarks(build, repetitions, min_time, out, selection):
    command = [
        os.path.join(build, "bench", "bench_plot"),
        f"--benchmark_filter={selection}",
        f"--benchmark_repetitions={repetitions}",
        f"--benchmark_min_time={min_time}",
        # Repetitions in a random order over the whole run, so that a slow
        # spell of the machine touches a few repetitions of many figures
        # rather than all repetitions of one.
        "--benchmark_enable_random_interleaving=true",
        f"--benchmark_out={out}",
        "--benchmark_out_format=json",
    ]
    _, seconds = run(command, "bench_plot")
    with open(out) as f:
        data = json.load(f)
    runs = {}
    counters = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].split("/iterations:")[0]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        runs.setdefault(name, []).append(b["real_time"] * scale)
        for key, value in b.items():
            if key.endswith(("_per_second", "_us", "_kB", "dots", "bytes")):
                counters.setdefault(name, {}).setdefault(key, []).append(value)
    return {n: Figure(v) for n, v in runs.items()}, counters, seconds


def startup(build, runs):
    out, seconds = run([os.path.join(build, "bench", "bench_startup"), "--runs", str(runs)], "bench_startup")
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) > 2 and parts[0] == "startup":
            figures[parts[1]] = Figure([float(v) / 1000.0 for v in parts[2:]])
    return figures, seconds


def gnuplot(batches, plots, workdir):
    figures = {}
    points = {}
    started = time.monotonic()
    for term in ("pngcairo", "png"):
        for number, name in enumerate(FIGURES):
            out = os.path.join(workdir, f"gnuplot-{term}-{name}.png")
            setting = f"figure={number}; batches={batches}; plots={plots}; term='{term}'; out='{out}'"
            text, _ = run(["gnuplot", "-e", setting, os.path.join(HERE, "peer_gnuplot.gp")], "gnuplot")
            times = []
            for line in text.splitlines():
                parts = line.split()
                if parts[:1] == ["points"]:
                    points[name] = int(parts[1])
                elif parts[:1] == ["batch"]:
                    times.append(float(parts[1]))
            figures[(term, name)] = Figure(times)
    return figures, points, time.monotonic() - started


def matplotlib(batches, draws):
    text, seconds = run(["/usr/bin/python3", os.path.join(HERE, "peer_matplotlib.py"),
                         "--batches", str(batches), "--draws", str(draws)], "matplotlib")
    figures = {}
    points = {}
    for line in text.splitlines():
        parts = line.split()
        if parts[:1] == ["points"]:
            points[parts[1]] = int(parts[2])
        elif parts[:1] == ["batch"]:
            key = (" ".join(parts[2:-1]), parts[1])
            figures.setdefault(key, []).append(float(parts[-1]))
    return {k: Figure(v) for k, v in figures.items()}, points, seconds


def duration(seconds):
    if seconds >= 1.0:
        return f"{seconds:.2f} s"
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.3g} ms" if seconds < 0.1 else f"{seconds * 1e3:.0f} ms"
    return f"{seconds * 1e6:.3g} us" if seconds < 1e-4 else f"{seconds * 1e6:.0f} us"


class Table:
    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append(("section", title))

    def figure(self, label, fig, note=""):
        self.rows.append(("row", label, duration(fig.median), f"{duration(fig.low)} .. {duration(fig.high)}", note))

    def text(self, label, median, spread="", note=""):
        self.rows.append(("row", label, median, spread, note))

    def print(self):
        widths = [0, 0, 0]
        for r in self.rows:
            if r[0] == "row":
                widths = [max(widths[i], len(r[i + 1])) for i in range(3)]
        head = f"{'Figure':<{widths[0]}}  {'median':>{widths[1]}}  {'spread (low .. high)':<{widths[2]}}  notes"
        print(head)
        print("-" * max(len(head) + 20, 100))
        for r in self.rows:
            if r[0] == "section":
                print(f"\n{r[1]}")
            else:
                print(f"{r[1]:<{widths[0]}}  {r[2]:>{widths[1]}}  {r[3]:<{widths[2]}}  {r[4]}".rstrip())


def target(fig, limit):
    return f"target < {duration(limit)}: {'met' if fig.median < limit else 'MISSED'}"


def ratio(peer, ours):
    return peer.median / ours.median


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    started = time.monotonic()

    repetitions, min_time, peer_batches, peer_plots, startup_runs = (7, 0.1, 7, 4, 15)
    if args.quick:
        repetitions, min_time, peer_batches, peer_plots, startup_runs = (3, 0.05, 3, 2, 5)

    with tempfile.TemporaryDirectory(prefix="cono-bench-") as work:
        print("bench: the program's benchmarks ...", file=sys.stderr, flush=True)
        ours, counters, t_ours = google_benchmarks(args.build, repetitions, min_time,
                                                   os.path.join(work, "bench_plot.json"), "-OverlaidPlots")
        # In a process of its own, so that its resident memory is that of
        # one program on one screen.
        overlaid, overlaid_counters, t_overlaid = google_benchmarks(
            args.build, repetitions, min_time, os.path.join(work, "overlaid.json"), "OverlaidPlots")
        ours.update(overlaid)
        counters.update(overlaid_counters)
        t_ours += t_overlaid
        print("bench: start-up ...", file=sys.stderr, flush=True)
        starts, t_start = startup(args.build, startup_runs)
        print("bench: gnuplot ...", file=sys.stderr, flush=True)
        gp, gp_points, t_gp = gnuplot(peer_batches, peer_plots, work)
        print("bench: matplotlib ...", file=sys.stderr, flush=True)
        mpl, mpl_points, t_mpl = matplotlib(peer_batches, peer_plots)

    def median_counter(name, key):
        return statistics.median(counters[name][key])

    def spread_counter(name, key, fmt):
        values = sorted(counters[name][key])
        return f"{fmt(values[0])} .. {fmt(values[-1])}"

    load = os.getloadavg()
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            models = [line.split(":", 1)[1].strip() for line in f if line.startswith("model name")]
        cpu = f"{models[0]}, {len(models)} CPUs" if models else cpu
    except OSError:
        pass
    print()
    print(f"Cono in assonometria benchmarks, {datetime.date.today().isoformat()}, {cpu}, "
          f"load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")
    print(f"{repetitions} repetitions of each of the program's figures; peers {peer_batches} batches of "
          f"{peer_plots} plots each, in the same run")
    print()

    t = Table()
    t.section("Plot window activation (Form_Activate: copy, scale, axes, 2263 samples, dots into the image)")
    for screen, title in SCREENS:
        limit = 3e-3 if screen == "4K" else 1e-3
        for fig in FIGURES:
            name = f"Activation/{screen}/{fig}"
            t.figure(f"  {title}, {fig}", ours[name], target(ours[name], limit))
    t.section("Plot window activation and the paint that follows it")
    for screen, title in SCREENS:
        for fig in FIGURES:
            name = f"ActivationPaint/{screen}/{fig}"
            t.figure(f"  {title}, {fig}", ours[name])
    t.section("Calibration update (3600-point test circle)")
    for screen, title in SCREENS:
        name = f"COORDINATE/{screen}"
        t.figure(f"  {title}, COORDINATE", ours[name], target(ours[name], 0.5e-3))
        name = f"ScrollChange/{screen}/right"
        t.figure(f"  {title}, HScroll1_Change moving right", ours[name], target(ours[name], 0.5e-3))
        name = f"ScrollChange/{screen}/left"
        t.figure(f"  {title}, HScroll1_Change moving left (clears)", ours[name])
    t.section("Sampling and projection alone, no surface (2263 samples a run)")
    for fig in FIGURES:
        name = f"Sampling/{fig}"
        rate = median_counter(name, "samples_per_second")
        act = median_counter(f"Activation/1080p/{fig}", "samples_per_second")
        t.figure(f"  {fig}", ours[name],
                 f"{rate / 1e6:.1f} M samples/s; the 1080p activation {act / 1e6:.1f} M samples/s, "
                 f"so the arithmetic is {100 * act / rate:.0f}% of it")
    t.section("1000 overlaid plots at 1920x1080 (activation and paint, the figures in turn)")
    name = "OverlaidPlots/1080p"
    first = median_counter(name, "first100_us") * 1e-6
    last = median_counter(name, "last100_us") * 1e-6
    t.text("  time per plot, plots 1-100", duration(first),
           spread_counter(name, "first100_us", lambda v: duration(v * 1e-6)))
    t.text("  time per plot, plots 901-1000", duration(last),
           spread_counter(name, "last100_us", lambda v: duration(v * 1e-6)),
           f"last / first {last / first:.2f}")
    rss100 = median_counter(name, "rss_after100_kB")
    rss1000 = median_counter(name, "rss_after1000_kB")
    t.text("  resident memory after 100 / after 1000 plots", f"{rss100 / 1024:.1f} MiB",
           f"{rss1000 / 1024:.1f} MiB after 1000",
           f"growth {spread_counter(name, 'rss_growth_kB', lambda v: f'{v:.0f} kB')} "
           f"over the {repetitions} runs of 1000")
    record = median_counter(name, "record_kB")
    t.text("  the drawing kept as operations after 1000 plots", f"{record / 1024:.1f} MiB",
           "for exports; under 40 MB, capped at 32 MiB")
    t.section("Start-up, process start to the first painted start window (offscreen)")
    t.figure("  the program's start window", starts["program"])
    t.figure("  a bare toolkit window (the floor)", starts["bare"])

    t.section("Peers: gnuplot, one PNG of 1920x1080 per plot, time per plot over many plots in one process")
    for term, what, colour in (("pngcairo", "pngcairo (cairo, RGB PNG)", "rgb"),
                               ("png", "png (libgd, indexed PNG)", "indexed")):
        for fig in FIGURES:
            peer = gp[(term, fig)]
            mine = ours[f"PngRender/1080p/{fig}/{colour}"]
            t.figure(f"  gnuplot {what}, {fig}", peer,
                     f"ours {duration(mine.median)}: gnuplot / ours = {ratio(peer, mine):.1f}x")
    for colour, what in (("rgb", "RGB"), ("indexed", "indexed")):
        enc = ours[f"PngEncode/1080p/ellipse/{colour}"]
        whole = ours[f"PngRender/1080p/ellipse/{colour}"]
        t.figure(f"  ours, the {what} PNG encoding alone (ellipse)", enc,
                 f"{100 * enc.median / whole.median:.0f}% of our picture file")
    t.text("  (ours: Clear, Form_Activate, QImage::save as PNG)", "", "",
           f"points per plot gnuplot "
           f"{'/'.join(str(gp_points.get(f)) for f in FIGURES)}, ours "
           f"{'/'.join(str(int(median_counter('Sampling/' + f, 'dots'))) for f in FIGURES)}")
    t.section("Peers: matplotlib mplot3d, 3D scatter on the Agg canvas, time per draw(), against our activation")
    for setup in ("axis off", "default"):
        for fig in FIGURES:
            peer = mpl[(setup, fig)]
            act = ours[f"Activation/1080p/{fig}"]
            paint = ours[f"ActivationPaint/1080p/{fig}"]
            t.figure(f"  matplotlib {setup}, {fig}", peer,
                     f"matplotlib / our activation = {ratio(peer, act):.0f}x "
                     f"(/ activation and paint {ratio(peer, paint):.0f}x)")
    t.print()

    goals = []
    for fig in FIGURES:
        goals.append(min(ratio(gp[("pngcairo", fig)], ours[f"PngRender/1080p/{fig}/rgb"]),
                         ratio(gp[("png", fig)], ours[f"PngRender/1080p/{fig}/indexed"])))
    worst_gnuplot = min(goals)
    worst_mpl = min(ratio(mpl[(s, f)], ours[f"Activation/1080p/{f}"]) for s in ("axis off", "default")
                    for f in FIGURES)
    print()
    print(f"Goal: ahead of gnuplot (lowest ratio {worst_gnuplot:.1f}x: "
          f"{'met' if worst_gnuplot > 1 else 'MISSED'}), at least 20x ahead of matplotlib "
          f"(lowest ratio {worst_mpl:.0f}x: {'met' if worst_mpl >= 20 else 'MISSED'})")
    print(f"Run time: ours {t_ours:.0f} s, start-up {t_start:.0f} s, gnuplot {t_gp:.0f} s, "
          f"matplotlib {t_mpl:.0f} s, all {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()
