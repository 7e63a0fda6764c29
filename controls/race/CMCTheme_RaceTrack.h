#pragma once
// The content provider of the race track (theme 0): on each refresh the control shows
// the race model of the files object in view (see CRaceModelView).

#include "controls/themes/CMCTheme.h"

class CRaceModelView;
class CMOMVX_ControlStyle;

class CMCTheme_RaceTrack : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_RaceTrack)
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
