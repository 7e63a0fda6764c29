#include "model/MorvexHelpers.h"

#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Timing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// --- Comparison and tables ------------------------------------------------

namespace {

// Weights are doubled, so that the letters that sort between two others
// get whole numbers (Ä between A and B is 2 * 'A' + 1).
int WeightOfWindows1252(unsigned char byte)
{
    switch (byte) {
    case 0xC4: // Ä
    case 0xE4: // ä
        return 2 * 'A' + 1;
    case 0xD6: // Ö
    case 0xF6: // ö
        return 2 * 'O' + 1;
    case 0xDC: // Ü
    case 0xFC: // ü
        return 2 * 'U' + 1;
    case 0xDF: // ß
        return 2 * 'S' + 1;
    default:
        break;
    }
    if (byte >= 'a' && byte <= 'z')
        byte = static_cast<unsigned char>(byte - 'a' + 'A');
    return 2 * static_cast<signed char>(byte);
}

// Below every Windows-1252 weight (the lowest is 2 * -128), by code point.
int WeightOfForeignCodePoint(char32_t cp)
{
    return static_cast<int>(cp) - 0x110000 - 2 * 128 - 1;
}

// The weight of the character at pos, advancing past it; 0 at the end.
int NextWeight(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size())
        return 0;
    const std::size_t start = pos;
    const char32_t cp = textenc::DecodeUtf8(text, pos);
    if (cp == textenc::kInvalidCodePoint) {
        // Raw bytes (Windows-1252 text that was never converted) weigh as such.
        pos = start + 1;
        return WeightOfWindows1252(static_cast<unsigned char>(text[start]));
    }
    const int byte = textenc::CodePointToWindows1252(cp);
    if (byte < 0)
        return WeightOfForeignCodePoint(cp);
    return WeightOfWindows1252(static_cast<unsigned char>(byte));
}

struct DeviceClassRow {
    LPCTSTR lpszDeviceType;
    LPCTSTR lpszClassName;
};

const DeviceClassRow kDeviceClasses[] = {
    {"DE_ZENTROVA", "CCommunicationZentRova"},
    {"DE_ZENTROVA_B", "CCommunicationZentRovaB"},
};

struct NamedCode {
    LPCTSTR lpszName;
    int nCode;
};

const NamedCode kParityCodes[] = {{"None", 0}, {"Odd", 1}, {"Even", 2}, {"Mark", 3}, {"Space", 4}};
const NamedCode kStopBitsCodes[] = {{"1", 0}, {"1.5", 1}, {"2", 2}};

template <std::size_t N>
int CodeOfName(const NamedCode (&table)[N], LPCTSTR lpszName)
{
    for (const NamedCode& row : table) {
        if (CompareCollated(row.lpszName, lpszName) == 0)
            return row.nCode;
    }
    return 0;
}

} // namespace

int CompareCollated(LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    const std::string_view first(lpszFirst != nullptr ? lpszFirst : "");
    const std::string_view second(lpszSecond != nullptr ? lpszSecond : "");
    std::size_t posFirst = 0;
    std::size_t posSecond = 0;
    for (;;) {
        const int nFirst = NextWeight(first, posFirst);
        const int nSecond = NextWeight(second, posSecond);
        if (nFirst != nSecond)
            return nFirst < nSecond ? -1 : 1;
        if (nFirst == 0)
            return 0;
    }
}

LPCTSTR GetDeviceClassNameByType(LPCTSTR lpszDeviceType)
{
    for (const DeviceClassRow& row : kDeviceClasses) {
        if (CompareCollated(row.lpszDeviceType, lpszDeviceType) == 0)
            return row.lpszClassName;
    }
    return nullptr;
}

CRuntimeClass* GetDeviceClassByType(LPCTSTR lpszDeviceType)
{
    const LPCTSTR lpszClassName = GetDeviceClassNameByType(lpszDeviceType);
    return lpszClassName != nullptr ? CRuntimeClass::FromName(lpszClassName) : nullptr;
}

int GetParityCode(LPCTSTR lpszName)
{
    return CodeOfName(kParityCodes, lpszName);
}

int GetStopBitsCode(LPCTSTR lpszName)
{
    return CodeOfName(kStopBitsCodes, lpszName);
}

// --- Colours --------------------------------------------------------------

DWORD SwapRedBlue(DWORD dwColor)
{
    return (dwColor & 0xFF00FF00u) | ((dwColor & 0x000000FFu) << 16) | ((dwColor & 0x00FF0000u) >> 16);
}

namespace {

// sqrt(0.30 R² + 0.59 G² + 0.11 B²) < 140, in whole numbers so that a grey
// of exactly 140 is not taken for dark by a rounding error.
BOOL IsDarkRgb(unsigned r, unsigned g, unsigned b)
{
    return 30 * r * r + 59 * g * g + 11 * b * b < 100u * 140 * 140;
}

} // namespace

BOOL IsDarkColor(COLORREF color)
{
    return IsDarkRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

BOOL IsDarkArgb(DWORD argb)
{
    return IsDarkRgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// --- System and time ------------------------------------------------------

int GetWindowsVersion()
{
    return 11;
}

void WaitMilliseconds(DWORD nMilliseconds)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0 || !QueryPerformanceCounter(&start)) {
        Sleep(nMilliseconds + 1);
        return;
    }
    LARGE_INTEGER now = start;
    while ((now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart <= static_cast<LONGLONG>(nMilliseconds))
        QueryPerformanceCounter(&now);
}

COleDateTime GetCurrentDateTime()
{
    return COleDateTime(std::time(nullptr));
}

BOOL ChangeDirectory(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    return SetCurrentDirectory(lpszPath) ? TRUE : FALSE;
}

// --- Data -----------------------------------------------------------------

float FloatFromSeptets(WORD w0, WORD w1, WORD w2, WORD w3, WORD w4, BOOL bSwap)
{
    auto septet = [w4](WORD w, int nTopBit) {
        return static_cast<std::uint32_t>((w & 0x7F) | (((w4 >> nTopBit) & 1) << 7));
    };
    const std::uint32_t b3 = septet(w0, 6);
    const std::uint32_t b2 = septet(w1, 5);
    const std::uint32_t b1 = septet(w2, 4);
    const std::uint32_t b0 = septet(w3, 3);
    const std::uint32_t bits = bSwap ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0);
    return std::bit_cast<float>(bits);
}

float FloatFromBytes(WORD w0, WORD w1, WORD w2, WORD w3)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(w0 & 0xFF) | static_cast<std::uint32_t>(w1 & 0xFF) << 8 |
                               static_cast<std::uint32_t>(w2 & 0xFF) << 16 |
                               static_cast<std::uint32_t>(w3 & 0xFF) << 24;
    return std::bit_cast<float>(bits);
}

namespace {

// Scans from the start in chunks; the last length - 1 bytes of a chunk are
// kept, so a match across two chunks is found.
LONGLONG FindFromStart(CFile& file, std::string_view text)
{
    constexpr UINT kChunk = 64 * 1024;
    std::vector<char> chunk(kChunk);
    std::string window;
    ULONGLONG nWindowStart = 0;
    file.SeekToBegin();
    for (;;) {
        const UINT nRead = file.Read(chunk.data(), kChunk);
        if (nRead == 0)
            return -1;
        window.append(chunk.data(), nRead);
        const std::size_t at = window.find(text);
        if (at != std::string::npos)
            return static_cast<LONGLONG>(nWindowStart + at);
        const std::size_t nKeep = std::min(window.size(), text.size() - 1);
        nWindowStart += window.size() - nKeep;
        window.erase(0, window.size() - nKeep);
    }
}

} // namespace

LONGLONG FindTextInFile(CFile* pFile, LPCTSTR lpszText)
{
    if (pFile == nullptr || lpszText == nullptr || *lpszText == '\0')
        return -1;
    const std::string_view text(lpszText);
    ULONGLONG nPosition = 0;
    try {
        nPosition = pFile->GetPosition();
        if (pFile->GetLength() < text.size())
            return -1;
    } catch (CException* e) {
        e->Delete();
        return -1;
    }
    LONGLONG nFound = -1;
    try {
        nFound = FindFromStart(*pFile, text);
    } catch (CException* e) {
        e->Delete();
        nFound = -1;
    }
    try {
        pFile->Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
    } catch (CException* e) {
        e->Delete();
    }
    return nFound;
}
