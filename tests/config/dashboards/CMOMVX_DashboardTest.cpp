/*
 * These tests treat a dashboard as a whole: finding and placing it, storing it, undo and redo,
 * messages to its controls, and editing with the mouse. Most share a fixture that builds a
 * dashboard of 400 x 300 with one root item and a test control, which records what it is told.
 * Undo, redo and loading replace the item tree, so a test that goes through them must fetch items
 * again instead of using the fixture's pointers. The mouse tests call press, move and release in
 * the order a user would cause them, since each call depends on state left by the one before.
 */
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Layout.h"
#include "config/dashboards/CMOMVX_Undos.h"
#include "model/CMORuntimeClasses.h"
#include "platform/gdi/Gdiplus.h"
#include "tests/config/dashboards/DashboardTestControls.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CMOMVX_DashboardItem* AddItem(CMorvexObj& parent, LPCTSTR lpszName)
{
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->SetName(lpszName);
    parent.InsertChild(pItem, -1, FALSE);
    return pItem;
}

// Gives nullptr when the child is of another class. The callers here index children they know to
// exist.
CMOMVX_DashboardItem* ItemAt(const CMorvexObj& parent, int nIndex)
{
    return dynamic_cast<CMOMVX_DashboardItem*>(parent.ChildAt(nIndex));
}

// Flattens the tree into names, a parent before its children and those before the next sibling.
// One comparison thus checks both the order and the set of items.
std::vector<CString> ItemNames(const CMOMVX_Dashboard& dashboard)
{
    std::vector<CMOMVX_DashboardItem*> items;
    dashboard.CollectItems(items);
    std::vector<CString> names;
    for (const CMOMVX_DashboardItem* pItem : items)
        names.push_back(pItem->GetName());
    return names;
}

// A dashboard whose root item owns a control that is hit everywhere.
class DashboardTest : public ::testing::Test {
protected:
    // The order counts: Attach throws when there is no root item, so item and control come first,
    // and SetRect comes last because it places the root control.
    void SetUp() override
    {
        m_dashboard.Init(nullptr);
        m_pRoot = AddItem(m_dashboard, "root");
        m_pRootControl = new CTestDashboardControl;
        m_pRoot->SetControl(m_pRootControl);
        m_pRoot->SetDesignRect(CRect(10, 10, 110, 60));
        m_dashboard.Attach(nullptr, 0, 0);
        m_dashboard.SetRect(CRect(0, 0, 400, 300));
    }

    // Declared before the dashboard so that it is built first and destroyed last, and is there
    // whenever the dashboard recreates items.
    CMORuntimeClasses m_registry;
    CMOMVX_Dashboard m_dashboard;
    // Both pointers are borrowed from the tree. After a successful load or undo they no longer
    // name the current root.
    CMOMVX_DashboardItem* m_pRoot = nullptr;
    CTestDashboardControl* m_pRootControl = nullptr;
};

} // namespace

// Checks a dashboard fresh from its constructor: no type code yet, selection bounds not computed,
// and separate lists for undo and redo, told apart by their type ids.
TEST(DashboardBasics, ConstructionAndAttach)
{
    CMORuntimeClasses registry;
    CMOMVX_Dashboard dashboard;
    EXPECT_EQ(dashboard.GetTypeCode(), -1);
    EXPECT_TRUE(dashboard.AreBoundsInvalid());
    ASSERT_NE(dashboard.GetUndos(), nullptr);
    EXPECT_EQ(dashboard.GetUndos()->GetTypeId(), 1106);
    EXPECT_EQ(dashboard.GetRedos()->GetTypeId(), 1108);
    EXPECT_EQ(dashboard.PropertyDescriptorCount(), 1);
    EXPECT_STREQ(dashboard.PropertyDescriptorAt(0)->Name, "CATEGORY_NONE");
    EXPECT_EQ(dashboard.PropertyValuePointer(0), nullptr);
    // Without a root item there is nothing to attach, which is reported as an invalid argument
    // exception instead of being ignored.
    EXPECT_TRUE(ThrowsInvalidArg([&] { dashboard.Attach(nullptr, 0, 0); }));
}

// The type code has to agree in every row; this dashboard still has -1. Id 12 therefore matches
// with code -1 but not with 3. When the ids differ, the resource id decides without regard to
// case, so DASH_MAIN finds Dash_Main.
TEST(DashboardBasics, MatchesByTypeCodeAloneOrByIdOrResourceIdWithTheTypeCode)
{
    CMOMVX_Dashboard dashboard;
    dashboard.SetID(12);
    dashboard.SetResourceID("Dash_Main");
    struct Case {
        int nId;
        const char* name;
        int nNumber;
        BOOL bMatches;
    };
    const Case cases[] = {
        {-1, "", -1, TRUE},
        {-1, "", 3, FALSE},
        {12, "", -1, TRUE},
        {12, "", 3, FALSE},
        {5, "DASH_MAIN", -1, TRUE},
        {5, "other", -1, FALSE},
    };
    for (const Case& c : cases) {
        CMOID_MVX_Dashboard key(c.nId, c.name, c.nNumber);
        EXPECT_EQ(dashboard.Matches(&key), c.bMatches) << c.nId << " " << c.name << " " << c.nNumber;
    }
}

// The root item fills the dashboard's rectangle, and its design rectangle (10, 10, 110, 60) has no
// say in that. The calls under test were made in SetUp.
TEST_F(DashboardTest, SetRectPlacesAndRaisesTheRootControl)
{
    EXPECT_EQ(m_pRoot->GetPlacedRect(), CRect(0, 0, 400, 300));
    EXPECT_EQ(m_pRootControl->m_movedTo, CRect(0, 0, 400, 300));
    EXPECT_EQ(m_pRootControl->m_nBringToTop, 1);
    EXPECT_EQ(m_dashboard.GetRootControl(), m_pRootControl);
}

namespace {
// A control that owns a border layout, to stand for a container.
class CContainerControl : public CTestDashboardControl {
public:
    // The override is const but has to return a mutable pointer, hence the cast. It is legal
    // because the control objects made here are not const themselves.
    CMOMVX_Layout* GetLayout() const override { return const_cast<CMOMVX_LayoutBorder*>(&m_layout); }
    CMOMVX_LayoutBorder m_layout;
};
} // namespace

TEST_F(DashboardTest, ClientRectangleIsTheRootLayoutsOne)
{
    EXPECT_EQ(m_dashboard.GetClientRect(), nullptr);   // a control without a layout
    auto* pContainer = new CContainerControl;
    m_pRoot->SetControl(pContainer);
    // Attaching again makes the dashboard take up the new root control. The check then compares
    // addresses, so the dashboard passes on the layout's own rectangle and not a copy that could
    // go stale.
    m_dashboard.Attach(nullptr, 0, 0);
    EXPECT_EQ(m_dashboard.GetClientRect(), pContainer->m_layout.GetClientRect());
}

// --- Archive -------------------------------------------------------------------

TEST_F(DashboardTest, ArchiveRoundTripsIdentityItemsAndDataNamesOnly)
{
    // Name, type, id and the item tree are what the archive carries. The target is filled
    // beforehand with other values to show which ones a load replaces and which it leaves.
    m_dashboard.SetDashboardName("Monitor");
    m_dashboard.SetType("MONITOR_TYPE");
    m_dashboard.SetID(42);
    m_pRoot->SetDataNames({"HR"});
    AddItem(*m_pRoot, "gauge")->SetDataNames({"Speed", "Power"});
    AddItem(m_dashboard, "second root-level item");
    CByteArray bytes;
    SerializeObjectBytes(&m_dashboard, bytes, 0, 10);

    CMOMVX_Dashboard loaded;
    loaded.SetResourceID("RES");
    loaded.SetSubDeviceType("SUB");
    loaded.SetWndType("WND");
    loaded.SetDashboardTheme(3);
    loaded.SetOwnVisible(TRUE);
    // An item that is already present must vanish: loading replaces the tree and does not append
    // to it.
    AddItem(loaded, "old item");
    SerializeObjectBytes(&loaded, bytes, 1, 10);

    EXPECT_EQ(loaded.GetDashboardName(), "Monitor");
    EXPECT_EQ(loaded.GetType(), "MONITOR_TYPE");
    // The type is restored as text alone; the numeric code stays unset.
    EXPECT_EQ(loaded.GetTypeCode(), -1);
    EXPECT_EQ(loaded.GetID(), 42);
    EXPECT_EQ(ItemNames(loaded), (std::vector<CString>{"root", "gauge", "second root-level item"}));
    EXPECT_EQ(ItemAt(loaded, 0)->GetDataNames(), std::vector<CString>{"HR"});
    EXPECT_EQ(ItemAt(*ItemAt(loaded, 0), 0)->GetDataNames(), (std::vector<CString>{"Speed", "Power"}));
    // Fields outside the archive keep their values.
    EXPECT_EQ(loaded.GetResourceID(), "RES");
    EXPECT_EQ(loaded.GetSubDeviceType(), "SUB");
    EXPECT_EQ(loaded.GetWndType(), "WND");
    EXPECT_EQ(loaded.GetDashboardTheme(), 3);
    EXPECT_TRUE(loaded.GetOwnVisible());

    // Any other mode neither writes nor reads.
    CByteArray other;
    SerializeObjectBytes(&m_dashboard, other, 0, 6);
    EXPECT_EQ(other.GetSize(), 0);
}

// Zero items is a valid content, not an error. The fixture's root is removed by the load, so
// m_pRoot must not be used after it.
TEST_F(DashboardTest, ArchiveWithNoItemsEmptiesTheDashboard)
{
    CMOMVX_Dashboard empty;
    CByteArray bytes;
    SerializeObjectBytes(&empty, bytes, 0, 10);
    SerializeObjectBytes(&m_dashboard, bytes, 1, 10);
    EXPECT_EQ(m_dashboard.GetChildCount(), 0);
    EXPECT_EQ(m_dashboard.GetRootItem(), nullptr);
}

// A load must succeed completely or change nothing. The three blobs go into the same dashboard in
// turn, and after each failure the name and the very same root object must still be there.
TEST_F(DashboardTest, DamagedBlobIsReportedAndLeavesTheDashboardAsItWas)
{
    m_dashboard.SetDashboardName("Kept");
    CMOMVX_Dashboard source;
    source.SetDashboardName("New");
    AddItem(source, "a");
    AddItem(source, "b")->SetDataNames({"HR"});
    CByteArray good;
    SerializeObjectBytes(&source, good, 0, 10);
    // The version (15 bytes), name "New" (1 + 3), type "" (1), id (4): the
    // item count follows.
    const int nItemCount = 15 + 9;

    CByteArray tooMany;
    tooMany.Copy(good);
    const int nHuge = 1000;
    // The offset is 15 + 4 + 1 + 4 = 24. Writing 1000 over the count of 2 announces items that the
    // blob cannot hold.
    std::memcpy(tooMany.GetData() + nItemCount, &nHuge, sizeof(nHuge));
    CByteArray truncated;
    truncated.Copy(good);
    truncated.SetSize(good.GetSize() - 4);   // inside the second item's name
    // The version is the high half of the tagged word after the 7 length bytes.
    CByteArray newer;
    newer.Copy(good);
    // Raises the version by one and leaves the rest intact, so a blob from a later format is
    // refused instead of being read on trust.
    newer[11] = static_cast<BYTE>(CMOMVX_Dashboard::kArchiveVersion + 1);

    for (CByteArray* pBad : {&tooMany, &truncated, &newer}) {
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>(
            [&] { SerializeObjectBytes(&m_dashboard, *pBad, 1, 10); }));
        EXPECT_EQ(m_dashboard.GetDashboardName(), "Kept");
        ASSERT_EQ(m_dashboard.GetChildCount(), 1);
        EXPECT_EQ(m_dashboard.ChildAt(0), m_pRoot);
        EXPECT_EQ(m_dashboard.GetRootItem(), m_pRoot);
    }
}

// --- Undo and redo ----------------------------------------------------------------

TEST_F(DashboardTest, UndoRestoresTheNewestSnapshotFirst)
{
    // Both calls are harmless while the lists are empty, so callers need not ask CanUndo or
    // CanRedo first.
    m_dashboard.Undo();
    m_dashboard.Redo();
    EXPECT_EQ(ItemNames(m_dashboard), std::vector<CString>{"root"});
    EXPECT_FALSE(m_dashboard.CanUndo());
    EXPECT_FALSE(m_dashboard.CanRedo());

    m_dashboard.SetDashboardName("first");
    // A snapshot holds the state at the time of the push, so it must be taken before the change it
    // is to undo. The result is the position in the list: 0 for the first, 1 for the second.
    EXPECT_EQ(m_dashboard.PushUndo(TRUE), 0);
    m_dashboard.SetDashboardName("second");
    AddItem(*m_pRoot, "added");
    EXPECT_EQ(m_dashboard.PushUndo(TRUE), 1);
    m_dashboard.SetDashboardName("third");

    // Goes back from "third" to the snapshot "second". The state "third" is gone, since Undo does
    // not record it for redo by itself.
    m_dashboard.Undo();
    EXPECT_EQ(m_dashboard.GetDashboardName(), "second");
    EXPECT_EQ(ItemNames(m_dashboard), (std::vector<CString>{"root", "added"}));
    EXPECT_NE(m_dashboard.ChildAt(0), m_pRoot);   // the items are made anew
    m_dashboard.Undo();
    EXPECT_EQ(m_dashboard.GetDashboardName(), "first");
    EXPECT_EQ(ItemNames(m_dashboard), std::vector<CString>{"root"});
    EXPECT_FALSE(m_dashboard.CanUndo());
}

TEST_F(DashboardTest, RedoAndAPushAfterUndoClearingTheRedoList)
{
    m_dashboard.SetDashboardName("before");
    m_dashboard.PushUndo(TRUE);
    m_dashboard.SetDashboardName("after");
    // The caller saves the present state for redo before calling Undo. One PushRedo gives one
    // Redo: after it CanRedo is FALSE, so neither Undo nor Redo adds entries of its own.
    m_dashboard.PushRedo();
    m_dashboard.Undo();
    EXPECT_EQ(m_dashboard.GetDashboardName(), "before");
    ASSERT_TRUE(m_dashboard.CanRedo());
    m_dashboard.Redo();
    EXPECT_EQ(m_dashboard.GetDashboardName(), "after");
    EXPECT_FALSE(m_dashboard.CanRedo());

    m_dashboard.PushRedo();
    m_dashboard.PushRedo();
    // The argument says whether the redo list is cleared. With FALSE both redo entries stay; with
    // TRUE they go, as after a new edit, which makes the old redo states meaningless.
    m_dashboard.PushUndo(FALSE);
    EXPECT_EQ(m_dashboard.GetRedos()->GetChildCount(), 2);
    m_dashboard.PushUndo(TRUE);
    EXPECT_FALSE(m_dashboard.CanRedo());
    // Two entries come from the last two pushes. The first push of this test was used up by Undo,
    // and Redo did not put it back.
    EXPECT_EQ(m_dashboard.GetUndos()->GetChildCount(), 2);
}

TEST_F(DashboardTest, DamagedSnapshotStaysAndAnEmptyOneIsDropped)
{
    m_dashboard.PushUndo(TRUE);
    // The pointer stays usable below because the failed Undo keeps the snapshot in its list.
    CMOMVX_Undo* pSnapshot = m_dashboard.GetUndos()->Newest();
    pSnapshot->m_bytes.SetSize(pSnapshot->m_bytes.GetSize() - 3);
    // The snapshot is removed after a successful load and not before, so an error loses neither
    // the entry nor the current items.
    EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { m_dashboard.Undo(); }));
    EXPECT_TRUE(m_dashboard.CanUndo());
    EXPECT_EQ(m_dashboard.ChildAt(0), m_pRoot);

    pSnapshot->m_bytes.RemoveAll();
    // A snapshot without bytes has nothing to restore. It is dropped silently, and the items stay
    // the same objects.
    m_dashboard.Undo();
    EXPECT_FALSE(m_dashboard.CanUndo());
    EXPECT_EQ(m_dashboard.ChildAt(0), m_pRoot);
}

// --- Tree operations ----------------------------------------------------------------

TEST_F(DashboardTest, RenumberItemsCountsDepthFirstFromTheRoot)
{
    CMOMVX_DashboardItem* pFirst = AddItem(*m_pRoot, "first");
    CMOMVX_DashboardItem* pNested = AddItem(*pFirst, "nested");
    CMOMVX_DashboardItem* pSecond = AddItem(*m_pRoot, "second");
    // The odd start value makes an item that was skipped stand out, most of all the root, whose
    // new number is 0.
    for (CMOMVX_DashboardItem* p : {m_pRoot, pFirst, pNested, pSecond})
        p->SetSequenceNumber(-9);
    // Numbers run on through the whole tree: "nested" gets 2 before its parent's sibling "second"
    // gets 3.
    m_dashboard.RenumberItems();
    EXPECT_EQ(m_pRoot->GetSequenceNumber(), 0);
    EXPECT_EQ(pFirst->GetSequenceNumber(), 1);
    EXPECT_EQ(pNested->GetSequenceNumber(), 2);
    EXPECT_EQ(pSecond->GetSequenceNumber(), 3);
}

TEST_F(DashboardTest, SendToControlsTargetsOneItemOrBroadcastsToTakingControls)
{
    // Adds an item with a control whose m_dwNotify decides whether it takes messages; 0 means it
    // takes none. All items added here share sequence number 1, so the target number alone does
    // not single one out.
    auto addControlled = [&](LPCTSTR lpszName, int nNumber, DWORD dwNotify) {
        CMOMVX_DashboardItem* pItem = AddItem(*m_pRoot, lpszName);
        auto* pControl = new CTestDashboardControl;
        pControl->m_dwNotify = dwNotify;
        pItem->SetControl(pControl);
        pItem->SetSequenceNumber(nNumber);
        return pControl;
    };
    CTestDashboardControl* pDeaf = addControlled("deaf", 1, 0);
    CTestDashboardControl* pFirst = addControlled("first", 1, 1);
    CTestDashboardControl* pSecond = addControlled("second", 1, 1);
    AddItem(*m_pRoot, "no control")->SetSequenceNumber(1);

    // The second value is the target's sequence number. Delivery goes to the first item with that
    // number whose control takes messages: "deaf" is passed over, "first" gets it, and "second" is
    // not reached. The result counts deliveries.
    CMODashboardMessage targeted{3, 1, 10, 20};
    EXPECT_EQ(m_dashboard.SendToControls(targeted, TRUE), 1);
    EXPECT_TRUE(pDeaf->m_messages.empty());
    ASSERT_EQ(pFirst->m_messages.size(), 1u);
    EXPECT_EQ(pFirst->m_messages[0].nValue2, 20);
    EXPECT_TRUE(pSecond->m_messages.empty());

    // A target of -1 together with FALSE is the broadcast. It reaches "first" and "second", hence
    // 2; the root's control does not count either.
    CMODashboardMessage all{4, -1, 0, 0};
    EXPECT_EQ(m_dashboard.SendToControls(all, FALSE), 2);
    EXPECT_EQ(pFirst->m_messages.size(), 2u);
    EXPECT_EQ(pSecond->m_messages.size(), 1u);
    // Mixed forms do nothing.
    EXPECT_EQ(m_dashboard.SendToControls(all, TRUE), 0);
    EXPECT_EQ(m_dashboard.SendToControls(targeted, FALSE), 0);

    // Items relay their mouse messages to the dashboard above them.
    EXPECT_TRUE(ItemAt(*m_pRoot, 0)->RelayMouseMessage(all));
    // Without a dashboard above it, an item has nowhere to send the message and says so with
    // FALSE.
    CMOMVX_DashboardItem detached;
    EXPECT_FALSE(detached.RelayMouseMessage(all));
}

// A dashboard shows when its own flag and its root item are both visible. SetVisible returns TRUE
// if nothing had to change, so the first call gives FALSE because of the hidden root and the
// second gives TRUE.
TEST_F(DashboardTest, VisibilityFollowsTheGroupAndTheRootItem)
{
    CMOMVX_DashboardItem* pChild = AddItem(*m_pRoot, "child");
    m_dashboard.SetOwnVisible(TRUE);
    EXPECT_TRUE(m_dashboard.IsVisible());
    m_pRoot->SetVisible(FALSE);
    EXPECT_FALSE(m_dashboard.IsVisible());

    EXPECT_FALSE(m_dashboard.SetVisible(TRUE));   // the root item changed
    EXPECT_TRUE(m_dashboard.IsVisible());
    EXPECT_EQ(m_pRootControl->m_nShowCommand, 5);
    EXPECT_TRUE(m_dashboard.SetVisible(TRUE));
    // Hiding goes down to the child and also clears the dashboard's own flag.
    EXPECT_FALSE(m_dashboard.SetVisible(FALSE));
    EXPECT_FALSE(pChild->GetVisible());
    EXPECT_FALSE(m_dashboard.GetOwnVisible());

    // Inside a group the group's flag counts instead of the own one.
    CMOMVX_DashboardGroup group;
    auto* pGrouped = new CMOMVX_Dashboard;
    group.InsertChild(pGrouped, -1, FALSE);
    pGrouped->SetOwnVisible(TRUE);
    EXPECT_FALSE(pGrouped->IsVisible());
    // SetVisible on a grouped dashboard writes the group's flag, so it affects what other members
    // of that group would report.
    pGrouped->SetVisible(TRUE);
    EXPECT_TRUE(group.m_bVisible);
    EXPECT_TRUE(pGrouped->IsVisible());
}

// --- Design-mode editing ---------------------------------------------------------

TEST_F(DashboardTest, PressesSelectDeselectAndStartDrags)
{
    // Limits the control to its upper left 50 x 50, which leaves empty space inside the dashboard
    // for the press at (300, 300).
    m_pRootControl->m_hitRect = CRect(0, 0, 50, 50);
    EXPECT_TRUE(m_dashboard.OnMouseDown({10, 10}, FALSE));   // selects
    EXPECT_TRUE(m_pRoot->IsSelected());
    // FALSE means that the selection did not change. The press is kept instead, and following
    // moves will drag the item.
    EXPECT_FALSE(m_dashboard.OnMouseDown({10, 10}, FALSE));  // drag of the selection
    EXPECT_TRUE(m_pRoot->IsSelected());
    EXPECT_TRUE(m_dashboard.IsMouseDown());

    // A toggle press on empty space only deselects.
    m_pRootControl->m_bHighlight = TRUE;
    EXPECT_TRUE(m_dashboard.OnMouseDown({300, 300}, TRUE));
    EXPECT_FALSE(m_pRoot->IsSelected());
    EXPECT_FALSE(m_pRootControl->m_bHighlight);
    EXPECT_TRUE(m_dashboard.AreBoundsInvalid());

    // Toggle presses flip the selection and end the press.
    EXPECT_TRUE(m_dashboard.OnMouseDown({10, 10}, TRUE));
    EXPECT_TRUE(m_pRoot->IsSelected());
    EXPECT_FALSE(m_dashboard.IsMouseDown());
    EXPECT_TRUE(m_dashboard.OnMouseDown({10, 10}, TRUE));
    EXPECT_FALSE(m_pRoot->IsSelected());
    // A toggle press has already ended by itself, so there is no press left to release.
    EXPECT_FALSE(m_dashboard.OnMouseUp());
}

// A single press on an unselected item both selects it and starts the drag. The move from (20, 20)
// to (25, 17) is (5, -3), which takes (10, 10, 110, 60) to (15, 7, 115, 57).
TEST_F(DashboardTest, DraggingTheSelectionMovesItsDesignRectangle)
{
    EXPECT_TRUE(m_dashboard.OnMouseDown({20, 20}, FALSE));
    int nHandle = 0;
    EXPECT_TRUE(m_dashboard.OnMouseMove({25, 17}, nHandle));
    EXPECT_EQ(m_pRoot->GetDesignRect(), CRect(15, 7, 115, 57));
    // Each move is measured from the previous point, so repeating the same point is a move of zero
    // and reports no change.
    EXPECT_FALSE(m_dashboard.OnMouseMove({25, 17}, nHandle));   // measured from the last point
    m_dashboard.OnMouseUp();
    EXPECT_FALSE(m_dashboard.OnMouseMove({90, 90}, nHandle));
    EXPECT_EQ(m_pRoot->GetDesignRect(), CRect(15, 7, 115, 57));
}

TEST_F(DashboardTest, MovingSeveralSelectedItemsComputesTheirBounds)
{
    // Builds a selected item whose control reports a content box as x, y, width and height
    // relative to the placed rectangle.
    auto addSelected = [&](const CRect& placed, float x, float y, float w, float h) {
        CMOMVX_DashboardItem* pItem = AddItem(*m_pRoot, "part");
        auto* pControl = new CTestDashboardControl;
        pControl->m_content[0] = x;
        pControl->m_content[1] = y;
        pControl->m_content[2] = w;
        pControl->m_content[3] = h;
        pItem->SetControl(pControl);
        pItem->SetPlacedRect(placed);
        pItem->SetSelected(TRUE);
        return pItem;
    };
    addSelected(CRect(10, 10, 50, 50), 2, 2, 20, 20);
    addSelected(CRect(100, 40, 150, 90), 0, 0, 30, 10);
    // If this item counted, the bounds would stretch to 300 x 300. Its splitter marks it as
    // docked, which keeps it out of both the bounds and the drag.
    CMOMVX_DashboardItem* pDocked = addSelected(CRect(0, 0, 300, 300), 0, 0, 300, 300);
    pDocked->SetSplitter(new CTestDashboardSplitter);   // docked items are not dragged

    m_pRootControl->m_hitRect = CRect();   // the press lands on no item
    m_dashboard.OnMouseDown({5, 5}, FALSE);
    // The press deselected everything; select the parts again as a
    // selection made with toggle presses would.
    for (int i = 0; i < m_pRoot->GetChildCount(); ++i)
        ItemAt(*m_pRoot, i)->SetSelected(TRUE);
    int nHandle = 7;
    EXPECT_TRUE(m_dashboard.OnMouseMove({8, 5}, nHandle));
    EXPECT_FALSE(m_dashboard.AreBoundsInvalid());
    // The result is x, y, width and height. The first part covers 10 + 2 = 12 to 32 both ways, the
    // second 100 to 130 by 40 to 50. Together they run from (12, 12) to (130, 50), which gives 118
    // x 38.
    const float* b = m_dashboard.GetSelectionBounds();
    EXPECT_FLOAT_EQ(b[0], 12.0f);
    EXPECT_FLOAT_EQ(b[1], 12.0f);
    EXPECT_FLOAT_EQ(b[2], 118.0f);   // up to 130
    EXPECT_FLOAT_EQ(b[3], 38.0f);    // up to 50
    EXPECT_EQ(pDocked->GetDesignRect(), CRect());
}

// One handle drag with its outcome. Handles count clockwise from the top-left corner, so odd
// numbers are corners and even ones are edges.
struct ResizeCase {
    const char* what;
    int nHandle;
    BOOL bFixedRatio;
    POINT move;       // from the press at (200, 200)
    CRect expected;   // from (10, 10, 110, 60)
    int nWidth;       // the control's design size afterwards (starts 200 x 100)
    int nHeight;
};

// Joins the fixture with the parameter interface, so each case gets its own dashboard from SetUp.
class DashboardResizeTest : public DashboardTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(DashboardResizeTest, HandleDragResizesFromThePress)
{
    const ResizeCase& c = GetParam();
    m_pRootControl->m_nDesignWidth = 200;
    m_pRootControl->m_nDesignHeight = 100;
    m_pRootControl->m_bHighlight = TRUE;
    // The control offers the handle on its own terms; highlight and selection are set as well so
    // that the dashboard accepts it.
    m_pRootControl->m_nHandle = c.nHandle;
    m_pRoot->SetFixedRatio(c.bFixedRatio);
    m_pRoot->SetSelected(TRUE);

    int nHandle = 0;
    // The hover must come before the press: it finds the handle, and the press then starts a
    // resize instead of a move.
    m_dashboard.OnMouseMove({200, 200}, nHandle);   // hovering finds the handle
    ASSERT_EQ(nHandle, c.nHandle);
    EXPECT_FALSE(m_dashboard.OnMouseDown({200, 200}, FALSE));
    ASSERT_TRUE(m_dashboard.IsResizing());
    nHandle = 0;
    // Stopping halfway first shows that the final size is worked out from the press. If the
    // halfway step were added in, the rectangle would end up too far along.
    m_dashboard.OnMouseMove({200 + c.move.x / 2, 200 + c.move.y / 2}, nHandle);
    EXPECT_TRUE(m_dashboard.OnMouseMove({200 + c.move.x, 200 + c.move.y}, nHandle));
    EXPECT_EQ(nHandle, c.nHandle);
    const CRect& rc = m_pRoot->GetDesignRect();
    EXPECT_EQ(rc, c.expected) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    EXPECT_EQ(m_pRootControl->m_nDesignWidth, c.nWidth);
    EXPECT_EQ(m_pRootControl->m_nDesignHeight, c.nHeight);
}

// In the first case the right edge would go to 110 - 300 = -190 and stops at 10 + 5 = 15. With a
// fixed ratio of 200 to 100, the drag to 50 x 80 needs a width of 160 to hold the height, giving
// (10, 10, 170, 90), and the design size is kept. Edge handles ignore the ratio and write the new
// size into the control. Test names use the index because googletest allows no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Handles, DashboardResizeTest,
    ::testing::Values(ResizeCase{"right edge inward stops at 5", 4, FALSE, {-300, 40}, {10, 10, 15, 60}, 5, 50},
                      ResizeCase{"left edge", 8, FALSE, {30, 0}, {40, 10, 110, 60}, 70, 50},
                      ResizeCase{"top edge outward", 2, FALSE, {0, -10}, {10, 0, 110, 60}, 100, 60},
                      ResizeCase{"bottom edge inward stops at 5", 6, FALSE, {0, -90}, {10, 10, 110, 15}, 100, 5},
                      ResizeCase{"top-left corner", 1, FALSE, {10, 10}, {20, 20, 110, 60}, 90, 40},
                      ResizeCase{"bottom-left corner", 7, FALSE, {-10, 5}, {0, 10, 110, 65}, 110, 55},
                      ResizeCase{"fixed ratio grows to hold 50 x 80", 5, TRUE, {-50, 30}, {10, 10, 170, 90}, 200, 100},
                      ResizeCase{"fixed ratio from the width", 3, TRUE, {100, 0}, {10, -40, 210, 60}, 200, 100},
                      ResizeCase{"fixed ratio ignored on edges", 4, TRUE, {20, 0}, {10, 10, 130, 60}, 120, 50}),
    [](const ::testing::TestParamInfo<ResizeCase>& caseInfo) { return "case" + std::to_string(caseInfo.index); });

// --- Drawing ------------------------------------------------------------------------

TEST_F(DashboardTest, DecorationsFrameTheDashboardAndTheSelection)
{
    // Drawing goes to a bitmap in memory, which starts fully transparent. A pixel value of 0
    // therefore means that nothing was drawn there.
    Gdiplus::Bitmap bitmap(60, 40);
    Gdiplus::Graphics graphics(&bitmap);
    m_dashboard.SetRect(CRect(0, 0, 60, 40));
    auto pixel = [&](int x, int y) {
        Gdiplus::Color color;
        bitmap.GetPixel(x, y, &color);
        return color.GetValue();
    };

    m_dashboard.Draw(&graphics, 2);   // frame flag off
    EXPECT_EQ(pixel(1, 20), 0u);
    EXPECT_EQ(m_pRootControl->m_drawnLayers, std::vector<int>{2});

    // With the flag on, the outer line is opaque green, a paler band lies inside it and the middle
    // stays clear. The result 7 still comes from the root control.
    m_dashboard.SetFlagBits(MOFLAG_DASHBOARD_FRAME, MOFLAG_DASHBOARD_FRAME, FALSE);
    EXPECT_EQ(m_dashboard.Draw(&graphics, 3), 7);
    EXPECT_EQ(pixel(1, 20), 0xFF00FF00u);
    EXPECT_EQ(pixel(58, 20), 0xFF00FF00u);
    EXPECT_EQ(pixel(30, 1), 0xFF00FF00u);
    // The alpha is the top byte of the value, so colour and transparency are checked separately:
    // pure green, but neither invisible nor solid.
    const Gdiplus::ARGB inner = pixel(3, 20);
    EXPECT_EQ(inner & 0x00FFFFFFu, 0x0000FF00u);
    EXPECT_GT(inner >> 24, 0u);
    EXPECT_LT(inner >> 24, 0xFFu);
    EXPECT_EQ(pixel(30, 20), 0u);

    // Layer 4 carries the arrow bands along the edges.
    Gdiplus::Bitmap arrows(60, 40);
    Gdiplus::Graphics arrowGraphics(&arrows);
    // A new bitmap keeps the earlier frame out of the picture. Only the left arrow is switched on,
    // so x = 3 is coloured while its mirror image, 59 - 3 = 56, stays empty.
    m_dashboard.SetFlagBits(MOFLAG_DASHBOARD_ARROW_LEFT, MOFLAG_DASHBOARD_ARROW_LEFT, FALSE);
    m_dashboard.Draw(&arrowGraphics, 4);
    Gdiplus::Color band;
    arrows.GetPixel(3, 20, &band);
    EXPECT_EQ(band.GetValue() & 0x00FFFFFFu, 0x0000FF00u);
    EXPECT_GT(band.GetAlpha(), 0);
    arrows.GetPixel(56, 20, &band);
    EXPECT_EQ(band.GetValue(), 0u);

    // Layer 16 frames the selection bounds, grown by one.
    CMOMVX_DashboardItem* pPart = AddItem(*m_pRoot, "part");
    pPart->SetPlacedRect(CRect(20, 10, 40, 30));
    pPart->SetSelected(TRUE);
    // Placing and selecting the part directly does not compute the bounds, so this call is needed
    // before layer 16 can draw them. The left edge at 20, grown by one, puts the line at x = 19.
    m_dashboard.UpdateSelectionBounds(TRUE);
    Gdiplus::Bitmap selection(60, 40);
    Gdiplus::Graphics selectionGraphics(&selection);
    m_dashboard.Draw(&selectionGraphics, 16);
    Gdiplus::Color color;
    selection.GetPixel(19, 20, &color);
    EXPECT_EQ(color.GetValue(), 0xFF00FF00u);
    selection.GetPixel(30, 20, &color);
    EXPECT_EQ(color.GetValue(), 0u);
}
