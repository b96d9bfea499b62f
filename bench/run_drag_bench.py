"""Drag to turn, from outside: on a private X server (Xvfb + openbox, as the
clicks are measured), the time from each synthetic pointer motion (XTest,
the first button held) to its pixels in the frame buffer, at 1080p and 4K,
with 1 and with 20 plots on the plot window's surface, and the same for
matplotlib's 3D axes turned by its own mouse rotation (bench/README.md).

    /usr/bin/python3 bench/run_drag_bench.py <build> [--quick] [--sizes 1080p,4K] [--motions N]

Each drag runs twice from the same start. The first time, after each
motion, once the screen is still, the pixels that took the turned figure's
colour or the background's since the motion before are found, and of each
colour the topmost, bottommost, leftmost and rightmost become that
motion's probes: a frame shows them only when it is the new frame. Esc
then puts the view back (in the program it ends the drag; the peer's Esc
is bound to the same), and the button is released. The second time each
motion is measured: once the program and the X server are idle, the clock
is read, the motion sent, and the frame buffer watched until every probe
of that motion shows its colour.
"""

import argparse
import os
import signal
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from run_bench import (FORM1_AVANTI, FORM2_OK, FORM2_RIGHT_ARROW, FORM3_AVANTI, FORM3_ELLIPSE,  # noqa: E402
                       FORM4_RIPRENDI, HERE, PLOT_COLOURS, PROGRAM_ENV, SIZES, BenchError, Events, Session, Table,
                       at, duration, say, wait_idle)

NAVY = PLOT_COLOURS[0]
# Text6, alfa, in the parameter window (twips / 15).
FORM3_ALFA = (260, 136)
PLOTS = (1, 20)


def drag_points(start, motions):
    """Right in steps of 8 pixels (2 degrees of alfa each), then down."""
    half = motions // 2
    points = []
    for k in range(1, motions + 1):
        if k <= half:
            points.append((start[0] + 8 * k, start[1]))
        else:
            points.append((start[0] + 8 * half, start[1] + 8 * (k - half)))
    return points


def type_alfa(x, screen, f3, degrees):
    x.click(screen, *at(f3, FORM3_ALFA))
    x.probe(f"key {screen} End")
    for _ in range(6):
        x.probe(f"key {screen} BackSpace")
    for digit in str(degrees):
        x.probe(f"key {screen} {digit}")


def program_with_plots(x, build, screen, plots):
    """The program on the screen, through the calibration to the plot window
    with the plots drawn: the ellipse's cone, alfa 45 for the last and
    other longitudes before it, so that the others lie around it."""
    proc = x.start_program(screen, [os.path.join(build, "src", "cono-assonometria")], PROGRAM_ENV)
    own = [proc.pid]
    f1 = x.client(screen, "Form1", maximised=False)
    wait_idle(own, 60)
    x.click(screen, *at(f1, FORM1_AVANTI))
    f2 = x.client(screen, "Form2")
    wait_idle(own, 60)
    x.click(screen, *at(f2, FORM2_RIGHT_ARROW))
    wait_idle(own, 40)
    x.click(screen, *at(f2, FORM2_OK))
    f3 = x.client(screen, "Form3")
    wait_idle(own, 60)
    x.click(screen, *at(f3, FORM3_ELLIPSE))
    wait_idle(own, 40)
    f4 = None
    for i in range(plots):
        alfa = 45 if i == plots - 1 else (60 + 15 * i) % 360
        type_alfa(x, screen, f3, alfa)
        wait_idle(own, 40)
        x.click(screen, *at(f3, FORM3_AVANTI))
        if f4 is None:
            f4 = x.client(screen, "Form4")
        wait_idle(own, 60)
        if i < plots - 1:
            x.click(screen, *at(f4, FORM4_RIPRENDI))
            wait_idle(own, 60)
    x.quiet(screen, f4, 60)
    return proc, f4


class Dragged:
    """One window turned by drags: where the drag starts, the colours of
    the figure and of the background, its processes."""

    def __init__(self, x, screen, rect, pids, start, colours):
        self.x, self.screen, self.rect, self.pids, self.start, self.colours = x, screen, rect, pids, start, colours

    def press(self):
        # The pointer is put on the screen first as a click puts it: a
        # motion over XTest to another screen only moves it there.
        self.x.probe(f"move {self.screen} {self.start[0]} {self.start[1]}")
        self.x.probe(f"down {self.screen} {self.start[0]} {self.start[1]}")

    def idle(self):
        wait_idle(self.pids + self.x.server_pids(self.screen))

    def back(self):
        self.x.probe(f"key {self.screen} Escape")
        self.x.probe(f"up {self.screen}")
        self.x.quiet(self.screen, self.rect, 60)

    def calibrate(self, points, folder):
        """Each motion's probes: the pixels that take a colour in its frame."""
        x, s, (rx, ry, rw, rh) = self.x, self.screen, self.rect
        snap = os.path.join(folder, f"drag-{s}.raw")
        x.probe(f"snap {s} {rx} {ry} {rw} {rh} {snap}")
        self.press()
        self.idle()
        x.quiet(s, self.rect, 60)
        frames = []
        for px, py in points:
            x.probe(f"drag {s} {px} {py} 2000 0 0")
            # Once the target has drawn (a slow one keeps the screen still
            # while it draws) and the screen has settled.
            self.idle()
            x.quiet(s, self.rect, 60)
            probes = []
            for colour in self.colours:
                v = x.probe(f"changed {s} {rx} {ry} {rw} {rh} {snap} {colour}").split()
                if int(v[1]) > 0:
                    probes += sorted(set((int(v[i]), int(v[i + 1]), colour) for i in range(2, 10, 2)))
            frames.append(probes)
            x.probe(f"snap {s} {rx} {ry} {rw} {rh} {snap}")
        self.back()
        return frames

    def measure(self, points, frames, events):
        x, s = self.x, self.screen
        self.press()
        x.quiet(s, self.rect, 60)
        for (px, py), probes in zip(points, frames):
            self.idle()
            if not probes:
                x.probe(f"drag {s} {px} {py} 2000 0 0")
                events.failed += 1
                continue
            text = " ".join(f"{a} {b} {c}" for a, b, c in probes)
            answer = x.probe(f"drag {s} {px} {py} 2000 0 {len(probes)} {text}", timeout=15)
            if not answer.startswith("ok"):
                events.failed += 1
                continue
            values = [int(v) * 1e-9 for v in answer.split()[1:]]
            events.first.append(values[0])
            events.all.append(values[1])
            events.loads.append(os.getloadavg()[0])
        self.back()


def drag_phase(x, build, size, motions, repeats, results, folder):
    w, h = SIZES[size]
    targets = {}
    for screen, plots in enumerate(PLOTS):
        proc, f4 = program_with_plots(x, build, screen, plots)
        background = x.pixel(screen, f4[0] + f4[2] - 3, f4[1] + f4[3] // 2)
        start = (f4[0] + f4[2] // 2 - 8 * (motions // 4), f4[1] + f4[3] // 2 - 8 * (motions // 4))
        # The turned plot's level colour: the colours go round the seven.
        colour = PLOT_COLOURS[(plots - 1) % len(PLOT_COLOURS)]
        targets[f"ours {plots}"] = Dragged(x, screen, f4, [proc.pid], start, [colour, background])
    for screen, plots in ((2, 1), (3, 20)):
        mpl = x._spawn(["/usr/bin/python3", os.path.join(HERE, "peer_matplotlib_drag.py"), "--plots", str(plots)],
                       env=dict(x.env, DISPLAY=f"{x.display}.{screen}", QT_QPA_PLATFORM="xcb"),
                       stdin=subprocess_devnull(), stdout=subprocess_devnull(), stderr=subprocess_devnull())
        m = x.client(screen, "Peer matplotlib 3D")
        wait_idle([mpl.pid], 100, timeout=20)
        x.quiet(screen, m, 100, 20000)
        start = (m[0] + m[2] // 2 - 8 * (motions // 4), m[1] + m[3] // 2 - 8 * (motions // 4))
        targets[f"matplotlib {plots}"] = Dragged(x, screen, m, [mpl.pid], start, [NAVY, "ffffff"])
    for name, t in targets.items():
        say(f"{size}: drags over {name} ...")
        points = drag_points(t.start, motions)
        frames = t.calibrate(points, folder)
        if os.environ.get("CONO_DRAG_DEBUG"):
            say(f"{name}: probes per frame {[len(f) for f in frames]}")
        events = results.setdefault(f"drag {size} {name}", Events())
        for _ in range(repeats):
            t.measure(points, frames, events)
        results[f"drag {size} {name} probes"] = sum(len(f) for f in frames) / max(1, len(frames))


def subprocess_devnull():
    return open(os.devnull, "r+b")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--motions", type=int)
    parser.add_argument("--sizes", default="1080p,4K")
    args = parser.parse_args()
    motions, repeats = (60, 3) if not args.quick else (12, 1)
    if args.motions:
        motions = args.motions
    sizes = [s for s in args.sizes.split(",") if s in SIZES]

    def too_long(*_):
        raise BenchError("the drag benchmarks took longer than 10 minutes")
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(600)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("bench: stopped"))

    started = time.monotonic()
    results = {}
    with tempfile.TemporaryDirectory(prefix="cono-drag-") as work:
        for size in sizes:
            w, h = SIZES[size]
            say(f"{size}: Xvfb with four {w}x{h} screens, openbox on each ...")
            with Session(args.build, [(w, h)] * 4) as x:
                drag_phase(x, args.build, size, motions, repeats, results, work)

    print()
    print(f"Drag to turn: {motions} motions a drag, {repeats} drags of each; every motion hot")
    t = Table()
    for size in sizes:
        t.section(f"Pointer motion to pixels at {size} (Xvfb + openbox): from the synthetic motion, button 1 held, "
                  f"to the last probe of its frame in the frame buffer")
        for name, what in (("ours 1", "ours, the last of 1 plot turned"),
                           ("ours 20", "ours, the last of 20 plots turned over the other 19"),
                           ("matplotlib 1", "peer: matplotlib 3D axes, 1 figure, its mouse rotation"),
                           ("matplotlib 20", "peer: matplotlib 3D axes, 20 figures, its mouse rotation")):
            e = results.get(f"drag {size} {name}", Events())
            mine = results.get(f"drag {size} ours {name.split()[-1]}", Events())
            note = f"first probe p50 {duration(e.figure('first').median)}" if e.first else ""
            if name.startswith("matplotlib") and e.all and mine.all:
                note += f"; {e.figure().median / mine.figure().median:.1f}x ours (p50)"
            t.events(f"  {what}", e.figure(), note)
    t.print()
    print()
    if "4K" in sizes:
        f = results[f"drag 4K ours 20"].figure()
        print(f"Goal: drag motion to pixels at 4K with 20 plots p99 {duration(f.pct(99))} (goal < 16 ms), "
              f"p50 {duration(f.median)}")
    print(f"Run time: {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    try:
        main()
    except BenchError as e:
        sys.exit(f"bench: {e}")
