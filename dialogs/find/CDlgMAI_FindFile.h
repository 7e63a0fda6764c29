#pragma once
// The find dialog of the personal files: a page by name and a page by
// date over the personals database. Its buttons and menus act on the shown
// page (CMAI_FindFileSubDlg's actions) or run the main frame's database
// commands and refill both pages. Ended with IDOK, its result list holds
// the paths to open.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "dialogs/find/CDlgMAI_FindFileDate.h"
#include "dialogs/find/CDlgMAI_FindFileName.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/base/CString.h"

#include <functional>
#include <vector>

// Posted to itself with the tab index when the tab strip changes.
inline constexpr UINT WM_FIND_SHOW_PAGE = 0x83E8;

class CDlgMAI_FindFile : public CMorvexMultipageDlg {
    DECLARE_DYNAMIC(CDlgMAI_FindFile)
    DECLARE_MESSAGE_MAP()

public:
    // nFileKind 16: personal files.
    CDlgMAI_FindFile(int nFileKind, CWnd* pParent);
    ~CDlgMAI_FindFile() override;

    INT_PTR DoModal() override;

    // OnOwnerCommand (command, 0) on every page with a window.
    void SendCommandToPages(int nCommand);
    // Ends the dialog with the code, after CheckPages when bCheck is set
    // (the dialog ends in any case).
    void Finish(int nCode, BOOL bCheck);
    // Every page's data exchange; at the first failure that page is shown
    // again and the answer is FALSE.
    BOOL CheckPages();

    int GetFileKind() const { return m_nFileKind; }
    // The [FLs] file-type key of the kind ("FILETYPE_PFL").
    CString GetFileTypeKey() const;
    CMAI_FindFileSubDlg* CurrentFindPage() const;

    // The paths the pages collected: what IDOK hands the caller.
    std::vector<CString> m_results;
    CString m_strExportFolder;
    int m_nCurrentPage = -1;
    // The web-service dialog of the shell (upload 1, export 2); the
    // TrainingPeaks actions do nothing after their checks without it.
    std::function<void(int, const std::vector<CString>&)> m_runTrainingPeaks;

    CDlgMAI_FindFileName m_namePage;
    CDlgMAI_FindFileDate m_datePage;
    CTabCtrl m_tab;
    CButton m_menuButton;
    CBitmap m_menuBitmap;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    // Whether the command of the pop-ups and buttons can run now.
    BOOL IsCommandEnabled(UINT nId);
    // Runs one of the dialog's commands; FALSE for another id.
    BOOL RunCommand(UINT nId);
    void ShowMenu();

private:
    int m_nFileKind;
};
