/*
 * Drives a report-style list control through its wrapper, both by direct calls and by the
 * notifications that its parent receives. The fixture builds an owner window and a child list with
 * two columns and six rows, so each test starts from the same data. Notifications reach the owner
 * through its message map, matched by the list's control id, and are recorded in vectors that the
 * tests compare. Changes made by calls are recorded before the call returns, while the simulated
 * mouse click is checked after the message queue has been pumped.
 */
#include "platform/afx/CListCtrl.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kListId = 41;

// A frame whose message map watches its list's selection changes.
class CListOwner : public CWnd {
public:
    std::vector<int> selectedItems;   // iItem of each ITEMCHANGED that selected
    std::vector<int> clickedColumns;

protected:
    // Records just the change from unselected to selected. Selecting row 4 with focus has
    // LVIS_SELECTED in the new state and not in the old, so 4 is logged; clearing the selection
    // adds nothing.
    afx_msg void OnItemChanged(NMHDR* hdr, LRESULT* result)
    {
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if ((nm->uChanged & LVIF_STATE) != 0 && (nm->uNewState & LVIS_SELECTED) != 0 &&
            (nm->uOldState & LVIS_SELECTED) == 0)
            selectedItems.push_back(nm->iItem);
        *result = 0;
    }
    afx_msg void OnColumnClick(NMHDR* hdr, LRESULT* result)
    {
        // For LVN_COLUMNCLICK the column index is in iSubItem.
        clickedColumns.push_back(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// ON_NOTIFY matches on the control id too, so the list must be created with kListId for these
// handlers to run.
BEGIN_MESSAGE_MAP(CListOwner, CWnd)
    ON_NOTIFY(LVN_ITEMCHANGED, kListId, &CListOwner::OnItemChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, kListId, &CListOwner::OnColumnClick)
END_MESSAGE_MAP()

int ByDataDescending(LPARAM a, LPARAM b, LPARAM)
{
    // The sort passes the items' data, not their indices. A positive result puts b first: for 1000
    // and 1005 it is 5, so 1005 leads. The values are close together, so the difference fits an
    // int.
    return static_cast<int>(b - a);
}

class CListCtrlTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // An ASSERT failing in the base SetUp returns from that function alone, so it is checked
        // here before windows are made.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 360, 260), &owner_, kListId));
        list_.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
        list_.InsertColumn(1, "Value", LVCFMT_RIGHT, 80);
        for (int i = 0; i < 6; ++i) {
            const int at = list_.InsertItem(i, CString("Row ") + CString(std::to_string(i).c_str()));
            list_.SetItemText(at, 1, std::to_string(i * 10).c_str());
            // Data starts at 1000 so that it can't be mistaken for a row index.
            list_.SetItemData(at, static_cast<DWORD_PTR>(1000 + i));
        }
    }

    std::vector<int> WalkSelection() const
    {
        std::vector<int> out;
        POSITION pos = list_.GetFirstSelectedItemPosition();
        // GetNextSelectedItem returns the item at pos and moves pos on, setting it to null after
        // the last one.
        while (pos != nullptr)
            out.push_back(list_.GetNextSelectedItem(pos));
        return out;
    }

    CListOwner owner_;
    CListCtrl list_;
};

TEST_F(CListCtrlTest, WrapsColumnsItemsAndTexts)
{
    EXPECT_EQ(list_.GetItemCount(), 6);
    EXPECT_EQ(list_.GetItemText(3, 0), "Row 3");
    EXPECT_EQ(list_.GetItemText(3, 1), "30");
    char buffer[8] = {};
    // The count leaves out the terminator: "Row 4" is 5 characters.
    EXPECT_EQ(list_.GetItemText(4, 0, buffer, sizeof(buffer)), 5);
    EXPECT_STREQ(buffer, "Row 4");
    EXPECT_EQ(list_.GetItemData(2), 1002U);
    EXPECT_EQ(list_.GetColumnWidth(1), 80);
    EXPECT_TRUE(list_.SetColumnWidth(1, 95));
    EXPECT_EQ(list_.GetColumnWidth(1), 95);
    ASSERT_NE(list_.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(list_.GetHeaderCtrl()->GetItemCount(), 2);

    // A long text comes back whole.
    const CString longText(std::string(700, 'x').c_str());
    list_.SetItemText(0, 1, longText);
    EXPECT_EQ(list_.GetItemText(0, 1), longText);

    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(list_.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES));
    EXPECT_FALSE(list_.GetCheck(1));
    list_.SetCheck(1);
    EXPECT_TRUE(list_.GetCheck(1));

    // Looks an item up by its data, so the same search follows it through the sort. Data 1004
    // starts at row 4; in descending order 1005 comes first, which puts it at row 1.
    LVFINDINFO find{};
    find.flags = LVFI_PARAM;
    find.lParam = 1004;
    EXPECT_EQ(list_.FindItem(&find), 4);
    ASSERT_TRUE(list_.SortItems(&ByDataDescending, 0));
    EXPECT_EQ(list_.GetItemText(0, 0), "Row 5");
    EXPECT_EQ(list_.FindItem(&find), 1);

    CRect cell;
    ASSERT_TRUE(list_.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
    // Column 1 starts where the 120-pixel column 0 ends. Going back 60 pixels therefore hits the
    // name column of the same row.
    EXPECT_EQ(cell.left, 120);
    EXPECT_EQ(list_.HitTest(CPoint(cell.left - 60, cell.top + 2)), 2);

    ASSERT_TRUE(list_.DeleteItem(0));
    ASSERT_TRUE(list_.DeleteColumn(1));
    EXPECT_EQ(list_.GetHeaderCtrl()->GetItemCount(), 1);
    ASSERT_TRUE(list_.DeleteAllItems());
    EXPECT_EQ(list_.GetItemCount(), 0);
}

TEST_F(CListCtrlTest, SelectionWalksAndReachesTheMessageMap)
{
    EXPECT_EQ(list_.GetFirstSelectedItemPosition(), nullptr);
    list_.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list_.SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list_.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(WalkSelection(), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(list_.GetSelectedCount(), 3U);
    // Starting from -1 includes row 0 in the search.
    EXPECT_EQ(list_.GetNextItem(-1, LVNI_FOCUSED), 4);
    EXPECT_EQ(owner_.selectedItems, (std::vector<int>{1, 4, 5}));

    list_.SetSelectionMark(4);
    EXPECT_EQ(list_.GetSelectionMark(), 4);
    // Index -1 addresses every item. The mask limits the change to the selected bit, so focus is
    // left as it was.
    list_.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_TRUE(WalkSelection().empty());

    // A click on a heading arrives as LVN_COLUMNCLICK.
    CRect heading;
    ASSERT_TRUE(list_.GetHeaderCtrl()->GetItemRect(1, &heading));
    CPoint at = heading.CenterPoint();
    // The heading's rectangle is in the header's client coordinates, but ClickAt needs a screen
    // point.
    list_.GetHeaderCtrl()->ClientToScreen(&at);
    CHeadlessDisplay::ClickAt(at);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(owner_.clickedColumns, (std::vector<int>{1}));
}

}  // namespace
