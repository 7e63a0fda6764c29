/*
 * Registers the latest instance in a global pointer and otherwise stays passive: no children are
 * made, and Load just resets the modified state.
 */
#include "model/CMOMVX_DashboardsSets.h"

IMPLEMENT_DYNCREATE(CMOMVX_DashboardsSets, CMorvexObj)

CMOMVX_DashboardsSets* g_pMOMVX_DashboardsSets = nullptr;

CMOMVX_DashboardsSets::CMOMVX_DashboardsSets()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    g_pMOMVX_DashboardsSets = this;
}

CMOMVX_DashboardsSets::~CMOMVX_DashboardsSets()
{
    if (g_pMOMVX_DashboardsSets == this)
        g_pMOMVX_DashboardsSets = nullptr;
}

void CMOMVX_DashboardsSets::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
