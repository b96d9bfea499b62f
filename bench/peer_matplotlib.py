"""The peer plot in matplotlib's mplot3d: a 3D scatter of the points the plot
window draws, on the Agg canvas of a 1920x1080 figure, timed per draw()
without any encoding.

    /usr/bin/python3 peer_matplotlib.py [--batches 5] [--draws 5]

The points are the plot window's for q = 30, m = 15, p = 30, alfa = beta =
45 on a surface of 200 x 110 units: the same 31 x 73 samples, each angle in
radians formed in single precision as the program forms it, the same box
test, the parabola's mirror points; the base level in black at 4 pixels,
the other levels in navy at 2 pixels. mplot3d has no oblique projection, so
the view is its own orthographic one at elevation 45 and azimuth 45 (the
model x axis runs down to the left and y down to the right, as with alfa =
beta = 45).

Two setups: "axis off" (only the scatter, the least work matplotlib can do
for it) and "default" (with mplot3d's panes, grid and ticks).

Prints, per figure: "points <figure> <count>", then for each setup and batch
"batch <figure> <setup> <seconds per draw>".
"""

import argparse
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

FIGURES = ("ellipse", "hyperbola", "parabola")
F32 = np.float32
P1 = F32(F32(3.1415927) / F32(180))
PQ, PM, PP = 30.0, 15.0, 30.0
CX, CY = 110.0, 55.0


def radians(degrees):
    """P1 times whole degrees, formed and rounded in single precision."""
    return np.asarray(P1 * np.asarray(degrees, dtype=F32), dtype=F32).astype(np.float64)


def points(figure):
    """The model points the plot window plots and whether each is on the base
    level, in the order the plot window plots them."""
    ca = np.cos(float(P1) * 45.0)
    sa = np.sin(float(P1) * 45.0)
    cb, sb = ca, sa
    levels = np.arange(0, 61, 2)
    sweeps = np.arange(0, 361, 5)
    si = np.sin(radians(levels))[:, None]
    a = radians(sweeps)[None, :]
    cj, sj, tj = np.cos(a), np.sin(a), np.tan(a)
    k = 1.0 - si
    z = np.broadcast_to(si * PP, (levels.size, sweeps.size))
    with np.errstate(divide="ignore", invalid="ignore"):
        if figure == "ellipse":
            taken = np.ones((levels.size, sweeps.size), dtype=bool)
            x = (k * PQ) * cj
            y = (k * PM) * sj
        elif figure == "hyperbola":
            taken = np.broadcast_to(cj >= 0.0, (levels.size, sweeps.size))
            x = (k * PQ) / cj
            y = (k * PM) * tj
        else:
            taken = np.broadcast_to(tj > 0.0, (levels.size, sweeps.size))
            x = (2.0 * PQ * k) / (tj * tj)
            y = (2.0 * PQ * k) / tj
    x = np.broadcast_to(x, taken.shape)
    y = np.broadcast_to(y, taken.shape)

    def inside(mx, my):
        m = -mx * ca + my * cb
        n = mx * sa + my * sb - z
        return (np.abs(m) <= CX) & (np.abs(n) <= CY)

    with np.errstate(invalid="ignore"):
        first = taken & inside(x, y)
        mirror = first & inside(x, -y) if figure == "parabola" else np.zeros_like(first)
    base = np.broadcast_to((levels == 0)[:, None], taken.shape)
    xs = np.concatenate([x[first], x[mirror]])
    ys = np.concatenate([y[first], -y[mirror]])
    zs = np.concatenate([z[first], z[mirror]])
    on_base = np.concatenate([base[first], base[mirror]])
    return xs, ys, zs, on_base


def make_figure(figure, setup):
    dpi = 100
    fig = plt.figure(figsize=(1920 / dpi, 1080 / dpi), dpi=dpi)
    ax = fig.add_subplot(projection="3d", proj_type="ortho")
    ax.view_init(elev=45, azim=45)
    xs, ys, zs, on_base = points(figure)
    # Marker areas in points squared for dots 4 and 2 pixels across.
    px = 72.0 / dpi
    ax.scatter(xs[on_base], ys[on_base], zs[on_base], s=(4 * px) ** 2, c="black", marker="o",
               linewidths=0, depthshade=False)
    ax.scatter(xs[~on_base], ys[~on_base], zs[~on_base], s=(2 * px) ** 2, c="#000080", marker="o",
               linewidths=0, depthshade=False)
    if setup == "axis off":
        ax.set_axis_off()
    return fig, xs.size


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batches", type=int, default=5)
    parser.add_argument("--draws", type=int, default=5)
    parser.add_argument("--save", help="write the first figure's picture here, to look at")
    args = parser.parse_args()

    for figure in FIGURES:
        for setup in ("axis off", "default"):
            fig, count = make_figure(figure, setup)
            if setup == "axis off":
                print(f"points {figure} {count}", flush=True)
            fig.canvas.draw()  # warm-up: fonts, caches
            if args.save and figure == FIGURES[0] and setup == "default":
                fig.savefig(args.save)
            for _ in range(args.batches):
                start = time.perf_counter()
                for _ in range(args.draws):
                    fig.canvas.draw()
                elapsed = time.perf_counter() - start
                print(f"batch {figure} {setup} {elapsed / args.draws:.9f}", flush=True)
            plt.close(fig)


if __name__ == "__main__":
    main()
