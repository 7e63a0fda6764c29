// The digital read-out in a dashboard host on the headless display, made
// through the registry with its built-in style: zone lookup and clamping,
// empty ranges, the caption, the design preview, zone colouring of value,
// background, interior, frame and row boxes read back as pixels, the
// layout's fitting and hiding rules, a read-out used without a zone list,
// and background and content drawn together as drawn apart.

#include "controls/digital/CMorvexDigital.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/properties/CColorGradient.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/OutputFormats.h"
#include "tests/support/ChannelDifferences.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ZoneLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;
using testsupport::ColorFromArgb;

namespace {

// Zone colours are written as 0x00RRGGBB. Read as a COLORREF, whose lowest byte is red, this same
// number would be blue, so it must not be compared with a pixel directly; IsRedish does that job.
constexpr DWORD kRed = 0x00FF0000;
constexpr DWORD kBlue = 0x000000FF;
// The design size of the built-in style: placed at it, the scale is 1.
constexpr RECT kPlace{20, 20, 220, 100};

using testsupport::MakeZones;

// The limits leave room for edges and gradients that mix other colours into the zone's red. White
// fails on green and blue, and a dark background such as 0x102030 fails on red, which is only 16.
bool IsRedish(COLORREF c)
{
    return GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 110;
}

// Pixels of the read-out's place in which a channel of the two pictures
// differs by more than blending in another order rounds (2 levels).
int CountDiffering(Bitmap& a, Bitmap& b)
{
    return testsupport::CompareChannels(a, b, kPlace, 2).nOverTolerance;
}

// Read-outs go to the same rectangle unless a test gives another, so a test that loops over cases
// has to clear the host at the end of each pass.
class DigitalTest : public testsupport::ControlHostTest {
protected:
    // Returns null when the registry hands out another type. A fatal assertion cannot be used in a
    // function that returns a value, so the failure is only recorded here and callers check the
    // pointer again before using it.
    CMorvexDigital* AddDigital(BOOL bSample = FALSE, const RECT& rect = kPlace)
    {
        auto* pDigital = dynamic_cast<CMorvexDigital*>(Add(CMorvexDigital::kTypeId, rect, bSample));
        EXPECT_NE(pDigital, nullptr);
        return pDigital;
    }
    // One value of the read-out's own style copy; ApplyStyle makes it count.
    static void SetStyle(CMorvexDigital& digital, LPCSTR lpszName, const StyleValue& value)
    {
        CMOMVX_ControlStyle* pStyle = digital.GetControlStyle();
        ASSERT_NE(pStyle, nullptr);
        // Fields are addressed by name, so a misspelled one shows up as a failed assertion with
        // that name. The assertion leaves only this helper: the calling test runs on with the
        // style unchanged.
        const int nIndex = pStyle->GetRecordDef().IndexOf(lpszName);
        ASSERT_GE(nIndex, 0) << lpszName;
        pStyle->SetValue(nIndex, value);
    }
    // Switches, enumerations and ARGB colours all go in as 32-bit integers, which is why callers
    // cast colours such as 0xFF102030. Fractional sizes go through SetFloat instead.
    static void SetInt(CMorvexDigital& digital, LPCSTR lpszName, std::int32_t nValue)
    {
        SetStyle(digital, lpszName, StyleValue{nValue});
    }
    static void SetFloat(CMorvexDigital& digital, LPCSTR lpszName, float fValue)
    {
        SetStyle(digital, lpszName, StyleValue{fValue});
    }
    // A layout rectangle (drawn coordinates) in host client coordinates,
    // shrunk by the inset.
    static RECT OnHost(const CMorvexDigital& digital, const RectF& r, int inset = 0)
    {
        // Left and top round up, right and bottom round down, so only pixels wholly inside the
        // rectangle are taken. With X = 10.3 and Width = 20.5 the columns run from 11 up to but
        // not including 30; an inset of 1 makes that 12 to 29.
        const CDigitalLayoutParams& l = digital.GetLayoutParams();
        const int x = l.m_nDrawLeft;
        const int y = l.m_nDrawTop;
        return RECT{x + static_cast<int>(std::ceil(r.X)) + inset, y + static_cast<int>(std::ceil(r.Y)) + inset,
                    x + static_cast<int>(std::floor(r.X + r.Width)) - inset,
                    y + static_cast<int>(std::floor(r.Y + r.Height)) - inset};
    }
};

// --- Value operations ----------------------------------------------------------------

TEST_F(DigitalTest, PositionsAreClampedAndFindTheirZone)
{
    const auto halves = MakeZones(0, 100, {{0.0, 0.5, kRed}, {0.5, 1.0, kBlue}});
    // Nothing covers the stretch between 0.4 and 0.6, so a position there has to report -1 rather
    // than the nearest zone.
    const auto gap = MakeZones(0, 100, {{0.0, 0.4, kRed}, {0.6, 1.0, kBlue}});
    // A zone includes its upper end but not its lower one: 0.5 still belongs to zone 0 and 0.5001
    // to zone 1, and 0.6 is still in the gap while 0.61 is not. The exception is 0.0, which has no
    // zone below it and counts for zone 0.
    const struct {
        const CMOMVX_Zones* pZones;
        double position;
        double stored;
        int zone;
    } cases[] = {
        {halves.get(), -0.5, 0.0, 0},  {halves.get(), 0.0, 0.0, 0},   {halves.get(), 0.5, 0.5, 0},
        {halves.get(), 0.5001, 0.5001, 1}, {halves.get(), 1.7, 1.0, 1}, {gap.get(), 0.5, 0.5, -1},
        {gap.get(), 0.4, 0.4, 0},       {gap.get(), 0.6, 0.6, -1},  {gap.get(), 0.61, 0.61, 1},
    };
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    for (const auto& c : cases) {
        pDigital->SetDataSource(const_cast<CMOMVX_Zones*>(c.pZones));
        pDigital->SetRelativePosition(c.position);
        EXPECT_DOUBLE_EQ(pDigital->GetRelativePosition(), c.stored) << c.position;
        EXPECT_EQ(pDigital->GetValueZone(), c.zone) << c.position;
        // The embedded bar keeps a highlighted zone of its own. It has to follow the value's zone,
        // the -1 of a gap included, or bar and value would show different states.
        EXPECT_EQ(pDigital->GetZoneBar().GetHighlightedZone(), c.zone) << c.position;
    }
    // Rows are not clamped: outside the zones they take the end zone.
    pDigital->SetDataSource(halves.get());
    // On a range of 0 to 100, 250 lies above the last zone and takes zone 1, while the average of
    // -30 below takes zone 0.
    pDigital->SetMaximum(250.0, FALSE);
    pDigital->SetAverage(-30.0, FALSE);
    EXPECT_EQ(pDigital->GetMaximumZone(), 1);
    EXPECT_EQ(pDigital->GetAverageZone(), 0);
}

TEST_F(DigitalTest, AnEmptyRangeGivesTheRowsNoZone)
{
    // Minimum and maximum are equal, so a position cannot be had by dividing by the range.
    const auto flat = MakeZones(100, 100, {{0.0, 0.5, kRed}, {0.5, 1.0, kBlue}});
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    pDigital->SetDataSource(flat.get());
    const struct {
        double value;
        double position;
        // Above the range the position is 1.0, below it 0.0, and on it 0.0 as well. Yet 50 gets
        // zone 0 and 100 gets none, so the stored position alone does not tell the zone.
        int zone;
    } cases[] = {{150.0, 1.0, 1}, {50.0, 0.0, 0}, {100.0, 0.0, -1}};
    for (const auto& c : cases) {
        pDigital->SetValue(c.value);
        EXPECT_DOUBLE_EQ(pDigital->GetRelativePosition(), c.position) << c.value;
        EXPECT_EQ(pDigital->GetValueZone(), c.zone) << c.value;
        pDigital->SetMaximum(c.value, TRUE);
        pDigital->SetAverage(c.value, TRUE);
        // The rows differ from the value here: 150 puts the value into zone 1 but leaves both rows
        // without a zone.
        EXPECT_EQ(pDigital->GetMaximumZone(), -1) << c.value;
        EXPECT_EQ(pDigital->GetAverageZone(), -1) << c.value;
    }
    // The kept position is a number: a new list turns it into a value.
    const auto wide = MakeZones(0, 200, {{0.0, 1.0, kRed}});
    // The last case left the position at 0.0, which on 0 to 200 is the value 0.0. Had the empty
    // range left a NaN behind, the comparison below would fail, since NaN equals nothing.
    pDigital->SetDataSource(wide.get());
    EXPECT_DOUBLE_EQ(pDigital->GetValue(), 0.0);
}

TEST_F(DigitalTest, CaptionIsNameAndUnit)
{
    // The blank between name and unit stays even when one of them is empty, hence the trailing
    // blank of "Power " and the leading one of " [rpm]".
    const struct {
        const char* name;
        const char* unit;
        const char* caption;
    } cases[] = {{"Power", "[W]", "Power [W]"}, {"Power", "", "Power "}, {"", "[rpm]", " [rpm]"}};
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    for (const auto& c : cases) {
        pDigital->SetText(c.name);
        pDigital->SetUnitText(c.unit);
        EXPECT_EQ(std::string(pDigital->GetCaption()), c.caption);
    }
}

TEST_F(DigitalTest, DesignPreviewShowsItsSampleTexts)
{
    for (const int nSegments : {0, 1}) {
        SCOPED_TRACE(nSegments);
        CMorvexDigital* pDigital = AddDigital(TRUE);
        ASSERT_NE(pDigital, nullptr);
        // The first pass keeps the built-in style as it is; only the second one changes it and
        // therefore has to apply it.
        if (nSegments != 0) {
            SetInt(*pDigital, "SegmentDisplay", 1);
            pDigital->ApplyStyle();
        }
        // The trailing blank is the separator before an empty unit.
        EXPECT_EQ(std::string(pDigital->GetCaption()), "Digital ");
        EXPECT_EQ(std::string(pDigital->GetValueText()), "0.0");
        EXPECT_EQ(std::string(pDigital->GetMaximumText()), "-");
        EXPECT_EQ(std::string(pDigital->GetAverageText()), "-");
        // The digits show nothing until a format is set.
        EXPECT_EQ(std::string(pDigital->GetNumber().GetText()), "");
        const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
        EXPECT_TRUE(l.m_bValueShown);
        EXPECT_TRUE(l.m_bLabelBlockShown);
        EXPECT_TRUE(l.m_bMaximumShown);
        EXPECT_TRUE(l.m_bAverageShown);
        // The rows are one line apart, not on top of each other.
        EXPECT_GT(l.m_rcMaximumText.Y, l.m_rcAverageText.Y + l.m_rcAverageText.Height - 0.5f);

        const auto shot = Render(nSegments != 0 ? "digital_sample_segments.png" : "digital_sample_text.png");
        // The expected colour comes from the style in force, not from a constant here, so a change
        // of the built-in colours does not break the test.
        const COLORREF value = ColorFromArgb(l.Values().valueColor);
        const auto near = [](COLORREF want) { return [want](COLORREF c) { return Near(c, want, 40); }; };
        // The text display shows "0.0" and so has ink in the value's colour. The segment display
        // has no format yet and must leave the rectangle free of it, although the layout reports
        // the value as shown in both passes.
        const int nValuePixels = shot->Count(OnHost(*pDigital, l.m_rcValue), near(value));
        if (nSegments != 0) {
            EXPECT_EQ(nValuePixels, 0);
        } else {
            EXPECT_GT(nValuePixels, 20);
        }
        // A dash is thin: ink is whatever stands out from the light panel.
        const auto ink = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 200; };
        // The ink limit of 600 out of 765 means a channel average below 200. The counts asked for
        // are tiny because a dash covers few pixels.
        EXPECT_GT(shot->Count(OnHost(*pDigital, l.m_rcMaximumText), ink), 1);
        EXPECT_GT(shot->Count(OnHost(*pDigital, l.m_rcAverageText), ink), 1);
        // The next pass puts its read-out at the same rectangle, so this one has to leave the host
        // first.
        host_->RemoveAll();
    }
}

// --- Zone colours -------------------------------------------------------------------------

TEST_F(DigitalTest, ValueAndBackgroundTakeTheZoneColourAsTheSwitchesSay)
{
    // One zone spans the whole range, so the value's zone is red whatever the value, and only the
    // switches decide what turns red.
    const auto zones = MakeZones(0, 100, {{0.0, 1.0, kRed}});
    constexpr ARGB kBack = 0xFF102030;
    // When both switches are on, the value takes the zone colour and the background keeps its own;
    // red on red would make the value unreadable. The background turns red only where its switch
    // is on and the value's is off.
    const struct {
        int segments;
        int inZone;
        int backInZone;
        bool valueRed;
        bool backRed;
    } cases[] = {
        {0, 1, 1, true, false}, {0, 0, 1, false, true}, {0, 1, 0, true, false}, {0, 0, 0, false, false},
        {1, 1, 1, true, false}, {1, 0, 1, false, true}, {1, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << c.inZone << c.backInZone);
        CMorvexDigital* pDigital = AddDigital();
        ASSERT_NE(pDigital, nullptr);
        SetInt(*pDigital, "SegmentDisplay", c.segments);
        SetInt(*pDigital, "ValueInZoneColor", c.inZone);
        SetInt(*pDigital, "ValueBackInZoneColor", c.backInZone);
        SetInt(*pDigital, "ValueBackColor", static_cast<std::int32_t>(kBack));
        // No glass over the value: its corner shows the plain background.
        SetFloat(*pDigital, "GlassInset", 200.0f);
        pDigital->ApplyStyle();
        pDigital->SetDataSource(zones.get());
        pDigital->SetFormat(OF_VALUE, 0);
        pDigital->SetValue(88.0);
        // Without a zone there would be no zone colour to take, and the expectations below would
        // say nothing about the switches.
        ASSERT_EQ(pDigital->GetValueZone(), 0);

        const auto shot = Render("digital_zone_value.png");
        const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
        // The inset of one pixel keeps the corner sample off the rectangle's blended edge.
        const RECT value = OnHost(*pDigital, l.m_rcValue, 1);
        // A corner of the value's rectangle is background, the value lies
        // in its middle.
        const COLORREF corner = shot->At(value.left, value.top);
        EXPECT_EQ(IsRedish(corner), c.backRed);
        if (!c.backRed) {
            EXPECT_TRUE(Near(corner, ColorFromArgb(kBack), 8));
        }
        // The limits follow from what is red. A red background fills more than half the rectangle
        // even with the value on it, a red value covers only its strokes, and with neither switch
        // on not one pixel may be red.
        const int nRed = shot->Count(value, IsRedish);
        const int nArea = (value.right - value.left) * (value.bottom - value.top);
        if (c.backRed) {
            EXPECT_GT(nRed, nArea / 2);
        } else if (c.valueRed) {
            EXPECT_GT(nRed, 20);
        } else {
            EXPECT_EQ(nRed, 0);
        }
        host_->RemoveAll();
    }
}

TEST_F(DigitalTest, AValueInAGapDrawsNoTintFrameOrBand)
{
    // On this list 50 is position 0.5, inside the gap, and 20 is position 0.2, inside the red
    // zone.
    const auto zones = MakeZones(0, 100, {{0.0, 0.4, kRed}, {0.6, 1.0, kBlue}});
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    SetInt(*pDigital, "ZoneTint", 1);
    SetInt(*pDigital, "ZoneTintDirection", 1);
    SetInt(*pDigital, "ZoneBorder", 1);
    SetInt(*pDigital, "ValueInZoneColor", 1);
    // At scale 1 a frame of three pixels fills rows 0 to 2, so the ring sample one row below the
    // top edge lies in the middle of the frame and not on a blended edge.
    SetFloat(*pDigital, "BorderWidth", 3.0f);
    pDigital->ApplyStyle();
    pDigital->SetDataSource(zones.get());
    const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
    ASSERT_TRUE(l.m_bZoneBarShown);
    const CVuMeter& bar = pDigital->GetZoneBar();
    // Only the two zones have a band; the gap between them has none. The sample below relies on
    // band 0 being the red one.
    ASSERT_EQ(bar.GetBandCount(), 2);

    // Points of the ring, of the tinted top of the interior, and the red
    // band's middle (host coordinates).
    const POINT ring{l.m_nDrawLeft + 100, l.m_nDrawTop + 1};
    // The frame width is truncated and one row added, which puts the sample just past the frame:
    // with a width of 3 that is row 4.
    const POINT interior{l.m_nDrawLeft + 100, l.m_nDrawTop + static_cast<int>(l.m_fFrameWidth) + 1};
    const RectF& redBand = bar.GetBand(0).outer;
    // Band rectangles are relative to the bar, the bar is relative to the drawn area, and the
    // drawn area is offset in the host, so three offsets add up to the host coordinate.
    const POINT band{l.m_nDrawLeft + static_cast<int>(l.m_rcZoneBar.X + redBand.X + redBand.Width / 2),
                     l.m_nDrawTop + static_cast<int>(l.m_rcZoneBar.Y + redBand.Y + redBand.Height / 2)};

    pDigital->SetValue(50.0);
    EXPECT_EQ(pDigital->GetValueZone(), -1);
    EXPECT_EQ(bar.GetHighlightedZone(), -1);
    const auto gap = Render("digital_gap.png");
    pDigital->SetValue(20.0);
    ASSERT_EQ(pDigital->GetValueZone(), 0);
    // Both pictures come from one read-out with one style, so the value's zone is what sets them
    // apart. That lets the samples be compared with each other instead of with fixed colours,
    // which the gradients would make hard to predict.
    const auto inZone = Render("digital_in_zone.png");

    // In the zone the ring and the interior turn red and the band lights.
    EXPECT_LT(GetGValue(inZone->At(ring.x, ring.y)), GetGValue(gap->At(ring.x, ring.y)) - 20);
    EXPECT_LT(GetGValue(inZone->At(interior.x, interior.y)), GetGValue(gap->At(interior.x, interior.y)) - 20);
    // Red is compared instead of green here because the band is red in both pictures; lighting it
    // makes that red stronger.
    EXPECT_GT(GetRValue(inZone->At(band.x, band.y)), GetRValue(gap->At(band.x, band.y)));
    // In the gap the value keeps its own colour.
    EXPECT_EQ(gap->Count(OnHost(*pDigital, l.m_rcValue), IsRedish), 0);
}

TEST_F(DigitalTest, RowBoxesTakeTheZoneOnlyOnceValuesArrived)
{
    const auto zones = MakeZones(0, 100, {{0.0, 1.0, kRed}});
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    SetInt(*pDigital, "LabelsBackInZoneColor", 1);
    SetInt(*pDigital, "ZoneGradientType", 1);
    pDigital->ApplyStyle();
    pDigital->SetDataSource(zones.get());
    pDigital->SetFormat(OF_VALUE, 0);
    // Both row values already lie in the red zone before the first picture, so an uncoloured box
    // there is due to the missing value count and not to a missing zone.
    pDigital->SetMaximum(90.0, FALSE);
    pDigital->SetAverage(40.0, TRUE);
    const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
    ASSERT_TRUE(l.m_bMaximumShown && l.m_bAverageShown);
    ASSERT_GT(l.m_rcMaximumBox.Width, 0.0f);
    // Both boxes as wide as the wider text, at the right of their rows.
    EXPECT_FLOAT_EQ(l.m_rcMaximumBox.Width, l.m_rcAverageBox.Width);
    EXPECT_FLOAT_EQ(l.m_rcMaximumBox.X + l.m_rcMaximumBox.Width, l.m_rcMaximumText.X + l.m_rcMaximumText.Width);

    // Renders anew on each call, so it sees the state at that moment. True needs both boxes to be
    // mostly red; false means at least one of them is not.
    const auto boxRed = [&](const char* file) {
        const auto shot = Render(file);
        const RECT box = OnHost(*pDigital, l.m_rcMaximumBox);
        const int nArea = (box.right - box.left) * (box.bottom - box.top);
        return shot->Count(box, IsRedish) > nArea / 2 &&
               shot->Count(OnHost(*pDigital, l.m_rcAverageBox), IsRedish) > nArea / 2;
    };
    EXPECT_FALSE(boxRed("digital_rows_before.png"));
    // The count is what allows the boxes their colour. It is set before the value so that the next
    // picture shows both.
    pDigital->SetLastValueCount(1);
    pDigital->SetValue(60.0);
    EXPECT_TRUE(boxRed("digital_rows_values.png"));
    // Clearing puts the dash back in place of the maximum and takes the zone colour away from the
    // boxes, as before the first values.
    pDigital->ClearValues();
    EXPECT_EQ(std::string(pDigital->GetMaximumText()), "-");
    EXPECT_FALSE(boxRed("digital_rows_cleared.png"));
}

// --- Layout ----------------------------------------------------------------------------------

TEST_F(DigitalTest, AValueTooWideShrinksItsFontAndStaysCentred)
{
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
    // Height and font size are copied now because the layout reference is live: it shows the
    // fitted state as soon as the value changes.
    const float vh = l.m_rcValue.Height;
    const float size = l.GetValueFont()->GetSize();
    // A text of digits twice as wide as the rectangle: found by measuring.
    Graphics* g = l.GetMeasure();
    int nDecimals = 0;
    // Measures the very text that 1 + 1/9 gives with n decimals. Each further digit of 1.111... is
    // a 1, so rounding does not change the last one.
    const auto width = [&](int n) {
        const std::string text = "1." + std::string(static_cast<size_t>(n), '1');
        return MeasureText(g, CString(text.c_str()), *l.GetValueFont()).Width;
    };
    // Stops at the first text at least twice as wide as the rectangle. It overshoots by less than
    // one digit, so the ratio computed below comes out at or slightly under 0.5.
    while (width(nDecimals) < 2.0f * l.m_rcValue.Width)
        ++nDecimals;
    pDigital->SetFormat(OF_VALUE, nDecimals);
    pDigital->SetValue(1.0 + 1.0 / 9.0);
    // Measured with the value's own font, not the fitted one, because the shrink factor is the
    // ratio of the rectangle's width to the unshrunk text.
    const float tw = MeasureText(g, pDigital->GetValueText(), *l.GetValueFont()).Width;
    const float k = l.m_rcValue.Width / tw;
    ASSERT_NEAR(k, 0.5f, 0.05f);
    EXPECT_NEAR(l.GetFittedValueFont()->GetSize(), size * k, 0.01f);
    EXPECT_NEAR(l.m_rcFittedValue.Height, vh * k, 0.01f);
    // The height lost is split evenly above and below. A rectangle 40 high shrunk by 0.5 becomes
    // 20 high and starts 10 lower.
    EXPECT_NEAR(l.m_rcFittedValue.Y - l.m_rcValue.Y, (vh - vh * k) / 2.0f, 0.01f);
    // Only height and vertical place change. The width stays that of the full rectangle.
    EXPECT_FLOAT_EQ(l.m_rcFittedValue.Width, l.m_rcValue.Width);
    // A short text again takes the value's own font and rectangle.
    pDigital->SetFormat(OF_VALUE, 0);
    EXPECT_FLOAT_EQ(l.GetFittedValueFont()->GetSize(), size);
    EXPECT_FLOAT_EQ(l.m_rcFittedValue.Height, vh);
}

TEST_F(DigitalTest, AverageTakesThePlaceOfTheTotal)
{
    CMorvexDigital* pDigital = AddDigital(TRUE);
    ASSERT_NE(pDigital, nullptr);
    SetInt(*pDigital, "ShowTotal", 1);
    pDigital->ApplyStyle();
    const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
    EXPECT_TRUE(l.m_bAverageShown);
    EXPECT_TRUE(l.m_bMaximumShown);
    // Average and total compete for one line. The average is on in the built-in style, so
    // switching the total on as well does not bring it up.
    EXPECT_FALSE(l.m_bTotalShown);
    // The average takes the first line of the block and the maximum the one below it.
    EXPECT_FLOAT_EQ(l.m_rcAverageText.Y, l.m_rcLabelBlock.Y);
    EXPECT_GT(l.m_rcMaximumText.Y, l.m_rcAverageText.Y);
}

TEST_F(DigitalTest, CaptionTooWideStartsAtTheLeftPadding)
{
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    // This is a reference into the read-out, so it shows the new layout after every SetText or
    // ApplyStyle below without being fetched again.
    const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
    // Left alignment is left out because it starts at the padding whatever the caption's width.
    for (const int nAlignment : {DIGITAL_ALIGN_CENTRE, DIGITAL_ALIGN_RIGHT}) {
        SetInt(*pDigital, "CaptionAlignment", nAlignment);
        pDigital->ApplyStyle();
        pDigital->SetText("Short");
        // A short caption must stand well clear of the left padding, which proves that the
        // alignment is in effect before the long one overrides it.
        EXPECT_GT(l.m_rcCaption.X, l.m_rcContent.X + l.m_fCaptionPadX + 20.0f) << nAlignment;
        pDigital->SetText("A caption far too long for the read-out it names");
        ASSERT_GT(l.m_rcCaption.Width, l.m_rcContent.Width);
        // Centring a caption 300 wide in a content 200 wide would start it 50 to the left of the
        // content, and right alignment 100 to the left. Falling back to the padding keeps the
        // beginning of the caption readable.
        EXPECT_FLOAT_EQ(l.m_rcCaption.X, l.m_rcContent.X + l.m_fCaptionPadX) << nAlignment;
    }
}

TEST_F(DigitalTest, BarBetweenWithoutRoomForRowsSitsAtTheBottom)
{
    CMorvexDigital* pDigital = AddDigital(TRUE);
    ASSERT_NE(pDigital, nullptr);
    SetInt(*pDigital, "ZoneBarPosition", DIGITAL_BAR_BETWEEN);
    SetInt(*pDigital, "LabelsPosition", 2);
    // In a read-out 80 high, this margin uses up the room the rows would need, while value and bar
    // still fit.
    SetFloat(*pDigital, "LabelsMarginY", 30.0f);
    pDigital->ApplyStyle();
    const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
    ASSERT_TRUE(l.m_bZoneBarShown);
    ASSERT_TRUE(l.m_bValueShown);
    EXPECT_FALSE(l.m_bLabelBlockShown);
    const RectF& A = l.m_rcArea;
    const float t = l.m_fBarThickness;
    EXPECT_EQ(l.m_nZoneBarOrientation, 1);
    // With no rows to stand between, the bar lies along the lower edge of the area, its thickness
    // being its height.
    EXPECT_FLOAT_EQ(l.m_rcZoneBar.Y, A.Y + A.Height - t);
    // The value is centred in what the bar leaves above it. In an area 60 high with a bar of 6, a
    // value 30 high starts 12 below the top.
    EXPECT_FLOAT_EQ(l.m_rcValue.Y, A.Y + (A.Height - t - l.m_rcValue.Height) / 2.0f);
}

TEST_F(DigitalTest, ATooSmallAreaHidesTheValueAndCentresTheRows)
{
    // Each margin is half the read-out's size on its axis, 200 by 80, so either of them alone
    // leaves the value no room.
    const struct {
        const char* name;
        float margin;
    } cases[] = {{"ValueMarginX", 100.0f}, {"ValueMarginY", 40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMorvexDigital* pDigital = AddDigital(TRUE);
        ASSERT_NE(pDigital, nullptr);
        SetFloat(*pDigital, c.name, c.margin);
        pDigital->ApplyStyle();
        const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
        EXPECT_FALSE(l.m_bValueShown);
        ASSERT_TRUE(l.m_bLabelBlockShown);
        const RectF& A = l.m_rcArea;
        // With the value gone the rows have the area to themselves and move to its vertical
        // middle.
        EXPECT_FLOAT_EQ(l.m_rcLabelBlock.Y, A.Y + (A.Height - l.m_rcLabelBlock.Height) / 2.0f);
        host_->RemoveAll();
    }
}

TEST_F(DigitalTest, ABarThatDoesNotFitIsHiddenAndLeavesTheArea)
{
    for (const int nPosition : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(nPosition);
        CMorvexDigital* pDigital = AddDigital(TRUE);
        ASSERT_NE(pDigital, nullptr);
        SetInt(*pDigital, "ZoneBarPosition", nPosition);
        SetInt(*pDigital, "ZoneBarVisible", 0);
        pDigital->ApplyStyle();
        const CDigitalLayoutParams& l = pDigital->GetLayoutParams();
        // These are copies, unlike the layout reference they are taken from; the later ApplyStyle
        // calls would otherwise change the expectation along with the result.
        const RectF without = l.m_rcArea;
        const RectF value = l.m_rcValue;
        SetInt(*pDigital, "ZoneBarVisible", 1);
        pDigital->ApplyStyle();
        // Shows that the bar fits at its normal thickness in this position, so its disappearance
        // below can only come from the new thickness.
        EXPECT_TRUE(l.m_bZoneBarShown);
        // Larger than the read-out in both directions, so neither an upright nor a lying bar can
        // fit.
        SetFloat(*pDigital, "ZoneBarThickness", 500.0f);
        pDigital->ApplyStyle();
        EXPECT_FALSE(l.m_bZoneBarShown);
        // Equals compares exactly: a bar that does not fit must leave the same layout as one
        // switched off, with no strip reserved for it.
        EXPECT_TRUE(l.m_rcArea.Equals(without));
        EXPECT_TRUE(l.m_rcValue.Equals(value));
        host_->RemoveAll();
    }
}

// --- Without a zone list ----------------------------------------------------------------------

TEST_F(DigitalTest, WorksWithoutAZoneListAlsoAfterReset)
{
    const auto zones = MakeZones(0, 100, {{0.0, 0.5, kRed}, {0.5, 1.0, kBlue}});
    for (const int nSegments : {0, 1}) {
        SCOPED_TRACE(nSegments);
        CMorvexDigital* pDigital = AddDigital(TRUE);
        ASSERT_NE(pDigital, nullptr);
        SetInt(*pDigital, "SegmentDisplay", nSegments);
        // Row boxes and tint both ask for a zone colour, so drawing has to cope with there being
        // no zone to take it from.
        SetInt(*pDigital, "LabelsBackInZoneColor", 1);
        SetInt(*pDigital, "ZoneTint", 1);
        pDigital->ApplyStyle();
        // Fed before any list: the range is 0 to 100 with no zones.
        pDigital->SetValue(25.0);
        EXPECT_DOUBLE_EQ(pDigital->GetRelativePosition(), 0.25);
        EXPECT_EQ(pDigital->GetValueZone(), -1);
        pDigital->SetMaximum(80.0, TRUE);
        pDigital->SetLastValueCount(3);
        // The picture itself is not examined. The call makes the read-out draw in this state.
        Render("digital_no_zones.png");

        pDigital->SetDataSource(zones.get());
        // Position 0.75 lies in zone 1. Value and maximum both hold a zone now, which gives the
        // reset something to undo.
        pDigital->SetValue(75.0);
        pDigital->SetMaximum(75.0, TRUE);
        EXPECT_EQ(pDigital->GetValueZone(), 1);
        pDigital->ResetContent();
        EXPECT_EQ(pDigital->GetDataSource(), nullptr);
        EXPECT_EQ(pDigital->GetValueZone(), -1);
        EXPECT_EQ(pDigital->GetMaximumZone(), -1);
        // After the reset the read-out is moved, updated, fed and restyled with no list set, since
        // each of these steps may want to look up a zone again.
        pDigital->MoveToRect(&kPlace, FALSE);
        pDigital->UpdatePresentation(0, TRUE);
        pDigital->SetValue(60.0);
        pDigital->SetAverage(50.0, TRUE);
        EXPECT_EQ(pDigital->GetValueZone(), -1);
        pDigital->ApplyStyle();
        Render("digital_after_reset.png");
        host_->RemoveAll();
    }
}

TEST_F(DigitalTest, AnUnchangedDigitIsNotDrawnAgain)
{
    // A single zone over the whole range keeps the zone colour the same for every value below, so
    // no digit needs drawing again for its colour.
    const auto zones = MakeZones(0, 400, {{0.0, 1.0, kRed}});
    CMorvexDigital* pDigital = AddDigital();
    ASSERT_NE(pDigital, nullptr);
    SetInt(*pDigital, "SegmentDisplay", 1);
    pDigital->ApplyStyle();
    pDigital->SetDataSource(zones.get());
    pDigital->SetFormat(OF_VALUE, 0);
    pDigital->SetValue(231.0);
    Render("digital_digits_1.png");
    const CDigitalNumber& number = pDigital->GetNumber();
    // The counters are read after the first picture, when layout and digits have been made once;
    // what counts from here on is only the increase.
    const int nLayouts = number.GetLayoutCount();
    const int nTwo = number.GetCharMap().GetChar('2')->GetRenderCount();
    const int nRenders = pDigital->GetContentRenderCount();
    // Each number has three digits, so the cells stay where they are. In 221 the 2 also appears in
    // the second cell, and even there its existing picture has to serve.
    for (const double dValue : {232.0, 233.0, 221.0}) {
        pDigital->SetValue(dValue);
        Render("digital_digits_2.png");
    }
    EXPECT_EQ(number.GetLayoutCount(), nLayouts);
    EXPECT_EQ(number.GetCharMap().GetChar('2')->GetRenderCount(), nTwo);
    // The content as a whole is still composed once for each new value; what is saved is the
    // drawing of the digits in it.
    EXPECT_EQ(pDigital->GetContentRenderCount(), nRenders + 3);
}

TEST_F(DigitalTest, PaintingOnlyTheChangedTextsMatchesAWholeRender)
{
    // The border between the zones is the value 200. Everything set below lies above it, so all
    // texts change while value and rows keep the blue zone; 1234 is beyond the range and takes the
    // end zone.
    const auto zones = MakeZones(0, 400, {{0.0, 0.5, kRed}, {0.5, 1.0, kBlue}});
    const struct {
        int segments;
        int boxes;
    } cases[] = {{0, 0}, {0, 1}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << c.boxes);
        CMorvexDigital* pDigital = AddDigital();
        ASSERT_NE(pDigital, nullptr);
        SetInt(*pDigital, "SegmentDisplay", c.segments);
        SetInt(*pDigital, "LabelsBackInZoneColor", c.boxes);
        SetInt(*pDigital, "ZoneTint", 1);
        // The shadow puts ink beside the glyphs, which a partial repaint has to remove together
        // with the old text.
        SetFloat(*pDigital, "ValueShadowOffset", 1.0f);
        pDigital->ApplyStyle();
        pDigital->SetDataSource(zones.get());
        pDigital->SetFormat(OF_VALUE, 0);
        pDigital->SetLastValueCount(1);
        pDigital->SetMaximum(300.0, FALSE);
        pDigital->SetAverage(250.0, TRUE);
        pDigital->SetValue(280.0);
        Render("digital_parts_1.png");
        const int nRenders = pDigital->GetContentRenderCount();
        // The same zones, other texts: only the value and the rows again.
        pDigital->SetMaximum(390.0, FALSE);
        // Four digits instead of three also change the width of the boxes, as both are as wide as
        // the wider text. The repaint therefore has to cover more than the old boxes.
        pDigital->SetAverage(1234.0, TRUE);
        pDigital->SetValue(333.0);
        const auto parts = Render("digital_parts_2.png");
        EXPECT_EQ(pDigital->GetContentRenderCount(), nRenders + 1);
        // Without the kept content the next picture is made from scratch and serves as the
        // reference for the partial one.
        pDigital->DropContentCache();
        const auto whole = Render("digital_parts_whole.png");
        int nDiffering = 0;
        // Compared exactly, without a tolerance: a partial repaint must leave no trace of the
        // earlier texts.
        for (int y = kPlace.top; y < kPlace.bottom; ++y)
            for (int x = kPlace.left; x < kPlace.right; ++x)
                nDiffering += parts->At(x, y) != whole->At(x, y) ? 1 : 0;
        EXPECT_EQ(nDiffering, 0);
        // Texts that stay as they are paint nothing.
        pDigital->SetValue(333.2);
        pDigital->SetMaximum(390.0, FALSE);
        Render("digital_parts_3.png");
        // The count stands at two since the first picture, one for the partial repaint and one for
        // the whole one. With no decimals 333.2 still reads "333" and the maximum is unchanged, so
        // nothing is added.
        EXPECT_EQ(pDigital->GetContentRenderCount(), nRenders + 2);
        host_->RemoveAll();
    }
}

// Drawn with background and content at once, the read-out lays its content
// painted over a copy of its background; drawn a layer at a time, the
// background and then the content. Twins at one place, given the same
// calls, one drawn each way on a striped ground (the translucent edges show
// what they are blended with), show the same pixels up to the rounding of
// blending in another order.
TEST_F(DigitalTest, BackgroundAndContentDrawnTogetherShowWhatTheLayersDrawnApartShow)
{
    const auto zones = MakeZones(0, 400, {{0.0, 0.5, kRed}, {0.5, 1.0, kBlue}});
    host_->SetLayers(0);   // only the test draws the twins
    // Each look is set once before ApplyStyle and then goes through all the steps, so that every
    // way of composing the content meets every kind of change.
    const struct {
        const char* name;
        std::function<void(CMorvexDigital&)> look;
    } looks[] = {
        {"text and glass", [](CMorvexDigital&) {}},
        {"tint, frame and shadow",
         [](CMorvexDigital& d) {
             SetInt(d, "ZoneTint", 1);
             SetInt(d, "ZoneBorder", 1);
             SetFloat(d, "ValueShadowOffset", 1.0f);
         }},
        {"row boxes without glass",
         [](CMorvexDigital& d) {
             SetInt(d, "LabelsBackInZoneColor", 1);
             SetFloat(d, "GlassInset", 60.0f);
         }},
        {"digits on the zone colour",
         [](CMorvexDigital& d) {
             SetInt(d, "SegmentDisplay", 1);
             SetInt(d, "ValueBackInZoneColor", 1);
             SetInt(d, "ZoneTint", 1);
         }},
        {"no rows",
         [](CMorvexDigital& d) {
             SetInt(d, "ShowMaximum", 0);
             SetInt(d, "ShowAverage", 0);
         }},
    };
    // The steps build on each other: each is drawn with the caches the previous one left behind.
    // Values above 200 are in the second zone and those from 120 on in the first, so the list
    // holds changes within a zone as well as one across zones.
    const struct {
        const char* name;
        std::function<void(CMorvexDigital&)> step;
    } steps[] = {
        {"first values",
         [](CMorvexDigital& d) {
             d.SetLastValueCount(1);
             d.SetMaximum(300.0, FALSE);
             d.SetAverage(250.0, TRUE);
             d.SetValue(280.0);
         }},
        {"the value in its zone", [](CMorvexDigital& d) { d.SetValue(291.0); }},
        {"the rows", [](CMorvexDigital& d) {
             d.SetMaximum(390.0, FALSE);
             d.SetAverage(1234.0, TRUE);
         }},
        {"another zone", [](CMorvexDigital& d) { d.SetValue(120.0); }},
        {"the value again", [](CMorvexDigital& d) { d.SetValue(133.0); }},
        {"other colours",
         [](CMorvexDigital& d) {
             // Both colours are set because a look may show the value as text or as digits, and
             // each display has its own.
             SetInt(d, "ValueColor", static_cast<std::int32_t>(0xFF20A040));
             SetInt(d, "SegmentOnColor", static_cast<std::int32_t>(0xFF20A040));
             CColorGradient back;
             back.SetType(CColorGradient::typeVertical);
             back.AddStopArgb(0.0f, 0xFF304050);
             // An alpha of 0xC0, 192 of 255, lets about a quarter of the striped ground through. A
             // background laid down twice would let less through and be noticed.
             back.AddStopArgb(1.0f, 0xC0A0B0C0);
             SetStyle(d, "BackgroundGradient", StyleValue{back});
             d.ApplyStyle();
         }},
        {"the value after them", [](CMorvexDigital& d) { d.SetValue(140.0); }},
    };
    const auto draw = [](CMorvexDigital& d, bool bTogether) {
        const CDigitalLayoutParams& l = d.GetLayoutParams();
        // The picture reaches from the host's origin to the read-out's far corner, so the read-out
        // is drawn at its host coordinates and the comparison can use kPlace as it is.
        auto pShot = std::make_unique<Bitmap>(l.m_nDrawLeft + l.m_nDrawWidth, l.m_nDrawTop + l.m_nDrawHeight,
                                              PixelFormat32bppARGB);
        Graphics g(pShot.get());
        g.Clear(Color(0xFF3A4550));
        const SolidBrush stripe(Color(0xFFE0A040));
        // Stripes 3 pixels wide repeat every 8, so the read-out's edges lie on both colours.
        for (INT x = 0; x < static_cast<INT>(pShot->GetWidth()); x += 8)
            g.FillRectangle(&stripe, x, 0, 3, static_cast<INT>(pShot->GetHeight()));
        if (bTogether) {
            d.Draw(&g, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
        } else {
            // The background has to come first, since the content is blended over it.
            d.Draw(&g, TRUE, CTRL_LAYER_BACKGROUND);
            d.Draw(&g, TRUE, CTRL_LAYER_CONTENT);
        }
        return pShot;
    };
    for (const auto& look : looks) {
        CMorvexDigital* twins[2] = {AddDigital(), AddDigital()};
        ASSERT_NE(twins[0], nullptr);
        ASSERT_NE(twins[1], nullptr);
        for (CMorvexDigital* pTwin : twins) {
            look.look(*pTwin);
            pTwin->ApplyStyle();
            pTwin->SetDataSource(zones.get());
            pTwin->SetFormat(OF_VALUE, 0);
        }
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << look.name << ", " << step.name);
            std::unique_ptr<Bitmap> shots[2];
            // Each twin gets the step right before its own drawing. The first is drawn apart and
            // the second together, all the way through the steps.
            for (int i = 0; i < 2; ++i) {
                step.step(*twins[i]);
                shots[i] = draw(*twins[i], i == 1);
            }
            EXPECT_EQ(CountDiffering(*shots[0], *shots[1]), 0);
            if (HasFailure()) {
                CControlHostWnd::SavePng(*shots[0], ScreenshotPathKeptOnFailure("controlhost", "digital_apart.png"));
                CControlHostWnd::SavePng(*shots[1],
                                         ScreenshotPathKeptOnFailure("controlhost", "digital_together.png"));
            }
        }
        // A background dropped on its own takes the content painted over it along.
        twins[0]->DropBackgroundCache();
        twins[1]->DropBackgroundCache();
        // Drawn apart, the content is kept by itself and outlives the background. Drawn together,
        // the kept content contains a copy of the background and would show the old one if it
        // stayed.
        EXPECT_NE(twins[0]->GetContentCache(), nullptr);
        EXPECT_EQ(twins[1]->GetContentCache(), nullptr);
        // Drawn apart after being drawn together, the content lays no ground twice.
        draw(*twins[1], true);
        {
            SCOPED_TRACE(testing::Message() << look.name << ", drawn apart after together");
            // The second twin was just drawn together, so it may not reuse that content over a
            // background drawn separately: the translucent parts would be blended twice. The two
            // temporary bitmaps live until the end of the full expression, which covers the
            // comparison.
            EXPECT_EQ(CountDiffering(*draw(*twins[0], false), *draw(*twins[1], false)), 0);
        }
        for (CMorvexDigital* pTwin : twins)
            pTwin->SetDataSource(nullptr);
        host_->RemoveAll();
    }
}

}  // namespace
