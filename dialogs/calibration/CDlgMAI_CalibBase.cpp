/*
 * Runs the calibration and check dialogs around one in-memory copy of the calibrations, m_tables,
 * indexed by device id. Choosing a device fills the grid and opens the device; choosing a row
 * attaches that component's objects to the page of its kind, which edits them in place. Live
 * packets are averaged, corrected by the channel's zero offset and passed to the page. Saving
 * writes the tables of all listed devices in one transaction, and the export to the device then
 * reads the saved rows. A page must be detached before the tables are rebuilt or cleared, because
 * it holds plain pointers into them.
 */
#include "dialogs/calibration/CDlgMAI_CalibBase.h"

#include "config/CMOMVX_Devices.h"
#include "config/ComboFillers.h"
#include "config/CurrentSubdevice.h"
#include "controls/grid/CMorvexUCGrid.h"
#include "db/CDB_CFL.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_CalibrationSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TransferSet.h"
#include "device/CComHelper.h"
#include "device/CMorvexCommunication.h"
#include "device/CalibrationStateTable.h"
#include "device/DeviceMessages.h"
#include "dialogs/calibration/CDlgMAI_CalibTestSetup.h"
#include "dialogs/calibration/CDlgMAI_ExportCalibrationFile.h"
#include "dialogs/calibration/CDlgMAI_ImportCalibrationFile.h"
#include "dialogs/calibration/CalibrationDeviceMessages.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "model/CMainFrameAccess.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/base/CException.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/user/UserTypes.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr COLORREF kStateRed = RGB(255, 0, 0);

// Loading, listing, saving and exporting all use this one filter. FillComponentGrid depends on
// that, because it pairs grid rows with table entries by position.
BOOL IsCalibratable(const CMPA_CompsToDeviceSet& row)
{
    return row.m_CalibrationType.CompareNoCase("CALIB_NONE") != 0 && !row.m_Generated;
}

// Compares exactly, case included; the result is used only as an argument of
// BuildCalibrationMessages.
BOOL IsKnownBike(const CString& strDeviceType)
{
    return strDeviceType == "DE_ZENTROVA" || strDeviceType == "DE_ZENTROVA_B";
}

CString DeviceTypeOf(int nDeviceId)
{
    return g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceTypeById(nDeviceId) : CString();
}

// Null while the parameter tables are missing. Loading and listing then leave things empty, while
// saving and exporting report FALSE.
CDaoDatabase* ParametersDatabase()
{
    return g_pMOTablesMorvexParameters != nullptr ? g_pMOTablesMorvexParameters->GetDatabase() : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_CalibBase, CMorvexMultipageDlg)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_COMM_PACKET, &CDlgMAI_CalibBase::OnCommPacket)
    ON_MESSAGE(WM_CALIB_KEEPALIVE, &CDlgMAI_CalibBase::OnKeepAlive)
    ON_CBN_SELCHANGE(IDC_CALIB_DEVICE_COMBO, &CDlgMAI_CalibBase::OnDeviceChange)
    ON_BN_CLICKED(IDC_CALIB_MENU, &CDlgMAI_CalibBase::OnMenuButton)
    ON_BN_CLICKED(IDC_CALIB_SET_ZERO, &CDlgMAI_CalibBase::OnSetZero)
    ON_BN_CLICKED(IDC_CALIB_RESET_ZERO, &CDlgMAI_CalibBase::OnResetZero)
    ON_COMMAND_RANGE(ID_CALIB_LOAD_FILE, ID_CALIB_REFRESH_SPEED, &CDlgMAI_CalibBase::OnCalibCommand)
END_MESSAGE_MAP()

CDlgMAI_CalibBase::CDlgMAI_CalibBase(UINT nIDTemplate, CComHelper* pHelper, int nMode, CMOPFL* pFile,
                                     CMOPFL_Interval* pInterval, CWnd* pParent)
    : CMorvexMultipageDlg(nIDTemplate, pParent, FALSE), m_pHelper(pHelper), m_nMode(nMode), m_pFile(pFile),
      m_pInterval(pInterval), m_bPostProcessing(pInterval != nullptr)
{
    // A file fixes the device to the one its subdevice belongs to. Post-processing hangs on the
    // interval instead, so a file given without an interval does not switch it on.
    if (m_pFile != nullptr && g_pMPA_SubDevicesSet != nullptr)
        m_nDeviceId = g_pMPA_SubDevicesSet->GetDeviceIdOfSubDevice(m_pFile->GetSubDeviceType());
}

CDlgMAI_CalibBase::~CDlgMAI_CalibBase()
{
    // A helper handed in by the caller stays the caller's; only one made in OnInitDialog is
    // deleted here.
    if (m_bOwnHelper)
        delete m_pHelper;
}

INT_PTR CDlgMAI_CalibBase::DoModal()
{
    // Pages are added once, before the base creates the window. This cannot be done in the
    // constructor, where the derived AddCalibPages is not yet reachable. A second DoModal finds
    // the pages and keeps them.
    if (GetPageCount() == 0)
        AddCalibPages();
    return CMorvexMultipageDlg::DoModal();
}

// Registers a page under the id of its kind. The base class gets a plain pointer and m_ownedPages
// keeps the ownership, so the move has to come last, after the final use of pPage.
void CDlgMAI_CalibBase::AddCalibPage(std::unique_ptr<CCalibSubDlg> pPage, LPCTSTR lpszKind, UINT nCaptionId)
{
    const int nPageId = g_pMPA_CalibrationSet != nullptr ? g_pMPA_CalibrationSet->GetCalibrationId(lpszKind) : -1;
    pPage->SetOwnerDialog(this);
    pPage->SetCalibOwner(this);
    AddPage(pPage.get(), nPageId, GetResourceString(static_cast<int>(nCaptionId)));
    m_ownedPages.push_back(std::move(pPage));
}

void CDlgMAI_CalibBase::DoDataExchange(CDataExchange* pDX)
{
    CMorvexMultipageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALIB_DEVICE_COMBO, m_deviceCombo);
    DDX_Text(pDX, IDC_CALIB_SENSOR, m_strSensor);
}

CMorvexCommunication* CDlgMAI_CalibBase::GetCommunication() const
{
    return m_pHelper != nullptr ? m_pHelper->GetCommunication() : nullptr;
}

BOOL CDlgMAI_CalibBase::OnInitDialog()
{
    // Only while the dialog is made: its modal loop shows the normal cursor.
    CWaitCursor wait;
    CMorvexMultipageDlg::OnInitDialog();
    // Without a caller's helper the dialog makes its own; m_bOwnHelper later decides who opens,
    // closes and deletes it.
    if (m_pHelper == nullptr) {
        m_pHelper = new CComHelper;
        m_bOwnHelper = TRUE;
    }
    ComponentGrid().AttachToDialog(this, IDC_CALIB_GRID, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    if (m_menuBitmap.LoadBitmap(IDB_CALIB_MENU))
        SendDlgItemMessage(IDC_CALIB_MENU, BM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(m_menuBitmap.GetSafeHandle()));
    // All pages get their windows now, since SelectCalibPage fills only a page that already has
    // one.
    for (int i = 0; i < GetPageCount(); ++i)
        CreatePage(i);
    m_value.SubclassDlgItem(IDC_CALIB_VALUE, this);
    m_sample.SubclassDlgItem(IDC_CALIB_SAMPLE, this);
    m_offset.SubclassDlgItem(IDC_CALIB_OFFSET, this);
    m_progress.SubclassDlgItem(IDC_CALIB_PROGRESS, this);

    // The combo is filled before the tables, because LoadDeviceCalibrations walks its items, and
    // the tables before a device is selected, because the grid takes its sensor texts from them.
    const int nCurrentDevice = FillDeviceCombo(&m_deviceCombo, TRUE);
    if (m_pFile == nullptr && nCurrentDevice >= 0)
        m_nDeviceId = nCurrentDevice;
    LoadDeviceCalibrations();
    if (m_pFile == nullptr) {
        if (CWnd* pName = GetDlgItem(IDC_CALIB_DEVICE_NAME))
            pName->ShowWindow(SW_HIDE);
        OnDeviceChange();
    } else {
        // With a file the device cannot be changed, so a plain name stands in for the combo and
        // SelectDevice is called directly.
        m_deviceCombo.ShowWindow(SW_HIDE);
        SelectDevice(m_nDeviceId);
        SetDlgItemText(IDC_CALIB_DEVICE_NAME, DeviceTypeOf(m_nDeviceId).IsEmpty() || g_pMPA_DevicesSet == nullptr
                                                  ? CString()
                                                  : g_pMPA_DevicesSet->GetDeviceName(DeviceTypeOf(m_nDeviceId)));
    }

    ComputeAveragingCount();
    if (g_pMPA_ParametersSet != nullptr) {
        m_crDisplayBack = static_cast<COLORREF>(g_pMPA_ParametersSet->GetParameterInt("Setup_CalibDisplayBGColor"));
        m_crDisplay = static_cast<COLORREF>(g_pMPA_ParametersSet->GetParameterInt("Setup_CalibDisplayColor"));
    }
    for (CDigiStatic* pDisplay : {&m_value, &m_sample, &m_offset}) {
        pDisplay->SetBackgroundColor(m_crDisplayBack);
        pDisplay->SetSegmentColors(m_crDisplay, m_crDisplayBack);
    }
    m_progress.SetBkColor(m_crDisplayBack);
    m_progress.SetBarColor(m_crDisplay);
    // Each part's text in the other part's colour.
    m_progress.SetTextColors(m_crDisplayBack, m_crDisplay);
    m_progress.SetRange(0, 100);
    ClearValueDisplays();
    ShowZeroState(FALSE);
    UpdateControls();
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->RequestDeviceInfo(0);
    // OpenDevice starts this timer only for the dialog's own helper, so a caller's helper gets its
    // keep-alive from here. Setting the same id twice restarts the timer and does not add a second
    // one.
    SetTimer(KeepAliveTimer, KeepAlivePeriod, nullptr);
    return TRUE;
}

CString CDlgMAI_CalibBase::CurrentComponentType() const
{
    // ComponentGrid is not const, hence the cast; nothing is changed through it.
    auto& grid = const_cast<CDlgMAI_CalibBase*>(this)->ComponentGrid();
    if (m_nCurrentRow < 0 || grid.GetSafeHwnd() == nullptr || m_nCurrentRow >= grid.GetNumberRows())
        return CString();
    // Column 4 holds the Type, the key by which rows, tables and signals are matched; column 3
    // holds the ComponentType, which is another field.
    return grid.QuickGetText(4, m_nCurrentRow);
}

// --- Tables -------------------------------------------------------------------------

void CDlgMAI_CalibBase::LoadDeviceCalibrations()
{
    // This destroys the objects that pages may point to, so the shown page must have been detached
    // before the call.
    m_tables.clear();
    if (g_pMPA_DevicesSet == nullptr || ParametersDatabase() == nullptr)
        return;
    // The device id is the index: with a last id of 7 there are 8 entries, and those of devices
    // missing from the combo stay empty.
    m_tables.resize(static_cast<size_t>(std::max(g_pMPA_DevicesSet->GetLastDeviceId(), 0) + 1));
    CMPA_CompsToDeviceSet rows(ParametersDatabase());
    for (int nItem = 0; nItem < m_deviceCombo.GetCount(); ++nItem) {
        const int nDeviceId = static_cast<int>(m_deviceCombo.GetItemData(nItem));
        if (nDeviceId < 0 || nDeviceId >= static_cast<int>(m_tables.size()))
            continue;
        DeviceCalibration& tables = m_tables[static_cast<size_t>(nDeviceId)];
        if (rows.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 ORDER BY ID",
                         {COleVariant(DeviceTypeOf(nDeviceId))}) <= 0)
            continue;
        for (; !rows.IsEOF(); rows.MoveNext()) {
            // When a Type occurs twice for a device, the row with the lower ID wins and the later
            // one is skipped.
            if (!IsCalibratable(rows) ||
                std::find(tables.types.begin(), tables.types.end(), rows.m_Type) != tables.types.end())
                continue;
            auto pCoefs = std::make_unique<CCalibrationCoefs>();
            auto pDefs = std::make_unique<CCalibrationDefs>();
            try {
                pCoefs->LoadFromBlob(rows.m_CalibrationCoefs);
                pDefs->LoadFromBlob(rows.m_CalibrationDefs);
            } catch (CArchiveException* e) {
                // A damaged blob reads as none.
                e->Delete();
                // Both lists are emptied, even if only the definitions failed to load, so that no
                // half-read pair is kept.
                pCoefs->RemoveAll();
                pDefs->RemoveAll();
            }
            // The four lists grow together and share one index; adding to only some of them would
            // give a component the values of another.
            tables.coefs.push_back(std::move(pCoefs));
            tables.defs.push_back(std::move(pDefs));
            tables.types.push_back(rows.m_Type);
            CString strSensor;
            strSensor.Format("%ld", static_cast<long>(rows.m_SensorID));
            tables.sensors.push_back(strSensor);
        }
    }
}

CDlgMAI_CalibBase::DeviceCalibration* CDlgMAI_CalibBase::CurrentTables()
{
    // An id outside the tables, such as -1 for no device, gives null, which the callers take as
    // nothing to edit.
    if (m_nDeviceId < 0 || m_nDeviceId >= static_cast<int>(m_tables.size()))
        return nullptr;
    return &m_tables[static_cast<size_t>(m_nDeviceId)];
}

// Finds the table entry of a grid row by its Type rather than its position, and gives -1 for a row
// out of range or a Type that has no entry.
int CDlgMAI_CalibBase::TableIndexOfRow(long nRow) const
{
    auto* pThis = const_cast<CDlgMAI_CalibBase*>(this);
    DeviceCalibration* pTables = pThis->CurrentTables();
    CMorvexUCGrid& grid = pThis->ComponentGrid();
    if (pTables == nullptr || nRow < 0 || nRow >= grid.GetNumberRows())
        return -1;
    const CString strType = grid.QuickGetText(4, nRow);
    const auto it = std::find(pTables->types.begin(), pTables->types.end(), strType);
    return it == pTables->types.end() ? -1 : static_cast<int>(it - pTables->types.begin());
}

// Grades a component: 2 needs no calibration, 3 can only be calibrated in post-processing and no
// suitable file is open, 1 is not calibrated, 0 is calibrated. The tests run in that order, so a
// component that needs none is never reported as 3.
int CDlgMAI_CalibBase::CalibrationStateOf(BOOL bNeedCalibration, BOOL bPostProcessing,
                                          const CByteArray& coefficients) const
{
    if (!bNeedCalibration)
        return 2;
    if (bPostProcessing && (m_pFile == nullptr || dynamic_cast<CMOPFL_Monitor*>(m_pFile) != nullptr))
        return 3;
    CCalibrationCoefs coefs;
    try {
        coefs.LoadFromBlob(coefficients);
    } catch (CArchiveException* e) {
        e->Delete();
        // A blob that cannot be read counts as not calibrated.
        return 1;
    }
    // Exactly 1.0 is the value pages start from, so [1.0] and an empty list give 1, while [0.45]
    // gives 0.
    return coefs.GetCount() == 0 || coefs.GetAt(0) == 1.0 ? 1 : 0;
}

// Rebuilds the grid from the database, except for the sensor texts, which come from the tables.
// Sensor numbers that were typed but not yet saved therefore survive a change of device, while the
// state column shows what is stored.
void CDlgMAI_CalibBase::FillComponentGrid(int nDeviceId)
{
    CWaitCursor wait;
    CMorvexUCGrid& grid = ComponentGrid();
    grid.RemoveAllRows();
    m_rowStates.clear();
    if (ParametersDatabase() == nullptr || g_pMPA_CalibrationSet == nullptr)
        return;
    const DeviceCalibration* pTables =
        nDeviceId >= 0 && nDeviceId < static_cast<int>(m_tables.size()) ? &m_tables[static_cast<size_t>(nDeviceId)]
                                                                          : nullptr;
    CMPA_CompsToDeviceSet rows(ParametersDatabase());
    if (rows.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 ORDER BY ID",
                     {COleVariant(DeviceTypeOf(nDeviceId))}) <= 0) {
        grid.RedrawGrid();
        return;
    }
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (!IsCalibratable(rows))
            continue;
        // Lists each Type once, the first row by ID, just as LoadDeviceCalibrations does.
        BOOL bListed = FALSE;
        for (long nRow = 0; nRow < grid.GetNumberRows() && !bListed; ++nRow)
            bListed = rows.m_Type == grid.QuickGetText(4, nRow);
        if (bListed)
            continue;
        const long nRow = grid.AppendEmptyRow();
        grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
        grid.QuickSetText(0, nRow, rows.m_Name);
        // Row n pairs with sensor entry n because both loops use the same query, order, filter and
        // rule for repeated Types. A change to one of them has to be made in the other too.
        const size_t nEntry = static_cast<size_t>(nRow);
        grid.QuickSetText(1, nRow, pTables != nullptr && nEntry < pTables->sensors.size() ? pTables->sensors[nEntry]
                                                                                          : CString());
        grid.QuickSetText(3, nRow, rows.m_ComponentType);
        grid.QuickSetText(4, nRow, rows.m_Type);
        const int nState = CalibrationStateOf(rows.m_NeedCalibration, rows.m_PostProcessingCalibration,
                                              rows.m_CalibrationCoefs);
        grid.QuickSetText(2, nRow, GetCalibrationStateName(nState));
        grid.SetCellParam(2, nRow, GetCalibrationStateValue(nState));
        grid.QuickSetTextColor(2, nRow, nState == 1 || nState == 3 ? kStateRed : RGB(0, 0, 0));
        // One state per row, in row order; ChangeComponentRow looks it up to warn about state 3.
        m_rowStates.push_back(nState);
        // The page id travels in the row's pointer field and is cast back in ChangeComponentRow;
        // it is never used as an address.
        grid.SetRowData(nRow, reinterpret_cast<void*>(
                                  static_cast<intptr_t>(g_pMPA_CalibrationSet->GetCalibrationId(rows.m_CalibrationType))));
    }
    grid.RedrawGrid();
}

// Moves the sensor edit into the table entry and the grid cell of the current row. It has to run
// before m_nCurrentRow or m_nDeviceId changes, or the text would land on another component. With
// no current row only m_strSensor is updated.
void CDlgMAI_CalibBase::StoreSensorText()
{
    if (GetSafeHwnd() == nullptr)
        return;
    GetDlgItemText(IDC_CALIB_SENSOR, m_strSensor);
    DeviceCalibration* pTables = CurrentTables();
    const int nIndex = TableIndexOfRow(m_nCurrentRow);
    if (pTables == nullptr || nIndex < 0)
        return;
    pTables->sensors[static_cast<size_t>(nIndex)] = m_strSensor;
    ComponentGrid().QuickSetText(1, m_nCurrentRow, m_strSensor);
}

// Switches the dialog to a device with no component chosen yet. The caller stores the sensor text
// first, as the edit is emptied here.
void CDlgMAI_CalibBase::SelectDevice(int nDeviceId)
{
    m_nDeviceId = nDeviceId;
    m_strSensor.Empty();
    SetDlgItemText(IDC_CALIB_SENSOR, "");
    FillComponentGrid(nDeviceId);
    // The page shown so far applies its edits now. They still reach the previous device although
    // m_nDeviceId has changed, because the page writes through its attached pointers and does not
    // look up the tables.
    SelectCalibPage(-1);
    // With -1 as the current row, choosing row 0 counts as a change in ChangeComponentRow.
    m_nCurrentRow = -1;
    m_nChannel = -1;
    if (HasComponentTexts()) {
        SetDlgItemText(IDC_CALIB_DEVICE_TEXT, g_pMPA_DevicesSet != nullptr
                                                  ? g_pMPA_DevicesSet->GetDeviceName(DeviceTypeOf(nDeviceId))
                                                  : CString());
        SetDlgItemText(IDC_CALIB_SIGNAL_TEXT, "");
        SetDlgItemText(IDC_CALIB_TYPE_TEXT, "");
    }
    SetDlgItemText(IDC_CALIB_TITLE, "");
    OpenDevice();
    ComputeAveragingCount();
    UpdateControls();
}

void CDlgMAI_CalibBase::OpenDevice()
{
    if (g_pMOMVX_Devices == nullptr || m_pHelper == nullptr)
        return;
    // A caller's helper is already open on its device: only its packets
    // come here while the dialog is open.
    if (!m_bOwnHelper) {
        if (CMorvexCommunication* pCommunication = GetCommunication())
            pCommunication->SetMonitorTarget(m_pHelper, this, nullptr);
        return;
    }
    // The list stays locked while the selected device is read and opened. The keep-alive timer is
    // stopped meanwhile and begins a full period afterwards.
    CSingleLock lock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
    KillTimer(KeepAliveTimer);
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    m_pHelper->Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr,
                    g_pMOMVX_Devices->GetSelectedDevice(), 1);
    SetTimer(KeepAliveTimer, KeepAlivePeriod, nullptr);
}

void CDlgMAI_CalibBase::OnDeviceChange()
{
    const int nItem = m_deviceCombo.GetCurSel();
    // Without a selected item only the grid is refreshed; device, page and connection stay as they
    // are.
    if (nItem < 0) {
        FillComponentGrid(m_nDeviceId);
        return;
    }
    // Must come first, while row and device still belong to the text in the edit.
    StoreSensorText();
    SelectDevice(static_cast<int>(m_deviceCombo.GetItemData(nItem)));
}

// Follows the grid's current row: saves the old row's sensor text, finds the live channel of the
// new component, shows its page and restarts the averaging. Choosing the same row again does
// nothing, so a running average is not lost.
void CDlgMAI_CalibBase::ChangeComponentRow()
{
    CMorvexUCGrid& grid = ComponentGrid();
    const long nRow = grid.GetCurrentRow();
    if (nRow == m_nCurrentRow || nRow < 0 || nRow >= grid.GetNumberRows())
        return;
    // This is only a notice; the row is selected all the same.
    if (static_cast<size_t>(nRow) < m_rowStates.size() && m_rowStates[static_cast<size_t>(nRow)] == 3)
        ShowInfoMessageById(IDS_CALIB_ONLY_POSTPROCESSING, this, FALSE);
    StoreSensorText();

    // Stays -1 without a database, and TakePacket then shows no value. A Sort of 1 becomes channel
    // 0.
    m_nChannel = -1;
    if (ParametersDatabase() != nullptr) {
        CMPA_TransferSet transfer(ParametersDatabase());
        // Sort counts the live record's words from 1.
        m_nChannel = transfer.OpenForDeviceType(DeviceTypeOf(m_nDeviceId), CString(grid.QuickGetText(4, nRow)), FALSE) - 1;
    }
    const int nPageId = static_cast<int>(reinterpret_cast<intptr_t>(grid.GetRowData(nRow)));
    // Set before the page is selected, because SelectCalibPage looks up the objects to attach
    // through m_nCurrentRow.
    m_nCurrentRow = nRow;
    SelectCalibPage(nPageId);

    if (HasComponentTexts()) {
        SetDlgItemText(IDC_CALIB_SIGNAL_TEXT, grid.QuickGetText(0, nRow));
        SetDlgItemText(IDC_CALIB_TYPE_TEXT,
                       g_pMPA_CalibrationSet != nullptr ? g_pMPA_CalibrationSet->GetCalibrationName(nPageId) : CString());
    }
    m_strTitle = g_pMPA_CalibrationSet != nullptr ? g_pMPA_CalibrationSet->GetTextById(nPageId) : CString();
    SetDlgItemText(IDC_CALIB_TITLE, m_strTitle);
    m_strSensor = grid.QuickGetText(1, nRow);
    SetDlgItemText(IDC_CALIB_SENSOR, m_strSensor);
    ClearValueDisplays();
    // Samples of the previous channel must not enter the first average of the new one.
    m_nSampleSum = 0;
    m_nSampleCount = 0;
    UpdateControls();
}

CCalibSubDlg* CDlgMAI_CalibBase::CurrentCalibPage() const
{
    return dynamic_cast<CCalibSubDlg*>(GetCurrentPage());
}

// Changes the page in a fixed order: apply and detach the old one, attach and load the new one,
// then show it. Loading before showing means the page appears with its own values. An id without a
// page, such as -1, leaves none current.
BOOL CDlgMAI_CalibBase::SelectCalibPage(int nPageId)
{
    ClearValueDisplays();
    if (CCalibSubDlg* pShown = CurrentCalibPage(); pShown != nullptr && pShown->IsWindowVisible()) {
        // Applying while still attached keeps the edits in the tables; after the detach Apply
        // would have nowhere to write.
        pShown->Apply();
        pShown->AttachCalibration(nullptr, nullptr);
    }
    CCalibSubDlg* pPage = dynamic_cast<CCalibSubDlg*>(FindPage(nPageId));
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        DeviceCalibration* pTables = CurrentTables();
        const int nIndex = TableIndexOfRow(m_nCurrentRow);
        // Without a table entry the page stays detached and loads its defaults.
        if (pTables != nullptr && nIndex >= 0)
            pPage->AttachCalibration(pTables->coefs[static_cast<size_t>(nIndex)].get(),
                                     pTables->defs[static_cast<size_t>(nIndex)].get());
        pPage->LoadCalibration();
    }
    const BOOL bFound = ShowPage(nPageId);
    if (!bFound) {
        // Otherwise CurrentCalibPage would go on returning the earlier page, and live values would
        // still be handed to it.
        m_pCurrentPage = nullptr;
        m_nCurrentIndex = -1;
        m_nCurrentPageId = -1;
    }
    return bFound;
}

// --- Live values -----------------------------------------------------------------------

void CDlgMAI_CalibBase::ComputeAveragingCount()
{
    // The count depends on the refresh setting and on the device's sample rate, so it is worked
    // out again when either changes. Missing tables or no device count as 0.
    const int nSpeed = g_pMPA_ParametersSet != nullptr
                           ? g_pMPA_ParametersSet->GetParameterInt("Setup_CalibDisplayRefreshSpeed")
                           : 0;
    const int nRate = g_pMPA_DevicesSet != nullptr && m_nDeviceId >= 0
                          ? g_pMPA_DevicesSet->GetHardwareSampleRateById(m_nDeviceId)
                          : 0;
    m_nAveraging = CalibrationAveragingCount(nSpeed, nRate);
}

LRESULT CDlgMAI_CalibBase::OnCommPacket(WPARAM wParam, LPARAM)
{
    const auto* pSlot = reinterpret_cast<const CommPacketSlot*>(wParam);
    CMorvexCommunication* pCommunication = GetCommunication();
    if (pSlot == nullptr || pCommunication == nullptr)
        return 0;
    // The slot is copied between BeginReadSlot and EndReadSlot, and the copy is used only if
    // EndReadSlot accepts the same sequence number. Working on the slot itself would risk reading
    // it while it is being refilled.
    const std::uint32_t nSequence = pCommunication->BeginReadSlot(pSlot);
    if (nSequence == 0)
        return 0;
    const CommPacketSlot slot = *pSlot;
    if (!pCommunication->EndReadSlot(pSlot, nSequence))
        return 0;
    TakePacket(slot);
    return 0;
}

// Adds up one channel over several live packets and then shows the mean. With a count of 4, the
// words 500, 502, 498 and 500 add up to 2000, and the next live packet shows 500 and starts over.
// That packet's own word is not added.
void CDlgMAI_CalibBase::TakePacket(const CommPacketSlot& slot)
{
    CMorvexCommunication* pCommunication = GetCommunication();
    if (pCommunication == nullptr)
        return;
    // Only live messages carry a live record; answers carry none.
    if (slot.words[2] == COMMMSG_LIVE_SAMPLES) {
        const auto* pWords = reinterpret_cast<const std::int16_t*>(slot.records);
        constexpr int kWords = CommPacketSlot::RecordBytes / static_cast<int>(sizeof(std::int16_t));
        if (m_nSampleCount < m_nAveraging) {
            // A channel outside the record adds 0 but still counts, so the display branch is
            // reached and can clear the displays.
            m_nSampleSum += m_nChannel >= 0 && m_nChannel < kWords ? pWords[m_nChannel] : 0;
            ++m_nSampleCount;
        } else {
            // An averaging count of 0 gets here with no samples, hence the test before the
            // division. The mean is cut to a whole number.
            int nRaw = m_nSampleCount > 0 ? m_nSampleSum / m_nSampleCount : 0;
            int nOffset = 0;
            if (m_nChannel >= 0 && m_nChannel < CMorvexCommunication::ChannelOffsets && CurrentCalibPage() != nullptr) {
                const int nZero = pCommunication->m_channelOffsets[m_nChannel];
                // In mode 2 the offset is passed on beside the raw value, otherwise it is
                // subtracted here. Mean 612 with zero 512 gives the pair 612 and 512, or 100 and
                // 0; raw less offset is 100 both ways, so a set button gets the same divisor.
                if (pCommunication->m_nOffsetMode == 2)
                    nOffset = nZero;
                else
                    nRaw -= nZero;
            } else {
                nRaw = NoRawValue;
            }
            ShowValue(nRaw, nOffset);
            m_nSampleSum = 0;
            m_nSampleCount = 0;
        }
    }
    // Checked for every packet, live or not, but the icon is loaded again only when the state has
    // changed.
    const int nZeroState = pCommunication->m_bDeviceInfoReceived.load() != 0 ? 1 : 0;
    if (nZeroState != m_nZeroState)
        ShowZeroState(nZeroState);
}

void CDlgMAI_CalibBase::ClearValueDisplays()
{
    // The second test covers calls made before OnInitDialog has subclassed the displays.
    if (GetSafeHwnd() == nullptr || m_value.GetSafeHwnd() == nullptr)
        return;
    m_strSample.Empty();
    m_strOffset.Empty();
    m_value.SetText("");
    m_sample.SetText("");
    m_offset.SetText("");
    m_progress.SetPos(0);
    m_progress.SetText("0.0%");
}

// Shows one averaged value in all displays and hands it to the page. NoRawValue stands for no
// usable channel or page and clears everything instead.
void CDlgMAI_CalibBase::ShowValue(int nRaw, int nOffset)
{
    if (nRaw == NoRawValue) {
        ClearValueDisplays();
        return;
    }
    CCalibSubDlg* pPage = CurrentCalibPage();
    CString strValue;
    // CalibratedValue also records raw and offset in the page, and the set buttons divide by
    // exactly this pair. What the user sees is therefore what a reference is set against.
    strValue.Format("%.2f", pPage != nullptr ? pPage->CalibratedValue(nRaw, nOffset) : 0.0);
    const double dNoBound = static_cast<double>(NoValueFloat);
    // The raw value is shown also when the page cannot convert it: the
    // force page takes it as a sample before it has coefficients.
    m_strSample.Format("%d", nRaw);
    m_strOffset.Format("%d", nOffset);
    m_sample.SetText(m_strSample);
    m_offset.SetText(m_strOffset);
    // A result that is not a usable number, such as the text of a NaN, blanks the value and the
    // bar but leaves raw and offset visible.
    if (!CheckFloatText(strValue, 1, 0, 0, dNoBound, dNoBound)) {
        m_value.SetText("");
        m_progress.SetPos(0);
        m_progress.SetText("0.0%");
    } else {
        m_value.SetText(strValue);
        // Raw 513 gives 50.098 percent: the bar stands at 50 and the text reads 50.1%.
        const double dPercent = nRaw / 1024.0 * 100.0;
        m_progress.SetPos(static_cast<int>(dPercent));
        CString strPercent;
        strPercent.Format("%.1f%%", dPercent);
        m_progress.SetText(strPercent);
    }
    if (pPage != nullptr)
        pPage->OnNewValue(nRaw, nOffset);
}

void CDlgMAI_CalibBase::ShowZeroState(BOOL bSet)
{
    // Recorded before the icon is touched, since TakePacket compares against it to decide whether
    // to redraw.
    m_nZeroState = bSet ? 1 : 0;
    if (AfxGetApp() == nullptr)
        return;
    if (CWnd* pIcon = GetDlgItem(IDC_CALIB_ZERO_ICON))
        pIcon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(AfxGetApp()->LoadIcon(
                                            bSet ? IDI_CALIB_ZERO_SET : IDI_CALIB_ZERO_NOT_SET)),
                           0);
}

void CDlgMAI_CalibBase::RunSetZero()
{
    // Only sends the command; the icon follows later, when a packet finds m_bDeviceInfoReceived
    // set.
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->SendCommand48();
}

void CDlgMAI_CalibBase::ResetZero()
{
    if (CMorvexCommunication* pCommunication = GetCommunication()) {
        pCommunication->ResetDeviceInfo();
        // The icon is switched at once and does not wait for the next packet.
        ShowZeroState(FALSE);
    }
}

void CDlgMAI_CalibBase::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == KeepAliveTimer) {
        // The command is sent from OnKeepAlive when the posted message comes round, not inside the
        // timer handler.
        PostMessage(WM_CALIB_KEEPALIVE, 0, 0);
        return;
    }
    if (nIDEvent == ExportTimer) {
        // Works as a one-shot timer, because SendPendingCoefficients kills it.
        SendPendingCoefficients();
        return;
    }
    CMorvexMultipageDlg::OnTimer(nIDEvent);
}

LRESULT CDlgMAI_CalibBase::OnKeepAlive(WPARAM, LPARAM)
{
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->SendCommand(FALSE, KeepAliveCommand, FALSE, nullptr, 0);
    return 0;
}

// --- Saving --------------------------------------------------------------------------

BOOL CDlgMAI_CalibBase::SaveCalibrations()
{
    // Everything still in the window goes into memory first: the sensor text through UpdateData
    // and StoreSensorText, the page's edits through Apply. The database part below reads only
    // m_tables.
    if (GetSafeHwnd() != nullptr)
        UpdateData(TRUE);
    if (m_nCurrentRow >= 0)
        StoreSensorText();
    if (CCalibSubDlg* pPage = CurrentCalibPage(); pPage != nullptr && pPage->IsWindowVisible())
        pPage->Apply();
    CDaoDatabase* pDatabase = ParametersDatabase();
    if (pDatabase == nullptr)
        return FALSE;
    BOOL bInTransaction = FALSE;
    try {
        CMPA_CompsToDeviceSet rows(pDatabase);
        // One transaction spans all devices in the combo, not just the chosen one, so a failure
        // halfway leaves every stored calibration as it was.
        pDatabase->BeginTrans();
        bInTransaction = TRUE;
        for (int nItem = m_deviceCombo.GetCount() - 1; nItem >= 0; --nItem) {
            const int nDeviceId = static_cast<int>(m_deviceCombo.GetItemData(nItem));
            if (nDeviceId < 0 || nDeviceId >= static_cast<int>(m_tables.size()))
                continue;
            const DeviceCalibration& tables = m_tables[static_cast<size_t>(nDeviceId)];
            for (size_t i = 0; i < tables.types.size(); ++i) {
                // Takes all rows with this Type, so repeated rows that loading skipped receive the
                // same values as the first one.
                const int nRows = rows.OpenSql(
                    "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND TYPE = ?2 ORDER BY ID",
                    {COleVariant(DeviceTypeOf(nDeviceId)), COleVariant(tables.types[i])}, FALSE);
                // A negative count is a failed query; throwing takes it down the same rollback
                // path as any database error. A count of 0 just means there is nothing to update.
                if (nRows < 0)
                    AfxThrowDaoException(0, "COMPONENTSTODEVICE");
                for (; nRows > 0 && !rows.IsEOF(); rows.MoveNext()) {
                    if (!IsCalibratable(rows))
                        continue;
                    rows.Edit();
                    tables.coefs[i]->SaveToBlob(rows.m_CalibrationCoefs);
                    tables.defs[i]->SaveToBlob(rows.m_CalibrationDefs);
                    // Text without leading digits stores 0, and "12a" stores 12.
                    rows.m_SensorID = std::atol(tables.sensors[i]);
                    rows.Update();
                }
                if (rows.IsOpen())
                    rows.Close();
            }
        }
        pDatabase->CommitTrans();
        return TRUE;
    } catch (CDaoException* e) {
        e->Delete();
    }
    // Rolls back only what was begun: BeginTrans itself may have thrown. Rollback can throw too,
    // and its exception is dropped so that the user still gets the message below.
    if (bInTransaction) {
        try {
            pDatabase->Rollback();
        } catch (CDaoException* e) {
            e->Delete();
        }
    }
    ShowInfoMessageById(IDS_CALIB_SAVE_FAILED, this, FALSE);
    return FALSE;
}

void CDlgMAI_CalibBase::OnOK()
{
    // After a failed save the dialog stays open with the edits still in memory.
    if (SaveCalibrations())
        EndDialog(IDOK);
}

// Asks, saves, and then sends the device type's calibration in two messages with a pause between
// them. Saving is required, because the messages are built from the database rows and not from
// m_tables. TRUE means the sensor message was handed over and the coefficients are waiting for the
// timer.
BOOL CDlgMAI_CalibBase::ExportToDevice()
{
    if (AskQuestionById(IDS_CALIB_ASK_SEND, FALSE, FALSE, this, FALSE) != IDOK)
        return FALSE;
    if (!SaveCalibrations())
        return FALSE;
    CDaoDatabase* pDatabase = ParametersDatabase();
    if (pDatabase == nullptr)
        return FALSE;
    const CString strDeviceType = DeviceTypeOf(m_nDeviceId);
    std::vector<CalibrationDeviceEntry> entries;
    std::vector<CString> taken;
    CMPA_CompsToDeviceSet rows(pDatabase);
    if (rows.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 ORDER BY ID",
                     {COleVariant(strDeviceType)}) > 0) {
        // n counts every row, skipped ones included: if the second of three rows has CALIB_NONE,
        // the entries carry rows 0 and 2.
        for (int n = 0; !rows.IsEOF(); rows.MoveNext(), ++n) {
            if (!IsCalibratable(rows) || std::find(taken.begin(), taken.end(), rows.m_Type) != taken.end())
                continue;
            taken.push_back(rows.m_Type);
            CalibrationDeviceEntry entry;
            entry.nRow = n;
            entry.nSensorId = rows.m_SensorID;
            CCalibrationValues values;
            CCalibrationCoefs coefs;
            try {
                coefs.LoadFromBlob(rows.m_CalibrationCoefs, &values);
            } catch (CArchiveException* e) {
                e->Delete();
                // A damaged blob still gives an entry, with no coefficients in it.
                values.RemoveAll();
            }
            for (INT_PTR i = 0; i < values.GetSize(); ++i)
                entry.coefficients.push_back(values[i]);
            entries.push_back(entry);
        }
    }
    std::vector<BYTE> sensorMessage;
    std::vector<BYTE> coefficientMessage;
    // The result is 0 on success and otherwise the id of the message to show; in that case nothing
    // has been sent.
    if (const UINT nError =
            BuildCalibrationMessages(entries, IsKnownBike(strDeviceType), sensorMessage, coefficientMessage)) {
        ShowInfoMessageById(static_cast<int>(nError), this, FALSE);
        return FALSE;
    }
    CMorvexCommunication* pCommunication = GetCommunication();
    if (pCommunication == nullptr)
        return FALSE;
    // Coefficients still waiting from an earlier export go out first, as the buffer is about to be
    // overwritten.
    SendPendingCoefficients();
    pCommunication->SendCommand(FALSE, SensorCommand, TRUE, sensorMessage.data(), static_cast<int>(sensorMessage.size()));
    m_pendingCoefficients = coefficientMessage;
    m_bCoefficientsPending = TRUE;
    SetTimer(ExportTimer, ExportPause, nullptr);
    return TRUE;
}

// Sends the second half of an export. The timer, a following export and OnDestroy all call it, so
// whichever comes first sends the message and the others find the flag cleared. Without a
// connection the waiting message is dropped.
void CDlgMAI_CalibBase::SendPendingCoefficients()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(ExportTimer);
    if (!m_bCoefficientsPending)
        return;
    m_bCoefficientsPending = FALSE;
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->SendCommand(FALSE, CoefficientCommand, TRUE, m_pendingCoefficients.data(),
                                    static_cast<int>(m_pendingCoefficients.size()));
    m_pendingCoefficients.clear();
}

// --- Commands ------------------------------------------------------------------------

void CDlgMAI_CalibBase::OnMenuButton()
{
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    CWnd* pButton = GetDlgItem(IDC_CALIB_MENU);
    if (pFrame == nullptr || pButton == nullptr)
        return;
    CRect rect;
    pButton->GetWindowRect(&rect);
    // Opens the menu with its top left corner at the button's bottom left, in screen coordinates.
    // Calibration and check have different menus.
    pFrame->TrackContextMenu(m_nMode == 0 ? IDM_CALIB_MENU_INDEX : IDM_CHECK_MENU_INDEX, TPM_LEFTALIGN | TPM_TOPALIGN,
                             rect.left, rect.bottom, this);
}

void CDlgMAI_CalibBase::OnDeviceCommand(UINT nId)
{
    switch (nId) {
    case ID_CALIB_SET_ZERO:
        RunSetZero();
        break;
    case ID_CALIB_RESET_ZERO:
        ResetZero();
        break;
    case ID_CALIB_REFRESH_SPEED:
        RunRefreshSpeed();
        break;
    case ID_CALIB_AUTODETECT:
        // An open file fixes the device, so detection is offered only without one.
        if (m_pFile == nullptr)
            Autodetect();
        break;
    case ID_CALIB_LOAD_FILE:
        LoadFromFile();
        break;
    case ID_CALIB_SAVE_FILE:
        SaveToFile();
        break;
    case ID_CALIB_EXPORT_DEVICE:
        ExportToDevice();
        break;
    default:
        // Reading the coefficients back from the device is not offered.
        break;
    }
}

void CDlgMAI_CalibBase::RunRefreshSpeed()
{
    CDlgMAI_CalibTestSetup setup(this);
    // The new speed takes effect without choosing the device again.
    if (setup.DoModal() == IDOK)
        ComputeAveragingCount();
}

// Imports calibrations from a chosen file after saving the current ones, then reads everything
// back. A cancelled choice, a file that fails the check or a failed save ends it with nothing
// imported.
void CDlgMAI_CalibBase::LoadFromFile()
{
    CFileDialog dialog(TRUE, "cdb", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       GetResourceString(IDS_CALIB_FILE_FILTER), this);
    // m_ofn keeps only the pointer, so the title needs a local that lives until DoModal has
    // returned.
    const CString strTitle = GetResourceString(IDS_CALIB_FILE_IMPORT_TITLE);
    dialog.m_ofn.lpstrTitle = strTitle;
    dialog.m_ofn.lpstrInitialDir = WorkingDirectory;
    if (dialog.DoModal() != IDOK)
        return;
    const CString strPath = dialog.GetPathName();
    BOOL bValid = FALSE;
    {
        // The block destroys the check object before the import dialog is given the same path.
        CDB_CFL check(strPath);
        bValid = check.Check(1);
    }
    if (!bValid || !SaveCalibrations())
        return;
    // Selecting the device again detaches the page and sets the current row to -1.
    OnDeviceChange();
    CDlgMAI_ImportCalibrationFile import(strPath, DeviceTypeOf(m_nDeviceId), this);
    import.DoModal();
    OnDeviceChange();
    // The tables can be rebuilt now because the device change has detached the page from the old
    // objects. The next device change fills the grid with the new sensor texts; with no current
    // row, StoreSensorText cannot put the old text over them.
    LoadDeviceCalibrations();
    OnDeviceChange();
}

void CDlgMAI_CalibBase::SaveToFile()
{
    // The export dialog receives only the device type and not the tables, so edits have to be in
    // the database first.
    if (!SaveCalibrations())
        return;
    CDlgMAI_ExportCalibrationFile exportDialog(DeviceTypeOf(m_nDeviceId), this);
    exportDialog.DoModal();
}

// Looks for a connected device and switches to it. The sensor text is stored first, and the helper
// is closed before the detection dialog gets it.
void CDlgMAI_CalibBase::Autodetect()
{
    StoreSensorText();
    if (m_pHelper != nullptr)
        m_pHelper->Close();
    CDlgMAI_DeviceAutodetect autodetect(m_pHelper, 1, 0, this);
    // Cancelled with nothing stored: the connection closed above is opened again, and device, row
    // and page stay as they were.
    if (autodetect.DoModal() == IDCANCEL && !autodetect.stored) {
        OpenDevice();
        return;
    }
    if (autodetect.stored && g_pMPA_SubDevicesSet != nullptr)
        m_nDeviceId = g_pMPA_SubDevicesSet->GetDeviceIdOfSubDevice(CurrentSubdeviceTypeKey);
    FillDeviceCombo(&m_deviceCombo, TRUE);
    // Selecting a combo item from code raises no CBN_SELCHANGE, so SelectDevice has to be called
    // explicitly; it also opens the device.
    SelectComboItemByData(&m_deviceCombo, static_cast<DWORD_PTR>(m_nDeviceId));
    SelectDevice(m_nDeviceId);
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->RequestDeviceInfo(0);
    UpdateControls();
}

// --- Controls -----------------------------------------------------------------------

void CDlgMAI_CalibBase::UpdateControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The page goes first, as its own controls depend on the same mode.
    if (CCalibSubDlg* pPage = CurrentCalibPage())
        pPage->UpdateControls();
    // The check hides the sensor, sample, offset and progress controls; the calibrated value
    // display is not in the list and is left alone.
    const BOOL bCalibration = m_nMode == 0;
    std::vector<int> shown = {IDC_CALIB_SENSOR_LABEL, IDC_CALIB_SENSOR, IDC_CALIB_SAMPLE_LABEL, IDC_CALIB_SAMPLE,
                              IDC_CALIB_OFFSET_LABEL, IDC_CALIB_OFFSET, IDC_CALIB_PROGRESS};
    if (HasComponentTexts())
        shown.insert(shown.end(), {IDC_CALIB_DEVICE_CAPTION, IDC_CALIB_SIGNAL_CAPTION, IDC_CALIB_TYPE_CAPTION,
                                   IDC_CALIB_DEVICE_TEXT, IDC_CALIB_SIGNAL_TEXT, IDC_CALIB_TYPE_TEXT});
    for (const int nId : shown)
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->ShowWindow(bCalibration ? SW_SHOW : SW_HIDE);
    // Without a current row there is no entry the sensor text could be stored in.
    if (CWnd* pSensor = GetDlgItem(IDC_CALIB_SENSOR))
        pSensor->EnableWindow(m_nCurrentRow >= 0);
    SetWindowText(GetResourceString(bCalibration ? IDS_CALIB_CAPTION_CALIBRATION : IDS_CALIB_CAPTION_CHECK));
}

// Shuts down in a fixed order: waiting coefficients are sent before the helper closes, and the
// pages are detached before the tables they point into are cleared. Without the early send,
// closing the dialog during the export pause would lose the second message.
void CDlgMAI_CalibBase::OnDestroy()
{
    CWaitCursor wait;
    KillTimer(KeepAliveTimer);
    SendPendingCoefficients();
    // Closed here but deleted only in the destructor; a caller's helper stays open.
    if (m_bOwnHelper && m_pHelper != nullptr)
        m_pHelper->Close();
    for (auto& pPage : m_ownedPages)
        pPage->AttachCalibration(nullptr, nullptr);
    CMorvexMultipageDlg::OnDestroy();
    m_tables.clear();
}
