#pragma once
// The race find dialog: a page by name and a page by date over the race
// index ([RFLs]). Its buttons, keys and menus act on the shown page
// (CRFL_FindSubDlg's actions) or run the main frame's race-index commands
// and refill both pages. Ended with IDOK, its file list holds the full
// paths of the race files called, each of which passed its check.

#include "dialogs/find/CMorvexFindDlg.h"
#include "dialogs/races/CDlgRFL_FindDate.h"
#include "dialogs/races/CDlgRFL_FindName.h"
#include "platform/base/CString.h"

#include <vector>

class CDlgRFL_Find : public CMorvexFindDlg {
    DECLARE_DYNAMIC(CDlgRFL_Find)

public:
    explicit CDlgRFL_Find(CWnd* pParent = nullptr);
    ~CDlgRFL_Find() override;

    INT_PTR DoModal() override;

    CRFL_FindSubDlg* CurrentFindPage() const;

    // The full paths the pages collected: the called files, or the work
    // list of an export or compaction.
    std::vector<CString> m_files;
    // Handed to the pages' export.
    CString m_strExportFolder;

    CDlgRFL_FindName m_namePage;
    CDlgRFL_FindDate m_datePage;
    BOOL IsCommandEnabled(UINT nId) override;
    BOOL RunCommand(UINT nId) override;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
};
