/*
 * Edits the training programmes and sessions of one sub-device in memory and writes them to the
 * database as a whole. Two grids hold raw pointers into the object tree, the fields below show the
 * selected row, and each accepted edit goes to the object and its grid cell at once. Nothing is
 * stored before OK or a confirmed change of device. After objects are deleted or reloaded, the
 * grids have to be emptied or refilled before a current row is read again. The action passed to
 * the constructor can also run a single deletion, save it and close.
 */
#include "dialogs/trainings/CDlgPFL_EditTrainings.h"

#include "config/CMOMVX_Trainings.h"
#include "config/ComboFillers.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMOInitInfo.h"
#include "model/CMainFrameAccess.h"
#include "model/MaskedInput.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CButton.h"
#include "platform/afx/DDX.h"
#include "platform/base/Locale.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"

#include <limits>
#include <vector>

namespace {

// Session list columns.
constexpr int kSessionName = 0;
constexpr int kSessionType = 1;
constexpr int kSessionValue = 2;
constexpr int kSessionComment = 3;

// The cast is unchecked, so T must be the type that was passed to SetRowData: programmes in the
// one grid, sessions in the other.
template <class T>
T* RowItem(const CMorvexUCGrid& grid, long row)
{
    return static_cast<T*>(grid.GetRowData(row));
}

// The children of one type, in order.
template <class T>
std::vector<T*> ChildrenOf(const CMorvexObj* pParent)
{
    // A snapshot of pointers, not owned: it does not follow later insertions, and deleting a child
    // leaves its entry dangling. A null parent gives an empty list.
    std::vector<T*> items;
    for (int i = 0; pParent != nullptr && i < pParent->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<T*>(pParent->ChildAt(i)))
            items.push_back(p);
    return items;
}

CString RowNumber(long row)
{
    CString text;
    text.Format("%ld", row + 1);
    return text;
}

// A text CheckFloatText accepted ('.' or ',' as the mark).
double ParseValue(CString text)
{
    text.Trim(' ');
    // Both marks are accepted while typing but only the point is parsed: "2,5" becomes "2.5" and
    // then 2.5.
    text.Replace(',', '.');
    double dValue = 0.0;
    AfxParseDouble(text, '.', &dValue);
    return dValue;
}

// The highest programme ID in the table; throws when it cannot be read.
int HighestStoredTrainingId(CDaoDatabase* pDatabase)
{
    CMPA_TrainingsSet set(pDatabase);
    CString strError;
    const int nRows = set.OpenSql("SELECT * FROM [TRAININGS] ORDER BY ID", FALSE, &strError);
    // The exception leaves through the catch in SaveTrainings, which rolls the deletions back.
    if (nRows < 0)
        AfxThrowDaoException(0, strError);
    if (nRows == 0)
        return 0;
    // The rows are sorted ascending, so the last one carries the highest ID. An empty table was
    // answered with 0 above, which makes the first new ID 1.
    set.MoveLast();
    return set.m_ID;
}

// The IDs of the sub-device type's stored programmes; throws when they
// cannot be read.
std::vector<LONG> StoredTrainingIds(CDaoDatabase* pDatabase, const COleVariant& type)
{
    CMPA_TrainingsSet set(pDatabase);
    CString strError;
    const int nRows = set.OpenSql("SELECT * FROM [TRAININGS] WHERE SUBDEVICETYPE = ?1", {type}, FALSE, &strError);
    if (nRows < 0)
        AfxThrowDaoException(0, strError);
    std::vector<LONG> ids;
    for (; nRows > 0 && !set.IsEOF(); set.MoveNext())
        ids.push_back(set.m_ID);
    // The recordset is closed before the caller starts deleting the rows it has read.
    if (set.IsOpen())
        set.Close();
    return ids;
}

}  // namespace

// The editor keeps the base's settings-changed broadcast when it closes.
CDlgPFL_EditTrainings::CDlgPFL_EditTrainings(int nAction, int nMode, int nSubDeviceId, CMorvexObj* pTrainingDevice,
                                             int nTrainingId, int nSessionId, CWnd* pParent)
    : CMorvexDialog(IDD, pParent),
      m_nAction(nAction),
      m_nMode(nMode),
      m_nSubDeviceId(nSubDeviceId),
      m_pTrainingDevice(dynamic_cast<CMOMVX_TrainingDevice*>(pTrainingDevice)),
      m_nTrainingId(nTrainingId),
      m_nSessionId(nSessionId)
{
    SetCentredOverOwner();
}

CDlgPFL_EditTrainings::~CDlgPFL_EditTrainings() = default;

BEGIN_MESSAGE_MAP(CDlgPFL_EditTrainings, CMorvexDialog)
    ON_BN_CLICKED(IDC_PFL_ET_ADD_TRAINING, &CDlgPFL_EditTrainings::OnAddTrainingButton)
    ON_BN_CLICKED(IDC_PFL_ET_DELETE_TRAINING, &CDlgPFL_EditTrainings::OnDeleteTraining)
    ON_BN_CLICKED(IDC_PFL_ET_DELETE_ALL_TRAININGS, &CDlgPFL_EditTrainings::OnDeleteAllTrainings)
    ON_BN_CLICKED(IDC_PFL_ET_ADD_SESSION, &CDlgPFL_EditTrainings::OnAddSession)
    ON_BN_CLICKED(IDC_PFL_ET_DELETE_SESSION, &CDlgPFL_EditTrainings::OnDeleteSession)
    ON_BN_CLICKED(IDC_PFL_ET_DELETE_ALL_SESSIONS, &CDlgPFL_EditTrainings::OnDeleteAllSessions)
    ON_BN_CLICKED(IDOK, &CDlgPFL_EditTrainings::OnOkButton)
    ON_EN_CHANGE(IDC_PFL_ET_TRAINING_NAME, &CDlgPFL_EditTrainings::OnChangeTrainingName)
    ON_EN_CHANGE(IDC_PFL_ET_TRAINING_COMMENT, &CDlgPFL_EditTrainings::OnChangeTrainingComment)
    ON_EN_CHANGE(IDC_PFL_ET_SESSION_NAME, &CDlgPFL_EditTrainings::OnChangeSessionName)
    ON_EN_CHANGE(IDC_PFL_ET_SESSION_VALUE, &CDlgPFL_EditTrainings::OnChangeSessionValue)
    ON_EN_CHANGE(IDC_PFL_ET_SESSION_COMMENT, &CDlgPFL_EditTrainings::OnChangeSessionComment)
    ON_CBN_SELCHANGE(IDC_PFL_ET_SESSION_TYPE, &CDlgPFL_EditTrainings::OnSelchangeSessionType)
    ON_CBN_SELCHANGE(IDC_PFL_ET_DEVICE, &CDlgPFL_EditTrainings::OnSelchangeDevice)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgPFL_EditTrainings::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_ET_TRAINING_NAME, m_editTrainingName);
    DDX_Control(pDX, IDC_PFL_ET_TRAINING_COMMENT, m_editTrainingComment);
    DDX_Control(pDX, IDC_PFL_ET_SESSION_NAME, m_editSessionName);
    DDX_Control(pDX, IDC_PFL_ET_SESSION_TYPE, m_comboSessionType);
    DDX_Control(pDX, IDC_PFL_ET_SESSION_VALUE, m_editSessionValue);
    DDX_Control(pDX, IDC_PFL_ET_SESSION_COMMENT, m_editSessionComment);
    DDX_Control(pDX, IDC_PFL_ET_DEVICE, m_comboDevice);
    DDX_Control(pDX, IDC_PFL_ET_DEVICE_NAME, m_editDeviceName);
}

BOOL CDlgPFL_EditTrainings::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_gridTrainings.AttachToDialog(this, IDC_PFL_ET_TRAININGS_GRID, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    m_gridSessions.AttachToDialog(this, IDC_PFL_ET_SESSIONS_GRID, FALSE, TRUE, 2, TRUE, FALSE, TRUE);

    m_buttonPictures.Show(*this, IDC_PFL_ET_ADD_TRAINING, IDC_PFL_ET_DELETE_TRAINING, IDC_PFL_ET_DELETE_ALL_TRAININGS);
    m_buttonPictures.Show(*this, IDC_PFL_ET_ADD_SESSION, IDC_PFL_ET_DELETE_SESSION, IDC_PFL_ET_DELETE_ALL_SESSIONS);

    // From the main frame the device can be changed, so the combo box is shown and its current
    // entry, if there is one, replaces the ID from the constructor. In the other mode the device
    // is fixed and only its name is shown.
    if (m_nMode == ModeMainFrame) {
        const int nCurrent = FillSubdeviceCombo(&m_comboDevice, TRUE);
        if (nCurrent >= 0)
            m_nSubDeviceId = nCurrent;
        m_editDeviceName.ShowWindow(SW_HIDE);
        m_comboDevice.ShowWindow(SW_SHOW);
    } else {
        m_comboDevice.ShowWindow(SW_HIDE);
        m_editDeviceName.ShowWindow(SW_SHOW);
        if (g_pMPA_SubDevicesSet != nullptr)
            SetEditText(m_editDeviceName, g_pMPA_SubDevicesSet->GetSubDeviceNameById(m_nSubDeviceId));
    }

    // Null when the constructor was given no object or one of another type; there is nothing to
    // edit then.
    if (m_pTrainingDevice == nullptr) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The focus waits for a timer because returning TRUE lets the dialog manager set the focus
    // after this method, which would override a choice made here. FALSE from RunAction means that
    // the dialog is already ending.
    if (RunAction())
        SetTimer(kFocusTimer, kFocusDelay, nullptr);
    return TRUE;
}

// Runs the requested action and returns FALSE once it has cancelled the dialog. The add and delete
// branches call the methods the buttons use, so they need the grids attached, and most need the
// programme grid filled first, because those methods work on the current row.
BOOL CDlgPFL_EditTrainings::RunAction()
{
    const auto cancel = [this] {
        EndDialog(IDCANCEL);
        return FALSE;
    };
    switch (m_nAction) {
    case ActionAddTraining:
        // No fill beforehand: adding a programme refills the grid itself.
        OnAddTraining();
        return TRUE;
    case ActionAddSession:
        FillTrainingsGrid();
        SetEditMode(FALSE);
        if (CurrentTraining() == nullptr)
            return cancel();
        OnAddSession();
        return TRUE;
    // Deleting all sessions means deleting their programme, so both actions share the path and
    // differ only in the question.
    case ActionDeleteTraining:
    case ActionDeleteAllSessions:
        FillTrainingsGrid();
        if (CurrentTraining() == nullptr)
            return cancel();
        if (!DeleteCurrentTraining(m_nAction == ActionDeleteTraining ? IDS_PFL_ASK_DELETE_TRAINING
                                                                     : IDS_PFL_ASK_DELETE_WHOLE_TRAINING))
            return cancel();
        // Saves and closes. If the save fails the dialog stays open with the deletion still
        // pending in memory.
        OnOkButton();
        return TRUE;
    case ActionDeleteSession:
        FillTrainingsGrid();
        if (CurrentTraining() == nullptr || CurrentSession() == nullptr || !DeleteSession())
            return cancel();
        OnOkButton();
        return TRUE;
    case ActionDeleteAllTrainings:
        // Needs no grid row, since the children are removed directly from the training device.
        if (!Ask(IDS_PFL_ASK_DELETE_ALL_TRAININGS))
            return cancel();
        DeleteAllTrainings();
        OnOkButton();
        return TRUE;
    default:
        FillTrainingsGrid();
        SetEditMode(FALSE);
        // Depends on the order of the action values: from ActionEditTraining upwards an action
        // needs an existing programme. Below it the dialog may open on an empty list.
        if (m_nAction >= ActionEditTraining && CurrentTraining() == nullptr)
            return cancel();
        if ((m_nAction == ActionEditSession || m_nAction == ActionSessionComment) && CurrentSession() == nullptr)
            return cancel();
        return TRUE;
    }
}

// ---- The two lists ----------------------------------------------------------

void CDlgPFL_EditTrainings::FillTrainingsGrid()
{
    CWaitCursor wait;
    // This also forgets the shown row. Otherwise a new programme at the same row number would be
    // taken for the one already in the fields.
    ClearTrainingFields();
    m_gridTrainings.EnablePainting(FALSE);
    m_gridTrainings.RemoveAllRows();
    long nSelect = -1;
    for (CMOMVX_Training* pTraining : ChildrenOf<CMOMVX_Training>(m_pTrainingDevice)) {
        const long nRow = m_gridTrainings.AppendEmptyRow();
        if (nRow < 0)
            break;
        m_gridTrainings.QuickSetText(-1, nRow, RowNumber(nRow));
        m_gridTrainings.QuickSetText(0, nRow, pTraining->m_strRecordName);
        m_gridTrainings.QuickSetText(1, nRow, pTraining->m_strComment);
        m_gridTrainings.SetRowData(nRow, pTraining);
        // The first match wins should an ID occur twice.
        if (pTraining->m_nId == m_nTrainingId && nSelect < 0)
            nSelect = nRow;
    }
    m_gridTrainings.EnablePainting(TRUE);
    m_gridTrainings.ResetSelection();
    // A greyed list passes no row change on: ungrey it first.
    ShowListState(m_gridTrainings, IDC_PFL_ET_NO_TRAININGS);
    if (nSelect >= 0) {
        // The row change shows the programme's sessions.
        m_gridTrainings.GotoRow(nSelect, TRUE, -1);
    } else {
        // Without a current programme the session list must not go on showing rows of an earlier
        // one.
        FillSessionsGrid(nullptr);
    }
    m_gridTrainings.RedrawGrid();
    SetEditMode(FALSE);
}

void CDlgPFL_EditTrainings::FillSessionsGrid(void* programme)
{
    CWaitCursor wait;
    // The untyped argument must point to a programme or be null; null leaves the list empty.
    auto* pTraining = static_cast<CMOMVX_Training*>(programme);
    ClearSessionFields();
    m_gridSessions.EnablePainting(FALSE);
    m_gridSessions.RemoveAllRows();
    long nSelect = -1;
    CMPA_TrainingComponentsToDeviceSet* pTypes = g_pMPA_TrainingComponentsToDeviceSet;
    for (CMOMVX_TrainingSession* pSession : ChildrenOf<CMOMVX_TrainingSession>(pTraining)) {
        const long nRow = m_gridSessions.AppendEmptyRow();
        if (nRow < 0)
            break;
        m_gridSessions.QuickSetText(-1, nRow, RowNumber(nRow));
        m_gridSessions.QuickSetText(kSessionName, nRow, pSession->m_strRecordName);
        // The grid shows the type's display name, looked up by sub-device type and training type;
        // the session itself keeps the type key.
        m_gridSessions.QuickSetText(
            kSessionType, nRow,
            pTypes != nullptr ? pTypes->GetTrainingTypeName(pSession->m_strSubDeviceType, pSession->m_strTrainingType)
                              : CString());
        m_gridSessions.QuickSetText(kSessionValue, nRow, DoubleToStr(pSession->m_dValue, 0, 2));
        m_gridSessions.QuickSetText(kSessionComment, nRow, pSession->m_strComment);
        m_gridSessions.SetRowData(nRow, pSession);
        if (pSession->m_nSessionId == m_nSessionId && nSelect < 0)
            nSelect = nRow;
    }
    m_gridSessions.EnablePainting(TRUE);
    m_gridSessions.ResetSelection();
    ShowListState(m_gridSessions, IDC_PFL_ET_NO_SESSIONS);
    if (nSelect >= 0) {
        m_gridSessions.GotoRow(nSelect, TRUE, -1);
        // Forced, so the fields are filled whether or not the row change has already done it.
        LoadSessionFields(TRUE);
    }
    m_gridSessions.RedrawGrid();
    SetEditMode(FALSE);
}

CMOMVX_Training* CDlgPFL_EditTrainings::CurrentTraining() const
{
    // The current row is separate from the selection, and the grid may report one outside its
    // rows, for instance when it is empty; both bounds are checked before the row data is read.
    const long nRow = m_gridTrainings.GetCurrentRow();
    return nRow >= 0 && nRow < m_gridTrainings.GetNumberRows() ? RowItem<CMOMVX_Training>(m_gridTrainings, nRow)
                                                               : nullptr;
}

CMOMVX_TrainingSession* CDlgPFL_EditTrainings::CurrentSession() const
{
    const long nRow = m_gridSessions.GetCurrentRow();
    return nRow >= 0 && nRow < m_gridSessions.GetNumberRows()
               ? RowItem<CMOMVX_TrainingSession>(m_gridSessions, nRow)
               : nullptr;
}

// ---- Fields -----------------------------------------------------------------

void CDlgPFL_EditTrainings::SetEditText(CEdit& edit, const CString& text)
{
    if (edit.GetSafeHwnd() == nullptr)
        return;
    // Setting the text sends the same change message as typing. The change handlers return while
    // the counter is above 0, so showing a record does not mark it as modified. A counter, unlike
    // a flag, also survives nesting.
    ++m_nShowing;
    edit.SetWindowText(text);
    --m_nShowing;
}

CString CDlgPFL_EditTrainings::EditText(const CEdit& edit) const
{
    CString text;
    if (edit.GetSafeHwnd() != nullptr)
        edit.GetWindowText(text);
    return text;
}

void CDlgPFL_EditTrainings::ClearTrainingFields()
{
    SetEditText(m_editTrainingName, CString());
    SetEditText(m_editTrainingComment, CString());
    // With -1 the next load cannot mistake its row for the one shown.
    m_nShownTrainingRow = -1;
}

void CDlgPFL_EditTrainings::ClearSessionFields()
{
    SetEditText(m_editSessionName, CString());
    SetEditText(m_editSessionValue, CString());
    SetEditText(m_editSessionComment, CString());
    m_editSessionValue.ClearSavedSelection();
    if (m_comboSessionType.GetSafeHwnd() != nullptr) {
        ++m_nShowing;
        m_comboSessionType.ResetContent();
        --m_nShowing;
    }
    m_nShownSessionRow = -1;
}

// Copies the current row into the fields. Without bForce a row that is already shown is left
// alone: the change handlers end in SetEditMode, which comes here after each keystroke, and
// rewriting the text would disturb the caret.
void CDlgPFL_EditTrainings::LoadTrainingFields(BOOL bForce)
{
    const long nRow = m_gridTrainings.GetCurrentRow();
    CMOMVX_Training* pTraining = CurrentTraining();
    if (pTraining == nullptr || (!bForce && nRow == m_nShownTrainingRow))
        return;
    // Follows the current row, so that the next refill selects this programme again.
    m_nTrainingId = pTraining->m_nId;
    SetEditText(m_editTrainingName, m_gridTrainings.QuickGetText(0, nRow));
    SetEditText(m_editTrainingComment, m_gridTrainings.QuickGetText(1, nRow));
    m_nShownTrainingRow = nRow;
}

void CDlgPFL_EditTrainings::LoadSessionFields(BOOL bForce)
{
    const long nRow = m_gridSessions.GetCurrentRow();
    CMOMVX_TrainingSession* pSession = CurrentSession();
    if (pSession == nullptr || (!bForce && nRow == m_nShownSessionRow))
        return;
    SetEditText(m_editSessionName, m_gridSessions.QuickGetText(kSessionName, nRow));
    SetEditText(m_editSessionValue, m_gridSessions.QuickGetText(kSessionValue, nRow));
    SetEditText(m_editSessionComment, m_gridSessions.QuickGetText(kSessionComment, nRow));
    m_editSessionValue.ClearSavedSelection();
    // The counter covers the filling too, so a selection set by it is not handled as the user's
    // choice.
    ++m_nShowing;
    FillTrainingTypeCombo(&m_comboSessionType, SubDeviceType(), pSession->m_strTrainingType);
    --m_nShowing;
    m_nShownSessionRow = nRow;
}

// TRUE means that the session value is malformed at the moment, not that something is being edited
// in general. It blocks saving and locks the other controls until the value is accepted. Each call
// also brings the fields in line with the selection: exactly one selected row is shown, none or
// several empty them.
void CDlgPFL_EditTrainings::SetEditMode(BOOL editing)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_bEditing = editing;
    // Must run before m_selCount is read, here and in EnableControls.
    m_gridTrainings.CountSelectedRows();
    m_gridSessions.CountSelectedRows();
    if (m_gridTrainings.m_selCount == 1)
        LoadTrainingFields(FALSE);
    else
        ClearTrainingFields();
    if (m_gridSessions.m_selCount == 1)
        LoadSessionFields(FALSE);
    else
        ClearSessionFields();
    EnableControls();
}

void CDlgPFL_EditTrainings::EnableControls()
{
    const BOOL bFree = !m_bEditing;
    const BOOL bOneTraining = m_gridTrainings.m_selCount == 1;
    const BOOL bOneSession = m_gridSessions.m_selCount == 1;
    // The session value is the one entry that ignores m_bEditing, since it is where the malformed
    // text gets corrected. OK additionally needs a modification, and the session commands need
    // exactly one selected programme.
    const struct {
        int nId;
        BOOL bEnable;
    } controls[] = {
        {IDC_PFL_ET_ADD_TRAINING, bFree},
        {IDC_PFL_ET_DELETE_TRAINING, bFree && m_gridTrainings.m_selCount > 0},
        {IDC_PFL_ET_DELETE_ALL_TRAININGS, bFree && m_gridTrainings.GetNumberRows() > 0},
        {IDC_PFL_ET_ADD_SESSION, bFree && bOneTraining},
        {IDC_PFL_ET_DELETE_SESSION, bFree && bOneTraining && m_gridSessions.m_selCount > 0},
        {IDC_PFL_ET_DELETE_ALL_SESSIONS, bFree && bOneTraining && m_gridSessions.GetNumberRows() > 0},
        {IDC_PFL_ET_TRAINING_NAME, bFree && bOneTraining},
        {IDC_PFL_ET_TRAINING_COMMENT, bFree && bOneTraining},
        {IDC_PFL_ET_SESSION_NAME, bFree && bOneSession},
        {IDC_PFL_ET_SESSION_TYPE, bFree && bOneSession},
        {IDC_PFL_ET_SESSION_COMMENT, bFree && bOneSession},
        {IDC_PFL_ET_SESSION_VALUE, bOneSession},
        {IDC_PFL_ET_DEVICE, bFree && m_nMode == ModeMainFrame},
        {IDC_PFL_ET_DEVICE_NAME, bFree && m_nMode == ModeTrainingsBar},
        {IDOK, bFree && m_bModified},
    };
    for (const auto& c : controls)
        if (CWnd* pControl = GetDlgItem(c.nId))
            pControl->EnableWindow(c.bEnable);
    ShowListState(m_gridTrainings, IDC_PFL_ET_NO_TRAININGS);
    ShowListState(m_gridSessions, IDC_PFL_ET_NO_SESSIONS);
}

void CDlgPFL_EditTrainings::ShowListState(CMorvexUCGrid& grid, int nNoRowsText)
{
    const BOOL bEmpty = grid.GetNumberRows() == 0;
    if (grid.IsDisabled() != bEmpty)
        grid.SetDisabled(bEmpty);
    grid.EnableWindow(!bEmpty);
    CWnd* pText = GetDlgItem(nNoRowsText);
    // Both sides are reduced to true or false first, because a BOOL may hold any nonzero number.
    // Acting only on a difference avoids a full repaint at every keystroke.
    if (pText != nullptr && (pText->IsWindowVisible() != FALSE) != (bEmpty != FALSE)) {
        pText->ShowWindow(bEmpty ? SW_SHOW : SW_HIDE);
        // The list, all its parts, paints over the place the text leaves.
        grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

CString CDlgPFL_EditTrainings::SubDeviceType() const
{
    // Looked up from m_nSubDeviceId on each call, so the answer changes as soon as that ID does.
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceTypeById(m_nSubDeviceId) : CString();
}

// ---- Edits --------------------------------------------------------------------

void CDlgPFL_EditTrainings::OnChangeTrainingName()
{
    CMOMVX_Training* pTraining = CurrentTraining();
    // The edit also reports texts set by the dialog itself; those must not reach the object.
    if (m_nShowing > 0 || pTraining == nullptr)
        return;
    const CString text = EditText(m_editTrainingName);
    // The name is held twice, as the field written to the database and as the object's own name,
    // so both are set.
    pTraining->m_strRecordName = text;
    pTraining->SetName(text);
    m_gridTrainings.QuickSetText(0, m_gridTrainings.GetCurrentRow(), text);
    m_gridTrainings.RedrawGrid();
    MarkModified();
    // Enables OK after the first change; the name field keeps its text because its row is already
    // shown.
    SetEditMode(FALSE);
}

void CDlgPFL_EditTrainings::OnChangeTrainingComment()
{
    CMOMVX_Training* pTraining = CurrentTraining();
    if (m_nShowing > 0 || pTraining == nullptr)
        return;
    pTraining->m_strComment = EditText(m_editTrainingComment);
    m_gridTrainings.QuickSetText(1, m_gridTrainings.GetCurrentRow(), pTraining->m_strComment);
    m_gridTrainings.RedrawGrid();
    MarkModified();
    SetEditMode(FALSE);
}

void CDlgPFL_EditTrainings::OnChangeSessionName()
{
    CMOMVX_TrainingSession* pSession = CurrentSession();
    if (m_nShowing > 0 || pSession == nullptr)
        return;
    const CString text = EditText(m_editSessionName);
    pSession->m_strRecordName = text;
    pSession->SetName(text);
    m_gridSessions.QuickSetText(kSessionName, m_gridSessions.GetCurrentRow(), text);
    m_gridSessions.RedrawGrid();
    MarkModified();
    SetEditMode(FALSE);
}

void CDlgPFL_EditTrainings::OnChangeSessionComment()
{
    CMOMVX_TrainingSession* pSession = CurrentSession();
    if (m_nShowing > 0 || pSession == nullptr)
        return;
    pSession->m_strComment = EditText(m_editSessionComment);
    m_gridSessions.QuickSetText(kSessionComment, m_gridSessions.GetCurrentRow(), pSession->m_strComment);
    m_gridSessions.RedrawGrid();
    MarkModified();
    SetEditMode(FALSE);
}

void CDlgPFL_EditTrainings::OnSelchangeSessionType()
{
    CMOMVX_TrainingSession* pSession = CurrentSession();
    const int nItem = m_comboSessionType.GetCurSel();
    if (m_nShowing > 0 || pSession == nullptr || nItem < 0)
        return;
    // The type has to be set before the update, and the cell then takes the type name the session
    // holds after it.
    pSession->m_strTrainingType = m_comboSessionType.GetItemString(nItem);
    pSession->UpdateFromTrainingType();
    m_gridSessions.QuickSetText(kSessionType, m_gridSessions.GetCurrentRow(), pSession->m_strTrainingTypeName);
    m_gridSessions.RedrawGrid();
    MarkModified();
    SetEditMode(FALSE);
}

// Unlike the text fields this one can be refused. The object and the cell then keep the last
// accepted value while the edit shows the malformed text, and edit mode TRUE holds the rest of the
// dialog until a later change passes.
void CDlgPFL_EditTrainings::OnChangeSessionValue()
{
    CMOMVX_TrainingSession* pSession = CurrentSession();
    if (m_nShowing > 0 || pSession == nullptr)
        return;
    m_editSessionValue.SaveSelection();
    const CString text = EditText(m_editSessionValue);
    // Not a number stands for "no limit" on either side of the range.
    const double dNoBound = std::numeric_limits<double>::quiet_NaN();
    // Unsigned, not empty; the warning only for a malformed text.
    if (CheckFloatText(text, 0, 1, 0, dNoBound, dNoBound)) {
        pSession->m_dValue = ParseValue(text);
        // The cell takes the text as typed; it is formatted from the number only when the list is
        // refilled.
        m_gridSessions.QuickSetText(kSessionValue, m_gridSessions.GetCurrentRow(), text);
        m_gridSessions.RedrawGrid();
        MarkModified();
        SetEditMode(FALSE);
    } else {
        SetEditMode(TRUE);
    }
    // Typing continues here whichever way the check went, although other controls have just been
    // switched on or off.
    m_editSessionValue.SetFocus();
}

// ---- Commands -------------------------------------------------------------------

BOOL CDlgPFL_EditTrainings::Ask(UINT nQuestion)
{
    return AskQuestionById(static_cast<int>(nQuestion), FALSE, FALSE, this, TRUE) == IDOK;
}

void CDlgPFL_EditTrainings::OnAddTraining()
{
    if (m_pTrainingDevice == nullptr)
        return;
    // Above the table's programmes and above those added here but not
    // saved yet, so two additions never share an ID.
    int nHighest = g_pMPA_TrainingsSet != nullptr ? g_pMPA_TrainingsSet->OpenAll() : 0;
    for (const CMOMVX_Training* pTraining : ChildrenOf<CMOMVX_Training>(m_pTrainingDevice))
        if (pTraining->m_nId > nHighest)
            nHighest = pTraining->m_nId;
    auto* pTraining = dynamic_cast<CMOMVX_Training*>(CreateObjectByTypeId(CMOMVX_Training::TypeId, "New"));
    if (pTraining == nullptr)
        return;
    // The ID only has to be unique within this dialog: with 7 as the highest the new programme
    // gets 8, and SaveTrainings numbers all programmes afresh.
    CMOII_MVX_Training info(nHighest + 1, "New");
    pTraining->Init(&info);
    pTraining->m_strRecordName = "New";
    pTraining->m_strSubDeviceType = SubDeviceType();
    pTraining->m_strComment.Empty();
    m_pTrainingDevice->InsertChild(pTraining, -1, TRUE);
    // Set before the refill, which selects the row with this ID. The session ID is cleared because
    // the new programme has no session yet.
    m_nTrainingId = pTraining->m_nId;
    m_nSessionId = -1;
    FillTrainingsGrid();
    m_gridTrainings.GotoRow(m_gridTrainings.GetNumberRows() - 1, FALSE, -1);
    // Adds the first session to the current row, so the new programme must be current by now.
    OnAddSession();
    MarkModified();
    SetEditMode(FALSE);
    // Last, because OnAddSession has put the focus on the session name.
    m_editTrainingName.SetFocus();
}

void CDlgPFL_EditTrainings::OnAddSession()
{
    CMOMVX_Training* pTraining = CurrentTraining();
    if (pTraining == nullptr)
        return;
    // Session IDs count within their programme: after a highest ID of 3 the next session is 4 and
    // is named "New4".
    const int nId = pTraining->GetMaxSessionId() + 1;
    CString strName;
    strName.Format("New%d", nId);
    auto* pSession =
        dynamic_cast<CMOMVX_TrainingSession*>(CreateObjectByTypeId(CMOMVX_TrainingSession::TypeId, strName));
    if (pSession == nullptr)
        return;
    CMOII_MVX_TrainingSession info(pTraining->m_nId, nId);
    pSession->Init(&info);
    pSession->m_strRecordName = strName;
    pSession->m_strSubDeviceType = pTraining->m_strSubDeviceType;
    // Starts with the first type known for the programme's sub-device type, or with an empty one
    // when the table is not available.
    pSession->m_strTrainingType = g_pMPA_TrainingComponentsToDeviceSet != nullptr
                                      ? g_pMPA_TrainingComponentsToDeviceSet->GetFirstTrainingType(
                                            pTraining->m_strSubDeviceType)
                                      : CString();
    pSession->UpdateFromTrainingType();
    pSession->m_dValue = 0.0;
    pSession->m_strComment.Empty();
    pTraining->InsertChild(pSession, -1, TRUE);
    // Lets the refill below select the new session.
    m_nSessionId = nId;
    FillSessionsGrid(pTraining);
    m_gridSessions.GotoRow(m_gridSessions.GetNumberRows() - 1, FALSE, -1);
    MarkModified();
    SetEditMode(FALSE);
    m_editSessionName.SetFocus();
}

// Asks the given question and deletes the current programme together with its sessions. FALSE
// means that nothing was deleted, because there was no current row or the user declined; RunAction
// then cancels the dialog.
BOOL CDlgPFL_EditTrainings::DeleteCurrentTraining(UINT nQuestion)
{
    CMOMVX_Training* pTraining = CurrentTraining();
    if (pTraining == nullptr || !Ask(nQuestion))
        return FALSE;
    // The lists still point at it: they are refilled before anything reads them.
    m_pTrainingDevice->DeleteSelf(pTraining, TRUE);
    FillTrainingsGrid();
    MarkModified();
    SetEditMode(FALSE);
    return TRUE;
}

void CDlgPFL_EditTrainings::DeleteAllTrainings()
{
    // No question here: both callers have asked already.
    m_pTrainingDevice->RemoveAllChildren(TRUE);
    FillTrainingsGrid();
    FillSessionsGrid(nullptr);
    MarkModified();
    SetEditMode(FALSE);
}

void CDlgPFL_EditTrainings::OnDeleteTraining()
{
    DeleteCurrentTraining(IDS_PFL_ASK_DELETE_TRAINING);
}

void CDlgPFL_EditTrainings::OnDeleteAllTrainings()
{
    if (Ask(IDS_PFL_ASK_DELETE_ALL_TRAININGS))
        DeleteAllTrainings();
}

BOOL CDlgPFL_EditTrainings::DeleteSession()
{
    CMOMVX_Training* pTraining = CurrentTraining();
    if (pTraining == nullptr)
        return FALSE;
    // The only session normally goes together with its programme, so the question about the whole
    // programme comes first. If that is declined, the question about the session alone follows.
    if (m_gridSessions.GetNumberRows() == 1 && DeleteCurrentTraining(IDS_PFL_ASK_DELETE_WHOLE_TRAINING))
        return TRUE;
    CMOMVX_TrainingSession* pSession = CurrentSession();
    if (pSession == nullptr || !Ask(IDS_PFL_ASK_DELETE_TRAINING_SESSION))
        return FALSE;
    pTraining->DeleteSelf(pSession, TRUE);
    // Replaces the rows at once, since one of them still points to the deleted session.
    FillSessionsGrid(pTraining);
    MarkModified();
    SetEditMode(FALSE);
    return TRUE;
}

void CDlgPFL_EditTrainings::OnDeleteAllSessions()
{
    DeleteCurrentTraining(IDS_PFL_ASK_DELETE_WHOLE_TRAINING);
}

// Offers to save, then loads the programmes of the chosen device. Any answer but OK goes on
// without saving, and the reload replaces the edits. The order is strict: save under the old
// device ID, switch the ID, empty the grids, reload, refill.
void CDlgPFL_EditTrainings::OnSelchangeDevice()
{
    const int nItem = m_comboDevice.GetCurSel();
    if (nItem < 0) {
        SetEditMode(FALSE);
        return;
    }
    CString strQuestion;
    strQuestion.Format(GetResourceString(IDS_PFL_ASK_SAVE_TRAININGS).GetString(),
                       g_pMPA_SubDevicesSet != nullptr
                           ? g_pMPA_SubDevicesSet->GetSubDeviceNameById(m_nSubDeviceId).GetString()
                           : "");
    if (AskQuestion(strQuestion, FALSE, FALSE, this, TRUE) == IDOK && !SaveTrainings()) {
        // The programmes that could not be saved stay in front.
        SelectComboItemByData(&m_comboDevice, static_cast<DWORD_PTR>(m_nSubDeviceId));
        return;
    }
    // Only after the save: SaveTrainings derives from this ID which sub-device type's rows it
    // deletes, and the new ID could make it replace another type's programmes.
    m_nSubDeviceId = static_cast<int>(m_comboDevice.GetItemData(nItem));
    m_nTrainingId = -1;
    m_nSessionId = -1;
    // The lists point into the object that the reload replaces.
    m_gridTrainings.RemoveAllRows();
    m_gridSessions.RemoveAllRows();
    // The parent has to be read before the reload, while the old training device still exists; the
    // global object serves when there is no such parent.
    auto* pTrainings = m_pTrainingDevice != nullptr ? dynamic_cast<CMOMVX_Trainings*>(m_pTrainingDevice->GetParent())
                                                    : nullptr;
    if (pTrainings == nullptr)
        pTrainings = g_pMOMVX_Trainings;
    // Stays null if the reload yields no training device; both lists are then simply empty.
    m_pTrainingDevice = nullptr;
    if (pTrainings != nullptr) {
        pTrainings->LoadForSubDevice(SubDeviceType());
        const CMOID id(CMOMVX_TrainingDevice::TypeId, 0);
        m_pTrainingDevice = dynamic_cast<CMOMVX_TrainingDevice*>(pTrainings->FindDescendant(&id));
    }
    RefillTree();
    FillTrainingsGrid();
    FillSessionsGrid(nullptr);
}

void CDlgPFL_EditTrainings::OnOkButton()
{
    // A malformed session value or a failed save keeps the dialog open, so the edits are not lost.
    if (m_bEditing || !SaveTrainings())
        return;
    RefillTree();
    EndDialog(IDOK);
}

// Replaces all stored programmes of the sub-device type with those in memory, inside one
// transaction, and returns FALSE with the old rows kept when a step fails. IDs are not preserved:
// if the highest ID left after the deletion is 12, three programmes become 13, 14 and 15, each
// with sessions numbered from 1.
BOOL CDlgPFL_EditTrainings::SaveTrainings()
{
    CMPA_TrainingsSet* pSet = g_pMPA_TrainingsSet;
    CDaoDatabase* pDatabase = pSet != nullptr ? pSet->m_pDatabase : nullptr;
    if (pDatabase == nullptr || m_pTrainingDevice == nullptr)
        return FALSE;
    const COleVariant type(SubDeviceType());
    // The order of this list ties objects to newIds: entry i of one belongs to entry i of the
    // other.
    const std::vector<CMOMVX_Training*> trainings = ChildrenOf<CMOMVX_Training>(m_pTrainingDevice);
    // The objects take their new IDs only once the rows are stored.
    std::vector<int> newIds;
    bool bInTransaction = false;
    try {
        pDatabase->BeginTrans();
        // Set only after BeginTrans has succeeded, so a failure to begin is not followed by a
        // rollback.
        bInTransaction = true;
        // Sessions go first. They carry only the programme's ID, and the rows that link those IDs
        // to the sub-device type are deleted next.
        for (const LONG nStoredId : StoredTrainingIds(pDatabase, type))
            pDatabase->Execute("DELETE FROM [TRAININGSESSIONS] WHERE TRAININGID = ?1", {COleVariant(nStoredId)});
        pDatabase->Execute("DELETE FROM [TRAININGS] WHERE SUBDEVICETYPE = ?1", {type});
        // Read after the deletion, so the old rows do not push the numbers up, while programmes of
        // other types still keep theirs from being reused.
        int nNextId = HighestStoredTrainingId(pDatabase) + 1;
        for (CMOMVX_Training* pTraining : trainings) {
            const int nId = nNextId++;
            newIds.push_back(nId);
            const COleVariant trainingId(static_cast<LONG>(nId));
            pDatabase->Execute("INSERT INTO [TRAININGS] (ID, Name, SubDeviceType, Comment) VALUES (?1, ?2, ?3, ?4)",
                               {trainingId, COleVariant(pTraining->m_strRecordName),
                                COleVariant(pTraining->m_strSubDeviceType), COleVariant(pTraining->m_strComment)});
            LONG nNumber = 0;
            // Numbers follow the child order, and the loop after the commit counts the same way,
            // so that rows and objects agree.
            for (const CMOMVX_TrainingSession* pSession : ChildrenOf<CMOMVX_TrainingSession>(pTraining))
                pDatabase->Execute("INSERT INTO [TRAININGSESSIONS] (TrainingID, ID, Name, Type, Value, Comment) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                   {trainingId, COleVariant(++nNumber), COleVariant(pSession->m_strRecordName),
                                    COleVariant(pSession->m_strTrainingType), COleVariant(pSession->m_dValue),
                                    COleVariant(pSession->m_strComment)});
        }
        pDatabase->CommitTrans();
    } catch (CException* e) {
        if (bInTransaction) {
            try {
                pDatabase->Rollback();
            } catch (CException* eRollback) {
                // A failed commit has already undone everything.
                eRollback->Delete();
            }
        }
        // Reported after the rollback, so no transaction stays open while the message box waits.
        e->ReportError(MB_OK);
        e->Delete();
        return FALSE;
    }
    for (std::size_t i = 0; i < trainings.size(); ++i) {
        trainings[i]->m_nId = newIds[i];
        int nNumber = 0;
        for (CMOMVX_TrainingSession* pSession : ChildrenOf<CMOMVX_TrainingSession>(trainings[i])) {
            // Sessions refer to their programme by ID and have to follow its new number.
            pSession->m_nTrainingId = newIds[i];
            pSession->m_nSessionId = ++nNumber;
        }
    }
    return TRUE;
}

void CDlgPFL_EditTrainings::RefillTree()
{
    // Without a main frame there is no tree to refill.
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
}

// ---- Focus ----------------------------------------------------------------------

void CDlgPFL_EditTrainings::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFocusTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until it is killed, and the focus should be moved only once.
    KillTimer(kFocusTimer);
    FocusActionEdit();
}

void CDlgPFL_EditTrainings::FocusActionEdit()
{
    CWnd* pEdit = nullptr;
    // Picks the field that belongs to the action. The deletions get none, as they normally close
    // the dialog themselves; the remaining actions, adding a programme among them, start in the
    // programme name.
    switch (m_nAction) {
    case ActionAddSession:
    case ActionEditSession: pEdit = &m_editSessionName; break;
    case ActionTrainingComment: pEdit = &m_editTrainingComment; break;
    case ActionSessionComment: pEdit = &m_editSessionComment; break;
    case ActionDeleteTraining:
    case ActionDeleteSession:
    case ActionDeleteAllTrainings:
    case ActionDeleteAllSessions: break;
    default: pEdit = &m_editTrainingName; break;
    }
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pEdit->SetFocus();
}

void CDlgPFL_EditTrainings::OnDestroy()
{
    // Covers a dialog that closes before the timer has fired.
    KillTimer(kFocusTimer);
    CMorvexDialog::OnDestroy();
}
