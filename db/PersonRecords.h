#pragma once
// Removing a person from the personals database with what hangs on it.

#include "platform/base/WinTypes.h"

// Deletes the person's [PERSONS] row with the person's statistics rows in
// one transaction. With bDeleteFiles the person's files and their [FLs]
// rows go first (CMPE_FLsSet::DeleteFilesOfPerson); a person that keeps a
// [FLs] row afterwards (a file that could not be deleted) is kept whole.
// FALSE when nothing was deleted; a database error has been shown.
BOOL DeletePersonRecords(LONG nPersonId, BOOL bDeleteFiles);
