/*
 * Works out one overall figure per module from the values of a rider's sessions and keeps it in
 * the rider's total blob. CalculateAll finds the CMOSMs collection under the same person and hands
 * it to each module; a calculating module reads the names of its inputs from [TSMS], binds the
 * matching CMOSM modules and runs its Compute over their m_values. The results thus follow
 * whatever selection those arrays hold at that moment. Save writes a count and one entry per
 * module, and on loading each module scans the whole blob for its own key.
 */
#include "session/CMOTSM.h"

#include "db/CMOTable.h"
#include "db/CMPA_TSMsSet.h"
#include "db/KeyTables.h"
#include "db/generated/ParametersSets.h"
#include "db/generated/PersonalsSets.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/OutputFormats.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "res/resource.h"
#include "session/CMOPerson.h"
#include "session/CMOSM.h"
#include "session/StatisticsHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The classes with IMPLEMENT_DYNAMIC are the intermediate ones: they carry runtime type
// information but cannot be created through it. The concrete calculations derive from them and
// can.
IMPLEMENT_DYNCREATE(CMOTSM, CMOModule)
IMPLEMENT_DYNAMIC(CMOTSM_Inputs, CMOTSM)
IMPLEMENT_DYNAMIC(CMOTSM_Sum, CMOTSM_Inputs)
IMPLEMENT_DYNAMIC(CMOTSM_Ratio, CMOTSM_Inputs)
IMPLEMENT_DYNAMIC(CMOTSM_WeightedMean, CMOTSM_Inputs)
IMPLEMENT_DYNCREATE(CMOTSM_Time, CMOTSM_Sum)
IMPLEMENT_DYNCREATE(CMOTSM_Distance, CMOTSM_Sum)
IMPLEMENT_DYNCREATE(CMOTSM_Work, CMOTSM_Sum)
IMPLEMENT_DYNCREATE(CMOTSM_Power, CMOTSM_Ratio)
IMPLEMENT_DYNCREATE(CMOTSM_Velocity, CMOTSM_Ratio)
IMPLEMENT_DYNCREATE(CMOTSM_Cadence, CMOTSM_WeightedMean)
IMPLEMENT_DYNCREATE(CMOTSM_HR, CMOTSM_WeightedMean)
IMPLEMENT_DYNCREATE(CMOTSMs, CMOStatistics)

namespace {

// Loads a module's entry of the rider's blob; a damaged blob leaves the
// module at 0 and adds a warning, so the rider's file still opens.
void LoadModuleFromBlob(CMOTSM& module, CByteArray& blob)
{
    // Each module reads the blob for itself and stops at its own entry, so damage behind that
    // entry does not affect it, and only a module that fails is set back. Value and sums are
    // cleared together, because a read that breaks off may already have filled some of the sums.
    try {
        module.LoadFromBlob(blob);
    } catch (CException* e) {
        e->Delete();
        module.m_dValue = 0.0;
        module.m_sums.fill(0.0);
        ReportStatisticDataDamaged(IDS_TSM_TOTAL_DATA_DAMAGED, IDS_TSM_TOTAL_DATA_DAMAGED_ACTION,
                                   module.m_strSubDeviceType, module.m_strTSMType);
    }
}

// Runs fn on every [TSMSTODEVICE] row of the sub-device, by Sort.
template <class Fn>
void ForEachTrainingRow(LPCTSTR lpszSubDeviceType, Fn fn)
{
    CMPA_TSMsToDeviceSet* pSet = g_pMPA_TSMsToDeviceSet;
    ForEachModuleRow(pSet, "TSMSTODEVICE", lpszSubDeviceType, [&] { fn(*pSet); });
}

// A module of the key's class configured from the row; null for a key the
// table does not know.
CMOTSM* CreateTrainingModule(LPCTSTR lpszKey, const CMPA_TSMsToDeviceSet& row)
{
    auto* pModule = CreateModuleOfKey<CMOTSM>(lpszKey, GetAnalyseModuleName(lpszKey));
    if (pModule == nullptr)
        return nullptr;
    pModule->Init(nullptr);
    // A CMOSM gets its ID through the record passed to Init; here Init gets none, so the ID is set
    // directly. SaveSettings uses it to find the module of a row.
    pModule->m_nID = row.m_ID;
    ConfigureModuleFromRow(*pModule, lpszKey, row);
    pModule->m_strSMType = row.m_SMType;
    pModule->m_strAMType_AVR = row.m_AMType_AVR;
    pModule->m_strAMType_STR = row.m_AMType_STR;
    // This is the key under which the module's entry is written to the blob and found again.
    pModule->m_strTSMType = pModule->m_strModuleType;
    return pModule;
}

} // namespace

// --- CMOTSM ----------------------------------------------------------------------------

CMOTSM::CMOTSM(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOModule(nTypeId, lpszName, wStyle)
{
    SetImages(29, 30);
}

CMOTSM::~CMOTSM() = default;

BOOL CMOTSM::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MAI_TSM>(pId)) {
        // Tried in this order: the ID, the module type, then AMType_AVR against the key's second
        // name. -1 stands for no ID, and a text field that is empty in the module is not compared,
        // so an unset field does not match by accident.
        if (m_nID != -1 && m_nID == pKey->m_nId)
            return TRUE;
        if (!m_strModuleType.IsEmpty() && m_strModuleType.CompareNoCase(pKey->m_strName) == 0)
            return TRUE;
        return !m_strAMType_AVR.IsEmpty() && m_strAMType_AVR.CompareNoCase(pKey->m_strName2) == 0;
    }
    return CMOModule::Matches(pId);
}

int CMOTSM::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pModule = dynamic_cast<const CMOTSM*>(pSource)) {
        m_strWorkingModeType = pModule->m_strWorkingModeType;
        m_strTSMType = pModule->m_strTSMType;
        m_dValue = pModule->m_dValue;
        m_strSMType = pModule->m_strSMType;
        m_strAMType_AVR = pModule->m_strAMType_AVR;
        m_strAMType_STR = pModule->m_strAMType_STR;
    }
    return CMOModule::CopyValues(pSource, nIgnored);
}

void CMOTSM::SerializeData(CArchive& ar, int nContent)
{
    // Storing writes this module's entry only, and CMOTSMs::Save puts the count in front of all
    // entries. Loading begins at that count, so it needs the complete blob and not a single entry.
    // The number of sums is part of the stored layout and cannot change without making existing
    // blobs unreadable.
    if (!ar.IsLoading()) {
        ar << m_strTSMType << m_dValue;
        for (double dSum : m_sums)
            ar << dSum;
        return;
    }
    if (ar.GetFile() == nullptr || ar.GetFile()->GetLength() == 0)
        return;
    m_dValue = 0.0;
    int nEntries = 0;
    ar >> nEntries;
    for (int i = 0; i < nEntries; ++i) {
        CString strKey;
        double dValue = 0.0;
        ar >> strKey >> dValue;
        // The sums of other modules' entries are read as well, to get to the next key. The loop
        // ends at the matching entry, so m_sums then holds the module's own.
        for (double& dSum : m_sums)
            ar >> dSum;
        if (strKey.CompareNoCase(m_strTSMType) == 0) {
            m_dValue = dValue;
            break;
        }
    }
}

BOOL CMOTSM::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "WorkingModeType", m_strWorkingModeType);
    AddConfigurationTextRow(pGrid, "ModuleType", m_strModuleType);
    AddConfigurationTextRow(pGrid, "Name", m_strModuleName);
    AddConfigurationTextRow(pGrid, "ShortName", m_strShortName);
    AddConfigurationTextRow(pGrid, "Unit", m_strUnit);
    AddConfigurationNumberRow(pGrid, "Sort", m_nSort);
    AddConfigurationNumberRow(pGrid, "DecimalPlaces", m_nDecimalPlaces);
    AddConfigurationTextRow(pGrid, "SMType", m_strSMType);
    AddConfigurationTextRow(pGrid, "AMType_AVR", m_strAMType_AVR);
    AddConfigurationTextRow(pGrid, "AMType_STR", m_strAMType_STR);
    AddConfigurationTextRow(pGrid, "Description", m_strDescription);
    AddConfigurationNumberRow(pGrid, "OutputFormat", m_nOutputFormat);
    AddConfigurationTextRow(pGrid, "AMType", m_strAMType);
    AddConfigurationTextRow(pGrid, "TSMType", m_strTSMType);
    // A negative number of decimal places is shown as none.
    AddConfigurationTextRow(pGrid, "Value", DoubleToStr(m_dValue, 15, std::max(m_nDecimalPlaces, 0)));
    ExpandConfigurationRows(pGrid);
    return 1;
}

CString CMOTSM::GetTooltipText() const
{
    return CString();
}

void CMOTSM::AttachZones(int nWorkingMode)
{
}

BOOL CMOTSM::LoadFromBlob(CByteArray& blob)
{
    // Failures come out as exceptions, which LoadModuleFromBlob catches, so the result is TRUE
    // whenever this returns. m_strTSMType has to be set before the call.
    SerializeObjectBytes(this, blob, 1, 0);
    return TRUE;
}

void CMOTSM::BindInputs(CMOSMs* pStatistics)
{
    ReloadCalculationList();
}

void CMOTSM::TrainingHook3()
{
}

void CMOTSM::TrainingHook4()
{
}

void CMOTSM::Calculate(CMOSMs* pStatistics)
{
    // The base class has no formula: m_dValue keeps what was loaded.
    ReloadCalculationList();
}

void CMOTSM::ReloadCalculationList()
{
    // Emptied first, so that a missing table or row leaves no old names behind. The module then
    // finds no inputs.
    m_calculationList.RemoveAll();
    CMPA_TSMsSet* pSet = g_pMPA_TSMsSet;
    if (pSet == nullptr)
        return;
    if (pSet->OpenSql("SELECT * FROM [TSMS] WHERE TYPE = ?1", {COleVariant(m_strModuleType)}) < 1)
        return;
    const CString strList = pSet->m_CalculationList;
    int nStart = 0;
    // Running up to and including the length lets the last entry, which has no comma after it, go
    // through the same steps. For "A1, A2," with length 7 the pieces are "A1", " A2" trimmed to
    // "A2", and an empty one that is dropped; nStart then becomes 8 and the loop ends. Dropped
    // entries do not count as positions, so a later name moves up.
    while (nStart <= strList.GetLength()) {
        int nEnd = strList.Find(',', nStart);
        if (nEnd == -1)
            nEnd = strList.GetLength();
        CString strEntry = strList.Mid(nStart, nEnd - nStart);
        strEntry.Trim();
        if (!strEntry.IsEmpty())
            m_calculationList.Add(strEntry);
        nStart = nEnd + 1;
    }
}

CMOSM* CMOTSM::FindInput(CMOSMs* pStatistics, int nEntry) const
{
    // A list shorter than the formula needs gives null, just as a name without a module does
    // below.
    if (pStatistics == nullptr || nEntry >= m_calculationList.GetSize())
        return nullptr;
    const CMOID_MAI_SM id(-1, m_calculationList[nEntry]);
    return dynamic_cast<CMOSM*>(pStatistics->FindDescendant(&id));
}

// --- The calculations --------------------------------------------------------------------

CMOTSM_Inputs::CMOTSM_Inputs(int nTypeId, LPCTSTR lpszName, WORD wStyle, int nInputs)
    : CMOTSM(nTypeId, lpszName, wStyle), m_nInputs(nInputs)
{
}

void CMOTSM_Inputs::BindInputs(CMOSMs* pStatistics)
{
    CMOTSM::BindInputs(pStatistics);
    // The inputs are plain pointers to modules of the CMOSMs tree. CMOSMs::LoadForPerson replaces
    // those modules, so the pointers must be bound again after it. Position in the list decides
    // the role: the first name becomes x, the second y.
    m_pInput1 = FindInput(pStatistics, 0);
    m_pInput2 = m_nInputs > 1 ? FindInput(pStatistics, 1) : nullptr;
}

void CMOTSM_Inputs::Calculate(CMOSMs* pStatistics)
{
    // BindInputs reloads the calculation list first.
    BindInputs(pStatistics);
    // With an input missing, m_dValue keeps its former value, loaded or calculated, and does not
    // drop to 0.
    if (m_pInput1 == nullptr || (m_nInputs > 1 && m_pInput2 == nullptr))
        return;
    // Takes the place of y for formulas with one input, so that Compute has one signature. Such a
    // formula must not use y, because paired sums would run over 0 elements.
    static const CMODoubleArray kNone;
    Compute(m_pInput1->m_values, m_pInput2 != nullptr ? m_pInput2->m_values : kNone);
}

void CMOTSM_Sum::Compute(const CMODoubleArray& x, const CMODoubleArray& y)
{
    // Adds up x alone, zero and negative values included: 100, 0 and 50 give 150, and no sessions
    // give 0.
    double dSum = 0.0;
    for (INT_PTR i = 0; i < x.GetSize(); ++i)
        dSum += x[i];
    m_dValue = dSum;
}

void CMOTSM_Inputs::SumOverPositiveX(const CMODoubleArray& x, const CMODoubleArray& y, BOOL bWeighted)
{
    // Reset here, so that a calculation without a usable session gives 0 and not the previous
    // result. The callers only set m_dValue when the sum of x allows the division.
    m_dValue = 0.0;
    m_sums[0] = 0.0;
    m_sums[1] = 0.0;
    // The arrays are paired by index, so only the common length is used. This relies on both
    // modules holding the same sessions in the same order.
    const INT_PTR nCount = std::min(x.GetSize(), y.GetSize());
    for (INT_PTR i = 0; i < nCount; ++i) {
        // A session without a positive x is left out of both sums, so its y cannot distort the
        // result. With x = {60, 0, 120} and y = {80, 100, 95}, the weighted sums are 180 and 60*80
        // + 120*95 = 16200; the 100 does not count.
        if (x[i] > 0.0) {
            m_sums[0] += x[i];
            m_sums[1] += bWeighted ? x[i] * y[i] : y[i];
        }
    }
}

void CMOTSM_Ratio::Compute(const CMODoubleArray& x, const CMODoubleArray& y)
{
    SumOverPositiveX(x, y, FALSE);
    // Divides the sums and not the sessions' own ratios, so long sessions weigh more. With x =
    // {1000, 3000} and y = {200, 600} this gives 800 / 4000 * 1000 = 200. Without a positive x the
    // value stays 0.
    if (m_sums[0] > 0.0)
        m_dValue = m_sums[1] / m_sums[0] * 1000.0;
}

void CMOTSM_Velocity::Compute(const CMODoubleArray& x, const CMODoubleArray& y)
{
    CMOTSM_Ratio::Compute(x, y);
    // Equals 5.2252 times the ratio to the power of 0.3695, so a ratio of 200 gives about 37.0. A
    // ratio of 0 stays 0, since log(0) is minus infinity and exp of that is 0. The guard is the
    // one from the ratio: without it there is no new value to convert.
    if (m_sums[0] > 0.0)
        m_dValue = 5.2252 * std::exp(0.3695 * std::log(m_dValue));
}

void CMOTSM_WeightedMean::Compute(const CMODoubleArray& x, const CMODoubleArray& y)
{
    SumOverPositiveX(x, y, TRUE);
    // The mean of y weighted by x: the sums 180 and 16200 give 90. When the weight is refused, the
    // 0 set by SumOverPositiveX remains.
    if (IsWeightUsable(m_sums[0]))
        m_dValue = m_sums[1] / m_sums[0];
}

// --- CMOTSMs -----------------------------------------------------------------------------

CMOTSMs::CMOTSMs(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOStatistics(nTypeId, lpszName, wStyle)
{
    SetImages(27, 28);
}

CMOTSMs::~CMOTSMs() = default;

void CMOTSMs::Load(int nFlags)
{
    // As in CMOSMs::Load, cleared first because LoadForPerson restores the state it finds.
    SetModified(FALSE, TRUE, FALSE);
    CStatisticsRider rider;
    if (FindStatisticsRider(this, rider))
        LoadForPerson(rider.nPersonId, rider.strSubDeviceType, rider.nInitValue1, rider.nInitValue2, FALSE);
}

void CMOTSMs::CreateModules(int nUnused, LPCTSTR lpszSubDeviceType)
{
    SetModified(FALSE, TRUE, FALSE);
    const CStatisticsOwners owners = FindStatisticsOwners(this);
    m_strSubDeviceType = lpszSubDeviceType;
    // -1 means that no person was found; the modules are then created without reading stored
    // totals.
    const LONG nPersonId = owners.pPerson != nullptr ? FindStatisticsPersonId(*owners.pPerson) : -1;

    ForEachTrainingRow(lpszSubDeviceType, [&](const CMPA_TSMsToDeviceSet& row) {
        CMOTSM* pModule = CreateTrainingModule(row.m_TSMType, row);
        if (pModule == nullptr)
            return;
        InsertChild(pModule, -1, TRUE);
        // Must be exactly one row; with none or several the module keeps its initial value. No row
        // is added here.
        if (nPersonId != -1 && OpenStatisticDataRows(nPersonId, lpszSubDeviceType) == 1) {
            CByteArray blob;
            blob.Copy(g_pMPE_PersonsStatisticDataSet->m_TotalStatisticData);
            LoadModuleFromBlob(*pModule, blob);
        }
    });
}

void CMOTSMs::LoadForPerson(LONG nPersonId, LPCTSTR lpszSubDeviceType, int nUnused1, int nUnused2,
                            BOOL bKeepModified)
{
    const BOOL bWasModified = IsModified(TRUE);
    const CMOID moduleId(MOTYPE_TSM, 0);
    RemoveMatching(&moduleId, FALSE);
    m_strSubDeviceType = lpszSubDeviceType;

    // A missing row is not added while loading; Save does that. The blob is copied once, before
    // the loop, and used for all modules.
    const BOOL bHasRow = OpenStatisticDataRows(nPersonId, lpszSubDeviceType) == 1;
    CByteArray blob;
    if (bHasRow)
        blob.Copy(g_pMPE_PersonsStatisticDataSet->m_TotalStatisticData);

    ForEachTrainingRow(lpszSubDeviceType, [&](const CMPA_TSMsToDeviceSet& row) {
        // A type without its [TSMS] row has neither a name nor a class.
        CMPA_TSMsSet* pTypes = g_pMPA_TSMsSet;
        // Reuses the shared [TSMS] set, which ReloadCalculationList opens as well, so the row must
        // be used up before anything else opens that set.
        if (pTypes == nullptr ||
            pTypes->OpenSql("SELECT * FROM [TSMS] WHERE TYPE = ?1", {COleVariant(row.m_TSMType)}) < 1)
            return;
        CMOTSM* pModule = CreateTrainingModule(pTypes->m_Type, row);
        if (pModule == nullptr)
            return;
        pModule->m_nOutputFormat = OutputFormatFromName(row.m_OutputFormat);
        InsertChild(pModule, -1, TRUE);
        // Has to follow CreateTrainingModule, which sets the key the entry is searched by.
        if (bHasRow)
            LoadModuleFromBlob(*pModule, blob);
    });

    if (!bKeepModified)
        SetModified(bWasModified, TRUE, FALSE);
}

void CMOTSMs::ReloadCalculationLists()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        // Null reloads the names and, in the calculating classes, clears the bound inputs, since
        // FindInput gives null without a collection. The values stay, and Calculate binds again by
        // itself.
        if (auto* pModule = dynamic_cast<CMOTSM*>(ChildAt(i)))
            pModule->BindInputs(nullptr);
    }
}

void CMOTSMs::CalculateAll()
{
    const CStatisticsOwners owners = FindStatisticsOwners(this);
    CMOSMs* pStatistics = nullptr;
    // Without a person or a CMOSMs collection the modules are still called with null: they reload
    // their lists, find no inputs and keep their values.
    if (owners.pPerson != nullptr) {
        const CMOID statisticsId(MOTYPE_SMS, 0);
        pStatistics = dynamic_cast<CMOSMs*>(owners.pPerson->FindDescendant(&statisticsId));
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pModule = dynamic_cast<CMOTSM*>(ChildAt(i)))
            pModule->Calculate(pStatistics);
    }
}

int CMOTSMs::Save()
{
    CStatisticsRider rider;
    // -1 stands for an unknown rider and skips the blob. 0 means that the rider has no row yet,
    // which is passed on below as nRows == 0.
    const int nRows =
        FindStatisticsRider(this, rider) ? OpenStatisticDataRows(rider.nPersonId, rider.strSubDeviceType) : -1;
    if (nRows >= 0) {
        std::vector<CMOTSM*> modules;
        for (int i = 0; i < GetChildCount(); ++i) {
            auto* pModule = dynamic_cast<CMOTSM*>(ChildAt(i));
            if (pModule != nullptr && pModule->GetTypeId() == MOTYPE_TSM)
                modules.push_back(pModule);
        }
        CByteArray blob;
        StoreArchiveBytes(blob, [&](CArchive& ar) {
            // The count must equal the entries that follow, because each module's loader loops by
            // it; hence the modules are filtered into a list first.
            ar << static_cast<int>(modules.size());
            for (CMOTSM* pModule : modules)
                pModule->SerializeData(ar, 0);
        });
        WriteStatisticDataBlob(&CMPE_PersonsStatisticDataSet::m_TotalStatisticData, blob, nRows == 0, rider);
    }
    return CMorvexObj::Save();
}

int CMOTSMs::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pTSMs = dynamic_cast<const CMOTSMs*>(pSource))
        m_bSavedModified = pTSMs->m_bSavedModified;
    return CMOStatistics::CopyValues(pSource, nIgnored);
}

void CMOTSMs::SaveSettings()
{
    ForEachTrainingRow(m_strSubDeviceType, [&](CMPA_TSMsToDeviceSet& row) {
        // Looks up the module by the ID that CreateTrainingModule took from this same row. A row
        // without a module is left alone.
        const CMOID_MAI_TSM moduleId(row.m_ID, "", "");
        if (const auto* pModule = dynamic_cast<const CMOTSM*>(FindDescendant(&moduleId)))
            WriteModuleSettings(row, *pModule);
    });
}
