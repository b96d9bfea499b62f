"""Where the time goes between the click and the pixels: a summary of a perf
profile that run_bench.py --perf FOLDER recorded of the program and the X
server during the plots over the plot before (RIPRENDI, then AVANTI, again
and again), one line a stage, as a share of all the samples of both
processes.

    /usr/bin/python3 bench/perf_summary.py FOLDER/perf-4K.data

Each sample goes to the first stage, in the order below, whose function is
on its call stack; the stacks are perf's DWARF unwinding (the program is a
Release build without debug information, so inlined helpers show as their
callers). Xvfb's and Qt's own functions are named by their exported
symbols only.
"""

import subprocess
import sys
from collections import Counter

# (process, stage, functions that put a sample there), first match wins.
STAGES = (
    ("program", "activation: Form4::Form_Activate (axes, sampling, dots into the image)", ("Form4::Form_Activate",)),
    ("program", "surface paint on an expose (SurfaceWidget::paintEvent, drawImage)",
     ("SurfaceWidget::paintEvent+expose",)),
    ("program", "surface paint on its own update (SurfaceWidget::paintEvent, drawImage)",
     ("SurfaceWidget::paintEvent",)),
    ("program", "controls' paint (buttons, labels, text boxes)", ("paintEvent",)),
    ("program", "backing store flush to the X server (put image)", ("QBackingStore::flush", "xcb_shm_put_image",
                                                                     "xcb_put_image")),
    ("program", "other expose and repaint bookkeeping", ("processExposeEvent", "QWidgetRepaintManager")),
    ("program", "mouse event handling and the window chain (show, raise, activate)",
     ("processMouseEvent", "Program::show", "processActivatedEvent", "processFocusWindowEvent")),
    ("program", "X event reading thread and waiting", ("QXcbEventQueue", "poll", "futex")),
    ("program", "other", ()),
    ("Xvfb", "image into the frame buffer (fbPutZImage: PutImage / ShmPutImage)", ("fbPutZImage", "fbPutImage")),
    ("Xvfb", "window contents copied (fbCopyArea, fbCopyWindow)", ("fbCopyArea", "fbCopyWindow", "fbCopyNtoN")),
    ("Xvfb", "background paint of exposed windows (miPaintWindow)", ("miPaintWindow",)),
    ("Xvfb", "other drawing (fb, pixman)", ("fbFill", "fbPolyFillRect", "pixman", "fbComposite")),
    ("Xvfb", "msync of the -fbdir frame buffer (the measuring method)", ("msync",)),
    ("Xvfb", "reading requests, events, the rest of dispatch", ()),
)


def classify(comm, frames):
    process = "Xvfb" if comm == "Xvfb" else "program"
    if process == "program" and comm == "QXcbEventQueue":
        return process, "X event reading thread and waiting"
    text = [f for f in frames]
    expose = any("processExposeEvent" in f for f in text)
    for proc, stage, keys in STAGES:
        if proc != process:
            continue
        if not keys:
            return proc, stage
        for key in keys:
            if key.endswith("+expose"):
                if expose and any(key[:-7] in f for f in text):
                    return proc, stage
            elif any(key in f for f in text):
                return proc, stage
    return process, "other"


def summarise(path):
    out = subprocess.run(["perf", "script", "-i", path, "-F", "comm,ip,sym"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    counts = Counter()
    total = 0
    comm, frames = None, []
    for line in out.splitlines() + [""]:
        if not line.strip():
            if comm is not None:
                counts[classify(comm, frames)] += 1
                total += 1
            comm, frames = None, []
            continue
        if comm is None:
            comm = line.split()[0]
        else:
            parts = line.split(None, 1)
            frames.append(parts[1] if len(parts) > 1 else parts[0])
    return counts, total


def main():
    for path in sys.argv[1:]:
        counts, total = summarise(path)
        print(f"{path}: {total} samples of the program and the X server")
        for process in ("program", "Xvfb"):
            share = sum(v for (p, _), v in counts.items() if p == process)
            print(f"  {process}: {100 * share / max(total, 1):.1f}%")
            for proc, stage, _ in STAGES:
                if proc == process and counts[(proc, stage)]:
                    print(f"    {100 * counts[(proc, stage)] / total:5.1f}%  {stage}")


if __name__ == "__main__":
    main()
