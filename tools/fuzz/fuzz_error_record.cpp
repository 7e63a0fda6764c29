// A stored error record: CMorvexError::Serialize. A load that fails
// throws CArchiveException and leaves the record as it was.

#include "tools/fuzz/FuzzSupport.h"

#include "model/CBMemFile.h"
#include "model/CMorvexError.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

// Feeds arbitrary bytes to the record's load path and traps when a rejected load has changed one
// of the four fields; a load that succeeds is accepted whatever it holds. The seeds come from the
// same Serialize, run in the storing direction.
void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    CMorvexError records[] = {
        {0, MVX_ERROR_WARNING, "", ""},
        {8425, MVX_ERROR_BLOCKING, "[SIGNALS] table: Signal [CD_FORCE] - Values damaged",
         "The session is shown without it."},
        {2450, MVX_ERROR_WARNING, CString('x', 300), "Long message"},
    };
    for (CMorvexError& record : records)
        seeds.push_back(fuzz::ArchiveBytes([&](CArchive& ar) { record.Serialize(ar); }));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    CByteArray blob;
    fuzz::ToByteArray(pData, nSize, blob);
    // The source ID and both texts start neither zero nor empty, so a load that clears them before
    // it throws is caught by the comparison below.
    CMorvexError record(7, MVX_ERROR_WARNING, "before", "kept");
    try {
        LoadArchiveBytes(blob, [&](CArchive& ar) { record.Serialize(ar); });
    } catch (CArchiveException* e) {
        // The exception arrives by pointer, so the handler has to release it.
        e->Delete();
        if (record.m_nSourceID != 7 || record.m_nCode != MVX_ERROR_WARNING || record.m_strMessage != "before" ||
            record.m_strAction != "kept")
            __builtin_trap();
    }
    return 0;
}
