#pragma once
// A transport worker moves bytes between one bike and its communication
// object; it owns no protocol. The kind is chosen by the device's USB type
// (CCommWorkerFtdiEx for model A, CCommWorkerHid for model B). Operations
// that talk to a port answer a Win32 error code (0 = success) and keep it
// as the last error.

#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

class CComHelper;
class CMutex;
struct OVERLAPPED;

class CCommWorker : public CObject {
    DECLARE_DYNCREATE(CCommWorker)

public:
    CCommWorker() = default;
    ~CCommWorker() override = default;

    virtual void Init(CMutex* pDeviceMutex, CComHelper* pHolder);
    virtual DWORD Open(int /*nSerialNumber*/, DWORD /*dwInQueueSize*/, DWORD /*dwOutQueueSize*/) { return 0; }
    virtual DWORD Close() { return 0; }
    virtual DWORD StartListener() { return 0; }
    virtual DWORD Reserved(DWORD) { return 0; }
    virtual DWORD SetupLine(DWORD /*dwBaudRate*/, BYTE /*nDataBits*/, BYTE /*nParity*/, BYTE /*nStopBits*/) { return 0; }
    virtual DWORD Setup(DWORD /*dwBaudRate*/, BYTE /*nDataBits*/, BYTE /*nParity*/, BYTE /*nStopBits*/) { return 0; }
    virtual bool IsOpen() const { return false; }
    virtual DWORD WriteText(LPCTSTR /*lpszText*/, DWORD* /*pWritten*/, OVERLAPPED* /*pOverlapped*/,
                            DWORD /*dwTimeout*/)
    {
        return 0;
    }
    virtual DWORD Write(const void* /*pData*/, DWORD /*dwLength*/, DWORD* /*pWritten*/, OVERLAPPED* /*pOverlapped*/,
                        DWORD /*dwTimeout*/)
    {
        return 0;
    }
    virtual DWORD Read(void* /*pBuffer*/, DWORD /*dwLength*/, DWORD* /*pRead*/, OVERLAPPED* /*pOverlapped*/,
                       DWORD /*dwTimeout*/)
    {
        return 0;
    }
    // A report of a HID device (the HID worker overrides it).
    virtual void OnReport(const BYTE* /*pReport*/, int /*nLength*/) {}
    // The reports of one read pass have all come.
    virtual void OnReportPassEnd() {}
    // A ride starts watching the stream: a listener resting on an unwatched
    // stream goes back to reading at once. Any thread.
    virtual void EndIdlePause() {}

    LONG GetLastErrorCode() const { return m_lLastError; }

protected:
    LONG m_lLastError = 0;
    CMutex* m_pDeviceMutex = nullptr;   // not owned
    CComHelper* m_pHolder = nullptr;    // not owned
};
