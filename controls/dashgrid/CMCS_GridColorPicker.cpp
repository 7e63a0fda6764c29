/*
 * Registers the colour picker's settings class so MFC can create it dynamically.
 */
#include "controls/dashgrid/CMCS_GridColorPicker.h"

IMPLEMENT_DYNCREATE(CMCS_GridColorPicker, CMCSettings)
