/*
 * Switches the program to another sub-device: the id, the stored setting and the type key change
 * before the title and the frames are refreshed, so code that reads them during the refresh finds
 * the new values.
 */
#include "config/CurrentSubdevice.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"

int CurrentSubdeviceId = -1;

void SetCurrentSubdevice(int nId, BOOL)
{
    CWaitCursor wait;
    if (nId == CurrentSubdeviceId)
        return;
    CurrentSubdeviceId = nId;
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt("Morvex_CurrentSubdevice", nId);
    // Without the sub-devices set the key becomes empty instead of keeping the previous
    // sub-device's type.
    CurrentSubdeviceTypeKey =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceTypeById(nId) : CString();
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->UpdateTitle();
    BroadcastUpdate(TRUE, -1, -1, UPD_DATABASE_CHANGED);
}

CString GetCurrentSubdeviceType()
{
    if (CurrentSubdeviceId == -1 || g_pMPA_SubDevicesSet == nullptr)
        return CString();
    return g_pMPA_SubDevicesSet->GetDeviceTypeById(CurrentSubdeviceId);
}
