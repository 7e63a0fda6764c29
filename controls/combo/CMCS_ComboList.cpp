/*
 * Lets MFC create the combo list's settings object at run time.
 */
#include "controls/combo/CMCS_ComboList.h"

IMPLEMENT_DYNCREATE(CMCS_ComboList, CMCSettings)
