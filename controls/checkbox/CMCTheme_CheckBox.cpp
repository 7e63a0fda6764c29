/*
 * Ties a theme to its check box: attaching runs the base class before TakeKind handles the typed
 * pointers, and the info theme resets its caption on every update.
 */
#include "controls/checkbox/CMCTheme_CheckBox.h"

#include "controls/checkbox/CMorvexCheckBox.h"

IMPLEMENT_DYNCREATE(CMCTheme_CheckBox, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_CheckBox_RavazIvid, CMCTheme_CheckBox)

void CMCTheme_CheckBox::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pCheckBox, m_pStyle);
}

int CMCTheme_CheckBox_RavazIvid::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_CheckBox::UpdateData(nFlag);
    if (m_pControl != nullptr)
        m_pControl->SetText(kInfoCaption);
    return nResult;
}
