// The dashboard grid as a control in the dashboard host: made through the
// registries, filled through its content API, driven by injected keys and
// pointer input, watched by the spy host and looked at as pixels.

#include "tests/support/OverNoise.h"
#include "tests/support/SpyControlHostTest.h"
#include "tests/support/ZoneLists.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMCS_Grid.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/base/ControlMessages.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGCList.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/dashgrid/CMorvexGridColorPicker.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::CSpyHostWnd;

// The grid posts each event as an offset added to WM_GRID_CELL_EVENT, so the sums here are the
// message numbers that the spy's log holds and that Of() and GridEvents() are asked for.
constexpr UINT kCellSelected = WM_GRID_CELL_EVENT + GRID_EVENT_CELL_CHANGED;
constexpr UINT kRowSelected = WM_GRID_CELL_EVENT + GRID_EVENT_ROW_CHANGED;
constexpr UINT kRowHeaderSelected = WM_GRID_CELL_EVENT + GRID_EVENT_ROW_HEADER_SELECTED;
constexpr UINT kColumnHeaderSelected = WM_GRID_CELL_EVENT + GRID_EVENT_COLUMN_HEADER_SELECTED;
constexpr UINT kToggled = WM_GRID_CELL_EVENT + GRID_EVENT_CELL_TOGGLED;
constexpr UINT kComboPicked = WM_GRID_CELL_EVENT + GRID_EVENT_COMBO_PICKED;
constexpr UINT kDetails = WM_GRID_CELL_EVENT + GRID_EVENT_DETAILS_CLICKED;

// The inner size of kGridRect: 410 - 10 = 400 wide and 310 - 10 = 300 high. DrawnPage makes its
// picture this large, so a grid placed in a larger rectangle would be cut off there.
constexpr int kGridWidth = 400;
constexpr int kGridHeight = 300;

// The helpers share two assumptions: rect_ is where the grid under test stands in the host, and
// that grid is the control added last. A test with a second grid, or with another item over the
// grid, can use them only as far as these still hold.
class GridControlTest : public testsupport::SpyControlHostTest {
protected:
    static constexpr RECT kGridRect{10, 10, 410, 310};

    // Adds a grid, fills it unless it brings its own sample content, and hands it over with an
    // empty log. With bSample TRUE the two counts are ignored. Returns null after a recorded
    // failure, so callers check the result before using it.
    CMorvexGrid* AddGrid(int nRows, int nColumns, const RECT& rect = kGridRect, BOOL bSample = FALSE)
    {
        auto* pGrid = dynamic_cast<CMorvexGrid*>(Add(CMorvexGrid::kTypeId, rect, bSample));
        // An ASSERT macro returns without a value and so does not compile in a function that
        // returns a pointer; hence an EXPECT and a return by hand.
        EXPECT_NE(pGrid, nullptr);
        if (pGrid == nullptr)
            return nullptr;
        if (!bSample)
            Fill(*pGrid, nRows, nColumns);
        // Local() measures from this rectangle. After a second AddGrid with another rectangle,
        // points asked for the first grid would be computed from the second one's place.
        rect_ = rect;
        // The messages of creating and filling are handled first and then dropped from the log, so
        // a test that counts events sees just those it causes itself.
        Pump();
        spy_->log.clear();
        return pGrid;
    }
    // Gives cell (r, c) the text r * 10 + c, so (2, 1) shows "21". The texts are distinct up to
    // ten columns; with twelve, (0, 10) and (1, 0) both show "10". The layout is brought up to
    // date once, after the last cell.
    void Fill(CMorvexGrid& grid, int nRows, int nColumns)
    {
        grid.SetDimensions(nRows, nColumns);
        for (int c = 0; c < nColumns; ++c)
            grid.SetColumnHeader(c, ("Col " + std::to_string(c)).c_str(), nullptr, nullptr, FALSE);
        for (int r = 0; r < nRows; ++r) {
            grid.SetRowHeader(r, (std::to_string(r + 1) + ".").c_str(), nullptr, nullptr, FALSE);
            for (int c = 0; c < nColumns; ++c)
                grid.SetCell(r, c, std::to_string(r * 10 + c).c_str(), nullptr, nullptr, FALSE);
        }
        grid.UpdateLayout();
    }
    // Writes into the control's style record, looking the value up by name. The grid takes it at
    // the next ApplyStyle, so several values can be set before one call. An unknown name fails the
    // test, but the ASSERT leaves this helper alone and the test's body goes on.
    static void SetValue(CMorvexControl& control, const char* name, const StyleValue& value)
    {
        CMOMVX_ControlStyle* pStyle = control.GetControlStyle();
        const int nIndex = pStyle->GetRecordDef().IndexOf(name);
        ASSERT_GE(nIndex, 0) << name;
        pStyle->SetValue(nIndex, value);
    }
    // A style value changed and taken: the grid measured and laid out again.
    void Restyle(CMorvexGrid& grid, const char* name, const StyleValue& value)
    {
        SetValue(grid, name, value);
        grid.ApplyStyle();
        // The index is that of the control added last, and the rectangle is the one it already
        // has. Called after another item was added, this would move that item onto the grid's
        // place.
        host_->MoveControl(host_->GetControlCount() - 1, rect_);
        Pump();
    }
    // The override takes the place of the style's cell mode, and the selection picks it up in
    // TakeStyle. Setting the field alone would leave the old mode at work.
    void SetMode(CMorvexGrid& grid, int nCellMode)
    {
        grid.GetSelection().m_nCellModeOverride = nCellMode;
        grid.GetSelection().TakeStyle(grid.GetControlStyle());
    }
    // Host client coordinates of the middle of a cell in view.
    POINT CellPoint(const CMorvexGrid& grid, int nRow, int nColumn) const
    {
        // The places are stored row by row for the cells in view, so the first row and column in
        // view are taken off. With rows from 10 and columns 0 to 2 in view, cell (11, 1) is entry
        // 1 * 3 + 1 = 4. A cell scrolled out of view gives a wrong index, which nothing here
        // catches.
        const CGridLayoutParams& g = grid.GetGridLayout();
        const int nColumnsInView = g.m_nLastColumn - g.m_nFirstColumn + 1;
        const GridCellPlaces& p =
            g.m_cellPlaces[static_cast<size_t>((nRow - g.m_nFirstRow) * nColumnsInView + (nColumn - g.m_nFirstColumn))];
        return Local(grid, (p.rcPixels.left + p.rcPixels.right) / 2, (p.rcPixels.top + p.rcPixels.bottom) / 2);
    }
    POINT ColumnHeaderPoint(const CMorvexGrid& grid, int nColumn) const
    {
        // The column number itself is the index, while CellPoint takes off the first column in
        // view. The tests ask for header points on grids they have not scrolled.
        const RECT& rc = grid.GetGridLayout().m_columnHeaderPlaces[static_cast<size_t>(nColumn)].rcPixels;
        return Local(grid, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    POINT RowHeaderPoint(const CMorvexGrid& grid, int nRow) const
    {
        // As with the column headers, the row number is the index as it stands.
        const RECT& rc = grid.GetGridLayout().m_rowHeaderPlaces[static_cast<size_t>(nRow)].rcPixels;
        return Local(grid, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    // Turns a point of the grid's layout into host client coordinates: the grid's corner, plus the
    // layout's offset cut to whole pixels, plus the point. With the corner at 10, an offset of 2.6
    // and x = 50 the result is 10 + 2 + 50 = 62.
    POINT Local(const CMorvexGrid& grid, LONG x, LONG y) const
    {
        const CGridLayoutParams& g = grid.GetGridLayout();
        return POINT{rect_.left + static_cast<LONG>(g.m_fOffsetX) + x, rect_.top + static_cast<LONG>(g.m_fOffsetY) + y};
    }
    // Press and release meet on one point, which is what a check box needs to toggle; a test of a
    // drag calls the two separately.
    void Click(POINT point)
    {
        PressAt(point);
        ReleaseAt(point);
    }
    void Key(CMorvexGrid& grid, int vk)
    {
        // A grid that has the focus already is not given it a second time. Tests that choose a
        // focus cell focus the grid first and choose the cell after that, so nothing comes between
        // their choice and the key.
        if (::GetFocus() != grid.GetSafeHwnd())
            grid.SetFocus();
        // The focus messages are handled before the key goes in, and the key's own messages before
        // the caller looks at the result.
        Pump();
        CHeadlessDisplay::PressKey(vk);
        Pump();
    }
    // The grid's events in the order they arrived, with other messages left out. Comparing the
    // whole list checks the order and the absence of extra events at once. The range includes
    // offset 0x12; an event with a higher offset would be missed.
    std::vector<UINT> GridEvents() const
    {
        std::vector<UINT> events;
        for (const CSpyHostWnd::Logged& logged : spy_->log) {
            if (logged.message >= WM_GRID_CELL_EVENT && logged.message <= WM_GRID_CELL_EVENT + 0x12)
                events.push_back(logged.message);
        }
        return events;
    }

    // Where Local() takes the grid to be. MoveControl does not change it, so a test that moves the
    // grid elsewhere and then aims at its cells has to set this too.
    RECT rect_ = kGridRect;
    // Passed to AttachConfiguration by address. As a member it outlives the test's body, where a
    // local item would be gone while the grid is still in the host.
    CMOMVX_DashboardItem item_;
};

// --- Pages built over the last ----------------------------------------------------------------------

// Both layers as one picture, as a dashboard asks for them.
std::unique_ptr<Gdiplus::Bitmap> DrawnPage(CMorvexGrid& grid)
{
    // A new bitmap starts fully transparent, and its format keeps alpha, so a place the grid
    // leaves unpainted or half transparent shows as such when two pages are compared.
    auto pPage = std::make_unique<Gdiplus::Bitmap>(kGridWidth, kGridHeight, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(pPage.get());
    grid.Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
    return pPage;
}

// A page is built on the picture of the one before, which is not cleared
// and gets the ground only where the data area's fill does not lay its
// own colour: two grids that showed other rows before show the same page
// after a scroll and after losing rows, with an opaque and a translucent
// cell area.
TEST_F(GridControlTest, APageBuiltOnTheLastPagesPictureShowsNothingOfIt)
{
    // Alpha 0x80 is 128 of 255, about half, and 0x40 about a quarter, so whatever lies beneath
    // this fill shows through it. An opaque fill would hide remains of an older page.
    CColorGradient translucent;
    translucent.SetType(CColorGradient::typeVertical);
    translucent.AddStopArgb(0.0f, 0x80FF8000);
    translucent.AddStopArgb(1.0f, 0x4000FF00);
    for (const bool bOpaque : {true, false}) {
        // Two grids of the same size, content and place. They differ just in what they showed
        // before, so a pixel that differs later can come from nothing else.
        CMorvexGrid* pGrids[2] = {AddGrid(60, 8), AddGrid(60, 8)};
        ASSERT_NE(pGrids[0], nullptr);
        ASSERT_NE(pGrids[1], nullptr);
        // The style is applied to both grids in the opaque pass too, so both passes take the same
        // steps and differ in the gradient alone.
        for (CMorvexGrid* pGrid : pGrids) {
            if (!bOpaque)
                SetValue(*pGrid, "CellAreaGradient", translucent);
            pGrid->ApplyStyle();
            pGrid->UpdateLayout();
        }
        // The two grids need different last pages: one drawn from row 0, one from row 25. Without
        // these two draws neither grid would have an older picture that could show through.
        pGrids[1]->SetFirstVisibleRow(25);
        DrawnPage(*pGrids[0]);
        DrawnPage(*pGrids[1]);
        // Makes the same change to both grids, draws them and expects no differing pixel. The
        // picture is saved in the opaque pass alone; the translucent pass uses the same file name
        // and would overwrite it.
        const auto sameAfter = [&](const char* what, const char* file, const std::function<void(CMorvexGrid&)>& change) {
            change(*pGrids[0]);
            change(*pGrids[1]);
            const auto pFirst = DrawnPage(*pGrids[0]);
            const auto pSecond = DrawnPage(*pGrids[1]);
            EXPECT_EQ(testsupport::detail::DifferingPixels(*pFirst, *pSecond), 0) << what << (bOpaque ? "" : ", translucent");
            if (bOpaque) {
                EXPECT_TRUE(CControlHostWnd::SavePng(*pFirst, ScreenshotPathKeptOnFailure("controlhost", file)));
            }
        };
        // If a page holds more than ten rows, the scroll stops at 60 less the page instead of row
        // 50. It stops at the same row in both grids, so the comparison holds either way.
        sameAfter("scrolled", "grid_page_scrolled.png", [](CMorvexGrid& grid) { grid.SetFirstVisibleRow(50); });
        // Three rows in place of sixty: where rows of the last page lay further down, there are
        // now no cells to cover them, and the ground has to do it.
        sameAfter("fewer rows", "grid_page_fewer_rows.png", [](CMorvexGrid& grid) {
            grid.SetDimensions(3, 8);
            grid.UpdateLayout();
            grid.SetFirstVisibleRow(0);
        });
    }
}

// The headers' grounds are laid from the pictures kept of the last page
// whose bands were the same: scrolled pages show what headers with the
// same gradients as their own (always filled) show.
TEST_F(GridControlTest, HeadersOnTheirKeptGroundsLookAsHeadersFilledAnew)
{
    // A short grid, and one a screen high whose band cuts its last row.
    for (const LONG nBottom : {310L, 1090L}) {
        // The grid starts at y = 10, so the two bottoms give heights of 300 and 1080. The picture
        // below takes its height from the same sum.
        const RECT rect{10, 10, 410, nBottom};
        const auto page = [&](CMorvexGrid& grid) {
            // DrawnPage is fixed at 300 pixels high, which would leave out the cut last row of the
            // tall grid; hence a page function of its own here.
            auto pPage = std::make_unique<Gdiplus::Bitmap>(kGridWidth, static_cast<INT>(nBottom - 10),
                                                           Gdiplus::PixelFormat32bppPARGB);
            Gdiplus::Graphics g(pPage.get());
            grid.Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
            return pPage;
        };
        CMorvexGrid* pKept = AddGrid(120, 8, rect);
        CMorvexGrid* pFilled = AddGrid(120, 8, rect);
        ASSERT_NE(pKept, nullptr);
        ASSERT_NE(pFilled, nullptr);
        // The headers of pFilled get the style's own gradients as gradients of their own. They
        // should look the same as before but are filled on every page. Each header owns its
        // gradient through a unique_ptr, so each needs a separate copy.
        const CColorStyleValues look(pFilled->GetControlStyle());
        const CColorGradient rowGround = look.Gradient("RowHeaderGradient");
        const CColorGradient columnGround = look.Gradient("ColumnHeaderGradient");
        for (int r = 0; r < 120; ++r)
            pFilled->GetMatrix().GetRowHeader(r)->m_pBackGradient = std::make_unique<CColorGradient>(rowGround);
        for (int c = 0; c < 8; ++c)
            pFilled->GetMatrix().GetColumnHeader(c)->m_pBackGradient = std::make_unique<CColorGradient>(columnGround);
        // The same pair of grids goes through the three positions without a restyle between them,
        // so the pages from rows 17 and 41 come after a page whose header grounds could be kept.
        for (const int nFirst : {0, 17, 41}) {
            pKept->SetFirstVisibleRow(nFirst);
            pFilled->SetFirstVisibleRow(nFirst);
            const auto pKeptPage = page(*pKept);
            const auto pFilledPage = page(*pFilled);
            EXPECT_EQ(testsupport::detail::DifferingPixels(*pKeptPage, *pFilledPage), 0)
                << "bottom " << nBottom << ", from row " << nFirst;
        }
    }
}

// --- The kind -------------------------------------------------------------------------------------

TEST_F(GridControlTest, TheGridIsAKindOfTheRegistryAndAnswersItsThemeTableWithoutProviders)
{
    // The registry is asked by type id twice: for the control's class and for the class of its
    // settings. A kind registered with one of them alone would fail here.
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexGrid::kTypeId), RUNTIME_CLASS(CMorvexGrid));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexGrid::kTypeId), RUNTIME_CLASS(CMCS_Grid));
    CMorvexGrid* pGrid = AddGrid(3, 2);
    ASSERT_NE(pGrid, nullptr);
    // The refused numbers below are neighbours of accepted ones: 1 and 2, 12 and 13, 54 and 55,
    // 200 and 201. A check for a range in place of the single numbers would show up.
    for (int nTheme : {0, 1, 4, 11, 12, 14, 53, 54, 250, 300, 301, 200})
        EXPECT_TRUE(pGrid->SupportsTheme(nTheme)) << nTheme;
    for (int nTheme : {2, 13, 55, 201})
        EXPECT_FALSE(pGrid->SupportsTheme(nTheme)) << nTheme;
    // A table theme survives configuration although its provider is not built.
    pGrid->GetSettings()->m_nThemeId = 12;
    pGrid->AttachConfiguration(nullptr, pGrid->GetSettings(), nullptr, "", "", FALSE);
    EXPECT_EQ(pGrid->GetEventThemeId(), 12);
    EXPECT_EQ(pGrid->GetEventSettings(), pGrid->GetSettings());
}

// --- Content API -------------------------------------------------------------------------------------

TEST_F(GridControlTest, DimensionsRowsAndTheirObjects)
{
    CMorvexGrid* pGrid = AddGrid(0, 0);
    ASSERT_NE(pGrid, nullptr);
    // Both calls return the index of the last row and not a count: 0 for the first row added, 9
    // for ten rows.
    EXPECT_EQ(pGrid->AddRow(), 0) << "the first row of an empty grid";
    EXPECT_EQ(pGrid->SetDimensions(10, 3), 9);
    // The row header's focus and the cell's focus are kept apart, so each gets a value that the
    // smaller grid no longer has. Cutting the grid to 4 by 2 brings header 8 to 3 and cell (9, 2)
    // to (3, 1).
    pGrid->SetFocusRowHeader(8);
    pGrid->SetFocusCell(9, 2);
    pGrid->SetDimensions(4, 2);
    EXPECT_EQ(pGrid->GetFocusRowHeader(), 3) << "the focus follows to the new last row";
    EXPECT_EQ(pGrid->GetFocusRow(), 3);
    EXPECT_EQ(pGrid->GetFocusColumn(), 1);

    // One object serves the row, the column and the cell, since only its address is compared. It
    // is never read through the grid.
    CMOMVX_DashboardItem object;
    pGrid->SetRowHeader(1, "r", nullptr, &object, FALSE);
    pGrid->SetColumnHeader(1, "c", nullptr, &object, FALSE);
    pGrid->SetCell(2, 1, "x", nullptr, &object, FALSE);
    EXPECT_EQ(pGrid->GetRowObject(1), &object);
    EXPECT_EQ(pGrid->GetColumnObject(1), &object);
    EXPECT_EQ(pGrid->GetCellObject(2, 1), &object);
    // An index of -1 is answered with null, while an index past the end, tested below, is refused
    // with an exception.
    EXPECT_EQ(pGrid->GetRowObject(-1), nullptr);
    EXPECT_EQ(pGrid->GetColumnObject(-1), nullptr);
    // The error object is the catcher's to delete.
    const auto refused = [](const auto& call) {
        // Just CInvalidArgException counts as a refusal. An exception of another type leaves the
        // lambda and fails the test.
        try {
            call();
        } catch (CInvalidArgException* e) {
            e->Delete();
            return true;
        }
        return false;
    };
    // The grid is 4 by 2 by now, so row 4 and column 2 are the first indices past the end, where a
    // check that is off by one would let them through.
    EXPECT_TRUE(refused([&] { (void)pGrid->GetRowObject(4); }));
    EXPECT_TRUE(refused([&] { (void)pGrid->GetCellObject(0, 2); }));
    EXPECT_TRUE(refused([&] { pGrid->SetColumnAlignment(2, 1); }));
}

TEST_F(GridControlTest, ScrollingStopsAtTheLastFullPageAndAResizedOrRefilledGridAtItsEndStaysThere)
{
    CMorvexGrid* pGrid = AddGrid(40, 3);
    ASSERT_NE(pGrid, nullptr);
    // A reference to the grid's live layout: each later read shows the state after the last
    // scroll, resize or refill. nPage is a copy and keeps the size of the first page for
    // comparison.
    const CGridLayoutParams& g = pGrid->GetGridLayout();
    const int nPage = g.m_nFullyVisibleRows;
    // The test means something only if the 40 rows overflow the grid; otherwise there would be
    // nothing to scroll.
    ASSERT_GT(nPage, 2);
    ASSERT_LT(nPage, 40);
    // A row far past the end is cut back to the last full page. With a page of 10 rows the first
    // row becomes 30 and rows 30 to 39 are in view. The bar's position counts in rows and has to
    // agree.
    pGrid->SetFirstVisibleRow(1000);
    EXPECT_EQ(g.m_nFirstRow, 40 - nPage);
    EXPECT_EQ(g.m_nLastFullyVisibleRow, 39);
    EXPECT_FLOAT_EQ(pGrid->GetVerticalBar()->GetPosition(), static_cast<float>(40 - nPage));

    // Taller: still at the end, the page grown.
    RECT taller = kGridRect;
    taller.bottom += 100;
    host_->MoveControl(host_->GetControlCount() - 1, taller);
    Pump();
    // The grid was at its end, so the added rows appear above and row 39 stays last. Had the page
    // grown from 10 to 14 rows, the first row would move from 30 to 26.
    EXPECT_GT(g.m_nFullyVisibleRows, nPage);
    EXPECT_EQ(g.m_nLastFullyVisibleRow, 39);
    EXPECT_EQ(g.m_nFirstRow, 40 - g.m_nFullyVisibleRows);

    // Refilled with fewer rows than it was scrolled past: the new rows show,
    // and the bar follows.
    pGrid->SetDimensions(5, 3);
    pGrid->UpdateLayout();
    EXPECT_EQ(g.m_nFirstRow, 0);
    EXPECT_EQ(g.m_nLastRow, 4);
    EXPECT_FLOAT_EQ(pGrid->GetVerticalBar()->GetPosition(), 0.0f);
    // Here the count falls below the old first row. With a page of 10, thirty rows scroll to row
    // 20 and are cut to 18; the view then starts at 18 - 10 = 8 and ends at 17. The max covers a
    // page that is larger than what is left.
    pGrid->SetDimensions(30, 3);
    pGrid->SetFirstVisibleRow(1000);
    pGrid->SetDimensions(g.m_nFirstRow - 2, 3);
    pGrid->UpdateLayout();
    EXPECT_EQ(g.m_nFirstRow, std::max(0, pGrid->GetMatrix().GetRowCount() - g.m_nFullyVisibleRows));
    EXPECT_EQ(g.m_nLastRow, pGrid->GetMatrix().GetRowCount() - 1);

    // All rows in view: nothing to scroll.
    CMorvexGrid* pShort = AddGrid(3, 2, RECT{420, 10, 640, 300});
    ASSERT_NE(pShort, nullptr);
    // Row 2 exists, but with three rows all in view the last full page starts at row 0, so the
    // request changes nothing.
    pShort->SetFirstVisibleRow(2);
    EXPECT_EQ(pShort->GetGridLayout().m_nFirstRow, 0);
}

TEST_F(GridControlTest, ClearRowsKeepsTheColumnsAndScrollsToTheTop)
{
    CMorvexGrid* pGrid = AddGrid(40, 3);
    ASSERT_NE(pGrid, nullptr);
    // Gives ClearRows something to undo: a scrolled view and a highlighted zone. The widths are
    // noted first because they, unlike these two, must come through unchanged.
    pGrid->SetFirstVisibleRow(20);
    pGrid->SetZoneHighlight(2);
    std::vector<int> widths;
    for (int c = 0; c < 3; ++c)
        widths.push_back(pGrid->GetMatrix().GetColumnWidthItem(c).m_nWidth);
    pGrid->ClearRows();
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 0);
    ASSERT_EQ(pGrid->GetMatrix().GetColumnCount(), 3);
    EXPECT_STREQ(pGrid->GetMatrix().GetColumnHeader(2)->m_strText, "Col 2");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(pGrid->GetMatrix().GetColumnWidthItem(c).m_nWidth, widths[static_cast<size_t>(c)]) << c;
    // What belonged to the old rows is gone: the view is back at the top, no zone is highlighted,
    // which is -1, and with no rows the vertical bar has nothing to scroll.
    EXPECT_EQ(pGrid->GetGridLayout().m_nFirstRow, 0);
    EXPECT_EQ(pGrid->GetZoneHighlight(), -1);
    EXPECT_FALSE(pGrid->GetVerticalBar()->IsWindowVisible());
}

TEST_F(GridControlTest, AResetGridShowsNoScrollBars)
{
    // Forty rows and twelve columns overflow the grid both ways. The two asserts make sure that
    // the bars were there, since bars that had never shown would also count as hidden below.
    CMorvexGrid* pGrid = AddGrid(40, 12);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->GetVerticalBar()->IsWindowVisible());
    ASSERT_TRUE(pGrid->GetHorizontalBar()->IsWindowVisible());
    pGrid->ResetContent();
    Pump();
    EXPECT_FALSE(pGrid->GetVerticalBar()->IsWindowVisible());
    EXPECT_FALSE(pGrid->GetHorizontalBar()->IsWindowVisible());
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 0);
    // Filled again, the bars it kept come back.
    Fill(*pGrid, 40, 12);
    // The grid is moved to the place it already has, which lays it out again with the new content,
    // as in Restyle.
    host_->MoveControl(host_->GetControlCount() - 1, kGridRect);
    Pump();
    EXPECT_TRUE(pGrid->GetVerticalBar()->IsWindowVisible());
}

TEST_F(GridControlTest, AlternatingColoursGoByRowOrInACheckerboardOfColumnBlocks)
{
    CMorvexGrid* pGrid = AddGrid(0, 0);
    ASSERT_NE(pGrid, nullptr);
    // The colours are set while the grid is still empty, because a cell takes its background when
    // it is set. The casts are there because 0xFF101010 does not fit a signed 32-bit value as a
    // literal.
    Restyle(*pGrid, "AlternateShading", 1);
    Restyle(*pGrid, "CellBackColor", static_cast<std::int32_t>(0xFF101010));
    Restyle(*pGrid, "CellAltBackColor", static_cast<std::int32_t>(0xFF202020));
    // With block 0 the row alone decides: odd rows get the second colour. With block 4 the row and
    // column / 4 are added, and an odd sum gets it: (0, 3) gives 0 + 0, (0, 4) gives 0 + 1, (1, 0)
    // gives 1 + 0, and (1, 4) gives 1 + 1 = 2, which is even and so the first colour again.
    const struct {
        int nBlock;
        int r, c;
        Gdiplus::ARGB expected;
    } cases[] = {
        {0, 0, 5, 0xFF101010}, {0, 1, 0, 0xFF202020}, {0, 2, 7, 0xFF101010},
        {4, 0, 3, 0xFF101010}, {4, 0, 4, 0xFF202020}, {4, 1, 0, 0xFF202020}, {4, 1, 4, 0xFF101010},
    };
    pGrid->SetDimensions(3, 8);
    for (const auto& c : cases) {
        // The block width has to be set before the cell, for the colour is settled in SetCell and
        // read from the cell it returns. Nothing is painted in this test.
        pGrid->SetColorBlockWidth(c.nBlock);
        EXPECT_EQ(pGrid->SetCell(c.r, c.c, "x", nullptr, nullptr, FALSE)->m_backColor, c.expected)
            << "block " << c.nBlock << " cell " << c.r << "," << c.c;
    }
}

// --- Painting ------------------------------------------------------------------------------------------

TEST_F(GridControlTest, HeaderTextOfExplicitColoursHasNoShadowAndTheStylesHas)
{
    CMorvexGrid* pGrid = AddGrid(2, 2);
    ASSERT_NE(pGrid, nullptr);
    // A wide shadow in red under black text: red pixels in a header can then only be shadow. Both
    // headers carry the same letters, so they differ in where their colours come from.
    Restyle(*pGrid, "TextShadowOffset", 3.0f);
    Restyle(*pGrid, "HeaderShadowColor", static_cast<std::int32_t>(0xFFFF0000));
    Restyle(*pGrid, "HeaderTextColor", static_cast<std::int32_t>(0xFF000000));
    pGrid->SetColumnHeader(0, "WWWW", nullptr, nullptr, FALSE);
    pGrid->SetColumnHeaderStyled(1, "WWWW", nullptr, nullptr, 0xFF000000, 0xFFFFFFFF, FALSE);
    pGrid->UpdateLayout();
    Paint();
    const auto shot = Render("grid_header_shadow.png");
    // Counts the clearly red pixels in a header's rectangle. The limits of 180 and 90 let in
    // pixels that are softened at the letters' edges but not grey or black ones.
    const auto redIn = [&](int nColumn) {
        const RECT& rc = pGrid->GetGridLayout().m_columnHeaderPlaces[static_cast<size_t>(nColumn)].rcPixels;
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const POINT p = Local(*pGrid, x, y);
                const COLORREF c = shot->At(p.x, p.y);
                n += GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
            }
        return n;
    };
    EXPECT_GT(redIn(0), 10) << "the style's shadow";
    EXPECT_EQ(redIn(1), 0) << "explicit colours stand without shadow";
}

TEST_F(GridControlTest, FocusMarksShowOnlyWhileTheGridHasTheFocus)
{
    CMorvexGrid* pGrid = AddGrid(4, 3);
    ASSERT_NE(pGrid, nullptr);
    Restyle(*pGrid, "CellSelectionMode", 2);
    pGrid->SetFocusZone(CMorvexGrid::zoneData);
    pGrid->SetFocusCell(1, 1);
    // Entry 1 * 3 + 1 = 4 is cell (1, 1), as long as all three columns are in view and nothing is
    // scrolled. This is a copy, so both measurements look at the same pixels even if the grid is
    // laid out anew between them.
    const RECT rc = pGrid->GetGridLayout().m_cellPlaces[static_cast<size_t>(1 * 3 + 1)].rcPixels;
    // Counts dark pixels along the cell's top edge. The two pixels at either end are left out
    // because the side lines of the cell meet the edge there. Three pixel rows are looked at, so
    // one x can count up to three times.
    const auto darkOnEdge = [&](const char* file) {
        Paint();
        const auto shot = Render(file);
        int n = 0;
        for (int x = rc.left + 2; x < rc.right - 2; ++x) {
            // Darker than the row line, on the pixel rows the outline meets.
            for (int y = rc.top - 1; y <= rc.top + 1; ++y) {
                const POINT p = Local(*pGrid, x, y);
                n += GetRValue(shot->At(p.x, p.y)) < 190;
            }
        }
        return n;
    };
    EXPECT_EQ(darkOnEdge("grid_focus_none.png"), 0) << "no focus, no mark";
    pGrid->SetFocus();
    Pump();
    // The zone and the cell are chosen again once the focus has arrived, so the mark is drawn at
    // the cell that rc describes.
    pGrid->SetFocusZone(CMorvexGrid::zoneData);
    pGrid->SetFocusCell(1, 1);
    EXPECT_GT(darkOnEdge("grid_focus_shown.png"), 10);
}

TEST_F(GridControlTest, EmptyCellsLeaveTheAreaUnlessPaintedAndCellBordersReplaceTheRowLines)
{
    CMorvexGrid* pGrid = AddGrid(4, 3);
    ASSERT_NE(pGrid, nullptr);
    // The area behind the cells gets an empty gradient, and the two cells below get the same
    // green. They differ in their text alone, so the text decides which of them is painted.
    Restyle(*pGrid, "CellAreaGradient", CColorGradient());
    Restyle(*pGrid, "PaintEmptyCells", 0);
    pGrid->SetCellStyled(1, 1, "", nullptr, nullptr, 1, 0xFF00FF00, FALSE);
    pGrid->SetCellStyled(1, 2, "x", nullptr, nullptr, 1, 0xFF00FF00, FALSE);
    pGrid->UpdateLayout();
    Paint();
    auto shot = Render("grid_empty_cells.png");
    // Three pixels below the middle, off the centre of the letter. The lambda holds shot by
    // reference and so reads whichever picture was rendered last.
    const auto centre = [&](int r, int c) { const POINT p = CellPoint(*pGrid, r, c); return shot->At(p.x, p.y + 3); };
    EXPECT_FALSE(Near(centre(1, 1), RGB(0, 255, 0), 30)) << "an empty cell is not painted";
    EXPECT_TRUE(Near(centre(1, 2), RGB(0, 255, 0), 30));
    Restyle(*pGrid, "PaintEmptyCells", 1);
    // A new style gives every cell the style's colours.
    pGrid->SetCellStyled(1, 1, "", nullptr, nullptr, 1, 0xFF00FF00, FALSE);
    pGrid->UpdateLayout();
    Paint();
    shot = Render("grid_empty_cells_painted.png");
    EXPECT_TRUE(Near(centre(1, 1), RGB(0, 255, 0), 30));

    // Row lines cross every cell, an empty one too; with cell margins each
    // cell draws its own, and an empty cell that is not painted has none.
    Restyle(*pGrid, "PaintEmptyCells", 0);
    Restyle(*pGrid, "HorizontalLineColor", static_cast<std::int32_t>(0xFFFF0000));
    // Looks at the middle of a cell's top edge. The index r * 3 + c holds for this grid because
    // its three columns are in view and it is not scrolled.
    const auto topLine = [&](int r, int c) {
        const RECT& rc = pGrid->GetGridLayout().m_cellPlaces[static_cast<size_t>(r * 3 + c)].rcPixels;
        const POINT p = Local(*pGrid, (rc.left + rc.right) / 2, rc.top);
        return Near(shot->At(p.x, p.y), RGB(255, 0, 0), 60);
    };
    // Cell (1, 2) has text and shows a red line with either margin. Cell (1, 1) is empty: the row
    // line crosses it at margin 0, and at margin 2 it has no border, so its expected value is
    // simply whether the margin is 0.
    for (float fMargin : {0.0f, 2.0f}) {
        Restyle(*pGrid, "CellMarginY", fMargin);
        pGrid->SetCell(1, 1, "", nullptr, nullptr, FALSE);
        pGrid->UpdateLayout();
        Paint();
        shot = Render(fMargin > 0.0f ? "grid_cell_borders.png" : "grid_row_lines.png");
        EXPECT_TRUE(topLine(1, 2)) << "margin " << fMargin;
        EXPECT_EQ(topLine(1, 1), fMargin == 0.0f) << "margin " << fMargin;
    }
}

TEST_F(GridControlTest, OpenListPickerAndMenuAreDrawnOnTopOfTheItemsPlacedAfterTheGrid)
{
    CMorvexGrid* pGrid = AddGrid(6, 2);
    ASSERT_NE(pGrid, nullptr);
    CGridCellCombo* pCombo = pGrid->SetComboCell(0, 0, nullptr, FALSE);
    for (int i = 0; i < 5; ++i)
        pCombo->GetList()->AddItem(("Item " + std::to_string(i)).c_str(), nullptr, i, FALSE);
    pGrid->UpdateLayout();
    // A later item over where the list opens.
    AddTestKind(RECT{10, 80, 410, 300});
    // From here on the grid is no longer the control added last, so Restyle would move the other
    // item.
    Pump();
    // The other item begins at y = 80. The clicked cell is in the first row, above it, while the
    // list opens downwards into it.
    Click(CellPoint(*pGrid, 0, 0));
    ASSERT_EQ(pGrid->GetOpenCombo(), pCombo);
    Paint();
    const auto shot = Render("grid_list_on_top.png");
    // The list's frame, grey, where the later item's ground is near white.
    const RECT& list = *pCombo->m_pListRect;
    // The list's rectangle is in host client coordinates and is used without Local(). One sample
    // lies on its left edge, the other 20 pixels right of it on the later item, both at the same
    // height.
    const COLORREF frame = shot->At(list.left, (list.top + list.bottom) / 2);
    const COLORREF ground = shot->At(list.right + 20, (list.top + list.bottom) / 2);
    EXPECT_GT(GetRValue(ground), 235) << "the later item";
    EXPECT_LT(GetRValue(frame), 225) << "the list covers it";
}

// --- Interaction ------------------------------------------------------------------------------------------

TEST_F(GridControlTest, ArrowKeysStopAtTheEndsAndScrollTheRowIntoView)
{
    CMorvexGrid* pGrid = AddGrid(40, 3);
    ASSERT_NE(pGrid, nullptr);
    SetMode(*pGrid, CMorvexGridSelection::modeCells);
    pGrid->SetFocus();
    Pump();
    pGrid->SetFocusZone(CMorvexGrid::zoneData);
    pGrid->SetFocusCell(0, 0);
    // The focus cell is scrolled out of view on purpose. Up cannot move it past row 0, yet the key
    // still has to bring the row back into view.
    pGrid->SetFirstVisibleRow(10);
    Key(*pGrid, VK_UP);
    EXPECT_EQ(pGrid->GetFocusRow(), 0);
    EXPECT_EQ(pGrid->GetGridLayout().m_nFirstRow, 0) << "scrolled into view";
    // The same at the other end: row 39 has the focus while the view starts at row 0. Down leaves
    // the focus there and scrolls until row 39 is fully visible.
    pGrid->SetFocusCell(39, 0);
    pGrid->SetFirstVisibleRow(0);
    Key(*pGrid, VK_DOWN);
    EXPECT_EQ(pGrid->GetFocusRow(), 39);
    EXPECT_EQ(pGrid->GetGridLayout().m_nLastFullyVisibleRow, 39);
    Key(*pGrid, VK_HOME);
    EXPECT_EQ(pGrid->GetFocusRow(), 0);
}

TEST_F(GridControlTest, TabInAGridWithNothingToFocusMovesOnAtOnce)
{
    CMorvexGrid* pGrid = AddGrid(0, 0);
    ASSERT_NE(pGrid, nullptr);
    Key(*pGrid, VK_TAB);
    // Exactly one request to move the focus, at the first Tab. A grid that first stepped through
    // its own empty zones would send none here.
    ASSERT_EQ(spy_->Of(WM_NEXTDLGCTL).size(), 1u);
    // In WM_NEXTDLGCTL a wParam of 0 asks for the next control and a non-zero one for the
    // previous, when lParam is false.
    EXPECT_EQ(spy_->Of(WM_NEXTDLGCTL)[0].wParam, 0u);
}

TEST_F(GridControlTest, SpaceOnACheckBoxTogglesItAndSelectsTheCell)
{
    CMorvexGrid* pGrid = AddGrid(3, 3);
    ASSERT_NE(pGrid, nullptr);
    SetMode(*pGrid, CMorvexGridSelection::modeCells);
    CGridCell* pBox = pGrid->SetCheckBoxCell(1, 2, FALSE, "", nullptr, FALSE);
    pGrid->UpdateLayout();
    pGrid->SetFocus();
    Pump();
    pGrid->SetFocusZone(CMorvexGrid::zoneData);
    pGrid->SetFocusCell(1, 2);
    // The focus was set after AddGrid had emptied the log, so the log is emptied again to leave
    // just what the key causes.
    spy_->log.clear();
    Key(*pGrid, VK_SPACE);
    EXPECT_TRUE(pBox->GetCheck());
    // The toggle is reported before the selection. Code that reacts to the selected cell can
    // therefore rely on the new check state having been announced.
    EXPECT_EQ(GridEvents(), (std::vector<UINT>{kToggled, kCellSelected}));
    // A cell event carries the grid's pointer in wParam and the row and column, packed by
    // PackCell, in lParam.
    EXPECT_EQ(spy_->Of(kToggled)[0].lParam, CMorvexGrid::PackCell(1, 2));
    EXPECT_EQ(spy_->Of(kToggled)[0].wParam, reinterpret_cast<WPARAM>(pGrid));
}

TEST_F(GridControlTest, ACheckBoxTogglesOnlyWhenPressAndReleaseMeetOnIt)
{
    CMorvexGrid* pGrid = AddGrid(3, 3);
    ASSERT_NE(pGrid, nullptr);
    SetMode(*pGrid, CMorvexGridSelection::modeCells);
    // Two boxes, so that a drag can end on a box as well as start on one.
    CGridCell* pA = pGrid->SetCheckBoxCell(0, 1, FALSE, "", nullptr, FALSE);
    CGridCell* pB = pGrid->SetCheckBoxCell(2, 1, FALSE, "", nullptr, FALSE);
    pGrid->UpdateLayout();
    Click(CellPoint(*pGrid, 0, 1));
    EXPECT_TRUE(pA->GetCheck());
    EXPECT_EQ(spy_->Of(kToggled).size(), 1u);
    spy_->log.clear();
    // The first box is already ticked by the click above. If the press alone toggled, it would
    // lose its tick; if the release alone did, the second box would gain one.
    PressAt(CellPoint(*pGrid, 0, 1));
    ReleaseAt(CellPoint(*pGrid, 2, 1));
    EXPECT_TRUE(pA->GetCheck());
    EXPECT_FALSE(pB->GetCheck()) << "a drag onto a box leaves it";
    EXPECT_TRUE(spy_->Of(kToggled).empty());
}

TEST_F(GridControlTest, TheComboListOpensClosesAndAPickSetsTheCell)
{
    CMorvexGrid* pGrid = AddGrid(4, 2);
    ASSERT_NE(pGrid, nullptr);
    CGridCellCombo* pCombo = pGrid->SetComboCell(1, 0, nullptr, FALSE);
    // Thirty items are more than the list can show, so it gets a scroll bar. Item 3 is added as
    // the selected one, and TakeListSelection then carries its text into the cell.
    for (int i = 0; i < 30; ++i)
        pCombo->GetList()->AddItem(("Item " + std::to_string(i)).c_str(), nullptr, i, i == 3);
    pCombo->TakeListSelection();
    pGrid->UpdateLayout();
    const POINT cell = CellPoint(*pGrid, 1, 0);
    Click(cell);
    ASSERT_EQ(pGrid->GetOpenCombo(), pCombo);
    EXPECT_TRUE(pCombo->m_bOpen);
    // Under the cell.
    const RECT& list = *pCombo->m_pListRect;
    EXPECT_GE(list.top, cell.y);
    EXPECT_LE(list.left, cell.x);

    // The list's bar, or its empty space, hits no item: the value stays.
    CMorvexGCList* pList = pCombo->GetList();
    ASSERT_NE(pList->GetVerticalBar(), nullptr);
    ASSERT_TRUE(pList->GetLayoutParams().m_bVerticalShown) << "thirty items overflow";
    // The bar's bounds are the list's client coordinates.
    const RECT& bar = pList->GetLayoutParams().m_rcVerticalBarWindow;
    // Read before the click, which lands 4 pixels above the bar's lower end and should scroll the
    // list down.
    const float fBefore = pList->GetVerticalBar()->GetPosition();
    Click(POINT{list.left + (bar.left + bar.right) / 2, list.top + bar.bottom - 4});
    EXPECT_STREQ(pCombo->m_strText, "Item 3");
    EXPECT_EQ(pGrid->GetOpenCombo(), pCombo) << "the list stays open";
    EXPECT_GT(pList->GetVerticalBar()->GetPosition(), fBefore) << "and its bar scrolls";
    EXPECT_TRUE(spy_->Of(kComboPicked).empty());

    // The list has been scrolled by now, so the item to click is taken from the bar's position,
    // which counts in items: at position p, item p + 1 is the second in view. A fixed low index
    // could be out of sight.
    const CGCListItem* pItem = pList->GetItem(static_cast<int>(pList->GetVerticalBar()->GetPosition()) + 1);
    ASSERT_NE(pItem, nullptr);
    const CGCListLayoutParams& lp = pList->GetLayoutParams();
    // Four pixels into the items' area from its left, at the item's middle height. Both are
    // coordinates of the list's client area, so the list's corner is added.
    Click(POINT{list.left + static_cast<LONG>(lp.m_rcItemsArea.X + 4),
                list.top + static_cast<LONG>(pItem->m_rcItem.Y + pItem->m_rcItem.Height / 2)});
    EXPECT_STREQ(pCombo->m_strText, pItem->m_strText);
    EXPECT_EQ(pGrid->GetOpenCombo(), nullptr);
    ASSERT_EQ(spy_->Of(kComboPicked).size(), 1u);
    EXPECT_EQ(spy_->Of(kComboPicked)[0].lParam, CMorvexGrid::PackCell(1, 0));

    // Open, then a press on the same cell only closes it.
    Click(cell);
    ASSERT_EQ(pGrid->GetOpenCombo(), pCombo);
    Click(cell);
    EXPECT_EQ(pGrid->GetOpenCombo(), nullptr);
    EXPECT_FALSE(pCombo->m_bOpen);
}

TEST_F(GridControlTest, ASwatchPickRecoloursTheCellAndIsPostedWithIt)
{
    CMorvexGrid* pGrid = AddGrid(4, 2);
    ASSERT_NE(pGrid, nullptr);
    // The cell starts opaque red. The pick below counts as a change because the first swatch of
    // the palette is another colour.
    CGridCellColorPicker* pColor =
        pGrid->GetMatrix().SetColorPickerCell(2, 1, pGrid, 0xFFFF0000, 1, 0xFFFFFFFF, FALSE);
    pGrid->UpdateLayout();
    Click(CellPoint(*pGrid, 2, 1));
    ASSERT_EQ(pGrid->GetOpenColor(), pColor);
    CMorvexGridColorPicker* pPicker = pColor->GetPicker();
    const RECT& rc = *pColor->m_pPickerRect;
    // Another swatch: the first of the first row.
    ASSERT_NE(pPicker, nullptr);
    Click(POINT{rc.left + 12, rc.top + 12});
    EXPECT_NE(pColor->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(pGrid->GetOpenColor(), nullptr);
    // The message is one of its own and not an offset of WM_GRID_CELL_EVENT, so GridEvents() would
    // not be the way to look for it, but wParam and lParam are filled as in the cell events.
    ASSERT_EQ(spy_->Of(WM_COLOR_PICKED).size(), 1u);
    EXPECT_EQ(spy_->Of(WM_COLOR_PICKED)[0].wParam, reinterpret_cast<WPARAM>(pGrid));
    EXPECT_EQ(spy_->Of(WM_COLOR_PICKED)[0].lParam, CMorvexGrid::PackCell(2, 1));
}

TEST_F(GridControlTest, DetailsButtonsAndHeaderCellsPostTheirEvents)
{
    CMorvexGrid* pGrid = AddGrid(4, 3);
    ASSERT_NE(pGrid, nullptr);
    // Two values are written and taken together by one ApplyStyle, where Restyle would lay the
    // grid out for each.
    SetValue(*pGrid, "RowHeaderSelectionMode", 2);
    SetValue(*pGrid, "ColumnHeaderSelectionMode", 2);
    pGrid->ApplyStyle();
    CGridCell* pDetails = pGrid->SetDetailsCell(1, 1, "d", nullptr, nullptr, FALSE);
    pGrid->UpdateLayout();
    host_->MoveControl(host_->GetControlCount() - 1, kGridRect);
    Pump();
    spy_->log.clear();
    // The button's rectangle is in layout coordinates and is filled by the layout, so it is read
    // after the move above and passed through Local(). The cast relies on SetDetailsCell having
    // made a CGridCellDetails.
    const RECT& button = static_cast<CGridCellDetails*>(pDetails)->m_rcButton;
    Click(Local(*pGrid, (button.left + button.right) / 2, (button.top + button.bottom) / 2));
    ASSERT_EQ(spy_->Of(kDetails).size(), 1u);
    EXPECT_EQ(spy_->Of(kDetails)[0].lParam, CMorvexGrid::PackCell(1, 1));
    Click(RowHeaderPoint(*pGrid, 2));
    ASSERT_EQ(spy_->Of(kRowHeaderSelected).size(), 1u);
    // A header event has one index to tell, so lParam is the plain row or column number and not a
    // packed cell.
    EXPECT_EQ(spy_->Of(kRowHeaderSelected)[0].lParam, 2);
    Click(ColumnHeaderPoint(*pGrid, 1));
    ASSERT_EQ(spy_->Of(kColumnHeaderSelected).size(), 1u);
    EXPECT_EQ(spy_->Of(kColumnHeaderSelected)[0].lParam, 1);
}

TEST_F(GridControlTest, HoverSelectsPostOncePerCellAndRightClicksNeverSelect)
{
    CMorvexGrid* pGrid = AddGrid(4, 3);
    ASSERT_NE(pGrid, nullptr);
    SetMode(*pGrid, CMorvexGridSelection::modeCells);
    // Handled like the cell mode: the override takes effect with the TakeStyle that follows.
    pGrid->GetSelection().m_nHoverSelectsOverride = 1;
    pGrid->GetSelection().TakeStyle(pGrid->GetControlStyle());
    const POINT a = CellPoint(*pGrid, 1, 1);
    const POINT b = CellPoint(*pGrid, 2, 1);
    // Three moves inside cell (1, 1) give one event. Going to (2, 1) and back gives two more,
    // three in all: returning to a cell seen earlier counts as a change.
    MoveTo(a);
    MoveTo(POINT{a.x + 2, a.y + 1});
    MoveTo(POINT{a.x - 2, a.y});
    EXPECT_EQ(spy_->Of(kCellSelected).size(), 1u) << "moving within one cell";
    MoveTo(b);
    MoveTo(a);
    ASSERT_EQ(spy_->Of(kCellSelected).size(), 3u) << "each change of cell";
    EXPECT_EQ(spy_->Of(kCellSelected)[2].lParam, CMorvexGrid::PackCell(1, 1));

    // Hovering no longer selects and the selection is emptied, so a selected cell found after the
    // right click could only come from that click.
    pGrid->GetSelection().m_nHoverSelectsOverride = 0;
    pGrid->GetSelection().TakeStyle(pGrid->GetControlStyle());
    pGrid->ClearSelection();
    spy_->log.clear();
    CHeadlessDisplay::PressAt(Screen(host_->GetSafeHwnd(), b), VK_RBUTTON);
    CHeadlessDisplay::ReleaseAt(Screen(host_->GetSafeHwnd(), b), VK_RBUTTON);
    Pump();
    EXPECT_TRUE(pGrid->GetSelection().GetCells().empty());
    EXPECT_EQ(spy_->Of(WM_GRID_CELL_EVENT + GRID_EVENT_CELL_RBUTTON).size(), 1u);
    EXPECT_TRUE(spy_->Of(kCellSelected).empty());
}

TEST_F(GridControlTest, DoubleClicksAreReportedOnlyByTheirThemes)
{
    CMorvexGrid* pGrid = AddGrid(4, 3);
    ASSERT_NE(pGrid, nullptr);
    // The theme is written straight into the settings, without attaching them anew; the grid goes
    // by the number it finds there when the double click arrives. Theme 11 stays silent, theme 0
    // reports the row.
    for (int nTheme : {11, 0}) {
        pGrid->GetSettings()->m_nThemeId = nTheme;
        spy_->log.clear();
        CHeadlessDisplay::DoubleClickAt(Screen(host_->GetSafeHwnd(), CellPoint(*pGrid, 1, 1)));
        Pump();
        EXPECT_EQ(spy_->Of(WM_GRID_CELL_EVENT + GRID_EVENT_ROW_DBLCLK).size(), nTheme == 11 ? 0u : 1u) << nTheme;
    }
}

TEST_F(GridControlTest, RowsAndColumnsAreDraggedByTheirThemesCarryingOnlyTheHandleAndKind)
{
    CMorvexGrid* pGrid = AddGrid(4, 3);
    ASSERT_NE(pGrid, nullptr);
    auto* pSettings = dynamic_cast<CMCS_Grid*>(pGrid->GetSettings());
    ASSERT_NE(pSettings, nullptr);
    // Headers that select their columns, so that a press there counts.
    Restyle(*pGrid, "ColumnHeaderSelectionMode", 3);
    // Theme 1 shows what the detail setting does: column 0 can be dragged with it and not without
    // it, while column 2 can be dragged without it. In theme 4 column 0 stays put even with it,
    // and column 1 moves. Rows move in themes 12 and 200 but not in theme 0.
    const struct {
        int nTheme;
        bool bRow;
        int nIndex;
        BYTE bDetail;
        bool bDrags;
    } cases[] = {
        {12, true, 1, 1, true},   {200, true, 2, 1, true},  {0, true, 1, 1, false},
        {1, false, 0, 1, true},   {1, false, 0, 0, false},  {1, false, 2, 0, true},
        {4, false, 0, 1, false},  {4, false, 1, 1, true},
    };
    for (const auto& c : cases) {
        pSettings->m_nThemeId = c.nTheme;
        pSettings->m_bDetail = c.bDetail;
        // The drop source remembers that a drag began. Without this reset a case that must not
        // drag would inherit the answer of the one before.
        pGrid->GetDropSource().SetDragStarted(FALSE);
        const POINT from = c.bRow ? CellPoint(*pGrid, c.nIndex, 1) : ColumnHeaderPoint(*pGrid, c.nIndex);
        // The way of 60 pixels across and 90 down is far longer than the few pixels a hand may
        // slip during a click, so a case without a drag cannot be put down to the distance.
        CHeadlessDisplay::DragFromTo(Screen(host_->GetSafeHwnd(), from),
                                     Screen(host_->GetSafeHwnd(), POINT{from.x + 60, from.y + 90}), 8);
        Pump();
        EXPECT_EQ(pGrid->GetDropSource().IsDragStarted() != FALSE, c.bDrags)
            << "theme " << c.nTheme << (c.bRow ? " row " : " column ") << c.nIndex;
    }
}

// --- Sample content ---------------------------------------------------------------------------------------

TEST_F(GridControlTest, TheUnboundSampleEndsWithAnEmptyRowAndItsColourCellsSelectTheirSwatches)
{
    CMorvexGrid* pGrid = AddGrid(0, 0, RECT{10, 10, 610, 450}, TRUE);
    ASSERT_NE(pGrid, nullptr);
    CMorvexGridMatrix& m = pGrid->GetMatrix();
    ASSERT_EQ(m.GetRowCount(), 19);
    ASSERT_EQ(m.GetColumnCount(), 4);
    EXPECT_STREQ(m.GetRowHeader(18)->m_strText, "19.");
    EXPECT_EQ(m.GetRowHeader(18)->GetPicture(), nullptr);
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(m.GetCell(18, c)->m_strText.IsEmpty()) << c;
    EXPECT_STREQ(pGrid->GetTitle(), "Grid");
    // For each colour cell, the swatch column that its picker must show as selected; the swatch
    // row is 2 in all four cases.
    const struct {
        int r, c, nSwatchColumn;
    } colours[] = {{2, 0, 0}, {16, 0, 1}, {16, 1, 2}, {16, 3, 0}};
    for (const auto& k : colours) {
        auto* pCell = dynamic_cast<CGridCellColorPicker*>(m.GetCell(k.r, k.c));
        ASSERT_NE(pCell, nullptr) << k.r << "," << k.c;
        // The extra parentheses keep the comma between the braces from splitting the macro's
        // argument in two.
        EXPECT_EQ(pCell->GetPicker()->GetSelectedCell(), (ColorCell{2, k.nSwatchColumn})) << k.r << "," << k.c;
    }
    EXPECT_STREQ(m.GetCell(15, 1)->m_strText, "proba");
    EXPECT_STREQ(m.GetCell(13, 1)->m_strText, "Moze i neki tekst");
    EXPECT_TRUE(m.GetCell(13, 1)->GetCheck());
    EXPECT_EQ(m.GetCell(3, 1)->m_backColor, 0xFFFFFF00u);
}

TEST_F(GridControlTest, BoundSamplesFollowTheThemeAndTheItemsDataNames)
{
    CMorvexGrid* pGrid = AddGrid(2, 2);
    ASSERT_NE(pGrid, nullptr);
    // Sets the names first and attaches last, because attaching with TRUE is what fills in the
    // sample for the theme and item given.
    const auto sample = [&](int nTheme, std::vector<CString> names) {
        item_.SetDataNames(names);
        pGrid->GetSettings()->m_nThemeId = nTheme;
        pGrid->AttachConfiguration(nullptr, pGrid->GetSettings(), &item_, "", "", TRUE);
    };
    // Without data names theme 1 has its ten rows but no column, whereas theme 53 still has the
    // column of names.
    sample(1, {});
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 10);
    EXPECT_EQ(pGrid->GetMatrix().GetColumnCount(), 0);
    pGrid->ResetContent();
    sample(53, {});
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 6);
    ASSERT_EQ(pGrid->GetMatrix().GetColumnCount(), 1);
    EXPECT_STREQ(pGrid->GetMatrix().GetColumnHeader(0)->m_strText, "Name");
    EXPECT_TRUE(pGrid->GetMatrix().GetRowHeader(0)->m_strText.IsEmpty());

    sample(1, {"Power", "Cadence"});
    // Gathered column by column, so cell (r, c) is entry c * 10 + r: entry 10 is cell (0, 1), and
    // entry 13 would be (3, 1). The loop further down uses the same index.
    std::vector<CString> first;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 10; ++r)
            first.push_back(pGrid->GetMatrix().GetCell(r, c)->m_strText);
    EXPECT_STREQ(first.front(), "56.4");
    EXPECT_STREQ(first[10], "76.4");
    // The same sample a second time must give the same values; random ones would make previews and
    // screenshots differ from run to run.
    sample(1, {"Power", "Cadence"});
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 10; ++r)
            EXPECT_STREQ(pGrid->GetMatrix().GetCell(r, c)->m_strText, first[static_cast<size_t>(c * 10 + r)]);

    // Theme 0 is in neither list: only the corner picture changes.
    pGrid->GetSettings()->m_nThemeId = 0;
    pGrid->SetTitleImage(nullptr);
    pGrid->FillSampleContent();
    // Rows and values are still those theme 1 left behind, which shows that filling for theme 0
    // neither cleared nor replaced them.
    EXPECT_EQ(pGrid->GetMatrix().GetRowCount(), 10);
    EXPECT_STREQ(pGrid->GetMatrix().GetCell(0, 1)->m_strText, "76.4");
}

}  // namespace

namespace {

// What a user sees of the design preview, step by step, on the screen's
// surface of the host.
TEST_F(GridControlTest, TheUnboundSampleDrivenByClicksOpensItsListAndPickerUnderTheirCells)
{
    CMorvexGrid* pGrid = AddGrid(0, 0, RECT{10, 10, 650, 450}, TRUE);
    ASSERT_NE(pGrid, nullptr);
    // Lays the grid out with its sample content before any cell's place is asked for.
    host_->MoveControl(host_->GetControlCount() - 1, rect_);
    Pump();
    Paint();
    Screenshot("sample_0_start.png");

    auto* pCombo = dynamic_cast<CGridCellCombo*>(pGrid->GetMatrix().GetCell(0, 0));
    ASSERT_NE(pCombo, nullptr);
    // Taken before the list opens; the list's top is compared with this point afterwards.
    const POINT comboCell = CellPoint(*pGrid, 0, 0);
    Click(comboCell);
    ASSERT_EQ(pGrid->GetOpenCombo(), pCombo);
    Paint();
    Screenshot("sample_1_list_open.png");
    EXPECT_GE(pCombo->m_pListRect->top, comboCell.y) << "under its cell";

    CMorvexGCList* pList = pCombo->GetList();
    const CGCListItem* pItem = pList->GetItem(1);
    // Read while the list is open. The click that uses it also closes the list.
    const RECT& list = *pCombo->m_pListRect;
    Click(POINT{list.left + static_cast<LONG>(pList->GetLayoutParams().m_rcItemsArea.X + 4),
                list.top + static_cast<LONG>(pItem->m_rcItem.Y + pItem->m_rcItem.Height / 2)});
    EXPECT_STREQ(pCombo->m_strText, "proba");
    Paint();
    Screenshot("sample_2_picked.png");

    auto* pColor = dynamic_cast<CGridCellColorPicker*>(pGrid->GetMatrix().GetCell(2, 0));
    ASSERT_NE(pColor, nullptr);
    Click(CellPoint(*pGrid, 2, 0));
    ASSERT_EQ(pGrid->GetOpenColor(), pColor);
    Paint();
    Screenshot("sample_3_picker_open.png");
    const RECT& picker = *pColor->m_pPickerRect;
    // The sample's own colour is noted instead of written out, so the test holds for any colour
    // that differs from the first swatch.
    const DWORD dwBefore = pColor->GetColor();
    Click(POINT{picker.left + 12, picker.top + 12});
    EXPECT_NE(pColor->GetColor(), dwBefore);
    Paint();
    Screenshot("sample_4_recoloured.png");
}

TEST_F(GridControlTest, TheValuesAndPersonsSamplesAsTheyLook)
{
    CMorvexGrid* pGrid = AddGrid(0, 0, RECT{10, 10, 650, 450});
    ASSERT_NE(pGrid, nullptr);
    item_.SetDataNames({"Power", "Cadence", "Torque"});
    for (int nTheme : {1, 53}) {
        // Each theme starts on an empty grid, so the column count below cannot include columns of
        // the theme before.
        pGrid->ResetContent();
        pGrid->GetSettings()->m_nThemeId = nTheme;
        pGrid->AttachConfiguration(nullptr, pGrid->GetSettings(), &item_, "", "", TRUE);
        host_->MoveControl(host_->GetControlCount() - 1, rect_);
        Pump();
        Paint();
        Screenshot(nTheme == 1 ? "sample_values.png" : "sample_persons.png");
        // Theme 1 has a column for each of the three data names. Theme 53 puts its column of names
        // before them, which makes 1 + 3 = 4.
        EXPECT_EQ(pGrid->GetMatrix().GetColumnCount(), nTheme == 1 ? 3 : 4);
    }
    // Theme 53 came last in the loop, so its content is what the grid still holds.
    EXPECT_STREQ(pGrid->GetMatrix().GetCell(0, 0)->m_strText, "Halvorsen Ingrid");
}

TEST_F(GridControlTest, AGridAtItsContentSizeShowsEveryRowWithoutBars)
{
    CMorvexGrid* pGrid = AddGrid(5, 3);
    ASSERT_NE(pGrid, nullptr);
    // The title is set before the size is asked for, so the measured size is that of the grid with
    // its title.
    pGrid->SetText("Laps");
    pGrid->UpdateLayout();
    const SIZE size = pGrid->GetContentSize();
    const RECT fits{10, 10, 10 + size.cx, 10 + size.cy};
    host_->MoveControl(host_->GetControlCount() - 1, fits);
    Pump();
    EXPECT_FALSE(pGrid->GetGridLayout().m_bVerticalBar);
    EXPECT_FALSE(pGrid->GetGridLayout().m_bHorizontalBar);
    EXPECT_EQ(pGrid->GetGridLayout().m_nFullyVisibleRows, 5);
    // Without a rectangle the count is for the grid as it stands. With one, as below, it answers
    // for a size the grid does not have yet, and the move that follows confirms the answer.
    EXPECT_EQ(pGrid->CountFittingRows(nullptr, FALSE), 5);
    // A row's height less: the last row no longer fits.
    const RECT shorter{10, 10, 10 + size.cx, 10 + size.cy - pGrid->GetGridLayout().GetRowHeight()};
    EXPECT_EQ(pGrid->CountFittingRows(&shorter, FALSE), 4);
    host_->MoveControl(host_->GetControlCount() - 1, shorter);
    Pump();
    EXPECT_TRUE(pGrid->GetGridLayout().m_bVerticalBar);
}

TEST_F(GridControlTest, TheZoneHighlightTintsTheFrameInTheZonesColour)
{
    CMorvexGrid* pGrid = AddGrid(3, 2);
    ASSERT_NE(pGrid, nullptr);
    // Zone 0 is red over the lower half of the range, zone 1 blue over the upper half. The sample
    // point lies on the left edge of the grid's window, at half height, where the frame runs.
    const auto zones = testsupport::MakeZones(0.0, 100.0, {{0.0, 0.5, RGB(255, 0, 0)}, {0.5, 1.0, RGB(0, 0, 255)}});
    pGrid->SetDataSource(zones.get());
    const RECT& rc = pGrid->GetGridLayout().m_rcWindow;
    const POINT ring{rc.left, (rc.top + rc.bottom) / 2};
    // Blue is expected for zone 1 alone. The -1 after it shows that the tint goes away again, 2 is
    // past the last of the two zones and tints nothing, and 0 gives the other zone's red.
    const struct {
        int nZone;
        bool bBlue;
    } cases[] = {{1, true}, {-1, false}, {2, false}, {0, false}};
    for (const auto& c : cases) {
        pGrid->SetZoneHighlight(c.nZone);
        Paint();
        const auto shot = Render("grid_zone.png");
        const COLORREF at = shot->At(ring.x, ring.y);
        EXPECT_EQ(GetBValue(at) > 200 && GetRValue(at) < 80, c.bBlue) << "zone " << c.nZone;
    }
    // The zones belong to this function and end with it, while the grid stays in the host until
    // later. Without this line the grid would keep a pointer to freed memory.
    pGrid->SetDataSource(nullptr);
}

}  // namespace
