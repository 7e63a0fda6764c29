/*
 * Paints the start and finish strips with one shared routine: each derived class hands its group
 * bit and colour to the base constructor, and the leaves only add creatable run-time classes.
 */
#include "race/CRFL_Bar_Race_Strip.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Strip, CRFL_Bar)
IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Start, CRFL_Bar_Race_Strip)
IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Finish, CRFL_Bar_Race_Strip)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Start_Monitor, CRFL_Bar_Race_Start)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Start_Recall, CRFL_Bar_Race_Start)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Finish_Monitor, CRFL_Bar_Race_Finish)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Finish_Recall, CRFL_Bar_Race_Finish)

CRFL_Bar_Race_Strip::CRFL_Bar_Race_Strip(DWORD dwKindMask, COLORREF crStrip)
    : CRFL_Bar(dwKindMask, 0, 0, 50), m_crStrip(crStrip)
{
}

void CRFL_Bar_Race_Strip::DoPaint(CDC* pDC)
{
    CRFL_Bar::DoPaint(pDC);
    // The fill follows the base's painting, so the strip's colour ends on top.
    pDC->FillSolidRect(&m_rcClient, m_crStrip);
}
