#pragma once
// CFileDialog: the open and save dialogs. The running display's chooser is
// asked first (GTK's on the GTK display); without one (the headless
// display) or when it declines, the dialog shows its own window, built
// from a template made in code: a look-in combo with the folder and its
// parents, an "Up" button, the folders and then the files that match the
// chosen filter, the file-name edit, the file-type combo and Open/Save and
// Cancel. Patterns match without letter case, as on Windows.

#include "platform/afx/CDialog.h"

#include <string>
#include <vector>

// ---- Flags of OPENFILENAME (values as Windows) ----
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    LPCTSTR lpstrFilter = nullptr;     // "text\0patterns\0...\0\0"
    LPTSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 1;            // 1-based
    LPTSTR lpstrFile = nullptr;        // in: the initial name; out: the choice
    DWORD nMaxFile = 0;
    LPTSTR lpstrFileTitle = nullptr;   // out: the chosen file's name
    DWORD nMaxFileTitle = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;              // of the name in lpstrFile
    WORD nFileExtension = 0;           // of the extension (after the dot); 0 when none
    LPCTSTR lpstrDefExt = nullptr;     // without the dot
    LPARAM lCustData = 0;
};
using OPENFILENAMEA = OPENFILENAME;
using LPOPENFILENAME = OPENFILENAME*;

// Ids of the dialog's own controls (the numbers Windows gives them).
inline constexpr UINT AFX_IDC_FILE_READONLY = 0x0410;   // chx1
inline constexpr UINT AFX_IDC_FILE_LIST = 0x0460;       // lst1
inline constexpr UINT AFX_IDC_FILE_TYPES = 0x0470;      // cmb1
inline constexpr UINT AFX_IDC_FILE_LOOKIN = 0x0471;     // cmb2
inline constexpr UINT AFX_IDC_FILE_NAME = 0x0480;       // edt1
inline constexpr UINT AFX_IDC_FILE_UP = 0x04A0;

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
    DECLARE_MESSAGE_MAP()
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK with the choice in m_ofn.lpstrFile, else IDCANCEL (also when
    // the names do not fit in nMaxFile, as Windows).
    INT_PTR DoModal() override;

    // The chosen path (with several files chosen: the folder).
    CString GetPathName() const;
    CString GetFileName() const;
    // Without the dot.
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder shown (while open) or chosen from.
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // The chosen paths one by one; null after the last.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAME m_ofn;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // TRUE refuses the chosen name and keeps the dialog open (as MFC).
    virtual BOOL OnFileNameOK();
    virtual void OnFolderChange();
    virtual void OnTypeChange();

    afx_msg void OnListSelChange();
    afx_msg void OnListDblClk();
    afx_msg void OnLookInChange();
    afx_msg void OnTypesChange();
    afx_msg void OnUp();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    std::string m_strFilter;            // m_ofn.lpstrFilter points here
    TCHAR m_szFileName[MAX_PATH]{};     // m_ofn.lpstrFile unless the caller gives its own
    TCHAR m_szFileTitle[MAX_PATH]{};

private:
    struct Filter {
        CString text;
        CString patterns;
    };
    std::vector<Filter> ParseFilters() const;
    CString CurrentPatterns() const;
    int CurrentFilterIndex() const;   // 0-based
    CString Title() const;

    void EnterFolder(const CString& folder);
    void FillLookIn();
    void FillList();
    // Splits the edit's text into names ("a" "b" for several).
    std::vector<CString> NamesInEdit() const;
    // The name with the default extension when it has none and the
    // filter allows it.
    CString WithDefaultExtension(const CString& path) const;
    // Checks one chosen path as the flags ask; FALSE keeps the dialog open.
    BOOL ValidatePath(const CString& path);
    // Writes the choice into m_ofn; FALSE when it does not fit.
    BOOL StoreResult(const CString& folder, const std::vector<CString>& names);
    INT_PTR RunNative();

    CString m_folder;                   // the folder shown, a system path
    CString m_wildcardOverride;         // a pattern typed into the name edit
    std::vector<Filter> m_filters;
    bool m_resultTooSmall = false;
};
