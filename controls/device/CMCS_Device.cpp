/*
 * Registers the settings class for creation at run time by its class.
 */
#include "controls/device/CMCS_Device.h"

IMPLEMENT_DYNCREATE(CMCS_Device, CMCSettings)
