#pragma once
// The content providers of the time slider. The sessions provider lists
// the personal files of the person in the active person-file frame, from
// the personals database, and selects the one that is open.

#include "controls/themes/CMCTheme.h"

class CMorvexTimeSlider;
class CMOMVX_ControlStyle;

class CMCTheme_TimeSlider : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_TimeSlider)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;

    CMorvexTimeSlider* GetTimeSlider() const { return m_pSlider; }

protected:
    CMorvexTimeSlider* m_pSlider = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// Theme 8: one item per [FLs] row of the person (its date, its ID), in
// date order; the rows dated as the open file are selected.
class CMCTheme_TimeSlider_PE_Sessions : public CMCTheme_TimeSlider {
    DECLARE_DYNCREATE(CMCTheme_TimeSlider_PE_Sessions)
public:
    // Without a person-file frame and its person, or after a database
    // error (reported), the slider keeps its items. Unless exactly one
    // [PERSONS] row has the person's names it shows none: any other row's
    // files would be another rider's.
    int UpdateData(int nFlag) override;
};
