/*
 * Runs the file chooser, the bad-files dialog and the database properties modally over the main
 * window, each built on the stack for a single call; the install function registers one shared
 * instance as the handler.
 */
#include "dialogs/files/CMorvexMaintenanceDialogs.h"

#include "dialogs/files/CDlgMAI_BadFiles.h"
#include "dialogs/files/CDlgMAI_Properties.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CWinApp.h"

BOOL CMorvexMaintenanceDialogs::ChooseFiles(const CString& strFilter, const CString& strTitle,
                                            const CString& strFolder, BOOL bMultiple, std::vector<CString>& paths)
{
    DWORD dwFlags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_FILEMUSTEXIST;
    if (bMultiple)
        dwFlags |= OFN_ALLOWMULTISELECT;
    CFileDialog dialog(TRUE, nullptr, nullptr, dwFlags, strFilter, AfxGetMainWnd());
    dialog.m_ofn.lpstrTitle = strTitle;
    dialog.m_ofn.lpstrInitialDir = strFolder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Cleared only after OK, so a cancelled dialog leaves the caller's paths untouched.
    paths.clear();
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
        paths.push_back(dialog.GetNextPathName(pos));
    return !paths.empty();
}

void CMorvexMaintenanceDialogs::ShowBadFiles(const std::vector<CString>& paths, int nKind)
{
    // The dialog works on its own copy, so deletions there do not change the caller's list.
    CDlgMAI_BadFiles dialog(nKind, &paths, AfxGetMainWnd());
    dialog.DoModal();
}

void CMorvexMaintenanceDialogs::ShowDatabaseProperties()
{
    CDlgMAI_Properties dialog(CDlgMAI_Properties::KindDatabases, nullptr, 0, AfxGetMainWnd());
    dialog.DoModal();
}

CMorvexMaintenanceDialogs& InstallMorvexMaintenanceDialogs()
{
    // Being static, the object outlives this call, which the address given to Set needs.
    static CMorvexMaintenanceDialogs dialogs;
    CMaintenanceDialogs::Set(&dialogs);
    return dialogs;
}
