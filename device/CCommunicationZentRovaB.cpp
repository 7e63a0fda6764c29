#include "device/CCommunicationZentRovaB.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "device/CHIDDeviceList.h"
#include "device/DeviceGuiRequests.h"
#include "device/HidReportRouting.h"
#include "model/MorvexHelpers.h"
#include "platform/base/Timing.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CCommunicationZentRovaB, CMorvexCommunication)

namespace {

// Message ids of model B.
enum : int {
    MSG_LIVE_SAMPLES = 53,
    MSG_PERSON_FLAG = 77,
    MSG_STROKE_VALUES2 = 84,
    MSG_FORCE_CURVE = 86,
    MSG_DEVICE_BUSY = 91,
    MSG_DEVICE_READY = 92,
    MSG_QUEUE_READY = 95,
    MSG_QUEUE_STEP_DONE = 96,
    MSG_QUEUE_READY2 = 97,
    MSG_DEVICE_BUSY_BOX = 111,
    MSG_PERSON_FLAG2 = 113,
};

constexpr int kSecondIdByte = 7;
constexpr int kLiveSamplesPerReport = 4;
constexpr int kStrokeValueCount = 8;
constexpr DWORD kSendLockTimeout = 1000;
constexpr DWORD kBusyPollMs = 5;

// The object whose report this thread is processing. Message 92 reaches
// an object only through the thread that processes its reports, so a send
// made from there must not wait for it.
thread_local const CCommunicationZentRovaB* t_pProcessing = nullptr;

class ProcessingScope {
public:
    explicit ProcessingScope(const CCommunicationZentRovaB* pComm) : m_pPrevious(t_pProcessing)
    {
        t_pProcessing = pComm;
    }
    ~ProcessingScope() { t_pProcessing = m_pPrevious; }
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

private:
    const CCommunicationZentRovaB* m_pPrevious;
};


inline int Byte(const CommPacketSlot* pSlot, int nIndex)
{
    return pSlot->words[nIndex] & 0xFF;
}

template <typename T>
int WriteLittleEndian(T nValue, BYTE* pOut)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        pOut[i] = static_cast<BYTE>((static_cast<std::uint64_t>(nValue) >> (8 * i)) & 0xFF);
    return static_cast<int>(sizeof(T));
}

} // namespace

CCommunicationZentRovaB::CCommunicationZentRovaB()
{
    m_nUsbType = USBTYPE_HID;
    m_strSubDeviceKey = "SDE_ZENTROVA_B";
    m_nDeviceAddress = DeviceAddress;
    m_nBaseSamplesPerRecord = 2;
    m_nWordsPerRecord = 2;
    if (g_pMPA_DevicesSet != nullptr)
        m_strDeviceName = g_pMPA_DevicesSet->GetTextById(DevicesRowId);
}

CCommunicationZentRovaB::~CCommunicationZentRovaB() = default;

int CCommunicationZentRovaB::EncodeValue(int nType, BYTE* pOut, const void* pValue, BOOL /*bSwap*/)
{
    if (pOut == nullptr || pValue == nullptr)
        return 0;
    switch (nType) {
    case 2: {
        std::uint16_t nValue;
        std::memcpy(&nValue, pValue, sizeof(nValue));
        return WriteLittleEndian(nValue, pOut);
    }
    case 4:
    case 5:
    case 6: {
        // The same four bytes for a signed, an unsigned or a float value.
        std::uint32_t nValue;
        std::memcpy(&nValue, pValue, sizeof(nValue));
        return WriteLittleEndian(nValue, pOut);
    }
    default:
        return 0;
    }
}

// --- Receiving ---------------------------------------------------------------

bool CCommunicationZentRovaB::IsHandledId(int nId)
{
    switch (nId) {
    case COMMMSG_DEVICE_INFO:
    case COMMMSG_DEVICE_INFO2:
    case COMMMSG_TRANSFER_START:
    case COMMMSG_TRANSFER_BLOCK:
    case COMMMSG_TRANSFER_END:
    case COMMMSG_TRANSFER_END2:
    case MSG_LIVE_SAMPLES:
    case COMMMSG_TRANSFER_WORDS:
    case COMMMSG_STROKE_VALUES:
    case MSG_STROKE_VALUES2:
    case MSG_PERSON_FLAG:
    case MSG_PERSON_FLAG2:
    case MSG_FORCE_CURVE:
    case MSG_DEVICE_BUSY:
    case MSG_DEVICE_READY:
    case MSG_QUEUE_READY:
    case MSG_QUEUE_STEP_DONE:
    case MSG_QUEUE_READY2:
    case COMMMSG_SESSION_IN_PROGRESS:
    case COMMMSG_LOG_CARD:
    case COMMMSG_DEVICE_UPDATE_A:
    case COMMMSG_DEVICE_UPDATE_B:
    case MSG_DEVICE_BUSY_BOX:
        return true;
    default:
        // Id 0 ("none") is left out on purpose: a zero in byte 7 of a report
        // without a second message would otherwise end it unposted.
        return false;
    }
}

int CCommunicationZentRovaB::ProcessMessage(CommPacketSlot* pSlot, int nByteCount)
{
    if (CMorvexCommunication::ProcessMessage(pSlot, nByteCount) == 0)
        return 0;
    ProcessingScope processing(this);

    if (HandleMessage(pSlot, Byte(pSlot, 2)) == 0)
        return 0;

    // Bit 7 of byte 0 announces a second message whose id is byte 7. The
    // length byte may also be written as 0x80 + length on reports with one
    // message (our own command reports are), so the second id is believed
    // only when the first message ends before byte 7 and the id is one
    // handled here: a live report (15 bytes) is never taken twice.
    const int nFirstByte = Byte(pSlot, 0);
    const int nMessages = ((nFirstByte >> 7) & 3) + 1;
    if (nMessages == 2 && (nFirstByte & 0x7F) <= kSecondIdByte) {
        const int nSecondId = Byte(pSlot, kSecondIdByte);
        if (IsHandledId(nSecondId) && HandleMessage(pSlot, nSecondId) == 0)
            return 0;
    }
    return 1;
}

int CCommunicationZentRovaB::HandleMessage(const CommPacketSlot* pSlot, int nId)
{
    if (HandleTransferMessage(pSlot, nId))
        return 1;
    switch (nId) {
    case COMMMSG_NONE:
        return 0;
    case COMMMSG_DEVICE_INFO:
    case COMMMSG_DEVICE_INFO2:
        OnDeviceInformation(pSlot);
        return 1;
    case MSG_LIVE_SAMPLES:
        // The records belong to the slot being processed, which is ours to write.
        OnLiveSamples(const_cast<CommPacketSlot*>(pSlot));
        return 1;
    case COMMMSG_STROKE_VALUES:
    case MSG_STROKE_VALUES2:
        OnStrokeValues(pSlot);
        return 0;
    case MSG_PERSON_FLAG:
    case MSG_PERSON_FLAG2:
        if (auto* pPerson = dynamic_cast<CMOPerson*>(m_pTargetPerson))
            pPerson->m_nDeviceState = 1;
        return 1;
    case MSG_FORCE_CURVE:
        return OnForceCurveBlock(pSlot);
    case MSG_DEVICE_BUSY:
        m_bDeviceBusy = 1;
        return 1;
    case MSG_DEVICE_READY:
        m_bDeviceBusy = 0;
        return 1;
    case MSG_QUEUE_READY:
    case MSG_QUEUE_READY2:
        SendQueuedBatch();
        return 1;
    case MSG_QUEUE_STEP_DONE:
        OnQueueStepDone();
        return 1;
    case COMMMSG_SESSION_IN_PROGRESS:
        RequestMessageBox(IDS_SESSION_IN_PROGRESS);
        return 1;
    case COMMMSG_LOG_CARD:
        RequestMessageBox(IDS_LOGCARD_WRONG);
        return 0;
    case COMMMSG_DEVICE_UPDATE_A:
    case COMMMSG_DEVICE_UPDATE_B:
        if (CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get())
            pRequests->BroadcastDeviceUpdate(nId == COMMMSG_DEVICE_UPDATE_A ? 23 : 24, m_pTargetPerson);
        return 1;
    case MSG_DEVICE_BUSY_BOX:
        RequestMessageBox(IDS_DEVICE_BUSY, false);
        return 1;
    default:
        return 1;
    }
}

void CCommunicationZentRovaB::OnDeviceInformation(const CommPacketSlot* pSlot)
{
    std::fill(std::begin(m_channelOffsets), std::end(m_channelOffsets), short{0});
    m_channelOffsets[1] = static_cast<short>(Byte(pSlot, 3) + 256 * Byte(pSlot, 4));
    m_nLeftPedalCount = 0;
    m_nRightPedalCount = 0;
    if (m_pTargetPerson != nullptr) {
        const WORD* w = pSlot->words;
        m_dCrankLength = static_cast<double>(FloatFromBytes(w[5], w[6], w[7], w[8]));
        if (CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get())
            pRequests->CrankLengthReceived(m_pTargetPerson, m_dCrankLength);
    }
    m_bDeviceInfoReceived = 1;
}

void CCommunicationZentRovaB::OnLiveSamples(CommPacketSlot* pSlot)
{
    const int nForceOffset = m_channelOffsets[1];
    for (int k = 0; k < kLiveSamplesPerReport; ++k) {
        const int nHeart = Byte(pSlot, 3 + 3 * k);
        const int nForceHigh = Byte(pSlot, 4 + 3 * k);
        const int nBits = Byte(pSlot, 5 + 3 * k);

        LiveSampleRecord* pRecord = pSlot->Record(k);
        pRecord->nSample = static_cast<std::int16_t>(m_nSampleCounter.load() & 0xFFFF);
        pRecord->nForce = static_cast<std::int16_t>(std::max(nForceHigh * 4 + (nBits >> 6), nForceOffset));

        CountPedalEdge(nBits & 0x01, m_nLeftPedalCount, m_bLeftArmed);
        CountPedalEdge(nBits & 0x02, m_nRightPedalCount, m_bRightArmed);
        pRecord->nLeftPedal = static_cast<std::int16_t>(NonNegative(m_nLeftPedalCount));
        pRecord->nRightPedal = static_cast<std::int16_t>(NonNegative(m_nRightPedalCount));

        pRecord->nHeartRate = static_cast<std::int16_t>(LiveHeartRate(nHeart));
        ++m_nSampleCounter;
    }
}

void CCommunicationZentRovaB::OnStrokeValues(const CommPacketSlot* pSlot)
{
    if (m_pTargetPerson == nullptr)
        return;
    const WORD* w = pSlot->words;
    for (int i = 0; i < kStrokeValueCount; ++i) {
        const int nFirst = 3 + 4 * i;
        m_strokeValues.m_dValues[i] =
            static_cast<double>(FloatFromBytes(w[nFirst], w[nFirst + 1], w[nFirst + 2], w[nFirst + 3]));
    }
    if (CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get())
        pRequests->StrokeValuesReceived(m_pTargetPerson, m_strokeValues, pSlot->words, CommPacketSlot::MessageWords);
}

int CCommunicationZentRovaB::OnForceCurveBlock(const CommPacketSlot* pSlot)
{
    auto* pPerson = dynamic_cast<CMOPerson*>(m_pTargetPerson);
    if (m_pTargetPerson == nullptr)
        return 0;
    const int nBlock = Byte(pSlot, 3);
    if (nBlock == 0)
        m_bCollectingCurve = 1;
    if (!m_bCollectingCurve || nBlock >= ForceCurveBlocks)
        return 1;
    for (int j = 0; j < ForceCurveBlockValues; ++j)
        m_forceCurve[nBlock * ForceCurveBlockValues + j] = Byte(pSlot, 4 + 2 * j) + 256 * Byte(pSlot, 5 + 2 * j);
    if (nBlock == ForceCurveBlocks - 1) {
        if (pPerson != nullptr) {
            // The counter goes last: the polar view reads the curve once it changes.
            std::copy_n(m_forceCurve, CMOPerson::ForceCurveSize, pPerson->m_forceCurve.begin());
            pPerson->m_nCurvePointCount = Byte(pSlot, 55);
            pPerson->m_nCurveSplitValue = Byte(pSlot, 54);
            ++pPerson->m_nCurveCounter;
        }
        m_bCollectingCurve = 0;
    }
    return 1;
}

BOOL CCommunicationZentRovaB::Reopen(int /*nIgnored*/)
{
    if (m_bActive)
        return TRUE;
    m_nLeftPedalCount = 0;
    m_bLeftArmed = 0;
    m_nRightPedalCount = 0;
    m_bRightArmed = 0;
    m_bCollectingCurve = 0;
    std::fill(std::begin(m_forceCurve), std::end(m_forceCurve), 0);
    if (auto* pPerson = dynamic_cast<CMOPerson*>(m_pTargetPerson)) {
        pPerson->m_forceCurve.fill(0);
        pPerson->m_nCurvePointCount = 0;
        pPerson->m_nCurveSplitValue = 0;
        pPerson->m_nCurveCounter = 0;
    }
    return Open();
}

void CCommunicationZentRovaB::SetFirmwareVersion(float /*fVersion*/)
{
    m_nOffsetMode = 2;
}

// --- Sending ---------------------------------------------------------------------

void CCommunicationZentRovaB::BuildCommandReport(int nCommand, const BYTE* pPayload, int nLength,
                                                 BYTE report[ReportLength])
{
    const int n = pPayload == nullptr ? 0 : std::clamp(nLength, 0, ReportLength - 3);
    std::memset(report, 0, ReportLength);
    report[0] = static_cast<BYTE>((0x83 + n) & 0xFF);
    report[1] = static_cast<BYTE>(DeviceAddress);
    report[2] = static_cast<BYTE>(nCommand);
    if (n > 0)
        std::memcpy(report + 3, pPayload, static_cast<std::size_t>(n));
}

BOOL CCommunicationZentRovaB::WaitWhileDeviceBusy()
{
    // On the thread that processes this object's reports message 92 cannot
    // arrive while we wait: the queue's commands go out at once.
    if (t_pProcessing == this)
        return TRUE;
    const ULONGLONG nStart = GetTickCount64();
    while (m_bDeviceBusy.load()) {
        if (GetTickCount64() - nStart >= m_dwDeviceBusyTimeout)
            return FALSE;
        Sleep(kBusyPollMs);
    }
    return TRUE;
}

BOOL CCommunicationZentRovaB::SendCommand(BOOL /*bStartWatchdog*/, int nCommand, BOOL /*bFlushFirst*/,
                                          const BYTE* pPayload, int nLength)
{
    CCommandLockScope lock(*this);
    if (!lock.Held())
        return FALSE;
    // Callers count on a command dropped while the GUI is busy with this
    // device (the no-answer box is up) as sent.
    if (m_bBusy)
        return TRUE;
    BYTE report[ReportLength];
    BuildCommandReport(nCommand, pPayload, nLength, report);
    if (!WaitWhileDeviceBusy())
        return FALSE;
    return SendReport(report);
}

BOOL CCommunicationZentRovaB::SendReport(const BYTE report[ReportLength])
{
    return SendHidReportToDevice(CHIDDeviceList::GetInstalled(), m_strSerialNumber, static_cast<DWORD>(m_nSerialNumber),
                                 m_wVendorId, m_wProductId, report, ReportLength, kSendLockTimeout);
}

BOOL CCommunicationZentRovaB::SendOrQueueCommand(BOOL bStartWatchdog, int nCommand, const BYTE* pPayload,
                                                 int nLength, int /*nIgnored*/)
{
    if (!m_bQueueRunning)
        return SendCommand(bStartWatchdog, nCommand, FALSE, pPayload, nLength);
    // The queue keeps its payloads as texts: the payload ends at its first zero.
    int nText = 0;
    while (pPayload != nullptr && nText < nLength && pPayload[nText] != 0)
        ++nText;
    QueueCommand(nCommand, CString(reinterpret_cast<const char*>(pPayload), nText), TRUE, 1);
    return TRUE;
}

void CCommunicationZentRovaB::QueueCommand(int nCommand, const CString& payload, BOOL bWithEnd, int nCount)
{
    std::vector<BYTE> bytes(payload.GetString(), payload.GetString() + payload.GetLength());
    // Six bytes get a seventh that numbers the repetitions.
    if (bytes.size() == 6)
        bytes.push_back(1);
    {
        std::lock_guard<std::mutex> guard(m_queueMutex);
        for (int i = 0; i < nCount; ++i) {
            if (bytes.size() == 7)
                bytes[6] = static_cast<BYTE>(i);
            m_queue.push_back({nCommand, bytes});
        }
        if (bWithEnd)
            m_queue.push_back({CMD_QUEUE_END, {}});
    }
    int nStopped = 0;
    if (bWithEnd && m_bQueueRunning.compare_exchange_strong(nStopped, 1))
        SendCommand(FALSE, CMD_QUEUE_START, FALSE, nullptr, 0);
}

int CCommunicationZentRovaB::GetQueuedCommandCount() const
{
    std::lock_guard<std::mutex> guard(m_queueMutex);
    return static_cast<int>(m_queue.size());
}

void CCommunicationZentRovaB::SendQueuedBatch()
{
    for (int i = 0; i < QueueBatch; ++i) {
        QueuedCommand command;
        {
            std::lock_guard<std::mutex> guard(m_queueMutex);
            if (m_queue.empty())
                return;
            command = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (!SendCommand(FALSE, command.nCommand, FALSE, command.payload.data(),
                         static_cast<int>(command.payload.size()))) {
            // Kept for the device's next ready message rather than lost.
            std::lock_guard<std::mutex> guard(m_queueMutex);
            m_queue.push_front(std::move(command));
            return;
        }
        if (command.nCommand == CMD_QUEUE_END)
            return;
    }
}

void CCommunicationZentRovaB::OnQueueStepDone()
{
    bool bEmpty = false;
    {
        std::lock_guard<std::mutex> guard(m_queueMutex);
        bEmpty = m_queue.empty();
    }
    if (bEmpty) {
        m_bQueueRunning = 0;
        return;
    }
    m_bQueueRunning = 1;
    SendCommand(FALSE, CMD_QUEUE_START, FALSE, nullptr, 0);
}

void CCommunicationZentRovaB::RequestDeviceInfo(int /*nFlag*/)
{
    SendCommand(FALSE, CMD_DEVICE_INFO_PREPARE, TRUE, nullptr, 0);
    SendCommand(TRUE, 23, TRUE, nullptr, 0);
}
