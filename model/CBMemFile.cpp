/*
 * Turns objects into byte arrays and back by running an archive over a memory file.
 * SerializeObjectBytes picks the direction and passes the object's SerializeData to the store or
 * load helper. Storing fills a private file first and copies to the caller's array at the end,
 * while loading reads the caller's bytes directly.
 */
#include "model/CBMemFile.h"

#include "model/CMorvexObj.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CBMemFile, CMemFile)

namespace {
constexpr UINT kGrowBytes = 1024;
constexpr int kArchiveBuffer = 4096;
} // namespace

CBMemFile::CBMemFile(UINT nGrowBytes)
    : CMemFile(nGrowBytes)
{
}

CBMemFile::CBMemFile(BYTE* lpBuffer, UINT nBufferSize)
    : CMemFile(lpBuffer, nBufferSize, kGrowBytes)
{
    // The base leaves an attached buffer to its caller; this file owns it.
    m_bAutoDelete = TRUE;
}

CBMemFile::~CBMemFile() = default;

BYTE* CBMemFile::GetData(SIZE_T* pnLength)
{
    if (pnLength != nullptr)
        *pnLength = m_nFileSize;
    return m_lpBuffer;
}

void StoreArchiveBytes(CByteArray& bytes, const std::function<void(CArchive&)>& fnWrite)
{
    CBMemFile file(kGrowBytes);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        try {
            fnWrite(ar);
        } catch (...) {
            // Nothing half-written reaches the caller's array.
            ar.Abort();
            throw;
        }
        // Closing flushes the archive's buffer into the file; the length read below would
        // otherwise miss the last bytes.
        ar.Close();
    }
    SIZE_T length = 0;
    const BYTE* data = file.GetData(&length);
    // SetSize takes a signed count, so a larger length would turn negative in the cast.
    if (length > static_cast<SIZE_T>(std::numeric_limits<INT_PTR>::max()))
        AfxThrowMemoryException();
    bytes.SetSize(static_cast<INT_PTR>(length));
    if (length > 0)
        std::memcpy(bytes.GetData(), data, length);
}

void LoadArchiveBytes(const CByteArray& bytes, const std::function<void(CArchive&)>& fnRead)
{
    const INT_PTR size = bytes.GetSize();
    if (size == 0)
        return;
    // The file takes its size as UINT: 4294967296 bytes would be cut to 0.
    if (static_cast<ULONGLONG>(size) > std::numeric_limits<UINT>::max())
        AfxThrowArchiveException(CArchiveException::badIndex);
    // A loading archive only reads: the file reads the caller's bytes in
    // place (attached, so it never frees or grows them).
    CMemFile file(const_cast<BYTE*>(bytes.GetData()), static_cast<UINT>(size), 0);
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    fnRead(ar);
    ar.Close();
}

int SerializeObjectBytes(CMorvexObj* pObj, CByteArray& bytes, int nMode, int nContent)
{
    // Tested before the object, so mode 2 with a null object returns 2 and does not throw.
    if (nMode != 0 && nMode != 1)
        return nMode;
    if (pObj == nullptr)
        AfxThrowInvalidArgException();

    if (nMode == 0) {
        StoreArchiveBytes(bytes, [&](CArchive& ar) { pObj->SerializeData(ar, nContent); });
        return nMode;
    }

    LoadArchiveBytes(bytes, [&](CArchive& ar) { pObj->SerializeData(ar, nContent); });
    return nMode;
}
