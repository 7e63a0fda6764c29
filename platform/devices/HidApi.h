#pragma once
// The HID library calls the model-B transport uses, in a shape where every
// read and write ends with -1 as soon as the caller's stop event is set.
// The calls go to a backend: hidapi over hidraw by default, or a simulated
// bike served on a local socket when MORVEX_HID_SIM names the folder of the
// simulator's sockets (for tests and for trying the program without a bike).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

struct MvxHidDevice;

// One way of reaching HID devices. Handles are the backend's own.
class CHidBackend {
public:
    virtual ~CHidBackend() = default;
    // Null when no such device can be opened.
    virtual void* Open(WORD wVendorId, WORD wProductId, const wchar_t* lpszSerial) = 0;
    // Waits at most nMilliseconds: the bytes received, 0 on time-out, -1 on error.
    virtual int ReadTimeout(void* hDevice, BYTE* pBuffer, size_t nLength, int nMilliseconds) = 0;
    // As ReadTimeout, but also ends (0) once nWakeFd is readable. A backend
    // that cannot wait on the fd waits at most nSliceMs instead.
    virtual int ReadOrWake(void* hDevice, BYTE* pBuffer, size_t nLength, int nWakeFd, int nSliceMs)
    {
        (void)nWakeFd;
        return ReadTimeout(hDevice, pBuffer, nLength, nSliceMs);
    }
    // The bytes written or -1. pData starts with the report id.
    virtual int Write(void* hDevice, const BYTE* pData, size_t nLength) = 0;
    virtual void Close(void* hDevice) = 0;
    // The serial-number texts of the devices present with these ids.
    virtual std::vector<CString> EnumerateSerials(WORD wVendorId, WORD wProductId) = 0;
};

// Null when the device cannot be opened.
MvxHidDevice* MvxHidOpen(WORD wVendorId, WORD wProductId, const wchar_t* lpszSerial);
// 0 makes reads wait (until data, error or stop); 1 makes them answer at once.
int MvxHidSetNonblocking(MvxHidDevice* pDevice, int nNonblock);
// The bytes of one input report (the leading report id 0 stripped), 0 when
// a non-blocking read finds none, -1 on error or once hStop is set.
int MvxHidRead(MvxHidDevice* pDevice, BYTE* pBuffer, size_t nLength, HANDLE hStop);
// As a waiting read, but gives up with 0 once nTimeoutMs have passed (a
// stop set meanwhile is seen at the end).
int MvxHidReadTimeout(MvxHidDevice* pDevice, BYTE* pBuffer, size_t nLength, HANDLE hStop, int nTimeoutMs);
// Wakes a read waiting on the device so that it looks at its stop event
// again; called after setting it. Any thread.
void MvxHidInterrupt(MvxHidDevice* pDevice);
// The bytes written (pData starts with the report id), -1 on error or stop.
int MvxHidWrite(MvxHidDevice* pDevice, const BYTE* pData, size_t nLength, HANDLE hStop);
void MvxHidClose(MvxHidDevice* pDevice);
std::vector<CString> MvxHidEnumerateSerials(WORD wVendorId, WORD wProductId);

// The backend new opens use: the one set, else chosen from the environment.
std::shared_ptr<CHidBackend> MvxHidGetBackend();
// Null returns to the default choice. Devices already open keep theirs.
void MvxHidSetBackend(std::shared_ptr<CHidBackend> backend);

std::shared_ptr<CHidBackend> MvxHidCreateHidapiBackend();
// Simulated devices: one SOCK_SEQPACKET socket per device in the folder,
// named by MvxHidSimSocketName. Each packet is one report (64 bytes in,
// report id plus 64 bytes out).
std::shared_ptr<CHidBackend> MvxHidCreateSimBackend(const CString& strFolder);
CString MvxHidSimSocketName(WORD wVendorId, WORD wProductId, const CString& strSerial);

constexpr LPCTSTR MvxHidSimEnvironment = "MORVEX_HID_SIM";
