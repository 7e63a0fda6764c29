#pragma once
// The per-instance settings of a control (CMCS_<Name> for each kind): what
// a dashboard item keeps with its control, at least the theme id that
// picks the control's content provider. 0 is every kind's default theme.

#include "platform/base/CObject.h"

class CMOMVX_DashboardItem;

class CMCSettings : public CObject {
    DECLARE_DYNCREATE(CMCSettings)
public:
    CMCSettings() = default;
    ~CMCSettings() override = default;

    // Takes the item's theme id.
    virtual void InitFromItem(const CMOMVX_DashboardItem* pItem);
    // The theme id of another settings object.
    virtual void CopyFrom(const CMCSettings* pOther);

    int m_nThemeId = 0;
};
