#pragma once
// The analysis grid as the analysis side view makes it, in a recording
// stand-in for that view on the headless display, with a look-up whose
// current page records the period marks it is asked to draw and whose
// analysis helper holds the periods a test gives it.

#include "controls/grid/analysis/CGrid_PFL_Analysis.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/CWinApp.h"
#include "session/CMOAnalyseModule.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CAnalyseHelper.h"
#include "session/analysis/CMOAM.h"
#include "tests/support/BroadcastRecording.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace analysisgrid {

// A module whose parameter names its group and sub-group.
class CGroupedParameter : public CMOAM {
public:
    CGroupedParameter(int nGroup, int nSubGroup)
    {
        m_nGroup = nGroup;
        m_nSubGroup = nSubGroup;
    }
};

inline std::unique_ptr<CMOAnalyseModule> MakeModule(int nGroup, int nSubGroup)
{
    auto module = std::make_unique<CMOAnalyseModule>();
    module->SetParameter(new CGroupedParameter(nGroup, nSubGroup));
    return module;
}

struct ContextMenuCall {
    int sheet;
    int col;
    long row;
};

class CRecordingBarView : public CWnd, public CAnalysisBarViewGridOwner {
public:
    void ShowGridContextMenu(int sheet, int col, long row, CPoint) override { menus.push_back({sheet, col, row}); }
    void OnGridTabSelected(long id, int flag) override { tabs.push_back({id, flag}); }
    BOOL IsJumpToSelected() const override { return jump; }

    std::vector<ContextMenuCall> menus;
    std::vector<std::pair<long, int>> tabs;
    BOOL jump = FALSE;
};

struct MarkCall {
    int group, subGroup, period, flag;
    bool operator==(const MarkCall&) const = default;
};

class CRecordingPageLookup : public CActiveFrameViewLookup {
public:
    CWnd* GetActiveFrameView(int nViewId, int nPane) override
    {
        asked.push_back({nViewId, nPane});
        return page.GetSafeHwnd() != nullptr ? &page : nullptr;
    }
    void HighlightPeriod(CWnd* pView, CDC* pDC, int nGroup, int nSubGroup, int nPeriod, int nFlag) override
    {
        EXPECT_EQ(pView, &page);
        EXPECT_NE(pDC, nullptr);
        marks.push_back({nGroup, nSubGroup, nPeriod, nFlag});
    }
    CAnalyseHelper* GetViewAnalyseHelper(CWnd* pView) override { return pView == &page ? &helper : nullptr; }

    CWnd page;
    CAnalyseHelper helper;
    std::vector<std::pair<int, int>> asked;
    std::vector<MarkCall> marks;
};

class AnalysisGridTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        ASSERT_TRUE(lookup_.page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE,
                                          CRect(620, 100, 900, 300), nullptr, 0));
        previous_ = CActiveFrameViewLookup::Set(&lookup_);
        SetBroadcastMainFrame(&broadcasts_);
        ASSERT_TRUE(view_.CreateEx(0, AfxRegisterWndClass(0), "analyses", WS_POPUP | WS_VISIBLE,
                                   CRect(100, 100, 600, 420), nullptr, 0));
        ASSERT_TRUE(grid_.CreateGrid(WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), &view_, static_cast<UINT>(-1)));
        grid_.SetUserSizingMode(0);
        grid_.MoveWindow(0, 0, 500, 320);
        ::SetActiveWindow(view_.m_hWnd);
        Pump();
    }
    void TearDown() override
    {
        SetBroadcastMainFrame(nullptr);
        CActiveFrameViewLookup::Set(previous_);
        HeadlessAfxTest::TearDown();
    }

    // Sheet 1 as the analysis table writer leaves it: a column per module
    // (two columns for module A), a row per period and the averages row.
    void FillPeriods(int rows = 5)
    {
        grid_.SetSheetNumber(1, TRUE);
        grid_.SetNumberCols(4);
        for (int c = 0; c < 4; ++c)
            grid_.SetColWidth(c, 60);
        grid_.SetNumberRows(rows);
        CMOAnalyseModule* byColumn[] = {moduleA_.get(), moduleA_.get(), moduleB_.get(), nullptr};
        for (UINT c = 0; c < 4; ++c)
            grid_.SetCellValue(-1, c, byColumn[c]);
        for (long r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c)
                grid_.QuickSetText(c, r, "1.0");
        grid_.RedrawGrid();
        Pump();
    }
    // Sheet 0 as the statistics writer leaves it: "Min", "Avr", "Max" and
    // a row per module (A, then B).
    void FillSummary(long rows)
    {
        grid_.SetSheetNumber(0, TRUE);
        grid_.SetNumberCols(3);
        for (int c = 0; c < 3; ++c)
            grid_.SetColWidth(c, 80);
        grid_.SetNumberRows(rows);
        CMOAnalyseModule* byRow[] = {moduleA_.get(), moduleB_.get()};
        for (long r = 0; r < rows && r < 2; ++r)
            grid_.SetRowData(r, byRow[r]);
        grid_.RedrawGrid();
        Pump();
    }
    POINT CellCentre(int col, long row)
    {
        CRect r;
        EXPECT_TRUE(grid_.GetCellRect(col, row, &r)) << col << ":" << row;
        return Screen(grid_.m_hWnd, r.CenterPoint());
    }
    void MoveTo(int col, long row)
    {
        CHeadlessDisplay::MoveTo(CellCentre(col, row));
        Pump();
    }
    // The cells of a row that are selected.
    std::vector<int> SelectedInRow(long row)
    {
        std::vector<int> cols;
        for (int c = 0; c < grid_.GetNumberCols(); ++c)
            if (grid_.IsSelected(c, row))
                cols.push_back(c);
        return cols;
    }
    std::vector<MarkCall> TakeMarks()
    {
        std::vector<MarkCall> marks;
        marks.swap(lookup_.marks);
        return marks;
    }
    bool GridHasCapture() const { return ::GetCapture() == grid_.m_hWnd; }

    std::unique_ptr<CMOAnalyseModule> moduleA_ = MakeModule(1, 0);
    std::unique_ptr<CMOAnalyseModule> moduleB_ = MakeModule(1, 1);
    CRecordingPageLookup lookup_;
    CActiveFrameViewLookup* previous_ = nullptr;
    testsupport::CRecordingReceiver broadcasts_;
    CRecordingBarView view_;
    CGrid_PFL_Analysis grid_;
};

}  // namespace analysisgrid
