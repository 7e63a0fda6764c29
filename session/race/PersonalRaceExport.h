#pragma once
// The export of one racer's race into a race file of its own in the
// race-files folder, "TRAINING_<last>_<first>_ddmmYYYY_HHMMSS.rdb": the
// race's general data, the racer alone (ID 1, Sort 1) and its race values.
// The file opens and replays like any race file. Exporting the same racer
// again rewrites that file's rows.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMORFL_Person;

// The file name of the racer's export; empty when the racer has no name
// that a file could be named after. The names are made safe for a file
// name, so none reaches another folder.
CString GetPersonalRaceFileName(const CMORFL_Person& racer);

// With bAsk the rider is asked first (10093). Checks the template, then
// writes the file in one transaction; any failure is reported, a file the
// export made is removed and an existing one is left as it was. TRUE when
// exported; the path goes to *pPath when given.
BOOL ExportRacerRace(CMORFL_Person& racer, BOOL bAsk, CString* pPath);
