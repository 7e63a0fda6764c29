#include "platform/isp/Atisp.h"

#include "platform/isp/BootloaderClient.h"
#include "platform/isp/IntelHex.h"

#include <cstring>
#include <mutex>

namespace {

struct Session {
    std::mutex mutex;
    bool bInitialised = false;
    int nDevice = 0;
    DWORD dwFlashSize = 0;
    int nHardware = 0;
    bool bSynchronised = false;
    bool bHasBuffer = false;
    isp::CHexImage buffer;
    isp::CBootloaderClient client;
};

Session& TheSession()
{
    static Session session;
    return session;
}

int Answer(bool ok)
{
    return ok ? 1 : 0;
}

}  // namespace

DWORD IspDeviceFlashSize(int nDevice)
{
    return nDevice == IspDeviceModelA ? 0x10000 : 0;
}

int ispInit(void)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    s.client.Close();
    s.nDevice = 0;
    s.dwFlashSize = 0;
    s.nHardware = 0;
    s.bSynchronised = false;
    s.bHasBuffer = false;
    s.buffer = isp::CHexImage();
    s.bInitialised = true;
    return 1;
}

int ispSelectDevice(int nDevice)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    const DWORD size = IspDeviceFlashSize(nDevice);
    if (!s.bInitialised || size == 0)
        return 0;
    s.nDevice = nDevice;
    s.dwFlashSize = size;
    return 1;
}

int ispSelectCommHardware(int nHardware)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.bInitialised || nHardware != IspHardwareRs232)
        return 0;
    s.nHardware = nHardware;
    return 1;
}

int ispOpenRs232Port(const char* lpszPort, int nBaudRate)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (s.nDevice == 0 || s.nHardware != IspHardwareRs232 || lpszPort == nullptr || nBaudRate <= 0)
        return 0;
    s.bSynchronised = false;
    return Answer(s.client.Open(lpszPort, static_cast<DWORD>(nBaudRate)) == 0);
}

int ispSyncTarget(void)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.client.IsOpen())
        return 0;
    BYTE answeredCode = 0;
    DWORD dwFlashSize = 0;
    // A bootloader of another chip must not get this chip's image.
    s.bSynchronised = s.client.Sync(static_cast<BYTE>(s.nDevice), answeredCode, dwFlashSize) &&
                      answeredCode == s.nDevice && dwFlashSize == s.dwFlashSize;
    return Answer(s.bSynchronised);
}

int ispEraseDevice(void)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    return Answer(s.bSynchronised && s.client.Erase());
}

int ispBlankCheckDevice(void)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    return Answer(s.bSynchronised && s.client.BlankCheck(0, s.dwFlashSize));
}

int ispCancel(void)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    s.client.Close();
    s.bSynchronised = false;
    return 1;
}

int ispParseHexFile(const char* lpszHexFile, const isp::CHexImage* pChecked)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    s.bHasBuffer = false;
    if (s.nDevice == 0)
        return 0;
    if (pChecked != nullptr) {
        if (pChecked->IsEmpty() || pChecked->GetFlashSize() > s.dwFlashSize)
            return 0;
        s.buffer = *pChecked;
    } else {
        isp::HexFault fault;
        if (!isp::ReadHexFile(lpszHexFile, s.dwFlashSize, s.buffer, fault))
            return 0;
    }
    s.bHasBuffer = true;
    return 1;
}

int ispProgramDevice(void)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    return Answer(s.bSynchronised && s.bHasBuffer && s.client.Program(s.buffer));
}

int ispEnterAppliMode(int nMode, int nAddress)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.bSynchronised)
        return 0;
    return Answer(s.client.Start(static_cast<WORD>(nMode), static_cast<WORD>(nAddress)));
}

// Not built: bound, and answering failure.
int ispGetLastError(void) { return 0; }
int ispOpenUsbPort(void) { return 0; }
int ispOpenCanPort(const char*, int) { return 0; }
int ispSelectCanNode(int) { return 0; }
int ispReadSpecialByte(int) { return 0; }
int ispWriteSpecialByte(int, int) { return 0; }
int ispGetLastResult(void) { return 0; }
int ispEraseBlock(int) { return 0; }
int ispFillBuffer(int, int, int) { return 0; }
int ispReadSingleByteFromBuffer(int) { return 0; }
int ispVerifyDevice(void) { return 0; }
int ispReadAddrRange(int, int) { return 0; }
int ispSelectMemory(int) { return 0; }
int ispEnterIspMode(void) { return 0; }
int ispSetDtrLow(void) { return 0; }
int ispSetDtrHigh(void) { return 0; }
int ispEnableFuseBit(int) { return 0; }
int ispDisableFuseBit(int) { return 0; }
int ispStartOcdProgrammer(void) { return 0; }

IspProc IspGetProcAddress(const char* lpszName)
{
    if (lpszName == nullptr)
        return nullptr;
#define ISP_FIND_ENTRY(name, params)           \
    if (std::strcmp(lpszName, #name) == 0)     \
        return reinterpret_cast<IspProc>(&name);
    ISP_ENTRY_POINTS(ISP_FIND_ENTRY)
#undef ISP_FIND_ENTRY
    return nullptr;
}
