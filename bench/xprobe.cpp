// The benchmarks' hands and eyes on a private X server: presses buttons
// with XTest as a user would and watches the server's frame buffer (Xvfb's
// -fbdir file, mapped into this process) for the pixels that answer, on the
// monotonic clock. It knows nothing of the program it drives: it is given
// screen positions and colours, and reads only what the X server shows.
//
//   bench_xprobe        reads commands from standard input, one a line, and
//                       answers each with one line on standard output
//
// Commands (screen: the X screen number; colours as RRGGBB hex):
//   fb S PATH                 map screen S's frame buffer file (Xvfb_screenS)
//   find S TITLE...           the shown top-level window of that exact title,
//                             the frontmost if there are more:
//                             "win ID X Y W H" (its client area) or "none"
//   maximise ID S             asks the window manager to maximise window ID
//   activate ID S             asks the window manager to make it the active
//                             window (focus, in front)
//   move S X Y                the pointer to (X, Y) of screen S
//   click S X Y               the pointer there, button 1 pressed, released
//   key S KEYSYM              a key pressed and released (e.g. Return)
//   pixel S X Y               "pixel RRGGBB"
//   wait S MS N X Y C ...     until each of the N pixels has its colour:
//                             "ok NS" or "timeout"
//   away S MS N X Y C ...     until none of the N pixels has its colour
//   measurekey S MS E KEYS N X Y C ...
//                             as "measure", with keys in place of the
//                             press: KEYS are keysyms joined by "+"
//                             (Control_L+Shift_L+z), pressed in that order
//                             and released in the other
//   quiet S X Y W H Q MS      until the rectangle stays unchanged for Q ms:
//                             "ok" or "timeout"
//   extremes S X Y W H C      where the colour is in the rectangle: "ext
//                             COUNT" and the topmost, bottommost, leftmost and
//                             rightmost such pixels, "X Y" each
//   snap S X Y W H PATH       the rectangle's pixels into a file
//   changed S X Y W H PATH C  as "extremes", but only of the pixels that
//                             differ from the file PATH that "snap" wrote
//   evict                     empty the processor caches: "ok NS BYTES"
//   bands S X Y W H FINAL BEFORE STABLE ROWS C...
//                             the probes that tell when the rectangle shows
//                             FINAL (a file "snap" wrote) where it showed
//                             BEFORE: for each band of ROWS rows, the leftmost
//                             and rightmost pixels that differ and that FINAL
//                             and STABLE (FINAL again, later) agree on,
//                             preferring
//                             pixels whose colour in neither file is one of
//                             the colours C: "bands BANDS N X Y C ...", C
//                             the colour FINAL has there
//   put S W H N               a window of W x H at the top-left corner of
//                             screen S (over everything, no window manager),
//                             filled N times with one XShmPutImage of all of
//                             it, each until the server has done it (XSync):
//                             "put NS ...", one time each
//   chain S MS E K STEP...    K presses in a row, each STEP being "X Y N X Y C
//                             ...": the press at (X, Y), then the wait for its
//                             N pixels, and the next press at once: "ok NS
//                             ...", from just before the first press to the
//                             end of each step; or "timeout"
//   measure S X Y MS E N X Y C ...
//                             E = 1: empty the caches first; then the press
//                             and release of button 1 at (X, Y) and the wait
//                             for the N pixels: "ok FIRST_NS ALL_NS" and
//                             then each pixel's time, from just before the
//                             press to the first of the pixels, to the last
//                             of them and to each showing its colour; or
//                             "timeout"
//   down S X Y                the pointer to (X, Y) of screen S over XTest,
//                             button 1 pressed and held
//   up S                      button 1 released
//   drag S X Y MS E N X Y C ...
//                             as "measure", for a motion of the pointer to
//                             (X, Y) over XTest with button 1 held (after
//                             "down"): from just before the motion
//   setenv NAME VALUE         for the processes started by "start"
//   start S MS X Y W H PATH -- ARGV...
//                             starts ARGV, then waits until the rectangle
//                             shows exactly the pixels of the file PATH (as
//                             "snap" wrote it): "ok PID NS", from just before
//                             the process is started; or "timeout PID"
//   spawn ARGV...             starts ARGV: "pid PID"
//   end PID MS                SIGTERM, then SIGKILL after MS: "ended STATUS"
//   pollsleep US              between two looks at the frame buffer, sleep
//                             US microseconds (0, the default with four or
//                             more processors: yield the processor and look
//                             again)
//   quit
//
// A command whose arguments are missing, are not what it takes (a whole
// number, a colour in hexadecimal digits, a screen that exists, a process's
// id) or are followed by more answers "error bad arguments of COMMAND:
// ..." and does nothing; one of no known name "error unknown command".
//
//   bench_xprobe window       instead: an Xlib window titled "Bare Xlib",
//                             maximised, in the first of the bare window's
//                             colours (bench/bare_window.cpp); each press
//                             of a button fills the 32 x 32 square at its
//                             top-left corner with the next one: the floor
//                             of the method itself, with no toolkit at all
//   bench_xprobe switch       instead: two such windows titled "Bare Xlib
//                             switch", both maximised, one over the other; a
//                             press in the front one asks the window manager
//                             to raise the other and make it the active
//                             window, as a toolkit's raise and activation do,
//                             and that one, at its Expose, puts all of itself
//                             in the next colour with one XShmPutImage: the
//                             floor of a click that brings another window to
//                             the front, with no toolkit at all
#include "evict.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

long long nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// An image of W x H in shared memory for screen S, attached to the server;
// the segment goes when both sides have let go of it. nullptr if there is
// none.
XImage *sharedImage(Display *d, int s, int w, int h, XShmSegmentInfo &info, bool readOnly)
{
    XImage *image = XShmCreateImage(d, DefaultVisual(d, s), unsigned(DefaultDepth(d, s)), ZPixmap, nullptr, &info,
                                    unsigned(w), unsigned(h));
    if (!image)
        return nullptr;
    info.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
    info.shmaddr = image->data = static_cast<char *>(shmat(info.shmid, nullptr, 0));
    info.readOnly = readOnly ? True : False;
    XShmAttach(d, &info);
    XSync(d, False);
    shmctl(info.shmid, IPC_RMID, nullptr);
    return image;
}

// One screen's frame buffer as Xvfb keeps it in its -fbdir file: an XWD
// file, header and colour map in front (big-endian fields), then the rows.
struct FrameBuffer
{
    const std::uint8_t *base = nullptr;
    size_t length = 0;
    const std::uint8_t *pixels = nullptr;
    int width = 0, height = 0, bytesPerLine = 0, bitsPerPixel = 0;

    std::uint32_t at(int x, int y) const
    {
        const std::uint8_t *p = pixels + size_t(y) * size_t(bytesPerLine) + size_t(x) * 4;
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v & 0xffffff;
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

std::uint32_t bigEndian(const std::uint8_t *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool mapFrameBuffer(const std::string &path, FrameBuffer &fb, std::string &why)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        why = "cannot open " + path;
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size < 100) {
        close(fd);
        why = "no frame buffer in " + path;
        return false;
    }
    void *m = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (m == MAP_FAILED) {
        why = "cannot map " + path;
        return false;
    }
    fb.base = static_cast<const std::uint8_t *>(m);
    fb.length = size_t(st.st_size);
    // XWDFileHeader: header_size, file_version, pixmap_format, pixmap_depth,
    // pixmap_width, pixmap_height, ..., bits_per_pixel (11), bytes_per_line
    // (12), ... ncolors (19).
    const std::uint32_t version = bigEndian(fb.base + 4);
    fb.width = int(bigEndian(fb.base + 16));
    fb.height = int(bigEndian(fb.base + 20));
    fb.bitsPerPixel = int(bigEndian(fb.base + 44));
    fb.bytesPerLine = int(bigEndian(fb.base + 48));
    const size_t rows = size_t(fb.bytesPerLine) * size_t(fb.height);
    if (version != 7 || fb.bitsPerPixel != 32 || rows > fb.length) {
        why = "not a 32-bit XWD frame buffer: " + path;
        return false;
    }
    // The rows are the end of the file.
    fb.pixels = fb.base + (fb.length - rows);
    return true;
}

struct Probe
{
    int x, y;
    std::uint32_t colour;
};

// The arguments of one command line, read in order, each checked as it is
// read: one missing, one that is not what the command takes, or one too
// many makes the answer "error bad arguments of COMMAND: ..." and the
// command does nothing.
struct BadArguments
{
    std::string why;
};

class Args
{
public:
    explicit Args(const std::string &line)
        : m_in(line)
    {
        m_in >> m_command;
    }

    const std::string &command() const { return m_command; }

    // The next word.
    std::string word(const char *what)
    {
        std::string w;
        if (!(m_in >> w))
            bad(std::string("no ") + what);
        return w;
    }

    // A whole number, decimal, within [low, high].
    long long number(const char *what, long long low = std::numeric_limits<long long>::min(),
                     long long high = std::numeric_limits<long long>::max())
    {
        const std::string w = word(what);
        long long v = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (error != std::errc() || end != w.data() + w.size())
            bad(std::string(what) + " '" + w + "' is not a whole number");
        if (v < low || v > high)
            bad(std::string(what) + " " + w + " is out of range");
        return v;
    }

    int integer(const char *what, int low = std::numeric_limits<int>::min(), int high = std::numeric_limits<int>::max())
    {
        return int(number(what, low, high));
    }

    // 0 or 1.
    bool flag(const char *what) { return integer(what, 0, 1) != 0; }

    // A colour, RRGGBB in hexadecimal digits.
    std::uint32_t colour(const char *what)
    {
        const std::string w = word(what);
        std::uint32_t v = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), v, 16);
        if (w.size() > 8 || error != std::errc() || end != w.data() + w.size())
            bad(std::string(what) + " '" + w + "' is not a colour in hexadecimal digits");
        return v;
    }

    // A count, then as many probes, "X Y C" each.
    std::vector<Probe> probes()
    {
        const int n = integer("count of pixels", 0, 1 << 20);
        std::vector<Probe> out;
        for (int i = 0; i < n; ++i) {
            Probe p{};
            p.x = integer("pixel's x");
            p.y = integer("pixel's y");
            p.colour = colour("pixel's colour");
            out.push_back(p);
        }
        return out;
    }

    // The words left as colours, none or more.
    std::vector<std::uint32_t> colours(const char *what)
    {
        std::vector<std::uint32_t> out;
        while (m_in >> std::ws, !m_in.eof())
            out.push_back(colour(what));
        return out;
    }

    // The rest of the line, the blanks before it left out: may be empty.
    std::string rest()
    {
        std::string text;
        std::getline(m_in >> std::ws, text);
        return text;
    }

    // The words left, none or more.
    std::vector<std::string> words()
    {
        std::vector<std::string> out;
        for (std::string a; m_in >> a;)
            out.push_back(a);
        return out;
    }

    // Nothing may be left.
    void end()
    {
        std::string extra;
        if (m_in >> extra)
            bad("'" + extra + "' after the last argument");
    }

    [[noreturn]] void bad(const std::string &why)
    {
        throw BadArguments{"error bad arguments of " + m_command + ": " + why};
    }

private:
    std::istringstream m_in;
    std::string m_command;
};

// A window can go away between the window manager's list and the question
// about it: such errors are ignored, and the question answered "none".
int g_xErrors = 0;
int ignoreXError(Display *, XErrorEvent *)
{
    ++g_xErrors;
    return 0;
}

class Driver
{
public:
    Driver()
        : m_evictor(true)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) {
            std::fprintf(stderr, "bench_xprobe: cannot open the display\n");
            std::exit(2);
        }
        int event, error, major, minor;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "bench_xprobe: the X server has no XTest\n");
            std::exit(2);
        }
        XSetErrorHandler(ignoreXError);
        m_pollSleepUs = sysconf(_SC_NPROCESSORS_ONLN) >= 4 ? 0 : 50;
        m_netClientStacking = XInternAtom(m_display, "_NET_CLIENT_LIST_STACKING", False);
        m_netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        // The kernel wakes a sleeping look at the frame buffer on time.
        prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
        for (const char *keep : {"DISPLAY", "HOME", "PATH", "XDG_RUNTIME_DIR", "LANG", "LC_ALL"})
            if (const char *v = std::getenv(keep))
                m_env[keep] = v;
    }

    std::string run(const std::string &line);

private:
    const FrameBuffer *screen(int s)
    {
        auto it = m_fb.find(s);
        return it == m_fb.end() ? nullptr : &it->second;
    }

    void pause()
    {
        if (m_pollSleepUs > 0) {
            timespec t{0, long(m_pollSleepUs) * 1000};
            nanosleep(&t, nullptr);
        } else {
            // Looking again at once, but never in the way of a process
            // woken on this processor (the X server, the program): the
            // scheduler would otherwise let it wait for this one's slice.
            sched_yield();
        }
    }

    std::string findWindow(int s, const std::string &title);
    std::string windowTitle(Window w);
    bool clientList(int s, std::vector<Window> &out);
    // A warp rather than XTest's motion, which stays on the current screen
    // in this server; the window under the pointer sees the same motion.
    void pointerTo(int s, int x, int y) { XWarpPointer(m_display, None, RootWindow(m_display, s), 0, 0, 0, 0, x, y); }
    void press()
    {
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }
    // Waits for the probes; first and all in nanoseconds after start.
    bool waitProbes(const FrameBuffer &fb, const std::vector<Probe> &ps, bool equal, long long start,
                    long long timeoutNs, long long &first, long long &all, std::vector<long long> *each = nullptr);
    std::uint64_t hashRect(const FrameBuffer &fb, int x, int y, int w, int h);
    std::string putImages(int s, int w, int h, int n);
    pid_t spawn(const std::vector<std::string> &argv);

    // The commands, a function each (see the list at the top): each reads
    // its own arguments; those that look at a frame buffer are given the
    // screen and its frame buffer, their first argument.
    struct Looking
    {
        int s = -1;
        const FrameBuffer *fb = nullptr;
    };
    struct Command;
    static const Command kCommands[];
    // An X screen's number, checked.
    int xScreen(Args &args);
    std::string mapScreen(Args &args, const Looking &);
    std::string find(Args &args, const Looking &);
    std::string move(Args &args, const Looking &);
    std::string click(Args &args, const Looking &);
    std::string down(Args &args, const Looking &);
    std::string up(Args &args, const Looking &);
    std::string maximise(Args &args, const Looking &);
    std::string activate(Args &args, const Looking &);
    std::string askWindowManager(int s, XEvent &e);
    std::string key(Args &args, const Looking &);
    std::string pollSleep(Args &args, const Looking &);
    std::string evict(Args &args, const Looking &);
    std::string setEnv(Args &args, const Looking &);
    std::string spawnProcess(Args &args, const Looking &);
    std::string endProcess(Args &args, const Looking &);
    std::string quit(Args &args, const Looking &);
    std::string put(Args &args, const Looking &);
    std::string pixel(Args &args, const Looking &at);
    std::string waitFor(Args &args, const Looking &at);
    std::string awayFrom(Args &args, const Looking &at);
    std::string waitOrAway(Args &args, const Looking &at, bool equal);
    // "ok FIRST ALL" and each probe's time.
    static std::string timesOf(long long first, long long all, const std::vector<long long> &each);
    std::string measure(Args &args, const Looking &at);
    std::string chain(Args &args, const Looking &at);
    std::string bands(Args &args, const Looking &at);
    std::string measureKey(Args &args, const Looking &at);
    std::string drag(Args &args, const Looking &at);
    std::string quiet(Args &args, const Looking &at);
    std::string extremes(Args &args, const Looking &at);
    std::string changed(Args &args, const Looking &at);
    // Where the colour is in the rectangle, leaving out the pixels that
    // had it already in before (when given).
    static std::string extremesOf(const FrameBuffer &fb, int x, int y, int w, int h, std::uint32_t colour,
                                  const std::vector<std::uint32_t> &before);
    std::string snap(Args &args, const Looking &at);
    std::string start(Args &args, const Looking &at);

    Display *m_display = nullptr;
    std::map<int, FrameBuffer> m_fb;
    std::map<std::string, std::string> m_env;
    bench::CacheEvictor m_evictor;
    int m_pollSleepUs = 0;
    Atom m_netClientStacking, m_netWmName, m_utf8;
};

bool Driver::clientList(int s, std::vector<Window> &out)
{
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(m_display, RootWindow(m_display, s), m_netClientStacking, 0, 4096, False, XA_WINDOW, &type,
                           &format, &count, &after, &data)
            != Success
        || !data)
        return false;
    // Bottom to top in the property; front to back here.
    const Window *w = reinterpret_cast<const Window *>(data);
    out.assign(std::reverse_iterator(w + count), std::reverse_iterator(w));
    XFree(data);
    return true;
}

std::string Driver::windowTitle(Window w)
{
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(m_display, w, m_netWmName, 0, 1024, False, m_utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<const char *>(data), count);
        XFree(data);
        return title;
    }
    char *name = nullptr;
    if (XFetchName(m_display, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

std::string Driver::findWindow(int s, const std::string &title)
{
    std::vector<Window> windows;
    if (!clientList(s, windows))
        return "none";
    for (Window w : windows) {
        g_xErrors = 0;
        if (windowTitle(w) != title)
            continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_display, w, &a) || a.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(m_display, w, RootWindow(m_display, s), 0, 0, &x, &y, &child);
        XSync(m_display, False);
        if (g_xErrors)
            continue;
        std::ostringstream out;
        out << "win " << w << ' ' << x << ' ' << y << ' ' << a.width << ' ' << a.height;
        return out.str();
    }
    return "none";
}

bool Driver::waitProbes(const FrameBuffer &fb, const std::vector<Probe> &ps, bool equal, long long start,
                        long long timeoutNs, long long &first, long long &all, std::vector<long long> *each)
{
    std::vector<char> seen(ps.size(), 0);
    if (each)
        each->assign(ps.size(), -1);
    size_t remaining = ps.size();
    first = -1;
    all = -1;
    for (;;) {
        const long long t = nowNs();
        for (size_t i = 0; i < ps.size(); ++i) {
            if (seen[i])
                continue;
            const bool match = (fb.at(ps[i].x, ps[i].y) == ps[i].colour) == equal;
            if (match) {
                seen[i] = 1;
                if (each)
                    (*each)[i] = t - start;
                --remaining;
                if (first < 0)
                    first = t - start;
            }
        }
        if (remaining == 0) {
            all = t - start;
            return true;
        }
        if (t - start > timeoutNs)
            return false;
        pause();
    }
}

std::uint64_t Driver::hashRect(const FrameBuffer &fb, int x, int y, int w, int h)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (int r = y; r < y + h; ++r) {
        const std::uint8_t *row = fb.pixels + size_t(r) * size_t(fb.bytesPerLine) + size_t(x) * 4;
        const std::uint64_t *p = reinterpret_cast<const std::uint64_t *>(row);
        const int words = w / 2;
        for (int i = 0; i < words; ++i)
            hash = (hash ^ p[i]) * 1099511628211ULL;
        if (w % 2)
            hash = (hash ^ fb.at(x + w - 1, r)) * 1099511628211ULL;
    }
    return hash;
}

pid_t Driver::spawn(const std::vector<std::string> &argv)
{
    std::vector<std::string> envText;
    for (const auto &[k, v] : m_env)
        envText.push_back(k + "=" + v);
    std::vector<char *> env, args;
    for (auto &e : envText)
        env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argvCopy = argv;
    for (auto &a : argvCopy)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string Driver::putImages(int s, int w, int h, int n)
{
    int major, minor;
    Bool pixmaps;
    if (!XShmQueryVersion(m_display, &major, &minor, &pixmaps))
        return "error the X server has no MIT-SHM";
    Visual *visual = DefaultVisual(m_display, s);
    const int depth = DefaultDepth(m_display, s);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0x336699;
    const Window win = XCreateWindow(m_display, RootWindow(m_display, s), 0, 0, unsigned(w), unsigned(h), 0, depth,
                                     InputOutput, visual, CWOverrideRedirect | CWBackPixel, &a);
    XSelectInput(m_display, win, ExposureMask);
    XMapRaised(m_display, win);
    for (;;) {
        XEvent e;
        XWindowEvent(m_display, win, ExposureMask, &e);
        if (e.type == Expose)
            break;
    }
    XShmSegmentInfo info{};
    XImage *image = sharedImage(m_display, s, w, h, info, false);
    std::ostringstream out;
    if (image) {
        const GC gc = XCreateGC(m_display, win, 0, nullptr);
        out << "put";
        const std::uint32_t colours[] = {0x993366, 0x669933};
        for (int i = 0; i < n; ++i) {
            // A new picture each time, written before the clock starts.
            std::fill_n(reinterpret_cast<std::uint32_t *>(image->data), size_t(image->bytes_per_line / 4) * size_t(h),
                        colours[i % 2]);
            const long long t0 = nowNs();
            XShmPutImage(m_display, win, gc, image, 0, 0, 0, 0, unsigned(w), unsigned(h), False);
            XSync(m_display, False);
            out << ' ' << (nowNs() - t0);
        }
        XFreeGC(m_display, gc);
        XShmDetach(m_display, &info);
        XSync(m_display, False);
        shmdt(info.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
    }
    XDestroyWindow(m_display, win);
    XSync(m_display, False);
    if (!image)
        return "error no shared image";
    return out.str();
}

// Whether every probe lies inside the frame buffer.
bool allInside(const FrameBuffer &fb, const std::vector<Probe> &ps)
{
    return std::all_of(ps.begin(), ps.end(), [&](const Probe &p) { return fb.inside(p.x, p.y); });
}

// One command of the table: its name, whether its first argument is the
// screen whose frame buffer it looks at (mapped with "fb" before), and what
// it does, reading its own arguments.
struct Driver::Command
{
    const char *name;
    bool looks;
    std::string (Driver::*handler)(Args &args, const Looking &at);
};

const Driver::Command Driver::kCommands[] = {
    {"fb", false, &Driver::mapScreen},
    {"find", false, &Driver::find},
    {"move", false, &Driver::move},
    {"click", false, &Driver::click},
    {"down", false, &Driver::down},
    {"up", false, &Driver::up},
    {"maximise", false, &Driver::maximise},
    {"activate", false, &Driver::activate},
    {"key", false, &Driver::key},
    {"pollsleep", false, &Driver::pollSleep},
    {"evict", false, &Driver::evict},
    {"setenv", false, &Driver::setEnv},
    {"spawn", false, &Driver::spawnProcess},
    {"end", false, &Driver::endProcess},
    {"quit", false, &Driver::quit},
    {"put", false, &Driver::put},
    {"pixel", true, &Driver::pixel},
    {"wait", true, &Driver::waitFor},
    {"away", true, &Driver::awayFrom},
    {"measure", true, &Driver::measure},
    {"chain", true, &Driver::chain},
    {"bands", true, &Driver::bands},
    {"measurekey", true, &Driver::measureKey},
    {"drag", true, &Driver::drag},
    {"quiet", true, &Driver::quiet},
    {"extremes", true, &Driver::extremes},
    {"changed", true, &Driver::changed},
    {"snap", true, &Driver::snap},
    {"start", true, &Driver::start},
};

std::string Driver::run(const std::string &line)
{
    Args args(line);
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command &c) { return args.command() == c.name; });
    if (command == std::end(kCommands))
        return "error unknown command " + args.command();
    try {
        Looking at;
        if (command->looks) {
            at.s = args.integer("screen");
            at.fb = screen(at.s);
            if (!at.fb)
                return "error no frame buffer for screen " + std::to_string(at.s);
        }
        return (this->*command->handler)(args, at);
    } catch (const BadArguments &e) {
        return e.why;
    }
}

int Driver::xScreen(Args &args)
{
    return args.integer("screen", 0, ScreenCount(m_display) - 1);
}

std::string Driver::mapScreen(Args &args, const Looking &)
{
    const int s = args.integer("screen", 0);
    const std::string path = args.word("path");
    args.end();
    std::string why;
    FrameBuffer fb;
    if (!mapFrameBuffer(path, fb, why))
        return "error " + why;
    m_fb[s] = fb;
    std::ostringstream out;
    out << "ok " << fb.width << ' ' << fb.height;
    return out.str();
}

std::string Driver::find(Args &args, const Looking &)
{
    const int s = xScreen(args);
    return findWindow(s, args.rest());
}

std::string Driver::move(Args &args, const Looking &)
{
    const int s = xScreen(args);
    const int x = args.integer("x"), y = args.integer("y");
    args.end();
    pointerTo(s, x, y);
    XSync(m_display, False);
    return "ok";
}

std::string Driver::click(Args &args, const Looking &)
{
    const int s = xScreen(args);
    const int x = args.integer("x"), y = args.integer("y");
    args.end();
    pointerTo(s, x, y);
    press();
    XSync(m_display, False);
    return "ok";
}

std::string Driver::down(Args &args, const Looking &)
{
    const int s = xScreen(args);
    const int x = args.integer("x"), y = args.integer("y");
    args.end();
    XTestFakeMotionEvent(m_display, s, x, y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    return "ok";
}

std::string Driver::up(Args &args, const Looking &)
{
    xScreen(args);
    args.end();
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    return "ok";
}

std::string Driver::maximise(Args &args, const Looking &)
{
    const auto id = Window(args.number("window", 1));
    const int s = xScreen(args);
    args.end();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.format = 32;
    e.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
    e.xclient.data.l[0] = 1; // add
    e.xclient.data.l[1] = long(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = long(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;
    return askWindowManager(s, e);
}

std::string Driver::activate(Args &args, const Looking &)
{
    const auto id = Window(args.number("window", 1));
    const int s = xScreen(args);
    args.end();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.format = 32;
    e.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    e.xclient.data.l[0] = 2; // as a pager asks: always honoured
    e.xclient.data.l[1] = CurrentTime;
    return askWindowManager(s, e);
}

std::string Driver::askWindowManager(int s, XEvent &e)
{
    XSendEvent(m_display, RootWindow(m_display, s), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(m_display, False);
    return "ok";
}

std::string Driver::key(Args &args, const Looking &)
{
    xScreen(args);
    const std::string name = args.word("keysym");
    args.end();
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name.c_str()));
    if (!code)
        return "error no key " + name;
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
    return "ok";
}

std::string Driver::pollSleep(Args &args, const Looking &)
{
    const int us = args.integer("microseconds", 0, 1000000);
    args.end();
    m_pollSleepUs = us;
    return "ok";
}

std::string Driver::evict(Args &args, const Looking &)
{
    args.end();
    const long long t0 = nowNs();
    const std::uint64_t sum = m_evictor.evict();
    std::ostringstream out;
    out << "ok " << (nowNs() - t0) << ' ' << m_evictor.bytes() << ' ' << (sum & 1);
    return out.str();
}

std::string Driver::setEnv(Args &args, const Looking &)
{
    const std::string name = args.word("name");
    m_env[name] = args.rest();
    return "ok";
}

std::string Driver::spawnProcess(Args &args, const Looking &)
{
    const std::vector<std::string> argv = args.words();
    if (argv.empty())
        args.bad("no program");
    const pid_t pid = spawn(argv);
    if (pid < 0)
        return "error cannot start " + argv[0];
    std::ostringstream out;
    out << "pid " << pid;
    return out.str();
}

std::string Driver::endProcess(Args &args, const Looking &)
{
    // A pid of 0 or below would signal a whole group of processes.
    const auto pid = pid_t(args.number("pid", 1, std::numeric_limits<pid_t>::max()));
    const int ms = args.integer("milliseconds", 0);
    args.end();
    kill(pid, SIGTERM);
    int status = 0;
    const long long limit = nowNs() + (long long)ms * 1000000LL;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || r < 0)
            break;
        if (nowNs() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(1000);
    }
    std::ostringstream out;
    out << "ended " << status;
    return out.str();
}

std::string Driver::quit(Args &args, const Looking &)
{
    args.end();
    return "bye";
}

std::string Driver::put(Args &args, const Looking &)
{
    const int s = args.integer("screen");
    const int w = args.integer("width"), h = args.integer("height"), n = args.integer("count");
    args.end();
    if (s < 0 || s >= ScreenCount(m_display) || w < 1 || h < 1 || n < 1)
        return "error bad put";
    return putImages(s, w, h, n);
}

std::string Driver::pixel(Args &args, const Looking &at)
{
    const int x = args.integer("x"), y = args.integer("y");
    args.end();
    if (!at.fb->inside(x, y))
        return "error outside";
    char text[16];
    std::snprintf(text, sizeof text, "%06x", at.fb->at(x, y));
    return std::string("pixel ") + text;
}


std::string Driver::waitFor(Args &args, const Looking &at)
{
    return waitOrAway(args, at, true);
}

std::string Driver::awayFrom(Args &args, const Looking &at)
{
    return waitOrAway(args, at, false);
}

std::string Driver::waitOrAway(Args &args, const Looking &at, bool equal)
{
    const int ms = args.integer("milliseconds", 0);
    const std::vector<Probe> ps = args.probes();
    args.end();
    if (!allInside(*at.fb, ps))
        return "error outside";
    long long first, all;
    const long long start = nowNs();
    if (!waitProbes(*at.fb, ps, equal, start, (long long)ms * 1000000LL, first, all))
        return "timeout";
    std::ostringstream out;
    out << "ok " << all;
    return out.str();
}

std::string Driver::timesOf(long long first, long long all, const std::vector<long long> &each)
{
    std::ostringstream out;
    out << "ok " << first << ' ' << all;
    for (long long t : each)
        out << ' ' << t;
    return out.str();
}

std::string Driver::measure(Args &args, const Looking &at)
{
    const int x = args.integer("x"), y = args.integer("y");
    const int ms = args.integer("milliseconds", 0);
    const bool evict = args.flag("evict");
    const std::vector<Probe> ps = args.probes();
    args.end();
    if (!allInside(*at.fb, ps))
        return "error outside";
    if (evict)
        m_evictor.evict();
    pointerTo(at.s, x, y);
    XSync(m_display, False);
    long long first, all;
    std::vector<long long> each;
    const long long start = nowNs();
    press();
    if (!waitProbes(*at.fb, ps, true, start, (long long)ms * 1000000LL, first, all, &each))
        return "timeout";
    return timesOf(first, all, each);
}

std::string Driver::chain(Args &args, const Looking &at)
{
    const int ms = args.integer("milliseconds", 0);
    const bool evict = args.flag("evict");
    const int steps = args.integer("count of steps", 0, 1 << 16);
    std::vector<std::pair<int, int>> pressAt;
    std::vector<std::vector<Probe>> waits;
    for (int k = 0; k < steps; ++k) {
        const int x = args.integer("step's x"), y = args.integer("step's y");
        pressAt.emplace_back(x, y);
        waits.push_back(args.probes());
    }
    args.end();
    for (const std::vector<Probe> &ps : waits)
        if (!allInside(*at.fb, ps))
            return "error outside";
    if (evict)
        m_evictor.evict();
    long long start = 0;
    std::ostringstream out;
    out << "ok";
    for (int k = 0; k < steps; ++k) {
        pointerTo(at.s, pressAt[size_t(k)].first, pressAt[size_t(k)].second);
        if (k == 0) {
            XSync(m_display, False);
            start = nowNs();
        }
        press();
        long long first, all;
        if (!waitProbes(*at.fb, waits[size_t(k)], true, start, (long long)ms * 1000000LL, first, all))
            return "timeout";
        out << ' ' << all;
    }
    return out.str();
}

std::string Driver::bands(Args &args, const Looking &)
{
    const int x = args.integer("x"), y = args.integer("y");
    const int w = args.integer("width", 0), h = args.integer("height", 0);
    const std::string finalPath = args.word("final file"), beforePath = args.word("before file"),
                      stablePath = args.word("stable file");
    int rows = args.integer("rows");
    const std::vector<std::uint32_t> avoid = args.colours("colour to avoid");
    const size_t count = size_t(w) * size_t(h);
    std::vector<std::uint32_t> files[3];
    const std::string *paths[] = {&finalPath, &beforePath, &stablePath};
    for (int k = 0; k < 3; ++k) {
        files[k].resize(count);
        std::FILE *f = std::fopen(paths[k]->c_str(), "rb");
        if (!f || std::fread(files[k].data(), 4, count, f) != count) {
            if (f)
                std::fclose(f);
            return "error cannot read " + *paths[k];
        }
        std::fclose(f);
    }
    const auto avoided = [&](std::uint32_t c) {
        return std::find(avoid.begin(), avoid.end(), c & 0xffffff) != avoid.end();
    };
    rows = std::max(1, rows);
    int bands = 0;
    std::vector<Probe> found;
    for (int top = 0; top < h; top += rows, ++bands) {
        // The leftmost and rightmost differing pixels of the band, of
        // the preferred kind if there are any, else of any kind.
        int best[2][2][2]; // [preferred?][left/right][x, y]
        bool any[2] = {false, false};
        for (int r = top; r < std::min(h, top + rows); ++r)
            for (int c = 0; c < w; ++c) {
                const size_t i = size_t(r) * size_t(w) + size_t(c);
                const std::uint32_t a = files[0][i] & 0xffffff, b = files[1][i] & 0xffffff;
                if (a == b || a != (files[2][i] & 0xffffff))
                    continue;
                const int kind = avoided(a) || avoided(b) ? 0 : 1;
                if (!any[kind] || c < best[kind][0][0])
                    best[kind][0][0] = c, best[kind][0][1] = r;
                if (!any[kind] || c > best[kind][1][0])
                    best[kind][1][0] = c, best[kind][1][1] = r;
                any[kind] = true;
            }
        const int kind = any[1] ? 1 : 0;
        if (!any[kind])
            continue; // the band shows the same under both
        for (int side = 0; side < 2; ++side) {
            const int px = best[kind][side][0], py = best[kind][side][1];
            if (side == 1 && px == best[kind][0][0] && py == best[kind][0][1])
                break;
            found.push_back({x + px, y + py, files[0][size_t(py) * size_t(w) + size_t(px)] & 0xffffff});
        }
    }
    std::ostringstream out;
    out << "bands " << bands << ' ' << found.size();
    for (const Probe &p : found) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06x", p.colour);
        out << ' ' << p.x << ' ' << p.y << ' ' << colour;
    }
    return out.str();
}

std::string Driver::measureKey(Args &args, const Looking &at)
{
    const int ms = args.integer("milliseconds", 0);
    const bool evict = args.flag("evict");
    const std::string keys = args.word("keys");
    const std::vector<Probe> ps = args.probes();
    args.end();
    if (!allInside(*at.fb, ps))
        return "error outside";
    std::vector<KeyCode> codes;
    for (size_t from = 0; from <= keys.size();) {
        const size_t plus = std::min(keys.find('+', from), keys.size());
        const std::string name = keys.substr(from, plus - from);
        const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name.c_str()));
        if (!code)
            return "error no key " + name;
        codes.push_back(code);
        from = plus + 1;
    }
    if (evict)
        m_evictor.evict();
    XSync(m_display, False);
    long long first, all;
    std::vector<long long> each;
    const long long start = nowNs();
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    XFlush(m_display);
    if (!waitProbes(*at.fb, ps, true, start, (long long)ms * 1000000LL, first, all, &each))
        return "timeout";
    return timesOf(first, all, each);
}

std::string Driver::drag(Args &args, const Looking &at)
{
    const int x = args.integer("x"), y = args.integer("y");
    const int ms = args.integer("milliseconds", 0);
    const bool evict = args.flag("evict");
    const std::vector<Probe> ps = args.probes();
    args.end();
    if (!allInside(*at.fb, ps))
        return "error outside";
    if (evict)
        m_evictor.evict();
    long long first, all;
    std::vector<long long> each;
    const long long start = nowNs();
    XTestFakeMotionEvent(m_display, at.s, x, y, CurrentTime);
    XFlush(m_display);
    if (!waitProbes(*at.fb, ps, true, start, (long long)ms * 1000000LL, first, all, &each))
        return "timeout";
    return timesOf(first, all, each);
}

std::string Driver::quiet(Args &args, const Looking &at)
{
    const FrameBuffer &fb = *at.fb;
    int x = args.integer("x"), y = args.integer("y"), w = args.integer("width"), h = args.integer("height");
    const int quietMs = args.integer("quiet milliseconds", 0), ms = args.integer("milliseconds", 0);
    args.end();
    x = std::max(0, x);
    y = std::max(0, y);
    w = std::min(w, fb.width - x);
    h = std::min(h, fb.height - y);
    if (!fb.inside(x, y) || !fb.inside(x + w - 1, y + h - 1))
        return "error outside";
    const long long start = nowNs();
    std::uint64_t last = hashRect(fb, x, y, w, h);
    long long since = start;
    for (;;) {
        usleep(1000);
        const long long t = nowNs();
        const std::uint64_t now = hashRect(fb, x, y, w, h);
        if (now != last) {
            last = now;
            since = t;
        } else if (t - since >= (long long)quietMs * 1000000LL) {
            return "ok";
        }
        if (t - start > (long long)ms * 1000000LL)
            return "timeout";
    }
}

std::string Driver::extremes(Args &args, const Looking &at)
{
    const int x = args.integer("x"), y = args.integer("y");
    const int w = args.integer("width", 0), h = args.integer("height", 0);
    const std::uint32_t colour = args.colour("colour");
    args.end();
    return extremesOf(*at.fb, x, y, w, h, colour, {});
}

std::string Driver::changed(Args &args, const Looking &at)
{
    const FrameBuffer &fb = *at.fb;
    const int x = args.integer("x"), y = args.integer("y");
    const int w = args.integer("width", 0), h = args.integer("height", 0);
    const std::string path = args.word("path");
    const std::uint32_t colour = args.colour("colour");
    args.end();
    std::vector<std::uint32_t> before(size_t(w) * size_t(h));
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f || std::fread(before.data(), 4, before.size(), f) != before.size()) {
        if (f)
            std::fclose(f);
        return "error cannot read " + path;
    }
    std::fclose(f);
    if (x < 0 || y < 0 || x + w > fb.width || y + h > fb.height)
        return "error outside";
    return extremesOf(fb, x, y, w, h, colour, before);
}

std::string Driver::extremesOf(const FrameBuffer &fb, int x, int y, int w, int h, std::uint32_t colour,
                               const std::vector<std::uint32_t> &before)
{
    x = std::max(0, x);
    y = std::max(0, y);
    w = std::min(w, fb.width - x);
    h = std::min(h, fb.height - y);
    long count = 0;
    int top[2] = {-1, -1}, bottom[2] = {-1, -1}, left[2] = {-1, -1}, right[2] = {-1, -1};
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c) {
            if (fb.at(c, r) != colour)
                continue;
            if (!before.empty() && (before[size_t(r - y) * size_t(w) + size_t(c - x)] & 0xffffff) == colour)
                continue;
            if (count++ == 0) {
                top[0] = bottom[0] = left[0] = right[0] = c;
                top[1] = bottom[1] = left[1] = right[1] = r;
            }
            if (r > bottom[1])
                bottom[0] = c, bottom[1] = r;
            if (c < left[0])
                left[0] = c, left[1] = r;
            if (c > right[0])
                right[0] = c, right[1] = r;
        }
    std::ostringstream out;
    out << "ext " << count;
    for (int *p : {top, bottom, left, right})
        out << ' ' << p[0] << ' ' << p[1];
    return out.str();
}

std::string Driver::snap(Args &args, const Looking &at)
{
    const FrameBuffer &fb = *at.fb;
    const int x = args.integer("x"), y = args.integer("y");
    const int w = args.integer("width", 0), h = args.integer("height", 0);
    const std::string path = args.word("path");
    args.end();
    if (!fb.inside(x, y) || !fb.inside(x + w - 1, y + h - 1))
        return "error outside";
    const size_t rowBytes = size_t(w) * 4;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return "error cannot write " + path;
    for (int r = y; r < y + h; ++r)
        std::fwrite(fb.pixels + size_t(r) * size_t(fb.bytesPerLine) + size_t(x) * 4, 1, rowBytes, f);
    std::fclose(f);
    return "ok";
}

std::string Driver::start(Args &args, const Looking &at)
{
    const FrameBuffer &fb = *at.fb;
    const int ms = args.integer("milliseconds", 0);
    const int x = args.integer("x"), y = args.integer("y");
    const int w = args.integer("width", 0), h = args.integer("height", 0);
    const std::string path = args.word("path");
    if (args.word("--") != "--")
        args.bad("no -- before the program");
    const std::vector<std::string> argv = args.words();
    if (argv.empty())
        args.bad("no program");
    if (!fb.inside(x, y) || !fb.inside(x + w - 1, y + h - 1))
        return "error outside";
    const size_t rowBytes = size_t(w) * 4;
    std::vector<std::uint8_t> reference(rowBytes * size_t(h));
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f || std::fread(reference.data(), 1, reference.size(), f) != reference.size()) {
        if (f)
            std::fclose(f);
        return "error cannot read " + path;
    }
    std::fclose(f);
    const long long begun = nowNs();
    const pid_t pid = spawn(argv);
    if (pid < 0)
        return "error cannot start " + argv[0];
    std::ostringstream out;
    for (;;) {
        bool same = true;
        // Bottom row first: a window is drawn top to bottom, so the
        // last row tells soonest that the picture is not complete.
        for (int r = h - 1; r >= 0 && same; --r)
            same = std::memcmp(fb.pixels + size_t(y + r) * size_t(fb.bytesPerLine) + size_t(x) * 4,
                               reference.data() + size_t(r) * rowBytes, rowBytes)
                   == 0;
        const long long t = nowNs();
        if (same) {
            out << "ok " << pid << ' ' << (t - begun);
            return out.str();
        }
        if (t - begun > (long long)ms * 1000000LL) {
            out << "timeout " << pid;
            return out.str();
        }
        // Comparing a whole window costs tens of microseconds: no
        // spinning in between.
        usleep(50);
    }
}

} // namespace

int bareWindow()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 2;
    const int s = DefaultScreen(d);
    const unsigned long colours[] = {0x336699, 0x993366, 0x669933};
    Window w = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, 800, 600, 0, 0, colours[0]);
    XStoreName(d, w, "Bare Xlib");
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom maximised[] = {XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                        XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char *>(maximised), 2);
    XSelectInput(d, w, ButtonPressMask | ExposureMask);
    XMapWindow(d, w);
    GC gc = XCreateGC(d, w, 0, nullptr);
    int index = 0;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == ButtonPress)
            index = (index + 1) % 3;
        else if (e.type != Expose)
            continue;
        XSetForeground(d, gc, colours[index]);
        XFillRectangle(d, w, gc, 0, 0, 32, 32);
        XFlush(d);
    }
}

int bareSwitch()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 2;
    int major, minor;
    Bool pixmaps;
    if (!XShmQueryVersion(d, &major, &minor, &pixmaps))
        return 3;
    const int s = DefaultScreen(d);
    Visual *visual = DefaultVisual(d, s);
    const int depth = DefaultDepth(d, s);
    const unsigned sw = unsigned(DisplayWidth(d, s)), sh = unsigned(DisplayHeight(d, s));
    const std::uint32_t colours[] = {0x336699, 0x993366, 0x669933};

    // One picture of the screen's size in each colour, written once: a put
    // sends the window's part of it.
    struct Picture
    {
        XShmSegmentInfo info{};
        XImage *image = nullptr;
    } pictures[3];
    for (int i = 0; i < 3; ++i) {
        Picture &p = pictures[i];
        p.image = sharedImage(d, s, int(sw), int(sh), p.info, true);
        if (!p.image)
            return 4;
        std::fill_n(reinterpret_cast<std::uint32_t *>(p.image->data), size_t(p.image->bytes_per_line / 4) * sh,
                    colours[i]);
    }

    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    Atom maximised[] = {XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                        XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    struct Side
    {
        Window window = 0;
        int colour = 0;
        unsigned width = 1, height = 1;
    } sides[2];
    for (Side &side : sides) {
        // No background: the server paints nothing of its own at a raise,
        // as for a toolkit's window.
        XSetWindowAttributes a{};
        a.background_pixmap = None;
        side.window = XCreateWindow(d, RootWindow(d, s), 0, 0, 800, 600, 0, depth, InputOutput, visual, CWBackPixmap,
                                    &a);
        XStoreName(d, side.window, "Bare Xlib switch");
        XChangeProperty(d, side.window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(maximised), 2);
        XSelectInput(d, side.window, ButtonPressMask | ExposureMask | StructureNotifyMask);
        XMapWindow(d, side.window);
    }
    const GC gc = XCreateGC(d, sides[0].window, 0, nullptr);
    int next = 0;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        Side *side = e.xany.window == sides[0].window   ? &sides[0]
                     : e.xany.window == sides[1].window ? &sides[1]
                                                        : nullptr;
        if (!side)
            continue;
        if (e.type == ConfigureNotify) {
            side->width = unsigned(std::max(1, e.xconfigure.width));
            side->height = unsigned(std::max(1, e.xconfigure.height));
        } else if (e.type == ButtonPress) {
            Side &other = side == &sides[0] ? sides[1] : sides[0];
            next = (next + 1) % 3;
            other.colour = next;
            XRaiseWindow(d, other.window);
            XEvent m{};
            m.xclient.type = ClientMessage;
            m.xclient.window = other.window;
            m.xclient.message_type = active;
            m.xclient.format = 32;
            m.xclient.data.l[0] = 1; // from an application
            m.xclient.data.l[1] = long(e.xbutton.time);
            m.xclient.data.l[2] = long(side->window);
            XSendEvent(d, RootWindow(d, s), False, SubstructureRedirectMask | SubstructureNotifyMask, &m);
            XFlush(d);
        } else if (e.type == Expose && e.xexpose.count == 0) {
            XShmPutImage(d, side->window, gc, pictures[side->colour].image, 0, 0, 0, 0, std::min(side->width, sw),
                         std::min(side->height, sh), False);
            XFlush(d);
        }
    }
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "window") == 0)
        return bareWindow();
    if (argc > 1 && std::strcmp(argv[1], "switch") == 0)
        return bareSwitch();
    signal(SIGPIPE, SIG_IGN);
    Driver driver;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty())
            continue;
        const std::string answer = driver.run(line);
        std::cout << answer << std::endl;
        if (answer == "bye")
            break;
    }
    return 0;
}
