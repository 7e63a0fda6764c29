#pragma once
// The race find dialog: a page by name and a page by date over the race
// index ([RFLs]). Its buttons, keys and menus act on the shown page
// (CRFL_FindSubDlg's actions) or run the main frame's race-index commands
// and refill both pages. Ended with IDOK, its file list holds the full
// paths of the race files called, each of which passed its check.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "dialogs/races/CDlgRFL_FindDate.h"
#include "dialogs/races/CDlgRFL_FindName.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/base/CString.h"
#include "platform/gdi/CGdiObject.h"

#include <vector>

class CDlgRFL_Find : public CMorvexMultipageDlg {
    DECLARE_DYNAMIC(CDlgRFL_Find)
    DECLARE_MESSAGE_MAP()

public:
    // Posted to itself with the tab index when the tab strip changes.
    static constexpr UINT WM_RFL_FIND_SHOW_PAGE = 0x83E8;

    explicit CDlgRFL_Find(CWnd* pParent = nullptr);
    ~CDlgRFL_Find() override;

    INT_PTR DoModal() override;

    // Every created page reads its rows again.
    void SendCommandToPages(int nCommand);
    // Every created page reads its dialog data, then the dialog ends.
    void Finish(int nCode);
    CRFL_FindSubDlg* CurrentFindPage() const;

    // The full paths the pages collected: the called files, or the work
    // list of an export or compaction.
    std::vector<CString> m_files;
    // Handed to the pages' export.
    CString m_strExportFolder;
    int m_nCurrentPage = 0;

    CDlgRFL_FindName m_namePage;
    CDlgRFL_FindDate m_datePage;
    CTabCtrl m_tab;
    CButton m_menuButton;
    CBitmap m_menuBitmap;

    // Whether a command of the buttons and menus can run now; runs one
    // (FALSE for an id that is not the dialog's).
    BOOL IsCommandEnabled(UINT nId);
    BOOL RunCommand(UINT nId);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

private:
    void ShowMenu();
};
