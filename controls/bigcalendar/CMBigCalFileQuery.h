#pragma once
// The session calendar's files of a period: the shown person's [FLs] rows
// of the checked file types and the current sub-device, by date, handed
// day by day to the cells that show those days.

#include "platform/base/COleDateTime.h"

class CMBigCalBtn;
class CMBigCalHost;
class CMPE_FLsSet;

class CMBigCalFileQuery {
public:
    // Opens the program's [FLs] set on the rows from the first day 00:00 up
    // to (not including) the day after's 00:00, so that no fraction of the
    // last second is lost. The row count; 0 when no type is checked or
    // there is no set, -1 after a database error (already shown).
    static int Open(const CMBigCalHost& host, const COleDateTime& firstDay, const COleDateTime& dayAfter);
    // The cell's files from the set's current row on: its files and flags
    // are replaced by the rows of its day, the set left on the first row
    // after it. Rows without a valid date, and rows of earlier days, are
    // passed over rather than ending the walk.
    static void FillCell(CMPE_FLsSet* pSet, int nCount, CMBigCalBtn& cell);
    // FillCell from the program's set.
    static void FillCell(int nCount, CMBigCalBtn& cell);
};
