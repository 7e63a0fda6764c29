#include "config/controls/CMOMVX_Controls.h"

IMPLEMENT_DYNCREATE(CMOMVX_Controls, CMorvexObj)

CMOMVX_Controls* g_pMOMVX_Controls = nullptr;

CMOMVX_Controls::CMOMVX_Controls()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    g_pMOMVX_Controls = this;
}

CMOMVX_Controls::~CMOMVX_Controls()
{
    if (g_pMOMVX_Controls == this)
        g_pMOMVX_Controls = nullptr;
}

void CMOMVX_Controls::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
