#pragma once
// The base of the basic-data dialog's per-model pages: the fields only
// that model's files carry. The host asks the page to check, reset, show,
// load and store them; the base accepts nothing, so a model that forgets
// its page cannot be accepted.

#include "controls/dialogbase/CSubDlg.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"

class CMorvexMultipageDlg;

class CPFL_BasicDataSubDlg : public CSubDlg {
    DECLARE_DYNCREATE(CPFL_BasicDataSubDlg)
    DECLARE_MESSAGE_MAP()

public:
    CPFL_BasicDataSubDlg() = default;
    CPFL_BasicDataSubDlg(UINT nIDTemplate, CMorvexMultipageDlg* pHost);

    BOOL Validate() override { return FALSE; }
    BOOL Apply() override { return TRUE; }

    // TRUE when the page's fields are acceptable.
    virtual BOOL IsValid() { return FALSE; }
    // Writes the error; TRUE when it is a whole message, FALSE when it is
    // only the field's name for the host's "not filled" message.
    virtual BOOL GetErrorText(CString& strText) { return FALSE; }
    virtual void ResetFields() { UpdateData(FALSE); }
    virtual void ShowFields() { UpdateData(FALSE); }
    virtual BOOL LoadSpecialFields(const CByteArray& bytes) { return TRUE; }
    virtual BOOL StoreSpecialFields(CByteArray& bytes) { return TRUE; }

    CMorvexMultipageDlg* GetHost() const { return m_pHost; }

protected:
    // The host must not keep a page whose window has gone.
    afx_msg void OnDestroy();

    CMorvexMultipageDlg* m_pHost = nullptr;
};
