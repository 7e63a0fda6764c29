/*
 * Keeps a collection's dashboards in the one DASHBOARDSSETS row of its window type, through two
 * free functions that Load and Save call with the same key. Load records whether the read
 * succeeded, and Save hands the dashboards over only after a successful read, so a column that
 * could not be read is not overwritten. Both functions run their query on the shared recordset
 * g_pMPA_DashboardsSetsSet.
 */
#include "config/dashboards/CMOMVX_Dialogs.h"

#include "db/CMOTable.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "platform/base/CException.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMOMVX_Dialogs, CMorvexObj)

CMOMVX_Dialogs* g_pMOMVX_Dialogs = nullptr;

namespace {

std::vector<COleVariant> RowOf(LPCTSTR lpszWndType)
{
    return {COleVariant(lpszWndType)};
}

} // namespace

BOOL LoadFixedDashboardsSetRow(CMOMVX_DashboardsSet& dashboards, LPCTSTR lpszWndType)
{
    CMPA_DashboardsSetsSet* pSet = g_pMPA_DashboardsSetsSet;
    // Any count but 1 fails here: no row, duplicates, or the negative result of a failed query.
    if (pSet == nullptr || !pSet->FieldExists("Dashboards") ||
        pSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE WNDTYPE = ?1", RowOf(lpszWndType)) != 1)
        return FALSE;
    CByteArray bytes;
    bytes.Copy(pSet->m_Dashboards);
    return dashboards.LoadDashboards(bytes);
}

BOOL SaveFixedDashboardsSetRow(const CMOMVX_DashboardsSet* pDashboards, LPCTSTR lpszWndType)
{
    CMPA_DashboardsSetsSet* pSet = g_pMPA_DashboardsSetsSet;
    const BOOL bHeld = pDashboards != nullptr && pDashboards->HoldsDashboards();
    const int nRows =
        pSet != nullptr ? pSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE WNDTYPE = ?1", RowOf(lpszWndType)) : 0;
    // A failed query has been shown; without one row that is clearly ours
    // only dashboards that would be lost make it a failure.
    if (nRows < 0)
        return FALSE;
    // A missing recordset counts as 0 rows and ends here too. With 2 rows neither is written,
    // since nothing tells which one is ours.
    if (nRows != 1) {
        if (!bHeld)
            return TRUE;
        ReportDashboardsNotStored("Dialogs", lpszWndType);
        return FALSE;
    }
    CByteArray bytes;
    // The bytes are built before Edit, so a failure here leaves the row untouched.
    if (pDashboards != nullptr && !pDashboards->StoreDashboards(bytes)) {
        ReportDashboardsNotStored("Dialogs", lpszWndType);
        return FALSE;
    }
    try {
        pSet->Edit();
        pSet->SetFieldIfExists("SubDeviceType", "SDE_ALL", FALSE);
        pSet->SetFieldIfExists("WndType", lpszWndType, FALSE);
        pSet->SetFieldIfExists("Name", "Dialogs", FALSE);
        pSet->SetFieldIfExists("Sort", "1", FALSE);
        pSet->SetFieldIfExists("Default", "0", FALSE);
        pSet->SetFieldIfExists("Locked", "1", FALSE);
        pSet->SetFieldIfExists("Template", "0", FALSE);
        // Written even when empty, so that no dashboard removed comes back.
        if (pDashboards != nullptr && pSet->FieldExists("Dashboards"))
            pSet->SetFieldValue("Dashboards", COleVariant(bytes));
        pSet->Update();
    } catch (CException* e) {
        // Edit itself may have thrown, so the update is cancelled only when one is pending.
        if (pSet->IsOpen() && pSet->GetEditMode() != dbEditNone)
            pSet->CancelUpdate();
        e->ReportError(MB_OK);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CMOMVX_Dialogs::CMOMVX_Dialogs()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(256, 257);
    if (g_pMOMVX_Dialogs == nullptr)
        g_pMOMVX_Dialogs = this;
}

CMOMVX_Dialogs::~CMOMVX_Dialogs()
{
    if (g_pMOMVX_Dialogs == this)
        g_pMOMVX_Dialogs = nullptr;
}

void CMOMVX_Dialogs::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Dialogs::Load(int)
{
    m_bDashboardsRead = LoadFixedDashboardsSetRow(m_dashboards, "WNDTYPE_NFW_DIALOG");
    SetModified(FALSE, TRUE, FALSE);
}

int CMOMVX_Dialogs::Save()
{
    // The base Save runs even when the row failed, and its own result does not reach the caller.
    const BOOL bSaved = SaveFixedDashboardsSetRow(GetReadDashboards(), "WNDTYPE_NFW_DIALOG");
    CMorvexObj::Save();
    return bSaved ? 1 : 0;
}

int CMOMVX_Dialogs::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pDialogs = dynamic_cast<const CMOMVX_Dialogs*>(pSource)) {
        m_controlHelper.Assign(pDialogs->m_controlHelper);
        m_dashboards.CopyValues(&pDialogs->m_dashboards);
        // The flag must travel with the dashboards: it decides whether the copy's Save writes the
        // column or leaves it alone.
        m_bDashboardsRead = pDialogs->m_bDashboardsRead;
    }
    return nResult;
}
