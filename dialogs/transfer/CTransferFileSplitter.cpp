/*
 * Splits a transferred personal file with several sessions into one file per session: the first
 * stays where it is, and each later one moves to its own copy of the template file. Split lists
 * the sessions, WriteSessionFile fills a copy through CopyRows and counts the rows back, and only
 * then does Split delete the session from the source. This order keeps a session in the source
 * until its new file is complete. The new paths are added to both of the caller's lists and
 * entered in the personals database at the end.
 */
#include "dialogs/transfer/CTransferFileSplitter.h"

#include "db/CDB_MorvexPersonals.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/FileNamePart.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/FileSystem.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "res/resource.h"

#include <filesystem>
#include <map>

// These lists decide what a split session keeps: a column not named here is not carried over, and
// the session's source rows are deleted afterwards. A column added to the file format has to be
// added here as well.
const CTransferFileSplitter::Table CTransferFileSplitter::General = {
    "GENERAL",
    {"FirstName", "LastName", "Address", "Email", "Date", "Height", "Weight", "Birthyear", "Sex", "SportSince", "Group",
     "SubDeviceType", "Comment", "SpecialFields", "JustMonitor"}};
const CTransferFileSplitter::Table CTransferFileSplitter::Components = {
    "COMPONENTS", {"ID", "Type", "Color", "Generated", "Visible"}};
const CTransferFileSplitter::Table CTransferFileSplitter::Sessions = {
    "SESSIONS", {"ID", "Name", "Sort", "SampleRate", "StartDate", "EndDate", "Comment"}};
// Intervals get new row ids in the new file.
const CTransferFileSplitter::Table CTransferFileSplitter::Intervals = {
    "INTERVALS", {"SessionID", "Name", "Sort", "StartSample", "EndSample", "Comment"}};
// ID and SessionID are copied unchanged, so the signals still point to their session in the new
// file.
const CTransferFileSplitter::Table CTransferFileSplitter::Signals = {
    "SIGNALS",
    {"ID", "SessionID", "ComponentType", "Generated", "Offset", "SampleRate", "MemoryMode", "DeviceID", "SensorID",
     "SensorType", "SensorSubType", "UnitType", "Values", "CalibrationCoefs"}};

namespace {

// The column names of a table as the file has them.
std::vector<CString> ColumnsOf(CDaoDatabase& database, LPCTSTR lpszTable)
{
    CDaoRecordset rows(&database);
    CString strSql;
    // The condition is never true, so the query returns the columns without reading a row.
    strSql.Format("SELECT * FROM [%s] WHERE 1 = 0", lpszTable);
    rows.Open(dbOpenSnapshot, strSql);
    std::vector<CString> names;
    for (short i = 0; i < rows.GetFieldCount(); ++i)
        names.push_back(rows.GetFieldName(i));
    rows.Close();
    return names;
}

// Ignores case, as column names do in the database; -1 when the name is absent.
int IndexOf(const std::vector<CString>& names, LPCTSTR lpszName)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].CompareNoCase(lpszName) == 0)
            return static_cast<int>(i);
    return -1;
}

long CountRows(CDaoDatabase& database, LPCTSTR lpszTable)
{
    CDaoRecordset rows(&database);
    CString strSql;
    strSql.Format("SELECT COUNT(*) FROM [%s]", lpszTable);
    rows.Open(dbOpenSnapshot, strSql);
    const long nRows = rows.IsEOF() ? 0 : static_cast<long>(rows.GetFieldValue(0).AsInteger());
    rows.Close();
    return nRows;
}

void Execute(CDaoDatabase& database, LPCTSTR lpszSql, const std::vector<COleVariant>& params = {})
{
    database.Execute(lpszSql, params);
}

// Both arguments are always passed; a format with a single placeholder, like the DELETE in
// CopyRows, simply ignores the clause.
CString Sql(LPCTSTR lpszFormat, LPCTSTR lpszTable, LPCTSTR lpszClause = "")
{
    CString strSql;
    strSql.Format(lpszFormat, lpszTable, lpszClause);
    return strSql;
}

} // namespace

// Copies the chosen rows by column name, so source and target may have different columns or a
// different order. Returns the number of rows inserted, which WriteSessionFile compares with the
// table afterwards.
int CTransferFileSplitter::CopyRows(CDaoDatabase& source, CDaoDatabase& target, const Table& table,
                                    LPCTSTR lpszWhere, const std::vector<COleVariant>& params,
                                    const std::vector<std::pair<CString, COleVariant>>& overrides)
{
    const std::vector<CString> targetColumns = ColumnsOf(target, table.lpszName);
    // Rows that came with the template would otherwise stay beside the copied ones and upset the
    // later count.
    Execute(target, Sql("DELETE FROM [%s]", table.lpszName));
    CDaoRecordset rows(&source);
    rows.Open(dbOpenSnapshot, Sql("SELECT * FROM [%s] %s", table.lpszName, lpszWhere), 0, params);
    std::vector<CString> sourceColumns;
    for (short i = 0; i < rows.GetFieldCount(); ++i)
        sourceColumns.push_back(rows.GetFieldName(i));
    int nCopied = 0;
    for (; !rows.IsEOF(); rows.MoveNext(), ++nCopied) {
        CString strColumns, strValues;
        std::vector<COleVariant> values;
        // A listed column the target lacks is skipped; one that only the source lacks is inserted
        // as null.
        for (LPCTSTR lpszColumn : table.columns) {
            if (IndexOf(targetColumns, lpszColumn) < 0)
                continue;
            const int nSource = IndexOf(sourceColumns, lpszColumn);
            COleVariant value = nSource >= 0 ? rows.GetFieldValue(nSource) : COleVariant::Null();
            // Applied after the source value is read, so an override also fills a column the
            // source does not have.
            for (const auto& [strName, override] : overrides)
                if (strName.CompareNoCase(lpszColumn) == 0)
                    value = override;
            values.push_back(value);
            CString strPlace;
            // The value is already in the list, so its size is the parameter's number, counted
            // from 1: the third gives ", ?3". Skipped columns use up no number, which keeps names,
            // places and values in step.
            strPlace.Format("%s?%d", values.size() > 1 ? ", " : "", static_cast<int>(values.size()));
            strColumns += (values.size() > 1 ? ", [" : "[") + CString(lpszColumn) + "]";
            strValues += strPlace;
        }
        CString strInsert;
        strInsert.Format("INSERT INTO [%s] (%s) VALUES (%s)", table.lpszName, strColumns.GetString(),
                         strValues.GetString());
        Execute(target, strInsert, values);
    }
    rows.Close();
    return nCopied;
}

// The path must already hold a copy of the template, since the tables are filled here and not
// created. On failure the file is removed.
BOOL CTransferFileSplitter::WriteSessionFile(CDaoDatabase& source, const CString& strPath, const Session& session)
{
    const std::vector<COleVariant> id = {COleVariant(static_cast<LONG>(session.nId))};
    std::map<CString, long> expected;
    BOOL bWritten = FALSE;
    try {
        CDaoDatabase target;
        target.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // The new file is dated by its own session, not by the first session of the source.
        const long nGeneral = CopyRows(source, target, General, "", {},
                                       {{"Date", COleVariant(session.dtStart)}, {"JustMonitor", COleVariant(static_cast<LONG>(0))}});
        const long nComponents = CopyRows(source, target, Components, "", {});
        // Whatever its place in the source, it is the only session in the new file.
        const long nSessions = CopyRows(source, target, Sessions, "WHERE [ID] = ?1", id,
                                        {{"Name", COleVariant("Session 1")}});
        const long nIntervals = CopyRows(source, target, Intervals, "WHERE [SessionID] = ?1", id);
        const long nSignals = CopyRows(source, target, Signals, "WHERE [SessionID] = ?1", id);
        // Closed before the check, which opens the file anew and so counts what was really stored.
        target.Close();
        // Exactly one general row and one session row are required; components, intervals and
        // signals may be missing.
        bWritten = nGeneral == 1 && nComponents >= 0 && nSessions == 1 && nIntervals >= 0 && nSignals >= 0;
        expected = {{General.lpszName, nGeneral},
                    {Components.lpszName, nComponents},
                    {Sessions.lpszName, nSessions},
                    {Intervals.lpszName, nIntervals},
                    {Signals.lpszName, nSignals}};
        // Read back: only a file that holds every row may take the session.
        if (bWritten) {
            CDaoDatabase check;
            check.Open(strPath, TRUE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
            for (const auto& [strTable, nRows] : expected)
                bWritten = bWritten && CountRows(check, strTable) == nRows;
            check.Close();
        }
    } catch (CException* e) {
        // Exceptions arrive as pointers and must be freed with Delete. A failure ends in the same
        // clean-up as a wrong count.
        e->Delete();
        bWritten = FALSE;
    }
    if (!bWritten) {
        // The error_code form does not throw. A leftover file would also block a later attempt,
        // because Split passes over names that already exist.
        std::error_code error;
        std::filesystem::remove(strPath.GetString(), error);
    }
    return bWritten;
}

// Only the first path in the list is split; the others are left alone.
void CTransferFileSplitter::Split(std::vector<CString>& transferred, std::vector<CString>& finished)
{
    if (transferred.empty())
        return;
    // A copy, because the push_back calls below may move the vector's elements.
    const CString strFirst = transferred.front();
    CDaoDatabase source;
    try {
        // Opened for writing, as sessions that have moved are deleted from it.
        source.Open(strFirst, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    } catch (CException* e) {
        e->Delete();
        CString strText;
        strText.Format(GetResourceString(IDS_FILE_DOESNT_EXIST), strFirst.GetString());
        ShowInfoMessage(strText, AfxGetMainWnd(), FALSE);
        return;
    }

    // Kept apart from transferred, which also holds the older files, and declared outside the try
    // so that files finished before an exception are still registered.
    std::vector<CString> made;
    try {
        CString strPrefix, strLast, strFirstName;
        {
            CDaoRecordset general(&source);
            general.Open(dbOpenSnapshot, "SELECT * FROM [GENERAL]");
            if (!general.IsEOF()) {
                const CString strSubDevice = general.GetFieldValue("SubDeviceType").AsString();
                if (g_pMPA_SubDevicesSet != nullptr)
                    strPrefix = g_pMPA_SubDevicesSet->GetFilePrefix(strSubDevice);
                strLast = general.GetFieldValue("LastName").AsString();
                strFirstName = general.GetFieldValue("FirstName").AsString();
            }
            general.Close();
        }
        // The list is read completely and the recordset closed before rows are deleted from the
        // same table.
        std::vector<Session> sessions;
        {
            CDaoRecordset rows(&source);
            rows.Open(dbOpenSnapshot, "SELECT * FROM [SESSIONS]");
            for (; !rows.IsEOF(); rows.MoveNext()) {
                Session session;
                session.nId = static_cast<long>(rows.GetFieldValue("ID").AsInteger());
                session.dtStart = COleDateTime(rows.GetFieldValue("StartDate").AsDouble());
                sessions.push_back(session);
            }
            rows.Close();
        }
        const CString strTemplate = GetPersonalFileTemplatePath();
        // Starts at 1 because session 0 stays in the source: three sessions give two new files,
        // and a single one gives none. Each continue below leaves its session in the source.
        for (size_t i = 1; i < sessions.size(); ++i) {
            const CString strName = BuildPersonalFileName(strPrefix, strLast, strFirstName, sessions[i].dtStart);
            if (strName.IsEmpty())
                continue;
            const CString strPath = PersonalFilesDirectory + strName;
            // An existing file is neither overwritten nor changed.
            if (PathFileExists(strPath) || !CopyFile(strTemplate, strPath, TRUE))
                continue;
            if (!WriteSessionFile(source, strPath, sessions[i]))
                continue;
            const std::vector<COleVariant> id = {COleVariant(static_cast<LONG>(sessions[i].nId))};
            // The rows that refer to the session go first and the session's own row last.
            Execute(source, "DELETE FROM [INTERVALS] WHERE [SessionID] = ?1", id);
            Execute(source, "DELETE FROM [SIGNALS] WHERE [SessionID] = ?1", id);
            Execute(source, "DELETE FROM [SESSIONS] WHERE [ID] = ?1", id);
            transferred.push_back(strPath);
            finished.push_back(strPath);
            made.push_back(strPath);
        }
    } catch (CException* e) {
        // The first file stays as it is for the sessions not yet split.
        e->Delete();
    }
    source.Close();

    if (made.empty())
        return;
    // Reached only when at least one file was made, and after the source is closed.
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    for (const CString& strPath : made)
        personals.AddPersonalFileToDatabase(strPath);
}
