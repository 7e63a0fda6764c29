/*
 * Opens the race dialogs behind the CRFLDialogs interface, each as a modal stack object whose
 * DoModal result goes back to the caller. The pointers are not checked here, so a null reaches the
 * dialog's constructor. InstallMorvexRFLDialogs must run before the interface can lead to these
 * methods.
 */
#include "dialogs/CMorvexRFLDialogs.h"

#include "dialogs/comment/CDlgMAI_Comment.h"
#include "dialogs/races/CDlgRFL_EditRAMs.h"
#include "dialogs/races/CDlgRFL_ExportPerson.h"
#include "dialogs/races/CDlgRFL_Semaphore.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "platform/afx/CWinApp.h"
#include "race/CRFL_View.h"
#include "session/race/CMORFL.h"

INT_PTR CMorvexRFLDialogs::RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent)
{
    CDlgMAI_Comment dialog(strText, lpszTitle, pParent);
    return dialog.DoModal();
}

INT_PTR CMorvexRFLDialogs::OpenRaceSetup(CMORFL* pRaceFile, UINT nStartPage, DWORD& dwChanges)
{
    dwChanges = 0;
    CDlgMAI_Setup dialog(pRaceFile, 0, 0, static_cast<int>(nStartPage), AfxGetMainWnd());
    const INT_PTR nResult = dialog.DoModal();
    // The changes are read only after OK; any other ending leaves the 0 set above.
    if (nResult == IDOK)
        dwChanges = dialog.GetChanges();
    return nResult;
}

INT_PTR CMorvexRFLDialogs::RunEditRaceModules(CMorvexObj* pModulesCopy, LPCTSTR lpszSubDeviceType, CWnd* pParent)
{
    CDlgRFL_EditRAMs dialog(pModulesCopy, lpszSubDeviceType, pParent);
    return dialog.DoModal();
}

INT_PTR CMorvexRFLDialogs::RunExportRacers(CMORFL* pRaceFile, CWnd* pParent)
{
    CDlgRFL_ExportPerson dialog(pRaceFile, pParent);
    return dialog.DoModal();
}

INT_PTR CMorvexRFLDialogs::RunResultBoard(int nMode, CWnd* pRaceView)
{
    // A window of another class becomes a null view, yet the dialog still opens and gets the
    // window itself as its last argument.
    CDlgRFL_Semaphore dialog(nMode, dynamic_cast<CRFL_View*>(pRaceView), pRaceView);
    return dialog.DoModal();
}

CMorvexRFLDialogs& InstallMorvexRFLDialogs()
{
    static CMorvexRFLDialogs dialogs;
    CRFLDialogs::Set(&dialogs);
    return dialogs;
}
