/*
 * Edits the analysis module graphs of a personal file in memory and writes them back as a whole.
 * The row data of the graph list points at the graphs in m_graphs, and m_pEditedGraph is the one
 * whose name, type and modules the controls show. A graph keeps its modules in three parallel
 * arrays of code, group and sub-group, which must grow and shrink together. Adding or removing
 * modules changes these arrays first, then AfterModulesChanged rebuilds the lists from them. The
 * used list is filled before the free one, which leaves out what the used list shows.
 */
#include "dialogs/definitions/CDlgPFL_EditAMGraph.h"

#include "config/ComboFillers.h"
#include "controls/chart/AMGraphTables.h"
#include "controls/chart/plotdefs/AMModuleList.h"
#include "db/CMOTable.h"
#include "db/CMPA_AMGraphSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_GroupsNameSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_SubGroupsNameSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"

#include <algorithm>

namespace {

// The module columns serve both module lists, but the free list fills only the two names; the
// state column belongs to the used list.
enum : int { kColName = 0, kColComponents = 1, kColType = 2, kColStatistics = 3, kColComment = 4 };
enum : int { kModuleName = 0, kModuleShortName = 1, kModuleState = 2 };
constexpr UINT_PTR kFocusTimer = 14;

}  // namespace

// The braces fill Controls and GroupControls by position, so their order must follow the structs'
// members. Two swapped control IDs would still compile and send an edit to the wrong control.
CDlgPFL_EditAMGraph::CDlgPFL_EditAMGraph(int nMode, int nGraphId, CMOPFL* pFile, CWnd* pParent)
    : CAMDefinitionEditorDialog(IDD, pParent, FALSE,
                              {IDC_PFL_AG_NAME, IDC_PFL_AG_COMMENT, IDC_PFL_AG_ADD, IDC_PFL_AG_DELETE,
                               IDC_PFL_AG_DELETE_ALL, IDS_PFL_ASK_DELETE_AMGRAPH, IDS_PFL_ASK_DELETE_ALL_AMGRAPHS,
                               kFocusTimer, kColName, kColComment},
                              {IDC_PFL_AG_POSITION, IDC_PFL_AG_FILTER, IDC_PFL_AG_FILTER_LABEL, IDC_PFL_AG_GROUP_NAME},
                              nMode, nGraphId, pFile)
{
}

// The base maps only the timer. Its click, change and selection handlers take effect through these
// entries, which tie them to this editor's control IDs.
BEGIN_MESSAGE_MAP(CDlgPFL_EditAMGraph, CAMDefinitionEditorDialog)
    ON_BN_CLICKED(IDC_PFL_AG_ADD, &CDlgPFL_EditAMGraph::OnAdd)
    ON_BN_CLICKED(IDC_PFL_AG_DELETE, &CDlgPFL_EditAMGraph::OnDelete)
    ON_BN_CLICKED(IDC_PFL_AG_DELETE_ALL, &CDlgPFL_EditAMGraph::OnDeleteAll)
    ON_BN_CLICKED(IDC_PFL_AG_ADD_MODULES, &CDlgPFL_EditAMGraph::OnAddModules)
    ON_BN_CLICKED(IDC_PFL_AG_REMOVE_MODULES, &CDlgPFL_EditAMGraph::OnRemoveModules)
    ON_BN_CLICKED(IDC_PFL_AG_REMOVE_ALL_MODULES, &CDlgPFL_EditAMGraph::OnRemoveAllModules)
    ON_EN_CHANGE(IDC_PFL_AG_NAME, &CDlgPFL_EditAMGraph::OnChangeName)
    ON_EN_CHANGE(IDC_PFL_AG_COMMENT, &CDlgPFL_EditAMGraph::OnChangeComment)
    ON_LBN_SELCHANGE(IDC_PFL_AG_TYPE, &CDlgPFL_EditAMGraph::OnSelchangeType)
    ON_CBN_SELCHANGE(IDC_PFL_AG_DRAW_TYPE, &CDlgPFL_EditAMGraph::OnSelchangeDrawType)
    ON_CBN_SELCHANGE(IDC_PFL_AG_POSITION, &CDlgPFL_EditAMGraph::OnSelchangePosition)
    ON_CBN_SELCHANGE(IDC_PFL_AG_FILTER, &CDlgPFL_EditAMGraph::OnSelchangeFilter)
END_MESSAGE_MAP()

BOOL CDlgPFL_EditAMGraph::OnInitDialog()
{
    // Stays up while the controls are created and filled, so that their notices are not taken for
    // edits. It has to be lowered before RunOpeningMode, because UpdateControls returns at once
    // while it is up.
    m_bFilling = TRUE;
    CMorvexDialog::OnInitDialog();
    m_typeList.SubclassDlgItem(IDC_PFL_AG_TYPE, this);
    m_typeList.InitImageList(60, 60, ILC_COLOR24 | ILC_MASK);


    if (!ConfirmDeleteAllFirst())
        return FALSE;
    m_graphs.Load(m_pFile);
    // Comes before RunOpeningMode, as a new graph takes its group from m_nCurrentGroup.
    StartInFirstPersonGroup();

    m_graphList.AttachToDialog(this, IDC_PFL_AG_LIST, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    m_freeList.AttachToDialog(this, IDC_PFL_AG_FREE, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_usedList.AttachToDialog(this, IDC_PFL_AG_USED, TRUE, TRUE, 2, TRUE, TRUE, TRUE);
    ShowButtonPictures();
    m_bFilling = FALSE;
    RunOpeningMode();
    return FALSE;
}

// ---- Look-ups ---------------------------------------------------------------


CMOAnalyseModule* CDlgPFL_EditAMGraph::FileModule(const CString& strCode, int nGroup, int nSubGroup) const
{
    // Searches the whole file, unlike ModuleNumber, which searches only the modules of the offered
    // group.
    return FindListedAnalyseModule(m_pFile, strCode, nGroup, nSubGroup);
}


// The number that orders a graph's modules. It is -1 without an edited graph or offered group, for
// an index out of range, and for a module not found among the offered group's modules.
int CDlgPFL_EditAMGraph::ModuleNumber(int nIndex) const
{
    if (m_pEditedGraph == nullptr || m_pGroupModules == nullptr || nIndex < 0 ||
        nIndex >= m_pEditedGraph->GetModuleCount())
        return -1;
    const CMOAnalyseModule* pModule = FindListedAnalyseModule(
        m_pGroupModules, m_pEditedGraph->m_ModuleCodes[nIndex], static_cast<int>(m_pEditedGraph->m_ModuleGroups[nIndex]),
        static_cast<int>(m_pEditedGraph->m_ModuleSubGroups[nIndex]));
    return pModule != nullptr ? pModule->m_nID : -1;
}

BOOL CDlgPFL_EditAMGraph::IsComplete(const CAMGraph& graph) const
{
    // While this is false for the edited graph, the list is locked and OK is disabled, so a graph
    // with an empty name or no modules cannot be left or saved through the controls.
    return !graph.m_strName.IsEmpty() && graph.GetModuleCount() > 0;
}

BOOL CDlgPFL_EditAMGraph::HasSingleSelection() const
{
    // A true answer also promises that m_pEditedGraph is set; UpdateControls relies on this when
    // it reads the graph's type.
    return m_pEditedGraph != nullptr && m_graphList.GetSafeHwnd() != nullptr && m_graphList.m_selCount == 1;
}

CString CDlgPFL_EditAMGraph::TypeText(const CAMGraph& graph) const
{
    CString strText;
    strText.Format("%s (%s)", GetAMGraphTypeCaption(graph.m_nGraphType).GetString(),
                   GetAMGraphDrawTypeCaption(graph.m_nGraphType, graph.m_nDrawType).GetString());
    return strText;
}

// ---- The graph list ---------------------------------------------------------

int CDlgPFL_EditAMGraph::SetDefinitionRow(int nIndex, long nRow)
{
    CAMGraph* pGraph = m_graphs.GetAt(nIndex);
    m_graphList.QuickSetText(kColName, nRow, pGraph->m_strName);
    m_graphList.QuickSetText(kColComponents, nRow, BuildComponentsText(*pGraph));
    m_graphList.QuickSetText(kColType, nRow, TypeText(*pGraph));
    m_graphList.QuickSetText(kColStatistics, nRow, pGraph->m_strStatisticsType);
    m_graphList.QuickSetText(kColComment, nRow, pGraph->m_strComment);
    // The row carries the graph's address, not its index; ShowSelectedGraph reads it back to learn
    // what was selected.
    m_graphList.SetRowData(nRow, pGraph);
    return pGraph->m_nID;
}

void CDlgPFL_EditAMGraph::MarkModified() { MarkChangedByUser(); }

void CDlgPFL_EditAMGraph::ShowSelectedGraph()
{
    if (m_graphList.GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    const long nRow = m_graphList.GetCurrentRow();
    auto* pGraph = static_cast<CAMGraph*>(defeditor::CurrentRowData(m_graphList));
    // A row without a graph, or the graph already shown, needs no work. ClearSelectedGraph resets
    // m_pEditedGraph, so after it the same graph can be shown again.
    if (pGraph == nullptr || pGraph == m_pEditedGraph)
        return;
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    m_pEditedGraph = pGraph;
    m_strName = pGraph->m_strName;
    m_strComment = pGraph->m_strComment;
    // Remembers the shown graph, so that a later fill of the list returns to it.
    m_nRequestedId = pGraph->m_nID;
    // Has to come before the module lists are filled, since they depend on the current group and
    // its modules.
    OfferGroupOf(pGraph->m_strSubDeviceType, pGraph->m_nGroup);
    if (GetAMGraphTypeIndex(pGraph->m_nGraphType) < 0) {
        // A type no row knows is shown, and saved, as the default one.
        pGraph->m_nGraphType = GetDefaultAMGraphType();
        // Both look-ups use the graph type replaced just above, so the old draw type is turned
        // into a code of the default type and back into a value that this type knows.
        pGraph->m_nDrawType = GetAMGraphDrawTypeByCode(pGraph->m_nGraphType,
                                                       GetAMGraphDrawTypeCode(pGraph->m_nGraphType, pGraph->m_nDrawType));
        m_graphList.QuickSetText(kColType, nRow, TypeText(*pGraph));
    }
    if (m_typeList.GetCount() == 0)
        FillTypeList();
    m_typeList.SetCurSel(GetAMGraphTypeIndex(pGraph->m_nGraphType));
    FillGraphDrawTypeCombo(&m_drawTypeBox, pGraph->m_nGraphType, pGraph->m_nDrawType);
    // Used before free: FillFreeModuleList reads the used list's rows to decide which modules are
    // still on offer.
    FillUsedModuleList();
    FillFreeModuleList();
    UpdateData(FALSE);
    // The fills above also call UpdateControls, which does nothing while the flag is up; restoring
    // it first lets the one call below do the work.
    m_bFilling = bWasFilling;
    UpdateControls();
    defeditor::FocusIfEnabled(*this, IDC_PFL_AG_NAME);
}

void CDlgPFL_EditAMGraph::ClearSelectedGraph()
{
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    m_strName.Empty();
    m_strComment.Empty();
    // An empty type list is also the sign for ShowSelectedGraph to load the pictures again.
    m_typeList.RemoveAllImages();
    ClearGroup();
    FillFreeModuleList(TRUE);
    FillUsedModuleList(TRUE);
    UpdateData(FALSE);
    m_pEditedGraph = nullptr;
    m_bFilling = bWasFilling;
    UpdateControls();
}

// Adds the pictures in the order of the type indexes, so a position in the list is a type index.
// ShowSelectedGraph selects by it and OnSelchangeType translates it back; skipping a picture would
// shift the types after it.
void CDlgPFL_EditAMGraph::FillTypeList()
{
    m_typeList.RemoveAllImages();
    for (int i = 0; i < GetAMGraphTypeCount(); ++i)
        m_typeList.AddImage(static_cast<UINT>(GetAMGraphTypeBitmapId(i)), RGB(255, 255, 255));
}

CString CDlgPFL_EditAMGraph::BuildComponentsText(const CAMGraph& graph)
{
    CString strText;
    for (int i = 0; i < graph.GetModuleCount(); ++i) {
        const int nGroup = static_cast<int>(graph.m_ModuleGroups[i]);
        const int nSubGroup = static_cast<int>(graph.m_ModuleSubGroups[i]);
        const CString strEntry = defeditor::ComponentText(m_pFile, graph.m_ModuleCodes[i], nGroup, nSubGroup);
        // Skipped before the comma is added: entries "A", "" and "B" give "A, B", without a
        // doubled separator.
        if (strEntry.IsEmpty())
            continue;
        if (!strText.IsEmpty())
            strText += ", ";
        strText += strEntry;
    }
    return strText;
}

// ---- The module lists -------------------------------------------------------

void CDlgPFL_EditAMGraph::FillFreeModuleList(BOOL bClear)
{
    if (m_freeList.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    {
        CUGPaintGuard guard(m_freeList, true);
        m_freeList.RemoveAllRows();
        // Clearing ends here, with neither the filter box nor the controls updated;
        // ClearSelectedGraph does the update once itself.
        if (bClear)
            return;
        CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
        const CString strSubDeviceType = SubDeviceType();
        int nRows = 0;
        if (pSet != nullptr)
            nRows = defeditor::OpenGroupModuleRows(*pSet, strSubDeviceType, m_nCurrentGroup, m_nSubGroupFilter,
                                                   m_nFilterValue);
        // nRows is not counted down. It only tells whether the query opened with rows, and the end
        // of the set ends the loop.
        for (; nRows > 0 && !pSet->IsEOF(); pSet->MoveNext()) {
            if (!pSet->m_Analyse || pSet->m_Group != m_nCurrentGroup)
                continue;
            // Modules are compared by number, and used rows without a module object are passed
            // over. The search runs over the used list as it stands, so that list has to be
            // current.
            bool bUsed = false;
            for (long nRow = 0; nRow < m_usedList.GetNumberRows() && !bUsed; ++nRow) {
                const auto* pUsed = static_cast<const CMOAnalyseModule*>(m_usedList.GetRowData(nRow));
                bUsed = pUsed != nullptr && pUsed->m_nID == pSet->m_ID;
            }
            // Only modules that the file itself contains, and whose signals it has in full, are
            // offered; a row of the table alone is not enough.
            if (bUsed || FileModule(pSet->m_ComponentType, pSet->m_Group, pSet->m_SubGroup) == nullptr ||
                m_pFile == nullptr || !m_pFile->HasAllSignals(pSet->m_ComponentsList))
                continue;
            const long nRow = m_freeList.AppendEmptyRow();
            if (nRow < 0)
                break;
            m_freeList.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_freeList.QuickSetBackColor(-1, nRow, static_cast<COLORREF>(pSet->m_Color));
            m_freeList.QuickSetText(kModuleName, nRow, defeditor::ModuleText(pSet->m_Name, pSet->m_Unit));
            m_freeList.QuickSetText(kModuleShortName, nRow, defeditor::ModuleText(pSet->m_ShortName, pSet->m_Unit));
            // The row data is the module's number packed into a pointer, not an address.
            // AddModules unpacks it the same way, while the used list stores real module pointers,
            // so the two must not be mixed up.
            m_freeList.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(pSet->m_ID)));
        }
        m_freeList.ClearSelection(FALSE);
    }
    FillFilterBox();
    m_freeList.RedrawGrid();
    UpdateControls();
}

void CDlgPFL_EditAMGraph::FillUsedModuleList(BOOL bClear)
{
    if (m_usedList.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    {
        CUGPaintGuard guard(m_usedList, true);
        m_usedList.RemoveAllRows();
        // Maps each row of the used list to its place in the graph's arrays. It is emptied with
        // the rows and grows only when a row was added: if the second of three modules is not
        // listed, it holds 0 and 2, and row 1 stands for entry 2.
        m_usedEntries.clear();
        if (bClear || m_pEditedGraph == nullptr)
            return;
        for (int i = 0; i < m_pEditedGraph->GetModuleCount(); ++i) {
            // A module the key table lacks too is not listed.
            if (defeditor::AppendListedModuleRow(m_usedList, m_pFile, m_pEditedGraph->m_ModuleCodes[i],
                                                 static_cast<int>(m_pEditedGraph->m_ModuleGroups[i]),
                                                 static_cast<int>(m_pEditedGraph->m_ModuleSubGroups[i]),
                                                 defeditor::RowNumber(m_usedList.GetNumberRows()), kModuleName,
                                                 kModuleShortName, kModuleState))
                m_usedEntries.push_back(i);
        }
        m_usedList.ClearSelection(FALSE);
    }
    m_usedList.RedrawGrid();
    UpdateControls();
}

// The common end of adding and removing modules. It refreshes the graph's components text, then
// refills both lists, which also renews m_usedEntries; without that, the next removal would work
// with outdated places. The list the modules were taken from loses its selection.
void CDlgPFL_EditAMGraph::AfterModulesChanged(CMorvexUCGrid& cleared)
{
    if (m_pEditedGraph != nullptr)
        defeditor::SetCurrentRowText(m_graphList, kColComponents, BuildComponentsText(*m_pEditedGraph));
    m_graphList.RedrawGrid();
    FillUsedModuleList();
    FillFreeModuleList();
    cleared.ClearSelection(TRUE);
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgPFL_EditAMGraph::AddModules()
{
    if (m_pEditedGraph == nullptr)
        return;
    const std::vector<long> rows = defeditor::SelectedRows(m_freeList, FALSE);
    if (rows.empty())
        return;
    // Each module finds its own place by number, so the order in which the rows are taken does not
    // decide the order in the graph.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int nNumber = static_cast<int>(reinterpret_cast<INT_PTR>(m_freeList.GetRowData(*it)));
        const CMOAnalyseModule* pModule = defeditor::ModuleByNumber(m_pGroupModules, nNumber);
        if (pModule == nullptr)
            continue;
        // Checked for each module, so those that still fit stay in the graph. The break shows the
        // message once, and the lists are refreshed for what was added.
        if (m_pEditedGraph->GetModuleCount() >= MaxModules) {
            CString strMessage;
            strMessage.Format(GetResourceString(IDS_PFL_MAX_ANALYSIS_MODULES), MaxModules);
            ShowInfoMessage(strMessage, this, FALSE);
            break;
        }
        // Before the first listed module of a higher number; a module the
        // file lacks has no number and is passed over.
        int nAt = m_pEditedGraph->GetModuleCount();
        // For a module numbered 5 and listed numbers 3, -1 and 8, the search passes 3 and -1 and
        // stops at 8, so the module goes in at index 2. Without a higher number it goes to the
        // end.
        for (int i = 0; i < m_pEditedGraph->GetModuleCount(); ++i) {
            if (ModuleNumber(i) > pModule->m_nID) {
                nAt = i;
                break;
            }
        }
        // The same index goes to all three arrays; a module is known only by its code, group and
        // sub-group together.
        m_pEditedGraph->m_ModuleCodes.InsertAt(nAt, pModule->m_strModuleType);
        m_pEditedGraph->m_ModuleGroups.InsertAt(nAt, static_cast<UINT>(pModule->m_nGroup));
        m_pEditedGraph->m_ModuleSubGroups.InsertAt(nAt, static_cast<UINT>(pModule->m_nSubGroup));
    }
    AfterModulesChanged(m_freeList);
}

void CDlgPFL_EditAMGraph::RemoveModules(BOOL bAll)
{
    if (m_pEditedGraph == nullptr)
        return;
    const std::vector<long> rows = defeditor::SelectedRows(m_usedList, bAll);
    if (rows.empty())
        return;
    std::vector<int> entries;
    // Turns rows into places in the graph's arrays, as the two differ once a module is not listed.
    for (long nRow : rows) {
        if (nRow >= 0 && static_cast<size_t>(nRow) < m_usedEntries.size())
            entries.push_back(m_usedEntries[static_cast<size_t>(nRow)]);
    }
    // Only the entries the rows show; the highest first keeps the others' places.
    std::sort(entries.rbegin(), entries.rend());
    // With entries 2 and 0, entry 2 goes first and entry 0 still names the right module; the other
    // way round, the former entry 2 would already have moved to 1.
    for (int nEntry : entries) {
        m_pEditedGraph->m_ModuleCodes.RemoveAt(nEntry);
        m_pEditedGraph->m_ModuleGroups.RemoveAt(nEntry);
        m_pEditedGraph->m_ModuleSubGroups.RemoveAt(nEntry);
    }
    AfterModulesChanged(m_usedList);
}

// ---- Graphs -----------------------------------------------------------------

void CDlgPFL_EditAMGraph::AddDefinition()
{
    int nTableMax = 0;
    if (g_pMPA_AMGraphSet != nullptr)
        nTableMax = g_pMPA_AMGraphSet->GetLastId();
    auto* pGraph = new CAMGraph;
    // The new ID lies above both the graphs in memory, some of which may not be saved yet, and the
    // table. With 7 in memory and 12 in the table it is 13, and a second graph added before saving
    // gets 14.
    pGraph->m_nID = 1 + std::max(m_graphs.GetMaxId(), nTableMax);
    pGraph->m_strName = "New";
    pGraph->m_strSubDeviceType = SubDeviceType();
    pGraph->m_nGroup = m_nCurrentGroup;
    pGraph->m_nGraphType = GetDefaultAMGraphType();
    pGraph->m_nDrawType = GetDefaultAMGraphDrawType(pGraph->m_nGraphType);
    pGraph->m_strStatisticsType = "NONE";
    m_graphs.Add(pGraph);
    // Makes FillDefinitionList select the new graph. It has no modules yet, so the list stays
    // locked until some are added or the graph is deleted.
    m_nRequestedId = pGraph->m_nID;
    FillDefinitionList();
    MarkChanged();
}

void CDlgPFL_EditAMGraph::RemoveEditedDefinition()
{
    // The member is cleared before the graph leaves the set, so later fills and updates find
    // nothing edited instead of a graph that is no longer there.
    CAMGraph* pGraph = m_pEditedGraph;
    m_pEditedGraph = nullptr;
    m_graphs.Remove(pGraph);
}

void CDlgPFL_EditAMGraph::RemoveAllDefinitions()
{
    m_pEditedGraph = nullptr;
    m_graphs.Clear();
}

void CDlgPFL_EditAMGraph::RefillModuleLists()
{
    FillFreeModuleList();
    FillUsedModuleList();
}

void CDlgPFL_EditAMGraph::OnAddModules() { AddModules(); }

void CDlgPFL_EditAMGraph::OnRemoveModules() { RemoveModules(FALSE); }

void CDlgPFL_EditAMGraph::OnRemoveAllModules() { RemoveModules(TRUE); }

// ---- Edits of the edited graph ----------------------------------------------

CString* CDlgPFL_EditAMGraph::EditedText(BOOL bComment)
{
    // Null tells OnChangeText that there is nothing to write to, and the typed text is ignored.
    if (m_pEditedGraph == nullptr)
        return nullptr;
    return bComment ? &m_pEditedGraph->m_strComment : &m_pEditedGraph->m_strName;
}

void CDlgPFL_EditAMGraph::OnSelchangeType()
{
    if (m_bFilling || m_pEditedGraph == nullptr)
        return;
    const int nType = GetAMGraphTypeByIndex(m_typeList.GetCurSel());
    if (nType < 0)
        return;
    UpdateData(TRUE);
    m_pEditedGraph->m_nGraphType = nType;
    // A draw type has a meaning only within its graph type, so the former one is not carried over.
    m_pEditedGraph->m_nDrawType = GetDefaultAMGraphDrawType(nType);
    const BOOL bWasFilling = m_bFilling;
    // Filling the combo box must not come back as a choice of the user through
    // OnSelchangeDrawType.
    m_bFilling = TRUE;
    FillGraphDrawTypeCombo(&m_drawTypeBox, nType, m_pEditedGraph->m_nDrawType);
    m_bFilling = bWasFilling;
    defeditor::SetCurrentRowText(m_graphList, kColType, TypeText(*m_pEditedGraph));
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgPFL_EditAMGraph::OnSelchangeDrawType()
{
    if (m_bFilling || m_pEditedGraph == nullptr)
        return;
    const int nSel = m_drawTypeBox.GetCurSel();
    if (nSel < 0)
        return;
    // The item data holds the draw type; the position in the box is not used as its value.
    m_pEditedGraph->m_nDrawType = static_cast<int>(m_drawTypeBox.GetItemData(nSel));
    defeditor::SetCurrentRowText(m_graphList, kColType, TypeText(*m_pEditedGraph));
    m_bChanged = TRUE;
    UpdateControls();
}

// ---- Controls ---------------------------------------------------------------

void CDlgPFL_EditAMGraph::UpdateControls()
{
    // Also stops the calls that the fills make halfway through, when lists and graph do not match
    // yet.
    if (m_graphList.GetSafeHwnd() == nullptr || m_bFilling)
        return;
    // Comes before HasSingleSelection and the delete button, which both read m_selCount.
    m_graphList.CountSelectedRows();
    const BOOL bEdited = m_pEditedGraph != nullptr;
    const BOOL bComplete = bEdited && IsComplete(*m_pEditedGraph);
    const BOOL bSingle = HasSingleSelection();
    const BOOL bNoModules = bEdited && m_pEditedGraph->GetModuleCount() == 0;

    UpdateSharedControls(bEdited, bComplete, bSingle);
    defeditor::SetGridEnabled(m_freeList, bEdited);
    defeditor::SetGridEnabled(m_usedList, bEdited);
    defeditor::ShowItem(*this, IDC_PFL_AG_TYPE, bSingle);
    defeditor::EnableItem(*this, IDC_PFL_AG_TYPE, bSingle);
    defeditor::ShowItem(*this, IDC_PFL_AG_TYPE_PLACEHOLDER, !bSingle);
    // bSingle is tested first, and it is true only with an edited graph, so the pointer is not
    // followed when it is null.
    defeditor::EnableItem(*this, IDC_PFL_AG_DRAW_TYPE, bSingle && CountAMGraphDrawTypes(m_pEditedGraph->m_nGraphType) > 0);
    defeditor::EnableItem(*this, IDC_PFL_AG_ADD_MODULES, bEdited && !defeditor::SelectedRows(m_freeList, FALSE).empty());
    defeditor::EnableItem(*this, IDC_PFL_AG_REMOVE_MODULES, bEdited && !defeditor::SelectedRows(m_usedList, FALSE).empty());
    defeditor::EnableItem(*this, IDC_PFL_AG_REMOVE_ALL_MODULES, bEdited && m_usedList.GetNumberRows() > 0);
    defeditor::EnableItem(*this, IDC_PFL_AG_DELETE, m_graphList.m_selCount > 0);
    UpdateGroupControls(bEdited, bNoModules);
}

// ---- Save -------------------------------------------------------------------

BOOL CDlgPFL_EditAMGraph::SaveDefinitions()
{
    CMPA_AMGraphSet* pSet = g_pMPA_AMGraphSet;
    // Without the table the save counts as failed, and OnOK keeps the editor open.
    if (pSet == nullptr)
        return FALSE;
    const CString strSubDeviceType = SubDeviceType();
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        // Rows are replaced, not updated: the stored rows of each group in the set go first, then
        // the graphs in memory are added again under their own IDs. A graph deleted in the editor
        // is simply not written back. Both steps belong in the one transaction, since a failure
        // between them would otherwise lose the stored graphs.
        for (int i = 0; i < m_graphs.GetGroupCount(); ++i)
            defeditor::DeleteGroupRows(*pSet, strSubDeviceType, m_graphs.GetGroupAt(i), "[AMGRAPH]", bShown);
        for (int i = 0; i < m_graphs.GetCount(); ++i) {
            CAMGraph* pGraph = m_graphs.GetAt(i);
            defeditor::AddRow(*pSet, [&] {
                pSet->SetFieldIfExists("ID", IntToStr(pGraph->m_nID, 10), FALSE);
                pSet->SetFieldIfExists("Name", pGraph->m_strName, FALSE);
                pSet->SetFieldIfExists("SubDeviceType", pGraph->m_strSubDeviceType, FALSE);
                pSet->SetFieldIfExists("Group", IntToStr(pGraph->m_nGroup, 10), FALSE);
                SavePlotDefinitionToBlob(*pGraph, pSet->m_AnalyseModulesList);
                pSet->SetFieldIfExists("Type", GetAMGraphTypeCode(pGraph->m_nGraphType), FALSE);
                // The draw type's code is looked up together with the graph type, as the number
                // alone does not identify it.
                pSet->SetFieldIfExists("DrawType", GetAMGraphDrawTypeCode(pGraph->m_nGraphType, pGraph->m_nDrawType),
                                       FALSE);
                pSet->SetFieldIfExists("StatisticsType", pGraph->m_strStatisticsType, FALSE);
                pSet->SetFieldIfExists("Comment", pGraph->m_strComment, FALSE);
            });
        }
    });
}
