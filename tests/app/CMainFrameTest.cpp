/*
 * Drives a shown main frame with window messages, key presses and direct calls, then reads its
 * state back through its getters, the window itself and recorded broadcasts. CMainFrameTest
 * supplies the shared steps: it sends commands and pumps, opens and closes document frames in
 * pairs, and reads a context menu from inside the menu's own modal loop. Device registration runs
 * while the frame is being created, so those tests swap in another frame class through NewFrame
 * and look at static records afterwards. Mode, language, tooltip and sub-device state is global,
 * so tests that change the last three by hand save the old value and put it back at their end.
 */
#include "app/CMainFrame.h"

#include "app/CMorvexApp.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/DatabaseFileHelpers.h"
#include "session/CMOFile.h"
#include "config/CMOMVX_Languages.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CurrentSubdevice.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ShellFrameFixtures.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/documents/CMorvexDocument.h"
#include "views/panes/analysis/CAnalysisBarView.h"
#include "views/panes/properties/CPropertiesBarView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A document's view, so that its child frame has an active document.
class CMainFrameTestView : public CView {
    // Run-time creation is needed because OpenDocumentFrame hands over only the class, in the
    // create context, and the child frame makes the view from it.
    DECLARE_DYNCREATE(CMainFrameTestView)
public:
    // OnDraw is pure virtual in CView; the empty body is what makes the class instantiable.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CMainFrameTestView, CView)

namespace {

using Kind = CRecordingUiServices::Kind;

// Replaces the zones editor with a recorder, so that WM_EDIT_ZONES can be answered without a modal
// dialog waiting for input.
class CZonesDialogs : public CTestShellDialogs {
public:
    BOOL RunEditZones(int nZonesFamily, CWnd* pParent) override
    {
        families.push_back(nZonesFamily);
        parent = pParent;
        return bAnswer;
    }
    // The answer of the next run: FALSE plays Cancel, TRUE plays OK.
    BOOL bAnswer = FALSE;
    std::vector<int> families;
    CWnd* parent = nullptr;
};

// The state an update handler gives a command.
struct CmdState : CCmdUI {
    // -1 stands for "no handler called Enable", which differs from both the disabled 0 and the
    // enabled 1; nCheck works the same way.
    int nEnabled = -1;
    int nCheck = -1;
    // The overrides only record. The probe has no menu item or window attached, just an m_nID, so
    // there is nothing to enable or check for real.
    void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
    void SetCheck(int n) override { nCheck = n; }
};

using shelltest::ItemIds;
using shelltest::ResourceSubMenuIds;

// Gives the expected ids from a fresh copy of the resource, to compare with the bar the frame has
// installed. A menu that fails to load gives an empty list.
std::vector<int> ResourceBarIds(UINT nMenuId)
{
    CMenu menu;
    return menu.LoadMenu(nMenuId) ? ItemIds(menu.GetSafeHmenu()) : std::vector<int>{};
}

// Inside a menu loop: reads what the frame tracks, then ends the loop.
class CMenuProbe : public CWnd {
public:
    // Values from WM_USER up are private to a window's class, and this one is posted to the probe
    // window alone.
    static constexpr UINT WM_PROBE = WM_USER + 77;
    HWND hFrame = nullptr;
    std::vector<int> shown;
    // Set even when no menu is being tracked, so an empty list in shown means "no menu" and not
    // "the probe did not run".
    bool probed = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A menu's modal loop still dispatches messages of other windows in the thread, so this
        // branch can run while the menu is open. EndMenu is what lets that loop, and the message
        // that started it, return.
        if (message == WM_PROBE) {
            probed = true;
            if (HMENU hMenu = AfxGetTrackingMenu(hFrame))
                shown = ItemIds(hMenu);
            ::EndMenu();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CMainFrameTest : public ShownMainFrameTest {
protected:
    // Takes the way of a menu choice: the high word of wParam and lParam are zero. The pump lets
    // posted follow-up messages run before the caller checks anything.
    void Command(UINT nId)
    {
        ::SendMessage(m_hFrame, WM_COMMAND, nId, 0);
        Pump();
    }

    // An unknown toolbar and one without a window count as hidden, so a FALSE here does not prove
    // that the toolbar exists.
    BOOL ToolbarShown(UINT nId) const
    {
        CMorvexToolbar* pToolbar = m_pFrame->GetToolbars().FindToolbar(nId);
        return pToolbar != nullptr && pToolbar->toolbar.GetSafeHwnd() != nullptr &&
               pToolbar->toolbar.IsWindowVisible();
    }

    // Goes through the frame's whole toolbar list, so a toolbar that no test names is counted too.
    int VisibleToolbarCount() const
    {
        int n = 0;
        CMorvexToolbars& toolbars = m_pFrame->GetToolbars();
        for (int i = 0; i < toolbars.GetCount(); ++i) {
            if (toolbars.GetAt(i)->toolbar.GetSafeHwnd() != nullptr && toolbars.GetAt(i)->toolbar.IsWindowVisible())
                ++n;
        }
        return n;
    }

    // The sub-menu a right click on the frame shows.
    std::vector<int> RightClickMenu()
    {
        // The probe message has to be in the queue before WM_CONTEXTMENU is sent. That send does
        // not return while the menu is open, so a message posted after it would come too late to
        // end the loop.
        CMenuProbe probe;
        probe.hFrame = m_hFrame;
        EXPECT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        ::PostMessage(probe.GetSafeHwnd(), CMenuProbe::WM_PROBE, 0, 0);
        ::SendMessage(m_hFrame, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hFrame), MAKELPARAM(300, 300));
        // If no menu opened, the posted probe message is still waiting. Pumping delivers it now,
        // so probed becomes true and shown stays empty.
        Pump();
        EXPECT_TRUE(probe.probed);
        probe.DestroyWindow();
        return probe.shown;
    }

    // A person-file-like document with one file object named with its
    // path, shown in an active child frame of the main frame's list.
    CMorvexCldFrm* OpenDocumentFrame(CMorvexDocument* pDocument, ULONGLONG nKind, const char* path)
    {
        // With auto-delete off, the document outlives its last view, and CloseDocumentFrame can
        // free the object tree and then the document itself.
        pDocument->m_bAutoDelete = FALSE;
        pDocument->m_nDocumentKind = nKind;
        pDocument->m_pObjectTree = new CMorvexObj(3050, "files");
        pDocument->m_pObjectTree->InsertChild(new CMOFile(3120, path), -1, FALSE);
        // Ties the view to the document while the child frame is being created; a frame created
        // without this context would have no view and therefore no active document.
        CCreateContext context;
        context.m_pCurrentDoc = pDocument;
        context.m_pNewViewClass = RUNTIME_CLASS(CMainFrameTestView);
        auto* pChild = new CMorvexCldFrm;
        EXPECT_TRUE(pChild->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CFrameWnd::rectDefault, m_pFrame, nullptr, 0, &context));
        // Has to follow Create, which makes the view: this step sends the view its initial update
        // and, with TRUE, makes it the active one.
        pChild->InitialUpdateFrame(pDocument, TRUE);
        // The frame's list is separate from the MDI windows: other tests put a CMDIChildWnd
        // without any window into it.
        m_pFrame->AddChildFrame(pChild);
        Pump();
        return pChild;
    }

    // Undoes OpenDocumentFrame in a fixed order. The child leaves the frame's list while its
    // pointer is still valid, then its window goes and takes the view off the document, and only
    // then are the tree and the document freed. Frame windows delete themselves when destroyed, so
    // pChild must not be used afterwards.
    void CloseDocumentFrame(CMorvexCldFrm* pChild, CMorvexDocument* pDocument)
    {
        m_pFrame->RemoveChildFrame(pChild);
        pChild->DestroyWindow();
        Pump();
        delete pDocument->m_pObjectTree;
        // Cleared so that the document's destructor cannot meet the freed tree.
        pDocument->m_pObjectTree = nullptr;
        delete pDocument;
    }
};

// Creation alone must make the frame reachable through several global accessors; the first checks
// compare each of them with the same object, before the bars and menus are looked at.
TEST_F(CMainFrameTest, CreationInstallsTheFrameAndBuildsItsBars)
{
    EXPECT_EQ(CMainFrame::GetMainFrame(), m_pFrame);
    EXPECT_EQ(CMainFrameAccess::Get(), m_pFrame);
    EXPECT_EQ(CChildFrameHost::Get(), m_pFrame);
    EXPECT_EQ(GetOpenDocumentSource(), m_pFrame);
    EXPECT_EQ(CHIDDeviceList::GetInstalled(), &m_pFrame->GetHidDevices());

    ASSERT_NE(m_pFrame->m_wndStatusBar.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_pFrame->m_wndStatusBar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_STATUS_BAR));
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    ASSERT_NE(m_pFrame->m_mainTreeBar.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_pFrame->m_mainTreeBar.GetDlgCtrlID(), IDW_MAIN_TREE_BAR);
    ASSERT_NE(m_pFrame->m_propertiesBar.GetSafeHwnd(), nullptr);
    ASSERT_NE(m_pFrame->m_analysesBar.GetSafeHwnd(), nullptr);
    // Both side bars host their panes.
    EXPECT_NE(dynamic_cast<CPropertiesBarView*>(m_pFrame->m_propertiesBar.GetHostedWindow()), nullptr);
    EXPECT_NE(dynamic_cast<CAnalysisBarView*>(m_pFrame->m_analysesBar.GetHostedWindow()), nullptr);

    // The three context menus, 3813 twice as separate objects.
    ASSERT_NE(m_pFrame->GetContextMenu(1), nullptr);
    ASSERT_NE(m_pFrame->GetContextMenu(2), nullptr);
    ASSERT_NE(m_pFrame->GetContextMenu(4), nullptr);
    EXPECT_NE(m_pFrame->GetContextMenu(2)->GetSafeHmenu(), m_pFrame->GetContextMenu(4)->GetSafeHmenu());
    // The indices are the numbers of the working modes: 1 standard, 2 scientific, 4 race. 3
    // belongs to none of them and gives null.
    EXPECT_EQ(m_pFrame->GetContextMenu(3), nullptr);
}

// Registers as the frame does, but the registration of one class fails.
class CRegistrationFrame : public CMainFrame {
public:
    // Static because the frame registers during its creation, before a test body has an object to
    // ask. The list therefore outlives a frame, and NewFrame empties it for the next one.
    static inline std::vector<DWORD> classes;
    static inline int nFailAt = 0;   // 1-based; 0 never

protected:
    HDEVNOTIFY RegisterDeviceClass(const DEVICE_GUID& classGuid) override
    {
        // The class is recorded before the failure is decided, so the refused one is in the list
        // as well. With nFailAt 2, the first call leaves size 1 and goes on to the base class; the
        // second makes it 2, sets the last error and returns null.
        classes.push_back(classGuid.Data1);
        if (static_cast<int>(classes.size()) == nFailAt) {
            ::SetLastError(5);
            return nullptr;
        }
        return CMainFrame::RegisterDeviceClass(classGuid);
    }
};

class CMainFrameRegistrationTest : public CMainFrameTest {
protected:
    CMainFrame* NewFrame() override
    {
        // Emptied before the frame exists, or the classes of an earlier test's frame would come
        // first in the comparison.
        CRegistrationFrame::classes.clear();
        return new CRegistrationFrame;
    }
};

// The fixture has already created the frame when the body starts, so the list is complete.
// Comparing whole vectors checks the order and also rules out a class registered twice.
TEST_F(CMainFrameRegistrationTest, TheFrameRegistersForUsbDiskHidAndNetworkDevicesInThatOrder)
{
    EXPECT_EQ(CRegistrationFrame::classes,
              (std::vector<DWORD>{GUID_DEVINTERFACE_USB_DEVICE.Data1, GUID_DEVINTERFACE_DISK.Data1,
                                  GUID_DEVINTERFACE_HID.Data1, GUID_NDIS_LAN_CLASS.Data1}));
    EXPECT_TRUE(m_ui.CallsOf(Kind::MessageBox).empty());
}

class CMainFrameFailedRegistrationTest : public CMainFrameTest {
protected:
    CMainFrame* NewFrame() override
    {
        CRegistrationFrame::classes.clear();
        CRegistrationFrame::nFailAt = 2;
        return new CRegistrationFrame;
    }
    void TearDown() override
    {
        // Reset because the counter is static: a value of 2 left behind would make the next
        // CRegistrationFrame fail at its second class too.
        CRegistrationFrame::nFailAt = 0;
        CMainFrameTest::TearDown();
    }
};

// The refused class is the second of four: USB goes through, disk fails, and HID and network must
// be missing from the list.
TEST_F(CMainFrameFailedRegistrationTest, AFailedRegistrationWarnsOnceAndSkipsTheRestButTheFrameIsMade)
{
    EXPECT_TRUE(::IsWindow(m_hFrame));
    EXPECT_EQ(CRegistrationFrame::classes,
              (std::vector<DWORD>{GUID_DEVINTERFACE_USB_DEVICE.Data1, GUID_DEVINTERFACE_DISK.Data1}));
    const auto boxes = m_ui.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text(boxes[0].text.GetString());
    const std::string prefix = "Can't register device notification: ";
    // Only the fixed start of the text is compared. The rest has to be there, but its wording is
    // left open.
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_GT(text.size(), prefix.size());
    // The box type also carries button bits; the mask leaves only the icon to compare.
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(CMainFrameTest, EachWorkingModeCommandStoresTheModeAndShowsItsMenuAndMainToolbar)
{
    struct Case {
        UINT nCommand;
        const char* key;
        int nMode;
        UINT nMenu;
        UINT nToolbar;
    };
    // The frame starts in the scientific mode, as the F8 test asserts. With that row last, each
    // row is a real change of mode, and the last one shows the way back.
    const Case cases[] = {
        {ID_WORKINGMODE_STANDARD, "WORKINGMODE_OFW_STANDARD", 1, IDR_MAIN_STANDARD, IDR_TOOLBAR_MAIN_STANDARD},
        {ID_WORKINGMODE_RACE, "WORKINGMODE_OFW_RACE", 4, IDR_MAIN_RACE, IDR_TOOLBAR_MAIN_RACE},
        {ID_WORKINGMODE_SCIENTIFIC, "WORKINGMODE_OFW_SCIENTIFIC", 2, IDR_MAIN_SCIENTIFIC, IDR_TOOLBAR_MAIN_SCIENTIFIC},
    };
    const UINT mainToolbars[] = {IDR_TOOLBAR_MAIN_STANDARD, IDR_TOOLBAR_MAIN_SCIENTIFIC, IDR_TOOLBAR_MAIN_RACE};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Command(c.nCommand);
        // The mode is held twice, as a key in the stored parameters and as a number in
        // CurrentWorkingMode; a command has to change both.
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("WorkingMode"), c.key);
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("SoftwarePackage"), "SOFTWAREPACKAGE_OLDFRAMEWORK");
        EXPECT_EQ(CurrentWorkingMode, c.nMode);
        EXPECT_EQ(m_pFrame->GetCurrentMenuId(), c.nMenu);
        ASSERT_NE(m_pFrame->GetFrameMenu(), nullptr);
        EXPECT_EQ(::GetMenu(m_hFrame), m_pFrame->GetFrameMenu()->GetSafeHmenu());
        EXPECT_EQ(ItemIds(::GetMenu(m_hFrame)), ResourceBarIds(c.nMenu));
        // All three main toolbars are checked in each round, so the toolbar of the previous mode
        // must have been hidden and not just covered by a new one.
        for (UINT nToolbar : mainToolbars)
            EXPECT_EQ(ToolbarShown(nToolbar), nToolbar == c.nToolbar) << nToolbar;
    }
}

TEST_F(CMainFrameTest, WorkingModeItemsAreCheckedForTheCurrentMode)
{
    Command(ID_WORKINGMODE_RACE);
    const UINT ids[] = {ID_WORKINGMODE_STANDARD, ID_WORKINGMODE_SCIENTIFIC, ID_WORKINGMODE_RACE};
    for (UINT nId : ids) {
        // DoUpdate routes the probe to the frame's update handler and returns whether one took it.
        // FALSE stops it from disabling the item by itself when there is none.
        CmdState probe;
        probe.m_nID = nId;
        EXPECT_TRUE(probe.DoUpdate(m_pFrame, FALSE));
        EXPECT_EQ(probe.nCheck, nId == ID_WORKINGMODE_RACE ? 1 : 0) << nId;
    }
}

// F8 covers the desktop, a state apart from the full screen of ID_FULL_SCREEN: the first answers
// to IsDesktopCovered, the second to IsFullScreenMode.
TEST_F(CMainFrameTest, F8TwiceCoversTheDesktopAndReturnsToTheMaximisedFrameWithItsToolbars)
{
    ASSERT_TRUE(m_pFrame->IsZoomed());
    ASSERT_TRUE(ToolbarShown(IDR_TOOLBAR_MAIN_SCIENTIFIC));
    // Kept from before the cover, so that the return can be compared to the exact rectangle and
    // not only to the zoomed state.
    CRect rcMaximised;
    m_pFrame->GetWindowRect(&rcMaximised);

    CHeadlessDisplay::PressKey(VK_F8);
    Pump();
    EXPECT_TRUE(m_pFrame->IsDesktopCovered());
    EXPECT_TRUE(m_pFrame->IsFullScreen());   // what the working modes ask
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_EQ(VisibleToolbarCount(), 0);
    CRect rcCover;
    ASSERT_TRUE(m_pFrame->GetDesktopCover(rcCover));
    CRect rcDesktop;
    ::GetWindowRect(::GetDesktopWindow(), &rcDesktop);
    // Strictly larger on all four sides: a frame of just the desktop's size would still have its
    // borders on the screen.
    EXPECT_TRUE(rcCover.left < rcDesktop.left && rcCover.top < rcDesktop.top && rcCover.right > rcDesktop.right &&
                rcCover.bottom > rcDesktop.bottom);
    CRect rcNow;
    m_pFrame->GetWindowRect(&rcNow);
    EXPECT_EQ(rcNow, rcCover);
    // The cover is also the largest size the frame may take.
    MINMAXINFO mmi{};
    ::SendMessage(m_hFrame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // Windows holds a window to these limits when it is sized, so a cover larger than the screen
    // needs them raised. One width and one height are sampled, from two different limits.
    EXPECT_EQ(mmi.ptMaxSize.x, rcCover.Width());
    EXPECT_EQ(mmi.ptMaxTrackSize.y, rcCover.Height());

    CHeadlessDisplay::PressKey(VK_F8);
    Pump();
    EXPECT_FALSE(m_pFrame->IsDesktopCovered());
    EXPECT_TRUE(m_pFrame->IsZoomed());
    m_pFrame->GetWindowRect(&rcNow);
    EXPECT_EQ(rcNow, rcMaximised);
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(ToolbarShown(IDR_TOOLBAR_MAIN_SCIENTIFIC));
}

TEST_F(CMainFrameTest, ChangingTheWorkingModeLeavesTheDesktopCoverButNotFullScreen)
{
    CHeadlessDisplay::PressKey(VK_F8);
    Pump();
    ASSERT_TRUE(m_pFrame->IsDesktopCovered());
    Command(ID_WORKINGMODE_RACE);
    EXPECT_FALSE(m_pFrame->IsDesktopCovered());
    EXPECT_TRUE(ToolbarShown(IDR_TOOLBAR_MAIN_RACE));

    Command(ID_FULL_SCREEN);
    ASSERT_TRUE(m_pFrame->IsFullScreenMode());
    Command(ID_WORKINGMODE_STANDARD);
    EXPECT_TRUE(m_pFrame->IsFullScreenMode());
    // Read from the window's style as well as from the flag, so a mode change that brought the
    // caption back without leaving the mode would be noticed.
    EXPECT_EQ(m_pFrame->GetStyle() & WS_CAPTION, 0u);
}

TEST_F(CMainFrameTest, FullScreenCommandTogglesCaptionBorderAndStatusBar)
{
    Command(ID_FULL_SCREEN);
    EXPECT_TRUE(m_pFrame->IsFullScreenMode());
    EXPECT_EQ(m_pFrame->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->IsZoomed());

    Command(ID_FULL_SCREEN);
    EXPECT_FALSE(m_pFrame->IsFullScreenMode());
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the full mask
    // demands both; a mere non-zero test would accept a frame with a border and no caption.
    EXPECT_EQ(m_pFrame->GetStyle() & (WS_CAPTION | WS_THICKFRAME), WS_CAPTION | WS_THICKFRAME);
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->IsZoomed());
}

TEST_F(CMainFrameTest, RightClickWithoutAChildShowsTheMainSubMenuOfTheModesContextMenu)
{
    struct Case {
        UINT nCommand;
        UINT nContextMenu;
    };
    // Standard has a context menu resource of its own, while scientific and race share one.
    const Case cases[] = {
        {ID_WORKINGMODE_STANDARD, IDR_CONTEXT_STANDARD},
        {ID_WORKINGMODE_SCIENTIFIC, IDR_CONTEXT_SCIENTIFIC},
        {ID_WORKINGMODE_RACE, IDR_CONTEXT_SCIENTIFIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nContextMenu);
        Command(c.nCommand);
        const std::vector<int> expected = ResourceSubMenuIds(c.nContextMenu, 0);
        // An empty expected list would equal the result for "no menu shown", and the comparison
        // below would then prove nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(RightClickMenu(), expected);
    }
    // The two resources differ by the leading device-list group.
    const std::vector<int> standard = ResourceSubMenuIds(IDR_CONTEXT_STANDARD, 0);
    // Shows that the loop above can tell the resources apart; if their first sub-menus were alike,
    // showing the wrong one would pass.
    const std::vector<int> scientific = ResourceSubMenuIds(IDR_CONTEXT_SCIENTIFIC, 0);
    ASSERT_GE(scientific.size(), 2u);
    EXPECT_EQ(scientific[0], ID_DEVICE_LIST);
    EXPECT_NE(standard.front(), ID_DEVICE_LIST);
}

TEST_F(CMainFrameTest, RightClickWithAnActiveChildShowsNoMenu)
{
    // On the heap because an MDI child deletes itself when its window is destroyed.
    CMDIChildWnd* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               m_pFrame));
    Pump();
    // The active child is the condition under test. Without this check an empty menu list could
    // have another cause.
    ASSERT_EQ(m_pFrame->MDIGetActive(), pChild);
    EXPECT_TRUE(RightClickMenu().empty());
    pChild->DestroyWindow();
}

TEST_F(CMainFrameTest, TrackContextMenuWithIndexMinusOneShowsNothing)
{
    // With TPM_RETURNCMD the result is a command id, or 0 when nothing is chosen, so -1 can be
    // told from both.
    EXPECT_EQ(m_pFrame->TrackContextMenu(-1, TPM_RETURNCMD, 10, 10, m_pFrame), -1);
}

TEST_F(CMainFrameTest, RestoreMainMenuWaitsUntilTheLastDocumentIsGone)
{
    // The standard menu is forced in although the mode is scientific, so a restore shows as a
    // change of id. With the count at 1 RestoreMainMenu must leave it alone; at 0 it brings the
    // scientific menu back.
    m_pFrame->LoadFrameMenu(IDR_MAIN_STANDARD, TRUE);
    m_pFrame->AddOpenDocument();
    m_pFrame->AddOpenDocument();
    m_pFrame->ReleaseOpenDocument();
    m_pFrame->RestoreMainMenu();
    EXPECT_EQ(m_pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_STANDARD));

    m_pFrame->ReleaseOpenDocument();
    ASSERT_EQ(m_pFrame->GetOpenDocumentCount(), 0);
    m_pFrame->RestoreMainMenu();
    EXPECT_EQ(m_pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_SCIENTIFIC));
    EXPECT_EQ(::GetMenu(m_hFrame), m_pFrame->GetFrameMenu()->GetSafeHmenu());
    EXPECT_TRUE(ToolbarShown(IDR_TOOLBAR_MAIN_SCIENTIFIC));
}

TEST_F(CMainFrameTest, LoadFrameMenuKeepsTheCurrentMenuUnlessForcedOrAnotherId)
{
    // Kept only to compare addresses: the same pointer means the menu stayed, another one means it
    // was built anew. It must not be used after the forced load.
    CNewMenu* pBefore = m_pFrame->GetFrameMenu();
    m_pFrame->LoadFrameMenu(IDR_MAIN_SCIENTIFIC, FALSE);
    EXPECT_EQ(m_pFrame->GetFrameMenu(), pBefore);
    m_pFrame->LoadFrameMenu(IDR_MAIN_SCIENTIFIC, TRUE);
    EXPECT_NE(m_pFrame->GetFrameMenu(), pBefore);
    EXPECT_EQ(::GetMenu(m_hFrame), m_pFrame->GetFrameMenu()->GetSafeHmenu());
}

TEST_F(CMainFrameTest, LanguageUpdateReloadsTheLanguageOnlyWithoutAChildFrame)
{
    std::unique_ptr<CMOMVX_Languages> pLanguages;
    if (g_pMOMVX_Languages == nullptr)
        pLanguages = std::make_unique<CMOMVX_Languages>();
    ASSERT_NE(g_pMPA_LanguagesSet, nullptr);
    g_pMPA_LanguagesSet->SetActiveLanguage(LanguageEnglishKey);
    const CString previousKey = CurrentLanguageKey;
    // A key that belongs to no language, so a reload betrays itself by writing the active
    // language's key over it.
    CurrentLanguageKey = "LANG_NOT_LOADED";

    CMDIChildWnd child;
    // Being in the list is enough to count as a child frame; no window is needed. The list then
    // points to a local object, so it has to be taken out again before the test ends.
    m_pFrame->AddChildFrame(&child);
    m_pFrame->OnFrameUpdate(UPD_LANGUAGE_CHANGED, 0);
    EXPECT_EQ(CurrentLanguageKey, "LANG_NOT_LOADED");
    m_pFrame->RemoveChildFrame(&child);

    // With a data pointer the update is someone else's.
    int data = 0;
    m_pFrame->OnFrameUpdate(UPD_LANGUAGE_CHANGED, reinterpret_cast<INT_PTR>(&data));
    EXPECT_EQ(CurrentLanguageKey, "LANG_NOT_LOADED");

    m_pFrame->OnFrameUpdate(UPD_LANGUAGE_CHANGED, 0);
    EXPECT_EQ(CurrentLanguageKey, LanguageEnglishKey);
    CurrentLanguageKey = previousKey;
}

TEST_F(CMainFrameTest, ChangeLanguageMessageMakesTheSystemLanguagesKeyActive)
{
    std::unique_ptr<CMOMVX_Languages> pLanguages;
    if (g_pMOMVX_Languages == nullptr)
        pLanguages = std::make_unique<CMOMVX_Languages>();
    ASSERT_NE(g_pMPA_LanguagesSet, nullptr);
    // Pairs a Windows primary language id with the key it must lead to. Windows uses 26 for
    // Serbian and Croatian alike; here it must give the Serbian key.
    struct Case {
        WPARAM nLanguage;
        const char* key;
    };
    // No catalogue of another language is installed: loading says which
    // key it tried and falls back to English.
    const Case cases[] = {{7, "LANG_GERMAN"}, {26, "LANG_SERBIAN"}, {19, "LANG_DUTCH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each row, so the single box counted below comes from this row's message.
        m_ui.calls.clear();
        ::SendMessage(m_hFrame, WM_CHANGE_LANGUAGE, c.nLanguage, 0);
        const auto boxes = m_ui.CallsOf(Kind::InfoBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(std::string(boxes[0].text).find(std::string("Error by loading ") + c.key + " language"),
                  std::string::npos)
            << boxes[0].text.GetString();
    }
    m_ui.calls.clear();
    ::SendMessage(m_hFrame, WM_CHANGE_LANGUAGE, 9, 0);
    EXPECT_TRUE(m_ui.CallsOf(Kind::InfoBox).empty());
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), LanguageEnglishKey);

    // An id the table does not know changes nothing and loads nothing.
    ::SendMessage(m_hFrame, WM_CHANGE_LANGUAGE, 3, 0);
    // The active language alone could not show that nothing was loaded, as it is English already
    // and a failed load also falls back to English. The missing box is what tells.
    EXPECT_TRUE(m_ui.CallsOf(Kind::InfoBox).empty());
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), LanguageEnglishKey);
}

TEST_F(CMainFrameTest, AMenuLoadedWhileADocumentIsActiveBelongsToTheDocument)
{
    auto* pDocument = new CMorvexDocument;
    CMorvexCldFrm* pChild = OpenDocumentFrame(pDocument, 32, "/data/a.pdb");
    ASSERT_EQ(m_pFrame->MDIGetActive(), pChild);

    // An active document changes who owns the new menu: the document holds it and the frame's own
    // pointer becomes null, while the current id and the menu on the window follow as usual.
    m_pFrame->LoadFrameMenu(IDR_MAIN_STANDARD, TRUE);
    ASSERT_NE(pDocument->GetDocumentMenu(), nullptr);
    EXPECT_EQ(m_pFrame->GetFrameMenu(), nullptr);
    EXPECT_EQ(m_pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_STANDARD));
    EXPECT_EQ(::GetMenu(m_hFrame), pDocument->GetDocumentMenu()->GetSafeHmenu());
    EXPECT_EQ(ItemIds(::GetMenu(m_hFrame)), ResourceBarIds(IDR_MAIN_STANDARD));

    CloseDocumentFrame(pChild, pDocument);
    // The document took its menu with it; the main menu comes back.
    m_pFrame->ReleaseOpenDocument();
    m_pFrame->RestoreMainMenu();
    ASSERT_NE(m_pFrame->GetFrameMenu(), nullptr);
    EXPECT_EQ(::GetMenu(m_hFrame), m_pFrame->GetFrameMenu()->GetSafeHmenu());
}

TEST_F(CMainFrameTest, OpenFilesAndChangesAreThoseOfTheChildFramesDocuments)
{
    auto* pPersonal = new CMorvexDocument;
    CMorvexCldFrm* pPersonalFrame = OpenDocumentFrame(pPersonal, 32, "/data/Person A.pdb");
    auto* pRace = new CMorvexDocument;
    CMorvexCldFrm* pRaceFrame = OpenDocumentFrame(pRace, 512, "/data/Race 1.rdb");

    // The paths come in the order in which the child frames were added.
    EXPECT_EQ(m_pFrame->GetOpenFilePaths(), (std::vector<CString>{"/data/Person A.pdb", "/data/Race 1.rdb"}));
    // Paths are compared without regard to case, in the folder, the name and the extension alike.
    EXPECT_TRUE(IsFileAlreadyOpen("/DATA/person a.PDB", 0));
    EXPECT_FALSE(IsFileAlreadyOpen("/data/Person B.pdb", 0));

    EXPECT_FALSE(m_pFrame->IsAnyPersonalFileModified());
    // A changed race file is not a personal file.
    pRace->GetFileObject()->SetModified(TRUE, FALSE, TRUE);
    EXPECT_FALSE(m_pFrame->IsAnyPersonalFileModified());
    pPersonal->GetFileObject()->SetModified(TRUE, FALSE, TRUE);
    EXPECT_TRUE(m_pFrame->IsAnyPersonalFileModified());

    // Both documents are closed by hand, as auto-delete is off; the list of paths must then be
    // empty.
    CloseDocumentFrame(pRaceFrame, pRace);
    CloseDocumentFrame(pPersonalFrame, pPersonal);
    EXPECT_TRUE(m_pFrame->GetOpenFilePaths().empty());
}

TEST_F(CMainFrameTest, ClosingAMenuBroadcastsMenuClosedThenSetupChanged)
{
    CRecordingReceiver receiver;
    AddBroadcastDialog(&receiver);
    ::SendMessage(m_hFrame, WM_EXITMENULOOP, FALSE, 0);
    // The receiver is a local object, so it is taken off the broadcast list before it goes out of
    // scope.
    RemoveBroadcastDialog(&receiver);
    EXPECT_EQ(receiver.codes, (std::vector<int>{UPD_MENU_CLOSED, UPD_SETUP_CHANGED}));
}

TEST_F(CMainFrameTest, BarSetupUpdateReadsTheTooltipsSettingAgain)
{
    const int previous = TooltipsSwitch;
    // The setting is stored as text and read into a number. Going to "0" and then to "1" makes at
    // least one of the steps a real change, whatever the value was before.
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("Setup_Tooltips", "0"));
    m_pFrame->OnFrameUpdate(UPD_APPLY_BAR_SETUP, 0);
    EXPECT_EQ(TooltipsSwitch, 0);
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("Setup_Tooltips", "1"));
    m_pFrame->OnFrameUpdate(UPD_APPLY_BAR_SETUP, 0);
    EXPECT_EQ(TooltipsSwitch, 1);
    TooltipsSwitch = previous;
}

TEST_F(CMainFrameTest, QueryCancelAutoPlayIsAnsweredWithOne)
{
    // Registered messages get their number at run time, so it is looked up by name. An answer of 1
    // tells the shell not to start AutoPlay.
    EXPECT_EQ(::SendMessage(m_hFrame, ::RegisterWindowMessage("QueryCancelAutoPlay"), 0, 0), 1);
    EXPECT_EQ(::SendMessage(m_hFrame, ::RegisterWindowMessage("IQueryCancelAutoPlay"), 0, 0), 1);
}

TEST_F(CMainFrameTest, BarCommandsToggleTheBarsAndTheirEnabledFlags)
{
    // Everything below is relative to this state, so the test holds whether the tree bar starts
    // shown or hidden.
    const BOOL bTreeVisible = m_pFrame->m_mainTreeBar.IsWindowVisible();
    Command(ID_VIEW_TREE_BAR);
    EXPECT_EQ(m_pFrame->m_mainTreeBar.IsWindowVisible(), !bTreeVisible);
    EXPECT_EQ(m_pFrame->m_mainTreeBar.IsBarEnabled(), !bTreeVisible);
    Command(ID_VIEW_TREE_BAR);
    EXPECT_EQ(m_pFrame->m_mainTreeBar.IsWindowVisible(), bTreeVisible);

    // The main toolbar command hides the toolbar but keeps its wish.
    ASSERT_TRUE(ToolbarShown(IDR_TOOLBAR_MAIN_SCIENTIFIC));
    Command(ID_VIEW_MAIN_TOOLBAR);
    EXPECT_FALSE(ToolbarShown(IDR_TOOLBAR_MAIN_SCIENTIFIC));
    // dwVisible keeps the wish apart from the window's state; RestoreMainMenu below shows the
    // toolbar again although the command has hidden it.
    EXPECT_EQ(m_pFrame->GetToolbars().FindToolbar(IDR_TOOLBAR_MAIN_SCIENTIFIC)->dwVisible, 1u);
    m_pFrame->RestoreMainMenu();
    EXPECT_TRUE(ToolbarShown(IDR_TOOLBAR_MAIN_SCIENTIFIC));
}

TEST_F(CMainFrameTest, SideBarItemsAreEnabledOnlyWithAChildFrameAndTheTreeBarsAlways)
{
    // Returns what the handler passed to Enable. A handler that never calls it leaves -1, which
    // fails against 0 as well as against 1.
    auto state = [&](UINT nId) {
        CmdState probe;
        probe.m_nID = nId;
        EXPECT_TRUE(probe.DoUpdate(m_pFrame, FALSE));
        return probe.nEnabled;
    };
    EXPECT_EQ(state(ID_VIEW_PROPERTIES_BAR), 0);
    EXPECT_EQ(state(ID_VIEW_ANALYSES_BAR), 0);
    EXPECT_EQ(state(ID_VIEW_TREE_BAR), 1);
    EXPECT_EQ(state(ID_VIEW_MAIN_TOOLBAR), 1);

    CMDIChildWnd child;
    m_pFrame->AddChildFrame(&child);
    EXPECT_EQ(state(ID_VIEW_PROPERTIES_BAR), 1);
    EXPECT_EQ(state(ID_VIEW_ANALYSES_BAR), 1);
    m_pFrame->RemoveChildFrame(&child);
}

TEST_F(CMainFrameTest, EditZonesRunsTheEditorForTheSubDevicesFamilyAndBroadcastsOnlyOnOk)
{
    CZonesDialogs dialogs;
    CShellDialogs::Set(&dialogs);
    CRecordingReceiver receiver;
    AddBroadcastDialog(&receiver);

    ::SendMessage(m_hFrame, WM_EDIT_ZONES, 0, 0);
    // The editor has run even though the answer was Cancel; the empty list of codes shows that
    // only the broadcast depends on the answer.
    EXPECT_EQ(dialogs.families.size(), 1u);
    EXPECT_EQ(dialogs.parent, m_pFrame);
    EXPECT_TRUE(receiver.codes.empty());

    dialogs.bAnswer = TRUE;
    ::SendMessage(m_hFrame, WM_EDIT_ZONES, 0, 0);
    // Cancel added no codes, so these two, in this order, come from the OK run alone.
    EXPECT_EQ(receiver.codes, (std::vector<int>{UPD_ZONES_EDITED, UPD_ANALYSIS_MODE_CHANGED}));

    RemoveBroadcastDialog(&receiver);
    // dialogs is a local object and must not stay installed beyond this test.
    CShellDialogs::Set(nullptr);
}

TEST_F(CMainFrameTest, CloseApplicationMessageClosesTheMainWindow)
{
    ::SendMessage(m_hFrame, WM_CLOSE_APPLICATION, 0, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(m_hFrame));
}

TEST_F(CMainFrameTest, ANewCurrentSubDeviceRenamesTheFrameAndReloadsItsMenu)
{
    ASSERT_NE(g_pMPA_SubDevicesSet, nullptr);
    int nId = -1;
    CString strName;
    // Looks for the first id from 1 to 199 that has a name and is not current: with 1 current and
    // 2 named, it stops at 2. The loop ends as soon as nId is set, so strName still holds that
    // sub-device's name for the title check.
    for (int n = 1; n < 200 && nId < 0; ++n) {
        strName = g_pMPA_SubDevicesSet->GetSubDeviceNameById(n);
        if (!strName.IsEmpty() && n != CurrentSubdeviceId)
            nId = n;
    }
    ASSERT_GE(nId, 0) << "the staged database has no sub-device";
    const int previousId = CurrentSubdeviceId;
    const CString previousKey = CurrentSubdeviceTypeKey;
    CNewMenu* pBefore = m_pFrame->GetFrameMenu();

    SetCurrentSubdevice(nId, FALSE);
    CString strTitle;
    m_pFrame->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString("ZENTROVA Morvex ") + strName);
    // The database-changed broadcast reloads the mode's menu.
    EXPECT_NE(m_pFrame->GetFrameMenu(), pBefore);
    EXPECT_EQ(m_pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_SCIENTIFIC));
    EXPECT_TRUE(ToolbarShown(IDR_TOOLBAR_MAIN_SCIENTIFIC));

    // The same code with a data pointer is another receiver's.
    pBefore = m_pFrame->GetFrameMenu();
    int data = 0;
    m_pFrame->OnFrameUpdate(UPD_DATABASE_CHANGED, reinterpret_cast<INT_PTR>(&data));
    EXPECT_EQ(m_pFrame->GetFrameMenu(), pBefore);

    // The globals are written back directly, without SetCurrentSubdevice, so no further broadcast
    // reloads the frame.
    CurrentSubdeviceId = previousId;
    CurrentSubdeviceTypeKey = previousKey;
}

TEST_F(CMainFrameTest, ScreenshotOfTheWholeFrame)
{
    // RDW_UPDATENOW paints the frame and, with RDW_ALLCHILDREN, its child windows before the call
    // returns, so the picture does not show areas still waiting for a paint.
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::string path = shelltest::ScreenshotPath("CMainFrameTest", "frame.png");
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(m_hFrame, path.c_str()));
    // Only a non-empty file is required; the picture itself is not compared with anything.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

} // namespace
