#include "dialogs/calibration/CDlgMAI_ExportCalibrationFile.h"

#include "db/CCFL_MorvexInfoSet.h"
#include "db/CDB_CFL.h"
#include "db/CMOTable.h"
#include "db/DatabaseFileHelpers.h"
#include "db/CMOTables.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFileDialog.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <cstdint>

BEGIN_MESSAGE_MAP(CDlgMAI_ExportCalibrationFile, CMorvexDialog)
    ON_BN_CLICKED(IDC_CALIB_FILE_EXPORT, &CDlgMAI_ExportCalibrationFile::OnExport)
    ON_BN_CLICKED(IDC_CALIB_FILE_EXPORT_ALL, &CDlgMAI_ExportCalibrationFile::OnExportAll)
END_MESSAGE_MAP()

CDlgMAI_ExportCalibrationFile::CDlgMAI_ExportCalibrationFile(LPCTSTR lpszDeviceType, CWnd* pParent)
    : CDlgMAI_CalibrationFileBase(IDD, lpszDeviceType, pParent)
{
}

BOOL CDlgMAI_ExportCalibrationFile::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_CALIB_FILE_GRID, TRUE, TRUE, 2, FALSE, FALSE, FALSE);
    FillList();
    SetWindowText(GetResourceString(IDS_CALIB_FILE_EXPORT_CAPTION));
    ShowDeviceTexts();
    UpdateControls();
    return TRUE;
}

void CDlgMAI_ExportCalibrationFile::FillList()
{
    m_grid.RemoveAllRows();
    if (g_pMOTablesMorvexParameters == nullptr)
        return;
    CMPA_CompsToDeviceSet rows(g_pMOTablesMorvexParameters->GetDatabase());
    if (rows.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 ORDER BY ID",
                     {COleVariant(m_deviceType)}) <= 0)
        return;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (rows.m_CalibrationType.CompareNoCase("CALIB_NONE") == 0 || rows.m_Generated)
            continue;
        BOOL bListed = FALSE;
        for (long nRow = 0; nRow < m_grid.GetNumberRows() && !bListed; ++nRow)
            bListed = CString(m_grid.QuickGetText(0, nRow)).CompareNoCase(rows.m_Name) == 0;
        if (bListed)
            continue;
        const long nRow = m_grid.AppendEmptyRow();
        m_grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
        m_grid.QuickSetText(0, nRow, rows.m_Name);
        CString strSensor;
        if (rows.m_SensorID != 0)
            strSensor.Format("%ld", static_cast<long>(rows.m_SensorID));
        m_grid.QuickSetText(1, nRow, strSensor);
        m_grid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<intptr_t>(rows.m_ID)));
    }
    m_grid.RedrawGrid();
}

void CDlgMAI_ExportCalibrationFile::OnExport()
{
    Export(FALSE);
}

void CDlgMAI_ExportCalibrationFile::OnExportAll()
{
    Export(TRUE);
}

BOOL CDlgMAI_ExportCalibrationFile::AskFilePath(CString& strPath)
{
    CFileDialog dialog(FALSE, "cdb", nullptr, OFN_HIDEREADONLY, GetResourceString(IDS_CALIB_FILE_FILTER), this);
    const CString strTitle = GetResourceString(IDS_CALIB_FILE_EXPORT_TITLE);
    dialog.m_ofn.lpstrTitle = strTitle;
    dialog.m_ofn.lpstrInitialDir = WorkingDirectory;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strPath = dialog.GetPathName();
    return !strPath.IsEmpty();
}

void CDlgMAI_ExportCalibrationFile::Export(BOOL bAll)
{
    const std::vector<int> ids = RowIds(bAll);
    if (ids.empty())
        return;
    if (AskQuestionById(bAll ? IDS_CALIB_FILE_ASK_EXPORT_ALL : IDS_CALIB_FILE_ASK_EXPORT, FALSE, FALSE, this, FALSE) !=
        IDOK)
        return;
    CString strPath;
    if (!AskFilePath(strPath))
        return;
    ExportToFile(strPath, ids);
}

BOOL CDlgMAI_ExportCalibrationFile::ExportToFile(CString strPath, const std::vector<int>& rowIds)
{
    if (strPath.GetLength() < 4 || strPath.Right(4).CompareNoCase(CalibrationFileExtension) != 0)
        strPath += CalibrationFileExtension;
    BOOL bCalibrationFile = FALSE;
    {
        CDB_CFL check(strPath);
        bCalibrationFile = check.Check(0);
    }
    // An existing file that is no calibration file is never overwritten:
    // the open below fails on it.
    if (!bCalibrationFile)
        ::CopyFile(GetCalibrationFileTemplatePath(), strPath, TRUE);

    std::unique_ptr<CDaoDatabase> pFile;
    BOOL bInTransaction = FALSE;
    try {
        pFile = OpenCalibrationFile(strPath);
        CCFL_ComponentsSet components(pFile.get());
        CCFL_MorvexInfoSet info(pFile.get());
        BOOL bClear = FALSE;
        if (components.OpenSql("SELECT * FROM [COMPONENTS] ORDER BY ID", FALSE) > 0)
            bClear = AskQuestionById(IDS_CALIB_FILE_ASK_CLEAR, FALSE, FALSE, this, FALSE) == IDOK;
        if (components.IsOpen())
            components.Close();

        CWaitCursor wait;
        pFile->BeginTrans();
        bInTransaction = TRUE;
        if (bClear)
            pFile->Execute("DELETE FROM [COMPONENTS]");
        CMPA_CompsToDeviceSet row(g_pMOTablesMorvexParameters->GetDatabase());
        for (const int nId : rowIds) {
            if (row.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND ID = ?2 ORDER BY ID",
                            {COleVariant(m_deviceType), COleVariant(static_cast<LONG>(nId))}, FALSE) <= 0)
                continue;
            const int nFound = components.OpenSql(
                "SELECT * FROM [COMPONENTS] WHERE DEVICETYPE = ?1 AND TYPE = ?2 AND SENSORID = ?3 ORDER BY ID",
                {COleVariant(m_deviceType), COleVariant(row.m_Type), COleVariant(static_cast<LONG>(row.m_SensorID))},
                FALSE);
            if (nFound < 0)
                AfxThrowDaoException(0, "COMPONENTS");
            if (nFound == 1)
                components.Edit();
            else
                components.AddNew();
            components.m_SensorID = row.m_SensorID;
            components.m_DeviceType = row.m_DeviceType;
            components.m_Type = row.m_Type;
            components.m_CalibrationCoefs.Copy(row.m_CalibrationCoefs);
            components.m_CalibrationDefs.Copy(row.m_CalibrationDefs);
            components.Update();
            components.Close();
            row.Close();
        }
        info.SetVersion("1.0.0.2");
        pFile->CommitTrans();
        pFile->Close();
        return TRUE;
    } catch (CDaoException* e) {
        e->Delete();
    }
    if (pFile != nullptr && pFile->IsOpen()) {
        if (bInTransaction) {
            try {
                pFile->Rollback();
            } catch (CDaoException* e) {
                e->Delete();
            }
        }
        pFile->Close();
    }
    ShowInfoMessageById(IDS_CALIB_FILE_EXPORT_FAILED, this, FALSE);
    return FALSE;
}
