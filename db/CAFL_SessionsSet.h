#pragma once
// The Sessions table of the activity file. Its query helpers are members of this class.

#include "db/generated/ActivityFileSets.h"

class CAFL_SessionsSet : public CAFL_SessionsSetBase {
public:
    using CAFL_SessionsSetBase::CAFL_SessionsSetBase;

    // How many sessions have a StartDate exactly equal to the date (the
    // whole table is walked; the set ends past its last row).
    int CountSessionsStartingAt(DATE dtStart);
};
