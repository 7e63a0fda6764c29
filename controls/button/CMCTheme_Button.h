#pragma once
// The content providers of the button. Most only refresh the data context:
// the button acts on its theme itself (the dialog header, the
// person-history steps). The info theme (104) offers "Exit" while the
// rider is disconnected and hides the button otherwise.

#include "controls/themes/CMCTheme.h"

class CMOMVX_ControlStyle;
class CMorvexButton;

class CMCTheme_Button : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Button)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;

    CMorvexButton* GetButton() const { return m_pButton; }

protected:
    CMorvexButton* m_pButton = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

class CMCTheme_Button_TitleInfo : public CMCTheme_Button {
    DECLARE_DYNCREATE(CMCTheme_Button_TitleInfo)
public:
    int UpdateData(int nFlag) override;
};

class CMCTheme_Button_DlgHeader : public CMCTheme_Button {
    DECLARE_DYNCREATE(CMCTheme_Button_DlgHeader)
};
class CMCTheme_Button_PersonsHistory_Selection : public CMCTheme_Button {
    DECLARE_DYNCREATE(CMCTheme_Button_PersonsHistory_Selection)
};
class CMCTheme_Button_PersonsHistory_ShiftLeft : public CMCTheme_Button {
    DECLARE_DYNCREATE(CMCTheme_Button_PersonsHistory_ShiftLeft)
};
class CMCTheme_Button_PersonsHistory_ShiftRight : public CMCTheme_Button {
    DECLARE_DYNCREATE(CMCTheme_Button_PersonsHistory_ShiftRight)
};
