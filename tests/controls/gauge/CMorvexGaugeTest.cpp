// Gauges made through the registry in the dashboard host on the headless
// display: the needle's walk under the manual message clock (timer 1 to a
// value, timer 2 back to the start), the zones and the range they give, the
// scale laid out on the dial, keys, and the painted dial read back.

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/gauge/CMCS_Gauge.h"
#include "controls/gauge/CMorvexGauge.h"
#include "tests/support/ControlHostTest.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int kGaugeType = 13116;
constexpr double kStep = 0.02f;   // the authored step per tick, as the style keeps it
constexpr DWORD kTick = 20;      // and its period

constexpr DWORD kBlue = 0x2F6FB2;
constexpr DWORD kGreen = 0x3A9A5B;
constexpr DWORD kRed = 0xC8553D;

// Five zones of a fifth each over 0..100.
const GalleryZone kFifths[] = {
    {0.0, 0.2, 0x6C97C8}, {0.2, 0.4, kBlue}, {0.4, 0.6, kGreen}, {0.6, 0.8, 0xD9822B}, {0.8, 1.0, kRed},
};
// Gaps at 0.3..0.4 and 0.7..0.8.
const GalleryZone kGapped[] = {{0.0, 0.3, kBlue}, {0.4, 0.7, kGreen}, {0.8, 1.0, kRed}};

class GaugeTest : public testsupport::ControlHostTest {
protected:
    static constexpr RECT kRect{20, 20, 220, 220};

    CMorvexGauge* AddGauge(BOOL bSample = FALSE)
    {
        auto* pGauge = dynamic_cast<CMorvexGauge*>(Add(kGaugeType, kRect, bSample));
        EXPECT_NE(pGauge, nullptr);
        Pump();
        return pGauge;
    }
    CMorvexGauge* AddGaugeWithZones(std::span<const GalleryZone> zones, double dMin = 0.0, double dMax = 100.0)
    {
        CMorvexGauge* pGauge = AddGauge();
        zones_ = CGalleryGauge::MakeZones(dMin, dMax, zones);
        if (pGauge != nullptr)
            pGauge->SetDataSource(zones_.get());
        return pGauge;
    }
    static void SetStyleInt(CMorvexGauge* pGauge, LPCSTR lpszName, int nValue)
    {
        EXPECT_TRUE(CGalleryGauge::SetStyleInt(pGauge, lpszName, nValue)) << lpszName;
    }
    static void SetStyleFloat(CMorvexGauge* pGauge, LPCSTR lpszName, float fValue)
    {
        EXPECT_TRUE(CGalleryGauge::SetStyleFloat(pGauge, lpszName, fValue)) << lpszName;
    }
    // Ticks until the running animation ends (at most a full sweep more).
    static int RunAnimation(CMorvexGauge* pGauge)
    {
        int nTicks = 0;
        while (pGauge->GetAnimationTimer() != 0 && nTicks < 200) {
            Advance(kTick);
            ++nTicks;
        }
        return nTicks;
    }
    static std::string Text(const CString& text) { return text.GetString(); }
    // Host pixel of a point of the gauge's square.
    static COLORREF At(const testsupport::PngPixels& shot, const PointF& point)
    {
        return shot.At(kRect.left + static_cast<int>(std::lround(point.X)),
                       kRect.top + static_cast<int>(std::lround(point.Y)));
    }
    // A point of the dial at a radius and angle around its centre.
    static PointF OnDial(const CMorvexGauge* pGauge, float fRadius, float fDegrees)
    {
        const PointF& c = pGauge->GetLayoutParams().m_centre;
        const double a = fDegrees * 3.14159265358979 / 180.0;
        return PointF(c.X + fRadius * static_cast<float>(std::cos(a)), c.Y + fRadius * static_cast<float>(std::sin(a)));
    }
    // The angle of a value fraction.
    static float AngleOf(const CMorvexGauge* pGauge, double dFraction)
    {
        const GaugeStyleValues& v = pGauge->GetLayoutParams().m_design;
        return v.fStartAngle + v.fSweepAngle * static_cast<float>(dFraction);
    }

    std::unique_ptr<CMOMVX_Zones> zones_;
};

TEST_F(GaugeTest, MadeStateAndRegistration)
{
    CMorvexGauge* pGauge = AddGauge();
    ASSERT_NE(pGauge, nullptr);
    EXPECT_TRUE(pGauge->IsKindOf(RUNTIME_CLASS(CMorvexGauge)));
    EXPECT_TRUE(pGauge->GetSettings()->IsKindOf(RUNTIME_CLASS(CMCS_Gauge)));
    EXPECT_EQ(pGauge->GetRangeMin(), 0.0);
    EXPECT_EQ(pGauge->GetRangeMax(), 100.0);
    EXPECT_EQ(Text(pGauge->GetValueText()), "0.0");
    EXPECT_EQ(Text(pGauge->GetUnitText()), "Unit");
    EXPECT_EQ(pGauge->GetCurrentZone(), -1);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerA).nMode, GAUGE_MARKER_MINIMUM);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).nMode, GAUGE_MARKER_MAXIMUM);
    // The authored 200-pixel square fits the 200-pixel rectangle as it is.
    EXPECT_EQ(pGauge->GetLayoutParams().m_nDrawWidth, 200);
    EXPECT_FLOAT_EQ(pGauge->GetLayoutParams().m_fScale, 1.0f);
    EXPECT_EQ(pGauge->GetScale().GetLabelCount(), 11);
}

// What each change drops of the two cached pictures: a caption or a zone
// list both (the caption box moves, the arcs are drawn with the needle), a
// needle step only the content.
TEST_F(GaugeTest, ChangesDropTheLayersTheyTouch)
{
    zones_ = CGalleryGauge::MakeZones(0.0, 100.0, kFifths);
    struct {
        const char* name;
        std::function<void(CMorvexGauge*)> change;
        bool background;
        bool content;
    } const cases[] = {
        {"caption", [](CMorvexGauge* p) { p->SetText("A much longer caption"); }, true, true},
        {"unit", [](CMorvexGauge* p) { p->SetUnitText("km/h"); }, true, true},
        {"zones", [this](CMorvexGauge* p) { p->SetDataSource(zones_.get()); }, true, true},
        {"needle step",
         [](CMorvexGauge* p) {
             p->SetValue(50.0);
             Advance(kTick);
         },
         false, true},
        // Nothing moved: nothing to paint again.
        {"the value it shows, again",
         [this](CMorvexGauge* p) {
             p->SetValue(50.0);
             RunAnimation(p);
             Paint();
             p->SetValue(50.0);
             Advance(kTick);
         },
         false, false},
        {"another value shown where the needle stays",
         [this](CMorvexGauge* p) {
             p->SetValue(150.0);
             RunAnimation(p);
             Paint();
             p->SetValue(170.0);
         },
         false, true},
    };
    for (const auto& c : cases) {
        CMorvexGauge* pGauge = AddGauge();
        ASSERT_NE(pGauge, nullptr);
        Paint();
        ASSERT_NE(pGauge->GetBackgroundCache(), nullptr) << c.name;
        ASSERT_NE(pGauge->GetContentCache(), nullptr) << c.name;
        const float fCaptionWidth = pGauge->GetLayoutParams().m_rcCaption.Width;
        c.change(pGauge);
        EXPECT_EQ(pGauge->GetBackgroundCache() == nullptr, c.background) << c.name;
        EXPECT_EQ(pGauge->GetContentCache() == nullptr, c.content) << c.name;
        if (std::string(c.name) == "caption") {
            EXPECT_GT(pGauge->GetLayoutParams().m_rcCaption.Width, fCaptionWidth);
        }
        pGauge->SetDataSource(nullptr);
        host_->RemoveAll();
    }
}

TEST_F(GaugeTest, SquareFitCentresTheSmallerSide)
{
    CMorvexGauge* pGauge = AddGauge();
    ASSERT_NE(pGauge, nullptr);
    struct {
        RECT rect;
        int left, top, side;
        float scale;
    } const cases[] = {
        {{0, 0, 300, 100}, 100, 0, 100, 0.5f},
        {{10, 20, 110, 421}, 10, 170, 100, 0.5f},
        {{0, 0, 400, 400}, 0, 0, 400, 2.0f},
    };
    for (const auto& c : cases) {
        pGauge->MoveToRect(&c.rect, FALSE);
        const CGaugeLayoutParams& l = pGauge->GetLayoutParams();
        EXPECT_EQ(l.m_nDrawLeft, c.left);
        EXPECT_EQ(l.m_nDrawTop, c.top);
        EXPECT_EQ(l.m_nDrawWidth, c.side);
        EXPECT_EQ(l.m_nDrawHeight, c.side);
        EXPECT_FLOAT_EQ(l.m_fScale, c.scale);
        // Lengths follow the scale: the bezel is 6 design pixels.
        EXPECT_FLOAT_EQ(l.m_fBezel, 6.0f * c.scale);
    }
}

TEST_F(GaugeTest, TimerOneWalksTheNeedleInEqualSteps)
{
    CMorvexGauge* pGauge = AddGauge();
    ASSERT_NE(pGauge, nullptr);
    pGauge->SetValue(50.0);
    // The display shows the value at once; the needle has not moved yet.
    EXPECT_EQ(Text(pGauge->GetValueText()), "50.0");
    EXPECT_EQ(pGauge->GetAnimationTimer(), CMorvexGauge::kValueTimer);
    EXPECT_DOUBLE_EQ(pGauge->GetAnimationTarget(), 0.5);
    EXPECT_DOUBLE_EQ(pGauge->GetAnimationStep(), kStep);
    EXPECT_EQ(pGauge->GetFraction(), 0.0);
    for (int k = 1; k <= 25; ++k) {
        Advance(kTick);
        EXPECT_NEAR(pGauge->GetFraction(), kStep * k, 1e-9) << "tick " << k;
    }
    // The step a float keeps falls short by a hair; one more tick ends it.
    EXPECT_EQ(RunAnimation(pGauge), 1);
    EXPECT_EQ(pGauge->GetFraction(), 0.5);
    EXPECT_DOUBLE_EQ(pGauge->GetValue(), 50.0);
    // The maximum marker followed the needle up; the minimum one stayed.
    EXPECT_DOUBLE_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).dFraction, 0.5);

    // Downwards the step turns negative and the last step is cut short.
    pGauge->SetValue(45.0);
    EXPECT_DOUBLE_EQ(pGauge->GetAnimationStep(), -kStep);
    EXPECT_EQ(RunAnimation(pGauge), 3);
    EXPECT_DOUBLE_EQ(pGauge->GetFraction(), 0.45);
}

TEST_F(GaugeTest, TheRunningTargetAgainDoesNotRestartTheTimer)
{
    CMorvexGauge* pGauge = AddGauge();
    ASSERT_NE(pGauge, nullptr);
    pGauge->SetValue(50.0);
    Advance(kTick);
    Advance(kTick / 2);
    pGauge->SetValue(50.0);
    // Not set again: the tick is due half a period on, as it was.
    Advance(kTick / 2);
    EXPECT_NEAR(pGauge->GetFraction(), 2 * kStep, 1e-9);

    // Another target does set the timer again from now.
    pGauge->SetValue(60.0);
    Advance(kTick / 2);
    EXPECT_NEAR(pGauge->GetFraction(), 2 * kStep, 1e-9);
    Advance(kTick / 2);
    EXPECT_NEAR(pGauge->GetFraction(), 3 * kStep, 1e-9);
}

TEST_F(GaugeTest, ClearValuesWalksNeedleAndMarkersToTheStartAndLeavesNoZone)
{
    CMorvexGauge* pGauge = AddGaugeWithZones(kFifths);
    ASSERT_NE(pGauge, nullptr);
    pGauge->SetValue(70.0);
    RunAnimation(pGauge);
    pGauge->SetMarkerAFraction(0.3);
    pGauge->SetMarkerBFraction(0.9);
    ASSERT_EQ(pGauge->GetCurrentZone(), 3);

    pGauge->ClearValues();
    EXPECT_EQ(pGauge->GetAnimationTimer(), CMorvexGauge::kReturnTimer);
    EXPECT_EQ(Text(pGauge->GetValueText()), "0.0");
    Advance(kTick);
    // Each walks on its own, by the same step.
    EXPECT_NEAR(pGauge->GetFraction(), 0.7 - kStep, 1e-9);
    EXPECT_NEAR(pGauge->GetMarker(CMorvexGauge::kMarkerA).dFraction, 0.3 - kStep, 1e-9);
    EXPECT_NEAR(pGauge->GetMarker(CMorvexGauge::kMarkerB).dFraction, 0.9 - kStep, 1e-9);
    RunAnimation(pGauge);
    EXPECT_EQ(pGauge->GetAnimationTimer(), 0u);
    EXPECT_EQ(pGauge->GetFraction(), 0.0);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerA).dFraction, 0.0);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).dFraction, 0.0);
    EXPECT_EQ(pGauge->GetCurrentZone(), -1);
}

TEST_F(GaugeTest, ClearingAGaugeAtRestEndsAtOnceAndLeavesNoStaleClear)
{
    CMorvexGauge* pGauge = AddGaugeWithZones(kFifths);
    ASSERT_NE(pGauge, nullptr);
    ASSERT_EQ(pGauge->GetCurrentZone(), 0);   // fraction 0 is the first zone's
    pGauge->ClearValues();
    EXPECT_EQ(pGauge->GetAnimationTimer(), 0u);
    EXPECT_EQ(pGauge->GetCurrentZone(), -1);
    // The next value's zone stays current when its walk ends.
    pGauge->SetValue(70.0);
    RunAnimation(pGauge);
    EXPECT_EQ(pGauge->GetCurrentZone(), 3);
}

TEST_F(GaugeTest, ANewValueDuringTheReturnCancelsItAndWalksWithTimerOne)
{
    CMorvexGauge* pGauge = AddGaugeWithZones(kFifths);
    ASSERT_NE(pGauge, nullptr);
    pGauge->SetValue(60.0);
    RunAnimation(pGauge);
    pGauge->SetMarkerAFraction(0.2);
    pGauge->ClearValues();
    for (int i = 0; i < 3; ++i)
        Advance(kTick);
    ASSERT_EQ(pGauge->GetAnimationTimer(), CMorvexGauge::kReturnTimer);
    ASSERT_NEAR(pGauge->GetFraction(), 0.6 - 3 * kStep, 1e-9);

    pGauge->SetValue(85.0);
    EXPECT_EQ(pGauge->GetAnimationTimer(), CMorvexGauge::kValueTimer);
    EXPECT_DOUBLE_EQ(pGauge->GetAnimationStep(), kStep);
    for (const int m : {CMorvexGauge::kMarkerA, CMorvexGauge::kMarkerB}) {
        EXPECT_EQ(pGauge->GetMarker(m).dFraction, 0.0) << m;
        EXPECT_EQ(pGauge->GetMarker(m).dValue, 0.0) << m;
        EXPECT_EQ(pGauge->GetMarker(m).dTrackedMin, 0.0) << m;
        EXPECT_EQ(pGauge->GetMarker(m).dTrackedMax, 0.0) << m;
    }
    Advance(kTick);
    EXPECT_NEAR(pGauge->GetFraction(), 0.6 - 2 * kStep, 1e-9);
    RunAnimation(pGauge);
    EXPECT_DOUBLE_EQ(pGauge->GetFraction(), 0.85);
    // The clearing was cancelled with its timer: the value's zone is current.
    EXPECT_EQ(pGauge->GetCurrentZone(), 4);
    EXPECT_DOUBLE_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).dFraction, 0.85);
}

TEST_F(GaugeTest, CurrentZoneOfTheNeedle)
{
    CMorvexGauge* pGauge = AddGaugeWithZones(kGapped);
    ASSERT_NE(pGauge, nullptr);
    struct {
        double value;
        int zone;
    } const cases[] = {
        {0, 0}, {10, 0}, {30, 0}, {35, -1}, {40, -1}, {40.5, 1}, {70, 1}, {75, -1}, {90, 2}, {100, 2}, {150, 2},
    };
    for (const auto& c : cases) {
        pGauge->SetValue(c.value);
        RunAnimation(pGauge);
        EXPECT_EQ(pGauge->GetCurrentZone(), c.zone) << c.value;
    }
}

TEST_F(GaugeTest, TheZoneListGivesTheRange)
{
    struct {
        double min, max;
        double gaugeMin, gaugeMax;
        const char* rangeText;
    } const cases[] = {
        {0, 400, 0, 400, "0/400"},
        {50, 50, 50, 150, "50/150"},   // no span: a hundred from the minimum
        {-20, 40, -20, 40, "-20/40"},
    };
    for (const auto& c : cases) {
        CMorvexGauge* pGauge = AddGaugeWithZones(kFifths, c.min, c.max);
        ASSERT_NE(pGauge, nullptr);
        EXPECT_EQ(pGauge->GetRangeMin(), c.gaugeMin);
        EXPECT_EQ(pGauge->GetRangeMax(), c.gaugeMax);
        EXPECT_STREQ(pGauge->GetScale().GetRangeText().GetString(), c.rangeText);
        EXPECT_EQ(pGauge->GetLayoutParams().GetZoneArcCount(), 5);
        // A value of the middle of the range walks to the middle.
        pGauge->SetValue((c.gaugeMin + c.gaugeMax) / 2.0);
        RunAnimation(pGauge);
        EXPECT_DOUBLE_EQ(pGauge->GetFraction(), 0.5);
        pGauge->SetDataSource(nullptr);
        host_->RemoveAll();
    }
}

TEST_F(GaugeTest, ValuesOutsideTheRangeStopAtTheEndsAndShowAsTheyAre)
{
    CMorvexGauge* pGauge = AddGauge();
    ASSERT_NE(pGauge, nullptr);
    struct {
        double value;
        double fraction;
        const char* text;
    } const cases[] = {{150.0, 1.0, "150.0"}, {-30.0, 0.0, "-30.0"}, {100.0, 1.0, "100.0"}};
    for (const auto& c : cases) {
        pGauge->SetValue(c.value);
        RunAnimation(pGauge);
        EXPECT_DOUBLE_EQ(pGauge->GetFraction(), c.fraction) << c.value;
        EXPECT_EQ(Text(pGauge->GetValueText()), c.text);
        EXPECT_DOUBLE_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).dFraction, 1.0) << c.value;
    }
    // Markers stop at the ends too.
    pGauge->SetMarkerAValue(-50.0);
    pGauge->SetMarkerBValue(250.0);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerA).dFraction, 0.0);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerA).dValue, 0.0);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).dFraction, 1.0);
    EXPECT_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).dValue, 100.0);
}

TEST_F(GaugeTest, PageKeysMoveTheValueOnlyInThePreview)
{
    struct {
        BOOL sample;
        int key;
        double target;        // animation target fraction after the key
        const char* shown;
    } const cases[] = {
        {TRUE, VK_PRIOR, 1.0, "120.0"},
        {TRUE, VK_NEXT, 0.0, "-80.0"},
        // A live gauge shows its module's value, whatever the keys.
        {FALSE, VK_PRIOR, 0.2, "20.0"},
        {FALSE, VK_NEXT, 0.2, "20.0"},
    };
    for (const auto& c : cases) {
        auto* pGauge = dynamic_cast<CMorvexGauge*>(Add(kGaugeType, kRect, c.sample));
        ASSERT_NE(pGauge, nullptr);
        pGauge->SetValue(20.0);
        RunAnimation(pGauge);
        SetActiveWindow(host_->GetSafeHwnd());
        pGauge->SetFocus();
        Pump();
        user::InjectKey(c.key, true);
        user::InjectKey(c.key, false);
        Pump();
        EXPECT_EQ(Text(pGauge->GetValueText()), c.shown) << c.sample << " " << c.key;
        RunAnimation(pGauge);
        EXPECT_DOUBLE_EQ(pGauge->GetFraction(), c.target) << c.sample << " " << c.key;
        host_->RemoveAll();
    }
}

TEST_F(GaugeTest, ScaleTicksAndLabelsLieOnTheTickCircle)
{
    CMorvexGauge* pGauge = AddGauge();
    ASSERT_NE(pGauge, nullptr);
    const CGaugeLayoutParams& l = pGauge->GetLayoutParams();
    const CGaugeScale& scale = pGauge->GetScale();
    const float R = l.m_rcTickCircle.Width / 2.0f;
    const PointF centre(l.m_rcTickCircle.X + R, l.m_rcTickCircle.Y + R);
    const auto angleOf = [&](const PointF& p) {
        float a = static_cast<float>(std::atan2(p.Y - centre.Y, p.X - centre.X) * 180.0 / 3.14159265358979);
        while (a < l.m_design.fStartAngle - 1.0f)
            a += 360.0f;
        return a;
    };
    const auto distance = [&](const PointF& p) { return std::hypot(p.X - centre.X, p.Y - centre.Y); };
    ASSERT_EQ(scale.GetLabelCount(), 11);
    for (int i = 0; i < scale.GetLabelCount(); ++i) {
        const GaugeLabel& label = scale.GetLabels()[static_cast<size_t>(i)];
        EXPECT_NEAR(angleOf(label.major.outer), 150.0f + 24.0f * static_cast<float>(i), 0.01f) << i;
        EXPECT_NEAR(distance(label.major.outer), R, 0.01f);
        EXPECT_NEAR(distance(label.major.inner), R - 2.0f * 5.0f, 0.01f);
        EXPECT_EQ(label.minor.size(), i + 1 < scale.GetLabelCount() ? 4u : 0u) << i;
        for (const GaugeTick& tick : label.minor)
            EXPECT_NEAR(distance(tick.inner), R - 5.0f, 0.01f);
        // Each label's box is inside the ticks, centred on its tick's line.
        ASSERT_TRUE(label.bHasBox) << i;
        const PointF boxCentre(label.box.X + label.box.Width / 2.0f, label.box.Y + label.box.Height / 2.0f);
        EXPECT_NEAR(angleOf(boxCentre), angleOf(label.major.outer), 0.01f) << i;
        EXPECT_LT(distance(boxCentre), R - 10.0f) << i;
    }
}

TEST_F(GaugeTest, AFullCircleJoinsTheEndsOnTheFirstLabel)
{
    CMorvexGauge* pGauge = AddGaugeWithZones(kFifths);
    ASSERT_NE(pGauge, nullptr);
    SetStyleFloat(pGauge, "SweepAngle", 360.0f);
    pGauge->ApplyStyle();
    pGauge->SetDataSource(zones_.get());
    const CGaugeScale& scale = pGauge->GetScale();
    ASSERT_EQ(scale.GetLabelCount(), 11);
    EXPECT_EQ(scale.GetMinorDivisions(), 10);
    EXPECT_EQ(scale.GetLabels()[0].minor.size(), 9u);
    EXPECT_STREQ(scale.GetRangeText().GetString(), "0/100");
    // The first label is measured for "0/100": wider than the "10" beside it.
    ASSERT_TRUE(scale.GetLabels().front().bHasBox);
    EXPECT_GT(scale.GetLabels().front().box.Width, scale.GetLabels()[1].box.Width);
    EXPECT_FALSE(scale.GetLabels().back().bHasBox);
}

// The painted dial: the current zone's band is wider, and the cap takes the
// zone's colour; in a gap nothing is tinted.
TEST_F(GaugeTest, TheCurrentZoneShowsOnTheDialAndAGapShowsNone)
{
    struct {
        double value;
        int zone;
        const char* file;
    } const cases[] = {{50.0, 1, "gauge_zone.png"}, {35.0, -1, "gauge_gap.png"}};
    for (const auto& c : cases) {
        CMorvexGauge* pGauge = AddGaugeWithZones(kGapped);
        ASSERT_NE(pGauge, nullptr);
        SetStyleInt(pGauge, "TintCapByZone", 1);
        SetStyleFloat(pGauge, "CapRadius", 9.0f);
        // No glass: it lightens the upper half, where the green zone lies.
        SetStyleInt(pGauge, "GlassStyle", 2);
        pGauge->ApplyStyle();
        pGauge->SetValue(c.value);
        RunAnimation(pGauge);
        ASSERT_EQ(pGauge->GetCurrentZone(), c.zone);
        Paint();
        const auto shot = Render(c.file);
        const CGaugeLayoutParams& l = pGauge->GetLayoutParams();
        // Just outside the plain band, inside the widened one, in the
        // middle of the green zone (0.4..0.7).
        const float r = l.m_rcZoneCircle.Width / 2.0f + l.m_scaled.fZoneWidth / 2.0f + 1.0f;
        const COLORREF band = At(*shot, OnDial(pGauge, r, AngleOf(pGauge, 0.55)));
        // Beside the needle's hub, on the cap.
        const COLORREF cap = At(*shot, OnDial(pGauge, 6.0f, AngleOf(pGauge, pGauge->GetFraction()) + 90.0f));
        const COLORREF green = testsupport::ColorFromArgb(kGreen);
        if (c.zone == 1) {
            EXPECT_TRUE(Near(band, green, 8)) << std::hex << band;
            EXPECT_TRUE(Near(cap, green, 50)) << std::hex << cap;
        } else {
            EXPECT_FALSE(Near(band, green, 40)) << std::hex << band;
            EXPECT_FALSE(Near(cap, green, 60)) << std::hex << cap;
            // The untinted cap wears its own blue.
            EXPECT_GT(GetBValue(cap), GetRValue(cap) + 40) << std::hex << cap;
        }
        pGauge->SetDataSource(nullptr);
        host_->RemoveAll();
    }
}

// The arcs, and all that lies over the needle, are kept as pictures of the
// current zone's look: a gauge painted in one zone and then moved to
// another (or into a gap) shows what it shows once every picture of it is
// painted afresh.
TEST_F(GaugeTest, AGaugeMovedToAnotherZoneShowsWhatItsPicturesPaintedAfreshShow)
{
    struct {
        const char* name;
        const char* style;   // a zone look switched on, or none
        int nZoneStyle;
        double to;
    } const cases[] = {
        {"widened", nullptr, 0, 90.0},
        {"dimmed others", "DimOtherZones", 0, 90.0},
        {"pie outline", "OutlineCurrentZonePie", 0, 90.0},
        {"outlined, into a gap", nullptr, GAUGE_ZONES_OUTLINED, 35.0},
        // What lies over the needle follows the zone too.
        {"tinted cap", "TintCapByZone", 0, 90.0},
        {"tinted face", "TintFaceByZone", 0, 90.0},
        {"tinted scale circle", "TintScaleCircleByZone", 0, 90.0},
        {"tinted cap, into a gap", "TintCapByZone", 0, 35.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMorvexGauge* pGauge = AddGaugeWithZones(kGapped);
        ASSERT_NE(pGauge, nullptr);
        if (c.style != nullptr)
            SetStyleInt(pGauge, c.style, 1);
        if (c.nZoneStyle != 0)
            SetStyleInt(pGauge, "ZoneStyle", c.nZoneStyle);
        pGauge->ApplyStyle();
        pGauge->SetValue(50.0);
        RunAnimation(pGauge);
        ASSERT_EQ(pGauge->GetCurrentZone(), 1);
        Render("gauge_zone_before.png");
        pGauge->SetValue(c.to);
        RunAnimation(pGauge);
        ASSERT_NE(pGauge->GetCurrentZone(), 1);
        const auto moved = Render((std::string("gauge_zone_moved_") + c.name + ".png").c_str());
        // The style taken again: every picture goes.
        pGauge->ApplyStyle();
        const auto afresh = Render((std::string("gauge_zone_afresh_") + c.name + ".png").c_str());
        int nDiffer = 0;
        for (int y = kRect.top; y < kRect.bottom; ++y)
            for (int x = kRect.left; x < kRect.right; ++x)
                nDiffer += moved->At(x, y) != afresh->At(x, y);
        EXPECT_EQ(nDiffer, 0);
        pGauge->SetDataSource(nullptr);
        host_->RemoveAll();
    }
}

// The content is kept painted over the background: a gauge painted before
// a change shows, after it, what a gauge given the same calls without the
// paint between shows.
TEST_F(GaugeTest, AGaugePaintedBeforeAChangeShowsWhatAGaugeNeverPaintedShows)
{
    const std::unique_ptr<CMOMVX_Zones> gapped = CGalleryGauge::MakeZones(0.0, 100.0, kGapped);
    const RECT wider{kRect.left, kRect.top, kRect.right + 60, kRect.bottom + 40};
    struct {
        const char* name;
        std::function<void(CMorvexGauge*)> change;
    } const cases[] = {
        {"caption", [](CMorvexGauge* p) { p->SetText("Cadence"); }},
        {"unit", [](CMorvexGauge* p) { p->SetUnitText("rpm"); }},
        {"zones", [&gapped](CMorvexGauge* p) { p->SetDataSource(gapped.get()); }},
        {"value", [](CMorvexGauge* p) { p->SetValue(75.0); }},
        {"size", [this, wider](CMorvexGauge*) { host_->MoveControl(0, wider); }},
        {"tinted face", [](CMorvexGauge* p) {
             SetStyleInt(p, "TintFaceByZone", 1);
             p->ApplyStyle();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<testsupport::PngPixels> shots[2];
        for (const bool bPaintBetween : {true, false}) {
            CMorvexGauge* pGauge = AddGaugeWithZones(kFifths);
            ASSERT_NE(pGauge, nullptr);
            pGauge->SetValue(50.0);
            RunAnimation(pGauge);
            if (bPaintBetween)
                Render("gauge_before_change.png");
            c.change(pGauge);
            RunAnimation(pGauge);
            shots[bPaintBetween ? 0 : 1] =
                Render((std::string("gauge_changed_") + c.name + (bPaintBetween ? "_painted.png" : "_fresh.png")).c_str());
            pGauge->SetDataSource(nullptr);
            host_->RemoveAll();
        }
        int nDiffer = 0;
        for (int y = wider.top; y < wider.bottom; ++y)
            for (int x = wider.left; x < wider.right; ++x)
                nDiffer += shots[0]->At(x, y) != shots[1]->At(x, y);
        EXPECT_EQ(nDiffer, 0);
    }
}

// A new value paints again only where needle, markers or display moved or
// changed. A gauge painted at every value shows what a gauge given the same
// values shows with every picture painted afresh, in and out of zones, in
// each look.
TEST_F(GaugeTest, AGaugePaintedAtEveryValueShowsWhatOnePaintedAfreshShows)
{
    // In the middle zone the pictures rest, then the low marker is set (its
    // provider sets it; it rests at the scale start otherwise), once out
    // into a gap and back, and a new high within the top zone.
    const double values[] = {50.0, 20.0, 80.0, 45.0, 60.0, 55.0, 65.0, 50.0, 35.0, 62.0, 85.0, 95.0, 90.0, 10.0};
    const size_t compared[] = {2, 4, 5, 7, 9, 11, 12, 13};
    struct {
        const char* name;
        const char* style;
        int nValue;
    } const looks[] = {
        {"display under the hub", nullptr, 0},
        {"display in the centre", "DisplayPosition", GAUGE_DISPLAY_CENTRE},
        {"segment digits", "UseSegmentDigits", 1},
        {"tinted face", "TintFaceByZone", 1},
        {"tinted cap", "TintCapByZone", 1},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        std::vector<std::unique_ptr<testsupport::PngPixels>> shots[2];
        for (const bool bPaintBetween : {true, false}) {
            CMorvexGauge* pGauge = AddGaugeWithZones(kGapped);
            ASSERT_NE(pGauge, nullptr);
            if (look.style != nullptr) {
                SetStyleInt(pGauge, look.style, look.nValue);
                pGauge->ApplyStyle();
            }
            for (size_t i = 0; i < std::size(values); ++i) {
                if (i == 6)
                    pGauge->SetMarkerAValue(40.0);
                pGauge->SetValue(values[i]);
                RunAnimation(pGauge);
                const bool bCompared = std::find(std::begin(compared), std::end(compared), i) != std::end(compared);
                if (!bPaintBetween && !bCompared)
                    continue;
                // The style taken again: every picture goes.
                if (!bPaintBetween)
                    pGauge->ApplyStyle();
                auto shot = Render((std::string("gauge_values_") + std::to_string(i) +
                                    (bPaintBetween ? "_painted.png" : "_afresh.png"))
                                       .c_str());
                if (bCompared)
                    shots[bPaintBetween ? 0 : 1].push_back(std::move(shot));
            }
            pGauge->SetDataSource(nullptr);
            host_->RemoveAll();
        }
        ASSERT_EQ(shots[0].size(), std::size(compared));
        ASSERT_EQ(shots[1].size(), std::size(compared));
        for (size_t k = 0; k < std::size(compared); ++k) {
            SCOPED_TRACE(compared[k]);
            int nDiffer = 0;
            for (int y = kRect.top; y < kRect.bottom; ++y)
                for (int x = kRect.left; x < kRect.right; ++x)
                    nDiffer += shots[0][k]->At(x, y) != shots[1][k]->At(x, y);
            EXPECT_EQ(nDiffer, 0);
        }
    }
}

// Painted at every tick, a gauge lays again only where needle, markers and
// display were and are, over the pictures it kept: while the high marker
// follows a rising needle, while both rest, once the low marker is set, and
// back down into another zone. It shows what a gauge given the same calls
// shows with every picture painted afresh, in each look, with the content
// laid over its ground and alone.
TEST_F(GaugeTest, AGaugePaintedAtEveryTickShowsWhatOnePaintedAfreshShows)
{
    struct {
        const char* name;
        const char* style;
        int nValue;
        UINT nLayers;
    } const looks[] = {
        {"as made", nullptr, 0, CControlHostWnd::kDefaultLayers},
        {"no glass", "GlassStyle", GAUGE_GLASS_NONE, CControlHostWnd::kDefaultLayers},
        {"tinted face", "TintFaceByZone", 1, CControlHostWnd::kDefaultLayers},
        {"high marker hidden", "MarkerBVisible", 0, CControlHostWnd::kDefaultLayers},
        {"content alone", nullptr, 0, CTRL_LAYER_CONTENT},
    };
    // Up through two zones (the high marker follows), down (it rests), the
    // low marker set, up past the high marker again.
    const double values[] = {55.0, 62.0, 30.0, 45.0, 75.0, 85.0};
    constexpr int kCompareEvery = 3;
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        std::vector<std::unique_ptr<testsupport::PngPixels>> shots[2];
        for (const bool bPaintEachTick : {true, false}) {
            host_->SetLayers(look.nLayers);
            CMorvexGauge* pGauge = AddGaugeWithZones(kGapped);
            ASSERT_NE(pGauge, nullptr);
            if (look.style != nullptr) {
                SetStyleInt(pGauge, look.style, look.nValue);
                pGauge->ApplyStyle();
            }
            int nTick = 0;
            for (size_t i = 0; i < std::size(values); ++i) {
                if (i == 3)
                    pGauge->SetMarkerAValue(20.0);
                pGauge->SetValue(values[i]);
                while (pGauge->GetAnimationTimer() != 0 && nTick < 500) {
                    Advance(kTick);
                    ++nTick;
                    const bool bCompared = nTick % kCompareEvery == 0;
                    if (!bCompared) {
                        if (bPaintEachTick)
                            host_->RenderToBitmap();
                        continue;
                    }
                    if (!bPaintEachTick)
                        pGauge->ApplyStyle();
                    shots[bPaintEachTick ? 0 : 1].push_back(
                        Render((std::string("gauge_tick_") + std::to_string(nTick) +
                                (bPaintEachTick ? "_painted.png" : "_afresh.png"))
                                   .c_str()));
                }
            }
            pGauge->SetDataSource(nullptr);
            host_->RemoveAll();
        }
        host_->SetLayers(CControlHostWnd::kDefaultLayers);
        ASSERT_EQ(shots[0].size(), shots[1].size());
        ASSERT_GT(shots[0].size(), 10u);
        for (size_t k = 0; k < shots[0].size(); ++k) {
            SCOPED_TRACE(k);
            int nDiffer = 0;
            for (int y = kRect.top; y < kRect.bottom; ++y)
                for (int x = kRect.left; x < kRect.right; ++x)
                    nDiffer += shots[0][k]->At(x, y) != shots[1][k]->At(x, y);
            EXPECT_EQ(nDiffer, 0);
        }
    }
}

TEST_F(GaugeTest, TheNeedlePointsAtItsValue)
{
    CMorvexGauge* pGauge = AddGauge();
    ASSERT_NE(pGauge, nullptr);
    for (const double value : {25.0, 80.0}) {
        pGauge->SetValue(value);
        RunAnimation(pGauge);
        Paint();
        const auto shot = Render(value < 50 ? "needle_25.png" : "needle_80.png");
        const float length = pGauge->GetNeedle().GetLength();
        const float angle = AngleOf(pGauge, value / 100.0);
        // On the needle halfway out, in its colours (a few pixels wide there:
        // the bluest of the point and its neighbours across it); a quarter
        // turn away, the face.
        const PointF middle = OnDial(pGauge, length / 2.0f, angle);
        const double a = angle * 3.14159265358979 / 180.0;
        COLORREF on = 0;
        for (const float across : {-1.0f, 0.0f, 1.0f}) {
            const COLORREF c = At(*shot, PointF(middle.X - across * static_cast<float>(std::sin(a)),
                                                middle.Y + across * static_cast<float>(std::cos(a))));
            if (on == 0 || GetBValue(c) - GetRValue(c) > GetBValue(on) - GetRValue(on))
                on = c;
        }
        const COLORREF off = At(*shot, OnDial(pGauge, length / 2.0f, angle + 90.0f));
        EXPECT_GT(GetBValue(on), GetRValue(on) + 60) << std::hex << on;
        EXPECT_GT(GetRValue(off), 200) << std::hex << off;
    }
}

}  // namespace
