#pragma once
// Turning outside text (person and race names) into a safe piece of a file
// name: a name must never reach another folder or make the name invalid.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

// Replaces path separators, the reserved characters <>:"|?* and control
// characters by '_', and every run of two or more dots by a single '_'.
// Blanks and dots at either end are removed. The empty text stays empty.
CString MakeFileNamePart(const CString& strText);

// "<prefix>_<last>_<first>_ddmmYYYY_HHMMSS.pdb" with every name part made
// safe as above. The empty text when the prefix or both names are empty
// once cleaned: no file is named after nobody.
CString BuildPersonalFileName(const CString& strPrefix, const CString& strLastName, const CString& strFirstName,
                              const COleDateTime& date);
