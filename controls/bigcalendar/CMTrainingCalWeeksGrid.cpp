/*
 * Tells a click on a day from a drag of the weeks and a press on an arrow. The press arms the drag
 * and remembers a day with files; a drag that has moved forgets that day, and the release picks it
 * only if the mouse is still on it.
 */
#include "controls/bigcalendar/CMTrainingCalWeeksGrid.h"

#include "controls/bigcalendar/CMTrainingCalHost.h"

void CMTrainingCalWeeksGrid::OnLButtonDown(POINT point)
{
    if (Contains(m_rcDayArea, point))
        ArmDrag(point);
    const CalendarCell day = HitTestCell(point);
    if (day.IsSet()) {
        if (GetCell(day.nRow, day.nColumn).m_files.GetSize() > 0)
            m_pressedDay = day;
        return;
    }
    // Inside the day area the drag is armed already, so a gap between days presses no arrow.
    if (!m_bDragArmed)
        PressArrow(point);
}

void CMTrainingCalWeeksGrid::OnMouseMove(POINT point)
{
    if (FollowDrag(point)) {
        if (m_bDragged)
            m_hotDay = m_pressedDay = CalendarCell{};
        return;
    }
    m_hotDay = HitTestCell(point);
    const int nArrow = m_hotDay.IsSet() ? -1 : ArrowAt(point);
    if (nArrow < 0) {
        ClearArrowMarks(true, true);
    } else {
        ClearArrowMarks(true, false);
        m_arrows[static_cast<size_t>(nArrow)].bHot = true;
    }
}

void CMTrainingCalWeeksGrid::OnLButtonUp(POINT point)
{
    const CalendarCell pressed = m_pressedDay;
    // Worked out before the press is ended and the pressed day cleared below.
    const bool bClick = !m_bDragged && pressed.IsSet() && HitTestCell(point) == pressed;
    // The press gives the capture back before a file menu takes it.
    EndPress();
    m_pressedDay = CalendarCell{};
    if (!bClick || m_pFiles == nullptr)
        return;
    // Set ahead of the call, because opening the menu already calls OnLookChanged.
    m_menu = pressed;
    if (!m_pFiles->PickDayFiles(GetCell(pressed.nRow, pressed.nColumn)))
        m_menu = CalendarCell{};
}

void CMTrainingCalWeeksGrid::ResetHover()
{
    m_hotDay = m_pressedDay = CalendarCell{};
    ClearArrowMarks(true, true);
}
