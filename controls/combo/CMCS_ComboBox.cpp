/*
 * Lets MFC create the combo box's settings object at run time.
 */
#include "controls/combo/CMCS_ComboBox.h"

IMPLEMENT_DYNCREATE(CMCS_ComboBox, CMCSettings)
