// The session time slider in the dashboard host on the headless display:
// its commands in both forms, clicks and cursor drags on the markers, the
// arrows' repeat on the stepped clock and the steps of each zoom level,
// the command toolbar's answers, and the sample content.

#include "controls/base/ControlMessages.h"
#include "controls/themes/ContentThemeTables.h"
#include "controls/timeslider/CMCS_TimeSlider.h"
#include "controls/timeslider/CMorvexTimeSlider.h"
#include "config/controls/CMOMVX_Controls.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr RECT kSliderRect{20, 20, 420, 94};

class TimeSliderTest : public testsupport::SpyControlHostTest {
protected:
    CMorvexTimeSlider* AddSlider(int nItems, BOOL bSample = FALSE)
    {
        auto* pSlider = dynamic_cast<CMorvexTimeSlider*>(Add(CMorvexTimeSlider::kTypeId, kSliderRect, bSample));
        EXPECT_NE(pSlider, nullptr);
        if (pSlider == nullptr)
            return nullptr;
        // One session a week from the first of June 2026, at ten.
        for (int i = 0; i < nItems; ++i)
            pSlider->AddItem(COleDateTime(2026, 6, 1, 10, 0, 0) + COleDateTimeSpan(7 * i, 0, 0, 0), 100 + i);
        pSlider->GetLayoutParams().UpdateItemPositions();
        Pump();
        spy_->log.clear();
        return pSlider;
    }
    // Items as AddSlider's, one selected, at a zoom level.
    CMorvexTimeSlider* AddSelectedAt(int nItems, int nSelected, int nLevel)
    {
        CMorvexTimeSlider* pSlider = AddSlider(nItems);
        if (pSlider == nullptr || !pSlider->SelectItem(nSelected))
            return nullptr;
        ZoomTo(*pSlider, nLevel);
        Pump();
        return pSlider;
    }
    static BYTE Ask(CMorvexTimeSlider& slider, UINT nCommand)
    {
        BYTE answer = 0xEE;
        slider.SendMessage(nCommand, 0, reinterpret_cast<LPARAM>(&answer));
        return answer;
    }
    static void ZoomTo(CMorvexTimeSlider& slider, int nLevel)
    {
        while (slider.GetLayoutParams().ZoomLevel < nLevel)
            slider.SendMessage(WM_TIMESLIDER_ZOOM_IN, 0, 0);
    }
    // The centre of visible item i's hit box, host client coordinates.
    static POINT MarkerAt(CMorvexTimeSlider& slider, int i)
    {
        const CTimeSliderLayoutParams& l = slider.GetLayoutParams();
        const RECT& hit = l.m_hits.at(l.SlotOf(i));
        return POINT{kSliderRect.left + (hit.left + hit.right) / 2, kSliderRect.top + (hit.top + hit.bottom) / 2};
    }
    std::vector<LPARAM> Changes() const
    {
        std::vector<LPARAM> out;
        for (const auto& logged : spy_->Of(WM_TIMESLIDER_CHANGED))
            out.push_back(logged.lParam);
        return out;
    }
};

TEST_F(TimeSliderTest, IsMadeThroughTheRegistriesAndFindsItsSessionsProvider)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexTimeSlider::kTypeId), RUNTIME_CLASS(CMorvexTimeSlider));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexTimeSlider::kTypeId), RUNTIME_CLASS(CMCS_TimeSlider));
    CMorvexTimeSlider* pSlider = AddSlider(0);
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(pSlider->GetText(), "TimeSlider");
    EXPECT_TRUE(pSlider->SupportsTheme(8));
    EXPECT_FALSE(pSlider->SupportsTheme(2));
    EXPECT_EQ(pSlider->GetThemeClass(8), CRuntimeClass::FromName("CMCTheme_TimeSlider_PE_Sessions"));
    EXPECT_NE(pSlider->GetThemeClass(8), nullptr);
    EXPECT_NE(pSlider->GetCommandToolbar(), nullptr);
}

TEST_F(TimeSliderTest, CommandsAnswerTheirQueryAndRunOnThePlainForm)
{
    CMorvexTimeSlider* pSlider = AddSlider(3);
    ASSERT_NE(pSlider, nullptr);
    CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    // Level 0: nothing to show nor to step.
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_SHOW_SELECTED), 0);
    EXPECT_EQ(l.StepSeconds, 0);
    const LONGLONG start = l.WindowStart;
    pSlider->StepForward();
    pSlider->StepBack();
    EXPECT_EQ(l.WindowStart, start);

    // No selection: next picks the first item and tells the owner.
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_NEXT), 0);
    pSlider->SendMessage(WM_TIMESLIDER_NEXT, 0, 0);
    Pump();
    EXPECT_EQ(pSlider->GetSelectedIndex(), 0);
    EXPECT_EQ(Changes(), std::vector<LPARAM>{100});
    ASSERT_EQ(spy_->Of(WM_TIMESLIDER_CHANGED).at(0).wParam, reinterpret_cast<WPARAM>(pSlider));

    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_PREVIOUS), 0);
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_ZOOM_IN), 1);
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_ZOOM_OUT), 0);
    ASSERT_TRUE(pSlider->SelectItem(2));
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_NEXT), 0);
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_PREVIOUS), 1);
    ZoomTo(*pSlider, 4);
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_ZOOM_IN), 0);
    EXPECT_EQ(Ask(*pSlider, WM_TIMESLIDER_SHOW_SELECTED), 1);
    EXPECT_FALSE(pSlider->SelectItem(3));
    EXPECT_FALSE(pSlider->SelectItem(-2));
}

TEST_F(TimeSliderTest, ClicksOnMarkersSelectAndPostAndGapsDoNothing)
{
    CMorvexTimeSlider* pSlider = AddSelectedAt(3, 0, 3);
    ASSERT_NE(pSlider, nullptr);
    CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    ASSERT_EQ(l.m_nVisibleCount, 3);
    spy_->log.clear();

    // Half way between the first two markers.
    const POINT a = MarkerAt(*pSlider, 0);
    const POINT b = MarkerAt(*pSlider, 1);
    CHeadlessDisplay::ClickAt(Screen(host_->GetSafeHwnd(), POINT{(a.x + b.x) / 2, a.y}));
    Pump();
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(pSlider->GetSelectedIndex(), 0);

    CHeadlessDisplay::ClickAt(Screen(host_->GetSafeHwnd(), b));
    Pump();
    EXPECT_EQ(pSlider->GetSelectedIndex(), 1);
    // The cursor picture moved under the new selection.
    EXPECT_NEAR(l.m_rcCursor.X + l.m_rcCursor.Width / 2.0f + kSliderRect.left, static_cast<float>(b.x), 1.5f);
    // The marker itself lies above the cursor picture: a second click
    // selects again and posts again.
    CHeadlessDisplay::ClickAt(Screen(host_->GetSafeHwnd(), POINT{b.x, static_cast<LONG>(kSliderRect.top + l.m_rcAxis.Y + 1)}));
    Pump();
    EXPECT_EQ(Changes(), (std::vector<LPARAM>{101, 101}));
}

TEST_F(TimeSliderTest, ACursorDragSnapsToMarkersAndPostsOnlyAChange)
{
    CMorvexTimeSlider* pSlider = AddSelectedAt(3, 0, 3);
    ASSERT_NE(pSlider, nullptr);
    CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    auto cursor = [&] {
        return POINT{kSliderRect.left + static_cast<LONG>(l.m_rcCursor.X + l.m_rcCursor.Width / 2.0f),
                     kSliderRect.top + static_cast<LONG>(l.m_rcCursor.Y + l.m_rcCursor.Height / 2.0f)};
    };
    const float fCursorAtFirst = l.m_rcCursor.X;
    const POINT a = MarkerAt(*pSlider, 0);
    const POINT b = MarkerAt(*pSlider, 1);
    spy_->log.clear();

    // Released between the markers: back on the selected one, no message.
    POINT from = cursor();
    PressAt(from);
    MoveTo(POINT{(a.x + b.x) / 2, from.y});
    ReleaseAt(POINT{(a.x + b.x) / 2, from.y});
    EXPECT_FLOAT_EQ(l.m_rcCursor.X, fCursorAtFirst);
    EXPECT_EQ(pSlider->GetSelectedIndex(), 0);

    // Over the second marker and back to the first: the same item, no message.
    from = cursor();
    PressAt(from);
    MoveTo(POINT{b.x, from.y});
    EXPECT_EQ(pSlider->GetSelectedIndex(), 1);
    MoveTo(POINT{a.x, from.y});
    ReleaseAt(POINT{a.x, from.y});
    EXPECT_TRUE(Changes().empty());

    // Beyond the last marker: the last stays selected, and one message.
    from = cursor();
    PressAt(from);
    MoveTo(POINT{kSliderRect.right - 2, from.y});
    ReleaseAt(POINT{kSliderRect.right - 2, from.y});
    EXPECT_EQ(pSlider->GetSelectedIndex(), 2);
    EXPECT_EQ(Changes(), std::vector<LPARAM>{102});
}

TEST_F(TimeSliderTest, AHeldArrowStepsAtOnceAfter250msThenEvery40ms)
{
    CMorvexTimeSlider* pSlider = AddSlider(1);
    ASSERT_NE(pSlider, nullptr);
    CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    const struct {
        int nLevel;
        LONGLONG step;
    } steps[] = {{4, 3600}, {3, 86400}, {2, 31536000 / 24}};
    for (const auto& c : steps) {
        l.ZoomLevel = c.nLevel;
        l.WindowStart = CTime(2040, 1, 1, 0, 0, 0).GetTime();
        l.WindowSpan = 0;
        l.ApplyZoomLevel();
        EXPECT_EQ(l.StepSeconds, c.step) << c.nLevel;
    }
    l.ZoomLevel = 1;
    l.ApplyZoomLevel();
    EXPECT_EQ(l.StepSeconds, l.WindowSpan / 20);

    l.ZoomLevel = 4;
    l.ApplyZoomLevel();
    l.UpdateItemPositions();
    const LONGLONG start = l.WindowStart;
    const POINT forward{kSliderRect.left + static_cast<LONG>(l.m_rcForwardButton.X + l.m_rcForwardButton.Width / 2),
                        kSliderRect.top + static_cast<LONG>(l.m_rcForwardButton.Y + l.m_rcForwardButton.Height / 2)};
    PressAt(forward);
    EXPECT_EQ(l.WindowStart, start + 3600);
    Advance(249);
    EXPECT_EQ(l.WindowStart, start + 3600);
    Advance(1);
    EXPECT_EQ(l.WindowStart, start + 2 * 3600);
    Advance(39);
    EXPECT_EQ(l.WindowStart, start + 2 * 3600);
    Advance(1);
    EXPECT_EQ(l.WindowStart, start + 3 * 3600);
    Advance(40);
    EXPECT_EQ(l.WindowStart, start + 4 * 3600);
    ReleaseAt(forward);
    Advance(200);
    EXPECT_EQ(l.WindowStart, start + 4 * 3600);
}

TEST_F(TimeSliderTest, TheCommandToolbarShowsWhatTheQueriesAnswer)
{
    CMorvexTimeSlider* pSlider = AddSlider(3);
    ASSERT_NE(pSlider, nullptr);
    CMorvexAnimToolbar* pBar = pSlider->GetCommandToolbar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetIconCount(), 5);
    ASSERT_TRUE(pSlider->SelectItem(2));
    ZoomTo(*pSlider, 2);
    Paint();
    // Previous, show selected, next, zoom in, zoom out.
    const bool enabled[] = {true, true, false, true, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pBar->GetIcon(i)->m_bEnabled != FALSE, enabled[i]) << i;
    ASSERT_TRUE(pSlider->SelectItem(1));
    Paint();
    EXPECT_TRUE(pBar->GetIcon(2)->m_bEnabled);
}

// The icons fit whole in the slider's toolbar band, and the "next" icon
// shows grey on the screen once the last item is selected.
TEST_F(TimeSliderTest, TheToolbarBandShowsItsIconsWholeAndGreysNextAtTheLastItem)
{
    CMorvexTimeSlider* pSlider = AddSlider(3);
    ASSERT_NE(pSlider, nullptr);
    CMorvexAnimToolbar* pBar = pSlider->GetCommandToolbar();
    ASSERT_NE(pBar, nullptr);
    const RECT& band = pSlider->GetLayoutParams().m_rcToolbarPixels;
    ASSERT_GE(band.bottom - band.top, 20);
    const CATBLayoutParams& b = pBar->GetLayoutParams();
    for (int i = 0; i < pBar->GetIconCount(); ++i) {
        const Gdiplus::PointF cell = b.CellAt(i, pBar->GetIconCount());
        EXPECT_GE(cell.X, 0.0f) << i;
        EXPECT_GE(cell.Y, 0.0f) << i;
        EXPECT_LE(cell.X + b.m_fIconWidth, static_cast<float>(band.right - band.left)) << i;
        EXPECT_LE(cell.Y + b.m_fIconHeight, static_cast<float>(band.bottom - band.top)) << i;
    }
    const Gdiplus::PointF next = b.CellAt(2, pBar->GetIconCount());
    const RECT nextCell{kSliderRect.left + band.left + static_cast<LONG>(next.X),
                        kSliderRect.top + band.top + static_cast<LONG>(next.Y),
                        kSliderRect.left + band.left + static_cast<LONG>(next.X + b.m_fIconWidth),
                        kSliderRect.top + band.top + static_cast<LONG>(next.Y + b.m_fIconHeight)};
    auto coloured = [](COLORREF c) {
        return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) -
                   std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) > 40;
    };
    auto grey = [](COLORREF c) {
        return GetRValue(c) < 160 && std::abs(GetRValue(c) - GetBValue(c)) <= 3 &&
               std::abs(GetGValue(c) - GetBValue(c)) <= 3;
    };

    ASSERT_TRUE(pSlider->SelectItem(1));
    ZoomTo(*pSlider, 3);
    Paint();
    const auto before = Screenshot("timeslider_next_enabled.png");
    EXPECT_GT(before->Count(nextCell, coloured), 10);

    ASSERT_TRUE(pSlider->SelectItem(2));
    Paint();
    const auto after = Screenshot("timeslider_next_greyed.png");
    EXPECT_EQ(after->Count(nextCell, coloured), 0);
    EXPECT_GT(after->Count(nextCell, grey), 10);
}

// Each label is one line across its whole box: the selected one with its
// time, the range labels with their year.
TEST_F(TimeSliderTest, LabelsShowTheirWholeTextOnOneLine)
{
    CMorvexTimeSlider* pSlider = AddSelectedAt(3, 0, 4);
    ASSERT_NE(pSlider, nullptr);
    Paint();
    const CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    ASSERT_NE(pSlider->GetItems().GetAt(0)->m_strText.Find(':'), -1);
    const auto shot = Screenshot("timeslider_labels.png");
    auto ink = [](COLORREF c) { return GetRValue(c) < 130 && GetGValue(c) < 140; };
    const struct {
        const char* name;
        Gdiplus::RectF box;
    } labels[] = {{"selected", l.m_rcSelectedLabel}, {"left", l.m_rcLeftLabel}, {"right", l.m_rcRightLabel}};
    for (const auto& label : labels) {
        const Gdiplus::RectF& b = label.box;
        ASSERT_GT(b.Width, 20.0f) << label.name;
        // The outer fifth of each side holds some of the text; the
        // selected box's frame, 2 pixels in from its edge, is left out.
        const LONG top = kSliderRect.top + static_cast<LONG>(b.Y) + 2;
        const LONG bottom = kSliderRect.top + static_cast<LONG>(b.GetBottom()) - 2;
        const LONG left = kSliderRect.left + static_cast<LONG>(b.X) + 2;
        const LONG right = kSliderRect.left + static_cast<LONG>(b.GetRight()) - 2;
        const LONG fifth = static_cast<LONG>(b.Width / 5.0f);
        EXPECT_GT(shot->Count(RECT{left, top, left + fifth, bottom}, ink), 0) << label.name;
        EXPECT_GT(shot->Count(RECT{right - fifth, top, right, bottom}, ink), 0) << label.name;
    }
}

TEST_F(TimeSliderTest, TheSampleTakesEveryDateButThe1999OneAndOpensAtLevelOne)
{
    CMorvexTimeSlider* pSlider = AddSlider(0, TRUE);
    ASSERT_NE(pSlider, nullptr);
    // Of its 26 dates only 1999-03-03 lies off the timeline.
    EXPECT_EQ(pSlider->GetItems().GetCount(), 25);
    EXPECT_EQ(pSlider->GetLayoutParams().ZoomLevel, 1);
    EXPECT_EQ(pSlider->GetSelectedIndex(), 0);
}

}  // namespace
