#include "config/dashboards/CMOMVX_DashboardsSet.h"

#include "db/CMOTable.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "db/CMPA_DashboardsThemesSet.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_WndTypes.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

IMPLEMENT_DYNCREATE(CMOMVX_DashboardsSet, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_DashboardWndType, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_DashboardTheme, CMorvexObj)

namespace {

CString DecimalText(int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return text;
}

} // namespace

// --- CMOMVX_DashboardsSet ------------------------------------------------------

CMOMVX_DashboardsSet::CMOMVX_DashboardsSet()
    : CMorvexObj(kTypeId)
{
    SetImages(16, 17);
}

void CMOMVX_DashboardsSet::LoadFromRecord(const CMPA_DashboardsSetsSet& row)
{
    m_nID = row.m_ID;
    m_strSubDeviceType = row.m_SubDeviceType;
    m_strWndType = row.m_WndType;
    m_nSort = row.m_Sort;
    m_bDefault = row.m_Default;
    m_bLocked = row.m_Locked;
    m_bTemplate = row.m_Template;
}

int CMOMVX_DashboardsSet::Save(BOOL bForce)
{
    CMPA_DashboardsSetsSet* pSet = g_pMPA_DashboardsSetsSet;
    if (pSet == nullptr)
        return 0;
    CString strWndType;
    if (const auto* pWndType = dynamic_cast<const CMOMVX_WndType*>(FindAncestorByClass(RUNTIME_CLASS(CMOMVX_WndType))))
        strWndType = pWndType->m_strKey;

    const std::vector<COleVariant> params{COleVariant(static_cast<LONG>(m_nID)), COleVariant(strWndType)};
    const int nRows = pSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE ID = ?1 AND WNDTYPE = ?2", params);
    // A failed query has been reported; writing blind could double the row.
    if (nRows < 0)
        return 0;
    const BOOL bStoredDefault = nRows >= 1 && pSet->m_Default;
    try {
        if (nRows >= 1)
            pSet->Edit();
        else
            pSet->AddNew();
        pSet->SetFieldIfExists("ID", DecimalText(m_nID), FALSE);
        pSet->SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
        pSet->SetFieldIfExists("WndType", strWndType, FALSE);
        pSet->SetFieldIfExists("Name", m_strName, FALSE);
        pSet->SetFieldIfExists("Sort", "0", FALSE);
        pSet->SetFieldIfExists("Default", DecimalText(m_bDefault), FALSE);
        pSet->SetFieldIfExists("Locked", DecimalText(m_bLocked), FALSE);
        pSet->SetFieldIfExists("Template", DecimalText(m_bTemplate), FALSE);
        // The set's own blob is empty, so this clears the column.
        if (bForce && bStoredDefault && pSet->FieldExists("Dashboards")) {
            CByteArray bytes;
            SerializeObjectBytes(this, bytes, 0, 4);
            pSet->SetFieldValue("Dashboards", COleVariant(bytes));
        }
        pSet->Update();
    } catch (CException* e) {
        if (pSet->IsOpen() && pSet->GetEditMode() != dbEditNone)
            pSet->CancelUpdate();
        e->ReportError(MB_OK);
        e->Delete();
        return 0;
    }
    return 1;
}

void CMOMVX_DashboardsSet::SerializeData(CArchive&, int)
{
}

BOOL CMOMVX_DashboardsSet::Matches(const CMOID* pId) const
{
    if (const auto* pSetId = CMOID::As<CMOID_MVX_DashboardsSet>(pId)) {
        if (m_nID != -1 && m_nID == pSetId->m_nId)
            return TRUE;
        if (m_strWndType != "\xFF" && m_strWndType.CompareNoCase(pSetId->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_DashboardsSet::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pSet = dynamic_cast<const CMOMVX_DashboardsSet*>(pSource)) {
        m_nID = pSet->m_nID;
        m_strSubDeviceType = pSet->m_strSubDeviceType;
        m_strWndType = pSet->m_strWndType;
        m_nSort = pSet->m_nSort;
        m_bDefault = pSet->m_bDefault;
        m_bLocked = pSet->m_bLocked;
        m_bTemplate = pSet->m_bTemplate;
        m_controlHelper.Assign(pSet->m_controlHelper);
    }
    return nResult;
}

BOOL CMOMVX_DashboardsSet::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationNumberRow(pGrid, "Sort", m_nSort);
    AddConfigurationNumberRow(pGrid, "Default", m_bDefault);
    AddConfigurationNumberRow(pGrid, "Locked", m_bLocked);
    AddConfigurationNumberRow(pGrid, "Template", m_bTemplate);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_DashboardWndType ---------------------------------------------------

CMOMVX_DashboardWndType::CMOMVX_DashboardWndType()
    : CMorvexObj(kTypeId)
{
    SetImages(44, 45);
}

void CMOMVX_DashboardWndType::LoadFromWndType(const CMOMVX_WndType& windowType)
{
    m_nView1 = windowType.m_nView1;
    m_nView2 = windowType.m_nView2;
    m_strWndType = windowType.m_strKey;
    m_strSubDeviceType = CurrentSubdeviceTypeKey;
}

BOOL CMOMVX_DashboardWndType::Matches(const CMOID* pId) const
{
    if (const auto* pTypeId = CMOID::As<CMOID_MVX_DashboardWndType>(pId)) {
        if ((m_nView1 != 0 || m_nView2 != 0) && m_nView1 == pTypeId->m_nWndType1 && m_nView2 == pTypeId->m_nWndType2)
            return TRUE;
        if (!m_strWndType.IsEmpty() && m_strWndType.CompareNoCase(pTypeId->m_strWndTypeName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_DashboardWndType::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pType = dynamic_cast<const CMOMVX_DashboardWndType*>(pSource)) {
        m_nView1 = pType->m_nView1;
        m_nView2 = pType->m_nView2;
        m_strWndType = pType->m_strWndType;
        m_strSubDeviceType = pType->m_strSubDeviceType;
    }
    return nResult;
}

BOOL CMOMVX_DashboardWndType::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_DashboardTheme -----------------------------------------------------

CString ThemeCaptionFromKey(LPCTSTR)
{
    return CString();
}

CMOMVX_DashboardTheme::CMOMVX_DashboardTheme()
    : CMorvexObj(kTypeId)
{
    SetImages(46, 47);
}

void CMOMVX_DashboardTheme::LoadFromRecord(const CMPA_DashboardsThemesSet& row)
{
    m_nID = row.m_ID;
    m_strWndType = row.m_WndType;
    m_strDashboardTheme = row.m_DashboardTheme;
    m_bMultiDashboard = row.m_MultiDashboard;
    m_bMultiPersonSelect = row.m_MultiPersonSelect;
    m_bEnabled = row.m_Enabled;
}

void CMOMVX_DashboardTheme::SerializeData(CArchive& ar, int)
{
    if (ar.IsStoring()) {
        ar << m_strDashboardTheme << m_nCurDashboardID;
        return;
    }
    int nPairs = 0;
    ar >> nPairs;
    for (int i = 0; i < nPairs; ++i) {
        CString strKey;
        int nDashboardId = -1;
        ar >> strKey >> nDashboardId;
        if (strKey == m_strDashboardTheme) {
            m_nCurDashboardID = nDashboardId;
            break;
        }
    }
}

BOOL CMOMVX_DashboardTheme::Matches(const CMOID* pId) const
{
    if (const auto* pThemeId = CMOID::As<CMOID_MVX_DashboardTheme>(pId)) {
        if (m_nID == pThemeId->m_nNumber && m_strWndType.CompareNoCase(pThemeId->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_DashboardTheme::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pTheme = dynamic_cast<const CMOMVX_DashboardTheme*>(pSource)) {
        m_nID = pTheme->m_nID;
        m_nCurDashboardID = pTheme->m_nCurDashboardID;
        m_strWndType = pTheme->m_strWndType;
        m_strDashboardTheme = pTheme->m_strDashboardTheme;
        m_bMultiDashboard = pTheme->m_bMultiDashboard;
        m_bMultiPersonSelect = pTheme->m_bMultiPersonSelect;
        m_bEnabled = pTheme->m_bEnabled;
    }
    return nResult;
}

BOOL CMOMVX_DashboardTheme::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationNumberRow(pGrid, "CurDashboardID", m_nCurDashboardID);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationTextRow(pGrid, "DashboardTheme", m_strDashboardTheme);
    AddConfigurationNumberRow(pGrid, "MultiDashboard", m_bMultiDashboard);
    AddConfigurationNumberRow(pGrid, "MultiPersonSelect", m_bMultiPersonSelect);
    AddConfigurationNumberRow(pGrid, "Enabled", m_bEnabled);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}
