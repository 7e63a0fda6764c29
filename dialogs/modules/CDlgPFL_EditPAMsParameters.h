#pragma once
// The numeric parameters of a bike model's analysis modules (the
// [PAMSPARAMETERS] rows of the file's sub-device type): a value and a
// comment per row. OK writes, in one transaction, only the rows the user
// changed, with the number as typed; the others keep their stored values.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditPAMs.h"
#include "controls/windows/CMyEdit.h"
#include "res/resource.h"

#include <vector>

class CMOPFL;

class CDlgPFL_EditPAMsParameters : public CMorvexDialog, public CPAMsParametersGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_PAMS_PARAMETERS };
    enum : int { ColName = 0, ColValue = 1, ColDescription = 2, ColComment = 3 };

    CDlgPFL_EditPAMsParameters(CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void FillParameters();
    void ShowCurrentParameter() override;
    // FALSE, with nothing written and the error shown, when a write fails.
    BOOL SaveParameters();

    CGrid_PFL_EditPAMsParameters m_grid;
    CMyEdit m_editValue;
    CMyEdit m_editComment;
    CMyEdit m_editDescription;

protected:
    void OnOK() override;
    afx_msg void OnValueChanged();
    afx_msg void OnCommentChanged();

private:
    long CurrentRow() const;
    void EnableForText(BOOL bValueValid);
    void SetEditText(CMyEdit& edit, const CString& strText);

    CMOPFL* m_pFile;
    // Per grid row: changed by the user.
    std::vector<bool> m_changed;
    BOOL m_bFilling = FALSE;
};
