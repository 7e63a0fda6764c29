/*
 * Lists the races of one day, month or year, or all of them. A pick in the calendar or a button
 * click sets the mode and the date parts it needs, shows the choice as text and calls Refill,
 * which turns the mode into a WHERE clause with numbered parameters. Grid and calendar must exist
 * before the first search, because Refill and the date handlers return early without them.
 */
#include "dialogs/races/CDlgRFL_FindDate.h"

#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/dao/COleVariant.h"
#include "res/resource.h"

namespace {

// The calendar's place in dialog units, left of the buttons.
const RECT kCalendarUnits = {4, 4, 190, 110};

}  // namespace

IMPLEMENT_DYNAMIC(CDlgRFL_FindDate, CRFL_FindSubDlg)

BEGIN_MESSAGE_MAP(CDlgRFL_FindDate, CRFL_FindSubDlg)
    ON_BN_CLICKED(IDC_RFL_FINDD_MONTH, &CDlgRFL_FindDate::OnListMonth)
    ON_BN_CLICKED(IDC_RFL_FINDD_YEAR, &CDlgRFL_FindDate::OnListYear)
    ON_BN_CLICKED(IDC_RFL_FINDD_ALL, &CDlgRFL_FindDate::OnListAll)
    ON_MESSAGE(WM_CALWND_DATE_PICKED, &CDlgRFL_FindDate::OnCalendarPicked)
END_MESSAGE_MAP()

CDlgRFL_FindDate::CDlgRFL_FindDate(CDlgRFL_Find* pOwner) : CRFL_FindSubDlg(IDD_RFL_FIND_DATE, pOwner) {}

CDlgRFL_FindDate::~CDlgRFL_FindDate() = default;

void CDlgRFL_FindDate::DoDataExchange(CDataExchange* pDX)
{
    CRFL_FindSubDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RFL_FINDD_DATE, m_strSelected);
}

BOOL CDlgRFL_FindDate::OnInitDialog()
{
    CRFL_FindSubDlg::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_RFL_FIND_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_calendar = std::make_unique<CCalWnd>(TRUE);
    CRect rc(kCalendarUnits);
    // Turns dialog units into pixels, so the calendar keeps its place among the controls whatever
    // the dialog font.
    MapDialogRect(&rc);
    m_calendar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_RFL_FINDD_CALENDAR);
    COleDateTime today = COleDateTime::GetCurrentTime();
    // The current time carries hours and minutes; setting only the date brings it to midnight.
    today.SetDate(today.GetYear(), today.GetMonth(), today.GetDay());
    m_calendar->SetSelectedDate(today);
    // Newest first; the Name column is the one remembered.
    m_nSortColumn = 0;
    m_strSortField = "[Date]";
    m_bDescending = TRUE;
    // Comes last, since it needs the grid, the calendar with its date and the sort order set
    // above.
    OnDatePicked();
    return TRUE;
}

LRESULT CDlgRFL_FindDate::OnCalendarPicked(WPARAM, LPARAM)
{
    OnDatePicked();
    return 0;
}

void CDlgRFL_FindDate::OnDatePicked()
{
    if (m_calendar == nullptr)
        return;
    m_nMode = ModeDay;
    m_nMonth = m_calendar->GetMonth();
    m_nYear = m_calendar->GetYear();
    const COleDateTime& picked = m_calendar->GetSelectedDate();
    // Without a valid date the day becomes -1, while month and year still come from the calendar.
    m_nDay = picked.GetStatus() == COleDateTime::valid ? picked.GetDay() : -1;
    m_strSelected = picked.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
    UpdateData(FALSE);
    Refill();
}

void CDlgRFL_FindDate::OnListMonth()
{
    if (m_calendar == nullptr)
        return;
    m_nMode = ModeMonth;
    m_nMonth = m_calendar->GetMonth();
    m_nYear = m_calendar->GetYear();
    // Month 3 of 2021 is shown as "03.2021". m_nDay keeps its old value, which the month query
    // does not read.
    m_strSelected.Format("%02d.%d", m_nMonth, m_nYear);
    UpdateData(FALSE);
    Refill();
}

void CDlgRFL_FindDate::OnListYear()
{
    if (m_calendar == nullptr)
        return;
    m_nMode = ModeYear;
    m_nYear = m_calendar->GetYear();
    m_strSelected.Format("%d", m_nYear);
    UpdateData(FALSE);
    Refill();
}

void CDlgRFL_FindDate::OnListAll()
{
    // The date parts stay as they were; Refill looks at this mode before it looks at them.
    m_nMode = ModeAll;
    m_strSelected = GetResourceString(IDS_MAI_FF_ALL_LISTED);
    UpdateData(FALSE);
    Refill();
}

void CDlgRFL_FindDate::Refill()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    const auto value = [](int n) { return COleVariant(static_cast<LONG>(n)); };
    // Must come before the test for -1 below, or "all" would find nothing while no date has been
    // picked.
    if (m_nMode == ModeAll) {
        Query("", {});
        return;
    }
    // Nothing picked: nothing is read.
    if (m_nDay == -1 && m_nMonth == -1 && m_nYear == -1) {
        Query(" WHERE 1 = 0", {});
        return;
    }
    switch (m_nMode) {
    case ModeDay:
        // Comparing the parts also finds dates stored with a time: 5 March 2021, 14:30 matches 5,
        // 3 and 2021, though it would not equal midnight of that day.
        Query(" WHERE DatePart('d', [Date]) = ?1 AND DatePart('m', [Date]) = ?2 AND DatePart('yyyy', [Date]) = ?3",
              {value(m_nDay), value(m_nMonth), value(m_nYear)});
        break;
    case ModeMonth:
        Query(" WHERE DatePart('m', [Date]) = ?1 AND DatePart('yyyy', [Date]) = ?2", {value(m_nMonth), value(m_nYear)});
        break;
    // Only ModeYear gets here, as ModeAll has already returned.
    default:
        Query(" WHERE DatePart('yyyy', [Date]) = ?1", {value(m_nYear)});
        break;
    }
}
