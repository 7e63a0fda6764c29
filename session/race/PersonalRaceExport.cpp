/*
 * Writes one racer's race into a separate race file, replacing what its general, persons and
 * values tables held. ExportRacerRace drives it: it derives the path from the racer and the race
 * date, begins a draft on that path, lets the Write helpers fill one table each through the
 * draft's database, and commits last. The helpers report trouble only by throwing, so a single
 * catch turns a failure in any of them, or in the commit, into one message and FALSE. The person's
 * ID 1 ties the tables together, as the values rows refer to it.
 */
#include "session/race/PersonalRaceExport.h"

#include "db/CRFL_GeneralSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/FileNamePart.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CException.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/gdi/Gdiplus.h"
#include "res/resource.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"
#include "session/race/CRaceFileDraft.h"

namespace {

// The database layer reads a NULL 16-bit column as this.
constexpr SHORT kNullShort = 32484;

// Takes the widest integer so that the SHORT and LONG fields of the racer widen to what "%lld"
// expects. Zero gives "0", not an empty text.
CString NumberText(long long nValue)
{
    CString text;
    text.Format("%lld", nValue);
    return text;
}

// Empty (NULL) for a year that is not set: never the database layer's
// NULL marker, the object model's -1 or a year 0.
CString YearText(SHORT nYear)
{
    // 1985 gives "1985"; 32484, -1 and 0 all give the empty text.
    return nYear == kNullShort || nYear <= 0 ? CString() : NumberText(nYear);
}

// Only a negative result counts as failure. An open that finds no rows passes, so a caller that
// needs a row has to test IsEOF itself.
void OpenOrThrow(CMorvexRecordSet& set, LPCTSTR lpszSql)
{
    CString strError;
    if (set.OpenSql(lpszSql, FALSE, &strError) < 0)
        AfxThrowDaoException(0, strError);
}

// The empty condition matches every row. The user exception thrown here carries no text of its
// own, which is why ExportRacerRace reports the path for it instead.
void DeleteAllOrThrow(CMorvexRecordSet& set)
{
    if (!set.DeleteWhere(""))
        AfxThrowUserException();
}

void WriteGeneral(CDaoDatabase& database, const CMORFL& race, const CString& strRacerName)
{
    CRFL_GeneralSet set(&database);
    set.SetDefaultDBName(database.GetName());
    // Clearing first keeps the table at one row, also when the draft is on a file from an earlier
    // export.
    DeleteAllOrThrow(set);
    CString strName, strValue;
    strName.Format("%s (exported from %s)", strRacerName.GetString(), race.m_strName.GetString());
    strValue.Format("%g", race.m_dValue);
    set.AddNew();
    set.SetFieldIfExists("Name", strName, FALSE);
    set.m_Date = race.GetDate();
    set.SetFieldIfExists("SubDeviceType", race.GetSubDeviceType(), FALSE);
    set.SetFieldIfExists("Town", race.m_strTown, FALSE);
    set.SetFieldIfExists("Country", race.m_strCountry, FALSE);
    set.SetFieldIfExists("Sex", race.m_strSex, FALSE);
    set.SetFieldIfExists("CompetitionName", race.m_strCompetitionName, FALSE);
    set.SetFieldIfExists("ClassName", race.m_strClassName, FALSE);
    set.SetFieldIfExists("RaceName", race.m_strRaceName, FALSE);
    set.SetFieldIfExists("RaceType", race.m_strRaceType, FALSE);
    set.SetFieldIfExists("Value", strValue, FALSE);
    set.SetFieldIfExists("Comment", race.m_strComment, FALSE);
    set.Update();
    set.Close();
}

void WritePerson(CDaoDatabase& database, const CMORFL_Person& racer)
{
    CRFL_PersonsSet set(&database);
    set.SetDefaultDBName(database.GetName());
    DeleteAllOrThrow(set);
    CString strWeight;
    strWeight.Format("%g", static_cast<double>(racer.m_fWeight));
    set.AddNew();
    // Must stay equal to the m_PersonID that WriteValues stores, or the values would belong to
    // nobody.
    set.SetFieldIfExists("ID", "1", FALSE);
    set.SetFieldIfExists("LastName", racer.m_strLastName, FALSE);
    set.SetFieldIfExists("FirstName", racer.m_strFirstName, FALSE);
    set.SetFieldIfExists("Address", racer.m_strAddress, FALSE);
    set.SetFieldIfExists("Email", racer.m_strEmail, FALSE);
    set.SetFieldIfExists("Sort", "1", FALSE);
    set.SetFieldIfExists("Position", NumberText(racer.m_nPosition), FALSE);
    set.SetFieldIfExists("Sex", racer.m_strSex, FALSE);
    set.SetFieldIfExists("Birthyear", YearText(racer.m_nBirthyear), FALSE);
    set.SetFieldIfExists("Height", NumberText(racer.m_nHeight), FALSE);
    set.SetFieldIfExists("Weight", strWeight, FALSE);
    set.SetFieldIfExists("Disqualified", racer.m_bDisqualified ? "1" : "0", FALSE);
    set.SetFieldIfExists("FinalTime", NumberText(racer.m_nFinalTime), FALSE);
    set.SetFieldIfExists("SportSince", YearText(racer.m_nSportSince), FALSE);
    set.SetFieldIfExists("Comment", racer.m_strComment, FALSE);
    set.SetFieldIfExists("DeviceID", racer.m_strDeviceID, FALSE);
    // Stored as the race file stores it: a COLORREF.
    set.SetFieldIfExists("Color", NumberText(static_cast<LONG>(Gdiplus::Color(racer.m_dwColor).ToCOLORREF())), FALSE);
    set.Update();
    set.Close();
}

// Unlike the other tables this one is not cleared: the existing version row is edited in place and
// any other rows stay.
void WriteVersion(CDaoDatabase& database)
{
    CRFL_MorvexInfoSet set(&database);
    set.SetDefaultDBName(database.GetName());
    OpenOrThrow(set, "SELECT * FROM [_MorvexInfo_] WHERE Description = '_Version_'");
    // Edit needs a current record, so a missing row ends the export here, before the commit.
    if (set.IsEOF())
        AfxThrowDaoException(0, "The template has no version row.");
    CString strVersion;
    FormatDatabaseVersion(strVersion, DatabaseKindRaceFile);
    set.Edit();
    set.SetFieldIfExists("Value", strVersion, FALSE);
    set.Update();
    set.Close();
}

void WriteValues(CDaoDatabase& database, const CMORFL_Person& racer)
{
    CRFL_ValuesSet set(&database);
    set.SetDefaultDBName(database.GetName());
    // Runs before the module check, so a racer without modules ends up with no values rows rather
    // than those of an earlier export.
    DeleteAllOrThrow(set);
    const CMORFL_AnalyseModules* pModules = racer.GetModules();
    if (pModules == nullptr)
        return;
    CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> modules;
    pModules->CollectRaceModules(modules);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        set.AddNew();
        set.m_PersonID = 1;
        set.m_AnalysisModuleType = modules[i]->m_strModuleType;
        // Numbered from 0 in the order collected: three modules get 0, 1 and 2.
        set.m_Sort = static_cast<short>(i);
        WriteRaceValuesBlob(modules[i]->m_values, set.m_Values);
        set.Update();
    }
    set.Close();
}

void ReportExportFailure(const CString& strWhy)
{
    CString strFormat, strText;
    strFormat.LoadString(IDS_RFL_EXPORT_FAILED);
    strText.Format(strFormat, strWhy.GetString());
    ShowInfoMessage(strText, nullptr, FALSE);
}

// Uses the names as entered, since the result goes into the Name column and not into a path.
CString RacerNameText(const CMORFL_Person& racer)
{
    CString strName;
    strName.Format("%s_%s", racer.m_strLastName.GetString(), racer.m_strFirstName.GetString());
    return strName;
}

} // namespace

// One usable name part is enough. The date is the race's, not the time of export, so a repeated
// export finds the same file. Doe, Ann on 5 March 2024 at 14:07:09 gives
// "TRAINING_Doe_Ann_05032024_140709.rdb".
CString GetPersonalRaceFileName(const CMORFL_Person& racer)
{
    const CString strLast = MakeFileNamePart(racer.m_strLastName);
    const CString strFirst = MakeFileNamePart(racer.m_strFirstName);
    const CMORFL* pRace = racer.GetRaceFile();
    if ((strLast.IsEmpty() && strFirst.IsEmpty()) || pRace == nullptr)
        return CString();
    const COleDateTime& date = pRace->GetDate();
    CString strName;
    strName.Format("TRAINING_%s_%s_%s%s", (strLast + "_" + strFirst).GetString(), date.Format("%d%m%Y").GetString(),
                   date.Format("%H%M%S").GetString(), ".rdb");
    return strName;
}

BOOL ExportRacerRace(CMORFL_Person& racer, BOOL bAsk, CString* pPath)
{
    if (bAsk && AskQuestionById(IDS_RFL_EXPORT_ASK, FALSE, FALSE, nullptr, FALSE) != IDOK)
        return FALSE;
    if (!CheckRaceFileTemplate())
        return FALSE;
    const CString strName = GetPersonalRaceFileName(racer);
    // Also covers a racer without a race file, so the dereference of GetRaceFile further down
    // relies on this return.
    if (strName.IsEmpty()) {
        ShowInfoMessageById(IDS_RFL_EXPORT_NO_NAME, nullptr, FALSE);
        return FALSE;
    }
    const CString strPath = AfxPathCombine(RaceFilesDirectory, strName);
    CRaceFileDraft draft(strPath, true);
    CString strError;
    if (draft.Begin(strError) == CRaceFileDraft::Start::Failed) {
        ReportExportFailure(strError);
        return FALSE;
    }
    try {
        WriteGeneral(draft.Database(), *racer.GetRaceFile(), RacerNameText(racer));
        WritePerson(draft.Database(), racer);
        WriteVersion(draft.Database());
        WriteValues(draft.Database(), racer);
        draft.Commit();
    } catch (CException* e) {
        // A user exception has been shown by the record-set layer.
        const CString strWhy = dynamic_cast<CUserException*>(e) != nullptr ? CString(strPath) : e->GetErrorMessageText();
        // The message text has to be copied out before this, as the exception object is gone
        // afterwards.
        e->Delete();
        ReportExportFailure(strWhy);
        return FALSE;
    }
    // Reached only after the commit; on every FALSE return the caller's text is left untouched.
    if (pPath != nullptr)
        *pPath = strPath;
    CString strFormat, strText;
    strFormat.LoadString(IDS_RFL_EXPORTED);
    strText.Format(strFormat, strPath.GetString());
    ShowInfoMessage(strText, nullptr, FALSE);
    return TRUE;
}
