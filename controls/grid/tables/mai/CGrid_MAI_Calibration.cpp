/*
 * Drives four calibration grids: two list components and two list force samples, one pair for each
 * calibration dialog. Each grid keeps its owner as an interface pointer when it is bound and
 * reports through it unless greyed. The component grids pass on the new row and leave the rest to
 * the dialog. The force grids have their page refresh itself and then move the keyboard focus to a
 * fixed control of that page, so the order of calls in their handlers matters.
 */
#include "controls/grid/tables/mai/CGrid_MAI_Calibration.h"

#include "platform/user/UserTypes.h"

#include <iterator>

namespace {

// The controls the force pages take the keyboard to after a row change.
constexpr int kCalibForceFocusId = 7345;
constexpr int kCompanyCalibForceFocusId = 7355;

// Goes through the dialog's own focus message instead of setting the focus directly, so the dialog
// manager also keeps its default button right. TRUE says that the first parameter is a window
// handle; with FALSE it would be read as a next or previous flag. Without an owner window or a
// control of that id the focus stays where it is.
void FocusOwnerControl(CWnd* owner, int id)
{
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    if (CWnd* control = owner->GetDlgItem(id))
        owner->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

// Comp.Type and Type have width 0 but keep their column numbers, 3 and 4.
const CMorvexUCGridColumn kCalibrationColumns[] = {
    {-1, "Nr.", 25, UG_ALIGNLEFT, 0},
    {0, "Name", 45, UG_ALIGNLEFT, 1},
    {1, "SensorID", 30, UG_ALIGNLEFT, 1},
    {2, "State", -1, UG_ALIGNLEFT, 1},
    {3, "Comp.Type", 0, UG_ALIGNLEFT, 1},
    {4, "Type", 0, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kCompanyCalibrationColumns[] = {
    {-1, "Nr.", 25, UG_ALIGNLEFT, 0},
    {0, "Name", 45, UG_ALIGNLEFT, 1},
    {1, "SensorID", 30, UG_ALIGNLEFT, 1},
    {2, "State", -1, UG_ALIGNLEFT, 1},
    {3, "Comp.Type", 0, UG_ALIGNLEFT, 1},
    {4, "Type", 0, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kCalibForceColumns[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Force [N]", 50, UG_ALIGNLEFT, 1},
    {1, "Sample", -1, UG_ALIGNLEFT, 1},
};

// Sample n sits in column n, S1 in 1 up to S8 in 8, with the force before them in 0 and the
// average after them in 9. Code that turns a column into a sample number leans on this order.
const CMorvexUCGridColumn kCompanyCalibForceColumns[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Frc [N]", 10, UG_ALIGNLEFT, 1},
    {1, "S1", 10, UG_ALIGNLEFT, 1},
    {2, "S2", 10, UG_ALIGNLEFT, 1},
    {3, "S3", 10, UG_ALIGNLEFT, 1},
    {4, "S4", 10, UG_ALIGNLEFT, 1},
    {5, "S5", 10, UG_ALIGNLEFT, 1},
    {6, "S6", 10, UG_ALIGNLEFT, 1},
    {7, "S7", 10, UG_ALIGNLEFT, 1},
    {8, "S8", 10, UG_ALIGNLEFT, 1},
    {9, "Avr.", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_Calibration, CMorvexUCGrid)

BOOL CGrid_MAI_Calibration::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_CalibGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_Calibration::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kCalibrationColumns)), kCalibrationColumns, FALSE);
}

void CGrid_MAI_Calibration::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    // Same width as the "Nr." entry of the column table; change the two together.
    SetSH_Width(25);
}

void CGrid_MAI_Calibration::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->SelectComponentRow();
}

IMPLEMENT_DYNAMIC(CGrid_MAI_CompanyCalibration, CMorvexUCGrid)

BOOL CGrid_MAI_CompanyCalibration::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_CompanyCalibGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_CompanyCalibration::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kCompanyCalibrationColumns)), kCompanyCalibrationColumns,
                           FALSE);
}

void CGrid_MAI_CompanyCalibration::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(25);
}

// Differs from the user's calibration grid in the interface it calls: this one also offers
// ApplyPageValues, which the force grid of the same dialog uses.
void CGrid_MAI_CompanyCalibration::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->SelectComponentRow();
}

IMPLEMENT_DYNAMIC(CGrid_MAI_CalibForce, CMorvexUCGrid)

BOOL CGrid_MAI_CalibForce::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_CalibForceGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_CalibForce::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kCalibForceColumns)), kCalibForceColumns, TRUE);
}

void CGrid_MAI_CalibForce::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(30);
}

void CGrid_MAI_CalibForce::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (IsDisabled() || m_dialog == nullptr)
        return;
    // The page refreshes its controls and shows the sample before the focus moves. Coming last,
    // the focus change has the final say over any focus those two calls may set.
    m_dialog->UpdateControls();
    m_dialog->ShowCurrentSample();
    FocusOwnerControl(m_owner, kCalibForceFocusId);
}

IMPLEMENT_DYNAMIC(CGrid_MAI_CompanyCalibForce, CMorvexUCGrid)

BOOL CGrid_MAI_CompanyCalibForce::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_CompanyCalibForceGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_CompanyCalibForce::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kCompanyCalibForceColumns)), kCompanyCalibForceColumns, TRUE);
}

void CGrid_MAI_CompanyCalibForce::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(30);
}

// Listens to cells, not rows, because one row holds several samples: going from S2 to S3 in the
// same row must also refresh the page.
void CGrid_MAI_CompanyCalibForce::OnCellChange(int oldcol, int newcol, long oldrow, long newrow)
{
    CMorvexUCGrid::OnCellChange(oldcol, newcol, oldrow, newrow);
    if (IsDisabled() || m_dialog == nullptr)
        return;
    // Comes before ShowCurrentCell, so the page's values are applied before the page is made to
    // show the new cell. A page without a company calibration dialog skips this step and still
    // does the rest.
    if (CDlgMAI_CompanyCalibGridOwner* calib = m_dialog->GetCompanyCalib())
        calib->ApplyPageValues();
    m_dialog->UpdateControls();
    m_dialog->ShowCurrentCell();
    // m_owner is the owner as a window, needed to look up the control; m_dialog is the interface
    // for the callbacks.
    FocusOwnerControl(m_owner, kCompanyCalibForceFocusId);
}
