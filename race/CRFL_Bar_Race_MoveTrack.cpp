/*
 * Switches a narrow side bar between two widths and tells the race tracks whether clicks select
 * racers. OnToggle changes the state, broadcasts it and has the frame lay itself out again;
 * LayOutButtons then fits the buttons to the new size, as it does after each paint.
 */
#include "race/CRFL_Bar_Race_MoveTrack.h"

#include "model/BroadcastUpdate.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"
#include "race/CRFL_CldFrm.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_Race_MoveTrack, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_MoveTrack_Monitor, CRFL_Bar_Race_MoveTrack)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_MoveTrack_Recall, CRFL_Bar_Race_MoveTrack)

BEGIN_MESSAGE_MAP(CRFL_Bar_Race_MoveTrack, CRFL_Bar)
    ON_COMMAND(CRFL_Bar_Race_MoveTrack::ToggleId, &CRFL_Bar_Race_MoveTrack::OnToggle)
    ON_COMMAND(5109, &CRFL_Bar_Race_MoveTrack::OnMove)
    ON_COMMAND(5110, &CRFL_Bar_Race_MoveTrack::OnMove)
    ON_COMMAND(5111, &CRFL_Bar_Race_MoveTrack::OnMove)
    ON_COMMAND(5112, &CRFL_Bar_Race_MoveTrack::OnMove)
END_MESSAGE_MAP()

CRFL_Bar_Race_MoveTrack::CRFL_Bar_Race_MoveTrack() : CRFL_Bar(0x80000000, 0, 0, CollapsedWidth) {}

BOOL CRFL_Bar_Race_MoveTrack::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CRFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // The chain stops at the first control that cannot be attached, and creation then reports
    // failure.
    return m_toggle.SubclassDlgItem(ToggleId, this) && m_up.SubclassDlgItem(5109, this) &&
           m_home.SubclassDlgItem(5110, this) && m_down.SubclassDlgItem(5111, this) &&
           m_end.SubclassDlgItem(5112, this);
}

void CRFL_Bar_Race_MoveTrack::OnToggle()
{
    m_bCollapsed = !m_bCollapsed;
    // The width has to be set before RecalcLayout below, which would otherwise work with the old
    // one.
    m_nFixedWidth = m_bCollapsed ? CollapsedWidth : ExpandedWidth;
    // On the OFF code the track bars also clear their racers' selection.
    BroadcastUpdate(FALSE, -1, -1, m_bCollapsed ? UPD_RACER_SELECTION_OFF : UPD_RACER_SELECTION_ON);
    if (m_pRaceFrame != nullptr)
        m_pRaceFrame->RecalcLayout();
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    // Runs after the layout because it reads the client area.
    LayOutButtons();
    Invalidate(TRUE);
}

void CRFL_Bar_Race_MoveTrack::OnMove() {}

void CRFL_Bar_Race_MoveTrack::DoPaint(CDC* pDC)
{
    CRFL_Bar::DoPaint(pDC);
    LayOutButtons();
}

void CRFL_Bar_Race_MoveTrack::LayOutButtons()
{
    GetClientRect(&m_rcClient);
    if (m_toggle.GetSafeHwnd() != nullptr) {
        CRect rcToggle;
        m_toggle.GetWindowRect(&rcToggle);
        // Centres the toggle: 20 high in a bar of 400, it starts 190 below the top. SWP_NOSIZE
        // makes the two zero sizes ignored.
        m_toggle.SetWindowPos(nullptr, m_rcClient.right - rcToggle.Width(),
                              m_rcClient.top + (m_rcClient.Height() - rcToggle.Height()) / 2, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER);
    }
    for (CMFCButton* pButton : {&m_up, &m_down, &m_home, &m_end})
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->ShowWindow(m_bCollapsed ? SW_HIDE : SW_SHOW);
}
