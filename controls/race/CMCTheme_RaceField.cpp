/*
 * Connects a race field to its data: attaching records the control's view and style, and each
 * later update runs the base class first and then shows the files object's race model in that
 * view.
 */
#include "controls/race/CMCTheme_RaceField.h"

#include "controls/base/CMorvexControl.h"
#include "controls/race/CRaceModelView.h"

IMPLEMENT_DYNCREATE(CMCTheme_RaceField, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_RaceField_Race, CMCTheme_RaceField)
IMPLEMENT_DYNCREATE(CMCTheme_RaceField_Replay, CMCTheme_RaceField)

void CMCTheme_RaceField::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pView, m_pStyle);
}

int CMCTheme_RaceField::UpdateData(int nFlag)
{
    // The caller gets the base's result, whatever the view does afterwards.
    const int nResult = CMCTheme::UpdateData(nFlag);
    ShowRaceModelOf(m_pView, m_pFilesObject, false);
    return nResult;
}

void CMCTheme_RaceField::PushToControl(double, double)
{
    if (m_pView != nullptr)
        m_pView->RecalcMenuLayout();
}
