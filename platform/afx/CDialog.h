#pragma once
// CDialog: a dialog made from a template, modal (DoModal) or modeless
// (Create). The dialog window is subclassed by its CDialog before
// WM_INITDIALOG, so the message maps see every message from then on; what
// they leave goes to the dialog manager's DefDlgProc.

#include "platform/afx/CWnd.h"
#include "platform/base/ResourceFormats.h"
#include "platform/user/DialogManager.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    using CWnd::Create;
    // Modeless, from the resource template; destroy it with DestroyWindow.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Modeless, from a template in memory.
    virtual BOOL CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    // DoModal takes this template in place of the resource one.
    BOOL InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);

    // IDOK, IDCANCEL or the EndDialog value; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Loads the controls (UpdateData(FALSE)); TRUE puts the focus on the
    // first tab stop.
    virtual BOOL OnInitDialog();
    // Saves the controls and ends with IDOK; a refused value keeps it open.
    virtual void OnOK();
    virtual void OnCancel();

    // Dialog keys (Tab, arrows, Enter, Esc, mnemonics) for this dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDialogMessage(LPMSG lpMsg);

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    // LOWORD the id, HIWORD DC_HASDEFID; 0 when there is no default button.
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The owner DoModal disables: the parent given, else the main window.
    HWND GetModalOwner() const;

private:
    bool FindTemplate(DialogTemplate& out) const;

    DialogTemplate m_indirect;
    bool m_hasIndirect = false;
};

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr)
        : CDialog(lpszTemplateName, pParentWnd) {}
};

// The dialog procedure of framework dialogs: hands the new dialog window to
// the CDialog being created.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
