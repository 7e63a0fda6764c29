#include "db/CDB_MorvexPersonals.h"

#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_MorvexPersonalsInfoSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CPFL_GeneralSet.h"
#include "db/CRFL_GeneralSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/generated/PersonalsSets.h"
#include "model/FileTypes.h"
#include "model/CMOMVX_Errors.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {

constexpr LPCTSTR kPersonalsFileName = "MorvexPersonals.mvb";
constexpr int kPersonalFileType = 16;

template <class TSet>
std::unique_ptr<CMorvexRecordSet> MakeSet(CDaoDatabase* pDatabase)
{
    return std::make_unique<TSet>(pDatabase);
}

void EmptyErrorList()
{
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
}

BOOL ErrorListEmpty()
{
    return g_pMOMVX_Errors == nullptr || g_pMOMVX_Errors->IsEmpty();
}

CString LoadText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

CString DecimalText(long nValue)
{
    CString text;
    text.Format("%ld", nValue);
    return text;
}

// Years outside the plausible range are typing slips; the index stores 1900.
short PlausibleYear(short nYear)
{
    return nYear < 1900 || nYear > 2200 ? short(1900) : nYear;
}

BOOL SameContents(const CString& a, const CString& b)
{
    ULONGLONG sizeA = 0, sizeB = 0;
    if (!AfxGetFileSize(a, &sizeA) || !AfxGetFileSize(b, &sizeB) || sizeA != sizeB)
        return FALSE;
    std::ifstream inA(AfxNativePath(a).GetString(), std::ios::binary);
    std::ifstream inB(AfxNativePath(b).GetString(), std::ios::binary);
    if (!inA || !inB)
        return FALSE;
    return std::equal(std::istreambuf_iterator<char>(inA), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(inB), std::istreambuf_iterator<char>())
               ? TRUE
               : FALSE;
}

// The path of the file inside the folder, copied there when it lies
// elsewhere. An existing file of that name is never overwritten, and when
// its contents differ from the given file it is not indexed in its place:
// that would enter a different ride under the name. Empty after a refusal,
// which has added its error record.
CString PlaceInFolder(LPCTSTR lpszPath, const CString& folder, int nSourceID)
{
    const CString name = AfxPathFileName(lpszPath);
    if (name.IsEmpty()) {
        MorvexReportError(nSourceID, 1001, CString("File [") + lpszPath + "] is not a file name", "");
        return CString();
    }
    const CString target = folder + name;
    if (AfxComparePathNoCase(lpszPath, target) == 0)
        return target;
    if (PathFileExists(target)) {
        if (SameContents(lpszPath, target))
            return target;
        MorvexReportError(nSourceID, 1001,
                          CString("File [") + lpszPath + "] not indexed: another file [" + name + "] lies in " + folder,
                          "Rename the file or move the other one out of the folder");
        return CString();
    }
    if (!CopyFile(lpszPath, target, TRUE)) {
        MorvexReportError(nSourceID, 1001, CString("File [") + lpszPath + "] could not be copied to " + folder, "");
        return CString();
    }
    return target;
}

int FindPerson(CMPE_PersonsSet& persons, const CString& lastName, const CString& firstName)
{
    return persons.OpenSql("SELECT * FROM [PERSONS] WHERE LASTNAME = ?1 AND FIRSTNAME = ?2",
                           {COleVariant(lastName), COleVariant(firstName)});
}

} // namespace

CDB_MorvexPersonals::CDB_MorvexPersonals(LPCTSTR lpszFileName)
    : CMorvexDB(lpszFileName, MorvexDatabaseKind::Personals)
{
}

BOOL CDB_MorvexPersonals::Check(int nShowErrors)
{
    EmptyErrorList();
    if (!IsOpen())
        return FALSE;
    if (!CheckFileAccess(nShowErrors))
        return FALSE;
    CWaitCursor wait;

    if (!FileNameEndsWith(kPersonalsFileName)) {
        CString text;
        text.Format(LoadText(IDS_NOT_PERSONALS_DB_FILE).GetString(), GetFileName().GetString());
        AfxGetUiServices().InfoBox(text, nullptr, FALSE);
        return FALSE;
    }
    if (!CheckTables()) {
        if (nShowErrors && !ErrorListEmpty())
            ShowErrorsDialog();
        return FALSE;
    }
    MigrateSubDeviceKeys();
    return FinishCheck(nShowErrors);
}

BOOL CDB_MorvexPersonals::CheckTables()
{
    EmptyErrorList();
    if (!IsOpen())
        return FALSE;
    const std::vector<TableToCheck> tables = {
        {"_MorvexPersonalsInfo_", 8200, "MorvexPersonals.mvb: Error in [_MorvexPersonalsInfo_] table [%s]",
         &MakeSet<CMPE_MorvexPersonalsInfoSet>},
        {"PERSONS", 8215, "MorvexPersonals.mvb: Error in [PERSONS] table [%s]", &MakeSet<CMPE_PersonsSet>},
        {"AFLs", 8205, "MorvexPersonals.mvb: Error in [AFLs] table [%s]", &MakeSet<CMPE_AFLsSet>},
        {"FLs", 8210, "MorvexPersonals.mvb: Error in [FLs] table [%s]", &MakeSet<CMPE_FLsSet>},
        {"RFLs", 8335, "MorvexPersonals.mvb: Error in [RFLs] table [%s]", &MakeSet<CMPE_RFLsSet>},
    };
    return CheckTableList(tables, "Not valid MorvexPersonals database!");
}

BOOL CDB_MorvexPersonals::CheckVersion(int nShowErrors)
{
    EmptyErrorList();
    if (!IsOpen())
        return FALSE;
    CString value;
    if (ReadVersionRow<CMPE_MorvexPersonalsInfoSet>("_MorvexPersonalsInfo_", value) != 1) {
        AfxGetUiServices().InfoBox(LoadText(IDS_PERSONALS_DB_VERSION_INFO_INVALID), nullptr, FALSE);
        return FALSE;
    }
    const BOOL bAccepted =
        CompareVersion(GetFileName(), ParseVersionNumber(value),
                       GetRequiredDatabaseVersion(DatabaseKindPersonals, DatabaseVersionHighest),
                       GetRequiredDatabaseVersion(DatabaseKindPersonals, DatabaseVersionLowest));
    if (nShowErrors && !ErrorListEmpty()) {
        ShowErrorsDialog();
        return FALSE;
    }
    return bAccepted;
}

BOOL CDB_MorvexPersonals::MigrateSubDeviceKeys()
{
    if (!IsOpen())
        return FALSE;
    CMPE_FLsSet files(GetDatabase());
    files.SetDefaultDBName(GetFileName());
    if (files.OpenSql("SELECT * FROM [FLs]") <= 0 || !files.FieldExists("SubDeviceType"))
        return TRUE;
    for (; !files.IsEOF(); files.MoveNext()) {
        if (files.m_SubDeviceType.CompareNoCase("SDE_KELMAR") != 0)
            continue;
        files.Edit();
        files.SetFieldValue("SubDeviceType", "SDE_ZENTROVA");
        files.Update();
    }
    files.Close();
    return TRUE;
}

void CDB_MorvexPersonals::AddPersonalFileToDatabase(LPCTSTR lpszPath)
{
    if (g_pMPE_PersonsSet == nullptr || g_pMPE_FLsSet == nullptr)
        return;
    const CString target = PlaceInFolder(lpszPath, PersonalFilesDirectory, 8210);
    if (target.IsEmpty())
        return;

    CDaoDatabase file;
    file.Open(target, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    CPFL_GeneralSet general(&file);
    general.SetDefaultDBName(target);
    if (general.OpenSql("SELECT * FROM [GENERAL]") > 0) {
        CMPE_PersonsSet& persons = *g_pMPE_PersonsSet;
        if (FindPerson(persons, general.m_LastName, general.m_FirstName) == 0) {
            persons.AddNew();
            persons.SetFieldIfExists("FirstName", general.m_FirstName, FALSE);
            persons.SetFieldIfExists("LastName", general.m_LastName, FALSE);
            persons.SetFieldIfExists("Birthyear", DecimalText(PlausibleYear(general.m_Birthyear)), FALSE);
            persons.SetFieldIfExists("Sex", general.m_Sex, FALSE);
            persons.SetFieldIfExists("SportSince", DecimalText(PlausibleYear(general.m_SportSince)), FALSE);
            persons.Update();
            FindPerson(persons, general.m_LastName, general.m_FirstName);
        }
        if (!persons.IsEOF()) {
            CString weight;
            weight.Format("%.10g", static_cast<double>(general.m_Weight));
            CMPE_FLsSet& files = *g_pMPE_FLsSet;
            files.AddNew();
            files.SetFieldIfExists("PersonID", DecimalText(persons.m_ID), FALSE);
            files.SetFieldIfExists("FileType", GetFileTypeName(kPersonalFileType), FALSE);
            files.SetFieldValue("Date", COleVariant(general.m_Date));
            files.SetFieldIfExists("Height", DecimalText(general.m_Height), FALSE);
            files.SetFieldIfExists("Weight", weight, FALSE);
            files.SetFieldIfExists("SubDeviceType", general.m_SubDeviceType, FALSE);
            files.SetFieldIfExists("Group", DecimalText(general.m_Group), FALSE);
            files.SetFieldIfExists("FileName", AfxPathFileName(target), FALSE);
            if (files.FieldExists("SpecialFields"))
                files.SetFieldValue("SpecialFields", COleVariant(general.m_SpecialFields));
            files.Update();
        }
    }
    general.Close();
    file.Close();
}

void CDB_MorvexPersonals::AddRaceFileToDatabase(LPCTSTR lpszPath)
{
    if (g_pMPE_RFLsSet == nullptr)
        return;
    const CString target = PlaceInFolder(lpszPath, RaceFilesDirectory, 8335);
    if (target.IsEmpty())
        return;

    CDaoDatabase file;
    file.Open(target, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
    CRFL_GeneralSet general(&file);
    general.SetDefaultDBName(target);
    if (general.OpenSql("SELECT * FROM [GENERAL]") > 0) {
        CString value;
        value.Format("%g", general.m_Value);
        CMPE_RFLsSet& races = *g_pMPE_RFLsSet;
        races.AddNew();
        races.SetFieldIfExists("Name", general.m_Name, FALSE);
        races.SetFieldValue("Date", COleVariant(general.m_Date));
        races.SetFieldIfExists("Town", general.m_Town, FALSE);
        races.SetFieldIfExists("Country", general.m_Country, FALSE);
        races.SetFieldIfExists("Sex", general.m_Sex, FALSE);
        races.SetFieldIfExists("CompetitionName", general.m_CompetitionName, FALSE);
        races.SetFieldIfExists("RaceName", general.m_RaceName, FALSE);
        races.SetFieldIfExists("ClassName", general.m_ClassName, FALSE);
        races.SetFieldIfExists("RaceType", general.m_RaceType, FALSE);
        races.SetFieldIfExists("Value", value, FALSE);
        races.SetFieldIfExists("SubDeviceType", general.m_SubDeviceType, FALSE);
        races.SetFieldIfExists("FileName", AfxPathFileName(target), FALSE);
        if (races.FieldExists("SpecialFields"))
            races.SetFieldValue("SpecialFields", COleVariant(general.m_SpecialFields));
        races.Update();
    }
    general.Close();
    file.Close();
}

void CDB_MorvexPersonals::RemovePersonalFileFromDatabase(LPCTSTR lpszPath)
{
    if (g_pMPE_PersonsSet == nullptr || g_pMPE_FLsSet == nullptr)
        return;
    CWaitCursor wait;
    // The file's own rows are found by name, not through its person: the
    // file may be gone or unreadable, and its row must go all the same.
    const std::vector<COleVariant> params = {COleVariant(GetFileTypeName(kPersonalFileType)),
                                             COleVariant(AfxPathFileName(lpszPath))};
    CMPE_FLsSet& files = *g_pMPE_FLsSet;
    std::set<LONG> personIds;
    if (files.OpenSql("SELECT * FROM [FLs] WHERE FILETYPE = ?1 AND FILENAME = ?2", params) > 0)
        for (; !files.IsEOF(); files.MoveNext())
            personIds.insert(files.m_PersonID);
    files.DeleteWhere("WHERE FILETYPE = ?1 AND FILENAME = ?2", params);

    for (LONG nPersonId : personIds) {
        CString sql;
        sql.Format("SELECT * FROM [FLs] WHERE PERSONID = %ld AND FILETYPE = 'FILETYPE_PFL'", static_cast<long>(nPersonId));
        if (files.OpenSql(sql) != 0)
            continue;
        CString where;
        where.Format("WHERE ID = %ld", static_cast<long>(nPersonId));
        g_pMPE_PersonsSet->DeleteWhere(where);
    }
}

void CDB_MorvexPersonals::RemoveRaceFileFromDatabase(LPCTSTR lpszPath)
{
    if (g_pMPE_RFLsSet == nullptr)
        return;
    CWaitCursor wait;
    g_pMPE_RFLsSet->DeleteWhere("WHERE FILENAME = ?1", {COleVariant(AfxPathFileName(lpszPath))});
}
