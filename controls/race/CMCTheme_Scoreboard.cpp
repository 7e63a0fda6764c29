/*
 * Connects a scoreboard to its data: attaching records the control's view and style, and an update
 * runs the base class, then shows the race model with the flag that asks for rows.
 */
#include "controls/race/CMCTheme_Scoreboard.h"

#include "controls/base/CMorvexControl.h"
#include "controls/race/CRaceModelView.h"

IMPLEMENT_DYNCREATE(CMCTheme_Scoreboard, CMCTheme)

void CMCTheme_Scoreboard::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pView, m_pStyle);
}

int CMCTheme_Scoreboard::UpdateData(int nFlag)
{
    const int nResult = CMCTheme::UpdateData(nFlag);
    ShowRaceModelOf(m_pView, m_pFilesObject, true);
    return nResult;
}

void CMCTheme_Scoreboard::PushToControl(double, double)
{
    if (m_pView != nullptr)
        m_pView->RecalcMenuLayout();
}
