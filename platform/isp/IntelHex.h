#pragma once
// Intel HEX files read into a flash image, and single records read and
// written (the bootloader's wire carries them too). A file is checked
// whole: every line's syntax, byte count, checksum and record type, and
// every data byte's address against the flash it is meant for, before
// any of it is used. Addresses are absolute: extended segment records
// (02) give base = segment * 16, extended linear records (04) base =
// upper word << 16; a data record's bytes lie at base + offset + i.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace isp {

enum : BYTE {
    HexData = 0x00,
    HexEndOfFile = 0x01,
    HexExtendedSegment = 0x02,
    HexStartSegment = 0x03,
    HexExtendedLinear = 0x04,
    HexStartLinear = 0x05,
};

// Larger files are refused unread: even a 16 MB flash fits in far less.
inline constexpr size_t MaxHexFileBytes = 64u * 1024 * 1024;
// The largest flash an image is made for.
inline constexpr DWORD MaxFlashBytes = 16u * 1024 * 1024;

struct HexRecord {
    BYTE type = HexData;
    WORD address = 0;
    std::vector<BYTE> data;
};

// One record line without its line end. False with the reason when the
// line is not a record: no ':', too short, a character that is no
// hexadecimal digit, a byte count other than the line's, a bad checksum.
// Any record type is taken; the file reader judges types.
bool ParseHexRecord(std::string_view line, HexRecord& record, CString* pReason = nullptr);
// ":LLAAAATT<data>CC" in upper-case digits, without a line end; at most
// 255 data bytes.
std::string FormatHexRecord(BYTE type, WORD address, const BYTE* pData, size_t nLength);

// The bytes a file gives, by absolute address, within a flash of a given
// size; bytes the file does not give are not part of it.
class CHexImage {
public:
    explicit CHexImage(DWORD dwFlashSize = 0) : m_dwFlashSize(dwFlashSize) {}

    DWORD GetFlashSize() const { return m_dwFlashSize; }
    bool Has(DWORD dwAddress) const { return dwAddress < m_used.size() && m_used[dwAddress]; }
    // 0xFF (an erased cell) where the file gives nothing.
    BYTE At(DWORD dwAddress) const { return Has(dwAddress) ? m_bytes[dwAddress] : 0xFF; }
    DWORD ByteCount() const { return m_dwCount; }
    bool IsEmpty() const { return m_dwCount == 0; }
    // The start address of a 03 or 05 record, when the file has one.
    bool HasStartAddress() const { return m_bHasStart; }
    DWORD GetStartAddress() const { return m_dwStart; }

    // Runs of consecutive given bytes in address order, none longer than
    // nMaxRun; fnRun(address, bytes, length).
    template <typename Fn>
    void ForEachRun(size_t nMaxRun, Fn fnRun) const
    {
        DWORD a = 0;
        const DWORD end = static_cast<DWORD>(m_used.size());
        while (a < end) {
            if (!m_used[a]) {
                ++a;
                continue;
            }
            DWORD b = a;
            while (b < end && m_used[b] && b - a < nMaxRun)
                ++b;
            fnRun(a, m_bytes.data() + a, static_cast<size_t>(b - a));
            a = b;
        }
    }

    // False when the address lies beyond the flash or was given before.
    bool Put(DWORD dwAddress, BYTE value);
    void SetStartAddress(DWORD dwAddress);
    bool operator==(const CHexImage& other) const;

private:
    DWORD m_dwFlashSize = 0;
    std::vector<BYTE> m_bytes;   // up to the highest address given
    std::vector<bool> m_used;
    DWORD m_dwCount = 0;
    bool m_bHasStart = false;
    DWORD m_dwStart = 0;
};

// Where a file was refused: the 1-based line (0 when the file as a whole
// is at fault, such as one that cannot be read) and what is wrong.
struct HexFault {
    int nLine = 0;
    CString strReason;
    // "Line 7: bad checksum", or the reason alone for line 0.
    CString Describe() const;
};

// The whole text of a file. Lines end with LF or CR LF; empty lines are
// skipped. The file must end with a 01 record and hold at least one data
// byte; nothing but empty lines may follow the 01 record. A byte given
// twice is refused.
bool ReadHexText(std::string_view text, DWORD dwFlashSize, CHexImage& image, HexFault& fault);
bool ReadHexFile(LPCTSTR lpszPath, DWORD dwFlashSize, CHexImage& image, HexFault& fault);

// The image as a file: 16-byte data records, extended linear records where
// the upper address word changes, the start address, the end record.
std::string WriteHexText(const CHexImage& image);

}  // namespace isp
