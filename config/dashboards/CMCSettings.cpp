/*
 * Takes the theme id from a dashboard item or other settings; a null source leaves the present id.
 */
#include "config/dashboards/CMCSettings.h"

#include "config/dashboards/CMOMVX_DashboardItem.h"

IMPLEMENT_DYNCREATE(CMCSettings, CObject)

void CMCSettings::InitFromItem(const CMOMVX_DashboardItem* pItem)
{
    if (pItem != nullptr)
        m_nThemeId = pItem->GetTheme();
}

void CMCSettings::CopyFrom(const CMCSettings* pOther)
{
    if (pOther != nullptr)
        m_nThemeId = pOther->m_nThemeId;
}
