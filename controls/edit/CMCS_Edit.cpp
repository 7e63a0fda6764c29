#include "controls/edit/CMCS_Edit.h"

IMPLEMENT_DYNCREATE(CMCS_Edit, CMCSettings)
