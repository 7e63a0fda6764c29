// The dialog grid in a program dialog on the headless display: column
// tables, rows with their states and items, moves, selection counts,
// sheets, row fitting, the row numbers, the grey bar of a greyed or
// unfocused grid, the special cells and the help context.

#include "controls/grid/CMorvexUCGrid.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using gridtest::AttachOptions;
using gridtest::GridDialogTest;

// Builds one record of a column table. An id of -1 names the side heading, and ids from 0 name the
// data columns. A width of -1 takes what the other columns leave, and a non-zero percent makes
// width a share of the free width instead of pixels.
CMorvexUCGridColumn Column(int id, const char* caption, int width, int percent, int alignment = UG_ALIGNLEFT)
{
    CMorvexUCGridColumn c{};
    c.id = id;
    // strncpy writes no terminator when the caption fills the space it is given. The last byte is
    // left out of the copy and is still zero from the initialisation above, so a long caption is
    // cut but always ends.
    std::strncpy(c.caption, caption, sizeof(c.caption) - 1);
    c.width = width;
    c.alignment = alignment;
    c.percent = percent;
    return c;
}

// A grid class as the tables are: its columns come from a table.
class CTableGrid : public CMorvexUCGrid {
public:
    std::vector<CMorvexUCGridColumn> table{Column(-1, "Nr.", 24, 0), Column(0, "Name", -1, 1)};
    BOOL reserveScrollBar = TRUE;
    int paints = 0;

    // Reads table and reserveScrollBar at the moment of the call, so a test must change both
    // before it has the columns defined again.
    void DefineColumns() override
    {
        DefineColumnsFromTable(-1, static_cast<int>(table.size()), table.data(), reserveScrollBar);
    }
    void DrawGrid(CDC* dc) override
    {
        ++paints;
        CMorvexUCGrid::DrawGrid(dc);
    }
};

// The tests share the set-up of the dialog fixture and one grid whose column table they can
// replace. A test calls Open on the grid before it fills or sizes it.
class CMorvexUCGridTest : public GridDialogTest {
protected:
    // The grid exactly width pixels wide, its columns defined again.
    void Resize(int width, int height = 200)
    {
        CRect r;
        grid_.GetWindowRect(&r);
        // MoveWindow places a child window in its parent's client coordinates, while GetWindowRect
        // answers in screen coordinates. Without this step the grid would jump by the dialog's
        // position on the screen.
        dialog_->ScreenToClient(&r);
        grid_.MoveWindow(r.left, r.top, width, height);
        // The size messages must be handled first, because the columns are then shared out over
        // the new client width.
        Pump();
        grid_.RedefineColumns();
    }
    std::string Shot(const char* file) { return ScreenshotPathKeptOnFailure("CMorvexUCGridTest", file); }

    CTableGrid grid_;
};

// Each case swaps the table, sizes the grid and compares the widths to the pixel, so the rounding
// and the order in which widths come off the free space are both fixed here.
TEST_F(CMorvexUCGridTest, ColumnTablesShareTheFreeWidth)
{
    struct Case {
        const char* name;
        int gridWidth;
        BOOL reserve;
        std::vector<CMorvexUCGridColumn> table;
        // -1 says that the table has no record for the side heading, whose width must then stay as
        // it was.
        int sideHeading;               // expected width of column -1
        std::vector<int> widths;       // expected widths of the data columns
    };
    // The expected widths take 18 pixels off the grid when the scroll bar is reserved and 1 when
    // it is not. In the second case 500 - 40 - 18 = 442 is free, 40 percent of it is 176.8,
    // rounded to 177, and 442 - 2 * 177 leaves 88. In the third, 400 - 30 - 1 = 369, half is
    // 184.5, rounded to 185, and 369 - 185 - 100 leaves 84. In the last, the 100 pixels come
    // first, so the half is taken of 299 - 100 = 199.
    const Case cases[] = {
        {"rest after a side heading", 300, TRUE, {Column(-1, "Nr.", 24, 0), Column(0, "Name", -1, 1)}, 24, {258}},
        {"percent, hidden and rest",
         500,
         TRUE,
         {Column(-1, "", 40, 0), Column(0, "A", 40, 1), Column(1, "B", 40, 1), Column(2, "C", 0, 1),
          Column(3, "D", 0, 1), Column(4, "E", 0, 1), Column(5, "F", 0, 1), Column(6, "G", -1, 1)},
         40,
         {177, 177, 0, 0, 0, 0, 88}},
        // The pixel column comes off the free width only for what follows.
        {"pixel after percent",
         400,
         FALSE,
         {Column(-1, "", 30, 0), Column(0, "P", 50, 1), Column(1, "Px", 100, 0), Column(2, "R", -1, 1)},
         30,
         {185, 100, 84}},
        {"no side heading record",
         300,
         FALSE,
         {Column(0, "A", 100, 0), Column(1, "B", 50, 1), Column(2, "C", -1, 1)},
         -1,
         {100, 100, 99}},
    };
    Open(grid_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be read before the new table takes effect. In the last case it is the 30 pixels
        // left by the case before.
        const int sideBefore = grid_.GetColWidth(-1);
        grid_.table = c.table;
        grid_.reserveScrollBar = c.reserve;
        Resize(c.gridWidth);
        CRect client;
        grid_.GetClientRect(&client);
        // The expected widths count from the full grid width, so they hold only if neither a
        // border nor a scroll bar takes a part of the client area.
        ASSERT_EQ(client.Width(), c.gridWidth);
        ASSERT_EQ(grid_.GetNumberCols(), static_cast<int>(c.widths.size()));
        EXPECT_EQ(grid_.GetColWidth(-1), c.sideHeading >= 0 ? c.sideHeading : sideBefore);
        for (size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(grid_.GetColWidth(static_cast<int>(i)), c.widths[i]) << "column " << i;
        // Captions and alignments go into the heading row and the column defaults.
        for (const CMorvexUCGridColumn& column : c.table) {
            // Row -1 is the heading row, and id -1 in it is the corner cell. The std::string makes
            // the comparison go by characters, where two char pointers would be compared by
            // address.
            EXPECT_EQ(grid_.QuickGetText(column.id, -1), std::string(column.caption)) << column.id;
            if (column.id >= 0) {
                CUGCell def;
                grid_.GetColDefault(column.id, &def);
                EXPECT_EQ(def.GetAlignment(), column.alignment);
            }
        }
    }
}

TEST_F(CMorvexUCGridTest, RowStatesRiseUnlessForcedAndRowsWithoutAnEntryReadZero)
{
    Open(grid_);
    Fill(grid_, 2, 3);
    // New rows are in state 1, black.
    EXPECT_EQ(grid_.GetRowState(0), 1u);
    CUGCell cell;
    grid_.GetCell(1, 2, &cell);
    EXPECT_EQ(cell.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(cell.GetCellKind(), UCGridKindPlain);

    // The third argument forces the state. Without it a state can only rise: 1 does not replace 5,
    // but 7 does, and only the forced call brings the row back to 1.
    grid_.SetRowState(1, 5, TRUE);
    grid_.SetRowState(1, 1, FALSE);
    EXPECT_EQ(grid_.GetRowState(1), 5u);
    grid_.SetRowState(1, 7, FALSE);
    EXPECT_EQ(grid_.GetRowState(1), 7u);
    grid_.SetRowState(1, 1, TRUE);
    EXPECT_EQ(grid_.GetRowState(1), 1u);

    // Rows the kit adds have no entry: state 0 until the first write.
    grid_.SetNumberRows(6);
    // Fill made rows 0 to 2, so row 5 exists in the grid without a stored state. Indexes outside
    // the grid, below zero or far past the end, read 0 in the same way.
    EXPECT_EQ(grid_.GetRowState(5), 0u);
    EXPECT_EQ(grid_.GetRowState(-1), 0u);
    EXPECT_EQ(grid_.GetRowState(1000), 0u);
    // A write to row 5 has to extend the stored states over rows 3 and 4 as well, and these must
    // still read 0.
    grid_.SetRowState(5, 3, FALSE);
    EXPECT_EQ(grid_.GetRowState(5), 3u);
    EXPECT_EQ(grid_.GetRowState(4), 0u);
    // Deleting or moving a row without an entry reads nothing past the end.
    grid_.SetNumberRows(9);
    EXPECT_EQ(grid_.DeleteRowWithData(8), UG_SUCCESS);
    EXPECT_EQ(grid_.GetNumberRows(), 8);
    grid_.MoveRow(7, 0, FALSE);
    EXPECT_EQ(grid_.GetRowState(0), 1u);   // state 0 arrives as 1
    // A row outside the grid is refused, and the row count must not change.
    EXPECT_EQ(grid_.DeleteRowWithData(50), UG_ERROR);
    EXPECT_EQ(grid_.GetNumberRows(), 8);
}

TEST_F(CMorvexUCGridTest, RowItemsArePointerWideAndFoundByValue)
{
    Open(grid_);
    // An item above 4 GiB: a 32-bit slot would cut it.
    void* const far = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x12345678ABCDull));
    int local = 0;
    // The item is set before Fill gives the grid its rows. The items are kept apart from the rows,
    // and those for 0 to 6 are filled up with null. The call answers with the row it wrote.
    EXPECT_EQ(grid_.SetRowData(7, far), 7);
    for (long r = 0; r < 7; ++r)
        EXPECT_EQ(grid_.GetRowData(r), nullptr) << r;
    EXPECT_EQ(grid_.GetRowData(7), far);
    EXPECT_EQ(grid_.GetRowData(8), nullptr);
    EXPECT_EQ(grid_.GetRowData(-1), nullptr);

    Fill(grid_, 1, 10);
    grid_.SetRowData(0, &local);
    EXPECT_EQ(grid_.FindRowByData(far), 7);
    EXPECT_EQ(grid_.FindRowByData(&local), 0);
    // The first row without an item, past the end of the items too.
    EXPECT_EQ(grid_.FindRowByData(nullptr), 1);
    // Overwrites the item of row 7 too, so all stored items are now in use. The search for null
    // must go on to row 8, which exists in the grid but has no stored item.
    for (long r = 1; r < 8; ++r)
        grid_.SetRowData(r, &local);
    EXPECT_EQ(grid_.FindRowByData(nullptr), 8);
    EXPECT_EQ(grid_.FindRowByData(&grid_), -1);

    // Cell parameters and the value map are pointer-wide as well.
    grid_.QuickSetParam(0, 3, reinterpret_cast<LONG_PTR>(far));
    CUGCell cell;
    grid_.GetCell(0, 3, &cell);
    EXPECT_EQ(reinterpret_cast<void*>(cell.GetParam()), far);
    // As the first argument, -1 stands for the current sheet, here 0, so the value is found again
    // under 0. The second argument is the column.
    grid_.SetCellValue(-1, 4, far);
    EXPECT_EQ(grid_.GetCellValue(0, 4), far);
    EXPECT_EQ(grid_.GetCellValue(-1, 5), nullptr);
    EXPECT_EQ(grid_.GetCellValue(3, 4), nullptr);
}

TEST_F(CMorvexUCGridTest, GotoRowScrollsByTheHintAndMinusOneClearsEverything)
{
    // Tall enough for rows 5 to 20 at once.
    Open(grid_, {}, gridtest::GridDialogTemplate(300, 260));
    Fill(grid_, 2, 40);
    CRect client;
    grid_.GetClientRect(&client);
    // Rows 5 to 20 are 16 rows of 18 pixels, 288 in all, and the heading adds 18. The 324 asked
    // for leave one row to spare. In a lower window the grid would have to scroll past row 5 to
    // show row 20.
    ASSERT_GE(client.Height(), 18 * 17 + 18);

    EXPECT_EQ(grid_.GotoRow(20, FALSE, 5), UG_SUCCESS);
    EXPECT_EQ(grid_.GetTopRow(), 5);
    EXPECT_EQ(grid_.GetCurrentRow(), 20);
    EXPECT_EQ(grid_.m_selCount, 1);
    EXPECT_EQ(grid_.m_selRow, 20);
    // Row 3 lies above the hinted top row 5, so the hint gives way and the row itself becomes the
    // top one.
    grid_.GotoRow(3, FALSE, 5);
    EXPECT_EQ(grid_.GetTopRow(), 3);
    grid_.GotoRow(15, TRUE, -1);
    EXPECT_EQ(grid_.GetTopRow(), 15);

    // Row 15 was current and selected just before, so the checks below show that the current cell,
    // the kit's last and drag rows and the selection are all given up together.
    EXPECT_EQ(grid_.GotoRow(-1, FALSE, 5), 0);
    EXPECT_EQ(grid_.GetCurrentRow(), -1);
    EXPECT_EQ(grid_.GetCurrentCol(), -1);
    EXPECT_EQ(grid_.m_GI->m_lastRow, -1);
    EXPECT_EQ(grid_.m_GI->m_dragRow, -1);
    EXPECT_EQ(grid_.m_selCount, 0);
    EXPECT_EQ(grid_.m_selRow, -1);
    EXPECT_FALSE(grid_.IsSelected(0, 15));
}

TEST_F(CMorvexUCGridTest, MoveRowCarriesTextsParametersStateAndItem)
{
    Open(grid_);
    Fill(grid_, 3, 6);
    int item = 0;
    grid_.SetRowState(1, 5, TRUE);
    grid_.SetRowData(1, &item);
    grid_.SetCellParam(2, 1, 77);
    grid_.SetCheckCell(1, 1, TRUE);
    // Prepares two later checks: a row that only moves up to close the gap keeps state 0, while
    // the same row moved by MoveRow itself gets state 1.
    grid_.SetRowState(2, 0, TRUE);

    // The target is the index the row has afterwards, not a place to insert before. The old rows
    // now stand in the order 0, 2, 3, 4, 1, 5, and TRUE makes the moved row the current one.
    grid_.MoveRow(1, 4, TRUE);
    EXPECT_EQ(grid_.GetNumberRows(), 6);
    EXPECT_STREQ(grid_.QuickGetText(0, 4), "0:1");
    EXPECT_EQ(grid_.GetRowState(4), 5u);
    EXPECT_EQ(grid_.GetRowData(4), &item);
    EXPECT_EQ(grid_.GetRowData(1), nullptr);
    EXPECT_EQ(grid_.GetCellParam(2, 4), 77);
    // The check box arrives as its text on a plain cell.
    CUGCell moved;
    grid_.GetCell(1, 4, &moved);
    EXPECT_STREQ(moved.GetText(), "1");
    EXPECT_EQ(moved.GetCellType(), UGCT_NORMAL);
    EXPECT_EQ(grid_.GetCurrentRow(), 4);
    EXPECT_EQ(grid_.m_selRow, 4);
    // The rows between closed up.
    EXPECT_STREQ(grid_.QuickGetText(0, 1), "0:2");
    EXPECT_EQ(grid_.GetRowState(1), 0u);

    // State 0 arrives as 1; past the last row means a new last row.
    grid_.MoveRow(1, 100, FALSE);
    EXPECT_EQ(grid_.GetNumberRows(), 6);
    EXPECT_STREQ(grid_.QuickGetText(0, 5), "0:2");
    EXPECT_EQ(grid_.GetRowState(5), 1u);
    // Nothing for the same row or a negative target.
    grid_.MoveRow(2, 2, FALSE);
    grid_.MoveRow(2, -1, FALSE);
    EXPECT_EQ(grid_.GetNumberRows(), 6);
}

// m_selRow names a row only while exactly one is selected. With two it is -1, and m_selCount alone
// tells how many there are.
TEST_F(CMorvexUCGridTest, SelectedRowsAreCountedAfterClicks)
{
    AttachOptions options;
    options.multiSelect = TRUE;
    Open(grid_, options);
    Fill(grid_, 2, 8);
    Click(CellCentre(grid_, 0, 2));
    EXPECT_EQ(grid_.m_selCount, 1);
    EXPECT_EQ(grid_.m_selRow, 2);
    ClickWith(CellCentre(grid_, 0, 5), {VK_CONTROL});
    EXPECT_EQ(grid_.m_selCount, 2);
    EXPECT_EQ(grid_.m_selRow, -1);
    EXPECT_EQ(grid_.CountMarkedRows(), 2);
    grid_.SelectAll();
    EXPECT_EQ(grid_.m_selCount, 8);
    grid_.ClearSelection(TRUE);
    grid_.SelectWholeRow(6);
    EXPECT_EQ(grid_.m_selCount, 1);
    EXPECT_EQ(grid_.m_selRow, 6);
    grid_.SavePosition();
    EXPECT_EQ(grid_.m_savedSelRow, 6);
    EXPECT_EQ(grid_.m_savedTopRow, 0);

    // Single selection: the current row is the selection; keys move it.
    grid_.SetMultiSelect(FALSE);
    Click(CellCentre(grid_, 1, 3));
    Key(VK_DOWN);
    EXPECT_EQ(grid_.m_selCount, 1);
    EXPECT_EQ(grid_.m_selRow, 4);
}

TEST_F(CMorvexUCGridTest, RemoveAllRowsEmptiesEverySheetAndLeavesTheLastCurrent)
{
    Open(grid_);
    grid_.SetNumberSheets(3);
    int item = 0;
    for (int sheet = 0; sheet < 3; ++sheet) {
        grid_.SetSheetNumber(sheet);
        Fill(grid_, 2, 4 + sheet);
        // The -1 means the sheet made current two lines above, so every sheet gets a value of its
        // own under column 0.
        grid_.SetCellValue(-1, 0, &item);
    }
    grid_.SetRowData(2, &item);
    grid_.SetSheetNumber(0);
    {
        // With true as its second argument the guard also empties the grid. The inner block ends
        // its life before the checks, so they see the state after its destructor has run.
        CUGPaintGuard guard(grid_, true);
    }
    for (int sheet = 0; sheet < 3; ++sheet) {
        grid_.SetSheetNumber(sheet, FALSE);
        EXPECT_EQ(grid_.GetNumberRows(), 0) << sheet;
        EXPECT_EQ(grid_.GetCellValue(sheet, 0), nullptr) << sheet;
    }
    grid_.SetSheetNumber(0, FALSE);
    // The sheets are empty already, and the call still goes through all of them. It starts from
    // sheet 0 and ends with sheet 2 as the current one.
    grid_.RemoveAllRows();
    EXPECT_EQ(grid_.GetSheetNumber(), 2);
    EXPECT_EQ(grid_.GetRowData(2), nullptr);
    EXPECT_EQ(grid_.GetRowState(0), 0u);
    EXPECT_EQ(grid_.m_selCount, 0);
    EXPECT_EQ(grid_.m_selRow, -1);
}

TEST_F(CMorvexUCGridTest, BestFitGrowsOnlyTheMultiLineRow)
{
    Open(grid_);
    Fill(grid_, 2, 4);
    grid_.QuickSetText(1, 2, "one\ntwo\nthree");
    grid_.QuickSetCellTypeEx(1, 2, UGCT_NORMALMULTILINE);
    EXPECT_EQ(grid_.BestFit(-1, grid_.GetNumberCols() - 1, 0, 0), 0);
    const int oneLine = grid_.GetRowHeight(0);
    EXPECT_GT(oneLine, 0);
    EXPECT_LE(oneLine, 18);
    EXPECT_EQ(grid_.GetRowHeight(1), oneLine);
    EXPECT_EQ(grid_.GetRowHeight(3), oneLine);
    // Three lines need three times the text height but the padding only once, so up to 4 pixels of
    // each line are allowed for it. With a one-line height of 16, the row must reach 36.
    EXPECT_GE(grid_.GetRowHeight(2), 3 * (oneLine - 4));
    // Column widths stay; bad ranges are refused.
    EXPECT_EQ(grid_.BestFit(-5, 0, 0, 0), 1);
    EXPECT_EQ(grid_.BestFit(0, 2, 0, 0), 2);
    EXPECT_EQ(grid_.BestFit(1, 0, 0, 0), 3);
}

TEST_F(CMorvexUCGridTest, SideHeadingCountsFromOneUnlessTheSheetHidesNumbers)
{
    Open(grid_);
    Fill(grid_, 2, 3);
    EXPECT_EQ(grid_.GetText(-1, 0), "1");
    EXPECT_EQ(grid_.GetText(-1, 2), "3");
    EXPECT_EQ(grid_.GetText(-1, -1), "Nr.");
    // The flag is kept for each sheet. Once it is off, the heading shows the text stored in the
    // cell instead of the row index plus one.
    grid_.m_rowNumbers[0] = FALSE;
    grid_.QuickSetText(-1, 1, "own");
    EXPECT_EQ(grid_.GetText(-1, 1), "own");
}

TEST_F(CMorvexUCGridTest, GreyedOrUnfocusedGridsShowAGreyBar)
{
    Open(grid_);
    Fill(grid_, 2, 5);
    grid_.SetRowState(1, 5, TRUE);
    grid_.SetFocus();
    Pump();
    grid_.GotoRow(1, FALSE, -1);
    Pump();
    struct Look {
        const char* name;
        std::function<void()> set;
        COLORREF bar;
        COLORREF otherCell;
    };
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The looks build on each other, since each change stays in force for the next. The last one
    // gives the focus back first, so that its grey bar comes from the greyed grid and not from the
    // missing focus. It also expects the other cells in the face colour.
    const Look looks[] = {
        {"focused, state 5", [] {}, RGB(255, 0, 0), window},
        {"unfocused", [&] { dialog_->GetDlgItem(gridtest::kOtherEditId)->SetFocus(); }, grey, window},
        {"greyed", [&] {
             grid_.SetFocus();
             grid_.SetDisabled(TRUE);
         },
         grey, face},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        look.set();
        Pump();
        const std::string path = Shot("greybar.png");
        ASSERT_TRUE(display_->Screenshot(dialog_->m_hWnd, path.c_str()));
        testsupport::PngPixels png(path);
        ASSERT_TRUE(png.Ok());
        CRect bar, other;
        grid_.GetCellRect(1, 1, &bar);
        // Row 3 is neither current nor in a raised state, so it shows the plain background of the
        // grid.
        grid_.GetCellRect(1, 3, &other);
        grid_.ClientToScreen(&bar);
        grid_.ClientToScreen(&other);
        CRect dlg;
        dialog_->GetWindowRect(&dlg);
        // Right in the cells, away from their left-aligned texts.
        EXPECT_EQ(png.At(bar.right - 5 - dlg.left, bar.top + 3 - dlg.top), look.bar);
        EXPECT_EQ(png.At(other.right - 5 - dlg.left, other.top + 3 - dlg.top), look.otherCell);
    }
    EXPECT_TRUE(grid_.IsDisabled());
}

TEST_F(CMorvexUCGridTest, SpecialCellsCarryTheirTypeStyleAndKind)
{
    Open(grid_);
    Fill(grid_, 3, 2);
    int item = 0;
    const long row = grid_.AddRowWithCheckAndColor("Force", TRUE, RGB(10, 20, 30), &item);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(grid_.GetRowData(2), &item);
    CUGCell check, colour;
    grid_.GetCell(1, 2, &check);
    grid_.GetCell(2, 2, &colour);
    EXPECT_STREQ(grid_.QuickGetText(0, 2), "Force");
    EXPECT_EQ(check.GetCellKind(), UCGridKindCheck);
    EXPECT_EQ(check.GetCellTypeEx(), CExtCheckBox::CheckBoxAlignedByCell);
    EXPECT_EQ(check.GetAlignment(), 36);
    EXPECT_STREQ(check.GetText(), "1");
    // The check box is known by the name of its type, so the test does not depend on the number
    // the grid gave that type.
    EXPECT_STREQ(grid_.GetCellType(check.GetCellType())->GetName(), "Standard CheckBox Type");
    EXPECT_EQ(colour.GetCellKind(), UCGridKindColor);
    EXPECT_EQ(colour.GetCellTypeEx(), UGCT_BUTTONNOFOCUS);
    EXPECT_EQ(colour.GetBackColor(), RGB(10, 20, 30));

    // The last argument decides whether the list button always shows: FALSE sets the style that
    // hides it, TRUE leaves the style at 0. The choices travel in the label text, one on each
    // line, and the chosen one is the cell's text.
    grid_.SetDropListCell(0, 0, "b", "a\nb\nc", FALSE);
    grid_.SetDropListCell(0, 1, "a", "a\nb", TRUE);
    CUGCell list, shown;
    grid_.GetCell(0, 0, &list);
    grid_.GetCell(0, 1, &shown);
    EXPECT_EQ(list.GetCellType(), UGCT_DROPLIST);
    EXPECT_EQ(list.GetCellTypeEx(), UGCT_DROPLISTHIDEBUTTON);
    EXPECT_EQ(shown.GetCellTypeEx(), 0);
    EXPECT_STREQ(list.GetLabelText(), "a\nb\nc");
    EXPECT_STREQ(list.GetText(), "b");
    EXPECT_EQ(list.GetCellKind(), UCGridKindDropList);
    // The second integer stays the owner's.
    EXPECT_EQ(list.GetCellExtra(), 0);
    EXPECT_EQ(grid_.GetCellParam(0, 0), 0);
}

TEST_F(CMorvexUCGridTest, APressOnAColourCellOpensThePopupAndItsAnswerColoursTheCell)
{
    Open(grid_);
    Fill(grid_, 3, 3);
    grid_.SetColorCell(2, 1, RGB(0, 0, 255));
    // The row-state colouring leaves a cell's own background alone.
    grid_.QuickSetBackColor(0, 2, RGB(250, 250, 0));
    CUGCell drawn;
    // GetCellIndirect answers with the cell as it is drawn, after the row-state colouring, while
    // GetCell further down reads what is stored.
    grid_.GetCellIndirect(2, 1, &drawn);
    EXPECT_EQ(drawn.GetBackColor(), RGB(0, 0, 255));
    grid_.GetCellIndirect(0, 2, &drawn);
    EXPECT_EQ(drawn.GetBackColor(), RGB(250, 250, 0));
    grid_.GetCellIndirect(1, 2, &drawn);
    EXPECT_EQ(drawn.GetBackColor(), ::GetSysColor(COLOR_WINDOW));
    Click(CellCentre(grid_, 2, 1));
    // The grid remembers the cell for as long as the popup is open, because the answer brings a
    // colour but no position. UG_NOCELL afterwards shows that no answer is awaited.
    EXPECT_EQ(grid_.m_colorCellCol, 2);
    EXPECT_EQ(grid_.m_colorCellRow, 1);
    // Escape: the popup answers with the colour the cell had.
    Key(VK_ESCAPE);
    EXPECT_EQ(grid_.m_colorCellCol, UG_NOCELL);
    CUGCell cell;
    grid_.GetCell(2, 1, &cell);
    EXPECT_EQ(cell.GetBackColor(), RGB(0, 0, 255));

    grid_.OpenColorPicker(2, 1);
    Pump();
    // Stands in for the popup's answer, with the colour in wParam. It must follow OpenColorPicker,
    // which notes the cell to be coloured. The highlight background takes the colour too, so a
    // selected cell still shows it.
    grid_.SendMessage(CPN_SELENDOK, RGB(1, 200, 3), 0);
    grid_.GetCell(2, 1, &cell);
    EXPECT_EQ(cell.GetBackColor(), RGB(1, 200, 3));
    EXPECT_EQ(cell.GetHBackColor(), RGB(1, 200, 3));
    EXPECT_EQ(grid_.m_colorCellRow, UG_NOCELL);
}

TEST_F(CMorvexUCGridTest, HelpAnswersTheGridsContextAndAsksTheFrameworkWithoutOpening)
{
    CWinApp app("GridHelpTest");
    Open(grid_);
    // The context is computed from the id of the grid's control, so a change of that id changes
    // the help topic as well.
    const DWORD context = 0x60000 + gridtest::kPlaceholderId;
    EXPECT_EQ(grid_.GetHelpContext(), context);
    EXPECT_EQ(static_cast<DWORD>(grid_.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5))), context);
    EXPECT_EQ(grid_.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5000, 5)), 0);
    EXPECT_EQ(static_cast<DWORD>(grid_.SendMessage(WM_HELP, 0, 0)), context);

    grid_.SetFocus();
    EXPECT_EQ(grid_.SendMessage(WM_COMMANDHELP, 0, 0), TRUE);
    EXPECT_EQ(app.m_dwLastHelpData, context);
    EXPECT_EQ(app.m_nLastHelpCommand, HH_HELP_CONTEXT);
    // The focus on another window: still the grid's own context.
    dialog_->GetDlgItem(gridtest::kOtherEditId)->SetFocus();
    // Cleared so that the value left by the first request cannot satisfy the next check.
    app.m_dwLastHelpData = 0;
    EXPECT_EQ(grid_.SendMessage(WM_COMMANDHELP, 0, 0), TRUE);
    EXPECT_EQ(app.m_dwLastHelpData, context);
    ::SetFocus(nullptr);
    EXPECT_EQ(grid_.SendMessage(WM_COMMANDHELP, 0, 0), FALSE);
    // Only the two WM_COMMANDHELP messages answered with TRUE count. The hit tests, WM_HELP and
    // the call without a focus window must not reach the framework.
    EXPECT_EQ(app.m_nHelpRequests, 2);
}

TEST_F(CMorvexUCGridTest, SizingFollowsTheOptionsAndTheLimits)
{
    Open(grid_);
    EXPECT_EQ(grid_.OnCanSizeCol(0), 1);
    EXPECT_EQ(grid_.OnCanSizeRow(0), 0);
    EXPECT_EQ(grid_.OnCanSizeTopHdg(), 0);
    EXPECT_EQ(grid_.OnCanSizeSideHdg(), 0);
    int width = 5000;
    grid_.OnColSizing(0, &width);
    EXPECT_EQ(width, 1024);
    grid_.m_minRowHeight = 10;
    int height = 2;
    grid_.OnRowSizing(0, &height);
    EXPECT_EQ(height, 10);
    // The set-up's row and heading heights and font.
    EXPECT_EQ(grid_.GetDefRowHeight(), 18);
    EXPECT_EQ(grid_.GetRowHeight(-1), 18);
    EXPECT_EQ(grid_.GetDefFont(), &grid_.m_font);
    LOGFONT lf{};
    grid_.m_font.GetLogFont(&lf);
    // A negative height asks for a character height of 12 pixels, without the internal leading a
    // positive one would include.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
}

// What the analysis helper writes through its interface: heading rows
// counted from the top land on the kit's rows counted from the cells, a
// heading row the grid lacks takes nothing, alignments become the kit's
// bits, and a cell's number goes into its parameter without being shown.
TEST_F(CMorvexUCGridTest, TheAnalysisInterfaceLandsOnTheKitsRowsAlignmentsAndParameters)
{
    // A plain grid without the column table of the other tests, so its columns and rows come only
    // from the calls through the interface.
    CMorvexUCGrid grid;
    Open(grid);
    CAnalysisGrid& table = grid.AnalysisTable();
    table.SetColumnCount(3, FALSE);
    table.SetRowCount(2, FALSE);
    EXPECT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(table.AppendRow(), 2);
    EXPECT_EQ(table.GetRowCount(), 3);

    struct Case {
        int headingRows;
        int row;       // the interface's
        long kitRow;   // where it lands; UG_NOCELL: nowhere
    };
    // With two heading rows the top one is kit row -2 and the second -1. With one, the top heading
    // itself is -1 and the second has no place. Data rows have the same index on both sides.
    const Case cases[] = {
        {2, AnalysisGridTopHeading, -2}, {2, AnalysisGridSecondHeading, -1}, {1, AnalysisGridTopHeading, -1},
        {1, AnalysisGridSecondHeading, UG_NOCELL}, {2, 1, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headingRows << " heading rows, row " << c.row);
        grid.SetTH_NumberRows(c.headingRows);
        // The running number gives each case its own text and background, so what an earlier case
        // wrote to the same cell cannot pass for this one's.
        const CString text = CString("text ") + std::to_string(++n).c_str();
        const COLORREF back = RGB(10 * n, 200, 30);
        // The kit's heading and data rows before the write.
        std::vector<std::string> before;
        for (long r : {-2L, -1L, 0L, 1L})
            before.push_back(grid.QuickGetText(0, r));
        table.SetCellText(0, c.row, text);
        table.SetCellBackColor(0, c.row, back);
        table.SetCellTextColor(0, c.row, RGB(1, 2, 3));
        table.SetCellTooltip(0, c.row, "tip");
        table.SetCellAlignment(0, c.row, AnalysisGridAlignRight);
        size_t i = 0;
        for (long r : {-2L, -1L, 0L, 1L}) {
            // Every row other than the target must keep its text, which catches a write that lands
            // one heading row off.
            if (r != c.kitRow) {
                EXPECT_EQ(grid.QuickGetText(0, r), before[i]) << "kit row " << r;
            }
            ++i;
        }
        if (c.kitRow == UG_NOCELL)
            continue;
        CUGCell cell;
        ASSERT_EQ(grid.GetCell(0, c.kitRow, &cell), UG_SUCCESS);
        EXPECT_EQ(CString(cell.GetText()), text);
        EXPECT_EQ(cell.GetBackColor(), back);
        EXPECT_EQ(cell.GetTextColor(), RGB(1, 2, 3));
        EXPECT_STREQ(cell.GetToolTip(), "tip");
        EXPECT_EQ(cell.GetAlignment(), UG_ALIGNRIGHT | UG_ALIGNVCENTER);
    }

    // Alignments, of cells and of columns; an unknown one is left.
    struct Alignment {
        int given;
        short kit;
    };
    // The unknown value 7 comes after the right alignment on purpose of order: it must turn into
    // left, and a setter that merely kept the old alignment would fail here.
    for (const Alignment& a : {Alignment{AnalysisGridAlignLeft, UG_ALIGNLEFT | UG_ALIGNVCENTER},
                               Alignment{AnalysisGridAlignCentre, UG_ALIGNCENTER | UG_ALIGNVCENTER},
                               Alignment{AnalysisGridAlignRight, UG_ALIGNRIGHT | UG_ALIGNVCENTER},
                               Alignment{7, UG_ALIGNLEFT | UG_ALIGNVCENTER}}) {
        SCOPED_TRACE(a.given);
        table.SetCellAlignment(1, 0, a.given);
        table.SetColumnAlignment(2, a.given);
        CUGCell cell, column;
        grid.GetCell(1, 0, &cell);
        grid.GetColDefault(2, &column);
        EXPECT_EQ(cell.GetAlignment(), a.kit);
        EXPECT_EQ(column.GetAlignment(), a.kit);
    }

    // A stroke number rides in the parameter; the cell shows its text.
    table.SetCellText(1, 2, "7.0");
    // The number is set after the text and must leave it alone. The next cell gets a number and no
    // text, and must stay empty on the screen.
    table.SetCellNumber(1, 2, 42);
    EXPECT_EQ(grid.GetCellParam(1, 2), 42);
    EXPECT_EQ(grid.GetText(1, 2), "7.0");
    table.SetCellNumber(2, 2, 17);
    EXPECT_EQ(grid.GetCellParam(2, 2), 17);
    EXPECT_EQ(grid.GetText(2, 2), "");

    // The objects of columns and rows, and the widths.
    CMorvexObj column(1), row(2);
    table.SetColumnObject(1, &column);
    table.SetRowObject(2, &row);
    EXPECT_EQ(grid.GetCellValue(-1, 1), &column);
    EXPECT_EQ(grid.GetRowData(2), &row);
    table.SetColumnWidth(1, 68);
    EXPECT_EQ(grid.GetColWidth(1), 68);
}

}  // namespace
