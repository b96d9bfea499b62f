"""The lessons' and undo's figures for run_bench.py: a lesson of 100 plots
opened and undo and redo with 20 plots offscreen (bench_lesson), and the
click to pixels of Ctrl+Z and Ctrl+Y with 20 plots on the surface under
Xvfb, the program started with a lesson of 19 plots and one more plotted
by AVANTI.

Each function takes run_bench's module (`h`) for its shared helpers."""

import json
import os

LESSON_PLOTS = 19
FIGURE_NAMES = ("Ellisse", "Iperbole", "Parabola")


def offscreen_events(h, build, events):
    """(kind, screen) -> Figure, kind open, read, undo or redo, and open, undo
    and redo of identical plots ("-identical")."""
    load = os.getloadavg()[0]
    out, seconds = h.run([os.path.join(build, "bench", "bench_lesson"), str(events)], "bench_lesson")
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) > 2 and parts[0] in ("open", "open-identical", "read", "undo", "redo", "undo-identical",
                                           "redo-identical"):
            figures[(parts[0], parts[1])] = h.Figure([int(v) * 1e-9 for v in parts[2:]],
                                                     [load, os.getloadavg()[0]])
    return figures, seconds


def write_lesson(path, plots):
    """A lesson of varied plots: the figures and colours in turn (colours 1
    to 7, as AVANTI gives them), q, m, p, alfa and beta stepping."""
    lesson = {
        "formato": "cono-assonometria-lezione",
        "versione": 1,
        "disegni": [{"figura": FIGURE_NAMES[i % 3], "q": 20 + i % 17, "m": 13 + i % 5, "p": 28 + i % 5,
                     "alfa": 30 + i % 31, "beta": 40 + i % 11, "colore": 1 + i % 7} for i in range(plots)],
    }
    with open(path, "w", encoding="utf-8") as f:
        json.dump(lesson, f)
    return 1 + (plots - 1) % 7


def measure_key(h, x, screen, pids, keys, expected, evict, events):
    """One measured key press, as run_bench's measure_event for a click."""
    h.wait_idle(pids + x.server_pids(screen))
    expected = [p for p in expected if x.pixel(screen, p[0], p[1]) != p[2]]
    if not expected:
        events.failed += 1
        return False
    own0, x0 = h.run_time_ns(pids), h.run_time_ns(x.server_pids(screen))
    text = " ".join(f"{px} {py} {c}" for px, py, c in expected)
    answer = x.probe(f"measurekey {screen} 2000 {1 if evict else 0} {keys} {len(expected)} {text}", timeout=12)
    h.wait_idle(pids + x.server_pids(screen))
    own1, x1 = h.run_time_ns(pids), h.run_time_ns(x.server_pids(screen))
    events.loads.append(os.getloadavg()[0])
    if not answer.startswith("ok"):
        events.failed += 1
        return False
    values = [int(v) * 1e-9 for v in answer.split()[1:]]
    events.first.append(min(values[2:]))
    events.all.append(max(values[2:]))
    events.cpu.append((own1 - own0) * 1e-9)
    events.xcpu.append((x1 - x0) * 1e-9)
    return True


def undo_clicks(h, x, build, size, events, results):
    """Ctrl+Z and Ctrl+Y in the plot window with 20 plots on the surface:
    from the key press to the probes showing the 19 plots again, and the
    20th again."""
    path = os.path.join(x.dir, "lezione.cono")
    last = write_lesson(path, LESSON_PLOTS)
    program = os.path.join(build, "src", "cono-assonometria")
    ours = x.start_program(0, [program, path], h.PROGRAM_ENV)
    own = [ours.pid]
    f1 = x.client(0, "Form1", maximised=False)
    h.wait_idle(own, 60)
    x.click(0, *h.at(f1, h.FORM1_AVANTI))
    f2 = x.client(0, "Form2")
    h.wait_idle(own, 60)
    x.click(0, *h.at(f2, h.FORM2_RIGHT_ARROW))
    h.wait_idle(own, 40)
    x.click(0, *h.at(f2, h.FORM2_OK))
    f4 = x.client(0, "Form4")
    h.wait_idle(own, 60)
    snap = os.path.join(x.dir, "form4-19.raw")
    x.probe(f"snap 0 {f4[0]} {f4[1]} {f4[2]} {f4[3]} {snap}")
    # The 20th plot: RIPRENDI, then AVANTI on the lesson's last values, in
    # the colour after the lesson's last.
    x.click(0, *h.at(f4, h.FORM4_RIPRENDI))
    f3 = x.client(0, "Form3")
    h.wait_idle(own, 60)
    x.click(0, *h.at(f3, h.FORM3_AVANTI))
    h.wait_idle(own, 60)
    colour = h.PLOT_COLOURS[(0 if last > 6 else last) % len(h.PLOT_COLOURS)]
    v = x.probe(f"changed 0 {f4[0]} {f4[1]} {f4[2]} {f4[3]} {snap} {colour}").split()
    if int(v[1]) == 0:
        raise h.BenchError("the 20th plot drew nothing new over the lesson")
    probes = sorted(set((int(v[i]), int(v[i + 1])) for i in range(2, 10, 2)))
    under = h.read_snap(snap, f4, probes)
    x.probe(f"activate {x.window_id(0, 'Form4')} 0")
    x.probe(f"move 0 {f4[0] + f4[2] // 2} {f4[1] + f4[3] - 5}")
    h.wait_idle(own, 60)
    undo = {"hot": h.Events(), "cold": h.Events()}
    redo = {"hot": h.Events(), "cold": h.Events()}
    for i in range(events):
        for cold in ((False, True) if i % 2 == 0 else (True, False)):
            c = "cold" if cold else "hot"
            measure_key(h, x, 0, own, "Control_L+z", [(px, py, u) for (px, py), u in zip(probes, under)], cold,
                        undo[c])
            measure_key(h, x, 0, own, "Control_L+y", [(px, py, colour) for px, py in probes], cold, redo[c])
    for c in ("hot", "cold"):
        results[f"undo {size} {c}"] = undo[c]
        results[f"redo {size} {c}"] = redo[c]


def table(h, t, results, offscreen, sizes):
    for size in sizes:
        if f"undo {size} hot" not in results:
            continue
        t.section(f"Undo at {size} (Xvfb + openbox), 20 plots on the surface: from the key press to the last "
                  f"probe pixel in the frame buffer")
        for c in ("hot", "cold"):
            avanti = results.get(f"plot {size} overlay {c}")
            for kind, what in (("undo", "Ctrl+Z: the 20th plot taken back, the 19 varied others drawn again"),
                               ("redo", "Ctrl+Y: the 20th plot again")):
                e = results[f"{kind} {size} {c}"]
                note = (f"CPU/event: program {h.duration(h.med(e.cpu))}, X server + openbox "
                        f"{h.duration(h.med(e.xcpu))}")
                if avanti and avanti.all and e.all:
                    note += f"; AVANTI over the plot before p50 {h.duration(avanti.figure().median)}"
                t.events(f"  {what}, {c}", e.figure(), note)
    if offscreen:
        t.section("Lessons and undo offscreen (bench_lesson), event by event, the paint left out: no figure on X")
        rows = (("open", "a lesson of 100 varied plots opened (read, checked, drawn)"),
                ("open-identical", "a lesson of 100 identical plots opened"),
                ("read", "the varied lesson's file read and checked alone"),
                ("undo", "undo of the last of 20 varied plots (19 drawn again)"),
                ("redo", "redo of it (one plot drawn)"),
                ("undo-identical", "undo of the last of 20 plots at the same angles and sizes, the figures in turn"),
                ("redo-identical", "redo of it"))
        for screen in ("1080p", "4K"):
            for kind, what in rows:
                if (kind, screen) in offscreen:
                    t.events(f"  offscreen {screen}: {what}", offscreen[(kind, screen)])
