/*
 * Keeps a level's number and key in a tree node and lets the node be found by either, while the
 * collection node publishes itself through g_pMOMVX_Levels. LoadFromRecord fills both values from
 * a row and ignores a null one.
 */
#include "model/CMOMVX_Levels.h"

#include "model/CMOID.h"
#include "model/ConfigurationGridRows.h"

IMPLEMENT_DYNCREATE(CMOMVX_Level, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Levels, CMorvexObj)

CMOMVX_Levels* g_pMOMVX_Levels = nullptr;

// --- CMOMVX_Level ------------------------------------------------------------

CMOMVX_Level::CMOMVX_Level()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(230, 231);
}

void CMOMVX_Level::LoadFromRecord(const KeyNumberNameRow* pRow)
{
    if (pRow == nullptr)
        return;
    m_nNumber = pRow->Number;
    m_strKey = pRow->Key;
}

BOOL CMOMVX_Level::Matches(const CMOID* pId) const
{
    if (const auto* pLevelId = CMOID::As<CMOID_MVX_Level>(pId)) {
        // -1 stands for no number, so an identity that also carries -1 does not match here.
        if (m_nNumber != -1 && m_nNumber == pLevelId->m_nId)
            return TRUE;
        // Tried when the number did not decide. Without the empty test a level with no key would
        // match an identity with an empty name.
        if (!m_strKey.IsEmpty() && m_strKey.CompareNoCase(pLevelId->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_Level::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pLevel = dynamic_cast<const CMOMVX_Level*>(pSource)) {
        m_nNumber = pLevel->m_nNumber;
        m_strKey = pLevel->m_strKey;
    }
    return nResult;
}

BOOL CMOMVX_Level::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "Type ID", m_nNumber);
    AddConfigurationTextRow(pGrid, "Type", m_strKey);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_Levels -----------------------------------------------------------

CMOMVX_Levels::CMOMVX_Levels()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(228, 229);
    if (g_pMOMVX_Levels == nullptr)
        g_pMOMVX_Levels = this;
}

CMOMVX_Levels::~CMOMVX_Levels()
{
    // Destroying a second collection leaves the registered one in place.
    if (g_pMOMVX_Levels == this)
        g_pMOMVX_Levels = nullptr;
}

void CMOMVX_Levels::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
