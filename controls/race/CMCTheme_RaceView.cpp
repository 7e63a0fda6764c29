/*
 * Holds the behaviour shared by the race field, track and scoreboard themes. Attaching records the
 * view and style, and an update runs the base class before showing the race model; the derived
 * classes differ in runtime class and in RefreshesRows.
 */
#include "controls/race/CMCTheme_RaceView.h"

#include "controls/base/CMorvexControl.h"
#include "controls/race/CRaceModelView.h"

IMPLEMENT_DYNAMIC(CMCTheme_RaceView, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_RaceField, CMCTheme_RaceView)
IMPLEMENT_DYNCREATE(CMCTheme_RaceField_Race, CMCTheme_RaceField)
IMPLEMENT_DYNCREATE(CMCTheme_RaceField_Replay, CMCTheme_RaceField)
IMPLEMENT_DYNCREATE(CMCTheme_RaceTrack, CMCTheme_RaceView)
IMPLEMENT_DYNCREATE(CMCTheme_Scoreboard, CMCTheme_RaceView)

void CMCTheme_RaceView::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pView, m_pStyle);
}

int CMCTheme_RaceView::UpdateData(int nFlag)
{
    const int nResult = CMCTheme::UpdateData(nFlag);
    // The virtual call picks the refresh: true from the scoreboard, false from the field and the
    // track.
    ShowRaceModelOf(m_pView, m_pFilesObject, RefreshesRows());
    return nResult;
}

void CMCTheme_RaceView::PushToControl(double, double)
{
    if (m_pView != nullptr)
        m_pView->RecalcMenuLayout();
}
