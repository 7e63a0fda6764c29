/*
 * Checks the race track control and its ruler by binding small made-up races to a track in a test
 * host and reading back layout, items and ticks. A test adds a track, binds a race, sets the
 * distances with Move() and compares picture positions, rows and drawing order with values worked
 * out from the layout parameters. Mouse tests turn a point of the drawing into host coordinates
 * and send it through the host. Those conversions lean on the rectangle the fixture keeps, which
 * has to match the track under test. Marker numbers are positions in the drawing order, not places
 * in the race.
 */
#include "controls/race/CMorvexRaceTrack.h"

#include "controls/race/CMRaceModelHelper.h"
#include "session/CMOPerson.h"
#include "session/race/CMORFL_Directories.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ControlHostTest.h"
#include "tools/controlgallery/host/GalleryRaceTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Locals of a test body are destroyed before the fixture is torn down, so a race still bound at
// the end of a test goes away before the fixture does.
class RaceTrackTest : public testsupport::ControlHostTest {
protected:
    CMorvexRaceTrack* AddTrack(const RECT& rect)
    {
        // Remembered for HostPoint(). A second AddTrack() overwrites it, so a test with two tracks
        // has to put the first rectangle back before it aims the mouse at the first track again.
        rect_ = rect;
        auto* pTrack = dynamic_cast<CMorvexRaceTrack*>(Add(CMorvexRaceTrack::kTypeId, rect));
        EXPECT_NE(pTrack, nullptr);
        return pTrack;
    }
    // A race bound to the track as its provider would bind it.
    std::unique_ptr<CGalleryRace> Race(CMorvexRaceTrack& track, int nRacers, int nDistance)
    {
        // The caller owns the race and thereby the model; the track only gets a pointer. Dropping
        // the returned pointer destroys a model that is still bound.
        auto pRace = std::make_unique<CGalleryRace>(nRacers, nDistance);
        track.SetRaceModel(&pRace->Model(), true);
        track.RefreshSplitMarks();
        return pRace;
    }
    // Host client coordinates of a point of the track's drawing.
    POINT HostPoint(const CMorvexRaceTrack& track, float x, float y) const
    {
        // Drawing coordinates become client coordinates by adding the layout's offset, and host
        // coordinates by adding the track's corner. Rounding down keeps negative values on the
        // right pixel: -0.5 becomes -1, where a bare cast would give 0.
        const CRaceTrackLayoutParams& p = track.GetLayoutParams();
        return POINT{rect_.left + static_cast<LONG>(std::floor(x + p.m_fOffsetX)),
                     rect_.top + static_cast<LONG>(std::floor(y + p.m_fOffsetY))};
    }
    POINT ClientPoint(const CMorvexRaceTrack& track, float x, float y) const
    {
        // The corner added by HostPoint() is taken off again, so the result is right even when
        // rect_ belongs to another track.
        const POINT host = HostPoint(track, x, y);
        return POINT{host.x - rect_.left, host.y - rect_.top};
    }
    // A point on the racer's jersey.
    static Gdiplus::PointF Jersey(const CMRaceTrackItem& item)
    {
        // The fractions scale with the picture: in one of 100 by 40 at the origin the point is
        // (48, 10.8). The mask has to be opaque there, or the mouse tests would miss the racer.
        return Gdiplus::PointF(item.m_image.X + item.m_image.Width * 0.48f, item.m_image.Y + item.m_image.Height * 0.27f);
    }
    static std::vector<int> Places(const CMorvexRaceTrack& track, const std::vector<CMRaceTrackItem*>& items)
    {
        // Turns items into their indexes in m_places, so a drawing order can be compared as plain
        // numbers. An item that is not in m_places would give the list's size, which matches no
        // valid place.
        std::vector<int> places;
        const auto& all = track.GetItems().m_places;
        for (const CMRaceTrackItem* pItem : items)
            places.push_back(static_cast<int>(std::find(all.begin(), all.end(), pItem) - all.begin()));
        return places;
    }

    // Host rectangle of the track that HostPoint() converts for. Whoever moves the track or adds
    // it without AddTrack() has to set it by hand.
    RECT rect_{0, 0, 0, 0};
};

// The mask's alpha at a point of an item's picture (as the track reads it).
bool MaskCovers(const CRaceTrackLayoutParams& p, const CMRaceTrackItem& item, float x, float y)
{
    // Both values are cut to whole pixels before the subtraction, which gives the mask pixel
    // relative to the picture's corner. Points outside the mask count as clear and are never read;
    // inside, an alpha of 55 (0x37) or more counts as covered.
    const INT px = static_cast<INT>(x) - static_cast<INT>(item.m_image.X);
    const INT py = static_cast<INT>(y) - static_cast<INT>(item.m_image.Y);
    Gdiplus::Color c;
    if (px < 0 || py < 0 || px >= static_cast<INT>(p.m_pScaledMask->GetWidth()) ||
        py >= static_cast<INT>(p.m_pScaledMask->GetHeight()))
        return false;
    p.m_pScaledMask->GetPixel(px, py, &c);
    return c.GetA() >= 0x37;
}

TEST(RaceRulerTest, TheStepFollowsTheRoomForTheWidestLabel)
{
    struct Case {
        int nLength;
        int nStep;
        std::vector<int> labelled;
    };
    // The expected steps are 1, 2, 5 and 10 ticks. At length 300 the ticks are 30 apart, too close
    // for a label 40 wide, so every second one is labelled, 60 apart; at 120 they are 12 apart and
    // every fifth gets a label. At 53 not even the two end labels fit together: the step is 0 and
    // only the finish keeps its label.
    const Case cases[] = {
        {800, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {300, 2, {0, 2, 4, 6, 8, 10}},
        {120, 5, {0, 5, 10}},
        {60, 10, {0, 10}},
        {53, 0, {10}},
        {-5, 0, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLength);
        CMRaceRuler ruler;
        ruler.m_fWidestLabel = 40.0f;
        ruler.m_fTallestLabel = 12.0f;
        ruler.m_nHeight = 17;
        ruler.PlaceTicks(c.nLength, 1, 4.0f);
        EXPECT_EQ(ruler.m_nStep, c.nStep);
        std::vector<int> labelled;
        for (int i = 0; i < CMRaceRuler::kTickCount; ++i) {
            if (ruler.m_ticks[static_cast<size_t>(i)].bLabel)
                labelled.push_back(i);
        }
        EXPECT_EQ(labelled, c.labelled);
        // Start and finish always have their lines; the finish at the end.
        EXPECT_TRUE(ruler.m_ticks[0].bLine);
        // Lines run through pixel centres: length 800 ends at 800.5, while the negative length
        // counts as 0 and ends at 0.5. The height of 17 gives 16.5 in the same way.
        EXPECT_EQ(ruler.m_ticks[10].lineEnd.X, std::max(c.nLength, 0) + 0.5f);
        EXPECT_EQ(ruler.m_ticks[10].lineEnd.Y, 16.5f);
    }
}

TEST_F(RaceTrackTest, ASplitOnATickHidesItsGridLineAndOthersGetTheirOwnLabel)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 170});
    ASSERT_NE(pTrack, nullptr);
    // Race() is not used here because it refreshes the marks at once; the splits have to be given
    // before that. With 1000 m a tick stands for 100 m, so 500 m falls on tick 5 and 550 m between
    // ticks 5 and 6.
    auto pRace = std::make_unique<CGalleryRace>(4, 1000);
    pRace->GiveSplits({500, 550, 1000});
    pTrack->SetRaceModel(&pRace->Model(), true);
    pTrack->RefreshSplitMarks();
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    // The finish gives no mark.
    ASSERT_EQ(p.m_splitMarks.size(), 2u);
    EXPECT_FALSE(p.m_splitMarks[0].bOwnLabel);
    EXPECT_FALSE(pTrack->GetRuler().m_ticks[5].bGridLine);
    EXPECT_TRUE(pTrack->GetRuler().m_ticks[4].bGridLine);
    const CMRaceSplitMark& own = p.m_splitMarks[1];
    EXPECT_TRUE(own.bOwnLabel);
    EXPECT_EQ(own.strLabel, "550m");
    EXPECT_FLOAT_EQ(own.fPosition, p.m_fTrackStart + 0.55f * p.m_fTrackLength);
    // A label of its own stands wholly above the track's top line, clear of the lanes.
    EXPECT_LT(own.labelBox.GetBottom(), p.m_fTopLine);

    // The mouse over the mark shows its label; over the 500 m one nothing.
    MoveTo(HostPoint(*pTrack, own.fPosition, p.m_fBottomLine - 2.0f));
    // The value is the index in m_splitMarks. The 500 m mark has no label of its own to show, so
    // hovering it gives -1, the same as no mark at all.
    EXPECT_EQ(pTrack->GetHoveredSplitMark(), 1);
    MoveTo(HostPoint(*pTrack, p.m_splitMarks[0].fPosition, p.m_fBottomLine - 2.0f));
    EXPECT_EQ(pTrack->GetHoveredSplitMark(), -1);

    // A refresh brings the grid line back until the marks are built again.
    pTrack->GetRuler().ShowGridLines(1, 9);
    pTrack->RefreshSplitMarks();
    EXPECT_FALSE(pTrack->GetRuler().m_ticks[5].bGridLine);
}

TEST_F(RaceTrackTest, BindingJoinsOneModelsListsOnceAndAModelOfItsOwnDistanceScalesTheRuler)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 170});
    ASSERT_NE(pTrack, nullptr);
    // Both races live to the end of the test, so the first model can still be asked for its
    // listeners after the track has moved on to the second.
    CGalleryRace first(3, 2000), second(5, 300);
    CMRaceModelHelper& a = first.Model();
    CMRaceModelHelper& b = second.Model();
    // These are the lists the track has to join once and leave completely. A second entry would
    // make it handle an event twice; one left behind would keep the old model calling a track that
    // no longer shows it.
    const int lists[] = {RACELIST_PRERACE, RACELIST_PREREPLAY, RACELIST_POSITIONS_CHANGED,
                         RACELIST_RANKINGS_CHANGED, RACELIST_RACER_REMOVED, RACELIST_MODEL_DESTROY};
    pTrack->SetRaceModel(&a, true);
    pTrack->SetRaceModel(&a, true);
    for (int nList : lists)
        EXPECT_EQ(a.GetListenerCount(nList), 1) << nList;
    EXPECT_EQ(a.GetListenerCount(RACELIST_FOCUS_CONTESTANT), 0);
    EXPECT_EQ(pTrack->GetItems().m_items.size(), 3u);
    // Racer and item point at each other, so the link has to be undone when the track changes
    // models.
    EXPECT_EQ(a.m_racers[0]->m_pTrackItem, pTrack->GetItems().m_items[0]);
    // The ruler spans the model's race, not the entered distance.
    EXPECT_EQ(pTrack->GetRuler().m_fRaceDistance, 2000.0f);
    EXPECT_EQ(pTrack->GetRuler().m_ticks[10].strLabel, "2000m");
    EXPECT_EQ(pTrack->GetRuler().m_ticks[5].strLabel, "1000m");

    pTrack->SetRaceModel(&b, true);
    for (int nList : lists) {
        EXPECT_EQ(a.GetListenerCount(nList), 0) << nList;
        EXPECT_EQ(b.GetListenerCount(nList), 1) << nList;
    }
    // The first model's racers outlive their items here. A pointer left in place would lead to an
    // item the track no longer holds.
    EXPECT_EQ(a.m_racers[0]->m_pTrackItem, nullptr);
    EXPECT_EQ(pTrack->GetItems().m_items.size(), 5u);
    EXPECT_EQ(pTrack->GetRuler().m_ticks[10].strLabel, "300m");
}

TEST_F(RaceTrackTest, AModelDestroyedWhileBoundLeavesNoItemsAndIsNotTouchedAgain)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 170});
    ASSERT_NE(pTrack, nullptr);
    auto pRace = Race(*pTrack, 6, 1000);
    // Racers are moved first, so the track holds items away from their parking places when the
    // model goes.
    pRace->Move({100, 200, 300, 0, 0, 0});
    pRace.reset();
    EXPECT_EQ(pTrack->GetRaceModel(), nullptr);
    EXPECT_TRUE(pTrack->GetItems().m_items.empty());
    EXPECT_TRUE(pTrack->GetItems().m_drawOrder.empty());
    EXPECT_TRUE(pTrack->GetLayoutParams().m_splitMarks.empty());
    // Band and ruler are still drawn; the destructor later leaves no list of
    // the freed model (the sanitizers would see it).
    Paint();
    EXPECT_TRUE(pTrack->GetLayoutParams().m_bLargeEnough);
}

TEST_F(RaceTrackTest, TwelveRacersInThreeRowsShareRowsByPlaceAndTheTopRowIsPaintedFirst)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 100});
    ASSERT_NE(pTrack, nullptr);
    // Twelve racers with three rows means four racers to a row: place k goes to row k % 3, so
    // places 0, 3, 6 and 9 share the lowest row.
    auto pRace = Race(*pTrack, 12, 1000);
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    ASSERT_EQ(p.m_rows.size(), 3u);
    std::vector<double> distances;
    for (int i = 0; i < 12; ++i)
        distances.push_back(900.0 - 60.0 * i);   // racer i in place i
    pRace->Move(distances);
    const auto& places = pTrack->GetItems().m_places;
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(places[static_cast<size_t>(k)]->m_pRacer, pRace->Model().m_racers[static_cast<size_t>(k)]);
        EXPECT_EQ(places[static_cast<size_t>(k)]->m_image.Y, p.m_rows[static_cast<size_t>(k % 3)]) << k;
    }
    // Rows are painted from the top down, and within a row from the last place to the first. Row 2
    // gives 11, 8, 5, 2 and row 0 ends the list, so the leader is painted over everybody else.
    EXPECT_EQ(Places(*pTrack, pTrack->GetItems().m_drawOrder),
              (std::vector<int>{11, 8, 5, 2, 10, 7, 4, 1, 9, 6, 3, 0}));
    // Lower rows lie further down.
    EXPECT_GT(p.m_rows[0], p.m_rows[1]);
    EXPECT_GT(p.m_rows[1], p.m_rows[2]);
}

TEST_F(RaceTrackTest, FourRacersWithRoomForEightRowsKeepTheirParkingRowsAndTheFinishIsTheFrontEdge)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 210});
    ASSERT_NE(pTrack, nullptr);
    auto pRace = Race(*pTrack, 4, 1000);
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    // The number of rows is capped by the number of racers. With a row for each of them a move
    // changes only X, which the loop after Move() checks against the heights noted here.
    ASSERT_EQ(p.m_rows.size(), 4u);
    const auto& places = pTrack->GetItems().m_places;
    std::vector<float> parkedY;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(places[static_cast<size_t>(k)]->m_nParkingRow, k);
        parkedY.push_back(places[static_cast<size_t>(k)]->m_image.Y);
    }
    pRace->Move({1000, 400, 10, 0});
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(places[static_cast<size_t>(k)]->m_image.Y, parkedY[static_cast<size_t>(k)]) << k;
    const CMRaceTrackItem& finisher = *places[0];
    // A racer's position is the right edge of its picture, not its left edge or middle: 1000 m of
    // 1000 m puts that edge exactly on the finish.
    EXPECT_EQ(finisher.m_image.X + finisher.m_image.Width, p.m_fTrackStart + p.m_fTrackLength);
    // At 0 the racer stays at its parking place, its front at the start.
    const CMRaceTrackItem& parked = *places[3];
    EXPECT_EQ(parked.m_image.X, parked.m_parking.X);
    EXPECT_EQ(parked.m_image.X + parked.m_image.Width, p.m_fTrackStart);
    // 400 m of 1000 m.
    EXPECT_NEAR(places[1]->m_image.X, p.m_fTrackStart - p.m_metrics.fImageWidth + 0.4f * p.m_fTrackLength, 1.0f);
}

TEST_F(RaceTrackTest, APointOverATransparentPartOfTheFrontPictureFindsTheRacerBehind)
{
    // One row: the two pictures overlap, the leader's in front.
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 60});
    ASSERT_NE(pTrack, nullptr);
    auto pRace = Race(*pTrack, 2, 1000);
    // Five metres of 1000 shift the pictures by only 0.5 % of the track's length, so they overlap
    // nearly completely.
    pRace->Move({505, 500});
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    ASSERT_EQ(p.m_rows.size(), 1u);
    ASSERT_NE(p.m_pScaledMask, nullptr);
    // The mask is scaled to the picture's width, so one mask pixel answers for one pixel of the
    // drawn picture.
    EXPECT_EQ(static_cast<int>(p.m_pScaledMask->GetWidth()), static_cast<int>(p.m_metrics.fImageWidth));
    const auto& order = pTrack->GetItems().m_drawOrder;
    // Place 1 is drawn first and the leader over it. In the hit tests below, 0 therefore means the
    // racer behind and 1 the leader.
    ASSERT_EQ(Places(*pTrack, order), (std::vector<int>{1, 0}));
    const CMRaceTrackItem& front = *order[1];
    const CMRaceTrackItem& behind = *order[0];
    ASSERT_EQ(front.m_image.Y, behind.m_image.Y);
    ASSERT_GT(behind.m_image.X + behind.m_image.Width, front.m_image.X);
    // Where the front picture is clear: the one behind when its own mask
    // covers the point, else none.
    int nBehind = 0;
    int nNone = 0;
    // Walks the strip from the front picture's left edge to the right edge of the one behind,
    // which is where the two overlap.
    for (float y = front.m_image.Y; y < front.m_image.Y + front.m_image.Height; ++y) {
        for (float x = front.m_image.X; x < behind.m_image.X + behind.m_image.Width; ++x) {
            if (MaskCovers(p, front, x, y))
                continue;
            // Half a pixel is added to aim at the middle of the pixel, so that rounding down does
            // not slip to a neighbour.
            const POINT point = ClientPoint(*pTrack, x + 0.5f, y + 0.5f);
            if (MaskCovers(p, behind, x, y)) {
                EXPECT_EQ(p.HitTestMarker(point), 0) << x << "," << y;
                // Of the points clear in both pictures the first is tested for -1; the later ones
                // are only counted.
                ++nBehind;
            } else if (nNone++ == 0) {
                EXPECT_EQ(p.HitTestMarker(point), -1) << x << "," << y;
            }
        }
    }
    // Both counts have to be above zero, or the loops would have passed without checking anything.
    EXPECT_GT(nBehind, 0);
    EXPECT_GT(nNone, 0);
    // Over the front picture's jersey: the front one, also by the mouse.
    const Gdiplus::PointF jersey = Jersey(front);
    MoveTo(HostPoint(*pTrack, jersey.X, jersey.Y));
    EXPECT_EQ(pTrack->GetHoveredMarker(), 1);
}

TEST_F(RaceTrackTest, LabelsGoRightNearTheLeftEdgeAndStayInsideTheHost)
{
    // The track reaches below the host: a bottom-row label would pass it.
    RECT host{};
    host_->GetClientRect(&host);
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, host.bottom - 80, 650, host.bottom + 40});
    ASSERT_NE(pTrack, nullptr);
    auto pRace = Race(*pTrack, 3, 1000);
    // The leader at 800 m has room for its label on the left. The two at 0 stand at the left edge,
    // so theirs have to switch to the right side.
    pRace->Move({800, 0, 0});
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    const auto& places = pTrack->GetItems().m_places;
    const CMRaceTrackItem& leader = *places[0];
    const CMRaceTrackItem& parked = *places[1];
    EXPECT_LT(leader.m_label.GetRight(), leader.m_highlight.X);
    EXPECT_GT(parked.m_label.X, parked.m_highlight.GetRight());
    EXPECT_EQ(leader.m_textPos.X, leader.m_label.X + p.m_metrics.fLabelBorder + p.m_metrics.fLabelPadX);
    // Every label ends at the host's bottom at the lowest.
    const float fHostBottom = static_cast<float>(host.bottom - rect_.top) - p.m_fOffsetY;
    for (const CMRaceTrackItem* pItem : places)
        EXPECT_LE(pItem->m_label.GetBottom(), fHostBottom);
    const CMRaceTrackItem& bottom = *places[0];
    // Where the label would sit if simply centred on the highlight. Only when that place passes
    // the host's bottom does the test prove anything about moving labels; otherwise it fails on
    // purpose, as the sizes no longer suit it.
    const float fCentred = std::floor(bottom.m_highlight.Y + (bottom.m_highlight.Height - bottom.m_label.Height) * 0.5f);
    if (fCentred + bottom.m_label.Height > fHostBottom)
        EXPECT_EQ(bottom.m_label.GetBottom(), fHostBottom);
    else
        ADD_FAILURE() << "the bottom label fits without moving";

    // A track reaching above the host: the top label starts at its top.
    {
        // This track starts 60 pixels above the host, so the host's top lies at 60 less the offset
        // in its drawing. The inner race ends with the block, while its track stays in the host
        // without a model.
        CMorvexRaceTrack* pHigh = AddTrack(RECT{10, -60, 650, 40});
        ASSERT_NE(pHigh, nullptr);
        auto pHighRace = Race(*pHigh, 3, 1000);
        pHighRace->Move({0, 0, 700});
        const float fHostTop = 60.0f - pHigh->GetLayoutParams().m_fOffsetY;
        for (const CMRaceTrackItem* pItem : pHigh->GetItems().m_items)
            EXPECT_GE(pItem->m_label.Y, fHostTop);
        const CMRaceTrackItem& topItem = *pHigh->GetItems().m_places[2];
        const Gdiplus::RectF& hl = topItem.m_highlight;
        ASSERT_LT(std::floor(hl.Y + (hl.Height - topItem.m_label.Height) * 0.5f), fHostTop);
        EXPECT_EQ(topItem.m_label.Y, fHostTop);
        // AddTrack() has replaced the rectangle by that of the second track; HostPoint() below
        // needs the first one again.
        rect_ = RECT{10, host.bottom - 80, 650, host.bottom + 40};
    }

    // The hovered racer's label is drawn over the track (the top one, the
    // others lie below the host).
    const CMRaceTrackItem& top = *places[2];
    const Gdiplus::PointF jersey = Jersey(top);
    MoveTo(HostPoint(*pTrack, jersey.X, jersey.Y));
    // Place 2 is in the top row, which is drawn first, hence marker 0.
    EXPECT_EQ(pTrack->GetHoveredMarker(), 0);
    const auto pShot = Render("racetrack_label.png");
    // One point lies 2.5 inside the label's right edge and the other 3.5 outside it. Without a
    // drawn label both would show the same background and the colours would be too close.
    const POINT inLabel = HostPoint(*pTrack, top.m_label.GetRight() - 2.5f, top.m_label.Y + top.m_label.Height * 0.5f);
    const POINT beside = HostPoint(*pTrack, top.m_label.GetRight() + 3.5f, top.m_label.Y + top.m_label.Height * 0.5f);
    EXPECT_FALSE(Near(pShot->At(inLabel.x, inLabel.y), pShot->At(beside.x, beside.y), 6));
}

TEST_F(RaceTrackTest, TooLowATrackShowsOnlyFrameAndPanelUntilItGrows)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 30});
    ASSERT_NE(pTrack, nullptr);
    auto pRace = Race(*pTrack, 4, 1000);
    pRace->Move({500, 400, 300, 200});
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    EXPECT_FALSE(p.m_bLargeEnough);
    const CMRaceTrackItem& leader = *pTrack->GetItems().m_places[0];
    // The items exist and have positions, but a track that is too low reports no marker, since
    // none is drawn.
    EXPECT_EQ(p.HitTestMarker(ClientPoint(*pTrack, Jersey(leader).X, Jersey(leader).Y)), -1);
    Paint();
    // The reference p stays valid through the move and shows the new layout. The racers are not
    // moved again, so the bound race alone has to supply the positions.
    host_->MoveControl(0, RECT{10, 10, 650, 170});
    rect_ = RECT{10, 10, 650, 170};
    EXPECT_TRUE(p.m_bLargeEnough);
    EXPECT_EQ(pTrack->GetItems().m_items.size(), 4u);
    const CMRaceTrackItem& grown = *pTrack->GetItems().m_places[0];
    EXPECT_NEAR(grown.m_image.X, p.m_fTrackStart - p.m_metrics.fImageWidth + 0.5f * p.m_fTrackLength, 1.0f);
}

TEST_F(RaceTrackTest, AClickBesideEveryRacerClearsThePressedOneAndItStaysWithItsRacer)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 170});
    ASSERT_NE(pTrack, nullptr);
    auto pRace = Race(*pTrack, 8, 1000);
    pRace->Move({600, 500, 400, 300, 200, 100, 50, 0});
    const CMRaceTrackItem* pThird = pTrack->GetItems().m_places[2];
    const Gdiplus::PointF jersey = Jersey(*pThird);
    PressAt(HostPoint(*pTrack, jersey.X, jersey.Y));
    ReleaseAt(HostPoint(*pTrack, jersey.X, jersey.Y));
    ASSERT_GE(pTrack->GetPressedMarker(), 0);
    // The pressed marker is an index that has to be looked up in m_drawOrder; comparing it with a
    // place would pick another racer.
    EXPECT_EQ(pTrack->GetItems().m_drawOrder[static_cast<size_t>(pTrack->GetPressedMarker())], pThird);
    // Overtaken: still the same racer, wherever the order puts it.
    pRace->Move({600, 500, 700, 300, 200, 100, 50, 0});
    EXPECT_EQ(pTrack->GetItems().m_drawOrder[static_cast<size_t>(pTrack->GetPressedMarker())], pThird);
    // Empty road between the start and the last mover.
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    // At 95 % of the length the point is well ahead of the leader at 700 m, so no picture reaches
    // it.
    const POINT empty = HostPoint(*pTrack, p.m_fTrackStart + 0.95f * p.m_fTrackLength, p.m_fTopLine + 3.0f);
    PressAt(empty);
    ReleaseAt(empty);
    EXPECT_EQ(pTrack->GetPressedMarker(), -1);

    // Hovered, then the pointer leaves the track: no hovered racer.
    const Gdiplus::PointF leader = Jersey(*pTrack->GetItems().m_places[0]);
    MoveTo(HostPoint(*pTrack, leader.X, leader.Y));
    EXPECT_GE(pTrack->GetHoveredMarker(), 0);
    MoveTo(POINT{rect_.left + 5, rect_.bottom + 40});
    EXPECT_EQ(pTrack->GetHoveredMarker(), -1);
}

TEST_F(RaceTrackTest, ARemovedRacerTakesItsItemAlongAndTheOthersAreLaidOutAgain)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 170});
    ASSERT_NE(pTrack, nullptr);
    auto pRace = Race(*pTrack, 5, 1000);
    pRace->Move({500, 400, 300, 200, 100});
    CMRaceModelHelper& model = pRace->Model();
    // As a race's driver removes a racer: out of the lists, then told.
    CMRacerItem* pGone = model.m_racers[1];
    // The order matters: the racer leaves the model's lists, the rankings are rebuilt without it,
    // the listeners are told, and only then is it deleted. Until the event has been handled the
    // track's item still points at it.
    model.m_racers.erase(model.m_racers.begin() + 1);
    model.m_startOrder.clear();
    model.UpdateRankings();
    model.FireEventWithArgs(RACELIST_RACER_REMOVED, nullptr, pGone, 0);
    for (const CMRaceTrackItem* pItem : pTrack->GetItems().m_drawOrder)
        EXPECT_NE(pItem->m_pRacer, pGone);
    delete pGone;
    ASSERT_EQ(pTrack->GetItems().m_items.size(), 4u);
    EXPECT_EQ(pTrack->GetLayoutParams().m_rows.size(), 4u);
    EXPECT_EQ(pTrack->GetItems().m_places[0]->m_pRacer, model.m_racers[0]);
    // Painting after the delete would read freed memory if an item of the removed racer were still
    // in use.
    Paint();
}

TEST_F(RaceTrackTest, ARaceOfNoDistanceDrawsBandAndRulerWithoutMarkers)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 170});
    ASSERT_NE(pTrack, nullptr);
    // A distance of 0 leaves nothing to divide a racer's position by. The pictures must still get
    // finite coordinates, and no marker may be hit even where one would lie.
    auto pRace = Race(*pTrack, 4, 0);
    pRace->Move({50, 40, 30, 20});
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    EXPECT_TRUE(p.m_bLargeEnough);
    EXPECT_TRUE(p.m_splitMarks.empty());
    // The ruler keeps the distance it had.
    EXPECT_EQ(pTrack->GetRuler().m_fRaceDistance, 1000.0f);
    for (const CMRaceTrackItem* pItem : pTrack->GetItems().m_items) {
        EXPECT_TRUE(std::isfinite(pItem->m_image.X));
        EXPECT_EQ(p.HitTestMarker(ClientPoint(*pTrack, Jersey(*pItem).X, Jersey(*pItem).Y)), -1);
    }
    Paint();
}

TEST_F(RaceTrackTest, TheProviderBindsTheRaceModelOfTheActiveRaceFilesList)
{
    CMorvexRaceTrack* pTrack = AddTrack(RECT{10, 10, 650, 170});
    ASSERT_NE(pTrack, nullptr);
    EXPECT_EQ(CRaceModelLookup::Get(), CRaceModelLookup::RaceFiles());
    CGalleryRace race(5, 1500);
    race.GiveSplits({500, 750});
    CRecordingMainFrame frame;
    CMORFL_RecallFiles files;
    auto* pRaceFile = new CMorvexObj(3170);
    files.InsertChild(pRaceFile, -1, FALSE);
    frame.activeFileObject = pRaceFile;
    // Nothing fills the slot: the track keeps what it shows.
    pTrack->UpdateData(TRUE);
    EXPECT_EQ(pTrack->GetRaceModel(), nullptr);

    files.m_pRaceModel = &race.Model();
    pTrack->UpdateData(TRUE);
    EXPECT_EQ(pTrack->GetRaceModel(), &race.Model());
    EXPECT_EQ(pTrack->GetItems().m_items.size(), 5u);
    EXPECT_EQ(pTrack->GetRuler().m_ticks[10].strLabel, "1500m");
    // The split at 750 m falls on the 750 m tick: its grid line off.
    ASSERT_EQ(pTrack->GetLayoutParams().m_splitMarks.size(), 2u);
    // Ticks are 150 m apart on 1500 m, so 750 m is tick 5. The split at 500 m lies between ticks 3
    // (450 m) and 4 (600 m) and needs its own label.
    EXPECT_FALSE(pTrack->GetRuler().m_ticks[5].bGridLine);
    EXPECT_TRUE(pTrack->GetLayoutParams().m_splitMarks[0].bOwnLabel);
    // Fetching the same model again must not join its lists a second time.
    pTrack->UpdateData(TRUE);
    EXPECT_EQ(race.Model().GetListenerCount(RACELIST_PRERACE), 1);
    // The model belongs to race. The slot is emptied before files is destroyed, which happens
    // ahead of race because it was declared later.
    files.m_pRaceModel = nullptr;
}

TEST_F(RaceTrackTest, TheSampleRaceHasTwelveColouredRacersParkedAtTheStart)
{
    // With the last argument TRUE the track comes up bound to a sample model of its own.
    // AddTrack() cannot pass that argument, so the rectangle is set by hand below.
    CMorvexRaceTrack* pTrack =
        dynamic_cast<CMorvexRaceTrack*>(Add(CMorvexRaceTrack::kTypeId, RECT{10, 10, 650, 170}, TRUE));
    ASSERT_NE(pTrack, nullptr);
    rect_ = RECT{10, 10, 650, 170};
    CMRaceModelHelper* pModel = pTrack->GetSampleModel();
    ASSERT_NE(pModel, nullptr);
    EXPECT_EQ(pTrack->GetRaceModel(), pModel);
    ASSERT_EQ(pModel->GetRacerCount(), 12);
    EXPECT_EQ(pModel->m_racers[0]->m_pPerson->m_dwColor, 0xFFFF0000u);
    EXPECT_EQ(pModel->m_racers[11]->m_pPerson->m_dwColor, 0xFFFFFFF0u);
    EXPECT_EQ(pModel->m_racers[2]->m_strRankingText, "Racer 3\n 3\n2:000\n+2:000");
    EXPECT_NE(pModel->m_racers[0]->m_pPerson->GetPersonImage(0), nullptr);
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    for (const CMRaceTrackItem* pItem : pTrack->GetItems().m_items)
        EXPECT_EQ(pItem->m_image.GetRight(), p.m_fTrackStart);
    // A parked sample racer shows its label under the mouse.
    const CMRaceTrackItem& first = *pTrack->GetItems().m_places[0];
    MoveTo(HostPoint(*pTrack, Jersey(first).X, Jersey(first).Y));
    EXPECT_GE(pTrack->GetHoveredMarker(), 0);
    CString text;
    pTrack->GetWindowText(text);
    EXPECT_EQ(text, "RaceTrack");
}

}  // namespace
