// The Values blob of a [PARAMETERS] row that holds an array
// (SerializeParameterArray of db/CMPA_ParametersSet): the first byte picks
// int or DWORD items, the rest is the blob. What loads stores back as the
// bytes it was read from.

#include "tools/fuzz/FuzzSupport.h"

#include "db/CMPA_ParametersSet.h"
#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <cstring>

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    CArray<int, int> ints;
    for (int v : {3, -1, 250, 0, 77})
        ints.Add(v);
    seeds.push_back(std::string(1, '\1') + fuzz::ArchiveBytes([&](CArchive& ar) {
                        SerializeParameterArray(ar, PARAMETER_ARRAY_INT, &ints);
                    }));
    CDWordArray dwords;
    for (DWORD v : {0xFF0000FFu, 0x00FF00u, 0u})
        dwords.Add(v);
    seeds.push_back(std::string(1, '\2') + fuzz::ArchiveBytes([&](CArchive& ar) {
                        SerializeParameterArray(ar, PARAMETER_ARRAY_DWORD, &dwords);
                    }));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    const int nKind = (in.Byte() & 1) != 0 ? PARAMETER_ARRAY_INT : PARAMETER_ARRAY_DWORD;
    const std::string rest = in.Rest();
    CByteArray blob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), blob);
    CArray<int, int> ints;
    CDWordArray dwords;
    CObject* pArray = nKind == PARAMETER_ARRAY_INT ? static_cast<CObject*>(&ints) : static_cast<CObject*>(&dwords);
    try {
        LoadArchiveBytes(blob, [&](CArchive& ar) { SerializeParameterArray(ar, nKind, pArray); });
    } catch (CArchiveException* e) {
        e->Delete();
        return 0;
    }
    if (blob.IsEmpty())
        return 0;
    CByteArray stored;
    StoreArchiveBytes(stored, [&](CArchive& ar) { SerializeParameterArray(ar, nKind, pArray); });
    // A negative count reads as none and stores as 0.
    int nCount = 0;
    std::memcpy(&nCount, blob.GetData(), blob.GetSize() >= 4 ? 4 : 0);
    if (nCount >= 0 && (stored.GetSize() > blob.GetSize() ||
                        std::memcmp(stored.GetData(), blob.GetData(), static_cast<std::size_t>(stored.GetSize())) != 0))
        __builtin_trap();
    return 0;
}
