// The dashboard list in the host on the headless display: made through
// the registries, driven by injected clicks and keys, read through the
// messages its target gets, its geometry and its pixels.

#include "config/controls/CMOMVX_Controls.h"
#include "controls/base/ControlMessages.h"
#include "controls/list/CListItem.h"
#include "controls/list/CMCS_List.h"
#include "controls/list/CMorvexList.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using testsupport::SetStyleValue;
using testsupport::SolidGradient;
using testsupport::SpyControlHostTest;

// Fixture whose helpers address the list as the control at GetControlCount() - 1, so Resize needs
// the list under test to be the last control added to the host.
class ListTest : public SpyControlHostTest {
protected:
    // A list of n items "Item 0", "Item 1"... without caption.
    CMorvexList* AddList(const RECT& rect, int nItems, BOOL bSample = FALSE)
    {
        auto* pList = dynamic_cast<CMorvexList*>(Add(CMorvexList::kTypeId, rect, bSample));
        EXPECT_NE(pList, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // and null handed back; the caller's own ASSERT_NE then ends the test.
        if (pList == nullptr)
            return nullptr;
        if (!bSample)
            pList->SetText("");
        for (int i = 0; i < nItems; ++i)
            pList->AddItem(("Item " + std::to_string(i)).c_str(), nullptr, i, FALSE);
        // The move comes after the caption and the items are in, so a layout it causes works with
        // the final content.
        host_->MoveControl(host_->GetControlCount() - 1, rect);
        Pump();
        // Messages from the set-up are dropped, so a test counts just what its own clicks and keys
        // cause.
        spy_->log.clear();
        return pList;
    }
    // Rows of pitch 20 (18 high, 2 apart).
    static void UsePitch20(CMorvexList& list)
    {
        // Both values go in before the one ApplyStyle call. The pitch is their sum, 18 + 2 = 20,
        // in place of the authored 24.
        SetStyleValue(list, "ItemHeight", 18.0f);
        SetStyleValue(list, "ItemSpacing", 2.0f);
        list.ApplyStyle();
    }
    void Resize(const RECT& rect)
    {
        host_->MoveControl(host_->GetControlCount() - 1, rect);
        Pump();
    }
    static POINT RowCentre(const CMorvexList& list, int nIndex)
    {
        // Item rectangles are relative to the list's draw origin, so that origin is added to get a
        // point to click or to look up in a picture. Across, the point is 20 pixels in from the
        // row's left edge, not the middle; down, it is the middle: a row at Y 24 with height 22
        // gives 35 below the draw top. The index must name an existing item, as the result of
        // GetItem is used unchecked.
        const CListLayoutParams& layout = list.GetLayoutParams();
        const Gdiplus::RectF& rc = list.GetItem(nIndex)->m_rcItem;
        return POINT{layout.m_nDrawLeft + static_cast<LONG>(std::floor(rc.X + 20.0f)),
                     layout.m_nDrawTop + static_cast<LONG>(std::floor(rc.Y + rc.Height / 2))};
    }
    // A click with the keys held, and time after it so no click is a double one.
    void Click(const CMorvexList& list, int nIndex, std::initializer_list<int> held = {})
    {
        // The modifiers go down and the queue is run before the press, so the list sees them held
        // for the whole click; they come up after the release.
        for (int vk : held)
            user::InjectKey(vk, true);
        Pump();
        const POINT at = RowCentre(list, nIndex);
        PressAt(at);
        ReleaseAt(at);
        for (int vk : held)
            user::InjectKey(vk, false);
        Pump();
        Advance(1000);
    }
    void Key(CMorvexList& list, int vk)
    {
        // Injected keys go to the window with the focus, so the list gets it first. That alone can
        // set the caret, which is why the test for Up without a caret does not use this helper.
        list.SetFocus();
        Pump();
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
        Pump();
    }
    static std::vector<int> Selected(const CMorvexList& list)
    {
        // The result is in rising index order whatever the order of the clicks, so it can be
        // compared with a plain list of indices.
        std::vector<int> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.IsItemSelected(i))
                out.push_back(i);
        }
        return out;
    }
    std::vector<WPARAM> Picks() const
    {
        // The wParam of a pick is the item's index. Arrival order and repeats are kept, so a pick
        // told twice shows up as two entries.
        std::vector<WPARAM> out;
        for (const auto& logged : spy_->Of(WM_CTRL_ITEM_PICKED))
            out.push_back(logged.wParam);
        return out;
    }
};

TEST_F(ListTest, TheRegistryMakesItWithTwoHiddenSiblingBarsThatTellIt)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexList::kTypeId), RUNTIME_CLASS(CMorvexList));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexList::kTypeId), RUNTIME_CLASS(CMCS_List));
    CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 3);
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_List*>(pList->GetSettings()), nullptr);
    // The bars are children of the host, beside the list and not inside it, yet they notify the
    // list.
    for (CMorvexScrollbar* pBar : {pList->GetHorizontalBar(), pList->GetVerticalBar()}) {
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(::GetParent(pBar->GetSafeHwnd()), host_->GetSafeHwnd());
        EXPECT_EQ(pBar->GetNotifyWindow(), pList);
    }
    EXPECT_EQ(pList->GetHorizontalBar()->GetLineStep(), 5.0f);
    EXPECT_EQ(pList->GetVerticalBar()->GetLineStep(), 1.0f);
    // Three rows at a pitch of 24 need 72 pixels, far less than the 240 of the control, so no
    // vertical bar is called for.
    EXPECT_FALSE(pList->GetLayoutParams().m_bVerticalShown);
    EXPECT_EQ(pList->GetLayoutParams().GetPitch(), 24);   // the authored 22 + 2
}

TEST_F(ListTest, CtrlOnTheOnlySelectedItemEmptiesTheSelectionOnlyWhenThatIsAllowed)
{
    // The same clicks run for both settings on a fresh host, so no selection, caret or anchor is
    // carried over.
    for (const BOOL bAllow : {TRUE, FALSE}) {
        SCOPED_TRACE(bAllow ? "allowed" : "not allowed");
        UseHost(kHostRect);
        CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 5);
        ASSERT_NE(pList, nullptr);
        pList->m_bAllowEmptySelection = bAllow;
        Click(*pList, 2);
        Click(*pList, 4);   // the caret elsewhere
        // After this click item 2 is the sole selected item and has the caret, which is the state
        // the Ctrl click has to start from.
        Click(*pList, 2);
        spy_->log.clear();
        // Ctrl toggles the item. Where an empty selection is allowed, taking item 2 away is a
        // change and is told as a pick of 2; where it is not, the item stays selected and nothing
        // is told. The caret is on 2 either way.
        Click(*pList, 2, {VK_CONTROL});
        EXPECT_EQ(pList->GetCaretIndex(), 2);
        if (bAllow) {
            EXPECT_TRUE(Selected(*pList).empty());
            EXPECT_EQ(Picks(), std::vector<WPARAM>{2});
        } else {
            EXPECT_EQ(Selected(*pList), std::vector<int>{2});
            EXPECT_TRUE(Picks().empty());
        }
    }
}

TEST_F(ListTest, ShiftSelectsFromTheAnchorAndWithoutOneActsAsAPlainClick)
{
    CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 6);
    ASSERT_NE(pList, nullptr);
    // No click has been made yet, so there is no anchor and Shift has nothing to extend from.
    ASSERT_EQ(pList->GetAnchorIndex(), -1);
    Click(*pList, 3, {VK_SHIFT});
    EXPECT_EQ(Selected(*pList), std::vector<int>{3});
    EXPECT_EQ(pList->GetAnchorIndex(), 3);
    // The range runs backwards from the anchor 3 to the clicked 1 and takes in both ends. The
    // anchor stays on 3, so another Shift click would start from there again.
    Click(*pList, 1, {VK_SHIFT});
    EXPECT_EQ(Selected(*pList), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pList->GetAnchorIndex(), 3);
    // Ctrl adds item 5 to the range without clearing it and, unlike Shift, moves the anchor to the
    // clicked item.
    Click(*pList, 5, {VK_CONTROL});
    EXPECT_EQ(Selected(*pList), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(pList->GetAnchorIndex(), 5);
    // One pick per click with the clicked index, however many rows the click selected.
    EXPECT_EQ(Picks(), (std::vector<WPARAM>{3, 1, 5}));
}

TEST_F(ListTest, ARepeatedPlainClickTellsNothingButAShiftClickOnTheAnchorDoes)
{
    CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 4);
    ASSERT_NE(pList, nullptr);
    Click(*pList, 1);
    EXPECT_EQ(Picks(), std::vector<WPARAM>{1});
    spy_->log.clear();
    // Item 1 is already the whole selection, so the plain click changes nothing and is not told.
    Click(*pList, 1);
    EXPECT_TRUE(Picks().empty());
    // The range from the anchor to itself is again just item 1. The selection is the same as
    // before, but a Shift click is told all the same.
    Click(*pList, 1, {VK_SHIFT});
    EXPECT_EQ(Picks(), std::vector<WPARAM>{1});
    ASSERT_EQ(spy_->Of(WM_CTRL_ITEM_PICKED).size(), 1u);
    // The lParam carries the list's address, by which a target can tell which list was clicked.
    EXPECT_EQ(spy_->Of(WM_CTRL_ITEM_PICKED)[0].lParam, reinterpret_cast<LPARAM>(pList));
    EXPECT_EQ(Selected(*pList), std::vector<int>{1});
}

TEST_F(ListTest, KeysMoveTheCaretByRowsAndPagesAndSpaceSelects)
{
    CMorvexList* pList = AddList(RECT{20, 20, 220, 125}, 10);
    ASSERT_NE(pList, nullptr);
    UsePitch20(*pList);
    // The rectangle is the same as before; the move follows the style change so that the numbers
    // below belong to the pitch of 20.
    Resize(RECT{20, 20, 220, 125});
    // Held by reference, so the checks after each key read the layout as it is then.
    const CListLayoutParams& layout = pList->GetLayoutParams();
    // The row counts below rest on this height: 95 / 20 gives 4 full rows with 15 pixels over, and
    // the bar's page is those 4 rows.
    ASSERT_EQ(layout.m_rcViewport.Height, 95.0f);
    EXPECT_EQ(layout.GetPitch(), 20);
    EXPECT_EQ(layout.m_nFullRows, 4);
    EXPECT_TRUE(layout.m_bVerticalShown);
    EXPECT_EQ(pList->GetVerticalBar()->GetPageSize(), 4.0f);

    // The focus puts the caret on the first visible row; clear it for Up.
    pList->SetFocus();
    Pump();
    EXPECT_EQ(pList->GetCaretIndex(), 0);
    // A page is the 4 full rows, so the caret goes from 0 to 4, and the list scrolls by one row,
    // just enough to show row 4 in full.
    Key(*pList, VK_NEXT);
    EXPECT_EQ(pList->GetCaretIndex(), 4);
    EXPECT_EQ(layout.m_nFirstVisible, 1);   // row 4 the last full one
    Key(*pList, VK_END);
    EXPECT_EQ(pList->GetCaretIndex(), 9);
    EXPECT_EQ(layout.m_nLastFull, 9);
    // The bar counts in rows: 10 items less 4 full rows puts the end at 6.
    EXPECT_EQ(pList->GetVerticalBar()->GetPosition(), 6.0f);
    Key(*pList, VK_PRIOR);
    EXPECT_EQ(pList->GetCaretIndex(), 5);
    Key(*pList, VK_HOME);
    EXPECT_EQ(pList->GetCaretIndex(), 0);
    EXPECT_EQ(layout.m_nFirstVisible, 0);
    // Moving the caret has selected nothing so far; it takes Space to select the row and send the
    // pick.
    EXPECT_TRUE(Selected(*pList).empty());
    Key(*pList, VK_DOWN);
    Key(*pList, VK_SPACE);
    EXPECT_EQ(Selected(*pList), std::vector<int>{1});
    EXPECT_EQ(Picks(), std::vector<WPARAM>{1});
}

TEST_F(ListTest, UpWithoutCaretOrSelectionPutsTheCaretOnTheFirstItem)
{
    CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 5);
    ASSERT_NE(pList, nullptr);
    // Not focusable: the focus comes without the caret being set.
    pList->SetFocusable(FALSE);
    ASSERT_EQ(pList->GetCaretIndex(), -1);
    // The key is handed straight to PreTranslateMessage, because injecting it would need the focus
    // on the list. With neither caret nor selection to start from, Up lands on item 0 and does not
    // wrap to the last.
    MSG msg{pList->GetSafeHwnd(), WM_KEYDOWN, VK_UP, 0, 0, {0, 0}};
    pList->PreTranslateMessage(&msg);
    EXPECT_EQ(pList->GetCaretIndex(), 0);
}

TEST_F(ListTest, AListAtItsEndStaysThereWhenResizedAndOneAtTheTopStaysAtTheTop)
{
    struct Case {
        const char* name;
        bool bEnd;
        LONG nNewBottom;
    };
    const Case cases[] = {
        {"end, higher", true, 200}, {"end, lower", true, 110}, {"top, higher", false, 200}, {"top, lower", false, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CMorvexList* pList = AddList(RECT{20, 20, 220, 150}, 20);
        ASSERT_NE(pList, nullptr);
        if (c.bEnd) {
            pList->SetFocus();
            Pump();
            Key(*pList, VK_END);
        }
        const CListLayoutParams& layout = pList->GetLayoutParams();
        // Checks the starting state both ways: the last item is in full view after End, and is not
        // when the list was left at the top.
        ASSERT_EQ(layout.m_nLastFull == 19, c.bEnd);
        Resize(RECT{20, 20, 220, c.nNewBottom});
        if (c.bEnd) {
            EXPECT_EQ(layout.m_nLastFull, 19);
            // At the end the first visible row is the item count less the full rows, so the
            // position has to follow the new height: with 5 full rows it would be 15.
            EXPECT_EQ(pList->GetVerticalBar()->GetPosition(), static_cast<float>(20 - layout.m_nFullRows));
        } else {
            EXPECT_EQ(layout.m_nFirstVisible, 0);
            EXPECT_EQ(pList->GetVerticalBar()->GetPosition(), 0.0f);
        }
    }
}

TEST_F(ListTest, FocusingAnEmptyListMovesTheFocusOnBackwardsWithShift)
{
    for (const bool bShift : {false, true}) {
        SCOPED_TRACE(bShift ? "Shift" : "plain");
        UseHost(kHostRect);
        CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 0);
        ASSERT_NE(pList, nullptr);
        // Shift has to be down while the focus arrives, since that is when the direction is
        // chosen; it is let go once the queue has been run.
        if (bShift)
            user::InjectKey(VK_SHIFT, true);
        Pump();
        pList->SetFocus();
        Pump();
        if (bShift)
            user::InjectKey(VK_SHIFT, false);
        Pump();
        const auto moves = spy_->Of(WM_NEXTDLGCTL);
        // In WM_NEXTDLGCTL a wParam of 1 asks for the previous control and 0 for the next, and an
        // lParam of 0 says that wParam is a direction and not a window handle.
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].wParam, bShift ? 1u : 0u);
        EXPECT_EQ(moves[0].lParam, 0);
        EXPECT_EQ(pList->GetCaretIndex(), -1);
    }
}

TEST_F(ListTest, ABottomCaptionGoesOnTopWhenItDoesNotFitBelow)
{
    CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 3);
    ASSERT_NE(pList, nullptr);
    SetStyleValue(*pList, "TitlePosition", 3);
    pList->ApplyStyle();
    pList->SetText("Sessions");
    const CListLayoutParams& layout = pList->GetLayoutParams();
    EXPECT_GT(layout.m_rcCaption.Y, layout.m_rcListArea.Y + layout.m_rcListArea.Height - 1.0f);
    // Lower than the caption band: on top, the rows below it.
    const float fBand = layout.m_captionSize.Height + 2.0f * layout.m_fCaptionPaddingY;
    // One pixel less than the two borders, one padding and the caption band need. With a border of
    // 1, a padding of 4 and a band of 20 that is 26 - 1 = 25, so the caption cannot go below a
    // list area.
    const LONG nHeight = static_cast<LONG>(2.0f * layout.m_fBorderWidth + layout.m_fPaddingY + fBand) - 1;
    Resize(RECT{20, 20, 220, 20 + nHeight});
    EXPECT_EQ(layout.m_rcCaption.Y, layout.m_fBorderWidth + layout.m_fPaddingY + layout.m_fCaptionPaddingY);
    EXPECT_EQ(layout.m_rcListArea.Y, layout.m_fBorderWidth + layout.m_fPaddingY + fBand);
}

TEST_F(ListTest, APitchOfNothingBecomesTwentyAndBadIndicesAreRefused)
{
    CMorvexList* pList = AddList(RECT{20, 20, 220, 120}, 12);
    ASSERT_NE(pList, nullptr);
    // The pitch is height plus spacing, here 0 and -4. A pitch that is not positive would leave no
    // usable row step, so 20 takes its place.
    for (const float fHeight : {0.0f, -4.0f}) {
        SetStyleValue(*pList, "ItemHeight", fHeight);
        SetStyleValue(*pList, "ItemSpacing", 0.0f);
        pList->ApplyStyle();
        EXPECT_EQ(pList->GetLayoutParams().GetPitch(), 20) << fHeight;
    }
    // With 12 items the valid indices are 0 to 11; 12 is the first one past the end.
    for (const int nBad : {-1, 12, 40}) {
        EXPECT_FALSE(pList->ScrollToItem(nBad)) << nBad;
        EXPECT_FALSE(pList->EnsureVisible(nBad)) << nBad;
    }
    EXPECT_TRUE(pList->ScrollToItem(5));
    // The result tells whether the list moved: row 5 is already the first one, so the same call
    // now gives FALSE although the index is valid.
    EXPECT_FALSE(pList->ScrollToItem(5));
    EXPECT_EQ(pList->GetVerticalBar()->GetPosition(), 5.0f);
    EXPECT_EQ(pList->GetLayoutParams().m_nFirstVisible, 5);
}

TEST_F(ListTest, TheSessionListKeepsItsThemeAndOpensItsMenuAtShowPopupAt)
{
    CMorvexList* pPlain = AddList(RECT{240, 20, 440, 260}, 3);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->GetPopupMenu(), nullptr);
    EXPECT_TRUE(pPlain->SupportsTheme(202));
    EXPECT_FALSE(pPlain->SupportsTheme(7));

    CMCS_List settings;
    settings.m_nThemeId = 202;
    auto* pList = dynamic_cast<CMorvexList*>(Add(CMorvexList::kTypeId, RECT{20, 20, 220, 260}));
    ASSERT_NE(pList, nullptr);
    // Theme 202 in the settings is what gives this list a popup menu; the plain list above has
    // none. The theme is one the list supports, so it is still 202 afterwards.
    pList->AttachConfiguration(pList->GetControlStyle(), &settings, nullptr, "", "Sessions", FALSE);
    EXPECT_EQ(settings.m_nThemeId, 202);
    CMorvexMenu* pMenu = pList->GetPopupMenu();
    ASSERT_NE(pMenu, nullptr);
    // Without items it does not open.
    pList->ShowPopupAt(30, 40);
    EXPECT_FALSE(pList->IsPopupOpen());
    pMenu->AddItem("Open", nullptr, WM_APP + 1, 7, nullptr, TRUE);
    pMenu->RecalcLayout();
    pList->ShowPopupAt(30, 40);
    ASSERT_TRUE(pList->IsPopupOpen());
    const RECT& rcMenu = pList->GetLayoutParams().m_rcMenu;
    EXPECT_EQ(rcMenu.left, 30);
    EXPECT_EQ(rcMenu.top, 40);
    EXPECT_GT(rcMenu.right, rcMenu.left);
    EXPECT_TRUE(pList->IsCapturingMouse());
    pList->ClosePopup();
    EXPECT_FALSE(pList->IsPopupOpen());
    // The controls are removed while settings, a local of this test, still exists, because the
    // list was attached to its address.
    settings.m_nThemeId = 0;
    host_->RemoveAll();
}

TEST_F(ListTest, TheSampleInATooSmallBoxShowsCaptionSelectionAndBothBars)
{
    CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 0, TRUE);
    ASSERT_NE(pList, nullptr);
    // No item was added here: the 12 come from the sample itself.
    ASSERT_EQ(pList->GetCount(), 12);
    EXPECT_STREQ(pList->GetItem(0)->m_strText, "Oblo");
    EXPECT_EQ(pList->GetItem(11)->m_nValue, 5);
    // Fill and border get the same colour, so a pixel of a selected row can be compared without
    // knowing where its border ends.
    constexpr Gdiplus::ARGB kSelected = 0xFFC03020;
    SetStyleValue(*pList, "ItemSelectedGradient", SolidGradient(kSelected));
    SetStyleValue(*pList, "ItemSelectedBorderGradient", SolidGradient(kSelected));
    pList->ApplyStyle();
    const CListLayoutParams& layout = pList->GetLayoutParams();
    EXPECT_TRUE(layout.m_bHasCaption);
    EXPECT_TRUE(layout.m_bHorizontalShown);
    EXPECT_TRUE(layout.m_bVerticalShown);
    Click(*pList, 1);
    Click(*pList, 2, {VK_SHIFT});
    EXPECT_EQ(Selected(*pList), (std::vector<int>{1, 2}));

    const auto pixels = Render("list_sample.png");
    const POINT in = RowCentre(*pList, 2);
    EXPECT_TRUE(Near(pixels->At(in.x + 60, in.y - 4), testsupport::ColorFromArgb(kSelected)));
    // Row 3 is the first one after the range, so the selection colour must not appear there even
    // with the wide tolerance of 40.
    const POINT out = RowCentre(*pList, 3);
    EXPECT_FALSE(Near(pixels->At(out.x + 60, out.y), testsupport::ColorFromArgb(kSelected), 40));
    // The corner square between the bars is painted, not left as the ground.
    const LONG cx = layout.m_nDrawLeft + static_cast<LONG>(layout.m_rcCorner.X + layout.m_rcCorner.Width / 2);
    const LONG cy = layout.m_nDrawTop + static_cast<LONG>(layout.m_rcCorner.Y + layout.m_rcCorner.Height / 2);
    EXPECT_FALSE(Near(pixels->At(cx, cy), HostColor(), 1));
}

TEST_F(ListTest, TheCaretIsOutlinedAllRoundWhileTheListHasTheFocusAndNotAfter)
{
    // The gallery's paged scene: the sample too big for its box, items 1
    // to 3 selected, Page Down with the focus on it.
    CMorvexList* pList = AddList(RECT{20, 20, 220, 260}, 0, TRUE);
    ASSERT_NE(pList, nullptr);
    Click(*pList, 1);
    Click(*pList, 3, {VK_SHIFT});
    Key(*pList, VK_NEXT);
    const CListLayoutParams& layout = pList->GetLayoutParams();
    // The caret has to be past the selected rows 1 to 3 and on a fully visible row, or the outline
    // could be mixed up with the selection or cut off.
    ASSERT_GT(pList->GetCaretIndex(), 3);
    ASSERT_LE(pList->GetCaretIndex(), layout.m_nLastFull);
    const Gdiplus::RectF caret = pList->GetItem(pList->GetCaretIndex())->m_rcCaret;
    // The rounding picks pixels that lie wholly inside the caret rectangle: X 2.5 with width 100
    // gives 3 on the left and 102 - 1 = 101 on the right.
    const LONG left = layout.m_nDrawLeft + static_cast<LONG>(std::ceil(caret.X));
    const LONG top = layout.m_nDrawTop + static_cast<LONG>(std::ceil(caret.Y));
    const LONG right = layout.m_nDrawLeft + static_cast<LONG>(std::floor(caret.X + caret.Width)) - 1;
    const LONG bottom = layout.m_nDrawTop + static_cast<LONG>(std::floor(caret.Y + caret.Height)) - 1;
    const LONG midX = (left + right) / 2;
    const LONG midY = (top + bottom) / 2;
    const COLORREF kOutline = RGB(0x55, 0x55, 0x55);
    struct Edge {
        const char* name;
        LONG x;
        LONG y;
    };
    // One point in the middle of each side, so a side that is covered or clipped fails under its
    // own name.
    const Edge edges[] = {{"top", midX, top}, {"bottom", midX, bottom}, {"left", left, midY}, {"right", right, midY}};
    {
        const auto pixels = Render("list_caret_focused.png");
        for (const Edge& e : edges)
            EXPECT_TRUE(Near(pixels->At(e.x, e.y), kOutline, 12)) << e.name << " " << std::hex << pixels->At(e.x, e.y);
    }
    // The focus gone, the row shows no outline.
    host_->SetFocus();
    Pump();
    ASSERT_FALSE(pList->IsFocused());
    const auto pixels = Render("list_caret_unfocused.png");
    // The tolerance is wider than in the focused picture, 40 against 12, so even a faint rest of
    // the outline at these points would fail.
    for (const Edge& e : edges)
        EXPECT_FALSE(Near(pixels->At(e.x, e.y), kOutline, 40)) << e.name;
}

}  // namespace
