#pragma once
// A program dialog made from a template with the grid's placeholder
// control (8400), on the headless display: the grid attaches from
// OnInitDialog with the usual options, as the dialogs do.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/CMorvexUCGrid.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace gridtest {

inline constexpr UINT kPlaceholderId = 8400;
inline constexpr UINT kOtherEditId = 1001;

// AttachToDialog's options.
struct AttachOptions {
    BOOL multiSelect = FALSE;
    BOOL highlightRow = TRUE;
    int currentCellMode = 2;
    BOOL userColumnSizing = TRUE;
    BOOL userRowSizing = FALSE;
    BOOL rowStateColors = TRUE;
};

// A dialog of cx x cy dialog units: the placeholder over most of it and
// an edit below, which takes the focus away from the grid.
inline DialogTemplate GridDialogTemplate(SHORT cx = 300, SHORT cy = 200)
{
    DialogTemplate t = testsupport::DialogFrame(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, cx, cy, "Grid");
    t.items.push_back(testsupport::Item("STATIC", "", kPlaceholderId, DWORD{WS_TABSTOP}, 4, 4, static_cast<SHORT>(cx - 8),
                                        static_cast<SHORT>(cy - 26)));
    t.items.push_back(testsupport::Item("EDIT", "", kOtherEditId, DWORD{WS_BORDER} | WS_TABSTOP, 4,
                                        static_cast<SHORT>(cy - 18), 60, 12));
    return t;
}

class CGridTestDialog : public CMorvexDialog {
public:
    CGridTestDialog(CMorvexUCGrid& grid, AttachOptions options)
        : CMorvexDialog(0, nullptr, FALSE), m_grid(grid), m_options(options)
    {
        SetPosition(20, 20);
    }

    BOOL OnInitDialog() override
    {
        CMorvexDialog::OnInitDialog();
        m_attached = m_grid.AttachToDialog(this, kPlaceholderId, m_options.multiSelect, m_options.highlightRow,
                                           m_options.currentCellMode, m_options.userColumnSizing,
                                           m_options.userRowSizing, m_options.rowStateColors, nullptr);
        return TRUE;
    }
    void OnOK() override {}
    void OnCancel() override {}

    BOOL m_attached = FALSE;

private:
    CMorvexUCGrid& m_grid;
    AttachOptions m_options;
};

class GridDialogTest : public testsupport::HeadlessAfxTest {
protected:
    void TearDown() override
    {
        if (dialog_ && dialog_->GetSafeHwnd() != nullptr)
            dialog_->DestroyWindow();
        dialog_.reset();
        HeadlessAfxTest::TearDown();
    }

    // Opens the dialog over the grid; the grid lives as long as the test.
    void Open(CMorvexUCGrid& grid, AttachOptions options = {}, const DialogTemplate& t = GridDialogTemplate())
    {
        dialog_ = std::make_unique<CGridTestDialog>(grid, options);
        ASSERT_TRUE(dialog_->CreateIndirect(t));
        ASSERT_TRUE(dialog_->m_attached);
        ::SetActiveWindow(dialog_->m_hWnd);
        Pump();
    }
    // Rows of text "c:r" through the dialog grid's own operations, in
    // columns 90 pixels wide.
    static void Fill(CMorvexUCGrid& grid, int cols, long rows)
    {
        grid.SetNumberCols(cols);
        // Every column shows in the dialog.
        for (int c = 0; c < cols; ++c)
            grid.SetColWidth(c, 90);
        for (long r = 0; r < rows; ++r) {
            const long row = grid.AppendEmptyRow();
            for (int c = 0; c < cols; ++c)
                grid.QuickSetText(c, row, (std::to_string(c) + ":" + std::to_string(r)).c_str());
        }
        grid.RedrawGrid();
        Pump();
    }
    static POINT CellCentre(CMorvexUCGrid& grid, int col, long row, int dx = 0)
    {
        CRect r;
        EXPECT_TRUE(grid.GetCellRect(col, row, &r));
        CPoint p = r.CenterPoint();
        p.x += dx;
        return Screen(grid.m_hWnd, p);
    }
    // A click with modifiers held.
    static void ClickWith(POINT screen, std::vector<int> held)
    {
        for (int m : held)
            user::InjectKey(m, true);
        Click(screen);
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            user::InjectKey(*it, false);
        Pump();
    }

    std::unique_ptr<CGridTestDialog> dialog_;
};

}  // namespace gridtest
