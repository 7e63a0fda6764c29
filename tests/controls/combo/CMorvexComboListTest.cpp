// The combo list: made by its combo box as a hidden sibling with two
// hidden scroll bars of its own, which bars it shows for the room it has,
// what a resize does to a scrolled bar, what a click tells its target, and
// that the bars work through the combo box's relay.

#include "tests/controls/combo/ComboHostTest.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/combo/CMCS_ComboList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testsupport::ComboHostTest;

class ComboListTest : public ComboHostTest {
protected:
    // A list of its own in the host, as its combo box would make it but
    // placed and shown by the host, so that the pointer reaches it.
    CMorvexComboList* AddList(const RECT& rect, int nItems, const char* pszStem = "Item ")
    {
        auto* pList = dynamic_cast<CMorvexComboList*>(Add(CMorvexComboList::kTypeId, rect));
        EXPECT_NE(pList, nullptr);
        if (pList == nullptr)
            return nullptr;
        for (int i = 0; i < nItems; ++i)
            pList->AddItem(new CComboListItem((pszStem + std::to_string(i)).c_str(), nullptr, i));
        host_->MoveControl(host_->GetControlCount() - 1, rect);
        Pump();
        spy_->log.clear();
        return pList;
    }
    void Resize(const RECT& rect)
    {
        host_->MoveControl(host_->GetControlCount() - 1, rect);
        Pump();
    }
};

TEST_F(ComboListTest, TheComboBoxMakesItHiddenWithTwoHiddenBarsThatTellIt)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexComboList::kTypeId), RUNTIME_CLASS(CMorvexComboList));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexComboList::kTypeId), RUNTIME_CLASS(CMCS_ComboList));
    EXPECT_STREQ(CMorvexComboList().GetCaption(), "This is unused at this time");
    EXPECT_FALSE(CMorvexComboList().IsTabStopAllowed());

    CMorvexComboBox* pCombo = AddCombo(RECT{20, 20, 180, 44}, {"Power", "Cadence"});
    ASSERT_NE(pCombo, nullptr);
    CMorvexComboList* pList = pCombo->GetList();
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_ComboList*>(pList->GetSettings()), nullptr);
    EXPECT_EQ(::GetParent(pList->GetSafeHwnd()), host_->GetSafeHwnd());
    EXPECT_FALSE(::IsWindowVisible(pList->GetSafeHwnd()));
    EXPECT_EQ(pList->GetPopupOwner(), pCombo);
    ASSERT_NE(pList->GetControlStyle(), nullptr);
    EXPECT_NE(pList->GetControlStyle(), pCombo->GetControlStyle());
    EXPECT_STREQ(pList->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleComboBox");
    EXPECT_EQ(pList->GetCount(), 2);
    for (CMorvexScrollbar* pBar : {pList->GetHorizontalBar(), pList->GetVerticalBar()}) {
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(::GetParent(pBar->GetSafeHwnd()), host_->GetSafeHwnd());
        EXPECT_EQ(pBar->GetNotifyWindow(), pList);
        EXPECT_FALSE(::IsWindowVisible(pBar->GetSafeHwnd()));
    }
    EXPECT_EQ(pList->GetHorizontalBar()->GetLayoutParams().m_nOrientation, CScrollbarLayoutParams::kHorizontal);
    EXPECT_EQ(pList->GetVerticalBar()->GetLayoutParams().m_nOrientation, CScrollbarLayoutParams::kVertical);
    EXPECT_EQ(pList->GetVerticalBar()->GetLineStep(), 1.0f);
    EXPECT_EQ(pList->GetHorizontalBar()->GetLineStep(), 5.0f);

    // Opened, it stays hidden: the combo box draws it.
    Open(*pCombo);
    EXPECT_FALSE(::IsWindowVisible(pList->GetSafeHwnd()));
}

// Content sizes relative to the items' widest width w and total height T
// (or absolute, in units of the bar's thickness t): which bars show.
TEST_F(ComboListTest, EachBarShowsWhereItIsNeededAndFitsInWhatTheOtherLeaves)
{
    struct Case {
        const char* name;
        // Content width: w + dw, or nWidthT x t - 1 when set; likewise the height.
        float dw;
        float dh;
        int nWidthT;
        int nHeightT;
        bool bHorizontal;
        bool bVertical;
    };
    const float t = 14.0f;
    const Case cases[] = {
        {"everything fits", 0, 0, 0, 0, false, false},
        {"too narrow, room below for the bar", -1, t, 0, 0, true, false},
        {"too narrow, and the bar hides the last pixel row", -1, t - 1, 0, 0, true, true},
        {"too low, room beside for the bar", t, -1, 0, 0, false, true},
        {"too low, and the bar hides the last pixel column", t - 1, -1, 0, 0, true, true},
        {"too narrow but lower than a bar", -1, 0, 0, 1, false, false},
        {"too low but narrower than a bar", 0, -1, 1, 0, false, false},
        {"too narrow; the vertical bar would not fit beside the other", 0, t - 1, 2, 0, true, false},
        {"too low; the horizontal bar would not fit under the other", t - 1, 0, 0, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CMorvexComboList* pList = AddList(RECT{20, 20, 220, 220}, 6, "A longer name of an item ");
        ASSERT_NE(pList, nullptr);
        const CComboListLayoutParams& layout = pList->GetLayoutParams();
        ASSERT_EQ(layout.m_fBarThickness, t);
        const float w = pList->GetItems().GetWidest();
        const float T = pList->GetItems().GetTotalHeight();
        ASSERT_GT(w, 3 * t);
        ASSERT_GT(T, 3 * t);
        const float fInX = 2.0f * (layout.m_fFrameWidth + layout.m_fPadX);
        const float fInY = 2.0f * (layout.m_fFrameWidth + layout.m_fPadY);
        const float cw = c.nWidthT > 0 ? c.nWidthT * t - 1 : w + c.dw;
        const float ch = c.nHeightT > 0 ? c.nHeightT * t - 1 : T + c.dh;
        const RECT rect{20, 20, 20 + static_cast<LONG>(cw + fInX), 20 + static_cast<LONG>(ch + fInY)};
        Resize(rect);
        ASSERT_EQ(layout.m_rcContent.Width, cw);
        ASSERT_EQ(layout.m_rcContent.Height, ch);
        EXPECT_EQ(pList->IsHorizontalShown() != FALSE, c.bHorizontal);
        EXPECT_EQ(pList->IsVerticalShown() != FALSE, c.bVertical);

        // The viewport leaves room for each shown bar; the bars lie along
        // the content's right and bottom edges, short of each other's
        // corner when both show, and their windows sit there in the host.
        const Gdiplus::RectF& content = layout.m_rcContent;
        const Gdiplus::RectF& viewport = layout.m_rcViewport;
        EXPECT_EQ(viewport.Width, cw - (c.bVertical ? t : 0.0f));
        EXPECT_EQ(viewport.Height, ch - (c.bHorizontal ? t : 0.0f));
        if (c.bHorizontal) {
            const Gdiplus::RectF& bar = layout.m_rcHorizontalBar;
            EXPECT_EQ(bar.Y, content.Y + ch - t);
            EXPECT_EQ(bar.Width, viewport.Width);
            RECT placed{};
            ::GetWindowRect(pList->GetHorizontalBar()->GetSafeHwnd(), &placed);
            ::MapWindowPoints(nullptr, host_->GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
            EXPECT_EQ(placed.left, rect.left + static_cast<LONG>(bar.X));
            EXPECT_EQ(placed.top, rect.top + static_cast<LONG>(bar.Y));
            EXPECT_EQ(placed.right - placed.left, static_cast<LONG>(bar.Width));
            // Scrolled in pixels across the widest item.
            EXPECT_EQ(pList->GetHorizontalBar()->GetMaximum(), w);
            EXPECT_EQ(pList->GetHorizontalBar()->GetPageSize(), viewport.Width);
        }
        if (c.bVertical) {
            const Gdiplus::RectF& bar = layout.m_rcVerticalBar;
            EXPECT_EQ(bar.X, content.X + cw - t);
            EXPECT_EQ(bar.Height, viewport.Height);
            // Scrolled in whole items.
            EXPECT_EQ(pList->GetVerticalBar()->GetMaximum(), 6.0f);
            EXPECT_EQ(pList->GetVerticalBar()->GetPageSize(),
                      static_cast<float>(static_cast<int>(std::floor(viewport.Height)) / layout.GetRowStep()));
        }
        const bool bCorner = c.bHorizontal && c.bVertical;
        EXPECT_EQ(layout.m_rcCorner.Width, bCorner ? t : 0.0f);
        if (bCorner) {
            EXPECT_EQ(layout.m_rcCorner.X, content.X + cw - t);
            EXPECT_EQ(layout.m_rcCorner.Y, content.Y + ch - t);
        }
    }
}

TEST_F(ComboListTest, AResizeKeepsABarAtItsEndAtItsEndAndOneAtItsStartAtItsStart)
{
    enum Bar { Vertical, Horizontal };
    enum Where { Start, End, Middle };
    struct Case {
        const char* name;
        Bar bar;
        Where where;
        RECT to;
        float fPosition;   // negative: the new last position
    };
    // 30 items of a row step of r in a list of 200 x 200 that shows the
    // vertical bar; narrower than 150 the horizontal one too.
    const Case cases[] = {
        {"vertical at its end, made higher", Vertical, End, {20, 20, 220, 300}, -1},
        {"vertical at its end, made lower", Vertical, End, {20, 20, 220, 120}, -1},
        {"vertical at its start, made lower", Vertical, Start, {20, 20, 220, 120}, 0},
        {"vertical in the middle, made so high that it goes", Vertical, Middle, {20, 20, 220, 900}, 0},
        {"horizontal at its end, made narrower", Horizontal, End, {20, 20, 100, 220}, -1},
        {"horizontal at its start, made narrower", Horizontal, Start, {20, 20, 90, 220}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(RECT{40, 40, 40 + 660, 40 + 1000});
        CMorvexComboList* pList = AddList(RECT{20, 20, 220, 220}, 30, "Cadence over the lap ");
        ASSERT_NE(pList, nullptr);
        if (c.bar == Horizontal)
            Resize(RECT{20, 20, 110, 220});
        ASSERT_TRUE(pList->IsVerticalShown());
        CMorvexScrollbar* pBar = c.bar == Vertical ? pList->GetVerticalBar() : pList->GetHorizontalBar();
        ASSERT_TRUE(c.bar == Vertical || pList->IsHorizontalShown());
        if (c.where == End) {
            ASSERT_TRUE(pBar->ScrollToEnd());
        } else if (c.where == Middle) {
            ASSERT_TRUE(pBar->PageForward());
        }
        Pump();
        const CComboListLayoutParams& layout = pList->GetLayoutParams();
        // The bar's announcement scrolled the items.
        if (c.bar == Vertical)
            EXPECT_EQ(layout.m_fScrollY, pBar->GetPosition() * static_cast<float>(layout.GetRowStep()));
        else
            EXPECT_EQ(layout.m_fScrollX, pBar->GetPosition());

        Resize(c.to);
        const float fExpected = c.fPosition < 0 ? pBar->GetLastPosition() : c.fPosition;
        EXPECT_EQ(pBar->GetPosition(), fExpected);
        if (c.bar == Vertical) {
            EXPECT_EQ(layout.m_fScrollY, fExpected * static_cast<float>(layout.GetRowStep()));
            if (c.where == End) {
                // The last item ends inside the viewport.
                const Gdiplus::RectF& last = pList->GetItem(29)->m_rcItem;
                EXPECT_LE(last.Y + last.Height, layout.m_rcViewport.Y + layout.m_rcViewport.Height);
                EXPECT_GE(last.Y, layout.m_rcViewport.Y);
            }
        } else {
            EXPECT_EQ(layout.m_fScrollX, fExpected);
            EXPECT_EQ(layout.m_itemsOrigin.X, layout.m_rcContent.X - fExpected);
        }
        EXPECT_EQ(layout.m_itemsOrigin.Y, layout.m_rcContent.Y - layout.m_fScrollY);
    }
}

TEST_F(ComboListTest, AClickOnAnItemTellsTheTargetEveryTimeAndAClickBesideTellsNothing)
{
    CMorvexComboList* pList = AddList(RECT{20, 20, 220, 220}, 4);
    ASSERT_NE(pList, nullptr);
    ClickAt(ItemCentre(*pList, 2));
    ClickAt(ItemCentre(*pList, 2));
    ClickAt(ItemCentre(*pList, 0));
    // Below the last item, and on the frame.
    ClickAt(POINT{120, 210});
    ClickAt(POINT{20, 120});
    const auto selections = Selections();
    ASSERT_EQ(selections.size(), 3u);
    for (size_t i = 0; i < selections.size(); ++i) {
        EXPECT_EQ(selections[i].wParam, i < 2 ? 2u : 0u);
        EXPECT_EQ(selections[i].lParam, reinterpret_cast<LPARAM>(pList));
        EXPECT_FALSE(selections[i].sent);
    }
    EXPECT_EQ(pList->GetCurrent(), 0);
}

TEST_F(ComboListTest, ACurrentIndexOutsideTheItemsIsNone)
{
    CMorvexComboList* pList = AddList(RECT{20, 20, 220, 220}, 4);
    ASSERT_NE(pList, nullptr);
    const struct {
        int nIndex;
        int nCurrent;
    } cases[] = {{-2, -1}, {-1, -1}, {0, 0}, {3, 3}, {4, -1}, {1000, -1}, {2, 2}};
    for (const auto& c : cases) {
        pList->SetCurrent(c.nIndex);
        EXPECT_EQ(pList->GetCurrent(), c.nCurrent) << c.nIndex;
    }
}

// With no items the page is one item and the inside of the frame is the
// list's ground alone: every pixel row of the content is of one colour
// (the ground's gradient runs top to bottom). With items it is not.
TEST_F(ComboListTest, WithoutItemsNothingIsDrawnInsideTheFrame)
{
    for (const int nItems : {0, 3}) {
        SCOPED_TRACE(nItems);
        UseHost(kHostRect);
        CMorvexComboList* pList = AddList(RECT{20, 20, 220, 120}, nItems);
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->GetLayoutParams().GetVerticalPage(), nItems == 0 ? 1 : 4);
        pList->SetCurrent(nItems - 1);
        auto shot = Render(("list_" + std::to_string(nItems) + ".png").c_str());
        const Gdiplus::RectF& content = pList->GetLayoutParams().m_rcContent;
        const int left = 20 + static_cast<int>(std::ceil(content.X));
        const int right = 20 + static_cast<int>(std::floor(content.X + content.Width)) - 1;
        int nMixedRows = 0;
        for (int y = 20 + static_cast<int>(std::ceil(content.Y));
             y < 20 + static_cast<int>(std::floor(content.Y + content.Height)); ++y) {
            for (int x = left; x <= right; ++x) {
                if (!Near(shot->At(x, y), shot->At(left, y), 1)) {
                    ++nMixedRows;
                    break;
                }
            }
        }
        if (nItems == 0)
            EXPECT_EQ(nMixedRows, 0);
        else
            EXPECT_GT(nMixedRows, 10);
    }
}

// The open list's vertical bar, pressed on its forward arrow through the
// combo box's relay, scrolls the list by one item; the combo box stays
// open and hears no pick.
TEST_F(ComboListTest, ItsBarsTakeTheRelayedPointer)
{
    UseHost(RECT{40, 40, 40 + 400, 40 + 200});
    CMorvexComboBox* pCombo = AddCombo(RECT{20, 20, 180, 44});
    ASSERT_NE(pCombo, nullptr);
    Fill(*pCombo, 20);
    Pump();
    CMorvexComboList* pList = pCombo->GetList();
    ASSERT_TRUE(pList->IsVerticalShown());
    ASSERT_FALSE(pList->IsHorizontalShown());
    Open(*pCombo);
    spy_->log.clear();

    CMorvexScrollbar* pBar = pList->GetVerticalBar();
    const CScrollbarLayoutParams& bar = pBar->GetLayoutParams();
    const POINT onArrow{bar.m_nDrawLeft + static_cast<LONG>(bar.m_rcForwardArrow.X + bar.m_rcForwardArrow.Width / 2),
                        bar.m_nDrawTop + static_cast<LONG>(bar.m_rcForwardArrow.Y + bar.m_rcForwardArrow.Height / 2)};
    const float fTopBefore = pList->GetItem(0)->m_rcItem.Y;
    ClickAt(onArrow);
    EXPECT_EQ(pBar->GetPosition(), 1.0f);
    EXPECT_EQ(pList->GetItem(0)->m_rcItem.Y, fTopBefore - static_cast<float>(pList->GetLayoutParams().GetRowStep()));
    EXPECT_TRUE(pCombo->IsOpen());
    EXPECT_EQ(::GetCapture(), pCombo->GetSafeHwnd()) << "the bar gave the capture back";
    EXPECT_TRUE(Selections().empty());
    EXPECT_EQ(pCombo->GetCurrent(), -1);

    // The item now at the top is the second one, and a click takes it.
    ClickAt(ItemCentre(*pList, 1));
    EXPECT_FALSE(pCombo->IsOpen());
    EXPECT_EQ(pCombo->GetCurrent(), 1);
}

}  // namespace
