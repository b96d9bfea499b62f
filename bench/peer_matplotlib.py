"""The peer plot in matplotlib on its Qt canvas (QtAgg, with PyQt6 from
Debian), in a maximised window titled "Peer matplotlib": the points the
plot window draws, as a 2D scatter of the projected points over the three
axis lines, one axes filling the window, no toolbar, no axis decoration.

    /usr/bin/python3 peer_matplotlib.py [--figure ellipse]

Each press of the mouse's first button on the canvas does what the plot
window does at AVANTI after RIPRENDI: samples and projects the 31 x 73
points again (numpy; each angle in radians formed in single precision as the
program forms it, the same box test, the parabola's mirror points), sets
them into the scatter in the next of the seven plot colours (navy first),
the base level in black, and calls the canvas's draw(); Qt then paints the
window when the handler returns. The dots are drawn without antialiasing,
4 pixels across on the base level and 2 on the others, like the program's.

Prints "points <count>" once, then after each press "draw <seconds>": the
time of the handler (sampling, projection, draw()), for the table's
component figure.
"""

import argparse
import os
import sys
import time

os.environ.setdefault("QT_API", "pyqt6")
import matplotlib  # noqa: E402

matplotlib.use("QtAgg")
matplotlib.rcParams["toolbar"] = "None"
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

FIGURES = ("ellipse", "hyperbola", "parabola")
COLOURS = ("#000080", "#008000", "#008080", "#800000", "#800080", "#808000", "#c0c0c0")
F32 = np.float32
P1 = F32(F32(3.1415927) / F32(180))
PQ, PM, PP = 30.0, 15.0, 30.0
CX, CY = 110.0, 55.0
CA = np.cos(float(P1) * 45.0)
SA = np.sin(float(P1) * 45.0)
CB, SB = CA, SA


def radians(degrees):
    """P1 times whole degrees, formed and rounded in single precision."""
    return np.asarray(P1 * np.asarray(degrees, dtype=F32), dtype=F32).astype(np.float64)


LEVELS = np.arange(0, 61, 2)
SWEEPS = np.arange(0, 361, 5)


def surface_points(figure):
    """The surface positions the plot window plots and whether each is on
    the base level."""
    si = np.sin(radians(LEVELS))[:, None]
    a = radians(SWEEPS)[None, :]
    cj, sj, tj = np.cos(a), np.sin(a), np.tan(a)
    k = 1.0 - si
    shape = (LEVELS.size, SWEEPS.size)
    z = np.broadcast_to(si * PP, shape)
    with np.errstate(divide="ignore", invalid="ignore"):
        if figure == "ellipse":
            taken = np.ones(shape, dtype=bool)
            x = (k * PQ) * cj
            y = (k * PM) * sj
        elif figure == "hyperbola":
            taken = np.broadcast_to(cj >= 0.0, shape)
            x = (k * PQ) / cj
            y = (k * PM) * tj
        else:
            taken = np.broadcast_to(tj > 0.0, shape)
            x = (2.0 * PQ * k) / (tj * tj)
            y = (2.0 * PQ * k) / tj
        x = np.broadcast_to(x, shape)
        y = np.broadcast_to(y, shape)
        m1 = -x * CA + y * CB
        n1 = x * SA + y * SB - z
        m2 = -x * CA - y * CB
        n2 = x * SA - y * SB - z
        first = taken & (np.abs(m1) <= CX) & (np.abs(n1) <= CY)
        if figure == "parabola":
            mirror = first & (np.abs(m2) <= CX) & (np.abs(n2) <= CY)
        else:
            mirror = np.zeros(shape, dtype=bool)
    base = np.broadcast_to((LEVELS == 0)[:, None], shape)
    u = np.concatenate([CX + m1[first], CX + m2[mirror]])
    v = np.concatenate([CY + n1[first], CY + n2[mirror]])
    on_base = np.concatenate([base[first], base[mirror]])
    return np.column_stack([u, v]), on_base


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--figure", choices=FIGURES, default="ellipse")
    args = parser.parse_args()

    dpi = 100
    fig = plt.figure(dpi=dpi)
    fig.canvas.manager.set_window_title("Peer matplotlib")
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ax.set_xlim(0, 200)
    ax.set_ylim(110, 0)
    px = 72.0 / dpi  # points per pixel
    am, an = -CX * CA + CY * CB, CX * SA + CY * SB
    for (x0, y0), (x1, y1) in (((CX, 0), (CX, CY)), ((CX, CY), (CX + am, CY + an)),
                               ((CX, CY), (CX + an, CY + am))):
        ax.plot([x0, x1], [y0, y1], color="black", linewidth=2 * px, antialiased=False)
    state = {"colour": 0}

    def scatters():
        points, on_base = surface_points(args.figure)
        return points[on_base], points[~on_base]

    base_points, level_points = scatters()
    base = ax.scatter(base_points[:, 0], base_points[:, 1], s=(5.5 * px) ** 2, c="black", marker="o",
                      linewidths=0, antialiased=False)
    levels = ax.scatter(level_points[:, 0], level_points[:, 1], s=(3.6 * px) ** 2, c=COLOURS[0], marker="o",
                        linewidths=0, antialiased=False)
    print(f"points {len(base_points) + len(level_points)}", flush=True)

    def on_press(event):
        if event.button != 1:
            return
        start = time.perf_counter()
        state["colour"] = (state["colour"] + 1) % len(COLOURS)
        base_points, level_points = scatters()
        base.set_offsets(base_points)
        levels.set_offsets(level_points)
        levels.set_facecolor(COLOURS[state["colour"]])
        fig.canvas.draw()
        print(f"draw {time.perf_counter() - start:.9f}", flush=True)

    fig.canvas.mpl_connect("button_press_event", on_press)
    fig.canvas.manager.window.showMaximized()
    plt.show()
    return 0


if __name__ == "__main__":
    sys.exit(main())
