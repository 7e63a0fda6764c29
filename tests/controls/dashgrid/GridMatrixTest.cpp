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

}  // namespace
