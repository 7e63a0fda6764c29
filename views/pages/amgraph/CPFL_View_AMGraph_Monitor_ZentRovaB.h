#pragma once
// The live parameter graph of model B; its packets go to the live signals page.

#include "views/pages/amgraph/CPFL_View_AMGraph_Monitor.h"

class CPFL_View_AMGraph_Monitor_ZentRovaB : public CPFL_View_AMGraph_Monitor {
    DECLARE_DYNCREATE(CPFL_View_AMGraph_Monitor_ZentRovaB)
    DECLARE_MESSAGE_MAP()
public:
    CPFL_View_AMGraph_Monitor_ZentRovaB();

protected:
    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam) { return OnDevicePacket(wParam, lParam); }
};
