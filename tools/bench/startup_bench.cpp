// How fast the program shows its main frame, and how much memory it holds
// when idle, beside a yardstick program. Run by hand:
//   morvex_startup_bench [--runs N] [--idle S] [--program PATH] [--peer PATH|--no-peer] [--no-bus]
//
// Each run gets its own Xvfb, a fresh working directory made from the
// build's staging folder (as scripts/run makes it) and fresh HOME and XDG
// folders. A desktop session has its message bus running, with the
// accessibility bus on it: each run starts them (dbus-daemon), or a
// toolkit's first client would pay for launching them itself (--no-bus
// leaves them out, as a bare Xvfb has them). Timed from
// just before the program is started, from outside:
//   mapped   its first top-level window is mapped on the X server;
//   painted  that window's pixels are no longer one flat colour;
//   settled  the last change to its pixels before they stayed still.
// The resident size (VmRSS) is read S seconds after the start. The peer is
// goldencheetah when it is installed; it only gives a yardstick.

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

// ---- one run ----

RunResult RunOnce(const std::string& program, bool isMorvex, double idleSeconds, bool withBus)
{
    RunResult result;
    char templ[] = "/tmp/startup-bench-XXXXXX";
    if (mkdtemp(templ) == nullptr) {
        result.failure = "no temporary folder";
        return result;
    }
    const fs::path home = templ;
    const fs::path data = home / "data";
    for (const fs::path& p : {data, home / "config", home / "cache", home / "runtime"})
        fs::create_directories(p);
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);

    std::string cwd = home.string();
    if (isMorvex) {
        const fs::path work = data / "morvex";
        const pid_t maker = Spawn({MORVEX_WORKDIR_SCRIPT, MORVEX_STAGING_DIR, work.string()}, {}, "", -1, false);
        int status = 0;
        waitpid(maker, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            result.failure = "the working directory could not be made";
            fs::remove_all(home);
            return result;
        }
        cwd = work.string();
    }

    Xvfb xvfb;
    if (!xvfb.Start()) {
        result.failure = "Xvfb did not start";
        fs::remove_all(home);
        return result;
    }
    Display* dpy = XOpenDisplay(xvfb.Name().c_str());
    if (dpy == nullptr) {
        result.failure = "cannot open the Xvfb display";
        xvfb.Stop();
        fs::remove_all(home);
        return result;
    }
    XSetErrorHandler(OnXError);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    std::vector<std::string> env = {
        "DISPLAY=" + xvfb.Name(),
        "HOME=" + home.string(),
        "XDG_DATA_HOME=" + data.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_CACHE_HOME=" + (home / "cache").string(),
        "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
    };
    SessionBus bus;
    if (withBus && bus.Start(env))
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.address);
    else
        result.noBus = true;
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn({program}, env, cwd);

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
        if (now - start > kTimeout) {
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
            if (ev.type == MapNotify && frame == None && ev.xmap.event == root && !ev.xmap.override_redirect) {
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
        result.ok = true;
        result.mapped = Seconds(mapped - start);
        result.painted = Seconds(painted - start);
        result.settled = Seconds(lastChange - start);
        result.title = WindowTitle(dpy, frame);
        const auto idleAt = start + std::chrono::duration_cast<Clock::duration>(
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
    bus.Stop();
    XCloseDisplay(dpy);
    xvfb.Stop();
    fs::remove_all(home);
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

struct Series {
    std::string name;
    Stats mapped, painted, settled, rssMiB, groupRssMiB;
    int good = 0;
};

std::optional<Series> Measure(const std::string& name, const std::string& program, bool isMorvex,
                              const Options& options)
{
    std::vector<double> mapped, painted, settled, rss, group;
    Series series;
    series.name = name;
    for (int i = 0; i < options.runs; ++i) {
        const RunResult r = RunOnce(program, isMorvex, options.idleSeconds, !options.noBus);
        if (!r.ok) {
            std::printf("  %s run %d: %s\n", name.c_str(), i + 1, r.failure.c_str());
            continue;
        }
        std::printf("  %s run %d: mapped %.3f s, painted %.3f s, settled %.3f s, VmRSS %.1f MB (%.1f MB with "
                    "children); window %dx%d \"%s\"%s\n",
                    name.c_str(), i + 1, r.mapped, r.painted, r.settled, r.rssKiB / 1024.0,
                    r.groupRssKiB / 1024.0, r.width, r.height, r.title.c_str(),
                    r.noBus && !options.noBus ? " (no dbus-daemon: no session bus)" : "");
        std::fflush(stdout);
        mapped.push_back(r.mapped);
        painted.push_back(r.painted);
        settled.push_back(r.settled);
        rss.push_back(r.rssKiB / 1024.0);
        group.push_back(r.groupRssKiB / 1024.0);
    }
    series.good = static_cast<int>(painted.size());
    if (series.good == 0)
        return std::nullopt;
    series.mapped = Summarise(mapped);
    series.painted = Summarise(painted);
    series.settled = Summarise(settled);
    series.rssMiB = Summarise(rss);
    series.groupRssMiB = Summarise(group);
    return series;
}

void Print(const Series& s)
{
    std::printf("%-14s %d runs  mapped %.3f s (%.3f-%.3f)  painted %.3f s (%.3f-%.3f)  settled %.3f s "
                "(%.3f-%.3f)\n",
                s.name.c_str(), s.good, s.mapped.median, s.mapped.low, s.mapped.high, s.painted.median,
                s.painted.low, s.painted.high, s.settled.median, s.settled.low, s.settled.high);
    std::printf("%-14s idle VmRSS %.1f MB (%.1f-%.1f), %.1f MB with its child processes\n", "", s.rssMiB.median,
                s.rssMiB.low, s.rssMiB.high, s.groupRssMiB.median);
}

void Usage()
{
    std::fprintf(stderr,
                 "usage: morvex_startup_bench [--runs N] [--idle SECONDS] [--program PATH] [--peer PATH | "
                 "--no-peer] [--no-bus]\n");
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
        if (arg == "--runs")
            options.runs = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--idle")
            options.idleSeconds = std::max(1.0, std::atof(value().c_str()));
        else if (arg == "--program")
            options.program = value();
        else if (arg == "--peer")
            options.peer = value();
        else if (arg == "--no-peer")
            options.noPeer = true;
        else if (arg == "--no-bus")
            options.noBus = true;
        else {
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
    const std::optional<Series> ours = Measure("morvex", options.program, true, options);

    std::optional<Series> peer;
    if (!options.noPeer) {
        // The Debian package installs the program under both spellings on
        // some releases, only the capitalised one on others.
        std::string peerPath = options.peer;
        if (peerPath.empty())
            peerPath = FindOnPath("goldencheetah");
        if (peerPath.empty())
            peerPath = FindOnPath("GoldenCheetah");
        if (peerPath.empty()) {
            std::printf("goldencheetah is not installed: no yardstick (apt-get install goldencheetah)\n");
        } else {
            std::printf("peer: %s\n", peerPath.c_str());
            peer = Measure("goldencheetah", peerPath, false, options);
        }
    }

    std::printf("\n");
    if (ours)
        Print(*ours);
    else
        std::printf("morvex: no run finished\n");
    if (peer)
        Print(*peer);
    if (ours && peer && peer->painted.median > 0) {
        std::printf("ratio morvex / goldencheetah: painted %.2f, mapped %.2f, idle VmRSS %.2f\n",
                    ours->painted.median / peer->painted.median, ours->mapped.median / peer->mapped.median,
                    ours->rssMiB.median / peer->rssMiB.median);
    }
    return ours ? 0 : 1;
}
