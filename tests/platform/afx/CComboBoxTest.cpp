/*
 * Drives the combo box and list box wrappers against live windows on the headless display. The
 * fixture builds a form holding a list-only combo, an edit combo and a list box, and the tests
 * work them by direct calls, by injected keys or through UpdateData, then read the control state
 * back. A selection change in the list-only combo travels through the form's message map into a
 * vector, which lets a test tell a user's change from the program's own. Injected keys need a pump
 * of the message queue before their effect can be checked.
 */
#include "platform/afx/CComboBox.h"
#include "platform/afx/CListBox.h"
#include "platform/afx/DDX.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

enum : int { IDC_LIST_COMBO = 301, IDC_EDIT_COMBO, IDC_LIST };

// A window of a list-only combo, an edit combo and a list box, exchanging
// through the test's function and counting the list combo's changes.
class CForm : public CWnd {
public:
    // Empty until a test sets it, in which case UpdateData moves nothing. The same function serves
    // both directions, as pDX carries the direction. The tests' lambdas capture locals by
    // reference, so UpdateData must not run after those locals are gone.
    std::function<void(CDataExchange*)> exchange;
    std::vector<int> changes;   // the selection seen in each CBN_SELCHANGE
    CComboBox combo;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
    // Reads the selection while the notification is being handled, so the control must already
    // hold the new index at that moment.
    afx_msg void OnSelChange() { changes.push_back(combo.GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

// The edit combo has no entry here, so an empty changes vector says nothing about that control.
BEGIN_MESSAGE_MAP(CForm, CWnd)
    ON_CBN_SELCHANGE(IDC_LIST_COMBO, &CForm::OnSelChange)
END_MESSAGE_MAP()

// An owner-drawn combo drawing through its own wrapper.
class CDrawnCombo : public CComboBox {
public:
    std::vector<UINT> drawn;
    // Records the item and paints nothing; the test needs just the proof that the draw request
    // reached this override.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(lpDrawItemStruct->itemID); }
};

class CComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        ASSERT_TRUE(form_.CreateEx(0, nullptr, "Form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(form_.combo.Create(DWORD{WS_CHILD | WS_VISIBLE | WS_VSCROLL} | CBS_DROPDOWNLIST,
                                       CRect(10, 10, 160, 120), &form_, IDC_LIST_COMBO));
        ASSERT_TRUE(edit_.Create(DWORD{WS_CHILD | WS_VISIBLE} | CBS_DROPDOWN, CRect(10, 40, 160, 150), &form_,
                                 IDC_EDIT_COMBO));
        ASSERT_TRUE(list_.Create(DWORD{WS_CHILD | WS_VISIBLE | WS_BORDER} | LBS_NOTIFY, CRect(200, 10, 300, 100),
                                 &form_, IDC_LIST));
    }
    void TearDown() override
    {
        // Destroying the form takes its child controls along while their wrapper members still
        // exist. The pump then clears what is left in the queue before the temporary wrappers and
        // the input state are dropped.
        form_.DestroyWindow();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        user::ResetInputState();
    }

    CForm form_;
    CComboBox edit_;
    CListBox list_;
};

TEST_F(CComboBoxTest, WrappersReachTheControls)
{
    CComboBox& c = form_.combo;
    // The combo has no CBS_SORT, so strings keep the order of the calls: beta 0, alpha 1, and
    // after the insert gamma 0, beta 1, alpha 2. The indexes below rely on this.
    EXPECT_EQ(c.AddString("beta"), 0);
    EXPECT_EQ(c.AddString("alpha"), 1);
    EXPECT_EQ(c.InsertString(0, "gamma"), 0);
    EXPECT_EQ(c.GetCount(), 3);
    int payload = 7;
    c.SetItemDataPtr(1, &payload);
    c.SetItemData(2, 42);
    EXPECT_EQ(c.GetItemDataPtr(1), &payload);
    EXPECT_EQ(c.GetItemData(2), 42u);
    CString text;
    c.GetLBText(2, text);
    EXPECT_EQ(text, CString("alpha"));
    EXPECT_EQ(c.GetLBTextLen(0), 5);
    // Starting at -1 searches from the top. The match ignores case but needs the whole string,
    // while SelectString below accepts the prefix "al".
    EXPECT_EQ(c.FindStringExact(-1, "BETA"), 1);
    EXPECT_EQ(c.SelectString(-1, "al"), 2);
    EXPECT_EQ(c.GetCurSel(), 2);
    EXPECT_EQ(c.SetDroppedWidth(250), 250);
    c.ShowDropDown(TRUE);
    EXPECT_TRUE(c.GetDroppedState());
    c.ShowDropDown(FALSE);
    EXPECT_FALSE(c.GetDroppedState());
    c.ResetContent();
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(c.GetCurSel(), CB_ERR);
    EXPECT_TRUE(form_.changes.empty());   // the program's own calls say nothing

    // The edit field of a drop-down.
    edit_.SetWindowText("hello");
    EXPECT_TRUE(edit_.LimitText(3));
    // The limit of 3 does not cut the five letters already set, so a selection from 1 to 4 still
    // fits.
    EXPECT_TRUE(edit_.SetEditSel(1, 4));
    EXPECT_EQ(edit_.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 4)));
    EXPECT_EQ(form_.combo.GetEditSel(), static_cast<DWORD>(CB_ERR));

    list_.AddString("one");
    list_.AddString("two");
    EXPECT_EQ(list_.SetCurSel(1), 1);
    list_.GetText(1, text);
    EXPECT_EQ(text, CString("two"));
    CRect r;
    list_.GetItemRect(1, &r);
    // Starts as TRUE so that the check below proves the call cleared it.
    BOOL outside = TRUE;
    EXPECT_EQ(list_.ItemFromPoint(CPoint(5, r.top + 1), outside), 1u);
    EXPECT_FALSE(outside);
    list_.ResetContent();
    EXPECT_EQ(list_.GetCount(), 0);
}

TEST_F(CComboBoxTest, KeyboardSelectionReachesTheMessageMap)
{
    CComboBox& c = form_.combo;
    c.AddString("a");
    c.AddString("b");
    c.SetFocus();
    user::PumpMessagesUntilIdle();
    // From no selection, the first Down selects item 0 and the second item 1, each with its own
    // notification.
    CHeadlessDisplay::PressKey(VK_DOWN);
    CHeadlessDisplay::PressKey(VK_DOWN);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(form_.changes, (std::vector<int>{0, 1}));
}

TEST_F(CComboBoxTest, DataExchangeBindsIndexAndText)
{
    CComboBox& c = form_.combo;
    for (const char* s : {"red", "green", "blue"}) {
        c.AddString(s);
        edit_.AddString(s);
    }
    list_.AddString("x");
    list_.AddString("y");
    int index = 2;
    CString picked = "gr";   // a prefix selects
    CString typed = "violet";
    int listIndex = 1;
    form_.exchange = [&](CDataExchange* pDX) {
        DDX_CBIndex(pDX, IDC_LIST_COMBO, index);
        DDX_CBString(pDX, IDC_EDIT_COMBO, picked);
        DDX_LBIndex(pDX, IDC_LIST, listIndex);
    };
    // Moves the variables into the controls: "gr" finds "green" at index 1, and the edit field
    // then shows the full item text.
    ASSERT_TRUE(form_.UpdateData(FALSE));
    EXPECT_EQ(c.GetCurSel(), 2);
    EXPECT_EQ(edit_.GetCurSel(), 1);
    CString shown;
    edit_.GetWindowText(shown);
    EXPECT_EQ(shown, CString("green"));
    EXPECT_EQ(list_.GetCurSel(), 1);

    c.SetCurSel(0);
    edit_.SetWindowText("teal");   // typed text that is no item
    list_.SetCurSel(0);
    ASSERT_TRUE(form_.UpdateData(TRUE));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(picked, CString("teal"));
    EXPECT_EQ(listIndex, 0);

    // Text no item starts with goes into the edit as it is.
    form_.exchange = [&](CDataExchange* pDX) { DDX_CBString(pDX, IDC_EDIT_COMBO, typed); };
    ASSERT_TRUE(form_.UpdateData(FALSE));
    edit_.GetWindowText(shown);
    EXPECT_EQ(shown, CString("violet"));
    EXPECT_TRUE(form_.changes.empty());
}

TEST_F(CComboBoxTest, OwnerDrawIsReflectedToTheWrapper)
{
    CDrawnCombo drawn;
    ASSERT_TRUE(drawn.Create(DWORD{WS_CHILD | WS_VISIBLE} | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 200, 160, 300), &form_, 400));
    drawn.SetItemHeight(0, 22);
    drawn.AddString("first");
    drawn.SetCurSel(0);
    // Paints at once, so no pump is needed before looking at the recorded items.
    drawn.UpdateWindow();
    ASSERT_FALSE(drawn.drawn.empty());
    EXPECT_EQ(drawn.drawn.back(), 0u);
    EXPECT_EQ(drawn.GetItemHeight(0), 22);
    // The window goes before the local wrapper does, as the form would otherwise keep a child
    // whose wrapper has left scope.
    drawn.DestroyWindow();
}

}  // namespace
