/*
 * Builds the table of control themes and turns a control's event into the message that a dashboard
 * passes to its controls. Init makes the theme objects from ThemeTable by type id and enters them
 * in m_themes, where GetTheme finds them by theme id. A theme's TranslateEvent picks a branch by
 * event number and lets the shared helpers fill the message, while AcceptsSender checks a sender's
 * theme id against the theme's own list. The themes keep nothing of an event: row, column and
 * hover come from the event source, and a toggle is written to the control's grid settings. An
 * event that a theme does not handle leaves the message as the caller filled it.
 */
#include "config/dashboards/CMOMVX_ControlThemes.h"

#include "config/dashboards/CMCS_Grid.h"
#include "config/dashboards/CMOControlEventSource.h"
#include "config/dashboards/CMONotifyModule.h"
#include "config/properties/ConfigurationGridRows.h"
#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"

#include <algorithm>
#include <cstdlib>

// The holder can be created through its runtime class. The theme base supports type checks only,
// as each concrete theme brings its own type id.
IMPLEMENT_DYNCREATE(CMOMVX_ControlThemes, CMorvexObj)
IMPLEMENT_DYNAMIC(CMOMVX_ControlTheme, CMorvexObj)

CMOMVX_ControlThemes* g_pMOMVX_ControlThemes = nullptr;

namespace {

// A row holds theme id, type id and modules type: {12, 1174, 2} is theme 12, made from type id
// 1174, with modules type 2. The type ids run from 1162 to 1208 without a gap, but the theme ids
// do not, so neither can be computed from the other. Init inserts the themes in this order.
const MVX_CONTROLTHEME_ROW ThemeTable[] = {
    {0, 1162, 0},   {1, 1163, 1},   {2, 1164, 1},   {3, 1165, 1},   {4, 1166, 2},   {5, 1167, 2},
    {6, 1168, 2},   {7, 1169, 0},   {8, 1170, 0},   {9, 1171, 0},   {10, 1172, 0},  {11, 1173, 0},
    {12, 1174, 2},  {13, 1175, 2},  {14, 1176, 2},  {50, 1177, 1},  {51, 1178, 1},  {52, 1179, 1},
    {53, 1180, 2},  {54, 1181, 2},  {55, 1182, 2},  {56, 1183, 2},  {59, 1184, 0},  {60, 1185, 0},
    {251, 1186, 1}, {250, 1187, 2}, {300, 1188, 2}, {301, 1189, 2}, {100, 1190, 0}, {105, 1191, 0},
    {101, 1192, 0}, {102, 1193, 0}, {103, 1194, 0}, {112, 1195, 0}, {104, 1196, 0}, {106, 1197, 0},
    {107, 1198, 0}, {108, 1199, 0}, {109, 1200, 0}, {110, 1201, 0}, {111, 1202, 0}, {200, 1203, 0},
    {201, 1204, 0}, {202, 1205, 0}, {203, 1206, 0}, {204, 1207, 0}, {205, 1208, 0},
};

// The senders each family of themes listens to.
constexpr int PerAmRevolutionsSenders[] = {1, 2, 3, 4, 12, 50, 51, 53, 54, 251, 250, 300, 301};
// The numbers are theme ids, the first column of ThemeTable, not type ids. The themes receive
// these arrays as spans, which own nothing, so the arrays must live as long as the themes do. This
// list serves themes 2 and 3.
constexpr int PerAmZonesSenders[] = {1, 2, 3, 12, 251};
constexpr int PerSmTrainingsSenders[] = {4, 5, 6, 14, 54};
// Shared by themes 5 and 6.
constexpr int PerSmZonesSenders[] = {4, 5, 6};
constexpr int PerTotalSummarySenders[] = {4};
// Shared by themes 50, 51 and 251, so a change here changes what all three listen to.
constexpr int GrpAmSenders[] = {50, 51, 52, 53, 54, 251, 250, 300, 301, 12};
constexpr int GrpAmXYSenders[] = {50, 51, 52, 12};
// Shared by the five themes 53, 54, 250, 300 and 301.
constexpr int GrpSmSenders[] = {50, 51, 53, 54, 55, 56, 251, 250, 300, 301, 4, 5, 6};
constexpr int GrpSmZonesSenders[] = {53, 54, 55, 56, 251, 250, 300, 301};
// A race theme listens only to controls of its own theme; the replay list below does the same for
// theme 60.
constexpr int GrpRaceSenders[] = {59};
constexpr int GrpRaceReplaySenders[] = {60};

// Message codes.
constexpr int CodeToggled = 101;
// Sent by both Row and Hover. In the first case nIndex is a grid row and the texts are left alone;
// in the second it is the index of the hovered point and the texts name a module.
constexpr int CodeRowOrPoint = 102;
constexpr int CodeModule = 104;
constexpr int CodeSessionCell = 106;
constexpr int CodeTrainingCell = 107;
constexpr int CodePickedModule = 110;
constexpr int CodeItem = 111;
constexpr int CodeItemOther = 112;
constexpr int CodeComparedPerson = 113;
constexpr int CodeItemCommand = 117;   // events 60 to 69 give 117 to 126

// Event numbers the grid themes share: cell clicks (32, 34, 40, 42) and
// column header clicks (36, 38), the second row event (39), the chart's
// entry of a statistics module (52), the item's other event (53) and the
// picked module (16).
constexpr int EventPickedModule = 16;
constexpr int EventRowAgain = 39;
constexpr int EventStatisticsEntry = 52;
constexpr int EventItemOther = 53;
constexpr int EventFirstItemCommand = 60;
constexpr int EventLastItemCommand = 69;

// Written to nValueKind by the cell events. The other messages keep the kind the sender put there.
constexpr int ValueKindTraining = 9;
constexpr int ValueKindTotal = 12;

// The revolutions themes and CompareEvent test 32 and 34 by themselves, so 40 and 42 do nothing
// there. Adding a number here does not reach them.
BOOL IsCellEvent(int nEvent)
{
    return nEvent == 32 || nEvent == 34 || nEvent == 40 || nEvent == 42;
}

BOOL IsColumnEvent(int nEvent)
{
    return nEvent == 36 || nEvent == 38;
}

// Persons, sessions and training statistics modules by their type ids.
BOOL HasTypeIn(const CMorvexObj* pObject, int nFirst, int nRange)
{
    // A null object gives FALSE, so callers may pass a cell or row object without testing it
    // first.
    return pObject != nullptr && CMOID(nFirst, nRange).ContainsTypeId(pObject->GetTypeId());
}

constexpr int FirstPersonType = 3450, PersonTypeRange = 39;
constexpr int FirstSessionType = 3650, SessionTypeRange = 49;
constexpr int TrainingStatisticsType = 3402;

// Null in gives null out, so a row without an object yields a message without a person.
CMorvexObj* PersonAbove(const CMorvexObj* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    const CMOID persons(FirstPersonType, PersonTypeRange);
    return pObject->FindAncestor(&persons);
}

// Event arguments arrive as void*, and a static_cast from void* is valid only if the pointer was a
// CMorvexObj* when it was converted. A caller that holds another base of the object must convert
// to CMorvexObj* first. The dynamic_cast then yields null both for a null pointer and for an
// object that is no notify module.
const CMONotifyModule* ModuleOf(const void* pObject)
{
    return dynamic_cast<const CMONotifyModule*>(static_cast<const CMorvexObj*>(pObject));
}

// The statistics type paired with an analysis key on the current sub-device.
CString StatisticsTypeOf(const CString& key)
{
    // Without the set, or with an empty key, there is nothing to look up and the text is empty.
    if (g_pMPA_AAMsToDeviceSet == nullptr || key.IsEmpty())
        return CString();
    return g_pMPA_AAMsToDeviceSet->GetSMType(CurrentSubdeviceTypeKey, key);
}

// Key, name and short name; three empty texts without a module.
void SetModuleTexts(CMODashboardMessage& message, const CMorvexObj* pObject)
{
    // The three texts are overwritten in every case, so a missing module clears whatever the
    // sender had put there.
    const CMONotifyModule* pModule = ModuleOf(pObject);
    message.strText1 = pModule != nullptr ? pModule->GetNotifyKey() : CString();
    message.strText2 = pModule != nullptr ? pModule->GetNotifyName() : CString();
    message.strText3 = pModule != nullptr ? pModule->GetNotifyShortName() : CString();
}

// Key, name and the statistics type of the key.
void SetModuleKeyAndStatisticsType(CMODashboardMessage& message, const CMorvexObj* pObject)
{
    const CMONotifyModule* pModule = ModuleOf(pObject);
    // The key has to be set first, because the statistics type is looked up from strText1. Without
    // a module the key is empty, and so is the third text.
    message.strText1 = pModule != nullptr ? pModule->GetNotifyKey() : CString();
    message.strText2 = pModule != nullptr ? pModule->GetNotifyName() : CString();
    message.strText3 = StatisticsTypeOf(message.strText1);
}

// The event source answers -1 when it has no current row; the test keeps that value out of the
// lookup.
CMorvexObj* CurrentRowObject(const CMOControlEventSource& control)
{
    const int nRow = control.GetCurrentRow();
    return nRow >= 0 ? control.GetRowObject(nRow) : nullptr;
}

// Column 0 is looked up like any other. Callers that must leave out the first column, ModuleColumn
// and SessionCell, test for it themselves.
CMorvexObj* CurrentColumnObject(const CMOControlEventSource& control)
{
    const int nColumn = control.GetCurrentColumn();
    return nColumn >= 0 ? control.GetColumnObject(nColumn) : nullptr;
}

// A cell needs both a row and a column; if either is -1 the result is null.
CMorvexObj* CurrentCellObject(const CMOControlEventSource& control)
{
    const int nRow = control.GetCurrentRow();
    const int nColumn = control.GetCurrentColumn();
    return nRow >= 0 && nColumn >= 0 ? control.GetCellObject(nRow, nColumn) : nullptr;
}

// Marks the message as translated. Only the code and the sender's theme are set, so a helper has
// to fill each further field its code needs, and the rest keep the caller's values.
void Begin(const CMOControlEventSource& control, CMODashboardMessage& message, int nCode)
{
    message.nCode = nCode;
    message.nSenderTheme = control.GetEventThemeId();
}

// --- The parts the themes share ---------------------------------------------------

void Toggle(const CMOControlEventSource& control, CMODashboardMessage& message)
{
    Begin(control, message, CodeToggled);
    // The flag is flipped in the control's own settings, although the control is passed as const:
    // 1 becomes 0, and 0 becomes 1. Translating the same toggle twice therefore restores the old
    // state. If the settings are null or not those of a grid, the message is still filled and
    // nothing is flipped.
    if (auto* pGrid = dynamic_cast<CMCS_Grid*>(control.GetEventSettings()))
        pGrid->m_bDetail = pGrid->m_bDetail != 0 ? 0 : 1;
}

void Row(const CMOControlEventSource& control, CMODashboardMessage& message)
{
    Begin(control, message, CodeRowOrPoint);
    // This is -1 when the control has no current row.
    message.nIndex = control.GetCurrentRow();
}

// With bHoveredFirst the module under the pointer is named, and the first series' module stands in
// when there is none. Without it the first series' module is named even if another one is hovered.
// The index is that of the hovered point either way.
void Hover(const CMOControlEventSource& control, CMODashboardMessage& message, BOOL bHoveredFirst)
{
    Begin(control, message, CodeRowOrPoint);
    CMorvexObj* pModule = bHoveredFirst ? control.GetHoveredModule() : nullptr;
    if (pModule == nullptr)
        pModule = control.GetFirstSeriesModule();
    SetModuleTexts(message, pModule);
    message.nIndex = control.GetHoverIndex();
}

// The caller chooses the index: the themes of one person pass the current row, the group
// revolutions theme passes -1.
void Column(const CMOControlEventSource& control, CMODashboardMessage& message, int nIndex)
{
    Begin(control, message, CodeModule);
    SetModuleTexts(message, CurrentColumnObject(control));
    message.nIndex = nIndex;
}

// Adds the sending item and its record id to the message. A control without an item gives the id
// -1.
void FromItem(const CMOControlEventSource& control, CMODashboardMessage& message, int nCode)
{
    Begin(control, message, nCode);
    message.pSourceItem = control.GetEventItem();
    message.nItemId = control.GetEventItemId();
}

void ItemEvent(const CMOControlEventSource& control, CMODashboardMessage& message, int nCode)
{
    FromItem(control, message, nCode);
    // The object is the sending item itself, so FromItem must have set pSourceItem before this
    // line.
    message.pObject = message.pSourceItem;
}

// Events 17 and 53.
BOOL ItemEvents(int nEvent, const CMOControlEventSource& control, CMODashboardMessage& message)
{
    // TRUE tells the caller that the message is filled and the event is done; on FALSE the message
    // is untouched and the theme goes on to its own events.
    if (nEvent == CTRL_EVENT_ITEM)
        ItemEvent(control, message, CodeItem);
    else if (nEvent == EventItemOther)
        ItemEvent(control, message, CodeItemOther);
    else
        return FALSE;
    return TRUE;
}

// A header click on a module column (the first column holds no module).
void ModuleColumn(const CMOControlEventSource& control, CMODashboardMessage& message)
{
    // Leaving before Begin keeps the message as it was for a click on column 0 or with no current
    // column (-1).
    if (control.GetCurrentColumn() <= 0)
        return;
    Begin(control, message, CodeModule);
    SetModuleKeyAndStatisticsType(message, CurrentColumnObject(control));
    // A header click belongs to no row, so an index set by the sender is cleared.
    message.nIndex = -1;
}

// A cell click on a row that shows a person's session or training: the
// person and the module of the column.
void SessionCell(const CMOControlEventSource& control, CMODashboardMessage& message, const CMorvexObj* pRowObject)
{
    Begin(control, message, CodeSessionCell);
    message.nValueKind = ValueKindTraining;
    // The person is searched for upwards from the session or training that the row shows.
    message.pPerson = PersonAbove(pRowObject);
    // In the first column only the person is named, and the texts keep what the sender put there.
    if (control.GetCurrentColumn() > 0)
        SetModuleKeyAndStatisticsType(message, CurrentColumnObject(control));
}

// The group tables of statistics: a cell of a row that shows a session
// names its person and the column's module; in the table of training
// statistics, rows of sessions only, and a cell of a training statistics
// module elsewhere names that module.
void GroupStatisticsEvent(int nEvent, const CMOControlEventSource& control, CMODashboardMessage& message,
                          BOOL bTrainingStatistics)
{
    if (nEvent == CTRL_EVENT_TOGGLE) {
        Toggle(control, message);
    } else if (IsCellEvent(nEvent)) {
        // The row decides first, and the cell is consulted only when the row does not qualify. If
        // neither does, the message stays as it was.
        const CMorvexObj* pRow = CurrentRowObject(control);
        CMorvexObj* pCell = CurrentCellObject(control);
        // Outside the training statistics table a row with any object will do; inside it, the
        // object must be a session.
        if (pRow != nullptr && (!bTrainingStatistics || HasTypeIn(pRow, FirstSessionType, SessionTypeRange))) {
            SessionCell(control, message, pRow);
        } else if (bTrainingStatistics && HasTypeIn(pCell, TrainingStatisticsType, 0)) {
            // This row is no session, so the person is searched for from the module in the cell
            // instead of from the row.
            Begin(control, message, CodeModule);
            message.nValueKind = ValueKindTotal;
            SetModuleTexts(message, pCell);
            message.pPerson = PersonAbove(pCell);
            // The index is a fixed 0 here, not the current row.
            message.nIndex = 0;
        }
    } else if (IsColumnEvent(nEvent)) {
        ModuleColumn(control, message);
    }
}

// Every event with its own number as the code.
void PassEvent(int nEvent, int nSender, CMODashboardMessage& message)
{
    // The control is not consulted, so the themes that pass events on also work with a null event
    // source.
    message.nCode = nEvent;
    message.nSenderTheme = nSender;
}

// The person-history buttons: the event's two arguments as plain values.
void HistoryEvent(int nCode, int nSender, void* pEventObject, int nIndex, CMODashboardMessage& message)
{
    message.nCode = nCode;
    message.nSenderTheme = nSender;
    // The pointer travels as a plain integer, without type or ownership; whoever reads nValue1 has
    // to know what it points to.
    message.nValue1 = reinterpret_cast<INT_PTR>(pEventObject);
    message.nValue2 = nIndex;
}

// The compare grids of statistics: a cell click on a person, or a module
// header click.
void CompareEvent(int nEvent, const CMOControlEventSource& control, CMODashboardMessage& message)
{
    if (nEvent == CTRL_EVENT_TOGGLE) {
        Toggle(control, message);
    } else if (nEvent == 32 || nEvent == 34) {
        CMorvexObj* pCell = CurrentCellObject(control);
        // A cell without an object, or with one that is no person, sends nothing.
        if (HasTypeIn(pCell, FirstPersonType, PersonTypeRange)) {
            Begin(control, message, CodeComparedPerson);
            message.pObject = pCell;
        }
    } else if (IsColumnEvent(nEvent)) {
        ModuleColumn(control, message);
    }
}

} // namespace

// --- CMOMVX_ControlTheme ---------------------------------------------------------

CMOMVX_ControlTheme::CMOMVX_ControlTheme(int nTypeId, std::span<const int> acceptedSenders, BOOL bKeepsEventData)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
    , m_acceptedSenders(acceptedSenders)
    , m_bKeepsEventData(bKeepsEventData)
{
    SetImages(80, 81);
}

// Entries are compared by pointer, so a theme that was never entered in the table removes nothing,
// even if it has the same theme id as one that was.
CMOMVX_ControlTheme::~CMOMVX_ControlTheme()
{
    // GetTheme never hands out a theme that is gone.
    if (g_pMOMVX_ControlThemes != nullptr)
        std::erase_if(g_pMOMVX_ControlThemes->m_themes, [this](const auto& entry) { return entry.second == this; });
}

// Lets a search through the object tree find a theme by its theme id, as GetModulesType does. A
// key of another class, or one with another theme id, is left to the base class.
BOOL CMOMVX_ControlTheme::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MVX_ControlTheme>(pId)) {
        if (pKey->m_nTheme == m_nTheme)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

// The base class adds its rows first, and its result is not used.
BOOL CMOMVX_ControlTheme::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "Theme", m_nTheme);
    AddConfigurationNumberRow(pGrid, "ModulesType", m_nModulesType);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// A source that is no theme copies the base values only. The accepted senders and the keep flag
// are not copied, since they are set by the constructor of each class.
int CMOMVX_ControlTheme::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pTheme = dynamic_cast<const CMOMVX_ControlTheme*>(pSource)) {
        m_nTheme = pTheme->m_nTheme;
        m_nModulesType = pTheme->m_nModulesType;
    }
    return nResult;
}

// The row's type id is not taken over, because the constructor has already set it.
void CMOMVX_ControlTheme::LoadFromRecord(const MVX_CONTROLTHEME_ROW& row)
{
    m_nTheme = row.nTheme;
    m_nModulesType = row.nModulesType;
}

// A theme with an empty list accepts nobody. The relation need not hold both ways: theme 2 accepts
// sender 12, while theme 12 is built without a list.
BOOL CMOMVX_ControlTheme::AcceptsSender(int nSenderThemeId) const
{
    return std::find(m_acceptedSenders.begin(), m_acceptedSenders.end(), nSenderThemeId) != m_acceptedSenders.end();
}

// A null sender is refused.
BOOL CMOMVX_ControlTheme::AcceptsSenderOf(const CMOMVX_ControlTheme* pSender) const
{
    return pSender != nullptr && AcceptsSender(pSender->m_nTheme);
}

int CMOMVX_ControlTheme::FreeEventData(int, void** ppBlock)
{
    // The block must come from malloc, as it is released with free. The caller's pointer is set to
    // null afterwards, so a second call frees nothing. Themes built with TRUE as their last
    // argument leave both the block and the pointer alone.
    if (!m_bKeepsEventData && ppBlock != nullptr) {
        std::free(*ppBlock);
        *ppBlock = nullptr;
    }
    return 0;
}

// Serves the themes without a translation of their own. TRUE does not mean that the message was
// filled: it is returned here with the message unchanged.
BOOL CMOMVX_ControlTheme::TranslateEvent(int, const CMOControlEventSource*, void*, int, CMODashboardMessage&)
{
    return TRUE;
}

// --- The table's classes ----------------------------------------------------------

#define MORVEX_IMPLEMENT_CONTROL_THEME(name, typeId, ...)                                                          \
    IMPLEMENT_DYNCREATE(name, CMOMVX_ControlTheme)                                                                 \
    name::name()                                                                                                   \
        : CMOMVX_ControlTheme(typeId __VA_OPT__(, ) __VA_ARGS__)                                                   \
    {                                                                                                              \
    }
// __VA_OPT__ adds the comma only when arguments follow the type id. CMOMVX_ControlTheme_None thus
// passes 1162 alone, while CMOMVX_ControlTheme_PER_AM_Revolutions also passes its senders and TRUE
// to keep its event data. Each type id here matches one in ThemeTable, and a new theme needs an
// entry in both places.
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_None, 1162)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_AM_Revolutions, 1163, PerAmRevolutionsSenders, TRUE)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_AM_Zones, 1164, PerAmZonesSenders, TRUE)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_AM_XY, 1165, PerAmZonesSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_SM_Trainings, 1166, PerSmTrainingsSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_SM_Zones, 1167, PerSmZonesSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_SM_XY, 1168, PerSmZonesSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_Name, 1169)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_Sessions, 1170)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_NameAndTtrainingDate, 1171)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_NameAndHistoryInterval, 1172)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_BasicData, 1173)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_TrainingSummary, 1174)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_TrainingSummaryExt, 1175)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PER_TotalSummary, 1176, PerTotalSummarySenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_AM_Revolutions, 1177, GrpAmSenders, TRUE)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_AM_Zones, 1178, GrpAmSenders, TRUE)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_AM_XY, 1179, GrpAmXYSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_Training, 1180, GrpSmSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_TSM_Training, 1181, GrpSmSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_Zones, 1182, GrpSmZonesSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_SM_XY, 1183, GrpSmZonesSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_Race, 1184, GrpRaceSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GRP_Race_Replay, 1185, GrpRaceReplaySenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PCM_AM_Zones, 1186, GrpAmSenders, TRUE)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_PCM_SM, 1187, GrpSmSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GCM_SM, 1188, GrpSmSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GCM_SM_TSM, 1189, GrpSmSenders)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SessionSummary, 1190)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_TrainingDate, 1191)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_Summary, 1192)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SummaryOfYourTraining, 1193)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SummaryOfGroupTraining_Recall, 1194)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_SummaryOfGroupTraining_Monitor, 1195)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_Info, 1196)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareSignals, 1197)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareZones, 1198)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareSummary, 1199)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_CompareHistory, 1200)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_PersonCompareSignals, 1201)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_TIT_PersonCompareZones, 1202)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsList, 1203)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GEN_DlgHeader, 1204)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GEN_SesionsList, 1205)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsHistory_Selection, 1206)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftLeft, 1207)
MORVEX_IMPLEMENT_CONTROL_THEME(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftRight, 1208)
#undef MORVEX_IMPLEMENT_CONTROL_THEME

// --- Their events -------------------------------------------------------------------

// The general themes pass every event on with its own number as the code;
// the person-history buttons with their two arguments.
#define MORVEX_PASSING_THEME_EVENTS(name, sender)                                                                  \
    BOOL name::TranslateEvent(int nEvent, const CMOControlEventSource*, void*, int, CMODashboardMessage& message)  \
    {                                                                                                              \
        PassEvent(nEvent, sender, message);                                                                        \
        return TRUE;                                                                                               \
    }
MORVEX_PASSING_THEME_EVENTS(CMOMVX_ControlTheme_None, 0)
MORVEX_PASSING_THEME_EVENTS(CMOMVX_ControlTheme_GEN_PersonsList, 200)
MORVEX_PASSING_THEME_EVENTS(CMOMVX_ControlTheme_GEN_DlgHeader, 201)
MORVEX_PASSING_THEME_EVENTS(CMOMVX_ControlTheme_GEN_SesionsList, 202)
#undef MORVEX_PASSING_THEME_EVENTS

#define MORVEX_HISTORY_THEME_EVENTS(name, code, sender)                                                            \
    BOOL name::TranslateEvent(int, const CMOControlEventSource*, void* pEventObject, int nIndex,                   \
                              CMODashboardMessage& message)                                                        \
    {                                                                                                              \
        HistoryEvent(code, sender, pEventObject, nIndex, message);                                                 \
        return TRUE;                                                                                               \
    }
MORVEX_HISTORY_THEME_EVENTS(CMOMVX_ControlTheme_GEN_PersonsHistory_Selection, 114, 203)
MORVEX_HISTORY_THEME_EVENTS(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftLeft, 115, 204)
MORVEX_HISTORY_THEME_EVENTS(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftRight, 116, 205)
#undef MORVEX_HISTORY_THEME_EVENTS

BOOL CMOMVX_ControlTheme_PER_AM_Zones::TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void*, int,
                                                      CMODashboardMessage& message)
{
    // The null test must stand first, since ItemEvents takes the control by reference. When
    // ItemEvents returns TRUE the message is complete.
    if (pControl == nullptr || ItemEvents(nEvent, *pControl, message))
        return TRUE;
    if (nEvent == CTRL_EVENT_TOGGLE)
        Toggle(*pControl, message);
    // Events that match no branch also end here with TRUE and an unchanged message.
    return TRUE;
}

BOOL CMOMVX_ControlTheme_PER_AM_Revolutions::TranslateEvent(int nEvent, const CMOControlEventSource* pControl,
                                                            void* pEventObject, int,
                                                            CMODashboardMessage& message)
{
    // Item events are settled before the theme's own, as in the zones theme above.
    if (pControl == nullptr || ItemEvents(nEvent, *pControl, message))
        return TRUE;
    const CMOControlEventSource& control = *pControl;
    if (nEvent == EventPickedModule) {
        // The module comes from the event's argument, not from the current column. Only its key
        // and name are sent, and strText3 keeps the sender's value.
        FromItem(control, message, CodePickedModule);
        const CMONotifyModule* pModule = ModuleOf(pEventObject);
        message.strText1 = pModule != nullptr ? pModule->GetNotifyKey() : CString();
        message.strText2 = pModule != nullptr ? pModule->GetNotifyName() : CString();
    } else if (nEvent == CTRL_EVENT_TOGGLE) {
        Toggle(control, message);
    } else if (nEvent == CTRL_EVENT_ROW) {
        Row(control, message);
    } else if (nEvent == 32 || nEvent == 34 || IsColumnEvent(nEvent)) {
        // Cell and header clicks both name the module of the current column; the row goes along as
        // the index.
        Column(control, message, control.GetCurrentRow());
    } else if (nEvent == CTRL_EVENT_HOVER) {
        Hover(control, message, TRUE);
    } else if (nEvent >= EventFirstItemCommand && nEvent <= EventLastItemCommand) {
        // The offset within the block of events is kept: event 63 gives 117 + 63 - 60 = 120.
        FromItem(control, message, CodeItemCommand + nEvent - EventFirstItemCommand);
    }
    return TRUE;
}

BOOL CMOMVX_ControlTheme_GRP_AM_Revolutions::TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void*,
                                                            int, CMODashboardMessage& message)
{
    if (pControl == nullptr)
        return TRUE;
    // Unlike the theme for one person, this one ignores item events, sends no row with a column
    // and names the first series' module on hover.
    if (nEvent == CTRL_EVENT_TOGGLE)
        Toggle(*pControl, message);
    else if (nEvent == CTRL_EVENT_ROW)
        Row(*pControl, message);
    else if (nEvent == 32 || nEvent == 34 || IsColumnEvent(nEvent))
        Column(*pControl, message, -1);
    else if (nEvent == CTRL_EVENT_HOVER)
        Hover(*pControl, message, FALSE);
    return TRUE;
}

int CMOMVX_ControlTheme_PER_SM_Trainings::FreeEventData(int nEvent, void** ppBlock)
{
    // For this event the argument is a statistics module, which TranslateEvent uses as an object,
    // and not a block to release. The caller's pointer is left as it is.
    if (nEvent == EventStatisticsEntry)
        return 0;
    return CMOMVX_ControlTheme::FreeEventData(nEvent, ppBlock);
}

BOOL CMOMVX_ControlTheme_PER_SM_Trainings::TranslateEvent(int nEvent, const CMOControlEventSource* pControl,
                                                          void* pEventObject, int nIndex,
                                                          CMODashboardMessage& message)
{
    if (pControl == nullptr)
        return TRUE;
    const CMOControlEventSource& control = *pControl;
    if (nEvent == CTRL_EVENT_TOGGLE) {
        Toggle(control, message);
    } else if (nEvent == CTRL_EVENT_ROW || nEvent == EventRowAgain) {
        // Both row events give the same message.
        Row(control, message);
    } else if (IsColumnEvent(nEvent)) {
        Column(control, message, control.GetCurrentRow());
    } else if (nEvent == CTRL_EVENT_HOVER) {
        Hover(control, message, FALSE);
    } else if (IsCellEvent(nEvent)) {
        Begin(control, message, CodeTrainingCell);
        message.nValueKind = ValueKindTraining;
        // The texts describe the module in the cell, while pObject below is the object of the row.
        SetModuleTexts(message, CurrentCellObject(control));
        message.pObject = CurrentRowObject(control);
        // Reads pObject, so it has to follow the line that sets it.
        message.pPerson = PersonAbove(message.pObject);
        message.nIndex = control.GetCurrentRow();
    } else if (nEvent == EventStatisticsEntry) {
        Begin(control, message, CodeTrainingCell);
        message.nValueKind = ValueKindTraining;
        // The chart sends the module itself as the argument, and nIndex counts its entries. The
        // message has the same shape as that of a cell click, with the entry in place of the row's
        // object.
        SetModuleTexts(message, static_cast<const CMorvexObj*>(pEventObject));
        const CMONotifyModule* pModule = ModuleOf(pEventObject);
        // An argument that is no module gives no entry, and so no person either; the code and the
        // index are still sent.
        message.pObject = pModule != nullptr ? pModule->GetNotifyEntry(nIndex) : nullptr;
        message.pPerson = PersonAbove(message.pObject);
        message.nIndex = nIndex;
    }
    return TRUE;
}

BOOL CMOMVX_ControlTheme_GRP_SM_Training::TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void*, int,
                                                         CMODashboardMessage& message)
{
    // FALSE lets a row with any object count as a session row.
    if (pControl != nullptr)
        GroupStatisticsEvent(nEvent, *pControl, message, FALSE);
    return TRUE;
}

BOOL CMOMVX_ControlTheme_GRP_SM_TSM_Training::TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void*,
                                                             int, CMODashboardMessage& message)
{
    // TRUE restricts the person's message to rows of sessions and lets the cells of training
    // statistics modules answer elsewhere.
    if (pControl != nullptr)
        GroupStatisticsEvent(nEvent, *pControl, message, TRUE);
    return TRUE;
}

BOOL CMOMVX_ControlTheme_PER_TrainingSummary::TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void*,
                                                             int, CMODashboardMessage& message)
{
    if (pControl == nullptr)
        return TRUE;
    const CMOControlEventSource& control = *pControl;
    if (nEvent == CTRL_EVENT_TOGGLE) {
        Toggle(control, message);
    } else if (IsCellEvent(nEvent)) {
        Begin(control, message, CodeModule);
        // In this table the rows hold the modules for a cell click, whereas a header click below
        // takes the module of the column.
        SetModuleKeyAndStatisticsType(message, CurrentRowObject(control));
        // The training summary's own cells name no row.
        message.nIndex = control.GetEventThemeId() == 12 ? -1 : control.GetCurrentRow();
    } else if (IsColumnEvent(nEvent)) {
        Begin(control, message, CodeModule);
        SetModuleKeyAndStatisticsType(message, CurrentColumnObject(control));
        // Here the row is sent for theme 12 as well; the exception above covers cell clicks only.
        message.nIndex = control.GetCurrentRow();
    }
    return TRUE;
}

BOOL CMOMVX_ControlTheme_PER_TotalSummary::TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void*,
                                                          int, CMODashboardMessage& message)
{
    if (pControl == nullptr)
        return TRUE;
    if (nEvent == CTRL_EVENT_TOGGLE) {
        Toggle(*pControl, message);
    } else if (IsCellEvent(nEvent)) {
        Begin(*pControl, message, CodeModule);
        message.nValueKind = ValueKindTotal;
        // The module is that of the row, and the third text is its short name, not a statistics
        // type as in the training summary.
        SetModuleTexts(message, CurrentRowObject(*pControl));
        message.nIndex = pControl->GetCurrentRow();
    }
    return TRUE;
}

// The compare themes share one translation, so a change in CompareEvent reaches all three. A null
// control leaves the message unchanged.
#define MORVEX_COMPARE_THEME_EVENTS(name)                                                                          \
    BOOL name::TranslateEvent(int nEvent, const CMOControlEventSource* pControl, void*, int,                       \
                              CMODashboardMessage& message)                                                        \
    {                                                                                                              \
        if (pControl != nullptr)                                                                                   \
            CompareEvent(nEvent, *pControl, message);                                                              \
        return TRUE;                                                                                               \
    }
MORVEX_COMPARE_THEME_EVENTS(CMOMVX_ControlTheme_PCM_SM)
MORVEX_COMPARE_THEME_EVENTS(CMOMVX_ControlTheme_GCM_SM)
MORVEX_COMPARE_THEME_EVENTS(CMOMVX_ControlTheme_GCM_SM_TSM)
#undef MORVEX_COMPARE_THEME_EVENTS

// --- CMOMVX_ControlThemes ---------------------------------------------------------

CMOMVX_ControlThemes::CMOMVX_ControlThemes()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(78, 79);
    // The first holder becomes the one that the static lookups use; a later one does not replace
    // it.
    if (g_pMOMVX_ControlThemes == nullptr)
        g_pMOMVX_ControlThemes = this;
}

CMOMVX_ControlThemes::~CMOMVX_ControlThemes()
{
    // Clearing the pointer first matters: m_themes is destroyed before the base class part, and a
    // theme deleted after that must not reach for the table. A holder that is not the global one
    // leaves the pointer alone.
    if (g_pMOMVX_ControlThemes == this)
        g_pMOMVX_ControlThemes = nullptr;
}

void CMOMVX_ControlThemes::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    // The themes are made only while the holder is not yet initialised, so a call on an
    // initialised one adds no second set. The base class Init runs in both cases.
    if (!IsInitialised()) {
        for (const MVX_CONTROLTHEME_ROW& row : ThemeTable) {
            CMorvexObj* pObject = CreateObjectByTypeId(row.nTypeId);
            auto* pTheme = dynamic_cast<CMOMVX_ControlTheme*>(pObject);
            // A type id that gives no object, or an object that is no theme, skips its row;
            // deleting null is harmless. GetTheme then answers null for that theme id.
            if (pTheme == nullptr) {
                delete pObject;
                continue;
            }
            pTheme->Init(nullptr);
            // The row is loaded before the theme is inserted, so the theme already has its id when
            // it joins the tree.
            pTheme->LoadFromRecord(row);
            InsertChild(pTheme, -1, FALSE);
            // The map holds plain pointers for lookup, and each theme takes its own entry out when
            // it is destroyed. A repeated theme id in the table would make the later row win here.
            m_themes[row.nTheme] = pTheme;
        }
    }
    CMorvexObj::Init(pInfo);
}

// Nothing is read, since the themes come from the fixed table; only the modified state is reset.
void CMOMVX_ControlThemes::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

// Null for an unknown theme id, and also while no holder exists, so callers have to test the
// result.
CMOMVX_ControlTheme* CMOMVX_ControlThemes::GetTheme(int nThemeId)
{
    if (g_pMOMVX_ControlThemes == nullptr)
        return nullptr;
    const auto it = g_pMOMVX_ControlThemes->m_themes.find(nThemeId);
    return it != g_pMOMVX_ControlThemes->m_themes.end() ? it->second : nullptr;
}

int CMOMVX_ControlThemes::GetModulesType(int nThemeId)
{
    if (g_pMOMVX_ControlThemes == nullptr)
        return 0;
    // Searches the object tree with a key that CMOMVX_ControlTheme::Matches recognises, instead of
    // using the map. Theme 54 gives 2, for example.
    const CMOID_MVX_ControlTheme id(nThemeId);
    const auto* pTheme = dynamic_cast<const CMOMVX_ControlTheme*>(g_pMOMVX_ControlThemes->FindDescendant(&id));
    // An unknown theme gives 0, which is also the modules type of many known themes, so 0 does not
    // show that a theme is missing.
    return pTheme != nullptr ? pTheme->GetModulesType() : 0;
}

// The span views the static table and stays valid for the whole run. It can be read before any
// holder exists, and it also lists rows for which Init could make no theme.
std::span<const MVX_CONTROLTHEME_ROW> CMOMVX_ControlThemes::GetThemeTable()
{
    return ThemeTable;
}
