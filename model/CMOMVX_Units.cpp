/*
 * Builds the program's unit systems from a fixed table and looks up their captions. ReloadUnits
 * replaces the collection's children with one CMOMVX_Unit per table row, made through the type
 * registry, and can then refill the tree. GetUnitsName reads the same table directly, so it also
 * works before the collection has been filled.
 */
#include "model/CMOMVX_Units.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/ConfigurationGridRows.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMOMVX_Unit, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Units, CMorvexObj)

CMOMVX_Units* g_pMOMVX_Units = nullptr;

// A row holds key, number and the string resource of its caption. The caption text is loaded when
// needed, and the row order is the order in which ReloadUnits inserts the units.
const KeyNumberNameRow UnitSystemTable[UnitSystemRowCount] = {
    {"UNITS_METRIC", 1, IDS_UNITS_METRIC},
    {"UNITS_IMPERIAL", 2, IDS_UNITS_IMPERIAL},
};

// --- CMOMVX_Unit -------------------------------------------------------------

CMOMVX_Unit::CMOMVX_Unit()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(236, 237);
}

void CMOMVX_Unit::LoadFromRecord(const KeyNumberNameRow* pRow)
{
    if (pRow == nullptr)
        return;
    m_nNumber = pRow->Number;
    m_strKey = pRow->Key;
}

// Number or key is enough to match. A unit not yet filled from a row has number -1 or an empty
// key, and neither of these counts as a match.
BOOL CMOMVX_Unit::Matches(const CMOID* pId) const
{
    if (const auto* pUnitId = CMOID::As<CMOID_MVX_Unit>(pId)) {
        if (m_nNumber != -1 && m_nNumber == pUnitId->m_nId)
            return TRUE;
        if (!m_strKey.IsEmpty() && m_strKey.CompareNoCase(pUnitId->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_Unit::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pUnit = dynamic_cast<const CMOMVX_Unit*>(pSource)) {
        m_nNumber = pUnit->m_nNumber;
        m_strKey = pUnit->m_strKey;
    }
    return nResult;
}

BOOL CMOMVX_Unit::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "Type ID", m_nNumber);
    AddConfigurationTextRow(pGrid, "Type", m_strKey);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_Units ------------------------------------------------------------

CMOMVX_Units::CMOMVX_Units()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(234, 235);
    // The first instance becomes the global one. A later instance leaves it alone, and the
    // destructor clears the pointer just for the registered instance.
    if (g_pMOMVX_Units == nullptr)
        g_pMOMVX_Units = this;
}

CMOMVX_Units::~CMOMVX_Units()
{
    if (g_pMOMVX_Units == this)
        g_pMOMVX_Units = nullptr;
}

void CMOMVX_Units::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_Units::ReloadUnits(BOOL bRefillTree)
{
    RemoveAllChildren(TRUE);
    for (const KeyNumberNameRow& row : UnitSystemTable) {
        CString strName;
        strName.LoadString(static_cast<UINT>(row.NameStringId));
        CMorvexObj* pObject = CreateObjectByTypeId(CMOMVX_Unit::kTypeId, strName);
        auto* pUnit = dynamic_cast<CMOMVX_Unit*>(pObject);
        // The registry may return null or an object of another class. The latter is deleted here,
        // and the row is left out.
        if (pUnit == nullptr) {
            delete pObject;
            continue;
        }
        pUnit->Init();
        pUnit->LoadFromRecord(&row);
        InsertChild(pUnit, -1, TRUE);
    }
    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

// Key case is ignored, so "units_metric" finds the first row. An unknown key gives an empty
// string.
CString CMOMVX_Units::GetUnitsName(LPCTSTR lpszKey)
{
    CString strName;
    for (const KeyNumberNameRow& row : UnitSystemTable) {
        if (CString(row.Key).CompareNoCase(lpszKey) == 0) {
            strName.LoadString(static_cast<UINT>(row.NameStringId));
            break;
        }
    }
    return strName;
}
