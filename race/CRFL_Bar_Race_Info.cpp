/*
 * Paints a plain strip in the system's button colour, and repaints it when the setup changes.
 */
#include "race/CRFL_Bar_Race_Info.h"

#include "model/BroadcastUpdate.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Info, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Info_Monitor, CRFL_Bar_Race_Info)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Info_Recall, CRFL_Bar_Race_Info)

CRFL_Bar_Race_Info::CRFL_Bar_Race_Info() : CRFL_Bar(0, 1, 1, 30) {}

void CRFL_Bar_Race_Info::DoPaint(CDC* pDC)
{
    // The base DoPaint is not called; its place is taken by UpdateRegion before the fill and
    // RefreshHover after it.
    UpdateRegion();
    pDC->FillSolidRect(&m_rcClient, ::GetSysColor(COLOR_BTNFACE));
    RefreshHover();
}

void CRFL_Bar_Race_Info::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                     INT_PTR nValue5)
{
    CRFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // The broadcast may come while the bar has no window to invalidate.
    if (nCode == UPD_SETUP_CHANGED && m_hWnd != nullptr)
        Invalidate(FALSE);
}
