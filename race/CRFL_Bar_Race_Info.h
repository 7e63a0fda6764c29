#pragma once
// The blank information strip above the race page, 30 pixels high. No
// page names its group bit, so it stays hidden.

#include "race/CRFL_Bar.h"

class CRFL_Bar_Race_Info : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Info)
public:
    void DoPaint(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    CRFL_Bar_Race_Info();
};

class CRFL_Bar_Race_Info_Monitor : public CRFL_Bar_Race_Info {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Info_Monitor)
};

class CRFL_Bar_Race_Info_Recall : public CRFL_Bar_Race_Info {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Info_Recall)
};
