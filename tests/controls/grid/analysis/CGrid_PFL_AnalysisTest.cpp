#include "controls/grid/analysis/CGrid_PFL_Analysis.h"

#include "session/CPeriodeInfo.h"
#include "tests/controls/grid/analysis/AnalysisGridFixture.h"
#include "tests/session/analysis/PeriodsTestTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using analysisgrid::AnalysisGridTest;
using analysisgrid::MarkCall;

TEST_F(AnalysisGridTest, TheSideViewFindsTheGridByNameAndGetsThreeSheetsBehindTheirTabs)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CGrid_PFL_Analysis");
    ASSERT_NE(pClass, nullptr);
    std::unique_ptr<CObject> made(pClass->CreateObject());
    EXPECT_NE(dynamic_cast<CGrid_PFL_Analysis*>(made.get()), nullptr);

    EXPECT_EQ(grid_.m_dialog, &view_);
    EXPECT_EQ(grid_.GetNumberSheets(), 3);
    ASSERT_EQ(grid_.GetTabCount(), 3);
    // No program settings here: the analysis type reads as time mode.
    const char* const labels[] = {"Summary", "Time intervals", "Signal values"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid_.GetTabs().IdAt(i), i);
        EXPECT_EQ(grid_.GetTabs().At(i).label, labels[i]);
    }
    EXPECT_EQ(grid_.GetSheetNumber(), 0);
    struct Layout {
        int side, headingRows, headingHeight;
        BOOL rowNumbers;
    };
    const Layout layouts[] = {{100, 1, 20, FALSE}, {50, 2, 40, TRUE}, {50, 2, 40, TRUE}};
    for (int sheet = 0; sheet < 3; ++sheet) {
        SCOPED_TRACE(sheet);
        grid_.SetSheetNumber(sheet, TRUE);
        EXPECT_EQ(grid_.GetSH_Width(), layouts[sheet].side);
        EXPECT_EQ(grid_.GetTH_NumberRows(), layouts[sheet].headingRows);
        EXPECT_EQ(grid_.GetTH_Height(), layouts[sheet].headingHeight);
        EXPECT_EQ(grid_.m_rowNumbers[sheet], layouts[sheet].rowNumbers);
        EXPECT_EQ(grid_.GetMultiSelectMode(), UG_MULTISELECT_CELL);
        EXPECT_EQ(grid_.GetCurrentCellMode(), UG_CELLMODE_HIGHLIGHT);
    }
    grid_.SetSheetNumber(0, TRUE);
    // The column the owner replaces when it fills a sheet.
    EXPECT_EQ(grid_.GetNumberCols(), 1);
    EXPECT_EQ(grid_.QuickGetText(0, -1), CString("Sig."));
    EXPECT_FALSE(grid_.m_rowStateColors);
}

TEST_F(AnalysisGridTest, OnThePeriodsSheetTheLastRowIsHeadedAvrInRedAndTheOthersByNumber)
{
    FillPeriods(4);
    for (long r = 0; r < 3; ++r)
        EXPECT_EQ(grid_.GetText(-1, r), CString(std::to_string(r + 1).c_str()));
    CUGCell last;
    grid_.GetCellIndirect(-1, 3, &last);
    EXPECT_EQ(CString(last.GetText()), "Avr.");
    EXPECT_EQ(last.GetTextColor(), RGB(255, 0, 0));
    // The row numbers of the sheet stay on for the other rows.
    EXPECT_TRUE(grid_.m_rowNumbers[1]);
    CUGCell first;
    grid_.GetCellIndirect(-1, 0, &first);
    EXPECT_NE(first.GetTextColor(), RGB(255, 0, 0));
    // The summary sheet has no averages row of its own.
    grid_.SetSheetNumber(0, TRUE);
    grid_.SetNumberRows(2);
    EXPECT_NE(grid_.GetText(-1, 1), CString("Avr."));
}

TEST_F(AnalysisGridTest, HoveringThePeriodsSheetMovesTheMarkByRowAndModuleAndLeavingReleasesTheCapture)
{
    FillPeriods(5);
    // Module A (group 1, sub-group 0) in columns 0 and 1, B (1, 1) in 2.
    MoveTo(0, 1);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 0, 1, 0}}));
    EXPECT_EQ(SelectedInRow(1), (std::vector<int>{0, 1}));
    EXPECT_TRUE(GridHasCapture());
    EXPECT_EQ(lookup_.asked.back(), std::make_pair(-2, -1));
    int period = -1;
    EXPECT_TRUE(grid_.GetHoveredPeriod(1, 0, &period));
    EXPECT_EQ(period, 1);
    EXPECT_FALSE(grid_.GetHoveredPeriod(1, 1, &period));

    // Along the module in the same row: the mark stays.
    MoveTo(1, 1);
    EXPECT_TRUE(TakeMarks().empty());
    // Another module, then another row: the old mark goes, the new one comes.
    MoveTo(2, 1);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 0, 1, 0}, {1, 1, 1, 0}}));
    EXPECT_EQ(SelectedInRow(1), (std::vector<int>{2}));
    MoveTo(2, 2);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 1, 1, 0}, {1, 1, 2, 0}}));
    // The averages row takes the mark away and gets none.
    MoveTo(2, 4);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 1, 2, 1}}));
    EXPECT_EQ(grid_.m_hoverRow, CGrid_PFL_Analysis::kNone);
    EXPECT_TRUE(SelectedInRow(4).empty());
    EXPECT_FALSE(grid_.GetHoveredPeriod(1, 1, &period));

    MoveTo(0, 0);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 0, 0, 0}}));
    // Off the cells (the heading is not a cell): the mark goes, the capture too.
    CRect heading;
    ASSERT_TRUE(grid_.GetCellRect(0, -1, &heading));
    CHeadlessDisplay::MoveTo(Screen(grid_.m_hWnd, heading.CenterPoint()));
    Pump();
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 0, 0, 1}}));
    EXPECT_FALSE(GridHasCapture());
    EXPECT_EQ(grid_.m_hoverRow, CGrid_PFL_Analysis::kNone);
}

TEST_F(AnalysisGridTest, HoveringTheSummaryMarksTheCellsPeriodAndWithoutAPageDrawsNothing)
{
    FillSummary(2);
    // Minimum at stroke 3, no period in the average, maximum at stroke 5.
    grid_.SetCellParam(0, 0, 3);
    grid_.SetCellParam(1, 0, -1);
    grid_.SetCellParam(2, 0, 5);
    grid_.SetCellParam(0, 1, 1);
    grid_.RedrawGrid();
    Pump();

    MoveTo(0, 0);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 0, 2, 0}}));
    EXPECT_EQ(SelectedInRow(0), (std::vector<int>{0}));
    int period = -1;
    EXPECT_TRUE(grid_.GetHoveredPeriod(1, 0, &period));
    EXPECT_EQ(period, 2);
    // A cell without a period: the old mark goes and the cell stays unselected.
    MoveTo(1, 0);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 0, 2, 0}, {1, 0, -2, 0}}));
    EXPECT_TRUE(SelectedInRow(0).empty());
    MoveTo(0, 1);
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 0, -2, 0}, {1, 1, 0, 0}}));

    // The owner drops the hover state (its page was repainted): the cell
    // still under the mouse is marked afresh.
    grid_.ResetHover();
    EXPECT_EQ(TakeMarks(), (std::vector<MarkCall>{{1, 1, 0, 0}}));
    EXPECT_EQ(grid_.m_hoverRow, 1);

    // Without a current page nothing is drawn; the capture is taken and
    // goes when the mouse leaves.
    lookup_.page.DestroyWindow();
    MoveTo(2, 0);
    EXPECT_TRUE(TakeMarks().empty());
    EXPECT_TRUE(GridHasCapture());
    CHeadlessDisplay::MoveTo(Screen(view_.m_hWnd, POINT{490, 330}));
    Pump();
    EXPECT_FALSE(GridHasCapture());
}

TEST_F(AnalysisGridTest, AClickOnThePeriodsSheetSelectsEveryColumnOfTheModuleOnTheSummaryOnlyTheCell)
{
    // Nothing hovers: the page is gone.
    lookup_.page.DestroyWindow();
    FillPeriods(5);
    Click(CellCentre(1, 3));
    EXPECT_EQ(SelectedInRow(3), (std::vector<int>{0, 1}));
    EXPECT_EQ(::GetFocus(), grid_.m_hWnd);
    // Columns without a module belong to none.
    Click(CellCentre(3, 2));
    EXPECT_TRUE(SelectedInRow(2).empty());

    FillSummary(1);
    Click(CellCentre(1, 0));
    EXPECT_EQ(SelectedInRow(0), (std::vector<int>{1}));
}

TEST_F(AnalysisGridTest, WithJumpOnSelectingAPeriodMakesItCurrentAndScrollsTheModulesFirstColumnToTheLeft)
{
    // Twelve columns of which module B holds 6 to 8.
    grid_.SetSheetNumber(1, TRUE);
    grid_.SetNumberCols(12);
    grid_.SetNumberRows(30);
    for (UINT c = 0; c < 12; ++c) {
        grid_.SetColWidth(static_cast<int>(c), 80);
        grid_.SetCellValue(-1, c, c >= 6 && c <= 8 ? moduleB_.get() : moduleA_.get());
    }
    grid_.RedrawGrid();
    Pump();

    grid_.SelectPeriodCells(1, 1, 20);
    EXPECT_NE(grid_.GetCurrentRow(), 20);
    EXPECT_EQ(SelectedInRow(20), (std::vector<int>{6, 7, 8}));
    grid_.SetLeftCol(0);

    view_.jump = TRUE;
    grid_.SelectPeriodCells(1, 1, 20);
    EXPECT_EQ(grid_.GetLeftCol(), 6);
    EXPECT_EQ(grid_.GetCurrentCol(), 6);
    EXPECT_EQ(grid_.GetCurrentRow(), 20);
    EXPECT_EQ(SelectedInRow(20), (std::vector<int>{6, 7, 8}));
    // A click only brings its own cell into view, not the module's start.
    grid_.SetLeftCol(0);
    grid_.SelectPeriod(7, 3, FALSE);
    EXPECT_LT(grid_.GetLeftCol(), 6);
    EXPECT_EQ(grid_.GetCurrentCol(), 7);
    // Outside the data cells nothing changes.
    grid_.SelectPeriod(12, 3, TRUE);
    grid_.SelectPeriod(0, 30, TRUE);
    EXPECT_EQ(SelectedInRow(3), (std::vector<int>{6, 7, 8}));

    // On the summary: the cells whose parameter names the period.
    FillSummary(2);
    grid_.SetCellParam(0, 1, 4);
    grid_.SetCellParam(2, 1, 4);
    grid_.SetCellParam(0, 0, 4);
    grid_.SelectPeriodCells(1, 1, 3);
    EXPECT_EQ(SelectedInRow(1), (std::vector<int>{0, 2}));
    EXPECT_TRUE(SelectedInRow(0).empty());
}

TEST_F(AnalysisGridTest, ADoubleClickBroadcastsTheStrokeAndItsRecordAndACellWithoutAPeriodSendsNothing)
{
    // Periods of group 1: sub-group 0 has four, sub-group 1 none.
    PeriodsTestTree tree;
    CMOPFL_GroupPeriodes* pGroup = tree.AddGroup(1);
    CMOPFL_SubGroupPeriodes* pSubGroup = PeriodsTestTree::AddSubGroup(pGroup, 0);
    PeriodsTestTree::AddSubGroup(pGroup, 1);
    for (int i = 0; i < 4; ++i)
        pSubGroup->AddPeriode(100 * i, 100 * i + 50, 100 * i + 99);
    lookup_.helper.GetPeriodes().Build(tree.Root());
    lookup_.page.DestroyWindow();
    lookup_.page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP, CRect(620, 100, 900, 300), nullptr, 0);

    FillPeriods(5);
    auto strokes = [&] {
        std::vector<std::pair<INT_PTR, INT_PTR>> sent;
        for (const testsupport::BroadcastCall& call : broadcasts_.calls)
            if (call.nCode == UPD_GOTO_STROKE)
                sent.emplace_back(call.values[0], call.values[1]);
        broadcasts_.calls.clear();
        return sent;
    };
    CHeadlessDisplay::DoubleClickAt(CellCentre(1, 2));
    Pump();
    const auto* pRecord = lookup_.helper.GetPeriodes().GetPeriode(1, 0, 2);
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(strokes(), (std::vector<std::pair<INT_PTR, INT_PTR>>{{2, reinterpret_cast<INT_PTR>(pRecord)}}));
    EXPECT_EQ(lookup_.asked.back(), std::make_pair(1, 0));
    // No record: module B's sub-group, the averages row, a column without module.
    for (auto [col, row] : {std::pair{2, 1L}, std::pair{0, 4L}, std::pair{3, 1L}}) {
        CHeadlessDisplay::DoubleClickAt(CellCentre(col, row));
        Pump();
        EXPECT_TRUE(strokes().empty()) << col << ":" << row;
    }

    // The summary: parameter -1 and 0 name no period (0 is not the last one).
    FillSummary(1);
    grid_.SetCellParam(0, 0, 4);
    grid_.SetCellParam(1, 0, -1);
    grid_.RedrawGrid();
    Pump();
    CHeadlessDisplay::DoubleClickAt(CellCentre(0, 0));
    Pump();
    EXPECT_EQ(strokes(), (std::vector<std::pair<INT_PTR, INT_PTR>>{
                             {3, reinterpret_cast<INT_PTR>(lookup_.helper.GetPeriodes().GetPeriode(1, 0, 3))}}));
    for (int col : {1, 2}) {
        CHeadlessDisplay::DoubleClickAt(CellCentre(col, 0));
        Pump();
        EXPECT_TRUE(strokes().empty()) << col;
    }
    // The signal values map no periods.
    grid_.SetSheetNumber(2, TRUE);
    grid_.SetNumberCols(2);
    grid_.SetNumberRows(3);
    Pump();
    CHeadlessDisplay::DoubleClickAt(CellCentre(0, 0));
    Pump();
    EXPECT_TRUE(strokes().empty());
}

TEST_F(AnalysisGridTest, EscapeBroadcastsTheSetupChangeAndMenusAndTabsGoToTheSideView)
{
    lookup_.page.DestroyWindow();
    FillPeriods(5);
    grid_.SetFocus();
    Key(VK_ESCAPE);
    EXPECT_EQ(broadcasts_.Count(UPD_SETUP_CHANGED), 1);
    Key(VK_DOWN);
    EXPECT_EQ(broadcasts_.Count(UPD_SETUP_CHANGED), 1);

    // A key with the mouse over a cell of the periods sheet selects its period.
    MoveTo(1, 2);
    Key(VK_SHIFT);
    EXPECT_EQ(SelectedInRow(2), (std::vector<int>{0, 1}));

    CHeadlessDisplay::ClickAt(CellCentre(2, 3), VK_RBUTTON);
    Pump();
    CRect heading, corner;
    ASSERT_TRUE(grid_.GetCellRect(1, -2, &heading));
    CHeadlessDisplay::ClickAt(Screen(grid_.m_hWnd, heading.CenterPoint()), VK_RBUTTON);
    Pump();
    ASSERT_TRUE(grid_.GetCellRect(-1, -1, &corner));
    Click(Screen(grid_.m_hWnd, corner.CenterPoint()));
    ASSERT_EQ(view_.menus.size(), 3u);
    EXPECT_EQ(view_.menus[0].sheet, 1);
    EXPECT_EQ(view_.menus[0].col, 2);
    EXPECT_EQ(view_.menus[0].row, 3);
    EXPECT_EQ(view_.menus[1].col, 1);
    EXPECT_EQ(view_.menus[1].row, -2);
    EXPECT_EQ(view_.menus[2].col, -1);
    EXPECT_EQ(view_.menus[2].row, -1);

    grid_.OnTabSelected(2, TRUE);
    EXPECT_EQ(grid_.GetSheetNumber(), 2);
    EXPECT_EQ(view_.tabs, (std::vector<std::pair<long, int>>{{2, TRUE}}));
}

}  // namespace
