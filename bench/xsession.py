"""A private X server for the benchmarks: Xvfb with one or more screens, each
with its frame buffer in a file on a tmpfs folder (-fbdir) and its own
openbox, and bench_xprobe connected to it. Started and stopped by the
benchmark itself; everything it starts is ended by process id, passed or
failed, and every wait has a time limit.

    with XSession(build, [(1920, 1080)]) as x:
        x.probe("find 0 Form1")
"""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time


class BenchError(RuntimeError):
    pass


def tmpfs_folder():
    """A folder on a memory file system: /dev/shm when it is one, else the
    runtime directory, else the temporary folder (said in the table)."""
    mounts = {}
    try:
        with open("/proc/mounts") as f:
            for line in f:
                parts = line.split()
                mounts[parts[1]] = parts[2]
    except OSError:
        pass
    for path in ("/dev/shm", os.environ.get("XDG_RUNTIME_DIR", ""), "/run/user/%d" % os.getuid()):
        if path and mounts.get(path) == "tmpfs" and os.access(path, os.W_OK):
            return path, True
    return tempfile.gettempdir(), False


class XSession:
    def __init__(self, build, screens, log=None, extra=()):
        self.extra = list(extra)
        self.build = build
        self.screens = screens
        self.log = log
        self.pids = []
        self.display = None
        self.driver = None
        base, self.on_tmpfs = tmpfs_folder()
        self.dir = tempfile.mkdtemp(prefix="cono-bench-x-", dir=base)
        self.runtime = os.path.join(self.dir, "runtime")
        os.mkdir(self.runtime, 0o700)

    # The X server, the window managers, the driver.
    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _spawn(self, argv, env=None, **kwargs):
        p = subprocess.Popen(argv, env=env, start_new_session=True, **kwargs)
        self.pids.append(p)
        return p

    def _start(self):
        read, write = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset", "-dpi", "96"] + self.extra + [
                "-fbdir", self.dir]
        for n, (w, h) in enumerate(self.screens):
            argv += ["-screen", str(n), f"{w}x{h}x24"]
        xlog = open(os.path.join(self.dir, "xvfb.log"), "w")
        self.xvfb = self._spawn(argv, stdout=xlog, stderr=xlog, pass_fds=(write,))
        os.close(write)
        text = b""
        limit = time.monotonic() + 20
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([read], [], [], max(0.0, limit - time.monotonic()))
            if not ready:
                os.close(read)
                raise BenchError("Xvfb did not report a display within 20 s")
            chunk = os.read(read, 64)
            if not chunk:
                os.close(read)
                raise BenchError("Xvfb ended at start: " + open(os.path.join(self.dir, "xvfb.log")).read()[-500:])
            text += chunk
        os.close(read)
        self.display = ":" + text.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.openbox = []
        for n in range(len(self.screens)):
            env = dict(self.env, DISPLAY=f"{self.display}.{n}")
            olog = open(os.path.join(self.dir, f"openbox{n}.log"), "w")
            self.openbox.append(self._spawn(["openbox"], env=env, stdout=olog, stderr=olog).pid)
        for n in range(len(self.screens)):
            self.wait(lambda: b"window id" in subprocess.run(
                ["xprop", "-display", f"{self.display}.{n}", "-root", "_NET_SUPPORTING_WM_CHECK"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout, 20, f"openbox on screen {n}")
        self.driver = self._spawn([os.path.join(self.build, "bench", "bench_xprobe")], env=self.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        for n in range(len(self.screens)):
            w, h = self.screens[n]
            answer = self.probe(f"fb {n} {os.path.join(self.dir, f'Xvfb_screen{n}')}")
            if answer != f"ok {w} {h}":
                raise BenchError(f"frame buffer of screen {n}: {answer}")
        for name in ("XDG_RUNTIME_DIR",):
            self.probe(f"setenv {name} {self.runtime}")

    def close(self):
        if self.driver and self.driver.poll() is None:
            try:
                self.driver.stdin.write("quit\n")
                self.driver.stdin.flush()
            except OSError:
                pass
        for p in reversed(self.pids):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except OSError:
                    pass
        limit = time.monotonic() + 3
        for p in reversed(self.pids):
            try:
                p.wait(max(0.1, limit - time.monotonic()))
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except OSError:
                    pass
                p.wait()
        self.pids = []
        shutil.rmtree(self.dir, ignore_errors=True)

    # Talking to the driver.
    def probe(self, command, timeout=30.0):
        self.driver.stdin.write(command + "\n")
        self.driver.stdin.flush()
        ready, _, _ = select.select([self.driver.stdout], [], [], timeout)
        if not ready:
            raise BenchError(f"bench_xprobe did not answer '{command[:60]}' within {timeout:.0f} s")
        answer = self.driver.stdout.readline().strip()
        if not answer:
            raise BenchError(f"bench_xprobe ended on '{command[:60]}'")
        if answer.startswith("error"):
            raise BenchError(f"bench_xprobe: {answer} (for '{command[:60]}')")
        return answer

    def wait(self, condition, seconds, what):
        limit = time.monotonic() + seconds
        while True:
            if condition():
                return
            if time.monotonic() > limit:
                raise BenchError(f"{what}: not within {seconds} s")
            time.sleep(0.02)

    def window(self, screen, title, seconds=20):
        """(x, y, w, h) of the client area of the shown window of the title."""
        found = []

        def look():
            answer = self.probe(f"find {screen} {title}")
            if answer.startswith("win"):
                found[:] = [int(v) for v in answer.split()[2:]]
                return True
            return False

        self.wait(look, seconds, f"window {title}")
        return tuple(found)

    def window_id(self, screen, title, seconds=20):
        self.window(screen, title, seconds)
        return int(self.probe(f"find {screen} {title}").split()[1])

    def settled_window(self, screen, title, min_width=0, seconds=20):
        """The window's client area once its size stops changing (a window
        shown maximised gets its size from the window manager later)."""
        limit = time.monotonic() + seconds
        last = None
        while True:
            g = self.window(screen, title, seconds)
            if g == last and g[2] >= min_width:
                return g
            if time.monotonic() > limit:
                raise BenchError(f"window {title} did not settle ({g})")
            last = g
            time.sleep(0.1)

    def quiet(self, screen, rect, quiet_ms=40, timeout_ms=5000):
        x, y, w, h = rect
        return self.probe(f"quiet {screen} {x} {y} {w} {h} {quiet_ms} {timeout_ms}") == "ok"

    def click(self, screen, x, y):
        self.probe(f"click {screen} {x} {y}")

    def pixel(self, screen, x, y):
        return self.probe(f"pixel {screen} {x} {y}").split()[1]

    def extremes(self, screen, rect, colour):
        x, y, w, h = rect
        v = self.probe(f"extremes {screen} {x} {y} {w} {h} {colour}").split()
        count = int(v[1])
        points = [(int(v[i]), int(v[i + 1])) for i in range(2, 10, 2)]
        return count, points

    def wait_pixels(self, screen, probes, timeout_ms=10000, equal=True):
        text = " ".join(f"{x} {y} {c}" for x, y, c in probes)
        answer = self.probe(f"{'wait' if equal else 'away'} {screen} {timeout_ms} {len(probes)} {text}",
                            timeout=timeout_ms / 1000 + 10)
        return answer.startswith("ok")

    def chain(self, screen, steps, evict, timeout_ms=5000):
        """Presses one after the other, each as soon as the pixels of the one
        before are right: steps are ((x, y), probes); the seconds from the
        first press to the end of each step, or None."""
        text = " ".join(f"{x} {y} {len(probes)} " + " ".join(f"{px} {py} {c}" for px, py, c in probes)
                        for (x, y), probes in steps)
        answer = self.probe(f"chain {screen} {timeout_ms} {1 if evict else 0} {len(steps)} {text}",
                            timeout=timeout_ms / 1000 + 10)
        if not answer.startswith("ok"):
            return None
        return [int(v) * 1e-9 for v in answer.split()[1:]]

    def bands(self, screen, rect, final, before, stable, rows, avoid=()):
        """Probes (x, y, colour) that tell when the rectangle shows the file
        final where it showed before: the leftmost and rightmost differing
        pixels of each band of rows, where final and stable (the same
        taken later) agree; and the number of bands."""
        x, y, w, h = rect
        v = self.probe(f"bands {screen} {x} {y} {w} {h} {final} {before} {stable} {rows} {' '.join(avoid)}").split()
        n = int(v[2])
        return [(int(v[3 + 3 * i]), int(v[4 + 3 * i]), v[5 + 3 * i]) for i in range(n)], int(v[1])

    def put_times(self, screen, w, h, n):
        """Seconds of each of n full-window XShmPutImage of w x h."""
        return [int(t) * 1e-9 for t in self.probe(f"put {screen} {w} {h} {n}").split()[1:]]

    def measure(self, screen, x, y, probes, evict, timeout_ms=5000):
        """(first, all, each) seconds from the press to the probes' colours,
        or None."""
        text = " ".join(f"{px} {py} {c}" for px, py, c in probes)
        answer = self.probe(f"measure {screen} {x} {y} {timeout_ms} {1 if evict else 0} {len(probes)} {text}",
                            timeout=timeout_ms / 1000 + 10)
        if not answer.startswith("ok"):
            return None
        values = [int(v) * 1e-9 for v in answer.split()[1:]]
        return values[0], values[1], values[2:]
