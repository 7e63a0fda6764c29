/*
 * Checks the scoreboard control by binding made-up races and reading the text of its grid cells,
 * its selected split and the state left in the model. Grid and tab actions are imitated by sending
 * the board the messages that report them. The ranking tests set the number of rows by hand and
 * then refresh, since the cells follow from that number and the racers. Other tests fire the
 * model's events and look at what the board, or a race field bound to the same model, makes of
 * them.
 */
#include "controls/race/CMorvexScoreboard.h"

#include "controls/base/ControlMessages.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMorvexRaceField.h"
#include "controls/tabs/CMorvexTab.h"
#include "tests/support/ControlHostTest.h"
#include "tools/controlgallery/host/GalleryRaceTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class ScoreboardTest : public testsupport::ControlHostTest {
protected:
    CMorvexScoreboard* AddBoard(const RECT& rect)
    {
        auto* pBoard = dynamic_cast<CMorvexScoreboard*>(Add(CMorvexScoreboard::kTypeId, rect));
        EXPECT_NE(pBoard, nullptr);
        return pBoard;
    }
    static std::string Text(const CMorvexGrid& grid, int nRow, int nColumn)
    {
        const CGridCell* pCell = const_cast<CMorvexGrid&>(grid).GetMatrix().GetCell(nRow, nColumn);
        return pCell != nullptr ? std::string(pCell->m_strText.GetString()) : std::string("<none>");
    }
    // The rankings grid's column of the gaps, block by block.
    static std::vector<std::string> Column(const CMorvexGrid& grid, int nColumn)
    {
        std::vector<std::string> texts;
        for (int r = 0; r < const_cast<CMorvexGrid&>(grid).GetMatrix().GetRowCount(); ++r)
            texts.push_back(Text(grid, r, nColumn));
        return texts;
    }
    void SelectTab(CMorvexScoreboard& board, CMorvexTab& tabs, int nIndex)
    {
        // Selecting the tab is followed by the message to the board, with the strip in the first
        // parameter, so that the board can tell the page tabs from the split tabs. Pump() handles
        // queued messages before the caller checks anything.
        tabs.SelectTab(nIndex);
        board.SendMessage(WM_TAB_SELECTED, reinterpret_cast<WPARAM>(&tabs), tabs.GetTabId(nIndex));
        Pump();
    }
};

TEST_F(ScoreboardTest, TheRankingFillsBlocksOfTheRowsThatFitAndShowsDashesBeforeTheStart)
{
    CMorvexScoreboard* pBoard = AddBoard(RECT{0, 0, 400, 300});
    ASSERT_NE(pBoard, nullptr);
    ASSERT_NE(pBoard->GetRankingsGrid(), nullptr);
    EXPECT_EQ(pBoard->GetPage(), CMorvexScoreboard::kPageRankings);
    CMorvexGrid& grid = *pBoard->GetRankingsGrid();
    struct Case {
        int nRacers;
        int nRows;
        int nColumns;
    };
    // A block is four columns wide. Seven racers in five rows need two blocks, hence 8 columns;
    // three racers fill one block and the grid shrinks to 3 rows.
    for (const Case& c : {Case{7, 5, 8}, Case{3, 3, 4}}) {
        SCOPED_TRACE(c.nRacers);
        auto pRace = std::make_unique<CGalleryRace>(c.nRacers, 300);
        pBoard->SetRaceModel(&pRace->Model(), true);
        pBoard->m_nRankingRows = 5;
        // Not started: the leader too shows "-", every place its rank.
        pBoard->RefreshRankings();
        ASSERT_EQ(grid.GetMatrix().GetRowCount(), c.nRows);
        ASSERT_EQ(grid.GetMatrix().GetColumnCount(), c.nColumns);
        EXPECT_EQ(Column(grid, 3), std::vector<std::string>(static_cast<size_t>(c.nRows), "-"));
        EXPECT_EQ(Text(grid, 0, 0), std::to_string(pRace->Model().m_rankings[0]->m_result.m_nRank));

        std::vector<double> distances;
        for (int i = 0; i < c.nRacers; ++i)
            distances.push_back(100.0 - 10.0 * i);
        pRace->Move(distances);
        EXPECT_EQ(Text(grid, 0, 0), "1");
        EXPECT_EQ(Text(grid, 0, 1), pRace->Model().m_rankings[0]->m_strName.GetString());
        // Once the race runs, the leader's gap is a single blank, not an empty text, and the one
        // behind gets a gap starting with "+".
        EXPECT_EQ(Text(grid, 0, 3), " ");
        EXPECT_EQ(Text(grid, 1, 3).substr(0, 1), "+");
        // Racer k sits in row k % 5 of block k / 5, and names are in the block's second column.
        // Racer 6 is thus in row 1, column 4 + 1 = 5.
        if (c.nRacers == 7) {
            // Racers 5 and 6 in rows 0 and 1 of the second block, rows 2 to 4 empty.
            EXPECT_EQ(Text(grid, 0, 5), pRace->Model().m_rankings[5]->m_strName.GetString());
            EXPECT_EQ(Text(grid, 1, 5), pRace->Model().m_rankings[6]->m_strName.GetString());
            for (int r = 2; r < 5; ++r)
                EXPECT_EQ(Text(grid, r, 4) + Text(grid, r, 5) + Text(grid, r, 6) + Text(grid, r, 7), "");
            // A double click on an empty cell fires nothing.
            int nFired = 0;
            struct Counter : CMRMFocusContestantEventListener {
                int* pCount;
                void OnFocusContestant(void*) override { ++*pCount; }
            } counter;
            counter.pCount = &nFired;
            pRace->Model().AddListener(RACELIST_FOCUS_CONTESTANT, &counter);
            pBoard->SendMessage(WM_GRID_CELL_EVENT + GRID_EVENT_CELL_DBLCLK, reinterpret_cast<WPARAM>(&grid),
                                CMorvexGrid::PackCell(3, 5));
            EXPECT_EQ(nFired, 0);
            pBoard->SendMessage(WM_GRID_CELL_EVENT + GRID_EVENT_CELL_DBLCLK, reinterpret_cast<WPARAM>(&grid),
                                CMorvexGrid::PackCell(1, 5));
            EXPECT_EQ(nFired, 1);
            // The counter lives on the stack of this block, so it has to leave the list before the
            // block ends.
            pRace->Model().RemoveListener(RACELIST_FOCUS_CONTESTANT, &counter);
        }
        // The race is destroyed at the end of this round, so the board lets go of its model first
        // and the next round starts unbound.
        pBoard->SetRaceModel(nullptr, true);
    }
}

TEST_F(ScoreboardTest, AFireOffTheGuiThreadLeavesTheGridsAlone)
{
    CMorvexScoreboard* pBoard = AddBoard(RECT{0, 0, 400, 300});
    ASSERT_NE(pBoard, nullptr);
    CGalleryRace race(3, 300);
    pBoard->SetRaceModel(&race.Model(), true);
    pBoard->m_nRankingRows = 5;
    pBoard->RefreshRankings();
    CMorvexGrid& grid = *pBoard->GetRankingsGrid();
    ASSERT_EQ(grid.GetMatrix().GetColumnCount(), 4);
    // Makes a refresh visible: three racers with one row need three blocks, so the grid would go
    // from 4 to 12 columns. It stays at 4 after the fire from the other thread and changes with
    // the same fire from this one.
    pBoard->m_nRankingRows = 1;
    // The join comes before the check, so the fire has ended and nothing runs alongside the reads.
    std::thread([&race] { race.Model().FireEvent(RACELIST_RANKINGS_CHANGED, nullptr); }).join();
    EXPECT_EQ(grid.GetMatrix().GetColumnCount(), 4);
    race.Model().FireEvent(RACELIST_RANKINGS_CHANGED, nullptr);
    EXPECT_EQ(grid.GetMatrix().GetColumnCount(), 12);
    pBoard->SetRaceModel(nullptr, true);
}

TEST_F(ScoreboardTest, ARacerDoubleClickedInTheBoardIsFocusedAndScrolledIntoViewInTheField)
{
    CMorvexScoreboard* pBoard = AddBoard(RECT{0, 0, 400, 300});
    auto* pField = dynamic_cast<CMorvexRaceField*>(Add(CMorvexRaceField::kTypeId, RECT{0, 310, 640, 470}));
    ASSERT_NE(pBoard, nullptr);
    ASSERT_NE(pField, nullptr);
    CGalleryRace race(12, 300);
    pBoard->SetRaceModel(&race.Model(), true);
    pField->SetRaceModel(&race.Model(), true);
    pBoard->m_nRankingRows = 6;
    std::vector<double> distances;
    for (int i = 0; i < 12; ++i)
        distances.push_back(200.0 - 12.0 * i);
    race.Move(distances);
    const CRaceFieldLayoutParams& p = pField->GetLayoutParams();
    // Lanes count from 0. The last racer has to be out of view at first, or the scrolling would
    // not be tested.
    ASSERT_LT(p.m_nLastLane, 11);
    // The last racer, in the second block.
    CMorvexGrid& grid = *pBoard->GetRankingsGrid();
    // With six rows, row 5 of the second block is ranking 6 + 5 = 11. Board and field share only
    // the model, so the focus has to reach the field through it.
    pBoard->SendMessage(WM_GRID_CELL_EVENT + GRID_EVENT_CELL_DBLCLK, reinterpret_cast<WPARAM>(&grid),
                        CMorvexGrid::PackCell(5, 5));
    const CMRacerItem* pLast = race.Model().m_rankings[11];
    ASSERT_NE(pField->GetFocusedItem(), nullptr);
    EXPECT_EQ(pField->GetFocusedItem()->m_pRacer, pLast);
    EXPECT_EQ(pField->GetFollowMode(), CMorvexRaceField::kFollowFocused);
    // The reference p shows the layout after the scrolling.
    EXPECT_EQ(p.m_nLastLane, 11);
}

TEST_F(ScoreboardTest, AnEarlierSplitPickedStaysAgainstCurrentSplitChangesAndModelDestroyEmptiesTheInfo)
{
    CMorvexScoreboard* pBoard = AddBoard(RECT{0, 0, 400, 300});
    ASSERT_NE(pBoard, nullptr);
    auto pRace = std::make_unique<CGalleryRace>(4, 300);
    pRace->GiveSplits({100, 200, 300});
    CMRaceModelHelper& model = pRace->Model();
    pBoard->SetRaceModel(&model, true);
    pBoard->RefreshSplitTabs();
    ASSERT_NE(pBoard->GetSplitTabs(), nullptr);
    ASSERT_EQ(pBoard->GetSplitTabs()->GetTabCount(), 3);
    SelectTab(*pBoard, *pBoard->GetPageTabs(), 2);
    EXPECT_EQ(pBoard->GetPage(), CMorvexScoreboard::kPageSplits);

    // The race passes the second split.
    model.m_nCurrentSplit = 2;
    model.FireEvent(RACELIST_CUR_SPLIT_CHANGED, nullptr);
    EXPECT_EQ(pBoard->GetSelectedSplit(), model.m_splitResults[2]);
    SelectTab(*pBoard, *pBoard->GetSplitTabs(), 0);
    // Picking a split other than the current one pins it in the model. While the pin is set, a
    // change of the current split leaves the selection alone, as the move from 2 to 1 shows.
    EXPECT_EQ(model.m_pPinnedSplit, model.m_splitResults[0]);
    model.m_nCurrentSplit = 1;
    model.FireEvent(RACELIST_CUR_SPLIT_CHANGED, nullptr);
    EXPECT_EQ(pBoard->GetSelectedSplit(), model.m_splitResults[0]);
    // Picking the current split again lets the selection follow.
    SelectTab(*pBoard, *pBoard->GetSplitTabs(), 1);
    // Tab 1 is the current split at this moment, so picking it clears the pin instead of setting a
    // new one.
    EXPECT_EQ(model.m_pPinnedSplit, nullptr);
    model.m_nCurrentSplit = 2;
    model.FireEvent(RACELIST_CUR_SPLIT_CHANGED, nullptr);
    EXPECT_EQ(pBoard->GetSelectedSplit(), model.m_splitResults[2]);

    CMorvexGrid& info = *pBoard->GetInfoGrid();
    EXPECT_EQ(Text(info, 1, 1), "300m");
    EXPECT_EQ(Text(info, 3, 1), "4");
    // The model is destroyed while the board is still bound to it. The values in column 1 have to
    // be blanked, as they described a race that is gone.
    pRace.reset();
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Text(info, r, 1), "") << r;
    EXPECT_EQ(pBoard->GetRaceModel(), nullptr);
}

}  // namespace
