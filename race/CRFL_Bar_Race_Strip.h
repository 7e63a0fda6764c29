#pragma once
// The start and finish strips: a band of one colour, 50 pixels wide, at
// the left (yellow) and the right (green) of the race page. No page names
// their group bits, so they stay hidden until asked.

#include "race/CRFL_Bar.h"

class CRFL_Bar_Race_Strip : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Strip)
public:
    void DoPaint(CDC* pDC) override;
    COLORREF GetStripColor() const { return m_crStrip; }

protected:
    CRFL_Bar_Race_Strip(DWORD dwKindMask, COLORREF crStrip);

    COLORREF m_crStrip;
};

class CRFL_Bar_Race_Start : public CRFL_Bar_Race_Strip {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Start)
protected:
    CRFL_Bar_Race_Start() : CRFL_Bar_Race_Strip(0x20000000, RGB(255, 255, 0)) {}
};

class CRFL_Bar_Race_Finish : public CRFL_Bar_Race_Strip {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Finish)
protected:
    CRFL_Bar_Race_Finish() : CRFL_Bar_Race_Strip(0x40000000, RGB(0, 255, 0)) {}
};

class CRFL_Bar_Race_Start_Monitor : public CRFL_Bar_Race_Start {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Start_Monitor)
};

class CRFL_Bar_Race_Start_Recall : public CRFL_Bar_Race_Start {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Start_Recall)
};

class CRFL_Bar_Race_Finish_Monitor : public CRFL_Bar_Race_Finish {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Finish_Monitor)
};

class CRFL_Bar_Race_Finish_Recall : public CRFL_Bar_Race_Finish {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Finish_Recall)
};
