/*
 * Takes HID input reports under the device mutex, copies each into the communication object's raw
 * buffer and ring slot, and has it processed and queued. Queued packets are released when the read
 * pass ends.
 */
#include "device/CCommWorkerHid.h"

#include "device/CComHelper.h"
#include "device/CMorvexCommunication.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/CSyncObject.h"

#include <cstring>
#include <optional>

IMPLEMENT_DYNCREATE(CCommWorkerHid, CCommWorker)

void CCommWorkerHid::OnReport(const BYTE* pReport, int nLength)
{
    if (m_pHolder == nullptr || pReport == nullptr)
        return;
    std::optional<CSingleLock> lock;
    if (m_pDeviceMutex != nullptr)
        lock.emplace(m_pDeviceMutex, TRUE);
    CMorvexCommunication* pComm = m_pHolder->GetCommunication();
    if (pComm == nullptr)
        return;

    // Lengths wrap at 256, so 64 stays 64 and 300 becomes 44; negative ones become 0.
    int n = nLength % 256;
    if (n < 0)
        n = 0;
    // The slot keeps at most its message words; a report is 64 bytes.
    if (n > CommPacketSlot::MessageWords)
        n = CommPacketSlot::MessageWords;
    BYTE* pRaw = pComm->RawBuffer();
    std::memcpy(pRaw, pReport, static_cast<size_t>(n));
    pRaw[n] = 0;
    CommPacketSlot* pSlot = pComm->CurrentSlot();
    for (int i = 0; i < n; ++i)
        pSlot->words[i] = pReport[i];
    pComm->m_nLastReadCount = n;

    // While inactive or busy the ring does not move, so the next report overwrites this slot.
    if (pComm->m_bActive && !pComm->m_bBusy) {
        if (pComm->ProcessMessage(pSlot, n) != 0)
            pComm->PostPacket(pSlot, n, TRUE);
        pComm->AdvanceRing();
    }
}

void CCommWorkerHid::OnReportPassEnd()
{
    if (m_pHolder == nullptr)
        return;
    if (CMorvexCommunication* pComm = m_pHolder->GetCommunication())
        pComm->PostWaitingPacket();
}
