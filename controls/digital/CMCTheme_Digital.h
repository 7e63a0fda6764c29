#pragma once
// The content providers of the digital read-out. The kind refreshes the
// read-out from its first bound module whenever the module's value count
// moved on since the last paint; the theme-1 provider also sets caption,
// unit, format and rows up when the data set changes.

#include "controls/themes/CMCTheme.h"

class CMorvexDigital;
class CMOMVX_ControlStyle;

class CMCTheme_Digital : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Digital)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    int UpdateData(int nFlag) override;
    void FillContent() override;

    CMorvexDigital* GetDigital() const { return m_pDigital; }

protected:
    CMorvexDigital* m_pDigital = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// One person's analysis modules.
class CMCTheme_Digital_PER_AM_Revolutions : public CMCTheme_Digital {
    DECLARE_DYNCREATE(CMCTheme_Digital_PER_AM_Revolutions)
public:
    int UpdateData(int nFlag) override;
    // Follows another item's choice of module.
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;
    // The bound module handed to the read-out again; the values play no part.
    void PushToControl(double dValue1, double dValue2) override;
};
