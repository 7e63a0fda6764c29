#pragma once
// The content providers of the polar plot. The kind takes the rider's new
// force curve whenever the person's curve counter moved on since the last
// paint; the theme-1 provider also captions the plot and runs the display
// commands other dashboard items send.

#include "controls/themes/CMCTheme.h"

class CMorvexPolar;
class CMOMVX_ControlStyle;

class CMCTheme_Polar : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Polar)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    int UpdateData(int nFlag) override;
    void FillContent() override;

    CMorvexPolar* GetPolar() const { return m_pPolar; }

protected:
    CMorvexPolar* m_pPolar = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// One person's analysis modules.
class CMCTheme_Polar_PER_AM_Revolutions : public CMCTheme_Polar {
    DECLARE_DYNCREATE(CMCTheme_Polar_PER_AM_Revolutions)
public:
    // The force is shown in newtons.
    static constexpr const char* kCaption = "Force [N]";

    int UpdateData(int nFlag) override;
    // Codes 117 to 126 run the plot's display commands in message order.
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;
};
