#pragma once
// The program's wait box: a modeless box with a stage text, a progress bar
// and, when its owner asks for it, "Cancel". The owner creates it once
// (hidden, from IDD), shows it for each stage of a long operation, steps
// the bar directly or through progress messages posted by worker code,
// polls IsCancelled between units of work and hides it at the end. The box
// itself never ends anything: "Cancel" and Esc only raise the flag.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CProgressCtrl.h"
#include "res/resource.h"

class CDlgMAI_InfoModeless : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_INFO_MODELESS };

    // nValue is kept for the owner; the box does not use it.
    CDlgMAI_InfoModeless(int nValue, BOOL bShowCancel, CWnd* pParent = nullptr);
    // The text is not used: each stage gives its own to ShowBox.
    CDlgMAI_InfoModeless(const CString& strText, int nValue, BOOL bShowCancel, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Shows the box for a stage and clears the cancel flag. With nSteps
    // not 0 the bar starts over at 0 of nSteps; with 0 it keeps its range
    // and position.
    void ShowBox(const CString& strText, BOOL bShowProgress, int nSteps);
    // The stage text, painted at once.
    void SetText(const CString& strText);
    void HideBox();

    BOOL IsCancelled() const { return m_bCancelled; }
    // "Cancel" and Esc: the flag only; the box stays.
    void OnCancel() override;

    int m_nValue = 0;
    BOOL m_bShowCancel = FALSE;
    CProgressCtrl m_progress;

protected:
    // wParam steps from the start position lParam (low 16 bits, signed).
    afx_msg LRESULT OnProgressRange(WPARAM wParam, LPARAM lParam);
    // One step, unless the bar is full.
    afx_msg LRESULT OnProgressStep(WPARAM wParam, LPARAM lParam);

private:
    BOOL m_bCancelled = FALSE;
};
