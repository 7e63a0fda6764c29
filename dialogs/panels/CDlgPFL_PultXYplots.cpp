/*
 * Lists the view's XY plots whose signals all exist in the file, and makes the selected row the
 * plot the view draws. The base page fetches each definition, tests it with IsListed and has
 * SetRowTexts fill the four columns. The commands at the end go through RunAction, which relies on
 * RunEditor for the dialog.
 */
#include "dialogs/panels/CDlgPFL_PultXYplots.h"

#include "controls/chart/plotdefs/CXYplots.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "dialogs/definitions/CDlgPFL_EditXYplot.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/CMOPFL.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

namespace {

enum : int { kColName = 0, kColX = 1, kColY = 2, kColType = 3 };

// Puts the separator before every name but the first: "A" and "B" give "A, B", one name stands
// alone, and no names give an empty text.
CString JoinNames(const CStringArray& names)
{
    CString strText;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (i > 0)
            strText += ", ";
        strText += names[i];
    }
    return strText;
}

}  // namespace

IMPLEMENT_DYNCREATE(CDlgPFL_PultXYplots, CPanelListPage)

CDlgPFL_PultXYplots::CDlgPFL_PultXYplots() : CPanelListPage(IDD)
{
}

CPFL_View_XYplot* CDlgPFL_PultXYplots::PlotView() const
{
    return dynamic_cast<CPFL_View_XYplot*>(m_pView);
}

int CDlgPFL_PultXYplots::EditedCode() const { return UPD_XYPLOTS_EDITED; }

int CDlgPFL_PultXYplots::SelectedCode() const { return UPD_XYPLOT_SELECTED; }

int CDlgPFL_PultXYplots::DefinitionCount() const
{
    return PlotView() != nullptr ? PlotView()->GetXYplots().GetCount() : 0;
}

void* CDlgPFL_PultXYplots::DefinitionAt(int nIndex, int& nId) const
{
    // The view is not checked here; DefinitionCount returns 0 without one, so valid indexes exist
    // only with a view.
    CXYplot* pPlot = PlotView()->GetXYplots().GetAt(nIndex);
    nId = pPlot != nullptr ? pPlot->m_nID : -1;
    return pPlot;
}

// One missing name is enough to fail: with "A" and "B" asked for and only "A" in the file, the
// result is FALSE. An empty list of names passes, but only when there is a file.
BOOL CDlgPFL_PultXYplots::HasSignals(const CStringArray& names) const
{
    const CMOPFL* pFile = File();
    if (pFile == nullptr)
        return FALSE;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CMOID_PFL_Signal id(names[i]);
        if (pFile->FindDescendant(&id) == nullptr)
            return FALSE;
    }
    return TRUE;
}

BOOL CDlgPFL_PultXYplots::IsListed(const void* pDefinition) const
{
    const auto* pPlot = static_cast<const CXYplot*>(pDefinition);
    // The X and Y names are tested separately, and a gap on either axis hides the plot. The
    // definition itself stays in the view's collection.
    return HasSignals(pPlot->m_XKeys) && HasSignals(pPlot->m_YKeys);
}

void CDlgPFL_PultXYplots::SetRowTexts(long nRow, const void* pDefinition)
{
    const auto* pPlot = static_cast<const CXYplot*>(pDefinition);
    m_list.QuickSetText(kColName, nRow, pPlot->m_strName);
    m_list.QuickSetText(kColX, nRow, JoinNames(pPlot->m_XKeys));
    m_list.QuickSetText(kColY, nRow, JoinNames(pPlot->m_YKeys));
    m_list.QuickSetText(kColType, nRow, GetXYplotTypeCaption(pPlot->m_nType));
}

void* CDlgPFL_PultXYplots::CurrentDefinition() const
{
    return PlotView() != nullptr ? PlotView()->GetCurrentXYplot() : nullptr;
}

void CDlgPFL_PultXYplots::SetCurrentDefinition(void* pDefinition)
{
    if (CPFL_View_XYplot* pView = PlotView())
        pView->SetCurrentXYplot(static_cast<CXYplot*>(pDefinition));
}

INT_PTR CDlgPFL_PultXYplots::RunEditor(int nMode, int nId, int& nResultRow)
{
    CDlgPFL_EditXYplot editor(File(), nMode, nId, this);
    const INT_PTR nResult = editor.DoModal();
    // Read from the editor after it closes and before it is destroyed; the caller gets the row
    // along with the dialog's result, even after a cancel.
    nResultRow = editor.GetSelectedRow();
    return nResult;
}

void CDlgPFL_PultXYplots::AddXYplot() { RunAction(ModeNew, Passed::None, AfterEdit::ResultRow); }

void CDlgPFL_PultXYplots::EditSelectedXYplot() { RunAction(ModeEdit, Passed::Selected, AfterEdit::ResultRow); }

void CDlgPFL_PultXYplots::DeleteSelectedXYplot() { RunAction(ModeDelete, Passed::Selected, AfterEdit::FirstRow); }

// Delete all passes the selected plot too, none without one.
void CDlgPFL_PultXYplots::DeleteAllXYplots() { RunAction(ModeDeleteAll, Passed::SelectedIfAny, AfterEdit::Nothing); }

// Differs from EditSelectedXYplot only in the mode given to the editor.
void CDlgPFL_PultXYplots::EditXYplotFromView() { RunAction(ModeComment, Passed::Selected, AfterEdit::ResultRow); }
