/*
 * Runs a multiple-document main frame and its child frames by sending MDI messages to the client
 * window whose handle the main frame keeps in m_hWndMDIClient. The client must exist before a
 * child can be made: CreateClient makes it, RecalcLayout fits it between the bars, and a child's
 * Create then asks it for a window. The client also knows which child is active, so commands,
 * accelerators, title and menu bar start from MDIGetActive instead of a stored pointer. When
 * activation moves, OnMDIActivate in the child updates its view, the captions and the frame's
 * menu, in that order. Children find their way back to the main frame through window parents, with
 * GetMDIFrame.
 */
#include "platform/afx/CMDIFrameWnd.h"

#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Menus.h"
#include "platform/user/Windows.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWndEx, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWndEx, CMDIChildWnd)

namespace {

// The Window menu's own commands (ID_WINDOW_NEW .. ID_WINDOW_SPLIT and
// the rest of that block).
constexpr UINT kWindowCmdFirst = 0xE130;
// Both ends belong to the range, so it spans 16 ids: 0xE130 and 0xE13F match, 0xE140 does not.
constexpr UINT kWindowCmdLast = 0xE13F;

// The match is exact and case-sensitive. An item with empty text, or one that cannot be read,
// counts as no match, which leaves GetWindowMenuPopup to judge the pop-up by its command ids.
bool IsWindowMenuText(HMENU hMenuBar, int nPos)
{
    char text[64] = {};
    if (::GetMenuString(hMenuBar, static_cast<UINT>(nPos), text, sizeof(text), MF_BYPOSITION) <= 0)
        return false;
    // "&Window" with or without its mnemonic.
    return std::strcmp(text, "&Window") == 0 || std::strcmp(text, "Window") == 0;
}

}  // namespace

// ======================= CMDIFrameWnd =======================

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTileHorz)
    ON_COMMAND(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowTileVert)
    ON_COMMAND(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base call creates the window, and the client may be made during it, before a menu bar is
    // attached. That is why the menu is read and handed to the client only afterwards.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The menu shown while no child is active; the client lists the
    // children in its Window pop-up (the bar may have come after WM_CREATE).
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (m_hMenuDefault != nullptr && m_hWndMDIClient != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(m_hMenuDefault),
                      reinterpret_cast<LPARAM>(GetWindowMenuPopup(m_hMenuDefault)));
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // While m_hMenuDefault is still unset, the bar already attached to the window is used. With
    // neither, the client starts without a Window pop-up and LoadFrame supplies one later through
    // WM_MDISETMENU.
    HMENU hMenu = m_hMenuDefault != nullptr ? m_hMenuDefault : ::GetMenu(m_hWnd);
    return CreateClient(lpcs, hMenu != nullptr ? GetWindowMenuPopup(hMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    return CreateClient(lpCreateStruct, pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr);
}

// Makes the MDICLIENT window and stores its handle, which the other methods here rely on. It is
// created with zero size; RecalcLayout gives it its real place.
BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU hWindowMenu)
{
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = hWindowMenu;
    // The client numbers its children upwards from this id, and uses the same ids for their
    // entries in the Window menu. OnCommand has to let those ids through to the default frame
    // procedure.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;

    // MDIS_ALLCHILDSTYLES makes the client accept the style bits a child asks for. Without it the
    // client would apply its own standard set and limit what CMDIChildWnd::Create can request.
    const DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    DWORD dwExStyle = 0;
    // The sunken edge belongs round the client, not round the frame.
    if (lpCreateStruct != nullptr && (lpCreateStruct->dwExStyle & WS_EX_CLIENTEDGE) != 0) {
        // The caller's structure is changed as well, so code that reads it after this call no
        // longer sees the edge. The live window's style is corrected separately below, because the
        // window already exists by then.
        lpCreateStruct->dwExStyle &= ~WS_EX_CLIENTEDGE;
        dwExStyle |= WS_EX_CLIENTEDGE;
        if (m_hWnd != nullptr && (GetExStyle() & WS_EX_CLIENTEDGE) != 0)
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    }
    m_hWndMDIClient = ::CreateWindowEx(dwExStyle, MDICLIENT_CLASS, nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                       nullptr, &ccs);
    if (m_hWndMDIClient == nullptr)
        return FALSE;
    // The first child of the frame: bars made later lie after it.
    ::SetWindowPos(m_hWndMDIClient, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Returns the rightmost pop-up that either has the Window text or directly holds a command in the
// kWindowCmd range. Nested pop-ups are not searched. Null means that no such pop-up exists, and
// callers pass that null on to the client.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr)
        return nullptr;
    // From the right, as the Window menu stands next to Help.
    for (int iItem = ::GetMenuItemCount(hMenuBar) - 1; iItem >= 0; --iItem) {
        HMENU hMenuPop = ::GetSubMenu(hMenuBar, iItem);
        // An item that is a plain command has no pop-up to examine.
        if (hMenuPop == nullptr)
            continue;
        if (IsWindowMenuText(hMenuBar, iItem))
            return hMenuPop;
        const int nItems = ::GetMenuItemCount(hMenuPop);
        for (int i = 0; i < nItems; ++i) {
            // Separators give 0 and items that open a pop-up give 0xFFFFFFFF, so neither can fall
            // inside the range.
            const UINT nID = ::GetMenuItemID(hMenuPop, i);
            if (nID >= kWindowCmdFirst && nID <= kWindowCmdLast)
                return hMenuPop;
        }
    }
    return nullptr;
}

// Asks the client on every call, so the answer cannot go stale when a child closes. The result is
// null without a client, without an active child, or when the active window is not a CMDIChildWnd
// object.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Cleared first so that the caller gets a defined value even when there is no client to ask.
    if (pbMaximized != nullptr)
        *pbMaximized = FALSE;
    if (m_hWndMDIClient == nullptr)
        return nullptr;
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    // Looks only for an existing permanent object. A temporary wrapper would be a plain CWnd, and
    // the cast below would not be valid for it.
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        return nullptr;
    return static_cast<CMDIChildWnd*>(pWnd);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(AfxSafeHwnd(pWndActivate)), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(AfxSafeHwnd(pWnd)), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(AfxSafeHwnd(pWnd)), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// The same message as MDINext; the nonzero lParam reverses the direction. A zero wParam means
// counting from the active child.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDITile()
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

// Returns the frame menu that was replaced. The bar is not redrawn here: OnMDIActivate calls
// DrawMenuBar after its menu change, and other callers must see to that themselves.
HMENU CMDIFrameWnd::MDISetMenu(HMENU hFrameMenu, HMENU hWindowMenu)
{
    return reinterpret_cast<HMENU>(::SendMessage(m_hWndMDIClient, WM_MDISETMENU,
                                                 reinterpret_cast<WPARAM>(hFrameMenu),
                                                 reinterpret_cast<LPARAM>(hWindowMenu)));
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    return CMenu::FromHandle(MDISetMenu(pFrameMenu != nullptr ? pFrameMenu->GetSafeHmenu() : nullptr,
                                        pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr));
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The active child chooses the menu, and passing it as both receiver and activated window
    // makes it take the same path as a real activation. The code below runs only when no child is
    // active.
    if (CMDIChildWnd* pActiveWnd = MDIGetActive()) {
        pActiveWnd->OnUpdateFrameMenu(TRUE, pActiveWnd, hMenuAlt);
        return;
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuDefault;
    MDISetMenu(hMenuAlt, GetWindowMenuPopup(hMenuAlt));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    return pActiveChild != nullptr ? static_cast<CFrameWnd*>(pActiveChild) : this;
}

// Without FWS_ADDTOTITLE this does nothing, and CMDIChildWnd::DestroyWindow uses that to hold the
// caption still while a child goes.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CMDIChildWnd* pActiveChild = MDIGetActive();
    // A maximised child counts as no child here. With a document "Report" in a normal child,
    // "Report" is passed on; once that child is maximised, null is passed and the default frame
    // procedure adds the child's caption.
    const bool bNormalChild = pActiveChild != nullptr && (pActiveChild->GetStyle() & WS_MAXIMIZE) == 0;
    CDocument* pDocument = bNormalChild ? pActiveChild->GetActiveDocument() : nullptr;
    if (bAddToTitle && pDocument != nullptr) {
        UpdateFrameTitleForDocument(pDocument->GetTitle());
        return;
    }
    CString strChild;
    // Reached for a child without a document, whose own title stands in. An empty title becomes
    // null, the same as having no child.
    if (bAddToTitle && bNormalChild)
        strChild = pActiveChild->GetTitle();
    UpdateFrameTitleForDocument(strChild.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strChild));
}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // No background brush: the bars and the MDI client cover the client
    // area, and without clip-children an erase would wipe children that
    // painted before the frame did.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Done after the base call, so that the bit is cleared even if the base class has set it.
    cs.style &= ~FWS_PREFIXTITLE;
    return TRUE;
}

void CMDIFrameWnd::RecalcLayout(BOOL)
{
    // Moving bars and the client can lead to another layout request before this one ends. The flag
    // drops such nested calls, so it must be cleared again on the way out.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // The bars take their shares; the client window gets the rest, found by
    // its handle (a bar may carry the pane id too).
    CRect rectLeft;
    // The first pass only measures what the bars leave over. The second moves the bars but leaves
    // the remaining pane alone, since the client is placed by hand below.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rectLeft);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposNoPosLeftOver);
    if (m_hWndMDIClient != nullptr) {
        rectLeft.left += m_rectBorder.left;
        rectLeft.top += m_rectBorder.top;
        rectLeft.right -= m_rectBorder.right;
        rectLeft.bottom -= m_rectBorder.bottom;
        // Borders wider than the space left must not give a negative size. With left 0, right 3
        // and borders of 2, the edges become 2 and 1; right is raised to 2 and the width is 0.
        if (rectLeft.right < rectLeft.left)
            rectLeft.right = rectLeft.left;
        if (rectLeft.bottom < rectLeft.top)
            rectLeft.bottom = rectLeft.top;
        ::SetWindowPos(m_hWndMDIClient, nullptr, rectLeft.left, rectLeft.top, rectLeft.Width(), rectLeft.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_bInRecalcLayout = FALSE;
}

void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // Not the default: it would stretch the client over the bars.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child's route (its view, document, itself, the
    // application) first, then this frame's.
    if (CMDIChildWnd* pActiveChild = MDIGetActive()) {
        // The first handler wins, so a command that the child's route handles never reaches this
        // frame's own map.
        if (pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // OnCmdMsg takes the active child first, so the route runs once.
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The Window menu's child entries (and other system range ids) are the
    // default frame procedure's.
    if (lParam == 0 && (LOWORD(wParam) & 0xF000) == 0xF000) {
        // The mask accepts ids 0xF000 to 0xFFFF that come from a menu or accelerator (lParam is
        // 0). For example, 0xF120 gets here, while 0xE130 masks to 0xE000 and is reported as
        // unhandled.
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The active child's accelerators (its document's first) win.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->PreTranslateMessage(pMsg))
        return TRUE;
    // The frame's own table comes after the child's, so a key defined in both acts as the child's
    // command.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        if (m_hAccelTable != nullptr && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
        // Ctrl+F4, Ctrl+F6 last.
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && GetActiveView() == nullptr &&
            m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
    }
    return FALSE;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProc replaces the ordinary default procedure because it needs the client's handle to
    // carry out MDI work, such as activating the child picked from the Window menu.
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// Windows destroys a window's menu together with the window. A child's menu belongs to its
// document template, so the frame's own menu is put back before the base class goes on.
void CMDIFrameWnd::OnDestroy()
{
    // The client's Window-menu additions go with the menu the client set.
    if (m_hMenuDefault != nullptr && m_hWndMDIClient != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        MDISetMenu(m_hMenuDefault, nullptr);
    CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnWindowCascade()
{
    MDICascade();
}

void CMDIFrameWnd::OnWindowTileHorz()
{
    MDITile(MDITILE_HORIZONTAL);
}

void CMDIFrameWnd::OnWindowTileVert()
{
    MDITile(MDITILE_VERTICAL);
}

void CMDIFrameWnd::OnWindowArrange()
{
    MDIIconArrange();
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

// ======================= CMDIChildWnd =======================

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set before the base call, so the base class already sees a child window's style.
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, LPCTSTR, DWORD dwExStyle, CCreateContext* pContext)
{
    // Without a given parent the application's main window is used. It must be a CMDIFrameWnd that
    // already has its client, or creation fails.
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    if (pParentWnd == nullptr || !pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        // A failure before any window exists runs PostNcDestroy by hand, since no window
        // destruction will trigger it. After FALSE the caller must not touch the object again.
        PostNcDestroy();
        return FALSE;
    }
    auto* pFrame = static_cast<CMDIFrameWnd*>(pParentWnd);
    if (pFrame->m_hWndMDIClient == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    // The client must have its final place before the child is laid out in it.
    pFrame->RecalcLayout();

    if (lpszWindowName != nullptr)
        m_strTitle = lpszWindowName;

    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    // CW_USEDEFAULT in the left edge alone decides for all four values; the rest of the rectangle
    // is then ignored.
    if (rect.left == CW_USEDEFAULT) {
        cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    } else {
        cs.x = rect.left;
        cs.y = rect.top;
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
    }
    cs.hwndParent = pFrame->m_hWnd;
    cs.lpCreateParams = pContext;
    // The structure may be changed here, so the values for WM_MDICREATE are copied from it only
    // afterwards.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Stored before the message is sent, because OnCreate runs inside that call and reads it.
    m_dwCreateExStyle = cs.dwExStyle;

    MDICREATESTRUCT mcs{};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Always made hidden and normal: shown (and activated) below.
    mcs.style = static_cast<DWORD>(cs.style) & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);

    HWND hWndClient = pFrame->m_hWndMDIClient;
    // Ties this object to the next window created, so that its handlers already receive WM_CREATE.
    // The hook must be set directly before the send and removed directly after it.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(::SendMessage(hWndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    // A false result means that the hook was never used, so no window was made and the object has
    // to be cleaned up here. If a window was made but refused, that has already happened, and a
    // second PostNcDestroy would be wrong.
    if (!AfxUnhookWindowCreate()) {
        // Nothing was made for this object.
        PostNcDestroy();
        return FALSE;
    }
    // Refused in WM_CREATE: the object went with its window (PostNcDestroy).
    if (hWnd == nullptr)
        return FALSE;

    if ((cs.style & WS_VISIBLE) != 0) {
        ::BringWindowToTop(hWnd);
        // Minimised is tested first and wins if both bits are set. The maximise bit was masked out
        // of the MDI style above, so it takes effect only here.
        if ((cs.style & WS_MINIMIZE) != 0)
            ShowWindow(SW_SHOWMINIMIZED);
        else if ((cs.style & WS_MAXIMIZE) != 0)
            ShowWindow(SW_SHOWMAXIMIZED);
        else
            ShowWindow(SW_SHOWNORMAL);
        // Shown means active.
        pFrame->MDIActivate(this);
        ::SendMessage(hWndClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    m_nIDHelp = nIDResource;
    // The template's menu and accelerators serve every frame of its documents.
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr) {
        // These must be in place before Create: showing the child activates it, and
        // OnUpdateFrameMenu may then need m_hMenuShared.
        m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
        m_hAccelTable = pContext->m_pNewDocTemplate->m_hAccelTable;
    }
    // The caption is the document name part of the string.
    CString strFull;
    CString strTitle;
    if (strFull.LoadString(nIDResource)) {
        // Takes the text between the first and second newline. In "Wnd\nDoc\nFile" they are at 3
        // and 7, so Mid(4, 3) gives "Doc". Without a second newline the rest of the string is
        // taken; without any, the title stays empty.
        const int first = strFull.Find('\n');
        if (first >= 0) {
            const int second = strFull.Find('\n', first + 1);
            strTitle = second >= 0 ? strFull.Mid(first + 1, second - first - 1) : strFull.Mid(first + 1);
        }
    }
    // On failure this returns at once and reads no member, as the object may already be gone.
    if (!Create(nullptr, strTitle, dwDefaultStyle | WS_CHILD, rectDefault, pParentWnd, nullptr, 0, pContext))
        return FALSE;
    if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource))) {
        SetIcon(hIcon, TRUE);
        SetIcon(hIcon, FALSE);
    }
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The context came through WM_MDICREATE's record.
    auto* lpmcs = static_cast<MDICREATESTRUCT*>(lpcs->lpCreateParams);
    // For an MDI child, lpCreateParams points to the MDICREATESTRUCT and not to the caller's own
    // value. The context is one step further, in its lParam, where Create put it.
    CCreateContext* pContext = lpmcs != nullptr ? reinterpret_cast<CCreateContext*>(lpmcs->lParam) : nullptr;
    if (m_dwCreateExStyle != 0)
        ModifyStyleEx(0, m_dwCreateExStyle, SWP_FRAMECHANGED);
    // The result goes back as the answer to WM_CREATE. A refusal makes the client return null,
    // which Create handles as its second kind of failure.
    return OnCreateHelper(lpcs, pContext);
}

// The direct parent of a child is the client, so the frame is two steps up. The result is null if
// either step fails or the outer window is not a CMDIFrameWnd object, and callers have to check
// for that.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND hWndClient = ::GetParent(m_hWnd);
    if (hWndClient == nullptr)
        return nullptr;
    CWnd* pWnd = FromHandlePermanent(::GetParent(hWndClient));
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return static_cast<CMDIFrameWnd*>(pWnd);
}

// Sent to the client so that it can update its list and activate another child. DestroyWindow
// wraps this call to keep the frame's caption steady.
void CMDIChildWnd::MDIDestroy()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The frame's caption stays as it is while the child goes, and is set
    // once afterwards.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The frame's handle and style are kept in locals because this object may be deleted along
    // with its window. Nothing after the destruction may use a member of this child.
    HWND hWndFrame = pFrame != nullptr ? pFrame->m_hWnd : nullptr;
    LONG style = 0;
    if (hWndFrame != nullptr) {
        style = ::GetWindowLong(hWndFrame, GWL_STYLE);
        ::SetWindowLong(hWndFrame, GWL_STYLE, style & ~static_cast<LONG>(FWS_ADDTOTITLE));
    }
    // Through the client, which activates the next child first.
    if (::GetParent(m_hWnd) != nullptr)
        MDIDestroy();
    else
        CFrameWnd::DestroyWindow();
    // The frame itself may have gone in the meantime, so its handle is checked before the style is
    // restored and pFrame is used.
    if (hWndFrame != nullptr && ::IsWindow(hWndFrame)) {
        ::SetWindowLong(hWndFrame, GWL_STYLE, style);
        pFrame->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

void CMDIChildWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // Remembered before showing, so that the end of the method can tell a child that has just
    // appeared from one that was already visible.
    const BOOL bVisibleThen = (GetStyle() & WS_VISIBLE) != 0;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr) {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    if (nCmdShow == -1) {
        // A maximised child before this one makes this one maximised too.
        BOOL bMaximized = FALSE;
        // Only the maximised flag is wanted here. If neither the active child nor this one is
        // maximised or minimised, -1 is passed on unchanged.
        pFrame->MDIGetActive(&bMaximized);
        const DWORD dwStyle = GetStyle();
        if (bMaximized || (dwStyle & WS_MAXIMIZE) != 0)
            nCmdShow = SW_SHOWMAXIMIZED;
        else if ((dwStyle & WS_MINIMIZE) != 0)
            nCmdShow = SW_SHOWMINIMIZED;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);

    const BOOL bVisibleNow = (GetStyle() & WS_VISIBLE) != 0;
    // Shown now: make sure it is the active child.
    if (bVisibleNow && !bVisibleThen && pFrame->MDIGetActive() != this)
        MDIActivate();
}

// Moving from child A to B calls A with FALSE and B, then B with TRUE. When the last child closes,
// pActivateWnd is null, and that is what brings back the plain title and the frame's own menu.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    CView* pActiveView = GetActiveView();
    if (!bActivate && pActiveView != nullptr)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);

    // The last child going leaves the document out of the frame's title.
    OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);

    if (bActivate && pActiveView != nullptr) {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        // The view is activated only while the main frame is the active window.
        if (pFrame != nullptr && ::GetActiveWindow() == pFrame->m_hWnd)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    }

    // Runs after the view and title steps. The bar is redrawn afterwards because changing the menu
    // does not do that by itself.
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->DrawMenuBar();
}

// The order is the given menu, then the document's own (asked only on activation), then
// m_hMenuShared.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr)
        return;
    if (hMenuAlt == nullptr && bActivate) {
        // The document's own menu first.
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuShared;

    // If an activated child has no menu at all, the last branch runs and the present bar stays.
    // That branch also serves a child losing its place to another, which installs its own menu
    // when activated.
    if (hMenuAlt != nullptr && bActivate) {
        pFrame->MDISetMenu(hMenuAlt, pFrame->GetWindowMenuPopup(hMenuAlt));
    } else if (!bActivate && pActivateWnd == nullptr) {
        // The last child goes: the frame's own menu comes back.
        pFrame->MDISetMenu(pFrame->m_hMenuDefault, pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault));
    } else {
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximised or back again: the frame's caption names the document only
    // while no child is maximised (the client adds a maximised child's).
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The frame's caption is updated whatever this child's own style is; FWS_ADDTOTITLE below
    // governs only the child's caption.
    if (pFrame != nullptr)
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    if (bAddToTitle) {
        CDocument* pDocument = GetActiveDocument();
        CString text = pDocument != nullptr ? CString(pDocument->GetTitle()) : m_strTitle;
        CString current;
        GetWindowText(current);
        // Comparing first avoids setting and redrawing an unchanged caption, as this method runs
        // on each size change of the frame's children through the frame, and on activation.
        if (current != text)
            SetWindowText(text);
    }
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    // A child has no message bar of its own, so texts go to the main frame's. Null when the child
    // is not inside an MDI frame.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame != nullptr ? pFrame->GetMessageBar() : nullptr;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // A child has no menu: its accelerators (its document's first) are
    // translated for the MDI frame, where the commands start their route.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        CMDIFrameWnd* pFrame = GetMDIFrame();
        // The frame's handle is the target, so the command enters CMDIFrameWnd::OnCommand and
        // comes back to this child through OnCmdMsg. Without a table or a frame the key is left
        // for others.
        return hAccel != nullptr && pFrame != nullptr && ::TranslateAccelerator(pFrame->m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefMDIChildProc supplies the MDI behaviour of a child, such as maximising within the client
    // and telling the client about activation.
    return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base class has refused activation, the child is not activated either.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    // A click anywhere in an inactive child activates it.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && pFrame->MDIGetActive() != this)
        MDIActivate();
    // The base class's answer is returned unchanged, so it still decides whether the click is also
    // delivered.
    return nResult;
}
