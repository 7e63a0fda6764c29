#include "dialogs/CMorvexPFLDialogs.h"

#include "dialogs/trainings/EditTrainingsOnCopy.h"

// ---- Installation ---------------------------------------------------------

CMorvexPFLDialogs& InstallMorvexPFLDialogs()
{
    static CMorvexPFLDialogs dialogs;
    CPFLDialogs::Set(&dialogs);
    return dialogs;
}

// ---- Training programmes --------------------------------------------------

INT_PTR CMorvexPFLDialogs::RunEditTrainings(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId,
                                            int nSessionId, CWnd* pBar)
{
    return EditTrainingsOnCopy(nAction, nSubDeviceId, pTrainings, nTrainingId, nSessionId, pBar);
}
