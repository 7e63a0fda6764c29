#include "session/SpecialFieldsBlob.h"

#include "model/CBMemFile.h"
#include "platform/base/CMemFile.h"

#include <cstring>
#include <limits>
#include <vector>

namespace specialfields {

namespace {
constexpr UINT kGrowBytes = 1024;
constexpr int kArchiveBuffer = 4096;
} // namespace

void ReadBlob(const CByteArray* pBlob, const std::function<void(CArchive&)>& fnRead)
{
    if (pBlob == nullptr || pBlob->GetSize() == 0)
        return;
    if (static_cast<ULONGLONG>(pBlob->GetSize()) > std::numeric_limits<UINT>::max())
        AfxThrowArchiveException(CArchiveException::badIndex);
    // A copy, so a field setter that rewrites the blob cannot pull the bytes
    // from under the archive.
    std::vector<BYTE> copy(pBlob->GetData(), pBlob->GetData() + pBlob->GetSize());
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    fnRead(ar);
    ar.Close();
}

void WriteBlob(CByteArray* pBlob, const std::function<void(CArchive&)>& fnWrite)
{
    CBMemFile file(kGrowBytes);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        try {
            fnWrite(ar);
        } catch (...) {
            ar.Abort();
            throw;
        }
        ar.Close();
    }
    if (pBlob == nullptr)
        return;
    SIZE_T length = 0;
    const BYTE* data = file.GetData(&length);
    if (length > static_cast<SIZE_T>(std::numeric_limits<INT_PTR>::max()))
        AfxThrowMemoryException();
    pBlob->SetSize(static_cast<INT_PTR>(length));
    if (length > 0)
        std::memcpy(pBlob->GetData(), data, length);
}

BOOL IsShortBlob(const CArchiveException* e)
{
    return e != nullptr && (e->m_cause == CArchiveException::endOfFile || e->m_cause == CArchiveException::badIndex);
}

} // namespace specialfields
