#include "platform/afx/CFrameWnd.h"

#include "platform/afx/CControlBar.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// Views are made with a border, which CView turns into a client edge.
constexpr DWORD kDefaultViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;

}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    delete[] m_phWndDisable;
    // Bars that outlive us (members of a derived frame, destroyed after this
    // body) must not reach back into a dead list.
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_pRegisteredFrame == this)
            pBar->m_pRegisteredFrame = nullptr;
        if (pBar->m_pDockSite == this)
            pBar->m_pDockSite = nullptr;
    }
    m_listControlBars.RemoveAll();
}

// ---- Control bars ----

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (pBar != nullptr && m_listControlBars.Find(pBar) == nullptr)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(::GetDlgCtrlID(pBar->m_hWnd)) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr)
        return;
    // The bar lives in its docking frame's layout, which may be a floating
    // frame rather than this one.
    CFrameWnd* pParentFrame = pBar->GetParentFrame();
    if (pParentFrame == nullptr)
        pParentFrame = this;
    pBar->DelayShow(bShow);
    if (bDelay) {
        pParentFrame->DelayRecalcLayout();
        return;
    }
    pParentFrame->RecalcLayout();
    // A floating frame shows and hides with its only bar.
    if (pParentFrame != this && (pParentFrame->GetStyle() & WS_CHILD) == 0 && pParentFrame != AfxGetMainWnd()) {
        pParentFrame->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        RecalcLayout();
    }
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

// ---- Creation ----

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    // Child frames never carry a bar; a missing menu resource means none.
    if (lpszMenuName != nullptr && (dwStyle & WS_CHILD) == 0)
        hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);

    if (lpszWindowName != nullptr)
        m_strTitle = lpszWindowName;

    // The default rectangle's corner is CW_USEDEFAULT (INT_MIN): its size
    // would overflow, and the window manager picks the place and size.
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    if (rect.left != CW_USEDEFAULT) {
        x = rect.left;
        y = rect.top;
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    // A failed creation has deleted a heap frame already (PostNcDestroy).
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, AfxSafeHwnd(pParentWnd), hMenu,
                  pContext)) {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // The bar is set here when the window manager did not take it at creation.
    if (hMenu != nullptr && ::GetMenu(m_hWnd) != hMenu)
        ::SetMenu(m_hWnd, hMenu);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    m_nIDHelp = nIDResource;

    // The title is the first part of the document string.
    CString strFull;
    if (strFull.LoadString(nIDResource)) {
        const int nl = strFull.Find('\n');
        m_strTitle = nl >= 0 ? strFull.Left(nl) : strFull;
    }

    // Keep what Create must not touch after a failure (the frame is gone then).
    const CString strTitle = m_strTitle;
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext))
        return FALSE;

    if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource))) {
        SetIcon(hIcon, TRUE);
        SetIcon(hIcon, FALSE);
    }
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));

    // Without a context nobody else sends the first update.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != nullptr)
        return FALSE;   // only once
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    }
    // The document's name comes first in the caption unless asked otherwise.
    if ((cs.style & FWS_ADDTOTITLE) != 0)
        cs.style |= FWS_PREFIXTITLE;
    // The sunken edge goes to the view when the frame makes one (CreateView).
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        if (CreateView(pContext, AFX_IDW_PANE_FIRST) == nullptr)
            return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pView = static_cast<CWnd*>(pObject);
    // A failed Create has deleted the view (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, kDefaultViewStyle, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    // One sunken edge: the view's, not the frame's as well.
    if ((pView->GetExStyle() & WS_EX_CLIENTEDGE) != 0)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

CView* CFrameWnd::FindFirstView() const
{
    // A child with the pane id whose own child has it too (a splitter's
    // first pane) wins over the child itself, as the framework looks.
    HWND hWnd = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    while (hWnd != nullptr) {
        HWND hInner = ::GetDlgItem(hWnd, AFX_IDW_PANE_FIRST);
        if (hInner == nullptr)
            break;
        hWnd = hInner;
    }
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        return static_cast<CView*>(pWnd);
    return nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    if (GetActiveView() == nullptr) {
        pView = FindFirstView();
        if (pView != nullptr)
            SetActiveView(pView, FALSE);
    }

    if (bMakeVisible) {
        // Every view hears it, hidden pages too.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        if (pDoc == nullptr) {
            CWinApp* pApp = AfxGetApp();
            if (pApp != nullptr && pApp->m_pMainWnd == this) {
                nCmdShow = pApp->m_nCmdShow;
                pApp->m_nCmdShow = -1;   // only the first time
            }
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr && ::IsWindow(pView->m_hWnd))
            pView->OnActivateView(TRUE, pView, pView);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    // Brought to the top whenever shown.
    BringWindowToTop();
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

// ---- The active view ----

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // None is active while the old one hears of it; a view that makes
    // another active from its handler wins.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (m_pViewActive != nullptr)
        return;
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

// ---- Commands ----

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it its document) first, then the
    // frame, then the application.
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccel = nullptr;
    if (CDocument* pDoc = GetActiveDocument())
        hAccel = pDoc->GetDefaultAccelerator();
    return hAccel != nullptr ? hAccel : m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != nullptr && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

// ---- Layout ----

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // The default keeps an MDI child's own bookkeeping.
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---- Activation and focus ----

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The keyboard goes on to the active view.
    if (m_pViewActive != nullptr && ::IsWindow(m_pViewActive->m_hWnd))
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    CFrameWnd* pActiveFrame = GetActiveFrame();
    if (pActiveFrame == nullptr)
        return;
    CView* pActiveView = pActiveFrame->GetActiveView();
    if (pActiveView != nullptr && ::IsWindow(pActiveView->m_hWnd))
        pActiveView->OnActivateFrame(nState, pActiveFrame);
}

// ---- Closing ----

void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;

    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // The main window: every document may refuse first.
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        // A single-document frame went with its document.
        if (pApp->m_pMainWnd == nullptr)
            return;
    }

    if (pDocument != nullptr && pDocument->m_bAutoDelete) {
        // The last frame of the document closes the document, which
        // destroys the frame and then deletes itself.
        bool bOtherFrame = false;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this) {
                bOtherFrame = true;
                break;
            }
        }
        if (!bOtherFrame) {
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // A borrowed (shared) menu is taken off so only our own goes with us.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::OnNcDestroy()
{
    // The end of the main window ends the program's message loop.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    if (pApp != nullptr && pApp->m_pActiveWnd == this)
        pApp->m_pActiveWnd = nullptr;
    CWnd::OnNcDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // The window manager may have destroyed the window's menu with it.
    if (m_hMenuDefault != nullptr && ::IsMenu(m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
    delete this;
}

// ---- Title ----

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString text;
    if ((GetStyle() & FWS_PREFIXTITLE) != 0) {
        if (lpszDocName != nullptr) {
            text += lpszDocName;
            text += " - ";
        }
        text += m_strTitle;
    } else {
        text += m_strTitle;
        if (lpszDocName != nullptr) {
            text += " - ";
            text += lpszDocName;
        }
    }
    // Unchanged text is not set again (no caption repaint).
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (hMenuAlt == nullptr) {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
        if (hMenuAlt == nullptr)
            hMenuAlt = m_hMenuDefault;
    }
    if (::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

// ---- Menus ----

void CFrameWnd::UpdateMenuCmdUI(HMENU hMenu, BOOL bDisableIfNoHndler)
{
    CCmdUI state;   // changes the menu item itself (m_pMenu is set)
    state.m_pMenu = CMenu::FromHandle(hMenu);
    state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hMenu));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = ::GetMenuItemID(hMenu, static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;   // separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A pop-up: its own items are updated in turn; its entry asks
            // the first command's handler but is never disabled for want of one.
            HMENU hSub = ::GetSubMenu(hMenu, static_cast<int>(state.m_nIndex));
            if (hSub == nullptr)
                continue;
            UpdateMenuCmdUI(hSub, bDisableIfNoHndler);
            state.m_pSubMenu = CMenu::FromHandle(hSub);
            state.m_nID = ::GetMenuItemID(hSub, 0);
            if (state.m_nID != 0 && state.m_nID != static_cast<UINT>(-1))
                state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // System commands (0xF000 up) are the window manager's.
            state.DoUpdate(this, bDisableIfNoHndler && state.m_nID < 0xF000);
        }
        // A handler may have added or removed items.
        const UINT nCount = static_cast<UINT>(::GetMenuItemCount(hMenu));
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && ::GetMenuItemID(hMenu, static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr || pPopupMenu->m_hMenu == nullptr)
        return;
    UpdateMenuCmdUI(pPopupMenu->m_hMenu, m_bAutoMenuEnable);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The closed menu (0xFFFF with no menu) brings the idle text back.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return;
    }
    // Pop-ups, separators, the system menu's commands and the MDI window
    // list have no prompt of their own: the line goes blank rather than
    // keep the last item's (and system ids would meet unrelated strings).
    const bool bPrompted = (nFlags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) == 0 && nItemID != 0 &&
                           nItemID < 0xF000;
    if (bPrompted)
        SendMessage(WM_SETMESSAGESTRING, nItemID);
    else
        SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(""));
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if ((m_nIdleFlags & idleTitle) != 0)
        OnUpdateFrameTitle(TRUE);
    if ((m_nIdleFlags & idleLayout) != 0)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    if ((m_nIdleFlags & idleMenu) != 0)
        OnUpdateFrameMenu(nullptr);
    m_nIdleFlags = 0;
    return 0;
}

// ---- Status text ----

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CWnd* pBar = GetMessageBar();
    if (pBar == nullptr)
        return 0;
    CString text;
    if (lParam != 0)
        text = reinterpret_cast<LPCTSTR>(lParam);
    else if (wParam != 0)
        GetMessageString(static_cast<UINT>(wParam), text);
    pBar->SetWindowText(text);
    return 0;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // A command's prompt is the part of its string before the tip.
    rMessage.Empty();
    if (!rMessage.LoadString(nID))
        return;
    const int nl = rMessage.Find('\n');
    if (nl >= 0)
        rMessage = rMessage.Left(nl);
}

// ---- Modal state ----

void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    // Every enabled top-level window this frame owns goes disabled with it.
    std::vector<HWND> disabled;
    for (HWND hWnd = ::GetTopWindow(nullptr); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd == m_hWnd || !::IsWindowEnabled(hWnd))
            continue;
        if (::GetWindow(hWnd, GW_OWNER) == m_hWnd) {
            ::EnableWindow(hWnd, FALSE);
            disabled.push_back(hWnd);
        }
    }
    if (::IsWindowEnabled(m_hWnd)) {
        ::EnableWindow(m_hWnd, FALSE);
        disabled.push_back(m_hWnd);
    }
    delete[] m_phWndDisable;
    m_phWndDisable = new HWND[disabled.size() + 1];
    m_nDisabled = static_cast<int>(disabled.size());
    for (int i = 0; i < m_nDisabled; ++i)
        m_phWndDisable[i] = disabled[static_cast<size_t>(i)];
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    for (int i = 0; i < m_nDisabled; ++i) {
        if (::IsWindow(m_phWndDisable[i]))
            ::EnableWindow(m_phWndDisable[i], TRUE);
    }
    delete[] m_phWndDisable;
    m_phWndDisable = nullptr;
    m_nDisabled = 0;
}
