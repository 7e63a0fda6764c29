#pragma once
// The date picker: a borderless month calendar that pops up under its
// caller's date field, opened on the field's DD/MM/YYYY date (today for
// any other text). A picked day is written back into the caller's text
// in the user's short date format and ends the picker with OK; Esc leaves
// the text as it was.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/windows/CCalWnd.h"
#include "res/resource.h"

class CDlgMAI_Calendar : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_CALENDAR };
    static constexpr UINT CalendarId = 1;
    static constexpr int Margin = 5;

    // The caller's field in screen coordinates; the picker opens under it.
    CDlgMAI_Calendar(int nLeft, int nTop, int nRight, int nBottom, CString& strDate, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override {}

    CCalWnd calendar {TRUE};

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnDatePicked(WPARAM, LPARAM);

private:
    void MoveUnderField();

    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
    CString& m_strDate;
    CRect m_rcClient;
};
