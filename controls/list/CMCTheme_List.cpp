/*
 * Hooks the list control up at attach time; UpdateData runs the base update first, then drops the
 * cached content, skipping this while no list is attached.
 */
#include "controls/list/CMCTheme_List.h"

#include "controls/list/CMorvexList.h"

IMPLEMENT_DYNCREATE(CMCTheme_List, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_List_GEN_SesionsList, CMCTheme_List)

void CMCTheme_List::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pList, m_pStyle);
}

int CMCTheme_List::UpdateData(int nFlag)
{
    const int nResult = CMCTheme::UpdateData(nFlag);
    if (m_pList != nullptr)
        m_pList->DropContentCache();
    return nResult;
}
