// Dashboard blobs (config/dashboards): the first byte picks a dashboard
// with its items (CMOMVX_Dashboard::SerializeData, the form of the undo
// and redo snapshots) or a dashboard theme's current-dashboard list
// (CMOMVX_DashboardTheme, the DASHBOARDSSETS column the sets read); the
// rest is the blob. A dashboard that reads stores a blob that reads back
// to the same blob; a damaged one leaves the dashboard as it was.

#include "tools/fuzz/FuzzSupport.h"

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "model/CBMemFile.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <memory>

namespace {

std::string Stored(CMorvexObj& object, int nContent)
{
    CByteArray bytes;
    SerializeObjectBytes(&object, bytes, 0, nContent);
    return fuzz::FromByteArray(bytes);
}

// A dashboard of two items, the second with a child.
std::unique_ptr<CMOMVX_Dashboard> MakeDashboard()
{
    auto pDashboard = std::make_unique<CMOMVX_Dashboard>();
    pDashboard->Init(nullptr);
    pDashboard->SetName("Ride");
    for (int i = 0; i < 2; ++i) {
        CMorvexObj* pItem = CreateObjectByTypeId(CMOMVX_DashboardItem::kTypeId);
        if (pItem == nullptr)
            continue;
        pItem->Init(nullptr);
        pItem->SetName(i == 0 ? "Force" : "Power");
        pDashboard->InsertChild(pItem, -1, FALSE);
        if (i == 1) {
            CMorvexObj* pChild = CreateObjectByTypeId(CMOMVX_DashboardItem::kTypeId);
            if (pChild != nullptr) {
                pChild->Init(nullptr);
                pChild->SetName("Caption");
                pItem->InsertChild(pChild, -1, FALSE);
            }
        }
    }
    return pDashboard;
}

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    seeds.push_back(std::string(1, '\0') + Stored(*MakeDashboard(), CMOMVX_Dashboard::kArchiveMode));
    CMOMVX_Dashboard empty;
    empty.Init(nullptr);
    seeds.push_back(std::string(1, '\0') + Stored(empty, CMOMVX_Dashboard::kArchiveMode));
    seeds.push_back(std::string(1, '\1') + fuzz::ArchiveBytes([](CArchive& ar) {
                        ar << 3 << CString("THEME_A") << 4 << CString("THEME_B") << 7 << CString("THEME_RIDE") << 12;
                    }));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    const bool bTheme = (in.Byte() & 1) != 0;
    const std::string rest = in.Rest();
    CByteArray blob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), blob);

    if (bTheme) {
        CMOMVX_DashboardTheme theme;
        theme.Init(nullptr);
        try {
            SerializeObjectBytes(&theme, blob, 1, 0);
        } catch (CArchiveException* e) {
            e->Delete();
        }
        return 0;
    }

    auto pDashboard = MakeDashboard();
    const std::string before = Stored(*pDashboard, CMOMVX_Dashboard::kArchiveMode);
    try {
        SerializeObjectBytes(pDashboard.get(), blob, 1, CMOMVX_Dashboard::kArchiveMode);
    } catch (CException* e) {
        e->Delete();
        if (Stored(*pDashboard, CMOMVX_Dashboard::kArchiveMode) != before)
            __builtin_trap();   // a damaged blob changed the dashboard
        return 0;
    }
    const std::string stored = Stored(*pDashboard, CMOMVX_Dashboard::kArchiveMode);
    CMOMVX_Dashboard fresh;
    fresh.Init(nullptr);
    CByteArray storedBlob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size(), storedBlob);
    SerializeObjectBytes(&fresh, storedBlob, 1, CMOMVX_Dashboard::kArchiveMode);
    if (Stored(fresh, CMOMVX_Dashboard::kArchiveMode) != stored)
        __builtin_trap();   // what the dashboard stores does not read back
    return 0;
}
