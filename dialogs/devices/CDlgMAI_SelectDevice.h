#pragma once
// The choice between the two bike models: a button with each model's
// picture; pressing one makes that model's sub-device the current one and
// ends with OK. Escape or closing changes nothing.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CMFCButton.h"
#include "res/resource.h"

class CDlgMAI_SelectDevice : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_SELECT_DEVICE };

    explicit CDlgMAI_SelectDevice(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CMFCButton m_buttonModelA;
    CMFCButton m_buttonModelB;

protected:
    afx_msg void OnModelA();
    afx_msg void OnModelB();

private:
    // Makes the sub-device of the type key current and ends with OK; a key
    // without its row keeps the dialog open.
    void Choose(LPCTSTR lpszSubDeviceType);
};
