#include "dialogs/calibration/CDlgMAI_ImportCalibrationFile.h"

#include "db/CCalibrationCoefs.h"
#include "db/CDB_CFL.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/generated/CalibrationFileSets.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <cstdint>

namespace {

BOOL IsForceType(const CString& strType)
{
    for (LPCTSTR lpszForce : {"CD_FORCE", "CD_FORCE1", "CD_FORCE2", "CD_FORCE3", "CD_FORCE4"})
        if (strType.CompareNoCase(lpszForce) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_ImportCalibrationFile, CMorvexDialog)
    ON_BN_CLICKED(IDC_CALIB_FILE_IMPORT, &CDlgMAI_ImportCalibrationFile::OnImport)
    ON_BN_CLICKED(IDC_CALIB_FILE_IMPORT_ALL, &CDlgMAI_ImportCalibrationFile::OnImportAll)
END_MESSAGE_MAP()

CDlgMAI_ImportCalibrationFile::CDlgMAI_ImportCalibrationFile(LPCTSTR lpszFilePath, LPCTSTR lpszDeviceType,
                                                             CWnd* pParent)
    : CDlgMAI_CalibrationFileBase(IDD, lpszDeviceType, pParent), m_filePath(lpszFilePath)
{
}

BOOL CDlgMAI_ImportCalibrationFile::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_CALIB_FILE_GRID, TRUE, TRUE, 2, FALSE, FALSE, FALSE);
    {
        CDB_CFL check(m_filePath);
        m_bFileValid = check.Check(0);
    }
    // A file with tables of the right names but not a calibration file's
    // columns (a personal file renamed) fails to list: foreign too.
    if (m_bFileValid)
        m_bFileValid = FillList();
    if (!m_bFileValid) {
        ShowInfoMessageById(IDS_CALIB_FALSE_FILE, this, TRUE);
    } else {
        CString strCaption;
        strCaption.Format(GetResourceString(IDS_CALIB_FILE_IMPORT_CAPTION), m_filePath.GetString());
        SetWindowText(strCaption);
    }
    ShowDeviceTexts();
    UpdateControls();
    return TRUE;
}

BOOL CDlgMAI_ImportCalibrationFile::FillList()
{
    CWaitCursor wait;
    m_grid.RemoveAllRows();
    BOOL bRead = FALSE;
    try {
        std::unique_ptr<CDaoDatabase> pFile = OpenCalibrationFile(m_filePath);
        {
            CCFL_ComponentsSet components(pFile.get());
            const int nRows = components.OpenSql(
                "SELECT * FROM [COMPONENTS] WHERE DEVICETYPE = ?1 ORDER BY TYPE, SENSORID", {COleVariant(m_deviceType)},
                FALSE);
            bRead = nRows >= 0;
            if (nRows > 0) {
                for (; !components.IsEOF(); components.MoveNext()) {
                    const long nRow = m_grid.AppendEmptyRow();
                    m_grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
                    if (g_pMPA_CompsToDeviceSet != nullptr)
                        m_grid.QuickSetText(0, nRow, g_pMPA_CompsToDeviceSet->GetComponentName(components.m_DeviceType,
                                                                                             components.m_Type));
                    CString strSensor;
                    strSensor.Format("%ld", static_cast<long>(components.m_SensorID));
                    m_grid.QuickSetText(1, nRow, strSensor);
                    m_grid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<intptr_t>(components.m_ID)));
                }
            }
        }
        pFile->Close();
    } catch (CDaoException* e) {
        e->Delete();
        bRead = FALSE;
    }
    if (!bRead)
        m_grid.RemoveAllRows();
    m_grid.RedrawGrid();
    return bRead;
}

void CDlgMAI_ImportCalibrationFile::OnImport()
{
    Import(FALSE);
}

void CDlgMAI_ImportCalibrationFile::OnImportAll()
{
    Import(TRUE);
}

void CDlgMAI_ImportCalibrationFile::Import(BOOL bAll)
{
    const std::vector<int> ids = RowIds(bAll);
    if (ids.empty())
        return;
    if (AskQuestionById(bAll ? IDS_CALIB_FILE_ASK_IMPORT_ALL : IDS_CALIB_FILE_ASK_IMPORT, FALSE, FALSE, this, FALSE) !=
        IDOK)
        return;
    ImportFromFile(ids);
}

BOOL CDlgMAI_ImportCalibrationFile::ImportFromFile(const std::vector<int>& componentIds)
{
    if (!m_bFileValid || g_pMOTablesMorvexParameters == nullptr)
        return FALSE;
    CWaitCursor wait;
    CDaoDatabase* pParameters = g_pMOTablesMorvexParameters->GetDatabase();
    BOOL bInTransaction = FALSE;
    try {
        std::unique_ptr<CDaoDatabase> pFile = OpenCalibrationFile(m_filePath);
        {
            CCFL_ComponentsSet component(pFile.get());
            CMPA_CompsToDeviceSet rows(pParameters);
            pParameters->BeginTrans();
            bInTransaction = TRUE;
            for (const int nId : componentIds) {
                const int nFound = component.OpenSql("SELECT * FROM [COMPONENTS] WHERE DEVICETYPE = ?1 AND ID = ?2",
                                                     {COleVariant(m_deviceType), COleVariant(static_cast<LONG>(nId))},
                                                     FALSE);
                if (nFound < 0)
                    AfxThrowDaoException(0, "COMPONENTS");
                if (nFound == 0)
                    continue;
                // Both keys come from the chosen file: bound, never pasted.
                const int nRows = rows.OpenSql(
                    "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND TYPE = ?2 ORDER BY ID",
                    {COleVariant(component.m_DeviceType), COleVariant(component.m_Type)}, FALSE);
                if (nRows < 0)
                    AfxThrowDaoException(0, "COMPONENTSTODEVICE");
                for (; nRows > 0 && !rows.IsEOF(); rows.MoveNext()) {
                    rows.Edit();
                    rows.m_CalibrationCoefs.Copy(component.m_CalibrationCoefs);
                    rows.m_CalibrationDefs.Copy(component.m_CalibrationDefs);
                    rows.m_SensorID = component.m_SensorID;
                    if (IsForceType(component.m_Type)) {
                        // A force sensor's table in the current blob form.
                        CCalibrationDefs defs;
                        defs.LoadFromBlob(rows.m_CalibrationDefs);
                        defs.SaveToBlob(rows.m_CalibrationDefs);
                    }
                    rows.Update();
                }
                if (rows.IsOpen())
                    rows.Close();
                component.Close();
            }
            pParameters->CommitTrans();
            bInTransaction = FALSE;
        }
        pFile->Close();
        return TRUE;
    } catch (CDaoException* e) {
        e->Delete();
    } catch (CArchiveException* e) {
        e->Delete();
    }
    if (bInTransaction) {
        try {
            pParameters->Rollback();
        } catch (CDaoException* e) {
            e->Delete();
        }
    }
    ShowInfoMessageById(IDS_CALIB_FILE_IMPORT_FAILED, this, FALSE);
    return FALSE;
}
