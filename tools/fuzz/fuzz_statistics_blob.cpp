// The statistics blobs of a rider's [PERSONSSTATISTICDATA] row: the first
// byte picks StatisticData (CMOSMs::SerializeData, the session items of
// the statistics modules) or TotalStatisticData (CMOTSM::LoadFromBlob, one
// training-statistics module's sums); the rest is the blob. Their loaders
// catch what a damaged blob throws.

#include "tools/fuzz/FuzzSupport.h"

#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/COleDateTime.h"
#include "session/CMOFile.h"
#include "session/CMOPerson.h"
#include "session/CMOSM.h"
#include "session/CMOTSM.h"

#include <memory>

namespace {

// Runs one of two loaders on objects built anew for the input: SerializeObjectBytes on the modules
// of a small tree, or LoadFromBlob on a lone CMOTSM. The seeds follow the same split, one kind
// written field by field and the other by the module's own SerializeData. Loaded values are not
// compared with anything afterwards, and a CException that still gets out ends the input normally.
const char* const kModuleKeys[] = {"SM_POWER", "SM_TIME", "SM_HR"};

// pSMs is a plain pointer to the list inserted in the tree below pFiles. Returning the struct by
// value keeps it valid, because only the root's unique_ptr moves, not the objects.
struct Rider {
    std::unique_ptr<CMOFiles> pFiles;
    CMOSMs* pSMs = nullptr;
};

// A files list, a file, a person and its statistics modules.
Rider MakeRider()
{
    Rider rider;
    rider.pFiles = std::make_unique<CMOFiles>(3051);
    auto* pFile = new CMOFile(3150, "activity.afl");
    pFile->SetSubDeviceType("SDE_TEST");
    rider.pFiles->InsertChild(pFile, -1, FALSE);
    auto* pPerson = new CMOPerson(3450, "Anna");
    pFile->InsertChild(pPerson, -1, FALSE);
    rider.pSMs = new CMOSMs(MOTYPE_SMS, "SMs");
    pPerson->InsertChild(rider.pSMs, -1, FALSE);
    for (const char* key : kModuleKeys) {
        auto* pModule = new CMOSM(MOTYPE_SM, key);
        pModule->m_strModuleType = key;
        pModule->m_strSMType = key;
        rider.pSMs->InsertChild(pModule, -1, FALSE);
    }
    return rider;
}

std::string StatisticData(const std::vector<std::pair<const char*, std::vector<double>>>& modules)
{
    // Layout: module count, then for each module its key, an item count and the items, each three
    // dates and a double. OLE dates count days, so 1.0 / 24.0 is one hour: start 45352.25 gives
    // dates 0.0, 45352.25 and an hour later, then 453.5225.
    return fuzz::ArchiveBytes([&](CArchive& ar) {
        ar << static_cast<int>(modules.size());
        for (const auto& [key, starts] : modules) {
            ar << CString(key) << static_cast<int>(starts.size());
            for (double start : starts)
                ar << COleDateTime(0.0) << COleDateTime(start) << COleDateTime(start + 1.0 / 24.0) << start / 100.0;
        }
    });
}

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    // The selector is built by count because a "\0" literal would convert to an empty string. The
    // modules cover ascending starts, a lower-case key with a repeated and unordered start, and a
    // key that MakeRider does not create.
    seeds.push_back(std::string(1, '\0') + StatisticData({{"SM_POWER", {45352.25, 45353.5, 45354.75}},
                                                           {"sm_time", {45353.5, 45352.25, 45353.5}},
                                                           {"SM_UNKNOWN", {45000.0}}}));
    seeds.push_back(std::string(1, '\0') + StatisticData({{"SM_HR", {}}}));
    CMOTSM module;
    module.m_strTSMType = "TSM_POWER";
    module.m_dValue = 1234.5;
    for (std::size_t i = 0; i < module.m_sums.size(); ++i)
        module.m_sums[i] = 10.0 * static_cast<double>(i);
    const std::string entry = fuzz::ArchiveBytes([&](CArchive& ar) {
        // This count must match the number of SerializeData calls below; the same module is
        // written twice, so the seed holds a duplicate.
        ar << 2;
        module.SerializeData(ar, 0);
        module.SerializeData(ar, 0);
    });
    seeds.push_back(std::string(1, '\1') + entry);
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    // Only the lowest bit counts: 2 selects StatisticData, 3 the totals.
    const bool bTotals = (in.Byte() & 1) != 0;
    const std::string rest = in.Rest();
    CByteArray blob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), blob);
    if (!bTotals) {
        Rider rider = MakeRider();
        try {
            SerializeObjectBytes(rider.pSMs, blob, 1, 0);
        } catch (CException* e) {
            // The exception is caught by pointer, so the handler has to release it.
            e->Delete();
        }
        return 0;
    }
    CMOTSM module;
    module.m_strTSMType = "TSM_POWER";
    try {
        module.LoadFromBlob(blob);
    } catch (CException* e) {
        e->Delete();
    }
    return 0;
}
