"""The figure saved after many overlaid plots, in every format the program
writes, at 20 and at 1000 plots: the save's time, the process's resident
memory before the save and at its peak during it, and the file's size; and
how long pdfLaTeX takes to compile the 20-plot TikZ figure in a minimal
document. bench/README.md says what each figure leaves out.

    /usr/bin/python3 bench/run_export_bench.py <release build directory>
        [--plots 20,1000] [--repeat 3] [--identical]

Each figure is the median of --repeat runs, each in a process of its own
(bench_export). The plots are varied (the figures in turn, q, m, p, alfa
and beta stepping: no two alike, the worst case for a figure that keeps a
dot once); --identical overlays one plot instead (the merging of repeats).
--varied, the default, is still taken.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FORMATS = ("png", "svg", "pdf", "tex")
DOCUMENT = r"""\documentclass{article}
\usepackage{tikz}
\pagestyle{empty}
\begin{document}
\input{figura.tex}
\end{document}
"""


def one(binary, fmt, plots, folder, varied):
    target = os.path.join(folder, f"figura.{fmt}")
    if os.path.exists(target):
        os.remove(target)
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen:configfile=" + os.path.join(HERE, "screens.json"))
    args = [binary, fmt, str(plots), target, "varied" if varied else "identical"]
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.stdout.close()
    if status != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({status})")
    import json
    result = json.loads(out.strip().splitlines()[-1])
    result["process_peak_kib"] = usage.ru_maxrss
    return result, target


def pdflatex(folder):
    with open(os.path.join(folder, "scheda.tex"), "w") as f:
        f.write(DOCUMENT)
    start = time.monotonic()
    done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "scheda.tex"],
                          cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    took = time.monotonic() - start
    return took if done.returncode == 0 else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--plots", default="20,1000")
    parser.add_argument("--repeat", type=int, default=3)
    # Varied plots are the default; --varied is still taken, and --identical
    # gives overlays of one plot (the merging of repeats).
    parser.add_argument("--varied", action="store_true")
    parser.add_argument("--identical", action="store_true")
    a = parser.parse_args()
    binary = os.path.join(a.build, "bench", "bench_export")
    if not os.path.exists(binary):
        sys.exit(f"export bench: {binary} is not built")
    counts = [int(n) for n in a.plots.split(",")]
    a.varied = not a.identical
    kind = ("varied plots: the figures, q, m, p, alfa and beta all changing" if a.varied
            else "identical plots: overlays of one plot")
    print(f"Figure saved from the plot window at 1080p ({kind}); median of {a.repeat} runs")
    print(f"{'format':<7}{'plots':>6}{'save s':>9}{'RSS before MiB':>16}{'peak in save MiB':>18}"
          f"{'process peak MiB':>18}{'file bytes':>14}")
    with tempfile.TemporaryDirectory() as folder:
        latex = {}
        for plots in counts:
            for fmt in FORMATS:
                runs = []
                for _ in range(a.repeat):
                    result, target = one(binary, fmt, plots, folder, a.varied)
                    if not result.get("written"):
                        break
                    runs.append(result)
                if not runs:
                    print(f"{fmt:<7}{plots:>6}   (not written by this build)")
                    continue
                med = lambda key: statistics.median(r[key] for r in runs)
                print(f"{fmt:<7}{plots:>6}{med('seconds'):>9.3f}{med('rss_before_kib') / 1024:>16.1f}"
                      f"{med('peak_kib') / 1024:>18.1f}{med('process_peak_kib') / 1024:>18.1f}"
                      f"{int(med('bytes')):>14}")
                if fmt == "tex" and plots == counts[0] and shutil.which("pdflatex"):
                    times = [pdflatex(folder) for _ in range(a.repeat)]
                    latex[plots] = (statistics.median(t for t in times if t is not None)
                                    if all(t is not None for t in times) else None)
        for plots, took in latex.items():
            text = f"{took:.2f} s" if took is not None else "failed"
            print(f"pdflatex of the {plots}-plot TikZ figure in a minimal document: {text}")


if __name__ == "__main__":
    main()
