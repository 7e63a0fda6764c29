#include "device/CCommunicationZentRovaB.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CPFL_GeneralSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/FileNamePart.h"
#include "device/CHIDDeviceList.h"
#include "device/DeviceGuiRequests.h"
#include "device/HidReportRouting.h"
#include "device/TransferSignals.h"
#include "device/ZseSessionFile.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "model/FileTypes.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/Timing.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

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

BOOL CCommunicationZentRovaB::SendCommand(BOOL bStartWatchdog, int nCommand, BOOL /*bFlushFirst*/,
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
    // Armed before the report goes: the answer may come at once.
    if (bStartWatchdog)
        StartWatchdog();
    const BOOL bSent = SendReport(report);
    // A command that never went out waits for no answer; a watched stream
    // goes on being watched.
    if (!bSent && bStartWatchdog && !IsWatchingStream())
        StopWatchdog();
    return bSent;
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

// --- Session-file import -------------------------------------------------------

namespace {

// Results of TransferFromLogger.
enum : int {
    IMPORT_DONE = 0,
    IMPORT_NOT_CREATED = 1,
    IMPORT_CANNOT_READ = 3,
    IMPORT_BAD_DATA = 5,
};

constexpr int kImportSampleRate = 100;
// Each recorded sample stands for two base samples.
constexpr int kImportRepeat = 2;

// The rider's [PERSONS] row.
struct ImportRider {
    CString strLastName;
    CString strFirstName;
    CString strAddress;
    CString strEmail;
    CString strSex;
    short nBirthyear = 0;
    short nHeight = 0;
    short nSportSince = 0;
    float fWeight = 0.0f;
};

BOOL ReadImportRider(LONG nPersonId, ImportRider& rider)
{
    if (g_pMPE_PersonsSet == nullptr)
        return FALSE;
    // A set of its own: the program-wide one stays on its row.
    CMPE_PersonsSet persons(g_pMPE_PersonsSet->m_pDatabase);
    if (persons.OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(nPersonId)}, FALSE) <= 0)
        return FALSE;
    rider.strLastName = persons.m_Lastname;
    rider.strFirstName = persons.m_Firstname;
    rider.strAddress = persons.m_Address;
    rider.strEmail = persons.m_Email;
    rider.strSex = persons.m_Sex;
    rider.nBirthyear = persons.m_Birthyear;
    rider.nHeight = persons.m_Height;
    rider.nSportSince = persons.m_SportSince;
    rider.fWeight = persons.m_Weight;
    return TRUE;
}

// The basic data the new file gets: the header's weight and height, or the
// rider's where the header has 0.
struct ImportBasicData {
    COleDateTime date;
    float fWeight = 0.0f;
    short nHeight = 0;
    CString strSubDeviceType;
};

// The one rider of the new file, lent to the monitor file while it builds
// its tree; the list is removed again however that ends.
class CImportPersonList : public CMonitorPersonList {
public:
    explicit CImportPersonList(CMOPFL_Person* pPerson) : m_pPerson(pPerson), m_pPrevious(Set(this)) {}
    ~CImportPersonList() override { Set(m_pPrevious); }
    CImportPersonList(const CImportPersonList&) = delete;
    CImportPersonList& operator=(const CImportPersonList&) = delete;

    int GetPersonCount() const override { return 1; }
    CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }

private:
    CMOPFL_Person* m_pPerson;
    CMonitorPersonList* m_pPrevious;
};

// What an import made once the template was copied, taken back unless the
// import gets to its end: the file, and the [FLs] rows of its name that
// are newer than those there before. Never throws, so the error that
// stopped the import is the one the caller gets.
class CImportUndo {
public:
    explicit CImportUndo(const CString& strPath) : m_strPath(strPath) {}
    ~CImportUndo()
    {
        if (m_bKeep)
            return;
        try {
            if (m_pDatabase != nullptr) {
                m_pDatabase->Execute("DELETE FROM [FLs] WHERE [FileName] = ?1 AND [ID] > ?2",
                                     {COleVariant(AfxPathFileName(m_strPath).GetString()), COleVariant(m_nRowsBefore)});
            }
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        DeleteFile(m_strPath);
    }
    CImportUndo(const CImportUndo&) = delete;
    CImportUndo& operator=(const CImportUndo&) = delete;

    void WatchFileRows(CDaoDatabase* pDatabase, LONG nRowsBefore)
    {
        m_pDatabase = pDatabase;
        m_nRowsBefore = nRowsBefore;
    }
    void Keep() { m_bKeep = true; }

private:
    CString m_strPath;
    CDaoDatabase* m_pDatabase = nullptr;
    LONG m_nRowsBefore = 0;
    bool m_bKeep = false;
};

void WriteImportGeneralRow(const CString& strPath, const ImportRider& rider, const ImportBasicData& data)
{
    CDaoDatabase file;
    file.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    CPFL_GeneralSet general(&file);
    general.SetDefaultDBName(strPath);
    file.Execute("DELETE FROM [General]");
    general.OpenSql("SELECT * FROM [General]", FALSE);
    general.AddNew();
    general.m_FirstName = rider.strFirstName;
    general.m_LastName = rider.strLastName;
    general.m_Address = rider.strAddress;
    general.m_Email = rider.strEmail;
    general.m_Date = data.date;
    general.m_Height = data.nHeight;
    general.m_Weight = data.fWeight;
    general.m_Birthyear = rider.nBirthyear;
    general.m_Sex = rider.strSex;
    general.m_SportSince = rider.nSportSince;
    general.m_Group = 1;
    general.m_SubDeviceType = data.strSubDeviceType;
    general.m_Comment.Empty();
    general.m_JustMonitor = FALSE;
    general.Update();
    general.Close();

    CString strVersion;
    FormatDatabaseVersion(strVersion, DatabaseKindPersonalFile);
    file.Execute("UPDATE [_MorvexInfo_] SET [Value] = ?1 WHERE [Description] = '_Version_'",
                 {COleVariant(strVersion.GetString())});
    file.Close();
}

// The file's [FLs] row; the index keeps the group 0 whatever the file says.
void AddImportFileRow(CMPE_FLsSet& files, LONG nPersonId, const CString& strFileName, const ImportBasicData& data)
{
    files.OpenSql("SELECT * FROM [FLs] WHERE [ID] = -1", FALSE);
    files.AddNew();
    files.m_PersonID = nPersonId;
    files.m_FileType = GetFileTypeName(FILETYPE_PFL);
    files.m_ActivityType.Empty();
    files.m_Date = data.date;
    files.m_Height = data.nHeight;
    files.m_Weight = data.fWeight;
    files.m_SubDeviceType = data.strSubDeviceType;
    files.m_Group = 0;
    files.m_FileName = strFileName;
    files.Update();
    files.Close();
}

// The highest [FLs] ID of the file name, 0 for none.
LONG LastFileRowId(CMPE_FLsSet& files, const CString& strFileName)
{
    LONG nLast = 0;
    if (files.OpenSql("SELECT * FROM [FLs] WHERE [FileName] = ?1", {COleVariant(strFileName.GetString())}, FALSE) > 0) {
        for (; !files.IsEOF(); files.MoveNext())
            nLast = std::max(nLast, files.m_ID);
    }
    files.Close();
    return nLast;
}

} // namespace

int CCommunicationZentRovaB::TransferFromLogger(const CTransferHelper& request, BOOL bShowMessages,
                                                CString& strFileName)
{
    strFileName.Empty();
    ImportRider rider;
    const BOOL bRider = ReadImportRider(request.m_nPersonId, rider);

    CZseFileSource source;
    if (!source.Open(request.m_strFilePath))
        return IMPORT_CANNOT_READ;
    CZseSessionFile header;
    switch (ReadZseSessionFile(source, header)) {
    case ZseReadResult::ReadError:
        return IMPORT_CANNOT_READ;
    case ZseReadResult::BadData:
        if (bShowMessages)
            ShowInfoMessageById(IDS_BAD_DATA, nullptr, FALSE);
        return IMPORT_BAD_DATA;
    case ZseReadResult::Ok:
        break;
    }

    ImportBasicData data;
    data.date = header.recordingDate;
    data.fWeight = header.fWeight != 0.0f ? header.fWeight : rider.fWeight;
    data.nHeight = header.fHeight != 0.0f ? static_cast<short>(std::lround(header.fHeight)) : rider.nHeight;
    data.strSubDeviceType = CurrentSubdeviceTypeKey;
    CString strPrefix;
    CString strDeviceType;
    if (g_pMPA_SubDevicesSet != nullptr) {
        strPrefix = g_pMPA_SubDevicesSet->GetFilePrefix(data.strSubDeviceType);
        strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(data.strSubDeviceType);
    }
    // A rider whose names clean to nothing, or a sub-device without a
    // prefix or a monitor file, gets no file.
    const CString strName = BuildPersonalFileName(strPrefix, rider.strLastName, rider.strFirstName, data.date);
    const int nFileTypeId = GetMonitorFileTypeId(strDeviceType);
    if (!bRider || strName.IsEmpty() || nFileTypeId < 0)
        return IMPORT_NOT_CREATED;

    const CString strPath = PersonalFilesDirectory + strName;
    if (PathFileExists(strPath) || !CopyFile(GetPersonalFileTemplatePath(), strPath, TRUE)) {
        if (bShowMessages)
            ShowInfoMessageById(IDS_FILE_SAME_DATA_EXISTS, nullptr, FALSE);
        return IMPORT_NOT_CREATED;
    }

    CImportUndo undo(strPath);
    WriteImportGeneralRow(strPath, rider, data);
    if (g_pMPE_FLsSet != nullptr) {
        CMPE_FLsSet files(g_pMPE_FLsSet->m_pDatabase);
        undo.WatchFileRows(g_pMPE_FLsSet->m_pDatabase, LastFileRowId(files, strName));
        AddImportFileRow(files, request.m_nPersonId, strName, data);
    }

    auto* pPerson = new CMOPFL_MoPerson;
    std::unique_ptr<CMOPFL_Person> pLent(pPerson);
    pPerson->SetValueById(PFLPERSON_LASTNAME, &rider.strLastName, FALSE);
    pPerson->SetValueById(PFLPERSON_FIRSTNAME, &rider.strFirstName, FALSE);
    pPerson->SetValueById(PFLPERSON_ADDRESS, &rider.strAddress, FALSE);
    pPerson->SetValueById(PFLPERSON_EMAIL, &rider.strEmail, FALSE);
    pPerson->SetValueById(PFLPERSON_SEX, &rider.strSex, FALSE);
    pPerson->SetValueById(PFLPERSON_DATE, &data.date, FALSE);
    pPerson->SetValueById(PFLPERSON_BIRTHYEAR, &rider.nBirthyear, FALSE);
    pPerson->SetValueById(PFLPERSON_SPORTSINCE, &rider.nSportSince, FALSE);
    pPerson->SetValueById(PFLPERSON_HEIGHT, &data.nHeight, FALSE);
    pPerson->SetValueById(PFLPERSON_WEIGHT, &data.fWeight, FALSE);
    pPerson->SetValueById(PFLPERSON_SUBDEVICETYPE, &data.strSubDeviceType, FALSE);
    pPerson->SetValueById(PFLPERSON_FILENAME, &strPath, FALSE);

    // The file object and its tree go before the undo runs: the person
    // holds the file open.
    std::unique_ptr<CMorvexObj> pMonitorFiles(CreateObjectByTypeId(CMOPFL_MonitorFiles::TypeId, "Monitor Files"));
    auto* pFile = dynamic_cast<CMOPFL*>(CreateObjectByTypeId(nFileTypeId, strPath));
    if (pMonitorFiles == nullptr || pFile == nullptr) {
        delete pFile;
        AfxThrowInvalidArgException();
    }
    pMonitorFiles->InsertChild(pFile, -1, FALSE);
    {
        COpenFile entry;
        entry.m_strSubDeviceType = data.strSubDeviceType;
        entry.m_strFileName = strPath;
        CMOII_PFL info(&entry);
        CImportPersonList riders(pPerson);
        try {
            pFile->Init(&info);
        } catch (...) {
            if (pPerson->GetParent() != nullptr)
                (void)pLent.release();
            throw;
        }
        if (pPerson->GetParent() != nullptr)
            (void)pLent.release();
    }
    pFile->Load(-1);

    struct ListsScope {
        CMorvexCommunication& comm;
        ~ListsScope() { comm.ClearTransferContainerLists(); }
    } lists{*this};
    ImportSessions(*pFile, source, header, request.m_strFilePath);
    source.Close();
    StoreTransferCrankLength(*pFile, header.nCrankLength);
    pFile->Save();
    ClearTransferContainerLists();
    m_transferSamples.RemoveAll();
    pMonitorFiles.reset();

    undo.Keep();
    strFileName = strPath;
    return IMPORT_DONE;
}

void CCommunicationZentRovaB::ImportSessions(CMOPFL& file, CZseByteSource& source, const CZseSessionFile& header,
                                             const CString& strSourcePath)
{
    CStringArray keys;
    std::vector<short> stream;
    for (const CZseSession& session : header.sessions) {
        if (session.nSeconds == 0)
            continue;
        if (!ReadZseSessionSamples(source, session, stream))
            AfxThrowFileException(CFileException::genericException, -1, strSourcePath);
        const int nValues = session.GetBufferLength();
        m_transferSamples.SetSize(nValues);
        std::copy_n(stream.data(), nValues, m_transferSamples.GetData());

        file.CollectDeviceComponentTypes(keys);
        file.AddMonitorSession(kImportSampleRate, session.start.m_dt, "");
        file.CollectSignalContainers(&keys, m_transferContainerLists, nullptr);
        if (m_transferContainerLists.GetSize() < TransferContainerCount)
            AfxThrowInvalidArgException();

        // One container of each list per person of the file.
        INT_PTR nPersons = m_transferContainerLists[0]->GetSize();
        for (int k = 1; k < TransferContainerCount; ++k)
            nPersons = std::min(nPersons, m_transferContainerLists[k]->GetSize());
        if (nPersons == 0)
            AfxThrowInvalidArgException();
        int nWritten = 0;
        for (INT_PTR p = 0; p < nPersons; ++p) {
            CMOPFL_SignalContainer* containers[TransferContainerCount] = {};
            for (int k = 0; k < TransferContainerCount; ++k) {
                auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(m_transferContainerLists[k]->GetAt(p));
                if (pContainer == nullptr)
                    AfxThrowInvalidArgException();
                pContainer->m_nSampleRate = kImportSampleRate;
                pContainer->m_nMemoryMode = PFL_MEMORYMODE_ADVANCED;
                pContainer->m_nDeviceID = static_cast<int>(header.nSerialNumber);
                if (k > 0)
                    pContainer->m_nSensorID = header.nSensorId;
                if (k == 1)
                    pContainer->m_nOffset = static_cast<int>(header.nForceOffset);
                containers[k] = pContainer;
            }
            nWritten = DecodeTransferRecords(m_transferSamples.GetData(), nValues, kImportRepeat,
                                             static_cast<int>(header.nForceOffset), containers);
        }

        EndLastTransferSessions(file, session.start + COleDateTimeSpan(0, 0, 0, session.nSeconds), 0, nWritten);
        SetTransferCoefficients(m_transferContainerLists, header.c0, header.c1, header.c2, header.nCrankLength);
    }
}
