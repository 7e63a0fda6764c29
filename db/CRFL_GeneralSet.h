#pragma once
// The General table of the race file. Its query helpers are members of this class.

#include "db/generated/RaceFileSets.h"

class CRFL_GeneralSet : public CRFL_GeneralSetBase {
public:
    using CRFL_GeneralSetBase::CRFL_GeneralSetBase;

    // "RACE_<Name>_ddmmYYYY_HHMMSS.rdb" from the first General row, or
    // "RACE_ddmmYYYY_HHMMSS.rdb" when the name is empty once made safe for
    // a file name. The empty text when the file has no General row.
    CString BuildFileName();
};
