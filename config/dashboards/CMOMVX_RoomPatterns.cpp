/*
 * Keeps the room patterns' dashboards in one fixed row. Load records in a flag whether the row was
 * read, and Save goes through GetReadDashboards, so the writer gets null instead of the dashboards
 * while that flag is off.
 */
#include "config/dashboards/CMOMVX_RoomPatterns.h"

#include "config/dashboards/CMOMVX_Dialogs.h"

IMPLEMENT_DYNCREATE(CMOMVX_RoomPatterns, CMorvexObj)

CMOMVX_RoomPatterns* g_pMOMVX_RoomPatterns = nullptr;

CMOMVX_RoomPatterns::CMOMVX_RoomPatterns()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(258, 259);
    // A second instance leaves the pointer alone, and the destructor's comparison keeps its end
    // from clearing the first one's entry.
    if (g_pMOMVX_RoomPatterns == nullptr)
        g_pMOMVX_RoomPatterns = this;
}

CMOMVX_RoomPatterns::~CMOMVX_RoomPatterns()
{
    if (g_pMOMVX_RoomPatterns == this)
        g_pMOMVX_RoomPatterns = nullptr;
}

void CMOMVX_RoomPatterns::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_RoomPatterns::Load(int)
{
    m_bDashboardsRead = LoadFixedDashboardsSetRow(m_dashboards, "WNDTYPE_NFW_ROOMPATTERN");
    SetModified(FALSE, TRUE, FALSE);
}

int CMOMVX_RoomPatterns::Save()
{
    const BOOL bSaved = SaveFixedDashboardsSetRow(GetReadDashboards(), "WNDTYPE_NFW_ROOMPATTERN");
    CMorvexObj::Save();
    return bSaved ? 1 : 0;
}

int CMOMVX_RoomPatterns::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pPatterns = dynamic_cast<const CMOMVX_RoomPatterns*>(pSource)) {
        m_controlHelper.Assign(pPatterns->m_controlHelper);
        m_dashboards.CopyValues(&pPatterns->m_dashboards);
        // The flag must travel with the dashboards, or Save on the copy would pass null.
        m_bDashboardsRead = pPatterns->m_bDashboardsRead;
    }
    return nResult;
}
