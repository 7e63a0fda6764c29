#pragma once
// Edits a multi-line comment that its caller owns: OK takes the text over,
// Cancel leaves the caller's text as it was. Opens at the end of the text.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CToolBar.h"
#include "res/resource.h"

class CDlgMAI_Comment : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_COMMENT };
    static constexpr UINT_PTR FocusTimer = 16;
    static constexpr int ButtonWidth = 26;

    CDlgMAI_Comment(CString& strComment, LPCTSTR lpszTitle, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CEdit edit;
    // Undo, cut, copy and paste, with their tips.
    CTrueColorToolBar toolBar;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // The edit commands of the tool bar: undo, then cut, copy and paste
    // through the clipboard.
    afx_msg void OnEditCommand(UINT nId);

private:
    CString& m_strComment;
    CString m_strTitle;
};
