/*
 * Offers an empty collection through a global pointer to its latest instance; loading it just
 * resets the modified state.
 */
#include "model/CMOMVX_Layouts.h"

IMPLEMENT_DYNCREATE(CMOMVX_Layouts, CMorvexObj)

CMOMVX_Layouts* g_pMOMVX_Layouts = nullptr;

CMOMVX_Layouts::CMOMVX_Layouts()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    g_pMOMVX_Layouts = this;
}

CMOMVX_Layouts::~CMOMVX_Layouts()
{
    if (g_pMOMVX_Layouts == this)
        g_pMOMVX_Layouts = nullptr;
}

void CMOMVX_Layouts::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
