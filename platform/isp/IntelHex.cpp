/*
 * Turns Intel HEX text into a CHexImage and back, one record line at a time. ReadHexFile loads a
 * file and hands its text to ReadHexText, which parses each line with ParseHexRecord, applies the
 * rules for its record type, tracks the current base address and stores data bytes through Put.
 * The bytes collect in a local image that replaces the caller's only after the last check has
 * passed, so a refused file leaves the caller's image as it was. WriteHexText goes the other way
 * through FormatHexRecord.
 */
#include "platform/isp/IntelHex.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace isp {

namespace {

// Colon, count, address, type, checksum.
constexpr size_t kShortestRecord = 1 + 2 + 4 + 2 + 2;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool Refuse(CString* pReason, LPCTSTR lpszReason)
{
    if (pReason != nullptr)
        *pReason = lpszReason;
    return false;
}

// The length a record of this type must carry; -1 for any.
int RequiredLength(BYTE type)
{
    switch (type) {
    case HexEndOfFile: return 0;
    case HexExtendedSegment:
    case HexExtendedLinear: return 2;
    case HexStartSegment:
    case HexStartLinear: return 4;
    // Covers data records and also unknown types; ReadHexText refuses the unknown ones on its own.
    default: return -1;
    }
}

// Big-endian, and without a length check: ReadHexText has matched the data against RequiredLength
// before it calls this or Long.
WORD Word(const std::vector<BYTE>& data)
{
    return static_cast<WORD>((data[0] << 8) | data[1]);
}

DWORD Long(const std::vector<BYTE>& data)
{
    return (static_cast<DWORD>(data[0]) << 24) | (static_cast<DWORD>(data[1]) << 16) |
           (static_cast<DWORD>(data[2]) << 8) | data[3];
}

bool Fail(HexFault& fault, int nLine, const CString& strReason)
{
    fault.nLine = nLine;
    fault.strReason = strReason;
    return false;
}

}  // namespace

bool ParseHexRecord(std::string_view line, HexRecord& record, CString* pReason)
{
    if (line.empty() || line[0] != ':')
        return Refuse(pReason, "no ':' at the start of the record");
    // Eleven characters are the colon and ten digits. With this check passed, at least 5 bytes are
    // decoded below, so bytes[0] to bytes[3] exist.
    if (line.size() < kShortestRecord)
        return Refuse(pReason, "line too short for a record");
    if ((line.size() - 1) % 2 != 0)
        return Refuse(pReason, "odd number of digits");
    std::vector<BYTE> bytes;
    bytes.reserve((line.size() - 1) / 2);
    for (size_t i = 1; i + 1 < line.size(); i += 2) {
        const int hi = HexDigit(line[i]);
        const int lo = HexDigit(line[i + 1]);
        if (hi < 0 || lo < 0)
            return Refuse(pReason, "not a hexadecimal digit");
        bytes.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    // The 5 bytes besides the data are the count, two of address, the type and the checksum: a
    // count of 0x10 needs 21 bytes, which is a line of 43 characters.
    const size_t count = bytes[0];
    if (bytes.size() < count + 5)
        return Refuse(pReason, "line too short for its byte count");
    if (bytes.size() > count + 5)
        return Refuse(pReason, "line longer than its byte count");
    // The checksum byte is part of the sum, so a good record adds up to 0 modulo 256. For
    // ":0100000041BE" that is 0x01 + 0x41 + 0xBE = 0x100, which leaves 0 in a BYTE.
    BYTE sum = 0;
    for (BYTE b : bytes)
        sum = static_cast<BYTE>(sum + b);
    if (sum != 0)
        return Refuse(pReason, "bad checksum");
    // Filled only now, so a refused line leaves the caller's record unchanged.
    record.address = static_cast<WORD>((bytes[1] << 8) | bytes[2]);
    record.type = bytes[3];
    record.data.assign(bytes.begin() + 4, bytes.end() - 1);
    return true;
}

std::string FormatHexRecord(BYTE type, WORD address, const BYTE* pData, size_t nLength)
{
    // The count field is a single byte. Whatever lies past 255 bytes is left out of the record, so
    // a caller with more data must split it first, as WriteHexText does with its runs.
    if (nLength > 255)
        nLength = 255;
    std::string line = ":";
    BYTE sum = 0;
    auto put = [&](BYTE b) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", b);
        line += digits;
        sum = static_cast<BYTE>(sum + b);
    };
    put(static_cast<BYTE>(nLength));
    put(static_cast<BYTE>(address >> 8));
    put(static_cast<BYTE>(address & 0xFF));
    put(type);
    for (size_t i = 0; i < nLength; ++i)
        put(pData[i]);
    // The end record has the sum 0x01 and gets 0xFF, giving ":00000001FF". A sum of 0 gives 0x100,
    // which the cast turns into 0x00.
    put(static_cast<BYTE>(0x100 - sum));
    return line;
}

bool CHexImage::Put(DWORD dwAddress, BYTE value)
{
    if (dwAddress >= m_dwFlashSize || Has(dwAddress))
        return false;
    // The vectors reach only as far as the highest address given, not the whole flash. Gaps are
    // filled with 0xFF and marked unused, so Has still tells them from a 0xFF the file really
    // gave. The address is below the flash size here, so the + 1 cannot overflow.
    if (dwAddress >= m_used.size()) {
        m_bytes.resize(dwAddress + 1, 0xFF);
        m_used.resize(dwAddress + 1, false);
    }
    m_bytes[dwAddress] = value;
    m_used[dwAddress] = true;
    ++m_dwCount;
    return true;
}

void CHexImage::SetStartAddress(DWORD dwAddress)
{
    m_bHasStart = true;
    m_dwStart = dwAddress;
}

bool CHexImage::operator==(const CHexImage& other) const
{
    if (m_dwFlashSize != other.m_dwFlashSize || m_dwCount != other.m_dwCount || m_bHasStart != other.m_bHasStart ||
        (m_bHasStart && m_dwStart != other.m_dwStart))
        return false;
    const size_t end = std::max(m_used.size(), other.m_used.size());
    // Has and At accept addresses past the end of either image's vectors, so the two may differ in
    // length.
    for (size_t a = 0; a < end; ++a) {
        const DWORD address = static_cast<DWORD>(a);
        if (Has(address) != other.Has(address) || At(address) != other.At(address))
            return false;
    }
    return true;
}

CString HexFault::Describe() const
{
    if (nLine <= 0)
        return strReason;
    CString text;
    text.Format("Line %d: %s", nLine, strReason.GetString());
    return text;
}

bool ReadHexText(std::string_view text, DWORD dwFlashSize, CHexImage& image, HexFault& fault)
{
    fault = HexFault {};
    if (text.size() > MaxHexFileBytes)
        return Fail(fault, 0, "The HEX file is too large");
    if (dwFlashSize > MaxFlashBytes)
        return Fail(fault, 0, "No image can be made for a flash this large");
    CHexImage result(dwFlashSize);
    // Stays in force for the data records that follow until the next 02 or 04 record replaces it.
    DWORD base = 0;
    int nLine = 0;
    int nEndLine = 0;   // the line of the 01 record
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // After a last line without a line feed this is one past the size, which ends the loop.
        pos = end + 1;
        // Empty lines count too, so a reported number matches the line's place in the file.
        ++nLine;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (nEndLine != 0)
            return Fail(fault, nLine, "data after the end-of-file record");
        HexRecord record;
        CString strReason;
        if (!ParseHexRecord(line, record, &strReason))
            return Fail(fault, nLine, strReason);
        const int required = RequiredLength(record.type);
        if (record.type > HexStartLinear) {
            CString reason;
            reason.Format("unknown record type %02X", record.type);
            return Fail(fault, nLine, reason);
        }
        if (required >= 0 && static_cast<int>(record.data.size()) != required) {
            CString reason;
            reason.Format("record of type %02X with %d data bytes instead of %d", record.type,
                          static_cast<int>(record.data.size()), required);
            return Fail(fault, nLine, reason);
        }
        switch (record.type) {
        case HexData:
            for (size_t i = 0; i < record.data.size(); ++i) {
                // Summed in 64 bits: base 0xFFFF0000 with record address 0xFFFF and i = 1 gives
                // 0x100000000, which 32 bits would wrap to address 0 and so past the range check.
                const unsigned long long address = static_cast<unsigned long long>(base) + record.address + i;
                if (address >= dwFlashSize) {
                    CString reason;
                    reason.Format("address 0x%llX beyond the flash of 0x%X bytes", address, dwFlashSize);
                    return Fail(fault, nLine, reason);
                }
                if (!result.Put(static_cast<DWORD>(address), record.data[i])) {
                    CString reason;
                    reason.Format("address 0x%llX given twice", address);
                    return Fail(fault, nLine, reason);
                }
            }
            break;
        case HexEndOfFile:
            nEndLine = nLine;
            break;
        case HexExtendedSegment:
            base = static_cast<DWORD>(Word(record.data)) << 4;
            break;
        case HexExtendedLinear:
            base = static_cast<DWORD>(Word(record.data)) << 16;
            break;
        case HexStartSegment:
            // Segment and offset become one linear address: 1234 and 0010 give 0x12340 + 0x10 =
            // 0x12350. WriteHexText later writes it as a 05 record.
            result.SetStartAddress((static_cast<DWORD>(Word(record.data)) << 4) +
                                   ((static_cast<DWORD>(record.data[2]) << 8) | record.data[3]));
            break;
        case HexStartLinear:
            result.SetStartAddress(Long(record.data));
            break;
        default:
            break;
        }
    }
    if (nEndLine == 0)
        return Fail(fault, nLine + 1, "no end-of-file record");
    if (result.IsEmpty())
        return Fail(fault, nEndLine, "no data before the end-of-file record");
    image = std::move(result);
    return true;
}

bool ReadHexFile(LPCTSTR lpszPath, DWORD dwFlashSize, CHexImage& image, HexFault& fault)
{
    // A null path must not reach the stream's constructor. Binary mode keeps the size found below
    // equal to the number of bytes read.
    std::ifstream in(lpszPath != nullptr ? lpszPath : "", std::ios::binary);
    if (!in)
        return Fail(fault, 0, "The HEX file cannot be read");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return Fail(fault, 0, "The HEX file cannot be read");
    // Checked before the string is allocated, so an oversized file costs no memory.
    if (static_cast<unsigned long long>(size) > MaxHexFileBytes)
        return Fail(fault, 0, "The HEX file is too large");
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size))
        return Fail(fault, 0, "The HEX file cannot be read");
    return ReadHexText(text, dwFlashSize, image, fault);
}

std::string WriteHexText(const CHexImage& image)
{
    std::string text;
    // A reader starts with an upper word of 0, so an image within the first 64 KB gets no 04
    // record.
    DWORD upper = 0;
    image.ForEachRun(16, [&](DWORD address, const BYTE* pBytes, size_t nLength) {
        // A run does not cross a 64 KB page here: split it where it would.
        while (nLength > 0) {
            const DWORD page = address >> 16;
            // A 16-byte run at 0xFFF8 has 8 bytes left in its page: they go out at FFF8, then a 04
            // record with 0001, then the other 8 bytes at 0000.
            const size_t inPage = std::min<size_t>(nLength, 0x10000 - (address & 0xFFFF));
            if (page != upper) {
                const BYTE word[2] = {static_cast<BYTE>(page >> 8), static_cast<BYTE>(page & 0xFF)};
                text += FormatHexRecord(HexExtendedLinear, 0, word, 2) + "\r\n";
                upper = page;
            }
            text += FormatHexRecord(HexData, static_cast<WORD>(address & 0xFFFF), pBytes, inPage) + "\r\n";
            address += static_cast<DWORD>(inPage);
            pBytes += inPage;
            nLength -= inPage;
        }
    });
    if (image.HasStartAddress()) {
        const DWORD s = image.GetStartAddress();
        const BYTE bytes[4] = {static_cast<BYTE>(s >> 24), static_cast<BYTE>(s >> 16), static_cast<BYTE>(s >> 8),
                               static_cast<BYTE>(s)};
        text += FormatHexRecord(HexStartLinear, 0, bytes, 4) + "\r\n";
    }
    text += FormatHexRecord(HexEndOfFile, 0, nullptr, 0) + "\r\n";
    return text;
}

}  // namespace isp
