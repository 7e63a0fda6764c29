#pragma once
// The start strip: a yellow band, 50 pixels wide, at the left of the
// race page. No page names its group bit, so it stays hidden.

#include "race/CRFL_Bar.h"

class CRFL_Bar_Race_Start : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Start)
public:
    static constexpr COLORREF StripColor = RGB(255, 255, 0);
    void DoPaint(CDC* pDC) override;

protected:
    CRFL_Bar_Race_Start();
};

class CRFL_Bar_Race_Start_Monitor : public CRFL_Bar_Race_Start {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Start_Monitor)
};

class CRFL_Bar_Race_Start_Recall : public CRFL_Bar_Race_Start {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Start_Recall)
};
