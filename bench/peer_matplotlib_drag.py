"""The peer of the drag: matplotlib's 3D axes (mplot3d) on its Qt canvas
(QtAgg, PyQt6 from Debian), in a maximised window titled "Peer matplotlib
3D", turned by its own mouse rotation: a motion with the first button held
turns the view. The model points are the plot window's: the 31 x 73 samples
of the truncated cone on the ellipse (q 30, m 15, p 30) that it plots at
alfa = beta = 45, the base level in black and the others in navy, with the
three axis lines; no depth shading, no antialiasing, no axis decoration.

    /usr/bin/python3 peer_matplotlib_drag.py [--plots N]

--plots N puts N such figures in the axes (each a scatter of its own, all
turned together: the axes turn as one). Esc puts the view back where it
started and draws, as Esc ends a drag in the program.
"""

import argparse
import os
import sys

os.environ.setdefault("QT_API", "pyqt6")
import matplotlib  # noqa: E402

matplotlib.use("QtAgg")
matplotlib.rcParams["toolbar"] = "None"
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

from peer_matplotlib import CA, CB, CX, CY, PM, PP, PQ, SA, SB, radians, LEVELS, SWEEPS  # noqa: E402

ELEV, AZIM = 30.0, -60.0


def model_points():
    """The model points (x, y, z) the plot window plots, and whether each
    lies on the base level."""
    si = np.sin(radians(LEVELS))[:, None]
    a = radians(SWEEPS)[None, :]
    cj, sj = np.cos(a), np.sin(a)
    k = 1.0 - si
    shape = (LEVELS.size, SWEEPS.size)
    x = np.broadcast_to((k * PQ) * cj, shape)
    y = np.broadcast_to((k * PM) * sj, shape)
    z = np.broadcast_to(si * PP, shape)
    m = -x * CA + y * CB
    n = x * SA + y * SB - z
    taken = (np.abs(m) <= CX) & (np.abs(n) <= CY)
    base = np.broadcast_to((LEVELS == 0)[:, None], shape)
    return x[taken], y[taken], z[taken], base[taken]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plots", type=int, default=1)
    args = parser.parse_args()

    dpi = 100
    px = 72.0 / dpi
    fig = plt.figure(dpi=dpi)
    fig.canvas.manager.set_window_title("Peer matplotlib 3D")
    ax = fig.add_axes([0, 0, 1, 1], projection="3d")
    ax.set_axis_off()
    ax.view_init(elev=ELEV, azim=AZIM)
    x, y, z, base = model_points()
    for (x0, y0, z0), (x1, y1, z1) in (((0, 0, 0), (CX, 0, 0)), ((0, 0, 0), (0, CY, 0)), ((0, 0, 0), (0, 0, 60))):
        ax.plot([x0, x1], [y0, y1], [z0, z1], color="black", linewidth=2 * px, antialiased=False)
    for i in range(args.plots):
        # Each figure a little turned about z, so that they do not all lie
        # on one another.
        t = np.radians(15.0 * i)
        xr, yr = x * np.cos(t) - y * np.sin(t), x * np.sin(t) + y * np.cos(t)
        ax.scatter(xr[base], yr[base], z[base], s=(5.5 * px) ** 2, c="black", marker="o", linewidths=0,
                   antialiased=False, depthshade=False)
        ax.scatter(xr[~base], yr[~base], z[~base], s=(3.6 * px) ** 2, c="#000080", marker="o", linewidths=0,
                   antialiased=False, depthshade=False)
    ax.set_box_aspect((1, 1, 1))
    print(f"points {len(x) * args.plots}", flush=True)

    def on_key(event):
        if event.key == "escape":
            ax.view_init(elev=ELEV, azim=AZIM)
            fig.canvas.draw()

    fig.canvas.mpl_connect("key_press_event", on_key)
    fig.canvas.manager.window.showMaximized()
    plt.show()
    return 0


if __name__ == "__main__":
    sys.exit(main())
