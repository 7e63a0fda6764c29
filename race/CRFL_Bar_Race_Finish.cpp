/*
 * Fills the client area with StripColor after the base paint, which covers whatever the base drew
 * there.
 */
#include "race/CRFL_Bar_Race_Finish.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Finish, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Finish_Monitor, CRFL_Bar_Race_Finish)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Finish_Recall, CRFL_Bar_Race_Finish)

CRFL_Bar_Race_Finish::CRFL_Bar_Race_Finish() : CRFL_Bar(0x40000000, 0, 0, 50) {}

void CRFL_Bar_Race_Finish::DoPaint(CDC* pDC)
{
    CRFL_Bar::DoPaint(pDC);
    pDC->FillSolidRect(&m_rcClient, StripColor);
}
