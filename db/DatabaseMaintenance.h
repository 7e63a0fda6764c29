#pragma once
// The Tools-menu maintenance of the personal and race files: compacting
// every file of a folder, testing one file and the database properties.
// The index commands themselves are members of CDB_MorvexPersonals; both
// share the dialogs below and the rescue copy of the personals database.

#include "model/ProgressMessages.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

// A refresh sends WM_COMM_PROGRESS_STEP to a progress window of its caller.

// A caller's progress window (the initialisation dialog): one call per
// directory entry with the step text and the number of steps.
class CProgressStepTarget {
public:
    virtual ~CProgressStepTarget() = default;
    virtual void OnProgressStep(LPCTSTR lpszText, int nSteps) = 0;
};

// The dialogs the maintenance commands open. The main frame installs them;
// without them a command that needs a file choice ends as on cancel and
// the lists of bad files are not shown.
class CMaintenanceDialogs {
public:
    virtual ~CMaintenanceDialogs() = default;

    // The file-open dialog; FALSE on cancel, else the chosen paths.
    virtual BOOL ChooseFiles(const CString& strFilter, const CString& strTitle, const CString& strFolder,
                             BOOL bMultiple, std::vector<CString>& paths) = 0;
    // The files-with-errors dialog, modal; nKind 1 personal, 2 race files.
    virtual void ShowBadFiles(const std::vector<CString>& paths, int nKind) = 0;
    // The properties dialog in its database mode (mode 4, no object, value 0).
    virtual void ShowDatabaseProperties() = 0;

    static CMaintenanceDialogs* Get();
    // Installs (null removes) the dialogs; returns the previous ones.
    static CMaintenanceDialogs* Set(CMaintenanceDialogs* pDialogs);
};

// Kinds of the files-with-errors dialog.
inline constexpr int BadFilesKindPersonal = 1;
inline constexpr int BadFilesKindRace = 2;

// "Copy of MorvexPersonals.mvb" in the Rescue folder of the personal files.
CString GetPersonalsBackupPath();
// Copies the personals database there (the folder is made when missing);
// FALSE after an information box when the copy fails.
BOOL BackupPersonalsDatabase();

// Checks every file of the folder, then compacts each one that passes into
// a temporary copy and renames the copy over it; the original is first
// copied into the Rescue folder, and the command stops when that fails.
// Files that fail their check (or whose copy could not replace them) go
// to the files-with-errors dialog.
void CompactAllPersonalFiles();
void CompactAllRaceFiles();

// One checked personal file compacted in place: the file is first copied
// into the Rescue folder as "Copy of PersonalFile.mvb" (an earlier copy is
// replaced only once the new one is complete), then compacted into a
// temporary copy that is renamed over it. FALSE, with the file unchanged,
// when no rescue copy could be made (an information box said so) or the
// compacted copy could not take its place; a failed compaction has shown
// DAO's box and leaves the file as it was.
BOOL CompactPersonalFile(const CString& path);
// The same for a race file, its rescue copy "Copy of RaceFile.mvb".
BOOL CompactRaceFile(const CString& path);

// Deletes the person's [PERSONS] row with the person's statistics rows in
// one transaction. With bDeleteFiles the person's files and their [FLs]
// rows go first (CMPE_FLsSet::DeleteFilesOfPerson); a person that keeps a
// [FLs] row afterwards (a file that could not be deleted) is kept whole.
// FALSE when nothing was deleted; a database error has been shown.
BOOL DeletePersonRecords(LONG nPersonId, BOOL bDeleteFiles);

// The full check with its errors dialog; "No errors" when it passes.
// Without a path the user chooses the file.
void TestPersonalFile(LPCTSTR lpszPath = nullptr);
void TestRaceFile(LPCTSTR lpszPath = nullptr);

void ShowDatabaseProperties();
