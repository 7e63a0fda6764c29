#include "controls/dialogbase/CMorvexDialog.h"

#include "platform/afx/CNewMenu.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

UINT QueryCancelAutoPlayMessage = 0;

IMPLEMENT_DYNCREATE(CMorvexDialog, CDialog)

BEGIN_MESSAGE_MAP(CMorvexDialog, CDialog)
    ON_WM_DESTROY()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// A dialog's Menu button opens the main frame's kit menu with the dialog as
// its owner: the kit measures and draws its items, or the pop-up is blank.
void CMorvexDialog::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType == ODT_MENU && CNewMenu::OnMeasureItem(lpMeasureItemStruct))
        return;
    CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CMorvexDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU && CNewMenu::OnDrawItem(lpDrawItemStruct))
        return;
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

CMorvexDialog::CMorvexDialog(UINT nIDTemplate, CWnd* pParentWnd, BOOL bBroadcastOnDestroy)
    : CDialog(nIDTemplate, pParentWnd), m_nTemplateId(nIDTemplate), m_bBroadcastOnDestroy(bBroadcastOnDestroy)
{
}

CMorvexDialog::~CMorvexDialog()
{
    // The window may outlive OnDestroy's reach (the base destructor destroys
    // it after our part is gone); the broadcast must not keep a dead pointer.
    RemoveBroadcastDialog(this);
}

void CMorvexDialog::SetModified(BOOL bModified)
{
    m_bModified = bModified;
    UpdateControls();
}

LRESULT CMorvexDialog::OnCreateHook(LPARAM)
{
    return Default();
}

void CMorvexDialog::OnBroadcast(int, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
}

BOOL CMorvexDialog::ApplyPlacement()
{
    if (m_bCentreOverOwner) {
        m_bIsMaximized = FALSE;
        CenterWindow();
        GetWindowRect(&m_rcPlaced);
        return TRUE;
    }
    return PlaceWindow(m_bMaximize, m_nHorzMode, m_nVertMode, m_rcRequested);
}

namespace {

// One axis of the placement: spans the area when the request does not fit,
// else centred (mode 2) or at the requested offsets from the area's start.
void PlaceAxis(int nAreaLow, int nAreaHigh, int nMode, int nReqLow, int nReqHigh, LONG& nLow, LONG& nHigh)
{
    const int nArea = nAreaHigh - nAreaLow;
    const int nSize = nReqHigh - nReqLow;
    if (nSize >= nArea) {
        nLow = nAreaLow;
        nHigh = nAreaHigh;
    } else if (nMode == 2) {
        nLow = nAreaLow + (nArea - nSize) / 2;
        nHigh = nLow + nSize;
    } else {
        nLow = nAreaLow + nReqLow;
        nHigh = nAreaLow + nReqHigh;
    }
}

}  // namespace

BOOL CMorvexDialog::PlaceWindow(bool bMaximize, int nHorzMode, int nVertMode, const RECT& rect)
{
    RECT rcArea = {};
    ::GetWindowRect(::GetDesktopWindow(), &rcArea);
    rcArea.left += 2;
    rcArea.top += 2;
    rcArea.right -= 2;
    rcArea.bottom -= 2;

    RECT rcWindow = {};
    if (bMaximize) {
        rcWindow = rcArea;
        m_rcDesktop = rcArea;
        m_bIsMaximized = TRUE;
    } else {
        m_bIsMaximized = FALSE;
        PlaceAxis(rcArea.left, rcArea.right, nHorzMode, rect.left, rect.right, rcWindow.left, rcWindow.right);
        PlaceAxis(rcArea.top, rcArea.bottom, nVertMode, rect.top, rect.bottom, rcWindow.top, rcWindow.bottom);
    }
    m_rcPlaced = rcWindow;
    return SetWindowPos(nullptr, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left,
                        rcWindow.bottom - rcWindow.top, SWP_NOZORDER);
}

void CMorvexDialog::SetMaximized(bool bMaximize)
{
    m_bCentreOverOwner = false;
    m_bMaximize = bMaximize;
    m_bPlacementRequested = true;
}

void CMorvexDialog::SetHorzMode(int nMode)
{
    m_bCentreOverOwner = false;
    m_nHorzMode = nMode;
    m_bPlacementRequested = true;
}

void CMorvexDialog::SetVertMode(int nMode)
{
    m_bCentreOverOwner = false;
    m_nVertMode = nMode;
    m_bPlacementRequested = true;
}

void CMorvexDialog::SetRect(int x, int y, int nWidth, int nHeight)
{
    SetRect(RECT{x, y, x + nWidth, y + nHeight});
}

void CMorvexDialog::SetRect(const RECT& rect)
{
    m_bCentreOverOwner = false;
    m_rcRequested = rect;
    m_nHorzMode = 1;
    m_nVertMode = 1;
    m_bPlacementRequested = true;
}

void CMorvexDialog::SetPosition(int x, int y)
{
    m_bCentreOverOwner = false;
    m_rcRequested.left = x;
    m_rcRequested.top = y;
    m_nHorzMode = 1;
    m_nVertMode = 1;
    m_bPlacementRequested = true;
}

void CMorvexDialog::SetSize(int nWidth, int nHeight)
{
    m_bCentreOverOwner = false;
    m_rcRequested.right = m_rcRequested.left + nWidth;
    m_rcRequested.bottom = m_rcRequested.top + nHeight;
    m_bPlacementRequested = true;
}

void CMorvexDialog::SetCentredOverOwner()
{
    m_bCentreOverOwner = true;
    m_bPlacementRequested = true;
}

BOOL CMorvexDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddBroadcastDialog(this);
    QueryCancelAutoPlayMessage = ::RegisterWindowMessage("QueryCancelAutoPlay");
    // Hidden while it moves, so it never shows at the template's place first.
    if (m_bPlacementRequested) {
        ShowWindow(SW_HIDE);
        ApplyPlacement();
    }
    AfterPlacement();
    if (m_bPlacementRequested)
        ShowWindow(m_bIsMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    return TRUE;
}

void CMorvexDialog::OnDestroy()
{
    CDialog::OnDestroy();
    RemoveBroadcastDialog(this);
    if (m_bBroadcastOnDestroy)
        BroadcastUpdate(TRUE, -1, -1, UPD_SETUP_CHANGED);
}

LRESULT CMorvexDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE && !m_bMovable)
        return 0;
    if (QueryCancelAutoPlayMessage != 0 && message == QueryCancelAutoPlayMessage) {
        // Keeps AutoPlay from starting for a medium inserted while we are in front.
        ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, 1);
        return 1;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CMorvexDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        CWnd* pOk = GetDlgItem(IDOK);
        const bool bOkEnabled = pOk != nullptr && pOk->IsWindowEnabled();
        if (pMsg->wParam == VK_RETURN) {
            // Consumed even when nothing runs: Enter never reaches a control.
            if (bOkEnabled)
                OnOK();
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE) {
            CWnd* pCancel = GetDlgItem(IDCANCEL);
            if (pCancel != nullptr) {
                if (pCancel->IsWindowEnabled()) {
                    OnCancel();
                    return TRUE;
                }
            } else if (bOkEnabled) {
                OnOK();
                return TRUE;
            }
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}
