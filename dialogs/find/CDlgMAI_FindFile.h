#pragma once
// The find dialog of the personal files: a page by name and a page by
// date over the personals database. Its buttons and menus act on the shown
// page (CMAI_FindFileSubDlg's actions) or run the main frame's database
// commands and refill both pages. Ended with IDOK, its result list holds
// the paths to open.

#include "dialogs/find/CDlgMAI_FindFileDate.h"
#include "dialogs/find/CDlgMAI_FindFileName.h"
#include "dialogs/find/CMorvexFindDlg.h"
#include "platform/base/CString.h"

#include <functional>
#include <vector>

class CDlgMAI_FindFile : public CMorvexFindDlg {
    DECLARE_DYNAMIC(CDlgMAI_FindFile)

public:
    // nFileKind 16: personal files.
    CDlgMAI_FindFile(int nFileKind, CWnd* pParent);
    ~CDlgMAI_FindFile() override;

    INT_PTR DoModal() override;

    int GetFileKind() const { return m_nFileKind; }
    // The [FLs] file-type key of the kind ("FILETYPE_PFL").
    CString GetFileTypeKey() const;
    CMAI_FindFileSubDlg* CurrentFindPage() const;

    // The paths the pages collected: what IDOK hands the caller.
    std::vector<CString> m_results;
    CString m_strExportFolder;
    // The web-service dialog of the shell (upload 1, export 2); the
    // TrainingPeaks actions do nothing after their checks without it.
    std::function<void(int, const std::vector<CString>&)> m_runTrainingPeaks;

    CDlgMAI_FindFileName m_namePage;
    CDlgMAI_FindFileDate m_datePage;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

protected:
    BOOL IsCommandEnabled(UINT nId) override;
    BOOL RunCommand(UINT nId) override;

private:
    int m_nFileKind;
};
