// Ids of the program's resources, shared by morvex.rc and the code.
#pragma once

// Strings
#define IDS_OLE_INIT_FAILED             100
#define IDS_ALL                         10014
