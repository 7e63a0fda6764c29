#pragma once
// The rescue copies of the two system databases made at exit, and the
// compaction of each database from its copy. The live database is only
// replaced by a finished, complete compaction (a rename over it), so a
// failure at any step keeps the database as it was.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The file steps of the rescue; tests derive from it to fail a step.
class CRescueOperations {
public:
    virtual ~CRescueOperations() = default;
    // A folder that exists already counts as made.
    virtual BOOL CreateFolder(const CString& strPath);
    // Replaces the destination only once the copy is complete.
    virtual BOOL CopyFile(const CString& strSource, const CString& strDestination);
    // TRUE when both files hold the same bytes.
    virtual BOOL VerifyCopy(const CString& strSource, const CString& strCopy);
    // Writes a compacted copy of the source to the destination, which must not exist.
    virtual BOOL Compact(const CString& strSource, const CString& strDestination, const CString& strPassword);
    // Puts the source in the destination's place in one step.
    virtual BOOL Rename(const CString& strSource, const CString& strDestination);
    // A file that is not there counts as deleted.
    virtual BOOL DeleteFile(const CString& strPath);
};

inline constexpr LPCTSTR RescueFolderName = "Rescue";
inline constexpr LPCTSTR ParametersRescueCopyName = "MorvexParametersCopy.mvb";
inline constexpr LPCTSTR PersonalsRescueCopyName = "MorvexPersonalsCopy.mvb";

struct RescueResult {
    BOOL bParametersCompacted = FALSE;
    BOOL bPersonalsCompacted = FALSE;
    // The first step that failed, empty when all went well.
    CString strFailure;
    BOOL Succeeded() const { return strFailure.IsEmpty(); }
};

// Copies each database into "Rescue" under the personal-files folder,
// checks the copy, compacts the copy into a temporary file beside the
// database and renames that over the database. A database whose step
// fails stays as it was (and the other is still done). Nothing is shown.
RescueResult MakeRescueCopiesAndCompact(LPCTSTR lpszPersonalFilesDirectory, LPCTSTR lpszParametersDatabase,
                                        LPCTSTR lpszPersonalsDatabase, const CString& strParametersPassword,
                                        const CString& strPersonalsPassword, CRescueOperations& operations);
