/*
 * Runs the training lists of a bar: choosing a programme has the owner fill the session list, and
 * the right button opens a menu in either list. The programme list finds its owner when attached,
 * or later through Bar() if that gave null. Its menu has two ways in, OnRClicked for a press on a
 * row and OnRButtonDown for the empty area, which must not both fire for one press.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_TrainingsBar.h"

#include "controls/grid/tables/GridTablesCommon.h"
#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kPrograms[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Program name", 65, UG_ALIGNLEFT, 1},
    {1, "Comment", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kSessions[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Session name", 44, UG_ALIGNLEFT, 1},
    {1, "Value", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_TrainingsBar, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_PFL_TrainingsBar, CMorvexUCGrid)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CGrid_PFL_TrainingsBar::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CTrainingsBarGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

CTrainingsBarGridOwner* CGrid_PFL_TrainingsBar::Bar()
{
    // A null result is not final: each call tries again from m_owner until the owner is found, and
    // from then on the stored pointer is returned.
    if (m_dialog == nullptr)
        m_dialog = pflgrid::OwnerAs<CTrainingsBarGridOwner>(m_owner);
    return m_dialog;
}

void CGrid_PFL_TrainingsBar::DefineColumns() { pflgrid::DefineTable(*this, kPrograms, FALSE); }

void CGrid_PFL_TrainingsBar::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

// The row's item is the programme's id.
void CGrid_PFL_TrainingsBar::FillSessions()
{
    // Bar() has to be called before m_dialog is used, since it may be what sets it. The row data
    // is an integer id carried in a pointer and must not be dereferenced.
    if (!IsDisabled() && m_selRow >= 0 && Bar() != nullptr)
        m_dialog->FillSessionsGrid(reinterpret_cast<INT_PTR>(GetRowData(m_selRow)));
}

void CGrid_PFL_TrainingsBar::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    FillSessions();
}

void CGrid_PFL_TrainingsBar::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // Presses have updn 1; the release is ignored, so the menu opens once per click.
    if (updn != 1)
        return;
    // The sessions are filled before the menu opens, so that both lists agree on the programme
    // while a command is chosen.
    FillSessions();
    TrackGridContextMenu(kContextMenu, nullptr);
}

// Below the rows, and so anywhere in an empty list, the menu opens too:
// else a rider without programmes could never add the first one.
void CGrid_PFL_TrainingsBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CMorvexUCGrid::OnRButtonDown(nFlags, point);
    int col = 0;
    long row = 0;
    const int section = GetSectionFromPoint(point.x, point.y);
    // A point over a cell gives UG_SUCCESS and is left to OnRClicked; opening the menu here as
    // well would show it twice. With two rows, a press below the second finds no cell and opens it
    // here. Other sections, such as the top heading, are left out.
    if ((section == UG_GRID || section == UG_SIDEHEADING) && GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS)
        TrackGridContextMenu(kContextMenu, nullptr);
}

IMPLEMENT_DYNAMIC(CGrid_PFL_TrainingSessionsBar, CMorvexUCGrid)

void CGrid_PFL_TrainingSessionsBar::DefineColumns() { pflgrid::DefineTable(*this, kSessions, FALSE); }

void CGrid_PFL_TrainingSessionsBar::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_TrainingSessionsBar::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point,
                                               BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // Nothing has to be filled from a session, so the press opens the menu directly, without an
    // owner.
    if (updn == 1)
        TrackGridContextMenu(kContextMenu, nullptr);
}
