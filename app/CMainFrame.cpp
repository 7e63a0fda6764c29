/*
 * Runs the program's main MDI window: it builds the bars, menus, shared fonts and bitmaps, and is
 * the object that code without a window of its own asks for frames, trees and files. OnCreate
 * installs the frame behind several process-wide access points before it builds the bars, and
 * UninstallFrom takes them away again. Commands go to the active view first, then to m_commands,
 * then to the message map. Broadcasts arrive through OnBroadcast and end in OnFrameUpdate. The
 * lists of bars, dialogs and child frames hold plain pointers, so their owners must take a window
 * out before it dies.
 */
#include "app/CMainFrame.h"

#include "app/CMorvexApp.h"
#include "app/CMorvexDocTemplate.h"
#include "app/CShellDialogs.h"
#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/CMORoot.h"
#include "config/CMOMVX_Languages.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CurrentSubdevice.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/DrawingHelpers.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/LastError.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/documents/CMorvexDocument.h"
#include "views/documents/CMorvexView.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

namespace {

// Set in OnCreate and cleared in UninstallFrom, so GetMainFrame answers null before the window is
// created and after it is destroyed.
CMainFrame* g_pMainFrame = nullptr;

// The desktop cover's on/off state is process-wide: the child frames read
// it through CChildFrameHost::GetDesktopCover.
BOOL g_bDesktopCovered = FALSE;

constexpr UINT_PTR kRestartStartupTimer = 0x840C;
// Milliseconds: start-up continues about half a second after the request.
constexpr UINT kRestartStartupDelay = 500;

// The separator comes first and makes pane 0 the message pane, which is where ShowIdleMessage
// writes its text.
constexpr UINT kStatusIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The two lists differ only in their second entry, 3861 here against 3837 below.
// CreateContextMenus uses this one for slot 0 and the other for slots 1 and 2.
constexpr UINT kContextMenuToolbarsMode1[] = {3700, 3861, 3887, 3801, 3802, 3896, 3895, 3791, 3792, 3807};
constexpr UINT kContextMenuToolbarsMode2[] = {3700, 3837, 3887, 3801, 3802, 3896, 3895, 3791, 3792, 3807};

// The position in the list is the index in SharedBitmaps, so the order must not change. The row
// state list below holds the same eleven ids in another order: 7259 is at index 3 here and at
// index 2 there.
constexpr UINT kSharedBitmapIds[] = {7250, 7253, 7258, 7259, 7260, 7261, 7252, 7251, 7257, 7255, 7256};
constexpr UINT kRowStateBitmapIds[] = {7257, 7258, 7259, 7261, 7260, 7252, 7251, 7250, 7253, 7255, 7256};
static_assert(std::size(kRowStateBitmapIds) == RowStateBitmapCount);

struct SharedFontRow {
    LPCTSTR lpszFace;
    int nHeight;
    int nWeight;
    BYTE bItalic;
};

// The position is the index in SharedFonts. Equal rows, such as the first two, still fill separate
// slots, so removing one would shift the fonts after it. A positive height is the height of the
// character cell, not of the letters alone.
constexpr SharedFontRow kSharedFonts[] = {
    {"MS Sans Serif", 12, FW_NORMAL, 0}, {"MS Sans Serif", 12, FW_NORMAL, 0}, {"MS Sans Serif", 14, FW_NORMAL, 0},
    {"MS Sans Serif", 14, FW_BOLD, 0},   {"MS Sans Serif", 14, FW_NORMAL, 0}, {"Times New Roman", 20, FW_BOLD, 0},
    {"MS Sans Serif", 8, FW_NORMAL, 0},  {"MS Sans Serif", 12, FW_BOLD, 0},   {"EurostileTBla", 24, FW_BOLD, 1},
    {"MS Sans Serif", 48, FW_BOLD, 0},   {"MS Sans Serif", 6, FW_NORMAL, 0},
};

// An id other than standard or race counts as scientific. WorkingModeOfCommand has to choose the
// same way, because this key is what a click stores and that number is what decides the check
// mark.
LPCTSTR WorkingModeKey(UINT nId)
{
    switch (nId) {
    case ID_WORKINGMODE_STANDARD:
        return "WORKINGMODE_OFW_STANDARD";
    case ID_WORKINGMODE_RACE:
        return "WORKINGMODE_OFW_RACE";
    default:
        return "WORKINGMODE_OFW_SCIENTIFIC";
    }
}

int WorkingModeOfCommand(UINT nId)
{
    switch (nId) {
    case ID_WORKINGMODE_STANDARD:
        return WORKINGMODE_STANDARD;
    case ID_WORKINGMODE_RACE:
        return WORKINGMODE_RACE;
    default:
        return WORKINGMODE_SCIENTIFIC;
    }
}

// The system's primary language numbers the frame is told about.
LPCTSTR LanguageKeyOfPrimaryLanguage(WPARAM nLanguage)
{
    // The value must be the bare primary language number. German is 7, while a full language id
    // such as 1031 (0x0407) matches no case and gives the empty text that OnChangeLanguage takes
    // as unknown.
    switch (nLanguage) {
    case 9:
        return "LANG_ENGLISH";
    case 12:
        return "LANG_FRENCH";
    case 7:
        return "LANG_GERMAN";
    case 26:
        return "LANG_SERBIAN";
    case 10:
        return "LANG_SPANISH";
    case 19:
        return "LANG_DUTCH";
    case 11:
        return "LANG_FINNISH";
    default:
        return "";
    }
}

// The first live window of the list whose rectangle holds the cursor.
template <class TWnd>
TWnd* FindWindowUnderCursor(const std::vector<TWnd*>& windows)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    // Cursor and window rectangles are both in screen coordinates, so they compare directly. Where
    // windows overlap, the earlier one in the list wins, whatever their order on the screen. The
    // right and bottom edges are outside: a window from 0 to 100 holds 99 but not 100.
    for (TWnd* pWnd : windows) {
        // A hidden bar keeps its last rectangle: it is under nothing.
        if (AfxSafeHwnd(pWnd) == nullptr || !pWnd->IsWindowVisible())
            continue;
        CRect rect;
        pWnd->GetWindowRect(&rect);
        if (rect.PtInRect(pt))
            return pWnd;
    }
    return nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_CONTEXTMENU()
    ON_WM_GETMINMAXINFO()
    ON_WM_EXITMENULOOP()
    ON_WM_DEVICECHANGE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_RESTART_STARTUP, &CMainFrame::OnRestartStartup)
    ON_MESSAGE(WM_CONTEXT_HELP, &CMainFrame::OnContextHelp)
    ON_MESSAGE(WM_CHANGE_LANGUAGE, &CMainFrame::OnChangeLanguage)
    ON_MESSAGE(WM_EDIT_ZONES, &CMainFrame::OnEditZones)
    ON_MESSAGE(WM_CLOSE_APPLICATION, &CMainFrame::OnCloseApplication)
    ON_MESSAGE(WM_TRANSFER_FINISHED, &CMainFrame::OnTransferFinished)
    ON_COMMAND_RANGE(ID_WORKINGMODE_STANDARD, ID_WORKINGMODE_RACE, &CMainFrame::OnWorkingMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WORKINGMODE_STANDARD, ID_WORKINGMODE_RACE, &CMainFrame::OnUpdateWorkingMode)
    ON_COMMAND(ID_FULL_SCREEN, &CMainFrame::OnFullScreen)
    ON_UPDATE_COMMAND_UI(ID_FULL_SCREEN, &CMainFrame::OnUpdateFullScreen)
    ON_COMMAND_RANGE(ID_VIEW_PROPERTIES_BAR, ID_VIEW_ANALYSES_BAR, &CMainFrame::OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_PROPERTIES_BAR, ID_VIEW_ANALYSES_BAR, &CMainFrame::OnUpdateToggleBar)
    ON_COMMAND(ID_VIEW_MAIN_TOOLBAR, &CMainFrame::OnToggleMainToolbar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_MAIN_TOOLBAR, &CMainFrame::OnUpdateToggleMainToolbar)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_commands(*this)
{
}

CMainFrame::~CMainFrame()
{
    // The lists only point at windows others own.
    m_bars.clear();
    // Clearing drops the pointers without deleting the windows. The bars are members of this frame
    // and go with it.
    m_dialogs.clear();
    // Each deletion takes the list's mutex itself.
    while (m_hidDevices.GetCount() > 0) {
        // The first entry is taken each time because the list shrinks as devices go. If a deletion
        // fails, the same entry would come up again, and without the break the loop might never
        // end.
        if (!m_hidDevices.DeleteDevice(m_hidDevices.GetAt(0)->GetSerialNumber()))
            break;
    }
    // This pointer is set only while the frame itself owns the menu. A menu handed to a document
    // is not recorded here, so it is not deleted twice.
    if (m_pFrameMenu != nullptr) {
        m_pFrameMenu->DestroyMenu();
        delete m_pFrameMenu;
        m_pFrameMenu = nullptr;
    }
    for (CNewMenu*& pMenu : m_contextMenus) {
        if (pMenu != nullptr) {
            pMenu->DestroyMenu();
            delete pMenu;
            pMenu = nullptr;
        }
    }
    if (m_pPersonList) {
        m_pPersonList->clear();
        m_pPersonList.reset();
    }
    // The root start-up made; a tree a test lends is not ours.
    delete dynamic_cast<CMORoot*>(CMorvexObj::GetTreeRoot());
    // After a normal OnDestroy this second call finds nothing left that points at this frame and
    // changes nothing. It matters for a frame whose window was never created.
    UninstallFrom();
}

CMainFrame* CMainFrame::GetMainFrame() { return g_pMainFrame; }

// Every seam this frame stands behind, removed once (OnDestroy or the
// destructor of a frame that never got a window).
void CMainFrame::UninstallFrom()
{
    // Each access point is cleared only if it still names this frame. A frame that goes late
    // therefore does not remove another one that was installed in the meantime.
    if (CMainFrameAccess::Get() == this)
        CMainFrameAccess::Set(nullptr);
    if (CChildFrameHost::Get() == this)
        CChildFrameHost::Set(nullptr);
    if (GetOpenDocumentSource() == this)
        SetOpenDocumentSource(nullptr);
    if (CHIDDeviceList::GetInstalled() == &m_hidDevices)
        CHIDDeviceList::Install(nullptr);
    if (g_pMainFrame == this) {
        SetBroadcastMainFrame(nullptr);
        g_pMainFrame = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Creation

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class goes first, as the bars below need a working frame window as their parent.
    // Returning -1, here or further down, makes the creation of the window fail.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    // The frame is the one everything below the windows asks.
    g_pMainFrame = this;
    CNewMenu::SetMenuDrawMode(2);
    // The access points are installed before the bars, trees and views exist, so code that runs
    // while those are being created already finds the frame.
    CMainFrameAccess::Set(this);
    CChildFrameHost::Set(this);
    SetOpenDocumentSource(this);
    CHIDDeviceList::Install(&m_hidDevices);
    SetBroadcastMainFrame(this);

    CreateSharedFonts();
    LoadSharedBitmaps();
    LoadRowStateBitmaps();
    SharedBitmap.DeleteObject();
    SharedBitmap.LoadBitmap(IDB_SHARED_BITMAP);

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kStatusIndicators, static_cast<int>(std::size(kStatusIndicators))))
        return -1;

    // Creates the dock bars at the four sides of the frame. The DockControlBar calls further down
    // need them.
    EnableDocking(CBRS_ALIGN_ANY);

    m_toolbars.SetFrame(this);
    m_toolbars.AddProgramToolbars();

    // The bars' views belong to this frame (it is not the main window yet).
    CCreateContext context;
    context.m_pCurrentFrame = this;

    m_mainTreeBar.m_szHorz = CSize(300, 200);
    m_mainTreeBar.m_szVert = CSize(300, 200);
    m_mainTreeBar.m_szFloat = CSize(300, 200);
    if (!m_mainTreeBar.Create(this, nullptr, &context, "Morvex tree", 0x50C01400, IDW_MAIN_TREE_BAR))
        return -1;
    m_mainTreeBar.SetBarStyle(0x401434);
    m_mainTreeBar.EnableDocking(CBRS_ALIGN_ANY);
    // A bar joins the list only once it has been created. The list then drives UpdateAllBars,
    // ShowControlBarsForState and the search under the cursor.
    m_bars.push_back(&m_mainTreeBar);
    // The tabs are in the broadcast's order of the trees.
    static_assert(static_cast<int>(BroadcastTree::Count) == CMorvexMainTreeBar::TabCount);
    // The tab number is cast straight to a BroadcastTree value. The assertion above checks only
    // that the counts agree; the order of the two enumerations has to be kept in step by hand.
    for (int nTab = 0; nTab < CMorvexMainTreeBar::TabCount; ++nTab)
        SetBroadcastTree(static_cast<BroadcastTree>(nTab), m_mainTreeBar.GetTree(nTab));

    // The side bars' views belong to later parts of the program;
    // until they are built in the bars host nothing.
    if (!m_propertiesBar.Create(this, CRuntimeClass::FromName("CPropertiesBarView"), &context, "Properties bar",
                                0x50001400, 0xE900))
        return -1;
    m_propertiesBar.SetBarStyle(0x401434);
    m_propertiesBar.EnableDocking(CBRS_ALIGN_ANY);
    m_bars.push_back(&m_propertiesBar);
    if (!m_analysesBar.Create(this, CRuntimeClass::FromName("CAnalysisBarView"), &context, "Analyses bar", 0x50008200,
                              0xE900))
        return -1;
    m_analysesBar.SetBarStyle(0x408234);
    m_analysesBar.EnableDocking(CBRS_ALIGN_ANY);
    m_bars.push_back(&m_analysesBar);
    // The sizes the rider left them at, before they are docked.
    m_mainTreeBar.m_strProfileName = "MainTreeBar";
    m_propertiesBar.m_strProfileName = "PropertiesBar";
    m_analysesBar.m_strProfileName = "AnalysesBar";
    CViewBar::LoadBarSizes(this);
    // The cast turns a null window, or one that is no receiver, into null. A bar that hosts
    // nothing therefore registers no view for broadcasts.
    SetBroadcastPropertiesBarView(dynamic_cast<CBroadcastReceiver*>(m_propertiesBar.GetHostedWindow()));
    SetBroadcastAnalysesBarView(dynamic_cast<CBroadcastReceiver*>(m_analysesBar.GetHostedWindow()));

    // The analyses bar must be docked before the tree bar, because DockBarBeside reads its
    // rectangle and its side to find the place for the tree bar.
    DockControlBar(&m_propertiesBar, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_analysesBar, AFX_IDW_DOCKBAR_BOTTOM);
    DockBarBeside(&m_mainTreeBar, &m_analysesBar);

    m_toolbars.ShowToolbarsForState(MainStateKind, 0, MainStateView, 0, TRUE, FALSE);
    CNewMenu::SetMenuDrawMode(2);

    CreateContextMenus();

    // No document yet.
    ShowControlBarsForState(0ULL, 0ULL);

    // Comes last because a failure here only shows a warning and does not stop the frame from
    // being created.
    RegisterDeviceNotifications();
    return 0;
}

void CMainFrame::OnDestroy()
{
    KillTimer(kRestartStartupTimer);
    // The sizes are saved while the bars' windows still exist; the base class handler comes at the
    // end.
    CViewBar::SaveBarSizes(this);
    for (HDEVNOTIFY hNotify : m_deviceNotifications)
        UnregisterDeviceNotification(hNotify);
    m_deviceNotifications.clear();
    // The broadcast's pointers to the trees and bar views are cleared before those windows go, so
    // that a late broadcast cannot reach a destroyed one.
    for (int n = 0; n < static_cast<int>(BroadcastTree::Count); ++n)
        SetBroadcastTree(static_cast<BroadcastTree>(n), nullptr);
    SetBroadcastPropertiesBarView(nullptr);
    SetBroadcastAnalysesBarView(nullptr);
    // The frame menu is ours (deleted with the frame) or a document's,
    // never the window's to destroy.
    if (m_bMenuHandedToChild || (m_pFrameMenu != nullptr && m_hMenuDefault == m_pFrameMenu->GetSafeHmenu()))
        m_hMenuDefault = nullptr;
    UninstallFrom();
    CMDIFrameWnd::OnDestroy();
}

void CMainFrame::CreateSharedFonts()
{
    // Font n is made from row n of the table. The old font is deleted first because a CFont must
    // be empty before it can take a new handle, which also lets the method run again.
    for (size_t n = 0; n < std::size(kSharedFonts); ++n) {
        const SharedFontRow& row = kSharedFonts[n];
        SharedFonts[n].DeleteObject();
        SharedFonts[n].CreateFont(row.nHeight, 0, 0, 0, row.nWeight, row.bItalic, 0, 0, 0, 0, 0, 0,
                                  VARIABLE_PITCH | FF_SWISS, row.lpszFace);
    }
}

// Returns the first visible toolbar, in list order, that holds the cursor. Empty entries, toolbars
// without a window and hidden ones are passed over, and null means the cursor is over none or its
// position could not be read.
CWnd* CMainFrame::FindToolbarUnderCursor() const
{
    POINT point{};
    if (!::GetCursorPos(&point))
        return nullptr;
    for (int i = 0; i < m_toolbars.GetCount(); ++i) {
        CMorvexToolbar* pEntry = m_toolbars.GetAt(i);
        CWnd* pToolbar = pEntry != nullptr ? &pEntry->toolbar : nullptr;
        if (pToolbar == nullptr || pToolbar->GetSafeHwnd() == nullptr || !pToolbar->IsWindowVisible())
            continue;
        CRect rect;
        pToolbar->GetWindowRect(&rect);
        if (rect.PtInRect(point))
            return pToolbar;
    }
    return nullptr;
}

void CMainFrame::LoadRowStateBitmaps()
{
    LoadBitmapsOnFace(RowStateBitmaps, kRowStateBitmapIds, std::size(kRowStateBitmapIds));
}

void CMainFrame::LoadSharedBitmaps()
{
    LoadBitmapsOnFace(SharedBitmaps, kSharedBitmapIds, std::size(kSharedBitmapIds));
}

void CMainFrame::LoadBitmapsOnFace(CBitmap* pBitmaps, const UINT* pIds, size_t nCount)
{
    // The two framed pictures keep their corner colour.
    for (size_t n = 0; n < nCount; ++n) {
        const UINT nId = pIds[n];
        pBitmaps[n].DeleteObject();
        // A picture that fails to load leaves its slot empty and the loop goes on, so the later
        // pictures keep their index.
        if (!pBitmaps[n].LoadBitmap(nId))
            continue;
        if (nId != 7259 && nId != 7251)
            ReplacePixelColorWithFace(this, &pBitmaps[n], 0, 0);
    }
}

void CMainFrame::CreateContextMenus()
{
    // The slot is passed by reference, so the lambda can free the old menu and store the new one.
    // If loading fails the slot becomes null; GetContextMenu then returns null and
    // TrackContextMenu answers -1 instead of showing a menu.
    auto make = [](CNewMenu*& pMenu, UINT nMenuId, const UINT* pToolbars, size_t nToolbars) {
        if (pMenu != nullptr) {
            pMenu->DestroyMenu();
            delete pMenu;
        }
        pMenu = new CNewMenu;
        if (!pMenu->LoadMenu(nMenuId)) {
            delete pMenu;
            pMenu = nullptr;
            return;
        }
        for (size_t n = 0; n < nToolbars; ++n)
            pMenu->LoadToolBar(pToolbars[n]);
    };
    // The slot number is the column WorkingModeColumn gives for a mode. Slots 1 and 2 load the
    // same resource but hold separate objects, so freeing one leaves the other intact.
    make(m_contextMenus[0], IDR_CONTEXT_STANDARD, kContextMenuToolbarsMode1, std::size(kContextMenuToolbarsMode1));
    make(m_contextMenus[1], IDR_CONTEXT_SCIENTIFIC, kContextMenuToolbarsMode2, std::size(kContextMenuToolbarsMode2));
    make(m_contextMenus[2], IDR_CONTEXT_SCIENTIFIC, kContextMenuToolbarsMode2, std::size(kContextMenuToolbarsMode2));
}

void CMainFrame::ReloadContextMenus() { CreateContextMenus(); }

void CMainFrame::ReloadStatusBar()
{
    if (m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    // The panes take their texts, and so their widths, when they are set.
    m_wndStatusBar.SetIndicators(kStatusIndicators, static_cast<int>(std::size(kStatusIndicators)));
    // The message is written again after the panes were set anew, and only then is the layout
    // worked out with their new widths.
    ShowIdleMessage();
    RecalcLayout();
}

void CMainFrame::ShowIdleMessage()
{
    CString strIdle;
    // The fixed word stands in when the string table has no idle text, so the pane is not left
    // empty.
    if (!strIdle.LoadString(AFX_IDS_IDLEMESSAGE))
        strIdle = "Ready";
    if (m_wndStatusBar.GetSafeHwnd() != nullptr)
        m_wndStatusBar.SetPaneText(0, strIdle);
}

CNewMenu* CMainFrame::GetContextMenu(int nMode) const
{
    // A mode without a column gives a negative number and so a null menu. The test has to come
    // before the array access, which takes 0 to 2.
    const int nSlot = WorkingModeColumn(nMode);
    return nSlot < 0 ? nullptr : m_contextMenus[nSlot];
}

void CMainFrame::DockBarBeside(CControlBar* pBar, CControlBar* pNeighbour)
{
    // The layout is brought up to date first, since the neighbour may just have been docked and
    // its rectangle would still be the old one.
    RecalcLayout(TRUE);
    CRect rect;
    pNeighbour->GetWindowRect(&rect);
    // The rectangle acts like a bar dropped onto its neighbour, which puts the new bar in the same
    // row. A neighbour at (0,400)-(800,600) gives (1,401)-(801,601), which overlaps it almost
    // completely.
    rect.OffsetRect(1, 1);
    // The new bar goes to the side its neighbour is docked at. With none of the four alignment
    // flags set, the top stays chosen.
    const DWORD dwStyle = pNeighbour->GetBarStyle();
    UINT nDockBar = AFX_IDW_DOCKBAR_TOP;
    if (dwStyle & CBRS_ALIGN_TOP)
        nDockBar = AFX_IDW_DOCKBAR_TOP;
    else if (dwStyle & CBRS_ALIGN_BOTTOM)
        nDockBar = AFX_IDW_DOCKBAR_BOTTOM;
    else if (dwStyle & CBRS_ALIGN_LEFT)
        nDockBar = AFX_IDW_DOCKBAR_LEFT;
    else if (dwStyle & CBRS_ALIGN_RIGHT)
        nDockBar = AFX_IDW_DOCKBAR_RIGHT;
    DockControlBar(pBar, nDockBar, &rect);
}

HDEVNOTIFY CMainFrame::RegisterDeviceClass(const DEVICE_GUID& classGuid)
{
    DEV_BROADCAST_DEVICEINTERFACE filter{};
    // The system checks the size field, so it must be filled in before the call. A handle returned
    // here belongs to the caller, which keeps it until OnDestroy unregisters it.
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = classGuid;
    return RegisterDeviceNotification(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void CMainFrame::RegisterDeviceNotifications()
{
    static const DEVICE_GUID* const kClasses[] = {&GUID_DEVINTERFACE_USB_DEVICE, &GUID_DEVINTERFACE_DISK,
                                                  &GUID_DEVINTERFACE_HID, &GUID_NDIS_LAN_CLASS};
    for (const DEVICE_GUID* pClass : kClasses) {
        HDEVNOTIFY hNotify = RegisterDeviceClass(*pClass);
        // The first failure ends the loop, so the user sees one warning and not one per class.
        // Handles already obtained stay in the list and keep working.
        if (hNotify == nullptr) {
            // The program goes on without the remaining notifications.
            const CString strText =
                CString("Can't register device notification: ") + AfxGetSystemErrorText(GetLastError());
            AfxGetUiServices().MessageBox(strText, CString(), MB_OK | MB_ICONWARNING);
            return;
        }
        m_deviceNotifications.push_back(hNotify);
    }
}

// ---------------------------------------------------------------------------
// Menus

void CMainFrame::LoadFrameMenu(UINT nMenuId, BOOL bForce)
{
    // Without bForce a menu that is already current is left alone. Callers that need the same id
    // loaded afresh pass TRUE.
    if (!bForce && nMenuId == m_nCurrentMenuId)
        return;
    LockWindowUpdate();
    // The menu the window shows now: ours, the one LoadFrame made, or a
    // document's (which the document destroys).
    HMENU hOld = m_hMenuDefault;
    // Who owns the old menu is noted before the members are reset, because the clean-up at the end
    // depends on it: a CNewMenu of the frame, a plain handle, or a document's menu that must be
    // left alone.
    CNewMenu* pOld = m_pFrameMenu;
    const BOOL bOldIsDocuments = m_bMenuHandedToChild;
    m_pFrameMenu = nullptr;
    m_bMenuHandedToChild = FALSE;

    auto* pMenu = new CNewMenu;
    if (pMenu->LoadMenu(nMenuId)) {
        pMenu->LoadToolBar(nMenuId);
        m_hMenuDefault = pMenu->GetSafeHmenu();
        // With no child frame, or one of another class, the cast gives null and the frame keeps
        // the new menu itself.
        auto* pChild = dynamic_cast<CMorvexCldFrm*>(MDIGetActive());
        auto* pDocument = pChild != nullptr ? dynamic_cast<CMorvexDocument*>(pChild->GetActiveDocument()) : nullptr;
        if (pDocument != nullptr) {
            // The document now owns the menu. The flag records this, so that neither the next
            // LoadFrameMenu nor OnDestroy destroys the handle, although m_hMenuDefault still names
            // it.
            pDocument->SetDocumentMenu(pMenu);
            m_bMenuHandedToChild = TRUE;
        } else {
            m_pFrameMenu = pMenu;
        }
    } else {
        delete pMenu;
        m_hMenuDefault = nullptr;
    }
    m_nCurrentMenuId = nMenuId;
    // With no active child the menu is set on the window directly. With one, only the
    // OnUpdateFrameMenu call below deals with it.
    if (MDIGetActive() == nullptr)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    OnUpdateFrameMenu(m_hMenuDefault);
    DrawMenuBar();

    // The old menu goes once the window no longer shows it.
    if (pOld != nullptr) {
        // DestroyMenu frees the handle and delete frees the object. The branch after this one
        // handles a plain handle, and destroys it only if it was no document's, is not the menu
        // now in use and still exists.
        pOld->DestroyMenu();
        delete pOld;
    } else if (!bOldIsDocuments && hOld != nullptr && hOld != m_hMenuDefault && ::IsMenu(hOld)) {
        ::DestroyMenu(hOld);
    }

    ShowIdleMessage();
    LoadAccelTable(MAKEINTRESOURCE(IDR_MAINFRAME));
    UnlockWindowUpdate();
}

// Only the number is recorded and no menu is loaded. A later LoadFrameMenu with the same id and
// without bForce then returns at once.
void CMainFrame::SetCurrentMenuId(UINT nMenuId) { m_nCurrentMenuId = nMenuId; }

void CMainFrame::RestoreMainMenu()
{
    // The main menu comes back only after the last document has been released. With two open, the
    // first ReleaseOpenDocument leaves 1 and this returns; the second leaves 0 and the menu is
    // loaded.
    if (m_nOpenDocuments != 0)
        return;
    if (WorkingModeColumn(CurrentWorkingMode) < 0)
        return;
    LoadFrameMenu(GetWorkingModeResourceId(), TRUE);
    m_toolbars.ShowToolbarsForState(MainStateKind, 0, MainStateView, 0, TRUE, FALSE);
}

void CMainFrame::ReleaseOpenDocument()
{
    // The test keeps the count from going below zero, where RestoreMainMenu would take it for open
    // documents and refuse to run.
    if (m_nOpenDocuments > 0)
        --m_nOpenDocuments;
}

CMorvexCldFrm* CMainFrame::GetActiveChildFrame() const
{
    // MDIGetActive is not a const method, hence the const_cast. No active child and a child of
    // another class both give null, which the two methods below pass on.
    return dynamic_cast<CMorvexCldFrm*>(const_cast<CMainFrame*>(this)->MDIGetActive());
}

CMorvexObj* CMainFrame::GetActiveFileObject() const
{
    const CMorvexCldFrm* pFrame = GetActiveChildFrame();
    return pFrame != nullptr ? pFrame->GetFileObject() : nullptr;
}

CMorvexObj* CMainFrame::GetActivePerson() const
{
    const CMorvexCldFrm* pFrame = GetActiveChildFrame();
    return pFrame != nullptr ? pFrame->GetCurrentPerson() : nullptr;
}

int CMainFrame::TrackContextMenu(int nIndex, UINT nFlags, int x, int y, CWnd* pOwner)
{
    // -1 is the answer for "nothing was shown": no index, no menu for the working mode, or no
    // submenu at that position. Otherwise the result of TrackPopupMenu is passed on, and the frame
    // is the owner if the caller names none.
    if (nIndex == -1)
        return -1;
    CNewMenu* pMenu = GetContextMenu(CurrentWorkingMode);
    if (pMenu == nullptr)
        return -1;
    CMenu* pSub = pMenu->GetSubMenu(nIndex);
    if (pSub == nullptr)
        return -1;
    return pSub->TrackPopupMenu(nFlags, x, y, pOwner != nullptr ? pOwner : this);
}

UINT CMainFrame::GetViewMenuId(ULONGLONG nDocumentKind, ULONGLONG nViewType) const
{
    return LookupViewMenuId(nDocumentKind, nViewType, CurrentWorkingMode);
}

UINT CMainFrame::GetViewToolbarId(ULONGLONG nDocumentKind, ULONGLONG nViewType) const
{
    return LookupViewToolbarId(nDocumentKind, nViewType, CurrentWorkingMode);
}

void CMainFrame::UpdateTitle()
{
    CString strName;
    // Without a table or a chosen subdevice the name stays empty and the title is the fixed part
    // alone.
    if (g_pMPA_SubDevicesSet != nullptr && !CurrentSubdeviceTypeKey.IsEmpty())
        strName = g_pMPA_SubDevicesSet->GetSubDeviceName(CurrentSubdeviceTypeKey);
    const CString strTitle = CString("ZENTROVA Morvex ") + strName;
    // The framework's title updates (a child frame opening, maximised or
    // not) start from it.
    SetTitle(strTitle);
    // OnPaint calls this method, so the text is written only when it differs. Setting it every
    // time would redraw the caption with each paint.
    CString strNow;
    GetWindowText(strNow);
    if (strNow != strTitle)
        SetWindowText(strTitle);
}

// ---------------------------------------------------------------------------
// Lists

void CMainFrame::AddDialog(CWnd* pDialog)
{
    if (pDialog != nullptr)
        m_dialogs.push_back(pDialog);
}

void CMainFrame::RemoveDialog(CWnd* pDialog)
{
    // Removes one entry at most, while AddDialog does not look for duplicates: a dialog added
    // twice must be removed twice. An unknown pointer is ignored.
    auto it = std::find(m_dialogs.begin(), m_dialogs.end(), pDialog);
    if (it != m_dialogs.end())
        m_dialogs.erase(it);
}

// An index outside the list throws std::out_of_range. A negative one does so as well, since the
// cast makes it a very large number.
CWnd* CMainFrame::GetDialog(int n) const { return m_dialogs.at(static_cast<size_t>(n)); }

CWnd* CMainFrame::FindDialogUnderCursor() const { return FindWindowUnderCursor(m_dialogs); }

CControlBar* CMainFrame::FindControlBarUnderCursor() const { return FindWindowUnderCursor(m_bars); }

BOOL CMainFrame::IsCursorOverMainFrameBars() const
{
    if (FindControlBarUnderCursor() != nullptr)
        return TRUE;
    // The toolbars are gathered as plain window pointers so the same search serves both kinds of
    // bar, with its rules for hidden windows and overlaps.
    std::vector<CWnd*> toolbars;
    for (int i = 0; i < m_toolbars.GetCount(); ++i)
        toolbars.push_back(&m_toolbars.GetAt(i)->toolbar);
    return FindWindowUnderCursor(toolbars) != nullptr;
}

void CMainFrame::RelayKeyToToolbars(MSG* pMsg)
{
    // Each toolbar with a window sees the message, and the answers are dropped. The caller
    // therefore cannot learn from this method whether a toolbar used the key.
    for (int i = 0; i < m_toolbars.GetCount(); ++i) {
        CWnd& toolbar = m_toolbars.GetAt(i)->toolbar;
        if (AfxSafeHwnd(&toolbar) != nullptr)
            toolbar.PreTranslateMessage(pMsg);
    }
}

void CMainFrame::UpdateAllBars(int nCode)
{
    for (CControlBar* pBar : m_bars) {
        // CViewBar is tried first, so a bar that is also a receiver gets the code once, through
        // OnBarUpdate.
        if (auto* pViewBar = dynamic_cast<CViewBar*>(pBar))
            pViewBar->OnBarUpdate(nCode);
        else if (auto* pReceiver = dynamic_cast<CBroadcastReceiver*>(pBar))
            pReceiver->OnBroadcast(nCode, 0, 0, 0, 0, 0);
    }
}

void CMainFrame::ShowControlBarsForState(ULONGLONG nDocumentKind, ULONGLONG nViewType)
{
    for (CControlBar* pBar : m_bars) {
        auto* pViewBar = dynamic_cast<CViewBar*>(pBar);
        if (pViewBar == nullptr || AfxSafeHwnd(pViewBar) == nullptr)
            continue;
        // Both conditions must hold: the bar belongs to this document kind and view type, and it
        // is switched on. OnToggleBar sets the second, which is why a bar the user closed stays
        // closed when the view changes.
        const BOOL bShow = pViewBar->IsShownFor(nDocumentKind, nViewType) && pViewBar->IsBarEnabled();
        ShowControlBar(pViewBar, bShow, FALSE);
    }
    // One layout after the loop covers the changes to all the bars.
    RecalcLayout(TRUE);
}

// Going through unsigned keeps the upper half of the 64 bits clear. A value of -1 becomes
// 0xFFFFFFFF; a direct cast would set all 64 bits and could match flags nobody asked for.
void CMainFrame::ShowControlBarsForState(int nDocumentKind, int, int nViewType, int)
{
    ShowControlBarsForState(static_cast<ULONGLONG>(static_cast<unsigned>(nDocumentKind)),
                            static_cast<ULONGLONG>(static_cast<unsigned>(nViewType)));
}

void CMainFrame::AddChildFrame(CMDIChildWnd* pFrame)
{
    // A frame is listed once, so one removal is enough and GetChildFrameCount, where it counts
    // this list, is not inflated.
    if (pFrame != nullptr && !IsChildFrame(pFrame))
        m_childFrames.push_back(pFrame);
}

void CMainFrame::RemoveChildFrame(CMDIChildWnd* pFrame)
{
    auto it = std::find(m_childFrames.begin(), m_childFrames.end(), pFrame);
    if (it != m_childFrames.end())
        m_childFrames.erase(it);
    // The frame must leave this list as well. A new frame created later at the same address would
    // otherwise count as already shown and stay hidden.
    auto shown = std::find(m_shownChildFrames.begin(), m_shownChildFrames.end(), pFrame);
    if (shown != m_shownChildFrames.end())
        m_shownChildFrames.erase(shown);
}

CMDIChildWnd* CMainFrame::GetChildFrame(int n) const { return m_childFrames.at(static_cast<size_t>(n)); }

BOOL CMainFrame::IsChildFrame(const CWnd* pWnd) const
{
    return std::find(m_childFrames.begin(), m_childFrames.end(), pWnd) != m_childFrames.end();
}

void CMainFrame::ShowHiddenChildFrames()
{
    // A frame is shown by this method once. If it is hidden later, another call leaves it hidden,
    // because it is already in the shown list.
    for (CMDIChildWnd* pFrame : m_childFrames) {
        if (std::find(m_shownChildFrames.begin(), m_shownChildFrames.end(), pFrame) != m_shownChildFrames.end())
            continue;
        if (AfxSafeHwnd(pFrame) != nullptr)
            pFrame->ShowWindow(SW_SHOW);
        m_shownChildFrames.push_back(pFrame);
    }
}

namespace {

CMorvexDocument* DocumentOfFrame(CMDIChildWnd* pFrame)
{
    // A frame that is null or has no window yields no document. A document of another class gives
    // null too, so callers need only one test.
    if (AfxSafeHwnd(pFrame) == nullptr)
        return nullptr;
    return dynamic_cast<CMorvexDocument*>(pFrame->GetActiveDocument());
}

// The mask 0xF0 is 16 + 32 + 64 + 128. Kind 64 leaves 64 and counts as personal; kind 8 leaves 0
// and does not.
BOOL IsPersonalFileKind(ULONGLONG nKind)
{
    // Window types 16, 32, 64 and 128: the personal-file documents.
    return (nKind & 0xF0ULL) != 0;
}

// The file objects of the frames' personal-file documents that hold
// unsaved changes, in the frames' order.
std::vector<CMorvexObj*> ModifiedPersonalFiles(const std::vector<CMDIChildWnd*>& frames)
{
    std::vector<CMorvexObj*> files;
    for (CMDIChildWnd* pFrame : frames) {
        CMorvexDocument* pDocument = DocumentOfFrame(pFrame);
        if (pDocument == nullptr || !IsPersonalFileKind(pDocument->m_nDocumentKind))
            continue;
        CMorvexObj* pFile = pDocument->GetFileObject();
        if (pFile != nullptr && pFile->IsModified(TRUE))
            files.push_back(pFile);
    }
    return files;
}

} // namespace

BOOL CMainFrame::IsAnyPersonalFileModified() const
{
    return ModifiedPersonalFiles(m_childFrames).empty() ? FALSE : TRUE;
}

void CMainFrame::SaveModifiedPersonalFiles()
{
    // The list is complete before the first Save, so whatever saving changes in the modified state
    // cannot disturb the loop.
    for (CMorvexObj* pFile : ModifiedPersonalFiles(m_childFrames))
        pFile->Save();
}

void CMainFrame::ShowToolbar(UINT nResourceId, int nState)
{
    m_toolbars.ShowToolbar(nResourceId, nState);
}

BOOL CMainFrame::IsToolbarVisible(UINT nResourceId) const
{
    return m_toolbars.IsToolbarVisible(nResourceId);
}

void CMainFrame::CloseAllDocuments()
{
    if (CMorvexApp* pApp = GetMorvexApp())
        pApp->CloseAllFileDocuments();
}

BOOL CMainFrame::IsChildFrameOpen(const CMDIChildWnd* pFrame) const
{
    // The pointer is only compared and never followed, so a caller may ask about a frame that
    // could already be gone.
    return std::find(m_childFrames.begin(), m_childFrames.end(), pFrame) != m_childFrames.end();
}

BOOL CMainFrame::RunMainFrameCommand(UINT nId)
{
    // The frame's own commands only: the active page's route would lead
    // back to the page that asks.
    return m_commands.OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr);
}

std::vector<CString> CMainFrame::GetOpenFilePaths() const
{
    // The file objects are named with their paths.
    std::vector<CString> paths;
    // The id is built from the first type id and the distance to the last one. If those were 100
    // and 120, the second argument would be 20.
    const CMOID fileObjects(CMorvexDocument::FileObjectFirstTypeId,
                            CMorvexDocument::FileObjectLastTypeId - CMorvexDocument::FileObjectFirstTypeId);
    for (CMDIChildWnd* pFrame : m_childFrames) {
        CMorvexDocument* pDocument = DocumentOfFrame(pFrame);
        if (pDocument == nullptr || pDocument->m_pObjectTree == nullptr)
            continue;
        CMorvexObjArray files;
        pDocument->m_pObjectTree->CollectMatches(&fileObjects, files, -1, FALSE);
        // Objects without a name have no path to give and are left out. The paths follow the order
        // of the child frames.
        for (INT_PTR n = 0; n < files.GetSize(); ++n) {
            if (!files[n]->GetName().IsEmpty())
                paths.push_back(files[n]->GetName());
        }
    }
    return paths;
}

// ---------------------------------------------------------------------------
// Trees

CMorvexTreeCtrl* CMainFrame::GetMorvexTree() { return m_mainTreeBar.GetTree(CMorvexMainTreeBar::TabMorvex); }

CMorvexTreeCtrl* CMainFrame::GetPersonalDirectoriesTree()
{
    return m_mainTreeBar.GetTree(CMorvexMainTreeBar::TabPersonalDirectories);
}

CTreeCtrl* CMainFrame::GetPersonalDirectoriesTreeCtrl() { return GetPersonalDirectoriesTree(); }

CTreeCtrl* CMainFrame::GetRaceDirectoriesTreeCtrl() { return GetRaceDirectoriesTree(); }

CMorvexTreeCtrl* CMainFrame::GetRaceDirectoriesTree()
{
    return m_mainTreeBar.GetTree(CMorvexMainTreeBar::TabRaceDirectories);
}

namespace {

void RefillTree(CMorvexTreeCtrl* pTree, CMorvexObj* pObject)
{
    // Without a tree window or a root object nothing is touched, so a refill that comes during
    // start-up or shutdown does no harm.
    CMorvexObj* pRoot = CMorvexObj::GetTreeRoot();
    if (pTree == nullptr || AfxSafeHwnd(pTree) == nullptr || pRoot == nullptr)
        return;
    pRoot->RebuildTree(*pTree, pObject);
}

} // namespace

namespace {

// The root's child of a position (the configuration, the directories, the
// tables), found by its type id: a child whose class is not part of the
// program is left out of the root, so positions can shift.
CMorvexObj* FindRootChild(CMORoot::ChildIndex nIndex)
{
    CMorvexObj* pRoot = CMorvexObj::GetTreeRoot();
    if (pRoot == nullptr)
        return nullptr;
    // The index chooses an entry in ChildTypeIds, and the search goes by that id, not by position.
    // Null means the root, or this child of it, does not exist.
    for (int i = 0; i < pRoot->GetChildCount(); ++i) {
        CMorvexObj* pChild = pRoot->ChildAt(i);
        if (pChild != nullptr && pChild->GetTypeId() == CMORoot::ChildTypeIds[nIndex])
            return pChild;
    }
    return nullptr;
}

void RefillRootChildTree(CMorvexTreeCtrl* pTree, CMORoot::ChildIndex nIndex)
{
    // A tree whose object is not part of the program stays empty.
    if (CMorvexObj* pObject = FindRootChild(nIndex))
        RefillTree(pTree, pObject);
    else if (pTree != nullptr && AfxSafeHwnd(pTree) != nullptr)
        pTree->DeleteAllItems();
}

} // namespace

void CMainFrame::RefillMorvexTree() { RefillRootChildTree(GetMorvexTree(), CMORoot::Morvex); }

void CMainFrame::RefillPersonalDirectoriesTree()
{
    RefillRootChildTree(GetPersonalDirectoriesTree(), CMORoot::PersonalDirectories);
}

void CMainFrame::RefillRaceDirectoriesTree()
{
    RefillRootChildTree(GetRaceDirectoriesTree(), CMORoot::RaceDirectories);
}

void CMainFrame::RefillActivityDirectoriesTree()
{
    RefillRootChildTree(m_mainTreeBar.GetTree(CMorvexMainTreeBar::TabActivityDirectories),
                        CMORoot::ActivityDirectories);
}

void CMainFrame::FillTablesTree()
{
    RefillRootChildTree(m_mainTreeBar.GetTree(CMorvexMainTreeBar::TabTables), CMORoot::Tables);
}

void CMainFrame::DeleteMorvexTreeItem(HTREEITEM hItem)
{
    CMorvexTreeCtrl* pTree = GetMorvexTree();
    // The qualified name calls the base control's DeleteItem directly, past any version of it in
    // CMorvexTreeCtrl.
    if (pTree != nullptr && AfxSafeHwnd(pTree) != nullptr && hItem != nullptr)
        pTree->CTreeCtrl::DeleteItem(hItem);
}

// ---------------------------------------------------------------------------
// Broadcast

void CMainFrame::BroadcastToObjectTree(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                       INT_PTR nValue5)
{
    if (CMorvexObj* pRoot = CMorvexObj::GetTreeRoot())
        pRoot->Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

void CMainFrame::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
    // The code and the first value are passed on; the other four values play no part for the
    // frame.
    OnFrameUpdate(nCode, nValue1);
}

void CMainFrame::OnFrameUpdate(int nCode, INT_PTR pData)
{
    // Only broadcasts whose first value is 0 concern the frame. A code from the list below that
    // carries another value is ignored.
    if (pData != 0)
        return;
    switch (nCode) {
    case UPD_DATABASE_CHANGED: {
        // The load is forced because the menu id may be unchanged, and without bForce
        // LoadFrameMenu would then return at once. The toolbar's buttons are reloaded before the
        // layout, so it works with the new ones.
        LoadFrameMenu(GetWorkingModeResourceId(), TRUE);
        CMorvexToolbar* pToolbar = m_toolbars.FindToolbar(GetWorkingModeToolbarId());
        if (pToolbar != nullptr && AfxSafeHwnd(&pToolbar->toolbar) != nullptr)
            m_toolbars.LoadButtons(*pToolbar);
        RecalcLayout(TRUE);
        break;
    }
    case UPD_APPLY_BAR_SETUP:
        // As start-up reads it: an empty row leaves the tooltips on.
        if (g_pMPA_ParametersSet != nullptr)
            TooltipsSwitch = ReadSettingInt("Setup_Tooltips", 1);
        break;
    case UPD_LANGUAGE_CHANGED:
        // The language is reloaded here only while no child frame is open.
        if (GetChildFrameCount() == 0 && g_pMOMVX_Languages != nullptr)
            g_pMOMVX_Languages->LoadCurrentLanguage();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Toolbars

void CMainFrame::ShowToolbarsForState(DWORD dwKind, DWORD dwKind2, DWORD dwView, DWORD dwView2, BOOL bShow,
                                      BOOL bMainOnly)
{
    m_toolbars.ShowToolbarsForState(dwKind, dwKind2, dwView, dwView2, bShow, bMainOnly);
}

void CMainFrame::ShowToolbarsForState(DWORD dwKind, int nKind2, DWORD dwView, DWORD dwView2, CWnd*, BOOL bShow,
                                      int nMainOnly)
{
    m_toolbars.ShowToolbarsForState(dwKind, static_cast<DWORD>(nKind2), dwView, dwView2, bShow, nMainOnly != 0);
}

// ---------------------------------------------------------------------------
// Messages

void CMainFrame::OnPaint()
{
    // The object must be created even when nothing is drawn. It marks the window as painted;
    // without it the system would send WM_PAINT again and again.
    CPaintDC dc(this);
    if (m_bStartupComplete && GetChildFrameCount() == 0)
        UpdateTitle();
}

void CMainFrame::OnContextMenu(CWnd*, CPoint point)
{
    // The frame's own menu, submenu 0, appears only while no child is active.
    if (MDIGetActive() != nullptr)
        return;
    TrackContextMenu(0, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (g_bDesktopCovered && lpMMI != nullptr) {
        // While covered, the frame is larger than the desktop. Windows normally limits a sizing
        // frame to about the screen size, so both the maximum size and the largest tracking size
        // are raised to the cover's.
        lpMMI->ptMaxSize = CPoint(m_rcCover.Width(), m_rcCover.Height());
        lpMMI->ptMaxTrackSize = lpMMI->ptMaxSize;
    }
    CMDIFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CMainFrame::TakeKeyboardForMenu(HWND hFocused)
{
    // The window that had the focus is remembered here, and OnExitMenuLoop gives the focus back to
    // it.
    m_hWndBeforeMenu = hFocused;
    SetFocus();
}

void CMainFrame::OnExitMenuLoop(BOOL bIsTrackPopupMenu)
{
    CMDIFrameWnd::OnExitMenuLoop(bIsTrackPopupMenu);
    const HWND hBefore = m_hWndBeforeMenu;
    // The member is cleared before the focus moves, so a handle is used for one menu only.
    // IsWindow is needed because a command from the menu may have destroyed the window.
    m_hWndBeforeMenu = nullptr;
    if (hBefore != nullptr && ::IsWindow(hBefore))
        ::SetFocus(hBefore);
    BroadcastUpdate(FALSE, -1, -1, UPD_MENU_CLOSED);
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
}

BOOL CMainFrame::OnDeviceChange(UINT nEventType, DWORD_PTR dwData)
{
    // The list does the work (with its settle delays on a timer); the
    // answer is 0 whatever the event.
    const auto* pHeader = reinterpret_cast<const DEV_BROADCAST_HDR*>(dwData);
    // Some device events carry no data, and then there is no header to read.
    if (pHeader == nullptr)
        return FALSE;
    LPCTSTR lpszName = "";
    // Only this device type has a name field. For the other types the data has a different layout,
    // so the list gets an empty name.
    if (pHeader->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE)
        lpszName = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE*>(dwData)->dbcc_name;
    m_hidDevices.OnDeviceChange(nEventType, pHeader->dbch_devicetype, lpszName);
    return FALSE;
}

LRESULT CMainFrame::OnRestartStartup(WPARAM, LPARAM)
{
    // The pause lets the sender finish; a timer keeps the GUI running meanwhile.
    SetTimer(kRestartStartupTimer, kRestartStartupDelay);
    return 0;
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRestartStartupTimer) {
        // A timer keeps firing until it is killed, so it is stopped before ContinueStartup, which
        // may take longer than the delay. Two requests within 500 ms give one continuation, as
        // setting a timer with the same id replaces the first.
        KillTimer(kRestartStartupTimer);
        if (CMorvexApp* pApp = GetMorvexApp())
            pApp->ContinueStartup();
        return;
    }
    CMDIFrameWnd::OnTimer(nIDEvent);
}

LRESULT CMainFrame::OnContextHelp(WPARAM, LPARAM)
{
    // The program has no help file; the context id has nowhere to go.
    return 0;
}

LRESULT CMainFrame::OnChangeLanguage(WPARAM wParam, LPARAM)
{
    // Anyone may post this: an id the table does not know leaves the
    // setting alone rather than storing an empty language.
    const CString key = LanguageKeyOfPrimaryLanguage(wParam);
    if (key.IsEmpty())
        return 0;
    // The choice is stored first, then the texts are loaded, because LoadCurrentLanguage is not
    // told the language.
    if (g_pMPA_LanguagesSet != nullptr)
        g_pMPA_LanguagesSet->SetActiveLanguage(key);
    if (g_pMOMVX_Languages != nullptr)
        g_pMOMVX_Languages->LoadCurrentLanguage();
    return 0;
}

LRESULT CMainFrame::OnEditZones(WPARAM, LPARAM)
{
    CShellDialogs* pDialogs = CShellDialogs::Get();
    if (pDialogs == nullptr)
        return 0;
    // The family stays 0 when the subdevice table is not loaded, and the dialog still opens.
    int nFamily = 0;
    if (g_pMPA_SubDevicesSet != nullptr)
        nFamily = g_pMPA_SubDevicesSet->GetZonesFamily(CurrentSubdeviceTypeKey);
    // The two broadcasts go out only if the dialog reports success, so a cancelled edit causes no
    // recalculation.
    if (pDialogs->RunEditZones(nFamily, this)) {
        BroadcastUpdate(FALSE, -1, -1, UPD_ZONES_EDITED);
        BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
    }
    return 0;
}

LRESULT CMainFrame::OnCloseApplication(WPARAM, LPARAM)
{
    // Closing goes through WM_CLOSE, so the main window's usual close handling runs and can still
    // refuse.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_CLOSE);
    return 0;
}

LRESULT CMainFrame::OnTransferFinished(WPARAM, LPARAM) { return m_commands.OnTransferFinished(); }

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system hands out the number for a registered name at run time, so it cannot be a map
    // constant. It is fetched once and kept; 0 means not registered yet or failed.
    if (m_nQueryCancelAutoPlay == 0)
        m_nQueryCancelAutoPlay = ::RegisterWindowMessage("QueryCancelAutoPlay");
    if (m_nIQueryCancelAutoPlay == 0)
        m_nIQueryCancelAutoPlay = ::RegisterWindowMessage("IQueryCancelAutoPlay");
    // The test for 0 keeps WM_NULL, which is 0, from matching a registration that failed. The
    // answer 1 tells Windows to cancel AutoPlay.
    if (message != 0 && (message == m_nQueryCancelAutoPlay || message == m_nIQueryCancelAutoPlay))
        return 1;
    return CNewFrame<CMDIFrameWnd>::WindowProc(message, wParam, lParam);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Under a modal dialog the frame is disabled and takes no keys.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F8 && IsWindowEnabled()) {
        ToggleDesktopCover();
        return TRUE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Setup is the active page's when it has one of its own (the race
    // page opens the setup at its race page).
    if (nID == ID_SETUP && MDIGetActive() != nullptr && CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The active page and its document answer before the frame's commands:
    // a monitor page's editors work on its file and tell its bars.
    if (CMDIChildWnd* pChild = MDIGetActive())
        if (CView* pView = pChild->GetActiveView(); pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    // The frame's commands come after the active view, so a page can replace one of them. What
    // they do not handle goes on to the base class and with it to the message map above.
    if (m_commands.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------
// Working modes, screen states, bars

void CMainFrame::OnWorkingMode(UINT nId)
{
    // The choice is stored before the mode is applied, because ApplyWorkingMode is not passed the
    // command or the mode.
    if (g_pMPA_ParametersSet != nullptr) {
        g_pMPA_ParametersSet->SetParameter("SoftwarePackage", "SOFTWAREPACKAGE_OLDFRAMEWORK");
        g_pMPA_ParametersSet->SetParameter("WorkingMode", WorkingModeKey(nId));
    }
    CMOMVX_WorkingModes::ApplyWorkingMode(TRUE, TRUE);
}

void CMainFrame::OnUpdateWorkingMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(CurrentWorkingMode == WorkingModeOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

void CMainFrame::OnFullScreen()
{
    if (!m_bFullScreen) {
        // The state is read before ShowWindow changes it, since leaving full screen needs it to
        // decide whether to maximise again.
        m_bWasMaximised = IsZoomed();
        // The window is made normal first and maximised only after caption and border are gone.
        // One that is already maximised would not take the new size for the changed style.
        ShowWindow(SW_SHOWNORMAL);
        ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
        if (m_wndStatusBar.GetSafeHwnd() != nullptr)
            ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
        ShowWindow(SW_SHOWMAXIMIZED);
    } else {
        // The steps run backwards: border and caption return first, so the normal and maximised
        // sizes are worked out with them.
        ModifyStyle(0, WS_CAPTION | WS_THICKFRAME, SWP_FRAMECHANGED);
        ShowWindow(SW_SHOWNORMAL);
        if (m_wndStatusBar.GetSafeHwnd() != nullptr)
            ShowControlBar(&m_wndStatusBar, TRUE, FALSE);
        if (m_bWasMaximised)
            ShowWindow(SW_SHOWMAXIMIZED);
    }
    // The flag changes after both branches, so each of them still sees the old state.
    m_bFullScreen = !m_bFullScreen;
    RecalcLayout(TRUE);
}

void CMainFrame::OnUpdateFullScreen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bFullScreen ? 1 : 0);
}

BOOL CMainFrame::IsDesktopCovered() const { return g_bDesktopCovered; }

BOOL CMainFrame::GetDesktopCover(CRect& rcCover) const
{
    // When the answer is FALSE the caller's rectangle is left as it was.
    if (!g_bDesktopCovered)
        return FALSE;
    rcCover = m_rcCover;
    return TRUE;
}

void CMainFrame::ToggleDesktopCover()
{
    LockWindowUpdate();
    if (!g_bDesktopCovered) {
        // Noted before the bar is hidden, so that a status bar the user had switched off does not
        // come back when the cover ends.
        m_bStatusBarWasVisible = m_wndStatusBar.GetSafeHwnd() != nullptr && m_wndStatusBar.IsWindowVisible();
        if (m_wndStatusBar.GetSafeHwnd() != nullptr)
            ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
        m_toolbars.ShowToolbarsForState(0, 0, 0, 0, TRUE, FALSE);
        m_coverPlacement = WINDOWPLACEMENT{};
        m_coverPlacement.length = sizeof(WINDOWPLACEMENT);
        // The placement is read before anything is resized; the way back starts from this copy.
        GetWindowPlacement(&m_coverPlacement);
        CRect rect;
        CWnd::GetDesktopWindow()->GetWindowRect(&rect);
        ::AdjustWindowRectEx(&rect, GetStyle(), TRUE, GetExStyle());
        // The rectangle has already grown by borders, caption and menu, so the client area fills
        // the desktop, and this adds a small margin. Leaving the borders aside, 1920 by 1080
        // becomes (-2,-2)-(1922,1083), which is 1924 by 1085.
        rect.left -= 2;
        rect.top -= 2;
        rect.right += 2;
        rect.bottom += 3;
        m_rcCover = rect;
        // The flag must be set before SetWindowPlacement, as must m_rcCover. The resize asks
        // OnGetMinMaxInfo for the limits, and without the flag the window would be cut down to the
        // normal maximum.
        g_bDesktopCovered = TRUE;
        WINDOWPLACEMENT placement = m_coverPlacement;
        placement.rcNormalPosition = rect;
        placement.showCmd = SW_SHOWNORMAL;
        SetWindowPlacement(&placement);
    } else {
        // Cleared before the window is resized, so that OnGetMinMaxInfo gives the usual limits
        // again.
        g_bDesktopCovered = FALSE;
        if (m_bStatusBarWasVisible && m_wndStatusBar.GetSafeHwnd() != nullptr)
            ShowControlBar(&m_wndStatusBar, TRUE, FALSE);
        ShowToolbarsForActiveView();
        WINDOWPLACEMENT placement = m_coverPlacement;
        placement.showCmd = SW_SHOWMAXIMIZED;
        SetWindowPlacement(&placement);
    }
    RecalcLayout(TRUE);
    UnlockWindowUpdate();
}

void CMainFrame::ShowToolbarsForActiveView()
{
    // The page the active frame shows; a frame without pages, its view.
    auto* pView = dynamic_cast<CMorvexView*>(GetActiveFrameView(kShownPage));
    if (pView == nullptr)
        if (auto* pFrame = dynamic_cast<CMorvexCldFrm*>(MDIGetActive()))
            pView = dynamic_cast<CMorvexView*>(pFrame->GetActiveView());
    // No page and no view of this kind means the main state's toolbars are shown, as after
    // start-up.
    if (pView == nullptr) {
        m_toolbars.ShowToolbarsForState(MainStateKind, 0, MainStateView, 0, TRUE, FALSE);
        return;
    }
    // A view that does not steer the toolbars passes 0 for both values, the same state the desktop
    // cover uses.
    const BOOL bFollow = pView->m_bToolbarsFollowView;
    m_toolbars.ShowToolbarsForState(bFollow ? static_cast<DWORD>(pView->m_nDocumentKind) : 0, 0,
                                    bFollow ? static_cast<DWORD>(pView->m_nViewType) : 0, 0, TRUE, FALSE);
}

CViewBar* CMainFrame::BarOfCommand(UINT nId)
{
    // Other ids give null. OnToggleBar tests for that, and OnUpdateToggleBar relies on AfxSafeHwnd
    // accepting null.
    switch (nId) {
    case ID_VIEW_PROPERTIES_BAR:
        return &m_propertiesBar;
    case ID_VIEW_TREE_BAR:
        return &m_mainTreeBar;
    case ID_VIEW_ANALYSES_BAR:
        return &m_analysesBar;
    default:
        return nullptr;
    }
}

void CMainFrame::OnToggleBar(UINT nId)
{
    CViewBar* pBar = BarOfCommand(nId);
    if (pBar == nullptr || AfxSafeHwnd(pBar) == nullptr)
        return;
    const BOOL bShow = !pBar->IsWindowVisible();
    // The enabled flag is stored along with the change on screen. Without it, the next
    // ShowControlBarsForState would bring back a bar the user has just closed.
    pBar->SetBarEnabled(bShow);
    ShowControlBar(pBar, bShow, FALSE);
    RecalcLayout(TRUE);
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    CViewBar* pBar = BarOfCommand(pCmdUI->m_nID);
    const BOOL bVisible = AfxSafeHwnd(pBar) != nullptr && pBar->IsWindowVisible();
    // The tree bar can be switched at any time, the other two only while a child frame is open.
    if (pCmdUI->m_nID == ID_VIEW_TREE_BAR)
        pCmdUI->Enable(TRUE);
    else
        pCmdUI->Enable(GetChildFrameCount() > 0);
    pCmdUI->SetCheck(bVisible ? 1 : 0);
}

void CMainFrame::OnToggleMainToolbar()
{
    CMorvexToolbar* pToolbar = m_toolbars.FindToolbar(GetWorkingModeToolbarId());
    if (pToolbar == nullptr || AfxSafeHwnd(&pToolbar->toolbar) == nullptr)
        return;
    // The visible flag stays: the next state change shows it again.
    ShowControlBar(&pToolbar->toolbar, !pToolbar->toolbar.IsWindowVisible(), FALSE);
    RecalcLayout(TRUE);
}

void CMainFrame::OnUpdateToggleMainToolbar(CCmdUI* pCmdUI)
{
    CMorvexToolbar* pToolbar = m_toolbars.FindToolbar(GetWorkingModeToolbarId());
    // No toolbar for the working mode, one without a window and a hidden one all count as not
    // visible.
    const BOOL bVisible = pToolbar != nullptr && AfxSafeHwnd(&pToolbar->toolbar) != nullptr &&
                          pToolbar->toolbar.IsWindowVisible();
    pCmdUI->Enable(bVisible);
    pCmdUI->SetCheck(bVisible ? 1 : 0);
}
