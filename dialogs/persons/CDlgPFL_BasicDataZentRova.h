#pragma once
// The basic-data pages of both bike models. Each carries its model's file
// special fields, without controls for them; both accept every input.

#include "dialogs/persons/CPFL_BasicDataSubDlg.h"
#include "session/CMorvexFileSpecialFields.h"

class CDlgPFL_BasicDataZentRova : public CPFL_BasicDataSubDlg {
    DECLARE_DYNAMIC(CDlgPFL_BasicDataZentRova)

public:
    explicit CDlgPFL_BasicDataZentRova(CMorvexMultipageDlg* pHost);

    BOOL IsValid() override { return TRUE; }
    BOOL GetErrorText(CString&) override { return TRUE; }

    CFileSpecialFieldsZentRova m_specialFields;
};

class CDlgPFL_BasicDataZentRovaB : public CPFL_BasicDataSubDlg {
    DECLARE_DYNAMIC(CDlgPFL_BasicDataZentRovaB)

public:
    explicit CDlgPFL_BasicDataZentRovaB(CMorvexMultipageDlg* pHost);

    BOOL IsValid() override { return TRUE; }
    BOOL GetErrorText(CString&) override { return TRUE; }

    CFileSpecialFieldsZentRovaB m_specialFields;
};
