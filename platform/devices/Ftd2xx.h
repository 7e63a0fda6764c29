#pragma once
// The serial-port calls of the FTDI USB adapter, in their Win32 shape, over
// the adapter's tty (termios and poll). A port is opened by the adapter's
// serial number: the tty is the ttyUSB child of the USB device whose sysfs
// entry has that serial number (and the FTDI vendor and product ids).
// MORVEX_FTDI_PORT_<serial>=<tty path> points a serial number at any other
// tty, such as the pseudo-terminal of a simulated bike; such serial numbers
// are listed too.
//
// Overlapped operations complete on the port's own I/O thread: a call that
// cannot finish at once answers FALSE with ERROR_IO_PENDING, and when it
// ends the record's event is set and FT_W32_GetOverlappedResult gives its
// result. The caller keeps the record, its buffer and the event-mask word
// alive until then (or until CancelIo or FT_W32_CloseHandle ended it).
// Modem lines are set where the tty allows it; a pseudo-terminal has none.

#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

using FT_HANDLE = HANDLE;

struct OVERLAPPED {
    ULONG_PTR Internal = 0;       // completion status, STATUS_PENDING while it runs
    ULONG_PTR InternalHigh = 0;   // bytes moved
    DWORD Offset = 0;
    DWORD OffsetHigh = 0;
    HANDLE hEvent = nullptr;
};
using LPOVERLAPPED = OVERLAPPED*;

struct DCB {
    DWORD DCBlength = sizeof(DCB);
    DWORD BaudRate = 0;
    DWORD fBinary : 1 = 1;
    DWORD fParity : 1 = 0;
    DWORD fOutxCtsFlow : 1 = 0;
    DWORD fOutxDsrFlow : 1 = 0;
    DWORD fDtrControl : 2 = 0;
    DWORD fDsrSensitivity : 1 = 0;
    DWORD fTXContinueOnXoff : 1 = 0;
    DWORD fOutX : 1 = 0;
    DWORD fInX : 1 = 0;
    DWORD fErrorChar : 1 = 0;
    DWORD fNull : 1 = 0;
    DWORD fRtsControl : 2 = 0;
    DWORD fAbortOnError : 1 = 0;
    DWORD fDummy2 : 17 = 0;
    WORD wReserved = 0;
    WORD XonLim = 0;
    WORD XoffLim = 0;
    BYTE ByteSize = 8;
    BYTE Parity = 0;
    BYTE StopBits = 0;
    char XonChar = 0x11;
    char XoffChar = 0x13;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    WORD wReserved1 = 0;
};
using LPDCB = DCB*;

struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout = 0;
    DWORD ReadTotalTimeoutMultiplier = 0;
    DWORD ReadTotalTimeoutConstant = 0;
    DWORD WriteTotalTimeoutMultiplier = 0;
    DWORD WriteTotalTimeoutConstant = 0;
};
using LPCOMMTIMEOUTS = COMMTIMEOUTS*;

struct COMSTAT {
    DWORD fCtsHold : 1 = 0;
    DWORD fDsrHold : 1 = 0;
    DWORD fRlsdHold : 1 = 0;
    DWORD fXoffHold : 1 = 0;
    DWORD fXoffSent : 1 = 0;
    DWORD fEof : 1 = 0;
    DWORD fTxim : 1 = 0;
    DWORD fReserved : 25 = 0;
    DWORD cbInQue = 0;
    DWORD cbOutQue = 0;
};
using LPCOMSTAT = COMSTAT*;

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000;
inline constexpr DWORD FT_OPEN_BY_SERIAL_NUMBER = 1;
inline constexpr DWORD FT_OPEN_BY_DESCRIPTION = 2;
inline constexpr DWORD MAXDWORD = 0xFFFFFFFF;
inline constexpr ULONG_PTR STATUS_PENDING = 0x103;

inline constexpr DWORD EV_RXCHAR = 0x0001;
inline constexpr DWORD EV_RXFLAG = 0x0002;
inline constexpr DWORD EV_TXEMPTY = 0x0004;
inline constexpr DWORD EV_CTS = 0x0008;
inline constexpr DWORD EV_DSR = 0x0010;
inline constexpr DWORD EV_RLSD = 0x0020;
inline constexpr DWORD EV_BREAK = 0x0040;
inline constexpr DWORD EV_ERR = 0x0080;
inline constexpr DWORD EV_RING = 0x0100;

inline constexpr DWORD CE_RXOVER = 0x0001;
inline constexpr DWORD CE_OVERRUN = 0x0002;
inline constexpr DWORD CE_RXPARITY = 0x0004;
inline constexpr DWORD CE_FRAME = 0x0008;
inline constexpr DWORD CE_BREAK = 0x0010;

inline constexpr BYTE NOPARITY = 0;
inline constexpr BYTE ODDPARITY = 1;
inline constexpr BYTE EVENPARITY = 2;
inline constexpr BYTE MARKPARITY = 3;
inline constexpr BYTE SPACEPARITY = 4;
inline constexpr BYTE ONESTOPBIT = 0;
inline constexpr BYTE ONE5STOPBITS = 1;
inline constexpr BYTE TWOSTOPBITS = 2;

inline constexpr DWORD DTR_CONTROL_DISABLE = 0;
inline constexpr DWORD DTR_CONTROL_ENABLE = 1;
inline constexpr DWORD DTR_CONTROL_HANDSHAKE = 2;
inline constexpr DWORD RTS_CONTROL_DISABLE = 0;
inline constexpr DWORD RTS_CONTROL_ENABLE = 1;
inline constexpr DWORD RTS_CONTROL_HANDSHAKE = 2;
inline constexpr DWORD RTS_CONTROL_TOGGLE = 3;

inline constexpr WORD FTDI_VENDOR_ID = 0x0403;
inline constexpr WORD FTDI_PRODUCT_ID = 0x6001;

// lpszName is the serial number text with FT_OPEN_BY_SERIAL_NUMBER in the
// flags (the only way supported). An unknown serial number gives
// ERROR_FILE_NOT_FOUND, a port already open (here or in another process)
// ERROR_ACCESS_DENIED.
FT_HANDLE FT_W32_CreateFile(LPCTSTR lpszName, DWORD dwAccess, DWORD dwShareMode,
                            LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreate,
                            DWORD dwAttrsAndFlags, HANDLE hTemplate);
// Ends every pending operation of the port with ERROR_OPERATION_ABORTED.
BOOL FT_W32_CloseHandle(FT_HANDLE ftHandle);
BOOL FT_W32_ReadFile(FT_HANDLE ftHandle, LPVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesReturned,
                     LPOVERLAPPED lpOverlapped);
BOOL FT_W32_WriteFile(FT_HANDLE ftHandle, LPCVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesWritten,
                      LPOVERLAPPED lpOverlapped);
DWORD FT_W32_GetLastError(FT_HANDLE ftHandle);
// ERROR_IO_INCOMPLETE while the operation runs and bWait is FALSE.
BOOL FT_W32_GetOverlappedResult(FT_HANDLE ftHandle, LPOVERLAPPED lpOverlapped, LPDWORD lpdwBytesTransferred,
                                BOOL bWait);
BOOL FT_W32_ClearCommError(FT_HANDLE ftHandle, LPDWORD lpdwErrors, LPCOMSTAT lpftComstat);
BOOL FT_W32_GetCommState(FT_HANDLE ftHandle, LPDCB lpftDcb);
// Baud rates are the tty's standard ones; another rate gives
// ERROR_INVALID_PARAMETER.
BOOL FT_W32_SetCommState(FT_HANDLE ftHandle, LPDCB lpftDcb);
BOOL FT_W32_GetCommTimeouts(FT_HANDLE ftHandle, LPCOMMTIMEOUTS pTimeouts);
BOOL FT_W32_SetCommTimeouts(FT_HANDLE ftHandle, LPCOMMTIMEOUTS pTimeouts);
// A wait for port events in progress ends at once with an empty mask.
BOOL FT_W32_SetCommMask(FT_HANDLE ftHandle, DWORD dwMask);
BOOL FT_W32_SetupComm(FT_HANDLE ftHandle, DWORD dwReadBufferSize, DWORD dwWriteBufferSize);
// EV_RXCHAR completes as soon as bytes wait in the input queue, including
// bytes that were there before the call. Line errors and breaks are not
// seen on a tty opened raw, so EV_ERR and EV_BREAK never fire.
BOOL FT_W32_WaitCommEvent(FT_HANDLE ftHandle, LPDWORD lpdwEvent, LPOVERLAPPED lpOverlapped);
// Ends the port's pending operations with ERROR_OPERATION_ABORTED.
BOOL CancelIo(FT_HANDLE ftHandle);

// The serial numbers of the attached USB devices with these ids, read
// from <sysfsRoot>/bus/usb/devices/*/{idVendor,idProduct,serial}, in name
// order; for the FTDI ids also the serial numbers of MORVEX_FTDI_PORT_*.
// Answers the count. A null sysfsRoot is the system's "/sys".
int ListUsbSerialNumbers(WORD wVendorId, WORD wProductId, CStringArray& list);
int ListUsbSerialNumbers(WORD wVendorId, WORD wProductId, CStringArray& list, LPCTSTR lpszSysfsRoot);

// The tty path ("/dev/ttyUSB0") of the USB device with these ids and
// serial number; for the FTDI ids MORVEX_FTDI_PORT_<serial> is asked
// first. Empty when there is none.
CString FindUsbSerialTty(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial);
CString FindUsbSerialTty(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial, LPCTSTR lpszSysfsRoot);
