// The clock in the dashboard host on the headless display, with the
// performance counter held still and stepped by the tests: the time text
// in each display mode, the text following the counter at each paint and
// not between paints, start, stop and reset, the design preview running
// it, and where the text stands in its area, measured by its ink.

#include "config/controls/CMOMVX_Controls.h"
#include "controls/clock/CMCS_Clock.h"
#include "controls/clock/CMorvexClock.h"
#include "platform/base/Timing.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/TextInk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace Gdiplus;

namespace testsupport {
namespace {

constexpr RECT kClockRect{20, 20, 180, 68};   // the style's design size, 160 x 48

class ClockTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        timing::SetManualPerformanceCounter(true);
    }
    void TearDown() override
    {
        if (host_)
            host_->RemoveAll();
        timing::SetManualPerformanceCounter(false);
        ControlHostTest::TearDown();
    }

    CMorvexClock* AddClock(const RECT& rect = kClockRect, BOOL bSample = FALSE)
    {
        auto* pClock = dynamic_cast<CMorvexClock*>(Add(CMorvexClock::kTypeId, rect, bSample));
        EXPECT_NE(pClock, nullptr);
        return pClock;
    }

    static void AdvanceCounter(double seconds)
    {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        timing::AdvancePerformanceCounter(std::llround(seconds * static_cast<double>(frequency.QuadPart)));
    }

    static std::string Shown(const CMorvexClock& clock) { return clock.GetCaption().GetString(); }

    // The ink of the text inside the clock's panel (host coordinates),
    // the ring left out.
    static RECT TextInkBox(const PngPixels& shot, const RECT& rect)
    {
        const TextInk ink(shot.Width(), shot.Height(), [&](int x, int y) { return shot.At(x, y); });
        return ink.Box(RECT{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2});
    }
};

TEST_F(ClockTest, TheRegistryMakesAStoppedClockThatShowsZeroBeforeItStarts)
{
    CMorvexClock fresh;
    EXPECT_STREQ(fresh.GetCaption().GetString(), "Clock");
    EXPECT_FALSE(fresh.IsRunning());
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexClock::kTypeId), RUNTIME_CLASS(CMorvexClock));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexClock::kTypeId), RUNTIME_CLASS(CMCS_Clock));

    CMorvexClock* pClock = AddClock();
    ASSERT_NE(pClock, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_Clock*>(pClock->GetSettings()), nullptr);
    EXPECT_EQ(pClock->GetThemeClass(0), nullptr);
    EXPECT_EQ(Shown(*pClock), "00:00:00");
    // Time passing does not move a clock nobody started.
    AdvanceCounter(42.0);
    const auto shot = Render("clock_before_start.png");
    EXPECT_EQ(Shown(*pClock), "00:00:00");
    EXPECT_FALSE(pClock->IsRunning());
    const RECT box = TextInkBox(*shot, kClockRect);
    EXPECT_GT(box.right - box.left, 40) << "the zero time is drawn";
}

TEST_F(ClockTest, TheTimeTextShowsDaysHoursMinutesSecondsAndTheModesFraction)
{
    const struct {
        double seconds;
        int mode;
        const char* text;
    } cases[] = {
        {3725.4, CMorvexClock::kWholeSeconds, "01:02:05"},
        {3725.4, CMorvexClock::kHundredths, "01:02:05:40"},
        {3725.4, CMorvexClock::kMilliseconds, "01:02:05:400"},
        {90061.0, CMorvexClock::kWholeSeconds, "01:01:01:01"},
        {86399.5, CMorvexClock::kHundredths, "23:59:59:50"},
        {86400.25, CMorvexClock::kMilliseconds, "01:00:00:00:250"},
        {0.0, CMorvexClock::kMilliseconds, "00:00:00:000"},
        // Modes that add nothing: the reset's 0 and any unknown one.
        {3725.4, 0, "01:02:05"},
        {3725.4, 7, "01:02:05"},
    };
    CMorvexClock* pClock = AddClock();
    ASSERT_NE(pClock, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pClock->Start();
        AdvanceCounter(c.seconds);
        pClock->SetDisplayMode(c.mode);
        Paint();
        EXPECT_EQ(Shown(*pClock), c.text);
        EXPECT_STREQ(pClock->GetTimeText().GetString(), c.text);
        EXPECT_NEAR(pClock->GetElapsedSeconds(), c.seconds, 1e-6);
    }
    // The text alone, as the clock makes it; a time before the start reads 0.
    EXPECT_STREQ(CMorvexClock::FormatElapsed(-3.5, CMorvexClock::kHundredths).GetString(), "00:00:00:00");
}

TEST_F(ClockTest, ARunningClockTakesTheCounterAtEachPaintAndHoldsItsTimeWhenStopped)
{
    CMorvexClock* pClock = AddClock();
    ASSERT_NE(pClock, nullptr);
    pClock->Start();
    EXPECT_TRUE(pClock->IsRunning());
    AdvanceCounter(5.0);
    // Unpainted, the clock still shows the time of its last paint.
    EXPECT_EQ(Shown(*pClock), "00:00:00");
    const auto first = Render("clock_running_5s.png");
    EXPECT_EQ(Shown(*pClock), "00:00:05");
    AdvanceCounter(60.0);
    Paint();
    EXPECT_EQ(Shown(*pClock), "00:01:05");
    // What the screen shows changed with it: "05" became "01:05".
    const auto second = Render("clock_running_65s.png");
    int changed = 0;
    for (int y = kClockRect.top; y < kClockRect.bottom; ++y) {
        for (int x = kClockRect.left; x < kClockRect.right; ++x)
            changed += first->At(x, y) != second->At(x, y) ? 1 : 0;
    }
    EXPECT_GT(changed, 20);

    pClock->Stop();
    EXPECT_FALSE(pClock->IsRunning());
    AdvanceCounter(600.0);
    Paint();
    EXPECT_EQ(Shown(*pClock), "00:01:05");
    // Starting again counts from zero.
    pClock->Start();
    AdvanceCounter(1.5);
    Paint();
    EXPECT_EQ(Shown(*pClock), "00:00:01");
}

TEST_F(ClockTest, TheDesignPreviewRunsTheClockAndAResetStopsIt)
{
    CMorvexClock* pClock = AddClock(kClockRect, TRUE);
    ASSERT_NE(pClock, nullptr);
    EXPECT_TRUE(pClock->IsRunning());
    AdvanceCounter(2.0);
    Paint();
    EXPECT_EQ(Shown(*pClock), "00:00:02");

    pClock->ResetContent();
    EXPECT_FALSE(pClock->IsRunning());
    EXPECT_EQ(pClock->GetDisplayMode(), 0);
    EXPECT_TRUE(pClock->GetTimeText().IsEmpty());
    EXPECT_DOUBLE_EQ(pClock->GetElapsedSeconds(), 0.0);
    // The shown text stays until the clock refreshes it.
    AdvanceCounter(10.0);
    Paint();
    EXPECT_EQ(Shown(*pClock), "00:00:02");
    pClock->SetDisplayMode(CMorvexClock::kWholeSeconds);
    EXPECT_EQ(Shown(*pClock), "00:00:00");
}

TEST_F(ClockTest, TheTextStandsByItsAlignmentsAndAWideTextStartsAtTheLeft)
{
    const struct {
        int horz;
        int vert;
        bool wide;
    } cases[] = {
        {1, 2, false}, {2, 2, false}, {3, 2, false}, {2, 1, false}, {2, 3, false},
        // Too wide for the area: at its left edge, whatever the alignment.
        {2, 2, true}, {3, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "horz " << c.horz << " vert " << c.vert << (c.wide ? " wide" : ""));
        CMorvexClock* pClock = AddClock();
        ASSERT_NE(pClock, nullptr);
        SetStyleValue(*pClock, "HorzAlignment", std::int32_t{c.horz});
        SetStyleValue(*pClock, "VertAlignment", std::int32_t{c.vert});
        pClock->ApplyStyle();
        if (c.wide)
            pClock->SetText("00:00:00 and the lap before it");
        const CClockLayoutParams& l = pClock->GetLayoutParams();
        const RectF area = l.m_rcTextArea;
        const RectF text = l.m_rcText;
        // Frame 1 and margins 4 at the design size.
        EXPECT_FLOAT_EQ(area.X, 5.0f);
        EXPECT_FLOAT_EQ(area.Width, 150.0f);
        ASSERT_GT(text.Width, 0.0f);
        EXPECT_EQ(text.Width >= area.Width, c.wide);
        const float expectX = c.wide || c.horz == 1 ? area.X
                              : c.horz == 2        ? area.X + (area.Width - text.Width) / 2.0f
                                                   : area.X + area.Width - text.Width;
        const float expectY = c.vert == 1   ? area.Y
                              : c.vert == 2 ? area.Y + (area.Height - text.Height) / 2.0f
                                            : area.Y + area.Height - text.Height;
        EXPECT_NEAR(text.X, expectX, 0.01f);
        EXPECT_NEAR(text.Y, expectY, 0.01f);

        // The ink lies inside the text rectangle, a few pixels in (the
        // string's leading padding and the first digit's bearing).
        const auto shot = Render("clock_alignment.png");
        const RECT ink = TextInkBox(*shot, kClockRect);
        ASSERT_GT(ink.right, ink.left);
        const float left = kClockRect.left + text.X;
        EXPECT_GE(ink.left, left - 1.0f);
        EXPECT_LE(ink.left, left + 8.0f);
        if (!c.wide) {
            EXPECT_LE(ink.right, kClockRect.left + text.X + text.Width + 1.0f);
        }
        host_->RemoveAll();
    }
}

TEST_F(ClockTest, WithScaleWithSizeTheFontAndFrameFollowTheFit)
{
    const struct {
        int scaleWithSize;
        float fontFactor;
        float border;
    } cases[] = {
        {1, 2.0f, 2.0f},
        {0, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaleWithSize);
        CMorvexClock* pClock = AddClock();
        ASSERT_NE(pClock, nullptr);
        const float designFont = pClock->GetLayoutParams().m_fFontDesignSize;
        ASSERT_GT(designFont, 0.0f);
        SetStyleValue(*pClock, "ScaleWithSize", std::int32_t{c.scaleWithSize});
        pClock->ApplyStyle();
        pClock->SetKeepAspect(TRUE);
        host_->MoveControl(0, RECT{20, 20, 340, 116});   // twice the design size
        const CClockLayoutParams& l = pClock->GetLayoutParams();
        EXPECT_FLOAT_EQ(l.m_fScale, 2.0f);
        EXPECT_FLOAT_EQ(l.m_fFontSize, designFont * c.fontFactor);
        EXPECT_FLOAT_EQ(l.m_fBorderWidth, c.border);
        // The paddings always follow the fit.
        EXPECT_FLOAT_EQ(l.m_fPaddingX, 8.0f);
        host_->RemoveAll();
    }
}

}  // namespace
}  // namespace testsupport
