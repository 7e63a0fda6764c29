#include "config/CMOMVX_Levels.h"

IMPLEMENT_DYNCREATE(CMOMVX_Level, CMOMVX_TableRow)
IMPLEMENT_DYNCREATE(CMOMVX_Levels, CMorvexObj)

CMOMVX_Levels* g_pMOMVX_Levels = nullptr;

// --- CMOMVX_Level ------------------------------------------------------------

CMOMVX_Level::CMOMVX_Level()
    : CMOMVX_TableRow(kTypeId, "Type ID", "Type")
{
    SetImages(230, 231);
}

void CMOMVX_Level::LoadFromRecord(const KeyNumberNameRow* pRow)
{
    if (pRow != nullptr)
        SetRow(pRow->Number, pRow->Key);
}

BOOL CMOMVX_Level::Matches(const CMOID* pId) const
{
    return MatchesRow<CMOID_MVX_Level>(pId);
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
    if (g_pMOMVX_Levels == this)
        g_pMOMVX_Levels = nullptr;
}

void CMOMVX_Levels::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
