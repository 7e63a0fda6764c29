#pragma once
// The person editor: enters a person into [PERSONS], or updates the row
// that already carries the same last and first name.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/windows/CFloatEdit.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"
#include "platform/base/CString.h"

class CDlgMAI_AddPerson : public CMorvexDialog {
    DECLARE_DYNAMIC(CDlgMAI_AddPerson)
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgMAI_AddPerson(CWnd* pParent);

    CString m_strLastName;
    CString m_strFirstName;
    CString m_strAddress;
    CString m_strEmail;
    CString m_strSex;
    CString m_strHeight;
    CString m_strWeight;
    CString m_strBirthyear;
    CString m_strSportSince;

    // The row written (added or the existing one), in one transaction;
    // FALSE after the database's message, with nothing written.
    BOOL WritePerson();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnNameChange();

    CEdit m_lastName;
    CEdit m_firstName;
    CEdit m_height;
    CFloatEdit m_weight;
    CEdit m_birthyear;
    CEdit m_sportSince;
    CComboBox m_sex;
};
