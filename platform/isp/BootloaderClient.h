#pragma once
// The model-A bootloader's serial protocol, host side: every byte that goes
// over the line for a firmware upload is written and read here.
//
// The line: the adapter's tty through platform/devices/Ftd2xx, 8 data bits,
// no parity, one stop bit, no handshake, at the rate asked for (115200).
//
// Frames: in both directions one frame is one record in Intel HEX syntax,
// in ASCII, ended by CR LF:
//     ':' count(2) address(4) type(2) data(2 * count) checksum(2) CR LF
// with the file format's checksum (the two's complement of the byte sum).
// A receiver skips anything before the ':' and drops a line that is no
// valid record; the host then times out. The host sends one request and
// waits for its answer before it sends the next.
//
// Requests (host to bootloader), by record type:
//   0x80 sync          data: the device code (1 byte). Must come first:
//                      the bootloader answers every other request with
//                      "not synchronised" until a sync succeeded.
//   0x81 erase         no data: the whole flash becomes 0xFF.
//   0x82 blank check   data: first address (4 bytes), byte count (4
//                      bytes), big-endian: every byte there must be 0xFF.
//   0x04 extended linear address, as in a file: the upper address word of
//                      the data records that follow (0 after a sync).
//   0x00 data          as in a file: programs the bytes at
//                      (upper word << 16) + the record's address.
//   0x01 end of file   ends the programming pass.
//   0x83 start         data: mode (2 bytes), address (2 bytes), big-endian:
//                      leaves the bootloader and starts the application.
// Answers (bootloader to host): type 0x90, address 0, data: the request's
// record type, a status, and details:
//   0x00 done          after a sync: the device code (1 byte) and the
//                      flash size (4 bytes, big-endian)
//   0x01 refused       the bootloader will not do it (protected, failed)
//   0x02 bad request   unknown type, wrong data length
//   0x03 outside flash a data record or range beyond the flash
//   0x04 not blank     the first address that is not 0xFF (4 bytes)
//   0x05 not synchronised
// The host waits 1 s for an answer, 10 s for an erase, a blank check or an
// end of file.
// A sync is tried three times (the line may carry old bytes or the
// bootloader may still be starting); anything else once.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <string>

namespace isp {

class CHexImage;

enum : BYTE {
    WireSync = 0x80,
    WireErase = 0x81,
    WireBlankCheck = 0x82,
    WireStart = 0x83,
    WireAnswer = 0x90,
};

enum : BYTE {
    WireDone = 0x00,
    WireRefused = 0x01,
    WireBadRequest = 0x02,
    WireOutsideFlash = 0x03,
    WireNotBlank = 0x04,
    WireNotSynchronised = 0x05,
};

// Data bytes per data record the host sends.
inline constexpr size_t WireDataPerRecord = 32;

class CBootloaderClient {
public:
    CBootloaderClient() = default;
    ~CBootloaderClient();
    CBootloaderClient(const CBootloaderClient&) = delete;
    CBootloaderClient& operator=(const CBootloaderClient&) = delete;

    // lpszPort is the adapter's tty, as the FTDI driver's registry key
    // names it; the adapter is opened by its serial number. A system error
    // code (0 when open).
    DWORD Open(LPCTSTR lpszPort, DWORD dwBaudRate);
    void Close();
    bool IsOpen() const { return m_hPort != nullptr; }

    // The device code and flash size the bootloader answered.
    bool Sync(BYTE deviceCode, BYTE& answeredCode, DWORD& dwFlashSize);
    bool Erase();
    bool BlankCheck(DWORD dwFirst, DWORD dwCount);
    bool Program(const CHexImage& image);
    bool Start(WORD mode, WORD address);

    // What the last failing request met, for a log.
    const CString& GetLastError() const { return m_strError; }

private:
    struct Answer {
        BYTE status = 0;
        std::string details;
    };
    bool Request(BYTE type, WORD address, const BYTE* pData, size_t nLength, DWORD dwTimeoutMs, Answer& answer);
    bool Expect(BYTE type, WORD address, const BYTE* pData, size_t nLength, DWORD dwTimeoutMs);
    bool WriteLine(const std::string& line);
    bool ReadLine(DWORD dwTimeoutMs, std::string& line);
    void Drain();
    bool Fail(const CString& strError);

    HANDLE m_hPort = nullptr;
    std::string m_pending;   // bytes read past the last line end
    CString m_strError;
};

}  // namespace isp
