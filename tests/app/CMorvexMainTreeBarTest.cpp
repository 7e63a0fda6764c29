// The main tree bar docked in a frame: its five tabs and trees, trees
// filled from real objects, the right-click rule of the working modes, the
// properties command, the activity tree's refill codes in the real main
// frame, and a screenshot.

#include "app/CMorvexMainTreeBar.h"

#include "app/CMainFrame.h"
#include "app/CShellDialogs.h"
#include "model/CMorvexObj.h"
#include "model/MorvexGlobals.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Menus.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/views/RecordingChildFrameHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The centre of a tree item, in screen coordinates.
POINT ItemPoint(CMorvexTreeCtrl& tree, HTREEITEM hItem)
{
    // TRUE limits the rectangle to the item's text, so its centre is a point on the label. The
    // item must not lie under a collapsed parent, as the control has no rectangle for it then.
    CRect r;
    tree.GetItemRect(hItem, &r, TRUE);
    POINT pt = r.CenterPoint();
    tree.ClientToScreen(&pt);
    return pt;
}

// Records the object the properties dialog was asked for; every other
// dialog is cancelled.
class CPropertiesRecordingDialogs : public CTestShellDialogs {
public:
    void RunObjectProperties(CMorvexObj* pObject) override { objects.push_back(pObject); }

    // Borrowed pointers in the order of the requests, compared by identity and not freed here.
    std::vector<CMorvexObj*> objects;
};

// A small object tree: a root with two directories, the second with two files.
struct ObjectTree {
    ObjectTree()
    {
        // The two files share the number 3003 and differ only in their text, so tests tell them
        // apart by pointer or label.
        first = new CMorvexObj(3001, "Trainings");
        second = new CMorvexObj(3002, "Races");
        file1 = new CMorvexObj(3003, "Morning ride");
        file2 = new CMorvexObj(3003, "Evening ride");
        // Position -1 appends: Trainings comes before Races, and Morning ride before Evening ride.
        root.InsertChild(first, -1, FALSE);
        root.InsertChild(second, -1, FALSE);
        second->InsertChild(file1, -1, FALSE);
        second->InsertChild(file2, -1, FALSE);
        // The root in use is saved before it is replaced, so that nested or successive trees each
        // put back what they found.
        m_pPrevious = CMorvexObj::GetTreeRoot();
        CMorvexObj::SetTreeRoot(&root);
    }
    // The destructor body runs before the members are destroyed, so the global root stops pointing
    // at this object's root while that is still alive.
    ~ObjectTree() { CMorvexObj::SetTreeRoot(m_pPrevious); }
    // The global root holds the address of this object's own member, and a copy would restore the
    // previous root a second time.
    ObjectTree(const ObjectTree&) = delete;
    ObjectTree& operator=(const ObjectTree&) = delete;

    CMorvexObj root{100, "Root"};
    CMorvexObj* first = nullptr;
    CMorvexObj* second = nullptr;
    CMorvexObj* file1 = nullptr;
    CMorvexObj* file2 = nullptr;

private:
    CMorvexObj* m_pPrevious = nullptr;
};

// Builds a bar docked at the left of a plain test frame for each test, with the recording dialogs
// in place of the real ones.
class CMorvexMainTreeBarTest : public DockingFrameTest {
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so this one has to
        // stop by itself before it uses the frame.
        if (HasFatalFailure())
            return;
        previousDialogs_ = CShellDialogs::Set(&dialogs_);
        ASSERT_TRUE(MakeFrame("Tree bar", CRect(0, 0, 700, 520)));
        bar_ = std::make_unique<CMorvexMainTreeBar>();
        // Docked sideways, docked upright and floating all get one size, set before the bar is
        // created and laid out.
        bar_->m_szHorz = bar_->m_szVert = bar_->m_szFloat = CSize(300, 200);
        ASSERT_TRUE(bar_->Create(frame_, nullptr, nullptr, "Morvex tree", 0x50C01400, IDW_MAIN_TREE_BAR));
        // The bar has to allow docking before the frame is asked to dock it; RecalcLayout then
        // gives it its place.
        bar_->EnableDocking(CBRS_ALIGN_ANY);
        frame_->DockControlBar(bar_.get(), AFX_IDW_DOCKBAR_LEFT);
        frame_->RecalcLayout();
        Pump();
    }
    void TearDown() override
    {
        // The bar goes while its frame still exists. The dialogs are put back last, so anything
        // that runs during the teardown still meets the recorder.
        bar_.reset();
        DockingFrameTest::TearDown();
        CShellDialogs::Set(previousDialogs_);
    }

    CPropertiesRecordingDialogs dialogs_;
    CShellDialogs* previousDialogs_ = nullptr;
    std::unique_ptr<CMorvexMainTreeBar> bar_;
};

TEST_F(CMorvexMainTreeBarTest, FiveTabsInOrderEachWithItsTree)
{
    CTabWnd& tabs = bar_->m_tabWnd;
    EXPECT_EQ(tabs.GetDlgCtrlID(), IDC_MAIN_TREE_TABS);
    ASSERT_EQ(tabs.GetTabsNum(), 5);
    const char* labels[] = {"Morvex", "PersonalDirectories", "RaceDirectories", "ActivityDirectories", "Tables"};
    // Listed in tab order, so one index serves the label, the tab's window, GetTree and the image
    // list.
    CMorvexTreeCtrl* trees[] = {&bar_->m_treeMorvex, &bar_->m_treePersonalDirectories, &bar_->m_treeRaceDirectories,
                                &bar_->m_treeActivityDirectories, &bar_->m_treeTables};
    // The race and activity trees share the control id 4, so an id alone cannot tell these two
    // apart; the tab index can.
    const int ids[] = {2, 3, 4, 4, 5};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(tabs.GetTabLabel(i), CString(labels[i]));
        EXPECT_EQ(tabs.GetTabWnd(i), trees[i]);
        EXPECT_EQ(bar_->GetTree(i), trees[i]);
        EXPECT_EQ(trees[i]->GetDlgCtrlID(), ids[i]);
        // The scroll bar comes and goes with the content.
        const DWORD dwFixed = CMorvexTreeCtrl::kStyle & ~static_cast<DWORD>(WS_VISIBLE | WS_VSCROLL);
        // WS_VISIBLE is masked out as well, because only the tree of the active tab is shown; the
        // next check covers that.
        EXPECT_EQ(trees[i]->GetStyle() & dwFixed, dwFixed);
        EXPECT_EQ(trees[i]->IsWindowVisible() != FALSE, i == 0);
        ASSERT_NE(trees[i]->GetImageList(TVSIL_NORMAL), nullptr);
        // Equal handles show that a tree uses the image list held by the bar under the same index.
        EXPECT_EQ(trees[i]->GetImageList(TVSIL_NORMAL)->GetSafeHandle(), bar_->m_images[i].GetSafeHandle());
        EXPECT_GT(bar_->m_images[i].GetImageCount(), 0);
    }
    // One past the last tab gives null instead of a tree.
    EXPECT_EQ(bar_->GetTree(5), nullptr);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_GE(bar_->m_tabImages.GetImageCount(), 8);

    // The tab window fills the bar's client area.
    CRect rcClient;
    bar_->GetClientRect(&rcClient);
    // The tab window's rectangle arrives in screen coordinates and has to be converted to the
    // bar's client area before the two can be compared.
    CRect rcTabs;
    tabs.GetWindowRect(&rcTabs);
    bar_->ScreenToClient(&rcTabs);
    EXPECT_EQ(rcTabs, rcClient);

    // Only document kind 32 without a view type admits the bar.
    EXPECT_TRUE(bar_->IsShownFor(32, 0));
    EXPECT_FALSE(bar_->IsShownFor(0, 0));
    EXPECT_FALSE(bar_->IsShownFor(32, 1));
}

TEST_F(CMorvexMainTreeBarTest, ATreeIsFilledFromItsObject)
{
    ObjectTree objects;
    // Set before the tree is filled, so that the new top item must take over the bold state.
    objects.second->SetStyleBits(MOSTYLE_BOLD, MOSTYLE_BOLD, FALSE);
    CMorvexTreeCtrl& tree = bar_->m_treePersonalDirectories;
    // Goes through the base class to plant an item that belongs to no object. The count of 3 at
    // the end, Races and its two files, shows that it was cleared.
    tree.CTreeCtrl::InsertItem("left over");
    // The second argument decides the top item. The call is made on the root, yet neither the root
    // nor Trainings appears in the tree.
    objects.root.RebuildTree(tree, objects.second);

    HTREEITEM hTop = tree.GetRootItem();
    ASSERT_NE(hTop, nullptr);
    EXPECT_EQ(tree.GetItemText(hTop), CString("Races"));
    EXPECT_EQ(tree.GetNextSiblingItem(hTop), nullptr);
    EXPECT_NE(tree.GetItemState(hTop, TVIS_BOLD) & TVIS_BOLD, 0u);
    EXPECT_NE(tree.GetItemState(hTop, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
    HTREEITEM hChild = tree.GetChildItem(hTop);
    ASSERT_NE(hChild, nullptr);
    EXPECT_EQ(tree.GetItemText(hChild), CString("Morning ride"));
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(hChild)), CString("Evening ride"));
    EXPECT_EQ(tree.GetCount(), 3u);

    EXPECT_EQ(tree.GetSelectedItem(), hTop);
    EXPECT_EQ(tree.GetSelectedObject(), objects.second);
    // Selects by item handle and then asks for the object, which checks that each item leads back
    // to what it was made from.
    tree.CTreeCtrl::SelectItem(hChild);
    EXPECT_EQ(tree.GetSelectedObject(), objects.file1);
}

TEST_F(CMorvexMainTreeBarTest, RightClickSelectsAndShowsTheTreeMenuOnlyInModesOneAndTwo)
{
    ObjectTree objects;
    CMorvexTreeCtrl& tree = bar_->m_treeMorvex;
    objects.root.RebuildTree(tree, &objects.root);
    HTREEITEM hRoot = tree.GetRootItem();
    ASSERT_NE(hRoot, nullptr);
    // Two targets used in turn: the cases click the first, the second and the first again. The
    // clicked item is thus never selected beforehand, and the selection check means something.
    const HTREEITEM hItems[] = {tree.GetChildItem(hRoot), tree.GetNextSiblingItem(tree.GetChildItem(hRoot))};
    ASSERT_NE(hItems[1], nullptr);

    struct Case {
        int mode;
        bool menu;
    };
    const Case cases[] = {{1, true}, {2, true}, {4, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new host for each case, so its list of menus starts empty and a count of one belongs
        // to this click.
        CRecordingChildFrameHost host;
        CurrentWorkingMode = c.mode;
        HTREEITEM hTarget = hItems[n++ % 2];
        ASSERT_NE(tree.GetSelectedItem(), hTarget);
        CHeadlessDisplay::ClickAt(ItemPoint(tree, hTarget), VK_RBUTTON);
        Pump();
        // Checked in all three modes: the right click moves the selection even where no menu
        // follows.
        EXPECT_EQ(tree.GetSelectedItem(), hTarget);
        if (c.menu) {
            ASSERT_EQ(host.contextMenus.size(), 1u);
            EXPECT_EQ(host.contextMenus[0].nIndex, 60);
            EXPECT_EQ(host.contextMenus[0].nFlags & TPM_RIGHTBUTTON, static_cast<UINT>(TPM_RIGHTBUTTON));
            EXPECT_EQ(host.contextMenus[0].pOwner, &tree);
        } else {
            EXPECT_TRUE(host.contextMenus.empty());
        }
    }
}

TEST_F(CMorvexMainTreeBarTest, TheBarsContextMenuMessageMovesTheCaretOnlyForTheMouse)
{
    ObjectTree objects;
    CMorvexTreeCtrl& tree = bar_->m_treeMorvex;
    objects.root.RebuildTree(tree, &objects.root);
    HTREEITEM hFirst = tree.GetChildItem(tree.GetRootItem());
    ASSERT_NE(hFirst, nullptr);
    const POINT pt = ItemPoint(tree, hFirst);

    // The point (-1, -1) is how Windows marks a context menu asked for by keyboard. The selection
    // has to stay on the root then, while the real point below moves it to the item.
    bar_->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.m_hWnd), MAKELPARAM(-1, -1));
    EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem());
    bar_->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.m_hWnd), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(tree.GetSelectedItem(), hFirst);
}

TEST_F(CMorvexMainTreeBarTest, PropertiesCommandOpensTheDialogForTheSelectedObject)
{
    ObjectTree objects;
    CMorvexTreeCtrl& tree = bar_->m_treeRaceDirectories;
    objects.root.RebuildTree(tree, objects.second);
    // The object knows its tree item only once the tree has been filled, so RebuildTree comes
    // first.
    tree.CTreeCtrl::SelectItem(objects.file2->GetTreeItem());
    tree.SendMessage(WM_COMMAND, ID_TREE_PROPERTIES, 0);
    ASSERT_EQ(dialogs_.objects.size(), 1u);
    EXPECT_EQ(dialogs_.objects[0], objects.file2);

    // Nothing selected: no dialog.
    tree.CTreeCtrl::SelectItem(nullptr);
    tree.SendMessage(WM_COMMAND, ID_TREE_PROPERTIES, 0);
    EXPECT_EQ(dialogs_.objects.size(), 1u);
}

TEST_F(CMorvexMainTreeBarTest, Screenshot)
{
    ObjectTree objects;
    // The images are set before the tree is filled, so the new items are created with them.
    objects.first->SetImages(1, 1);
    objects.second->SetImages(2, 2);
    objects.file1->SetImages(3, 3);
    objects.file2->SetImages(3, 3);
    objects.root.RebuildTree(bar_->m_treeMorvex, &objects.root);
    // Opens Races so that its two files and their images are in the picture.
    bar_->m_treeMorvex.ExpandItem(objects.second->GetTreeItem());
    // Repaints the frame and all its children at once, without waiting for paint messages, so the
    // picture shows the finished state.
    frame_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    Pump();
    const std::string path = shelltest::ScreenshotPath("morvex_tree_bar", "tree_bar.png");
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(frame_->m_hWnd, path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The bar in the real main frame: hidden without a document, and the
// activity tree refilled from its object on the activity-file codes only.
class CMainFrameTreeBarTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // The working mode is shared by the whole process, so it is set before the frame is made
        // and does not depend on an earlier test.
        CurrentWorkingMode = 2;
        ASSERT_TRUE(MakeMainFrame());
        Pump();
    }
};

TEST_F(CMainFrameTreeBarTest, RefillsOnTheActivityCodesOnly)
{
    ObjectTree objects;
    CMorvexTreeCtrl& tree = m_pFrame->GetMainTreeBar().m_treeActivityDirectories;
    CMorvexTreeCtrl& other = m_pFrame->GetMainTreeBar().m_treeRaceDirectories;
    for (int code : {11004, 11005, 11006, 11100}) {
        SCOPED_TRACE(code);
        // Both trees get an item without an object. Whether it survives tells if a code caused a
        // refill.
        tree.CTreeCtrl::InsertItem("stale");
        other.CTreeCtrl::InsertItem("stale");
        const UINT before = tree.GetCount();
        // The neighbours on either side of 11004 to 11006, the one after 11100, and 0: none may
        // change the count.
        for (int ignored : {11007, 11003, 11101, 0})
            tree.OnBroadcast(ignored, 0, 0, 0, 0, 0);
        EXPECT_EQ(tree.GetCount(), before);
        tree.OnBroadcast(code, 0, 0, 0, 0, 0);
        // Rebuilt from its object: the stale item is gone.
        for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h))
            EXPECT_NE(tree.GetItemText(h), CString("stale"));
        // The other trees hear the codes but never refill.
        other.OnBroadcast(code, 0, 0, 0, 0, 0);
        EXPECT_NE(other.GetRootItem(), nullptr);
        // Removes the surviving item, so the next code starts with an empty comparison tree.
        other.CTreeCtrl::DeleteAllItems();
    }
}

TEST_F(CMainFrameTreeBarTest, HiddenUntilARecalledPersonalFileWithoutViewType)
{
    CMorvexMainTreeBar& bar = m_pFrame->GetMainTreeBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(bar.IsVisible());
    // The arguments are document kind and view type. Kind 32 shows the bar with view type 0 and
    // hides it with 1, the same rule that IsShownFor answers.
    m_pFrame->ShowControlBarsForState(32ULL, 0ULL);
    EXPECT_TRUE(bar.IsVisible());
    m_pFrame->ShowControlBarsForState(32ULL, 1ULL);
    EXPECT_FALSE(bar.IsVisible());

    ObjectTree objects;
    objects.root.RebuildTree(bar.m_treeMorvex, &objects.root);
    // The bar was hidden by the call before, so it is shown again for the picture.
    m_pFrame->ShowControlBarsForState(32ULL, 0ULL);
    m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    Pump();
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    Pump();
    const std::string path = shelltest::ScreenshotPath("morvex_tree_bar", "main_frame.png");
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(m_pFrame->m_hWnd, path.c_str()));
}

// The tree's pop-up menu, driven from its idle message: each idle step
// presses one key.
WNDPROC g_treeProc = nullptr;
// Kept as globals because a plain window procedure has no object to hold its state. The test sets
// them anew before it clicks.
std::vector<int> g_menuKeys;
size_t g_nextMenuKey = 0;
int g_menuIdles = 0;

// Stands in front of the tree's own window procedure while the test runs. The menu loop is modal,
// so the test body cannot press keys until the menu closes; the idle message is the way in.
LRESULT MenuDrivingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE) {
        ++g_menuIdles;
        // Each idle step uses one key, and the posted WM_NULL gives the loop a message to fetch,
        // so it goes idle again. With down and return, the first idle moves to an entry and the
        // second chooses it. Once the keys are used up, EndMenu closes a menu that is still open,
        // so the loop cannot wait without end.
        if (g_nextMenuKey < g_menuKeys.size()) {
            CHeadlessDisplay::PressKey(g_menuKeys[g_nextMenuKey++]);
            ::PostMessage(hwnd, WM_NULL, 0, 0);
        } else {
            ::EndMenu();
        }
        return 0;
    }
    // Everything else goes to the saved procedure, so the tree goes on working as usual.
    return ::CallWindowProc(g_treeProc, hwnd, message, wParam, lParam);
}

TEST_F(CMainFrameTreeBarTest, TheTreeMenuOpensThePropertiesOfTheClickedItem)
{
    user::InstallPopupMenuLoop();
    CPropertiesRecordingDialogs dialogs;
    // A guard whose destructor puts the previous dialogs back even when a failed ASSERT leaves the
    // test early. It is declared after the recorder and so is destroyed before it.
    struct Installed {
        explicit Installed(CShellDialogs* p) : previous(CShellDialogs::Set(p)) {}
        ~Installed() { CShellDialogs::Set(previous); }
        CShellDialogs* previous;
    } installed(&dialogs);
    ObjectTree objects;
    CMorvexMainTreeBar& bar = m_pFrame->GetMainTreeBar();
    CMorvexTreeCtrl& tree = bar.m_treeMorvex;
    m_pFrame->ShowControlBarsForState(32ULL, 0ULL);
    m_pFrame->ShowWindow(SW_SHOW);
    objects.root.RebuildTree(tree, &objects.root);
    Pump();

    // The previous procedure is saved, both for forwarding and for putting it back at the end of
    // the test.
    g_treeProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(tree.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuDrivingProc)));
    g_menuKeys = {VK_DOWN, VK_RETURN};
    g_nextMenuKey = 0;
    g_menuIdles = 0;
    CHeadlessDisplay::ClickAt(ItemPoint(tree, objects.first->GetTreeItem()), VK_RBUTTON);
    Pump();
    // Shows that a menu really was open; without this, a dialog opened by some other route would
    // pass.
    EXPECT_GT(g_menuIdles, 0);
    ASSERT_EQ(dialogs.objects.size(), 1u);
    EXPECT_EQ(dialogs.objects[0], objects.first);

    // The race mode shows no menu: the click only selects.
    CurrentWorkingMode = 4;
    // Set back to zero, so that a zero after the click proves that no menu loop ran. The second
    // object is clicked this time, which makes the change of selection visible.
    g_menuIdles = 0;
    CHeadlessDisplay::ClickAt(ItemPoint(tree, objects.second->GetTreeItem()), VK_RBUTTON);
    Pump();
    EXPECT_EQ(g_menuIdles, 0);
    EXPECT_EQ(tree.GetSelectedObject(), objects.second);
    EXPECT_EQ(dialogs.objects.size(), 1u);

    ::SetWindowLongPtr(tree.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_treeProc));
}

}  // namespace
