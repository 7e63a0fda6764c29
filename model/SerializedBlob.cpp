#include "model/SerializedBlob.h"

#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CObject.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr UINT kGrowBytes = 1024;
constexpr int kArchiveBuffer = 4096;
} // namespace

void StoreSerializedBlob(CObject& object, CByteArray& blob)
{
    CBMemFile file(kGrowBytes);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        object.Serialize(ar);
        ar.Close();
    }
    SIZE_T length = 0;
    const BYTE* pData = file.GetData(&length);
    blob.SetSize(static_cast<INT_PTR>(length));
    if (length > 0)
        std::memcpy(blob.GetData(), pData, length);
}

void LoadSerializedBlob(CObject& object, const CByteArray& blob)
{
    const INT_PTR size = blob.GetSize();
    if (size == 0)
        return;
    if (static_cast<ULONGLONG>(size) > std::numeric_limits<UINT>::max())
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The memory file takes over a heap buffer of its own, so the caller's
    // array stays untouched whatever Serialize does.
    auto* pCopy = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(size)));
    if (pCopy == nullptr)
        AfxThrowMemoryException();
    std::memcpy(pCopy, blob.GetData(), static_cast<std::size_t>(size));
    CBMemFile file(pCopy, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    object.Serialize(ar);
}
