#pragma once
// The live XY plot of model B: its packets and its device information go to
// the live signals page.

#include "views/pages/xyplot/CPFL_View_XYplot_Monitor.h"

class CPFL_View_XYplot_Monitor_ZentRovaB : public CPFL_View_XYplot_Monitor {
    DECLARE_DYNCREATE(CPFL_View_XYplot_Monitor_ZentRovaB)
    DECLARE_MESSAGE_MAP()
public:
    CPFL_View_XYplot_Monitor_ZentRovaB();

    void ApplyDeviceInfo() override;

protected:
    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam) { return OnDevicePacket(wParam, lParam); }
};
