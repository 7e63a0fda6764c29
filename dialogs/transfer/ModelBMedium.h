#pragma once
// The model-B medium (the bike's storage in storage mode or a USB stick)
// as the import reads it: below its root R, "ZENTROVA Morvex/Persons/"
// holds one .zps person file per rider and "ZENTROVA Morvex/SessionFiles/"
// a folder per rider's user name with the .zse session files. Every path
// is built from R and stays inside it; the user names come from the
// medium and name a folder only when they are plain names.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

namespace modelbmedium {

inline constexpr LPCTSTR PersonsFolderName = "ZENTROVA Morvex/Persons/";
inline constexpr LPCTSTR SessionFilesFolderName = "ZENTROVA Morvex/SessionFiles/";
inline constexpr int PersonRecordOffset = 50;

// R with a trailing separator.
CString RootWithSeparator(const CString& strRoot);
CString PersonsFolder(const CString& strRoot);
CString SessionFilesFolder(const CString& strRoot);
BOOL FolderExists(const CString& strFolder);
// The names of the folder's files with the extension (".zps"), ignoring
// case, sorted by name; nothing for a missing folder.
std::vector<CString> ListFiles(const CString& strFolder, LPCTSTR lpszExtension);
// The person record of a .zps, read from the file opened read-only; FALSE
// when the file cannot be read or is shorter than the record.
BOOL ReadPersonRecord(const CString& strPath, std::vector<BYTE>& record);
// A user name fit to name a folder: not empty once the trailing blanks are
// gone, no separator, no "..", no drive colon, no control character.
BOOL IsPlainUserName(const CString& strUserName);
// The rider's sessions folder (the user name without its trailing blanks),
// empty when the name is not plain.
CString SessionFolder(const CString& strRoot, const CString& strUserName);
// The recording date and time of a session file from its name (as
// FormatFileNameDateTime reads it); FALSE when the name gives none.
BOOL SessionDateTime(const CString& strFileName, COleDateTime& dateTime);
// The file is a regular file inside the folder (no link leads out).
BOOL IsInsideFolder(const CString& strPath, const CString& strFolder);

}  // namespace modelbmedium
