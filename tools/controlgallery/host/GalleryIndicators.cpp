#include "tools/controlgallery/host/GalleryIndicators.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/clock/CMorvexClock.h"
#include "controls/progress/CMorvexProgressBar.h"
#include "controls/richedit/CMorvexRichEdit.h"
#include "platform/base/Timing.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <cmath>
#include <memory>

namespace {

// Holds the performance counter still while the picture is taken, so the
// clock shows the time the scene gave it.
class CStillCounter : public CObject {
public:
    CStillCounter() { timing::SetManualPerformanceCounter(true); }
    ~CStillCounter() override { timing::SetManualPerformanceCounter(false); }
};

// Holds the time since system start while the picture is taken, so moving
// stripes stand where that time puts them.
class CStillTickCount : public CObject {
public:
    explicit CStillTickCount(ULONGLONG milliseconds) { timing::HoldTickCount(milliseconds); }
    ~CStillTickCount() override { timing::ReleaseTickCount(); }
};

template <int Mode, int Milliseconds>
std::unique_ptr<CObject> ClockAt(CMorvexControl& control)
{
    auto* pClock = dynamic_cast<CMorvexClock*>(&control);
    if (pClock == nullptr)
        return nullptr;
    auto pStill = std::make_unique<CStillCounter>();
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    pClock->Start();
    timing::AdvancePerformanceCounter(
        static_cast<LONGLONG>(std::llround(static_cast<double>(Milliseconds) * frequency.QuadPart / 1000.0)));
    pClock->SetDisplayMode(Mode);
    return pStill;
}

const GalleryScene kClockScenes[] = {
    {"running_x1", 1, FALSE, ClockAt<CMorvexClock::kWholeSeconds, 3725400>},
    {"hundredths_x1", 1, FALSE, ClockAt<CMorvexClock::kHundredths, 3725400>},
    {"milliseconds_x1", 1, FALSE, ClockAt<CMorvexClock::kMilliseconds, 3725400>},
    {"days_x1", 1, FALSE, ClockAt<CMorvexClock::kWholeSeconds, 90061000>},
    {"running_x2", 2, FALSE, ClockAt<CMorvexClock::kWholeSeconds, 3725400>},
};

// The design preview's values, in that fill mode, at that share of the range.
template <int FillMode, int Permille>
std::unique_ptr<CObject> BarAt(CMorvexControl& control)
{
    auto* pBar = dynamic_cast<CMorvexProgressBar*>(&control);
    if (pBar == nullptr)
        return nullptr;
    CGalleryGauge::SetStyleInt(pBar, "FillMode", FillMode);
    pBar->ApplyStyle();
    pBar->SetRange(0.0f, 1000.0f);
    pBar->SetPosition(static_cast<float>(Permille));
    return nullptr;
}

// The stripes at that many milliseconds since system start.
template <int Permille, int Milliseconds>
std::unique_ptr<CObject> StripesAt(CMorvexControl& control)
{
    if (dynamic_cast<CMorvexProgressBar*>(&control) == nullptr)
        return nullptr;
    auto pStill = std::make_unique<CStillTickCount>(static_cast<ULONGLONG>(Milliseconds));
    BarAt<3, Permille>(control);
    return pStill;
}

// The caption under or over the trough needs the room of two lines: the
// bar fills the scene's rectangle instead of keeping its aspect.
template <int Position, int Alignment>
std::unique_ptr<CObject> BarCaption(CMorvexControl& control)
{
    auto* pBar = dynamic_cast<CMorvexProgressBar*>(&control);
    if (pBar == nullptr)
        return nullptr;
    CGalleryGauge::SetStyleInt(pBar, "CaptionPosition", Position);
    CGalleryGauge::SetStyleInt(pBar, "CaptionAlignment", Alignment);
    pBar->SetKeepAspect(FALSE);
    pBar->ApplyStyle();
    pBar->SetRange(0.0f, 1000.0f);
    pBar->SetPosition(618.0f);
    return nullptr;
}

const GalleryScene kProgressBarScenes[] = {
    {"gradient_x1", 1, FALSE, BarAt<1, 618>},
    {"blocks_x1", 1, FALSE, BarAt<2, 618>},
    {"blocksfull_x1", 1, FALSE, BarAt<2, 1000>},
    {"stripes_x1", 1, FALSE, StripesAt<618, 0>},
    {"empty_x1", 1, FALSE, BarAt<1, 0>},
    {"gradient_x2", 2, FALSE, BarAt<1, 618>},
    {"captionleft_x2", 2, FALSE, BarCaption<2, 2>},
    {"captionbelow_x2", 2, FALSE, BarCaption<3, 2>},
    {"captionaboveleft_x2", 2, FALSE, BarCaption<4, 1>},
    {"captionbelowright_x2", 2, FALSE, BarCaption<3, 3>},
};

std::unique_ptr<CObject> RichEditStyled(CMorvexControl& control)
{
    control.ApplyStyle();
    return nullptr;
}

const GalleryScene kRichEditScenes[] = {
    {"styled_x1", 1, FALSE, RichEditStyled},
    {"styled_x2", 2, FALSE, RichEditStyled},
};

}  // namespace

std::span<const GalleryScene> GetClockScenes()
{
    return kClockScenes;
}

std::span<const GalleryScene> GetProgressBarScenes()
{
    return kProgressBarScenes;
}

std::span<const GalleryScene> GetRichEditScenes()
{
    return kRichEditScenes;
}
