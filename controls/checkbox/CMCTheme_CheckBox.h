#pragma once
// The content providers of the check box: the plain one only refreshes the
// data context; the info theme (104) names the box "Exit".

#include "controls/themes/CMCTheme.h"

class CMOMVX_ControlStyle;
class CMorvexCheckBox;

class CMCTheme_CheckBox : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_CheckBox)
public:
    static constexpr const char* kInfoCaption = "Exit";

    void AttachControl(int nThemeId, CMorvexControl* pControl) override;

    CMorvexCheckBox* GetCheckBox() const { return m_pCheckBox; }

protected:
    CMorvexCheckBox* m_pCheckBox = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

class CMCTheme_CheckBox_RavazIvid : public CMCTheme_CheckBox {
    DECLARE_DYNCREATE(CMCTheme_CheckBox_RavazIvid)
public:
    int UpdateData(int nFlag) override;
};
