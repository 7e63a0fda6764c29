#include "controls/coloredit/CMCS_ColorEditPicker.h"

IMPLEMENT_DYNCREATE(CMCS_ColorEditPicker, CMCSettings)
