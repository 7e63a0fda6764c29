#pragma once
// The info table (_MorvexInfo_) of personal, race, activity and
// calibration files: Description is the key, Value its text. The helpers
// work on the file's info recordset, whichever file kind it belongs to.

#include "db/CMorvexRecordSet.h"

// Value of the first row of the description; empty when none (errors shown).
CString GetFileInfoValue(CMorvexRecordSet& infoSet, LPCTSTR lpszDescription);
// The layout version of the file ("a.b.c.d"); empty when the row is
// missing or the query failed (shown).
CString GetFileVersion(CMorvexRecordSet& infoSet);
// Writes the layout version into the existing '_Version_' row; with no
// such row the CDaoException of Edit reaches the caller.
void SetFileVersion(CMorvexRecordSet& infoSet, LPCTSTR lpszVersion);
