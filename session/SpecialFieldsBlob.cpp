#include "session/SpecialFieldsBlob.h"

#include "model/CBMemFile.h"
#include "platform/base/CMemFile.h"

#include <limits>
#include <vector>

namespace specialfields {

void ReadBlob(const CByteArray* pBlob, const std::function<void(CArchive&)>& fnRead)
{
    // Read from a copy, so a field setter that rewrites the blob cannot pull
    // the bytes from under the archive.
    if (pBlob != nullptr)
        LoadArchiveBytes(*pBlob, fnRead);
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
