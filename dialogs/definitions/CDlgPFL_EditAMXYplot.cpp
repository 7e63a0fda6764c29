/*
 * Edits the XY plots of a personal file, where a plot pairs one analysis module for X with one for
 * Y. The plots are loaded into m_plots, and the rows of the plot list carry pointers to them.
 * Selecting a row makes its plot the edited one, and the module lists are then filled from it.
 * Axis changes are written straight into that plot, after which the lists and controls are brought
 * up to date. Nothing reaches the table until the save, which deletes the rows of the groups and
 * writes the whole list again. While m_bFilling is set, control updates are held back.
 */
#include "dialogs/definitions/CDlgPFL_EditAMXYplot.h"

#include "config/ComboFillers.h"
#include "controls/chart/plotdefs/AMModuleList.h"
#include "db/CMOTable.h"
#include "db/CMPA_AMXYplotSet.h"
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

#include <algorithm>

namespace {

// The name and comment columns are also handed to the base class in the constructor, so
// renumbering them here changes both uses.
enum : int { kColName = 0, kColX = 1, kColY = 2, kColComment = 3 };
enum : int { kModuleName = 0, kModuleState = 1 };
constexpr UINT_PTR kFocusTimer = 15;

// Marks an axis without a module. It goes together with group and sub-group -1, and the three are
// set as a unit.
constexpr const char* kNoModule = "AN_NONE";
// An axis holds one module.
constexpr int kAxisModules = 1;

// Upper and lower case are treated alike, so "an_none" also counts as no module.
bool IsNone(const CString& strCode)
{
    return strCode.CompareNoCase(kNoModule) == 0;
}

}  // namespace

// Both braced lists are filled by position, so the order of the IDs must match the members of the
// base class's structures. The ask texts, the timer and the two text columns stand at the end of
// the first list.
CDlgPFL_EditAMXYplot::CDlgPFL_EditAMXYplot(int nMode, int nPlotId, CMOPFL* pFile, CWnd* pParent)
    : CAMDefinitionEditorDialog(IDD, pParent, TRUE,
                              {IDC_PFL_AX_NAME, IDC_PFL_AX_COMMENT, IDC_PFL_AX_ADD, IDC_PFL_AX_DELETE,
                               IDC_PFL_AX_DELETE_ALL, IDS_PFL_ASK_DELETE_AMXYPLOT, IDS_PFL_ASK_DELETE_ALL_AMXYPLOTS,
                               kFocusTimer, kColName, kColComment},
                              {IDC_PFL_AX_POSITION, IDC_PFL_AX_FILTER, IDC_PFL_AX_FILTER_LABEL, IDC_PFL_AX_GROUP_NAME},
                              nMode, nPlotId, pFile)
{
}

BEGIN_MESSAGE_MAP(CDlgPFL_EditAMXYplot, CAMDefinitionEditorDialog)
    ON_BN_CLICKED(IDC_PFL_AX_ADD, &CDlgPFL_EditAMXYplot::OnAdd)
    ON_BN_CLICKED(IDC_PFL_AX_DELETE, &CDlgPFL_EditAMXYplot::OnDelete)
    ON_BN_CLICKED(IDC_PFL_AX_DELETE_ALL, &CDlgPFL_EditAMXYplot::OnDeleteAll)
    ON_BN_CLICKED(IDC_PFL_AX_SET_X, &CDlgPFL_EditAMXYplot::OnSetX)
    ON_BN_CLICKED(IDC_PFL_AX_CLEAR_X, &CDlgPFL_EditAMXYplot::OnClearX)
    ON_BN_CLICKED(IDC_PFL_AX_SET_Y, &CDlgPFL_EditAMXYplot::OnSetY)
    ON_BN_CLICKED(IDC_PFL_AX_CLEAR_Y, &CDlgPFL_EditAMXYplot::OnClearY)
    ON_EN_CHANGE(IDC_PFL_AX_NAME, &CDlgPFL_EditAMXYplot::OnChangeName)
    ON_EN_CHANGE(IDC_PFL_AX_COMMENT, &CDlgPFL_EditAMXYplot::OnChangeComment)
    ON_CBN_SELCHANGE(IDC_PFL_AX_POSITION, &CDlgPFL_EditAMXYplot::OnSelchangePosition)
    ON_CBN_SELCHANGE(IDC_PFL_AX_FILTER, &CDlgPFL_EditAMXYplot::OnSelchangeFilter)
END_MESSAGE_MAP()

BOOL CDlgPFL_EditAMXYplot::OnInitDialog()
{
    // Set before the controls exist, so UpdateControls returns at once during the set-up.
    m_bFilling = TRUE;
    CMorvexDialog::OnInitDialog();

    // On a FALSE answer the dialog stops here: no plots are loaded, no grid is attached and
    // m_bFilling stays set.
    if (!ConfirmDeleteAllFirst())
        return FALSE;
    m_plots.Load(m_pFile);
    StartInFirstPersonGroup();

    m_plotList.AttachToDialog(this, IDC_PFL_AX_LIST, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    m_freeList.AttachToDialog(this, IDC_PFL_AX_FREE, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_xList.AttachToDialog(this, IDC_PFL_AX_X, TRUE, TRUE, 2, TRUE, TRUE, TRUE);
    m_yList.AttachToDialog(this, IDC_PFL_AX_Y, TRUE, TRUE, 2, TRUE, TRUE, TRUE);
    ShowButtonPictures();
    // Must be cleared before RunOpeningMode, as UpdateControls does nothing while it is set.
    m_bFilling = FALSE;
    RunOpeningMode();
    // FALSE tells Windows not to move the focus to the first control, which would override a focus
    // set by the code above.
    return FALSE;
}

// ---- Look-ups ---------------------------------------------------------------

CDlgPFL_EditAMXYplot::Axis CDlgPFL_EditAMXYplot::XAxis() const
{
    // The three pointers lead into the edited plot itself, so writing through them changes the
    // definition at once. m_pEditedPlot is not checked here; callers must do so first, and must
    // not keep the Axis once the plot is gone.
    return {&m_pEditedPlot->m_strXModule, &m_pEditedPlot->m_nXGroup, &m_pEditedPlot->m_nXSubGroup};
}

CDlgPFL_EditAMXYplot::Axis CDlgPFL_EditAMXYplot::YAxis() const
{
    return {&m_pEditedPlot->m_strYModule, &m_pEditedPlot->m_nYGroup, &m_pEditedPlot->m_nYSubGroup};
}

// The same module on both axes still counts as complete, since the two are not compared.
BOOL CDlgPFL_EditAMXYplot::IsComplete(const CAMXYplot& plot) const
{
    return !plot.m_strName.IsEmpty() && !IsNone(plot.m_strXModule) && !IsNone(plot.m_strYModule);
}

// Not the opposite of IsComplete: a plot with X set and Y open is neither complete nor without
// modules.
BOOL CDlgPFL_EditAMXYplot::HasNoModules(const CAMXYplot& plot) const
{
    return IsNone(plot.m_strXModule) && IsNone(plot.m_strYModule);
}

BOOL CDlgPFL_EditAMXYplot::HasSingleSelection() const
{
    // m_selCount is a stored count, so it is only as fresh as the last CountSelectedRows call.
    // UpdateControls makes that call before it asks here.
    return m_pEditedPlot != nullptr && m_plotList.GetSafeHwnd() != nullptr && m_plotList.m_selCount == 1;
}

CString CDlgPFL_EditAMXYplot::ComponentText(const CString& strCode, int nGroup, int nSubGroup) const
{
    // An open axis gives an empty text, so its cell in the plot list stays blank instead of
    // showing the marker.
    return IsNone(strCode) ? CString() : defeditor::ComponentText(m_pFile, strCode, nGroup, nSubGroup);
}

CString CDlgPFL_EditAMXYplot::BuildXComponentText(const CAMXYplot& plot) const
{
    return ComponentText(plot.m_strXModule, plot.m_nXGroup, plot.m_nXSubGroup);
}

CString CDlgPFL_EditAMXYplot::BuildYComponentText(const CAMXYplot& plot) const
{
    return ComponentText(plot.m_strYModule, plot.m_nYGroup, plot.m_nYSubGroup);
}

// ---- The plot list ----------------------------------------------------------

int CDlgPFL_EditAMXYplot::SetDefinitionRow(int nIndex, long nRow)
{
    CAMXYplot* pPlot = m_plots.GetAt(nIndex);
    m_plotList.QuickSetText(kColName, nRow, pPlot->m_strName);
    m_plotList.QuickSetText(kColX, nRow, BuildXComponentText(*pPlot));
    m_plotList.QuickSetText(kColY, nRow, BuildYComponentText(*pPlot));
    m_plotList.QuickSetText(kColComment, nRow, pPlot->m_strComment);
    // ShowSelectedPlot casts this pointer back to CAMXYplot, so the row must not outlive its plot
    // in m_plots.
    m_plotList.SetRowData(nRow, pPlot);
    // The same number that m_nRequestedId holds for a plot.
    return pPlot->m_nID;
}

void CDlgPFL_EditAMXYplot::MarkModified() { MarkChangedByUser(); }

void CDlgPFL_EditAMXYplot::ShowSelectedPlot()
{
    if (m_plotList.GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    auto* pPlot = static_cast<CAMXYplot*>(defeditor::CurrentRowData(m_plotList));
    // Selecting the plot already being edited changes nothing. To have it loaded again,
    // m_pEditedPlot must first be null.
    if (pPlot == nullptr || pPlot == m_pEditedPlot)
        return;
    // The old value is restored at the end rather than FALSE, so a call made during a larger fill
    // does not end that fill's protection.
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    m_pEditedPlot = pPlot;
    m_strName = pPlot->m_strName;
    m_strComment = pPlot->m_strComment;
    m_nRequestedId = pPlot->m_nID;
    // Comes before the module lists because the free list reads the current group and the filter.
    OfferGroupOf(pPlot->m_strSubDeviceType, pPlot->m_nGroup);
    FillXModuleList();
    FillYModuleList();
    FillFreeModuleList();
    // Writing the edit boxes raises their change messages, so this happens while m_bFilling is
    // still set.
    UpdateData(FALSE);
    m_bFilling = bWasFilling;
    // The calls made inside the three fills returned early because of m_bFilling; this one can do
    // the work, unless an outer fill is still running.
    UpdateControls();
    defeditor::FocusIfEnabled(*this, IDC_PFL_AX_NAME);
}

void CDlgPFL_EditAMXYplot::ClearSelectedPlot()
{
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    m_strName.Empty();
    m_strComment.Empty();
    ClearGroup();
    // TRUE empties the lists without reading the edited plot, which is still set at this point.
    FillFreeModuleList(TRUE);
    FillXModuleList(TRUE);
    FillYModuleList(TRUE);
    UpdateData(FALSE);
    // Reset before UpdateControls, which takes a null plot as the sign to disable the module lists
    // and axis buttons.
    m_pEditedPlot = nullptr;
    m_bFilling = bWasFilling;
    UpdateControls();
}

// ---- The module lists -------------------------------------------------------

void CDlgPFL_EditAMXYplot::FillFreeModuleList(BOOL bClear)
{
    if (m_freeList.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    {
        // The inner block ends the guard's life before the grid is redrawn below. Clearing leaves
        // from within it, so the filter box and the controls are then not refreshed here.
        CUGPaintGuard guard(m_freeList, true);
        m_freeList.RemoveAllRows();
        if (bClear)
            return;
        CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
        const int nRows = pSet != nullptr ? defeditor::OpenGroupModuleRows(*pSet, SubDeviceType(), m_nCurrentGroup,
                                                                            m_nSubGroupFilter, m_nFilterValue)
                                          : 0;
        // Only the X module is left out: it may still go on Y as well.
        const CMOAnalyseModule* pX =
            m_pEditedPlot != nullptr
                ? FindListedAnalyseModule(m_pFile, m_pEditedPlot->m_strXModule, m_pEditedPlot->m_nXGroup,
                                          m_pEditedPlot->m_nXSubGroup)
                : nullptr;
        // A missing set gives nRows 0, and testing that first keeps pSet from being used when it
        // is null.
        for (; nRows > 0 && !pSet->IsEOF(); pSet->MoveNext()) {
            // Passes over rows that are not analysis modules, belong to another group or are the
            // module already on X.
            if (!pSet->m_Analyse || pSet->m_Group != m_nCurrentGroup || (pX != nullptr && pX->m_nID == pSet->m_ID))
                continue;
            // A module is offered only if the file lists it and has all the signals it is built
            // from.
            if (FindListedAnalyseModule(m_pFile, pSet->m_ComponentType, pSet->m_Group, pSet->m_SubGroup) == nullptr ||
                m_pFile == nullptr || !m_pFile->HasAllSignals(pSet->m_ComponentsList))
                continue;
            const long nRow = m_freeList.AppendEmptyRow();
            // If no row can be added, the fill ends with the modules listed so far.
            if (nRow < 0)
                break;
            m_freeList.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_freeList.QuickSetBackColor(-1, nRow, static_cast<COLORREF>(pSet->m_Color));
            m_freeList.QuickSetText(kModuleName, nRow, defeditor::ModuleText(pSet->m_Name, pSet->m_Unit));
            // The row data here is the module's number stored in the pointer, not an address.
            // SetAxisModule reads it back with the reverse casts; the plot list, by contrast,
            // stores real pointers.
            m_freeList.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(pSet->m_ID)));
        }
        m_freeList.ClearSelection(FALSE);
    }
    FillFilterBox();
    m_freeList.RedrawGrid();
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::FillAxisList(CMorvexUCGrid& grid, const CString& strCode, int nGroup, int nSubGroup,
                                        BOOL bClear)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    {
        CUGPaintGuard guard(grid, true);
        grid.RemoveAllRows();
        // An open axis leaves the list empty; otherwise one module is handed over, numbered "1".
        if (bClear || IsNone(strCode))
            return;
        defeditor::AppendListedModuleRow(grid, m_pFile, strCode, nGroup, nSubGroup, "1", kModuleName, -1, kModuleState);
        grid.ClearSelection(FALSE);
    }
    grid.RedrawGrid();
}

void CDlgPFL_EditAMXYplot::FillXModuleList(BOOL bClear)
{
    if (m_pEditedPlot == nullptr)
        bClear = TRUE;
    // With bClear set, the marker and -1 stand in for the plot's values, so a null m_pEditedPlot
    // is never read.
    FillAxisList(m_xList, bClear ? CString(kNoModule) : m_pEditedPlot->m_strXModule,
                 bClear ? -1 : m_pEditedPlot->m_nXGroup, bClear ? -1 : m_pEditedPlot->m_nXSubGroup, bClear);
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::FillYModuleList(BOOL bClear)
{
    if (m_pEditedPlot == nullptr)
        bClear = TRUE;
    FillAxisList(m_yList, bClear ? CString(kNoModule) : m_pEditedPlot->m_strYModule,
                 bClear ? -1 : m_pEditedPlot->m_nYGroup, bClear ? -1 : m_pEditedPlot->m_nYSubGroup, bClear);
    UpdateControls();
}

// Brings everything shown into line after an axis was written: the plot's row, the list of that
// axis, then the free list. The free list depends on X: a module put on X drops out of it and
// returns when X is cleared, while one put on Y stays.
void CDlgPFL_EditAMXYplot::AfterAxisChanged(int nColumn, BOOL bX, CMorvexUCGrid& cleared)
{
    if (m_pEditedPlot != nullptr)
        defeditor::SetCurrentRowText(m_plotList, nColumn, bX ? BuildXComponentText(*m_pEditedPlot) : BuildYComponentText(*m_pEditedPlot));
    m_plotList.RedrawGrid();
    if (bX)
        FillXModuleList();
    else
        FillYModuleList();
    FillFreeModuleList();
    // Dropping the selection before the last UpdateControls lets the buttons that depend on it be
    // disabled.
    cleared.ClearSelection(TRUE);
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgPFL_EditAMXYplot::SetAxisModule(const Axis& axis, int nColumn, BOOL bX)
{
    const std::vector<long> rows = defeditor::SelectedRows(m_freeList, FALSE);
    if (rows.empty())
        return;
    // Works from the last selected row to the first. With two valid rows selected and an open
    // axis, the last one is set; the next finds the axis taken, so the message appears and the
    // loop ends.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int nNumber = static_cast<int>(reinterpret_cast<INT_PTR>(m_freeList.GetRowData(*it)));
        const CMOAnalyseModule* pModule = defeditor::ModuleByNumber(m_pGroupModules, nNumber);
        // A number the group's collection does not know is passed over without a message, and the
        // next row is tried.
        if (pModule == nullptr)
            continue;
        // A module already on the axis is not replaced; it has to be cleared first.
        if (!IsNone(*axis.pCode)) {
            CString strMessage;
            strMessage.Format(GetResourceString(IDS_PFL_MAX_ANALYSIS_MODULES), kAxisModules);
            ShowInfoMessage(strMessage, this, FALSE);
            break;
        }
        *axis.pCode = pModule->m_strModuleType;
        *axis.pGroup = pModule->m_nGroup;
        *axis.pSubGroup = pModule->m_nSubGroup;
    }
    AfterAxisChanged(nColumn, bX, m_freeList);
}

void CDlgPFL_EditAMXYplot::ClearAxisModule(const Axis& axis, CMorvexUCGrid& grid, int nColumn, BOOL bX)
{
    // The module must be selected in its axis list, which is also the condition for enabling the
    // clear button.
    if (defeditor::SelectedRows(grid, FALSE).empty())
        return;
    *axis.pCode = kNoModule;
    *axis.pGroup = -1;
    *axis.pSubGroup = -1;
    AfterAxisChanged(nColumn, bX, grid);
}

void CDlgPFL_EditAMXYplot::SetXModule()
{
    // The check has to come before XAxis, which reads through the pointer.
    if (m_pEditedPlot != nullptr)
        SetAxisModule(XAxis(), kColX, TRUE);
}

void CDlgPFL_EditAMXYplot::SetYModule()
{
    if (m_pEditedPlot != nullptr)
        SetAxisModule(YAxis(), kColY, FALSE);
}

void CDlgPFL_EditAMXYplot::ClearXModule()
{
    if (m_pEditedPlot != nullptr)
        ClearAxisModule(XAxis(), m_xList, kColX, TRUE);
}

void CDlgPFL_EditAMXYplot::ClearYModule()
{
    if (m_pEditedPlot != nullptr)
        ClearAxisModule(YAxis(), m_yList, kColY, FALSE);
}

void CDlgPFL_EditAMXYplot::OnSetX() { SetXModule(); }

void CDlgPFL_EditAMXYplot::OnClearX() { ClearXModule(); }

void CDlgPFL_EditAMXYplot::OnSetY() { SetYModule(); }

void CDlgPFL_EditAMXYplot::OnClearY() { ClearYModule(); }

// ---- Plots ------------------------------------------------------------------

void CDlgPFL_EditAMXYplot::AddDefinition()
{
    // Both sources count, since plots added but not yet saved are missing from the table. With 12
    // as the highest ID in the list and 15 from the table, the new plot gets 16; adding another
    // gives 17, as the list now holds 16. Without a set, the list alone decides.
    const int nTableMax = g_pMPA_AMXYplotSet != nullptr ? g_pMPA_AMXYplotSet->GetLastId() : 0;
    auto* pPlot = new CAMXYplot;
    pPlot->m_nID = 1 + std::max(m_plots.GetMaxId(), nTableMax);
    pPlot->m_strName = "New";
    pPlot->m_strSubDeviceType = SubDeviceType();
    pPlot->m_nGroup = m_nCurrentGroup;
    // Both axes start open, so the plot is incomplete until X and Y have been set.
    pPlot->m_strXModule = kNoModule;
    pPlot->m_strYModule = kNoModule;
    pPlot->m_nXGroup = pPlot->m_nYGroup = -1;
    pPlot->m_nXSubGroup = pPlot->m_nYSubGroup = -1;
    m_plots.Add(pPlot);
    // Set before the refill, which would otherwise run with the number of the plot requested
    // earlier.
    m_nRequestedId = pPlot->m_nID;
    FillDefinitionList();
    MarkChanged();
}

void CDlgPFL_EditAMXYplot::RemoveEditedDefinition()
{
    CAMXYplot* pPlot = m_pEditedPlot;
    // Cleared before the removal, so that nothing reached from Remove or run afterwards finds the
    // removed plot as the edited one.
    m_pEditedPlot = nullptr;
    m_plots.Remove(pPlot);
}

void CDlgPFL_EditAMXYplot::RemoveAllDefinitions()
{
    m_pEditedPlot = nullptr;
    m_plots.Clear();
}

void CDlgPFL_EditAMXYplot::RefillModuleLists()
{
    FillFreeModuleList();
    FillXModuleList();
    FillYModuleList();
}

// ---- Edits ------------------------------------------------------------------

CString* CDlgPFL_EditAMXYplot::EditedText(BOOL bComment)
{
    // Callers must be ready for null. Otherwise the pointer leads to the plot's own text, so
    // writing to it edits the definition directly.
    if (m_pEditedPlot == nullptr)
        return nullptr;
    return bComment ? &m_pEditedPlot->m_strComment : &m_pEditedPlot->m_strName;
}

// ---- Controls ---------------------------------------------------------------

void CDlgPFL_EditAMXYplot::UpdateControls()
{
    if (m_plotList.GetSafeHwnd() == nullptr || m_bFilling)
        return;
    // Has to run first: HasSingleSelection and the delete button both read the count it refreshes.
    m_plotList.CountSelectedRows();
    const BOOL bEdited = m_pEditedPlot != nullptr;
    const BOOL bComplete = bEdited && IsComplete(*m_pEditedPlot);
    const BOOL bSingle = HasSingleSelection();
    const BOOL bNoModules = bEdited && HasNoModules(*m_pEditedPlot);
    const BOOL bFreeSelected = bEdited && !defeditor::SelectedRows(m_freeList, FALSE).empty();

    UpdateSharedControls(bEdited, bComplete, bSingle);
    defeditor::SetGridEnabled(m_freeList, bEdited);
    defeditor::SetGridEnabled(m_xList, bEdited);
    defeditor::SetGridEnabled(m_yList, bEdited);
    // Depends on the selection in the free list alone, so the button is also enabled for an axis
    // that is taken; SetAxisModule then shows its message.
    defeditor::EnableItem(*this, IDC_PFL_AX_SET_X, bFreeSelected);
    defeditor::EnableItem(*this, IDC_PFL_AX_SET_Y, bFreeSelected);
    defeditor::EnableItem(*this, IDC_PFL_AX_CLEAR_X, bEdited && !defeditor::SelectedRows(m_xList, FALSE).empty());
    defeditor::EnableItem(*this, IDC_PFL_AX_CLEAR_Y, bEdited && !defeditor::SelectedRows(m_yList, FALSE).empty());
    // Goes by the selected rows rather than the edited plot, so a selection of several rows can be
    // deleted too.
    defeditor::EnableItem(*this, IDC_PFL_AX_DELETE, m_plotList.m_selCount > 0);
    UpdateGroupControls(bEdited, bNoModules);
}

// ---- Save -------------------------------------------------------------------

BOOL CDlgPFL_EditAMXYplot::SaveDefinitions()
{
    CMPA_AMXYplotSet* pSet = g_pMPA_AMXYplotSet;
    if (pSet == nullptr)
        return FALSE;
    const CString strSubDeviceType = SubDeviceType();
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        // All deletions come before the first insert. Plots removed in the dialog thus disappear
        // from the table, and kept ones are written back under their old IDs without meeting their
        // former rows.
        for (int i = 0; i < m_plots.GetGroupCount(); ++i)
            defeditor::DeleteGroupRows(*pSet, strSubDeviceType, m_plots.GetGroupAt(i), "[AMXYPLOT]", bShown);
        for (int i = 0; i < m_plots.GetCount(); ++i) {
            CAMXYplot* pPlot = m_plots.GetAt(i);
            defeditor::AddRow(*pSet, [&] {
                // Written from the plot, not assigned anew, so a plot keeps its ID through every
                // save.
                pSet->SetFieldIfExists("ID", IntToStr(pPlot->m_nID, 10), FALSE);
                pSet->SetFieldIfExists("Name", pPlot->m_strName, FALSE);
                pSet->SetFieldIfExists("SubDeviceType", pPlot->m_strSubDeviceType, FALSE);
                pSet->SetFieldIfExists("Group", IntToStr(pPlot->m_nGroup, 10), FALSE);
                // The two axis modules have no fields of their own here; they are packed together
                // into the module list field.
                SavePlotDefinitionToBlob(*pPlot, pSet->m_AnalyseModulesList);
                pSet->SetFieldIfExists("Comment", pPlot->m_strComment, FALSE);
            });
        }
    });
}
