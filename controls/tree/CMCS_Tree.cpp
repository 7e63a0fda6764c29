/*
 * Registers the settings class with MFC for creation at run time.
 */
#include "controls/tree/CMCS_Tree.h"

IMPLEMENT_DYNCREATE(CMCS_Tree, CMCSettings)
