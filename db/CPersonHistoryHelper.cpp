/*
 * Turns a from/till pair and a resolution into the first and last second of a period, steps that
 * period and words its caption. Load copies the settings into the public members and ends in
 * Compute, which sets m_start and m_end; GetCaption reads those two, so Compute must have run
 * before it. The steps write to the settings alone and leave the members as they were, so the new
 * period appears after the next Load.
 */
#include "db/CPersonHistoryHelper.h"

#include "db/CMPA_ParametersSet.h"

namespace {

// Periods end one second before the next begins, which keeps their end inside the last day, month
// or year when the caption compares the two.
const COleDateTimeSpan kOneSecond(0, 0, 0, 1);
const COleDateTimeSpan kOneDay(1, 0, 0, 0);

// Callers may pass a month offset unchecked: (2023, 13) gives 1 January 2024 and (2023, 0) gives 1
// December 2022.
COleDateTime FirstOfMonth(int year, int month)
{
    // Months outside 1..12 roll into the neighbouring years.
    while (month > 12) {
        month -= 12;
        ++year;
    }
    while (month < 1) {
        month += 12;
        --year;
    }
    return COleDateTime(year, month, 1, 0, 0, 0);
}

COleDateTime FirstOfYear(int year)
{
    return COleDateTime(year, 1, 1, 0, 0, 0);
}

// Anything but Day or Month counts as Year, so a stored 0 or 7 still selects a valid case.
int NormalisedResolution(int stored)
{
    return stored == CPersonHistoryHelper::Day || stored == CPersonHistoryHelper::Month
               ? stored
               : CPersonHistoryHelper::Year;
}

} // namespace

CPersonHistoryHelper::CPersonHistoryHelper(CMPA_ParametersSet* pSettings)
    : m_pSettings(pSettings)
{
    m_start = COleDateTime(0.0);
    m_end = COleDateTime(0.0);
}

void CPersonHistoryHelper::Load()
{
    if (m_pSettings != nullptr) {
        m_from = m_pSettings->GetParameterDouble("PersonHistory_From");
        m_till = m_pSettings->GetParameterDouble("PersonHistory_Till");
        m_nResolution = m_pSettings->GetParameterInt("PersonHistory_Resolution");
        m_bInterval = m_pSettings->GetParameterInt("PersonHistory_Interval") != 0;
    }
    Compute();
}

void CPersonHistoryHelper::Compute()
{
    m_nResolution = NormalisedResolution(m_nResolution);
    const COleDateTime from(m_from);
    // Without an interval the till value is ignored and the period is the single unit that holds
    // m_from.
    const COleDateTime last(m_bInterval ? m_till : m_from);
    switch (m_nResolution) {
    case Day:
        m_start = from;
        // A last day given as 5 March 00:00:00 ends at 5 March 23:59:59.
        m_end = last + kOneDay - kOneSecond;
        break;
    case Month:
        m_start = FirstOfMonth(from.GetYear(), from.GetMonth());
        // For a last month of December this asks for month 13, which rolls into January, and the
        // end becomes 31 December 23:59:59.
        m_end = FirstOfMonth(last.GetYear(), last.GetMonth() + 1) - kOneSecond;
        break;
    default:
        m_start = FirstOfYear(from.GetYear());
        m_end = FirstOfYear(last.GetYear() + 1) - kOneSecond;
        break;
    }
}

BOOL CPersonHistoryHelper::Store(const COleDateTime& start, const COleDateTime& end)
{
    if (m_pSettings == nullptr)
        return FALSE;
    // The till row is not written when writing the from row returns FALSE.
    return m_pSettings->SetParameterDouble("PersonHistory_From", start.m_dt) &&
           m_pSettings->SetParameterDouble("PersonHistory_Till", end.m_dt);
}

BOOL CPersonHistoryHelper::StepBack()
{
    if (m_bInterval)
        return FALSE;
    const COleDateTime from(m_from);
    switch (NormalisedResolution(m_nResolution)) {
    case Day:
        return Store(from - kOneDay, from - kOneSecond);
    case Month:
        return Store(FirstOfMonth(from.GetYear(), from.GetMonth() - 1),
                     FirstOfMonth(from.GetYear(), from.GetMonth()) - kOneSecond);
    default:
        // The limit tests the current year, so 1900 still steps back to 1899 and stops there.
        if (from.GetYear() < 1900)
            return FALSE;
        return Store(FirstOfYear(from.GetYear() - 1), FirstOfYear(from.GetYear()) - kOneSecond);
    }
}

BOOL CPersonHistoryHelper::StepForward()
{
    if (m_bInterval)
        return FALSE;
    const COleDateTime from(m_from);
    switch (NormalisedResolution(m_nResolution)) {
    case Day:
        return Store(from + kOneDay, from + kOneDay + kOneDay - kOneSecond);
    case Month:
        // From November the end asks for month 13, so the stored period is 1 December to 31
        // December 23:59:59.
        return Store(FirstOfMonth(from.GetYear(), from.GetMonth() + 1),
                     FirstOfMonth(from.GetYear(), from.GetMonth() + 2) - kOneSecond);
    default:
        // Likewise 2100 still steps to 2101, which is the last year reached.
        if (from.GetYear() > 2100)
            return FALSE;
        return Store(FirstOfYear(from.GetYear() + 1), FirstOfYear(from.GetYear() + 2) - kOneSecond);
    }
}

CString CPersonHistoryHelper::GetCaption()
{
    CString caption;
    switch (NormalisedResolution(m_nResolution)) {
    case Day: {
        const CString start = m_start.Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT);
        // The day of the year alone would take 5 January of two different years for one day.
        const bool sameDay = m_start.GetYear() == m_end.GetYear() && m_start.GetDayOfYear() == m_end.GetDayOfYear();
        if (sameDay)
            caption = start;
        else
            caption.Format("%s - %s", start.GetString(),
                           m_end.Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT).GetString());
        break;
    }
    case Month:
        // March to May 2024 reads "03.2024 - 05.2024", and March alone "03.2024".
        if (m_start.GetYear() == m_end.GetYear() && m_start.GetMonth() == m_end.GetMonth())
            caption.Format("%02d.%d", m_start.GetMonth(), m_start.GetYear());
        else
            caption.Format("%02d.%d - %02d.%d", m_start.GetMonth(), m_start.GetYear(), m_end.GetMonth(),
                           m_end.GetYear());
        break;
    default:
        if (m_start.GetYear() == m_end.GetYear())
            caption.Format("%d", m_start.GetYear());
        else
            caption.Format("%d - %d", m_start.GetYear(), m_end.GetYear());
        break;
    }
    m_strCaption = caption;
    return caption;
}
