/*
 * Removes file entries of persons together with the files on disk they name. DeleteFilesOfPerson
 * walks the matching rows, tries to delete each file and sorts the outcome into rows that may go
 * and files that stay. Rows are deleted only after the walk, and files that stayed are reported
 * last. The file type travels as a number in the interface but as a text key in the table, so two
 * small functions convert in each direction.
 */
#include "db/CMPE_FLsSet.h"

#include "db/CMOTable.h"
#include "model/MorvexGlobals.h"
#include "res/resource.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UiServices.h"

namespace {

constexpr UINT kPersonalFile = 16;
constexpr UINT kRaceFile = 32;

// The FLs file-type keys of the two kinds whose files live in our folders.
CString FileTypeKey(UINT nFileType)
{
    if (nFileType == kPersonalFile)
        return "FILETYPE_PFL";
    if (nFileType == kRaceFile)
        return "FILETYPE_RFL";
    return CString();
}

// The reverse of FileTypeKey; a new kind must be added to both. 0 marks a row whose files are not
// kept in the two folders.
UINT FileTypeNumber(const CString& key)
{
    if (key == "FILETYPE_PFL")
        return kPersonalFile;
    if (key == "FILETYPE_RFL")
        return kRaceFile;
    return 0;
}

} // namespace

bool CMPE_FLsSet::IsPlainFileName(const CString& name)
{
    // Both slash kinds are refused, so "a.dat" passes while "../a.dat" and "sub\a.dat" do not. An
    // empty name would leave only the folder as the path.
    return !name.IsEmpty() && name != "." && name != ".." && name.Find('/') < 0 && name.Find('\\') < 0;
}

LONG CMPE_FLsSet::DeleteFileById(LONG nId, BOOL bDeleteFromDisk)
{
    (void)bDeleteFromDisk;
    OpenSql("SELECT * FROM [FLs] WHERE ID = ?1", {COleVariant(nId)});
    // Copied before Delete, while the set is still on the row.
    const LONG personId = m_PersonID;
    Delete();
    return personId;
}

void CMPE_FLsSet::DeleteFilesOfPerson(CMPE_PersonsSet& persons, LONG nPersonId, UINT nFileType)
{
    DeleteFilesOfPerson(&persons, nPersonId, nFileType);
}

void CMPE_FLsSet::DeleteFilesOfPerson(LONG nPersonId, UINT nFileType)
{
    // The program-wide set may be null; the shared overload then skips positioning it.
    DeleteFilesOfPerson(g_pMPE_PersonsSet, nPersonId, nFileType);
}

void CMPE_FLsSet::DeleteFilesOfPerson(CMPE_PersonsSet* pPersons, LONG nPersonId, UINT nFileType)
{
    CWaitCursor wait;
    if (pPersons != nullptr)
        pPersons->OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(nPersonId)});

    const bool allTypes = nFileType == AllFileTypes;
    // The same condition and parameters serve the SELECT and the later DeleteWhere, so both cover
    // the same rows. Without a type there is no ?2, and the vector holds one value only.
    const CString where = allTypes ? "WHERE PERSONID = ?1" : "WHERE PERSONID = ?1 AND FILETYPE = ?2";
    std::vector<COleVariant> params{COleVariant(nPersonId)};
    if (!allTypes)
        params.emplace_back(FileTypeKey(nFileType));

    const int count = OpenSql("SELECT * FROM [FLs] " + where, params);
    // Rows whose file is gone (or that name none) go; a row whose file
    // is still there stays, so the file is never lost from the index.
    std::vector<LONG> rowsToDelete;
    std::vector<CString> filesKept;
    if (count > 0) {
        CUiServices& ui = AfxGetUiServices();
        ui.ProgressBegin("Progress", count);
        CString format;
        if (!format.LoadString(IDS_DELETING_FILE))
            format = "Deleting %s";
        for (; !IsEOF(); MoveNext()) {
            const UINT type = FileTypeNumber(m_FileType);
            // Rows of other kinds have no file to remove here, so the row alone is marked.
            if (type != kPersonalFile && type != kRaceFile) {
                rowsToDelete.push_back(m_ID);
                continue;
            }
            const CString folder = type == kPersonalFile ? PersonalFilesDirectory : RaceFilesDirectory;
            // Checked before the path is built, so a name leading out of the folder never reaches
            // DeleteFile; its row stays and the name is reported.
            if (!IsPlainFileName(m_FileName)) {
                filesKept.push_back(m_FileName);
                continue;
            }
            const CString path = folder + m_FileName;
            CString text;
            text.Format(format.GetString(), path.GetString());
            ui.ProgressSetText(text);
            ui.ProgressStep();
            // When DeleteFile fails, the attributes tell why: a file that is already gone counts
            // as deleted, one that still exists is kept.
            if (::DeleteFile(path) || ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
                rowsToDelete.push_back(m_ID);
            else
                filesKept.push_back(path);
        }
        ui.ProgressEnd();
    }

    // With no file left behind, one statement clears all matching rows. With 5 rows and 1 kept
    // file, the loop below deletes the other 4 by ID instead.
    if (filesKept.empty()) {
        DeleteWhere(where, params);
        return;
    }
    for (LONG nId : rowsToDelete)
        DeleteById(nId);
    CString format;
    if (!format.LoadString(IDS_COULD_NOT_DELETE_FILE))
        format = "Could not delete file: %s";
    // One message box appears for each kept file, after the database work is done.
    for (const CString& name : filesKept) {
        CString text;
        text.Format(format.GetString(), name.GetString());
        AfxGetUiServices().InfoBox(text, nullptr, TRUE);
    }
}
