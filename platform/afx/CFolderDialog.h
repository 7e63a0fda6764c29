#pragma once
// CFolderDialog: picks a folder, as the shell's folder browser does. The
// running display's chooser is asked first; without one (the headless
// display) or when it declines, the dialog shows its own window: the
// folder shown with its parents in a combo, an "Up" button, the folder's
// sub-folders in a list (a double click enters one) and OK/Cancel. OK
// chooses the sub-folder selected in the list, else the folder shown.

#include "platform/afx/CDialog.h"

inline constexpr UINT AFX_IDC_FOLDER_TITLE = 0x3742;
inline constexpr UINT AFX_IDC_FOLDER_LOOKIN = 0x0471;
inline constexpr UINT AFX_IDC_FOLDER_UP = 0x04A0;
inline constexpr UINT AFX_IDC_FOLDER_LIST = 0x0460;
inline constexpr UINT AFX_IDC_FOLDER_PATH = 0x0480;

class CFolderDialog : public CDialog {
    DECLARE_DYNAMIC(CFolderDialog)
    DECLARE_MESSAGE_MAP()
public:
    explicit CFolderDialog(LPCTSTR lpszTitle = nullptr, LPCTSTR lpszStartFolder = nullptr,
                           CWnd* pParentWnd = nullptr);

    // IDOK with the folder in GetFolderPath, else IDCANCEL.
    INT_PTR DoModal() override;
    // The chosen folder, a system path; while open, the folder shown.
    CString GetFolderPath() const { return m_folder; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnListSelChange();
    afx_msg void OnListDblClk();
    afx_msg void OnLookInChange();
    afx_msg void OnUp();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

private:
    void EnterFolder(const CString& folder);
    CString SelectedSubfolder() const;

    CString m_title;
    CString m_folder;   // the folder shown, then the choice
};
