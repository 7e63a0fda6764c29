/*
 * Reads the device traffic that the transfer dialog forwards and turns it into calls on that
 * dialog, the pages' owner. The base page receives the window messages, passes them to virtual
 * handlers and decodes session-list entries. Model A's page copies a packet off the communication
 * ring and acts on the message number in its third word. A session-list entry takes two steps: it
 * is queued when its packet comes and decoded when the message posted for it arrives. The owner
 * must be set through SetOwner first; until then packets, entries and start requests do nothing.
 */
#include "dialogs/transfer/CTransferSubDlg.h"

#include "config/CMOMVX_Devices.h"
#include "device/CCommunicationZentRova.h"
#include "device/DeviceMessages.h"
#include "device/ModelADeviceData.h"
#include "dialogs/transfer/CDlgMAI_Transfer.h"
#include "model/BroadcastUpdate.h"

#include <cmath>
#include <memory>

namespace {

// Message numbers as they stand in words[2] of a slot; OnDevicePacket switches on them.
constexpr int kDeviceData = 23;
constexpr int kDeviceData2 = 75;
constexpr int kSessionEntry = 24;
constexpr int kSessionStored = 52;
constexpr int kStopped = 55;
constexpr int kSessionWithoutData = 56;
constexpr int kListChanged = 58;
constexpr int kRecording = 100;

// The slot's words as they are now; FALSE when the ring reused the slot.
BOOL CopySlot(CMorvexCommunication* pCommunication, const CommPacketSlot* pSlot, CommPacketSlot& copy)
{
    // The copy is bracketed by BeginReadSlot and EndReadSlot with the same sequence number, so a
    // slot overwritten meanwhile is noticed. On FALSE the copy may already hold words of a newer
    // packet and must not be used.
    if (pCommunication == nullptr || pSlot == nullptr)
        return FALSE;
    const std::uint32_t nSequence = pCommunication->BeginReadSlot(pSlot);
    if (nSequence == 0)
        return FALSE;
    std::copy(std::begin(pSlot->words), std::end(pSlot->words), std::begin(copy.words));
    return pCommunication->EndReadSlot(pSlot, nSequence);
}

} // namespace

IMPLEMENT_DYNAMIC(CTransferSubDlg, CSubDlg)
IMPLEMENT_DYNCREATE(CDlgMAI_TransferZentRova, CTransferSubDlg)
IMPLEMENT_DYNCREATE(CDlgMAI_TransferZentRovaB, CTransferSubDlg)

BEGIN_MESSAGE_MAP(CTransferSubDlg, CSubDlg)
    ON_MESSAGE(WM_TRANSFER_START, &CTransferSubDlg::OnStartMessage)
    ON_MESSAGE(WM_COMM_PACKET, &CTransferSubDlg::OnPacketMessage)
    ON_MESSAGE(WM_TRANSFER_SESSION_ENTRY, &CTransferSubDlg::OnEntryMessage)
END_MESSAGE_MAP()

LRESULT CTransferSubDlg::OnStartMessage(WPARAM, LPARAM)
{
    StartTransfer();
    return 0;
}

LRESULT CTransferSubDlg::OnPacketMessage(WPARAM wParam, LPARAM lParam)
{
    return OnDevicePacket(reinterpret_cast<const CommPacketSlot*>(wParam), static_cast<int>(lParam));
}

LRESULT CTransferSubDlg::OnEntryMessage(WPARAM wParam, LPARAM)
{
    return OnSessionEntry(reinterpret_cast<const CommPacketSlot*>(wParam));
}

void CTransferSubDlg::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR, INT_PTR, INT_PTR)
{
    // nValue2 carries a device pointer as an integer, so the test for 0 has to come before the
    // cast below.
    if (nCode != UPD_DEVICE_REMOVED || nValue1 != 0 || m_pOwner == nullptr || nValue2 == 0)
        return;
    const CMorvexCommunication* pCommunication = m_pOwner->GetCommunication();
    const auto* pDevice = reinterpret_cast<const CMOMVX_Device*>(nValue2);
    // Only the removal of the bike this transfer talks to cancels it; serial numbers are compared
    // without regard to case.
    if (pCommunication != nullptr && pDevice->m_strSerialNumber.CompareNoCase(pCommunication->m_strSerialNumber) == 0)
        m_pOwner->OnCancel();
}

BOOL CTransferSubDlg::DecodeSessionEntry(const CommPacketSlot& slot, CTransferHelper& record, int nExpected)
{
    // Payload byte k is word 3 + k.
    const WORD* p = slot.words + 3;
    // Only the low seven bits of each word carry data, hence the mask on every field.
    record.m_nSessionNumber = p[0] & 0x7F;
    // With 130 expected, an entry numbered 2 becomes session 130, since 130 & 0x7F is 2. With 128
    // expected, an entry numbered 0 becomes 128 and so passes the empty-device test below.
    if (nExpected > 0x7F && (nExpected & 0x7F) == record.m_nSessionNumber)
        record.m_nSessionNumber = nExpected;
    // Only the session number has been set at this point; the record's other fields are not filled
    // on FALSE.
    if (record.m_nSessionNumber == 0)
        return FALSE;
    // COleDateTime takes whole seconds, so the hundredths go only into the start text.
    const int nHundredths = p[1] & 0x7F;
    // The year is sent as an offset from 2000: 24 gives 2024.
    record.m_dtStart.SetDateTime(2000 + (p[7] & 0x7F), p[6] & 0x7F, p[5] & 0x7F, p[4] & 0x7F, p[3] & 0x7F,
                                 p[2] & 0x7F);
    record.m_nSampleRate = p[8] & 0x7F;
    record.m_nSubdeviceId = p[9] & 0x7F;
    record.m_nMemoryMode = p[10] & 0x7F;
    record.m_nByteLength = static_cast<int>(Septets(p + 11));
    record.m_nLengthHundredths = static_cast<int>(Septets(p + 16));
    record.m_nDeviceId = static_cast<int>(Septets(p + 21));
    record.m_arrSensorIds.RemoveAll();
    record.m_arrSensorIds.Add(static_cast<int>(Septets(p + 26)));

    // A length of 12345 hundredths splits into 123 seconds and 45 hundredths, and the length text
    // becomes "00:02:03.45".
    const int nLengthSeconds = record.m_nLengthHundredths / 100;
    const int nLengthHundredths = record.m_nLengthHundredths % 100;
    record.m_dtEnd = record.m_dtStart + COleDateTimeSpan(0, 0, 0, nLengthSeconds);
    record.m_strStart.Format("%02d:%02d:%02d:%02d", p[4] & 0x7F, p[3] & 0x7F, p[2] & 0x7F, nHundredths);
    record.m_strEnd.Format("%s:%02d", record.m_dtEnd.Format("%H:%M:%S").GetString(), nLengthHundredths);
    record.m_strDate = record.m_dtEnd.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
    const COleDateTimeSpan length = record.m_dtEnd - record.m_dtStart;
    CString strHundredths;
    strHundredths.Format("%02d", nLengthHundredths);
    record.m_strLength = length.Format("%H:%M:%S.") + strHundredths;
    return TRUE;
}

// ---- Model A ----------------------------------------------------------------

void CDlgMAI_TransferZentRova::StartTransfer()
{
    if (m_pOwner != nullptr)
        m_pOwner->StartTransfer();
}

void CDlgMAI_TransferZentRova::StoreDeviceData(const CommPacketSlot& slot)
{
    // The cast gives null for another kind of communication object, and nothing is stored then.
    // The owner is used unchecked because OnDevicePacket has tested it before calling.
    auto* pModelA = dynamic_cast<CCommunicationZentRova*>(m_pOwner->GetCommunication());
    const CLiveDeviceInfo info = DecodeModelADeviceData(slot);
    // A message without the groups: the transfer takes the communication
    // object's crank length and keeps the force raw.
    if (pModelA == nullptr || !info.IsUsable())
        return;
    pModelA->m_nTransferCrankLength = static_cast<int>(info.dCrankLength);
    pModelA->m_dTransferCrankCircle = info.dPedalCircumference;
    pModelA->m_dForceCoef0 = info.dForceCoefficients[0];
    pModelA->m_dForceCoef1 = info.dForceCoefficients[1];
    pModelA->m_dForceCoef2 = info.dForceCoefficients[2];
    // Set only after all the values are in place, so HasDeviceData never reports a message that
    // was refused above.
    m_bDeviceData = TRUE;
}

BOOL CDlgMAI_TransferZentRova::OnDevicePacket(const CommPacketSlot* pSlot, int)
{
    if (m_pOwner == nullptr || m_pOwner->GetCommunication() == nullptr)
        return FALSE;
    // Everything below works on the copy, because the ring may reuse the slot at any time.
    CommPacketSlot copy{};
    if (!CopySlot(m_pOwner->GetCommunication(), pSlot, copy))
        return FALSE;
    switch (copy.words[2]) {
    case 0:
        return FALSE;
    case kDeviceData:
    case kDeviceData2:
        StoreDeviceData(copy);
        return TRUE;
    case kSessionEntry:
        // The entry is queued before its message is posted, so that OnSessionEntry finds it. The
        // slot pointer in that message is not read again.
        QueueSessionEntry(copy);
        m_pOwner->PostSessionEntry(pSlot);
        return TRUE;
    case kSessionStored:
        m_pOwner->OnSessionEnded(TRUE);
        return TRUE;
    case kSessionWithoutData:
        m_pOwner->OnSessionEnded(FALSE);
        return TRUE;
    case kStopped:
        // The running state is cleared before the abort is reported, so a repeated stop message
        // does nothing.
        if (m_pOwner->IsRunning()) {
            m_pOwner->SetRunning(FALSE);
            m_pOwner->OnTransferAborted();
        }
        return TRUE;
    case kListChanged:
        m_pOwner->OnUpdateSessions();
        return TRUE;
    case kRecording:
        m_pOwner->FinishTransfer(FALSE);
        return TRUE;
    default:
        return TRUE;
    }
}

BOOL CDlgMAI_TransferZentRova::OnSessionEntry(const CommPacketSlot*)
{
    if (m_pOwner == nullptr || m_entries.empty())
        return FALSE;
    // Entries are taken in the order they arrived, one for each message; a message that finds the
    // queue empty is refused above.
    const CommPacketSlot copy = m_entries.front();
    m_entries.pop_front();
    // Read before this entry arms the watch: whether it continues a list.
    const int nExpected = m_pOwner->IsListArriving() ? m_pOwner->GetLastSessionNumber() + 1 : 0;
    m_pOwner->ArmSessionListWatch();
    auto pRecord = std::make_unique<CTransferHelper>();
    const BOOL bSession = DecodeSessionEntry(copy, *pRecord, nExpected);
    // Number 1 begins a new list and 0 means an empty device, so both clear the old rows. Session
    // 129 also arrives as 1, but with 129 expected it was decoded as 129 and keeps them.
    if (pRecord->m_nSessionNumber <= 1)
        m_pOwner->ClearSessionTable();
    if (!bSession) {
        m_pOwner->ShowDeviceEmpty();
        return TRUE;
    }
    // The row takes over the record here; on the empty-device path above the unique_ptr deletes
    // it.
    m_pOwner->AddSessionRow(pRecord.release());
    return TRUE;
}

// ---- Model B ----------------------------------------------------------------

void CDlgMAI_TransferZentRovaB::StartTransfer()
{
    if (m_pOwner != nullptr)
        m_pOwner->StartTransfer();
}
