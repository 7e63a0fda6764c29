// The grid kit driven headless: cells through GetCell/SetCell, rows in
// and out, selection, scrolling by keys, the paint guard, editing, the
// drop list, the colour popup, sheets and tabs, best fit, and a picture of
// every cell type.

#include "platform/afx/grid/CCJColorPopup.h"
#include "platform/afx/grid/CUGButtonType.h"
#include "platform/afx/grid/CUGCtrl.h"
#include "platform/afx/grid/CUGDropListType.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/afx/grid/CUGSpinButtonType.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Windows.h"
#include "tests/support/DroppedComboList.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParentTest;

constexpr int kGridId = 77;

// A grid that writes down the notifications the tests look at.
class CLogGrid : public CUGCtrl {
public:
    // Entries stand in the order the notices came, as "row 3>6" or "pick three". MakeGrid empties
    // the list after filling the grid, so a test can compare the whole list with what it did
    // itself.
    std::vector<std::string> log;
    int paints = 0;
    // The cell text when the drop-list notice came.
    CString textAtPick;
    // While TRUE, OnEditFinish answers FALSE whether the edit was finished or cancelled. A
    // finished edit then leaves the editor open.
    BOOL refuseEdit = FALSE;

    void DrawGrid(CDC* dc) override
    {
        // Counts grid draws, not cell changes. Tests set it back to zero before the step they
        // measure, because creating and filling the grid draws too.
        ++paints;
        CUGCtrl::DrawGrid(dc);
    }
    void OnRowChange(long oldrow, long newrow) override
    {
        log.push_back("row " + std::to_string(oldrow) + ">" + std::to_string(newrow));
    }
    void OnDropListSelected(int col, long row, CString text) override
    {
        // The cell is read inside the notice itself, so the saved text shows whether the pick had
        // been stored by then. Reading it after the click could not tell the two orders apart.
        textAtPick = QuickGetText(col, row);
        log.push_back("pick " + text.str());
    }
    int OnEditStart(int col, long, CWnd**) override
    {
        log.push_back("editstart " + std::to_string(col));
        // Column 1 refuses every editor. The log entry is written first, so a refused attempt
        // still shows up as "editstart 1".
        return col != 1;
    }
    int OnEditFinish(int, long, CWnd*, LPCTSTR string, BOOL cancel) override
    {
        log.push_back(std::string(cancel ? "cancel " : "finish ") + string);
        return !refuseEdit;
    }
    void OnTabSelected(long ID, int flag) override
    {
        log.push_back("tab " + std::to_string(ID));
        // The base still handles the notice; this override only adds a log entry.
        CUGCtrl::OnTabSelected(ID, flag);
    }
    void OnMouseMove(int col, long row, POINT*, UINT, BOOL) override
    {
        // Moves overwrite these two fields instead of going to the log. A click moves the pointer
        // as well, and extra entries would upset the tests that compare the whole log.
        lastMoveCol = col;
        lastMoveRow = row;
    }
    int lastMoveCol = 0;
    long lastMoveRow = 0;
};

// Holds one grid at a time as a child of the recording parent window. Tests reach it through
// MakeGrid, and the helpers below read grid_, so MakeGrid must run before CellCentre.
class CUGCtrlTest : public RecordingParentTest {
protected:
    void TearDown() override
    {
        // The grid is a child of parent_, so it goes first, while the base fixture still has its
        // window and display.
        grid_.reset();
        RecordingParentTest::TearDown();
    }

    // Fills each cell with its own "column:row", so cell (1, 2) reads "1:2" and a moved cell can
    // be recognised by its text. The reference is good until the next MakeGrid or TearDown, as
    // either one destroys the grid.
    CLogGrid& MakeGrid(int cols, long rows, RECT rect = RECT{10, 10, 410, 310})
    {
        // A second call in the same test deletes the former grid here, before the new window is
        // created under the same id.
        grid_ = std::make_unique<CLogGrid>();
        EXPECT_TRUE(grid_->CreateGrid(WS_VISIBLE | WS_BORDER, rect, CWnd::FromHandle(parent_->hwnd), kGridId));
        grid_->SetNumberCols(cols);
        grid_->SetNumberRows(rows);
        // With rows at 0 nothing is filled. The key scrolling test uses that to add its ten
        // thousand rows later, without text.
        for (long r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid_->QuickSetText(c, r, (std::to_string(c) + ":" + std::to_string(r)).c_str());
        // Pending messages are handled before the log is cleared, so notices and paints caused by
        // the setup do not leak into the test.
        Pump();
        grid_->log.clear();
        return *grid_;
    }
    // GetCellRect answers in the grid's client coordinates, while the injected mouse wants screen
    // coordinates, hence the conversion. The result depends on the current scroll position and
    // sizes, so ask again after changing either.
    POINT CellCentre(int col, long row)
    {
        CRect r;
        EXPECT_TRUE(grid_->GetCellRect(col, row, &r));
        return Screen(grid_->m_hWnd, r.CenterPoint());
    }
    // Null when no list is open, which the tests use to check that a list has closed.
    HWND DroppedList() const { return testsupport::DroppedComboList(display_); }
    std::string Shot(const char* file) { return ScreenshotPathKeptOnFailure("CUGCtrlTest", file); }

    std::unique_ptr<CLogGrid> grid_;
};

TEST_F(CUGCtrlTest, EveryPropertyTravelsThroughGetCellAndSetCell)
{
    CLogGrid& grid = MakeGrid(3, 4);
    int dummy = 0;
    CUGCell cell;
    // The cell is read before it is changed, so the text "1:2" from MakeGrid goes back in with the
    // new properties and has to survive the trip.
    grid.GetCell(1, 2, &cell);
    cell.SetLabelText("a\nb");
    cell.SetAlignment(UG_ALIGNRIGHT | UG_ALIGNVCENTER);
    cell.SetTextColor(RGB(1, 2, 3));
    cell.SetBackColor(RGB(4, 5, 6));
    cell.SetHTextColor(RGB(7, 8, 9));
    cell.SetHBackColor(RGB(10, 11, 12));
    cell.SetCellType(UGCT_DROPLIST);
    cell.SetCellTypeEx(UGCT_DROPLISTHIDEBUTTON);
    cell.SetParam(reinterpret_cast<LONG_PTR>(&dummy));   // pointer-wide
    cell.SetReadOnly(TRUE);
    cell.SetCellKind(3);
    cell.SetCellExtra(0x00FFEEDD);
    grid.SetCell(1, 2, &cell);

    // A second, fresh cell object is read back, so the values must come from the grid and not from
    // the object they were set on.
    CUGCell back;
    grid.GetCell(1, 2, &back);
    EXPECT_STREQ(back.GetText(), "1:2");
    EXPECT_STREQ(back.GetLabelText(), "a\nb");
    EXPECT_EQ(back.GetAlignment(), UG_ALIGNRIGHT | UG_ALIGNVCENTER);
    EXPECT_EQ(back.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(back.GetBackColor(), RGB(4, 5, 6));
    EXPECT_EQ(back.GetHTextColor(), RGB(7, 8, 9));
    EXPECT_EQ(back.GetHBackColor(), RGB(10, 11, 12));
    EXPECT_EQ(back.GetCellType(), UGCT_DROPLIST);
    EXPECT_EQ(back.GetCellTypeEx(), UGCT_DROPLISTHIDEBUTTON);
    EXPECT_EQ(reinterpret_cast<int*>(back.GetParam()), &dummy);
    EXPECT_TRUE(back.GetReadOnly());
    EXPECT_EQ(back.GetCellKind(), 3);
    EXPECT_EQ(back.GetCellExtra(), 0x00FFEEDD);

    // A cell never marked: kind -1, extra 0; a new cell the same.
    grid.GetCell(0, 0, &back);
    EXPECT_EQ(back.GetCellKind(), -1);
    EXPECT_EQ(back.GetCellExtra(), 0);

    // Values: numbers, booleans and texts read as numbers.
    struct Case {
        const char* text;
        double number;
    };
    // In "1.234,5" the point groups thousands and the comma starts the decimals, giving 1234.5. In
    // "-3.5" the lone point is the decimal sign. Text that holds no number reads as 0.
    for (const Case c : {Case{"1", 1}, Case{"0", 0}, Case{"2", 2}, Case{"1.234,5", 1234.5}, Case{"-3.5", -3.5},
                         Case{"abc", 0}}) {
        SCOPED_TRACE(c.text);
        grid.QuickSetText(2, 0, c.text);
        grid.GetCell(2, 0, &back);
        EXPECT_DOUBLE_EQ(back.GetNumber(), c.number);
    }
    // Booleans and numbers end up as cell text: TRUE reads back as "1" and 2.5 as "2.5".
    grid.QuickSetBool(2, 1, TRUE);
    EXPECT_STREQ(grid.QuickGetText(2, 1), "1");
    grid.QuickSetNumber(2, 1, 2.5);
    EXPECT_STREQ(grid.QuickGetText(2, 1), "2.5");

    // Column defaults lie under the stored cell; OnGetCell comes last.
    CUGCell def;
    grid.GetColDefault(0, &def);
    def.SetAlignment(UG_ALIGNCENTER);
    def.SetBackColor(RGB(200, 0, 0));
    // Cell (0, 1) has only its text set, so alignment and red come through from the column. Cell
    // (0, 3) has a back colour of its own, and that green covers the column's red.
    grid.SetColDefault(0, &def);
    grid.QuickSetBackColor(0, 3, RGB(0, 200, 0));
    CUGCell shown;
    grid.GetCellIndirect(0, 1, &shown);
    EXPECT_EQ(shown.GetAlignment(), UG_ALIGNCENTER);
    EXPECT_EQ(shown.GetBackColor(), RGB(200, 0, 0));
    grid.GetCellIndirect(0, 3, &shown);
    EXPECT_EQ(shown.GetBackColor(), RGB(0, 200, 0));

    // Outside the grid nothing is stored.
    EXPECT_EQ(grid.QuickSetText(3, 0, "x"), UG_ERROR);
    // With 3 columns and 4 rows the last valid indexes are 2 and 3, so 3 and 4 are each one past
    // the end. Column -2 fails because the side heading has just the one column, -1.
    EXPECT_EQ(grid.QuickSetText(0, 4, "x"), UG_ERROR);
    EXPECT_EQ(grid.QuickSetText(-2, 0, "x"), UG_ERROR);
    // Headings: row -1 and column -1.
    EXPECT_EQ(grid.QuickSetText(1, -1, "Name"), UG_SUCCESS);
    EXPECT_EQ(grid.QuickSetText(-1, 2, "3"), UG_SUCCESS);
    EXPECT_STREQ(grid.QuickGetText(1, -1), "Name");
    EXPECT_STREQ(grid.QuickGetText(-1, 2), "3");
}

TEST_F(CUGCtrlTest, RowsGoInAndOutWithTheirCells)
{
    // The expected column 0 also gives the expected row count, so each case states its result
    // once. An empty string stands for a newly added row.
    struct Case {
        const char* name;
        void (*op)(CUGCtrl&);
        std::vector<std::string> column0;
    };
    // InsertRow(3) on three rows is allowed and acts like an append, whereas DeleteRow(3) is out
    // of range, returns UG_ERROR and leaves the rows alone. Insert accepts one index more than
    // delete does.
    const Case cases[] = {
        {"append", [](CUGCtrl& g) { g.AppendRow(); }, {"0:0", "0:1", "0:2", ""}},
        {"insert at 1", [](CUGCtrl& g) { g.InsertRow(1); }, {"0:0", "", "0:1", "0:2"}},
        {"insert at end", [](CUGCtrl& g) { g.InsertRow(3); }, {"0:0", "0:1", "0:2", ""}},
        {"delete 0", [](CUGCtrl& g) { g.DeleteRow(0); }, {"0:1", "0:2"}},
        {"delete last", [](CUGCtrl& g) { g.DeleteRow(2); }, {"0:0", "0:1"}},
        {"delete out of range", [](CUGCtrl& g) { EXPECT_EQ(g.DeleteRow(3), UG_ERROR); }, {"0:0", "0:1", "0:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new 2 by 3 grid, so no case sees the rows of the one before.
        CLogGrid& grid = MakeGrid(2, 3);
        c.op(grid);
        // This has to stop the test on a mismatch, because the loop below uses the row number as
        // an index into column0.
        ASSERT_EQ(grid.GetNumberRows(), static_cast<long>(c.column0.size()));
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            EXPECT_EQ(std::string(grid.QuickGetText(0, r)), c.column0[static_cast<size_t>(r)]) << r;
    }
}

TEST_F(CUGCtrlTest, SelectionCountsAndTheCurrentCell)
{
    CLogGrid& grid = MakeGrid(3, 30);
    grid.SetMultiSelectMode(UG_MULTISELECT_CELL);
    grid.SetHighlightRow(TRUE);
    // Two rows selected: both report selected in column 0.
    grid.SelectRange(0, 2, 2, 2);
    grid.SelectRange(0, 5, 2, 5);
    int count = 0;
    // All 30 rows are counted, so a row selected by mistake would fail the test as well as a
    // missing one.
    for (long r = 0; r < grid.GetNumberRows(); ++r)
        count += grid.IsSelected(0, r) ? 1 : 0;
    EXPECT_EQ(count, 2);
    grid.ClearSelections();
    EXPECT_FALSE(grid.IsSelected(0, 2));

    // A click selects the whole row; Ctrl adds one, Shift extends.
    Click(CellCentre(1, 3));
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    EXPECT_TRUE(grid.IsSelected(0, 3));
    EXPECT_TRUE(grid.IsSelected(2, 3));
    // Ctrl is pressed and released by hand around the click. If it stayed down, the Shift and Down
    // step that follows would arrive with both keys held.
    user::InjectKey(VK_CONTROL, true);
    Click(CellCentre(1, 6));
    user::InjectKey(VK_CONTROL, false);
    EXPECT_TRUE(grid.IsSelected(0, 3));
    EXPECT_TRUE(grid.IsSelected(0, 6));
    EXPECT_FALSE(grid.IsSelected(0, 4));
    // The current row is 6 after the Ctrl click, so Shift and Down extends the selection from 6 to
    // 7. Row 3 stays selected, as the enumeration further down shows.
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_TRUE(grid.IsSelected(0, 7));
    EXPECT_TRUE(grid.IsSelected(0, 6));
    // The two SelectRange calls left no entry: the first row change starts from -1, so selecting a
    // range does not move the current cell.
    EXPECT_EQ(grid.log, (std::vector<std::string>{"row -1>3", "row 3>6", "row 6>7"}));

    // Enumerating selected cells walks them row by row.
    int col = 0;
    long row = 0;
    std::vector<long> rows;
    // The walk ends when the return value is no longer UG_SUCCESS. It visits the selected cells of
    // every column, so keeping just column 0 gives one entry for each row.
    for (int r = grid.EnumFirstSelected(&col, &row); r == UG_SUCCESS; r = grid.EnumNextSelected(&col, &row))
        if (col == 0)
            rows.push_back(row);
    EXPECT_EQ(rows, (std::vector<long>{3, 6, 7}));

    // No current cell at all.
    grid.ClearCurrentCell();
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    EXPECT_EQ(grid.GetCurrentCol(), -1);
    EXPECT_EQ(grid.m_GI->m_lastRow, -1);

    // Single selection: only the current cell (its row when highlighted).
    grid.SetMultiSelectMode(UG_MULTISELECT_OFF);
    // Going to row 9 replaces the earlier selection, so row 7 no longer counts. Column 0 reports
    // selected although the current cell is in column 1, because row highlighting is on.
    grid.GotoCell(1, 9);
    EXPECT_TRUE(grid.IsSelected(0, 9));
    EXPECT_FALSE(grid.IsSelected(0, 7));
}

TEST_F(CUGCtrlTest, TopRowLeftColumnAndTheCellUnderAPoint)
{
    CLogGrid& grid = MakeGrid(12, 200);
    grid.SetTopRow(5);
    grid.GotoRow(20);
    EXPECT_EQ(grid.GetCurrentRow(), 20);
    // Row 20 was below the page: the grid scrolled just enough.
    EXPECT_GE(grid.GetBottomRow(), 20);
    EXPECT_GT(grid.GetTopRow(), 5);
    grid.SetTopRow(5);
    // Row 7 is already in view when the top row is 5, so going there must not scroll.
    grid.GotoRow(7);
    EXPECT_EQ(grid.GetTopRow(), 5);
    grid.SetLeftCol(3);
    EXPECT_EQ(grid.GetLeftCol(), 3);
    int col = 0;
    long row = 0;
    CRect r;
    ASSERT_TRUE(grid.GetCellRect(4, 6, &r));
    // Two pixels inside the corner is enough to be clearly in the cell. The answer must be 4 and 6
    // although the grid starts at column 3 and row 5, so the scroll offset has to be counted in.
    ASSERT_EQ(grid.GetCellFromPoint(r.left + 2, r.top + 2, &col, &row), UG_SUCCESS);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 6);
    // Headings answer with negative numbers.
    ASSERT_EQ(grid.GetCellFromPoint(r.left + 2, 3, &col, &row), UG_SUCCESS);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, -1);
    // The other way round: x = 3 lies in the side heading while y is still that of row 6, so only
    // the column turns negative.
    ASSERT_EQ(grid.GetCellFromPoint(3, r.top + 2, &col, &row), UG_SUCCESS);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, 6);
    // Off the cells: the mouse notification says -10000.
    CHeadlessDisplay::MoveTo(Screen(grid.m_hWnd, POINT{r.left + 2, r.top + 2}));
    Pump();
    EXPECT_EQ(grid.lastMoveCol, 4);
    // The point (3, 3) is the corner where the two headings meet. It belongs to no cell, so both
    // numbers must be UG_NOCELL.
    CHeadlessDisplay::MoveTo(Screen(grid.m_hWnd, POINT{3, 3}));
    Pump();
    EXPECT_EQ(grid.lastMoveCol, UG_NOCELL);
    EXPECT_EQ(grid.lastMoveRow, UG_NOCELL);
}

TEST_F(CUGCtrlTest, ACellsTipComesAfterTheDelayOnlyWhileThePointerStaysOnTheCells)
{
    CLogGrid& grid = MakeGrid(2, 3);
    grid.EnableCellToolTips(TRUE);
    CRect last;
    // The rectangle of the last cell of the 2 by 3 grid; a point 20 pixels beyond its lower right
    // corner is still inside the grid window but on no cell.
    ASSERT_TRUE(grid.GetCellRect(1, 2, &last));
    CHeadlessDisplay::MoveTo(CellCentre(0, 1));
    Pump();
    Advance(600);
    EXPECT_STREQ(grid.GetShownToolTip(), "0:1");
    // Off the cells inside the grid, before a tip came: none comes later.
    CHeadlessDisplay::MoveTo(CellCentre(1, 0));
    // Entering another cell takes the old tip away at once and starts a new wait, which the next
    // move has to cut short.
    Pump();
    EXPECT_STREQ(grid.GetShownToolTip(), "");
    CHeadlessDisplay::MoveTo(Screen(grid.m_hWnd, POINT{last.right + 20, last.bottom + 20}));
    Pump();
    // The wait begun on cell (1, 0) would have run out by now, so an empty tip shows that leaving
    // the cells cancelled it.
    Advance(600);
    EXPECT_STREQ(grid.GetShownToolTip(), "");
    // Up, then the pointer goes to another program: the tip goes with it.
    CHeadlessDisplay::MoveTo(CellCentre(0, 2));
    Pump();
    Advance(600);
    EXPECT_STREQ(grid.GetShownToolTip(), "0:2");
    user::InjectMouseLeave();
    Pump();
    EXPECT_STREQ(grid.GetShownToolTip(), "");
    // Time goes on after the pointer has left, to show that the tip does not come back by itself.
    Advance(600);
    EXPECT_STREQ(grid.GetShownToolTip(), "");
}

TEST_F(CUGCtrlTest, TenThousandRowsScrollByKeys)
{
    CLogGrid& grid = MakeGrid(8, 0);
    {
        // The guard sits in a block of its own so that it ends before the keys are sent. If it
        // lived on, the paints counted below would be held back.
        CUGPaintGuard guard(grid);
        grid.SetNumberRows(10000);
    }
    grid.SetFocus();
    grid.GotoCell(0, 0);
    Pump();
    const long page = grid.GetBottomRow() - grid.GetTopRow();
    ASSERT_GT(page, 3);
    // A page step moves the top row and the current row in one paint, and
    // the scroll bar follows.
    for (const UINT key : {VK_NEXT, VK_NEXT, VK_PRIOR}) {
        // Two pages down and one up leave the grid about one page from the top, which is why the
        // current row and the top row are both above 0 after the loop.
        grid.paints = 0;
        Key(key);
        EXPECT_EQ(grid.paints, 1) << key;
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_POS;
        ::GetScrollInfo(::GetDlgItem(grid.m_hWnd, 0x7F01), SB_CTL, &si);
        // The scroll bar is a child control of the grid, so it is looked up by its id and read
        // with SB_CTL. Its position is the top row, not the current row.
        EXPECT_EQ(si.nPos, grid.GetTopRow()) << key;
    }
    EXPECT_GT(grid.GetCurrentRow(), 0);
    EXPECT_GT(grid.GetTopRow(), 0);
    // Ctrl and End goes to the last cell in both directions: 10000 rows give row 9999, and 8
    // columns give column 7.
    Key(VK_END, {VK_CONTROL});
    EXPECT_EQ(grid.GetCurrentRow(), 9999);
    EXPECT_EQ(grid.GetCurrentCol(), 7);
    EXPECT_LE(grid.GetTopRow(), 9999);
    EXPECT_EQ(grid.GetBottomRow(), 9999);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    ::GetScrollInfo(::GetDlgItem(grid.m_hWnd, 0x7F01), SB_CTL, &si);
    EXPECT_EQ(si.nPos, grid.GetTopRow());
    Key(VK_UP);
    EXPECT_EQ(grid.GetCurrentRow(), 9998);
    Key(VK_HOME, {VK_CONTROL});
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    EXPECT_EQ(grid.GetTopRow(), 0);
}

TEST_F(CUGCtrlTest, ThePaintGuardPaintsOnceForAFillOfAThousandRows)
{
    struct Case {
        bool guarded;
        bool removeFirst;
    };
    // The grid starts with 5 rows and the fill adds 1000. That makes 1005, or 1000 when the guard
    // is told to remove the old rows first.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.guarded);
        CLogGrid& grid = MakeGrid(3, 5);
        // MakeGrid has already painted, so the count starts again here.
        grid.paints = 0;
        // The fill asks for a redraw after every row on purpose. Without a guard each request
        // paints; with one, all thousand must come down to a single paint.
        auto fill = [&] {
            for (int i = 0; i < 1000; ++i) {
                grid.AppendRow();
                grid.QuickSetText(0, grid.GetNumberRows() - 1, "x");
                grid.RedrawAll();
            }
        };
        if (c.guarded) {
            // The guard's block closes straight after the fill, so its end comes before the paints
            // are counted.
            CUGPaintGuard guard(grid, c.removeFirst);
            fill();
        } else {
            fill();
        }
        Pump();
        EXPECT_EQ(grid.GetNumberRows(), c.removeFirst ? 1000 : 1005);
        if (c.guarded)
            EXPECT_EQ(grid.paints, 1);
        else
            EXPECT_GE(grid.paints, 1000);   // every redraw paints at once
    }
}

TEST_F(CUGCtrlTest, EditStartsFinishesCancelsAndRespectsRefusals)
{
    CLogGrid& grid = MakeGrid(3, 5);
    grid.SetFocus();
    grid.GotoCell(0, 2);
    // Typing goes through OnCharDown; the kit opens an editor on StartEdit.
    ASSERT_EQ(grid.StartEdit('7'), UG_SUCCESS);
    ASSERT_TRUE(grid.IsEditing());
    // The character given to StartEdit is already in the editor, so typing 5 after '7' makes "75".
    Type("5");
    Key(VK_RETURN);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_STREQ(grid.QuickGetText(0, 2), "75");
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);

    // Escape keeps the old text (the editor opens with it all selected).
    ASSERT_EQ(grid.StartEdit(), UG_SUCCESS);
    // The whole text is selected on opening, so "zz" replaces "75" instead of following it. That
    // is why the log says "cancel zz".
    Type("zz");
    Key(VK_ESCAPE);
    EXPECT_STREQ(grid.QuickGetText(0, 2), "75");

    // OnEditStart refuses column 1.
    EXPECT_EQ(grid.StartEdit(1, 2, 0), UG_ERROR);
    EXPECT_FALSE(grid.IsEditing());

    // A refused text keeps the editor open; EditCancel closes it.
    grid.refuseEdit = TRUE;
    // The cell is named directly here, and the current cell stays where it was: the log shows no
    // row change to 3.
    ASSERT_EQ(grid.StartEdit(2, 3, 0), UG_SUCCESS);
    Type("9");
    Key(VK_RETURN);
    EXPECT_TRUE(grid.IsEditing());
    // The grid still refuses here, and OnEditFinish is asked once more and answers FALSE. For a
    // cancel that answer does not hold the editor open.
    EXPECT_EQ(grid.EditCancel(), UG_SUCCESS);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_STREQ(grid.QuickGetText(2, 3), "2:3");
    // The refused column 1 leaves an "editstart" with no finish or cancel after it. The last edit
    // has both: "finish 9", which was refused, and then "cancel 9".
    EXPECT_EQ(grid.log, (std::vector<std::string>{"row -1>2", "editstart 0", "finish 75", "editstart 0", "cancel zz",
                                                  "editstart 1", "editstart 2", "finish 9", "cancel 9"}));

    // Read-only cells never open.
    grid.QuickSetReadOnly(0, 4, TRUE);
    EXPECT_EQ(grid.StartEdit(0, 4, 0), UG_ERROR);
}

TEST_F(CUGCtrlTest, ADropListCellStoresThePickBeforeTellingTheGrid)
{
    CLogGrid& grid = MakeGrid(3, 5);
    grid.QuickSetCellType(1, 2, UGCT_DROPLIST);
    grid.QuickSetCellTypeEx(1, 2, UGCT_DROPLISTHIDEBUTTON);
    // The choices are the lines of the label text, while the cell text is the chosen value.
    grid.QuickSetLabelText(1, 2, "one\ntwo\nthree");
    grid.QuickSetText(1, 2, "one");
    Pump();
    // With the button hidden, a click in the middle of the cell opens the list. With the button
    // shown, further down, the click has to land on the button.
    Click(CellCentre(1, 2));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT item{};
    // Index 2 is the third line, "three". The rectangle comes back in the list's own client
    // coordinates, so the click is converted through the list window and not through the grid.
    ASSERT_NE(::SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    Click(Screen(list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
    EXPECT_EQ(DroppedList(), nullptr);
    EXPECT_STREQ(grid.QuickGetText(1, 2), "three");
    EXPECT_EQ(grid.textAtPick, "three");
    ASSERT_FALSE(grid.log.empty());
    // Only the last entry is compared, because the click also made the cell current and that may
    // log a row change first.
    EXPECT_EQ(grid.log.back(), "pick three");

    // With its button: a click beside it only makes the cell current.
    grid.QuickSetCellTypeEx(1, 2, 0);
    grid.log.clear();
    CRect r;
    grid.GetCellRect(1, 2, &r);
    // Four pixels from the left edge is well away from the button, and six from the right edge is
    // on it. Both clicks are in the same cell, so the position alone decides whether the list
    // opens.
    Click(Screen(grid.m_hWnd, POINT{r.left + 4, r.CenterPoint().y}));
    EXPECT_EQ(DroppedList(), nullptr);
    Click(Screen(grid.m_hWnd, POINT{r.right - 6, r.CenterPoint().y}));
    EXPECT_NE(DroppedList(), nullptr);
    // Escape closes the list without a pick, so the cell keeps "three".
    Key(VK_ESCAPE);
    EXPECT_EQ(DroppedList(), nullptr);
    EXPECT_STREQ(grid.QuickGetText(1, 2), "three");
}

// The colour popup's owner: what it was told.
class CPopupOwner : public CWnd {
public:
    // Each answer is the message with its wParam, which carries the colour. Keeping them all lets
    // the test check that exactly one came.
    std::vector<std::pair<UINT, WPARAM>> answers;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CPN_SELENDOK || message == CPN_SELENDCANCEL)
            answers.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(CUGCtrlTest, TheColourPopupAnswersItsOwner)
{
    CPopupOwner owner;
    // The popup answers by sending messages, so its owner must be a real window.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent_->hwnd,
                               nullptr));
    struct Case {
        const char* name;
        UINT message;
        COLORREF color;
    };
    // The popup opens on RGB(1, 2, 3), and Escape must give that colour back. "Def" must give the
    // default colour passed to Open, RGB(9, 9, 9), and a swatch its palette entry.
    const Case cases[] = {
        {"swatch 16", CPN_SELENDOK, CCJColorPopup::Palette()[16]},
        {"Def", CPN_SELENDOK, RGB(9, 9, 9)},
        {"Escape", CPN_SELENDCANCEL, RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.answers.clear();
        CCJColorPopup* popup = CCJColorPopup::Open(CPoint(150, 150), RGB(1, 2, 3), &owner, "Def", "Custom", RGB(9, 9, 9));
        ASSERT_NE(popup, nullptr);
        // The handle is copied before any input, since the choice closes the popup. The final
        // IsWindow check then needs nothing from the popup object.
        const HWND hwnd = popup->m_hWnd;
        Pump();
        if (std::string(c.name) == "Escape")
            Key(VK_ESCAPE);
        else
            Click(Screen(hwnd, (std::string(c.name) == "Def" ? CCJColorPopup::DefaultRect()
                                                             : CCJColorPopup::SwatchRect(16))
                                   .CenterPoint()));
        ASSERT_EQ(owner.answers.size(), 1u);
        EXPECT_EQ(owner.answers[0].first, c.message);
        EXPECT_EQ(owner.answers[0].second, c.color);
        EXPECT_FALSE(::IsWindow(hwnd));
    }
    EXPECT_EQ(CPN_SELENDOK, 0x7ECu);
    EXPECT_EQ(CPN_SELENDCANCEL, 0x7EDu);
}

TEST_F(CUGCtrlTest, SheetsKeepTheirOwnRowsAndTheTabsSwitchThem)
{
    CLogGrid& grid = MakeGrid(2, 3);
    grid.SetNumberSheets(3);
    grid.AddTab("First", 0);
    grid.AddTab("Second", 1);
    grid.AddTab("Third", 2);
    grid.SetTabWidth(300);
    // Rows and columns go to whichever sheet is current, so each one is selected before it is
    // sized. Sheet 1 gets 10 rows and sheet 2 gets 20, while sheet 0 keeps its three.
    for (int s = 1; s < 3; ++s) {
        grid.SetSheetNumber(s);
        grid.SetNumberCols(1);
        grid.SetNumberRows(s * 10);
    }
    grid.SetSheetNumber(0);
    EXPECT_EQ(grid.GetNumberRows(), 3);
    EXPECT_STREQ(grid.QuickGetText(1, 1), "1:1");
    grid.SetSheetNumber(2);
    EXPECT_EQ(grid.GetNumberRows(), 20);
    // Sheet 2 has a single column, so column 1 does not exist there. Reading it gives an empty
    // text and not the "1:1" of sheet 0.
    EXPECT_STREQ(grid.QuickGetText(1, 1), "");

    // RemoveAllRows empties every sheet and keeps the current one.
    grid.RemoveAllRows();
    EXPECT_EQ(grid.GetSheetNumber(), 2);
    for (int s = 0; s < 3; ++s) {
        grid.SetSheetNumber(s);
        EXPECT_EQ(grid.GetNumberRows(), 0) << s;
    }

    // A click on the second tab selects it.
    grid.SetSheetNumber(0);
    grid.SetCurrentTab(0);
    Pump();
    CClientDC dc(&grid);
    CRect client;
    grid.GetClientRect(&client);
    const int barTop = client.bottom - 18;
    // The tab rectangles are worked out with the grid's own font and the same 300 pixels set as
    // tab width above, in a bar taken as the bottom 18 pixels of the client area. A change to any
    // of these moves the click target.
    const std::vector<CRect> tabs =
        grid.GetTabs().TabRects(&dc, grid.GetDefFont(), CRect(0, barTop, 300, client.bottom));
    ASSERT_EQ(tabs.size(), 3u);
    Click(Screen(grid.m_hWnd, tabs[1].CenterPoint()));
    // Only the click is in the log; setting the sheet and the tab from code earlier did not send
    // this notice.
    EXPECT_EQ(grid.log, (std::vector<std::string>{"tab 1"}));
    EXPECT_EQ(grid.GetSheetNumber(), 1);
    EXPECT_EQ(grid.GetTabs().GetCurrent(), 1);
    EXPECT_EQ(grid.ChangeTabLabel(1, "Renamed"), UG_SUCCESS);
    EXPECT_EQ(grid.GetTabs().At(1).label, "Renamed");
}

TEST_F(CUGCtrlTest, BestFitWidensColumnsAndMultiLineCellsAskForMoreHeight)
{
    CLogGrid& grid = MakeGrid(3, 4);
    // The column starts far too narrow for its text, so the width checked below can only come from
    // BestFit.
    grid.SetColWidth(1, 20);
    grid.QuickSetText(1, 2, "a much longer text than the rest");
    EXPECT_EQ(grid.BestFit(1, 1, 0, 0), UG_SUCCESS);
    EXPECT_GT(grid.GetColWidth(1), 120);
    // Column 0 lies outside the range 1 to 1 and must keep the width it had.
    EXPECT_EQ(grid.GetColWidth(0), 75);
    // A failed call answers with the number of the argument at fault: 1 for a first column of -2,
    // 2 for a last column of 3 when the highest is 2, and 3 when the first column lies after the
    // last.
    EXPECT_EQ(grid.BestFit(-2, 1, 0, 0), 1);
    EXPECT_EQ(grid.BestFit(0, 3, 0, 0), 2);
    EXPECT_EQ(grid.BestFit(2, 1, 0, 0), 3);

    // The height a cell asks for: one line, or three.
    grid.QuickSetText(0, 1, "one\ntwo\nthree");
    CClientDC dc(&grid);
    CUGCell single;
    CUGCell multi;
    grid.GetCellIndirect(0, 0, &single);
    grid.GetCellIndirect(0, 1, &multi);
    // The width goes in as the column's own and the height as 0, so the height compared below is
    // the one GetBestSize puts there.
    CSize a(grid.GetColWidth(0), 0);
    CSize b(grid.GetColWidth(0), 0);
    grid.GetCellType(single.GetCellType())->GetBestSize(&dc, &a, &single);
    grid.GetCellType(multi.GetCellType())->GetBestSize(&dc, &b, &multi);
    EXPECT_LE(a.cy, grid.GetDefRowHeight());
    // The bound takes 4 pixels off the single-line height before multiplying. If one line asked
    // for 18, three lines would have to ask for at least 42.
    EXPECT_GE(b.cy, 3 * (a.cy - 4));
}

TEST_F(CUGCtrlTest, HeadingsColumnAndRowSizes)
{
    CLogGrid& grid = MakeGrid(3, 4);
    grid.SetTH_NumberRows(2);
    grid.SetTH_Height(36);
    // The heading height is a total shared by its rows: 36 over 2 rows is 18 each.
    EXPECT_EQ(grid.GetRowHeight(-1), 18);
    EXPECT_EQ(grid.GetRowHeight(-2), 18);
    EXPECT_EQ(grid.GetTH_Height(), 36);
    grid.SetSH_NumberCols(1);
    grid.SetSH_Width(24);
    EXPECT_EQ(grid.GetColWidth(-1), 24);
    // With one heading column, its width is also the whole side heading's width, so setting either
    // one changes the other.
    grid.SetColWidth(-1, 40);
    EXPECT_EQ(grid.GetSH_Width(), 40);
    grid.SetSH_NumberCols(0);
    EXPECT_EQ(grid.GetSH_Width(), 0);
    grid.SetDefRowHeight(25);
    EXPECT_EQ(grid.GetRowHeight(2), 25);
    // A height set on one row beats the default for that row alone, so row 3 stays at 25.
    grid.SetRowHeight(2, 60);
    EXPECT_EQ(grid.GetRowHeight(2), 60);
    EXPECT_EQ(grid.GetRowHeight(3), 25);
    CRect r0;
    CRect r2;
    grid.GetCellRect(0, 0, &r0);
    grid.GetCellRect(0, 2, &r2);
    EXPECT_EQ(r0.top, 36);
    EXPECT_EQ(r0.left, 0);
    // The top heading takes 36 and rows 0 and 1 take the default 25 each, so row 2 starts at 86.
    // Its own height of 60 does not affect where it starts.
    EXPECT_EQ(r2.top, 36 + 25 + 25);
    EXPECT_EQ(r2.Height(), 60);
}

TEST_F(CUGCtrlTest, EveryCellTypeDrawn)
{
    CLogGrid& grid = MakeGrid(4, 6, RECT{0, 0, 420, 200});
    CUGButtonType button;
    CUGSpinButtonType spin;
    // AddCellType registers the object itself and returns the number that cells then use as their
    // type. GetCellType gives back the same address.
    const long buttonIndex = grid.AddCellType(&button);
    const long spinIndex = grid.AddCellType(&spin);
    EXPECT_EQ(grid.GetCellType(buttonIndex), &button);
    grid.EnableExcelBorders(TRUE);
    grid.QuickSetText(0, -1, "Text");
    grid.QuickSetText(1, -1, "List");
    grid.QuickSetText(2, -1, "Button");
    grid.QuickSetText(3, -1, "Spin");
    for (long r = 0; r < 6; ++r)
        grid.QuickSetText(-1, r, std::to_string(r + 1).c_str());
    grid.QuickSetCellType(1, 0, UGCT_DROPLIST);
    grid.QuickSetLabelText(1, 0, "a\nb");
    grid.QuickSetText(1, 0, "choice");
    grid.QuickSetCellType(1, 1, UGCT_DROPLIST);
    grid.QuickSetCellTypeEx(1, 1, UGCT_DROPLISTHIDEBUTTON);
    grid.QuickSetText(1, 1, "no button");
    grid.QuickSetCellType(2, 0, buttonIndex);
    grid.QuickSetCellTypeEx(2, 0, UGCT_BUTTONNOFOCUS);
    grid.QuickSetBackColor(2, 0, RGB(255, 0, 0));
    // The text is emptied so that the pixel checked in the middle of the button is plain colour
    // and not part of a letter.
    grid.QuickSetText(2, 0, "");
    grid.QuickSetCellType(2, 1, buttonIndex);
    grid.QuickSetText(2, 1, "Press");
    grid.QuickSetCellType(3, 0, spinIndex);
    grid.QuickSetNumber(3, 0, 42);
    grid.QuickSetCellType(0, 3, UGCT_ARROW);
    grid.QuickSetCellTypeEx(0, 4, UGCT_ARROWDOUBLE);
    grid.QuickSetCellType(0, 4, UGCT_ARROW);
    grid.QuickSetAlignment(0, 2, UG_ALIGNRIGHT | UG_ALIGNVCENTER);
    grid.QuickSetTextColor(0, 5, RGB(0, 0, 255));
    grid.SetCurrentCellMode(UG_CELLMODE_HIGHLIGHT);
    grid.SetHighlightRow(TRUE);
    // Row 2 becomes the current row and is highlighted across its width, so cell (3, 2) can be
    // checked for the highlight colour although the current cell is (0, 2).
    grid.GotoCell(0, 2);
    Pump();
    const std::string path = Shot("celltypes.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The colour button shows its colour; the current row the highlight.
    CRect colour;
    grid.GetCellRect(2, 0, &colour);
    CRect current;
    grid.GetCellRect(3, 2, &current);
    // Cell rectangles count from the grid's client area, while the picture shows the parent
    // window. The grid sits at (0, 0) there, so its one-pixel border is the whole difference.
    const int border = 1;
    EXPECT_EQ(png.At(colour.CenterPoint().x + border, colour.CenterPoint().y + border), RGB(255, 0, 0));
    EXPECT_EQ(png.At(current.CenterPoint().x + border, current.CenterPoint().y + border),
              ::GetSysColor(COLOR_HIGHLIGHT));

    // A spin press steps the number.
    CRect spinRect;
    grid.GetCellRect(3, 0, &spinRect);
    spinRect.right -= 1;
    spinRect.bottom -= 1;
    Click(Screen(grid.m_hWnd, CUGSpinButtonType::UpButton(spinRect).CenterPoint()));
    // The cell was set to 42, and one press of the upper button stores 43 as its text.
    EXPECT_STREQ(grid.QuickGetText(3, 0), "43");
}

}  // namespace
