#include "controls/edit/CMCTheme_Edit.h"

#include "controls/edit/CMorvexEdit.h"

IMPLEMENT_DYNCREATE(CMCTheme_Edit, CMCTheme)

void CMCTheme_Edit::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pEdit, m_pStyle);
}

int CMCTheme_Edit::UpdateData(int nFlag)
{
    const int nResult = CMCTheme::UpdateData(nFlag);
    if (m_pControl != nullptr)
        m_pControl->SetText(m_pControl->GetCaption());
    return nResult;
}
