/*
 * Serves the CFile interface from one block of memory. Read and Write copy between the caller and
 * the block at a shared position, and Write and SetLength call GrowFile when the data would pass
 * the block's capacity. The file length stays within the capacity, but the position may lie beyond
 * both after a seek. The auto-delete flag records whether the block is the file's own or still the
 * caller's.
 */
#include "platform/base/CMemFile.h"

#include "platform/base/CException.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes)
    , m_nPosition(0)
    , m_nBufferSize(0)
    , m_nFileSize(0)
    , m_lpBuffer(nullptr)
    , m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : CMemFile(nGrowBytes)
{
    // The delegated constructor has already set the buffer to null, so Attach finds nothing to
    // free.
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (lpBuffer == nullptr && nBufferSize != 0)
        AfxThrowInvalidArgException();
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    // The whole buffer counts as content at once, so reading can start immediately and a first
    // write overwrites from offset 0.
    m_nFileSize = nBufferSize;
    m_nPosition = 0;
    m_nGrowBytes = nGrowBytes;
    // Close and the destructor now leave the block alone; GrowFile sets the flag again once it has
    // moved the data to a block of its own.
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    return buffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    // A grow step of 0 marks a fixed-size file. Close also sets it to 0, so a closed file refuses
    // to grow.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Round up to whole grow steps, as the file's users expect.
    SIZE_T newSize = m_nBufferSize;
    // Rounds the shortfall up. With capacity 1000, a need of 2100 and a step of 1024, 1100 missing
    // bytes take 2 steps and give 3048.
    const SIZE_T steps = (dwNewLen - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    newSize += steps * m_nGrowBytes;
    BYTE* p = nullptr;
    if (m_lpBuffer == nullptr) {
        p = Alloc(newSize);
    } else if (m_bAutoDelete) {
        p = Realloc(m_lpBuffer, newSize);
    } else {
        // An attached buffer belongs to the caller: copy out of it.
        p = Alloc(newSize);
        if (p != nullptr)
            std::memcpy(p, m_lpBuffer, m_nFileSize);
    }
    // The members change only after this check, so a failed allocation leaves the old block, its
    // size and its ownership intact.
    if (p == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = p;
    m_nBufferSize = newSize;
    m_bAutoDelete = TRUE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    // A position past the end reads as end of file, which also keeps the unsigned subtraction
    // below from wrapping.
    if (m_nPosition >= m_nFileSize)
        return 0;
    const SIZE_T n = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    if (m_nPosition > std::numeric_limits<SIZE_T>::max() - nCount)
        AfxThrowMemoryException();
    // With length 10 and position 20, writing 5 bytes clears bytes 10 to 19, stores 20 to 24 and
    // makes the length 25.
    const SIZE_T endPos = m_nPosition + nCount;
    if (endPos > m_nBufferSize)
        GrowFile(endPos);
    // A write past the end after a seek leaves zeros in the gap.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = endPos;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = 0;
    if (nFrom == current)
        base = static_cast<LONGLONG>(m_nPosition);
    else if (nFrom == end)
        base = static_cast<LONGLONG>(m_nFileSize);
    else if (nFrom != begin)
        AfxThrowInvalidArgException();
    const LONGLONG pos = base + lOff;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    // Seeking past the end is accepted and allocates nothing; the file grows only if a write
    // follows.
    m_nPosition = static_cast<SIZE_T>(pos);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > std::numeric_limits<SIZE_T>::max())
        AfxThrowMemoryException();
    const auto newLen = static_cast<SIZE_T>(dwNewLen);
    if (newLen > m_nBufferSize)
        GrowFile(newLen);
    // Clears from the old length, so bytes cut off by an earlier shrink don't reappear.
    if (newLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, newLen - m_nFileSize);
    if (newLen < m_nPosition)
        m_nPosition = newLen;
    m_nFileSize = newLen;
}

void CMemFile::Flush()
{
}

void CMemFile::Close()
{
    m_nGrowBytes = 0;
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

void CMemFile::Abort()
{
    Close();
}
