/*
 * Checks the race field, which shows racers in lanes along a track that can be zoomed and
 * scrolled, by the numbers of its layout rather than by pixels. Some checks run the layout
 * arithmetic alone on chosen sizes; the others put a field into the host, tie it to a race and
 * drive it with moved racers, zoom messages, model events and the mouse. Each step changes the
 * field's one layout object, which the tests read through a reference that stays current. The
 * layout and the bar share the scroll along the track, and the follow mode decides whether a
 * moving leader changes it.
 */
#include "controls/race/CMorvexRaceField.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "tests/support/ControlHostTest.h"
#include "tools/controlgallery/host/GalleryRaceTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class RaceFieldTest : public testsupport::ControlHostTest {
protected:
    // rect_ is kept for HostPoint, so after a second AddField points are worked out for the newer
    // field. Orientation 1 is taken as the default; another value reaches the style only after the
    // control is placed, so the style is applied and the field moved to its own rect once more.
    CMorvexRaceField* AddField(const RECT& rect, int nOrientation = 1)
    {
        rect_ = rect;
        auto* pField = dynamic_cast<CMorvexRaceField*>(Add(CMorvexRaceField::kTypeId, rect));
        EXPECT_NE(pField, nullptr);
        if (pField != nullptr && nOrientation != 1) {
            CMOMVX_ControlStyle* pStyle = pField->GetControlStyle();
            pStyle->SetValue(pStyle->GetRecordDef().IndexOf("Orientation"), std::int32_t{nOrientation});
            pField->ApplyStyle();
            pField->MoveToRect(&rect, FALSE);
        }
        return pField;
    }
    // The race holds the model and the field is only given its address, so the caller keeps the
    // returned pointer for as long as it works with the field.
    std::unique_ptr<CGalleryRace> Race(CMorvexRaceField& field, int nRacers, int nDistance)
    {
        auto pRace = std::make_unique<CGalleryRace>(nRacers, nDistance);
        field.SetRaceModel(&pRace->Model(), true);
        field.RefreshSplitMarks();
        return pRace;
    }
    // Host client coordinates of a point in the field's race coordinates.
    POINT HostPoint(const CMorvexRaceField& field, float along, float across) const
    {
        // Tests give points along and across the lanes whatever the orientation. Screen turns them
        // into the control's directions, then the offset is added, the result rounded down to a
        // pixel and moved by rect_ into the host, so the same test code can click in both
        // orientations.
        const CRaceFieldLayoutParams& p = field.GetLayoutParams();
        const Gdiplus::PointF s = p.Screen(Gdiplus::PointF(along, across));
        return POINT{rect_.left + static_cast<LONG>(std::floor(s.X + p.m_fOffsetX)),
                     rect_.top + static_cast<LONG>(std::floor(s.Y + p.m_fOffsetY))};
    }
    void DoubleClick(POINT client)
    {
        CHeadlessDisplay::DoubleClickAt(Screen(host_->GetSafeHwnd(), client));
        Pump();
    }
    void Send(CMorvexRaceField& field, UINT nMessage)
    {
        field.SendMessage(nMessage, 0, 0);
        Pump();
    }

    RECT rect_{0, 0, 0, 0};
};

// The field's lanes at the given metrics, for the layout's own arithmetic.
struct LayoutFixture {
    // Sets up a layout without a window. The parts point at one another, so a fixture must not be
    // copied. The design sizes go in before ScaleToFit, and the lanes area is then set by hand.
    LayoutFixture(int nRacers, float fLaneHeight, float fGap, float fMax, Gdiplus::RectF lanes, float fImage)
        : race(nRacers, 300)
    {
        items.m_pLayout = &p;
        items.m_pModel = &race.Model();
        items.Build();
        p.Bind(&items, &ruler);
        p.m_design.fLaneHeight = fLaneHeight;
        p.m_design.fLaneGap = fGap;
        p.m_design.fLaneMaxHeight = fMax;
        p.m_design.fImageWidth = fImage;
        p.ScaleToFit();
        p.m_lanes = lanes;
    }
    CGalleryRace race;
    CMRaceFieldArray items;
    CMRaceRuler ruler;
    CRaceFieldLayoutParams p;
};

TEST_F(RaceFieldTest, LanesGrowByTheLaneFactorAndAnchorsFollowTheLaneWidth)
{
    // 300 px for three lanes of pitch 40 (seven would fit): factor min(100/40, 72/36).
    LayoutFixture three(3, 36.0f, 4.0f, 72.0f, Gdiplus::RectF(0, 0, 500, 300), 40.0f);
    three.p.ComputeVisibleLanes();
    EXPECT_EQ(three.p.m_nPitch, 40);
    EXPECT_EQ(three.p.m_nVisibleCount, 3);
    three.p.FitLanes();
    // 100 / 40 would allow 2.5, but 72 / 36 allows only 2, so the maximum height decides. The gap
    // grows with the lane: the pitch becomes (36 + 4) * 2 = 80.
    EXPECT_FLOAT_EQ(three.p.m_fLaneFactor, 2.0f);
    EXPECT_FLOAT_EQ(three.p.m_metrics.fLaneHeight, 72.0f);
    EXPECT_EQ(three.p.m_nPitch, 80);

    struct Case {
        float fLaneWidth;
        float fImage;
        float fLeader;
        float fRacer;
    };
    // The leader anchor is raised to the racer anchor where it would lie before it.
    for (const Case& c : {Case{500, 40, 360, 230}, Case{100, 80, 10, 10}}) {
        SCOPED_TRACE(c.fLaneWidth);
        // The maximum equals the lane height, which holds the lane factor at 1. The racer anchor
        // centres the picture: (500 - 40) / 2 is 230 and (100 - 80) / 2 is 10.
        LayoutFixture f(3, 40.0f, 4.0f, 40.0f, Gdiplus::RectF(0, 0, c.fLaneWidth, 300), c.fImage);
        f.p.FitLanes();
        EXPECT_FLOAT_EQ(f.p.m_fLeaderAnchor, c.fLeader);
        EXPECT_FLOAT_EQ(f.p.m_fRacerAnchor, c.fRacer);
    }

    // No lanes: nothing visible, and the per-lane steps and hit tests do nothing.
    LayoutFixture none(0, 40.0f, 4.0f, 64.0f, Gdiplus::RectF(0, 0, 500, 300), 32.0f);
    none.p.Layout(true, false);
    EXPECT_EQ(none.p.m_nVisibleCount, 0);
    // This pair keeps last - first + 1 at 0, and a loop from first to last makes no pass.
    EXPECT_EQ(none.p.m_nFirstLane, -1);
    EXPECT_EQ(none.p.m_nLastLane, -2);
    EXPECT_FALSE(none.p.ScrollToLane(0));
    EXPECT_EQ(none.p.HitTestLane(POINT{10, 10}), -1);
    // An index outside the list is refused, not read.
    EXPECT_EQ(none.items.At(0), nullptr);
}

TEST_F(RaceFieldTest, FrontEdgesStandOnTheirDistanceAndLabelsPointToPicturesOutOfView)
{
    CMorvexRaceField* pField = AddField(RECT{0, 0, 640, 400});
    ASSERT_NE(pField, nullptr);
    auto pRace = Race(*pField, 4, 300);
    pRace->Move({0.0, 300.0, 150.0, 20.0});
    const CRaceFieldLayoutParams& p = pField->GetLayoutParams();
    const CMRaceRuler& ruler = pField->GetRuler();
    for (const CMRaceFieldItem* pItem : pField->GetItems().m_items) {
        const double d = pItem->m_pRacer->m_dDistance;
        // The front is the picture's far edge along the track, so at 0 m the picture itself lies
        // before the first tick, and at 300 m its edge meets tick 10.
        const float fFront = pItem->m_image.X + pItem->m_imageSize.Width;
        if (d == 0.0) {
            EXPECT_NEAR(fFront, pItem->m_rulerOrigin.X + ruler.m_ticks[0].lineEnd.X, 1.0f);
        }
        if (d == 300.0) {
            EXPECT_NEAR(fFront, pItem->m_rulerOrigin.X + ruler.m_ticks[10].lineEnd.X, 1.0f);
        }
    }

    // Zoomed, at the start the finisher's picture lies beyond the view, at
    // the end the starter's before it: both labels centred, arrows towards them.
    for (int i = 0; i < 3; ++i)
        Send(*pField, WM_CTRL_ZOOM_IN);
    auto labelOf = [&](double d) -> const CMRaceFieldItem* {
        for (const CMRaceFieldItem* pItem : pField->GetItems().m_items)
            if (pItem->m_pRacer->m_dDistance == d)
                return pItem;
        return nullptr;
    };
    pField->GetLayoutParams().SetScrollAlong(0.0f);
    const CMRaceFieldItem* pAhead = labelOf(300.0);
    ASSERT_NE(pAhead, nullptr);
    // A finished racer's text follows another rule, checked at the end, so this one is set back to
    // racing. The state is written directly into the racer, so the labels are then placed again by
    // hand.
    pAhead->m_pRacer->m_result.m_nState = RACER_RACING;
    pField->GetLayoutParams().PlaceLabels(true);
    EXPECT_TRUE(pAhead->m_bArrowAfter);
    EXPECT_FLOAT_EQ(pAhead->m_labelBox.X, (p.m_lanes.Width - pAhead->m_labelBox.Width) * 0.5f + p.m_lanes.X);
    EXPECT_GT(pAhead->m_arrowPos.X, pAhead->m_labelBox.GetRight());
    // No PlaceLabels call follows here: scrolling places the labels itself.
    pField->GetLayoutParams().SetScrollAlong(p.GetLastScrollAlong());
    const CMRaceFieldItem* pBehind = labelOf(0.0);
    ASSERT_NE(pBehind, nullptr);
    EXPECT_TRUE(pBehind->m_bArrowBefore);
    EXPECT_LT(pBehind->m_arrowPos.X + pBehind->m_arrowSize.Width, pBehind->m_labelBox.X);

    // A finished racer's text ends before its picture, never past the lanes.
    Send(*pField, WM_CTRL_ZOOM_RESET);
    pAhead->m_pRacer->m_result.m_nState = RACER_FINISHED;
    pField->GetLayoutParams().PlaceLabels(true);
    EXPECT_LE(pAhead->m_labelBox.GetRight(), pAhead->m_image.X);
    EXPECT_LE(pAhead->m_labelBox.GetRight(), std::floor(p.m_lanes.GetRight()));
}

TEST_F(RaceFieldTest, ZoomStepsThroughItsFactorsAndFallsBackWhereTheTrackWouldNotGrow)
{
    CMorvexRaceField* pField = AddField(RECT{0, 0, 640, 400});
    ASSERT_NE(pField, nullptr);
    auto pRace = Race(*pField, 12, 300);
    const CRaceFieldLayoutParams& p = pField->GetLayoutParams();
    std::vector<float> factors;
    for (int i = 0; i < 5; ++i) {
        Send(*pField, WM_CTRL_ZOOM_IN);
        factors.push_back(p.m_fZoom);
    }
    EXPECT_EQ(factors, (std::vector<float>{1.5f, 2.0f, 4.0f, 8.0f, 16.0f}));
    EXPECT_TRUE(p.m_bAlongBarShown);
    EXPECT_TRUE(pField->GetAlongBar()->IsWindowVisible());
    factors.clear();
    // One step more than went in: the sixth finds the factor at 1 and leaves it there.
    for (int i = 0; i < 6; ++i) {
        Send(*pField, WM_CTRL_ZOOM_OUT);
        factors.push_back(p.m_fZoom);
    }
    EXPECT_EQ(factors, (std::vector<float>{8.0f, 4.0f, 2.0f, 1.5f, 1.0f, 1.0f}));
    EXPECT_FALSE(p.m_bAlongBarShown);

    // State and factor are set high by hand instead of through many steps. Doubling 512 would give
    // 1024, but the factor stops at 1000 and a further step changes nothing.
    pField->GetLayoutParams().m_nZoomState = 5;
    pField->GetLayoutParams().m_fZoom = 512.0f;
    Send(*pField, WM_CTRL_ZOOM_IN);
    EXPECT_FLOAT_EQ(p.m_fZoom, 1000.0f);
    Send(*pField, WM_CTRL_ZOOM_IN);
    EXPECT_FLOAT_EQ(p.m_fZoom, 1000.0f);

    // So narrow that no track is left: the zoom stays at 1 with no bar.
    CMorvexRaceField* pNarrow = AddField(RECT{0, 410, 110, 560});
    ASSERT_NE(pNarrow, nullptr);
    auto pRace2 = Race(*pNarrow, 3, 300);
    Send(*pNarrow, WM_CTRL_ZOOM_IN);
    EXPECT_EQ(pNarrow->GetLayoutParams().m_nZoomState, 1);
    EXPECT_FLOAT_EQ(pNarrow->GetLayoutParams().m_fZoom, 1.0f);
    EXPECT_FLOAT_EQ(pNarrow->GetLayoutParams().m_fScrollAlong, 0.0f);
    EXPECT_FALSE(pNarrow->GetLayoutParams().m_bAlongBarShown);
}

TEST_F(RaceFieldTest, ARemovedRacersLaneGoesAndANewTextLeavesTheAreas)
{
    CMorvexRaceField* pField = AddField(RECT{0, 0, 640, 400});
    ASSERT_NE(pField, nullptr);
    auto pRace = Race(*pField, 4, 300);
    const CRaceFieldLayoutParams& p = pField->GetLayoutParams();
    const Gdiplus::RectF lanes = p.m_lanes;
    pField->SetText("Sprint");
    EXPECT_TRUE(p.m_lanes.Equals(lanes));

    CMRacerItem* pGone = pRace->Model().m_racers[2];
    pField->FocusRacer(pGone->m_pFieldItem);
    ASSERT_NE(pField->GetFocusedItem(), nullptr);
    // Only the event is fired, and the racer object stays, so its pointer can still be read. The
    // field answers by dropping the lane, giving up the focus that was on it, clearing the racer's
    // link to its item and numbering the remaining lanes from 0 without a hole.
    pRace->Model().FireEventWithArgs(RACELIST_RACER_REMOVED, nullptr, pGone, 0);
    EXPECT_EQ(pField->GetFocusedItem(), nullptr);
    ASSERT_EQ(pField->GetItems().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pField->GetItems().m_items[static_cast<size_t>(i)]->m_nIndex, i);
        EXPECT_NE(pField->GetItems().m_items[static_cast<size_t>(i)]->m_pRacer, pGone);
    }
    EXPECT_EQ(pGone->m_pFieldItem, nullptr);
    EXPECT_EQ(p.m_nVisibleCount, 3);
}

// Runs the same steps for horizontal lanes (1) and vertical ones (2). The rects swap their sides,
// so along the track both have 640 px.
class RaceFieldOrientationTest : public RaceFieldTest, public ::testing::WithParamInterface<int> {};

// The steps build on one another and their order matters: the view first follows the leader, is
// taken over by the bar, follows again after a double click, and is panned by hand at the end.
TEST_P(RaceFieldOrientationTest, FollowsTheLeaderUntilScrolledAndDragsLanesByWholePitches)
{
    const int nOrientation = GetParam();
    const RECT rect = nOrientation == 1 ? RECT{0, 0, 640, 240} : RECT{0, 0, 240, 640};
    CMorvexRaceField* pField = AddField(rect, nOrientation);
    ASSERT_NE(pField, nullptr);
    auto pRace = Race(*pField, 12, 300);
    const CRaceFieldLayoutParams& p = pField->GetLayoutParams();
    EXPECT_EQ(p.IsVertical(), nOrientation == 2);
    for (int i = 0; i < 4; ++i)
        Send(*pField, WM_CTRL_ZOOM_IN);
    // Four steps zoom to 8. If the track still fitted the view, there would be nothing to scroll
    // and the checks on following would show nothing.
    ASSERT_GT(p.GetContentLength(), p.m_lanes.Width);

    // Follow mode 2: the leader's picture at the leader anchor.
    EXPECT_EQ(pField->GetFollowMode(), CMorvexRaceField::kFollowLeader);
    for (double d : {60.0, 120.0, 180.0}) {
        pRace->Move({d, d - 10.0, d - 20.0});
        const CMRaceFieldItem* pLeader = pRace->Model().m_rankings.front()->m_pFieldItem;
        ASSERT_NE(pLeader, nullptr);
        // The picture is checked only while the leader's lane is among the visible ones; the bar
        // must agree with the scroll either way.
        if (pLeader->m_nIndex >= p.m_nFirstLane && pLeader->m_nIndex <= p.m_nLastLane) {
            EXPECT_NEAR(pLeader->m_image.X - p.m_lanes.X, p.m_fLeaderAnchor, 1.5f);
        }
        EXPECT_FLOAT_EQ(pField->GetAlongBar()->GetPosition(), p.m_fScrollAlong);
    }
    // The bar takes the view over.
    pField->GetAlongBar()->LineBack();
    Pump();
    EXPECT_EQ(pField->GetFollowMode(), CMorvexRaceField::kManual);
    const float fHeld = p.m_fScrollAlong;
    pRace->Move({200.0, 190.0, 180.0});
    EXPECT_FLOAT_EQ(p.m_fScrollAlong, fHeld);

    // A double click on the leader's lane follows it again.
    const CMRaceFieldItem* pLeader = pRace->Model().m_rankings.front()->m_pFieldItem;
    ASSERT_NE(pLeader, nullptr);
    // Clears the focus and brings up lane 0, so that the focus found below can only come from the
    // double click.
    pField->FocusRacer(nullptr);
    pField->GetLayoutParams().ScrollToLane(0);
    const CMRaceFieldItem* pFirst = pField->GetItems().m_items[static_cast<size_t>(p.m_nFirstLane)];
    ASSERT_EQ(pFirst, pLeader) << "the lanes keep racer order";
    DoubleClick(HostPoint(*pField, p.m_lanes.X + 4.0f, pLeader->m_track.Y + 2.0f));
    EXPECT_EQ(pField->GetFollowMode(), CMorvexRaceField::kFollowLeader);
    EXPECT_EQ(pField->GetFocusedItem(), pLeader);

    // Lane drags: under half a pitch nothing; 2.2 pitches up +3, down -2.
    const int nPitch = p.m_nPitch;
    const CMRaceFieldItem& lane = *pField->GetItems().m_items[static_cast<size_t>(p.m_nFirstLane)];
    const float fAlong = lane.m_header.X + 2.0f;
    // A positive fPitches drags towards smaller across values, which brings later lanes into view.
    struct Case {
        int nFrom;
        float fPitches;
        int nTo;
    };
    // Each press well away from the last release, so that none reads as a double click.
    float fFraction = 0.2f;
    // Two cases end on 3 from different sides: 0 + 2.2 = 2.2 and 5 - 2.2 = 2.8 both settle on the
    // next whole lane. Dragging down from lane 0 finds no earlier lane and stays there.
    for (const Case& c : {Case{0, 0.4f, 0}, Case{0, -2.2f, 0}, Case{0, 2.2f, 3}, Case{5, -2.2f, 3}}) {
        SCOPED_TRACE(c.fPitches);
        pField->GetLayoutParams().ScrollToLane(c.nFrom);
        ASSERT_EQ(p.m_nFirstLane, c.nFrom);
        // 0.9 less the old value swaps between 0.7 and 0.2. With this order of cases the upward
        // drags start at 0.7 of the view and the downward ones at 0.2, which gives both room;
        // adding or moving a case changes that pairing.
        fFraction = 0.9f - fFraction;
        const float fStart = p.m_lanes.Y + p.m_lanes.Height * fFraction;
        const POINT from = HostPoint(*pField, fAlong, fStart);
        const POINT to = HostPoint(*pField, fAlong, fStart - c.fPitches * static_cast<float>(nPitch));
        PressAt(from);
        MoveTo(to);
        ReleaseAt(to);
        EXPECT_EQ(p.m_nFirstLane, c.nTo);
    }

    // A drag along the lanes pans and leaves follow mode.
    pField->FocusRacer(const_cast<CMRaceFieldItem*>(pLeader));
    EXPECT_EQ(pField->GetFollowMode(), CMorvexRaceField::kFollowLeader);
    const float fBefore = p.m_fScrollAlong;
    const float fMid = p.m_lanes.Y + 4.0f;
    const POINT a = HostPoint(*pField, p.m_lanes.X + p.m_lanes.Width * 0.5f, fMid);
    // The track moves with the pointer, so 30 px forward take 30 off the scroll, though not below
    // 0.
    const POINT b = HostPoint(*pField, p.m_lanes.X + p.m_lanes.Width * 0.5f + 30.0f, fMid);
    PressAt(a);
    MoveTo(b);
    ReleaseAt(b);
    EXPECT_EQ(pField->GetFollowMode(), CMorvexRaceField::kManual);
    EXPECT_FLOAT_EQ(p.m_fScrollAlong, std::max(fBefore - 30.0f, 0.0f));

    // Resized with the bar at its end, the end stays in view.
    pField->GetLayoutParams().SetScrollAlong(p.GetLastScrollAlong());
    pField->GetAlongBar()->SetPosition(p.m_fScrollAlong);
    ASSERT_TRUE(CScrollbarPair::IsAtEnd(pField->GetAlongBar()));
    // The field gets 80 px shorter along the track, which shifts the last scroll position; the
    // view has to move to the new one instead of keeping its old value.
    const RECT smaller = nOrientation == 1 ? RECT{0, 0, 560, 240} : RECT{0, 0, 240, 560};
    pField->MoveToRect(&smaller, FALSE);
    EXPECT_FLOAT_EQ(p.m_fScrollAlong, p.GetLastScrollAlong());
}

INSTANTIATE_TEST_SUITE_P(Orientations, RaceFieldOrientationTest, ::testing::Values(1, 2));

}  // namespace
