#pragma once
// Jumps the signal view to a typed time of its session: a whole number of
// seconds, minutes or hours, shown at the view's scroll position.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/windows/CMyEdit.h"
#include "platform/afx/CListBox.h"
#include "res/resource.h"

class CSignalViewTools;

class CDlgPFL_Goto : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_GOTO };

    // The view is also the dialog's parent.
    explicit CDlgPFL_Goto(CSignalViewTools& view);

    BOOL OnInitDialog() override;
    // Enter presses the default "Goto" (the dialog base only knows OK).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DoDataExchange(CDataExchange* pDX) override;

    // "Goto" enabled while the typed time gives a usable position.
    void UpdateControls() override;
    // The scroll position of the typed time, -1 when it is not usable.
    int ComputeScrollPosition();

    CListBox m_units;
    CMyEdit m_value;

protected:
    afx_msg void OnUnitChanged();
    afx_msg void OnValueChanged();
    afx_msg void OnGoto();

private:
    void ShowInstruction();

    CSignalViewTools& m_view;
    int m_nPosition = -1;
};
