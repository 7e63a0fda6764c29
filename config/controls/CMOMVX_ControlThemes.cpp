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
    if (g_pMOMVX_ControlThemes == this)
        g_pMOMVX_ControlThemes = nullptr;
}

void CMOMVX_ControlThemes::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
