// A dashboard's drawing cost: a host of N controls of one gallery kind,
// repainted off the screen at a fixed rate for a while, each repaint with
// new content (as live values would bring), and the share of one core the
// process spent meanwhile (process CPU time / wall time). With --dashboard
// the host is a dashboard window showing the gallery's dashboard of twenty
// controls of the built kinds, made through the dashboard's own factory,
// repainted unchanged. The read-out (--kind Digital) shows segments with
// its zone bar and rows and takes each new value through its own value
// operations, as its content provider does.
// Run by hand.
// With --live: the live mix of a monitor, ten read-outs, eight gauges and two
// polar plots, given new values at the rate, the gauges' needle animation
// running on its timers. The rider pedals at --rpm (90): the bike writes
// one force curve a revolution and raises the person's counter, and the
// polar plots' provider takes a curve when the counter moved. The host is
// a shown window: what the timers invalidate between frames is painted by
// its WM_PAINT, as on the screen. --frames-only keeps the host off the
// screen, so nothing is painted between frames (the repaint at each frame
// alone, for comparison; with --rpm 300 a curve comes with every frame).
// The gauges' steps invalidate nothing, so nothing is painted between frames;
// --paint-steps invalidates each gauge whose step dropped its content
// layer, to tell what painting each step would cost.
// With --titles: ten static texts given a new text at each frame, as their
// providers set them, and ten running stopwatches; --same gives the texts
// their old text again instead (a text that did not change lays nothing out).
// Between frames a message loop waits in GetMessage for the next message or
// timer, as the program's does; it counts the controls' timer ticks.
// With --race: one race track of twelve racers moving on a 1000 m race, at
// each frame their new distances, the ranking and the model's two
// notifications (positions with texts, rankings), then the repaint; the
// update alone (positions, labels, content cache) is timed apart.
// With --race-field: a race field of twelve racers at zoom 8 following the
// leader, each frame a position-only update (PositionsChanged without new
// texts) and the repaint; the update is timed apart and the content
// renders are counted.
// --warm-up S runs S seconds of frames first, uncounted: a dashboard paints
// each digit's picture the first time it shows it, and the ride's values
// go round in 25 s, so the first seconds cost more than the rest of a
// session (the force curves counted are the whole ride's).
// --png PATH saves the last repaint, to look at. --stepped walks the message
// clock through the ride instead of waiting, for profiles (callgrind runs
// slower than the ride and would miss timer ticks).
// Usage: morvex_dashboard_bench [--kind NAME | --dashboard | --live [--rpm R] [--frames-only] [--paint-steps]
//        | --titles [--same] | --race | --race-field] [--count N] [--rate HZ] [--seconds S] [--warm-up S] [--stepped]
//        [--png PATH]

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "controls/base/CMorvexControl.h"
#include "controls/clock/CMorvexClock.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "controls/digital/CMorvexDigital.h"
#include "controls/gauge/CMorvexGauge.h"
#include "controls/polar/CMorvexPolar.h"
#include "controls/base/ControlMessages.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMorvexRaceField.h"
#include "controls/race/CMorvexRaceTrack.h"
#include "controls/static/CMorvexStatic.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "session/CMOPerson.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"
#include "tools/controlgallery/host/GalleryKinds.h"
#include "tools/controlgallery/host/GalleryRaceTrack.h"
#include "tools/controlgallery/host/GalleryReadouts.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string kind = "TestKind";
    bool dashboard = false;
    bool live = false;
    bool titles = false;
    bool race = false;
    bool raceField = false;
    bool same = false;
    bool framesOnly = false;
    bool paintSteps = false;
    bool stepped = false;
    double rpm = 90.0;
    int count = 20;
    double rate = 5.0;
    double seconds = 10.0;
    double warmUp = 0.0;
    std::string png;
};

void Usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--kind NAME | --dashboard | --live [--rpm R] [--frames-only] [--paint-steps] | --titles [--same] "
                 "| --race | --race-field] "
                 "[--count N] [--rate HZ] [--seconds S] [--warm-up S] [--stepped] [--png PATH]\n",
                 program);
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--dashboard") == 0) {
            o.dashboard = true;
            continue;
        }
        if (std::strcmp(arg, "--live") == 0) {
            o.live = true;
            continue;
        }
        if (std::strcmp(arg, "--titles") == 0) {
            o.titles = true;
            continue;
        }
        if (std::strcmp(arg, "--race-field") == 0) {
            o.raceField = true;
            continue;
        }
        if (std::strcmp(arg, "--race") == 0) {
            o.race = true;
            continue;
        }
        if (std::strcmp(arg, "--same") == 0) {
            o.same = true;
            continue;
        }
        if (std::strcmp(arg, "--frames-only") == 0) {
            o.framesOnly = true;
            continue;
        }
        if (std::strcmp(arg, "--stepped") == 0) {
            o.stepped = true;
            continue;
        }
        if (std::strcmp(arg, "--paint-steps") == 0) {
            o.paintSteps = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        char* end = nullptr;
        if (std::strcmp(arg, "--kind") == 0) {
            o.kind = value;
            continue;
        }
        if (std::strcmp(arg, "--png") == 0) {
            o.png = value;
            continue;
        }
        const double number = std::strtod(value, &end);
        if (end == value || *end != '\0' || !(number > 0.0))
            return false;
        if (std::strcmp(arg, "--count") == 0)
            o.count = static_cast<int>(number);
        else if (std::strcmp(arg, "--rate") == 0)
            o.rate = number;
        else if (std::strcmp(arg, "--seconds") == 0)
            o.seconds = number;
        else if (std::strcmp(arg, "--warm-up") == 0)
            o.warmUp = number;
        else if (std::strcmp(arg, "--rpm") == 0)
            o.rpm = number;
        else
            return false;
    }
    return o.count > 0;
}

double Seconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A frame: new content and the repaint, with the messages it leaves.
// Apart from the loop between frames so that a profile tells them apart.
[[gnu::noinline]] void RunFrame(const std::function<void(int)>& step, int frame)
{
    step(frame);
    user::PumpMessagesUntilIdle();
}

// The controls' timer ticks the loop saw, and the time between two ticks
// of one timer while no frame came between them (a frame gives the gauges
// new values, and a new value sets the timer anew).
class CTimerTicks {
public:
    void Note(const MSG& msg)
    {
        ++m_nTicks;
        const auto key = std::make_pair(msg.hwnd, msg.wParam);
        const auto it = m_last.find(key);
        if (it != m_last.end())
            m_intervals.push_back(msg.time - it->second);
        m_last[key] = msg.time;
    }
    void NewFrame() { m_last.clear(); }
    void Report()
    {
        if (m_nTicks == 0)
            return;
        std::sort(m_intervals.begin(), m_intervals.end());
        std::printf("control timer ticks %d", m_nTicks);
        if (!m_intervals.empty())
            std::printf("; between two ticks of one timer (%zu times): median %u ms, %u to %u ms",
                        m_intervals.size(), static_cast<unsigned>(m_intervals[m_intervals.size() / 2]),
                        static_cast<unsigned>(m_intervals.front()), static_cast<unsigned>(m_intervals.back()));
        std::printf("\n");
    }

private:
    int m_nTicks = 0;
    std::map<std::pair<HWND, WPARAM>, DWORD> m_last;
    std::vector<DWORD> m_intervals;
};

// The messages between frames, one at a time: a control's timer is
// counted, then dispatched as the program's loop dispatches it.
[[gnu::noinline]] void DispatchBetweenFrames(MSG& msg, CTimerTicks& ticks)
{
    if (msg.message == WM_TIMER && msg.hwnd != nullptr)
        ticks.Note(msg);
    user::ProcessMessage(&msg);
}

// Runs frames at the rate: each frame gives new content (step) and
// repaints; prints the mean repaint and the share of one core, then what
// the caller adds (report). Between frames runs a message loop: it blocks
// in GetMessage until a message comes or a timer is due (the frames come
// from a thread timer, the needles' walk from the gauges' own), so that
// waiting costs what it costs the program; afterPump runs when the queue
// is empty.
void Measure(const Options& o, const char* what, const std::function<void(int)>& step, Gdiplus::Bitmap& surface,
             const std::function<void()>& report = {}, const std::function<void()>& afterPump = {})
{
    user::PumpMessagesUntilIdle();
    const int frames = std::max(1, static_cast<int>(std::lround(o.rate * o.seconds)));
    const int warmFrames = static_cast<int>(std::lround(o.rate * o.warmUp));
    const int allFrames = warmFrames + frames;
    const UINT nPeriodMs = static_cast<UINT>(std::max(1L, std::lround(1000.0 / o.rate)));
    CTimerTicks ticks;
    double busy = 0.0;        // wall time of the frames
    double frameCpu = 0.0;    // this thread's CPU time in the frames
    double cpu0 = 0.0, thread0 = 0.0, wall0 = 0.0;
    // Clocks are read at the frames' ends only: a wake costs no clock call.
    // They start with the first frame after the warm-up.
    const auto runFrame = [&](int frame) {
        // Outside RunFrame, so that a profile collecting it leaves it out.
        if (frame < warmFrames) {
            step(frame);
            user::PumpMessagesUntilIdle();
            return;
        }
        if (frame == warmFrames) {
            ticks = CTimerTicks();
            cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            thread0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
            wall0 = Seconds(CLOCK_MONOTONIC);
        }
        const double t0 = Seconds(CLOCK_MONOTONIC);
        const double c0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        RunFrame(step, frame);
        ticks.NewFrame();
        frameCpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - c0;
        busy += Seconds(CLOCK_MONOTONIC) - t0;
    };
    // Whatever waits in the queue; then what the caller adds.
    const auto drain = [&] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchBetweenFrames(msg, ticks);
        if (afterPump)
            afterPump();
    };
    if (o.stepped) {
        // The message clock walks the ride 5 ms at a time, without waiting,
        // so that a profile that runs slower than the ride still sees every
        // timer tick of it (the shares of one core mean nothing then).
        user::SetManualMessageClock(true);
        DWORD nRideMs = 0;
        const auto stepUntil = [&](DWORD until) {
            while (nRideMs < until) {
                const DWORD nStep = std::min<DWORD>(5, until - nRideMs);
                user::AdvanceMessageClock(nStep);
                nRideMs += nStep;
                drain();
            }
        };
        for (int frame = 0; frame < allFrames; ++frame) {
            stepUntil(static_cast<DWORD>(frame) * nPeriodMs);
            runFrame(frame);
        }
        stepUntil(static_cast<DWORD>(allFrames) * nPeriodMs);
        user::SetManualMessageClock(false);
    } else {
        // Frame 0 at once, the others when the frame timer fires; the ride
        // ends one period after the last frame.
        const UINT_PTR nFrameTimer = ::SetTimer(nullptr, 0, nPeriodMs, nullptr);
        int frame = 0;
        runFrame(frame++);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == nFrameTimer) {
                if (frame == allFrames)
                    break;
                runFrame(frame++);
            } else {
                DispatchBetweenFrames(msg, ticks);
            }
            if (afterPump && GetQueueStatus(QS_ALLINPUT) == 0)
                afterPump();
        }
        ::KillTimer(nullptr, nFrameTimer);
    }
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    const double between = Seconds(CLOCK_THREAD_CPUTIME_ID) - thread0 - frameCpu;
    const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
    std::printf("%s, %.3g Hz for %.3g s", what, o.rate, o.seconds);
    if (warmFrames > 0)
        std::printf(" after %.3g s of warm-up", o.warmUp);
    std::printf(": %d repaints of %d x %d pixels\n", frames, static_cast<int>(surface.GetWidth()),
                static_cast<int>(surface.GetHeight()));
    std::printf("mean repaint %.2f ms (CPU %.2f ms); CPU %.3f s over %.3f s wall: %.1f %% of one core\n",
                1000.0 * busy / frames, 1000.0 * frameCpu / frames, cpu, wall, 100.0 * cpu / wall);
    std::printf("of which the message loop between repaints (timers, waking): %.3f s\n", between);
    ticks.Report();
    if (report)
        report();
    if (!o.png.empty() && !CControlHostWnd::SavePng(surface, o.png))
        std::fprintf(stderr, "cannot save %s\n", o.png.c_str());
}

int RunKind(const Options& o, const GalleryKind& kind)
{
    // A grid of cells of 200 x 120 with gaps, about square.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(o.count))));
    const int rows = (o.count + columns - 1) / columns;
    constexpr int kCellW = 200, kCellH = 120, kGap = 8;
    CControlHostWnd host;
    host.CreateHost(nullptr, RECT{0, 0, kGap + columns * (kCellW + kGap), kGap + rows * (kCellH + kGap)}, FALSE);
    std::vector<CMorvexControl*> controls;
    for (int i = 0; i < o.count; ++i) {
        const int x = kGap + (i % columns) * (kCellW + kGap);
        const int y = kGap + (i / columns) * (kCellH + kGap);
        CMorvexControl* pControl = host.CreateControl(kind.nTypeId, RECT{x, y, x + kCellW, y + kCellH});
        if (pControl == nullptr) {
            std::fprintf(stderr, "cannot make a control of the kind %s\n", kind.pszName);
            return 1;
        }
        controls.push_back(pControl);
    }
    // Read-outs: segments, zone bar and rows, values rising through the
    // zones and falling again.
    const std::unique_ptr<CMOMVX_Zones> pZones = MakeGalleryZones();
    const bool bReadouts = (kind.nFlags & kGalleryReadoutLooks) != 0;
    const auto readoutValue = [](int frame, size_t i) {
        return 200.0 + 180.0 * std::sin(0.05 * static_cast<double>(frame) + 0.3 * static_cast<double>(i));
    };
    if (bReadouts) {
        for (size_t i = 0; i < controls.size(); ++i) {
            auto* pDigital = dynamic_cast<CMorvexDigital*>(controls[i]);
            if (pDigital == nullptr)
                return 1;
            ShapeReadout(*pDigital, ReadoutVariant{"", true, true, true});
            FeedReadout(*pDigital, pZones.get(), readoutValue(0, i), 380.0, 200.0);
        }
    }
    const std::unique_ptr<Gdiplus::Bitmap> pSurface = host.RenderToBitmap();   // the first paint builds the caches
    const std::string what = std::string("kind ") + kind.pszName + ", " + std::to_string(o.count) + " controls";
    Measure(
        o, what.c_str(),
        [&](int frame) {
            char value[32];
            for (size_t i = 0; i < controls.size(); ++i) {
                if (bReadouts) {
                    const double dValue = readoutValue(frame, i);
                    FeedReadout(*static_cast<CMorvexDigital*>(controls[i]), pZones.get(), dValue, 380.0,
                                200.0 + 0.1 * dValue);
                    continue;
                }
                std::snprintf(value, sizeof value, "%.1f", 0.1 * static_cast<double>(frame * 7 + i));
                controls[i]->SetText(value);
            }
            host.RenderInto(*pSurface);
        },
        *pSurface);
    host.RemoveAll();
    return 0;
}

// A force curve of two half revolutions with peaks that vary by stroke.
void RideStroke(CMOPerson& person, int nStroke)
{
    const double dPeak = 250.0 + 80.0 * std::sin(0.4 * nStroke);
    for (int i = 0; i < CMOPerson::ForceCurveSize; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / CMOPerson::ForceCurveSize;
        person.m_forceCurve[static_cast<size_t>(i)] = static_cast<int>(std::abs(dPeak * std::sin(a)));
    }
    person.m_nCurvePointCount = CMOPerson::ForceCurveSize;
    person.m_nCurveSplitValue = CMOPerson::ForceCurveSize / 2;
    person.m_nCurveCounter.fetch_add(1);
}

constexpr int kGaugeTypeId = 13116;

int RunLive(const Options& o)
{
    constexpr int kCellW = 200, kCellH = 120, kGap = 8, kColumns = 5;
    constexpr int kReadouts = 10, kGauges = 8, kPolars = 2;
    constexpr int kGaugeSize = 2 * kCellH + kGap;
    CControlHostWnd host;
    // Two rows of read-outs, a row of gauges (two cells high), the polar
    // plots beside them.
    const int width = kGap + kColumns * (kCellW + kGap);
    const int height = kGap + 2 * (kCellH + kGap) + 2 * (kGaugeSize + kGap);
    host.CreateHost(nullptr, RECT{0, 0, width, height}, o.framesOnly ? FALSE : TRUE);
    const std::unique_ptr<CMOMVX_Zones> pZones = MakeGalleryZones();
    std::vector<CMorvexDigital*> readouts;
    std::vector<CMorvexGauge*> gauges;
    std::vector<CMorvexPolar*> polars;
    for (int i = 0; i < kReadouts; ++i) {
        const int x = kGap + (i % kColumns) * (kCellW + kGap);
        const int y = kGap + (i / kColumns) * (kCellH + kGap);
        auto* pDigital =
            dynamic_cast<CMorvexDigital*>(host.CreateControl(CMorvexDigital::kTypeId, RECT{x, y, x + kCellW, y + kCellH}));
        if (pDigital == nullptr)
            return 1;
        ShapeReadout(*pDigital, ReadoutVariant{"", true, true, true});
        readouts.push_back(pDigital);
    }
    const int yGauges = kGap + 2 * (kCellH + kGap);
    for (int i = 0; i < kGauges + kPolars; ++i) {
        const int x = kGap + (i % kColumns) * (kGaugeSize * 4 / 5 + kGap);
        const int y = yGauges + (i / kColumns) * (kGaugeSize + kGap);
        const RECT rect{x, y, x + kGaugeSize * 4 / 5, y + kGaugeSize};
        if (i < kGauges) {
            auto* pGauge = dynamic_cast<CMorvexGauge*>(host.CreateControl(kGaugeTypeId, rect));
            if (pGauge == nullptr)
                return 1;
            pGauge->SetDataSource(pZones.get());
            gauges.push_back(pGauge);
        } else {
            auto* pPolar = dynamic_cast<CMorvexPolar*>(host.CreateControl(CMorvexPolar::kTypeId, rect));
            if (pPolar == nullptr)
                return 1;
            pPolar->SetDataSource(pZones.get());
            polars.push_back(pPolar);
        }
    }
    CMOPerson rider;
    for (CMorvexPolar* pPolar : polars) {
        pPolar->SetPerson(&rider);
        // The live theme: its provider takes the curve when the counter moved.
        pPolar->SetThemeId(1, TRUE);
    }
    const auto value = [](int frame, size_t i) {
        return 200.0 + 180.0 * std::sin(0.05 * static_cast<double>(frame) + 0.3 * static_cast<double>(i));
    };
    // The revolutions done by the frame's time: a curve for each one begun.
    const auto revolutions = [&o](int frame) {
        return static_cast<long>(std::floor(static_cast<double>(frame) / o.rate * o.rpm / 60.0));
    };
    long nCurves = 0;
    const std::unique_ptr<Gdiplus::Bitmap> pSurface = host.RenderToBitmap();
    user::PumpMessagesUntilIdle();
    const int nPaintsBefore = host.GetPaintCount();
    char what[128];
    std::snprintf(what, sizeof what, "live mix: 10 read-outs, 8 gauges, 2 polar plots, %.3g rpm%s", o.rpm,
                  o.framesOnly ? ", frames only" : "");
    Measure(
        o, what,
        [&](int frame) {
            for (size_t i = 0; i < readouts.size(); ++i)
                FeedReadout(*readouts[i], pZones.get(), value(frame, i), 380.0, 200.0);
            for (size_t i = 0; i < gauges.size(); ++i)
                gauges[i]->SetValue(value(frame, i + readouts.size()));
            if (frame == 0 || revolutions(frame) > revolutions(frame - 1)) {
                RideStroke(rider, frame);
                ++nCurves;
            }
            host.RenderInto(*pSurface);
        },
        *pSurface,
        [&] {
            std::printf("force curves %ld; host paints (WM_PAINT) besides the frames: %d\n", nCurves,
                        host.GetPaintCount() - nPaintsBefore);
        },
        // What it would cost if a gauge asked for its repaint at every step
        // (it does not: a step only drops its content layer).
        [&] {
            if (!o.paintSteps || o.framesOnly)
                return;
            BOOL bAny = FALSE;
            for (int i = 0; i < host.GetControlCount(); ++i) {
                auto* pGauge = dynamic_cast<CMorvexGauge*>(host.GetControl(i));
                if (pGauge == nullptr || pGauge->GetContentCache() != nullptr)
                    continue;
                const RECT rect = host.GetControlRect(i);
                host.InvalidateRect(&rect, FALSE);
                bAny = TRUE;
            }
            if (bAny)
                host.UpdateWindow();
        });
    host.RemoveAll();
    return 0;
}

int RunTitles(const Options& o)
{
    constexpr int kCellW = 240, kCellH = 48, kGap = 8, kColumns = 4, kTexts = 10, kClocks = 10;
    CControlHostWnd host;
    const int rows = (kTexts + kClocks + kColumns - 1) / kColumns;
    host.CreateHost(nullptr, RECT{0, 0, kGap + kColumns * (kCellW + kGap), kGap + rows * (kCellH + kGap)}, FALSE);
    std::vector<CMorvexStatic*> texts;
    std::vector<CMorvexClock*> clocks;
    for (int i = 0; i < kTexts + kClocks; ++i) {
        const int x = kGap + (i % kColumns) * (kCellW + kGap);
        const int y = kGap + (i / kColumns) * (kCellH + kGap);
        const RECT rect{x, y, x + kCellW, y + kCellH};
        if (i < kTexts) {
            auto* pStatic = dynamic_cast<CMorvexStatic*>(host.CreateControl(CMorvexStatic::kTypeId, rect));
            if (pStatic == nullptr)
                return 1;
            pStatic->SetThemeId(101, FALSE);
            texts.push_back(pStatic);
        } else {
            auto* pClock = dynamic_cast<CMorvexClock*>(host.CreateControl(CMorvexClock::kTypeId, rect));
            if (pClock == nullptr)
                return 1;
            pClock->Start();
            clocks.push_back(pClock);
        }
    }
    const auto title = [&](int frame, size_t i) {
        char text[64];
        const int nSeconds = o.same ? 0 : frame / 5;
        std::snprintf(text, sizeof text, " [03/05/2012; 10:%02d:%02d - 10:20:00] lap %zu", nSeconds / 60 % 60,
                      nSeconds % 60, i + 1);
        return CString(text);
    };
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i]->SetText(title(0, i));
    const std::unique_ptr<Gdiplus::Bitmap> pSurface = host.RenderToBitmap();
    Measure(
        o, o.same ? "10 static texts set to the same text, 10 running clocks"
                  : "10 static texts given new texts, 10 running clocks",
        [&](int frame) {
            for (size_t i = 0; i < texts.size(); ++i)
                texts[i]->SetText(title(frame, i));
            // The clocks take the counter when their content is painted.
            for (CMorvexClock* pClock : clocks)
                pClock->DropContentCache();
            host.RenderInto(*pSurface);
        },
        *pSurface);
    host.RemoveAll();
    return 0;
}

int RunRaceField(const Options& o)
{
    CControlHostWnd host;
    host.CreateHost(nullptr, RECT{0, 0, 660, 420}, FALSE);
    auto* pField = dynamic_cast<CMorvexRaceField*>(host.CreateControl(CMorvexRaceField::kTypeId, RECT{10, 10, 650, 410}));
    if (pField == nullptr)
        return 1;
    CGalleryRace race(12, 1000);
    pField->SetRaceModel(&race.Model(), true);
    pField->RefreshSplitMarks();
    for (int i = 0; i < 4; ++i)
        pField->SendMessage(WM_CTRL_ZOOM_IN, 0, 0);
    CMRaceModelHelper& model = race.Model();
    // Started: the ranking and the texts once, then positions only.
    race.Move(std::vector<double>(12, 1.0));
    double update = 0.0;
    int updates = 0;
    const int nRendersBefore = pField->GetContentRenderCount();
    int nFollowSteps = 0;
    const std::unique_ptr<Gdiplus::Bitmap> pSurface = host.RenderToBitmap();
    Measure(
        o, "a race field of 12 racers at zoom 8",
        [&](int frame) {
            const double t0 = Seconds(CLOCK_MONOTONIC);
            const float fBefore = pField->GetLayoutParams().m_fScrollAlong;
            for (size_t i = 0; i < model.m_racers.size(); ++i) {
                CMRacerItem& racer = *model.m_racers[i];
                const double dSpeed = 10.0 - 0.25 * static_cast<double>(i) + 0.3 * std::sin(0.01 * frame + static_cast<double>(i));
                racer.m_dDistance = std::fmod(racer.m_dDistance + dSpeed / o.rate, 1000.0);
                racer.m_nImageCounter = frame % 12;
            }
            int nTexts = 0;
            model.FireEventWithArgs(RACELIST_POSITIONS_CHANGED, nullptr, &nTexts, 0);
            update += Seconds(CLOCK_MONOTONIC) - t0;
            ++updates;
            if (pField->GetLayoutParams().m_fScrollAlong != fBefore)
                ++nFollowSteps;
            host.RenderInto(*pSurface);
        },
        *pSurface, [&] {
            std::printf("mean update (positions, labels, follow) %.3f ms\n", 1000.0 * update / updates);
            std::printf("content renders %d in %d updates, %d of which moved the view to follow the leader\n",
                        pField->GetContentRenderCount() - nRendersBefore, updates, nFollowSteps);
        });
    host.RemoveAll();
    return 0;
}

int RunRace(const Options& o)
{
    CControlHostWnd host;
    host.CreateHost(nullptr, RECT{0, 0, 660, 180}, FALSE);
    auto* pTrack = dynamic_cast<CMorvexRaceTrack*>(host.CreateControl(CMorvexRaceTrack::kTypeId, RECT{10, 10, 650, 170}));
    if (pTrack == nullptr)
        return 1;
    CGalleryRace race(12, 1000);
    pTrack->SetRaceModel(&race.Model(), true);
    pTrack->RefreshSplitMarks();
    std::vector<double> distances(12, 0.0);
    double update = 0.0;
    int updates = 0;
    const std::unique_ptr<Gdiplus::Bitmap> pSurface = host.RenderToBitmap();
    Measure(
        o, "a race track of 12 racers",
        [&](int frame) {
            // About 10 m/s each, a little apart, round the race again at the end.
            for (size_t i = 0; i < distances.size(); ++i) {
                const double dSpeed = 10.0 + 0.3 * std::sin(0.01 * frame + static_cast<double>(i));
                distances[i] = std::fmod(distances[i] + dSpeed / o.rate, 1000.0);
            }
            const double t0 = Seconds(CLOCK_MONOTONIC);
            race.Move(distances);
            update += Seconds(CLOCK_MONOTONIC) - t0;
            ++updates;
            host.RenderInto(*pSurface);
        },
        *pSurface, [&] { std::printf("mean update (positions, labels, content cache) %.3f ms\n", 1000.0 * update / updates); });
    host.RemoveAll();
    return 0;
}

int RunDashboard(const Options& o)
{
    const std::unique_ptr<CMOMVX_Dashboard> pDashboard = CGalleryDashboard::Make();
    CMorvexDashboardWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, CGalleryDashboard::kWidth, CGalleryDashboard::kHeight})) {
        std::fprintf(stderr, "cannot make the dashboard window\n");
        return 1;
    }
    const int nControls = host.SetDashboard(pDashboard.get());
    const std::unique_ptr<Gdiplus::Bitmap> pSurface = host.RenderToBitmap();
    const std::string what = "the gallery dashboard, " + std::to_string(nControls) + " controls";
    Measure(
        o, what.c_str(),
        // Buttons, check boxes, panels and bars show no live values: the
        // live rate repaints them as they are.
        [&](int) { host.RenderInto(*pSurface); },
        *pSurface);
    host.SetDashboard(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        Usage(argv[0]);
        return 2;
    }
    const GalleryKind* pKind = FindGalleryKindByName(o.kind.c_str());
    if (!o.dashboard && !o.live && !o.titles && !o.race && !o.raceField && pKind == nullptr) {
        std::fprintf(stderr, "no gallery kind %s; the kinds are:", o.kind.c_str());
        for (const GalleryKind& kind : GetGalleryKinds())
            std::fprintf(stderr, " %s", kind.pszName);
        std::fprintf(stderr, "\n");
        return 2;
    }

    SetDisplay(std::make_unique<CHeadlessDisplay>());
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 1;
    int result = 0;
    {
        CGalleryRegistry registry;
        result = o.raceField ? RunRaceField(o) : o.race ? RunRace(o)
                 : o.titles ? RunTitles(o)
                 : o.live ? RunLive(o)
                 : o.dashboard ? RunDashboard(o)
                 : RunKind(o, *pKind);
    }
    Gdiplus::GdiplusShutdown(token);
    return result;
}
