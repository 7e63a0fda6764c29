// CTreeCtrl over a tree from a dialog template: the wrappers, and the
// tree's notifications reaching the dialog's message map in order.

#include "platform/afx/CTreeCtrl.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/DDX.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int IDC_TREE = 1001;

DialogTemplate TreeTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 160;
    t.cy = 120;
    t.caption = "Tree";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    // Masking out WS_CHILD and WS_VISIBLE turns 0x50200027 into 0x00200027, the tree's remaining
    // style bits.
    t.items = {testsupport::Item("SysTreeView32", "", IDC_TREE, 0x50200027 & ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE),
                                 7, 7, 146, 106)};
    return t;
}

// Records each tree notification as a line of text, in order of arrival. The item's data serves as
// its name, so a test gives every item it wants to recognise its own number.
class CTreeDialog : public CDialog {
public:
    // Names no template resource, since the fixture creates the dialog from a template in memory.
    CTreeDialog() : CDialog(0U, nullptr) {}

    CTreeCtrl m_tree;
    std::vector<std::string> log;   // "code:item data"

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Attaches m_tree to the control when the dialog first exchanges its data during
        // initialisation. Until then m_tree has no window, which is why SetUp checks its handle.
        DDX_Control(pDX, IDC_TREE, m_tree);
    }
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
        log.push_back("selchanged:" + std::to_string(nm->itemNew.lParam));
        *pResult = 0;
    }
    afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
        // Logged before the answer is given, so a refused expansion still leaves its "expanding"
        // line. A nonzero result refuses.
        log.push_back("expanding:" + std::to_string(nm->itemNew.lParam));
        // Refuses to open item 99.
        *pResult = nm->itemNew.lParam == 99 ? 1 : 0;
    }
    afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult)
    {
        log.push_back("expanded:" + std::to_string(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.lParam));
        *pResult = 0;
    }
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // A deletion describes its item in itemOld, unlike the other three notifications, which
        // use itemNew.
        log.push_back("deleted:" + std::to_string(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemOld.lParam));
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// An entry matches on both the notification code and the control id, so the id here must be the
// one in the template.
BEGIN_MESSAGE_MAP(CTreeDialog, CDialog)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CTreeDialog::OnSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_TREE, &CTreeDialog::OnItemExpanding)
    ON_NOTIFY(TVN_ITEMEXPANDED, IDC_TREE, &CTreeDialog::OnItemExpanded)
    ON_NOTIFY(TVN_DELETEITEM, IDC_TREE, &CTreeDialog::OnDeleteItem)
END_MESSAGE_MAP()

class CTreeCtrlTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dlg_.CreateIndirect(TreeTemplate()));
        ASSERT_NE(dlg_.m_tree.m_hWnd, nullptr);
    }
    void TearDown() override
    {
        // The window has to go before the base class takes down its own set-up, and may be missing
        // if SetUp stopped early.
        if (dlg_.m_hWnd != nullptr)
            dlg_.DestroyWindow();
        HeadlessAfxTest::TearDown();
    }
    CTreeDialog dlg_;
};

TEST_F(CTreeCtrlTest, WrapsTheTreeMessages)
{
    CTreeCtrl& tree = dlg_.m_tree;
    HTREEITEM a = tree.InsertItem("alpha");
    HTREEITEM b = tree.InsertItem("bravo", 1, 2);
    // The mask lists text, data and state but not images, so the two zeros for images are not
    // used. Passing TVIS_BOLD as both state and state mask sets that one bit.
    HTREEITEM a1 = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE, "one", 0, 0, TVIS_BOLD, TVIS_BOLD, 11, a,
                                   TVI_LAST);
    // Inserted after "one" but with TVI_FIRST, so it becomes the first child of a.
    HTREEITEM a0 = tree.InsertItem("zero", a, TVI_FIRST);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetPrevSiblingItem(b), a);
    EXPECT_EQ(tree.GetChildItem(a), a0);
    EXPECT_EQ(tree.GetParentItem(a1), a);
    EXPECT_TRUE(tree.ItemHasChildren(a));
    EXPECT_FALSE(tree.ItemHasChildren(b));

    EXPECT_EQ(tree.GetItemText(a1), CString("one"));
    tree.SetItemText(a1, std::string(700, 'x').c_str());   // longer than a first buffer
    EXPECT_EQ(tree.GetItemText(a1).GetLength(), 700);
    EXPECT_EQ(tree.GetItemData(a1), 11u);
    tree.SetItemData(b, 22);
    EXPECT_EQ(tree.GetItemData(b), 22u);
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(b, image, selected));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(tree.GetItemState(a1, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));
    // The last argument selects which bits may change and the one before gives their new values: 0
    // under TVIS_BOLD clears bold and touches nothing else.
    tree.SetItemState(a1, 0, TVIS_BOLD);
    EXPECT_EQ(tree.GetItemState(a1, TVIS_BOLD), 0u);

    // Once a is open the visible order is alpha, zero, one, bravo, which the next two checks read
    // from both ends.
    EXPECT_TRUE(tree.Expand(a, TVE_EXPAND));
    EXPECT_EQ(tree.GetNextVisibleItem(a), a0);
    EXPECT_EQ(tree.GetLastVisibleItem(), b);
    EXPECT_TRUE(tree.SelectItem(a1));
    EXPECT_EQ(tree.GetSelectedItem(), a1);
    EXPECT_TRUE(tree.SelectDropTarget(b));
    EXPECT_EQ(tree.GetDropHilightItem(), b);

    CRect label;
    // TRUE asks for the rectangle of the text alone, so its centre must hit the label and not the
    // button or the row beside it.
    ASSERT_TRUE(tree.GetItemRect(a0, &label, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(label.CenterPoint(), &flags), a0);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMLABEL));

    tree.SetIndent(25);
    EXPECT_EQ(tree.GetIndent(), 25u);
    tree.SetItemHeight(30);
    EXPECT_EQ(tree.GetItemHeight(), 30);
    tree.SetBkColor(RGB(1, 2, 3));
    EXPECT_EQ(tree.GetBkColor(), RGB(1, 2, 3));

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
    // Returns the list set before, and there was none.
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    ASSERT_NE(tree.GetImageList(TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetSafeHandle(), images.GetSafeHandle());
    // The tree does not own the list, so it is taken out before the local object that does own it
    // is destroyed.
    tree.SetImageList(nullptr, TVSIL_NORMAL);

    tree.SortChildren(TVI_ROOT);
    EXPECT_EQ(tree.GetRootItem(), a);
    // The template's low style bits are 0x27, without TVS_EDITLABELS (0x08), so no edit box opens.
    EXPECT_EQ(tree.EditLabel(a), nullptr);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(CTreeCtrlTest, NotificationsReachTheDialogsMessageMapInOrder)
{
    CTreeCtrl& tree = dlg_.m_tree;
    // The data values 1, 2, 99 and 100 are the numbers seen in the log. 99 is the one the dialog
    // refuses to open.
    HTREEITEM a = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "a", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
    HTREEITEM a1 = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "a1", 0, 0, 0, 0, 2, a, TVI_LAST);
    HTREEITEM locked = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "locked", 0, 0, 0, 0, 99, TVI_ROOT, TVI_LAST);
    tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "inside", 0, 0, 0, 0, 100, locked, TVI_LAST);

    tree.Expand(a, TVE_EXPAND);
    EXPECT_FALSE(tree.Expand(locked, TVE_EXPAND));   // refused by the handler
    tree.SelectItem(a1);
    // As the main frame drives its trees.
    ::SendMessage(tree.m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a));
    // The refused item has no "expanded" line. Deleting a reports its child first, 2 and then 1,
    // after which the selection moves to the next root, 99. Item 100 stays shut inside it and is
    // not mentioned.
    EXPECT_EQ(dlg_.log, (std::vector<std::string>{"expanding:1", "expanded:1", "expanding:99", "selchanged:2",
                                                  "deleted:2", "deleted:1", "selchanged:99"}));
    EXPECT_EQ(tree.GetSelectedItem(), locked);
}

}  // namespace
