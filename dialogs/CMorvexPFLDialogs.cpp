#include "dialogs/CMorvexPFLDialogs.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "dialogs/definitions/CDlgPFL_EditAMGraph.h"
#include "dialogs/races/CDlgPFL_EditComputerRaces.h"
#include "dialogs/sessions/CDlgPFL_EditIntervals.h"
#include "dialogs/sessions/CDlgPFL_EditSessions.h"
#include "dialogs/trainings/EditTrainingsOnCopy.h"
#include "views/bars/CPFLBarLinks.h"

// ---- Training programmes --------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditTrainings(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId,
                                            int nSessionId, CWnd* pBar)
{
    return EditTrainingsOnCopy(nAction, nSubDeviceId, pTrainings, nTrainingId, nSessionId, pBar);
}

// ---- Computer races ----

INT_PTR CMorvexPFLDialogs::RunEditComputerRaces(int nMode, int nSubDeviceId, CMorvexObj* pWorkingCopy,
                                                LONGLONG nCurrentRaceId, CWnd* pView, CMorvexObj*& pSelectedRace)
{
    pSelectedRace = nullptr;
    CDlgPFL_EditComputerRaces dialog(nMode, nSubDeviceId, pWorkingCopy, nCurrentRaceId, pView);
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDOK)
        pSelectedRace = dialog.GetChosenRace();
    return nResult;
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

// ---- Sessions -------------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar)
{
    if (pSessions == nullptr)
        return IDCANCEL;
    CDlgPFL_EditSessions dialog(pSessions, pSession, nMode, pBar);
    return dialog.DoModal();
}

// ---- Definitions ---------------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditAMGraph(CMOPFL* pFile, CWnd* pView)
{
    if (pFile == nullptr)
        return IDCANCEL;
    // The views' "Edit...": the list with nothing selected.
    CDlgPFL_EditAMGraph dialog(-1, -1, pFile, pView != nullptr ? pView->GetTopLevelParent() : nullptr);
    return dialog.DoModal();
}

// ---- Installation ---------------------------------------------------------

CMorvexPFLDialogs& InstallMorvexPFLDialogs()
{
    static CMorvexPFLDialogs dialogs;
    CPFLDialogs::Set(&dialogs);
    return dialogs;
}
