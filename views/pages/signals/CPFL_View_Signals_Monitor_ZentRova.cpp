#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

#include "device/CCommunicationZentRova.h"
#include "device/ModelADeviceData.h"

IMPLEMENT_DYNCREATE(CPFL_View_Signals_Monitor_ZentRova, CPFL_View_Signals_Monitor)

CPFL_View_Signals_Monitor_ZentRova::CPFL_View_Signals_Monitor_ZentRova() = default;

CLiveDeviceInfo CPFL_View_Signals_Monitor_ZentRova::Decode(const CommPacketSlot& slot)
{
    return DecodeModelADeviceData(slot);
}

void CPFL_View_Signals_Monitor_ZentRova::RequestDeviceInfo(BOOL bQuiet)
{
    AskForDeviceInfo(bQuiet);
}

void CPFL_View_Signals_Monitor_ZentRova::DecodeDeviceInfo(const CommPacketSlot& slot)
{
    const CLiveDeviceInfo info = Decode(slot);
    // A message too short for the groups carries the crank length as the
    // communication object reads it; the calibration stays the file's.
    if (!info.bComplete)
        if (const auto* pModelA = dynamic_cast<const CCommunicationZentRova*>(GetCommunication()))
            TakeCrankLength(pModelA->GetCrankLength());
    TakeDeviceInfo(info);
}

void CPFL_View_Signals_Monitor_ZentRova::ApplyDeviceInfo()
{
    WriteDeviceInfo(TRUE, TRUE);
}
