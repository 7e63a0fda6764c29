#pragma once
// What the find dialogs of the personal files and of the races share: a
// tab strip over their pages (one tab a page, shown when its tab is
// chosen), a "Menu" button that opens the working mode's pop-up for the
// dialog, and the dialog's commands from buttons and pop-ups, each run only
// while the derived dialog says it can run.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/gdi/CGdiObject.h"

// Posted to itself with the tab index when the tab strip changes.
inline constexpr UINT WM_FIND_SHOW_PAGE = 0x83E8;

class CMorvexFindDlg : public CMorvexMultipageDlg {
    DECLARE_DYNAMIC(CMorvexFindDlg)
    DECLARE_MESSAGE_MAP()

public:
    // nMenuIndex: the dialog's pop-up of the main frame's context menu.
    CMorvexFindDlg(UINT nIDTemplate, int nMenuIndex, CWnd* pParent);

    // OnOwnerCommand (command, 0) on every page with a window.
    void SendCommandToPages(int nCommand);
    // Every page's data exchange; at the first failure the page shown
    // before is shown again and the answer is FALSE.
    BOOL CheckPages();
    // Ends the dialog with the code, after CheckPages when bCheck is set
    // (the dialog ends in any case).
    void Finish(int nCode, BOOL bCheck);

    int m_nCurrentPage = -1;
    CTabCtrl m_tab;
    CButton m_menuButton;
    CBitmap m_menuBitmap;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Whether the command of the pop-ups and buttons can run now.
    virtual BOOL IsCommandEnabled(UINT) { return TRUE; }
    // Runs one of the dialog's commands; FALSE for another id.
    virtual BOOL RunCommand(UINT) { return FALSE; }
    // The pop-up at the "Menu" button's lower left corner.
    void ShowMenu();

    afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

private:
    int m_nMenuIndex;
};
