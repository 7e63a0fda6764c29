/*
 * Turns a built-in table of window types into child objects and lets other code find them by id.
 * ReloadWndTypes makes one object per row: the caption becomes its name, and LoadFromRecord copies
 * the row's numbers and key. Matches then compares those fields with the id asked for. Load does
 * not fill the collection, so ReloadWndTypes must run before a search can find a type.
 */
#include "config/dashboards/CMOMVX_WndTypes.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/OutputFormats.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMOMVX_WndTypes, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_WndType, CMorvexObj)

CMOMVX_WndTypes* g_pMOMVX_WndTypes = nullptr;

namespace {

// Each row has its own bit in nView1, from 16 up to 2048, and nView2 is 0 in all of them. A new
// key may have at most 35 characters, as szKey also holds the terminator.
const MVX_WNDTYPE_ROW WndTypeTable[] = {
    {3, "WNDTYPE_PFL_MONITOR", 16, 0, IDS_WNDTYPE_PFL_MONITOR},
    {3, "WNDTYPE_PFL_RECALL", 32, 0, IDS_WNDTYPE_PFL_RECALL},
    {3, "WNDTYPE_PFL_DIALOG", 64, 0, IDS_WNDTYPE_PFL_DIALOG},
    {3, "WNDTYPE_PFL_ROOMPATTERN", 128, 0, IDS_WNDTYPE_PFL_ROOMPATTERN},
    {4, "WNDTYPE_RFL_MONITOR", 256, 0, IDS_WNDTYPE_RFL_MONITOR},
    {4, "WNDTYPE_RFL_RECALL", 512, 0, IDS_WNDTYPE_RFL_RECALL},
    {4, "WNDTYPE_RFL_DIALOG", 1024, 0, IDS_WNDTYPE_RFL_DIALOG},
    {4, "WNDTYPE_RFL_ROOMPATTERN", 2048, 0, IDS_WNDTYPE_RFL_ROOMPATTERN},
};

// The two view numbers as the one value they are compared as.
unsigned long long ViewValue(int nView1, int nView2)
{
    // Both numbers go through unsigned first; a negative nView1 would otherwise be sign-extended
    // over the upper half. Views 16 and 1 give 0x100000010.
    return (static_cast<unsigned long long>(static_cast<unsigned>(nView2)) << 32) | static_cast<unsigned>(nView1);
}

} // namespace

CString WindowTypeCaption(LPCTSTR lpszKey)
{
    CString strCaption;
    for (const MVX_WNDTYPE_ROW& row : WndTypeTable) {
        if (CString(row.szKey).CompareNoCase(lpszKey != nullptr ? lpszKey : "") == 0) {
            strCaption.LoadString(static_cast<UINT>(row.nCaptionId));
            break;
        }
    }
    return strCaption;
}

// --- CMOMVX_WndTypes ---------------------------------------------------------------

CMOMVX_WndTypes::CMOMVX_WndTypes()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(202, 203);
    // The latest instance wins here. When an older one is destroyed the pointer stays, but when
    // the latest goes it becomes null even if an older one still lives.
    g_pMOMVX_WndTypes = this;
}

CMOMVX_WndTypes::~CMOMVX_WndTypes()
{
    if (g_pMOMVX_WndTypes == this)
        g_pMOMVX_WndTypes = nullptr;
}

void CMOMVX_WndTypes::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

void CMOMVX_WndTypes::ReloadWndTypes(BOOL bRefillTree)
{
    // The old children go first, or a second call would list each type twice.
    RemoveAllChildren(TRUE);
    for (const MVX_WNDTYPE_ROW& row : WndTypeTable) {
        // The caption is looked up on every reload, so the names follow the resources in use at
        // that time.
        auto* pType =
            dynamic_cast<CMOMVX_WndType*>(CreateObjectByTypeId(CMOMVX_WndType::TypeId, WindowTypeCaption(row.szKey)));
        if (pType == nullptr)
            continue;
        pType->Init(nullptr);
        pType->LoadFromRecord(row);
        InsertChild(pType, -1, TRUE);
    }
    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

// --- CMOMVX_WndType ----------------------------------------------------------------

CMOMVX_WndType::CMOMVX_WndType()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(204, 205);
}

void CMOMVX_WndType::LoadFromRecord(const MVX_WNDTYPE_ROW& row)
{
    m_nWorkingModes = row.nWorkingModes;
    m_nView1 = row.nView1;
    m_nView2 = row.nView2;
    m_strKey = row.szKey;
}

BOOL CMOMVX_WndType::Matches(const CMOID* pId) const
{
    if (const auto* pType = CMOID::As<CMOID_MVX_WndType>(pId)) {
        // Equal modes, not overlapping ones: a type of modes 3 is not the
        // type asked for with mode 1.
        const unsigned long long view = ViewValue(m_nView1, m_nView2);
        // Without the zero test, a type and an id that both lack view numbers would match on equal
        // modes alone.
        if (pType->m_nWorkingModes == m_nWorkingModes && view != 0 &&
            view == ViewValue(pType->m_nView1, pType->m_nView2))
            return TRUE;
        // The key can still match when modes or views differ: an id with mode 1 and the name
        // "WNDTYPE_PFL_MONITOR" finds the row of modes 3.
        if (!m_strKey.IsEmpty() && m_strKey.CompareNoCase(pType->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_WndType::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationTextRow(pGrid, "WorkingMode", IntToStr(m_nWorkingModes, 10));
    AddConfigurationTextRow(pGrid, "WndType", m_strKey);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_WndType::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pType = dynamic_cast<const CMOMVX_WndType*>(pSource)) {
        // Matches reads these four fields, so a copy is found by the same ids as its source.
        m_nWorkingModes = pType->m_nWorkingModes;
        m_nView1 = pType->m_nView1;
        m_nView2 = pType->m_nView2;
        m_strKey = pType->m_strKey;
    }
    return nResult;
}
