/*
 * Builds the analysis modules of a personal file from configuration rows and cuts the sample
 * stream into the periods those modules work on. CreateModules picks the rows that suit the file's
 * window type, and LoadFromDeviceRow gives each module a parameter object whose inputs are
 * positions in the file's transfer-signal list; a module that fails to load is deleted, not
 * inserted. A run needs ResetDetector first, then BeginSample for each sample before DetectStroke,
 * because DetectStroke answers repeated calls from a per-channel result that BeginSample releases.
 * Saving goes the other way: the list opens one transaction and its modules write a few settings
 * back to their rows.
 */
#include "session/CMOPFL_AnalyseModules.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoConnection.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Person.h"
#include "session/PFLNodeHelpers.h"
#include "session/CAnalyseBindLookups.h"

IMPLEMENT_DYNCREATE(CMOPFL_AnalyseModule, CMOAnalyseModule)
IMPLEMENT_DYNCREATE(CMOPFL_AnalyseModules, CMOAnalyseModules)

namespace {

// The update code of a configuration change.
constexpr int kConfigurationChanged = 102;

// Climbs the parent chain, starting with the node itself, to the nearest file. A null node or a
// branch that is not attached to a file gives null, so callers test the result. The const_cast
// lets const methods share this lookup, but the pointer they get is writable.
CMOPFL* FileOf(const CMorvexObj* pNode)
{
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (const auto* pFile = dynamic_cast<const CMOPFL*>(p))
            return const_cast<CMOPFL*>(pFile);
    }
    return nullptr;
}

// Takes the first child that really is a person and steps over children of other types. pFile must
// not be null; a file without persons gives null, and CreateModules then makes no modules.
CMOPFL_Person* FirstPersonOf(const CMOPFL* pFile)
{
    for (int i = 0; i < pFile->GetChildCount(); ++i) {
        if (auto* pPerson = dynamic_cast<CMOPFL_Person*>(pFile->ChildAt(i)))
            return pPerson;
    }
    return nullptr;
}

// A cross-cast: CPFLParameterSetup is not derived from CMorvexObj, so only the runtime type tells
// whether the parameter implements it. Null comes back for a null parameter as well as for one
// without the interface, which lets callers pass GetParameter() unchecked.
CPFLParameterSetup* SetupOf(CMorvexObj* pParameter)
{
    return dynamic_cast<CPFLParameterSetup*>(pParameter);
}

CString DecimalText(int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return text;
}

} // namespace

// --- CMOPFL_AnalyseModule ----------------------------------------------------------

CMOPFL_AnalyseModule::CMOPFL_AnalyseModule() : CMOAnalyseModule(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(11, 12);
    // A new module can be allocated at the address of a deleted one, so comparing pointers would
    // not reveal the change to a cache. That is why both constructor and destructor move the
    // stamp.
    ChangeLifetimeStamp();
}

CMOPFL_AnalyseModule::~CMOPFL_AnalyseModule()
{
    ChangeLifetimeStamp();
}

// Expects pSet to stand on the row to load. The file is looked up through pPerson because
// CreateModules inserts the module only after this method has succeeded. A FALSE return leaves the
// module partly filled, so the caller must discard it.
BOOL CMOPFL_AnalyseModule::LoadFromDeviceRow(int nValue, CMorvexObj* pPerson, CDaoRecordset* pSet)
{
    auto* pRow = dynamic_cast<CMPA_PAMsToDeviceSetBase*>(pSet);
    if (pRow == nullptr)
        return FALSE;
    const CMOPFL* pFile = FileOf(pPerson);
    const ULONGLONG nWindowType = pFile != nullptr ? pFile->GetFileListWindowType() : 0;

    m_nID = pRow->m_ID;
    m_strModuleType = pRow->m_ComponentType;
    m_strModuleName = pRow->m_Name;
    m_strShortName = pRow->m_ShortName;
    m_strUnit = pRow->m_Unit;
    m_nDecimalPlaces = pRow->m_DecimalPlaces;
    m_nSort = pRow->m_Sort;
    m_nOutputFormat = GetOutputFormatCode(pRow->m_OutputFormat);
    m_nColor = pRow->m_Color;
    m_nGroup = pRow->m_Group;
    m_nSubGroup = pRow->m_SubGroup;
    m_strSubDeviceType = pRow->m_SubDeviceType;
    m_nSize = pRow->m_Size;
    m_nRow = pRow->m_Row;
    m_nFilter = pRow->m_Filter;
    m_nColumn = pRow->m_Column;
    m_bDisplay = pRow->m_Display;
    m_bDisplayActive = pRow->m_DisplayActive;
    m_bAnalyse = pRow->m_Analyse;
    m_bAnalyseActive = pRow->m_AnalyseActive;
    m_bVisualSignalsActive = pRow->m_VisualSignalsActive;
    m_bVisualReportActive = pRow->m_VisualReportActive;
    m_bVisualAMStatActive = pRow->m_VisualAMStatActive;
    m_bVisualAMGraphActive = pRow->m_VisualAMGraphActive;
    m_bVisualAMXYPlotActive = pRow->m_VisualAMXYPlotActive;
    m_bVisualPolarActive = pRow->m_VisualPolarActive;
    m_bVisualXYPlotActive = pRow->m_VisualXYPlotActive;
    m_bRangesComponent = pRow->m_RangesComponent;
    m_strXMLName = pRow->m_XMLName;
    m_strDescription = pRow->m_Description;
    m_strComponentsList = pRow->m_ComponentsList;
    m_bZonesAllowed = pRow->m_ZonesAllowed;
    m_bSkillZonesActive = pRow->m_SkillZonesActive;

    // The module type read from the device row is the key into [PAMS]. Without a matching row,
    // loading goes on and these fields keep the values they had, which in a new module are FALSE
    // and empty.
    if (g_pMPA_PAMsSet != nullptr &&
        g_pMPA_PAMsSet->OpenSql("SELECT * FROM [PAMS] WHERE TYPE = ?1", {COleVariant(m_strModuleType.GetString())}) >
            0) {
        m_strAverageAM = g_pMPA_PAMsSet->m_AverageAM;
        m_strTotalAM = g_pMPA_PAMsSet->m_TotalAM;
        m_bAnalyseTypePeriode = g_pMPA_PAMsSet->m_AnalyseTypePeriode;
        m_bAnalyseTypeTime = g_pMPA_PAMsSet->m_AnalyseTypeTime;
        m_bTotalAverage = g_pMPA_PAMsSet->m_TotalAverage;
        m_strParameterKey = g_pMPA_PAMsSet->m_Type;
    }
    m_strCaptionWithUnit.Format("%s [%s]", m_strModuleName.GetString(), m_strUnit.GetString());

    // The module key names the parameter class; a key nobody knows loads no
    // module, with a warning, rather than one that never computes.
    const int nParameterTypeId = GetAnalyseModuleTypeId(m_strModuleType);
    CMorvexObj* pParameter = nParameterTypeId != -1 ? CreateObjectByTypeId(nParameterTypeId) : nullptr;
    if (pParameter == nullptr) {
        CString strFormat, strMessage, strAction;
        strFormat.LoadString(IDS_PFL_AM_UNKNOWN_KEY);
        strMessage.Format(strFormat, m_strModuleType.GetString(), m_strSubDeviceType.GetString());
        strAction.LoadString(IDS_PFL_AM_NOT_LOADED);
        MorvexReportError(GetTypeId(), 1002, strMessage, strAction);
        return FALSE;
    }
    // The parameter is set up in a fixed order: it is attached, told its module, initialised with
    // group and sub-group, given its settings, and only then given its input channels.
    // CheckComponents comes last because it can judge the number of inputs only once all of them
    // are added.
    SetParameter(pParameter);
    ChangeLifetimeStamp();
    CPFLParameterSetup* pSetup = SetupOf(pParameter);
    if (pSetup != nullptr)
        pSetup->SetAnalyseModule(this);
    CMOII_AM info(m_nGroup, m_nSubGroup);
    pParameter->Init(&info);
    if (pSetup != nullptr)
        pSetup->LoadSettings(nValue, nWindowType);

    // Each token becomes a position in the transfer-signal list. If that list holds keys A, B, C,
    // a component list naming C and A appends the inputs 2 and 0, in this order. One token without
    // a signal, or a missing file, rejects the whole module.
    for (const CString& strToken : SplitPFLComponentList(m_strComponentsList)) {
        const int nPosition = pFile != nullptr ? pFile->FindTransferSignalIndex(strToken) : -1;
        if (nPosition == -1) {
            CString strFormat, strMessage, strAction;
            strFormat.LoadString(IDS_PFL_AM_COMPONENT_MISSING);
            strMessage.Format(strFormat, m_strModuleType.GetString(), strToken.GetString(),
                              m_strSubDeviceType.GetString());
            strAction.LoadString(IDS_PFL_AM_NOT_LOADED);
            MorvexReportError(GetTypeId(), 1001, strMessage, strAction);
            return FALSE;
        }
        if (pSetup != nullptr)
            pSetup->AddInputChannel(nPosition);
    }
    // A parameter with the wrong number of inputs would fail on every
    // sample; it is reported once here and its module not loaded.
    if (auto* pAccess = dynamic_cast<CAnalyseParameterAccess*>(pParameter);
        pAccess != nullptr && !pAccess->CheckComponents())
        return FALSE;

    AttachZones(CurrentWorkingMode);
    return TRUE;
}

// The long name wins when both names are asked for. With the unit "W", name and unit give "Name
// [W]" and the unit alone gives "[W]"; an empty unit adds no brackets.
CString CMOPFL_AnalyseModule::GetCaption(BOOL bName, BOOL bShortName, BOOL bUnit) const
{
    CString text;
    if (bName)
        text = m_strModuleName;
    else if (bShortName)
        text = m_strShortName;
    if (bUnit && !m_strUnit.IsEmpty()) {
        CString withUnit;
        if (text.IsEmpty())
            withUnit.Format("[%s]", m_strUnit.GetString());
        else
            withUnit.Format("%s [%s]", text.GetString(), m_strUnit.GetString());
        text = withUnit;
    }
    return text;
}

CString CMOPFL_AnalyseModule::GetDescriptionHtml() const
{
    CString html;
    html.Format("<center><h2>%s<br>%s</h2><br><h4><hr color=blue></center><br>%s</h4>", m_strModuleName.GetString(),
                GetCaption(FALSE, FALSE, TRUE).GetString(), m_strDescription.GetString());
    return html;
}

// The base call names CMorvexObj directly and so passes over CMOAnalyseModule. The progress step
// comes before the early returns, so the bar advances even when no row is written. The result is 1
// on every normal return; only an exception tells the list that writing failed.
int CMOPFL_AnalyseModule::Save()
{
    CMorvexObj::Save();
    StepPFLSaveProgress(this, "Save Analyse");
    if (g_pMPA_PAMsToDeviceSet == nullptr)
        return 1;
    CString strSql;
    strSql.Format("SELECT * FROM [PAMSTODEVICE] WHERE ID = %d", m_nID);
    // An open error is shown in the set's own box; nothing is written then.
    if (g_pMPA_PAMsToDeviceSet->OpenSql(strSql) <= 0)
        return 1;
    g_pMPA_PAMsToDeviceSet->Edit();
    g_pMPA_PAMsToDeviceSet->SetFieldIfExists("Color", DecimalText(m_nColor), FALSE);
    g_pMPA_PAMsToDeviceSet->SetFieldIfExists("SkillZonesActive", DecimalText(m_bSkillZonesActive ? 1 : 0), FALSE);
    g_pMPA_PAMsToDeviceSet->SetFieldIfExists("ZonesAllowed", DecimalText(m_bZonesAllowed ? 1 : 0), FALSE);
    g_pMPA_PAMsToDeviceSet->Update();
    return 1;
}

// Identity fields such as the ID and the names are not copied here; the base class receives the
// same source at the end. A source of another type skips straight to that base call.
int CMOPFL_AnalyseModule::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pFrom = dynamic_cast<const CMOPFL_AnalyseModule*>(pSource)) {
        m_strCaptionWithUnit = pFrom->m_strCaptionWithUnit;
        m_nSize = pFrom->m_nSize;
        m_nRow = pFrom->m_nRow;
        m_nFilter = pFrom->m_nFilter;
        m_nColumn = pFrom->m_nColumn;
        m_bDisplay = pFrom->m_bDisplay;
        m_bDisplayActive = pFrom->m_bDisplayActive;
        m_bAnalyse = pFrom->m_bAnalyse;
        m_bAnalyseActive = pFrom->m_bAnalyseActive;
        m_bVisualSignalsActive = pFrom->m_bVisualSignalsActive;
        m_bVisualReportActive = pFrom->m_bVisualReportActive;
        m_bVisualAMStatActive = pFrom->m_bVisualAMStatActive;
        m_bVisualAMGraphActive = pFrom->m_bVisualAMGraphActive;
        m_bVisualAMXYPlotActive = pFrom->m_bVisualAMXYPlotActive;
        m_bVisualPolarActive = pFrom->m_bVisualPolarActive;
        m_bVisualXYPlotActive = pFrom->m_bVisualXYPlotActive;
        m_bRangesComponent = pFrom->m_bRangesComponent;
        m_strAverageAM = pFrom->m_strAverageAM;
        m_strTotalAM = pFrom->m_strTotalAM;
        m_bAnalyseTypePeriode = pFrom->m_bAnalyseTypePeriode;
        m_bAnalyseTypeTime = pFrom->m_bAnalyseTypeTime;
        m_bTotalAverage = pFrom->m_bTotalAverage;
        m_strParameterKey = pFrom->m_strParameterKey;
        m_strXMLName = pFrom->m_strXMLName;
        m_strComponentsList = pFrom->m_strComponentsList;
        m_bZonesAllowed = pFrom->m_bZonesAllowed;
        m_bSkillZonesActive = pFrom->m_bSkillZonesActive;
        m_nGroup = pFrom->m_nGroup;
        m_nSubGroup = pFrom->m_nSubGroup;
        // The parameter is cloned so that the two modules do not share one object. The clone is
        // then pointed at this module, since it has to work for its new holder and not for the
        // source. A source without a parameter leaves this module without one too.
        CMorvexObj* pParameter =
            pFrom->GetParameter() != nullptr ? CloneObject(pFrom->GetParameter(), TRUE, nullptr, FALSE, TRUE) : nullptr;
        SetParameter(pParameter);
        ChangeLifetimeStamp();
        if (CPFLParameterSetup* pSetup = SetupOf(pParameter))
            pSetup->SetAnalyseModule(this);
    }
    return CMOAnalyseModule::CopyValues(pSource, nIgnored);
}

// The result 0.0 also stands for a missing parameter or one without the setup interface, so a
// caller cannot tell these from a real zero.
double CMOPFL_AnalyseModule::ValueAt(int nArg1, int nArg2)
{
    CPFLParameterSetup* pSetup = SetupOf(GetParameter());
    return pSetup != nullptr ? pSetup->ValueAt(nArg1, nArg2) : 0.0;
}

BOOL CMOPFL_AnalyseModule::GetViewFlag(ULONGLONG nViewType) const
{
    switch (nViewType) {
    case 1:
        return m_bVisualSignalsActive;
    case 2:
        return m_bVisualReportActive;
    case 4:
        return m_bVisualAMStatActive;
    case 8:
        return m_bVisualAMGraphActive;
    case 16:
        return m_bVisualAMXYPlotActive;
    case 32:
        return m_bVisualPolarActive;
    case 64:
        return m_bVisualXYPlotActive;
    default:
        return FALSE;
    }
}

// --- CMOPFL_AnalyseModules ---------------------------------------------------------

CMOPFL_AnalyseModules::CMOPFL_AnalyseModules() : CMOAnalyseModules(TypeId, nullptr) {}

void CMOPFL_AnalyseModules::Init(CMOInitInfo* pInfo)
{
    // The group must be stored before CreateModules runs, because in a monitor file it selects the
    // rows. With another kind of record, or none, the group keeps its former value, which is -1 in
    // a new list.
    if (const auto* pRecord = dynamic_cast<const CMOII_AnalyseModules*>(pInfo))
        m_nGroup = pRecord->m_nNumber;
    CreateModules(0);
    CMOAnalyseModules::Init(pInfo);
}

void CMOPFL_AnalyseModules::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

int CMOPFL_AnalyseModules::Save()
{
    // The modules' settings belong to the program, not to the ride: a save
    // in the background of the ride leaves them to Ctrl+S and the close.
    const CMOPFL* pFile = FileOf(this);
    if (pFile != nullptr && pFile->IsCapturingRideSave())
        return 1;
    CDaoDatabase* pDatabase = g_pMPA_PAMsToDeviceSet != nullptr ? g_pMPA_PAMsToDeviceSet->m_pDatabase : nullptr;
    if (pDatabase == nullptr || !pDatabase->IsOpen())
        return CMOAnalyseModules::Save();
    // The depth is noted before BeginTrans so that the handler can tell whether the level opened
    // here still exists. Rolling back without that check could undo a transaction opened further
    // out.
    const int nOuterDepth = pDatabase->Connection().TransactionDepth();
    pDatabase->BeginTrans();
    int nResult = 0;
    try {
        nResult = CMOAnalyseModules::Save();
        pDatabase->CommitTrans();
    } catch (...) {
        // A failed commit has undone everything and closed the level already.
        try {
            // An error during the rollback is deleted and dropped, so that the rethrow below
            // passes on the exception that made the save fail. Only exceptions lead here: a module
            // that finds no row returns 1, and the rest are still committed.
            if (pDatabase->Connection().TransactionDepth() > nOuterDepth)
                pDatabase->Rollback();
        } catch (CException* e) {
            e->Delete();
        }
        throw;
    }
    return nResult;
}

void CMOPFL_AnalyseModules::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                      INT_PTR nValue5)
{
    // The base class handles the code first, while the present modules still exist; CreateModules
    // removes them afterwards. The third value becomes its flag, so a non-zero one leaves the list
    // marked not modified.
    CMOAnalyseModules::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode == kConfigurationChanged && nValue2 == 0)
        CreateModules(static_cast<int>(nValue3));
}

// For an ID of the list's own kind the number alone decides, and a different group is a definite
// no. Other IDs go directly to the CMorvexObj comparison.
BOOL CMOPFL_AnalyseModules::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_PFL_AnalyseModules>(pId))
        return pKey->m_nNumber == m_nGroup;
    return CMorvexObj::Matches(pId);
}

int CMOPFL_AnalyseModules::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pFrom = dynamic_cast<const CMOPFL_AnalyseModules*>(pSource)) {
        for (int c = 0; c < ChannelCount; ++c) {
            // Each channel keeps its own tick counter across the assignment, so a list in time
            // mode goes on with its current slice and does not jump to the source's position.
            const int nTicks = m_channels[c].nTickCounter;
            m_channels[c] = pFrom->m_channels[c];
            m_channels[c].nTickCounter = nTicks;
        }
        m_nGroup = pFrom->m_nGroup;
    }
    return CMOAnalyseModules::CopyValues(pSource, nIgnored);
}

void CMOPFL_AnalyseModules::CreateModules(int nFlag)
{
    const CAnalyseBindLookups lookups;
    CMOID modules(AnalyseModuleFirstTypeId, AnalyseModuleLastTypeId - AnalyseModuleFirstTypeId);
    // The old modules go first and unconditionally. Without a file, a person or the configuration
    // set, the list therefore ends up with no modules instead of keeping outdated ones.
    RemoveMatching(&modules, TRUE);

    CMOPFL* pFile = FileOf(this);
    CMOPFL_Person* pPerson = pFile != nullptr ? FirstPersonOf(pFile) : nullptr;
    if (pPerson != nullptr && g_pMPA_PAMsToDeviceSet != nullptr) {
        const ULONGLONG nWindowType = pFile->GetFileListWindowType();
        // A recall file takes the group from its first person, while other files use the number
        // stored by Init.
        const int nGroup = nWindowType == WNDTYPE_PFL_RECALL ? pPerson->GetGroup() : m_nGroup;
        // A set of its own: loading a module reads the shared sets.
        CMPA_PAMsToDeviceSet rows(g_pMPA_PAMsToDeviceSet->m_pDatabase);
        const int nRows = rows.OpenSql(
            "SELECT * FROM [PAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 AND ([GROUP] = 0 OR [GROUP] = ?2) ORDER BY SORT",
            {COleVariant(pFile->GetSubDeviceType().GetString()), COleVariant(static_cast<LONG>(nGroup))});
        for (int i = 0; i < nRows && !rows.IsEOF(); ++i, rows.MoveNext()) {
            // The window type decides which column counts: DisplayActive in a monitor file,
            // Analyse in a recall file. In any other mode rows are taken only when LoadAllAMs is
            // set. A skipped row still advances the set, since MoveNext stands in the loop header.
            const BOOL bWanted = pFile->GetLoadAllAMs() != 0 ||
                                 (nWindowType == WNDTYPE_PFL_MONITOR && rows.m_DisplayActive) ||
                                 (nWindowType == WNDTYPE_PFL_RECALL && rows.m_Analyse);
            if (!bWanted)
                continue;
            CMorvexObj* pNode = CreateObjectByTypeId(CMOPFL_AnalyseModule::TypeId, rows.m_Name);
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pNode);
            if (pModule == nullptr) {
                delete pNode;
                continue;
            }
            CMOII_MAI_Module info(rows.m_ID, rows.m_ComponentType, static_cast<int>(nWindowType & 0xFFFF),
                                  static_cast<int>((nWindowType >> 16) & 0xFFFF));
            pModule->Init(&info);
            if (pModule->LoadFromDeviceRow(-1, pPerson, &rows))
                InsertChild(pModule, -1, TRUE);
            else
                delete pModule;
        }
    }
    if (nFlag != 0)
        SetModified(FALSE, TRUE, FALSE);
}

void CMOPFL_AnalyseModules::ResetDetector()
{
    const CMOPFL* pFile = FileOf(this);
    const ULONGLONG nWindowType = pFile != nullptr ? pFile->GetFileListWindowType() : 0;
    // A recall file whose device analyses from the first sample counts the
    // first period as complete.
    const int nFirstIncomplete =
        nWindowType == WNDTYPE_PFL_RECALL && pFile->GetStartAnalyseWithFirstSample() != 0 ? 0 : 1;
    for (Channel& channel : m_channels) {
        const int nEvaluated = channel.nEvaluated;
        const int nResult = channel.nResult;
        // Assigning a fresh Channel restores every start value, including the tick counter. The
        // evaluated mark and the result are carried over, so a reset in the middle of a sample
        // does not let the same sample be evaluated twice.
        channel = Channel();
        channel.nEvaluated = nEvaluated;
        channel.nResult = nResult;
        channel.nFirstIncomplete = nFirstIncomplete;
        channel.nFirstCut = nFirstIncomplete == 0 ? 1 : 0;
    }
    m_nEndSpacing = 0;
    m_nMiddleSpacing = 0;
    m_dwWarnedChannels = 0;
    // The qualified name is essential: ResetModules is overridden to call ResetDetector, so an
    // unqualified call would recurse without end.
    CMOAnalyseModules::ResetModules();

    if (nWindowType == WNDTYPE_PFL_MONITOR) {
        m_nSampleStep = 1;
    } else if (nWindowType == WNDTYPE_PFL_RECALL) {
        const int nSpeed =
            g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_Speed") : 0;
        // Setting 1 gives a step of 5, setting 2 a step of 10, and any other value or a missing
        // set gives 1. In a file that is neither monitor nor recall the former step stays.
        m_nSampleStep = nSpeed == 1 ? 5 : nSpeed == 2 ? 10 : 1;
    }
}

// Without this call DetectStroke would keep returning the result of an earlier sample, and
// EndsCutPeriode would go on reporting a cut end that has passed.
void CMOPFL_AnalyseModules::BeginSample()
{
    for (Channel& channel : m_channels) {
        channel.nEvaluated = 0;
        channel.nCutEnd = 0;
    }
}

// After a normal reset the ends read 8, 4, 4. After a reset that counts the first period as
// complete they read 4, 4, 4, and the first of them also sets nCutEnd until the next BeginSample.
// Both marks are used up by the first end.
int CMOPFL_AnalyseModules::EndFlag(Channel& channel)
{
    if (channel.nFirstIncomplete != 0) {
        channel.nFirstIncomplete = 0;
        return PERIODE_FIRST_END;
    }
    if (channel.nFirstCut != 0) {
        channel.nFirstCut = 0;
        channel.nCutEnd = 1;
    }
    return PERIODE_END;
}

int CMOPFL_AnalyseModules::DetectStroke(int nChannel, int nType, BOOL bTimeMode, int nPeriod, float x1, int r1,
                                        float x2, int r2, BOOL bForceTick)
{
    if (nChannel < 0 || nChannel >= ChannelCount) {
        // Reported once per channel number and reset, not on every sample.
        const DWORD dwBit = nChannel >= 0 && nChannel < 32 ? (1u << nChannel) : 0x80000000u;
        if ((m_dwWarnedChannels & dwBit) == 0) {
            m_dwWarnedChannels |= dwBit;
            CString strFormat, strMessage, strAction;
            strFormat.LoadString(IDS_PFL_DETECTOR_CHANNEL_RANGE);
            strMessage.Format(strFormat, m_nGroup, nChannel);
            strAction.LoadString(IDS_PFL_DETECTOR_CHANNEL_ACTION);
            MorvexReportError(GetTypeId(), 1002, strMessage, strAction);
        }
        return 0;
    }
    Channel& ch = m_channels[nChannel];
    // Several modules may ask about the same channel within one sample. Evaluating again would
    // advance the counters twice and lose edges, because the previous values have already been
    // replaced.
    if (ch.nEvaluated != 0)
        return ch.nResult;
    ch.nEvaluated = 1;

    // The start value -32767 means that no sample has been seen. Taking the current value as the
    // previous one makes the first sample compare as unchanged, so it cannot produce a false edge.
    if (ch.fPrevValue1 == -32767.0f)
        ch.fPrevValue1 = x1;
    if (ch.fPrevValue2 == -32767.0f)
        ch.fPrevValue2 = x2;
    ch.nResult = 0;

    if (bTimeMode) {
        // With nPeriod 100 the counter gives 32 at 0 and 16 at 100, 200 and so on. A period of
        // zero or less is treated as 1, which avoids a modulo by zero and ticks on each later
        // sample. The bits found by the detection type below are added to this result.
        if (ch.nTickCounter == 0)
            ch.nResult = PERIODE_TIME_FIRST;
        else if (bForceTick || ch.nTickCounter % (nPeriod > 0 ? nPeriod : 1) == 0)
            ch.nResult = PERIODE_TIME_TICK;
        ++ch.nTickCounter;
    }

    if (ch.nPrevRaw1 == -32767)
        ch.nPrevRaw1 = r1;
    // The minimum spacing of types 1 and 2 in analysed samples.
    const double dSpacing = 0.1 / GetSampleSeconds() / m_nSampleStep;
    int nStoredRaw1 = r1;

    switch (nType) {
    case PER_INCREMENT:
        ++m_nEndSpacing;
        ++m_nMiddleSpacing;
        if (x2 != ch.fPrevValue2) {
            // The first input is not taken on this sample, so a simultaneous
            // change of it ends the period on the next one.
            ch.fPrevValue2 = x2;
            ch.nMiddleState = 2;
            if (m_nMiddleSpacing > dSpacing) {
                ch.nResult |= PERIODE_MIDDLE;
                m_nMiddleSpacing = 0;
            }
            return ch.nResult;
        }
        // An end needs a change of the second input since the last change accepted here; state 2
        // records that, and it is also the start state. A change of the first input in state 1
        // falls through and is merely stored. When the spacing is too short the state still drops
        // to 1, so that change is used up without an end.
        if (x1 != ch.fPrevValue1 && ch.nMiddleState == 2) {
            ch.nMiddleState = 1;
            ch.fPrevValue1 = x1;
            if (m_nEndSpacing > dSpacing) {
                ch.nResult |= EndFlag(ch);
                m_nEndSpacing = 0;
            }
            return ch.nResult;
        }
        break;
    case PER_INCREMENT_PAUSE:
        if (x1 == ch.fPrevValue1) {
            ++m_nEndSpacing;
            break;
        }
        ch.fPrevValue1 = x1;
        // The first change after a normal reset ends the incomplete period at once. Later changes
        // count only after a long enough standstill: 60 unchanged samples at step 1, 12 at step 5,
        // 6 at step 10. Every change restarts the count, so quick successive changes belong to one
        // period.
        if (ch.nFirstIncomplete != 0)
            ch.nResult |= EndFlag(ch);
        else if (m_nEndSpacing >= 60 / m_nSampleStep)
            ch.nResult |= EndFlag(ch);
        m_nEndSpacing = 0;
        return ch.nResult;
    case PER_MINMAX:
    case PER_MAXMIN: {
        // PER_MAXMIN is PER_MINMAX with the directions exchanged. With PER_MINMAX the values 1, 2,
        // 3, 2, 1, 2 give an end at the fall from 3 to 2 and a start at the final rise. The first
        // rises start nothing because a reset channel is already inside a period. Equal values are
        // neither rising nor falling.
        const BOOL bFalling = x1 < ch.fPrevValue1;
        const BOOL bRising = x1 > ch.fPrevValue1;
        const BOOL bEnds = nType == PER_MINMAX ? bFalling : bRising;
        const BOOL bStarts = nType == PER_MINMAX ? bRising : bFalling;
        if (bEnds && ch.nInPeriode != 0) {
            ch.nInPeriode = 0;
            ch.fPrevValue1 = x1;
            ch.nMayStart = 1;
            ch.nResult |= EndFlag(ch);
            return ch.nResult;
        }
        if (bStarts && ch.nMayStart != 0) {
            ch.nInPeriode = 1;
            ch.fPrevValue1 = x1;
            ch.nMayStart = 0;
            ch.nResult |= PERIODE_START;
            return ch.nResult;
        }
        break;
    }
    case PER_MAXMIN_RAWSAMP: {
        if (ch.nPrevRaw2 == -32767)
            ch.nPrevRaw2 = r2;
        // The raw value follows the sign of the calibrated one.
        const int r = (x1 < 0 && r1 > 0) || (x1 > 0 && r1 < 0) ? -r1 : r1;
        nStoredRaw1 = r;
        if (ch.nInPeriode != 0) {
            // Follows the lowest raw value and ends the period once the signal has climbed 3 above
            // it, so smaller jitter is ignored. For 100, 98, 99, 101 the minimum is 98 and the end
            // comes at 101.
            if (r < ch.nRunningMin) {
                ch.nRunningMin = r;
            } else if (r >= ch.nRunningMin + 3) {
                ch.nInPeriode = 0;
                ch.nMayStart = 1;
                ch.fPeak = -32768.0f;
                ch.nRunningMax = -32768;
                ch.nPrevRaw1 = r;
                ch.nResult |= EndFlag(ch);
                return ch.nResult;
            }
        } else if (r > ch.nRunningMax) {
            ch.nRunningMax = r;
            if (ch.fPeak < x2)
                ch.fPeak = x2;
        } else if (r <= ch.nRunningMax - 3) {
            if (ch.fPeak < 20.0f) {
                // Too small a push on the second input: not a maximum.
                ch.nRunningMax = -32768;
            } else {
                ch.nInPeriode = 1;
                ch.nMayStart = 0;
                ch.fPeak = -32768.0f;
                ch.nRunningMin = 32768;
                ch.nPrevRaw1 = r;
                ch.nResult |= PERIODE_START;
                return ch.nResult;
            }
        }
        break;
    }
    case PER_LEVEL_INC:
        // A negative raw value arms the channel, and the step from below 2 to 2 or more then ends
        // the period. The values -1, 0, 3 end at 3; a following 1, 3 does nothing until the signal
        // has been negative again. A reset channel starts armed.
        if (r1 < 0)
            ch.nArmed = 1;
        if (ch.nPrevRaw1 < 2 && r1 >= 2 && ch.nArmed != 0) {
            ch.nArmed = 0;
            ch.nInPeriode = 0;
            ch.nMayStart = 1;
            ch.nPrevRaw1 = r1;
            ch.nResult |= EndFlag(ch);
            return ch.nResult;
        }
        break;
    default:
        break;
    }

    // Reached only by the cases that break. A case that returns early must store the previous
    // values it compares itself, or it would see the same edge again on the next sample.
    ch.fPrevValue1 = x1;
    ch.nPrevRaw1 = nStoredRaw1;
    ch.fPrevValue2 = x2;
    ch.nPrevRaw2 = r2;
    return ch.nResult;
}

// Counts over the modules the base class collects; entries of another module class are passed
// over.
int CMOPFL_AnalyseModules::CountRangeModules(int nFlag) const
{
    if (nFlag != 0)
        return 0;
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    CollectAnalyseModules(modules);
    int nCount = 0;
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        const auto* pModule = dynamic_cast<const CMOPFL_AnalyseModule*>(modules[i]);
        if (pModule != nullptr && pModule->m_bRangesComponent)
            ++nCount;
    }
    return nCount;
}
