/*
 * Turns the AAMSTODEVICE rows of one sub-device type into the analysis modules of an activity
 * file, and writes the display settings of those modules back. Load is the full path: it clears
 * the old modules, then has AFLCreateModuleFromRow create, insert, init and load one module per
 * row. BuildList makes lighter modules that carry row settings but get no parameter object here.
 * SaveSettings walks the same rows and finds each module by its row id. All three walk one
 * program-wide recordset opened by OpenRows, so two walks must not overlap.
 */
#include "session/activity/CMOAFL_AnalyseModules.h"

#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/activity/AFLGridRows.h"
#include "session/activity/CMOAFL.h"
#include "session/activity/CMOAFL_Person.h"

IMPLEMENT_DYNCREATE(CMOAFL_AnalyseModule, CMOAnalyseModule)
IMPLEMENT_DYNCREATE(CMOAFL_AnalyseModules, CMOAnalyseModules)

namespace {

constexpr int kFilesListFirst = 3050, kFilesListLast = 3079;

// Gives 0 when no files list stands above the node, so the node must already be in the tree for
// its real window type to be found.
ULONGLONG FilesListWindowType(const CMorvexObj* pNode)
{
    // The second argument is a span, not the last id: 3079 - 3050 = 29, which covers 3050 to 3079.
    const CMOID id(kFilesListFirst, kFilesListLast - kFilesListFirst);
    const auto* pList = dynamic_cast<const CMOFiles*>(pNode->FindAncestor(&id));
    return pList != nullptr ? pList->GetWindowType() : 0;
}

void ReportUnknownKey(LPCTSTR lpszKey, LPCTSTR lpszSubDeviceType)
{
    CString strMessage;
    strMessage.Format("The activity module %s of %s is not known to this program; it is left out.", lpszKey,
                      lpszSubDeviceType);
    MorvexReportError(CMOAFL_AnalyseModule::TypeId, MVX_ERROR_WARNING, strMessage, "");
}

// Null for a missing parameter and for one of another class; callers test the answer and skip the
// setup-only steps.
CPFLParameterSetup* SetupOf(CMorvexObj* pParameter)
{
    return dynamic_cast<CPFLParameterSetup*>(pParameter);
}

// The rows of the sub-device type, ordered by Sort, on the program's set.
CMPA_AAMsToDeviceSet* OpenRows(LPCTSTR lpszSubDeviceType)
{
    CMPA_AAMsToDeviceSet* pSet = g_pMPA_AAMsToDeviceSet;
    // The type is bound as ?1 rather than pasted into the SQL, so a quote in it needs no escaping.
    // A missing set and an OpenSql answer of zero or less both give null, on which the callers
    // make or write no modules.
    if (pSet == nullptr ||
        pSet->OpenSql("SELECT * FROM [AAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT",
                      {COleVariant(CString(lpszSubDeviceType))}) <= 0)
        return nullptr;
    return pSet;
}

// What BindFromRow and BuildList take alike from the row.
void TakeRowSettings(CMOAFL_AnalyseModule& module, const CMPA_AAMsToDeviceSet& row)
{
    module.m_nID = row.m_ID;
    module.m_strSubDeviceType = row.m_SubDeviceType;
    module.m_strModuleType = row.m_AMType;
    module.m_nSort = row.m_Sort;
    module.m_strUnit = row.m_Unit;
    module.m_nDecimalPlaces = row.m_DecimalPlaces;
    module.m_strModuleName = GetAnalyseModuleName(row.m_AMType);
    module.m_strShortName = GetAnalyseModuleShortName(row.m_AMType);
    module.m_strDescription = GetAnalyseModuleDescription(row.m_AMType);
    module.m_nOutputFormat = GetOutputFormatCode(row.m_OutputFormat);
    module.m_strAMType = row.m_AMType;
    module.m_strSMType = row.m_SMType;
}

} // namespace

// --- CMOAFL_AnalyseModule ----------------------------------------------------------

CMOAFL_AnalyseModule::CMOAFL_AnalyseModule() : CMOAnalyseModule(TypeId)
{
    SetImages(14, 15);
}

// Goes straight to CMorvexObj::Save, past the direct base class. The row settings are written by
// CMOAFL_AnalyseModules::SaveSettings instead.
int CMOAFL_AnalyseModule::Save()
{
    return CMorvexObj::Save();
}

BOOL CMOAFL_AnalyseModule::Matches(const CMOID* pId) const
{
    // A key of this class is compared with the AAMSTODEVICE row id, which is how SaveSettings
    // finds the module of a row. Other ids take the base class test.
    if (const auto* pKey = CMOID::As<CMOID_AFL_AnalyseModule>(pId))
        return pKey->m_nNumber == m_nID;
    return CMOAnalyseModule::Matches(pId);
}

BOOL CMOAFL_AnalyseModule::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOAnalyseModule::FillPropertyGrid(pGrid);
    AddAFLNumberRow(pGrid, "ID", m_nID);
    AddAFLRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddAFLRow(pGrid, "ModuleType", m_strModuleType);
    AddAFLNumberRow(pGrid, "Sort", m_nSort);
    AddAFLRow(pGrid, "Unit", m_strUnit);
    AddAFLNumberRow(pGrid, "DecimalPlaces", m_nDecimalPlaces);
    AddAFLNumberRow(pGrid, "Color", m_nColor);
    AddAFLRow(pGrid, "ShortName", m_strShortName);
    AddAFLNumberRow(pGrid, "AnalyseTypePeriode", m_nAnalyseTypePeriode);
    AddAFLNumberRow(pGrid, "AnalyseTypeTime", m_nAnalyseTypeTime);
    AddAFLNumberRow(pGrid, "TotalAverage", m_nTotalAverage);
    AddAFLNumberRow(pGrid, "OutputFormat", m_nOutputFormat);
    AddAFLNumberRow(pGrid, "Size of Value array", m_values.GetSize());
    AddAFLRow(pGrid, "Type", m_strType);
    AddAFLRow(pGrid, "Name", m_strModuleName);
    AddAFLRow(pGrid, "Description", m_strDescription);
    AddAFLRow(pGrid, "AM Type", m_strAMType);
    AddAFLNumberRow(pGrid, "SM", m_bSM);
    AddAFLRow(pGrid, "SM Type", m_strSMType);
    AddAFLRow(pGrid, "TSM Type", m_strTSMType);
    AddAFLNumberRow(pGrid, "Active", m_bActive);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOAFL_AnalyseModule::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pFrom = dynamic_cast<const CMOAFL_AnalyseModule*>(pSource); pFrom != nullptr && pFrom != this) {
        // The parameter is cloned, not shared, and the clone's setup is then pointed at this
        // module instead of the source. A source without a parameter leaves this module without
        // one too.
        CMorvexObj* pParameter =
            pFrom->GetParameter() != nullptr ? CloneObject(pFrom->GetParameter(), TRUE, nullptr, FALSE, TRUE) : nullptr;
        SetParameter(pParameter);
        if (CPFLParameterSetup* pSetup = SetupOf(pParameter))
            pSetup->SetAnalyseModule(this);
        m_strText3 = pFrom->m_strText3;
        m_nAnalyseTypePeriode = pFrom->m_nAnalyseTypePeriode;
        m_nAnalyseTypeTime = pFrom->m_nAnalyseTypeTime;
        m_nTotalAverage = pFrom->m_nTotalAverage;
        m_strType = pFrom->m_strType;
        m_bSM = pFrom->m_bSM;
        m_nGroup = pFrom->m_nGroup;
        m_nSubGroup = pFrom->m_nSubGroup;
    }
    return CMOAnalyseModule::CopyValues(pSource, nIgnored);
}

// Needs a module that is already inserted, since the window type comes from an ancestor. On an
// unknown key it answers FALSE after the row settings were taken, so the caller has to discard the
// module.
BOOL CMOAFL_AnalyseModule::LoadFromDeviceRow(int /*nValue*/, CMorvexObj* /*pPerson*/, CDaoRecordset* pSet)
{
    const auto* pRow = dynamic_cast<const CMPA_AAMsToDeviceSet*>(pSet);
    if (pRow == nullptr)
        return FALSE;
    const ULONGLONG nWindowType = FilesListWindowType(this);
    TakeRowSettings(*this, *pRow);
    // Sets the top byte and keeps the other three: 0x00FF8000 becomes 0xFFFF8000. Repeating it
    // changes nothing, so a colour saved and loaded again stays the same.
    m_nColor = static_cast<int>(static_cast<DWORD>(pRow->m_Color) | 0xFF000000u);
    m_bSM = pRow->m_SM;
    m_strTSMType = pRow->m_TSMType;
    m_bActive = pRow->m_Active;

    const int nParameterTypeId = GetAnalyseModuleTypeId(m_strModuleType);
    CMorvexObj* pParameter = nParameterTypeId >= 0 ? CreateObjectByTypeId(nParameterTypeId) : nullptr;
    if (pParameter == nullptr) {
        ReportUnknownKey(m_strModuleType, m_strSubDeviceType);
        return FALSE;
    }
    SetParameter(pParameter);
    // The setup learns its module before Init and LoadSettings run, so both can already reach it.
    if (CPFLParameterSetup* pSetup = SetupOf(pParameter))
        pSetup->SetAnalyseModule(this);
    CMOII_AM info(-1, -1);
    pParameter->Init(&info);
    if (CPFLParameterSetup* pSetup = SetupOf(pParameter))
        pSetup->LoadSettings(-1, nWindowType);
    AttachZones(CurrentWorkingMode);
    // The parameter's answer decides the module's fate: on zero, AFLCreateModuleFromRow removes
    // the module again.
    return pParameter->VisitChildren();
}

void CMOAFL_AnalyseModule::Reset()
{
    CMOAnalyseModule::Reset();
    m_values.RemoveAll();
    // RemoveAll empties the array; FreeExtra gives back memory kept for growth.
    m_values.FreeExtra();
    m_dLastValue = 0.0;
    m_dMaximum = 0.0;
    m_dMinimum = 0.0;
}

CString CMOAFL_AnalyseModule::GetDescriptionHtml() const
{
    CString strHtml;
    strHtml.Format("<center><h2>%s<br>%s</h2><br><h4><hr color=blue></center><br>%s</h4>", m_strModuleName.GetString(),
                   GetCaption(FALSE, FALSE, TRUE).GetString(), m_strDescription.GetString());
    return strHtml;
}

CMOAFL_AnalyseModule* AFLCreateModuleFromRow(CMorvexObj* pParent, CMorvexObj* pRider, CDaoRecordset* pSet,
                                             ULONGLONG nWindowType)
{
    auto* pRow = dynamic_cast<CMPA_AAMsToDeviceSet*>(pSet);
    if (pParent == nullptr || pRow == nullptr)
        return nullptr;
    // An unknown key never reaches the factory.
    if (GetAnalyseModuleTypeId(pRow->m_AMType) < 0) {
        ReportUnknownKey(pRow->m_AMType, pRow->m_SubDeviceType);
        return nullptr;
    }
    auto* pModule = dynamic_cast<CMOAFL_AnalyseModule*>(
        CreateObjectByTypeId(CMOAFL_AnalyseModule::TypeId, GetAnalyseModuleName(pRow->m_AMType)));
    if (pModule == nullptr)
        return nullptr;
    // Inserted before Init and loading, because LoadFromDeviceRow searches upwards from the
    // module. From here on the parent holds it.
    pParent->InsertChild(pModule, -1, TRUE);
    // The 64-bit window type travels as two ints, low half first: 0x0000000200000005 is passed as
    // 5 and 2.
    CMOII_MAI_Module info(pRow->m_ID, "", static_cast<int>(nWindowType & 0xFFFFFFFFu), static_cast<int>(nWindowType >> 32));
    pModule->Init(&info);
    if (!pModule->LoadFromDeviceRow(-1, pRider, pRow)) {
        // Takes the half-loaded module out of the parent again, so the list keeps only modules
        // that loaded fully.
        pParent->DeleteSelf(pModule, TRUE);
        return nullptr;
    }
    return pModule;
}

// --- CMOAFL_AnalyseModules ---------------------------------------------------------

CMOAFL_AnalyseModules::CMOAFL_AnalyseModules() : CMOAnalyseModules(TypeId)
{
    SetImages(12, 13);
}

void CMOAFL_AnalyseModules::Load(int nFlags)
{
    const CMOID moduleId(CMOAFL_AnalyseModule::TypeId, 0);
    // Clearing first keeps a second Load from doubling the modules. The span of 0 limits the match
    // to this one type id.
    RemoveMatching(&moduleId, FALSE);
    CMorvexObj* pRider = AFLRiderOf(this);
    const CMOAFL* pFile = AFLFileOf(this);
    if (pFile != nullptr) {
        m_strSubDeviceType = pFile->GetSubDeviceType();
        const ULONGLONG nWindowType = FilesListWindowType(this);
        if (CMPA_AAMsToDeviceSet* pRows = OpenRows(m_strSubDeviceType)) {
            // A row that yields no module is passed over and the walk goes on.
            for (; !pRows->IsEOF(); pRows->MoveNext())
                AFLCreateModuleFromRow(this, pRider, pRows, nWindowType);
        }
    }
    CMOAnalyseModules::Load(nFlags);
    // Comes last, so that filling the list does not leave it marked as changed.
    SetModified(FALSE, TRUE, TRUE);
}

void CMOAFL_AnalyseModules::SaveSettings()
{
    CMPA_AAMsToDeviceSet* pRows = OpenRows(m_strSubDeviceType);
    if (pRows == nullptr)
        return;
    for (; !pRows->IsEOF(); pRows->MoveNext()) {
        const CMOID_AFL_AnalyseModule key(pRows->m_ID);
        const auto* pModule = dynamic_cast<const CMOAFL_AnalyseModule*>(FindDescendant(&key));
        // A row whose module was left out at loading keeps its stored values.
        if (pModule == nullptr)
            continue;
        // DAO needs Edit before the fields are set and Update after them; moving on without Update
        // would drop the changes.
        pRows->Edit();
        pRows->m_DecimalPlaces = static_cast<short>(pModule->m_nDecimalPlaces);
        pRows->m_Color = pModule->m_nColor;
        pRows->m_Active = pModule->m_bActive;
        pRows->Update();
    }
}

// Unlike Load, it takes the sub-device type from the caller, needs no file above it and does not
// remove modules already present. The type is kept even when no rows are found.
void CMOAFL_AnalyseModules::BuildList(LPCTSTR lpszSubDeviceType)
{
    SetModified(FALSE, TRUE, TRUE);
    m_strSubDeviceType = lpszSubDeviceType;
    CMPA_AAMsToDeviceSet* pRows = OpenRows(m_strSubDeviceType);
    if (pRows == nullptr)
        return;
    for (; !pRows->IsEOF(); pRows->MoveNext()) {
        auto* pModule = dynamic_cast<CMOAFL_AnalyseModule*>(CreateObjectByTypeId(CMOAFL_AnalyseModule::TypeId));
        if (pModule == nullptr)
            continue;
        InsertChild(pModule, -1, TRUE);
        CMOII_MAI_Module info(pRows->m_ID, "", -1);
        pModule->Init(&info);
        TakeRowSettings(*pModule, *pRows);
        pModule->m_nColor = pRows->m_Color;
    }
}
