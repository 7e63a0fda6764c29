#pragma once
// The live polar page of model B; its packets go to the live signals page.

#include "views/pages/polar/CPFL_View_Polar_Monitor.h"

class CPFL_View_Polar_Monitor_ZentRovaB : public CPFL_View_Polar_Monitor {
    DECLARE_DYNCREATE(CPFL_View_Polar_Monitor_ZentRovaB)
    DECLARE_MESSAGE_MAP()
public:
    CPFL_View_Polar_Monitor_ZentRovaB();

protected:
    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam) { return OnDevicePacket(wParam, lParam); }
};
