#include "controls/windows/CUPDialog.h"

#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/controls/RangeControlTypes.h"

#include <memory>

void CUPDialogProgress::SetText(const CString& strText)
{
    // The window takes the copy; a window gone already leaves it to nobody.
    auto pText = std::make_unique<CString>(strText);
    if (m_hWnd != nullptr && ::PostMessage(m_hWnd, CUPDialog::WM_UPD_TEXT, 0, reinterpret_cast<LPARAM>(pText.get())))
        pText.release();
}

void CUPDialogProgress::SetPos(int nPos)
{
    if (m_hWnd != nullptr)
        ::PostMessage(m_hWnd, CUPDialog::WM_UPD_POS, static_cast<WPARAM>(nPos), 0);
}

void CUPDialogProgress::DisableCancel()
{
    if (m_hWnd != nullptr)
        ::PostMessage(m_hWnd, CUPDialog::WM_UPD_DISABLE_CANCEL, 0, 0);
}

bool CUPDialogProgress::Wait(DWORD nMilliseconds)
{
    if (IsCancelled())
        return true;
    user::WaitOnMessageClock(m_cancelEvent, nMilliseconds);
    return IsCancelled();
}

std::atomic<int> CUPDialog::s_nRunning{0};

BEGIN_MESSAGE_MAP(CUPDialog, CDialog)
    ON_MESSAGE(WM_UPD_TEXT, &CUPDialog::OnText)
    ON_MESSAGE(WM_UPD_POS, &CUPDialog::OnPos)
    ON_MESSAGE(WM_UPD_DISABLE_CANCEL, &CUPDialog::OnDisableCancel)
    ON_MESSAGE(WM_UPD_DONE, &CUPDialog::OnDone)
END_MESSAGE_MAP()

CUPDialog::CUPDialog(CWnd* pParent, Function function, LPCTSTR lpszCaption, BOOL bAllowCancel)
    : m_function(std::move(function)), m_strCaption(lpszCaption), m_bAllowCancel(bAllowCancel)
{
    m_pParentWnd = pParent;
}

CUPDialog::~CUPDialog()
{
    m_progress.m_bCancelled = true;
    m_progress.m_cancelEvent.SetEvent();
    Join();
}

void CUPDialog::Join()
{
    if (m_worker.joinable())
        m_worker.join();
    if (m_bCounted) {
        m_bCounted = false;
        --s_nRunning;
    }
}

INT_PTR CUPDialog::DoModal()
{
    DialogTemplate dialog;
    dialog.style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_VISIBLE;
    dialog.cx = 220;
    dialog.cy = 66;
    dialog.caption = m_strCaption.GetString();
    dialog.hasFont = true;
    dialog.font.face = "MS Sans Serif";
    DialogItem text;
    text.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    text.x = 7;
    text.y = 7;
    text.cx = 206;
    text.cy = 18;
    text.id = IDC_UPD_TEXT;
    text.className = "STATIC";
    DialogItem bar;
    bar.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    bar.x = 7;
    bar.y = 27;
    bar.cx = 206;
    bar.cy = 10;
    bar.id = IDC_UPD_BAR;
    bar.className = "msctls_progress32";
    DialogItem cancel;
    cancel.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    cancel.x = 82;
    cancel.y = 44;
    cancel.cx = 56;
    cancel.cy = 14;
    cancel.id = IDCANCEL;
    cancel.className = "BUTTON";
    cancel.text = "Cancel";
    dialog.items = {text, bar, cancel};
    if (!InitModalIndirect(dialog, m_pParentWnd))
        return -1;
    const INT_PTR nResult = CDialog::DoModal();
    // A window that could not be made never started the worker.
    Join();
    return nResult;
}

BOOL CUPDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pBar = GetDlgItem(IDC_UPD_BAR))
        pBar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->EnableWindow(m_bAllowCancel);
    m_progress.m_hWnd = GetSafeHwnd();
    const HWND hWnd = GetSafeHwnd();
    ++s_nRunning;
    m_bCounted = true;
    m_worker = std::thread([this, hWnd] {
        bool bResult = false;
        try {
            bResult = m_function(m_progress);
        } catch (...) {
            bResult = false;
        }
        // The last message of the worker: everything it posted comes first.
        ::PostMessage(hWnd, WM_UPD_DONE, bResult ? 1 : 0, 0);
    });
    return TRUE;
}

void CUPDialog::OnCancel()
{
    if (!IsCancelEnabled())
        return;
    m_progress.m_bCancelled = true;
    m_progress.m_cancelEvent.SetEvent();
}

BOOL CUPDialog::IsCancelEnabled() const
{
    const CWnd* pCancel = GetDlgItem(IDCANCEL);
    return pCancel != nullptr && pCancel->IsWindowEnabled();
}

LRESULT CUPDialog::OnText(WPARAM, LPARAM lParam)
{
    std::unique_ptr<CString> pText(reinterpret_cast<CString*>(lParam));
    if (pText) {
        m_strText = *pText;
        SetDlgItemText(IDC_UPD_TEXT, m_strText);
    }
    return 0;
}

LRESULT CUPDialog::OnPos(WPARAM wParam, LPARAM)
{
    m_nPos = static_cast<int>(wParam);
    if (CWnd* pBar = GetDlgItem(IDC_UPD_BAR))
        pBar->SendMessage(PBM_SETPOS, wParam, 0);
    return 0;
}

LRESULT CUPDialog::OnDisableCancel(WPARAM, LPARAM)
{
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->EnableWindow(FALSE);
    return 0;
}

LRESULT CUPDialog::OnDone(WPARAM wParam, LPARAM)
{
    Join();
    EndDialog(wParam != 0 ? IDOK : IDCANCEL);
    return 0;
}
