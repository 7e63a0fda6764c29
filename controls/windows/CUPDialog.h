#pragma once
// The progress window of long steps: a text, a bar and "Cancel" over a
// caller's function that runs on a worker thread. The window ends when the
// function returns: IDOK when it answered true, IDCANCEL otherwise. The
// function never touches the window: it reports through its
// CUPDialogProgress, which only posts to the window, and it asks that
// object whether Cancel was pressed (Cancel only raises the flag; the
// function decides when to stop).

#include "platform/afx/CDialog.h"
#include "platform/base/CSyncObject.h"

#include <atomic>
#include <functional>
#include <thread>

class CUPDialog;

// What the worker's function gets. Safe to use from the worker thread.
class CUPDialogProgress {
public:
    void SetText(const CString& strText);
    // 0..100.
    void SetPos(int nPos);
    void DisableCancel();
    bool IsCancelled() const { return m_bCancelled.load(); }
    // Waits the milliseconds on the message clock (so tests step it);
    // true when Cancel was pressed meanwhile.
    bool Wait(DWORD nMilliseconds);

private:
    friend class CUPDialog;
    HWND m_hWnd = nullptr;
    std::atomic<bool> m_bCancelled{false};
    CEvent m_cancelEvent{FALSE, TRUE};
};

class CUPDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    using Function = std::function<bool(CUPDialogProgress&)>;

    enum : UINT {
        WM_UPD_TEXT = WM_USER + 0x310,
        WM_UPD_POS,
        WM_UPD_DISABLE_CANCEL,
        WM_UPD_DONE,
    };
    enum : UINT { IDC_UPD_TEXT = 1001, IDC_UPD_BAR = 1002 };

    CUPDialog(CWnd* pParent, Function function, LPCTSTR lpszCaption = "Please Wait..", BOOL bAllowCancel = TRUE);
    ~CUPDialog() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    CString GetText() const { return m_strText; }
    int GetPos() const { return m_nPos; }
    BOOL IsCancelEnabled() const;
    bool IsCancelled() const { return m_progress.IsCancelled(); }
    // The windows whose workers run now (a test steps the message clock
    // for them).
    static int RunningCount() { return s_nRunning.load(); }

protected:
    afx_msg LRESULT OnText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPos(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDisableCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDone(WPARAM wParam, LPARAM lParam);

private:
    void Join();

    Function m_function;
    CString m_strCaption;
    BOOL m_bAllowCancel = TRUE;
    CUPDialogProgress m_progress;
    std::thread m_worker;
    CString m_strText;
    int m_nPos = 0;
    bool m_bCounted = false;
    static std::atomic<int> s_nRunning;
};
