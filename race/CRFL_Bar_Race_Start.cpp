/*
 * Paints a strip of fixed width in a single solid colour; the two creatable leaf classes add only
 * their run-time class names.
 */
#include "race/CRFL_Bar_Race_Start.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Start, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Start_Monitor, CRFL_Bar_Race_Start)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Start_Recall, CRFL_Bar_Race_Start)

CRFL_Bar_Race_Start::CRFL_Bar_Race_Start() : CRFL_Bar(0x20000000, 0, 0, 50) {}

void CRFL_Bar_Race_Start::DoPaint(CDC* pDC)
{
    CRFL_Bar::DoPaint(pDC);
    pDC->FillSolidRect(&m_rcClient, StripColor);
}
