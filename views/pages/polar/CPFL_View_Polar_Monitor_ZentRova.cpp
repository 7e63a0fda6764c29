/*
 * Routes WM_COMM_PACKET through OnCommPacket to the inherited OnDevicePacket, which hands the
 * packet to the live signals page and answers 0.
 */
#include "views/pages/polar/CPFL_View_Polar_Monitor_ZentRova.h"

#include "device/DeviceMessages.h"

IMPLEMENT_DYNCREATE(CPFL_View_Polar_Monitor_ZentRova, CPFL_View_Polar_Monitor)

BEGIN_MESSAGE_MAP(CPFL_View_Polar_Monitor_ZentRova, CPFL_View_Polar_Monitor)
    ON_MESSAGE(WM_COMM_PACKET, &CPFL_View_Polar_Monitor_ZentRova::OnCommPacket)
END_MESSAGE_MAP()

CPFL_View_Polar_Monitor_ZentRova::CPFL_View_Polar_Monitor_ZentRova() = default;
