#pragma once
// The settings of the dashboard grid: besides the theme id, whether it shows
// every row (one per stroke) or one summary row, which the toggle of the
// configured themes inverts, and the host item's dimension settings that
// the summary mode keeps aside.

#include "config/dashboards/CMCSettings.h"
#include "platform/base/WinTypes.h"

class CMCS_Grid : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Grid)
public:
    CMCS_Grid() = default;
    ~CMCS_Grid() override = default;

    // The theme id, and the detail flag of another grid's settings.
    void CopyFrom(const CMCSettings* pOther) override;

    BYTE m_bDetail = 1;
    BYTE m_bSavedAutoscale = 1;
    float m_fSavedDimension = 100.0f;
};
