// The time slider's layout under UTC and under a zone with daylight
// saving: which dates the timeline takes and in which order, the windows
// of the zoom levels at the timeline's ends, the arrow buttons of a short
// track, the visible range of an empty window, and a slider placed
// without room.

#include "controls/timeslider/CMorvexTimeSlider.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {




LONGLONG Local(int y, int m, int d)
{
    return CTime(y, m, d, 0, 0, 0, -1).GetTime();
}

class TimeSliderLayoutTest : public testsupport::ControlHostTest, public ::testing::WithParamInterface<const char*> {
protected:
    CMorvexTimeSlider* AddSlider(const RECT& rect = RECT{20, 20, 420, 84})
    {
        auto* pSlider = dynamic_cast<CMorvexTimeSlider*>(Add(CMorvexTimeSlider::kTypeId, rect));
        EXPECT_NE(pSlider, nullptr);
        return pSlider;
    }
};

TEST_P(TimeSliderLayoutTest, TakesOnlyTheTimelineAndPutsTheLaterOfEqualTimesFirst)
{
    ScopedTimeZone zone(GetParam());
    ScopedUserLocale locale("en_US.UTF-8");
    CTimeSliderArray items;
    EXPECT_EQ(items.AddItem(COleDateTime(1999, 12, 31, 0, 0, 0), 1), -1);
    EXPECT_EQ(items.AddItem(COleDateTime(2100, 1, 2, 0, 0, 0), 2), -1);
    EXPECT_EQ(items.AddItem(COleDateTime(2100, 1, 1, 0, 0, 0), 3), 0);
    EXPECT_EQ(items.AddItem(COleDateTime(2000, 1, 1, 0, 0, 0), 4), 0);
    EXPECT_EQ(items.AddItem(COleDateTime(2050, 6, 1, 12, 0, 0), 5), 1);
    EXPECT_EQ(items.AddItem(COleDateTime(2050, 6, 1, 12, 0, 0), 6), 1);
    ASSERT_EQ(items.GetCount(), 4);
    const int values[] = {4, 6, 5, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(items.GetAt(i)->m_nValue, values[i]) << i;
    EXPECT_EQ(items.GetAt(0)->m_time.GetTime(), Local(2000, 1, 1));
    EXPECT_FALSE(items.GetAt(1)->m_strText.IsEmpty());
}

TEST_P(TimeSliderLayoutTest, ZoomWindowsStayOnTheTimeline)
{
    ScopedTimeZone zone(GetParam());
    CMorvexTimeSlider* pSlider = AddSlider();
    ASSERT_NE(pSlider, nullptr);
    CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    const struct {
        int nLevel;
        LONGLONG centre;
        LONGLONG start, end;
    } cases[] = {
        {2, Local(2000, 3, 1), Local(2000, 1, 1), Local(2000, 1, 1) + 31536000},
        {2, Local(2099, 12, 1), Local(2100, 1, 1) - 31536000, Local(2100, 1, 1)},
        {1, Local(2003, 6, 1), Local(2000, 1, 1), Local(2010, 1, 1)},
        {1, Local(2050, 6, 1), Local(2045, 1, 1), Local(2055, 1, 1)},
        {1, Local(2097, 6, 1), Local(2090, 1, 1), Local(2100, 1, 1)},
    };
    for (const auto& c : cases) {
        // A window of no span centred there: nothing selected, so the
        // centre is the window's middle.
        l.WindowStart = l.WindowEnd = c.centre;
        l.WindowSpan = 0;
        l.ZoomLevel = c.nLevel;
        l.ApplyZoomLevel();
        EXPECT_EQ(l.WindowStart, c.start) << c.nLevel << " " << CTime(c.centre).Format("%Y-%m-%d");
        EXPECT_EQ(l.WindowEnd, c.end) << c.nLevel << " " << CTime(c.centre).Format("%Y-%m-%d");
        EXPECT_EQ(l.WindowSpan, c.end - c.start);
    }
}

TEST_P(TimeSliderLayoutTest, AnEmptyWindowShowsNothingAndTheSelectionIsNotVisible)
{
    ScopedTimeZone zone(GetParam());
    CMorvexTimeSlider* pSlider = AddSlider();
    ASSERT_NE(pSlider, nullptr);
    pSlider->AddItem(COleDateTime(2003, 5, 1, 10, 0, 0), 7);
    ASSERT_TRUE(pSlider->SelectItem(0));
    CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    EXPECT_TRUE(l.m_bSelectedVisible);
    l.ZoomLevel = 4;
    l.WindowStart = Local(2050, 1, 1);
    l.ApplyZoomLevel();
    l.WindowStart = Local(2050, 1, 1);
    l.WindowEnd = l.WindowStart + l.WindowSpan;
    l.UpdateItemPositions();
    EXPECT_EQ(l.m_nVisibleCount, 0);
    EXPECT_FALSE(l.m_bSelectedVisible);
    EXPECT_TRUE(l.m_markers.empty());
    EXPECT_EQ(l.ItemAtAxisPosition(POINT{200, 40}), -1);
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeSliderLayoutTest, ::testing::Values("UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"));

class TimeSliderGeometryTest : public testsupport::ControlHostTest {};

TEST_F(TimeSliderGeometryTest, AShortTrackHasNoArrowsAndAZeroWidthSliderPansNothing)
{
    auto* pSlider = dynamic_cast<CMorvexTimeSlider*>(Add(CMorvexTimeSlider::kTypeId, RECT{20, 20, 420, 84}));
    ASSERT_NE(pSlider, nullptr);
    CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    EXPECT_TRUE(l.m_bHasArrows);
    EXPECT_FLOAT_EQ(l.m_rcAxis.Width, l.m_rcTrack.Width - 2.0f * (l.m_fArrowButtonLength + l.m_fTrackFrameWidth));

    // Twice the arrow length (12) is more than a track of 20.
    const RECT narrow{20, 20, 50, 84};
    pSlider->MoveToRect(&narrow, FALSE);
    EXPECT_FALSE(l.m_bHasArrows);
    EXPECT_FLOAT_EQ(l.m_rcAxis.Width, l.m_rcTrack.Width);
    EXPECT_FLOAT_EQ(l.m_rcAxis.X, l.m_rcTrack.X);

    // Placed without room: the axis has no length, and a pan moves nothing.
    const RECT none{20, 20, 20, 84};
    pSlider->MoveToRect(&none, FALSE);
    l.ZoomLevel = 3;
    l.ApplyZoomLevel();
    const LONGLONG start = l.WindowStart;
    EXPECT_EQ(l.PixelsToSeconds(15, 0), 0);
    pSlider->PanBy(15, 0);
    pSlider->PanBy(-15, 0);
    EXPECT_EQ(l.WindowStart, start);
}

}  // namespace
