#include "controls/coloredit/CMCS_ColorEdit.h"

IMPLEMENT_DYNCREATE(CMCS_ColorEdit, CMCSettings)
