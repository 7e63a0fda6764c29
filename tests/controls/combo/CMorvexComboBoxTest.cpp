// The combo box in the dashboard host: the design preview's items, what
// the keys and the wheel do, what a pick in the open list tells whom,
// where the list opens and how the parent cuts it, how a box higher than
// the control and a long item are drawn, and the reset.

#include "tests/controls/combo/ComboHostTest.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/combo/CMCS_ComboBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::ComboHostTest;
using testsupport::CSpyHostWnd;

class ComboBoxTest : public ComboHostTest {
protected:
    // The first column of dark (text) pixels in the row, -1 for none.
    static int FirstDarkColumn(const testsupport::PngPixels& shot, int y, int from, int to)
    {
        for (int x = from; x < to; ++x) {
            if (GetGValue(shot.At(x, y)) < 0x90)
                return x;
        }
        return -1;
    }
};

TEST_F(ComboBoxTest, IsMadeThroughTheRegistriesAndPreviewsThirtySixItems)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexComboBox::kTypeId), RUNTIME_CLASS(CMorvexComboBox));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexComboBox::kTypeId), RUNTIME_CLASS(CMCS_ComboBox));
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CMorvexComboBox)->CreateObject());
    auto* pBare = dynamic_cast<CMorvexComboBox*>(pMade.get());
    ASSERT_NE(pBare, nullptr);
    EXPECT_TRUE(pBare->GetCaption().IsEmpty());
    EXPECT_EQ(pBare->GetList(), nullptr);
    EXPECT_EQ(pBare->GetCurrent(), -1);
    EXPECT_EQ(pBare->AddItem("before attachment", nullptr, 0), -1);

    auto* pCombo = dynamic_cast<CMorvexComboBox*>(Add(CMorvexComboBox::kTypeId, RECT{20, 20, 180, 44}, TRUE));
    ASSERT_NE(pCombo, nullptr);
    ASSERT_EQ(pCombo->GetCount(), 36);
    EXPECT_EQ(pCombo->GetCurrent(), -1);
    const char* const kTexts[] = {"Value 0", "Value 1", "Value 2", "Value 3", "neki jos duzi text", "Oblo",
                                  "Kocko",   "Cosko",   "Value 4", "Value 5", "Value 6",            "Value 7"};
    const int kValues[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < 36; ++i) {
        const CComboListItem* pItem = pCombo->GetList()->GetItem(i);
        ASSERT_NE(pItem, nullptr);
        EXPECT_STREQ(pItem->m_strText, kTexts[i % 12]) << i;
        EXPECT_EQ(pItem->m_nValue, kValues[i % 12]) << i;
        // Both sample pictures are in the resources.
        const int k = i % 12;
        const bool bPicture = k == 0 || k == 2 || k == 5 || k == 8 || k == 10;
        EXPECT_EQ(pItem->GetImage() != nullptr, bPicture) << i;
    }
}

// Keys on a focused combo box of n items whose current item is `from`,
// closed or open: where it steps and whether the target hears it.
TEST_F(ComboBoxTest, HomeEndAndTheArrowsStepOtherKeysDoNothingAndAnOpenListCloses)
{
    struct Case {
        const char* name;
        int n;
        int from;
        bool bOpen;
        int vk;
        int to;
    };
    const Case cases[] = {
        {"End with no current item takes the first", 5, -1, false, VK_END, 0},
        {"Home with no current item", 5, -1, false, VK_HOME, 0},
        {"Up with no current item", 5, -1, false, VK_UP, 0},
        {"Down with no current item", 5, -1, false, VK_DOWN, 0},
        {"End", 5, 1, false, VK_END, 4},
        {"End on the last", 5, 4, false, VK_END, 4},
        {"Home", 5, 3, false, VK_HOME, 0},
        {"Home on the first", 5, 0, false, VK_HOME, 0},
        {"Down", 5, 1, false, VK_DOWN, 2},
        {"Right", 5, 1, false, VK_RIGHT, 2},
        {"Down on the last", 5, 4, false, VK_DOWN, 4},
        {"Up", 5, 3, false, VK_UP, 2},
        {"Left", 5, 3, false, VK_LEFT, 2},
        {"Up on the first", 5, 0, false, VK_UP, 0},
        {"a letter: no type-ahead", 5, 1, false, 'I', 1},
        {"Space", 5, 1, false, VK_SPACE, 1},
        {"Page Down", 5, 1, false, VK_NEXT, 1},
        {"Down while open", 5, 0, true, VK_DOWN, 1},
        {"Up while open", 5, 2, true, VK_UP, 1},
        {"End while open", 5, -1, true, VK_END, 0},
        {"no items", 0, -1, false, VK_DOWN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CMorvexComboBox* pCombo = AddCombo(RECT{20, 20, 180, 44});
        ASSERT_NE(pCombo, nullptr);
        Fill(*pCombo, c.n);
        pCombo->SetFocus();
        Pump();
        if (c.from >= 0) {
            Key(VK_HOME);
            for (int i = 0; i < c.from; ++i)
                Key(VK_DOWN);
        }
        ASSERT_EQ(pCombo->GetCurrent(), c.from);
        if (c.bOpen)
            Open(*pCombo);
        spy_->log.clear();

        Key(c.vk);
        EXPECT_EQ(pCombo->GetCurrent(), c.to);
        EXPECT_FALSE(pCombo->IsOpen());
        EXPECT_NE(::GetCapture(), pCombo->GetSafeHwnd());
        EXPECT_EQ(pCombo->GetList()->GetCurrent(), c.to) << "the list follows";
        const auto selections = Selections();
        if (c.to != c.from) {
            ASSERT_EQ(selections.size(), 1u);
            EXPECT_EQ(selections[0].wParam, static_cast<WPARAM>(c.to));
            EXPECT_EQ(selections[0].lParam, reinterpret_cast<LPARAM>(pCombo));
        } else {
            EXPECT_TRUE(selections.empty());
        }
    }
}

TEST_F(ComboBoxTest, TheWheelChangesNothingClosedOrOpen)
{
    CMorvexComboBox* pCombo = AddCombo(RECT{20, 20, 180, 44});
    ASSERT_NE(pCombo, nullptr);
    Fill(*pCombo, 40);
    Pump();
    ASSERT_TRUE(pCombo->GetList()->IsVerticalShown());
    pCombo->SetFocus();
    Key(VK_HOME);
    Key(VK_DOWN);
    spy_->log.clear();
    for (const bool bOpen : {false, true}) {
        SCOPED_TRACE(bOpen);
        if (bOpen)
            Open(*pCombo);
        MoveTo(BoxCentre(*pCombo));
        CHeadlessDisplay::Wheel(-120);
        CHeadlessDisplay::Wheel(120);
        CHeadlessDisplay::Wheel(-120);
        Pump();
        EXPECT_EQ(pCombo->GetCurrent(), 1);
        EXPECT_EQ(pCombo->GetList()->GetVerticalBar()->GetPosition(), 0.0f);
        EXPECT_EQ(pCombo->IsOpen() != FALSE, bOpen);
    }
    EXPECT_TRUE(Selections().empty());
}

// A pick in the open list: a new item goes to the notification target,
// else the parent, and a host hears it is to collapse; the current item
// picked again only closes the list.
TEST_F(ComboBoxTest, APickTellsTheTargetOrTheParentAndTheHostAndTheSameItemTellsNobody)
{
    struct Case {
        const char* name;
        int nPick;
        bool bTarget;
        bool bHost;
    };
    const Case cases[] = {
        {"a new item, to the parent", 2, false, false},
        {"a new item, to the target", 2, true, false},
        {"a new item, to the target and the host", 2, true, true},
        {"a new item, to the parent and the host", 3, false, true},
        {"the current item", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CSpyHostWnd target;
        CSpyHostWnd owner;
        ASSERT_TRUE(target.CreateHost(nullptr, RECT{0, 0, 10, 10}, FALSE));
        ASSERT_TRUE(owner.CreateHost(nullptr, RECT{0, 0, 10, 10}, FALSE));
        CMorvexComboBox* pCombo = AddCombo(RECT{20, 20, 180, 44}, {"Power", "Cadence", "Heart rate", "Pace"});
        ASSERT_NE(pCombo, nullptr);
        pCombo->SetFocus();
        Key(VK_HOME);
        Key(VK_DOWN);
        if (c.bTarget)
            pCombo->SetPopupOwner(&target);
        if (c.bHost)
            pCombo->SetOwnerWindow(&owner);
        Open(*pCombo);
        spy_->log.clear();

        ClickAt(ItemCentre(*pCombo->GetList(), c.nPick));
        Pump();
        EXPECT_FALSE(pCombo->IsOpen());
        EXPECT_EQ(pCombo->GetCurrent(), c.nPick);
        const bool bChanged = c.nPick != 1;
        const auto toTarget = target.Of(WM_CTRL_ITEM_SELECTED);
        const auto toParent = Selections();
        const auto& heard = c.bTarget ? toTarget : toParent;
        EXPECT_TRUE((c.bTarget ? toParent : toTarget).empty());
        ASSERT_EQ(heard.size(), bChanged ? 1u : 0u);
        if (bChanged) {
            EXPECT_EQ(heard[0].wParam, static_cast<WPARAM>(c.nPick));
            EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(pCombo));
        }
        const auto collapses = owner.Of(WM_CTRL_HOST_COLLAPSE);
        ASSERT_EQ(collapses.size(), c.bHost && bChanged ? 1u : 0u);
        if (!collapses.empty()) {
            EXPECT_EQ(collapses[0].wParam, 0u);
            EXPECT_EQ(collapses[0].lParam, 0);
        }
        EXPECT_TRUE(owner.Of(WM_CTRL_ITEM_SELECTED).empty());
        pCombo->SetPopupOwner(nullptr);
        pCombo->SetOwnerWindow(nullptr);
    }
}

TEST_F(ComboBoxTest, AClickTogglesTheListAndAnEmptyBoxNeverOpens)
{
    CMorvexComboBox* pEmpty = AddCombo(RECT{20, 20, 180, 44});
    CMorvexComboBox* pCombo = AddCombo(RECT{300, 20, 460, 44}, {"Power", "Cadence"});
    ASSERT_NE(pEmpty, nullptr);
    ASSERT_NE(pCombo, nullptr);
    ClickAt(BoxCentre(*pEmpty));
    EXPECT_FALSE(pEmpty->IsOpen());
    EXPECT_NE(::GetCapture(), pEmpty->GetSafeHwnd());
    EXPECT_EQ(::GetFocus(), pEmpty->GetSafeHwnd()) << "a click gives the focus";

    Open(*pCombo);
    EXPECT_EQ(::GetCapture(), pCombo->GetSafeHwnd());
    EXPECT_EQ(::GetFocus(), pCombo->GetSafeHwnd());
    ClickAt(BoxCentre(*pCombo));
    EXPECT_FALSE(pCombo->IsOpen());
    Open(*pCombo);
    // Outside the box and the list: closed, nothing picked.
    ClickAt(POINT{600, 400});
    EXPECT_FALSE(pCombo->IsOpen());
    EXPECT_NE(::GetCapture(), pCombo->GetSafeHwnd());
    // The focus going elsewhere closes it too.
    Open(*pCombo);
    pEmpty->SetFocus();
    Pump();
    EXPECT_FALSE(pCombo->IsOpen());
    // So does becoming unusable, and then a click does nothing.
    pCombo->SetFocus();
    Open(*pCombo);
    pCombo->SetFocusable(FALSE);
    EXPECT_FALSE(pCombo->IsOpen());
    EXPECT_EQ(pCombo->GetShownState(), ComboBoxState::Disabled);
    ClickAt(BoxCentre(*pCombo));
    EXPECT_FALSE(pCombo->IsOpen());
    EXPECT_TRUE(Selections().empty());
}

// Where the list opens for a combo box in a parent of the size: below the
// box, as wide as its widest item with room for a bar, never narrower than
// the box, cut to the parent (w: the natural width, h: the natural height).
TEST_F(ComboBoxTest, TheListOpensBelowCutToTheParentButNeverNarrowerThanTheBox)
{
    struct Case {
        const char* name;
        SIZE parent;
        RECT box;
        const char* pszItem;   // four items of this text
        // -1: the natural size; 0: as the box; else the expected edge.
        LONG right;
        LONG bottom;
    };
    const Case cases[] = {
        {"room: the natural size", {660, 460}, {20, 20, 180, 44}, "An item of some length, to be wide", -1, -1},
        {"narrow items: the box's width", {660, 460}, {20, 20, 180, 44}, "Hr", 0, -1},
        {"near the bottom: cut there", {660, 80}, {20, 20, 180, 44}, "Power", 0, 80},
        {"near the right edge: cut there", {300, 460}, {20, 20, 180, 44},
         "An item that is far too long for the room that is left", 300, -1},
        {"box past the right edge: as wide as the box", {150, 460}, {20, 20, 180, 44}, "Power", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(RECT{40, 40, 40 + c.parent.cx, 40 + c.parent.cy});
        CMorvexComboBox* pCombo = AddCombo(c.box, {c.pszItem, c.pszItem, c.pszItem, c.pszItem});
        ASSERT_NE(pCombo, nullptr);
        const CComboBoxLayoutParams& box = pCombo->GetLayoutParams();
        const CComboListLayoutParams& list = pCombo->GetList()->GetLayoutParams();
        const LONG nTop = c.box.top + static_cast<LONG>(box.m_rcContent.Y + box.m_rcContent.Height);
        const LONG nNaturalRight =
            c.box.left + static_cast<LONG>(pCombo->GetList()->GetItems().GetWidest() + list.m_fBarThickness +
                                           2 * (list.m_fFrameWidth + list.m_fPadX));
        const LONG nNaturalBottom = nTop + static_cast<LONG>(2 * (list.m_fFrameWidth + list.m_fPadY) +
                                                             pCombo->GetList()->GetItems().GetTotalHeight());
        const RECT& placed = pCombo->GetListRect();
        EXPECT_EQ(placed.left, c.box.left);
        EXPECT_EQ(placed.top, nTop);
        EXPECT_EQ(placed.right, c.right < 0 ? nNaturalRight : c.right == 0 ? c.box.right : c.right);
        EXPECT_EQ(placed.bottom, c.bottom < 0 ? nNaturalBottom : c.bottom);
        // The list's own fit is that place; a list of its natural size
        // needs no bar.
        EXPECT_EQ(list.m_nDrawLeft, placed.left);
        EXPECT_EQ(list.m_nDrawWidth, placed.right - placed.left);
        EXPECT_EQ(list.m_nDrawHeight, placed.bottom - placed.top);
        // A bar only where the parent cut the list; the horizontal one
        // takes the room of the last item, so the vertical one comes too.
        EXPECT_EQ(pCombo->GetList()->IsHorizontalShown() != FALSE, c.right > 0);
        EXPECT_EQ(pCombo->GetList()->IsVerticalShown() != FALSE, c.bottom >= 0 || c.right > 0);
    }
}

// A control 16 high for a box of 24: the box is centred and both of its
// ends are cut away, as the screen shows.
TEST_F(ComboBoxTest, AControlLowerThanTheBoxDrawsItCentredAndCutAtBothEnds)
{
    CMorvexComboBox* pLow = AddCombo(RECT{20, 20, 180, 36}, {"Cadence"});
    CMorvexComboBox* pFull = AddCombo(RECT{20, 60, 180, 84}, {"Cadence"});
    ASSERT_NE(pLow, nullptr);
    ASSERT_NE(pFull, nullptr);
    for (CMorvexComboBox* pCombo : {pLow, pFull}) {
        pCombo->SetFocus();
        Key(VK_HOME);
    }
    host_->SetFocus();
    Pump();
    const CComboBoxLayoutParams& low = pLow->GetLayoutParams();
    EXPECT_EQ(low.m_rcBox.Y, -4.0f);
    EXPECT_EQ(low.m_rcBox.Height, 24.0f);
    // The text sits where it sits in a box of full height, moved up by 4.
    const CComboBoxLayoutParams& full = pFull->GetLayoutParams();
    EXPECT_EQ(low.m_rcText.Y, full.m_rcText.Y - 4.0f);
    EXPECT_EQ(low.m_rcText.X, full.m_rcText.X);

    auto shot = Screenshot("low_box.png");
    const int x = 100;
    // The full box shows its frame in its first and last rows; the low one
    // shows the box's inside there, and the host just outside.
    const COLORREF frameTop = shot->At(x, 60);
    EXPECT_LT(GetGValue(frameTop), 0xD8);
    for (const int y : {20, 35}) {
        EXPECT_GT(GetGValue(shot->At(x, y)), 0xE8) << y;
        EXPECT_TRUE(Near(shot->At(x, y), shot->At(x, 60 + (y == 20 ? 4 : 19)), 3)) << y;
    }
    EXPECT_TRUE(Near(shot->At(x, 19), HostColor()));
    EXPECT_TRUE(Near(shot->At(x, 36), HostColor()));
}

// The current item in a box of each text alignment: a short one is aligned
// in the text area, a long one starts at the text indent whatever the
// alignment, and is cut at the text area.
TEST_F(ComboBoxTest, AShortItemIsAlignedAndALongOneStartsAtTheIndent)
{
    for (const int nAlign : {1, 2, 3}) {
        for (const bool bLong : {false, true}) {
            SCOPED_TRACE(std::to_string(nAlign) + (bLong ? " long" : " short"));
            UseHost(kHostRect);
            CMorvexComboBox* pCombo = AddCombo(
                RECT{20, 20, 180, 44}, {bLong ? "Average power over the whole session of the rider" : "Power"});
            ASSERT_NE(pCombo, nullptr);
            SetStyleValue(*pCombo, "TextAlignment", std::int32_t{nAlign});
            pCombo->SetFocus();
            Key(VK_HOME);
            host_->SetFocus();
            Pump();
            const CComboBoxLayoutParams& layout = pCombo->GetLayoutParams();
            const Gdiplus::RectF& area = layout.m_rcTextArea;
            const float w = layout.m_contentSize.Width;
            ASSERT_GT(w, 0.0f);
            ASSERT_EQ(bLong, w + layout.m_fTextIndent >= area.Width);
            float fExpected = area.X + layout.m_fTextIndent;
            if (!bLong && nAlign == 2)
                fExpected = area.X + (area.Width - w) / 2.0f;
            if (!bLong && nAlign == 3)
                fExpected = area.X + area.Width - layout.m_fTextIndent - w;
            EXPECT_FLOAT_EQ(layout.m_contentOrigin.X, fExpected);
            EXPECT_FLOAT_EQ(layout.m_rcText.X, fExpected);

            auto shot = Render("aligned.png");
            const int y = 20 + static_cast<int>(layout.m_rcText.Y + layout.m_rcText.Height / 2);
            const int nFirst = FirstDarkColumn(*shot, y, 20, 180);
            ASSERT_GE(nFirst, 0);
            EXPECT_GE(nFirst, 20 + static_cast<int>(fExpected) - 1);
            EXPECT_LE(nFirst, 20 + static_cast<int>(fExpected) + 4);
            if (bLong) {
                // Nothing of the text between the button and the box's end.
                const int nButtonLeft = 20 + static_cast<int>(layout.m_rcButton.X);
                EXPECT_EQ(FirstDarkColumn(*shot, y, nButtonLeft - 3, nButtonLeft - 1), -1);
            }
        }
    }
}

TEST_F(ComboBoxTest, AfterAResetItHoldsNoItemsOpensNothingAndFillsAgain)
{
    CMorvexComboBox* pCombo = AddCombo(RECT{20, 20, 180, 44}, {"Power", "Cadence", "Heart rate"});
    ASSERT_NE(pCombo, nullptr);
    CMorvexComboList* pList = pCombo->GetList();
    pCombo->SetFocus();
    Key(VK_END);
    Open(*pCombo);
    pCombo->ResetContent();
    Pump();
    EXPECT_EQ(pCombo->GetList(), pList) << "the list stays";
    EXPECT_EQ(pCombo->GetCount(), 0);
    EXPECT_EQ(pCombo->GetCurrent(), -1);
    EXPECT_EQ(pList->GetCurrent(), -1);
    EXPECT_FALSE(pCombo->IsOpen());
    EXPECT_NE(::GetCapture(), pCombo->GetSafeHwnd());
    EXPECT_EQ(pCombo->GetLayoutParams().m_contentSize.Width, 0.0f);
    spy_->log.clear();
    ClickAt(BoxCentre(*pCombo));
    EXPECT_FALSE(pCombo->IsOpen());
    for (const int vk : {VK_END, VK_HOME, VK_DOWN, VK_UP})
        Key(vk);
    EXPECT_EQ(pCombo->GetCurrent(), -1);
    EXPECT_TRUE(Selections().empty());
    auto shot = Render("reset.png");
    EXPECT_TRUE(shot->Ok());

    EXPECT_EQ(pCombo->AddItem("Pace", nullptr, 7), 0);
    Key(VK_END);
    EXPECT_EQ(pCombo->GetCurrent(), 0);
    ASSERT_EQ(Selections().size(), 1u);
    Open(*pCombo);
    EXPECT_EQ(pCombo->GetListRect().bottom - pCombo->GetListRect().top,
              static_cast<LONG>(pList->GetItems().GetTotalHeight() +
                                2 * (pList->GetLayoutParams().m_fFrameWidth + pList->GetLayoutParams().m_fPadY)));
}

// The open list is drawn over the control below the box, with the current
// item marked, and the picked item then shows in the box.
TEST_F(ComboBoxTest, TheOpenListIsDrawnOverItsNeighboursAndThePickShowsInTheBox)
{
    CMorvexComboBox* pCombo = AddCombo(RECT{20, 20, 180, 44}, {"Power", "Cadence", "Heart rate", "Pace"});
    CMorvexComboBox* pBelow = AddCombo(RECT{20, 60, 180, 84}, {"Zone"});
    ASSERT_NE(pCombo, nullptr);
    ASSERT_NE(pBelow, nullptr);
    pCombo->SetFocus();
    Key(VK_DOWN);
    Open(*pCombo);
    MoveTo(ItemCentre(*pCombo->GetList(), 2));
    EXPECT_EQ(pCombo->GetList()->GetHover(), 2);
    Paint();
    auto open = Screenshot("open.png");
    const CComboListLayoutParams& list = pCombo->GetList()->GetLayoutParams();
    const auto itemColour = [&](int nIndex) {
        const Gdiplus::RectF& rc = pCombo->GetList()->GetItem(nIndex)->m_rcItem;
        return open->At(list.m_nDrawLeft + static_cast<int>(rc.X + rc.Width) - 4,
                        list.m_nDrawTop + static_cast<int>(rc.Y + rc.Height / 2));
    };
    // Current, hovered and plain items in their looks; the plain one shows
    // the list's ground, and the list covers the box below it.
    EXPECT_TRUE(Near(itemColour(0), RGB(0xD0, 0xE0, 0xF3), 8));
    EXPECT_TRUE(Near(itemColour(2), RGB(0xEC, 0xF3, 0xFB), 8));
    EXPECT_GT(GetGValue(itemColour(3)), 0xEA);
    EXPECT_FALSE(Near(itemColour(0), itemColour(3), 8));
    const COLORREF belowArrow = open->At(20 + static_cast<int>(pBelow->GetLayoutParams().m_arrow[0].X),
                                         60 + static_cast<int>(pBelow->GetLayoutParams().m_arrow[0].Y) - 2);
    EXPECT_GT(GetGValue(belowArrow), 0xD0) << "the lower box's arrow is under the list";

    ClickAt(ItemCentre(*pCombo->GetList(), 2));
    EXPECT_EQ(pCombo->GetCurrent(), 2);
    host_->SetFocus();
    Paint();
    auto closed = Screenshot("closed.png");
    const CComboBoxLayoutParams& box = pCombo->GetLayoutParams();
    const int y = 20 + static_cast<int>(box.m_rcText.Y + box.m_rcText.Height / 2);
    EXPECT_GE(FirstDarkColumn(*closed, y, 20, 180), 20 + static_cast<int>(box.m_rcText.X) - 1);
    // The list is gone: the lower box's arrow shows again.
    const COLORREF arrow = closed->At(20 + static_cast<int>(pBelow->GetLayoutParams().m_arrow[0].X),
                                      60 + static_cast<int>(pBelow->GetLayoutParams().m_arrow[0].Y) - 2);
    EXPECT_LT(GetGValue(arrow), 0x90);
}

}  // namespace
