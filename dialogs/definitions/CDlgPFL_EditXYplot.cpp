/*
 * Edits the XY plots held in m_plots, a list loaded when the dialog opens and written back to the
 * table as a whole on save. Picking a row of the plot list makes its plot the current one and
 * fills the layout list, both axis lists and the list of free signals from it. Moving signals
 * changes the current plot's name arrays first; the axis list is rebuilt from them, and the free
 * list last, because it leaves out what the axis lists show. m_bFilling is raised while code fills
 * the controls, so that the handlers testing it don't take the filling for an edit by the user.
 */
#include "dialogs/definitions/CDlgPFL_EditXYplot.h"

#include "controls/chart/plotdefs/CAMDefinitionList.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "db/CMOTable.h"
#include "db/CMPA_XYplotSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "views/documents/CMorvexView.h"

#include <algorithm>

namespace {

enum : int { kColName = 0, kColX = 1, kColY = 2, kColType = 3, kColStatistics = 4, kColComment = 5 };
enum : int { kSignalName = 0 };
// Each value serves twice over: the monitor one is compared with a document kind, and either is
// handed to GetColorInWindow to pick a signal's colour.
constexpr ULONGLONG kMonitorWindow = 16;
constexpr ULONGLONG kRecallWindow = 32;
constexpr UINT_PTR kFocusTimer = 18;

// The separator goes between names only, so no names give an empty text and one name stands alone.
// "A" and "B" with ", " give "A, B" for the screen; with "," they give "A,B" for the table.
CString JoinNames(const CStringArray& names, LPCTSTR lpszSeparator)
{
    CString strText;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (i > 0)
            strText += lpszSeparator;
        strText += names[i];
    }
    return strText;
}

}  // namespace

// The braced values are matched by position, so their order has to follow the members of the base
// class's structure. No plots are read here; that waits for OnInitDialog.
CDlgPFL_EditXYplot::CDlgPFL_EditXYplot(CMOPFL* pFile, int nMode, int nPlotId, CWnd* pParent)
    : CDefinitionEditorDialog(IDD, pParent, TRUE,
                              {IDC_PFL_XY_NAME, IDC_PFL_XY_COMMENT, IDC_PFL_XY_ADD, IDC_PFL_XY_DELETE,
                               IDC_PFL_XY_DELETE_ALL, IDS_PFL_ASK_DELETE_XYPLOT, IDS_PFL_ASK_DELETE_ALL_XYPLOTS,
                               kFocusTimer, kColName, kColComment},
                              nMode, nPlotId, pFile)
{
}

BEGIN_MESSAGE_MAP(CDlgPFL_EditXYplot, CDefinitionEditorDialog)
    ON_BN_CLICKED(IDC_PFL_XY_ADD, &CDlgPFL_EditXYplot::OnAdd)
    ON_BN_CLICKED(IDC_PFL_XY_DELETE, &CDlgPFL_EditXYplot::OnDelete)
    ON_BN_CLICKED(IDC_PFL_XY_DELETE_ALL, &CDlgPFL_EditXYplot::OnDeleteAll)
    ON_BN_CLICKED(IDC_PFL_XY_ADD_X, &CDlgPFL_EditXYplot::OnAddToX)
    ON_BN_CLICKED(IDC_PFL_XY_REMOVE_X, &CDlgPFL_EditXYplot::OnRemoveFromX)
    ON_BN_CLICKED(IDC_PFL_XY_ADD_Y, &CDlgPFL_EditXYplot::OnAddToY)
    ON_BN_CLICKED(IDC_PFL_XY_REMOVE_Y, &CDlgPFL_EditXYplot::OnRemoveFromY)
    ON_EN_CHANGE(IDC_PFL_XY_NAME, &CDlgPFL_EditXYplot::OnChangeName)
    ON_EN_CHANGE(IDC_PFL_XY_COMMENT, &CDlgPFL_EditXYplot::OnChangeComment)
    ON_LBN_SELCHANGE(IDC_PFL_XY_TYPE, &CDlgPFL_EditXYplot::OnSelchangeType)
END_MESSAGE_MAP()

BOOL CDlgPFL_EditXYplot::OnInitDialog()
{
    // Setting up the controls can send change notices, so the flag goes up before the first of
    // them is touched.
    m_bFilling = TRUE;
    CMorvexDialog::OnInitDialog();
    // On this early exit no plots are loaded, no list is attached and m_bFilling stays TRUE, so
    // UpdateControls and OnSelchangeType do nothing afterwards.
    if (!ConfirmDeleteAllFirst())
        return FALSE;
    m_plots.Load(m_pFile);
    m_typeList.SubclassDlgItem(IDC_PFL_XY_TYPE, this);
    m_typeList.InitImageList(60, 60, ILC_COLOR24 | ILC_MASK);
    m_plotList.AttachToDialog(this, IDC_PFL_XY_LIST, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    m_freeList.AttachToDialog(this, IDC_PFL_XY_FREE, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_xList.AttachToDialog(this, IDC_PFL_XY_X, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_yList.AttachToDialog(this, IDC_PFL_XY_Y, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    ShowButtonPictures();
    // Has to drop before RunOpeningMode: UpdateControls returns at once while the flag is up, and
    // ShowSelectedPlot puts back the value it found.
    m_bFilling = FALSE;
    RunOpeningMode();
    // FALSE tells the framework to leave the focus where it is, so a focus set by ShowSelectedPlot
    // isn't moved to the first control.
    return FALSE;
}

// ---- Look-ups ---------------------------------------------------------------

CMOPFL_Signal* CDlgPFL_EditXYplot::FindSignal(const CString& strName) const
{
    if (m_pFile == nullptr || strName.IsEmpty())
        return nullptr;
    const CMOID_PFL_Signal id(strName);
    // The cast gives null both when nothing is found and when the object found isn't a signal, so
    // callers need just one test.
    return dynamic_cast<CMOPFL_Signal*>(m_pFile->FindDescendant(&id));
}

// Climbs from the signal until the parent is the signals collection, then asks that collection for
// the index of the child it came up through. A signal nested deeper therefore takes the place of
// its ancestor directly below the collection. Without such a collection above it the result is -1.
int CDlgPFL_EditXYplot::SignalPosition(const CMOPFL_Signal& signal)
{
    const CMorvexObj* pChild = &signal;
    for (const CMorvexObj* pParent = signal.GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->GetTypeId() == CMOPFL_Signals::TypeId)
            return pParent->IndexOfChild(pChild);
        pChild = pParent;
    }
    return -1;
}

// An active view that isn't a CMorvexView also leads to the file's own window type, and without a
// file the answer is FALSE.
BOOL CDlgPFL_EditXYplot::IsMonitorWindow() const
{
    // The active page's window; without an active frame the file's own form.
    if (const auto* pView = dynamic_cast<const CMorvexView*>(GetActiveFrameView(-2, 0)))
        return pView->GetDocumentKind() == kMonitorWindow;
    return m_pFile != nullptr && m_pFile->GetFileListWindowType() == kMonitorWindow;
}

// The layout sets how many signals an axis needs, but at least one is asked for whatever it
// reports. With minimums of 2 and 1, two X names and one Y name are enough. The stored names are
// counted, including those the file has no signal for.
BOOL CDlgPFL_EditXYplot::IsComplete(const CXYplot& plot) const
{
    int nMinX = 1;
    int nMinY = 1;
    GetXYplotTypeGrid(plot.m_nType, nMinX, nMinY);
    return !plot.m_strName.IsEmpty() && plot.m_XKeys.GetSize() >= std::max(1, nMinX) &&
           plot.m_YKeys.GetSize() >= std::max(1, nMinY);
}

// Relies on m_selCount, which is as fresh as the last CountSelectedRows; UpdateControls makes that
// call before asking here.
BOOL CDlgPFL_EditXYplot::HasSingleSelection() const
{
    return m_pCurrentPlot != nullptr && m_plotList.GetSafeHwnd() != nullptr && m_plotList.m_selCount == 1;
}

// Leaves out names without a signal in the file, for display only. With "A" known and "B" not, the
// cell shows "A" while the plot keeps both names and saves "A,B".
CString CDlgPFL_EditXYplot::FormatList(const CStringArray& names) const
{
    CStringArray found;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (FindSignal(names[i]) != nullptr)
            found.Add(names[i]);
    }
    return JoinNames(found, ", ");
}

CString CDlgPFL_EditXYplot::FormatXList(const CXYplot& plot) const { return FormatList(plot.m_XKeys); }

CString CDlgPFL_EditXYplot::FormatYList(const CXYplot& plot) const { return FormatList(plot.m_YKeys); }

// ---- The plot list ----------------------------------------------------------

int CDlgPFL_EditXYplot::SetDefinitionRow(int nIndex, long nRow)
{
    CXYplot* pPlot = m_plots.GetAt(nIndex);
    m_plotList.QuickSetText(kColName, nRow, pPlot->m_strName);
    m_plotList.QuickSetText(kColX, nRow, FormatXList(*pPlot));
    m_plotList.QuickSetText(kColY, nRow, FormatYList(*pPlot));
    m_plotList.QuickSetText(kColType, nRow, GetXYplotTypeCaption(pPlot->m_nType));
    m_plotList.QuickSetText(kColStatistics, nRow, pPlot->m_strStatisticsType);
    m_plotList.QuickSetText(kColComment, nRow, pPlot->m_strComment);
    // The row keeps a bare pointer to the plot, which ShowSelectedPlot casts back to CXYplot. A
    // row must not be read after its plot has left m_plots.
    m_plotList.SetRowData(nRow, pPlot);
    return pPlot->m_nID;
}

void CDlgPFL_EditXYplot::ShowSelectedPlot()
{
    if (m_plotList.GetSafeHwnd() == nullptr)
        return;
    // Brings the members level with the controls first, since UpdateData(FALSE) below writes the
    // exchanged members back and a stale one would overwrite its control.
    UpdateData(TRUE);
    const long nRow = m_plotList.GetCurrentRow();
    auto* pPlot = static_cast<CXYplot*>(defeditor::CurrentRowData(m_plotList));
    // Coming back to the current plot changes nothing, so repeated calls don't refill the lists
    // and lose the selections in them. To force a refill, m_pCurrentPlot has to be null
    // beforehand.
    if (pPlot == nullptr || pPlot == m_pCurrentPlot)
        return;
    // The old value is kept and restored rather than set to FALSE, so a call made during a larger
    // fill doesn't end that fill's protection.
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    // Must be set before FillFreeSignals, which leaves its list empty while there is no current
    // plot.
    m_pCurrentPlot = pPlot;
    m_strName = pPlot->m_strName;
    m_strComment = pPlot->m_strComment;
    m_nRequestedId = pPlot->m_nID;
    if (GetXYplotTypeIndex(pPlot->m_nType) < 0) {
        // A code no row knows is shown, and saved, as the first layout.
        pPlot->m_nType = XYPLOT_TYPE_1X1;
        m_plotList.QuickSetText(kColType, nRow, GetXYplotTypeCaption(pPlot->m_nType));
    }
    // The layout pictures are the same for each plot, so they are loaded again only after
    // ClearSelectedPlot has emptied the list.
    if (m_typeList.GetCount() == 0)
        FillTypeList();
    m_typeList.SetCurSel(GetXYplotTypeIndex(pPlot->m_nType));
    FillAxisList(m_xList, pPlot->m_XKeys, m_xEntries);
    FillAxisList(m_yList, pPlot->m_YKeys, m_yEntries);
    FillFreeSignals();
    UpdateData(FALSE);
    m_bFilling = bWasFilling;
    // Called after the flag is restored, because it does nothing while m_bFilling is TRUE.
    UpdateControls();
    // Comes after UpdateControls, since a control that is still disabled would be passed over.
    defeditor::FocusIfEnabled(*this, IDC_PFL_XY_NAME);
}

// Empties the controls and forgets the current plot but leaves m_plots untouched, so the plot
// itself and its edits remain.
void CDlgPFL_EditXYplot::ClearSelectedPlot()
{
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    m_strName.Empty();
    m_strComment.Empty();
    m_typeList.RemoveAllImages();
    m_pCurrentPlot = nullptr;
    for (CMorvexUCGrid* pGrid : {static_cast<CMorvexUCGrid*>(&m_freeList), static_cast<CMorvexUCGrid*>(&m_xList),
                                 static_cast<CMorvexUCGrid*>(&m_yList)}) {
        // A list without a window hasn't been attached yet and is skipped.
        if (pGrid->GetSafeHwnd() != nullptr)
            pGrid->RemoveAllRows();
    }
    // These are indexed by row, so they have to go together with the rows.
    m_xEntries.clear();
    m_yEntries.clear();
    UpdateData(FALSE);
    m_bFilling = bWasFilling;
    UpdateControls();
}

void CDlgPFL_EditXYplot::FillTypeList()
{
    m_typeList.RemoveAllImages();
    // Pictures go in by layout index, which makes a picture's position equal to that index.
    // SetCurSel in ShowSelectedPlot and GetCurSel in OnSelchangeType both depend on this.
    for (int i = 0; i < GetXYplotTypeCount(); ++i)
        m_typeList.AddImage(static_cast<UINT>(GetXYplotTypeBitmapId(i)), RGB(255, 255, 255));
}

// ---- The signal lists -------------------------------------------------------

void CDlgPFL_EditXYplot::AppendSignalRow(CMorvexUCGrid& grid, CMOPFL_Signal& signal, const CString& strName)
{
    const long nRow = grid.AppendEmptyRow();
    if (nRow < 0)
        return;
    // The colour of the window the rider looks at: the monitor colour in a
    // monitor window, the recall colour otherwise.
    const COLORREF color = signal.GetColorInWindow(IsMonitorWindow() ? kMonitorWindow : kRecallWindow, 0);
    // Column -1 is the row heading, which shows the row's number.
    grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
    grid.QuickSetText(kSignalName, nRow, strName);
    for (int nCol : {-1, static_cast<int>(kSignalName)}) {
        grid.QuickSetBackColor(nCol, nRow, color);
        // White text on a dark signal colour and black on a light one, so the name stays readable.
        grid.QuickSetTextColor(nCol, nRow, IsDarkColor(color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
    // The pointer identifies the signal later: FillFreeSignals compares it and AddToAxis reads the
    // name through it.
    grid.SetRowData(nRow, &signal);
}

// Names without a signal get no row, so row numbers and name indexes can differ; entries records
// which name each row stands for. If names holds "A" and "B" and the file has only "B", row 0
// shows "B" and entries is {1}.
void CDlgPFL_EditXYplot::FillAxisList(CMorvexUCGrid& grid, const CStringArray& names, std::vector<int>& entries)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    {
        // The inner block ends the guard's life before RedrawGrid is called.
        CUGPaintGuard guard(grid, true);
        grid.RemoveAllRows();
        entries.clear();
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            if (CMOPFL_Signal* pSignal = FindSignal(names[i])) {
                AppendSignalRow(grid, *pSignal, names[i]);
                entries.push_back(static_cast<int>(i));
            }
        }
        grid.ClearSelection(FALSE);
    }
    grid.RedrawGrid();
}

void CDlgPFL_EditXYplot::FillFreeSignals()
{
    if (m_freeList.GetSafeHwnd() == nullptr)
        return;
    {
        CUGPaintGuard guard(m_freeList, true);
        m_freeList.RemoveAllRows();
        // Without a current plot the list is left empty, as there is nothing to add a signal to.
        if (m_pCurrentPlot != nullptr && m_pFile != nullptr) {
            const CMOID signals(CMOPFL_Signal::TypeId, 0);
            CMorvexObjArray found;
            m_pFile->CollectMatches(&signals, found, -1, FALSE);
            for (INT_PTR i = 0; i < found.GetSize(); ++i) {
                auto* pSignal = dynamic_cast<CMOPFL_Signal*>(found[i]);
                // Signals not marked as usable in an XY plot are left out here, but one already
                // stored on an axis is still listed there.
                if (pSignal == nullptr || !pSignal->m_bXYplotValid)
                    continue;
                // Compares the signals themselves, not their names, with the rows of both axis
                // lists. A signal on either axis is thus not offered for the other.
                bool bPlaced = false;
                for (const CMorvexUCGrid* pAxis : {static_cast<CMorvexUCGrid*>(&m_xList), static_cast<CMorvexUCGrid*>(&m_yList)})
                    for (long nRow = 0; nRow < pAxis->GetNumberRows() && !bPlaced; ++nRow)
                        bPlaced = pAxis->GetRowData(nRow) == pSignal;
                if (!bPlaced)
                    AppendSignalRow(m_freeList, *pSignal, pSignal->m_strCDType);
            }
        }
        m_freeList.ClearSelection(FALSE);
    }
    m_freeList.RedrawGrid();
}

void CDlgPFL_EditXYplot::AddToAxis(CStringArray& names, CMorvexUCGrid& axis, std::vector<int>& entries, int nColumn)
{
    if (m_pCurrentPlot == nullptr)
        return;
    // The row numbers stay valid through the loop because the free list is refilled only after it.
    const std::vector<long> rows = defeditor::SelectedRows(m_freeList, FALSE);
    // Goes from the bottom row up. With three rows selected and an empty axis, the two lower ones
    // are added, and the third brings up the message and ends the loop.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // The limit counts stored names, so a name the file has no signal for takes up a place
        // although it isn't shown.
        if (names.GetSize() >= MaxSignals) {
            CString strMessage;
            strMessage.Format(GetResourceString(IDS_PFL_MAX_COMPONENTS), MaxSignals);
            ShowInfoMessage(strMessage, this, FALSE);
            break;
        }
        const auto* pSignal = static_cast<const CMOPFL_Signal*>(m_freeList.GetRowData(*it));
        if (pSignal == nullptr)
            continue;
        // Before the first listed signal at or after it in the file's
        // order; a name the file lacks has no place and is passed over.
        const int nPosition = SignalPosition(*pSignal);
        // The end is the default place. With one name listed at position 7, a new signal at 5 goes
        // to index 0, while one at 9 finds no later name and stays at index 1.
        INT_PTR nAt = names.GetSize();
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            const CMOPFL_Signal* pListed = FindSignal(names[i]);
            if (pListed != nullptr && SignalPosition(*pListed) >= nPosition) {
                nAt = i;
                break;
            }
        }
        names.InsertAt(nAt, pSignal->m_strCDType);
    }
    // The names are final here; the plot's row, the axis list and the free list are brought into
    // line with them, in that order.
    defeditor::SetCurrentRowText(m_plotList, nColumn, FormatList(names));
    FillAxisList(axis, names, entries);
    FillFreeSignals();
    MarkChanged();
}

void CDlgPFL_EditXYplot::RemoveFromAxis(CStringArray& names, CMorvexUCGrid& axis, std::vector<int>& entries,
                                        int nColumn)
{
    if (m_pCurrentPlot == nullptr)
        return;
    const std::vector<long> rows = defeditor::SelectedRows(axis, FALSE);
    if (rows.empty())
        return;
    // Only the entries the rows show, the highest first.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // Rows map to rising name indexes, and RemoveAt moves later names down, so going backwards
        // keeps the remaining indexes right. With entries {0, 1} and both rows selected, index 1
        // goes first and then 0. Names without a row have no entry and stay in the plot.
        if (*it >= 0 && static_cast<size_t>(*it) < entries.size())
            names.RemoveAt(entries[static_cast<size_t>(*it)]);
    }
    defeditor::SetCurrentRowText(m_plotList, nColumn, FormatList(names));
    FillAxisList(axis, names, entries);
    FillFreeSignals();
    MarkChanged();
}

void CDlgPFL_EditXYplot::AddToXAxis()
{
    // The test is needed before the call as well, because the argument already reaches into the
    // current plot; the other three wrappers do the same.
    if (m_pCurrentPlot != nullptr)
        AddToAxis(m_pCurrentPlot->m_XKeys, m_xList, m_xEntries, kColX);
}

void CDlgPFL_EditXYplot::AddToYAxis()
{
    if (m_pCurrentPlot != nullptr)
        AddToAxis(m_pCurrentPlot->m_YKeys, m_yList, m_yEntries, kColY);
}

void CDlgPFL_EditXYplot::RemoveFromXAxis()
{
    if (m_pCurrentPlot != nullptr)
        RemoveFromAxis(m_pCurrentPlot->m_XKeys, m_xList, m_xEntries, kColX);
}

void CDlgPFL_EditXYplot::RemoveFromYAxis()
{
    if (m_pCurrentPlot != nullptr)
        RemoveFromAxis(m_pCurrentPlot->m_YKeys, m_yList, m_yEntries, kColY);
}

void CDlgPFL_EditXYplot::OnAddToX() { AddToXAxis(); }

void CDlgPFL_EditXYplot::OnRemoveFromX() { RemoveFromXAxis(); }

void CDlgPFL_EditXYplot::OnAddToY() { AddToYAxis(); }

void CDlgPFL_EditXYplot::OnRemoveFromY() { RemoveFromYAxis(); }

// ---- Plots ------------------------------------------------------------------

void CDlgPFL_EditXYplot::AddDefinition()
{
    // The whole table: IDs are unique over every sub-device type.
    const int nTableMax = g_pMPA_XYplotSet != nullptr ? g_pMPA_XYplotSet->GetLastId() : 0;
    auto* pPlot = new CXYplot;
    // Looks at the table and at the list, since plots added in this session aren't in the table
    // yet. With 40 as the highest stored ID and 42 the highest in the list, the new plot gets 43.
    pPlot->m_nID = 1 + std::max(nTableMax, m_plots.GetMaxId());
    pPlot->m_strName = "New";
    // Type and group must be the ones SaveDefinitions deletes by; a row saved under others would
    // survive the next delete and be written a second time.
    pPlot->m_strSubDeviceType = SubDeviceType();
    pPlot->m_nGroup = FirstPersonGroup();
    pPlot->m_nType = GetXYplotTypeByCode("XYPLOT_TYPE_1X1");
    pPlot->m_strStatisticsType = "NONE";
    m_plots.Add(pPlot);
    // Set before the refill, so that the request already names the new plot when the rows are
    // rebuilt.
    m_nRequestedId = pPlot->m_nID;
    FillDefinitionList();
    MarkChanged();
}

void CDlgPFL_EditXYplot::RemoveEditedDefinition()
{
    CXYplot* pPlot = m_pCurrentPlot;
    // Forgotten before the removal, so the member doesn't point to a plot that has left the list;
    // RemoveAllDefinitions keeps the same order.
    m_pCurrentPlot = nullptr;
    m_plots.Remove(pPlot);
}

void CDlgPFL_EditXYplot::RemoveAllDefinitions()
{
    m_pCurrentPlot = nullptr;
    m_plots.Clear();
}

// ---- Edits ------------------------------------------------------------------

CString* CDlgPFL_EditXYplot::EditedText(BOOL bComment)
{
    // The caller gets a pointer straight into the plot, good only while that plot stays in the
    // list, or null when no plot is current.
    if (m_pCurrentPlot == nullptr)
        return nullptr;
    return bComment ? &m_pCurrentPlot->m_strComment : &m_pCurrentPlot->m_strName;
}

void CDlgPFL_EditXYplot::OnSelchangeType()
{
    // Ignores a change that comes while code is filling the controls, which would otherwise mark
    // the list as changed.
    if (m_bFilling || m_pCurrentPlot == nullptr)
        return;
    const int nType = GetXYplotTypeByIndex(m_typeList.GetCurSel());
    // A negative type means the position stands for no layout, so the plot keeps the one it has.
    if (nType < 0)
        return;
    m_pCurrentPlot->m_nType = nType;
    defeditor::SetCurrentRowText(m_plotList, kColType, GetXYplotTypeCaption(nType));
    MarkChanged();
}

// ---- Controls ---------------------------------------------------------------

void CDlgPFL_EditXYplot::UpdateControls()
{
    if (m_plotList.GetSafeHwnd() == nullptr || m_bFilling)
        return;
    // Refreshes m_selCount, which HasSingleSelection and the last line of this method read, so it
    // has to come before both.
    m_plotList.CountSelectedRows();
    const BOOL bCurrent = m_pCurrentPlot != nullptr;
    const BOOL bComplete = bCurrent && IsComplete(*m_pCurrentPlot);
    const BOOL bSingle = HasSingleSelection();
    const BOOL bFreeSelected = bCurrent && !defeditor::SelectedRows(m_freeList, FALSE).empty();

    UpdateSharedControls(bCurrent, bComplete, bSingle);
    defeditor::SetGridEnabled(m_freeList, bCurrent);
    defeditor::SetGridEnabled(m_xList, bCurrent);
    defeditor::SetGridEnabled(m_yList, bCurrent);
    // The layout list and its placeholder share one condition with opposite sense, so one of the
    // two is shown at a time.
    defeditor::ShowItem(*this, IDC_PFL_XY_TYPE, bSingle);
    defeditor::EnableItem(*this, IDC_PFL_XY_TYPE, bSingle);
    defeditor::ShowItem(*this, IDC_PFL_XY_TYPE_PLACEHOLDER, !bSingle);
    defeditor::EnableItem(*this, IDC_PFL_XY_ADD_X, bFreeSelected);
    defeditor::EnableItem(*this, IDC_PFL_XY_ADD_Y, bFreeSelected);
    defeditor::EnableItem(*this, IDC_PFL_XY_REMOVE_X, bCurrent && !defeditor::SelectedRows(m_xList, FALSE).empty());
    defeditor::EnableItem(*this, IDC_PFL_XY_REMOVE_Y, bCurrent && !defeditor::SelectedRows(m_yList, FALSE).empty());
    // Set after UpdateSharedControls, so this condition has the last word on the delete button.
    defeditor::EnableItem(*this, IDC_PFL_XY_DELETE, m_plotList.m_selCount == 1);
}

// ---- Save -------------------------------------------------------------------

BOOL CDlgPFL_EditXYplot::SaveDefinitions()
{
    CMPA_XYplotSet* pSet = g_pMPA_XYplotSet;
    if (pSet == nullptr)
        return FALSE;
    const CString strSubDeviceType = SubDeviceType();
    const int nGroup = FirstPersonGroup();
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        // Deleting comes first because the plots keep their IDs: rows written earlier would share
        // IDs with the old ones, and the delete would then remove them too.
        defeditor::DeleteGroupRows(*pSet, strSubDeviceType, nGroup, "[XYPLOT]", bShown);
        for (int i = 0; i < m_plots.GetCount(); ++i) {
            const CXYplot* pPlot = m_plots.GetAt(i);
            // A failure throws out of AddRow and through this loop to SaveInTransaction, which
            // rolls back the delete and the rows added so far.
            defeditor::AddRow(*pSet, [&] {
                pSet->SetFieldIfExists("ID", IntToStr(pPlot->m_nID, 10), FALSE);
                pSet->SetFieldIfExists("Name", pPlot->m_strName, FALSE);
                pSet->SetFieldIfExists("SubDeviceType", pPlot->m_strSubDeviceType, FALSE);
                pSet->SetFieldIfExists("Group", IntToStr(pPlot->m_nGroup, 10), FALSE);
                // Saves the stored names unfiltered, so signals that this file lacks aren't lost
                // from the definition.
                pSet->SetFieldIfExists("ComponentsListXaxis", JoinNames(pPlot->m_XKeys, ","), FALSE);
                pSet->SetFieldIfExists("ComponentsListYaxis", JoinNames(pPlot->m_YKeys, ","), FALSE);
                pSet->SetFieldIfExists("Type", GetXYplotTypeCode(pPlot->m_nType), FALSE);
                pSet->SetFieldIfExists("StatisticsType", pPlot->m_strStatisticsType, FALSE);
                pSet->SetFieldIfExists("Comment", pPlot->m_strComment, FALSE);
            });
        }
    });
}
