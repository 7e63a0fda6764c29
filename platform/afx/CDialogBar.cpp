#include "platform/afx/CDialogBar.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// The object as T when it is one (null otherwise).
template <class T>
T* KindOf(CObject* pObject, const CRuntimeClass* pClass)
{
    return pObject != nullptr && pObject->IsKindOf(pClass) ? static_cast<T*>(pObject) : nullptr;
}
#define KIND_OF(T, p) KindOf<T>((p), RUNTIME_CLASS(T))

// The bar whose dialog window is being made on this thread.
thread_local CDialogBar* t_pBarInit = nullptr;

INT_PTR BarDlgProc(HWND hWnd, UINT, WPARAM, LPARAM)
{
    // The first message attaches the new window to its bar, so the bar's
    // map sees WM_CREATE's successors, the controls' WM_PARENTNOTIFY and
    // WM_INITDIALOG.
    if (t_pBarInit != nullptr && CWnd::FromHandlePermanent(hWnd) == nullptr) {
        CDialogBar* pBar = t_pBarInit;
        t_pBarInit = nullptr;
        pBar->SubclassWindow(hWnd);
    }
    return FALSE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
    ON_MESSAGE(WM_INITDIALOG, &CDialogBar::HandleInitDialog)
END_MESSAGE_MAP()

CDialogBar::CDialogBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CDialogBar::~CDialogBar()
{
    DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    const void* pData = nullptr;
    std::size_t nSize = 0;
    if (!AfxFindResourceData(lpszTemplateName, RT_DIALOG, pData, nSize))
        return FALSE;
    auto parsed = ParseDialogTemplate(static_cast<const unsigned char*>(pData), nSize);
    if (!parsed)
        return FALSE;
    return CreateIndirect(pParentWnd, *parsed, nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, AfxMakeIntResource(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::CreateIndirect(CWnd* pParentWnd, const DialogTemplate& dialogTemplate, UINT nStyle, UINT nID)
{
    if (m_hWnd != nullptr || pParentWnd == nullptr)
        return FALSE;
    m_dwStyle = nStyle & CBRS_ALL;

    // A child of the frame, whatever the template says; visible as nStyle asks.
    DialogTemplate tmpl = dialogTemplate;
    tmpl.style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME | WS_VISIBLE |
                    WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME);
    tmpl.style |= WS_CHILD | WS_CLIPSIBLINGS | (nStyle & WS_VISIBLE);
    tmpl.exStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE);
    tmpl.exStyle |= WS_EX_CONTROLPARENT;
    tmpl.caption.clear();

    t_pBarInit = this;
    HWND hWnd = ::CreateDialogIndirectParam(AfxGetResourceHandle(), &tmpl, pParentWnd->m_hWnd, &BarDlgProc, 0);
    t_pBarInit = nullptr;
    if (hWnd == nullptr || hWnd != m_hWnd)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_ID, static_cast<LONG>(nID));

    // The bar takes the template's size (dialog units) in every layout.
    CRect rect(0, 0, 0, 0);
    ::GetWindowRect(m_hWnd, &rect);
    m_sizeDefault = rect.Size();

    // What the bar base does at WM_CREATE, which came before the subclass.
    if (CFrameWnd* pFrame = KIND_OF(CFrameWnd, pParentWnd)) {
        if (m_pRegisteredFrame == nullptr) {
            m_pDockSite = pFrame;
            pFrame->AddControlBar(this);
            m_pRegisteredFrame = pFrame;
        }
    }
    SetOwner(pParentWnd);
    return TRUE;
}

LRESULT CDialogBar::HandleInitDialog(WPARAM, LPARAM)
{
    // The controls keep their values; no focus is taken from the frame's view.
    Default();
    return FALSE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = m_sizeDefault;
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg)
{
    // Tab, arrows and mnemonics among the bar's own controls; a key for a
    // window outside the bar is not ours.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        // Accelerators of the frame come first, as they would without the bar.
        if (CControlBar::PreTranslateMessage(pMsg))
            return TRUE;
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_CHAR ||
             pMsg->message == WM_SYSCHAR) &&
            ::IsDialogMessage(m_hWnd, pMsg))
            return TRUE;
        return FALSE;
    }
    return CControlBar::PreTranslateMessage(pMsg);
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The bar's own map first (a derived bar's handlers), then the owner.
    if (CControlBar::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner != this && pOwner->m_hWnd != nullptr) {
        pOwner->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CDialogBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CControlBar::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner != this && pOwner->m_hWnd != nullptr) {
        *pResult = pOwner->SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}
