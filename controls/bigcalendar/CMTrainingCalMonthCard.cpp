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
    m_pressed = CalendarCell{};
    if (!pressed.IsSet() || !(HitTestCell(point) == pressed) || m_pFiles == nullptr)
        return;
    const CMBigCalBtn& day = GetCell(pressed.nRow, pressed.nColumn);
    const int nFiles = day.m_files.GetSize();
    if (nFiles == 1) {
        m_pFiles->PostFileToOwner(day.m_files.GetAt(0).m_nId);
    } else if (nFiles > 1) {
        m_menu = pressed;
        m_pFiles->OpenDayFiles(day);
    }
}
