// The time axis of the signals page: sample and pixel mapping, zoom and
// its scroll position, the scroll range and key scrolling, the stored
// settings and the time text.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/user/Input.h"
#include "session/CMOPFL_Intervals.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/BroadcastRecording.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The page as a plain object: its mapping needs no window.
class CMappingPage : public CPFL_View_Signals {
public:
    // Kind 32 serves the mapping and settings tests. The time text test passes 16 instead, because
    // its expected clock texts count from 0.
    explicit CMappingPage(ULONGLONG nKind = 32) : CPFL_View_Signals(nKind) {}
    // An interval I0 .. I1 on a plot of the width.
    void Show(int nFirst, int nLast, int nPlotWidth)
    {
        // The page is handed the address of this member, so the bounds are filled in before
        // SetCurrentInterval gets it.
        m_interval.m_nStartSample = nFirst;
        m_interval.m_nEndSample = nLast;
        SetCurrentInterval(nullptr, -1, &m_interval, 0);
        m_rcPlot.SetRect(0, 0, nPlotWidth, 400);
        // Must come last: the scroll maximum follows from both the interval length and the plot
        // width set above.
        UpdateScrollRange();
    }
    // Sets the index and the samples per pixel derived from it directly. Unlike SetZoom, this
    // neither converts the scroll position nor sends a broadcast, so a test can choose both
    // freely.
    void Zoom(int nIndex)
    {
        m_nZoomIndex = nIndex;
        m_nSamplesPerPixel = SignalZoomTable[static_cast<size_t>(nIndex)];
    }
    CMOPFL_Interval m_interval;
};

class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    // Starts at neither TRUE nor FALSE, so EXPECT_FALSE also fails when a handler never calls
    // Enable.
    BOOL enabled = -1;
    int checked = -1;
};

class SignalViewMappingTest : public ::testing::Test {
protected:
    void SetUp() override { AddBroadcastDialog(&m_heard); }
    // The broadcast list was given the address of a fixture member, and GoogleTest builds a new
    // fixture for each test, so the receiver has to be taken off before this one is destroyed.
    void TearDown() override { RemoveBroadcastDialog(&m_heard); }
    testsupport::CRecordingReceiver m_heard;
};

TEST_F(SignalViewMappingTest, SamplesAndPixelsMapThroughTheOriginZoomAndScroll)
{
    CMappingPage page;
    page.Show(500, 1500, 700);
    EXPECT_EQ(page.XToSample(6), 500);
    // The first sample lies at x = 6 and one pixel is one sample here: 6 + (600 - 500) = 106.
    EXPECT_EQ(page.SampleToX(600), 106);
    EXPECT_EQ(page.GetDataStartX(), 6);
    EXPECT_EQ(page.GetDataEndX(), 1006);
    // The shown range against x: before, on its last sample, after.
    EXPECT_EQ(page.CompareXToData(5), -1);
    EXPECT_EQ(page.CompareXToData(1006), 0);
    EXPECT_EQ(page.CompareSampleToPlot(1007), 1);
    // Drawn samples run from 494 (x = 0) to 1194 (700 pixels on).
    EXPECT_EQ(page.SampleToVisibleX(493), -1);
    EXPECT_EQ(page.HitTestSample(494), 0);
    EXPECT_EQ(page.SampleToVisibleX(600), 106);
    EXPECT_EQ(page.SampleToVisibleX(1194), 700);
    EXPECT_EQ(page.SampleToVisibleX(1195), -2);

    page.Zoom(3);
    // Ten samples per pixel now: 6 + (600 - 500) / 10 = 16. The origin of 6 pixels is not scaled.
    EXPECT_EQ(page.SampleToX(600), 16);
    EXPECT_EQ(page.XToSample(16), 600);
    EXPECT_EQ(page.GetRangeEndX(), 106);
    // One division further on moves every sample 100 pixels left.
    page.m_nScrollPos = 1;
    EXPECT_EQ(page.SampleToX(600 + 1000), 16);
    // The start of the range may lie left of the plot and is not clipped: 6 - 100 = -94.
    EXPECT_EQ(page.GetRangeStartX(), -94);
}

TEST_F(SignalViewMappingTest, ZoomKeepsTheTimeAtTheLeftEdgeInWholeDivisions)
{
    CMappingPage page;
    page.Show(0, 20000, 700);
    page.m_nScrollPos = 25;
    // Position 25 is sample 2500 at 100 samples per division. At 1000 per division that is 2.5,
    // cut to 2. The 20000 samples leave room to scroll at either zoom, so the limit plays no part.
    page.SetZoom(3);
    EXPECT_EQ(page.m_nSamplesPerPixel, 10);
    EXPECT_EQ(page.m_nScrollPos, 2);
    EXPECT_EQ(m_heard.Count(UPD_SIGNALS_ZOOMED), 1);
    page.SetZoom(0);
    // The half division lost above does not come back: 2 * 1000 / 100 = 20, not 25.
    EXPECT_EQ(page.m_nScrollPos, 20);
    // The same index again changes nothing and says nothing.
    page.SetZoom(0);
    EXPECT_EQ(m_heard.Count(UPD_SIGNALS_ZOOMED), 2);
}

TEST_F(SignalViewMappingTest, TheScrollRangeAndThePageKeys)
{
    CMappingPage page;
    page.Show(0, 1000, 700);
    EXPECT_EQ(page.m_nScrollMax, 4);   // 10 - 7 + 1

    struct Case {
        UINT nKey;
        int nFrom;
        int nTo;
    };
    const Case cases[] = {
        {VK_NEXT, 3, 4}, {VK_PRIOR, 4, 0}, {VK_NEXT, 0, 4}, {VK_END, 1, 4}, {VK_HOME, 3, 0},
        {VK_LEFT, 2, 1}, {VK_LEFT, 0, 0}, {VK_RIGHT, 3, 4}, {VK_RIGHT, 4, 4},
    };
    for (const Case& c : cases) {
        page.m_nScrollPos = c.nFrom;
        // Cleared for each key, so the count below belongs to this key alone.
        m_heard.calls.clear();
        const BOOL bChanged = page.ScrollByKey(c.nKey, TRUE);
        EXPECT_EQ(page.m_nScrollPos, c.nTo) << "key " << c.nKey << " from " << c.nFrom;
        EXPECT_EQ(bChanged, c.nFrom != c.nTo) << "key " << c.nKey << " from " << c.nFrom;
        // A key that meets the end of the range must stay silent, not repeat the old position to
        // the listeners.
        EXPECT_EQ(m_heard.Count(UPD_CURSOR_MOVED), c.nFrom != c.nTo ? 1 : 0) << "key " << c.nKey;
    }

    // A position beyond a new, smaller maximum starts again at 0.
    page.m_nScrollPos = 4;
    page.m_nIntervalLength = 900;
    // The maximum is only worked out here, so the new length has no effect before this call: 9 - 7
    // + 1 = 3.
    page.UpdateScrollRange();
    EXPECT_EQ(page.m_nScrollMax, 3);
    EXPECT_EQ(page.m_nScrollPos, 0);
    // An interval shorter than the plot cannot scroll.
    page.m_nIntervalLength = 300;
    page.UpdateScrollRange();
    // 3 - 7 + 1 would be -3; the maximum is held at 0.
    EXPECT_EQ(page.m_nScrollMax, 0);
}

TEST_F(SignalViewMappingTest, TheVerticalShiftStaysWithinZeroToThirty)
{
    CMappingPage page;
    page.Show(0, 1000, 700);
    struct Case {
        UINT nKey;
        int nFrom;
        int nTo;
    };
    const Case cases[] = {{VK_DOWN, 30, 30}, {VK_UP, 0, 0}, {VK_DOWN, 29, 30}, {VK_UP, 1, 0}};
    for (const Case& c : cases) {
        page.m_nVerticalShift = c.nFrom;
        m_heard.calls.clear();
        // The right side is a bool, so the returned BOOL has to be exactly 0 or 1.
        EXPECT_EQ(page.ScrollByKey(c.nKey, TRUE), c.nFrom != c.nTo);
        EXPECT_EQ(page.m_nVerticalShift, c.nTo);
        EXPECT_EQ(m_heard.Count(UPD_SIGNALS_SCROLLED), c.nFrom != c.nTo ? 1 : 0);
        // A vertical shift leaves the time axis alone, so it has its own message and must not
        // report a cursor move.
        EXPECT_EQ(m_heard.Count(UPD_CURSOR_MOVED), 0);
    }
}

TEST_F(SignalViewMappingTest, ZoomCommandsAtTheEndsOfTheTableAreDisabledAndDoNothing)
{
    CMappingPage page;
    page.Show(0, 20000, 700);
    CRecordingCmdUI in;
    page.OnUpdateZoomIn(&in);
    EXPECT_FALSE(in.enabled);
    // Called although the command is disabled: the handler has to check the end of the table
    // itself.
    page.OnZoomIn();
    EXPECT_EQ(page.m_nZoomIndex, 0);

    page.SetZoom(3);
    // The SetZoom above was a real change and has been heard; without this the count of 0 below
    // would fail.
    m_heard.calls.clear();
    CRecordingCmdUI out;
    page.OnUpdateZoomOut(&out);
    EXPECT_FALSE(out.enabled);
    page.OnZoomOut();
    EXPECT_EQ(page.m_nZoomIndex, 3);
    EXPECT_EQ(m_heard.Count(UPD_SIGNALS_ZOOMED), 0);

    // Between the ends both directions work, and only on the signals page.
    page.SetZoom(1);
    CRecordingCmdUI both[2];
    page.OnUpdateZoomIn(&both[0]);
    page.OnUpdateZoomOut(&both[1]);
    EXPECT_TRUE(both[0].enabled);
    EXPECT_TRUE(both[1].enabled);
    // The zoom index is still 1, for which the command was enabled just now, so only the view mode
    // can disable it.
    page.m_nViewMode = 2;
    page.OnUpdateZoomIn(&both[0]);
    EXPECT_FALSE(both[0].enabled);
}

TEST_F(SignalViewMappingTest, TheTimeTextInItsFormats)
{
    struct Case {
        // Expected texts rest on 200 samples per second: 100 pixels at zoom 0 are 0.50 s. A
        // position is measured from x = 6, but a duration takes x as a plain width, so 200 pixels
        // at zoom 1 give 2.00 and not 1.94.
        int nFormat;
        int x;
        int nZoom;
        int nScroll;
        BOOL bUnit;
        BOOL bDuration;
        const char* text;
    };
    const Case cases[] = {
        {0, 106, 0, 0, FALSE, FALSE, "0.50"},
        {2, 106, 0, 0, FALSE, FALSE, "00:00:00:50"},
        {1, 106, 0, 0, FALSE, FALSE, "00:00:00:50"},   // a monitor page's clock starts at 0
        {0, 106, 0, 0, TRUE, FALSE, "0.50 [s]"},
        {0, 0, 0, 0, FALSE, FALSE, "0.00"},            // left of the origin: not negative
        {0, 56, 3, 2, FALSE, FALSE, "12.50"},          // 0.5 division + 2 divisions at 5 s each
        {0, 200, 1, 0, FALSE, TRUE, "2.00"},           // two divisions as a duration
        {2, 6 + 100 * 73, 3, 0, FALSE, FALSE, "00:06:05:00"},
        {2, 6 + 14, 0, 0, FALSE, FALSE, "00:00:00:07"},
    };
    for (const Case& c : cases) {
        CMappingPage page(16);
        // Long enough for the furthest case: 7300 pixels at 10 samples each reach sample 73000,
        // which is 365 s or 00:06:05:00.
        page.Show(0, 1000000, 700);
        page.Zoom(c.nZoom);
        page.m_nScrollPos = c.nScroll;
        page.m_nTimeFormat = c.nFormat;
        EXPECT_EQ(std::string(page.FormatTimeAtX(c.x, 0, c.bUnit, c.bDuration, TRUE)), c.text)
            << "format " << c.nFormat << " at x " << c.x;
        // Only the last argument differs from the call above, and with FALSE the text is empty
        // whatever the format.
        EXPECT_TRUE(page.FormatTimeAtX(c.x, 0, c.bUnit, c.bDuration, FALSE).IsEmpty());
    }
}

// ApplySetup reads its values from the parameters set, so these tests need the database fixture.
class SignalViewSettingsTest : public PFLDatabaseTest {};

TEST_F(SignalViewSettingsTest, StoredRowsOutOfRangeReadAsTheDefaults)
{
    struct Case {
        int nZoom, nAmplitude, nFilter, nTime;
        int nZoomIndex, nAmplitudeIndex, nFilterIndex, nTimeFormat;
    };
    const Case cases[] = {
        {7, -1, 5, 3, 0, 1, 2, 0},
        {3, 0, 1, 2, 3, 0, 1, 2},
        {-1, 4, -1, -5, 0, 1, 2, 0},
    };
    // The loop dereferences this pointer, so a missing set has to end the test here.
    ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    // The outer rows hold values below or above the valid range and must give 0, 1, 2 and 0. The
    // middle row is valid throughout and shows that good values are not replaced too.
    for (const Case& c : cases) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_Zoom", c.nZoom);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_Amplitude", c.nAmplitude);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_Filter", c.nFilter);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_Time", c.nTime);
        // A new page for each row, made after the values are stored, so nothing read for the
        // previous row can pass for this one.
        CMappingPage page;
        page.ApplySetup();
        EXPECT_EQ(page.m_nZoomIndex, c.nZoomIndex) << c.nZoom;
        // The index and the value looked up by it must agree, also when the index was replaced by
        // its default.
        EXPECT_EQ(page.m_nSamplesPerPixel, SignalZoomTable[static_cast<size_t>(c.nZoomIndex)]);
        EXPECT_EQ(page.m_nAmplitudeIndex, c.nAmplitudeIndex) << c.nAmplitude;
        EXPECT_EQ(page.m_nAmplitudeDivisor, SignalAmplitudeTable[static_cast<size_t>(c.nAmplitudeIndex)]);
        EXPECT_EQ(page.m_nFilterIndex, c.nFilterIndex) << c.nFilter;
        EXPECT_EQ(page.m_nTimeFormat, c.nTimeFormat) << c.nTime;
    }
    // A change is stored for the next page.
    CMappingPage page;
    // The last row left this page at amplitude 1 and filter 2, so the 3 and 0 set next are real
    // changes and also differ from the stored 4 and -1.
    page.ApplySetup();
    page.SetAmplitude(3);
    page.SetFilter(0);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Signals_Amplitude"), 3);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Signals_Filter"), 0);
}

} // namespace
