// The polar plot made through the registry into the dashboard host: the
// design preview's curve and peaks, how curves are taken from the rider,
// its layout when peaks and captions change, the zone rings and the ten
// display commands by message and by notification code; what it draws is
// read back from the host's render.

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/controls/CMOMVX_ControlFamilies.h"
#include "controls/base/ControlMessages.h"
#include "tests/controls/polar/PolarFixture.h"
#include "tests/support/ChannelDifferences.h"
#include "tests/support/SolidGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace Gdiplus;

namespace testsupport {
namespace {

// The inner line of the current curve as the authored style draws it.
constexpr ARGB kCurveInner = 0xFF2F6FB2;

float Distance(const PointF& a, const PointF& b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

PointF CentreOf(const RectF& box)
{
    return PointF(box.X + box.Width / 2.0f, box.Y + box.Height / 2.0f);
}

TEST_F(PolarTest, DesignPreviewShowsTheSampleCurveWithItsPeaksAt82Degrees)
{
    CMorvexPolar* pPolar = AddPolar(kRect, TRUE);
    ASSERT_NE(pPolar, nullptr);
    ASSERT_NE(pPolar->GetSamplePerson(), nullptr);
    EXPECT_EQ(pPolar->GetPerson(), pPolar->GetSamplePerson());
    EXPECT_EQ(pPolar->GetCaption(), "Force");

    const PolarPeaks& peaks = pPolar->GetPeaks();
    EXPECT_EQ(peaks.nFirstValue, 99);
    EXPECT_EQ(peaks.nFirstIndex, 57);
    EXPECT_EQ(peaks.nSecondValue, 100);
    EXPECT_EQ(peaks.nSecondIndex, 125 + 57);
    EXPECT_EQ(pPolar->GetPolarSettings().m_nRangeMaximum, 100);

    pPolar->TogglePeaks();
    const CPolarLayoutParams& l = pPolar->GetLayoutParams();
    EXPECT_EQ(l.m_strFirstLabel, " 82\u00B0");
    EXPECT_EQ(l.m_strSecondLabel, " 82\u00B0");
    EXPECT_NEAR(l.m_dFirstDegrees, 82.08, 0.01);
    EXPECT_NEAR(l.m_dSecondDegrees, 82.08, 0.01);

    // The curve is drawn: the first half's value 99 at index 62, a quarter
    // revolution from the top, lies on the left of the centre.
    const auto shot = Render("polar_sample.png");
    const float a = 3.1415927f / 125.0f * 62.0f;
    const float r = l.m_fSide / 2.0f * 99.0f / 100.0f;
    const PointF onCurve(l.m_centre.X - r * std::sin(a), l.m_centre.Y - r * std::cos(a));
    EXPECT_TRUE(Near(At(*shot, kRect, onCurve.X, onCurve.Y), ColorFromArgb(kCurveInner), 40));
}

TEST_F(PolarTest, RangeFollowsItsModeAndTheGridLabelsFollowTheRange)
{
    struct Case {
        const char* name;
        void (CMorvexPolar::*pfnMode)();
        std::vector<int> peaks;   // first-half peak of each curve in turn
        bool bZones;              // a zone list over 0 to 400
        int nRange;
        const char* labels[4];
    };
    const Case cases[] = {
        {"curve", &CMorvexPolar::SetRangeAutoCurrent, {340}, false, 340, {"85.0", "170.0", "255.0", "340.0"}},
        {"curve follows the last", &CMorvexPolar::SetRangeAutoCurrent, {340, 200}, false, 200,
         {"50.0", "100.0", "150.0", "200.0"}},
        {"maximum seen", &CMorvexPolar::SetRangeAutoMaximum, {340, 200}, false, 340,
         {"85.0", "170.0", "255.0", "340.0"}},
        {"all zero", &CMorvexPolar::SetRangeAutoCurrent, {0}, false, 100, {"25.0", "50.0", "75.0", "100.0"}},
        {"zones", &CMorvexPolar::SetRangeFromZones, {340}, true, 400, {"100.0", "200.0", "300.0", "400.0"}},
        {"zones without a list", &CMorvexPolar::SetRangeFromZones, {340}, false, 100,
         {"25.0", "50.0", "75.0", "100.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexPolar* pPolar = AddPolar();
        ASSERT_NE(pPolar, nullptr);
        if (c.bZones)
            pPolar->SetDataSource(MakeZones(400.0, {{0.0, 1.0, 0xFFFF0000}}));
        (pPolar->*c.pfnMode)();
        for (const int nPeak : c.peaks)
            Ride(*pPolar, Lobes(nPeak, nPeak / 2), 125);
        EXPECT_EQ(pPolar->GetPolarSettings().m_nRangeMaximum, c.nRange);
        ASSERT_EQ(pPolar->GetGrid().GetCircles().size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(pPolar->GetGrid().GetCircles()[i].strLabel, c.labels[i]) << i;
        // The outer circle is the plot square itself.
        const CPolarLayoutParams& l = pPolar->GetLayoutParams();
        EXPECT_FLOAT_EQ(pPolar->GetGrid().GetCircles()[3].rect.Width, l.m_fSide);
    }
}

TEST_F(PolarTest, ZoomStepsAreAFifthOfTheZoneMaximumAndNeverReachZero)
{
    struct Case {
        const char* name;
        double dZoneMaximum;   // 0: no zone list
        int nStart;
        std::vector<void (CMorvexPolar::*)()> steps;
        std::vector<int> ranges;   // after each step
    };
    const Case cases[] = {
        {"in to the step", 400.0, 120, {&CMorvexPolar::ZoomIn, &CMorvexPolar::ZoomIn}, {80, 80}},
        {"in by steps", 400.0, 400, {&CMorvexPolar::ZoomIn, &CMorvexPolar::ZoomIn}, {320, 240}},
        {"out", 400.0, 80, {&CMorvexPolar::ZoomOut, &CMorvexPolar::ZoomOut}, {160, 240}},
        {"no zone list", 0.0, 100, {&CMorvexPolar::ZoomIn, &CMorvexPolar::ZoomOut}, {80, 100}},
        {"zone list of no range", -1.0, 100, {&CMorvexPolar::ZoomIn, &CMorvexPolar::ZoomIn}, {80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexPolar* pPolar = AddPolar();
        ASSERT_NE(pPolar, nullptr);
        if (c.dZoneMaximum > 0.0)
            pPolar->SetDataSource(MakeZones(c.dZoneMaximum, {{0.0, 1.0, 0xFFFF0000}}));
        else if (c.dZoneMaximum < 0.0)
            pPolar->SetDataSource(MakeZones(0.0, {{0.0, 1.0, 0xFFFF0000}}));
        pPolar->GetPolarSettings().m_nRangeMaximum = c.nStart;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            (pPolar->*c.steps[i])();
            EXPECT_EQ(pPolar->GetPolarSettings().m_nRangeMaximum, c.ranges[i]) << "step " << i;
            EXPECT_EQ(pPolar->GetGrid().GetMaximum(), c.ranges[i]) << "step " << i;
        }
        EXPECT_EQ(pPolar->GetPolarSettings().m_nRangeMode, POLAR_RANGE_MANUAL);
    }
}

TEST_F(PolarTest, APeakBeyondTheRangeDrawsItsLinePastTheOuterCircle)
{
    struct Case {
        int nRange;
        bool bOutside;
    };
    for (const Case c : {Case{200, true}, Case{400, false}}) {
        SCOPED_TRACE(c.nRange);
        host_->RemoveAll();
        CMorvexPolar* pPolar = AddPolar();
        ASSERT_NE(pPolar, nullptr);
        SetStyleValue(*pPolar, "PeakLineWidth", 3.0f);
        SetStyleValue(*pPolar, "PeakLineColor", static_cast<std::int32_t>(0xFFFF00FF));
        pPolar->ApplyStyle();
        // Manual range: zoomed out from the step of no zone list.
        pPolar->GetPolarSettings().m_nRangeMaximum = c.nRange - 20;
        pPolar->ZoomOut();
        pPolar->TogglePeaks();
        Ride(*pPolar, Lobes(300, 100), 125);

        const CPolarLayoutParams& l = pPolar->GetLayoutParams();
        const float radius = l.m_fSide / 2.0f;
        const float len = Distance(l.m_centre, l.m_firstPeak);
        EXPECT_NEAR(len, c.bOutside ? radius * 300.0f / 200.0f : radius, 0.01f);
        // The label keeps clear of the arc only while the peak is inside.
        const float w = l.m_rcFirstLabel.Width;
        const float h = l.m_rcFirstLabel.Height;
        const float arc = c.bOutside ? 0.0f : l.m_metrics.fPeakArcWidth;
        EXPECT_NEAR(Distance(l.m_centre, CentreOf(l.m_rcFirstLabel)), std::hypot(w, h) / 2.0f + arc + len, 0.01f);

        // Drawn: the line's pixel a fifth of the radius beyond the outer
        // circle, where nothing else is.
        const auto shot = Render(c.bOutside ? "polar_peak_beyond.png" : "polar_peak_inside.png");
        const float along = (radius * 1.2f) / len;
        const float x = l.m_centre.X + (l.m_firstPeak.X - l.m_centre.X) * along;
        const float y = l.m_centre.Y + (l.m_firstPeak.Y - l.m_centre.Y) * along;
        EXPECT_EQ(Near(At(*shot, kRect, x, y), RGB(255, 0, 255), 60), c.bOutside);
    }
}

TEST_F(PolarTest, ZoneRingsShowByTheirModeAndInsideTheCurveOnlyWithACurve)
{
    // One zone over the whole range: a disc of the zone's colour.
    constexpr DWORD kRed = 0xFFFF0000;
    struct Case {
        const char* name;
        void (CMorvexPolar::*pfnMode)();
        bool bCurve;
        bool bInside;    // red at a point inside the curve
        bool bOutside;   // red at a point outside it
    };
    const Case cases[] = {
        {"none", &CMorvexPolar::ShowZoneRingsNone, true, false, false},
        {"all", &CMorvexPolar::ShowZoneRingsAll, true, true, true},
        {"all without a curve", &CMorvexPolar::ShowZoneRingsAll, false, true, true},
        {"inside", &CMorvexPolar::ShowZoneRingsInsideCurve, true, true, false},
        {"inside without a curve", &CMorvexPolar::ShowZoneRingsInsideCurve, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        // The preview's curve: two lobes of a quarter of the plot's side
        // across, left and right of the centre.
        CMorvexPolar* pPolar = AddPolar(kRect, TRUE);
        ASSERT_NE(pPolar, nullptr);
        if (!c.bCurve)
            pPolar->ClearValues();
        pPolar->SetDataSource(MakeZones(100.0, {{0.0, 1.0, kRed}}));
        (pPolar->*c.pfnMode)();
        ASSERT_EQ(pPolar->GetLayoutParams().GetZoneRings().size(), 1u);

        const auto shot = Render((std::string("polar_rings_") + c.name + ".png").c_str());
        const CPolarLayoutParams& l = pPolar->GetLayoutParams();
        const float s = l.m_fSide;
        const auto reddish = [](COLORREF pixel) { return GetRValue(pixel) > 200 && GetGValue(pixel) < 190; };
        EXPECT_EQ(reddish(At(*shot, kRect, l.m_centre.X - 0.30f * s, l.m_centre.Y - 0.08f * s)), c.bInside);
        EXPECT_EQ(reddish(At(*shot, kRect, l.m_centre.X - 0.05f * s, l.m_centre.Y - 0.30f * s)), c.bOutside);
    }
}

TEST_F(PolarTest, RingsTakeTheZoneAlphaLimitedByTheTransparency)
{
    struct Case {
        DWORD dwColor;
        float fTransparency;
        ARGB expected;
    };
    const Case cases[] = {
        {0xFF3A9A5B, 0.6f, 0x663A9A5B},
        {0x803A9A5B, 0.6f, 0x663A9A5B},   // a bitwise AND would leave nothing
        {0x403A9A5B, 0.6f, 0x403A9A5B},
        {0x003A9A5B, 0.6f, 0x663A9A5B},   // RGB alone: opaque
        {0xFF3A9A5B, 0.0f, 0xFF3A9A5B},
        {0xFF3A9A5B, 1.0f, 0x003A9A5B},
        {0xFF3A9A5B, 7.0f, 0x003A9A5B},   // clamped to 1
        {0xFF3A9A5B, -1.0f, 0xFF3A9A5B},  // clamped to 0
    };
    CMorvexPolar* pPolar = AddPolar();
    ASSERT_NE(pPolar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fTransparency);
        SetStyleValue(*pPolar, "ZoneTransparency", c.fTransparency);
        pPolar->ApplyStyle();
        pPolar->SetDataSource(MakeZones(100.0, {{0.2, 0.7, c.dwColor}}));
        ASSERT_EQ(pPolar->GetLayoutParams().GetZoneRings().size(), 1u);
        const PolarZoneRing& ring = pPolar->GetLayoutParams().GetZoneRings()[0];
        EXPECT_EQ(ring.color, c.expected) << std::hex << ring.color;
        // The ring's band covers the zone's force: 20 to 70 of 100.
        const float radius = pPolar->GetLayoutParams().m_fSide / 2.0f;
        EXPECT_NEAR(ring.fWidth, 0.5f * radius, 0.01f);
        EXPECT_NEAR(ring.rect.Width / 2.0f, 0.7f * radius - ring.fWidth / 2.0f, 0.01f);
    }
}

TEST_F(PolarTest, LayoutChangesKeepScaleRingsAndCurveOnThePlotSquare)
{
    struct Case {
        const char* name;
        RECT rect;
        void (*pfnChange)(CMorvexPolar&);
        // The plot's side afterwards minus before, in label spaces (X, Y).
        int nSpacesX;
        int nSpacesY;
    };
    const auto togglePeaks = [](CMorvexPolar& p) { p.TogglePeaks(); };
    const Case cases[] = {
        {"peaks, wide plot", {20, 20, 420, 220}, togglePeaks, 0, -2},
        {"peaks, tall plot", {20, 20, 220, 440}, togglePeaks, -2, 0},
        {"no caption", {20, 20, 260, 260}, [](CMorvexPolar& p) { p.SetText(""); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexPolar* pPolar = AddPolar(c.rect);
        ASSERT_NE(pPolar, nullptr);
        pPolar->SetDataSource(MakeZones(100.0, {{0.0, 1.0, 0xFFFF0000}}));
        Ride(*pPolar, Lobes(100, 100), 125);
        const CPolarLayoutParams& l = pPolar->GetLayoutParams();
        const float before = l.m_fSide;
        c.pfnChange(*pPolar);
        const float delta = l.m_fSide - before;
        if (c.nSpacesX != 0 || c.nSpacesY != 0) {
            EXPECT_FLOAT_EQ(delta, c.nSpacesX * l.m_metrics.fPeakLabelSpaceX + c.nSpacesY * l.m_metrics.fPeakLabelSpaceY);
        } else {
            // The caption's room goes to the plot.
            EXPECT_GT(delta, 0.0f);
        }
        const RectF square(l.m_fPlotX, l.m_fPlotY, l.m_fSide, l.m_fSide);
        const RectF& outer = pPolar->GetGrid().GetCircles().back().rect;
        EXPECT_TRUE(outer.Equals(square));
        EXPECT_FLOAT_EQ(pPolar->GetGrid().m_horizontalTo.X - pPolar->GetGrid().m_horizontalFrom.X, l.m_fSide);
        const PolarZoneRing& ring = l.GetZoneRings().at(0);
        EXPECT_NEAR(ring.rect.Width / 2.0f + ring.fWidth / 2.0f, l.m_fSide / 2.0f, 0.01f);
        RectF bounds;
        l.GetCurrentPath()->GetBounds(&bounds);
        EXPECT_NEAR(bounds.X, l.m_fPlotX, 1.0f);
        EXPECT_NEAR(bounds.GetRight(), l.m_fPlotX + l.m_fSide, 1.0f);
        if (c.pfnChange == +togglePeaks) {
            c.pfnChange(*pPolar);
            EXPECT_FLOAT_EQ(l.m_fSide, before);
        }
    }
}

TEST_F(PolarTest, CurvesAreCutToTheBufferAndHalvesToTheValues)
{
    struct Case {
        const char* name;
        int nCount;
        int nSplit;
        int nTakenCount;
        int nTakenSplit;
        int nPoints;
        int nFirstPeak;
    };
    const Case cases[] = {
        {"whole", 250, 125, 250, 125, 250, 50},
        {"more than the buffer", 300, 125, 250, 125, 250, 50},
        {"negative count", -5, 3, 0, 0, 0, 0},
        {"split beyond the values", 100, 200, 100, 100, 0, 50},
        {"no second half", 100, 100, 100, 100, 0, 50},
        {"no first half", 100, 0, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexPolar* pPolar = AddPolar();
        ASSERT_NE(pPolar, nullptr);
        // 50 up to the count; what lies beyond it must never be read.
        std::vector<int> values(250, 999);
        for (int i = 0; i < std::clamp(c.nCount, 0, 250); ++i)
            values[static_cast<size_t>(i)] = 50;
        Ride(*pPolar, values, c.nSplit, c.nCount);
        EXPECT_EQ(pPolar->GetCurrentCurve().nCount, c.nTakenCount);
        EXPECT_EQ(pPolar->GetCurrentCurve().nSplit, c.nTakenSplit);
        EXPECT_EQ(pPolar->GetLayoutParams().GetCurrentPointCount(), c.nPoints);
        EXPECT_EQ(pPolar->GetLayoutParams().GetCurrentPath()->GetPointCount(), c.nPoints);
        EXPECT_EQ(pPolar->GetPeaks().nFirstValue, c.nFirstPeak);
        EXPECT_LE(pPolar->GetPeaks().nLargest, 50);
    }
}

TEST_F(PolarTest, ANewCurvePutsTheOldOneBehindItOnTheSameScale)
{
    CMorvexPolar* pPolar = AddPolar();
    ASSERT_NE(pPolar, nullptr);
    Ride(*pPolar, Lobes(200, 200), 125);
    Ride(*pPolar, Lobes(400, 400), 125);
    EXPECT_EQ(pPolar->GetPolarSettings().m_nRangeMaximum, 400);
    EXPECT_EQ(pPolar->GetPreviousCurve().values[62], Lobes(200, 200)[62]);
    const CPolarLayoutParams& l = pPolar->GetLayoutParams();
    ASSERT_EQ(l.GetPreviousPointCount(), 250);
    // Half the force, half the reach on the new range.
    RectF current;
    RectF previous;
    l.GetCurrentPath()->GetBounds(&current);
    l.GetPreviousPath()->GetBounds(&previous);
    EXPECT_NEAR(l.m_centre.X - previous.X, (l.m_centre.X - current.X) / 2.0f, 1.0f);

    // Drawn while switched on, gone when switched off: the previous curve's
    // point an eighth of a revolution from the top.
    const int i = 31;
    const float a = 3.1415927f / 125.0f * static_cast<float>(i);
    const float r = l.m_fSide / 2.0f * static_cast<float>(Lobes(200, 200)[i]) / 400.0f;
    const LONG x = kRect.left + static_cast<LONG>(l.m_centre.X - r * std::sin(a));
    const LONG y = kRect.top + static_cast<LONG>(l.m_centre.Y - r * std::cos(a));
    const RECT around{x - 2, y - 2, x + 3, y + 3};
    const COLORREF inner = ColorFromArgb(0xFFA9B3C1);
    const auto previousInner = [&](COLORREF c) { return Near(c, inner, 12); };
    EXPECT_GT(Render("polar_previous_on.png")->Count(around, previousInner), 0);
    pPolar->TogglePreviousCurve();
    EXPECT_EQ(Render("polar_previous_off.png")->Count(around, previousInner), 0);
}

// A previous curve larger than the range the new one sets runs out across
// the panel's sides, where its rounded corners are far: it is cut at the
// panel's inside and leaves the panel's border as it was.
TEST_F(PolarTest, APreviousCurveBeyondThePanelIsCutAtItsInside)
{
    CMorvexPolar* pPolar = AddPolar();
    ASSERT_NE(pPolar, nullptr);
    const auto plain = Render("polar_cut_plain.png");
    pPolar->SetRangeAutoCurrent();
    Ride(*pPolar, Lobes(260, 260), 125);
    Ride(*pPolar, Lobes(200, 200), 125);
    ASSERT_EQ(pPolar->GetPolarSettings().m_nRangeMaximum, 200);
    const CPolarLayoutParams& l = pPolar->GetLayoutParams();
    RectF previous;
    l.GetPreviousPath()->GetBounds(&previous);
    const RectF& panel = l.m_rcPanel;
    ASSERT_LT(previous.X, panel.X) << "the previous curve must reach past the panel";
    ASSERT_GT(previous.GetRight(), panel.GetRight());
    const auto shot = Render("polar_cut.png");
    const COLORREF outer = ColorFromArgb(0xFF8A95A3);
    const auto previousColour = [&](COLORREF c) { return Near(c, outer, 16) || Near(c, ColorFromArgb(0xFFA9B3C1), 16); };
    // Inside, next to both sides, the curve shows; on the border and beyond
    // it, every pixel is what the plot without curves showed.
    const LONG top = kRect.top + static_cast<LONG>(panel.Y);
    const LONG bottom = kRect.top + static_cast<LONG>(panel.GetBottom());
    const LONG left = kRect.left + static_cast<LONG>(std::floor(panel.X));
    const LONG right = kRect.left + static_cast<LONG>(std::ceil(panel.GetRight()));
    EXPECT_GT(shot->Count(RECT{left + 2, top, left + 5, bottom}, previousColour), 0);
    EXPECT_GT(shot->Count(RECT{right - 5, top, right - 2, bottom}, previousColour), 0);
    int nChanged = 0;
    for (LONG y = top; y < bottom; ++y) {
        for (const LONG x : {left - 3, left - 2, left - 1, left, right - 1, right, right + 1, right + 2})
            nChanged += shot->At(x, y) != plain->At(x, y);
    }
    EXPECT_EQ(nChanged, 0);
}

TEST_F(PolarTest, ClearingLeavesNoCurveNoPeakAndTheStartRange)
{
    struct Case {
        const char* name;
        void (CMorvexPolar::*pfnMode)();
        int nRange;
    };
    const Case cases[] = {
        {"curve", &CMorvexPolar::SetRangeAutoCurrent, 100},
        {"zoomed", &CMorvexPolar::ZoomOut, 100},
        {"zones", &CMorvexPolar::SetRangeFromZones, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexPolar* pPolar = AddPolar();
        ASSERT_NE(pPolar, nullptr);
        pPolar->SetDataSource(MakeZones(249.5, {{0.0, 1.0, 0xFFFF0000}}));
        (pPolar->*c.pfnMode)();
        pPolar->TogglePeaks();
        Ride(*pPolar, Lobes(300, 300), 125);
        Ride(*pPolar, Lobes(320, 300), 125);
        pPolar->ClearValues();
        const CPolarLayoutParams& l = pPolar->GetLayoutParams();
        EXPECT_EQ(l.GetCurrentPointCount(), 0);
        EXPECT_EQ(l.GetPreviousPointCount(), 0);
        EXPECT_TRUE(l.m_strFirstLabel.IsEmpty());
        EXPECT_TRUE(l.m_strSecondLabel.IsEmpty());
        EXPECT_EQ(pPolar->GetPolarSettings().m_nMaximumSeen, 0);
        EXPECT_EQ(pPolar->GetPolarSettings().m_nRangeMaximum, c.nRange);
        EXPECT_EQ(pPolar->GetGrid().GetMaximum(), c.nRange);
        // A range change afterwards brings no old curve back.
        pPolar->ZoomIn();
        EXPECT_EQ(l.GetPreviousPointCount(), 0);
    }
}

TEST_F(PolarTest, EveryNotificationCodeDoesWhatItsMessageDoes)
{
    struct Case {
        int nCode;
        UINT nMessage;
    };
    const Case cases[] = {
        {117, WM_CTRL_POLAR_PEAKS},        {118, WM_CTRL_POLAR_PREVIOUS},      {119, WM_CTRL_POLAR_RINGS_NONE},
        {120, WM_CTRL_POLAR_RINGS_ALL},    {121, WM_CTRL_POLAR_RINGS_INSIDE},  {122, WM_CTRL_POLAR_RANGE_CURVE},
        {123, WM_CTRL_POLAR_RANGE_MAXIMUM}, {124, WM_CTRL_POLAR_RANGE_ZONES}, {125, WM_CTRL_POLAR_ZOOM_OUT},
        {126, WM_CTRL_POLAR_ZOOM_IN},
    };
    const auto state = [](CMorvexPolar& p) {
        const CMCS_Polar& s = p.GetPolarSettings();
        return std::vector<int>{s.m_nMaximumSeen, s.m_nRangeMaximum, s.m_nZoneRingMode, s.m_nRangeMode,
                                s.m_bShowPreviousCurve ? 1 : 0, s.m_bShowPeaks ? 1 : 0, p.GetGrid().GetMaximum(),
                                static_cast<int>(p.GetLayoutParams().m_fSide)};
    };
    // Each from a state that every command changes: a ring mode of none of
    // the three, manual range 300 below the curve's 340, a zone list of 400.
    const auto make = [&](const RECT& rect) {
        CMorvexPolar* pPolar = AddPolar(rect);
        pPolar->SetDataSource(MakeZones(400.0, {{0.0, 1.0, 0xFFFF0000}}));
        Ride(*pPolar, Lobes(340, 200), 125);
        pPolar->GetPolarSettings().m_nZoneRingMode = 0;
        pPolar->GetPolarSettings().m_nRangeMode = POLAR_RANGE_MANUAL;
        pPolar->GetPolarSettings().m_nRangeMaximum = 300;
        return pPolar;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        host_->RemoveAll();
        CMorvexPolar* pByMessage = make(RECT{20, 20, 260, 260});
        CMorvexPolar* pByCode = make(RECT{300, 20, 540, 260});
        ASSERT_TRUE(pByMessage != nullptr && pByCode != nullptr);
        const std::vector<int> before = state(*pByMessage);
        EXPECT_EQ(::SendMessage(pByMessage->GetSafeHwnd(), c.nMessage, 0, 0), 0);
        EXPECT_TRUE(pByCode->RunNotificationCommand(c.nCode));
        EXPECT_EQ(CMorvexPolar::MessageOfNotificationCode(c.nCode), c.nMessage);
        EXPECT_NE(state(*pByMessage), before);
        EXPECT_EQ(state(*pByCode), state(*pByMessage));
    }
    // Code 121 is the third zone-ring mode.
    EXPECT_EQ(host_->GetControlCount(), 2);
    host_->RemoveAll();
    CMorvexPolar* pPolar = make(kRect);
    pPolar->RunNotificationCommand(121);
    EXPECT_EQ(pPolar->GetPolarSettings().m_nZoneRingMode, POLAR_RINGS_INSIDE_CURVE);
    // Codes outside the block do nothing.
    const std::vector<int> before = state(*pPolar);
    for (const int nCode : {110, 116, 127})
        EXPECT_FALSE(pPolar->RunNotificationCommand(nCode)) << nCode;
    EXPECT_EQ(state(*pPolar), before);
}

// The caption and the panel are kept as a picture below what each curve
// brings: after any change of what that picture shows, a plot drawn
// before the change must show what a plot made after it shows.
TEST_F(PolarTest, APlotDrawnBeforeAChangeShowsWhatANewPlotShowsAfterIt)
{
    constexpr RECT kBefore{20, 20, 260, 260};
    constexpr RECT kFresh{300, 20, 540, 260};
    struct Case {
        const char* name;
        // The change, for a plot that was laid out at the rectangle.
        std::function<void(CMorvexPolar&, const RECT&)> change;
        RECT size;   // the plot's rectangle after the change, at the origin
    };
    constexpr RECT kSame{0, 0, 240, 240};
    const Case cases[] = {
        {"caption", [](CMorvexPolar& p, const RECT&) { p.SetText("Left / Right"); }, kSame},
        {"no caption", [](CMorvexPolar& p, const RECT&) { p.SetText(""); }, kSame},
        {"caption colour",
         [](CMorvexPolar& p, const RECT&) {
             SetStyleValue(p, "CaptionColor", StyleValue{std::int32_t{static_cast<std::int32_t>(0xFFD02020)}});
             p.ApplyStyle();
         },
         kSame},
        // The axes and circles are kept as a picture too.
        {"grid colour",
         [](CMorvexPolar& p, const RECT&) {
             SetStyleValue(p, "GridColor", StyleValue{std::int32_t{static_cast<std::int32_t>(0xFF2040D0)}});
             p.ApplyStyle();
         },
         kSame},
        {"size",
         [](CMorvexPolar& p, const RECT& at) {
             const RECT smaller{at.left, at.top, at.left + 180, at.top + 210};
             p.MoveToRect(&smaller, FALSE);
         },
         {0, 0, 180, 210}},
        {"peaks", [](CMorvexPolar& p, const RECT&) { p.TogglePeaks(); }, kSame},
        {"zoom", [](CMorvexPolar& p, const RECT&) { p.ZoomIn(); }, kSame},
        {"rings", [](CMorvexPolar& p, const RECT&) { p.ShowZoneRingsAll(); }, kSame},
        // The rings inside the curve are kept as a picture: each of these
        // gives other rings.
        {"zone list",
         [this](CMorvexPolar& p, const RECT&) {
             p.SetDataSource(MakeZones(400.0, {{0.0, 0.3, 0xFF1E88E5}, {0.3, 0.8, 0xFFFDD835}}));
         },
         kSame},
        {"zone transparency",
         [](CMorvexPolar& p, const RECT&) {
             SetStyleValue(p, "ZoneTransparency", StyleValue{0.1f});
             p.ApplyStyle();
         },
         kSame},
        {"range of a new curve",
         [](CMorvexPolar& p, const RECT&) {
             // As the content provider takes a new curve.
             p.GetPerson()->m_forceCurve[62] = 330;
             p.TakeNewCurve();
             p.DropContentCache();
         },
         kSame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        const auto setUp = [&](CMorvexPolar& polar) {
            polar.SetDataSource(MakeZones(400.0, {{0.0, 0.5, 0xFF43A047}, {0.5, 1.0, 0xFFD8433B}}));
            Ride(polar, Lobes(180, 240), 125);
            Ride(polar, Lobes(260, 200), 125);
        };
        CMorvexPolar* pBefore = AddPolar(kBefore);
        ASSERT_NE(pBefore, nullptr);
        setUp(*pBefore);
        Render("polar_before_change.png");
        c.change(*pBefore, kBefore);
        // Never drawn before its change.
        CMorvexPolar* pFresh = AddPolar(kFresh);
        ASSERT_NE(pFresh, nullptr);
        setUp(*pFresh);
        c.change(*pFresh, kFresh);

        const auto shot = Render((std::string("polar_changed_") + c.name + ".png").c_str());
        int nDiffer = 0;
        for (int y = 0; y < c.size.bottom; ++y)
            for (int x = 0; x < c.size.right; ++x)
                nDiffer += shot->At(kBefore.left + x, kBefore.top + y) != shot->At(kFresh.left + x, kFresh.top + y);
        EXPECT_EQ(nDiffer, 0);
    }
}

// The rings inside the curve are kept as a picture: while rings and range
// stay it is painted once, whole, and curves that grow, shrink, move and
// reach past the panel are laid through it; while the range follows each
// curve each picture serves one curve, until the rings hold again. Either
// way the kept pictures show what a plot never drawn before shows.
TEST_F(PolarTest, RingsInsideCurvesArePaintedOnceWhileTheyHoldAndShowWhatANewPlotShows)
{
    constexpr int kSide = 140;
    const auto slot = [](int n) {
        const int x = 10 + 160 * (n % 4);
        const int y = 10 + 150 * (n / 4);
        return RECT{x, y, x + kSide, y + kSide};
    };
    struct Riding {
        const char* name;
        void (CMorvexPolar::*pfnRange)();
        std::vector<std::vector<int>> curves;
        // The paints of the kept picture after the ride.
        int nPaints;
    };
    const Riding rides[] = {
        {"zone range", &CMorvexPolar::SetRangeFromZones,
         {Lobes(120, 90), Lobes(300, 340), Lobes(60, 50), Lobes(470, 20), Lobes(200, 390)}, 1},
        // Five ranges, then one held while the curve moves out of the box
        // painted for the last of them: painted whole.
        {"range of each curve", &CMorvexPolar::SetRangeAutoCurrent,
         {Lobes(120, 90), Lobes(300, 340), Lobes(60, 50), Lobes(470, 20), Lobes(200, 390), Lobes(390, 100),
          Lobes(390, 390), Lobes(100, 390)},
         6},
    };
    CMOMVX_Zones* pZones = MakeZones(400.0, {{0.0, 0.3, 0xFF1E88E5}, {0.3, 0.6, 0xFF43A047}, {0.6, 1.0, 0xFFD8433B}});
    for (const Riding& ride : rides) {
        SCOPED_TRACE(ride.name);
        host_->RemoveAll();
        const auto setUp = [&](CMorvexPolar& polar) {
            polar.SetDataSource(pZones);
            (polar.*ride.pfnRange)();
            polar.ShowZoneRingsInsideCurve();
        };
        const RECT before = slot(0);
        CMorvexPolar* pBefore = AddPolar(before);
        ASSERT_NE(pBefore, nullptr);
        setUp(*pBefore);
        for (size_t i = 0; i < ride.curves.size(); ++i) {
            SCOPED_TRACE(i);
            Ride(*pBefore, ride.curves[i], 125);
            // As the content provider takes a new curve.
            pBefore->DropContentCache();
            // Never drawn before this curve.
            const RECT fresh = slot(static_cast<int>(i) + 1);
            CMorvexPolar* pFresh = AddPolar(fresh);
            ASSERT_NE(pFresh, nullptr);
            setUp(*pFresh);
            // The same curves: the one before stays drawn behind.
            for (size_t k = 0; k <= i; ++k)
                Ride(*pFresh, ride.curves[k], 125);
            const auto shot = Render((std::string("polar_rings_inside_") + std::to_string(&ride - rides) + "_" +
                                      std::to_string(i) + ".png")
                                         .c_str());
            int nDiffer = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    nDiffer += shot->At(before.left + x, before.top + y) != shot->At(fresh.left + x, fresh.top + y);
            EXPECT_EQ(nDiffer, 0);
        }
        EXPECT_EQ(pBefore->GetRingLayerPaints(), ride.nPaints);
        // Other rings are painted anew.
        pBefore->SetDataSource(MakeZones(400.0, {{0.0, 0.5, 0xFF43A047}, {0.5, 1.0, 0xFFD8433B}}));
        Render("polar_rings_inside_other_zones.png");
        EXPECT_EQ(pBefore->GetRingLayerPaints(), ride.nPaints + 1);
    }
}

// Drawn with its background, the plot paints its content over a copy of
// the background and lays one picture; drawn one layer at a time it lays
// the two. Both show the same within the blends' rounding, in each look and
// while curves come, whichever way drew last; a content painted over the
// background goes when the background goes.
TEST_F(PolarTest, ContentPaintedOverTheBackgroundShowsWhatTheLayersLaidInTurnShow)
{
    constexpr RECT kAt{30, 30, 290, 300};
    const auto draw = [&](CMorvexPolar& polar, bool bTogether, const std::string& name) {
        auto pShot = std::make_unique<Bitmap>(kHostRect.right - kHostRect.left, kHostRect.bottom - kHostRect.top,
                                              PixelFormat32bppARGB);
        Graphics g(pShot.get());
        g.Clear(Color(CControlHostWnd::kDefaultBackground));
        if (bTogether) {
            polar.Draw(&g, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
        } else {
            polar.Draw(&g, TRUE, CTRL_LAYER_BACKGROUND);
            polar.Draw(&g, TRUE, CTRL_LAYER_CONTENT);
        }
        const std::string path =
            ScreenshotPathKeptOnFailure("controlhost", (name + (bTogether ? "_together.png" : "_in_turn.png")).c_str());
        EXPECT_TRUE(CControlHostWnd::SavePng(*pShot, path)) << path;
        return pShot;
    };
    // The largest difference of a channel.
    const auto compare = [&](Bitmap& a, Bitmap& b) { return testsupport::CompareChannels(a, b, kAt, 0).nLargest; };
    struct Look {
        const char* name;
        std::function<void(CMorvexPolar&)> set;
    };
    const Look looks[] = {
        {"rings inside and peaks",
         [](CMorvexPolar& p) {
             p.ShowZoneRingsInsideCurve();
             p.TogglePeaks();
         }},
        {"all rings without the previous curve",
         [](CMorvexPolar& p) {
             p.ShowZoneRingsAll();
             p.TogglePreviousCurve();
         }},
        {"no caption", [](CMorvexPolar& p) { p.SetText(""); }},
        {"see-through zones",
         [](CMorvexPolar& p) {
             SetStyleValue(p, "ZoneTransparency", StyleValue{0.2f});
             p.ApplyStyle();
             p.ShowZoneRingsAll();
         }},
        // Rings, scale and curves over a half-transparent panel: blended
        // onto it, then onto the background, or in the other order.
        {"see-through panel",
         [](CMorvexPolar& p) {
             SetStyleValue(p, "PlotBackgroundGradient", SolidGradient(0x80F4F6FA));
             SetStyleValue(p, "BackgroundGradient", SolidGradient(0xFF806040));
             p.ApplyStyle();
             p.ShowZoneRingsAll();
             p.TogglePeaks();
         }},
    };
    const std::vector<std::vector<int>> curves = {Lobes(180, 240), Lobes(330, 120), Lobes(470, 60)};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        host_->RemoveAll();
        CMorvexPolar* pPolar = AddPolar(kAt);
        ASSERT_NE(pPolar, nullptr);
        pPolar->SetText("Left / Right");
        pPolar->SetDataSource(MakeZones(400.0, {{0.0, 0.4, 0xFF1E88E5}, {0.4, 0.7, 0xFF43A047}, {0.7, 1.0, 0xFFD8433B}}));
        pPolar->SetRangeFromZones();
        look.set(*pPolar);
        for (size_t i = 0; i < curves.size(); ++i) {
            SCOPED_TRACE(i);
            Ride(*pPolar, curves[i], 125);
            pPolar->DropContentCache();
            const std::string name = std::string("polar_ground_") + std::to_string(&look - looks) + "_" +
                                     std::to_string(i);
            const auto pTogether = draw(*pPolar, true, name);
            // The content lies over the background, opaque beside the panel.
            ASSERT_NE(pPolar->GetContentCache(), nullptr);
            Color edge;
            pPolar->GetContentCache()->GetPixel(3, (kAt.bottom - kAt.top) / 2, &edge);
            EXPECT_EQ(edge.GetA(), 255);
            const auto pInTurn = draw(*pPolar, false, name);
            const auto pAgain = draw(*pPolar, true, name + "_again");
            EXPECT_LE(compare(*pTogether, *pInTurn), 2);
            EXPECT_EQ(compare(*pTogether, *pAgain), 0);
        }
        pPolar->DropBackgroundCache();
        EXPECT_EQ(pPolar->GetContentCache(), nullptr);
        draw(*pPolar, false, "polar_ground_alone");
        pPolar->DropBackgroundCache();
        EXPECT_NE(pPolar->GetContentCache(), nullptr);
    }
}

TEST_F(PolarTest, APlotOnADashboardShowsTheRiderThatHoldsTheDashboard)
{
    CMOPerson rider;
    auto* pDashboard = new CMOMVX_Dashboard;
    rider.InsertChild(pDashboard, -1, FALSE);
    auto* pItem = new CMOMVX_DashboardItem;
    pDashboard->InsertChild(pItem, -1, FALSE);
    CMOMVX_Dashboard lone;
    auto* pLoneItem = new CMOMVX_DashboardItem;
    lone.InsertChild(pLoneItem, -1, FALSE);
    // As a person file copies it: the window type with its theme, the
    // dashboard below the theme.
    CMOPerson copier;
    auto* pWndType = new CMOMVX_DashboardWndType;
    copier.InsertChild(pWndType, -1, FALSE);
    auto* pTheme = new CMOMVX_DashboardTheme;
    pWndType->InsertChild(pTheme, -1, FALSE);
    auto* pThemed = new CMOMVX_Dashboard;
    pTheme->InsertChild(pThemed, -1, FALSE);
    auto* pThemedItem = new CMOMVX_DashboardItem;
    pThemed->InsertChild(pThemedItem, -1, FALSE);

    struct Case {
        CMorvexObj* pItem;
        CMOPerson* pExpected;
    };
    for (const Case c : {Case{pItem, &rider}, Case{pLoneItem, nullptr}, Case{pThemedItem, &copier}}) {
        CMorvexPolar polar;
        polar.SetControlType(CMorvexPolar::kTypeId);
        ASSERT_TRUE(polar.CreateControlWindow(host_.get(), &kRect));
        polar.AttachConfiguration(g_pMOMVX_ControlFamilies->GetDefaultStyle(CMorvexPolar::kTypeId), nullptr,
                                  c.pItem, "", "", FALSE);
        EXPECT_EQ(polar.GetPerson(), c.pExpected);
        EXPECT_EQ(polar.GetSamplePerson(), nullptr);
    }
}

}  // namespace
}  // namespace testsupport
