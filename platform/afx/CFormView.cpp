#include "platform/afx/CFormView.h"

#include "platform/afx/CDocument.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// The form whose dialog window is being made on this thread.
thread_local CFormView* t_pFormInit = nullptr;

class FormInit {
public:
    explicit FormInit(CFormView* pForm) : m_previous(t_pFormInit) { t_pFormInit = pForm; }
    ~FormInit() { t_pFormInit = m_previous; }
    FormInit(const FormInit&) = delete;
    FormInit& operator=(const FormInit&) = delete;

private:
    CFormView* m_previous;
};

}  // namespace

INT_PTR CFormView::FormDlgProc(HWND hWnd, UINT, WPARAM, LPARAM)
{
    // The dialog manager's first message (before the controls exist) hands
    // the window to its form, as for a CDialog.
    if (t_pFormInit != nullptr && CWnd::FromHandlePermanent(hWnd) == nullptr) {
        CFormView* pForm = t_pFormInit;
        t_pFormInit = nullptr;
        pForm->SubclassWindow(hWnd);
    }
    // FALSE to WM_INITDIALOG as well: a new view does not take the focus.
    return FALSE;
}

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(AfxMakeIntResource(nIDTemplate)), m_nIDHelp(nIDTemplate)
{
}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

bool CFormView::FindTemplate(DialogTemplate& out) const
{
    if (m_lpszTemplateName == nullptr)
        return false;
    const void* pData = nullptr;
    std::size_t nSize = 0;
    if (!AfxFindResourceData(m_lpszTemplateName, RT_DIALOG, pData, nSize))
        return false;
    auto parsed = ParseDialogTemplate(static_cast<const unsigned char*>(pData), nSize);
    if (!parsed)
        return false;
    out = std::move(*parsed);
    return true;
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwRequestedStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    if (m_hWnd != nullptr)
        return FALSE;
    DialogTemplate dialogTemplate;
    if (pParentWnd == nullptr || !FindTemplate(dialogTemplate)) {
        // A view that cannot be made goes, as a failed CWnd::Create's does.
        PostNcDestroy();
        return FALSE;
    }

    // A child without caption or frame, shown once it is placed; the
    // border is the caller's, drawn as the sunken client edge like a view's.
    constexpr DWORD kFrameBits = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME |
                                 WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE | DS_MODALFRAME;
    dialogTemplate.style = (dialogTemplate.style & ~kFrameBits) | WS_CHILD;
    dialogTemplate.exStyle &= ~static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE);
    if ((dwRequestedStyle & WS_BORDER) != 0)
        dialogTemplate.exStyle |= WS_EX_CLIENTEDGE;
    dialogTemplate.caption.clear();

    HWND hWnd = nullptr;
    bool attached = false;
    {
        FormInit init(this);
        hWnd = ::CreateDialogIndirectParam(AfxGetResourceHandle(), &dialogTemplate, pParentWnd->m_hWnd,
                                           &CFormView::FormDlgProc, 0);
        attached = t_pFormInit != this;
    }
    if (hWnd == nullptr) {
        // Once attached, the failed window took the form with it
        // (WM_NCDESTROY, PostNcDestroy).
        if (!attached)
            PostNcDestroy();
        return FALSE;
    }
    SetDlgCtrlID(static_cast<int>(nID));
    // The dialog's WM_CREATE came before the form had its window, so the
    // view joins its document here (what CView::OnCreate does for others).
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);

    // The template's size in pixels: the client area before it is placed.
    CRect rectTemplate;
    GetClientRect(&rectTemplate);
    SetScrollSizes(MM_TEXT, rectTemplate.Size());

    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if ((dwRequestedStyle & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC*) {}

BOOL CFormView::IsDialogMessage(LPMSG lpMsg)
{
    return m_hWnd != nullptr && ::IsDialogMessage(m_hWnd, lpMsg);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The dialog keys would swallow the frames' accelerators: the frames
    // translate first.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr; pFrame = pFrame->GetParentFrame()) {
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    }
    if (::GetWindow(m_hWnd, GW_CHILD) == nullptr)
        return FALSE;   // an empty form has nothing to move between
    return IsDialogMessage(pMsg);
}

bool CFormView::SaveFocusControl()
{
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus != nullptr && ::IsChild(m_hWnd, hWndFocus)) {
        m_hWndFocus = hWndFocus;
        return true;
    }
    return false;
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // The focus already on one of the form's controls stays there.
    if (SaveFocusControl())
        return;
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnActivateFrame(UINT nState, CFrameWnd*)
{
    if (nState == WA_INACTIVE)
        SaveFocusControl();
}

void CFormView::OnSetFocus(CWnd*)
{
    if (m_hWndFocus == nullptr || !::IsWindow(m_hWndFocus) || !::IsChild(m_hWnd, m_hWndFocus)) {
        // No control remembered: the dialog's default (its first tab stop).
        m_hWndFocus = nullptr;
        Default();
        return;
    }
    ::SetFocus(m_hWndFocus);
}
