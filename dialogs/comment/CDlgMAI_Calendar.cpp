/*
 * Places a month calendar under the caller's date field and turns the field's text into its first
 * selection. OnInitDialog parses the text, creates the calendar and moves the window; a picked day
 * arrives as a message, whose handler writes the text through the caller's reference and closes
 * the dialog. That string must therefore outlive the dialog.
 */
#include "dialogs/comment/CDlgMAI_Calendar.h"

#include "model/MaskedInput.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/Locale.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CDlgMAI_Calendar, CMorvexDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_CALWND_DATE_PICKED, &CDlgMAI_Calendar::OnDatePicked)
END_MESSAGE_MAP()

CDlgMAI_Calendar::CDlgMAI_Calendar(int nLeft, int nTop, int nRight, int nBottom, CString& strDate, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom),
      m_strDate(strDate)
{
}

BOOL CDlgMAI_Calendar::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    GetClientRect(&m_rcClient);
    CRect rc(Margin, Margin, m_rcClient.right - Margin, m_rcClient.bottom - Margin);
    calendar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, CalendarId);
    // The date as the user's locale writes it, which is how the picker
    // writes it back; else a DD/MM/YYYY text; else today.
    COleDateTime date;
    const CString& strText = m_strDate;
    // With "31/12/2024", Mid(6, 4) gives 2024, Mid(3, 2) gives 12 and Left(2) gives 31; the mask
    // check keeps other layouts away from these fixed positions.
    if (!date.ParseDateTime(strText, VAR_DATEVALUEONLY) && MatchMask(strText, "##/##/####"))
        date.SetDate(std::atoi(strText.Mid(6, 4)), std::atoi(strText.Mid(3, 2)), std::atoi(strText.Left(2)));
    if (date.GetStatus() != COleDateTime::valid || strText.IsEmpty()) {
        date = COleDateTime::GetCurrentTime();
        // Drops the time of day that the current time carries.
        date.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    }
    calendar.SetSelectedDate(date);
    MoveUnderField();
    calendar.SetFocus();
    // FALSE keeps the focus just given to the calendar.
    return FALSE;
}

void CDlgMAI_Calendar::MoveUnderField()
{
    CRect rc;
    GetWindowRect(&rc);
    // OnPaint comes here on each paint, so the window is moved only when it is out of place.
    if (rc.left != m_nLeft || rc.top != m_nBottom)
        SetWindowPos(nullptr, m_nLeft, m_nBottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgMAI_Calendar::OnPaint()
{
    CPaintDC dc(this);
    MoveUnderField();
}

LRESULT CDlgMAI_Calendar::OnDatePicked(WPARAM, LPARAM)
{
    m_strDate = calendar.GetSelectedDate().Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE, LOCALE_USER_DEFAULT);
    EndDialog(IDOK);
    return 0;
}
