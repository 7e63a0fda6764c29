#pragma once
// The FLs table of the personals database. Its query helpers are members of this class.

#include "db/CMPE_PersonsSet.h"
#include "db/generated/PersonalsSets.h"

class CMPE_FLsSet : public CMPE_FLsSetBase {
public:
    using CMPE_FLsSetBase::CMPE_FLsSetBase;

    // A row names a file inside its folder: anything that could point
    // elsewhere is not a file of the folder.
    static bool IsPlainFileName(const CString& name);

    // Deletes the row of the id and answers its PersonID; the file stays on
    // disk (bDeleteFromDisk is not acted on). With no such row the
    // CDaoException of Delete reaches the caller.
    LONG DeleteFileById(LONG nId, BOOL bDeleteFromDisk);

    // Every file type at once in DeleteFilesOfPerson.
    static constexpr UINT AllFileTypes = 0xFFFF;
    // Deletes from disk the person's personal files (16) and race files
    // (32) of the type, or of all types, with a progress bar, then their
    // FLs rows (rows of other types too). A missing file counts as deleted.
    // A file that stays (it cannot be deleted, or its FileName is not a
    // bare name inside its folder, which is never deleted) keeps its row and
    // is reported. The PERSONS set (the program-wide one by default) is
    // left on the person's row.
    void DeleteFilesOfPerson(CMPE_PersonsSet& persons, LONG nPersonId, UINT nFileType);
    void DeleteFilesOfPerson(LONG nPersonId, UINT nFileType);

private:
    void DeleteFilesOfPerson(CMPE_PersonsSet* pPersons, LONG nPersonId, UINT nFileType);
};
