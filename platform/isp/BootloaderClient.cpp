#include "platform/isp/BootloaderClient.h"

#include "platform/base/CArray.h"
#include "platform/base/LastError.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/isp/IntelHex.h"

#include <algorithm>
#include <chrono>

namespace isp {

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kAnswerMs = 1000;
constexpr DWORD kLongAnswerMs = 10000;
constexpr int kSyncTries = 3;
// The longest frame: 255 data bytes.
constexpr size_t kLongestLine = 1 + 2 + 4 + 2 + 2 * 255 + 2;

// The serial number of the FTDI adapter whose tty this is; empty when none.
CString SerialOfTty(LPCTSTR lpszTty)
{
    CStringArray serials;
    ListUsbSerialNumbers(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, serials);
    for (INT_PTR i = 0; i < serials.GetSize(); ++i) {
        if (FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, serials[i]) == lpszTty)
            return serials[i];
    }
    return CString();
}

void PutLong(BYTE* p, DWORD value)
{
    p[0] = static_cast<BYTE>(value >> 24);
    p[1] = static_cast<BYTE>(value >> 16);
    p[2] = static_cast<BYTE>(value >> 8);
    p[3] = static_cast<BYTE>(value);
}

DWORD GetLong(const std::string& s, size_t at)
{
    DWORD value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<BYTE>(s[at + i]);
    return value;
}

LPCTSTR StatusText(BYTE status)
{
    switch (status) {
    case WireRefused: return "refused";
    case WireBadRequest: return "bad request";
    case WireOutsideFlash: return "outside the flash";
    case WireNotBlank: return "not blank";
    case WireNotSynchronised: return "not synchronised";
    default: return "unknown status";
    }
}

}  // namespace

CBootloaderClient::~CBootloaderClient()
{
    Close();
}

DWORD CBootloaderClient::Open(LPCTSTR lpszPort, DWORD dwBaudRate)
{
    Close();
    m_strError.Empty();
    const CString serial = lpszPort != nullptr ? SerialOfTty(lpszPort) : CString();
    if (serial.IsEmpty()) {
        Fail("no adapter has this port");
        return ERROR_FILE_NOT_FOUND;
    }
    HANDLE h = FT_W32_CreateFile(serial, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FT_OPEN_BY_SERIAL_NUMBER, nullptr);
    if (h == INVALID_HANDLE_VALUE || h == nullptr) {
        const DWORD err = ::GetLastError();
        Fail("the port cannot be opened");
        return err != ERROR_SUCCESS ? err : ERROR_GEN_FAILURE;
    }
    DCB dcb;
    dcb.BaudRate = dwBaudRate;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    COMMTIMEOUTS timeouts;
    timeouts.WriteTotalTimeoutConstant = kAnswerMs;
    if (!FT_W32_SetCommState(h, &dcb) || !FT_W32_SetCommTimeouts(h, &timeouts)) {
        const DWORD err = ::GetLastError();
        FT_W32_CloseHandle(h);
        Fail("the port does not take the line settings");
        return err != ERROR_SUCCESS ? err : ERROR_GEN_FAILURE;
    }
    m_hPort = h;
    m_pending.clear();
    return ERROR_SUCCESS;
}

void CBootloaderClient::Close()
{
    if (m_hPort != nullptr)
        FT_W32_CloseHandle(m_hPort);
    m_hPort = nullptr;
    m_pending.clear();
}

bool CBootloaderClient::Sync(BYTE deviceCode, BYTE& answeredCode, DWORD& dwFlashSize)
{
    for (int attempt = 0; attempt < kSyncTries; ++attempt) {
        Drain();
        Answer answer;
        if (!Request(WireSync, 0, &deviceCode, 1, kAnswerMs, answer)) {
            if (!IsOpen())
                return false;
            continue;   // no answer: try again
        }
        if (answer.status != WireDone) {
            CString text;
            text.Format("sync: %s", StatusText(answer.status));
            return Fail(text);
        }
        if (answer.details.size() != 5)
            return Fail("sync: malformed answer");
        answeredCode = static_cast<BYTE>(answer.details[0]);
        dwFlashSize = GetLong(answer.details, 1);
        return true;
    }
    return false;
}

bool CBootloaderClient::Erase()
{
    return Expect(WireErase, 0, nullptr, 0, kLongAnswerMs);
}

bool CBootloaderClient::BlankCheck(DWORD dwFirst, DWORD dwCount)
{
    BYTE data[8];
    PutLong(data, dwFirst);
    PutLong(data + 4, dwCount);
    Answer answer;
    if (!Request(WireBlankCheck, 0, data, sizeof data, kLongAnswerMs, answer))
        return false;
    if (answer.status == WireDone)
        return true;
    CString text;
    if (answer.status == WireNotBlank && answer.details.size() == 4)
        text.Format("blank check: 0x%X is not blank", GetLong(answer.details, 0));
    else
        text.Format("blank check: %s", StatusText(answer.status));
    return Fail(text);
}

bool CBootloaderClient::Program(const CHexImage& image)
{
    DWORD upper = 0;
    bool ok = true;
    // The bootloader's upper word is 0 after the sync; it is sent anew only
    // where the image's bytes move into another 64 KB page.
    image.ForEachRun(WireDataPerRecord, [&](DWORD address, const BYTE* pBytes, size_t nLength) {
        while (ok && nLength > 0) {
            const size_t inPage = std::min<size_t>(nLength, 0x10000 - (address & 0xFFFF));
            if ((address >> 16) != upper) {
                upper = address >> 16;
                const BYTE word[2] = {static_cast<BYTE>(upper >> 8), static_cast<BYTE>(upper)};
                ok = Expect(HexExtendedLinear, 0, word, 2, kAnswerMs);
                if (!ok)
                    return;
            }
            ok = Expect(HexData, static_cast<WORD>(address & 0xFFFF), pBytes, inPage, kAnswerMs);
            address += static_cast<DWORD>(inPage);
            pBytes += inPage;
            nLength -= inPage;
        }
    });
    return ok && Expect(HexEndOfFile, 0, nullptr, 0, kLongAnswerMs);
}

bool CBootloaderClient::Start(WORD mode, WORD address)
{
    const BYTE data[4] = {static_cast<BYTE>(mode >> 8), static_cast<BYTE>(mode), static_cast<BYTE>(address >> 8),
                          static_cast<BYTE>(address)};
    return Expect(WireStart, 0, data, sizeof data, kAnswerMs);
}

bool CBootloaderClient::Request(BYTE type, WORD address, const BYTE* pData, size_t nLength, DWORD dwTimeoutMs,
                                Answer& answer)
{
    if (!IsOpen())
        return Fail("the port is not open");
    if (!WriteLine(FormatHexRecord(type, address, pData, nLength) + "\r\n"))
        return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        std::string line;
        if (left <= 0 || !ReadLine(static_cast<DWORD>(left), line)) {
            // A line that broke off has closed the port and said so.
            if (IsOpen())
                Fail("no answer from the bootloader");
            return false;
        }
        HexRecord record;
        // Old answers and line noise are passed over.
        if (!ParseHexRecord(line, record) || record.type != WireAnswer || record.data.size() < 2 ||
            record.data[0] != type)
            continue;
        answer.status = record.data[1];
        answer.details.assign(record.data.begin() + 2, record.data.end());
        return true;
    }
}

bool CBootloaderClient::Expect(BYTE type, WORD address, const BYTE* pData, size_t nLength, DWORD dwTimeoutMs)
{
    Answer answer;
    if (!Request(type, address, pData, nLength, dwTimeoutMs, answer))
        return false;
    if (answer.status == WireDone)
        return true;
    CString text;
    text.Format("request %02X at 0x%04X: %s", type, address, StatusText(answer.status));
    return Fail(text);
}

bool CBootloaderClient::WriteLine(const std::string& line)
{
    DWORD written = 0;
    if (!FT_W32_WriteFile(m_hPort, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
        written != line.size())
        return Fail("the line does not take the request");
    return true;
}

bool CBootloaderClient::ReadLine(DWORD dwTimeoutMs, std::string& line)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    for (;;) {
        const size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // What came before the ':' is not part of the frame.
            const size_t colon = line.find(':');
            line = colon == std::string::npos ? std::string() : line.substr(colon);
            return true;
        }
        if (m_pending.size() > kLongestLine)
            m_pending.clear();   // no frame is this long
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        // Whatever has come, or the first bytes within the time left.
        COMMTIMEOUTS timeouts;
        timeouts.ReadIntervalTimeout = MAXDWORD;
        timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(left);
        timeouts.WriteTotalTimeoutConstant = kAnswerMs;
        char buffer[256];
        DWORD got = 0;
        if (!FT_W32_SetCommTimeouts(m_hPort, &timeouts) ||
            !FT_W32_ReadFile(m_hPort, buffer, sizeof buffer, &got, nullptr)) {
            Fail("the line broke off");
            Close();
            return false;
        }
        m_pending.append(buffer, got);
    }
}

void CBootloaderClient::Drain()
{
    COMMTIMEOUTS timeouts;
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.WriteTotalTimeoutConstant = kAnswerMs;
    if (!FT_W32_SetCommTimeouts(m_hPort, &timeouts))
        return;
    char buffer[256];
    DWORD got = 0;
    while (FT_W32_ReadFile(m_hPort, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
    m_pending.clear();
}

bool CBootloaderClient::Fail(const CString& strError)
{
    m_strError = strError;
    return false;
}

}  // namespace isp
