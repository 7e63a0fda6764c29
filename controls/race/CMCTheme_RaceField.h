#pragma once
// The content providers of the race field: on each refresh the control shows
// the race model of the files object in view (see CRaceModelView).

#include "controls/themes/CMCTheme.h"

class CRaceModelView;
class CMOMVX_ControlStyle;

class CMCTheme_RaceField : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_RaceField)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    int UpdateData(int nFlag) override;
    // The context menu laid out again; the values play no part.
    void PushToControl(double dValue1, double dValue2) override;

    CRaceModelView* GetRaceView() const { return m_pView; }

protected:
    CRaceModelView* m_pView = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// Theme 59: a race.
class CMCTheme_RaceField_Race : public CMCTheme_RaceField {
    DECLARE_DYNCREATE(CMCTheme_RaceField_Race)
};

// Theme 60: a race replay.
class CMCTheme_RaceField_Replay : public CMCTheme_RaceField {
    DECLARE_DYNCREATE(CMCTheme_RaceField_Replay)
};
