/*
 * Builds, reloads and saves the signal nodes of a personal file, using the component definitions
 * of the parameters database and the file's own [COMPONENTS] rows. A collection first fixes its
 * sub-device type, then creates one child per definition (live) or per stored row; a later
 * LoadFromRecord runs through the children and fills in their values. The definition set is shared
 * by the whole program: a signal positions it with a query and the base class reads whatever row
 * is current, so no other query on that set may come between the two. Pens are derived from line
 * widths and colours and must be rebuilt after either changes. On save the old rows are deleted
 * before new ones are appended.
 */
#include "session/CMOPFL_Signals.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/generated/PersonalFileSets.h"
#include "model/BroadcastUpdate.h"
#include "session/CMOFile.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "config/properties/ConfigurationGridRows.h"
#include "config/CurrentSubdevice.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Person.h"
#include "session/PFLNodeHelpers.h"

#include <vector>

// Run-time creation by class goes through the default constructor, which is why each class here
// has one beside the protected constructor that takes type and style.
IMPLEMENT_DYNCREATE(CMOPFL_Signal, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoSignal, CMOPFL_Signal)
IMPLEMENT_DYNCREATE(CMOPFL_ReSignal, CMOPFL_Signal)
IMPLEMENT_DYNCREATE(CMOPFL_Signals, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoSignals, CMOPFL_Signals)
IMPLEMENT_DYNCREATE(CMOPFL_ReSignals, CMOPFL_Signals)

namespace {

constexpr COLORREF Black = 0;

// The settings hold an index into the options "x1", "x2".
short LineWidthSetting(LPCTSTR lpszKey)
{
    // Index 1 ("x2") gives width 2. Index 0, an index outside the options and a missing parameters
    // set all give width 1, so a setting never yields the -1 that marks an unused width.
    const int nIndex = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt(lpszKey) : 0;
    return nIndex == 1 ? 2 : 1;
}

CString BoolText(BOOL bValue)
{
    // Any non-zero value is written as "1", so a flag that reads as -1 from the database is still
    // stored as "1".
    return IntToStr(bValue ? 1 : 0, 10);
}

CString ColorText(COLORREF crColor)
{
    // The colour is stored as the decimal COLORREF, whose low byte is red: pure red becomes "255",
    // pure blue "16711680". The top byte of an RGB colour is 0, so the cast to int stays positive.
    return IntToStr(static_cast<int>(crColor), 10);
}

void StepSaveProgress(const CMorvexObj* pNode, const CString& strName)
{
    CString text;
    text.Format("Save Signal %s", strName.GetString());
    StepPFLSaveProgress(pNode, text);
}

// A row copied out of a recordset, so that it outlives the next query. Live collections fill it
// from definitions, where nId is the definition's ID. Stored collections fill it from
// [COMPONENTS], where nId is the file's number and strName stays empty.
struct DefinitionRow {
    int nId;
    CString strType;
    CString strName;
};

CString DeviceTypeOfSubDevice(LPCTSTR lpszSubDeviceType)
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(lpszSubDeviceType)
                                           : CString();
}

// Read whole before anything else moves the shared set.
std::vector<DefinitionRow> ReadLiveDefinitions(LPCTSTR lpszSubDeviceType, int nGroup)
{
    std::vector<DefinitionRow> rows;
    CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet;
    // No set, no matching rows and a database error (-1) all end in an empty list, so callers
    // cannot tell them apart.
    if (pSet == nullptr || OpenLiveComponentDefinitions(*pSet, lpszSubDeviceType, nGroup) <= 0)
        return rows;
    for (; !pSet->IsEOF(); pSet->MoveNext())
        rows.push_back({pSet->m_ID, pSet->m_Type, pSet->m_Name});
    return rows;
}

} // namespace

// --- Shared look-ups -------------------------------------------------------------

CString PFLSubDeviceTypeOf(const CMorvexObj* pNode)
{
    // The person's type comes first. An empty type does not end the search; it falls through to
    // the file and then to the program's current sub-device.
    if (const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(pNode)) {
        if (!pPerson->m_strSubDeviceType.IsEmpty())
            return pPerson->m_strSubDeviceType;
    }
    // The walk starts at the node itself, so a file object passed in directly answers with its own
    // type. A file with an empty type is skipped and the search goes on above it.
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (const auto* pFile = dynamic_cast<const CMOFile*>(p)) {
            if (!pFile->GetSubDeviceType().IsEmpty())
                return pFile->GetSubDeviceType();
        }
    }
    // Last resort, which depends on what the program has selected at the moment of the call.
    // Collections therefore store the answer once in Init instead of asking again.
    if (g_pMPA_SubDevicesSet != nullptr && CurrentSubdeviceId != -1)
        return g_pMPA_SubDevicesSet->GetSubDeviceTypeById(CurrentSubdeviceId);
    return CString();
}

int OpenLiveComponentDefinitions(CMPA_CompsToDeviceSet& set, LPCTSTR lpszSubDeviceType, int nGroup)
{
    // The device type limits the 'SDE_ALL' rows to those of the sub-device's own device. Group 0
    // rows belong to every group: nGroup 2 selects groups 0 and 2, while nGroup 0 selects only
    // group 0.
    return set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND "
                       "(SUBDEVICETYPE = ?2 OR SUBDEVICETYPE = 'SDE_ALL') AND ([GROUP] = 0 OR [GROUP] = ?3) "
                       "ORDER BY ID",
                       {COleVariant(DeviceTypeOfSubDevice(lpszSubDeviceType)), COleVariant(lpszSubDeviceType),
                        COleVariant(static_cast<LONG>(nGroup))});
}

int OpenComponentDefinition(CMPA_CompsToDeviceSet& set, LPCTSTR lpszSubDeviceType, LPCTSTR lpszType)
{
    // The group plays no part here, since the type is the key. If both a sub-device row and an
    // 'SDE_ALL' row match, the one with the lower ID comes first, and callers read only that first
    // row.
    return set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND "
                       "(SUBDEVICETYPE = ?2 OR SUBDEVICETYPE = 'SDE_ALL') AND TYPE = ?3 ORDER BY ID",
                       {COleVariant(DeviceTypeOfSubDevice(lpszSubDeviceType)), COleVariant(lpszSubDeviceType),
                        COleVariant(lpszType)});
}

namespace {

// The definition row the signal was read from. Its device type is part of
// the key: an 'SDE_ALL' row exists once per device type.
int OpenOwnDefinition(const CMOPFL_Signal& signal)
{
    if (g_pMPA_CompsToDeviceSet == nullptr)
        return 0;
    // Uses the exact sub-device type kept from the row, which may itself be 'SDE_ALL', so the
    // general row is found again and not a more specific one. Like the other look-ups on this set,
    // it moves the current row for all users.
    return g_pMPA_CompsToDeviceSet->OpenSql(
        "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND SUBDEVICETYPE = ?2 AND TYPE = ?3 ORDER BY ID",
        {COleVariant(signal.m_strDeviceType), COleVariant(signal.m_strSubDeviceType),
         COleVariant(signal.m_strCDType)});
}

} // namespace

// --- CMOPFL_Signal -----------------------------------------------------------------

CMOPFL_Signal::CMOPFL_Signal() : CMOPFL_Signal(TypeId, 0) {}

CMOPFL_Signal::CMOPFL_Signal(int nTypeId, WORD wStyle) : CMorvexObj(nTypeId, nullptr, wStyle)
{
    SetImages(7, 8);
}

CMOPFL_Signal::~CMOPFL_Signal() = default;

void CMOPFL_Signal::Init(CMOInitInfo* pInfo)
{
    // Only the number and the key are taken here. The other values arrive with LoadFromRecord,
    // which needs the signal to be in its collection to know the sub-device type.
    if (const auto* pRecord = dynamic_cast<const CMOII_PFL_Signal*>(pInfo)) {
        m_nID = pRecord->m_nNumber;
        m_strCDType = pRecord->m_strName;
    }
    CMorvexObj::Init(pInfo);
}

BOOL CMOPFL_Signal::Matches(const CMOID* pId) const
{
    // Another kind of id is left to the base class and is not treated as a mismatch.
    if (const auto* pKey = CMOID::As<CMOID_PFL_Signal>(pId))
        return m_strCDType.CompareNoCase(pKey->m_strName) == 0;
    return CMorvexObj::Matches(pId);
}

ULONGLONG CMOPFL_Signal::GetWindowType() const
{
    // The nearest file list above decides. A signal that is not yet inserted has no parent and
    // gets 0, which makes its pens black until they are rebuilt below a file.
    for (const CMorvexObj* p = GetParent(); p != nullptr; p = p->GetParent()) {
        if (const auto* pFile = dynamic_cast<const CMOPFL*>(p))
            return pFile->GetFileListWindowType();
    }
    return 0;
}

BOOL CMOPFL_Signal::IsVisibleInWindow(ULONGLONG nWindowType, int nSubType) const
{
    if (nSubType != 0)
        return FALSE;
    if (nWindowType == WNDTYPE_PFL_MONITOR)
        return m_bMoVisible;
    if (nWindowType == WNDTYPE_PFL_RECALL)
        return m_bReVisible;
    return FALSE;
}

COLORREF CMOPFL_Signal::GetColorInWindow(ULONGLONG nWindowType, int nSubType) const
{
    if (nSubType != 0)
        return Black;
    if (nWindowType == WNDTYPE_PFL_MONITOR)
        return m_crMoColor;
    if (nWindowType == WNDTYPE_PFL_RECALL)
        return m_crReColor;
    return Black;
}

void CMOPFL_Signal::SetColorInWindow(ULONGLONG nWindowType, int nSubType, COLORREF crColor)
{
    if (nSubType == 0 && nWindowType == WNDTYPE_PFL_MONITOR)
        m_crMoColor = crColor;
    else if (nSubType == 0 && nWindowType == WNDTYPE_PFL_RECALL)
        m_crReColor = crColor;
    // The pens follow the colour of the file's own window type, so setting the recall colour of a
    // signal in a monitor file changes the stored value but leaves the pens looking the same.
    RecreatePens();
}

void CMOPFL_Signal::RecreatePens()
{
    const COLORREF crColor = GetColorInWindow(GetWindowType(), 0);
    for (int i = 0; i < LineWidthCount; ++i) {
        // A width of -1 leaves the existing pen as it is and does not clear it. A caller that can
        // turn a width back to -1 has to reset the pen first, as CopyValues does.
        if (m_LineWidths[i] == -1)
            continue;
        m_Pens[i] = CPFLSignalPen{m_LineWidths[i], crColor};
    }
}

// The full name wins when both name flags are set. With name "Speed" and unit "km/h" the result is
// "Speed [km/h]", or "[km/h]" when neither name is wanted. An empty unit adds no brackets.
void CMOPFL_Signal::FormatCaption(CString& strCaption, BOOL bUseName, BOOL bUseShortName, BOOL bWithUnit) const
{
    strCaption.Empty();
    if (bUseName)
        strCaption.Format("%s", m_strSignalName.GetString());
    else if (bUseShortName)
        strCaption.Format("%s", m_strShortName.GetString());
    if (!bWithUnit || m_strUnit.IsEmpty())
        return;
    CString text;
    if (strCaption.IsEmpty())
        text.Format("[%s]", m_strUnit.GetString());
    else
        text.Format("%s [%s]", strCaption.GetString(), m_strUnit.GetString());
    strCaption = text;
}

// The id decides what pValue points to, and the casts are unchecked, so the caller must pass
// exactly the type listed beside the PFLSIGNAL id. Only the colour id uses bNotify; unit and range
// changes do not mark the signal as modified.
int CMOPFL_Signal::SetProperty(int nId, const void* pValue, BOOL bNotify)
{
    if (pValue == nullptr)
        return 0;
    switch (nId) {
    case PFLSIGNAL_COLOR:
        SetColorInWindow(GetWindowType(), 0, *static_cast<const COLORREF*>(pValue));
        if (bNotify)
            SetModified(TRUE, FALSE, TRUE);
        return 1;
    case PFLSIGNAL_UNIT:
        m_strUnit = *static_cast<const CString*>(pValue);
        return 0;
    case PFLSIGNAL_UNITCOEF:
        m_dUnitCoef = *static_cast<const double*>(pValue);
        return 0;
    // The value passed is the new unit's factor, not a new limit. With the old factor 1.0, the new
    // factor 3.6 and a minimum of 10, the result is 3.6 * 10 / 1.0 = 36. Both limits must be
    // converted before PFLSIGNAL_UNITCOEF is set: afterwards m_dUnitCoef is already 3.6 and the 10
    // would stay 10.
    case PFLSIGNAL_MINVALUE:
        // A factor of 0 would turn the range into infinities; the range stays.
        if (m_dUnitCoef != 0.0)
            m_dMinValue = *static_cast<const double*>(pValue) * m_dMinValue / m_dUnitCoef;
        return 0;
    case PFLSIGNAL_MAXVALUE:
        if (m_dUnitCoef != 0.0)
            m_dMaxValue = *static_cast<const double*>(pValue) * m_dMaxValue / m_dUnitCoef;
        return 0;
    default:
        return 0;
    }
}

BOOL CMOPFL_Signal::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    return SetProperty(nKey, pValue, bNotify);
}

void CMOPFL_Signal::ReadLineWidths()
{
    // Only these three entries are filled. The other four keep the -1 they start with, unless
    // CopyValues brings other widths, and RecreatePens then makes no pen for them.
    m_LineWidths[LineWidthSignals] = LineWidthSetting("Setup_Signals_LineWidth");
    m_LineWidths[LineWidthPolar] = LineWidthSetting("Setup_Polar_LineWidth");
    m_LineWidths[LineWidthXYPlot] = LineWidthSetting("Setup_XYPlot_LineWidth");
}

// Copies one definition row and completes it from the component table. The component type and the
// unit must be stored first, because the component look-up and the unit factor are asked with
// them.
void CMOPFL_Signal::ReadDefinition(const CMPA_CompsToDeviceSet& set)
{
    m_strDeviceType = set.m_DeviceType;
    m_strSubDeviceType = set.m_SubDeviceType;
    m_strComponentType = set.m_ComponentType;
    m_nSensorID = set.m_SensorID;
    m_bGenerated = set.m_Generated;
    m_strSignalName = set.m_Name;
    m_strShortName = set.m_ShortName;
    m_strUnit = set.m_Unit;
    m_dMinValue = set.m_MinValue;
    m_dMaxValue = set.m_MaxValue;
    m_nDisplaySide = set.m_DisplaySide;
    m_nPeriodeSignal = set.m_PeriodeSignal;
    m_strPeriodeSearchType = set.m_PeriodeSearchType;
    m_nGroup = set.m_Group;
    m_nSubGroup = set.m_SubGroup;
    m_bPolarValid = set.m_PolarValid;
    m_bXYplotValid = set.m_XYplotValid;

    // GetComponentId leaves the set on the component's row.
    CMPA_CompsSet* pComps = g_pMPA_CompsSet;
    // A missing component set gives -1 like an unknown component, so the test below also protects
    // the pointer.
    m_nComponentID = pComps != nullptr ? pComps->GetComponentId(m_strComponentType) : -1;
    if (m_nComponentID != -1) {
        m_strTypeName = pComps->m_Name;
        m_nVisualization = pComps->m_Visualization;
        m_bSymetrical = pComps->m_Symetrical;
        m_bOffsetEnabled = pComps->m_OffsetEnabled;
        m_strSaveFormat = pComps->m_SaveFormat;
        m_dUnitCoef = pComps->GetUnitFactor(-1, m_strUnit);
    } else {
        // The component values are reset so that those of an earlier definition do not linger. A
        // factor of 1.0 leaves values unscaled and can be divided by in SetProperty.
        m_strTypeName.Empty();
        m_nVisualization = 0;
        m_bSymetrical = FALSE;
        m_bOffsetEnabled = FALSE;
        m_strSaveFormat.Empty();
        m_dUnitCoef = 1.0;
    }
}

// The common last step of the derived versions: they select the row and set colours first, then
// call this, so that the pens are built from the final colours. nArg matters only to them.
void CMOPFL_Signal::LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify)
{
    // Without a definition the signal keeps what it has.
    if (PFLSetOnRow(g_pMPA_CompsToDeviceSet))
        ReadDefinition(*g_pMPA_CompsToDeviceSet);
    // Widths and pens are renewed even without a definition row, because the line-width settings
    // do not depend on it.
    ReadLineWidths();
    RecreatePens();
    if (bNotify)
        SetModified(bModified, TRUE, TRUE);
}

// After changed settings the signal looks up its own row again, since the shared set may stand
// anywhere by now. Name, group, unit factor and component values are left alone, and without a
// matching row the unit and range stay too.
void CMOPFL_Signal::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                              INT_PTR nValue5)
{
    CMorvexObj::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // The second value is the object the update is about.
    if (nCode != UPD_APPLY_BAR_SETUP || nValue2 != 0)
        return;
    if (OpenOwnDefinition(*this) > 0) {
        const CMPA_CompsToDeviceSet& set = *g_pMPA_CompsToDeviceSet;
        m_strUnit = set.m_Unit;
        m_dMinValue = set.m_MinValue;
        m_dMaxValue = set.m_MaxValue;
        m_nDisplaySide = set.m_DisplaySide;
    }
    ReadLineWidths();
    RecreatePens();
}

CString CMOPFL_Signal::GetOwnerSubDeviceType() const
{
    // The type kept by the collection comes first, so a reload uses the same definitions the
    // children were built from even if another sub-device is selected meanwhile.
    if (const auto* pSignals = dynamic_cast<const CMOPFL_Signals*>(GetParent())) {
        if (!pSignals->GetSubDeviceType().IsEmpty())
            return pSignals->GetSubDeviceType();
    }
    return PFLSubDeviceTypeOf(this);
}

// Copies definition, display state and identity, including m_nID. A source of another class adds
// nothing here and goes straight to the base class.
int CMOPFL_Signal::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* p = dynamic_cast<const CMOPFL_Signal*>(pSource)) {
        m_strCDType = p->m_strCDType;
        m_strDeviceType = p->m_strDeviceType;
        m_strSubDeviceType = p->m_strSubDeviceType;
        m_nID = p->m_nID;
        m_nComponentID = p->m_nComponentID;
        m_strComponentType = p->m_strComponentType;
        m_nSensorID = p->m_nSensorID;
        m_bGenerated = p->m_bGenerated;
        m_strSignalName = p->m_strSignalName;
        m_strShortName = p->m_strShortName;
        m_dUnitCoef = p->m_dUnitCoef;
        m_bMoVisible = p->m_bMoVisible;
        m_crMoColor = p->m_crMoColor;
        m_bReVisible = p->m_bReVisible;
        m_crReColor = p->m_crReColor;
        m_strUnit = p->m_strUnit;
        m_nDisplaySide = p->m_nDisplaySide;
        m_dMinValue = p->m_dMinValue;
        m_dMaxValue = p->m_dMaxValue;
        m_nGroup = p->m_nGroup;
        m_nSubGroup = p->m_nSubGroup;
        m_nPeriodeSignal = p->m_nPeriodeSignal;
        m_strPeriodeSearchType = p->m_strPeriodeSearchType;
        m_strTypeName = p->m_strTypeName;
        m_nVisualization = p->m_nVisualization;
        m_bSymetrical = p->m_bSymetrical;
        m_bOffsetEnabled = p->m_bOffsetEnabled;
        m_strSaveFormat = p->m_strSaveFormat;
        m_bPolarValid = p->m_bPolarValid;
        m_bXYplotValid = p->m_bXYplotValid;
        for (int i = 0; i < LineWidthCount; ++i) {
            m_LineWidths[i] = p->m_LineWidths[i];
            // The pens are cleared and rebuilt, not copied: the source may sit in a monitor file
            // and this signal in a recall file, where a different colour applies. Clearing also
            // removes an old pen whose width is now -1.
            m_Pens[i] = CPFLSignalPen();
        }
        RecreatePens();
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

// Adds the signal's rows after those of the base class. Only the three line widths that have
// settings are shown.
BOOL CMOPFL_Signal::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    const auto number = [pGrid](LPCTSTR lpszName, long long nValue) {
        AddConfigurationNumberRow(pGrid, lpszName, nValue);
    };
    const auto text = [pGrid](LPCTSTR lpszName, const CString& value) {
        AddConfigurationTextRow(pGrid, lpszName, value);
    };
    const auto real = [pGrid](LPCTSTR lpszName, double dValue) { AddConfigurationFloatRow(pGrid, lpszName, dValue); };
    text("Name", m_strSignalName);
    text("ShortName", m_strShortName);
    text("ComponentType", m_strComponentType);
    text("CDType", m_strCDType);
    text("TypeName", m_strTypeName);
    text("Unit", m_strUnit);
    number("ID", m_nID);
    number("ComponentID", m_nComponentID);
    text("DeviceType", m_strDeviceType);
    text("SubDeviceType", m_strSubDeviceType);
    number("SensorID", m_nSensorID);
    number("Generated", m_bGenerated);
    real("UnitCoef", m_dUnitCoef);
    number("LineWidthSignals", m_LineWidths[LineWidthSignals]);
    number("LineWidthPolar", m_LineWidths[LineWidthPolar]);
    number("LineWidthXYPlot", m_LineWidths[LineWidthXYPlot]);
    number("MoVisible", m_bMoVisible);
    number("MoColor", m_crMoColor);
    number("ReVisible", m_bReVisible);
    number("ReColor", m_crReColor);
    number("DisplaySide", m_nDisplaySide);
    real("MinValue", m_dMinValue);
    real("MaxValue", m_dMaxValue);
    number("Group", m_nGroup);
    number("SubGroup", m_nSubGroup);
    number("PeriodeSignal", m_nPeriodeSignal);
    text("PeriodeSearchType", m_strPeriodeSearchType);
    number("Visualization", m_nVisualization);
    number("Symetrical", m_bSymetrical);
    number("OffsetEnabled", m_bOffsetEnabled);
    text("SaveFormat", m_strSaveFormat);
    number("PolarValid", m_bPolarValid);
    number("XYplotValid", m_bXYplotValid);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOPFL_MoSignal ---------------------------------------------------------------

CMOPFL_MoSignal::CMOPFL_MoSignal() : CMOPFL_Signal(TypeId, 0) {}

void CMOPFL_MoSignal::LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify)
{
    CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet;
    // The query has to run for every nArg, because the base class reads the row it leaves current.
    // Testing nArg first would skip it, and the base class would then read another signal's
    // definition.
    if (pSet != nullptr && OpenComponentDefinition(*pSet, GetOwnerSubDeviceType(), m_strCDType) > 0 && nArg == -1) {
        m_bMoVisible = pSet->m_VisibleMonitor;
        m_crMoColor = static_cast<COLORREF>(pSet->m_ColorMonitor);
        m_bReVisible = pSet->m_VisibleRecall;
        m_crReColor = static_cast<COLORREF>(pSet->m_ColorRecall);
    }
    CMOPFL_Signal::LoadFromRecord(nArg, bModified, bNotify);
}

void CMOPFL_MoSignal::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                INT_PTR nValue5)
{
    // The base class has already refreshed unit, range and widths and built pens in the old
    // colour, hence the second RecreatePens below. The recall visibility and colour are not read
    // again.
    CMOPFL_Signal::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode != UPD_APPLY_BAR_SETUP || nValue2 != 0)
        return;
    if (OpenOwnDefinition(*this) > 0) {
        m_bMoVisible = g_pMPA_CompsToDeviceSet->m_VisibleMonitor;
        m_crMoColor = static_cast<COLORREF>(g_pMPA_CompsToDeviceSet->m_ColorMonitor);
        RecreatePens();
    }
}

// --- CMOPFL_ReSignal ---------------------------------------------------------------

CMOPFL_ReSignal::CMOPFL_ReSignal() : CMOPFL_Signal(TypeId, MOSTYLE_COUNTED) {}

void CMOPFL_ReSignal::LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify)
{
    CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet;
    // Runs for every nArg so that the base call at the end finds this signal's row. Without a
    // definition the stored key is used for the file query.
    const BOOL bDefined = pSet != nullptr && OpenComponentDefinition(*pSet, GetOwnerSubDeviceType(), m_strCDType) > 0;
    if (nArg == -1) {
        const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
        CPFL_ComponentsSet* pComponents = pPerson != nullptr ? pPerson->GetComponentsSet() : nullptr;
        const CString strType = bDefined ? pSet->m_Type : m_strCDType;
        // Number and type must both match. If no row does, for instance because the person has no
        // components set, visibility and colour keep their present values.
        if (pComponents != nullptr &&
            pComponents->OpenSql("SELECT * FROM [COMPONENTS] WHERE ID = ?1 AND TYPE = ?2",
                                 {COleVariant(static_cast<LONG>(m_nID)), COleVariant(strType)}) > 0) {
            m_bReVisible = pComponents->m_Visible;
            m_crReColor = static_cast<COLORREF>(pComponents->m_Color);
        }
    }
    // The components query does not move the definition set.
    CMOPFL_Signal::LoadFromRecord(nArg, bModified, bNotify);
}

// Appends without looking for an existing row, so the collection must have deleted the old rows
// first; otherwise each save would add another copy.
int CMOPFL_ReSignal::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    StepSaveProgress(this, m_strSignalName);
    const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    if (CPFL_ComponentsSet* pSet = pPerson != nullptr ? pPerson->GetComponentsSet() : nullptr) {
        pSet->AddNew();
        // The number read from the file is written back unchanged, so gaps survive: signals 1 and
        // 3 stay 1 and 3, and LoadFromRecord can find them by ID and type again.
        pSet->SetFieldIfExists("ID", IntToStr(m_nID, 10), FALSE);
        pSet->SetFieldIfExists("Type", m_strCDType, FALSE);
        pSet->SetFieldIfExists("Color", ColorText(m_crReColor), FALSE);
        pSet->SetFieldIfExists("Visible", BoolText(m_bReVisible), FALSE);
        pSet->Update();
    }
    return CMorvexObj::Save();
}

// --- CMOPFL_Signals ----------------------------------------------------------------

CMOPFL_Signals::CMOPFL_Signals() : CMOPFL_Signals(TypeId, 0) {}

CMOPFL_Signals::CMOPFL_Signals(int nTypeId, WORD wStyle) : CMOPFL_GroupList(nTypeId, nullptr, wStyle)
{
    SetImages(19, 20);
}

void CMOPFL_Signals::Init(CMOInitInfo* pInfo)
{
    // The type is looked up through the parents, so the collection should already hang below its
    // file. Without a parent the search can end at the program's current sub-device.
    m_strSubDeviceType = PFLSubDeviceTypeOf(this);
    CMOPFL_GroupList::Init(pInfo);
}

void CMOPFL_Signals::Load(int nFlags)
{
    LoadFromRecord(nFlags, FALSE, TRUE);
}

void CMOPFL_Signals::LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CMorvexObj* pChild = ChildAt(i);
        // Monitor and recall signals both pass this test, since they inherit the TypeId of their
        // base class. The virtual call below then picks the right loading for each.
        if (pChild->GetTypeId() != CMOPFL_Signal::TypeId)
            continue;
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pChild))
            pSignal->LoadFromRecord(nArg, bModified, bNotify);
    }
    // Comes after the children, so the collection's own state is set last.
    if (bNotify)
        SetModified(bModified, TRUE, TRUE);
}

void CMOPFL_Signals::Refresh(int nArg, BOOL bModified, BOOL bNotify)
{
    LoadFromRecord(nArg, bModified, bNotify);
    CMorvexObj::Refresh(nArg, bModified, bNotify);
}

int CMOPFL_Signals::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    return SaveRows();
}

// Shared by both kinds of collection. Stored signals append their rows in their own Save after the
// delete; live signals have no such Save, so CMOPFL_MoSignals writes the rows itself.
int CMOPFL_Signals::SaveRows()
{
    // Without an open file there is no save transaction to delete in.
    const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    CDaoDatabase* pDatabase = pPerson != nullptr ? pPerson->GetDatabase() : nullptr;
    if (pDatabase == nullptr || !pDatabase->IsOpen())
        return CMorvexObj::Save();
    CPFL_ComponentsSet* pSet = pPerson->GetComponentsSet();
    // Without the set nothing is deleted, yet the children save in one transaction.
    if (pSet == nullptr)
        return SaveReplacingRows(*pDatabase, {}, {});
    // The delete has no condition: it empties the whole table, not just the rows of the present
    // children. Every row that is to remain must be written again afterwards.
    return SaveReplacingRows(*pDatabase, {pSet}, {"DELETE FROM [COMPONENTS]"});
}

int CMOPFL_Signals::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* p = dynamic_cast<const CMOPFL_Signals*>(pSource))
        m_strSubDeviceType = p->m_strSubDeviceType;
    return CMOPFL_GroupList::CopyValues(pSource, nIgnored);
}

// Compares without regard to case, like Matches. If a key occurs twice, the first child wins.
CMOPFL_Signal* CMOPFL_Signals::FindSignal(LPCTSTR lpszCDType) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pSignal = dynamic_cast<CMOPFL_Signal*>(ChildAt(i));
        if (pSignal != nullptr && pSignal->m_strCDType.CompareNoCase(lpszCDType) == 0)
            return pSignal;
    }
    return nullptr;
}

// --- CMOPFL_MoSignals --------------------------------------------------------------

CMOPFL_MoSignals::CMOPFL_MoSignals() : CMOPFL_Signals(TypeId, MOSTYLE_COUNTED) {}

void CMOPFL_MoSignals::Init(CMOInitInfo* pInfo)
{
    // Must come first: it fixes the sub-device type that the definitions are read for.
    CMOPFL_Signals::Init(pInfo);
    // The rows are a copy, so creating and inserting signals may move the shared set without
    // disturbing the loop.
    for (const DefinitionRow& row : ReadLiveDefinitions(m_strSubDeviceType, m_nGroup)) {
        auto* pSignal = new CMOPFL_MoSignal;
        pSignal->SetName(row.strName);
        CMOII_PFL_Signal info(row.nId, row.strType);
        pSignal->Init(&info);
        InsertChild(pSignal, -1, TRUE);
    }
}

int CMOPFL_MoSignals::Save()
{
    // Checked before the transaction starts, so a collection of group 0 leaves the rows already in
    // the file untouched.
    if ((m_wStyle & MOSTYLE_NOSAVE) || m_nGroup == 0)
        return 0;
    CPFL_SaveTransaction transaction(this);
    // Has to run before the rows are appended below, because it empties the table they go into.
    const int nResult = SaveRows();
    StepSaveProgress(this, GetName());

    const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    CPFL_ComponentsSet* pSet = pPerson != nullptr ? pPerson->GetComponentsSet() : nullptr;
    if (pSet != nullptr) {
        // Read again with the kept sub-device type and group, so the numbering rests on the
        // definitions in the database at the time of saving.
        const std::vector<DefinitionRow> rows = ReadLiveDefinitions(m_strSubDeviceType, m_nGroup);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A signal the user removed leaves its number unused.
            const CMOPFL_Signal* pSignal = FindSignal(rows[i].strType);
            if (pSignal == nullptr)
                continue;
            pSet->AddNew();
            // The number is the position in the definition list, not the signal's m_nID. With
            // definitions A, B and C and B removed by the user, A is saved as 1 and C as 3.
            pSet->SetFieldIfExists("ID", IntToStr(static_cast<int>(i) + 1, 10), FALSE);
            pSet->SetFieldIfExists("Type", pSignal->m_strCDType, FALSE);
            // Recall colour and visibility are stored, not the monitor ones, because a stored
            // signal reads this row into its recall values.
            pSet->SetFieldIfExists("Color", ColorText(pSignal->m_crReColor), FALSE);
            pSet->SetFieldIfExists("Visible", BoolText(pSignal->m_bReVisible), FALSE);
            pSet->Update();
        }
    }
    // Reached only after the delete and all appended rows; an exception on the way skips it.
    transaction.Commit();
    return nResult;
}

// --- CMOPFL_ReSignals --------------------------------------------------------------

CMOPFL_ReSignals::CMOPFL_ReSignals() : CMOPFL_Signals(TypeId, 0) {}

void CMOPFL_ReSignals::Init(CMOInitInfo* pInfo)
{
    CMOPFL_Signals::Init(pInfo);
    const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    CPFL_ComponentsSet* pComponents = pPerson != nullptr ? pPerson->GetComponentsSet() : nullptr;
    if (pComponents == nullptr || pComponents->OpenSql("SELECT * FROM [COMPONENTS] ORDER BY ID") <= 0)
        return;
    // All file rows are collected before any signal is made, so the components set is no longer
    // being stepped through while children are added.
    std::vector<DefinitionRow> rows;
    for (; !pComponents->IsEOF(); pComponents->MoveNext())
        rows.push_back({static_cast<int>(pComponents->m_ID), pComponents->m_Type, CString()});

    CMPA_CompsToDeviceSet* pDefinitions = g_pMPA_CompsToDeviceSet;
    for (DefinitionRow& row : rows) {
        // A component the device no longer defines keeps the file's key as its name.
        CString strName = row.strType;
        // Each pass queries the shared definition set again, so name and type are copied at once.
        // When a definition is found, its spelling of the key replaces the file's; the number
        // always stays the file's.
        if (pDefinitions != nullptr && OpenComponentDefinition(*pDefinitions, m_strSubDeviceType, row.strType) > 0) {
            strName = pDefinitions->m_Name;
            row.strType = pDefinitions->m_Type;
        }
        auto* pSignal = new CMOPFL_ReSignal;
        pSignal->SetName(strName);
        CMOII_PFL_Signal info(row.nId, row.strType);
        pSignal->Init(&info);
        InsertChild(pSignal, -1, TRUE);
    }
}
