#include "db/CDB_PFL.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CPFL_GeneralSet.h"
#include "db/CPFL_SignalsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/FileCheckSupport.h"
#include "model/COpenFileHelper.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "res/resource.h"

#include <algorithm>

namespace {

constexpr LPCTSTR kOldSubDeviceKey = "SDE_KELMAR";
constexpr LPCTSTR kNewSubDeviceKey = "SDE_ZENTROVA";
constexpr LPCTSTR kOldComponentKey = "CD_STRLNG";
constexpr LPCTSTR kNewComponentKey = "CD_STRLEN";

BOOL SubDeviceTypeExists(const CString& type)
{
    return g_pMPA_SubDevicesSet != nullptr && g_pMPA_SubDevicesSet->SubDeviceTypeExists(type);
}

// The keys of the [SIGNALS] rows in table order, read without the rows'
// sample blobs: the check needs none of them, and an hour's file holds
// megabytes. FALSE (the error shown) when the table cannot be read.
BOOL ReadSignalKeys(CDaoDatabase* pDatabase, std::vector<CDB_PFL::SignalKey>& keys)
{
    keys.clear();
    try {
        CDaoRecordset set(pDatabase);
        set.Open(dbOpenSnapshot, "SELECT ID, SessionID, ComponentType FROM [SIGNALS]");
        for (; !set.IsEOF(); set.MoveNext())
            keys.push_back({set.GetFieldValue("ID").AsInteger(),
                            static_cast<short>(set.GetFieldValue("SessionID").AsInteger()),
                            set.GetFieldValue("ComponentType").AsString()});
        set.Close();
        return TRUE;
    } catch (CDaoException* e) {
        e->ReportError(MB_OK);
        e->Delete();
    }
    keys.clear();
    return FALSE;
}

} // namespace

CDB_PFL::CDB_PFL(LPCTSTR lpszFileName, BOOL bExactVersion)
    : CMorvexDB(lpszFileName, MorvexDatabaseKind::PersonalFile), m_bExactVersion(bExactVersion)
{
    // A file another window or program holds is there: saying it does not
    // exist would send the rider looking for a lost file.
    if (!IsOpen())
        AfxGetUiServices().InfoBox(FormatFileText(IsUnreadable()      ? IDS_PFL_FILE_DAMAGED
                                                  : IsHeldElsewhere() ? IDS_FILE_STILL_OPENED
                                                                      : IDS_FILE_DOESNT_EXIST,
                                                  GetFileName()),
                                   nullptr, TRUE);
}

CDB_PFL::~CDB_PFL() = default;

BOOL CDB_PFL::CheckFile(BOOL bCheckVersion, BOOL bShowErrors)
{
    ClearErrorList();
    if (!IsOpen())
        return FALSE;
    if (!CheckFileAccess(bShowErrors))
        return FALSE;
    CWaitCursor wait;
    if (!FileNameEndsWith(".pdb")) {
        AfxGetUiServices().InfoBox(FormatFileText(IDS_PFL_NOT_VALID_FILE, GetFileName()), nullptr, TRUE);
        return FALSE;
    }
    // Before anything reads or repairs it: a damaged file gets one message,
    // not one per table that fails, and stays as it is.
    if (!IsSound()) {
        AfxGetUiServices().InfoBox(FormatFileText(IDS_PFL_FILE_DAMAGED, GetFileName()), nullptr, TRUE);
        return FALSE;
    }
    if (bCheckVersion && !CheckVersion()) {
        if (bShowErrors)
            ShowErrorsDialog();
        return FALSE;
    }
    if (m_bExactVersion)
        return TRUE;
    // Again even when asked not to: a file of a wrong version must not pass.
    CheckVersion();
    CheckSignals();
    CheckGeneral();
    CheckComponents();
    CheckSessions();
    CheckIntervals();
    return FinishCheck(bShowErrors);
}

BOOL CDB_PFL::CheckTables()
{
    ClearErrorList();
    if (!IsOpen())
        return FALSE;
    CDaoDatabase* pDb = GetDatabase();
    const CString& file = GetFileName();
    const BOOL bOpened = TableOpens<CPFL_MorvexInfoSet>(pDb, file, "_MorvexInfo_", PflSourceInfo,
                                                         "Error by opening [_MorvexInfo_] table") &&
                         TableOpens<CPFL_ComponentsSet>(pDb, file, "COMPONENTS", PflSourceComponents,
                                                        "Error by opening [Components] table") &&
                         TableOpens<CPFL_GeneralSet>(pDb, file, "GENERAL", PflSourceGeneral,
                                                     "Error by opening [GENERAL] table") &&
                         TableOpens<CPFL_IntervalsSet>(pDb, file, "INTERVALS", PflSourceIntervals,
                                                       "Error by opening [INTERVALS] table") &&
                         TableOpens<CPFL_SessionsSet>(pDb, file, "SESSIONS", PflSourceSessions,
                                                      "Error by opening [SESSIONS] table") &&
                         TableOpens<CPFL_SignalsSet>(pDb, file, "SIGNALS", PflSourceSignals,
                                                     "Error by opening [SIGNALS] table");
    if (!bOpened)
        return FALSE;
    // Files older than the videos have no such table; that is no fault.
    if (!TableExists(pDb, "VIDEOS"))
        return TRUE;
    return TableOpens<CPFL_VideoSet>(pDb, file, "VIDEOS", PflSourceVideos, "Error by opening [VIDEOS] table");
}

BOOL CDB_PFL::CheckVersion()
{
    ClearErrorList();
    if (!IsOpen())
        return FALSE;
    CString value;
    const int nRows = ReadVersionValue<CPFL_MorvexInfoSet>(GetDatabase(), GetFileName(), value, PflSourceInfo);
    if (nRows != 1) {
        MorvexReportError(PflSourceInfo, MVX_ERROR_BLOCKING, "Database version info not valid!", "");
        return FALSE;
    }
    const DWORD dwHighest = GetRequiredDatabaseVersion(DatabaseKindPersonalFile, DatabaseVersionHighest);
    const DWORD dwLowest =
        m_bExactVersion ? dwHighest : GetRequiredDatabaseVersion(DatabaseKindPersonalFile, DatabaseVersionLowest);
    return CompareVersion(GetFileName(), ParseVersionNumber(value), dwHighest, dwLowest);
}

BOOL CDB_PFL::CollectFiles(COpenFileHelper& files, BOOL bByName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName)
{
    if (!IsOpen())
        return FALSE;
    files.RemoveAll();
    auto pSet = CreateSet<CPFL_GeneralSet>(GetDatabase(), GetFileName(), TRUE);
    if (pSet != nullptr) {
        const int nRows = bByName ? pSet->OpenSql("SELECT * FROM [GENERAL] WHERE LASTNAME = ?1 AND FIRSTNAME = ?2",
                                                  {COleVariant(lpszLastName != nullptr ? lpszLastName : ""),
                                                   COleVariant(lpszFirstName != nullptr ? lpszFirstName : "")})
                                  : pSet->OpenSql("SELECT * FROM [GENERAL]");
        if (nRows > 0) {
            WalkRows(*pSet, [&] {
                files.AddFile(GetFileName(), pSet->m_LastName, pSet->m_FirstName, pSet->m_SubDeviceType);
            });
        }
    }
    files.m_nByName = bByName;
    return TRUE;
}

CString CDB_PFL::GetStandardFileName()
{
    if (!IsOpen())
        return CString();
    auto pSet = CreateSet<CPFL_GeneralSet>(GetDatabase(), GetFileName(), TRUE);
    return pSet != nullptr ? pSet->BuildFileName() : CString();
}

void CDB_PFL::LoadSessions(std::vector<CString>& names, std::vector<short>& ids, std::vector<COleDateTime>& startDates,
                           std::vector<COleDateTime>& endDates)
{
    if (!IsOpen())
        return;
    auto pSet = CreateSet<CPFL_SessionsSet>(GetDatabase(), GetFileName(), TRUE);
    if (pSet == nullptr || pSet->OpenSql("SELECT * FROM [SESSIONS]") <= 0)
        return;
    WalkRows(*pSet, [&] {
        names.push_back(pSet->m_Name);
        ids.push_back(pSet->m_ID);
        startDates.push_back(pSet->m_StartDate);
        endDates.push_back(pSet->m_EndDate);
    });
}

void CDB_PFL::LoadSignals(std::vector<SignalKey>& keys)
{
    keys.clear();
    if (!IsOpen() || !ReadSignalKeys(GetDatabase(), keys))
        return;
    const bool bOldKeys = std::any_of(keys.begin(), keys.end(), [](const SignalKey& key) {
        return key.strComponentType.CompareNoCase(kOldComponentKey) == 0;
    });
    if (!bOldKeys)
        return;
    auto pSet = CreateSet<CPFL_SignalsSet>(GetDatabase(), GetFileName(), TRUE);
    if (pSet == nullptr)
        return;
    if (pSet->OpenSql("SELECT * FROM [SIGNALS]") > 0) {
        WalkRows(*pSet, [&] {
            if (pSet->m_ComponentType.CompareNoCase(kOldComponentKey) == 0)
                RewriteText(*pSet, pSet->m_ComponentType, kNewComponentKey);
        });
    }
    pSet.reset();
    ReadSignalKeys(GetDatabase(), keys);
}

BOOL CDB_PFL::CheckSignals()
{
    if (!IsOpen())
        return FALSE;
    std::vector<SignalKey> signals;
    LoadSignals(signals);
    std::vector<CString> names;
    std::vector<short> ids;
    std::vector<COleDateTime> starts;
    std::vector<COleDateTime> ends;
    LoadSessions(names, ids, starts, ends);

    auto pComponents = CreateSet<CPFL_ComponentsSet>(GetDatabase(), GetFileName(), TRUE);
    if (pComponents == nullptr) {
        MorvexReportError(PflSourceComponents, MVX_ERROR_BLOCKING, "Error by opening [COMPONENTS] table", "");
        return TRUE;
    }
    for (const SignalKey& signal : signals) {
        if (pComponents->OpenSql("SELECT * FROM [COMPONENTS] WHERE TYPE = ?1",
                                 {COleVariant(signal.strComponentType)}) > 0)
            continue;
        CString message;
        message.Format("[SIGNALS] table: Signal [%s, SessionID: %d] - Not defined in Components table",
                       signal.strComponentType.GetString(), static_cast<int>(signal.nSessionId));
        MorvexReportError(PflSourceSignals, MVX_ERROR_BLOCKING, message, "");
    }

    // The component types first, so the signals query runs after the
    // components walk and cannot disturb it.
    std::vector<CString> types;
    if (pComponents->OpenSql("SELECT * FROM [COMPONENTS]") < 0) {
        MorvexReportError(PflSourceComponents, MVX_ERROR_BLOCKING, "Error by opening [COMPONENTS] table", "");
        return TRUE;
    }
    if (pComponents->GetRecordCount() > 0)
        WalkRows(*pComponents, [&] { types.push_back(pComponents->m_Type); });
    // Each type at most once per session, told with the spelling of its
    // first row (the lowest ID); types compare as the table's text does,
    // without regard to case.
    for (const CString& type : types) {
        for (size_t s = 0; s < ids.size(); ++s) {
            int nRows = 0;
            const SignalKey* pFirst = nullptr;
            for (const SignalKey& signal : signals) {
                if (signal.nSessionId != ids[s] || signal.strComponentType.CompareNoCase(type) != 0)
                    continue;
                ++nRows;
                if (pFirst == nullptr || signal.nId < pFirst->nId)
                    pFirst = &signal;
            }
            if (nRows < 2)
                continue;
            CString message;
            message.Format("[SIGNALS] table: Signal [%s, session: %s] - Not unique",
                           pFirst->strComponentType.GetString(), names[s].GetString());
            MorvexReportError(PflSourceSignals, MVX_ERROR_BLOCKING, message, "");
        }
    }
    return TRUE;
}

BOOL CDB_PFL::CheckGeneral()
{
    if (!IsOpen())
        return FALSE;
    auto pSet = CreateSet<CPFL_GeneralSet>(GetDatabase(), GetFileName(), TRUE);
    const int nRows = pSet != nullptr ? pSet->OpenSql("SELECT * FROM [GENERAL]") : -1;
    if (nRows < 0) {
        MorvexReportError(PflSourceGeneral, MVX_ERROR_BLOCKING, "Error by opening [GENERAL] table", "");
        return TRUE;
    }
    if (nRows == 0) {
        MorvexReportError(PflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Empty", "");
        return TRUE;
    }
    if (nRows > 1) {
        MorvexReportError(PflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Too manu records", "");
        return TRUE;
    }
    if (pSet->m_SubDeviceType.CompareNoCase(kOldSubDeviceKey) == 0)
        RewriteText(*pSet, pSet->m_SubDeviceType, kNewSubDeviceKey);
    const CString subDevice = pSet->m_SubDeviceType;
    if (!SubDeviceTypeExists(subDevice))
        MorvexReportError(PflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Unknown subdevice type", "");
    if (g_pMPA_SubDevicesSet == nullptr || !g_pMPA_SubDevicesSet->CrewNumberAllows(subDevice, pSet->m_Group))
        MorvexReportError(PflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Person position not valid", "");
    if (pSet->m_LastName.IsEmpty())
        MorvexReportError(PflSourceGeneral, MVX_ERROR_WARNING, "[GENERAL] table: Last name not defined", "");
    if (pSet->m_FirstName.IsEmpty())
        MorvexReportError(PflSourceGeneral, MVX_ERROR_WARNING, "[GENERAL] table: First name not defined", "");
    if (pSet->m_Date.GetStatus() != COleDateTime::valid)
        MorvexReportError(PflSourceGeneral, MVX_ERROR_WARNING, "[GENERAL] table: Date not defined", "");
    return TRUE;
}

BOOL CDB_PFL::CheckComponents()
{
    if (!IsOpen())
        return FALSE;
    auto pSet = CreateSet<CPFL_ComponentsSet>(GetDatabase(), GetFileName(), TRUE);
    if (pSet == nullptr || pSet->OpenSql("SELECT * FROM [COMPONENTS]") < 0) {
        MorvexReportError(PflSourceComponents, MVX_ERROR_BLOCKING, "Error by opening [COMPONENTS] table", "");
        return TRUE;
    }
    if (pSet->GetRecordCount() > 0) {
        WalkRows(*pSet, [&] {
            if (pSet->m_Type.CompareNoCase(kOldComponentKey) == 0)
                RewriteText(*pSet, pSet->m_Type, kNewComponentKey);
        });
    }

    auto pGeneral = CreateSet<CPFL_GeneralSet>(GetDatabase(), GetFileName(), TRUE);
    if (pGeneral == nullptr || pGeneral->OpenSql("SELECT * FROM [GENERAL]") != 1)
        return TRUE;
    const CString subDevice = pGeneral->m_SubDeviceType;
    if (!SubDeviceTypeExists(subDevice) || g_pMPA_CompsToDeviceSet == nullptr)
        return TRUE;
    std::vector<CString> types;
    if (pSet->OpenSql("SELECT * FROM [COMPONENTS]") > 0)
        WalkRows(*pSet, [&] { types.push_back(pSet->m_Type); });
    for (const CString& type : types) {
        if (g_pMPA_CompsToDeviceSet->ComponentDefinedForSubDevice(subDevice, type))
            continue;
        CString message;
        message.Format("[COMPONENTS] table: Component [%s] is not defined for %s device", type.GetString(),
                       g_pMPA_SubDevicesSet->GetSubDeviceName(subDevice).GetString());
        MorvexReportError(PflSourceComponents, MVX_ERROR_BLOCKING, message, "");
    }
    return TRUE;
}

BOOL CDB_PFL::CheckSessions()
{
    if (!IsOpen())
        return FALSE;
    std::vector<CString> names;
    std::vector<short> ids;
    std::vector<COleDateTime> starts;
    std::vector<COleDateTime> ends;
    LoadSessions(names, ids, starts, ends);
    if (ids.empty())
        MorvexReportError(PflSourceSessions, MVX_ERROR_BLOCKING, "[SESSIONS] table: Empty", "");
    auto pSignals = CreateSet<CPFL_SignalsSet>(GetDatabase(), GetFileName(), TRUE);
    for (size_t s = 0; s < ids.size(); ++s) {
        CString message;
        if (ends[s] < starts[s]) {
            message.Format("[SESSIONS] table: Session [%s] - end time older then start time", names[s].GetString());
            MorvexReportError(PflSourceSessions, MVX_ERROR_BLOCKING, message, "");
        }
        std::vector<CString> types;
        if (pSignals == nullptr || pSignals->ReadSessionTypes(ids[s], types) != 0)
            continue;
        message.Format("[SESSIONS] table: No signals in session %s", names[s].GetString());
        MorvexReportError(PflSourceSessions, MVX_ERROR_WARNING, message, "Session will be deleted");
    }
    return TRUE;
}

BOOL CDB_PFL::CheckIntervals()
{
    if (!IsOpen())
        return FALSE;
    std::vector<CString> names;
    std::vector<short> ids;
    std::vector<COleDateTime> starts;
    std::vector<COleDateTime> ends;
    LoadSessions(names, ids, starts, ends);
    auto pSet = CreateSet<CPFL_IntervalsSet>(GetDatabase(), GetFileName(), TRUE);
    if (pSet == nullptr)
        return TRUE;
    for (size_t s = 0; s < ids.size(); ++s) {
        CString sql;
        sql.Format("SELECT * FROM [INTERVALS] WHERE SESSIONID = %d ORDER BY SORT", static_cast<int>(ids[s]));
        const int nRows = pSet->OpenSql(sql);
        CString message;
        if (nRows < 0)
            continue;
        if (nRows == 0) {
            message.Format("[INTERVALS] table: Session [%s] - No interval defined", names[s].GetString());
            MorvexReportError(PflSourceSessions, MVX_ERROR_WARNING, message, "Automatic correction");
            continue;
        }
        const LONG nFirst = pSet->m_StartSample;
        const LONG nLast = pSet->m_EndSample;
        BOOL bBounds = TRUE;
        WalkRows(*pSet, [&] {
            if (bBounds) {
                bBounds = FALSE;
                return;
            }
            if (pSet->m_StartSample >= nFirst && pSet->m_EndSample <= nLast)
                return;
            message.Format("[INTERVALS] table: Interval [%s], Session [%s] - Out of range", pSet->m_Name.GetString(),
                           names[s].GetString());
            MorvexReportError(PflSourceIntervals, MVX_ERROR_WARNING, message, "Automatic correction");
        });
    }
    return TRUE;
}
