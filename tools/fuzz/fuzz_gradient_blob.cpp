// A stored colour gradient (the gradient properties' blob):
// CColorGradient::Serialize. Whatever loads must be drawable: stops sorted
// on 0..1, from 0 to 1, and the drawing caches one per stop.

#include "tools/fuzz/FuzzSupport.h"

#include "config/properties/CColorGradient.h"
#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    for (int nCase = 0; nCase < 4; ++nCase) {
        CColorGradient gradient;
        gradient.SetType(1 + nCase);
        gradient.SetParam1(nCase * 100);
        gradient.SetParam2(50);
        for (int i = 0; i <= nCase; ++i)
            gradient.AddStop(static_cast<float>(i) / static_cast<float>(nCase + 1), 0xFF000000u | (0x102030u * i));
        gradient.Repair();
        seeds.push_back(fuzz::ArchiveBytes([&](CArchive& ar) { gradient.Serialize(ar); }));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    CByteArray blob;
    fuzz::ToByteArray(pData, nSize, blob);
    if (blob.IsEmpty())
        return 0;   // an empty blob reads nothing
    CColorGradient gradient;
    try {
        LoadArchiveBytes(blob, [&](CArchive& ar) { gradient.Serialize(ar); });
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    const INT_PTR n = gradient.GetStopCount();
    if (n < 2 || gradient.GetCacheCount() != n || gradient.GetStopPosition(0) != 0.0f ||
        gradient.GetStopPosition(n - 1) != 1.0f)
        __builtin_trap();
    for (INT_PTR i = 1; i < n; ++i) {
        if (!(gradient.GetStopPosition(i - 1) <= gradient.GetStopPosition(i)))
            __builtin_trap();
    }
    // The stored form of what was read reads back to the same stops.
    const std::string again = fuzz::ArchiveBytes([&](CArchive& ar) { gradient.Serialize(ar); });
    CByteArray againBlob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(again.data()), again.size(), againBlob);
    CColorGradient reread;
    LoadArchiveBytes(againBlob, [&](CArchive& ar) { reread.Serialize(ar); });
    if (reread.GetStopCount() != n)
        __builtin_trap();
    return 0;
}
