#pragma once
// The live polar page of model A; its packets go to the live signals page.

#include "views/pages/polar/CPFL_View_Polar_Monitor.h"

class CPFL_View_Polar_Monitor_ZentRova : public CPFL_View_Polar_Monitor {
    DECLARE_DYNCREATE(CPFL_View_Polar_Monitor_ZentRova)
    DECLARE_MESSAGE_MAP()
public:
    CPFL_View_Polar_Monitor_ZentRova();

protected:
    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam) { return OnDevicePacket(wParam, lParam); }
};
