/*
 * Turns the fixed table of unit systems into tree rows and finds a system's display name by its
 * key. Load creates no rows; ReloadUnits does that, with names from the string resources.
 */
#include "config/CMOMVX_Units.h"

#include "model/CMainFrameAccess.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMOMVX_Unit, CMOMVX_TableRow)
IMPLEMENT_DYNCREATE(CMOMVX_Units, CMorvexObj)

CMOMVX_Units* g_pMOMVX_Units = nullptr;

// Number and key identify a row in Matches, while the resource id supplies only the displayed
// name.
const KeyNumberNameRow UnitSystemTable[UnitSystemRowCount] = {
    {"UNITS_METRIC", 1, IDS_UNITS_METRIC},
    {"UNITS_IMPERIAL", 2, IDS_UNITS_IMPERIAL},
};

// --- CMOMVX_Unit -------------------------------------------------------------

CMOMVX_Unit::CMOMVX_Unit()
    : CMOMVX_TableRow(kTypeId, "Type ID", "Type")
{
    SetImages(236, 237);
}

void CMOMVX_Unit::LoadFromRecord(const KeyNumberNameRow* pRow)
{
    // With null the row keeps its number and key, on a new object -1 and empty.
    if (pRow != nullptr)
        SetRow(pRow->Number, pRow->Key);
}

BOOL CMOMVX_Unit::Matches(const CMOID* pId) const
{
    return MatchesRow<CMOID_MVX_Unit>(pId);
}

// --- CMOMVX_Units ------------------------------------------------------------

CMOMVX_Units::CMOMVX_Units()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(234, 235);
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
    // Without this, a second reload would append the same units again.
    RemoveAllChildren(TRUE);
    for (const KeyNumberNameRow& row : UnitSystemTable) {
        CString strName;
        strName.LoadString(static_cast<UINT>(row.NameStringId));
        CMOMVX_TableRow::AppendNew<CMOMVX_Unit>(*this, strName, &row);
    }
    if (bRefillTree) {
        // The tree is refilled only when a main frame is available; the new rows exist either way.
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

CString CMOMVX_Units::GetUnitsName(LPCTSTR lpszKey)
{
    CString strName;
    for (const KeyNumberNameRow& row : UnitSystemTable) {
        // Case is ignored, so "units_metric" finds the first row; an unknown key returns an empty
        // name.
        if (CString(row.Key).CompareNoCase(lpszKey) == 0) {
            strName.LoadString(static_cast<UINT>(row.NameStringId));
            break;
        }
    }
    return strName;
}
