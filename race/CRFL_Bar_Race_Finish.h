#pragma once
// The finish strip: a green band, 50 pixels wide, at the right of the
// race page. No page names its group bit, so it stays hidden.

#include "race/CRFL_Bar.h"

class CRFL_Bar_Race_Finish : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Finish)
public:
    static constexpr COLORREF StripColor = RGB(0, 255, 0);
    void DoPaint(CDC* pDC) override;

protected:
    CRFL_Bar_Race_Finish();
};

class CRFL_Bar_Race_Finish_Monitor : public CRFL_Bar_Race_Finish {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Finish_Monitor)
};

class CRFL_Bar_Race_Finish_Recall : public CRFL_Bar_Race_Finish {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Finish_Recall)
};
