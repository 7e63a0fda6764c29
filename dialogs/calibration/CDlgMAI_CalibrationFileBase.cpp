/*
 * Gives two sensor-list dialogs their common behaviour. The derived class supplies the grid and
 * the two button ids through virtual methods; UpdateControls sets the buttons and the empty-list
 * text from the grid's rows and selection, and RowIds turns rows into the ids stored as row data.
 * OpenCalibrationFile stands apart and needs no dialog.
 */
#include "dialogs/calibration/CDlgMAI_CalibrationFileBase.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"

#include <cstdint>

CDlgMAI_CalibrationFileBase::CDlgMAI_CalibrationFileBase(UINT nIDTemplate, LPCTSTR lpszDeviceType, CWnd* pParent)
    : CMorvexDialog(nIDTemplate, pParent, FALSE), m_deviceType(lpszDeviceType)
{
    // Without the device table the name stays empty; the type is kept either way.
    if (g_pMPA_DevicesSet != nullptr)
        m_deviceName = g_pMPA_DevicesSet->GetDeviceName(m_deviceType);
    m_emptyText = GetResourceString(IDS_CALIB_FILE_NO_SENSORS);
}

void CDlgMAI_CalibrationFileBase::ShowDeviceTexts()
{
    SetDlgItemText(IDC_CALIB_FILE_DEVICE, m_deviceName);
    SetDlgItemText(IDC_CALIB_FILE_EMPTY, m_emptyText);
}

void CDlgMAI_CalibrationFileBase::UpdateControls()
{
    // Grid() is virtual and returns a reference, so it must not be reached from this class's
    // constructor; the window checks cover calls made before the grid is attached.
    CMorvexUCGrid& grid = Grid();
    if (GetSafeHwnd() == nullptr || grid.GetSafeHwnd() == nullptr)
        return;
    const BOOL bRows = grid.GetNumberRows() > 0;
    const BOOL bSelected = !defeditor::SelectedRows(grid, FALSE).empty();
    if (CWnd* pButton = GetDlgItem(SelectedButtonId()))
        pButton->EnableWindow(bRows && bSelected);
    if (CWnd* pButton = GetDlgItem(AllButtonId()))
        pButton->EnableWindow(bRows);
    defeditor::SetGridEnabled(grid, bRows);
    if (CWnd* pEmpty = GetDlgItem(IDC_CALIB_FILE_EMPTY))
        pEmpty->ShowWindow(bRows ? SW_HIDE : SW_SHOW);
}

std::vector<int> CDlgMAI_CalibrationFileBase::RowIds(BOOL bAll)
{
    std::vector<int> ids;
    CMorvexUCGrid& grid = Grid();
    // The row data is a pointer-sized value that holds an integer id, hence the cast through
    // intptr_t before narrowing to int.
    for (const long nRow : defeditor::SelectedRows(grid, bAll))
        ids.push_back(static_cast<int>(reinterpret_cast<intptr_t>(grid.GetRowData(nRow))));
    return ids;
}

std::unique_ptr<CDaoDatabase> CDlgMAI_CalibrationFileBase::OpenCalibrationFile(const CString& strPath)
{
    auto pDatabase = std::make_unique<CDaoDatabase>();
    // If Open throws, the unique_ptr frees the database object and the caller receives the
    // exception instead of a pointer.
    pDatabase->Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::CalibrationFile));
    return pDatabase;
}
