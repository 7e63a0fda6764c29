// The Dashboards column of a dashboard set (CMOMVX_DashboardsSet::
// LoadDashboards, read from DASHBOARDSSETS when the default set's themes
// load). A column that does not read leaves the set's dashboards as they
// were; one that reads stores a column that reads back to the same column.

#include "tools/fuzz/FuzzSupport.h"

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CArchive.h"

#include <memory>

namespace {

CMOMVX_DashboardTheme* AddTheme(CMorvexObj& wndType, int nId, LPCTSTR lpszKey)
{
    auto* pTheme = new CMOMVX_DashboardTheme;
    pTheme->m_nID = nId;
    pTheme->m_strDashboardTheme = lpszKey;
    wndType.InsertChild(pTheme, -1, FALSE);
    return pTheme;
}

CMOMVX_DashboardItem* AddItem(CMorvexObj& parent, LPCTSTR lpszName, int nAlignment, int nDimension)
{
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->SetName(lpszName);
    pItem->SetAlignment(nAlignment);
    pItem->SetDimension(nDimension);
    pItem->SetDesignRect(CRect(0, 0, nDimension, 100));
    pItem->SetControlType("CTRL_GAUGE");
    parent.InsertChild(pItem, -1, FALSE);
    return pItem;
}

void AddDashboard(CMorvexObj& theme, int nId)
{
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    pDashboard->SetID(nId);
    pDashboard->SetDashboardName("Ride");
    pDashboard->SetResourceID("RES_RIDE");
    pDashboard->SetWndType("WNDTYPE_PFL_MONITOR");
    pDashboard->SetOwnVisible(TRUE);
    theme.InsertChild(pDashboard, -1, FALSE);
    CMOMVX_DashboardItem* pRoot = AddItem(*pDashboard, "root", 5, 0);
    AddItem(*pRoot, "left", 1, 120);
    AddItem(*pRoot, "right", 3, 80);
}

// A default set after its themes loaded: two themes of one key, one of
// another, and one dashboard.
std::unique_ptr<CMOMVX_DashboardsSet> MakeSet()
{
    auto pSet = std::make_unique<CMOMVX_DashboardsSet>();
    auto* pWndType = new CMOMVX_DashboardWndType;
    pSet->InsertChild(pWndType, -1, FALSE);
    AddDashboard(*AddTheme(*pWndType, 10, "THEME_A"), 1);
    AddTheme(*pWndType, 12, "THEME_A");
    AddTheme(*pWndType, 11, "THEME_B");
    return pSet;
}

std::string Stored(const CMOMVX_DashboardsSet& set)
{
    CByteArray bytes;
    if (!set.StoreDashboards(bytes))
        __builtin_trap();   // a dashboard that read does not store
    return fuzz::FromByteArray(bytes);
}

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    seeds.push_back(Stored(*MakeSet()));
    auto pSet = MakeSet();
    for (int i = 0; i < pSet->ChildAt(0)->GetChildCount(); ++i)
        AddDashboard(*pSet->ChildAt(0)->ChildAt(i), 20 + i);
    seeds.push_back(Stored(*pSet));
    // A theme no set has, and a dashboard without items.
    seeds.push_back(fuzz::ArchiveBytes([](CArchive& ar) {
        ar << CMOMVX_DashboardsSet::kDashboardsMarker << CMOMVX_DashboardsSet::kDashboardsVersion << 1
           << CString("THEME_GONE") << 4 << 1 << CString() << CString() << CString() << CString() << 0 << 0;
        CMOMVX_Dashboard::WriteArchiveVersion(ar);
        ar << CString("Empty") << CString() << 3 << 0;
    }));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    CByteArray column;
    fuzz::ToByteArray(pData, nSize, column);

    auto pSet = MakeSet();
    const std::string before = Stored(*pSet);
    if (!pSet->LoadDashboards(column)) {
        if (Stored(*pSet) != before || !pSet->IsDashboardsColumnUnreadable())
            __builtin_trap();   // a damaged column changed the set
        return 0;
    }
    const std::string stored = Stored(*pSet);
    auto pFresh = MakeSet();
    CByteArray storedColumn;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size(), storedColumn);
    if (!pFresh->LoadDashboards(storedColumn) || Stored(*pFresh) != stored)
        __builtin_trap();   // what the set stores does not read back
    return 0;
}
