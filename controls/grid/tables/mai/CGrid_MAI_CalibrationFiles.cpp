/*
 * Shows the sensors of a calibration file in two grids of the same layout, one for export and one
 * for import. Both keep their owner through the same interface, so a dialog implements
 * UpdateControls once whichever grid it holds. They differ in when they report: the export grid
 * checks whether it is greyed, the import grid does not.
 */
#include "controls/grid/tables/mai/CGrid_MAI_CalibrationFiles.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kExportCalibrationFileColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Sensor", 70, UG_ALIGNLEFT, 1},
    {1, "Sensor ID", -1, UG_ALIGNLEFT, 1},
};

// Same layout as the export table but a separate one, so a column changed there does not change
// here.
const CMorvexUCGridColumn kImportCalibrationFileColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Sensor", 70, UG_ALIGNLEFT, 1},
    {1, "Sensor ID", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_ExportCalibrationFile, CMorvexUCGrid)

BOOL CGrid_MAI_ExportCalibrationFile::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // The pointer is borrowed from the dialog, which must outlive the grid's row changes; the
    // interface's protected destructor keeps the grid from deleting it.
    m_dialog = dynamic_cast<CDlgMAI_CalibrationFileGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_ExportCalibrationFile::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kExportCalibrationFileColumns)),
                           kExportCalibrationFileColumns, FALSE);
}

void CGrid_MAI_ExportCalibrationFile::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_MAI_ExportCalibrationFile::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

IMPLEMENT_DYNAMIC(CGrid_MAI_ImportCalibrationFile, CMorvexUCGrid)

BOOL CGrid_MAI_ImportCalibrationFile::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_CalibrationFileGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_ImportCalibrationFile::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kImportCalibrationFileColumns)),
                           kImportCalibrationFileColumns, FALSE);
}

void CGrid_MAI_ImportCalibrationFile::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

// Only a missing owner silences this handler, so rows that change while the list is greyed still
// refresh the dialog's controls.
void CGrid_MAI_ImportCalibrationFile::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (m_dialog != nullptr)
        m_dialog->UpdateControls();
}
