#pragma once
// The content providers of the dashboard list: they only follow the data
// context, and the list paints its content anew after each refresh.

#include "controls/themes/CMCTheme.h"

class CMorvexList;
class CMOMVX_ControlStyle;

class CMCTheme_List : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_List)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    int UpdateData(int nFlag) override;

    CMorvexList* GetList() const { return m_pList; }

protected:
    CMorvexList* m_pList = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// The session list (theme 202); its host fills the items.
class CMCTheme_List_GEN_SesionsList : public CMCTheme_List {
    DECLARE_DYNCREATE(CMCTheme_List_GEN_SesionsList)
};
