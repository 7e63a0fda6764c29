/*
 * Routes WM_COMM_PACKET to this page's OnCommPacket and hands ApplyDeviceInfo on to the frame's
 * live signals page, doing nothing when GetSignalView finds none; the drawing is left to the base
 * class.
 */
#include "views/pages/xyplot/CPFL_View_XYplot_Monitor_ZentRova.h"

#include "device/DeviceMessages.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

IMPLEMENT_DYNCREATE(CPFL_View_XYplot_Monitor_ZentRova, CPFL_View_XYplot_Monitor)

BEGIN_MESSAGE_MAP(CPFL_View_XYplot_Monitor_ZentRova, CPFL_View_XYplot_Monitor)
    ON_MESSAGE(WM_COMM_PACKET, &CPFL_View_XYplot_Monitor_ZentRova::OnCommPacket)
END_MESSAGE_MAP()

CPFL_View_XYplot_Monitor_ZentRova::CPFL_View_XYplot_Monitor_ZentRova() = default;

void CPFL_View_XYplot_Monitor_ZentRova::ApplyDeviceInfo()
{
    if (CPFL_View_Signals_Monitor* pSignals = GetSignalView())
        pSignals->ApplyDeviceInfo();
}
