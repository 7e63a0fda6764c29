#include "session/SpecialFieldsBlob.h"

#include "model/CBMemFile.h"
#include "platform/base/CMemFile.h"

#include <limits>
#include <vector>

namespace specialfields {

namespace {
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
    // Without a target the fields are still written, so their errors show.
    CByteArray discarded;
    StoreArchiveBytes(pBlob != nullptr ? *pBlob : discarded, fnWrite);
}

BOOL IsShortBlob(const CArchiveException* e)
{
    return e != nullptr && (e->m_cause == CArchiveException::endOfFile || e->m_cause == CArchiveException::badIndex);
}

} // namespace specialfields
