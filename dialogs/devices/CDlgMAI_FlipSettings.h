#pragma once
// The four options of the in-system programmer, each a setting of the
// parameters database. A click writes its setting at once: OK and Cancel
// only close.

#include "controls/dialogbase/CMorvexDialog.h"
#include "res/resource.h"

class CDlgMAI_FlipSettings : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_FLIP_SETTINGS };

    struct Option {
        UINT nControl;
        LPCTSTR lpszKey;
    };
    static const Option Options[4];

    explicit CDlgMAI_FlipSettings(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnOptionClicked(UINT nId);
};
