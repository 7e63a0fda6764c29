#pragma once
// The content providers of the gauge. The kind hands the gauge the newest
// value of its first bound module once per change of the module's value
// count (the gauge's own animation repaints it); the theme-1 provider also
// sets format, caption, unit and markers up when the data set changes.

#include "controls/themes/CMCTheme.h"

class CMorvexGauge;
class CMOMVX_ControlStyle;

class CMCTheme_Gauge : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Gauge)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    int UpdateData(int nFlag) override;
    void FillContent() override;

    CMorvexGauge* GetGauge() const { return m_pGauge; }

protected:
    CMorvexGauge* m_pGauge = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// One person's analysis modules.
class CMCTheme_Gauge_PER_AM_Revolutions : public CMCTheme_Gauge {
    DECLARE_DYNCREATE(CMCTheme_Gauge_PER_AM_Revolutions)
public:
    int UpdateData(int nFlag) override;
    // Follows another item's choice of module.
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;
    // The bound module handed to the gauge again; the values play no part.
    void PushToControl(double dValue1, double dValue2) override;
};
