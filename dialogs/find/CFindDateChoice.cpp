#include "dialogs/find/CFindDateChoice.h"

#include "controls/windows/CCalWnd.h"
#include "model/gui/MessageBoxes.h"
#include "res/resource.h"

void CFindDateChoice::PickDay(const CCalWnd& calendar)
{
    m_nMode = ModeDay;
    m_nMonth = calendar.GetMonth();
    m_nYear = calendar.GetYear();
    const COleDateTime& picked = calendar.GetSelectedDate();
    m_nDay = picked.GetStatus() == COleDateTime::valid ? picked.GetDay() : -1;
    m_strShown = picked.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
}

void CFindDateChoice::PickMonth(const CCalWnd& calendar)
{
    m_nMode = ModeMonth;
    m_nMonth = calendar.GetMonth();
    m_nYear = calendar.GetYear();
    m_strShown.Format("%02d.%d", m_nMonth, m_nYear);
}

void CFindDateChoice::PickYear(const CCalWnd& calendar)
{
    m_nMode = ModeYear;
    m_nYear = calendar.GetYear();
    m_strShown.Format("%d", m_nYear);
}

void CFindDateChoice::PickAll()
{
    m_nMode = ModeAll;
    m_strShown = GetResourceString(IDS_MAI_FF_ALL_LISTED);
}
