// How fast the program shows its first window, and how much memory it
// holds when idle, beside a yardstick program. Run by hand:
//   morvex_startup_bench [--runs N] [--start first|later|both] [--idle S] [--program PATH]
//                        [--peer PATH|--no-peer] [--no-bus]
//
// Two starts are timed:
//   first  a fresh working directory, made from the build's staging folder
//          as scripts/run makes it: the first-start wizard is the window;
//   later  a copy of a working directory (and settings) whose first start
//          has finished: made once, before the runs, by starting the
//          program, clicking through its wizard to the main frame and
//          leaving it through its exit key. The main frame is the window.
// The peer starts on fresh folders each time, in both: its first window
// (a dialog) is the yardstick. Its runs alternate with ours, the order swapped
// every run, so that the machine's load falls on both alike; the ratio of
// each pair is summarised too.
//
// Each run gets its own Xvfb and fresh HOME and XDG folders. A desktop
// session has its message bus running, with the accessibility bus on it:
// each run starts them (dbus-daemon), or a toolkit's first client would
// pay for launching them itself (--no-bus leaves them out, as a bare Xvfb
// has them). Timed from just before the program is started, from outside:
//   mapped   the window is mapped on the X server;
//   painted  that window's pixels are no longer one flat colour;
//   settled  the last change to its pixels before they stayed still.
// The resident size (VmRSS) is read S seconds after the start. The peer is
// goldencheetah when it is installed; it only gives a yardstick.

#include "tests/support/FirstStartWizard.h"
#include "tests/support/XTestInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;
// Nothing changed for this long: the picture has settled.
constexpr auto kSettleQuiet = std::chrono::milliseconds(700);
constexpr auto kTimeout = std::chrono::seconds(30);

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct Options {
    int runs = 7;
    double idleSeconds = 5.0;
    std::string program = MORVEX_PROGRAM;
    std::string peer;
    bool noPeer = false;
    bool noBus = false;
    bool first = true;
    bool later = true;
};

struct RunResult {
    bool ok = false;
    std::string failure;
    double mapped = 0;
    double painted = 0;
    double settled = 0;
    long rssKiB = 0;         // the program's own process
    long groupRssKiB = 0;    // with the processes it started
    int width = 0;
    int height = 0;
    std::string title;
    bool noBus = false;   // dbus-daemon missing: the toolkit launched its own
};

bool g_xError = false;

int OnXError(Display*, XErrorEvent*)
{
    // A window that went away while it was read: the caller looks again.
    g_xError = true;
    return 0;
}

// ---- processes ----

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
            int keepFd = -1, bool quiet = true)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    setpgid(0, 0);   // its own group, so the processes it starts end with it
    if (!cwd.empty() && chdir(cwd.c_str()) != 0)
        _exit(126);
    for (const std::string& e : env)
        putenv(const_cast<char*>(e.c_str()));
    if (quiet) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
    }
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void EndGroup(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(-pid, SIGTERM);
    const auto until = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < until) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(-pid, SIGKILL);   // what it started and left behind
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool Exited(pid_t pid, std::string& why)
{
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid)
        return false;
    why = WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                            : "ended by signal " + std::to_string(WTERMSIG(status));
    return true;
}

long ReadRssKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

long ReadGroupRssKiB(pid_t group)
{
    long total = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // After the command's closing parenthesis: state, ppid, pgrp.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(text.substr(close + 1));
        std::string state;
        long ppid = 0;
        long pgrp = 0;
        rest >> state >> ppid >> pgrp;
        if (pgrp == group)
            total += ReadRssKiB(static_cast<pid_t>(std::stol(name)));
    }
    return total;
}

std::string FindOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::string();
}

// The first line a starting server writes to fd, within ten seconds.
std::string ReadLine(int fd)
{
    std::string text;
    pollfd p{fd, POLLIN, 0};
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until && text.find('\n') == std::string::npos) {
        if (poll(&p, 1, 100) > 0) {
            char buf[256];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            text.append(buf, static_cast<std::size_t>(n));
        }
    }
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(0, end);
}

// ---- the X server ----

struct Xvfb {
    pid_t pid = -1;
    int number = -1;

    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten",
                     "tcp"},
                    {}, "", fds[1]);
        close(fds[1]);
        // It writes its display number once it takes connections.
        const std::string text = ReadLine(fds[0]);
        close(fds[0]);
        if (text.empty()) {
            Stop();
            return false;
        }
        number = std::atoi(text.c_str());
        return true;
    }

    void Stop()
    {
        EndGroup(pid);
        pid = -1;
    }

    std::string Name() const { return ":" + std::to_string(number); }
};

// The session's message bus: a private dbus-daemon whose accessibility bus
// is started before the program, as it is on a running desktop.
struct SessionBus {
    pid_t pid = -1;
    std::string address;

    bool Start(const std::vector<std::string>& env)
    {
        if (FindOnPath("dbus-daemon").empty())
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(fds[1])}, env, "",
                    fds[1]);
        close(fds[1]);
        address = ReadLine(fds[0]);
        close(fds[0]);
        if (address.empty()) {
            Stop();
            return false;
        }
        if (!FindOnPath("dbus-send").empty()) {
            std::vector<std::string> busEnv = env;
            busEnv.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
            const pid_t ask = Spawn({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                     "org.a11y.Bus.GetAddress"},
                                    busEnv, "");
            waitpid(ask, nullptr, 0);
        }
        return true;
    }

    void Stop()
    {
        EndGroup(pid);
        pid = -1;
    }
};

long WindowPid(Display* dpy, Window w)
{
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long result = -1;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            result = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return result;
}

std::string WindowTitle(Display* dpy, Window w)
{
    XTextProperty prop{};
    std::string title;
    if (XGetWMName(dpy, w, &prop) != 0 && prop.value != nullptr) {
        title.assign(reinterpret_cast<const char*>(prop.value), prop.nitems);
        XFree(prop.value);
    }
    return title;
}

// A cheap look at the window: sixteen rows across the part of it on the
// screen (the X server reads no pixels off the screen; a maximised frame
// reaches past its edges). The hash tells a change, the colour count a
// flat, unpainted window.
struct Look {
    bool ok = false;
    unsigned long long hash = 0;
    int colours = 0;
};

Look LookAt(Display* dpy, Window w, int width, int height)
{
    Look look;
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    g_xError = false;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &rootX, &rootY, &child);
    if (g_xError)
        return look;
    const int left = std::max(0, -rootX);
    const int top = std::max(0, -rootY);
    const int right = std::min(width, kScreenWidth - rootX);
    const int bottom = std::min(height, kScreenHeight - rootY);
    if (right <= left || bottom <= top)
        return look;
    unsigned long seen[3] = {};
    unsigned long long hash = 1469598103934665603ull;
    for (int k = 0; k < 16; ++k) {
        const int y = top + (bottom - top) * (2 * k + 1) / 32;
        g_xError = false;
        XImage* image = XGetImage(dpy, w, left, y, static_cast<unsigned>(right - left), 1, AllPlanes, ZPixmap);
        XSync(dpy, False);
        if (image == nullptr || g_xError) {
            if (image != nullptr)
                XDestroyImage(image);
            return look;
        }
        for (int x = 0; x < right - left; ++x) {
            const unsigned long pixel = XGetPixel(image, x, 0) & 0xFFFFFF;
            hash = (hash ^ pixel) * 1099511628211ull;
            if (look.colours < 3 && std::find(seen, seen + look.colours, pixel) == seen + look.colours)
                seen[look.colours++] = pixel;
        }
        XDestroyImage(image);
    }
    look.ok = true;
    look.hash = hash;
    return look;
}

// ---- a run's folders, X server and bus ----

// The main frame's title starts so in every working mode.
constexpr const char* kFrameTitle = "ZENTROVA Morvex";

struct Session {
    fs::path home;
    Xvfb xvfb;
    Display* dpy = nullptr;
    SessionBus bus;
    std::vector<std::string> env;
    bool noBus = false;

    // Fresh HOME and XDG folders; false when no temporary folder could be made.
    bool MakeHome()
    {
        char templ[] = "/tmp/startup-bench-XXXXXX";
        if (mkdtemp(templ) == nullptr)
            return false;
        home = templ;
        for (const fs::path& p : {Data(), home / "config", home / "cache", home / "runtime"})
            fs::create_directories(p);
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        return true;
    }

    fs::path Data() const { return home / "data"; }
    fs::path Work() const { return Data() / "morvex"; }

    // The Xvfb, the display connection and the bus; a reason when one failed.
    std::string Open(bool withBus)
    {
        if (!xvfb.Start())
            return "Xvfb did not start";
        dpy = XOpenDisplay(xvfb.Name().c_str());
        if (dpy == nullptr)
            return "cannot open the Xvfb display";
        XSetErrorHandler(OnXError);
        XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
        XSync(dpy, False);
        // On this screen whatever display the caller's environment names
        // (the tests' is headless, where no window would ever map).
        env = {
            "DISPLAY=" + xvfb.Name(),
            "MORVEX_DISPLAY=gtk",
            "HOME=" + home.string(),
            "XDG_DATA_HOME=" + Data().string(),
            "XDG_CONFIG_HOME=" + (home / "config").string(),
            "XDG_CACHE_HOME=" + (home / "cache").string(),
            "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
        };
        if (withBus && bus.Start(env))
            env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.address);
        else
            noBus = true;
        return std::string();
    }

    ~Session()
    {
        bus.Stop();
        if (dpy != nullptr)
            XCloseDisplay(dpy);
        xvfb.Stop();
        if (!home.empty())
            fs::remove_all(home);
    }
};

bool MakeWorkingDirectory(const fs::path& work)
{
    const pid_t maker = Spawn({MORVEX_WORKDIR_SCRIPT, MORVEX_STAGING_DIR, work.string()}, {}, "", -1, false);
    int status = 0;
    waitpid(maker, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ---- the later start's folders ----

unsigned long RootPixel(Display* dpy, int x, int y)
{
    g_xError = false;
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    XSync(dpy, False);
    if (image == nullptr || g_xError) {
        if (image != nullptr)
            XDestroyImage(image);
        return ~0ul;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// The first viewable top-level window the test accepts, or None.
Window FindViewable(Display* dpy, const std::function<bool(Window, const XWindowAttributes&)>& accept)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    XSync(dpy, False);
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) == 0)
        return None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XWindowAttributes attrs{};
        g_xError = false;
        if (XGetWindowAttributes(dpy, children[i], &attrs) != 0 && !g_xError && attrs.map_state == IsViewable &&
            accept(children[i], attrs))
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Waits for the condition while the program runs; false on its end or the
// time limit, with the reason.
bool WaitFor(pid_t pid, std::chrono::seconds limit, const std::function<bool()>& done, std::string& why)
{
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        if (done())
            return true;
        if (Exited(pid, why))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why = "timed out";
    return false;
}

// The pointer rests on the point before the click, longer than the
// toolkit's double-click time: two clicks on the same "Next" would be
// taken for one double click.
void ClickAt(Display* dpy, int x, int y)
{
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, 0);
    XFlush(dpy);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    testsupport::FakeClick(dpy, x, y);
}

// A home whose first start has finished, as the program leaves it: the
// program is started on a fresh working directory, its wizard is clicked
// through (the migration, then "Next" on the language and on the working
// mode, each left as it was), and the main frame is closed through its
// exit key, which writes the rescue copies of a normal exit. The wizard
// has no title and takes no keys: it is found by its shape and clicked
// where it draws its buttons.
std::string PrepareLaterStart(const std::string& program, bool withBus, fs::path& prepared)
{
    Session s;
    if (!s.MakeHome())
        return "no temporary folder";
    if (!MakeWorkingDirectory(s.Work()))
        return "the working directory could not be made";
    if (std::string why = s.Open(withBus); !why.empty())
        return why;
    Display* dpy = s.dpy;
    const pid_t pid = Spawn({program}, s.env, s.Work().string());
    std::string why;
    auto fail = [&](const std::string& what) {
        EndGroup(pid);
        return what + (why.empty() ? std::string() : " (" + why + ")");
    };

    XWindowAttributes wizard{};
    const auto findWizard = [&] {
        return FindViewable(dpy, [&](Window, const XWindowAttributes& a) {
                   if (!testsupport::HasTheWizardsShape(a))
                       return false;
                   wizard = a;
                   return true;
               }) != None;
    };
    if (!WaitFor(pid, std::chrono::seconds(60), findWizard, why))
        return fail("no first-start wizard showed");
    const auto point = [&](double xUnits, double yUnits) {
        return std::pair<int, int>{wizard.x + static_cast<int>(xUnits * wizard.width / 518.0),
                                   wizard.y + static_cast<int>(yUnits * wizard.height / 254.0)};
    };
    // A step's button turns orange while it is the current step.
    const unsigned long currentStep = 0xEA8028;
    const auto stepShows = [&](double yUnits) {
        const auto [x, y] = point(126, yUnits);
        return [=] { return RootPixel(dpy, x, y) == currentStep; };
    };
    const auto [nextX, nextY] = point(460, 228);
    if (!WaitFor(pid, std::chrono::seconds(120), stepShows(132), why))
        return fail("the wizard's migration did not end in its language step");
    ClickAt(dpy, nextX, nextY);
    if (!WaitFor(pid, std::chrono::seconds(30), stepShows(164), why))
        return fail("the wizard did not go on to its working-mode step");
    ClickAt(dpy, nextX, nextY);

    Window frame = None;
    const auto findFrame = [&] {
        frame = FindViewable(dpy, [&](Window w, const XWindowAttributes&) {
            return WindowTitle(dpy, w).rfind(kFrameTitle, 0) == 0;
        });
        return frame != None;
    };
    if (!WaitFor(pid, std::chrono::seconds(60), findFrame, why))
        return fail("no main frame came after the wizard");
    // Whatever comes over the frame (the intro) is up before the exit key.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    int status = -1;
    for (int attempt = 0; attempt < 3 && status == -1; ++attempt) {
        if (attempt > 0) {
            testsupport::FakeKey(dpy, XK_Escape, false);   // a dialog over the frame
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        g_xError = false;
        XSetInputFocus(dpy, frame, RevertToParent, CurrentTime);
        XSync(dpy, False);
        testsupport::FakeKey(dpy, XK_x, true);   // the exit key of every working mode
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < until && waitpid(pid, &status, WNOHANG) != pid) {
            status = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (status == -1)
        return fail("the program did not end on its exit key");
    kill(-pid, SIGKILL);   // what it started and left behind
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the program's exit after the wizard failed";
    // The folders outlive the session: the runs copy them.
    char templ[] = "/tmp/startup-bench-later-XXXXXX";
    if (mkdtemp(templ) == nullptr)
        return "no temporary folder";
    prepared = templ;
    for (const char* part : {"data", "config", "cache"})
        fs::copy(s.home / part, prepared / part, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return std::string();
}

// ---- one run ----

struct Start {
    bool isMorvex = false;
    // Copied into the run's home; empty for fresh folders.
    fs::path prepared;
    // The first start's window is the wizard, which the window manager
    // does not place (override-redirect).
    bool acceptOverrideRedirect = false;
    // The window's title must start so; empty for any.
    std::string titlePrefix;
};

RunResult RunOnce(const std::string& program, const Start& start, double idleSeconds, bool withBus)
{
    RunResult result;
    Session s;
    if (!s.MakeHome()) {
        result.failure = "no temporary folder";
        return result;
    }
    std::string cwd = s.home.string();
    if (start.isMorvex) {
        if (!start.prepared.empty()) {
            for (const char* part : {"data", "config", "cache"})
                fs::copy(start.prepared / part, s.home / part,
                         fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        } else if (!MakeWorkingDirectory(s.Work())) {
            result.failure = "the working directory could not be made";
            return result;
        }
        cwd = s.Work().string();
    }
    if (std::string why = s.Open(withBus); !why.empty()) {
        result.failure = why;
        return result;
    }
    result.noBus = s.noBus;
    Display* dpy = s.dpy;
    const Window root = DefaultRootWindow(dpy);

    const Clock::time_point startTime = Clock::now();
    const pid_t pid = Spawn({program}, s.env, cwd);

    Window frame = None;
    // Unset while still the clock's epoch.
    const Clock::time_point unset{};
    Clock::time_point mapped = unset;
    Clock::time_point painted = unset;
    Clock::time_point lastChange = unset;
    Look last;
    const int xfd = ConnectionNumber(dpy);
    while (true) {
        const Clock::time_point now = Clock::now();
        if (now - startTime > kTimeout) {
            result.failure = mapped != unset ? "the window did not settle" : "no window appeared";
            break;
        }
        if (painted != unset && now - lastChange >= kSettleQuiet)
            break;
        std::string why;
        if (Exited(pid, why)) {
            result.failure = "the program " + why + " before its window settled";
            break;
        }
        pollfd p{xfd, POLLIN, 0};
        if (XPending(dpy) == 0)
            poll(&p, 1, 2);
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && frame == None && ev.xmap.event == root &&
                (start.acceptOverrideRedirect || !ev.xmap.override_redirect)) {
                const long owner = WindowPid(dpy, ev.xmap.window);
                if (owner == -1 || owner == pid) {
                    frame = ev.xmap.window;
                    mapped = Clock::now();
                }
            } else if (ev.type == UnmapNotify && ev.xunmap.window == frame && painted == unset) {
                // Shown and hidden again before it was drawn: wait for the next.
                frame = None;
                mapped = unset;
            }
        }
        if (frame == None)
            continue;
        XWindowAttributes attrs{};
        g_xError = false;
        if (XGetWindowAttributes(dpy, frame, &attrs) == 0 || g_xError || attrs.map_state != IsViewable)
            continue;
        const Look look = LookAt(dpy, frame, attrs.width, attrs.height);
        if (!look.ok)
            continue;
        const Clock::time_point seen = Clock::now();
        if (painted == unset && look.colours >= 3) {
            painted = seen;
            lastChange = seen;
        } else if (painted != unset && look.hash != last.hash) {
            lastChange = seen;
        }
        last = look;
        result.width = attrs.width;
        result.height = attrs.height;
    }

    if (result.failure.empty()) {
        result.title = WindowTitle(dpy, frame);
        if (!start.titlePrefix.empty() && result.title.rfind(start.titlePrefix, 0) != 0)
            result.failure = "its first window was \"" + result.title + "\", not the main frame";
    }
    if (result.failure.empty()) {
        result.ok = true;
        result.mapped = Seconds(mapped - startTime);
        result.painted = Seconds(painted - startTime);
        result.settled = Seconds(lastChange - startTime);
        const auto idleAt = startTime + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(idleSeconds));
        std::this_thread::sleep_until(std::max(idleAt, Clock::now()));
        std::string why;
        if (Exited(pid, why)) {
            result.ok = false;
            result.failure = "the program " + why + " while idle";
        } else {
            result.rssKiB = ReadRssKiB(pid);
            result.groupRssKiB = ReadGroupRssKiB(pid);
        }
    }
    EndGroup(pid);
    return result;
}

// ---- summaries ----

struct Stats {
    double median = 0;
    double low = 0;
    double high = 0;
};

Stats Summarise(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    s.median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.low = v.front();
    s.high = v.back();
    return s;
}

// The runs of one program in one kind of start.
struct Series {
    std::string name;
    std::vector<double> mapped, painted, settled, rss, group;

    // Prints the run's line; false for a failed run.
    bool Add(int run, const RunResult& r, bool busWanted)
    {
        if (!r.ok) {
            std::printf("  %s run %d: %s\n", name.c_str(), run, r.failure.c_str());
            std::fflush(stdout);
            return false;
        }
        std::printf("  %s run %d: mapped %.3f s, painted %.3f s, settled %.3f s, VmRSS %.1f MB (%.1f MB with "
                    "children); window %dx%d \"%s\"%s\n",
                    name.c_str(), run, r.mapped, r.painted, r.settled, r.rssKiB / 1024.0, r.groupRssKiB / 1024.0,
                    r.width, r.height, r.title.c_str(), r.noBus && busWanted ? " (no dbus-daemon: no session bus)" : "");
        std::fflush(stdout);
        mapped.push_back(r.mapped);
        painted.push_back(r.painted);
        settled.push_back(r.settled);
        rss.push_back(r.rssKiB / 1024.0);
        group.push_back(r.groupRssKiB / 1024.0);
        return true;
    }

    void Print() const
    {
        if (painted.empty()) {
            std::printf("%-28s no run finished\n", name.c_str());
            return;
        }
        const Stats m = Summarise(mapped);
        const Stats p = Summarise(painted);
        const Stats t = Summarise(settled);
        const Stats r = Summarise(rss);
        std::printf("%-28s %2zu runs  mapped %.3f s (%.3f-%.3f)  painted %.3f s (%.3f-%.3f)  settled %.3f s "
                    "(%.3f-%.3f)\n",
                    name.c_str(), painted.size(), m.median, m.low, m.high, p.median, p.low, p.high, t.median, t.low,
                    t.high);
        std::printf("%-28s idle VmRSS %.1f MB (%.1f-%.1f), %.1f MB with its child processes\n", "", r.median, r.low,
                    r.high, Summarise(group).median);
    }
};

// One kind of start of ours beside the peer, in pairs of runs.
struct Comparison {
    std::string label;
    Start start;
    Series ours;
    Series peer;
    std::vector<double> pairMapped, pairPainted;   // ours / the peer's, per pair

    void Print() const
    {
        std::printf("%s:\n", label.c_str());
        ours.Print();
        if (peer.painted.empty())
            return;
        peer.Print();
        if (pairPainted.empty())
            return;
        const Stats p = Summarise(pairPainted);
        const Stats m = Summarise(pairMapped);
        std::printf("%-28s painted %.2f (%.2f-%.2f), mapped %.2f (%.2f-%.2f) over %zu pairs; ratio of the medians: "
                    "painted %.2f\n",
                    "ratio morvex / peer", p.median, p.low, p.high, m.median, m.low, m.high, pairPainted.size(),
                    Summarise(ours.painted).median / Summarise(peer.painted).median);
    }
};

void Usage()
{
    std::fprintf(stderr,
                 "usage: morvex_startup_bench [--runs N] [--start first|later|both] [--idle SECONDS] "
                 "[--program PATH] [--peer PATH | --no-peer] [--no-bus]\n");
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--runs") {
            options.runs = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--start") {
            const std::string which = value();
            if (which != "first" && which != "later" && which != "both") {
                Usage();
                return 2;
            }
            options.first = which != "later";
            options.later = which != "first";
        } else if (arg == "--idle") {
            options.idleSeconds = std::max(1.0, std::atof(value().c_str()));
        } else if (arg == "--program") {
            options.program = value();
        } else if (arg == "--peer") {
            options.peer = value();
        } else if (arg == "--no-peer") {
            options.noPeer = true;
        } else if (arg == "--no-bus") {
            options.noBus = true;
        } else {
            Usage();
            return 2;
        }
    }
    signal(SIGPIPE, SIG_IGN);
    if (FindOnPath("Xvfb").empty()) {
        std::fprintf(stderr, "morvex_startup_bench: Xvfb is not installed\n");
        return 1;
    }

    std::printf("morvex: %s, %d runs, screen %dx%d, idle size read %.1f s after the start, %s\n",
                options.program.c_str(), options.runs, kScreenWidth, kScreenHeight, options.idleSeconds,
                options.noBus ? "no session bus" : "with a session bus");

    std::string peerPath;
    if (!options.noPeer) {
        // The Debian package installs the program under both spellings on
        // some releases, only the capitalised one on others.
        peerPath = options.peer;
        if (peerPath.empty())
            peerPath = FindOnPath("goldencheetah");
        if (peerPath.empty())
            peerPath = FindOnPath("GoldenCheetah");
        if (peerPath.empty())
            std::printf("goldencheetah is not installed: no yardstick (apt-get install goldencheetah)\n");
        else
            std::printf("peer: %s, on fresh folders in every run\n", peerPath.c_str());
    }

    std::vector<Comparison> comparisons;
    if (options.first) {
        Comparison c;
        c.label = "first start (to the wizard)";
        c.start.isMorvex = true;
        c.start.acceptOverrideRedirect = true;
        comparisons.push_back(c);
    }
    fs::path prepared;
    if (options.later) {
        std::printf("making a working directory past its first start (through the wizard)...\n");
        std::fflush(stdout);
        const std::string why = PrepareLaterStart(options.program, !options.noBus, prepared);
        if (!why.empty()) {
            std::printf("no later start: %s\n", why.c_str());
            if (!prepared.empty())
                fs::remove_all(prepared);
            prepared.clear();
        } else {
            Comparison c;
            c.label = "later start (to the main frame)";
            c.start.isMorvex = true;
            c.start.prepared = prepared;
            c.start.titlePrefix = kFrameTitle;
            comparisons.push_back(c);
        }
    }
    for (Comparison& c : comparisons) {
        const std::string kind = c.start.prepared.empty() ? "first" : "later";
        c.ours.name = "morvex " + kind;
        c.peer.name = "peer beside " + kind;
    }

    for (int i = 0; i < options.runs; ++i) {
        for (Comparison& c : comparisons) {
            // Ours first in odd runs, the peer first in even ones.
            bool oursOk = false;
            bool peerOk = false;
            RunResult ours;
            RunResult peer;
            for (int turn = 0; turn < 2; ++turn) {
                const bool oursTurn = (turn == 0) == (i % 2 == 0);
                if (oursTurn) {
                    ours = RunOnce(options.program, c.start, options.idleSeconds, !options.noBus);
                    oursOk = c.ours.Add(i + 1, ours, !options.noBus);
                } else if (!peerPath.empty()) {
                    peer = RunOnce(peerPath, Start{}, options.idleSeconds, !options.noBus);
                    peerOk = c.peer.Add(i + 1, peer, !options.noBus);
                }
            }
            if (oursOk && peerOk) {
                c.pairPainted.push_back(ours.painted / peer.painted);
                c.pairMapped.push_back(ours.mapped / peer.mapped);
            }
        }
    }
    if (!prepared.empty())
        fs::remove_all(prepared);

    std::printf("\n");
    bool any = false;
    for (const Comparison& c : comparisons) {
        c.Print();
        any = any || !c.ours.painted.empty();
    }
    return any ? 0 : 1;
}
