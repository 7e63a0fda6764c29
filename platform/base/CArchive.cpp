/*
 * Moves bytes between typed values and a CFile through one buffer, in a single direction fixed by
 * the mode. Stores go from the << operators through Put to Write, and reach the file when the
 * buffer overflows or Flush runs. Loads go from the >> operators through Get and ReadExact to
 * Read, which refills with FillBuffer. While loading, the unread bytes lie between m_nBufPos and
 * m_nBufFill; while storing, the pending bytes lie before m_nBufPos. Close or Abort detaches the
 * file, after which reads and writes throw.
 */
#include "platform/base/CArchive.h"

#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

// Put and Get copy sizeof(T) raw bytes, so these sizes are part of the stored format.
static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE float and double");

namespace {
// A floor above zero matters: with an empty buffer FillBuffer would get no bytes, and ReadString
// would take that for the end of the data.
constexpr UINT kMinBuffer = 128;
}

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile)
    , m_nMode(nMode)
{
    if (pFile == nullptr)
        AfxThrowInvalidArgException();
    // The name is kept here because errors raised after Close or Abort still report it, when
    // m_pFile is already null.
    m_strFileName = pFile->GetFilePath();
    m_buffer.resize(std::max<UINT>(kMinBuffer, nBufSize > 0 ? static_cast<UINT>(nBufSize) : 0));
}

CArchive::~CArchive()
{
    // With bNoFlushOnDelete a storing archive drops its pending bytes here, and a loading one
    // leaves the file position past its unread bytes, unless Close() ran first.
    if (m_pFile == nullptr || (m_nMode & bNoFlushOnDelete))
        return;
    // An exception leaving a destructor would end the program.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

void CArchive::RequireLoading() const
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::RequireStoring() const
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

// Call this once the buffer is used up, since it overwrites the contents. A fill of 0 afterwards
// means the end of the data to the callers.
void CArchive::FillBuffer()
{
    m_nBufPos = 0;
    m_nBufFill = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    RequireLoading();
    if (nMax == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufPos == m_nBufFill) {
            // Large reads bypass the buffer.
            if (nMax - done >= m_buffer.size()) {
                const UINT n = m_pFile->Read(out + done, nMax - done);
                done += n;
                break;
            }
            FillBuffer();
            if (m_nBufFill == 0)
                break;
        }
        // Takes what is wanted or what is left in the buffer, whichever is less. With 10 bytes
        // buffered and 50 wanted, the first pass copies 10 and the next one refills for the other
        // 40.
        const UINT n = std::min(nMax - done, m_nBufFill - m_nBufPos);
        std::memcpy(out + done, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        done += n;
    }
    return done;
}

// Turns a short read into an endOfFile exception, so Get never hands out a partly read value.
void CArchive::ReadExact(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    RequireStoring();
    if (nMax == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const auto* in = static_cast<const BYTE*>(lpBuf);
    // Example with a 4096-byte buffer holding 4000 bytes: 200 more do not fit in the 96 left, so
    // the 4000 are flushed and the 200 start the buffer again.
    const UINT room = static_cast<UINT>(m_buffer.size()) - m_nBufPos;
    if (nMax <= room) {
        std::memcpy(m_buffer.data() + m_nBufPos, in, nMax);
        m_nBufPos += nMax;
        return;
    }
    // Pending bytes must reach the file before a large block is written directly, or the two would
    // land in the wrong order.
    Flush();
    if (nMax >= m_buffer.size()) {
        m_pFile->Write(in, nMax);
        return;
    }
    std::memcpy(m_buffer.data(), in, nMax);
    m_nBufPos = nMax;
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        if (m_nBufPos > 0) {
            const UINT n = m_nBufPos;
            // Reset before the write: if the write throws, a later Flush does not send the same
            // bytes a second time.
            m_nBufPos = 0;
            m_pFile->Write(m_buffer.data(), n);
        }
    } else if (m_nBufPos < m_nBufFill) {
        // Hand the unread bytes back, so the file stands where the archive does.
        m_pFile->Seek(-static_cast<LONGLONG>(m_nBufFill - m_nBufPos), CFile::current);
        m_nBufPos = m_nBufFill = 0;
    }
}

// Flushes and lets go of the CFile without closing it. A second call does nothing.
void CArchive::Close()
{
    if (m_pFile == nullptr)
        return;
    try {
        Flush();
    } catch (...) {
        // Detached on failure too, so the destructor does not try the flush again while the
        // exception travels up.
        m_pFile = nullptr;
        throw;
    }
    m_pFile = nullptr;
}

// Detaches without flushing: pending stored bytes are lost, and a loading file is not moved back.
void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nBufPos = m_nBufFill = 0;
}

void CArchive::CheckAvailable(ULONGLONG nBytes)
{
    RequireLoading();
    // The file position already lies past the buffered bytes, so they are added to what the file
    // has left. With 100 unread, length 5000 and position 4096, 100 + 904 = 1004 bytes are
    // available.
    const ULONGLONG buffered = m_nBufFill - m_nBufPos;
    if (nBytes <= buffered)
        return;
    ULONGLONG left = buffered;
    try {
        const ULONGLONG length = m_pFile->GetLength();
        const ULONGLONG position = m_pFile->GetPosition();
        left += length > position ? length - position : 0;
    } catch (CFileException* e) {
        // A stream without a length: the reads themselves will tell.
        e->Delete();
        return;
    }
    if (nBytes > left)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

BOOL CArchive::ReadString(CString& rString)
{
    RequireLoading();
    std::string line;
    BOOL any = FALSE;
    for (;;) {
        if (m_nBufPos == m_nBufFill) {
            FillBuffer();
            if (m_nBufFill == 0)
                break;
        }
        const char ch = static_cast<char>(m_buffer[m_nBufPos++]);
        // Set even for a bare line end, so a blank line gives TRUE with an empty string. A last
        // line without a line end is returned as well.
        any = TRUE;
        if (ch == '\n')
            break;
        line.push_back(ch);
    }
    // Drops one '\r' before the line end, so CRLF and LF text read alike; other '\r' characters
    // stay in the line.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line);
    return any;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz != nullptr)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

template <typename T>
CArchive& CArchive::Put(T value)
{
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));   // little-endian host
    Write(bytes, sizeof(T));
    return *this;
}

template <typename T>
CArchive& CArchive::Get(T& value)
{
    RequireLoading();
    BYTE bytes[sizeof(T)];
    ReadExact(bytes, sizeof(T));
    // The caller's variable is assigned after the full read, so a throw leaves it as it was.
    std::memcpy(&value, bytes, sizeof(T));
    return *this;
}

CArchive& CArchive::operator<<(bool b) { return Put<BYTE>(b ? 1 : 0); }
CArchive& CArchive::operator<<(char ch) { return Put(ch); }
CArchive& CArchive::operator<<(signed char ch) { return Put(ch); }
CArchive& CArchive::operator<<(BYTE by) { return Put(by); }
CArchive& CArchive::operator<<(short w) { return Put(w); }
CArchive& CArchive::operator<<(WORD w) { return Put(w); }
CArchive& CArchive::operator<<(int i) { return Put(i); }
CArchive& CArchive::operator<<(UINT u) { return Put(u); }
CArchive& CArchive::operator<<(long long l) { return Put(l); }
CArchive& CArchive::operator<<(unsigned long long l) { return Put(l); }
CArchive& CArchive::operator<<(float f) { return Put(f); }
CArchive& CArchive::operator<<(double d) { return Put(d); }

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    Get(by);
    // Stored as one byte; any nonzero byte loads as true.
    b = by != 0;
    return *this;
}
CArchive& CArchive::operator>>(char& ch) { return Get(ch); }
CArchive& CArchive::operator>>(signed char& ch) { return Get(ch); }
CArchive& CArchive::operator>>(BYTE& by) { return Get(by); }
CArchive& CArchive::operator>>(short& w) { return Get(w); }
CArchive& CArchive::operator>>(WORD& w) { return Get(w); }
CArchive& CArchive::operator>>(int& i) { return Get(i); }
CArchive& CArchive::operator>>(UINT& u) { return Get(u); }
CArchive& CArchive::operator>>(long long& l) { return Get(l); }
CArchive& CArchive::operator>>(unsigned long long& l) { return Get(l); }
CArchive& CArchive::operator>>(float& f) { return Get(f); }
CArchive& CArchive::operator>>(double& d) { return Get(d); }

// 0xFFFF marks the longer form, so 65535 itself cannot use the short one. 70000 (0x11170) is
// stored as FF FF 70 11 01 00. From 0xFFFFFFFF up, the DWORD is a marker too and 8 more bytes
// follow.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w = 0;
    *this >> w;
    DWORD_PTR count = w;
    if (w == 0xFFFF) {
        DWORD dw = 0;
        *this >> dw;
        count = dw;
        if (dw == 0xFFFFFFFF) {
            ULONGLONG qw = 0;
            *this >> qw;
            count = static_cast<DWORD_PTR>(qw);
        }
    }
    // Every element takes at least one byte: a larger count is corrupt.
    CheckAvailable(count);
    return count;
}

namespace {

// The prefix grows by markers: 254 takes one byte, while 300 (0x12C) becomes FF 2C 01. The WORD
// form stops below 0xFFFE because ReadStringLength takes that value as the UTF-16 mark, so 65534
// goes out as a DWORD.
void WriteStringLength(CArchive& ar, ULONGLONG length)
{
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    if (length < 0xFFFE) {
        ar << static_cast<WORD>(length);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    if (length < 0xFFFFFFFF) {
        ar << static_cast<DWORD>(length);
        return;
    }
    ar << static_cast<DWORD>(0xFFFFFFFF);
    ar << static_cast<ULONGLONG>(length);
}

// Returns the character count; charSize becomes 2 for the UTF-16 form.
ULONGLONG ReadStringLength(CArchive& ar, int& charSize)
{
    charSize = 1;
    BYTE b = 0;
    ar >> b;
    if (b < 0xFF)
        return b;
    WORD w = 0;
    ar >> w;
    // After the mark the length starts again from its one-byte form: FF FE FF 05 means 5
    // characters of 2 bytes each. A second 0xFFFE is then a plain length.
    if (w == 0xFFFE) {
        charSize = 2;
        ar >> b;
        if (b < 0xFF)
            return b;
        ar >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD dw = 0;
    ar >> dw;
    if (dw < 0xFFFFFFFF)
        return dw;
    ULONGLONG qw = 0;
    ar >> qw;
    return qw;
}

} // namespace

CArchive& operator<<(CArchive& ar, const CString& str)
{
    const auto length = static_cast<ULONGLONG>(str.GetLength());
    WriteStringLength(ar, length);
    ar.Write(str.GetString(), static_cast<UINT>(length));
    return ar;
}

CArchive& operator<<(CArchive& ar, LPCTSTR lpsz)
{
    return ar << CString(lpsz != nullptr ? lpsz : "");
}

CArchive& operator>>(CArchive& ar, CString& str)
{
    int charSize = 1;
    const ULONGLONG length = ReadStringLength(ar, charSize);
    // The first test keeps the multiplication by 2 from wrapping; the second keeps the byte count
    // within the UINT that Read takes.
    if (length > std::numeric_limits<ULONGLONG>::max() / 2 ||
        length * static_cast<ULONGLONG>(charSize) > std::numeric_limits<UINT>::max())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const auto bytes = static_cast<UINT>(length * static_cast<ULONGLONG>(charSize));
    // Checked before the string is allocated, so a corrupt length does not claim up to 4 GB.
    ar.CheckAvailable(bytes);
    std::string data(bytes, '\0');
    // Still needed after the check above, which passes quietly when the file cannot report its
    // length.
    if (ar.Read(data.data(), bytes) != bytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    if (charSize == 2) {
        str = CString(textenc::Utf16LEToUtf8(data.data(), data.size()));
    } else {
        str = CString(std::move(data));
    }
    return ar;
}
