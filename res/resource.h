// Ids of the program's resources, shared by morvex.rc and the code.
#pragma once

// Strings
#define IDS_OLE_INIT_FAILED             100
#define IDS_ALL                         10014
#define IDS_COULD_NOT_DELETE_FILE       10161
#define IDS_DELETING_FILE               10193
#define IDS_FILE_DOESNT_EXIST           10257
#define IDS_FILE_STILL_OPENED           10262
#define IDS_PARAMETERS_DB_NOT_OPENED    10626
#define IDS_PARAMETERS_DB_VERSION_INVALID 10627
#define IDS_PARAMETERS_DB_MISTAKE       10628
#define IDS_PERSONALS_DB_NOT_OPENED     10629
#define IDS_PERSONALS_DB_VERSION_INVALID 10630
#define IDS_PERSONALS_DB_MISTAKE        10631
