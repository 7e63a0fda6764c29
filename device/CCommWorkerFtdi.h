#pragma once
// The model-A transport: a serial port behind the FTDI USB adapter, opened
// by the adapter's serial number. CCommWorkerFtdi does the port calls;
// CCommWorkerFtdiEx adds the listener thread that feeds every received byte
// to the communication object's parser and posts each decoded message.

#include "device/CCommWorker.h"

#include <atomic>

class CWinThread;

class CCommWorkerFtdi : public CCommWorker {
    DECLARE_DYNCREATE(CCommWorkerFtdi)

public:
    // Handshaking kinds and read-timeout kinds.
    enum : int { HandshakeOff = 0, HandshakeHardware = 1, HandshakeSoftware = 2 };
    enum : int { ReadNonBlocking = 0, ReadBlocking = 1 };

    CCommWorkerFtdi() = default;
    ~CCommWorkerFtdi() override;

    DWORD Open(int nSerialNumber, DWORD dwInQueueSize, DWORD dwOutQueueSize) override;
    DWORD Close() override;
    DWORD SetupLine(DWORD dwBaudRate, BYTE nDataBits, BYTE nParity, BYTE nStopBits) override;
    DWORD Setup(DWORD dwBaudRate, BYTE nDataBits, BYTE nParity, BYTE nStopBits) override;
    bool IsOpen() const override { return m_hPort != nullptr; }
    DWORD WriteText(LPCTSTR lpszText, DWORD* pWritten, OVERLAPPED* pOverlapped, DWORD dwTimeout) override;
    DWORD Write(const void* pData, DWORD dwLength, DWORD* pWritten, OVERLAPPED* pOverlapped,
                DWORD dwTimeout) override;
    DWORD Read(void* pBuffer, DWORD dwLength, DWORD* pRead, OVERLAPPED* pOverlapped, DWORD dwTimeout) override;

    virtual DWORD SetEventChar(BYTE chEvent, BOOL bAdjustMask);
    virtual DWORD SetMask(DWORD dwMask);
    // With the caller's record a pending wait answers 0 at once; with the
    // worker's own it waits up to dwTimeout and answers ERROR_TIMEOUT
    // (after cancelling the port's pending I/O) when nothing came.
    virtual DWORD WaitEvent(OVERLAPPED* pOverlapped, DWORD dwTimeout);
    virtual DWORD SetupHandshaking(int nKind);
    virtual DWORD SetupReadTimeouts(int nKind);
    virtual int GetBaudrate();
    virtual int GetDataBits();
    virtual int GetParity();
    virtual int GetStopBits();
    virtual int GetHandshaking();
    virtual DWORD GetEventMask();
    virtual int GetEventChar();

    // The events seen by the last wait that were asked for; clears them.
    DWORD GetEventType();

protected:
    // The last error is the GUI side's: the listener thread's own calls
    // answer their codes without storing them.
    DWORD Answer(DWORD dwError);
    void ClearLastError() { Answer(0); }
    // A Read or Write with the caller's record or the worker's own.
    DWORD Transfer(bool bRead, void* pBuffer, DWORD dwLength, DWORD* pCount, OVERLAPPED* pOverlapped,
                   DWORD dwTimeout);
    // Waits for the worker's own record after a call left it pending.
    DWORD AwaitOwn(OVERLAPPED* pOwn, DWORD dwTimeout);
    void CloseOverlappedEvents();

    HANDLE m_hPort = nullptr;
    // Written by the port when a wait ends, read by the listener.
    DWORD m_dwEventResult = 0;
    std::atomic<DWORD> m_dwEventMask {0};
    std::atomic<DWORD> m_dwListenerThreadId {0};
    // The worker's own records' events: reads (the listener) apart from
    // writes and waits (the GUI thread).
    HANDLE m_hReadEvent = nullptr;
    HANDLE m_hWriteEvent = nullptr;
};

class CCommWorkerFtdiEx : public CCommWorkerFtdi {
    DECLARE_DYNCREATE(CCommWorkerFtdiEx)

public:
    // The most one read takes (the communication object's raw buffer).
    static constexpr DWORD ChunkSize = 25000;
    // How long the listener lets a stream nobody watches gather before it
    // looks again (the port keeps the tty from filling meanwhile), while the
    // target window takes those records (a calibration's live value); twice
    // as long while it drops them (the live page before and after a ride).
    // Writes end the pause, so that their answers come at once.
    static constexpr DWORD IdleStreamPause = 50;

    CCommWorkerFtdiEx() = default;
    ~CCommWorkerFtdiEx() override;

    DWORD Open(int nSerialNumber, DWORD dwInQueueSize, DWORD dwOutQueueSize) override;
    // Stops the parsing at the next byte and returns once the listener ended.
    DWORD Close() override;
    DWORD StartListener() override;
    DWORD Write(const void* pData, DWORD dwLength, DWORD* pWritten, OVERLAPPED* pOverlapped,
                DWORD dwTimeout) override;
    // TRUE without a listener or when it ended.
    virtual BOOL StopListener();

    bool IsListening() const { return m_bListening.load() != 0; }
    void EndIdlePause() override;
    void SetIdleStreamPause(DWORD dwMilliseconds) { m_dwIdleStreamPause = dwMilliseconds; }
    // In a pause on a stream nobody watches.
    bool IsResting() const { return m_bResting.load(); }

private:
    static UINT ListenerThread(LPVOID pParam);
    void Listen();
    // Reads and parses one chunk; false when the listener must end.
    // *pOnlyIdleRecords: it held live records of a stream no ride watches
    // and nothing else.
    bool HandleChunk(bool* pOnlyIdleRecords);
    void CloseListenerEvents();

    std::atomic<int> m_bListening {0};
    std::atomic<int> m_bAbortChunk {0};
    DWORD m_dwParserState = 0;   // the listener's only
    CWinThread* m_pThread = nullptr;
    HANDLE m_hStop = nullptr;
    HANDLE m_hListenerEvent = nullptr;
    HANDLE m_hStopped = nullptr;
    HANDLE m_hPauseEnd = nullptr;   // auto-reset
    std::atomic<DWORD> m_dwIdleStreamPause {IdleStreamPause};
    std::atomic<bool> m_bResting {false};
};
