"""Runs every benchmark of the program and its peers in one go and prints one
table (bench/README.md says what each figure measures and leaves out).

    /usr/bin/python3 bench/run_bench.py <release build directory> [--quick]
        [--events N] [--sizes 1080p,4K] [--perf FOLDER] [--skip-offscreen]

`make bench` runs it after building the benchmarks in Release. --quick runs
fewer repetitions and events (for trying the script itself); --events sets
the number of events of each click figure (60); --perf records perf
profiles of the program and the X server during the overlaid plots into
FOLDER; --skip-offscreen leaves out the offscreen benchmarks (bench_plot).
"""

import argparse
import datetime
import json
import os
import platform
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, HERE)
from xsession import BenchError, XSession, tmpfs_folder  # noqa: E402
import lesson_bench  # noqa: E402

FIGURES = ("ellipse", "hyperbola", "parabola")
OFFSCREEN = (("1080p", "1920x1080"), ("4K", "3840x2160"), ("1080p@2x", "1920x1080 at ratio 2"))
SIZES = {"1080p": (1920, 1080), "4K": (3840, 2160)}
# The plot window's seven colours in turn (its colour index runs 1 .. 7).
PLOT_COLOURS = ("000080", "008000", "008080", "800000", "800080", "808000", "c0c0c0")
CIRCLE = "800000"
BARE_COLOURS = ("336699", "993366", "669933")
# Client-area positions of the controls, in pixels (the layouts' twips / 15).
FORM1_AVANTI = (394, 548)
FORM2_RIGHT_ARROW = (417, 80)
FORM2_LEFT_ARROW = (40, 80)
FORM2_OK = (260, 212)
FORM3_ELLIPSE = (388, 136)
FORM3_AVANTI = (664, 328)
FORM4_RIPRENDI = (120, 68)
FORM4_CLEAR = (256, 68)
# The plots since the last clear after which the memory is read.
MEMORY_MARKS = (1, 2, 5, 10, 20, 50, 100, 200, 500, 800, 900, 927, 950, 1000, 1500, 1800, 1853, 1900, 2000,
                2500, 3000)
# The height of the bands of rows that each have a probe.
BAND_ROWS = 32
PROGRAM_ENV = {"QT_QPA_PLATFORM": "xcb", "LC_ALL": "it_IT.UTF-8", "LANG": "it_IT.UTF-8"}


def say(text):
    print(f"bench: {text}", file=sys.stderr, flush=True)


# Figures.
class Figure:
    """Measurements of one quantity (seconds unless told), each event or
    repetition one value, and the 1-minute load average while they ran."""

    def __init__(self, values, loads=(), unit="s", failed=0):
        self.values = sorted(values)
        self.loads = list(loads)
        self.unit = unit
        self.failed = failed

    def pct(self, p):
        v = self.values
        if not v:
            return float("nan")
        k = (len(v) - 1) * p / 100.0
        lo = int(k)
        hi = min(lo + 1, len(v) - 1)
        return v[lo] + (v[hi] - v[lo]) * (k - lo)

    @property
    def median(self):
        return self.pct(50)

    @property
    def low(self):
        return self.values[0]

    @property
    def high(self):
        return self.values[-1]

    @property
    def load(self):
        return statistics.median(self.loads) if self.loads else os.getloadavg()[0]


def med(values):
    return statistics.median(values) if values else float("nan")


def duration(seconds):
    if seconds != seconds:
        return "-"
    if seconds >= 1.0:
        return f"{seconds:.2f} s"
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.3g} ms" if seconds < 0.1 else f"{seconds * 1e3:.0f} ms"
    return f"{seconds * 1e6:.3g} us" if seconds < 1e-4 else f"{seconds * 1e6:.0f} us"


class Table:
    HEAD = ("Figure", "n", "p50", "p90", "p99", "max", "spread", "load", "notes")

    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append(("section", title))

    def events(self, label, fig, note=""):
        """A figure of single events: percentiles over the events."""
        if not fig.values:
            self.rows.append(("row", label, f"0+{fig.failed} lost", "-", "", "", "", "", "", note))
            return
        n = f"{len(fig.values)}" + (f"+{fig.failed} lost" if fig.failed else "")
        self.rows.append(("row", label, n, duration(fig.median), duration(fig.pct(90)), duration(fig.pct(99)),
                          duration(fig.high), f"{duration(fig.low)} .. {duration(fig.high)}",
                          f"{fig.load:.1f}", note))

    def repetitions(self, label, fig, note=""):
        """A figure of repetitions that each average many runs."""
        self.rows.append(("row", label, f"{len(fig.values)}r", duration(fig.median), duration(fig.pct(90)), "",
                          "", f"{duration(fig.low)} .. {duration(fig.high)}", f"{fig.load:.1f}", note))

    def text(self, label, value, note=""):
        self.rows.append(("row", label, "", value, "", "", "", "", "", note))

    def print(self):
        widths = [len(h) for h in self.HEAD[:-1]]
        for r in self.rows:
            if r[0] == "row":
                widths = [max(widths[i], len(r[i + 1])) for i in range(len(widths))]
        fmt = [f"{{:<{widths[0]}}}"] + [f"{{:>{w}}}" for w in widths[1:6]] + [f"{{:<{widths[6]}}}",
                                                                            f"{{:>{widths[7]}}}"]

        def line(cells):
            return "  ".join(f.format(c) for f, c in zip(fmt, cells[:-1])) + "  " + cells[-1]

        head = line(self.HEAD)
        print(head)
        print("-" * max(len(head) + 30, 110))
        for r in self.rows:
            if r[0] == "section":
                print(f"\n{r[1]}")
            else:
                print(line(r[1:]).rstrip())


def run(command, what, timeout=600, **kwargs):
    started = time.monotonic()
    try:
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=timeout, **kwargs)
    except subprocess.TimeoutExpired:
        raise BenchError(f"{what} did not finish within {timeout} s")
    if result.returncode != 0:
        sys.stderr.write(result.stdout[-2000:] + result.stderr[-2000:])
        raise BenchError(f"{what} failed (exit status {result.returncode})")
    return result.stdout, time.monotonic() - started


# The offscreen benchmarks: components.
def google_benchmarks(build, repetitions, min_time, out, selection):
    command = [
        os.path.join(build, "bench", "bench_plot"),
        f"--benchmark_filter={selection}",
        f"--benchmark_repetitions={repetitions}",
        f"--benchmark_min_time={min_time}",
        "--benchmark_enable_random_interleaving=true",
        f"--benchmark_out={out}",
        "--benchmark_out_format=json",
    ]
    load = os.getloadavg()[0]
    _, seconds = run(command, "bench_plot")
    loads = [load, os.getloadavg()[0]]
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
    return {n: Figure(v, loads) for n, v in runs.items()}, counters, seconds


def activation_events(build, events):
    load = os.getloadavg()[0]
    out, seconds = run([os.path.join(build, "bench", "bench_events"), "activation", str(events)], "bench_events")
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if parts[:1] == ["activation"]:
            figures[tuple(parts[1:4])] = Figure([int(v) * 1e-9 for v in parts[4:]], [load, os.getloadavg()[0]])
    return figures, seconds


# /proc: the time each process has run and its memory.
def run_time_ns(pids):
    """Nanoseconds the processes' threads have run on a processor."""
    total = 0
    for pid in pids:
        try:
            for tid in os.listdir(f"/proc/{pid}/task"):
                try:
                    with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                        total += int(f.read().split()[0])
                except OSError:
                    pass
        except OSError:
            pass
    return total


def children(pid):
    out = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == pid:
                    out.append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    return out


def memory_kib(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(("VmRSS:", "VmHWM:")):
                values[line.split(":")[0]] = int(line.split()[1])
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    values["Pss"] = int(line.split()[1])
    except OSError:
        pass
    return values


def wait_idle(pids, quiet_ms=25, timeout=5.0, slack_ns=300_000):
    """Until the processes together run less than slack_ns in quiet_ms."""
    limit = time.monotonic() + timeout
    window = quiet_ms / 1000.0
    while True:
        before = run_time_ns(pids)
        time.sleep(window)
        if run_time_ns(pids) - before < slack_ns:
            return True
        if time.monotonic() > limit:
            return False


class Target:
    """Something clicked and watched on one screen: the pids whose run time
    counts, where to press, the probes and the colour cycle."""

    def __init__(self, x, screen, pids, press, probes, colours, index=0, window=None):
        self.window = window  # made the active window before each event (a title: the frontmost of it)
        self.recorder = None  # a PerfRecorder that records its events only
        self.x = x
        self.screen = screen
        self.pids = pids  # its own processes
        self.press = press
        self.probes = probes
        self.colours = colours
        self.index = index  # the colour the probes show now

    def next_colour(self):
        return self.colours[(self.index + 1) % len(self.colours)]

    def resync(self):
        if not self.probes:
            return
        now = self.x.pixel(self.screen, *self.probes[0])
        if now in self.colours:
            self.index = self.colours.index(now)


class PerfRecorder:
    """perf record of processes, on only while an event runs (from just
    before the press until all is idle again after the pixels), through
    perf's control fifo."""

    def __init__(self, folder, size, pids):
        os.makedirs(folder, exist_ok=True)
        self.data = os.path.join(folder, f"perf-{size}.data")
        self.ctl = os.path.join(folder, f"perf-{size}.ctl")
        self.ack = os.path.join(folder, f"perf-{size}.ack")
        for f in (self.ctl, self.ack):
            if os.path.exists(f):
                os.unlink(f)
            os.mkfifo(f)
        self.proc = subprocess.Popen(["perf", "record", "-q", "--call-graph", "dwarf,16384", "-F", "5000", "-D", "-1",
                                      "--control", f"fifo:{self.ctl},{self.ack}", "-o", self.data, "-p",
                                      ",".join(str(p) for p in pids)],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.ctl_file = open(self.ctl, "w")
        self.ack_file = open(self.ack, "r")

    def command(self, what):
        self.ctl_file.write(what + "\n")
        self.ctl_file.flush()
        self.ack_file.readline()

    def stop(self):
        self.proc.send_signal(signal.SIGINT)
        try:
            self.proc.wait(120)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.ctl_file.close()
        self.ack_file.close()
        for f in (self.ctl, self.ack):
            os.unlink(f)
        say(f"perf profile of the plots over the plot before: {self.data} (bench/perf_summary.py)")


class Events:
    """Single events of one kind and condition: first and last probe seen,
    the run time of the target's processes and of the X server per event."""

    def __init__(self):
        self.first, self.all, self.window, self.cpu, self.xcpu, self.loads = [], [], [], [], [], []
        self.failed = 0

    def figure(self, which="all"):
        return Figure(getattr(self, which), self.loads, failed=self.failed)


def measure_event(x, target, events, evict, expected=None, prepare=None, window=()):
    """One measured press: prepare (unmeasured), wait until everything is
    idle, press, wait for the probes to show the expected colours. The
    window probes, if any, are watched too: when the last of them and of
    the others shows its colour, the whole window is right."""
    if prepare:
        prepare()
    if target.window:
        # Where the press goes is already the active window, as for a user
        # working in it; otherwise the activation and the repaint it brings
        # would be part of the event.
        window_id = x.window_id(target.screen, target.window) if isinstance(target.window, str) else target.window
        x.probe(f"activate {window_id} {target.screen}")
    x.probe(f"move {target.screen} {target.press[0]} {target.press[1]}")
    wait_idle(target.pids + x.server_pids(target.screen))
    if expected is None:
        colour = target.next_colour()
        expected = [(px, py, colour) for px, py in target.probes]
    expected = [p for p in expected if x.pixel(target.screen, p[0], p[1]) != p[2]]
    if not expected:
        # The screen shows already what the press should bring: the target
        # did more than one step on an earlier press; counted as lost, and
        # the next press starts from what the screen shows.
        events.failed += 1
        target.resync()
        return False
    window = [p for p in window if x.pixel(target.screen, p[0], p[1]) != p[2]]
    own0, x0 = run_time_ns(target.pids), run_time_ns(x.server_pids(target.screen))
    if target.recorder:
        target.recorder.command("enable")
    result = x.measure(target.screen, target.press[0], target.press[1], expected + window, evict, timeout_ms=2000)
    wait_idle(target.pids + x.server_pids(target.screen))
    if target.recorder:
        target.recorder.command("disable")
    own1, x1 = run_time_ns(target.pids), run_time_ns(x.server_pids(target.screen))
    events.loads.append(os.getloadavg()[0])
    if result is None:
        events.failed += 1
        target.resync()
        return False
    each = result[2]
    events.first.append(min(each[:len(expected)]))
    events.all.append(max(each[:len(expected)]))
    if window:
        events.window.append(result[1])
    events.cpu.append((own1 - own0) * 1e-9)
    events.xcpu.append((x1 - x0) * 1e-9)
    target.index = (target.index + 1) % len(target.colours)
    target.resync()
    return True


class Session(XSession):
    def server_pids(self, screen):
        return [self.xvfb.pid, self.openbox[screen]]

    def start_program(self, screen, argv, extra_env=None, stdout=None):
        env = dict(self.env, DISPLAY=f"{self.display}.{screen}", **(extra_env or {}))
        return self._spawn(argv, env=env, stdout=stdout or subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           stdin=subprocess.DEVNULL, text=True)

    def client(self, screen, title, maximised=True):
        w = self.screens[screen][0]
        return self.settled_window(screen, title, w - 20 if maximised else 0)


def at(rect, point):
    return rect[0] + point[0], rect[1] + point[1]


def read_snap(path, rect, points):
    """The colours of the points in a file "snap" wrote of the rectangle."""
    out = []
    with open(path, "rb") as f:
        data = f.read()
    for px, py in points:
        off = ((py - rect[1]) * rect[2] + (px - rect[0])) * 4
        v = int.from_bytes(data[off:off + 4], "little") & 0xFFFFFF
        out.append(f"{v:06x}")
    return out


def startup_phase(x, build, runs, results):
    """Process start to the start window's pixels, the program's and a bare
    toolkit window's in turn, on screen 0 before anything else is there."""
    program = os.path.join(build, "src", "cono-assonometria")
    bare = os.path.join(build, "bench", "bench_bare_window")
    for name, value in dict(PROGRAM_ENV, DISPLAY=f"{x.display}.0").items():
        x.probe(f"setenv {name} {value}")
    x.probe("move 0 0 0")
    w, h = x.screens[0]
    screen = os.path.join(x.dir, "empty-screen.raw")
    x.probe(f"snap 0 0 0 {w} {h} {screen}")
    kinds = (("program", [program], "Form1"), ("bare", [bare, "start"], "Bare"),
             ("text", [bare, "start", "text"], "Bare"))
    refs = {}
    for kind, argv, title in kinds:
        pid = int(x.probe("spawn " + " ".join(argv)).split()[1])
        rect = x.window(0, title)
        wait_idle([pid, x.xvfb.pid, x.openbox[0]], 60)
        time.sleep(0.1)
        wait_idle([pid, x.xvfb.pid, x.openbox[0]], 60)
        path = os.path.join(x.dir, f"start-{kind}.raw")
        x.probe(f"snap 0 {rect[0]} {rect[1]} {rect[2]} {rect[3]} {path}")
        results[f"memory start {kind}"] = memory_kib(pid)
        x.probe(f"end {pid} 3000")
        refs[kind] = (rect, path)
    # What the screen shows with no window, where the windows were.
    empty = {}
    for kind, (rect, _) in refs.items():
        pts = [(rect[0] + 2, rect[1] + 2), (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2),
               (rect[0] + rect[2] - 3, rect[1] + rect[3] - 3)]
        empty[kind] = [(px, py, c) for (px, py), c in zip(pts, read_snap(screen, (0, 0, w, h), pts))]
    times = {k: Events() for k, _, _ in kinds}
    for r in range(runs):
        for kind, argv, _ in (kinds if r % 2 == 0 else kinds[::-1]):
            rect, path = refs[kind]
            answer = x.probe(f"start 0 5000 {rect[0]} {rect[1]} {rect[2]} {rect[3]} {path} -- " + " ".join(argv),
                             timeout=15)
            parts = answer.split()
            pid = int(parts[1])
            if parts[0] == "ok":
                times[kind].all.append(int(parts[2]) * 1e-9)
            else:
                times[kind].failed += 1
            times[kind].loads.append(os.getloadavg()[0])
            x.probe(f"end {pid} 3000")
            x.wait_pixels(0, empty[kind], 5000)
            wait_idle([x.xvfb.pid, x.openbox[0]], 40)
    results["startup program"] = times["program"].figure()
    results["startup bare"] = times["bare"].figure()
    results["startup text"] = times["text"].figure()


def click_phase(x, build, size, events, fast_plots, results, perf_folder):
    """The program's clicks to pixels, its floors and its peers, on the
    screens of one X server."""
    w, h = SIZES[size]
    program = os.path.join(build, "src", "cono-assonometria")
    bare = os.path.join(build, "bench", "bench_bare_window")
    # Screen 1 and 2: the bare windows; 3: gnuplot; 4: matplotlib; 5: the
    # bare Xlib window; 6, 7 and 8: the bare Qt, Xlib and Qt with a button
    # pairs of windows, a press in one bringing the other to the front.
    bare_full = x.start_program(1, [bare, "click", "full"], PROGRAM_ENV)
    bare_small = x.start_program(2, [bare, "click", "small"], PROGRAM_ENV)
    bare_xlib = x.start_program(5, [os.path.join(build, "bench", "bench_xprobe"), "window"])
    bare_switch = x.start_program(6, [bare, "click", "switch"], PROGRAM_ENV)
    xlib_switch = x.start_program(7, [os.path.join(build, "bench", "bench_xprobe"), "switch"])
    button_switch = x.start_program(8, [bare, "click", "switch", "button"], PROGRAM_ENV)
    gp_env = {}
    gnuplot = x._spawn(["gnuplot", "-e", "figure=0; mode='x11'; width=800; height=600",
                        os.path.join(HERE, "peer_gnuplot.gp")],
                       env=dict(x.env, DISPLAY=f"{x.display}.3", **gp_env), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mpl = x._spawn(["/usr/bin/python3", os.path.join(HERE, "peer_matplotlib.py")],
                   env=dict(x.env, DISPLAY=f"{x.display}.4", QT_QPA_PLATFORM="xcb"), stdin=subprocess.DEVNULL,
                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ours = x.start_program(0, [program], PROGRAM_ENV)
    own = [ours.pid]

    # The walk to the calibration window.
    f1 = x.client(0, "Form1", maximised=False)
    wait_idle(own, 60)
    x.click(0, *at(f1, FORM1_AVANTI))
    f2 = x.client(0, "Form2")
    wait_idle(own, 60)
    x.click(0, *at(f2, FORM2_RIGHT_ARROW))  # 0.55 over 0.51
    wait_idle(own, 40)
    x.click(0, *at(f2, FORM2_LEFT_ARROW))  # 0.53, cleared
    wait_idle(own, 40)
    snap = os.path.join(x.dir, "calibration-053.raw")
    x.probe(f"snap 0 {f2[0]} {f2[1]} {f2[2]} {f2[3]} {snap}")
    x.click(0, *at(f2, FORM2_RIGHT_ARROW))  # 0.55 over 0.53
    wait_idle(own, 40)
    v = x.probe(f"changed 0 {f2[0]} {f2[1]} {f2[2]} {f2[3]} {snap} {CIRCLE}").split()
    if int(v[1]) == 0:
        raise BenchError("the scroll click drew no new circle")
    circle = sorted(set((int(v[i]), int(v[i + 1])) for i in range(2, 10, 2)))
    under = read_snap(snap, f2, circle)
    scroll = {"right": Events(), "left": Events()}
    scroll_cold = {"right": Events(), "left": Events()}
    right = Target(x, 0, own, at(f2, FORM2_RIGHT_ARROW), circle, [CIRCLE])
    left = Target(x, 0, own, at(f2, FORM2_LEFT_ARROW), circle, [CIRCLE])
    say(f"{size}: the calibration window's scroll clicks ...")
    for i in range(events):
        for cold in ((False, True) if i % 2 == 0 else (True, False)):
            store = scroll_cold if cold else scroll
            # Now at 0.55: left clears and draws 0.53, right draws 0.55 over.
            measure_event(x, left, store["left"], cold, [(px, py, c) for (px, py), c in zip(circle, under)])
            measure_event(x, right, store["right"], cold, [(px, py, CIRCLE) for px, py in circle])
    for d in ("right", "left"):
        results[f"scroll {size} {d} hot"] = scroll[d]
        results[f"scroll {size} {d} cold"] = scroll_cold[d]

    # On to the parameters and the first plot.
    x.click(0, *at(f2, FORM2_OK))
    f3 = x.client(0, "Form3")
    wait_idle(own, 60)
    x.click(0, *at(f3, FORM3_ELLIPSE))
    wait_idle(own, 40)
    x.click(0, *at(f3, FORM3_AVANTI))
    f4 = x.client(0, "Form4")
    wait_idle(own, 60)
    count, plot_probes = x.extremes(0, f4, PLOT_COLOURS[0])
    if count == 0:
        raise BenchError("no plot in the plot window")
    plot_probes = sorted(set(plot_probes))
    results[f"memory {size} one plot"] = memory_kib(ours.pid)
    results[f"level pixels {size} ours"] = count
    # Each window as it shows itself after the click that brings it, the
    # pointer where that click left it, twice, some time apart: the probes
    # are where the two windows differ and neither changes on its own (a
    # blinking text cursor).
    snap4, snap4b = os.path.join(x.dir, "form4.raw"), os.path.join(x.dir, "form4b.raw")
    x.probe(f"snap 0 {f4[0]} {f4[1]} {f4[2]} {f4[3]} {snap4}")
    time.sleep(0.6)
    x.probe(f"snap 0 {f4[0]} {f4[1]} {f4[2]} {f4[3]} {snap4b}")
    x.click(0, *at(f4, FORM4_RIPRENDI))
    x.wait_pixels(0, [(px, py, PLOT_COLOURS[0]) for px, py in plot_probes], 5000, equal=False)
    wait_idle(own, 60)
    time.sleep(0.2)
    wait_idle(own, 60)
    snap3, snap3b = os.path.join(x.dir, "form3.raw"), os.path.join(x.dir, "form3b.raw")
    x.probe(f"snap 0 {f3[0]} {f3[1]} {f3[2]} {f3[3]} {snap3}")
    time.sleep(0.6)
    x.probe(f"snap 0 {f3[0]} {f3[1]} {f3[2]} {f3[3]} {snap3b}")
    x.click(0, *at(f3, FORM3_AVANTI))
    x.wait_pixels(0, [(px, py, PLOT_COLOURS[1]) for px, py in plot_probes], 5000)
    wait_idle(own, 60)
    if f3 != f4:
        raise BenchError(f"the parameter window {f3} and the plot window {f4} do not cover the same area")
    # A probe on every band of rows: the plot window is right when each band
    # shows it, the parameter window when each band shows that. The plot's
    # own pixels (navy in the first plot) take the next colour at each plot.
    bands, results[f"bands {size}"] = x.bands(0, f4, snap4, snap3, snap4b, BAND_ROWS, [PLOT_COLOURS[0]])
    window_probes = [p for p in bands if p[2] != PLOT_COLOURS[0]]
    plot_probes = sorted(set(plot_probes) | set((p[0], p[1]) for p in bands if p[2] == PLOT_COLOURS[0]))
    riprendi_probes, _ = x.bands(0, f3, snap3, snap4, snap3b, BAND_ROWS, PLOT_COLOURS)
    results[f"window probes {size}"] = (len(window_probes), len(plot_probes), len(riprendi_probes))

    # The floors.
    floors = {}
    for name, screen, proc, title in (("full", 1, bare_full, "Bare"), ("small", 2, bare_small, "Bare"),
                                      ("xlib", 5, bare_xlib, "Bare Xlib"), ("switch", 6, bare_switch, "Bare switch"),
                                      ("xlib switch", 7, xlib_switch, "Bare Xlib switch"),
                                      ("button switch", 8, button_switch, "Bare switch")):
        r = x.client(screen, title)
        wait_idle([proc.pid], 40)
        if name == "full":
            probes = [(r[0] + 1, r[1] + 1), (r[0] + r[2] // 2, r[1] + r[3] // 2), (r[0] + r[2] - 2, r[1] + r[3] - 2)]
        elif "switch" in name:
            # The whole window, as for the program's: the first and last
            # pixel of the last row of every band.
            probes = [(px, min(y + BAND_ROWS, r[1] + r[3]) - 1) for y in range(r[1], r[1] + r[3], BAND_ROWS)
                      for px in (r[0], r[0] + r[2] - 1)]
        else:
            probes = [(r[0] + 1, r[1] + 1), (r[0] + 30, r[1] + 30)]
        # A pair's press goes to the window its last press brought to the
        # front: that one is made the active window before each event.
        floors[name] = Target(x, screen, [proc.pid], (r[0] + r[2] // 3, r[1] + r[3] // 3), probes, list(BARE_COLOURS),
                              window=title if "switch" in name else x.window_id(screen, title))

    # The peers: maximised, first plot shown, probes where their navy dots are.
    peers = {}
    gid = x.window_id(3, "Peer gnuplot")
    x.probe(f"maximise {gid} 3")
    g = x.client(3, "Peer gnuplot")
    gp_pids = [gnuplot.pid] + children(gnuplot.pid)
    wait_idle(gp_pids, 60)
    m = x.client(4, "Peer matplotlib")
    mpl_points = mpl.stdout.readline()
    wait_idle([mpl.pid], 60)
    for name, screen, rect, pids, title in (("gnuplot", 3, g, gp_pids, "Peer gnuplot"),
                                            ("matplotlib", 4, m, [mpl.pid], "Peer matplotlib")):
        count, probes = x.extremes(screen, rect, PLOT_COLOURS[0])
        if count == 0:
            raise BenchError(f"no plot in the {name} window")
        results[f"level pixels {size} {name}"] = count
        peers[name] = Target(x, screen, pids, (rect[0] + 40, rect[1] + 40), sorted(set(probes)), list(PLOT_COLOURS),
                             window=x.window_id(screen, title))
    results["matplotlib points"] = mpl_points.split()[-1] if mpl_points else "?"

    ours_plot = Target(x, 0, own, at(f3, FORM3_AVANTI), plot_probes, list(PLOT_COLOURS), index=1)
    ours_back = Target(x, 0, own, at(f4, FORM4_RIPRENDI), [], ["the parameter window"])
    w4, h4 = f4[2], f4[3]

    def riprendi(point):
        def prepare():
            x.click(0, *at(f4, point))
            x.wait_pixels(0, riprendi_probes, 5000)
        return prepare

    def avanti():
        colour = ours_plot.next_colour()
        x.click(0, *ours_plot.press)
        if x.wait_pixels(0, [(px, py, colour) for px, py in plot_probes] + window_probes, 5000):
            ours_plot.index = (ours_plot.index + 1) % len(PLOT_COLOURS)
        else:
            ours_plot.resync()

    def store(key):
        return results.setdefault(key, Events())

    # The plots since the last clear, and the memory after some of them.
    plots = [1]
    samples = []

    def plotted(cleared=False):
        plots[0] = 1 if cleared else plots[0] + 1
        if not cleared and plots[0] in MEMORY_MARKS:
            samples.append((plots[0], memory_kib(ours.pid)))

    def put():
        # One full-window XShmPutImage of the plot window's size, on the
        # screen of the bare Xlib window (the same server), a few times.
        results.setdefault(f"put {size}", []).extend(x.put_times(5, w4, h4, 3))
        wait_idle([bare_xlib.pid] + x.server_pids(5), 25)

    say(f"{size}: plots on a cleared surface, the floors and the full-window images ...")
    for i in range(events):
        for cold in ((False, True) if i % 2 == 0 else (True, False)):
            c = "cold" if cold else "hot"
            measure_event(x, ours_plot, store(f"plot {size} cleared {c}"), cold, prepare=riprendi(FORM4_CLEAR),
                          window=window_probes)
            plotted(cleared=True)
            for name, t in floors.items():
                measure_event(x, t, store(f"floor {size} {name} {c}"), cold)
            put()
    say(f"{size}: RIPRENDI, and RIPRENDI then AVANTI ...")
    for i in range(events):
        for cold in ((False, True) if i % 2 == 0 else (True, False)):
            c = "cold" if cold else "hot"
            # From the plot window, to the parameter window.
            measure_event(x, ours_back, store(f"back {size} {c}"), cold, expected=riprendi_probes)
            avanti()
            plotted()
            measure_cycle(x, ours_plot, store(f"cycle {size} {c}"), cold, at(f4, FORM4_RIPRENDI), riprendi_probes,
                          window_probes)
            plotted()
    say(f"{size}: plots over the plot before and the peers ...")
    recorder = None
    if perf_folder:
        recorder = PerfRecorder(perf_folder, size, [ours.pid, x.xvfb.pid])
        ours_plot.recorder = recorder
    for i in range(events):
        for cold in ((False, True) if i % 2 == 0 else (True, False)):
            c = "cold" if cold else "hot"
            measure_event(x, ours_plot, store(f"plot {size} overlay {c}"), cold, prepare=riprendi(FORM4_RIPRENDI),
                          window=window_probes)
            plotted()
            if recorder:
                continue
            for name, t in peers.items():
                measure_event(x, t, store(f"peer {size} {name} {c}"), cold)
    if recorder:
        ours_plot.recorder = None
        recorder.stop()
    # Then on to fast_plots since the last clear, as fast as they answer,
    # the memory read along the way.
    overlaid = plots[0]
    say(f"{size}: {max(0, fast_plots - overlaid)} more plots over the others, the memory read along the way ...")
    marks = sorted(set(m for m in MEMORY_MARKS if overlaid < m <= fast_plots) | {fast_plots})
    lost = 0
    steps = [(at(f4, FORM4_RIPRENDI), riprendi_probes), (ours_plot.press, None)]
    while overlaid < fast_plots:
        colour = ours_plot.next_colour()
        steps[1] = (ours_plot.press, [(px, py, colour) for px, py in plot_probes])
        if x.chain(0, steps, False) is None:
            lost += 1
            wait_idle(own, 40)
            ours_plot.resync()
        else:
            ours_plot.index = (ours_plot.index + 1) % len(PLOT_COLOURS)
        overlaid += 1
        if overlaid in marks:
            samples.append((overlaid, memory_kib(ours.pid)))
    plots[0] = overlaid
    wait_idle(own, 60)
    samples.append((overlaid, memory_kib(ours.pid)))
    results[f"memory {size} plots"] = (overlaid, lost, samples)


def measure_cycle(x, target, events, evict, back, back_probes, window):
    """RIPRENDI, then AVANTI as soon as the parameter window is right: from
    the first press until the whole plot window is right again."""
    x.probe(f"move 0 {back[0]} {back[1]}")
    wait_idle(target.pids + x.server_pids(0))
    colour = target.next_colour()
    plot = [(px, py, colour) for px, py in target.probes]
    own0, x0 = run_time_ns(target.pids), run_time_ns(x.server_pids(0))
    result = x.chain(0, [(back, back_probes), (target.press, plot + window)], evict)
    wait_idle(target.pids + x.server_pids(0))
    own1, x1 = run_time_ns(target.pids), run_time_ns(x.server_pids(0))
    events.loads.append(os.getloadavg()[0])
    if result is None:
        events.failed += 1
        target.resync()
        return False
    events.first.append(result[0])  # the parameter window right
    events.all.append(result[1])
    events.cpu.append((own1 - own0) * 1e-9)
    events.xcpu.append((x1 - x0) * 1e-9)
    target.index = (target.index + 1) % len(target.colours)
    target.resync()
    return True


def ppm_phase(build, iterations, results):
    """The same picture to the same uncompressed file on a tmpfs folder:
    ours and gnuplot's in turn, plot by plot."""
    base, _ = tmpfs_folder()
    folder = tempfile.mkdtemp(prefix="cono-bench-ppm-", dir=base)
    procs = []
    try:
        ours = subprocess.Popen([os.path.join(build, "bench", "bench_events"), "ppm"], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        procs.append(ours)
        ready = ours.stdout.readline().split()
        results["ppm ours size"] = ready[1] if len(ready) > 1 else "?"
        for number, fig in enumerate(FIGURES):
            gp = subprocess.Popen(["gnuplot", "-e", f"figure={number}; mode='ppm'",
                                   os.path.join(HERE, "peer_gnuplot.gp"), "-"], stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, bufsize=1)
            procs.append(gp)

            def gnuplot(command):
                gp.stdin.write(command + "\n")
                gp.stdin.flush()
                while True:
                    line = gp.stderr.readline()
                    if not line:
                        raise BenchError("gnuplot ended")
                    parts = line.split()
                    if parts[:1] == ["points"]:
                        results[f"ppm points gnuplot {fig}"] = int(parts[1])
                    if parts[:1] == ["took"]:
                        return float(parts[1])

            out = os.path.join(folder, "gnuplot.ppm")
            mine = os.path.join(folder, "ours.ppm")
            timed = 'print sprintf("took %.9f", t1 - t0)'
            series = {k: [] for k in ("ours", "ours draw", "ours write", "whole", "sampling", "render")}
            loads = []
            for i in range(iterations + 1):
                ours.stdin.write(f"{fig} {mine}\n")
                ours.stdin.flush()
                answer = ours.stdout.readline().split()
                if answer[:1] != ["ppm"]:
                    raise BenchError(f"bench_events ppm: {' '.join(answer)}")
                whole = gnuplot(f"eval pbm; set output '{out}'; t0 = time(0.0); eval whole; set output; "
                                f"t1 = time(0.0); {timed}")
                sampling = gnuplot(f"set terminal unknown; t0 = time(0.0); eval sampling; t1 = time(0.0); {timed}")
                render = gnuplot(f"eval pbm; set output '{out}'; t0 = time(0.0); eval render; set output; "
                                 f"t1 = time(0.0); {timed}")
                if i == 0:
                    continue  # warm-up
                series["ours"].append(int(answer[1]) * 1e-9)
                series["ours draw"].append(int(answer[2]) * 1e-9)
                series["ours write"].append(int(answer[3]) * 1e-9)
                series["whole"].append(whole)
                series["sampling"].append(sampling)
                series["render"].append(render)
                loads.append(os.getloadavg()[0])
            for k, v in series.items():
                results[f"ppm {fig} {k}"] = Figure(v, loads)
            results[f"ppm bytes {fig}"] = (os.path.getsize(mine), os.path.getsize(out))
            gp.stdin.close()
            gp.wait(10)
        ours.stdin.close()
        ours.wait(10)
    finally:
        for p in procs:
            if p.poll() is None:
                p.kill()
                p.wait()
        for name in os.listdir(folder):
            os.unlink(os.path.join(folder, name))
        os.rmdir(folder)


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--events", type=int)
    parser.add_argument("--sizes", default="1080p,4K")
    parser.add_argument("--perf")
    parser.add_argument("--skip-offscreen", action="store_true")
    args = parser.parse_args()
    started = time.monotonic()

    repetitions, min_time, events, ppm_iterations, startup_runs, plots, activations = (7, 0.1, 60, 20, 20, 3000, 200)
    if args.quick:
        repetitions, min_time, events, ppm_iterations, startup_runs, plots, activations = (3, 0.05, 8, 3, 4, 40, 20)
    if args.events:
        events = args.events
    sizes = [s for s in args.sizes.split(",") if s in SIZES]

    # Never hang: the whole run has a limit, and the sessions end whatever
    # happens.
    def too_long(*_):
        raise BenchError("the benchmarks took longer than 20 minutes")
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(1200)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("bench: stopped"))

    results = {}
    times = {}
    with tempfile.TemporaryDirectory(prefix="cono-bench-") as work:
        if not args.skip_offscreen:
            say("the offscreen benchmarks (bench_plot) ...")
            ours, counters, times["offscreen"] = google_benchmarks(
                args.build, repetitions, min_time, os.path.join(work, "bench_plot.json"),
                "^(Activation|ActivationPaint|COORDINATE|ScrollChange|Sampling|PngEncode|OverlaidPlots|SceneTurn)/")
        if not args.skip_offscreen:
            say("a slider step of 'Regola i valori' with 20 plots (bench_sliders) ...")
            sliders = subprocess.run([os.path.join(args.build, "bench", "bench_sliders")], capture_output=True,
                                     text=True, timeout=600).stdout.splitlines()
        say("the activation, event by event, hot and cold ...")
        act, times["activation"] = activation_events(args.build, activations)
        say("lessons and undo, event by event (bench_lesson) ...")
        lessons, times["lessons"] = lesson_bench.offscreen_events(sys.modules[__name__], args.build, activations)
        say("the PPM pictures, ours and gnuplot's in turn ...")
        t0 = time.monotonic()
        ppm_phase(args.build, ppm_iterations, results)
        times["ppm"] = time.monotonic() - t0
        for size in sizes:
            t0 = time.monotonic()
            w, h = SIZES[size]
            say(f"{size}: Xvfb with nine {w}x{h} screens, openbox on each ...")
            with Session(args.build, [(w, h)] * 9) as x:
                if size == sizes[0]:
                    say(f"{size}: start-up to pixels, the program's and a bare window's in turn ...")
                    startup_phase(x, args.build, startup_runs, results)
                click_phase(x, args.build, size, events, plots, results, args.perf)
            say(f"{size}: Ctrl+Z and Ctrl+Y with 20 plots, on an Xvfb of one screen ...")
            with Session(args.build, [(w, h)]) as x:
                lesson_bench.undo_clicks(sys.modules[__name__], x, args.build, size, events, results)
            times[size] = time.monotonic() - t0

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
    on_tmpfs = tmpfs_folder()[1]
    print(f"Click figures: {events} events of each kind and condition; hot and cold (caches emptied first) "
          f"in turn; load = median 1-minute load average during the figure; Xvfb's frame buffers "
          f"{'on tmpfs' if on_tmpfs else 'NOT on tmpfs (no tmpfs folder found)'}")
    print()
    t = Table()

    def peer_ratios(peer, avanti, cycle):
        if not peer.values or not avanti.values or not cycle.values:
            return "-"
        return (f"{peer.median / avanti.median:.1f}x our AVANTI, {peer.median / cycle.median:.1f}x our RIPRENDI "
                f"then AVANTI (p50)")

    def ratio_note(peer, mine):
        if not peer.values or not mine.values:
            return ""
        return f"{peer.median / mine.median:.1f}x ours (p50)"

    def floor(size, name, c):
        """A floor's p50 in this run."""
        return results.get(f"floor {size} {name} {c}", Events()).figure().median

    def activation(size, c):
        """The program's activation as the click has it: after a paint, or
        cold for the cold figures."""
        return act[(size, "ellipse", "cold" if c == "cold" else "paint")].median

    def limit(size, c, activation_too=True):
        """The limit of a click at the size: the bare Xlib window's click, the
        program's activation and one full-window XShmPutImage, p50 each, all
        measured in this run."""
        a = activation(size, c) if activation_too else 0.0
        return floor(size, "xlib", c) + a + med(results.get(f"put {size}", []))

    def switch_limit(size, c):
        """The limit of a click that brings another window to the front: the
        bare Xlib pair's switch, which puts all of the window, and the
        program's activation."""
        return floor(size, "xlib switch", c) + activation(size, c)

    def times_limit(fig, lim, what="the limit"):
        if fig.values and lim == lim and lim > 0:
            return f"{fig.median / lim:.2f}x {what}"
        return f"no {what.removeprefix('the ')}"

    def cycle_limit(size, c):
        return limit(size, c, activation_too=False) + limit(size, c)

    for size in sizes:
        t.section(f"Click to pixels at {size} (Xvfb + openbox): from the synthetic press until the whole window is "
                  f"right (probes on every band of {BAND_ROWS} rows) in the frame buffer")
        nwin, nplot, nback = results[f"window probes {size}"]
        puts = results.get(f"put {size}", [])
        for c in ("hot", "cold"):
            t.text(f"  the limit of AVANTI, {c}", duration(limit(size, c)),
                   f"bare Xlib click {duration(floor(size, 'xlib', c))} + activation "
                   f"{duration(activation(size, c))} + one full-window XShmPutImage "
                   f"{duration(med(puts))} ({len(puts)} puts)")
        for c in ("hot", "cold"):
            t.text(f"  the limit of AVANTI with its window switch, {c}", duration(switch_limit(size, c)),
                   f"bare Xlib switch {duration(floor(size, 'xlib switch', c))} + "
                   f"activation {duration(activation(size, c))}")
        for kind, what in (("overlay", "AVANTI after RIPRENDI (over the plot before)"),
                           ("cleared", "AVANTI after Cancella e riprendi (cleared surface)")):
            for c in ("hot", "cold"):
                e = results[f"plot {size} {kind} {c}"]
                f = e.figure("window")
                t.events(f"  {what}, {c}", f,
                         f"{times_limit(f, limit(size, c))}, {times_limit(f, switch_limit(size, c), 'the switch limit')}, "
                         f"{times_limit(f, floor(size, 'button switch', c), 'the bare Qt pair with a button')}; "
                         f"plot probes first {duration(e.figure('first').median)}, "
                         f"last {duration(e.figure('all').median)}; CPU/event: program {duration(med(e.cpu))}, "
                         f"X server + openbox {duration(med(e.xcpu))}")
        for c in ("hot", "cold"):
            e = results[f"back {size} {c}"]
            f = e.figure()
            t.events(f"  RIPRENDI (the parameter window over the plot), {c}", f,
                     f"{times_limit(f, limit(size, c, activation_too=False))} (the limit without an activation), "
                     f"{times_limit(f, floor(size, 'xlib switch', c), 'the bare Xlib switch')}; "
                     f"CPU/event: program {duration(med(e.cpu))}, X server + openbox {duration(med(e.xcpu))}")
        for c in ("hot", "cold"):
            e = results[f"cycle {size} {c}"]
            f = e.figure()
            t.events(f"  RIPRENDI then AVANTI at once, {c}", f,
                     f"{times_limit(f, cycle_limit(size, c))} (the sum of both limits); parameter window right "
                     f"{duration(e.figure('first').median)}; CPU/event: program {duration(med(e.cpu))}, X server + "
                     f"openbox {duration(med(e.xcpu))}")
        for d, what in (("right", "HScroll1 right arrow (circle drawn over)"), ("left", "HScroll1 left arrow (clears)")):
            for c in ("hot", "cold"):
                e = results[f"scroll {size} {d} {c}"]
                t.events(f"  {what}, {c}", e.figure(),
                         f"{times_limit(e.figure(), limit(size, c, activation_too=False))} (without its handler); "
                         f"CPU/event: program {duration(med(e.cpu))}, X server + openbox {duration(med(e.xcpu))}")
        for name, what in (("full", "floor: bare Qt window, press repaints all of it"),
                           ("small", "floor: bare Qt window, press repaints 32x32"),
                           ("xlib", "floor: bare Xlib window, press fills 32x32"),
                           ("switch", "floor: bare Qt windows, press raises the other, ready"),
                           ("button switch", "floor: the same, a push button's click"),
                           ("xlib switch", "floor: bare Xlib windows, press raises the other, one put")):
            for c in ("hot", "cold"):
                e = results.get(f"floor {size} {name} {c}", Events())
                t.events(f"  {what}, {c}", e.figure(),
                         f"CPU/event: it {duration(med(e.cpu))}, X server "
                         f"{duration(med(e.xcpu))}")
        if not args.perf:
            for name, what in (("gnuplot", "peer: gnuplot x11, click in its window, replot"),
                               ("matplotlib", "peer: matplotlib QtAgg, click, scatter + draw()")):
                for c in ("hot", "cold"):
                    e = results.get(f"peer {size} {name} {c}", Events())
                    mine = results[f"plot {size} overlay {c}"].figure("window")
                    cycle = results[f"cycle {size} {c}"].figure()
                    t.events(f"  {what}, {c}", e.figure(),
                             f"{peer_ratios(e.figure(), mine, cycle)}; "
                             f"CPU/event: it {duration(med(e.cpu))}, X server {duration(med(e.xcpu))}")
        t.text("  pixels of the level colour in the first plot", "",
               f"ours {results[f'level pixels {size} ours']}, gnuplot {results.get(f'level pixels {size} gnuplot')}, "
               f"matplotlib {results.get(f'level pixels {size} matplotlib')}")
        t.text("  probes", "", f"{results[f'bands {size}']} bands of rows; the plot window {nwin} + {nplot} in the "
               f"plot's colour, the parameter window {nback}")

    lesson_bench.table(sys.modules[__name__], t, results, lessons, sizes)

    if "startup program" in results:
        t.section("Start-up under Xvfb: from just before the process starts to the start window's pixels, all of "
                  "them, in the frame buffer")
        sp, sb = results["startup program"], results["startup bare"]
        t.events("  the program's start window (Form1)", sp,
                 f"{duration(sp.median - sb.median)} more than the bare window (p50)")
        t.events("  a bare Qt window of the same size (the floor)", sb)
        st = results["startup text"]
        t.events("  the bare window with one line of text", st,
                 f"{duration(st.median - sb.median)} more than the bare window (p50)")
    t.section("Resident memory of the program's process (VmRSS; Pss in the notes)")
    if "memory start program" in results:
        m = results["memory start program"]
        t.text("  after start, the start window shown", mib(m["VmRSS"]), f"Pss {mib(m.get('Pss', 0))}; "
               f"the bare window {mib(results['memory start bare']['VmRSS'])}")
    for size in sizes:
        m = results[f"memory {size} one plot"]
        t.text(f"  {size}, after the first plot", mib(m["VmRSS"]), f"Pss {mib(m.get('Pss', 0))}")
        n, lost, samples = results[f"memory {size} plots"]
        shown = set()
        for count, m in samples:
            if count in (1, 100, 500, 927, 1000, 1853, 2000, n) and count not in shown:
                shown.add(count)
                t.text(f"  {size}, after {count} plots over one clear", mib(m["VmRSS"]), f"Pss {mib(m.get('Pss', 0))}")
        rss = {count: m["VmRSS"] for count, m in samples}
        top = max(samples, key=lambda s: s[1]["VmRSS"])
        steady = [c for c in rss if c >= 1000]
        growth = ""
        if len(steady) >= 2:
            a, b = min(steady), max(steady)
            growth = f"; from plot {a} to {b}: {(rss[b] - rss[a]) / (b - a):.2f} KiB a plot"
        t.text(f"  {size}, the peak over 1 to {n} plots", mib(max(top[1]["VmRSS"], samples[-1][1]["VmHWM"])),
               f"highest VmRSS read {mib(top[1]['VmRSS'])} after {top[0]} plots, VmHWM {mib(samples[-1][1]['VmHWM'])}"
               f"{growth}" + (f"; {lost} plots not seen" if lost else ""))

    t.section("Activation alone (Form4::Form_Activate, offscreen), event by event; hot: back to back; after a "
              "paint: the paint it asks for in between; cold: a paint, then the caches emptied")
    for screen in ("1080p", "4K"):
        for fig in FIGURES:
            for c in ("hot", "paint", "cold"):
                t.events(f"  {screen}, {fig}, {'after a paint' if c == 'paint' else c}", act[(screen, fig, c)])
    if not args.skip_offscreen:
        t.section("Components, offscreen (bench_plot: median of repetitions of at least 0.1 s each)")
        for screen, title in OFFSCREEN:
            t.repetitions(f"  activation back to back, {title}, ellipse", ours[f"Activation/{screen}/ellipse"])
            t.repetitions(f"  activation and paint, {title}, ellipse", ours[f"ActivationPaint/{screen}/ellipse"])
            t.repetitions(f"  HScroll1_Change moving right, {title}", ours[f"ScrollChange/{screen}/right"])
        for fig in FIGURES:
            t.repetitions(f"  sampling and projection alone, {fig}", ours[f"Sampling/{fig}"],
                          f"{statistics.median(counters[f'Sampling/{fig}']['samples_per_second']) / 1e6:.0f} M samples/s")
        for kind, what in (("varied", "1000 varied overlaid plots"),
                           ("identical", "1000 overlaid plots of one set of values, the figures in turn")):
            c = counters[f"OverlaidPlots/1080p/{kind}"]
            record = statistics.median(c["record_kB"]) / 1024
            growth = statistics.median(c["rss_growth_kB"]) / 1024
            first = statistics.median(c["first100_us"]) * 1e-6
            last = statistics.median(c["last100_us"]) * 1e-6
            t.text(f"  {what} at 1080p, a plot (activation and paint), plots 1-100 / 901-1000",
                   f"{duration(first)} / {duration(last)}",
                   f"the drawing kept as operations for exports {record:.1f} MiB (under 40 MB, capped at 32 MiB); "
                   f"resident memory grew {growth:.1f} MiB from plot 100 to plot 1000")
        if "SceneTurn/4K/20plots" in counters:
            c = counters["SceneTurn/4K/20plots"]
            t.text("  a drag with \"Gira tutta la scena\" over 20 plots at 4K, a motion (every plot drawn, painted)",
                   f"{duration(statistics.median(c['median_us']) * 1e-6)} median / "
                   f"{duration(statistics.median(c['p99_us']) * 1e-6)} p99",
                   "the goal: p99 under 16 ms")

    t.section(f"The same picture to the same uncompressed file (1920x1080 PPM on tmpfs), ours and gnuplot's in turn, "
              f"{ppm_iterations} each")
    for fig in FIGURES:
        mine = results[f"ppm {fig} ours"]
        t.events(f"  ours, {fig}: Clear, Form_Activate, the pixels written as PPM", mine,
                 f"drawing {duration(results[f'ppm {fig} ours draw'].median)}, writing "
                 f"{duration(results[f'ppm {fig} ours write'].median)}")
        whole = results[f"ppm {fig} whole"]
        t.events(f"  gnuplot, {fig}: its sampling and the pbm terminal", whole, ratio_note(whole, mine))
        t.events(f"  gnuplot, {fig}: its sampling alone (unknown terminal)", results[f"ppm {fig} sampling"])
        t.events(f"  gnuplot, {fig}: drawing the table of points alone", results[f"ppm {fig} render"],
                 f"points {results.get(f'ppm points gnuplot {fig}')}")
    if not args.skip_offscreen:
        t.section("'Regola i valori' and 'Anima...': a slider step to the pixels (p99 of 400 steps), "
                  "the animation saved, 20 plots, offscreen (bench_sliders)")
        for line in sliders:
            note = "budget: p99 under 8 ms at 1080p, 16 ms at 4K" if line.startswith("SliderStep") else \
                "a full turn of alfa, 36 frames of the window's 20 plots, drawn and encoded"
            t.text("  " + line.split("  ")[0], "  ".join(line.split("  ")[1:]), note)
    if not args.skip_offscreen:
        t.section("Note: PNG encoding (bench_plot, Qt's writer at its default level, 1920x1080 ellipse)")
        for colour in ("rgb", "indexed"):
            t.repetitions(f"  PNG encoding alone, {colour}", ours[f"PngEncode/1080p/ellipse/{colour}"],
                          "not part of any figure above")
    t.print()

    # The goals of the speed work, against today's figures.
    print()
    goals = []
    for size in sizes:
        f = results[f"plot {size} overlay hot"].figure("window")
        lim = limit(size, "hot")
        goals.append(f"AVANTI after RIPRENDI, the whole window right, p50 at {size} {duration(f.median)} = "
                     f"{f.median / lim:.2f}x the limit {duration(lim)} (goal <= 1.3x), p99 {duration(f.pct(99))}"
                     + (" (goal < 8 ms)" if size == "1080p" else "")
                     + f"; {f.median / switch_limit(size, 'hot'):.2f}x the limit with the window switch "
                     f"{duration(switch_limit(size, 'hot'))}, {f.median / floor(size, 'button switch', 'hot'):.2f}x the bare "
                     f"Qt pair whose push button brings the other window {duration(floor(size, 'button switch', 'hot'))}")
    worst_hot = max(act[("4K", f, "hot")].median for f in FIGURES)
    worst_cold = max(act[("4K", f, "cold")].median for f in FIGURES)
    goals.append(f"activation at 4K p50 at worst {duration(worst_hot)} hot (goal <= 100 us), {duration(worst_cold)} "
                 f"cold (goal <= 150 us)")
    if "startup program" in results:
        goals.append(f"start-up {duration(results['startup program'].median - results['startup bare'].median)} "
                     f"over the bare window")
    if "4K" in sizes:
        n, _, samples = results["memory 4K plots"]
        at1000 = [m for c, m in samples if c >= 1000]
        peak = max(max(m["VmRSS"] for _, m in samples), samples[-1][1]["VmHWM"])
        goals.append(f"memory at 4K after 1000 plots {mib(at1000[0]['VmRSS']) if at1000 else '-'}, peak over 1 to "
                     f"{n} plots {mib(peak)} (goal <= 130 MiB both)")
    for g in goals:
        print("Goal: " + g)
    print("Run time: " + ", ".join(f"{k} {v:.0f} s" for k, v in times.items())
          + f", all {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    try:
        main()
    except BenchError as e:
        sys.exit(f"bench: {e}")
