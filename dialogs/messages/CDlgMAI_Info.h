#pragma once
// The program's information box: the message text and "OK", centred over
// its owner as a message box is.

#include "controls/dialogbase/CMorvexDialog.h"
#include "res/resource.h"

class CDlgMAI_Info : public CMorvexDialog {
public:
    enum { IDD = IDD_MAI_INFO };

    // bBroadcastOnDestroy: closing the box announces a settings change.
    CDlgMAI_Info(const CString& strText, CWnd* pParent = nullptr, BOOL bBroadcastOnDestroy = FALSE);

    BOOL OnInitDialog() override;

    CString m_strText;
};
