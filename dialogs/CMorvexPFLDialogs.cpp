#include "dialogs/CMorvexPFLDialogs.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "dialogs/races/CDlgPFL_EditComputerRaces.h"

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

// ---- Installation ---------------------------------------------------------

CMorvexPFLDialogs& InstallMorvexPFLDialogs()
{
    static CMorvexPFLDialogs dialogs;
    CPFLDialogs::Set(&dialogs);
    return dialogs;
}
