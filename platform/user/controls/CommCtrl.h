#pragma once
// The common controls: every family's records and numbers (the shared codes
// are in CommonControlCodes.h).

#include "platform/user/controls/CommonControlCodes.h"
#include "platform/user/controls/DateTimeTypes.h"
#include "platform/user/controls/ListViewTypes.h"
#include "platform/user/controls/RangeControlTypes.h"
#include "platform/user/controls/TabControlTypes.h"
#include "platform/user/controls/ToolTipTypes.h"
#include "platform/user/controls/TreeViewTypes.h"
