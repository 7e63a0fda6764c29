#pragma once
// The OPENEDFILES table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_OpenedFilesSet : public CMPA_OpenedFilesSetBase {
public:
    using CMPA_OpenedFilesSetBase::CMPA_OpenedFilesSetBase;

    // Records the file as open unless exactly one row already has the name
    // and file-type key. Errors are shown, never thrown; nothing is added
    // after a failed query.
    void AddOpenedFile(LPCTSTR lpszFileName, LPCTSTR lpszFileType);
    // Removes every row of the name and file-type key.
    void RemoveOpenedFile(LPCTSTR lpszFileName, LPCTSTR lpszFileType);
};
