#pragma once
// The content providers of the rich text. No control's theme table names
// them: they are made by name only, and do what every provider does, the
// data context refreshed.

#include "controls/themes/CMCTheme.h"

class CMOMVX_ControlStyle;

class CMCTheme_RichEdit : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_RichEdit)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;

protected:
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

class CMCTheme_RichEdit_PE_Name : public CMCTheme_RichEdit {
    DECLARE_DYNCREATE(CMCTheme_RichEdit_PE_Name)
};
class CMCTheme_RichEdit_PE_NameAndTrainingDate : public CMCTheme_RichEdit {
    DECLARE_DYNCREATE(CMCTheme_RichEdit_PE_NameAndTrainingDate)
};
class CMCTheme_RichEdit_PE_NameAndHistoryInterval : public CMCTheme_RichEdit {
    DECLARE_DYNCREATE(CMCTheme_RichEdit_PE_NameAndHistoryInterval)
};
