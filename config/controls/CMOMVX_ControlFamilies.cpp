#include "config/controls/CMOMVX_ControlFamilies.h"

IMPLEMENT_DYNCREATE(CMOMVX_ControlFamilies, CMorvexObj)

CMOMVX_ControlFamilies* g_pMOMVX_ControlFamilies = nullptr;

CMOMVX_ControlFamilies::CMOMVX_ControlFamilies()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    g_pMOMVX_ControlFamilies = this;
}

CMOMVX_ControlFamilies::~CMOMVX_ControlFamilies()
{
    if (g_pMOMVX_ControlFamilies == this)
        g_pMOMVX_ControlFamilies = nullptr;
}

void CMOMVX_ControlFamilies::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
