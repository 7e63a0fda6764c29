// The dashboard grid's cell matrix and layout, as numbers: a matrix of the
// grid style's built-in values laid out at a rectangle, with the cells'
// pop-ups made in the dashboard host as the grid would make them.

#include "config/controls/ControlStyleClasses.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/dashgrid/CMorvexGCList.h"
#include "controls/dashgrid/CMorvexGridColorPicker.h"
#include "controls/dashgrid/CMorvexGridMatrix.h"
#include "controls/dashgrid/CMorvexGridSelection.h"
#include "platform/base/CException.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using testsupport::SpyControlHostTest;

class GridMatrixTest : public SpyControlHostTest {
protected:
    void SetUp() override
    {
        SpyControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        matrix_.Attach(&style_, &layout_, &selection_);
        selection_.SetMatrix(&matrix_);
        layout_.SetMatrix(&matrix_);
        layout_.TakeStyle(&style_, new Gdiplus::Graphics(&measure_));
        grid_ = AddTestKind(RECT{10, 10, 60, 60});
    }
    void TearDown() override
    {
        matrix_.SetSize(0, 0);
        SpyControlHostTest::TearDown();
    }
    void Set(const char* name, const StyleValue& value)
    {
        const int nIndex = style_.GetRecordDef().IndexOf(name);
        ASSERT_GE(nIndex, 0) << name;
        style_.SetValue(nIndex, value);
    }
    // The grid's rectangle: the style's values at scale 1, laid out.
    void Place(int nWidth, int nHeight)
    {
        layout_.TakeStyle(&style_, new Gdiplus::Graphics(&measure_));
        const RECT rect{0, 0, nWidth, nHeight};
        layout_.FitToRect(&rect);
        matrix_.UpdateLayout();
    }

    CMOMVX_ControlStyleGrid style_;
    Gdiplus::Bitmap measure_{4, 4, Gdiplus::PixelFormat32bppPARGB};
    CGridLayoutParams layout_;
    CMorvexGridSelection selection_;
    CMorvexGridMatrix matrix_;
    CMorvexControl* grid_ = nullptr;
};

TEST_F(GridMatrixTest, TheLayoutHoldsTheCheckMarkPicture)
{
    ASSERT_NE(layout_.m_pCheckMark, nullptr);
    EXPECT_EQ(layout_.m_nCheckMarkWidth, 16);
    EXPECT_EQ(layout_.m_nCheckMarkHeight, 16);
    // The tick's ink in the middle, the key colour transparent in a corner.
    Gdiplus::Color middle;
    Gdiplus::Color corner;
    layout_.m_pCheckMark->GetPixel(7, 10, &middle);
    layout_.m_pCheckMark->GetPixel(0, 0, &corner);
    EXPECT_EQ(middle.GetA(), 0xFF);
    EXPECT_LT(middle.GetR(), 0x40);
    EXPECT_EQ(corner.GetA(), 0);
}

TEST_F(GridMatrixTest, EmptyingTheRowsKeepsTheColumnsAndLeavesNothingSelected)
{
    ASSERT_EQ(matrix_.SetSize(3, 2), 2);
    matrix_.SetColumnHeader(1, "Power", nullptr, nullptr, FALSE);
    matrix_.GetColumnWidthItem(1).m_nFixedWidth = 40;
    selection_.SelectRow(1, TRUE);
    selection_.ToggleCell(2, 0);
    ASSERT_EQ(selection_.GetCells().size(), 3u);

    EXPECT_EQ(matrix_.SetSize(0, 2), 2);
    EXPECT_EQ(matrix_.GetRowCount(), 0);
    EXPECT_TRUE(selection_.GetCells().empty());
    EXPECT_TRUE(selection_.GetRowHeaders().empty());
    EXPECT_EQ(selection_.GetTopmostSelectedRow(), -1);
    ASSERT_NE(matrix_.GetColumnHeader(1), nullptr);
    EXPECT_STREQ(matrix_.GetColumnHeader(1)->m_strText, "Power");
    EXPECT_EQ(matrix_.GetColumnWidthItem(1).m_nFixedWidth, 40);
}

// Each selection starts afresh but the toggles; what is marked is listed.
TEST_F(GridMatrixTest, SelectionsMarkTheirCellsAndListThemInOrder)
{
    matrix_.SetSize(5, 4);
    struct Case {
        const char* name;
        void (*select)(CMorvexGridSelection&);
        size_t nCells;
        size_t nRowHeaders;
        size_t nColumnHeaders;
        int nTopRow;
        int nLeftColumn;
    };
    const Case cases[] = {
        {"cell range, corners either way", [](CMorvexGridSelection& s) { s.SelectCellRange(3, 2, 1, 0); }, 9, 0, 0, 1, 0},
        {"row range upwards", [](CMorvexGridSelection& s) { s.SelectRowRange(4, 3); }, 8, 2, 0, 3, 0},
        {"a row toggled off again",
         [](CMorvexGridSelection& s) {
             s.SelectRow(1, TRUE);
             s.ToggleRow(2);
             s.ToggleRow(1);
         },
         4, 1, 0, 2, 0},
        {"column range", [](CMorvexGridSelection& s) { s.SelectColumnRange(1, 2); }, 10, 0, 2, 0, 1},
        {"a column toggled on", [](CMorvexGridSelection& s) {
             s.SelectCell(0, 0);
             s.ToggleColumn(3);
         }, 6, 0, 1, 0, 0},
        {"row headers alone", [](CMorvexGridSelection& s) { s.SelectRowHeaderRange(2, 4); }, 0, 3, 0, -1, -1},
        {"column headers toggled",
         [](CMorvexGridSelection& s) {
             s.SelectColumnHeader(2);
             s.ToggleColumnHeader(0);
             s.ToggleColumnHeader(2);
         },
         0, 0, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selection_.Clear();
        c.select(selection_);
        EXPECT_EQ(selection_.GetCells().size(), c.nCells);
        EXPECT_EQ(selection_.GetRowHeaders().size(), c.nRowHeaders);
        EXPECT_EQ(selection_.GetColumnHeaders().size(), c.nColumnHeaders);
        EXPECT_EQ(selection_.GetTopmostSelectedRow(), c.nTopRow);
        EXPECT_EQ(selection_.GetLeftmostSelectedColumn(), c.nLeftColumn);
        int nMarked = 0;
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 4; ++col)
                nMarked += matrix_.GetCell(r, col)->m_bSelected;
        EXPECT_EQ(static_cast<size_t>(nMarked), c.nCells);
    }
    EXPECT_EQ(selection_.GetLeftmostSelectedColumnHeader(), 0);
    selection_.Clear();
    EXPECT_EQ(matrix_.GetColumnHeader(0)->m_bSelected, 0);
}

TEST_F(GridMatrixTest, AReplacedSelectedCellLeavesTheSelectionBeforeItGoes)
{
    matrix_.SetSize(2, 2);
    CGridCell* pOld = matrix_.SetCell(1, 1, "old", nullptr, nullptr, 1, 1, FALSE);
    selection_.SelectCell(1, 1);
    ASSERT_EQ(selection_.GetCells().size(), 1u);
    CGridCell* pNew = matrix_.SetCheckBoxCell(1, 1, TRUE, "new", nullptr, 1, 1, FALSE);
    EXPECT_NE(pNew, pOld);
    EXPECT_TRUE(selection_.GetCells().empty());
    EXPECT_EQ(pNew->m_bSelected, 0);
    EXPECT_TRUE(pNew->GetCheck());
    EXPECT_FALSE(pNew->ToggleCheck());
}

TEST_F(GridMatrixTest, BadIndicesAndCountsRaiseTheErrorAndChangeNothing)
{
    matrix_.SetSize(2, 3);
    CGridCell* pCell = matrix_.SetCell(0, 0, "kept", nullptr, nullptr, 1, 1, FALSE);
    const auto refused = [&](auto&& call) {
        bool bRaised = false;
        try {
            call();
        } catch (CInvalidArgException* e) {
            bRaised = true;
            e->Delete();
        }
        EXPECT_TRUE(bRaised);
        EXPECT_EQ(matrix_.GetRowCount(), 2);
        EXPECT_EQ(matrix_.GetColumnCount(), 3);
        EXPECT_EQ(matrix_.GetCell(0, 0), pCell);
    };
    refused([&] { matrix_.SetCell(2, 0, "x", nullptr, nullptr, 1, 1, FALSE); });
    refused([&] { matrix_.SetCell(0, -1, "x", nullptr, nullptr, 1, 1, FALSE); });
    refused([&] { matrix_.SetColumnHeader(3, "x", nullptr, nullptr, FALSE); });
    refused([&] { matrix_.SetRowHeader(-1, "x", nullptr, nullptr, FALSE); });
    refused([&] { matrix_.SetSize(-1, 5); });
    refused([&] { matrix_.SetSize(4, -1); });
    EXPECT_STREQ(pCell->m_strText, "kept");
}

TEST_F(GridMatrixTest, AFillColumnGetsNothingWhenTheOthersOverflow)
{
    matrix_.SetSize(1, 3);
    matrix_.GetColumnWidthItem(0).m_nFixedWidth = 300;
    matrix_.GetColumnWidthItem(1).m_fShare = 0.5f;
    matrix_.GetColumnWidthItem(2).m_fShare = CMorvexGridColumnWidthItem::kFill;
    Place(400, 200);
    const float fData = layout_.m_rcData.Width;
    EXPECT_EQ(matrix_.GetColumnWidthItem(0).m_nWidth, 300);
    EXPECT_EQ(matrix_.GetColumnWidthItem(1).m_nWidth, static_cast<int>(std::floor(0.5f * fData)));
    EXPECT_EQ(matrix_.GetColumnWidthItem(2).m_nWidth, 0);

    // With room, the fill column takes the rest, less the closing line.
    matrix_.GetColumnWidthItem(0).m_nFixedWidth = 20;
    matrix_.UpdateLayout();
    const int nRest = static_cast<int>(layout_.m_rcData.Width) - 20 -
                      static_cast<int>(std::floor(0.5f * layout_.m_rcData.Width)) - 1;
    EXPECT_NEAR(matrix_.GetColumnWidthItem(2).m_nWidth, nRest, 1);
}

TEST_F(GridMatrixTest, AComboCellOfAListWithoutSelectionShowsNothing)
{
    matrix_.SetSize(1, 1);
    CGridCellCombo* pCombo = matrix_.SetComboCell(0, 0, grid_, nullptr, 1, 1, FALSE);
    CMorvexGCList* pList = pCombo->GetList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(::GetParent(pList->GetSafeHwnd()), host_->GetSafeHwnd());
    EXPECT_EQ(pList->GetCell(), pCombo);
    EXPECT_EQ(pList->GetPopupOwner(), grid_);

    pList->AddItem("Watts", new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppPARGB), 7, TRUE);
    EXPECT_TRUE(pCombo->TakeListSelection());
    EXPECT_STREQ(pCombo->m_strText, "Watts");
    ASSERT_NE(pCombo->GetPicture(), nullptr);
    EXPECT_NE(pCombo->GetPicture(), pList->GetSelectedItem()->GetPicture());
    EXPECT_FALSE(pCombo->TakeListSelection());

    // A press beside every item leaves the list without a current item.
    const RECT rect{0, 0, 200, 200};
    pList->MoveToRect(&rect, FALSE);
    ::SendMessage(pList->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(199, 199));
    ASSERT_EQ(pList->GetSelectedItem(), nullptr);
    EXPECT_TRUE(pCombo->TakeListSelection());
    EXPECT_TRUE(pCombo->m_strText.IsEmpty());
    EXPECT_EQ(pCombo->GetPicture(), nullptr);
}

TEST_F(GridMatrixTest, AColourCellKeepsItsColourAndItsPickerSelectsIt)
{
    matrix_.SetSize(1, 1);
    const DWORD dwRed = 0xFF0000FF;
    CGridCellColorPicker* pCell = matrix_.SetColorPickerCell(0, 0, grid_, dwRed, 1, 1, FALSE);
    EXPECT_EQ(pCell->GetColor(), dwRed);
    EXPECT_EQ(pCell->GetPicker()->GetSelectedCell(), (ColorCell{2, 2}));
    EXPECT_EQ(pCell->GetPicker()->GetCell(), pCell);
    // The swatch's stops keep the COLORREF order of the cell.
    EXPECT_EQ(pCell->m_swatch.GetStopColor(1), dwRed);
}

// Rows and bars as the data area's height and the row count meet.
TEST_F(GridMatrixTest, BarsAndRowsInViewFollowTheDataArea)
{
    Set("TitleAlignment", std::int32_t{1});
    Place(400, 240);
    const int h = layout_.GetRowHeight();
    ASSERT_GT(h, 0);
    const float fChrome = 240.0f - layout_.m_rcData.Height;
    const float T = layout_.m_fScrollbarThickness;
    struct Case {
        const char* name;
        int nRows;
        int nColumns;
        // The data area's height in rows (k), or pixels when nPixels is set.
        int nHeightRows;
        int nPixels;
        int nWidth;
        bool bHorizontal;
        bool bVertical;
        int nFully;
    };
    const Case cases[] = {
        {"no rows", 0, 3, 5, 0, 400, false, false, 0},
        {"k rows in k rows", 5, 1, 5, 0, 400, false, false, 5},
        {"k + 1 rows in k rows", 6, 1, 5, 0, 400, false, true, 5},
        {"below one row, lower than a bar", 3, 1, 0, h / 2, 400, false, false, 1},
        {"columns overflow, bar thicker than the data", 3, 20, 0, static_cast<int>(T) - 1, 200, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matrix_.SetSize(0, 0);
        matrix_.SetSize(c.nRows, c.nColumns);
        for (int col = 0; col < c.nColumns; ++col) {
            matrix_.SetColumnHeader(col, "Column", nullptr, nullptr, FALSE);
            matrix_.GetColumnWidthItem(col).m_nFixedWidth = 60;
        }
        const float fData = c.nPixels > 0 ? static_cast<float>(c.nPixels) : static_cast<float>(c.nHeightRows * h);
        Place(c.nWidth, static_cast<int>(fChrome + fData));
        ASSERT_FLOAT_EQ(layout_.m_rcData.Height + (layout_.m_bHorizontalBar ? T : 0.0f), fData);
        EXPECT_EQ(layout_.m_bHorizontalBar != FALSE, c.bHorizontal);
        EXPECT_EQ(layout_.m_bVerticalBar != FALSE, c.bVertical);
        EXPECT_EQ(layout_.m_nFullyVisibleRows, c.nFully);
        EXPECT_TRUE(layout_.m_bColumnHeadersShown);
        if (c.nRows == 0) {
            EXPECT_EQ(layout_.m_rcRowBand.Height, 0.0f);
            EXPECT_FALSE(layout_.m_bRowHeadersShown);
            EXPECT_FALSE(layout_.m_bDataShown);
        }
    }
}

// Every total agrees with the rows as drawn: a row at the pitch, also with
// cell margins, and the row under the last drawn row's top pixel is it.
TEST_F(GridMatrixTest, TenThousandRowsAreExactlyTenThousandRowHeights)
{
    for (float fMargin : {0.0f, 2.0f}) {
        SCOPED_TRACE(fMargin);
        Set("CellMarginY", fMargin);
        matrix_.SetSize(0, 0);
        matrix_.SetSize(10000, 2);
        Place(400, 240);
        const int h = layout_.GetRowHeight();
        const float fLine = layout_.m_fHorizontalLineWidth;
        EXPECT_EQ(h, fMargin > 0.0f ? static_cast<int>(std::ceil(20.0f + 2.0f * (fMargin + fLine)))
                                    : static_cast<int>(std::ceil(20.0f + fLine)));
        EXPECT_FLOAT_EQ(matrix_.GetTotalHeight(), 10000.0f * static_cast<float>(h));
        ASSERT_TRUE(layout_.m_bVerticalBar);

        layout_.SetFirstVisibleRow(1000000);
        const int nFirst = layout_.m_nFirstRow;
        EXPECT_EQ(nFirst, 10000 - layout_.m_nFullyVisibleRows);
        const int nLast = layout_.m_nLastRow;
        EXPECT_EQ(nLast, 9999);
        const float x = layout_.m_rcData.X + 5.0f;
        const float fTop = std::ceil(layout_.m_rcData.Y) + static_cast<float>((nLast - nFirst) * h);
        EXPECT_EQ(layout_.HitTestRow(x, fTop), nLast);
        EXPECT_EQ(layout_.HitTestRow(x, fTop - 1.0f), nLast - 1);
        // The spans run down exactly the rows' height.
        EXPECT_EQ(layout_.m_columnSpans[0].bottom - layout_.m_columnSpans[0].top, 10000 * h);
    }
}

// The cells in view take their places from the column spans and the row
// pitch; the kinds' buttons sit at the right edge.
TEST_F(GridMatrixTest, CellsInViewArePlacedInTheirColumnsAndRows)
{
    matrix_.SetSize(30, 4);
    for (int c = 0; c < 4; ++c)
        matrix_.SetColumnHeader(c, "Head", nullptr, nullptr, FALSE);
    matrix_.SetRowHeader(0, "1.", nullptr, nullptr, FALSE);
    matrix_.SetCell(0, 0, "12.5", nullptr, nullptr, 1, 1, FALSE);
    CGridCellCombo* pCombo = matrix_.SetComboCell(0, 1, grid_, nullptr, 1, 1, FALSE);
    pCombo->m_pListRect = std::make_unique<RECT>(RECT{0, 0, 10, 10});
    CGridCell* pDetails = matrix_.SetDetailsCell(0, 2, grid_, "More", nullptr, nullptr, 1, 1, FALSE);
    matrix_.SetCheckBoxCell(0, 3, TRUE, "On", nullptr, 1, 1, FALSE);
    Place(400, 240);
    ASSERT_EQ(layout_.m_nFirstColumn, 0);
    ASSERT_EQ(layout_.m_nLastColumn, 3);
    const int nInView = layout_.m_nLastColumn - layout_.m_nFirstColumn + 1;
    ASSERT_EQ(layout_.m_columnHeaderPlaces.size(), static_cast<size_t>(nInView));
    ASSERT_EQ(layout_.m_rowHeaderPlaces.size(), static_cast<size_t>(layout_.m_nLastRow - layout_.m_nFirstRow + 1));
    ASSERT_EQ(layout_.m_cellPlaces.size(), layout_.m_rowHeaderPlaces.size() * static_cast<size_t>(nInView));

    // Row 1, column 0: one pitch below row 0 in the first column's span.
    const GridCellPlaces& first = layout_.m_cellPlaces[0];
    const GridCellPlaces& below = layout_.m_cellPlaces[static_cast<size_t>(nInView)];
    EXPECT_FLOAT_EQ(below.rcCell.Y - first.rcCell.Y, static_cast<float>(layout_.GetRowHeight()));
    EXPECT_EQ(first.rcPixels.left, layout_.m_columnSpans[0].left);
    EXPECT_EQ(first.rcPixels.right, layout_.m_columnSpans[0].right);
    // Figures are right-aligned by the style: the text ends at the padding.
    const CGridCell& figure = *matrix_.GetCell(0, 0);
    EXPECT_NEAR(figure.m_rcText.X + figure.m_rcText.Width, first.rcContent.X + first.rcContent.Width, 0.01);
    EXPECT_GT(figure.m_rcText.Width, 0.0f);

    // The combo's button at the right of its cell, the content left of it,
    // and its pop-up to be placed anew.
    const GridCellPlaces& combo = layout_.m_cellPlaces[1];
    EXPECT_NEAR(pCombo->m_rcButton.X + pCombo->m_rcButton.Width + layout_.m_fVerticalLineWidth / 2,
                combo.rcCell.X + combo.rcCell.Width, 0.01);
    EXPECT_FLOAT_EQ(pCombo->m_rcButton.Width, layout_.m_fComboButtonWidth);
    EXPECT_LE(combo.rcContent.X + combo.rcContent.Width, pCombo->m_rcButton.X);
    EXPECT_EQ(pCombo->m_pListRect, nullptr);
    EXPECT_LT(pCombo->m_arrow[0].Y, pCombo->m_arrow[2].Y);

    // Three dots of one size, two dots apart, centred in the button.
    const auto& details = static_cast<const CGridCellDetails&>(*pDetails);
    const int c = details.m_rcDots[0].right - details.m_rcDots[0].left;
    ASSERT_GT(c, 0);
    EXPECT_EQ(details.m_rcDots[1].left - details.m_rcDots[0].left, 2 * c);
    EXPECT_EQ(details.m_rcDots[2].left - details.m_rcDots[0].left, 4 * c);
    EXPECT_LE(c, static_cast<int>(std::ceil(layout_.m_fDetailsDotMaxSize)));

    // The check box's square before its text.
    const CGridCell& check = *matrix_.GetCell(0, 3);
    EXPECT_FLOAT_EQ(check.m_rcPicture.Width, layout_.m_fCheckBoxSize);
    EXPECT_FLOAT_EQ(check.m_rcText.X, check.m_rcPicture.X + layout_.m_fCheckBoxSize + layout_.m_fCheckBoxGap);

    // The corner button where the two header bands meet.
    ASSERT_TRUE(layout_.m_bCornerButton);
    EXPECT_LT(layout_.m_rcCornerButton.X + layout_.m_rcCornerButton.Width, layout_.m_rcColumnBand.X);
    EXPECT_LE(layout_.m_rcCornerButton.Y + layout_.m_rcCornerButton.Height, layout_.m_rcRowBand.Y + 0.01f);
    // The style's modes: whole rows, row headers with them.
    EXPECT_TRUE(layout_.m_bRowsLinked);
    EXPECT_FALSE(layout_.m_bRowHeadersFocusable);
    EXPECT_TRUE(layout_.m_bDataFocusable);
}

TEST_F(GridMatrixTest, ScrollingBringsRowsAndColumnsIntoViewAndHeadersAreHit)
{
    matrix_.SetSize(40, 12);
    for (int c = 0; c < 12; ++c)
        matrix_.GetColumnWidthItem(c).m_nFixedWidth = 70;
    Place(400, 240);
    ASSERT_TRUE(layout_.m_bVerticalBar);
    ASSERT_TRUE(layout_.m_bHorizontalBar);
    const int nFully = layout_.m_nFullyVisibleRows;

    EXPECT_FALSE(layout_.EnsureRowVisible(0));
    EXPECT_FALSE(layout_.EnsureRowVisible(40));
    EXPECT_TRUE(layout_.EnsureRowVisible(30));
    EXPECT_EQ(layout_.m_nLastFullyVisibleRow, 30);
    EXPECT_EQ(layout_.m_nFirstRow, 30 - nFully + 1);
    EXPECT_TRUE(layout_.EnsureRowVisible(2));
    EXPECT_EQ(layout_.m_nFirstRow, 2);

    EXPECT_TRUE(layout_.EnsureColumnVisible(11));
    // Its right edge at the data area's; the closing line stays beyond.
    EXPECT_FLOAT_EQ(layout_.m_fHorizontalOffset, 12 * 70 - layout_.m_rcData.Width);
    EXPECT_EQ(layout_.m_nLastColumn, 11);
    EXPECT_TRUE(layout_.EnsureColumnVisible(0));
    EXPECT_EQ(layout_.m_fHorizontalOffset, 0.0f);

    const float x = static_cast<float>(layout_.m_columnSpans[1].left) + 3.0f;
    EXPECT_EQ(layout_.HitTestColumnHeader(x, layout_.m_rcColumnBandInner.Y + 2.0f), 1);
    EXPECT_EQ(layout_.HitTestColumnHeader(x, layout_.m_rcData.Y + 2.0f), -1);
    EXPECT_EQ(layout_.HitTestRowHeader(layout_.m_rcRowBandInner.X + 2.0f, std::ceil(layout_.m_rcData.Y) + 1.0f), 2);
    const POINT cell = layout_.HitTestCell(x, std::ceil(layout_.m_rcData.Y) + static_cast<float>(layout_.GetRowHeight()));
    EXPECT_EQ(cell.x, 1);
    EXPECT_EQ(cell.y, 3);
    layout_.m_nShowColumnHeaders = 0;
    layout_.Layout(TRUE);
    EXPECT_EQ(layout_.HitTestColumnHeader(x, layout_.m_rcContent.Y + 2.0f), -1);
}

}  // namespace
