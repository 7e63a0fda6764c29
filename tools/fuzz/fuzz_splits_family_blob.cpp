// The [Splits] blob of a SPLITSFAMILIES row: CMOMVX_SplitsFamily::ReadStoredSplits.

#include "tools/fuzz/FuzzBandFamily.h"

#include "config/CMOMVX_SplitsFamilies.h"

namespace {

// Hands each input to one shared, constant target that also supplies the seeds; the lambda in the
// entry point is where the reader call for this family is plugged in.
const fuzz::CBandFamilyTarget<CMOMVX_SplitsFamily, CMOMVX_Splits, CMOMVX_Split> g_target{"TSM_VELOCITY", "TSM_TIME",
                                                                                            "TSM_DISTANCE"};

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    return g_target.Seeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    // A result other than FALSE is passed on to the target as true.
    g_target.Run(pData, nSize, [](CMOMVX_SplitsFamily& family, const CByteArray& blob) {
        return family.ReadStoredSplits(blob) != FALSE;
    });
    return 0;
}
