#pragma once
// The live signals page of model A: its device information comes in 7-bit
// groups, and one live record arrives per message.

#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

class CPFL_View_Signals_Monitor_ZentRova : public CPFL_View_Signals_Monitor {
    DECLARE_DYNCREATE(CPFL_View_Signals_Monitor_ZentRova)
public:
    CPFL_View_Signals_Monitor_ZentRova();

    // Message 23 or 75 of model A as the slot holds it.
    static CLiveDeviceInfo Decode(const CommPacketSlot& slot);

    void RequestDeviceInfo(BOOL bQuiet) override;
    void ApplyDeviceInfo() override;
    void StartMonitoring() override { RequestDeviceInfo(FALSE); }

protected:
    int LiveRecordsPerMessage() const override { return 1; }
    void DecodeDeviceInfo(const CommPacketSlot& slot) override;
};
