#pragma once
// The content provider of the edit: the data context refreshed, then the
// configured caption handed to the control.

#include "controls/themes/CMCTheme.h"

class CMOMVX_ControlStyle;
class CMorvexEdit;

class CMCTheme_Edit : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Edit)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    int UpdateData(int nFlag) override;

    CMorvexEdit* GetEdit() const { return m_pEdit; }

protected:
    CMorvexEdit* m_pEdit = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};
