/*
 * Connects a race track to its data: attaching records the control's view and style, and an update
 * shows the race model in that view once the base class has done its own update.
 */
#include "controls/race/CMCTheme_RaceTrack.h"

#include "controls/base/CMorvexControl.h"
#include "controls/race/CRaceModelView.h"

IMPLEMENT_DYNCREATE(CMCTheme_RaceTrack, CMCTheme)

void CMCTheme_RaceTrack::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pView, m_pStyle);
}

int CMCTheme_RaceTrack::UpdateData(int nFlag)
{
    const int nResult = CMCTheme::UpdateData(nFlag);
    ShowRaceModelOf(m_pView, m_pFilesObject, false);
    return nResult;
}

void CMCTheme_RaceTrack::PushToControl(double, double)
{
    if (m_pView != nullptr)
        m_pView->RecalcMenuLayout();
}
