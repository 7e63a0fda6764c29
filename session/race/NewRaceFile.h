#pragma once
// A new race file as the race basic-data dialog makes it on OK: a copy of
// the race-file template named "RACE_ddmmYYYY_HHMMSS.rdb" in the race-files
// folder, with its one [GENERAL] row, one [PERSONS] row per racer and the
// version row, and then its row in the personals database's [RFLs].

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

struct CNewRaceRacer {
    LONG nId = 0;
    CString strLastName;
    CString strFirstName;
    short nSort = 0;
    CString strDeviceID;
    DWORD dwColor = 0;
};

struct CNewRace {
    COleDateTime date;
    CString strSubDeviceType;
    double dDistance = 0.0;   // metres
    std::vector<CNewRaceRacer> racers;
};

// "RACE_ddmmYYYY_HHMMSS.rdb".
CString GetNewRaceFileName(const COleDateTime& date);

// The path of the new file. A file of that name is never opened or
// changed: the rider is told and nothing is made. Any failing step is
// reported; the new file is removed again and no [RFLs] row is left. The
// empty text then.
CString CreateNewRaceFile(const CNewRace& race);
