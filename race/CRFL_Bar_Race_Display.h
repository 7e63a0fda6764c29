#pragma once
// The read-out bar below the race page: one segment read-out at its right.
// The race code gives it no value; it shows the read-out's first text. No
// page names its group bit, so it stays hidden.

#include "controls/digistatic/CDigiStatic.h"
#include "race/CRFL_Bar.h"

class CRFL_Bar_Race_Display : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Display)
public:
    static constexpr int ReadoutId = 8120;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void DoPaint(CDC* pDC) override;

    CDigiStatic& GetReadout() { return m_readout; }

protected:
    CRFL_Bar_Race_Display();

    CDigiStatic m_readout;
};

class CRFL_Bar_Race_Display_Monitor : public CRFL_Bar_Race_Display {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Display_Monitor)
};

class CRFL_Bar_Race_Display_Recall : public CRFL_Bar_Race_Display {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Display_Recall)
};
