/*
 * Holds the runtime class data for the three non-template lists.
 */
#include "platform/base/CList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
