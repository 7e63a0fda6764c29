#include "controls/colorpicker/CMCS_ColorPicker.h"

IMPLEMENT_DYNCREATE(CMCS_ColorPicker, CMCSettings)
