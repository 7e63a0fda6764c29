#pragma once
// Model A: the serial protocol of the bike behind its FTDI adapter. The
// listener thread hands every received byte to ParseByte, which assembles
// the 7-bit message into the current ring slot and writes its live record;
// ProcessMessage acts on the message id. Commands go out as a frame of four
// decimal digits, the payload and the end byte 0xFF.

#include "device/CMorvexCommunication.h"
#include "session/CStrokeValues.h"

class CCommunicationZentRova : public CMorvexCommunication {
    DECLARE_DYNCREATE(CCommunicationZentRova)

public:
    static constexpr int DeviceAddress = 6;
    static constexpr int DevicesRowId = 6;
    static constexpr BYTE EndByte = 0xFF;
    static constexpr int MaxDecodedWords = 127;

    CCommunicationZentRova();
    ~CCommunicationZentRova() override;

    int EncodeValue(int nType, BYTE* pOut, const void* pValue, BOOL bSwap) override;
    int ProcessMessage(CommPacketSlot* pSlot, int nByteCount) override;
    int ParseByte(BYTE b, WORD* pSlotWords, BYTE* pRecord, DWORD* pState) override;
    // FALSE on a write error, when the command lock is not had in time, for
    // a command that is not four digits, and when the port never opened.
    // TRUE without sending while the busy flag is raised.
    BOOL SendCommand(BOOL bStartWatchdog, int nCommand, BOOL bFlushFirst, const BYTE* pPayload,
                     int nLength) override;
    BOOL SendOrQueueCommand(BOOL bStartWatchdog, int nCommand, const BYTE* pPayload, int nLength,
                            int nIgnored) override;
    void RequestDeviceInfo(int nFlag) override;
    void SetFirmwareVersion(float fVersion) override;
    BOOL Reopen(int nIgnored) override;
    // The records of the transfer buffer, two base samples each, as force
    // calibrated with the coefficients, pedal counts and marker codes.
    void DecodeBulk(CObject* pArchive) override;
    // The transfer buffer into containers 1 to 5 of the session added last
    // (time, force, left and right pedal, marker), each record repeated 200
    // div the transfer sample rate times; then the session's end, the
    // calibration and crank radius of every person, and the file saved.
    // Throws CInvalidArgException* before anything is written when there
    // are fewer than five container lists, one of them is empty, the value
    // list is empty, there is no transfer file or no sample rate.
    void StoreTransferSignals(const CTransferHelper& request) override;

    // Decoded words of the last message (word 0 the force, word 1 the pedal
    // switches and the heart rate): the parser's own, read them only while
    // no listener runs.
    int GetDecodedWordCount() const { return m_nDecodedCount; }
    short GetDecodedWord(int nIndex) const { return m_decodedWords[nIndex]; }
    int GetLeftPedalCount() const { return m_nLeftPedalCount.load(); }
    int GetRightPedalCount() const { return m_nRightPedalCount.load(); }
    // The crank length of the last device information (0 before one).
    double GetCrankLength() const { return m_dCrankLength.load(); }

    // Set by the transfer dialog before StoreTransferSignals: the crank
    // length in millimetres and the force coefficients c0 + c1 x + c2 x².
    int m_nTransferCrankLength = 0;
    double m_dTransferCrankCircle = 0.0;   // metres, 2 pi length / 1000
    double m_dForceCoef0 = 0.0;
    double m_dForceCoef1 = 0.0;
    double m_dForceCoef2 = 0.0;
    // Filled by DecodeBulk.
    CArray<double, double> m_bulkForce;
    CArray<double, double> m_bulkLeftPedal;
    CArray<double, double> m_bulkRightPedal;
    CArray<double, double> m_bulkMarker;

private:
    void CompletePendingWords();
    void WriteLiveRecord(BYTE* pRecord);
    void OnDeviceInformation(const CommPacketSlot* pSlot);
    void OnStrokeValues(const CommPacketSlot* pSlot);

    // Parser state: only the listener thread touches it.
    int m_nPosition = 0;
    int m_nExpectedLength = 0;
    int m_nPending = 0;
    int m_nDecodedCount = 0;
    short m_decodedWords[MaxDecodedWords] = {};
    BYTE m_lowBits[3] = {};

    std::atomic<int> m_nLeftPedalCount{0};
    std::atomic<int> m_nRightPedalCount{0};
    int m_bLeftArmed = 0;
    int m_bRightArmed = 0;

    std::atomic<double> m_dCrankLength{0.0};
    // Filled on the listener thread; receivers copy it during their call.
    CStrokeValues_Zentrova m_StrokeValues;
};
