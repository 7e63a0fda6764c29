/*
 * Rebuilds messages from a stream of seven-bit frames and sends numbered commands to the bike. The
 * transport thread hands over one byte at a time; a finished frame fills a ring slot and also
 * yields a live sample record. The slot then goes through the message dispatch, whose answer
 * decides whether it is posted. Device information sets the offset and clears the pedal counts
 * that later live records use. Sending and parsing take the same command lock.
 */
#include "device/CCommunicationZentRova.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "device/CCommWorker.h"
#include "device/DeviceGuiRequests.h"
#include "model/MorvexHelpers.h"
#include "platform/base/Timing.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CCommunicationZentRova, CMorvexCommunication)

namespace {

constexpr int kSendRounds = 5;
constexpr DWORD kSendPauseMs = 25;
constexpr int kFrameBufferSize = 512;

} // namespace

CCommunicationZentRova::CCommunicationZentRova()
{
    m_nUsbType = USBTYPE_FTDI;
    m_strSubDeviceKey = "SDE_ZENTROVA";
    m_nDeviceAddress = DeviceAddress;
    m_nBaseSamplesPerRecord = 2;
    m_nWordsPerRecord = 2;
    if (g_pMPA_DevicesSet != nullptr)
        m_strDeviceName = g_pMPA_DevicesSet->GetTextById(DevicesRowId);
}

CCommunicationZentRova::~CCommunicationZentRova() = default;

// Answers the number of bytes written, 3 for type 2 and 5 for types 4 to 6. Null pointers and
// other types write nothing and give 0.
int CCommunicationZentRova::EncodeValue(int nType, BYTE* pOut, const void* pValue, BOOL bSwap)
{
    if (pOut == nullptr || pValue == nullptr)
        return 0;
    switch (nType) {
    case 2: {
        std::uint16_t nValue;
        std::memcpy(&nValue, pValue, sizeof(nValue));
        // The 16 bits are split into 2, 7 and 7: 300 becomes 0, 2, 44, since 2 * 128 + 44 = 300.
        pOut[0] = static_cast<BYTE>((nValue >> 14) & 0x03);
        pOut[1] = static_cast<BYTE>((nValue >> 7) & 0x7F);
        pOut[2] = static_cast<BYTE>(nValue & 0x7F);
        return 3;
    }
    case 4:
    case 5:
    case 6: {
        std::uint32_t nBits;
        std::memcpy(&nBits, pValue, sizeof(nBits));
        if (nType == 6 && bSwap)
            nBits = __builtin_bswap32(nBits);
        // A signed value's top group keeps its sign bits.
        SplitSeptets(nBits, pOut, nType == 4);
        return 5;
    }
    default:
        return 0;
    }
}

// --- Receiving ----------------------------------------------------------------

int CCommunicationZentRova::ParseByte(BYTE b, WORD* pSlotWords, BYTE* pRecord, DWORD* /*pState*/)
{
    // Keeps a command write out of the middle of a byte. A sender stuck on
    // the lock must not cost received data, so the byte is parsed even when
    // the lock is not had in time: the parser state is this thread's own.
    CCommandLockScope lock(*this);

    // Only a frame's first byte has the high bit set, so it drops an unfinished frame and the
    // parser finds its place again after lost bytes. 0x94 starts a frame of 20 bytes, itself
    // included.
    if (b & 0x80) {
        m_nPosition = 0;
        m_nPending = 0;
        m_nDecodedCount = 0;
        m_nExpectedLength = b & 0x7F;
    } else if (m_nPosition >= m_nExpectedLength) {
        // Bytes after a finished frame are ignored until the next start byte.
        return 0;
    }

    const int nPos = m_nPosition;
    const BYTE nBits = static_cast<BYTE>(b & 0x7F);
    pSlotWords[nPos] = nBits;

    // From position 3 on, up to seven data bytes are followed by three bytes with their low bits.
    // In a frame of 20, positions 3 to 9 are data, 10 to 12 their low bits, 13 to 16 data, and 17
    // to 19 the trailer that completes the last group.
    if (nPos >= 3) {
        const int nTrailer = m_nExpectedLength - 3;
        if (nPos >= nTrailer) {
            m_lowBits[nPos - nTrailer] = nBits;
            if (nPos != m_nExpectedLength - 1) {
                ++m_nPosition;
                return 0;
            }
            CompletePendingWords();
        } else if (nPos % 10 <= 2) {
            m_lowBits[nPos % 10] = nBits;
            if (nPos % 10 != 2) {
                ++m_nPosition;
                return 0;
            }
            CompletePendingWords();
        } else if (m_nDecodedCount < MaxDecodedWords) {
            // These are the upper seven bits of a ten-bit value; the lower three follow after the
            // group. Values beyond the array are dropped and not counted as pending.
            m_decodedWords[m_nDecodedCount++] = static_cast<short>(nBits * 8);
            ++m_nPending;
        }
    }

    ++m_nPosition;
    if (m_nPosition != m_nExpectedLength)
        return 0;
    WriteLiveRecord(pRecord);
    return 1;
}

void CCommunicationZentRova::CompletePendingWords()
{
    for (int k = 0; k < m_nPending; ++k) {
        // Bit k of each low byte belongs to the k-th pending value. A data byte of 35 with the
        // bits 1, 0, 0 becomes 35 * 8 + 1 = 281.
        const int nIndex = m_nDecodedCount - m_nPending + k;
        const int nLow = ((m_lowBits[0] >> k) & 1) | (((m_lowBits[1] >> k) & 1) << 1) | (((m_lowBits[2] >> k) & 1) << 2);
        m_decodedWords[nIndex] = static_cast<short>(NonNegative(m_decodedWords[nIndex] + nLow));
    }
    m_nPending = 0;
}

void CCommunicationZentRova::WriteLiveRecord(BYTE* pRecord)
{
    // Bits 0 and 1 are the pedal switches and bits 2 to 9 the heart rate: 281 means left switch
    // set and a rate of 70.
    const short nSwitches = m_decodedWords[1];
    CountPedalEdge(nSwitches & 1, m_nLeftPedalCount, m_bLeftArmed);
    CountPedalEdge((nSwitches >> 1) & 1, m_nRightPedalCount, m_bRightArmed);

    const int nHeartRate = LiveHeartRate((nSwitches >> 2) & 0xFF);

    LiveSampleRecord record;
    record.nSample = static_cast<std::int16_t>(m_nSampleCounter.fetch_add(1) & 0xFFFF);
    // The channel offset is the lower limit of the force: with an offset of 400, a word of 350 is
    // recorded as 400.
    record.nForce = static_cast<std::int16_t>(std::max<int>({m_decodedWords[0], m_channelOffsets[1], 0}));
    record.nLeftPedal = static_cast<std::int16_t>(m_nLeftPedalCount.load());
    record.nRightPedal = static_cast<std::int16_t>(m_nRightPedalCount.load());
    record.nHeartRate = static_cast<std::int16_t>(nHeartRate);
    std::memcpy(pRecord, &record, sizeof(record));
}

// A nonzero answer makes the transport worker post the slot. The base class can refuse a message
// first, transfer messages are taken next, and only the rest reaches the switch.
int CCommunicationZentRova::ProcessMessage(CommPacketSlot* pSlot, int nByteCount)
{
    if (!CMorvexCommunication::ProcessMessage(pSlot, nByteCount))
        return 0;
    if (HandleTransferMessage(pSlot, pSlot->words[2]))
        return 1;

    switch (pSlot->words[2]) {
    case COMMMSG_NONE:
        return 0;
    case COMMMSG_DEVICE_INFO:
    case COMMMSG_DEVICE_INFO2:
        OnDeviceInformation(pSlot);
        return 1;
    case COMMMSG_STROKE_VALUES:
        OnStrokeValues(pSlot);
        // The values have gone out through the GUI requests, so the slot is not posted.
        return 0;
    case COMMMSG_SESSION_IN_PROGRESS:
        RequestMessageBox(IDS_SESSION_IN_PROGRESS);
        return 1;
    case COMMMSG_LOG_CARD:
        RequestMessageBox(IDS_LOGCARD_WRONG);
        return 0;
    case COMMMSG_DEVICE_UPDATE_A:
    case COMMMSG_DEVICE_UPDATE_B:
        if (CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get())
            pRequests->BroadcastDeviceUpdate(pSlot->words[2] == COMMMSG_DEVICE_UPDATE_A ? 23 : 24, m_pTargetPerson);
        return 1;
    default:
        return 1;   // live data
    }
}

void CCommunicationZentRova::OnDeviceInformation(const CommPacketSlot* pSlot)
{
    std::fill(std::begin(m_channelOffsets), std::end(m_channelOffsets), short{0});
    // Two seven-bit halves: 3 and 16 give 3 * 128 + 16 = 400.
    m_channelOffsets[1] = static_cast<short>((pSlot->words[3] & 0x7F) * 128 + (pSlot->words[4] & 0x7F));
    m_nLeftPedalCount = 0;
    m_nRightPedalCount = 0;

    const double dCrankLength = FloatFromBytes(pSlot->words[5], pSlot->words[6], pSlot->words[7], pSlot->words[8]);
    m_dCrankLength = dCrankLength;
    if (m_pTargetPerson != nullptr)
        if (CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get())
            pRequests->CrankLengthReceived(m_pTargetPerson, dCrankLength);
    m_bDeviceInfoReceived = 1;
}

void CCommunicationZentRova::OnStrokeValues(const CommPacketSlot* pSlot)
{
    if (m_pTargetPerson == nullptr)
        return;
    const WORD* w = pSlot->words;
    // Each value takes five words, which is why the first indexes below lie five or ten apart.
    auto value = [w](int nFirst) {
        return static_cast<double>(FloatFromSeptets(w[nFirst], w[nFirst + 1], w[nFirst + 2], w[nFirst + 3], w[nFirst + 4], TRUE));
    };
    double* v = m_StrokeValues.m_dValues;
    v[CStrokeValues_Zentrova::ElapsedTime] = value(3);
    v[CStrokeValues_Zentrova::TotalDistance] = value(8);
    v[CStrokeValues_Zentrova::Cadence] = value(13);
    v[CStrokeValues_Zentrova::AverageCadence] = value(18);
    v[CStrokeValues_Zentrova::Power] = value(23);
    v[CStrokeValues_Zentrova::AveragePower] = value(28);
    v[CStrokeValues_Zentrova::Velocity] = value(33);
    v[CStrokeValues_Zentrova::Work] = value(43);
    v[CStrokeValues_Zentrova::TotalWork] = value(48) / 1000.0;
    // The rate's eighth bit travels in bit 6 of word 57: 22 with that bit set is 150.
    v[CStrokeValues_Zentrova::HeartRate] = w[53] + 128 * ((w[57] >> 6) & 1);
    m_StrokeValues.ComputeAverageVelocity();

    if (CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get())
        pRequests->StrokeValuesReceived(m_pTargetPerson, m_StrokeValues, w, std::min<int>(w[0] & 0x7F, CommPacketSlot::MessageWords));
}

// --- Sending -------------------------------------------------------------------

BOOL CCommunicationZentRova::SendCommand(BOOL bStartWatchdog, int nCommand, BOOL bFlushFirst, const BYTE* pPayload,
                                         int nLength)
{
    CCommandLockScope lock(*this);
    if (!lock.Held())
        return FALSE;
    // Dropped, but reported as sent: callers go on while the no-answer box
    // is up.
    if (m_bBusy)
        return TRUE;
    // Four digits and the end byte take 5 of the 512 bytes, which leaves 507 for the payload.
    if (nCommand < 0 || nCommand > 9999 || nLength < 0 || nLength > kFrameBufferSize - 5 ||
        (nLength > 0 && pPayload == nullptr))
        return FALSE;

    static const BYTE kFlushFrame[5] = {0, 0, 0, 0, EndByte};
    // Another round comes only while no open worker is found; otherwise the write's result is
    // returned at once. Five rounds wait 125 ms in all, or 375 ms with the flush pauses.
    for (int nRound = 0; nRound < kSendRounds; ++nRound) {
        if (bFlushFirst) {
            ::Sleep(kSendPauseMs);
            if (m_pWorker != nullptr && m_pWorker->IsOpen()) {
                DWORD dwWritten = 0;
                if (m_pWorker->Write(kFlushFrame, sizeof(kFlushFrame), &dwWritten, nullptr, 0) != 0)
                    return FALSE;
            }
            ::Sleep(kSendPauseMs);
        }

        BYTE frame[kFrameBufferSize] = {};
        char digits[8];
        std::snprintf(digits, sizeof(digits), "%04d", nCommand);
        // The digits go out as the values 0 to 9, not as characters: command 23 without a payload
        // is 0, 0, 2, 3 and the end byte.
        for (int i = 0; i < 4; ++i)
            frame[i] = static_cast<BYTE>(digits[i] - '0');
        if (nLength > 0)
            std::memcpy(frame + 4, pPayload, static_cast<size_t>(nLength));
        frame[4 + nLength] = EndByte;

        if (m_pWorker != nullptr && m_pWorker->IsOpen()) {
            // Before the write, so that a quick answer already finds it.
            if (bStartWatchdog)
                StartWatchdog();
            DWORD dwWritten = 0;
            return m_pWorker->Write(frame, static_cast<DWORD>(nLength + 5), &dwWritten, nullptr, 0) == 0;
        }
        ::Sleep(kSendPauseMs);
    }
    return FALSE;
}

BOOL CCommunicationZentRova::SendOrQueueCommand(BOOL, int, const BYTE*, int, int)
{
    return TRUE;
}

void CCommunicationZentRova::RequestDeviceInfo(int /*nFlag*/)
{
    SendCommand(TRUE, 23, TRUE, nullptr, 0);
}

void CCommunicationZentRova::SetFirmwareVersion(float /*fVersion*/)
{
    // The version makes no difference here; the mode is 2 for each one.
    m_nOffsetMode = 2;
}

BOOL CCommunicationZentRova::Reopen(int /*nIgnored*/)
{
    // An active connection keeps its pedal counts; otherwise they restart at 0 before the port is
    // opened.
    if (m_bActive)
        return TRUE;
    m_nDecodedCount = 0;
    m_nLeftPedalCount = 0;
    m_nRightPedalCount = 0;
    m_bLeftArmed = 0;
    m_bRightArmed = 0;
    return Open();
}
