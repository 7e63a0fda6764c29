/*
 * Turns a press and a release on the same day holding files into one pick, and keeps the hot day
 * under the mouse.
 */
#include "controls/bigcalendar/CMTrainingCalMonthCard.h"

#include "controls/bigcalendar/CMTrainingCalHost.h"

void CMTrainingCalMonthCard::OnLButtonDown(POINT point)
{
    const CalendarCell at = HitTestCell(point);
    if (at.IsSet() && GetCell(at.nRow, at.nColumn).m_files.GetSize() > 0)
        m_pressed = at;
}

void CMTrainingCalMonthCard::OnMouseMove(POINT point)
{
    m_hot = HitTestCell(point);
}

void CMTrainingCalMonthCard::OnLButtonUp(POINT point)
{
    const CalendarCell pressed = m_pressed;
    // Cleared before the checks, so a release elsewhere uses up the press too.
    m_pressed = CalendarCell{};
    if (!pressed.IsSet() || !(HitTestCell(point) == pressed) || m_pFiles == nullptr)
        return;
    // The menu's day is marked from its opening on.
    m_menu = pressed;
    // False means that no menu was opened, so no day stays marked.
    if (!m_pFiles->PickDayFiles(GetCell(pressed.nRow, pressed.nColumn)))
        m_menu = CalendarCell{};
}
