/*
 * Attaches a segment read-out to its dialog control on creation and puts it back at the bar's
 * right edge at each paint.
 */
#include "race/CRFL_Bar_Race_Display.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Display, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Display_Monitor, CRFL_Bar_Race_Display)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Display_Recall, CRFL_Bar_Race_Display)

CRFL_Bar_Race_Display::CRFL_Bar_Race_Display() : CRFL_Bar(0, 2, 1, 100) {}

BOOL CRFL_Bar_Race_Display::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CRFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    return m_readout.SubclassDlgItem(ReadoutId, this);
}

void CRFL_Bar_Race_Display::DoPaint(CDC* pDC)
{
    CRFL_Bar::DoPaint(pDC);
    // A left edge at right - 104 and a width of 100 leave 4 pixels free at the right.
    if (m_readout.GetSafeHwnd() != nullptr)
        m_readout.SetWindowPos(nullptr, m_rcClient.right - 104, m_rcClient.top + 4, 100, 46,
                               SWP_NOZORDER | SWP_SHOWWINDOW);
}
