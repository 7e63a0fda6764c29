/*
 * Publishes the latest theme collection through a global pointer, which the static GetTheme
 * searches by theme id, answering null when there is no collection or no entry.
 */
#include "config/controls/CMOMVX_ControlThemes.h"

IMPLEMENT_DYNCREATE(CMOMVX_ControlThemes, CMorvexObj)

CMOMVX_ControlThemes* g_pMOMVX_ControlThemes = nullptr;

CMOMVX_ControlThemes::CMOMVX_ControlThemes()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    g_pMOMVX_ControlThemes = this;
}

CMOMVX_ControlThemes::~CMOMVX_ControlThemes()
{
    // A newer collection may have taken the pointer over; destroying the older one must leave it
    // alone.
    if (g_pMOMVX_ControlThemes == this)
        g_pMOMVX_ControlThemes = nullptr;
}

void CMOMVX_ControlThemes::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

CMOMVX_ControlTheme* CMOMVX_ControlThemes::GetTheme(int nThemeId)
{
    if (g_pMOMVX_ControlThemes == nullptr)
        return nullptr;
    // find adds no null entry for an unknown id, as operator[] would.
    const auto it = g_pMOMVX_ControlThemes->m_themes.find(nThemeId);
    return it != g_pMOMVX_ControlThemes->m_themes.end() ? it->second : nullptr;
}

IMPLEMENT_DYNAMIC(CMOMVX_ControlTheme, CMorvexObj)

CMOMVX_ControlTheme::CMOMVX_ControlTheme(int nTypeId, int nThemeId, int nModulesType)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
    , m_nTheme(nThemeId)
    , m_nModulesType(nModulesType)
{
}

BOOL CMOMVX_ControlTheme::AcceptsSender(int) const
{
    // The sender is ignored here; derived themes override this to let notifications in.
    return FALSE;
}
