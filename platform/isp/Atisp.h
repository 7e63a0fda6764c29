#pragma once
// The in-system-programming library's entry points, ours in place of the
// chip maker's "Atisp.dll": linked, and found by name as a loaded library's
// would be. Every entry answers non-zero on success. Eleven of them program
// a model-A bike over its serial line (through the bootloader client);
// the others are there to be bound and answer 0.
//
// One programming session for the whole process, as with the maker's
// library; calls from several threads are taken one at a time. Its order:
// ispInit, ispSelectDevice, ispSelectCommHardware, ispOpenRs232Port,
// ispSyncTarget, then erase, blank check, buffer (ispParseHexFile),
// programming and ispEnterAppliMode in the order the caller needs;
// ispCancel releases the port at any point.

#include "platform/base/WinTypes.h"

namespace isp {
class CHexImage;
}

// Device codes, with the flash each has.
inline constexpr int IspDeviceModelA = 6;   // the model-A bike's controller, 64 KB
// Communication hardware: only the serial line is built.
inline constexpr int IspHardwareRs232 = 1;
inline constexpr int IspHardwareUsb = 2;
inline constexpr int IspHardwareCan = 3;

// The flash size of a device code; 0 for a code the library does not know.
DWORD IspDeviceFlashSize(int nDevice);

// X(name, parameter list) for each of the 30 entry points, in the order of
// the maker's library. All answer int.
#define ISP_ENTRY_POINTS(X)                                                                 \
    X(ispInit, (void))                                                                      \
    X(ispGetLastError, (void))                                                              \
    X(ispSelectDevice, (int nDevice))                                                       \
    X(ispSelectCommHardware, (int nHardware))                                               \
    X(ispOpenRs232Port, (const char* lpszPort, int nBaudRate))                              \
    X(ispOpenUsbPort, (void))                                                               \
    X(ispOpenCanPort, (const char* lpszPort, int nBaudRate))                                \
    X(ispSyncTarget, (void))                                                                \
    X(ispSelectCanNode, (int nNode))                                                        \
    X(ispReadSpecialByte, (int nByte))                                                      \
    X(ispWriteSpecialByte, (int nByte, int nValue))                                         \
    X(ispGetLastResult, (void))                                                             \
    X(ispEraseBlock, (int nBlock))                                                          \
    X(ispEraseDevice, (void))                                                               \
    X(ispBlankCheckDevice, (void))                                                          \
    X(ispCancel, (void))                                                                    \
    X(ispFillBuffer, (int nValue, int nFirst, int nLast))                                   \
    X(ispParseHexFile, (const char* lpszHexFile, const isp::CHexImage* pChecked))           \
    X(ispReadSingleByteFromBuffer, (int nAddress))                                          \
    X(ispProgramDevice, (void))                                                             \
    X(ispVerifyDevice, (void))                                                              \
    X(ispReadAddrRange, (int nFirst, int nLast))                                            \
    X(ispSelectMemory, (int nMemory))                                                       \
    X(ispEnterAppliMode, (int nMode, int nAddress))                                         \
    X(ispEnterIspMode, (void))                                                              \
    X(ispSetDtrLow, (void))                                                                 \
    X(ispSetDtrHigh, (void))                                                                \
    X(ispEnableFuseBit, (int nBit))                                                         \
    X(ispDisableFuseBit, (int nBit))                                                        \
    X(ispStartOcdProgrammer, (void))

#define ISP_DECLARE_ENTRY(name, params) int name params;
ISP_ENTRY_POINTS(ISP_DECLARE_ENTRY)
#undef ISP_DECLARE_ENTRY

// ispParseHexFile: with pChecked the buffer becomes that image, read and
// checked by the caller (isp::ReadHexFile) for this device's flash, and the
// file is not read again; without, the file is read here. Either fails
// when the image does not fit the selected device.

// An entry point by name, as GetProcAddress finds one; null for a name the
// library does not have. Cast it to the entry's own type.
using IspProc = void (*)();
IspProc IspGetProcAddress(const char* lpszName);
