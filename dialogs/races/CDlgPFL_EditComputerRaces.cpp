/*
 * Edits the computer races of one sub-device: the grid lists the race objects under the device
 * object, and the fields edit the selected one. The race fields' change handlers write an
 * acceptable entry straight into the race and its grid cell; AfterEdit then marks the change, and
 * UpdateControls reruns Validate to decide which controls stay usable. Nothing is saved until
 * SaveRaces, called by OK or a device switch, rewrites the sub-device's rows in one transaction.
 * m_bFilling is set while code fills the controls, so that their change messages are not taken for
 * typing. m_nSelectedRaceId carries the selection across refills.
 */
#include "dialogs/races/CDlgPFL_EditComputerRaces.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "config/ComboFillers.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/DecimalSeparator.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/UiServices.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/dao/CDaoException.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The most a race can ask of a rider, by race type: well above a day's
// riding, far below what would overflow the race's distance and timing.
struct RaceBound {
    double dMaximum;
    const char* pszUnit;
};

// The type is compared without regard to case, and a type not named here falls under the limit in
// metres. A value of 150000 is thus too much for CR_WORK, whose limit is 100000 kJ, but passes as
// 150000 m against 1000000.
RaceBound RaceBoundOf(const CString& strRaceType)
{
    if (strRaceType.CompareNoCase("CR_WORK") == 0)
        return {100000.0, "kJ"};
    if (strRaceType.CompareNoCase("CR_CALORIES") == 0)
        return {100000.0, "kcal"};
    return {1000000.0, "m"};
}


const char* const kStartTimeDelaySetting = "ComputerRace_StartTimeDelay";
const char* const kTimeMask = "##:##:##";
const char* const kTimeHundredthsMask = "##:##:##.##";

enum : int { kColName = 0, kColType = 1, kColValue = 2, kColTime = 3 };

BOOL TimeMatchesMask(const CString& strTime)
{
    return MatchMask(strTime, kTimeHundredthsMask) || MatchMask(strTime, kTimeMask);
}

// Null for a child of another class, which is why the loops over the device skip null instead of
// stopping.
CMOMVX_ComputerRace* RaceAt(const CMorvexObj& device, int nIndex)
{
    return dynamic_cast<CMOMVX_ComputerRace*>(device.ChildAt(nIndex));
}

}  // namespace

// A pRaceDevice of another class leaves m_pRaceDevice null. The grid then stays empty, OnAdd does
// nothing and SaveRaces returns FALSE.
CDlgPFL_EditComputerRaces::CDlgPFL_EditComputerRaces(int nMode, int nSubDeviceId, CMorvexObj* pRaceDevice,
                                                     LONGLONG nSelectedRaceId, CWnd* pParent)
    : CMorvexDialog(IDD, pParent),
      m_nMode(nMode),
      m_nSubDeviceId(nSubDeviceId),
      m_pRaceDevice(dynamic_cast<CMOMVX_ComputerRaceDevice*>(pRaceDevice)),
      m_nSelectedRaceId(nSelectedRaceId)
{
}

BEGIN_MESSAGE_MAP(CDlgPFL_EditComputerRaces, CMorvexDialog)
    ON_BN_CLICKED(IDC_PFL_CR_ADD, &CDlgPFL_EditComputerRaces::OnAdd)
    ON_BN_CLICKED(IDC_PFL_CR_DELETE, &CDlgPFL_EditComputerRaces::OnDelete)
    ON_BN_CLICKED(IDC_PFL_CR_DELETE_ALL, &CDlgPFL_EditComputerRaces::OnDeleteAll)
    ON_EN_CHANGE(IDC_PFL_CR_NAME, &CDlgPFL_EditComputerRaces::OnChangeName)
    ON_CBN_SELCHANGE(IDC_PFL_CR_RACE_TYPE, &CDlgPFL_EditComputerRaces::OnSelchangeRaceType)
    ON_EN_CHANGE(IDC_PFL_CR_VALUE, &CDlgPFL_EditComputerRaces::OnChangeValue)
    ON_EN_CHANGE(IDC_PFL_CR_TIME, &CDlgPFL_EditComputerRaces::OnChangeTime)
    ON_EN_CHANGE(IDC_PFL_CR_START_DELAY, &CDlgPFL_EditComputerRaces::OnChangeStartTimeDelay)
    ON_CBN_SELCHANGE(IDC_PFL_CR_DEVICE, &CDlgPFL_EditComputerRaces::OnSelchangeDevice)
END_MESSAGE_MAP()

void CDlgPFL_EditComputerRaces::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_CR_ADD, m_buttonAdd);
    DDX_Control(pDX, IDC_PFL_CR_DELETE, m_buttonDelete);
    DDX_Control(pDX, IDC_PFL_CR_DELETE_ALL, m_buttonDeleteAll);
    DDX_Control(pDX, IDC_PFL_CR_NAME, m_editName);
    DDX_Control(pDX, IDC_PFL_CR_RACE_TYPE, m_comboRaceType);
    DDX_Control(pDX, IDC_PFL_CR_VALUE, m_editValue);
    DDX_Control(pDX, IDC_PFL_CR_TIME, m_editTime);
    DDX_Control(pDX, IDC_PFL_CR_START_DELAY, m_editStartTimeDelay);
    DDX_Control(pDX, IDC_PFL_CR_DEVICE, m_comboDevice);
}

BOOL CDlgPFL_EditComputerRaces::OnInitDialog()
{
    m_bFilling = TRUE;
    // The control members are usable only after this call, since it runs DoDataExchange, which
    // attaches them to their windows. m_bFilling is set before it to cover the whole setup.
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_PFL_CR_GRID, FALSE, TRUE, 0, TRUE, FALSE, TRUE);
    m_buttonPictures.Show(*this, IDC_PFL_CR_ADD, IDC_PFL_CR_DELETE, IDC_PFL_CR_DELETE_ALL);
    if (g_pMPA_ParametersSet != nullptr)
        SetItemText(IDC_PFL_CR_START_DELAY, g_pMPA_ParametersSet->GetParameter(kStartTimeDelaySetting));
    // In this mode the current sub-device replaces the one given to the constructor, and the user
    // may change it in the combo; otherwise the sub-device is fixed and only its name is shown.
    if (m_nMode == ModeChooseDevice) {
        FillSubdeviceCombo(&m_comboDevice, TRUE);
        m_nSubDeviceId = CurrentSubdeviceId;
        GetDlgItem(IDC_PFL_CR_DEVICE_NAME)->ShowWindow(SW_HIDE);
    } else {
        m_comboDevice.ShowWindow(SW_HIDE);
        const CString strName =
            g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceNameById(m_nSubDeviceId) : CString();
        SetItemText(IDC_PFL_CR_DEVICE_NAME, strName);
    }
    m_bFilling = FALSE;
    FillGrid();
    return TRUE;
}

// ---- Fields ---------------------------------------------------------------

CString CDlgPFL_EditComputerRaces::SubDeviceType() const
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceTypeById(m_nSubDeviceId) : CString();
}

CString CDlgPFL_EditComputerRaces::ItemText(int nId) const
{
    CString strText;
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->GetWindowText(strText);
    return strText;
}

void CDlgPFL_EditComputerRaces::SetItemText(int nId, const CString& strText)
{
    // Setting an edit's text sends EN_CHANGE at once, inside SetWindowText, so the flag is up
    // during the call and the handlers return early. The former state is restored rather than
    // cleared, because ClearEdits and LoadCurrentRace call this in the middle of their own
    // filling.
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->SetWindowText(strText);
    m_bFilling = bWasFilling;
}

CMOMVX_ComputerRace* CDlgPFL_EditComputerRaces::GetSelectedRace() const
{
    // Gives null when no row or several rows are selected. The static_cast below relies on
    // FillGrid, which stores each row's race as this same pointer type.
    if (m_grid.GetSafeHwnd() == nullptr || m_grid.m_selCount != 1 || m_grid.m_selRow < 0)
        return nullptr;
    return static_cast<CMOMVX_ComputerRace*>(m_grid.GetRowData(m_grid.m_selRow));
}

void CDlgPFL_EditComputerRaces::SetCurrentCell(int nCol, const CString& strText)
{
    if (m_grid.m_selCount != 1 || m_grid.m_selRow < 0)
        return;
    m_grid.QuickSetText(nCol, m_grid.m_selRow, strText);
    m_grid.RedrawCell(nCol, m_grid.m_selRow);
}

void CDlgPFL_EditComputerRaces::ShowValueCaption()
{
    const int nSel = m_comboRaceType.GetCurSel();
    CString strCaption = "Value:";
    if (nSel >= 0) {
        m_comboRaceType.GetLBText(nSel, strCaption);
        strCaption += ":";
    }
    SetItemText(IDC_PFL_CR_VALUE_LABEL, strCaption);
}

void CDlgPFL_EditComputerRaces::FillGrid()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    long nSelectedRow = -1;
    {
        CWaitCursor wait;
        CUGPaintGuard guard(m_grid, true);
        for (int i = 0; m_pRaceDevice != nullptr && i < m_pRaceDevice->GetChildCount(); ++i) {
            CMOMVX_ComputerRace* pRace = RaceAt(*m_pRaceDevice, i);
            if (pRace == nullptr)
                continue;
            const long nRow = m_grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            CString strValue;
            // %g drops trailing zeros, so 42195.0 is listed as 42195.
            strValue.Format("%g", pRace->m_dValue);
            m_grid.QuickSetText(kColName, nRow, pRace->m_strRecordName);
            m_grid.QuickSetText(kColType, nRow, pRace->m_strRaceTypeName);
            m_grid.QuickSetText(kColValue, nRow, strValue);
            m_grid.QuickSetText(kColTime, nRow, pRace->m_strTime);
            // Children of another class get no row, so row numbers and child indexes can differ;
            // the race is therefore found again through the row's data, not its position.
            m_grid.SetRowData(nRow, pRace);
            if (pRace->m_nId == m_nSelectedRaceId)
                nSelectedRow = nRow;
        }
    }
    // LoadCurrentRace reads the grid's selection, so the row must be selected first. An
    // m_nSelectedRaceId that no listed race has leaves the grid without a selection.
    if (nSelectedRow >= 0) {
        m_grid.GotoRow(nSelectedRow, FALSE, -1);
        LoadCurrentRace();
    } else {
        m_grid.ClearSelection(TRUE);
    }
    m_bFilling = bWasFilling;
    UpdateControls();
}

void CDlgPFL_EditComputerRaces::ClearEdits()
{
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    for (int nId : {IDC_PFL_CR_NAME, IDC_PFL_CR_VALUE, IDC_PFL_CR_TIME})
        SetItemText(nId, CString());
    for (CMyEdit* pEdit : {&m_editName, &m_editValue, &m_editTime})
        pEdit->ClearSavedSelection();
    m_nSelectedRaceId = -1;
    m_comboRaceType.ResetContent();
    ShowValueCaption();
    m_bFilling = bWasFilling;
}

void CDlgPFL_EditComputerRaces::LoadCurrentRace()
{
    CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace == nullptr)
        return;
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    FillComputerRaceTypeCombo(&m_comboRaceType, SubDeviceType(), pRace->m_strRaceType);
    // This also gives a race fresh from OnAdd its type, as that one comes with none. The race
    // object itself is changed, not just the display.
    if (m_comboRaceType.GetCurSel() < 0 && m_comboRaceType.GetCount() > 0) {
        // A race without a known type takes the sub-device's first one.
        m_comboRaceType.SetCurSel(0);
        ApplyRaceType(*pRace);
    }
    SetItemText(IDC_PFL_CR_NAME, pRace->m_strRecordName);
    SetItemText(IDC_PFL_CR_VALUE, DoubleToStr(pRace->m_dValue, -1, -1));
    SetItemText(IDC_PFL_CR_TIME, pRace->m_strTime);
    for (CMyEdit* pEdit : {&m_editName, &m_editValue, &m_editTime})
        pEdit->ClearSavedSelection();
    m_nSelectedRaceId = pRace->m_nId;
    ShowValueCaption();
    m_editName.SetFocus();
    m_bFilling = bWasFilling;
}

void CDlgPFL_EditComputerRaces::MarkModified()
{
    // Selecting the first row while the list is filled is no change.
    if (!m_bFilling)
        m_bModified = TRUE;
}

void CDlgPFL_EditComputerRaces::AfterEdit(CWnd& edit)
{
    // The race type combo passes through here too and has no selection to save. An edit's
    // selection is saved first because UpdateControls can disable controls and so move the focus.
    if (auto* pEdit = dynamic_cast<CMyEdit*>(&edit))
        pEdit->SaveSelection();
    m_bModified = TRUE;
    UpdateControls();
    // Focus goes back to the control being edited, so that typing is not cut off when the enabled
    // states change.
    if (CWnd::GetFocus() != &edit)
        edit.SetFocus();
}

void CDlgPFL_EditComputerRaces::OnChangeName()
{
    if (m_bFilling)
        return;
    const CString strName = ItemText(IDC_PFL_CR_NAME);
    if (CMOMVX_ComputerRace* pRace = GetSelectedRace()) {
        // An empty name is stored as well; it is Validate that refuses it and keeps OK disabled
        // until a name is typed. The object's own name is kept equal to the record name.
        pRace->m_strRecordName = strName;
        pRace->SetName(strName);
        SetCurrentCell(kColName, strName);
    }
    AfterEdit(m_editName);
}

void CDlgPFL_EditComputerRaces::ApplyRaceType(CMOMVX_ComputerRace& race)
{
    const int nSel = m_comboRaceType.GetCurSel();
    if (nSel < 0)
        return;
    // The item string is the type's stored key, which SaveRaces writes and RaceBoundOf compares;
    // the list text is what the user reads.
    race.m_strRaceType = m_comboRaceType.GetItemString(nSel);
    m_comboRaceType.GetLBText(nSel, race.m_strRaceTypeName);
    // The type's first row gives the name as well as the data.
    race.RefreshRaceType();
    SetCurrentCell(kColType, race.m_strRaceTypeName);
    ShowValueCaption();
}

void CDlgPFL_EditComputerRaces::OnSelchangeRaceType()
{
    if (m_bFilling)
        return;
    if (CMOMVX_ComputerRace* pRace = GetSelectedRace())
        ApplyRaceType(*pRace);
    AfterEdit(m_comboRaceType);
}

void CDlgPFL_EditComputerRaces::OnChangeValue()
{
    if (m_bFilling)
        return;
    const CString strValue = ItemText(IDC_PFL_CR_VALUE);
    CMOMVX_ComputerRace* pRace = GetSelectedRace();
    // Text that fails the check changes neither the race nor its cell, which keep the last
    // accepted number. Validate therefore looks at the text itself too, not only at the stored
    // number.
    if (pRace != nullptr && CheckFloatText(strValue, 0, 1, 0, NoValueFloat, NoValueFloat)) {
        // Either decimal mark: the check lets both through.
        pRace->m_dValue = StoredTextToDouble(strValue);
        SetCurrentCell(kColValue, strValue);
    }
    AfterEdit(m_editValue);
}

void CDlgPFL_EditComputerRaces::OnChangeTime()
{
    if (m_bFilling)
        return;
    const CString strTime = ItemText(IDC_PFL_CR_TIME);
    CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace != nullptr && TimeMatchesMask(strTime)) {
        pRace->m_strTime = strTime;
        SetCurrentCell(kColTime, strTime);
    }
    AfterEdit(m_editTime);
}

void CDlgPFL_EditComputerRaces::OnChangeStartTimeDelay()
{
    if (m_bFilling)
        return;
    // The delay belongs to no race: it stays in its edit until SaveRaces reads it there and stores
    // it as a setting.
    AfterEdit(m_editStartTimeDelay);
}

// ---- Checks and the controls' state ---------------------------------------------

int CDlgPFL_EditComputerRaces::Validate(BOOL bShowMessages)
{
    int nResult = Valid;
    UINT nMessage = 0;
    CString strMessage;
    // Only the selected race is checked. UpdateControls locks the grid while one of its fields is
    // wrong, so the user cannot move on and leave that race behind. With no race selected, only
    // the start delay counts.
    if (CMOMVX_ComputerRace* pRace = GetSelectedRace()) {
        const CString strValue = ItemText(IDC_PFL_CR_VALUE);
        const CString strTime = ItemText(IDC_PFL_CR_TIME);
        if (ItemText(IDC_PFL_CR_NAME).IsEmpty()) {
            nResult = NameMissing;
            nMessage = IDS_NAME_NOT_DEFINED;
        } else if (m_comboRaceType.GetCurSel() < 0 || pRace->m_strRaceType.IsEmpty()) {
            nResult = RaceTypeMissing;
            // The test for a finite value comes first: a NaN would slip through the range test
            // below, as it is neither under 0 nor over the maximum.
            nMessage = IDS_RACE_TYPE_NOT_DEFINED;
        } else if (!std::isfinite(pRace->m_dValue) ||
                   !CheckFloatText(strValue, 0, 0, 0, NoValueFloat, NoValueFloat)) {
            nResult = ValueMissing;
            nMessage = IDS_VALUE_NOT_DEFINED;
        } else if (const RaceBound bound = RaceBoundOf(pRace->m_strRaceType);
                   pRace->m_dValue < 0.0 || pRace->m_dValue > bound.dMaximum) {
            nResult = ValueMissing;
            // This message carries the limit, so it is built as text instead of being shown by id:
            // a CR_CALORIES race with 100001 is refused with the maximum of 100000 and the unit
            // kcal.
            strMessage.Format(GetResourceString(IDS_VALUE_OUT_OF_RANGE), DoubleToStr(bound.dMaximum, 10, 0).GetString(),
                              bound.pszUnit);
        } else if (!TimeMatchesMask(strTime) ||
                   !(CheckHourMinSecHundredthsText(strTime) || CheckHourMinSecText(strTime))) {
            nResult = TimeMissing;
            nMessage = IDS_TIME_NOT_DEFINED;
        }
    }
    if (nResult == Valid && !CheckIntegerText(ItemText(IDC_PFL_CR_START_DELAY), 0, 0, 0)) {
        nResult = StartTimeDelayMissing;
        nMessage = IDS_START_TIME_DELAY_NOT_DEFINED;
    }
    if (nResult != Valid && bShowMessages) {
        if (!strMessage.IsEmpty())
            ShowInfoMessage(strMessage, this, FALSE);
        else
            ShowInfoMessageById(static_cast<int>(nMessage), this, FALSE);
    }
    return nResult;
}

void CDlgPFL_EditComputerRaces::UpdateControls()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    const int nResult = Validate(FALSE);
    const BOOL bOneRow = GetSelectedRace() != nullptr;
    const BOOL bHasRows = m_grid.GetNumberRows() > 0;
    struct Field {
        CWnd* pWnd;
        BOOL bEnabled;
        int nError;
    };
    // nError is the result that a control can put right; -1 marks the controls that mend nothing
    // and are disabled while an error stands. With an empty name, for example, Validate gives
    // NameMissing, and of these controls only the name edit stays enabled, while the grid and OK
    // are off.
    const Field fields[] = {
        {&m_editName, bOneRow, NameMissing},
        {&m_comboRaceType, bOneRow, RaceTypeMissing},
        {&m_editValue, bOneRow, ValueMissing},
        {&m_editTime, bOneRow, TimeMissing},
        {&m_editStartTimeDelay, TRUE, StartTimeDelayMissing},
        {&m_buttonAdd, nResult == Valid, -1},
        {&m_buttonDelete, bOneRow, -1},
        {&m_buttonDeleteAll, bHasRows, -1},
        {&m_comboDevice, TRUE, -1},
    };
    for (const Field& field : fields) {
        // While a field is wrong it alone stays usable.
        const BOOL bEnabled = nResult == Valid ? field.bEnabled : field.nError == nResult;
        field.pWnd->EnableWindow(bEnabled);
    }
    const BOOL bGrid = nResult == Valid && bHasRows;
    m_grid.SetDisabled(!bGrid);
    m_grid.EnableWindow(bGrid);
    // OK needs a change as well as valid fields, so it stays disabled until something is edited,
    // added or deleted.
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(nResult == Valid && m_bModified);
}

// ---- Add and delete -----------------------------------------------------------

int CDlgPFL_EditComputerRaces::NextRaceId() const
{
    // Ids given here are provisional, as SaveRaces numbers the rows anew. Until then they must
    // differ between the races in memory, since FillGrid finds the selected race by id. With ids 3
    // and 7 loaded and 5 from OpenAll, the new race gets 8.
    int nHighest = 0;
    for (int i = 0; m_pRaceDevice != nullptr && i < m_pRaceDevice->GetChildCount(); ++i) {
        if (const CMOMVX_ComputerRace* pRace = RaceAt(*m_pRaceDevice, i))
            nHighest = std::max(nHighest, pRace->m_nId);
    }
    // Races added since the last save are not in the table yet.
    if (g_pMPA_ComputerRacesSet != nullptr)
        nHighest = std::max(nHighest, g_pMPA_ComputerRacesSet->OpenAll());
    return nHighest + 1;
}

void CDlgPFL_EditComputerRaces::OnAdd()
{
    if (m_pRaceDevice == nullptr)
        return;
    const int nId = NextRaceId();
    auto* pRace = dynamic_cast<CMOMVX_ComputerRace*>(CreateObjectByTypeId(CMOMVX_ComputerRace::TypeId, "New"));
    if (pRace == nullptr)
        return;
    CMOII_MVX_ComputerRace info(nId, SubDeviceType());
    pRace->Init(&info);
    pRace->m_strRecordName = "New";
    pRace->m_strRaceType.Empty();
    pRace->m_strRaceTypeName.Empty();
    pRace->m_dValue = 0.0;
    pRace->m_strTime = "00:00:00.00";
    m_pRaceDevice->InsertChild(pRace, -1, TRUE);
    // The new race is the last row.
    m_nSelectedRaceId = nId;
    FillGrid();
    // FillGrid does not mark a change and has already set the controls, so the flag is raised here
    // and UpdateControls runs again to enable OK.
    m_bModified = TRUE;
    UpdateControls();
    m_editName.SetFocus();
}

void CDlgPFL_EditComputerRaces::OnDelete()
{
    if (AskQuestionById(IDS_DELETE_SELECTED_RACE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace == nullptr || m_pRaceDevice == nullptr)
        return;
    const int nIndex = m_pRaceDevice->IndexOfChild(pRace);
    if (nIndex >= 0)
        m_pRaceDevice->RemoveChildAt(nIndex, TRUE);
    // The grid rows hold pointers to the races, so they are rebuilt straight after a removal.
    // ClearEdits follows, since the fields still show the deleted race.
    FillGrid();
    ClearEdits();
    m_bModified = TRUE;
    UpdateControls();
}

void CDlgPFL_EditComputerRaces::OnDeleteAll()
{
    if (AskQuestionById(IDS_DELETE_ALL_RACES, FALSE, FALSE, this, FALSE) != IDOK || m_pRaceDevice == nullptr)
        return;
    m_pRaceDevice->RemoveAllChildren(TRUE);
    FillGrid();
    ClearEdits();
    m_bModified = TRUE;
    UpdateControls();
}

// ---- Device change ------------------------------------------------------------

void CDlgPFL_EditComputerRaces::OnSelchangeDevice()
{
    if (m_bFilling)
        return;
    const int nSel = m_comboDevice.GetCurSel();
    if (nSel < 0)
        return;
    const int nNewId = static_cast<int>(m_comboDevice.GetItemData(nSel));
    if (nNewId == m_nSubDeviceId)
        return;
    if (!SwitchDevice(nNewId)) {
        // The previous device's races could not be saved: it stays, with its edits.
        SelectComboItemByData(&m_comboDevice, static_cast<DWORD_PTR>(m_nSubDeviceId));
    }
    UpdateControls();
}

BOOL CDlgPFL_EditComputerRaces::SwitchDevice(int nNewSubDeviceId)
{
    const CString strPrevious =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceNameById(m_nSubDeviceId) : CString();
    CString strQuestion;
    strQuestion.Format(GetResourceString(IDS_SAVE_COMPUTER_RACES_FOR), static_cast<LPCTSTR>(strPrevious));
    // The save must come before m_nSubDeviceId changes, because SaveRaces takes the type of the
    // rows it replaces from that id. After any answer but IDOK the edits are dropped by the load
    // below. Validate is not called here: the device combo is disabled while a field is wrong.
    if (AskQuestion(strQuestion, FALSE, FALSE, this, FALSE) == IDOK && !SaveRaces())
        return FALSE;
    m_nSubDeviceId = nNewSubDeviceId;
    CMOMVX_ComputerRaces* pRaces = g_pMOMVX_ComputerRaces;
    if (pRaces != nullptr) {
        // The reload replaces the device object this editor had: take the new one.
        pRaces->LoadForSubDevice(SubDeviceType());
        const CMOID device(CMOMVX_ComputerRaceDevice::TypeId, 0);
        m_pRaceDevice = dynamic_cast<CMOMVX_ComputerRaceDevice*>(pRaces->FindDescendant(&device));
    } else {
        m_pRaceDevice = nullptr;
    }
    m_nSelectedRaceId = -1;
    FillGrid();
    ClearEdits();
    return TRUE;
}

// ---- Save -------------------------------------------------------------------

BOOL CDlgPFL_EditComputerRaces::SaveRaces()
{
    CMPA_ComputerRacesSet* pSet = g_pMPA_ComputerRacesSet;
    CMPA_ParametersSet* pSettings = g_pMPA_ParametersSet;
    // Fails without a message when the database, the settings or the device object is absent.
    if (pSet == nullptr || pSet->m_pDatabase == nullptr || pSettings == nullptr || m_pRaceDevice == nullptr)
        return FALSE;
    CDaoDatabase* pDatabase = pSet->m_pDatabase;
    const CString strSubDeviceType = SubDeviceType();
    const CString strStartTimeDelay = ItemText(IDC_PFL_CR_START_DELAY);
    // The objects take their new IDs only once the rows are in.
    std::vector<std::pair<CMOMVX_ComputerRace*, int>> renumbered;
    CMOMVX_ComputerRace* pSelected = nullptr;
    bool bInTransaction = false;
    // The calls that show their own error say so with FALSE.
    bool bShown = false;
    try {
        pDatabase->BeginTrans();
        bInTransaction = true;
        // The sub-device's rows are all deleted and written again, so a race removed in the editor
        // disappears without being tracked. A refusal is turned into an exception to reach the
        // shared rollback below.
        if (!pSet->DeleteWhere("WHERE SUBDEVICETYPE = ?1", {COleVariant(strSubDeviceType)})) {
            bShown = true;
            AfxThrowDaoException(0, "DELETE FROM [COMPUTERRACES]");
        }
        for (int i = 0; i < m_pRaceDevice->GetChildCount(); ++i) {
            CMOMVX_ComputerRace* pRace = RaceAt(*m_pRaceDevice, i);
            if (pRace == nullptr)
                continue;
            if (pRace->m_nId == m_nSelectedRaceId)
                pSelected = pRace;
            CString strError;
            // Reopened for each race, so that the row just added counts too. With ids 1, 2 and 6
            // left after the delete, the first race gets 7 and the next 8; an empty table starts
            // at 1.
            const int nRows = pSet->OpenSql("SELECT * FROM [COMPUTERRACES] ORDER BY ID", FALSE, &strError);
            if (nRows < 0)
                AfxThrowDaoException(0, strError);
            int nId = 1;
            if (nRows > 0) {
                pSet->MoveLast();
                nId = pSet->m_ID + 1;
            }
            pSet->AddNew();
            try {
                pSet->SetFieldIfExists("ID", IntToStr(nId, 10), FALSE);
                pSet->SetFieldIfExists("SubDeviceType", strSubDeviceType, FALSE);
                pSet->SetFieldIfExists("Name", pRace->m_strRecordName, FALSE);
                pSet->SetFieldIfExists("RaceType", pRace->m_strRaceType, FALSE);
                pSet->SetFieldIfExists("Value", DoubleToStr(pRace->m_dValue, -1, -1), FALSE);
                pSet->SetFieldIfExists("Time", pRace->m_strTime, FALSE);
                // Kept as loaded: the row is written anew.
                pSet->SetFieldIfExists("Active", pRace->m_bActive ? "1" : "0", FALSE);
                pSet->Update();
            } catch (CException*) {
                // The unfinished row is given up before the exception goes on, so the record set
                // is not left in add mode for its next user.
                if (pSet->GetEditMode() != dbEditNone)
                    pSet->CancelUpdate();
                throw;
            }
            renumbered.emplace_back(pRace, nId);
        }
        // Stored before the commit, so that a refused setting takes the race rows back as well.
        if (!pSettings->SetParameter(kStartTimeDelaySetting, strStartTimeDelay)) {
            bShown = true;
            AfxThrowDaoException(0, kStartTimeDelaySetting);
        }
        pDatabase->CommitTrans();
        bInTransaction = false;
    } catch (CException* e) {
        // A failed BeginTrans leaves nothing to roll back. A rollback that throws in turn must not
        // hide the first error, so its exception is deleted and the original one is reported.
        if (bInTransaction) {
            try {
                pDatabase->Rollback();
            } catch (CException* eRollback) {
                eRollback->Delete();
            }
        }
        if (!bShown)
            e->ReportError();
        e->Delete();
        return FALSE;
    }
    for (const auto& [pRace, nId] : renumbered)
        pRace->m_nId = nId;
    if (pSelected != nullptr)
        m_nSelectedRaceId = pSelected->m_nId;
    return TRUE;
}

void CDlgPFL_EditComputerRaces::OnOK()
{
    if (Validate(TRUE) != Valid)
        return;
    // A failed save keeps the editor open with every edit.
    if (!SaveRaces())
        return;
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
    // Taken while the grid's window still exists, as GetSelectedRace gives null without it. It is
    // also null unless exactly one row is selected.
    m_pChosenRace = GetSelectedRace();
    CMorvexDialog::OnOK();
}
