// The [Zones] blob of a ZONESFAMILIES row: CMOMVX_ZonesFamily::ReadStoredZones.

#include "tools/fuzz/FuzzBandFamily.h"

#include "config/CMOMVX_ZonesFamilies.h"

namespace {

// Gives each input to a single constant target, which is also the source of the seeds; the entry
// point's lambda supplies the reader call for this family.
const fuzz::CBandFamilyTarget<CMOMVX_ZonesFamily, CMOMVX_Zones, CMOMVX_Zone> g_target{"PAM_POWER", "PAM_FORCE",
                                                                                         "PAM_CADENCE"};

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    return g_target.Seeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    // The target receives a plain bool: true for a result other than FALSE.
    g_target.Run(pData, nSize, [](CMOMVX_ZonesFamily& family, const CByteArray& blob) {
        return family.ReadStoredZones(blob) != FALSE;
    });
    return 0;
}
