#pragma once
// The program's question box: the question text with "Yes" and "No", and
// "Yes to all" and "No to all" when the caller asks for them. An answer
// for all is kept in the settings rows "YesToAll" and "NoToAll", so that a
// caller walking several items can apply it to the rest. The box is
// centred over its owner as a message box is.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

class CDlgMAI_Question : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_QUESTION };

    CDlgMAI_Question(const CString& strText, BOOL bShowNoToAll, BOOL bShowYesToAll, CWnd* pParent = nullptr,
                     BOOL bBroadcastOnDestroy = FALSE);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Shows each "to all" button exactly when its flag is set.
    void UpdateControls() override;
    // Closing the box answers "No".
    void OnCancel() override;

    // The button that ended the box; "No" until one did.
    QuestionAnswer GetAnswer() const { return m_answer; }

    CString m_strText;
    BOOL m_bShowNoToAll = FALSE;
    BOOL m_bShowYesToAll = FALSE;

protected:
    afx_msg void OnYes();
    afx_msg void OnYesToAll();
    afx_msg void OnNoToAll();
    afx_msg void OnNo();
    afx_msg void OnChangeText() {}

private:
    // The button exists and can be pressed.
    BOOL IsButtonEnabled(int nId) const;
    void Finish(QuestionAnswer answer, int nResult);

    QuestionAnswer m_answer = QuestionAnswer::No;
};
