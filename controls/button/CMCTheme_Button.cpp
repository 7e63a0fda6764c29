/*
 * Registers the button's themes for creation by runtime class, ties a theme to its control, and
 * lets the info theme set the button's text and visibility from the person's connection state.
 */
#include "controls/button/CMCTheme_Button.h"

#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/button/CMorvexButton.h"
#include "model/gui/MessageBoxes.h"
#include "res/resource.h"
#include "session/CMOPerson.h"

IMPLEMENT_DYNCREATE(CMCTheme_Button, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Button_TitleInfo, CMCTheme_Button)
IMPLEMENT_DYNCREATE(CMCTheme_Button_DlgHeader, CMCTheme_Button)
IMPLEMENT_DYNCREATE(CMCTheme_Button_PersonsHistory_Selection, CMCTheme_Button)
IMPLEMENT_DYNCREATE(CMCTheme_Button_PersonsHistory_ShiftLeft, CMCTheme_Button)
IMPLEMENT_DYNCREATE(CMCTheme_Button_PersonsHistory_ShiftRight, CMCTheme_Button)

void CMCTheme_Button::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pButton, m_pStyle);
}

int CMCTheme_Button_TitleInfo::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Button::UpdateData(nFlag);
    const CMOPerson* pPerson = m_pControl != nullptr ? m_pControl->GetDashboardPerson() : nullptr;
    // Without a control or a person the item's visibility stays as it was, and the result is 0
    // whatever the base class returned.
    if (pPerson == nullptr)
        return 0;
    CMOMVX_DashboardItem* pItem = m_pControl->GetItem();
    const BOOL bDisconnected = pPerson->TestState(PERSONSTATE_DISCONNECTED) ? TRUE : FALSE;
    if (bDisconnected)
        m_pControl->SetText(GetResourceStringOrLast(IDS_EXIT));
    // Set on each update in both directions, so the button disappears again once the person is no
    // longer disconnected.
    if (pItem != nullptr)
        pItem->SetVisible(bDisconnected);
    return bDisconnected ? TRUE : nResult;
}
