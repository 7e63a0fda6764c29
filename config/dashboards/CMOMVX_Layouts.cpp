/*
 * Publishes the first instance constructed through a global pointer that later instances neither
 * replace nor clear, and keeps the collection unmodified by freezing it in Init and clearing the
 * marks in Load.
 */
#include "config/dashboards/CMOMVX_Layouts.h"

IMPLEMENT_DYNCREATE(CMOMVX_Layouts, CMorvexObj)

CMOMVX_Layouts* g_pMOMVX_Layouts = nullptr;

CMOMVX_Layouts::CMOMVX_Layouts()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(54, 55);
    if (g_pMOMVX_Layouts == nullptr)
        g_pMOMVX_Layouts = this;
}

CMOMVX_Layouts::~CMOMVX_Layouts()
{
    if (g_pMOMVX_Layouts == this)
        g_pMOMVX_Layouts = nullptr;
}

void CMOMVX_Layouts::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Layouts::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
