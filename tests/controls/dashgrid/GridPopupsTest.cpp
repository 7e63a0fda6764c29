// The dashboard grid's drop-down list and swatch picker as controls of
// their own in the dashboard host: made through the registries in the
// grid's style, driven by injected pointer input, watched by the spy host
// and looked at as pixels.

#include "tests/controls/coloredit/ColorEditHostTest.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/colorpicker/CMorvexColorPicker.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CGridColorPickerLayoutParams.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/dashgrid/CMCS_GCList.h"
#include "controls/dashgrid/CMCS_GridColorPicker.h"
#include "controls/dashgrid/CMorvexGCList.h"
#include "controls/dashgrid/CMorvexGridColorPicker.h"
#include "controls/scrollbar/CMorvexScrollbar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class GridPopupsTest : public testsupport::ColorEditHostTest {
protected:
    CMorvexGCList* AddList(const RECT& rect, int nItems, const char* pszStem = "Item ", BOOL bSample = FALSE)
    {
        auto* pList = dynamic_cast<CMorvexGCList*>(Add(CMorvexGCList::kTypeId, rect, bSample));
        EXPECT_NE(pList, nullptr);
        if (pList == nullptr)
            return nullptr;
        for (int i = 0; i < nItems; ++i)
            pList->AddItem((pszStem + std::to_string(i)).c_str(), nullptr, i, FALSE);
        host_->MoveControl(host_->GetControlCount() - 1, rect);
        Pump();
        spy_->log.clear();
        return pList;
    }
    CMorvexGridColorPicker* AddGridPicker(const RECT& rect)
    {
        auto* pPicker = dynamic_cast<CMorvexGridColorPicker*>(Add(CMorvexGridColorPicker::kTypeId, rect));
        EXPECT_NE(pPicker, nullptr);
        Pump();
        spy_->log.clear();
        return pPicker;
    }
    static void SetValue(CMorvexControl& control, const char* name, const StyleValue& value)
    {
        CMOMVX_ControlStyle* pStyle = control.GetControlStyle();
        const int nIndex = pStyle->GetRecordDef().IndexOf(name);
        ASSERT_GE(nIndex, 0) << name;
        pStyle->SetValue(nIndex, value);
    }
    // Halfway down the item, a few pixels in: items may be wider than the list.
    static POINT ItemCentre(const CMorvexGCList& list, int nIndex)
    {
        const CGCListLayoutParams& layout = list.GetLayoutParams();
        const Gdiplus::RectF& rc = list.GetItem(nIndex)->m_rcItem;
        return POINT{layout.m_nDrawLeft + static_cast<LONG>(layout.m_rcItemsArea.X + 4),
                     layout.m_nDrawTop + static_cast<LONG>(rc.Y + rc.Height / 2)};
    }
    std::vector<testsupport::CSpyHostWnd::Logged> ListPicks() const { return spy_->Of(WM_CTRL_ITEM_PICKED); }
};

// --- The drop-down list --------------------------------------------------------------------

TEST_F(GridPopupsTest, TheListIsMadeInTheGridStyleAndWithoutItemsIsItsFrameAndPadding)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexGCList::kTypeId), RUNTIME_CLASS(CMorvexGCList));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexGCList::kTypeId), RUNTIME_CLASS(CMCS_GCList));
    EXPECT_FALSE(CMorvexGCList().IsFocusable());

    CMorvexGCList* pList = AddList(RECT{20, 20, 120, 120}, 0);
    ASSERT_NE(pList, nullptr);
    EXPECT_STREQ(pList->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleGrid");
    EXPECT_NE(dynamic_cast<CMCS_GCList*>(pList->GetSettings()), nullptr);
    const CGridLayoutParams& g = *pList->GetLayoutParams().GetGridLayout();
    const RECT size = pList->GetPreferredSize();
    EXPECT_EQ(size.right, static_cast<LONG>(std::ceil(2 * (g.m_fListFrameWidth + g.m_fListPaddingX))));
    EXPECT_EQ(size.bottom, static_cast<LONG>(std::ceil(2 * (g.m_fListFrameWidth + g.m_fListPaddingY))));
    const RECT preferred{20, 20, 20 + size.right, 20 + size.bottom};
    pList->MoveToRect(&preferred, FALSE);
    EXPECT_FALSE(pList->GetLayoutParams().m_bHorizontalShown);
    EXPECT_FALSE(pList->GetLayoutParams().m_bVerticalShown);
    EXPECT_EQ(pList->GetVerticalBar()->GetPageSize(), 1.0f);
}

// Content sizes relative to the widest item w and all items' height T.
TEST_F(GridPopupsTest, EachBarShowsWhereTheItemsDoNotFitAndNeverThickerThanTheContent)
{
    struct Case {
        const char* name;
        int nItems;
        float dw;   // content width: w + dw (or the bar's thickness - 1 when nThin)
        float dh;
        bool bThin;
        bool bHorizontal;
        bool bVertical;
    };
    const Case cases[] = {
        {"the items fit", 4, 0, 0, false, false, false},
        {"too wide an item, room below", 4, -1, 20, false, true, false},
        {"too wide an item, and its bar hides the last item", 4, -1, 0, false, true, true},
        {"too many items", 4, 20, -1, false, false, true},
        {"a bar thicker than the content", 4, -1, -1, true, false, false},
    };
    {
        // At its preferred size, frame and padding included, nothing shows a bar.
        CMorvexGCList* pList = AddList(RECT{20, 20, 320, 320}, 6, "Item of a list ");
        ASSERT_NE(pList, nullptr);
        const RECT size = pList->GetPreferredSize();
        const RECT preferred{20, 20, 20 + size.right, 20 + size.bottom};
        pList->MoveToRect(&preferred, FALSE);
        EXPECT_FALSE(pList->GetLayoutParams().m_bHorizontalShown);
        EXPECT_FALSE(pList->GetLayoutParams().m_bVerticalShown);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CMorvexGCList* pList = AddList(RECT{20, 20, 320, 320}, c.nItems, "A longer name of an item ");
        ASSERT_NE(pList, nullptr);
        const CGridLayoutParams& g = *pList->GetLayoutParams().GetGridLayout();
        const float S = g.m_fListScrollbarWidth;
        const float fw = pList->GetItems().GetWidest();
        const float fh = pList->GetItems().GetTotalHeight();
        const float fInX = 2 * (g.m_fListFrameWidth + g.m_fListPaddingX);
        const float fInY = 2 * (g.m_fListFrameWidth + g.m_fListPaddingY);
        const float cw = c.bThin ? S - 1 : fw + c.dw;
        const float ch = c.bThin ? fh + c.dh : fh + c.dh;
        const RECT rect{20, 20, 20 + static_cast<LONG>(cw + fInX), 20 + static_cast<LONG>(ch + fInY)};
        pList->MoveToRect(&rect, FALSE);
        EXPECT_EQ(pList->GetLayoutParams().m_bHorizontalShown != FALSE, c.bHorizontal);
        EXPECT_EQ(pList->GetLayoutParams().m_bVerticalShown != FALSE, c.bVertical);
    }
}

TEST_F(GridPopupsTest, APressOffTheItemsReportsNoneAndTheSelectedItemAgain)
{
    CMorvexGCList* pList = AddList(RECT{20, 20, 120, 90}, 8, "A much longer name of item ");
    ASSERT_NE(pList, nullptr);
    const CGCListLayoutParams& layout = pList->GetLayoutParams();
    ASSERT_TRUE(layout.m_bHorizontalShown);
    ASSERT_TRUE(layout.m_bVerticalShown);

    ClickAt(ItemCentre(*pList, 1));
    ClickAt(ItemCentre(*pList, 1));
    auto picks = ListPicks();
    ASSERT_EQ(picks.size(), 2u);
    for (const auto& pick : picks) {
        EXPECT_EQ(static_cast<int>(pick.wParam), 1);
        EXPECT_EQ(pick.lParam, reinterpret_cast<LPARAM>(pList));
    }
    EXPECT_EQ(pList->GetSelectedItem(), pList->GetItem(1));

    // On the horizontal bar's right arrow: the list reports none, the bar
    // still steps.
    spy_->log.clear();
    const RECT& bar = layout.m_rcHorizontalBarWindow;
    const POINT arrow{layout.m_nDrawLeft + bar.right - 3, layout.m_nDrawTop + (bar.top + bar.bottom) / 2};
    ClickAt(arrow);
    picks = ListPicks();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(static_cast<INT_PTR>(picks[0].wParam), -1);
    EXPECT_EQ(pList->GetSelectedIndex(), -1);
    EXPECT_EQ(pList->GetSelectedItem(), nullptr);
    EXPECT_GT(pList->GetHorizontalBar()->GetPosition(), 0.0f);

    // Selecting by adding posts nothing.
    spy_->log.clear();
    const int nIndex = pList->AddItem("Chosen", nullptr, 9, TRUE);
    Pump();
    EXPECT_EQ(pList->GetSelectedIndex(), nIndex);
    EXPECT_TRUE(ListPicks().empty());
}

TEST_F(GridPopupsTest, ScrollingStepsByWholeFirstItemsAndAResizeKeepsTheEnds)
{
    CMorvexGCList* pList = AddList(RECT{20, 20, 220, 100}, 20);
    ASSERT_NE(pList, nullptr);
    const CGCListLayoutParams& layout = pList->GetLayoutParams();
    CMorvexScrollbar* pBar = pList->GetVerticalBar();
    ASSERT_TRUE(layout.m_bVerticalShown);
    const float fStep = pList->GetItem(0)->m_outerSize.Height;
    pBar->SetPosition(3.0f);
    pList->SendMessage(WM_CTRL_SCROLL_CHANGED, 0, reinterpret_cast<LPARAM>(pBar));
    EXPECT_FLOAT_EQ(layout.m_fVerticalOffset, 3.0f * fStep);
    EXPECT_FLOAT_EQ(pList->GetItem(0)->m_rcItem.Y, std::ceil(layout.m_rcContent.Y - 3.0f * fStep));

    // At its end, it stays at the end of the new range.
    pBar->SetPosition(pBar->GetMaximum() - pBar->GetPageSize());
    const RECT taller{20, 20, 220, 140};
    pList->MoveToRect(&taller, FALSE);
    EXPECT_EQ(pBar->GetPosition(), pBar->GetMaximum() - pBar->GetPageSize());
    EXPECT_FLOAT_EQ(layout.m_fVerticalOffset, pBar->GetPosition() * fStep);
    // At its start, it stays at the start.
    pBar->SetPosition(0.0f);
    pList->SendMessage(WM_CTRL_SCROLL_CHANGED, 0, reinterpret_cast<LPARAM>(pBar));
    const RECT lower{20, 20, 220, 90};
    pList->MoveToRect(&lower, FALSE);
    EXPECT_EQ(pBar->GetPosition(), 0.0f);
    EXPECT_EQ(layout.m_fVerticalOffset, 0.0f);

    // Between the ends, and past the end of a taller list's range: it
    // stops at the new end, nothing scrolled out of reach.
    pBar->SetPosition(6.0f);
    pList->SendMessage(WM_CTRL_SCROLL_CHANGED, 0, reinterpret_cast<LPARAM>(pBar));
    const RECT tall{20, 20, 220, 20 + static_cast<LONG>(17 * fStep)};
    pList->MoveToRect(&tall, FALSE);
    const float fLast = static_cast<float>(20 - layout.GetVerticalPage());
    ASSERT_LT(fLast, 6.0f);
    EXPECT_EQ(pBar->GetPosition(), fLast);
    EXPECT_FLOAT_EQ(layout.m_fVerticalOffset, fLast * fStep);
}

TEST_F(GridPopupsTest, APictureOnlyItemKeepsItsWidthAndAnEmptyFirstItemDividesNothingByZero)
{
    CMorvexGCList* pList = AddList(RECT{20, 20, 220, 120}, 0);
    ASSERT_NE(pList, nullptr);
    pList->AddItem("", new Gdiplus::Bitmap(16, 16, Gdiplus::PixelFormat32bppPARGB), 1, FALSE);
    const CGridLayoutParams& g = *pList->GetLayoutParams().GetGridLayout();
    const float fWidth = std::ceil(g.m_fListPictureSlot +
                                   2 * (g.m_fListItemPadding + g.m_fListItemFrameWidth + g.m_fListItemIndent));
    for (int i = 0; i < 3; ++i) {
        const RECT rect{20, 20, 220 + i, 120};
        pList->MoveToRect(&rect, FALSE);
        EXPECT_FLOAT_EQ(pList->GetItem(0)->m_outerSize.Width, fWidth);
    }

    // No frame or padding: an empty first item is 0 high.
    CMorvexGCList* pBare = AddList(RECT{20, 150, 220, 250}, 0);
    ASSERT_NE(pBare, nullptr);
    SetValue(*pBare, "ListItemBorderWidth", 0.0f);
    SetValue(*pBare, "ListItemPadding", 0.0f);
    pBare->ApplyStyle();
    pBare->AddItem("", nullptr, 0, FALSE);
    pBare->AddItem("After", nullptr, 1, FALSE);
    const RECT rect{20, 150, 220, 250};
    pBare->MoveToRect(&rect, FALSE);
    ASSERT_EQ(pBare->GetItem(0)->m_outerSize.Height, 0.0f);
    EXPECT_EQ(pBare->GetLayoutParams().GetVerticalPage(), 100 - 2 * 3);
}

TEST_F(GridPopupsTest, TheSampleItemsBringTheHorizontalBarInANarrowList)
{
    CMorvexGCList* pList = AddList(RECT{20, 20, 200, 300}, 0, "", TRUE);
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetItemCount(), 12);
    EXPECT_STREQ(pList->GetCaption(), "GCList");
    EXPECT_EQ(pList->GetItem(5)->m_nValue, 5);
    EXPECT_EQ(pList->GetItem(11)->m_nValue, 5);
    const CGCListLayoutParams& layout = pList->GetLayoutParams();
    EXPECT_TRUE(layout.m_bHorizontalShown);
    EXPECT_EQ(pList->GetItems().GetWidest(), pList->GetItem(5)->m_outerSize.Width);
    for (int i = 0; i < 12; ++i) {
        if (i != 5) {
            EXPECT_LE(pList->GetItem(i)->m_outerSize.Width, layout.m_rcItemsArea.Width) << i;
        }
    }
    Render("gridlist_sample.png");
}

// --- The swatch picker -------------------------------------------------------------------------

TEST_F(GridPopupsTest, ThePickerShowsThePaletteAsItStandsInTheGridStyle)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexGridColorPicker::kTypeId),
              RUNTIME_CLASS(CMorvexGridColorPicker));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexGridColorPicker::kTypeId),
              RUNTIME_CLASS(CMCS_GridColorPicker));
    EXPECT_STREQ(CMorvexGridColorPicker().GetCaption(), "GridColorPicker");

    CMorvexGridColorPicker* pPicker = AddGridPicker(RECT{20, 20, 204, 138});
    ASSERT_NE(pPicker, nullptr);
    EXPECT_STREQ(pPicker->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleGrid");
    const RECT size = pPicker->GetPreferredSize();
    EXPECT_EQ(size.right, 184);
    EXPECT_EQ(size.bottom, 118);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(pPicker->GetButton(i / 8, i % 8).GetColor(), CMorvexColorPicker::kPickerPalette[i]) << i;
    // The swatch stops hold the palette value unexchanged.
    EXPECT_EQ(pPicker->GetButton(2, 2).m_normal.GetStopColor(1), CMorvexColorPicker::kPickerPalette[18]);
    auto shot = Render("gridpicker_palette.png");
    const POINT red = SwatchCentre(*pPicker, 2, 2);
    const POINT blue = SwatchCentre(*pPicker, 2, 0);
    EXPECT_TRUE(Near(shot->At(red.x, red.y), RGB(0xFF, 0, 0), 3));
    EXPECT_TRUE(Near(shot->At(blue.x, blue.y), RGB(0, 0, 0xFF), 3));
}

TEST_F(GridPopupsTest, OnlyACompletedClickOnAnotherSwatchPicksIt)
{
    CMorvexGridColorPicker* pPicker = AddGridPicker(RECT{20, 20, 204, 138});
    ASSERT_NE(pPicker, nullptr);
    const DWORD dwRed = CMorvexColorPicker::kPickerPalette[18];
    ASSERT_TRUE(pPicker->SelectColor(dwRed));
    // All 32 bits count: the same red at another alpha selects nothing.
    EXPECT_FALSE(pPicker->SelectColor((dwRed & 0x00FFFFFF) | 0x7F000000));
    EXPECT_FALSE(pPicker->GetSelectedCell().IsSet());
    ASSERT_TRUE(pPicker->SelectColor(dwRed));

    ClickAt(SwatchCentre(*pPicker, 2, 2));
    EXPECT_TRUE(Picks().empty()) << "the selected swatch";
    EXPECT_FALSE(pPicker->GetPressedCell().IsSet());

    PressAt(SwatchCentre(*pPicker, 1, 1));
    MoveTo(SwatchCentre(*pPicker, 1, 2));
    MoveTo(SwatchCentre(*pPicker, 1, 1));
    ReleaseAt(SwatchCentre(*pPicker, 1, 1));
    Advance(1000);
    EXPECT_TRUE(Picks().empty()) << "off and back";

    // A colour of no swatch: every completed click picks.
    EXPECT_FALSE(pPicker->SelectColor(0xFF123456));
    for (const ColorCell& cell : {ColorCell{1, 1}, ColorCell{3, 4}, ColorCell{0, 7}}) {
        spy_->log.clear();
        ClickAt(SwatchCentre(*pPicker, cell.nRow, cell.nColumn));
        const auto picks = Picks();
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_EQ(static_cast<DWORD>(picks[0].lParam), CMorvexColorPicker::kPickerPalette[cell.nRow * 8 + cell.nColumn]);
        EXPECT_EQ(picks[0].wParam, reinterpret_cast<WPARAM>(pPicker));
        EXPECT_EQ(pPicker->GetSelectedCell(), cell);
    }
}

TEST_F(GridPopupsTest, SwatchCellsAreWholePixelsCentredInTheContent)
{
    CMorvexGridColorPicker* pPicker = AddGridPicker(RECT{20, 20, 204, 138});
    ASSERT_NE(pPicker, nullptr);
    CGridColorPickerLayoutParams layout;
    layout.Init(pPicker->GetControlStyle(), pPicker->GetGridPickerLayout().GetGridLayout(), nullptr);
    const float fIn = layout.GetGridLayout()->m_fPickerFrameWidth + layout.GetGridLayout()->m_fPickerPaddingX;
    layout.m_fDrawWidth = 203.0f + 2 * fIn;
    layout.m_fDrawHeight = 100.0f + 2 * fIn;
    layout.Recalculate();
    ASSERT_FLOAT_EQ(layout.m_rcContent.Width, 203.0f);
    ASSERT_FLOAT_EQ(layout.m_rcContent.Height, 100.0f);
    EXPECT_EQ(layout.m_fCellWidth, 25.0f);
    EXPECT_EQ(layout.m_fCellHeight, 20.0f);
    EXPECT_EQ(layout.m_fGridWidth, 200.0f);
    EXPECT_EQ(layout.m_fGridHeight, 100.0f);
    EXPECT_EQ(layout.m_fGridX, std::floor(layout.m_rcContent.X + 1.0f));

    // Half a pixel off: the rounded-up hit rectangle reaches past the
    // eighth column and fifth row, where nothing is hit.
    layout.m_fOffsetX = 0.5f;
    layout.m_fOffsetY = 0.5f;
    layout.Recalculate();
    const RECT& hit = layout.m_rcGridBounds;
    EXPECT_EQ(layout.HitTest(hit.right - 2, hit.top), (ColorCell{0, 7}));
    EXPECT_FALSE(layout.HitTest(hit.right - 1, hit.top).IsSet());
    EXPECT_FALSE(layout.HitTest(hit.left, hit.bottom - 1).IsSet());
}

}  // namespace
