// The [Units] blob of a measured component: CMorvexUnits::LoadFromBlob.

#include "tools/fuzz/FuzzSupport.h"

#include "model/CMorvexUnits.h"
#include "platform/base/CArchive.h"

// Loads the whole input as one blob, with no selector byte, and traps when a successful load
// yields unequal numbers of names and factors. The seeds are stored by the same class from lists
// of none, one and four units.
void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    const std::vector<std::vector<std::pair<const char*, double>>> lists = {
        {},
        {{"W", 1.0}},
        {{"m", 1.0}, {"Km", 0.001}, {"sm", 0.000621371}, {"nm", 0.000539957}},
    };
    for (const auto& list : lists) {
        CMorvexUnits units;
        for (const auto& [name, factor] : list) {
            // Name and factor go in together, so both arrays share one index.
            units.m_arrNames.Add(name);
            units.m_arrFactors.Add(factor);
        }
        CByteArray blob;
        units.StoreToBlob(blob);
        seeds.push_back(fuzz::FromByteArray(blob));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    CByteArray blob;
    fuzz::ToByteArray(pData, nSize, blob);
    CMorvexUnits units;
    CStringArray names;
    CDoubleArray factors;
    // The counts are compared only after a successful load.
    if (units.LoadFromBlob(blob, names, factors) && names.GetSize() != factors.GetSize())
        __builtin_trap();   // every name comes with its factor
    return 0;
}
