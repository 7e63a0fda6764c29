// The analysis grid over a recall frame in the real main frame: the frame
// look-up of the views gives the grid the shown page to mark periods in and
// the analysis helper of the page's document.

#include "controls/grid/analysis/CGrid_PFL_Analysis.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/controls/grid/analysis/AnalysisGridFixture.h"
#include "tests/session/analysis/PeriodsTestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The side pane's place: it owns the grid as the analysis side view does.
class CGridPane : public CWnd, public CAnalysisBarViewGridOwner {
public:
    void ShowGridContextMenu(int, int, long, CPoint) override {}
    void OnGridTabSelected(long, int) override {}
    BOOL IsJumpToSelected() const override { return FALSE; }
    CGrid_PFL_Analysis grid;
};

TEST_F(PersonFileFrameTest, TheAnalysisGridMarksPeriodsInTheShownPageAndReadsThemFromItsDocument)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "analysis_grid.pdb");
    ASSERT_NE(pFrame, nullptr);
    pFrame->SwitchView(4, TRUE, TRUE);
    Pump();
    auto* pShown = dynamic_cast<CTestPage*>(GetActiveFrameView(-2, -1));
    auto* pSignals = dynamic_cast<CTestPage*>(GetActiveFrameView(1, 0));
    ASSERT_NE(pShown, nullptr);
    ASSERT_NE(pSignals, nullptr);
    EXPECT_NE(pShown, pSignals);
    ASSERT_NE(pSignals->m_pPFLDocument, nullptr);
    CAnalyseHelper* pHelper = GetFrameViewAnalyseHelper(pSignals);
    EXPECT_EQ(pHelper, &pSignals->m_pPFLDocument->GetAnalyseHelper());
    // A window that is no page has neither.
    CGridPane pane;
    EXPECT_EQ(GetFrameViewAnalyseHelper(&pane), nullptr);

    // Periods of group 1, sub-group 0 in the document's helper.
    PeriodsTestTree tree;
    CMOPFL_SubGroupPeriodes* pSubGroup = PeriodsTestTree::AddSubGroup(tree.AddGroup(1), 0);
    for (int i = 0; i < 3; ++i)
        pSubGroup->AddPeriode(200 * i, 200 * i + 100, 200 * i + 199);
    pHelper->GetPeriodes().Build(tree.Root());

    CRect frame;
    pFrame->GetWindowRect(&frame);
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "Analyses bar", WS_POPUP | WS_VISIBLE,
                              CRect(frame.right - 360, frame.top + 80, frame.right - 20, frame.top + 380), MainFrame(),
                              0));
    ASSERT_TRUE(pane.grid.CreateGrid(WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), &pane, static_cast<UINT>(-1)));
    pane.grid.MoveWindow(0, 0, 340, 300);
    std::unique_ptr<CMOAnalyseModule> module = analysisgrid::MakeModule(1, 0);
    CGrid_PFL_Analysis& grid = pane.grid;
    grid.SetSheetNumber(1, TRUE);
    grid.SetNumberCols(1);
    grid.SetColWidth(0, 80);
    grid.SetNumberRows(4);
    grid.SetCellValue(-1, 0, module.get());
    grid.RedrawGrid();
    Pump();
    auto cellCentre = [&](long row) {
        CRect r;
        EXPECT_TRUE(grid.GetCellRect(0, row, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        return p;
    };

    CHeadlessDisplay::MoveTo(cellCentre(1));
    Pump();
    CHeadlessDisplay::MoveTo(cellCentre(2));
    Pump();
    EXPECT_EQ(pShown->overlays, (std::vector<std::vector<int>>{{1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 2, 0}}));
    EXPECT_EQ(pShown->overlayDCs, 3);
    EXPECT_TRUE(pSignals->overlays.empty());

    // The double click tells the frame's pages the stroke and its record.
    m_heard.Clear();
    CHeadlessDisplay::DoubleClickAt(cellCentre(2));
    Pump();
    ASSERT_FALSE(m_heard.codes.empty());
    const auto it = std::find(m_heard.codes.begin(), m_heard.codes.end(), UPD_GOTO_STROKE);
    ASSERT_NE(it, m_heard.codes.end());
    const auto n = static_cast<size_t>(it - m_heard.codes.begin());
    EXPECT_EQ(m_heard.values1[n], 2);
    EXPECT_EQ(m_heard.values2[n], reinterpret_cast<INT_PTR>(pHelper->GetPeriodes().GetPeriode(1, 0, 2)));
    pane.DestroyWindow();
}

}  // namespace
