#include "dialogs/trainings/EditTrainingsOnCopy.h"

#include "config/CMOMVX_Trainings.h"
#include "dialogs/trainings/CDlgPFL_EditTrainings.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"

#include <memory>

INT_PTR EditTrainingsOnCopy(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId, int nSessionId,
                            CWnd* pParent)
{
    if (pTrainings == nullptr)
        return IDCANCEL;
    const CMOID id(CMOMVX_TrainingDevice::TypeId, 0);
    CMorvexObj* pDevice = pTrainings->FindDescendant(&id);
    CMorvexObj* pOwner = pDevice != nullptr ? pDevice->GetParent() : nullptr;
    if (pOwner == nullptr)
        return IDCANCEL;
    std::unique_ptr<CMorvexObj> pCopy(CloneObject(pDevice, TRUE, nullptr, FALSE, FALSE));
    if (!pCopy)
        return IDCANCEL;
    CDlgPFL_EditTrainings dialog(nAction, CDlgPFL_EditTrainings::ModeTrainingsBar, nSubDeviceId, pCopy.get(),
                                 nTrainingId, nSessionId, pParent);
    const INT_PTR nResult = dialog.DoModal();
    if (nResult != IDOK)
        return nResult;
    CMorvexObj* pEdited = pCopy.release();
    pOwner->ReplaceChildAt(pEdited, pOwner->IndexOfChild(pDevice), FALSE);
    pEdited->SetModified(FALSE, TRUE, FALSE);
    return IDOK;
}
