/*
 * Sets up the dialog's two lists, intervals and programmes, and passes their row changes on to it.
 * Binding a grid to its dialog control keeps the owner as a CDlgDEV_EditWorkoutsGridOwner, and
 * OnRowChange later calls back through that pointer. An owner without the interface leaves the
 * pointer null, and the grid then works without reporting.
 */
#include "controls/grid/tables/dev/CGrid_DEV_EditWorkouts.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kEditWorkoutsIntervalsColumns[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Type", 34, UG_ALIGNLEFT, 1},
    {1, "Value", 22, UG_ALIGNLEFT, 1},
    {2, "Rest time", 22, UG_ALIGNLEFT, 1},
    {3, "Pace time", -1, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kEditWorkoutsProgramsColumns[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_DEV_EditWorkoutsIntervals, CMorvexUCGrid)

BOOL CGrid_DEV_EditWorkoutsIntervals::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // A cross-cast from window to interface: the dialog class must derive from both. It comes
    // before the base call, so a row change raised from there would already find the dialog.
    m_dialog = dynamic_cast<CDlgDEV_EditWorkoutsGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_DEV_EditWorkoutsIntervals::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kEditWorkoutsIntervalsColumns)),
                           kEditWorkoutsIntervalsColumns, TRUE);
}

void CGrid_DEV_EditWorkoutsIntervals::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(24);
}

void CGrid_DEV_EditWorkoutsIntervals::OnRowChange(long oldrow, long newrow)
{
    // The base goes first, as m_selCount is read afterwards. With three rows marked the dialog is
    // not called; SelectInterval needs exactly one.
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_selCount == 1 && m_dialog != nullptr)
        m_dialog->SelectInterval();
}

IMPLEMENT_DYNAMIC(CGrid_DEV_EditWorkoutsPrograms, CMorvexUCGrid)

BOOL CGrid_DEV_EditWorkoutsPrograms::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgDEV_EditWorkoutsGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_DEV_EditWorkoutsPrograms::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kEditWorkoutsProgramsColumns)), kEditWorkoutsProgramsColumns,
                           TRUE);
}

void CGrid_DEV_EditWorkoutsPrograms::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(24);
}

// The number of marked rows does not matter here, unlike in the intervals grid: with two marked,
// SelectProgram is still called.
void CGrid_DEV_EditWorkoutsPrograms::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->SelectProgram();
}
