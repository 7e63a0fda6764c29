#include "config/dashboards/CMOMVX_Dialogs.h"

#include "db/CMOTable.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "model/CBMemFile.h"

IMPLEMENT_DYNCREATE(CMOMVX_Dialogs, CMorvexObj)

CMOMVX_Dialogs* g_pMOMVX_Dialogs = nullptr;

BOOL SaveFixedDashboardsSetRow(CMorvexObj* pObject, LPCTSTR lpszWndType)
{
    CMPA_DashboardsSetsSet* pSet = g_pMPA_DashboardsSetsSet;
    if (pObject == nullptr || pSet == nullptr)
        return FALSE;
    if (pSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE WNDTYPE = ?1", {COleVariant(lpszWndType)}) != 1)
        return FALSE;
    try {
        pSet->Edit();
        pSet->SetFieldIfExists("SubDeviceType", "SDE_ALL", FALSE);
        pSet->SetFieldIfExists("WndType", lpszWndType, FALSE);
        pSet->SetFieldIfExists("Name", "Dialogs", FALSE);
        pSet->SetFieldIfExists("Sort", "1", FALSE);
        pSet->SetFieldIfExists("Default", "0", FALSE);
        pSet->SetFieldIfExists("Locked", "1", FALSE);
        pSet->SetFieldIfExists("Template", "0", FALSE);
        CByteArray bytes;
        SerializeObjectBytes(pObject, bytes, 0, 4);
        // Written even when empty, so no blob of an earlier version stays.
        if (pSet->FieldExists("Dashboards"))
            pSet->SetFieldValue("Dashboards", COleVariant(bytes));
        pSet->Update();
    } catch (CException* e) {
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
    SetModified(FALSE, TRUE, FALSE);
}

int CMOMVX_Dialogs::Save()
{
    SaveFixedDashboardsSetRow(this, "WNDTYPE_NFW_DIALOG");
    return CMorvexObj::Save();
}

int CMOMVX_Dialogs::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pDialogs = dynamic_cast<const CMOMVX_Dialogs*>(pSource))
        m_controlHelper.Assign(pDialogs->m_controlHelper);
    return nResult;
}
