/*
 * Takes WM_COMM_PACKET from the message map and passes it on by the inherited OnDevicePacket; the
 * drawing is the base class's, unchanged.
 */
#include "views/pages/polar/CPFL_View_Polar_Monitor_ZentRovaB.h"

#include "device/DeviceMessages.h"

IMPLEMENT_DYNCREATE(CPFL_View_Polar_Monitor_ZentRovaB, CPFL_View_Polar_Monitor)

BEGIN_MESSAGE_MAP(CPFL_View_Polar_Monitor_ZentRovaB, CPFL_View_Polar_Monitor)
    ON_MESSAGE(WM_COMM_PACKET, &CPFL_View_Polar_Monitor_ZentRovaB::OnCommPacket)
END_MESSAGE_MAP()

CPFL_View_Polar_Monitor_ZentRovaB::CPFL_View_Polar_Monitor_ZentRovaB() = default;
