#pragma once
// The transport worker of a model-B bike. The bike's CHIDDevice opens and
// reads the device; the HID device list hands each input report to the
// worker registered for the bike's serial number, and the worker puts it
// into its communication object's ring.

#include "device/CCommWorker.h"

class CCommWorkerHid : public CCommWorker {
    DECLARE_DYNCREATE(CCommWorkerHid)

public:
    CCommWorkerHid() = default;
    ~CCommWorkerHid() override = default;

    // The device is always there for the worker: its CHIDDevice opens it.
    bool IsOpen() const override { return true; }
    // Copies the report into the current ring slot, decodes it when the
    // communication object is active and not busy, posts it and moves on.
    // Its posts wait for the end of the read pass: what the pass found goes
    // with one message.
    void OnReport(const BYTE* pReport, int nLength) override;
    void OnReportPassEnd() override;
    LONG GetLastError() const { return m_lLastError; }
};
