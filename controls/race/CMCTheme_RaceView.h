#pragma once
// The content providers of the race controls: the race field (themes 59
// and 60), the race track and the scoreboard (theme 0 each). On each
// refresh the control shows the race model of the files object in view
// (see CRaceModelView); the field and the track then redraw their lanes,
// the scoreboard rebuilds its rows.

#include "controls/themes/CMCTheme.h"

class CRaceModelView;
class CMOMVX_ControlStyle;

// What the three kinds share: the control as a race view.
class CMCTheme_RaceView : public CMCTheme {
    DECLARE_DYNAMIC(CMCTheme_RaceView)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    int UpdateData(int nFlag) override;
    // The control's context menu laid out again; the values play no part.
    void PushToControl(double dValue1, double dValue2) override;

    CRaceModelView* GetRaceView() const { return m_pView; }

protected:
    // Rows (the scoreboard) rather than lanes are refreshed.
    virtual bool RefreshesRows() const { return false; }

    CRaceModelView* m_pView = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

class CMCTheme_RaceField : public CMCTheme_RaceView {
    DECLARE_DYNCREATE(CMCTheme_RaceField)
};

// Theme 59: a race.
class CMCTheme_RaceField_Race : public CMCTheme_RaceField {
    DECLARE_DYNCREATE(CMCTheme_RaceField_Race)
};

// Theme 60: a race replay.
class CMCTheme_RaceField_Replay : public CMCTheme_RaceField {
    DECLARE_DYNCREATE(CMCTheme_RaceField_Replay)
};

class CMCTheme_RaceTrack : public CMCTheme_RaceView {
    DECLARE_DYNCREATE(CMCTheme_RaceTrack)
};

// The scoreboard's menu has no layout of its own to redo: its view leaves
// that operation empty.
class CMCTheme_Scoreboard : public CMCTheme_RaceView {
    DECLARE_DYNCREATE(CMCTheme_Scoreboard)

protected:
    bool RefreshesRows() const override { return true; }
};
