#include "dialogs/CMorvexPFLDialogs.h"

#include "dialogs/sessions/CDlgPFL_EditIntervals.h"
#include "views/bars/CPFLBarLinks.h"

// ---- Installation ---------------------------------------------------------

CMorvexPFLDialogs& InstallMorvexPFLDialogs()
{
    static CMorvexPFLDialogs dialogs;
    CPFLDialogs::Set(&dialogs);
    return dialogs;
}

// ---- Intervals -------------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditIntervals(CMorvexObj* pPerson, CMOPFL_Interval* pInterval, int nMode, CWnd* pBar)
{
    auto* pLink = dynamic_cast<CEditorBarLink*>(pBar);
    if (pLink == nullptr || pLink->GetEditedSession() == nullptr)
        return IDCANCEL;
    // Owned by the main window, so that the views it repaints stay behind it.
    CDlgPFL_EditIntervals dialog(pPerson, pInterval, nMode, pLink, pBar->GetTopLevelParent());
    return dialog.DoModal();
}
