#include "db/CUpdateMorvexParameters.h"

#include "db/CMOTable.h"
#include "db/CMPA_AMGraphSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_MorvexParametersInfoSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "db/CMPA_XYplotSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/DatabaseMaintenance.h"
#include "db/SchemaCatalogue.h"
#include "db/generated/ParametersSets.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

#include <initializer_list>
#include <vector>

namespace {

constexpr int kProgressWidthPercent = CUpdateMorvexParameters::StepCount;
constexpr LPCTSTR kVersionKey = "_Version_";
constexpr LPCTSTR kComputerRaceTimeMask = "##:##:##.##";

using Columns = std::initializer_list<LPCTSTR>;

BOOL HasColumn(const CDaoRecordset& set, LPCTSTR lpszName)
{
    for (short i = 0; i < set.GetFieldCount(); ++i) {
        if (SchemaNamesEqual(set.GetFieldName(i).GetString(), lpszName))
            return TRUE;
    }
    return FALSE;
}

// A column that one side lacks (an older or newer layout) is left alone.
void CopyColumns(CDaoRecordset& from, CDaoRecordset& to, Columns columns)
{
    for (LPCTSTR name : columns) {
        if (HasColumn(from, name) && HasColumn(to, name))
            to.SetFieldValue(name, from.GetFieldValue(name));
    }
}

CString ColumnText(CDaoRecordset& set, LPCTSTR lpszName)
{
    return HasColumn(set, lpszName) ? set.GetFieldValue(lpszName).AsString() : CString();
}

// Keys compare as stored, with case: the lookup query matches without case.
BOOL KeysMatch(CDaoRecordset& oldRow, CDaoRecordset& target, Columns keys)
{
    if (!target.IsOpen() || target.IsEOF() || target.IsBOF())
        return FALSE;
    for (LPCTSTR key : keys) {
        if (ColumnText(oldRow, key) != ColumnText(target, key))
            return FALSE;
    }
    return TRUE;
}

struct StepInfo {
    LPCTSTR table;
    BOOL (CUpdateMorvexParameters::*pfnRule)();
};

const StepInfo kSteps[CUpdateMorvexParameters::StepCount] = {
    {"AMGRAPH", &CUpdateMorvexParameters::UpdateAMGraph},
    {"CALIBRATION", nullptr},
    {"COMPS", nullptr},
    {"COMPSTODEVICE", &CUpdateMorvexParameters::UpdateCompsToDevice},
    {"DEVICES", nullptr},
    {"GROUPSNAME", nullptr},
    {"LANGUAGES", &CUpdateMorvexParameters::UpdateLanguages},
    {"PAMS", nullptr},
    {"PAMSTODEVICE", &CUpdateMorvexParameters::UpdatePAMsToDevice},
    {"PARAMETERS", &CUpdateMorvexParameters::UpdateParameters},
    {"COMPUTERRACECOMPONENTSTODEVICE", nullptr},
    {"COMPUTERRACES", &CUpdateMorvexParameters::UpdateComputerRaces},
    {"REPORTCOMPS", nullptr},
    {"REPORTCOMPSTODEVICE", &CUpdateMorvexParameters::UpdateReportCompsToDevice},
    {"SUBDEVICES", nullptr},
    {"SUBGROUPSNAME", nullptr},
    {"TRAININGS", &CUpdateMorvexParameters::UpdateTrainings},
    {"TRAININGSESSIONS", &CUpdateMorvexParameters::UpdateTrainingSessions},
    {"TRANSFER", nullptr},
    {"XYPLOT", &CUpdateMorvexParameters::UpdateXYplot},
    {"ZONESFAMILIES", &CUpdateMorvexParameters::UpdateZonesFamilies},
};

enum class IdMode { None, Renumber, Keep };

// Replaces the current table's rows by the old ones. An old table that
// cannot be read or is empty leaves the current rows; bFilter, when given,
// picks the old rows to copy and, when it picks none, the current rows stay.
template <class TFilter>
BOOL ReplaceRows(CMorvexRecordSet* pReader, CMorvexRecordSet* pTarget, LPCTSTR lpszTable, LPCTSTR lpszOrder,
                 IdMode idMode, Columns columns, TFilter&& accept)
{
    if (pReader == nullptr || pTarget == nullptr)
        return TRUE;
    CString sql = CString("SELECT * FROM [") + lpszTable + "]";
    if (lpszOrder != nullptr)
        sql += lpszOrder;
    if (pReader->OpenSql(sql) <= 0)
        return TRUE;

    // Read first, so that a filter that keeps nothing leaves the table.
    std::vector<long> accepted;
    for (long row = 0; !pReader->IsEOF(); pReader->MoveNext(), ++row) {
        if (accept(*pReader))
            accepted.push_back(row);
    }
    if (accepted.empty())
        return TRUE;

    if (!pTarget->DeleteAllRecords())
        return FALSE;
    if (pTarget->OpenSql(CString("SELECT * FROM [") + lpszTable + "]") < 0)
        return FALSE;

    pReader->MoveFirst();
    long current = 0;
    int nextId = 1;
    for (long row : accepted) {
        pReader->Move(row - current);
        current = row;
        pTarget->AddNew();
        if (idMode == IdMode::Renumber)
            pTarget->SetFieldValue("ID", COleVariant(static_cast<LONG>(nextId++)));
        else if (idMode == IdMode::Keep)
            CopyColumns(*pReader, *pTarget, {"ID"});
        CopyColumns(*pReader, *pTarget, columns);
        pTarget->Update();
    }
    return TRUE;
}

BOOL ReplaceRows(CMorvexRecordSet* pReader, CMorvexRecordSet* pTarget, LPCTSTR lpszTable, LPCTSTR lpszOrder,
                 IdMode idMode, Columns columns)
{
    return ReplaceRows(pReader, pTarget, lpszTable, lpszOrder, idMode, columns,
                       [](CMorvexRecordSet&) { return true; });
}

// Copies the columns of each old row onto the current row with the same
// key. Tables in the same order match row after row; the lookup query is
// the fallback. An old row without a match is dropped.
BOOL UpdateInPlace(CMorvexRecordSet* pReader, CMorvexRecordSet* pTarget, LPCTSTR lpszTable, Columns keys,
                   Columns lookupColumns, Columns columns)
{
    if (pReader == nullptr || pTarget == nullptr)
        return TRUE;
    const CString table = CString("[") + lpszTable + "]";
    if (pReader->OpenSql("SELECT * FROM " + table + " ORDER BY ID") <= 0)
        return TRUE;
    if (pTarget->OpenSql("SELECT * FROM " + table + " ORDER BY ID") < 0)
        return TRUE;

    CString lookup = "SELECT * FROM " + table + " WHERE ";
    int nParam = 1;
    for (LPCTSTR column : lookupColumns) {
        if (nParam > 1)
            lookup += " AND ";
        lookup.AppendFormat("%s = ?%d", column, nParam++);
    }
    lookup += " ORDER BY ID";

    for (; !pReader->IsEOF(); pReader->MoveNext()) {
        if (!KeysMatch(*pReader, *pTarget, keys)) {
            std::vector<COleVariant> params;
            for (LPCTSTR column : lookupColumns)
                params.push_back(pReader->GetFieldValue(column));
            if (pTarget->OpenSql(lookup, params) <= 0)
                continue;
            while (!pTarget->IsEOF() && !KeysMatch(*pReader, *pTarget, keys))
                pTarget->MoveNext();
            if (pTarget->IsEOF())
                continue;
        }
        pTarget->Edit();
        CopyColumns(*pReader, *pTarget, columns);
        pTarget->Update();
        pTarget->MoveNext();
    }
    return TRUE;
}

CDaoDatabase* CurrentParametersDatabase()
{
    return g_pMPA_MorvexParametersInfoSet != nullptr ? g_pMPA_MorvexParametersInfoSet->m_pDatabase : nullptr;
}

// The program-wide sets a run writes into. After an undone run they may
// hold an edit or rows that are gone; closing them makes their helpers
// query afresh.
std::vector<CDaoRecordset*> TargetSets()
{
    return {g_pMPA_AMGraphSet,         g_pMPA_CompsToDeviceSet,   g_pMPA_LanguagesSet,
            g_pMPA_PAMsToDeviceSet,    g_pMPA_ParametersSet,      g_pMPA_ComputerRacesSet,
            g_pMPA_ReportCompsToDeviceSet, g_pMPA_TrainingsSet,   g_pMPA_TrainingSessionsSet,
            g_pMPA_XYplotSet,          g_pMPA_ZonesFamiliesSet};
}

void ResetTargetSets()
{
    for (CDaoRecordset* pSet : TargetSets()) {
        if (pSet == nullptr || !pSet->IsOpen())
            continue;
        try {
            if (pSet->GetEditMode() != dbEditNone)
                pSet->CancelUpdate();
            pSet->Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

} // namespace

CUpdateMorvexParameters::CUpdateMorvexParameters(LPCTSTR lpszOldPath)
    : m_strOldPath(lpszOldPath)
{
}

CUpdateMorvexParameters::~CUpdateMorvexParameters()
{
    Close();
}

BOOL CUpdateMorvexParameters::Run(int nMode, CProgressStepTarget* pProgress)
{
    m_pProgress = pProgress;
    if (nMode == ModeSettingsOnly)
        return OpenSettingsOnly() && UpdateSettingsOnly();
    return OpenAll() && UpdateAll();
}

void CUpdateMorvexParameters::Close()
{
    m_pInfoSet.reset();
    m_pAMGraphSet.reset();
    m_pCompsToDeviceSet.reset();
    m_pLanguagesSet.reset();
    m_pPAMsToDeviceSet.reset();
    m_pParametersSet.reset();
    m_pComputerRacesSet.reset();
    m_pReportCompsToDeviceSet.reset();
    m_pTrainingsSet.reset();
    m_pTrainingSessionsSet.reset();
    m_pXYplotSet.reset();
    m_pZonesFamiliesSet.reset();
    if (m_pOldDatabase != nullptr && m_pOldDatabase->IsOpen()) {
        try {
            m_pOldDatabase->Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    m_pOldDatabase.reset();
}

BOOL CUpdateMorvexParameters::OpenOldDatabase(BOOL bTryFilePassword)
{
    Close();
    m_pOldDatabase = std::make_unique<CDaoDatabase>();
    try {
        m_pOldDatabase->Open(m_strOldPath, TRUE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        return TRUE;
    } catch (CDaoException* e) {
        e->Delete();
    }
    if (bTryFilePassword) {
        // A file that went through the personal-file tools carries their password.
        try {
            m_pOldDatabase->Open(m_strOldPath, TRUE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
            return TRUE;
        } catch (CDaoException* e) {
            e->Delete();
        }
    }
    m_pOldDatabase.reset();
    return FALSE;
}

template <class TSet>
std::unique_ptr<TSet> CUpdateMorvexParameters::CreateReader(LPCTSTR lpszTable)
{
    try {
        CDaoTableDefInfo info;
        m_pOldDatabase->GetTableDefInfo(lpszTable, info);
    } catch (CDaoException* e) {
        e->Delete();
        return nullptr;
    }
    return std::make_unique<TSet>(m_pOldDatabase.get());
}

BOOL CUpdateMorvexParameters::OpenInfoAndCompareVersions()
{
    m_pInfoSet = CreateReader<CMPA_MorvexParametersInfoSet>("_MorvexParametersInfo_");
    if (m_pInfoSet == nullptr || g_pMPA_MorvexParametersInfoSet == nullptr) {
        Close();
        return FALSE;
    }
    const DWORD dwOld = GetOldVersion();
    const DWORD dwCurrent = ParseVersionNumber(g_pMPA_MorvexParametersInfoSet->GetInfoValue(kVersionKey));
    // A newer installation's database is never copied into an older one.
    if (dwCurrent < dwOld) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CUpdateMorvexParameters::OpenAll()
{
    CWaitCursor wait;
    if (!OpenOldDatabase(TRUE) || !OpenInfoAndCompareVersions())
        return FALSE;
    m_pAMGraphSet = CreateReader<CMPA_AMGraphSet>("AMGRAPH");
    m_pCompsToDeviceSet = CreateReader<CMPA_CompsToDeviceSet>("COMPONENTSTODEVICE");
    m_pLanguagesSet = CreateReader<CMPA_LanguagesSet>("LANGUAGES");
    m_pPAMsToDeviceSet = CreateReader<CMPA_PAMsToDeviceSet>("PAMSTODEVICE");
    m_pParametersSet = CreateReader<CMPA_ParametersSet>("PARAMETERS");
    m_pComputerRacesSet = CreateReader<CMPA_ComputerRacesSet>("COMPUTERRACES");
    m_pReportCompsToDeviceSet = CreateReader<CMPA_ReportCompsToDeviceSet>("REPORTCOMPONENTSTODEVICE");
    m_pTrainingsSet = CreateReader<CMPA_TrainingsSet>("TRAININGS");
    m_pTrainingSessionsSet = CreateReader<CMPA_TrainingSessionsSet>("TRAININGSESSIONS");
    m_pXYplotSet = CreateReader<CMPA_XYplotSet>("XYPLOT");
    m_pZonesFamiliesSet = CreateReader<CMPA_ZonesFamiliesSet>("ZONESFAMILIES");
    return TRUE;
}

BOOL CUpdateMorvexParameters::OpenSettingsOnly()
{
    CWaitCursor wait;
    if (!OpenOldDatabase(FALSE) || !OpenInfoAndCompareVersions())
        return FALSE;
    m_pParametersSet = CreateReader<CMPA_ParametersSet>("PARAMETERS");
    return TRUE;
}

DWORD CUpdateMorvexParameters::GetOldVersion()
{
    if (m_pInfoSet == nullptr)
        return 0;
    return ParseVersionNumber(m_pInfoSet->GetInfoValue(kVersionKey));
}

BOOL CUpdateMorvexParameters::IsOldVersionAtLeast(LPCTSTR lpszThreshold) const
{
    return m_dwOldVersion >= ParseVersionNumber(lpszThreshold);
}

BOOL CUpdateMorvexParameters::RunInTransaction(BOOL (CUpdateMorvexParameters::*pfnBody)())
{
    CDaoDatabase* pDatabase = CurrentParametersDatabase();
    if (pDatabase == nullptr || m_pOldDatabase == nullptr)
        return FALSE;
    BOOL bDone = FALSE;
    try {
        pDatabase->BeginTrans();
        try {
            bDone = (this->*pfnBody)();
            if (bDone)
                pDatabase->CommitTrans();
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
            bDone = FALSE;
        }
        if (!bDone) {
            ResetTargetSets();
            try {
                pDatabase->Rollback();
            } catch (CDaoException* e) {
                // A commit that failed has already undone the transaction.
                e->Delete();
            }
        }
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        bDone = FALSE;
    }
    return bDone;
}

BOOL CUpdateMorvexParameters::UpdateAll()
{
    CWaitCursor wait;
    m_dwOldVersion = GetOldVersion();
    return RunInTransaction(&CUpdateMorvexParameters::RunAllSteps);
}

BOOL CUpdateMorvexParameters::UpdateSettingsOnly()
{
    CWaitCursor wait;
    return RunInTransaction(&CUpdateMorvexParameters::RunSettingsStep);
}

BOOL CUpdateMorvexParameters::RunSettingsStep()
{
    return UpdateParameters();
}

BOOL CUpdateMorvexParameters::RunAllSteps()
{
    std::unique_ptr<CProgressBar> pBar;
    if (m_pProgress == nullptr) {
        pBar = std::make_unique<CProgressBar>("Progress", kProgressWidthPercent, StepCount);
        pBar->SetStep(1);
    }
    CString format;
    format.LoadString(IDS_UPDATING_TABLE);
    for (int i = 0; i < StepCount; ++i) {
        CString text;
        text.Format(format.GetString(), kSteps[i].table);
        if (m_pProgress != nullptr) {
            CString step;
            step.Format("%d/%d %s", i + 1, static_cast<int>(StepCount), text.GetString());
            m_pProgress->OnProgressStep(step, StepCount);
        } else {
            pBar->SetText(text);
            pBar->StepIt();
        }
        if (kSteps[i].pfnRule != nullptr && !(this->*kSteps[i].pfnRule)())
            return FALSE;
    }
    return TRUE;
}

// --- Copy rules ------------------------------------------------------------

BOOL CUpdateMorvexParameters::UpdateAMGraph()
{
    if (!IsOldVersionAtLeast("1.0.3.0"))
        return TRUE;
    return ReplaceRows(m_pAMGraphSet.get(), g_pMPA_AMGraphSet, "AMGRAPH", " ORDER BY ID", IdMode::Renumber,
                       {"Name", "SubDeviceType", "Group", "Type", "DrawType", "AnalyseModulesList", "StatisticsType",
                        "Comment"});
}

BOOL CUpdateMorvexParameters::UpdateXYplot()
{
    if (!IsOldVersionAtLeast("1.0.3.0"))
        return TRUE;
    return ReplaceRows(m_pXYplotSet.get(), g_pMPA_XYplotSet, "XYPLOT", " ORDER BY ID", IdMode::Renumber,
                       {"Name", "SubDeviceType", "Group", "ComponentsListXaxis", "ComponentsListYaxis", "Type",
                        "StatisticsType", "Comment"});
}

BOOL CUpdateMorvexParameters::UpdateZonesFamilies()
{
    if (!IsOldVersionAtLeast("1.0.3.0"))
        return TRUE;
    return ReplaceRows(m_pZonesFamiliesSet.get(), g_pMPA_ZonesFamiliesSet, "ZONESFAMILIES", nullptr, IdMode::None,
                       {"Name", "SubDeviceType", "ZonesType", "ZonesID", "Zones", "Comment", "Default"});
}

BOOL CUpdateMorvexParameters::UpdateTrainings()
{
    return ReplaceRows(m_pTrainingsSet.get(), g_pMPA_TrainingsSet, "TRAININGS", " ORDER BY ID", IdMode::Keep,
                       {"Name", "SubDeviceType", "Comment"});
}

BOOL CUpdateMorvexParameters::UpdateTrainingSessions()
{
    return ReplaceRows(m_pTrainingSessionsSet.get(), g_pMPA_TrainingSessionsSet, "TRAININGSESSIONS", " ORDER BY ID",
                       IdMode::Keep, {"TrainingID", "Name", "Type", "Value"});
}

BOOL CUpdateMorvexParameters::UpdateComputerRaces()
{
    // Only well-formed race times travel; rows of an older free-form time are dropped.
    return ReplaceRows(m_pComputerRacesSet.get(), g_pMPA_ComputerRacesSet, "COMPUTERRACES", " ORDER BY ID",
                       IdMode::Renumber, {"Name", "SubDeviceType", "RaceType", "Value", "Time"},
                       [](CMorvexRecordSet& row) {
                           return MatchMask(ColumnText(row, "Time"), kComputerRaceTimeMask) != FALSE;
                       });
}

BOOL CUpdateMorvexParameters::UpdateCompsToDevice()
{
    return UpdateInPlace(m_pCompsToDeviceSet.get(), g_pMPA_CompsToDeviceSet, "COMPONENTSTODEVICE",
                         {"DeviceType", "SubDeviceType", "ComponentType", "Type"}, {"DeviceType", "SubDeviceType"},
                         {"SensorID", "Unit", "MinValue", "MaxValue", "ColorCompare", "ColorMonitor", "ColorRecall",
                          "VisibleCompare", "VisibleMonitor", "VisibleRecall", "DisplaySide", "CalibrationCoefs",
                          "CalibrationDefs"});
}

BOOL CUpdateMorvexParameters::UpdatePAMsToDevice()
{
    if (!IsOldVersionAtLeast("1.0.0.2"))
        return TRUE;
    return UpdateInPlace(m_pPAMsToDeviceSet.get(), g_pMPA_PAMsToDeviceSet, "PAMSTODEVICE",
                         {"SubDeviceType", "ComponentType", "Group", "SubGroup"}, {"SubDeviceType"},
                         {"Row", "Column", "Size", "Display", "DisplayActive", "Analyse", "AnalyseActive",
                          "RangesComponent", "Color", "SkillZonesActive", "Coefs", "OutputFormat"});
}

BOOL CUpdateMorvexParameters::UpdateReportCompsToDevice()
{
    return UpdateInPlace(m_pReportCompsToDeviceSet.get(), g_pMPA_ReportCompsToDeviceSet, "REPORTCOMPONENTSTODEVICE",
                         {"DeviceType", "ComponentType"}, {"DeviceType"}, {"Visible", "Used"});
}

BOOL CUpdateMorvexParameters::UpdateParameters()
{
    if (m_pParametersSet == nullptr || g_pMPA_ParametersSet == nullptr)
        return TRUE;
    if (m_pParametersSet->OpenSql("SELECT * FROM [PARAMETERS]") <= 0)
        return TRUE;
    CMPA_ParametersSet& target = *g_pMPA_ParametersSet;
    for (; !m_pParametersSet->IsEOF(); m_pParametersSet->MoveNext()) {
        const CString value = ColumnText(*m_pParametersSet, "Value");
        // An empty old value keeps the new default; an old-only setting is not added.
        if (value.IsEmpty())
            continue;
        const COleVariant name = m_pParametersSet->GetFieldValue("Name");
        if (target.OpenSql("SELECT * FROM [PARAMETERS] WHERE NAME = ?1", {name}) <= 0)
            continue;
        target.Edit();
        target.SetFieldValue("Value", value);
        target.Update();
    }
    return TRUE;
}

BOOL CUpdateMorvexParameters::UpdateLanguages()
{
    if (m_pLanguagesSet == nullptr || g_pMPA_LanguagesSet == nullptr)
        return TRUE;
    // Without an active language the old file says nothing; deactivating
    // every language would leave the program with none.
    const CString active = m_pLanguagesSet->GetActiveLanguage();
    if (!active.IsEmpty())
        g_pMPA_LanguagesSet->SetActiveLanguage(active);
    return TRUE;
}
