#pragma once
// The live signals page of model B: its device information comes as
// little-endian bytes, and four live records arrive per report.

#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

class CPFL_View_Signals_Monitor_ZentRovaB : public CPFL_View_Signals_Monitor {
    DECLARE_DYNCREATE(CPFL_View_Signals_Monitor_ZentRovaB)
public:
    CPFL_View_Signals_Monitor_ZentRovaB();

    // Message 23 or 75 of model B as the slot holds it.
    static CLiveDeviceInfo Decode(const CommPacketSlot& slot);

    void RequestDeviceInfo(BOOL bQuiet) override;
    void ApplyDeviceInfo() override;
    void StartMonitoring() override { RequestDeviceInfo(FALSE); }
    // The device has no stream to stop: its communication's operation is empty.
    void StopDeviceStream() override;

protected:
    int LiveRecordsPerMessage() const override { return 4; }
    void DecodeDeviceInfo(const CommPacketSlot& slot) override;
};
