#include "dialogs/CMorvexPFLDialogs.h"

#include "dialogs/sessions/CDlgPFL_EditSessions.h"

// ---- Installation ---------------------------------------------------------

CMorvexPFLDialogs& InstallMorvexPFLDialogs()
{
    static CMorvexPFLDialogs dialogs;
    CPFLDialogs::Set(&dialogs);
    return dialogs;
}

// ---- Sessions -------------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar)
{
    if (pSessions == nullptr)
        return IDCANCEL;
    CDlgPFL_EditSessions dialog(pSessions, pSession, nMode, pBar);
    return dialog.DoModal();
}
