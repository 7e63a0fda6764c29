/*
 * Makes modal and modeless dialogs from templates and ties each window to its CDialog. DoModal and
 * CreateIndirect put the object in a thread-local slot before they ask the dialog manager for a
 * window; AfxDlgProc takes it out on the first message and subclasses the window. WM_INITDIALOG
 * then reaches HandleInitDialog through the message map, which runs OnInitDialog and may centre
 * the dialog. UpdateData loads the controls there and saves them in OnOK.
 */
#include "platform/afx/CDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

namespace {

// The CDialog whose window is being made on this thread.
thread_local CDialog* t_pDialogInit = nullptr;

// Clears the hand-over whatever happens during creation.
class DialogInit {
public:
    // For a dialog opened from another's OnInitDialog, m_previous is null, because AfxDlgProc has
    // already emptied the slot. If creation fails before a first message, the destructor is what
    // takes the object out again.
    explicit DialogInit(CDialog* pDialog) : m_previous(t_pDialogInit) { t_pDialogInit = pDialog; }
    ~DialogInit() { t_pDialogInit = m_previous; }
    DialogInit(const DialogInit&) = delete;
    DialogInit& operator=(const DialogInit&) = delete;

private:
    CDialog* m_previous;
};

}  // namespace

INT_PTR AfxDlgProc(HWND hWnd, UINT, WPARAM, LPARAM)
{
    // The first message of a new dialog (the manager's WM_SETFONT, before
    // the controls and WM_INITDIALOG) attaches it to its CDialog.
    if (t_pDialogInit != nullptr && CWnd::FromHandlePermanent(hWnd) == nullptr) {
        // The slot is emptied before subclassing so that no later message or window can claim the
        // same object.
        CDialog* pDialog = t_pDialogInit;
        t_pDialogInit = nullptr;
        pDialog->SubclassWindow(hWnd);
    }
    return FALSE;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(AfxMakeIntResource(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

bool CDialog::FindTemplate(DialogTemplate& out) const
{
    if (m_hasIndirect) {
        out = m_indirect;
        return true;
    }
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

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // Otherwise FindTemplate would return a template left by InitModalIndirect and ignore the
    // name.
    m_hasIndirect = false;
    DialogTemplate dialogTemplate;
    if (!FindTemplate(dialogTemplate))
        return FALSE;
    return CreateIndirect(dialogTemplate, pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    return Create(AfxMakeIntResource(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return FALSE;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    DialogInit init(this);
    HWND hWnd = ::CreateDialogIndirectParam(AfxGetResourceHandle(), &dialogTemplate, AfxSafeHwnd(m_pParentWnd),
                                            &AfxDlgProc, 0);
    // m_hWnd is set through AfxDlgProc, not here, so the comparison proves that the new window was
    // attached to this object and still is after OnInitDialog.
    return hWnd != nullptr && hWnd == m_hWnd;
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    m_indirect = dialogTemplate;
    m_hasIndirect = true;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::GetModalOwner() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->GetSafeHwnd();
    CWnd* pMain = AfxGetMainWnd();
    // The dialog may itself be the main window, which cannot own itself; it then opens without an
    // owner.
    return pMain != nullptr && pMain != this ? pMain->GetSafeHwnd() : nullptr;
}

INT_PTR CDialog::DoModal()
{
    DialogTemplate dialogTemplate;
    if (m_hWnd != nullptr || !FindTemplate(dialogTemplate))
        return -1;
    DialogInit init(this);
    return ::DialogBoxIndirectParam(AfxGetResourceHandle(), &dialogTemplate, GetModalOwner(), &AfxDlgProc, 0);
}

void CDialog::EndDialog(int nResult)
{
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    CRect before;
    GetWindowRect(&before);
    const DWORD styleBefore = GetStyle();
    const BOOL bResult = OnInitDialog();
    // A top-level dialog that did not place itself opens centred over its
    // owner rather than at the template's offset from the owner's corner.
    if (m_hWnd == nullptr)
        return bResult;
    CRect after;
    GetWindowRect(&after);
    // Both style checks must find the window hidden and not a child, and its corner must not have
    // moved. An OnInitDialog that only resizes a dialog at (100, 100) still gets it centred; one
    // that moves it to (0, 0) keeps that place.
    if ((styleBefore & (WS_CHILD | WS_VISIBLE)) == 0 && (GetStyle() & (WS_CHILD | WS_VISIBLE)) == 0 &&
        after.TopLeft() == before.TopLeft())
        CenterWindow();
    return bResult;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // UpdateData is not called, so edits still in the controls do not reach the members.
    EndDialog(IDCANCEL);
}

BOOL CDialog::IsDialogMessage(LPMSG lpMsg)
{
    return m_hWnd != nullptr && ::IsDialogMessage(m_hWnd, lpMsg);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keys are offered to the dialog manager before the base class. TRUE means the message has
    // been dealt with and must not be dispatched again.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && IsDialogMessage(pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != nullptr)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::NextDlgCtrl() const
{
    // With a last argument of 0, the one before it is a direction, 0 for next and 1 for previous;
    // GotoDlgCtrl passes 1 to mark it as a window handle.
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}
