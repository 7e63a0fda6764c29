#include "config/CMOMVX_PreparedItems.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMainFrameAccess.h"
#include "config/properties/ConfigurationGridRows.h"

IMPLEMENT_DYNAMIC(CMOMVX_PreparedItems, CMorvexObj)
IMPLEMENT_DYNAMIC(CMOMVX_PreparedItemsDevice, CMorvexObj)
IMPLEMENT_DYNAMIC(CMOMVX_ComponentItem, CMorvexObj)

void SplitCommaList(const CString& text, CStringArray& items)
{
    items.RemoveAll();
    CString rest = text;
    while (!rest.IsEmpty()) {
        const int nComma = rest.Find(',');
        if (nComma < 0) {
            items.Add(rest);
            break;
        }
        items.Add(rest.Left(nComma));
        rest = rest.Mid(nComma + 1);
    }
}

void LoadDescendantsOfType(CMorvexObj& parent, int nTypeId)
{
    const CMOID ofType(nTypeId, 0);
    for (CMorvexObj* p = parent.NextDescendant(&ofType, -1, nullptr); p != nullptr;
         p = parent.NextDescendant(&ofType, -1, p))
        p->Load(-1);
}

// --- CMOMVX_PreparedItems ----------------------------------------------------------

CMOMVX_PreparedItems::CMOMVX_PreparedItems(int nTypeId, int nDeviceTypeId)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
    , m_nDeviceTypeId(nDeviceTypeId)
{
}

void CMOMVX_PreparedItems::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_PreparedItems::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_PreparedItems::LoadForSubDevice(LPCTSTR lpszSubDeviceType)
{
    RemoveAllChildren(TRUE);
    CString strName;
    if (g_pMPA_SubDevicesSet != nullptr)
        strName = g_pMPA_SubDevicesSet->GetSubDeviceName(lpszSubDeviceType);
    if (CMorvexObj* pDevice = CreateObjectByTypeId(m_nDeviceTypeId, strName)) {
        InsertChild(pDevice, -1, TRUE);
        InitDevice(*pDevice, lpszSubDeviceType);
        pDevice->Load(-1);
    }
    if (auto* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
    SetModified(FALSE, TRUE, FALSE);
}

// --- CMOMVX_PreparedItemsDevice ----------------------------------------------------

CMOMVX_PreparedItemsDevice::CMOMVX_PreparedItemsDevice(int nTypeId)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
{
}

BOOL CMOMVX_PreparedItemsDevice::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_PreparedItemsDevice::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (pSource != nullptr && pSource->IsKindOf(GetRuntimeClass()))
        m_strSubDeviceType = static_cast<const CMOMVX_PreparedItemsDevice*>(pSource)->m_strSubDeviceType;
    return nResult;
}

// --- CMOMVX_ComponentItem ----------------------------------------------------------

CMOMVX_ComponentItem::CMOMVX_ComponentItem(int nTypeId)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
{
}

void CMOMVX_ComponentItem::SetComponents(const CString& strModules, const CString& strGroups,
                                         const CString& strSubGroups, const CString& strUnit)
{
    m_strAnalyseModulesList = strModules;
    m_strGroupsList = strGroups;
    m_strSubGroupsList = strSubGroups;
    m_strUnit = strUnit;
    SplitCommaList(m_strAnalyseModulesList, m_analyseModules);
    SplitCommaList(m_strGroupsList, m_groups);
    SplitCommaList(m_strSubGroupsList, m_subGroups);
}

void CMOMVX_ComponentItem::AddItemRows(CMFCPropertyGridCtrl* pGrid, int nId, const CString& strType,
                                       const CString& strTypeName, LPCTSTR lpszModulesCaption)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", nId);
    AddConfigurationTextRow(pGrid, "Name", m_strRecordName);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "Type", strType);
    AddConfigurationTextRow(pGrid, "Type Name", strTypeName);
    AddConfigurationTextRow(pGrid, lpszModulesCaption, m_strAnalyseModulesList);
    AddConfigurationTextRow(pGrid, "Groups List", m_strGroupsList);
    AddConfigurationTextRow(pGrid, "SubGroups List", m_strSubGroupsList);
    AddConfigurationTextRow(pGrid, "Unit", m_strUnit);
    AddConfigurationFloatRow(pGrid, "Value", m_dValue);
}

void CMOMVX_ComponentItem::CopyItemValues(const CMOMVX_ComponentItem& source)
{
    m_strRecordName = source.m_strRecordName;
    m_strSubDeviceType = source.m_strSubDeviceType;
    m_strAnalyseModulesList = source.m_strAnalyseModulesList;
    m_strGroupsList = source.m_strGroupsList;
    m_strSubGroupsList = source.m_strSubGroupsList;
    m_strUnit = source.m_strUnit;
    m_dValue = source.m_dValue;
    m_analyseModules.Copy(source.m_analyseModules);
    m_groups.Copy(source.m_groups);
    m_subGroups.Copy(source.m_subGroups);
    m_modules.Copy(source.m_modules);
}
