/*
 * Drives two linked lists: a row change in the programme list makes the owner refill the session
 * list, and a row change in either one takes the owner out of edit mode. Both lists reach the
 * owner through m_dialog, which is set while the grid is being attached and is tested for null
 * before use.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_EditTrainings.h"

#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kPrograms[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Program name", 60, UG_ALIGNLEFT, 1},
    {1, "Comment", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kSessions[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0}, {0, "Name", 50, UG_ALIGNLEFT, 1},    {1, "Type", 30, UG_ALIGNLEFT, 1},
    {2, "Value", -1, UG_ALIGNLEFT, 1}, {3, "Comment", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditTrainings, CMorvexUCGrid)

BOOL CGrid_PFL_EditTrainings::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Set before the base call, so that a callback raised during attaching already finds the
    // owner.
    m_dialog = pflgrid::OwnerAs<CTrainingsEditorGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditTrainings::DefineColumns() { pflgrid::DefineTable(*this, kPrograms, FALSE); }

void CGrid_PFL_EditTrainings::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_EditTrainings::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (m_dialog == nullptr)
        return;
    // The row read is m_selRow, not newrow; -1 means that no row is selected.
    if (!IsDisabled() && m_selRow != -1) {
        m_dialog->FillSessionsGrid(GetRowData(m_selRow));
        m_dialog->MarkModified();
    } else {
        // With no programme there can be no sessions either, so the null fill empties the second
        // list and both sets of fields are cleared.
        m_dialog->ClearTrainingFields();
        m_dialog->FillSessionsGrid(nullptr);
        m_dialog->ClearSessionFields();
    }
    m_dialog->SetEditMode(FALSE);
}

IMPLEMENT_DYNAMIC(CGrid_PFL_EditTrainingSessions, CMorvexUCGrid)

BOOL CGrid_PFL_EditTrainingSessions::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CTrainingsEditorGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditTrainingSessions::DefineColumns() { pflgrid::DefineTable(*this, kSessions, FALSE); }

void CGrid_PFL_EditTrainingSessions::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_EditTrainingSessions::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // Unlike the programme list, a greyed session list leaves the owner untouched.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->SetEditMode(FALSE);
}
