/*
 * Edits the intervals of the session that the editor bar works on: names, comments, start and end
 * times, adding and deleting. The grid's texts and two sample arrays, indexed by row, are the
 * working copy, and ApplyRows writes them into the interval objects after each edit. A full and a
 * compact form show the same loaded row, so their time edits are kept equal. UpdateControls ties
 * the list, the edits and the enabled state to the grid's selection. Text the dialog sets itself
 * goes through SetEditText, which keeps the change handlers from taking it as typing. Broadcasts
 * tell the rest of the program about new names, picks and rebuilt lists.
 */
#include "dialogs/sessions/CDlgPFL_EditIntervals.h"

#include "model/BroadcastUpdate.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMOInitInfo.h"
#include "model/MaskedInput.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/user/controls/CommCtrl.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/SessionComboFillers.h"
#include "views/CPFLDialogs.h"
#include "views/bars/CPFLBarLinks.h"

#include <algorithm>

namespace {

// The grid's columns from left to right; column -1 is the row heading.
enum : int {
    kColName = 0,
    kColDate = 1,
    kColFrom = 2,
    kColTill = 3,
    kColLength = 4,
    kColComment = 5,
};

// The full form's controls and the compact form's, each shown in its form only.
constexpr UINT kFullFormIds[] = {
    IDC_PFL_EI_GRID,          IDC_PFL_EI_NAME_LABEL, IDC_PFL_EI_NAME,    IDC_PFL_EI_FROM_LABEL,
    IDC_PFL_EI_FROM,          IDC_PFL_EI_FROM_SPIN,  IDC_PFL_EI_TILL_LABEL, IDC_PFL_EI_TILL,
    IDC_PFL_EI_TILL_SPIN,     IDC_PFL_EI_COMMENT_LABEL, IDC_PFL_EI_COMMENT, IDC_PFL_EI_SELECT,
    IDC_PFL_EI_ADD,           IDC_PFL_EI_DELETE,     IDC_PFL_EI_DELETE_ALL, IDOK,
    IDCANCEL,                 IDC_PFL_EI_TOGGLE,     IDC_PFL_EI_REASON,
};
// ShowForm shows and hides by these two lists alone, so a new control has to be entered in the
// list of its form. One that is in neither stays as it is in both forms.
constexpr UINT kCompactFormIds[] = {
    IDC_PFL_EI_TOGGLE_COMPACT,     IDC_PFL_EI_LIST,      IDC_PFL_EI_FROM_LABEL_COMPACT,
    IDC_PFL_EI_FROM_COMPACT,       IDC_PFL_EI_FROM_SPIN_COMPACT, IDC_PFL_EI_TILL_LABEL_COMPACT,
    IDC_PFL_EI_TILL_COMPACT,       IDC_PFL_EI_TILL_SPIN_COMPACT, IDC_PFL_EI_OK_COMPACT,
    IDC_PFL_EI_CANCEL_COMPACT,
};

CString WindowTextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// The list's item of the interval, -1 for none.
int ItemOf(const CComboBox& list, const void* pInterval)
{
    // A null interval ends the loop before its first pass, so it never matches an item whose data
    // is 0.
    for (int i = 0; pInterval != nullptr && i < list.GetCount(); ++i)
        if (reinterpret_cast<const void*>(list.GetItemData(i)) == pInterval)
            return i;
    return -1;
}

}  // namespace

// The ranges of a single ID are there because a range handler is told the control's ID. That lets
// one handler serve four time edits and another one four spins.
BEGIN_MESSAGE_MAP(CDlgPFL_EditIntervals, CMorvexDialog)
    ON_EN_CHANGE(IDC_PFL_EI_NAME, &CDlgPFL_EditIntervals::OnChangeName)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_PFL_EI_FROM, IDC_PFL_EI_FROM, &CDlgPFL_EditIntervals::OnChangeTime)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_PFL_EI_TILL, IDC_PFL_EI_TILL, &CDlgPFL_EditIntervals::OnChangeTime)
    ON_EN_CHANGE(IDC_PFL_EI_COMMENT, &CDlgPFL_EditIntervals::OnChangeComment)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_PFL_EI_FROM_COMPACT, IDC_PFL_EI_FROM_COMPACT, &CDlgPFL_EditIntervals::OnChangeTime)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_PFL_EI_TILL_COMPACT, IDC_PFL_EI_TILL_COMPACT, &CDlgPFL_EditIntervals::OnChangeTime)
    ON_CBN_EDITCHANGE(IDC_PFL_EI_LIST, &CDlgPFL_EditIntervals::OnEditChangeList)
    ON_CBN_SELCHANGE(IDC_PFL_EI_LIST, &CDlgPFL_EditIntervals::OnSelChangeList)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_PFL_EI_FROM_SPIN, IDC_PFL_EI_FROM_SPIN, &CDlgPFL_EditIntervals::OnDeltaPos)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_PFL_EI_TILL_SPIN, IDC_PFL_EI_TILL_SPIN, &CDlgPFL_EditIntervals::OnDeltaPos)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_PFL_EI_FROM_SPIN_COMPACT, IDC_PFL_EI_FROM_SPIN_COMPACT,
                    &CDlgPFL_EditIntervals::OnDeltaPos)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_PFL_EI_TILL_SPIN_COMPACT, IDC_PFL_EI_TILL_SPIN_COMPACT,
                    &CDlgPFL_EditIntervals::OnDeltaPos)
    ON_BN_CLICKED(IDC_PFL_EI_ADD, &CDlgPFL_EditIntervals::OnAdd)
    ON_BN_CLICKED(IDC_PFL_EI_DELETE, &CDlgPFL_EditIntervals::OnDelete)
    ON_BN_CLICKED(IDC_PFL_EI_DELETE_ALL, &CDlgPFL_EditIntervals::OnDeleteAll)
    ON_BN_CLICKED(IDC_PFL_EI_SELECT, &CDlgPFL_EditIntervals::OnSelect)
    ON_BN_CLICKED(IDC_PFL_EI_TOGGLE, &CDlgPFL_EditIntervals::OnToggleForm)
    ON_BN_CLICKED(IDC_PFL_EI_TOGGLE_COMPACT, &CDlgPFL_EditIntervals::OnToggleForm)
    ON_BN_CLICKED(IDC_PFL_EI_OK_COMPACT, &CDlgPFL_EditIntervals::OnOK)
    ON_BN_CLICKED(IDC_PFL_EI_CANCEL_COMPACT, &CDlgPFL_EditIntervals::OnCancel)
END_MESSAGE_MAP()

CDlgPFL_EditIntervals::CDlgPFL_EditIntervals(CMorvexObj* pPerson, CMOPFL_Interval* pInterval, int nMode,
                                             CEditorBarLink* pBar, CWnd* pParent)
    : CMorvexDialog(IDD, pParent), m_pPerson(pPerson), m_pInitialInterval(pInterval), m_nMode(nMode),
      m_pBar(pBar), m_pIntervalsBar(dynamic_cast<CIntervalsBarLink*>(pBar))
{
    SetCentredOverOwner();
}

CDlgPFL_EditIntervals::~CDlgPFL_EditIntervals() = default;

// Only binds the controls. No text or value is exchanged here; the change handlers take the texts
// as they are typed.
void CDlgPFL_EditIntervals::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_EI_NAME, m_editName);
    DDX_Control(pDX, IDC_PFL_EI_FROM, m_editFrom);
    DDX_Control(pDX, IDC_PFL_EI_TILL, m_editTill);
    DDX_Control(pDX, IDC_PFL_EI_COMMENT, m_editComment);
    DDX_Control(pDX, IDC_PFL_EI_FROM_COMPACT, m_editFromCompact);
    DDX_Control(pDX, IDC_PFL_EI_TILL_COMPACT, m_editTillCompact);
    DDX_Control(pDX, IDC_PFL_EI_LIST, m_list);
    DDX_Control(pDX, IDC_PFL_EI_TOGGLE, m_toggle);
    DDX_Control(pDX, IDC_PFL_EI_TOGGLE_COMPACT, m_toggleCompact);
}

// The session is asked from the bar at each use and not kept, so callers have to expect null at
// any time.
CMOPFL_Session* CDlgPFL_EditIntervals::GetSession() const
{
    return m_pBar != nullptr ? m_pBar->GetEditedSession() : nullptr;
}

BOOL CDlgPFL_EditIntervals::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    // Kept before the form is first switched: ShowForm shrinks the window for the compact form and
    // takes the full height back from here.
    GetWindowRect(&m_rcOpened);
    m_grid.AttachToDialog(this, IDC_PFL_EI_GRID, TRUE, TRUE, 0, FALSE, FALSE, TRUE);
    // The headings count the intervals from 0, not the grid's rows from 1.
    std::fill(std::begin(m_grid.m_rowNumbers), std::end(m_grid.m_rowNumbers), FALSE);
    FillGrid();
    m_buttonPictures.Show(*this, IDC_PFL_EI_ADD, IDC_PFL_EI_DELETE, IDC_PFL_EI_DELETE_ALL);
    // Both pictures have to be loaded before OnToggleForm below, since ShowForm puts one of them
    // on the toggle buttons.
    m_bmpFullForm.LoadBitmap(IDB_DOUBLE_CHEVRON_UP);
    m_bmpCompactForm.LoadBitmap(IDB_DOUBLE_CHEVRON_DOWN);
    // Comes after the grid, because it picks the item that belongs to the grid's selected row.
    FillList();
    UpdateControls(FALSE, TRUE);
    // Constructed compact: the one switch opens the full form.
    OnToggleForm();
    // The delete modes ask their question and then close with IDOK whatever the answer was.
    // EditModeDelete works on the selection, which FillGrid has put on the initial interval's row.
    switch (m_nMode) {
    case EditModeAdd:
        OnAdd();
        break;
    case EditModeDelete:
        OnDelete();
        EndDialog(IDOK);
        break;
    case EditModeDeleteAll:
        OnDeleteAll();
        EndDialog(IDOK);
        break;
    default:
        break;
    }
    // FALSE keeps the focus that LoadRow has set; TRUE would let the framework move it to the
    // first control.
    return FALSE;
}

// ---- Rows ------------------------------------------------------------------

void CDlgPFL_EditIntervals::FillGrid()
{
    CWaitCursor wait;
    int nInitialRow = -1;
    {
        // The guard lives only in this block, so it is gone before MakeRowCurrent moves the
        // selection.
        CUGPaintGuard guard(m_grid, true);
        m_startSamples.clear();
        m_endSamples.clear();
        // Row numbers may stand for other intervals after the refill. Forgetting the loaded row
        // keeps LoadRow from skipping one that merely has the same number.
        m_nLoadedRow = -1;
        CMOPFL_Session* pSession = GetSession();
        const CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
        for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i) {
            auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i));
            if (pInterval == nullptr)
                continue;
            // The interval with ID 0 gives the limits for all times and the start text that typed
            // times are parsed with. It gets no row, so it cannot be edited or deleted here.
            if (pInterval->m_nID == 0) {
                m_nSessionStart = pInterval->m_nStartSample;
                m_nSessionEnd = pInterval->m_nEndSample;
                pSession->FormatSampleTime(m_strSessionStart, m_nSessionStart);
                continue;
            }
            const int nRow = m_grid.AppendEmptyRow();
            // Stops before the samples are pushed, so the arrays never get longer than the rows
            // that were really made.
            if (nRow < 0)
                break;
            CString strHeading;
            strHeading.Format("%d", nRow);
            CString strDate;
            CString strFrom;
            CString strTill;
            pSession->FormatSampleTimeLocale(strDate, pInterval->m_nStartSample);
            pSession->FormatSampleTime(strFrom, pInterval->m_nStartSample);
            pSession->FormatSampleTime(strTill, pInterval->m_nEndSample);
            m_grid.QuickSetText(-1, nRow, strHeading);
            m_grid.QuickSetText(kColName, nRow, pInterval->GetName());
            m_grid.QuickSetText(kColDate, nRow, strDate);
            m_grid.QuickSetText(kColFrom, nRow, strFrom);
            m_grid.QuickSetText(kColTill, nRow, strTill);
            m_grid.QuickSetText(kColLength, nRow, pInterval->FormatLength());
            m_grid.QuickSetText(kColComment, nRow, pInterval->m_strComment);
            // The row data links a row to its object. ApplyRows, ItemOf and the delete methods all
            // depend on it.
            m_grid.SetRowData(nRow, pInterval);
            m_startSamples.push_back(pInterval->m_nStartSample);
            m_endSamples.push_back(pInterval->m_nEndSample);
            if (pInterval == m_pInitialInterval)
                nInitialRow = nRow;
        }
    }
    // Without a row to show, nothing is loaded; the caller's UpdateControls then empties the
    // edits.
    if (nInitialRow < 0) {
        m_grid.ResetSelection();
        return;
    }
    MakeRowCurrent(nInitialRow);
}

// The old selection is cleared first, because SelectedRow accepts exactly one selected row. The
// load is forced, so the edits are filled even if this row is the loaded one.
void CDlgPFL_EditIntervals::MakeRowCurrent(int nRow)
{
    m_grid.ClearSelections();
    m_grid.GotoRow(nRow, FALSE, -1);
    m_grid.SelectWholeRow(nRow);
    LoadRow(nRow, TRUE);
}

void CDlgPFL_EditIntervals::LoadRow(int nRow, BOOL bForce)
{
    if (nRow < 0 || nRow >= m_grid.GetNumberRows())
        return;
    // UpdateControls comes here after each keystroke. Loading the same row again would replace the
    // text being typed and move the focus.
    if (!bForce && nRow == m_nLoadedRow)
        return;
    // Must be set before UpdateControls is called below, which calls LoadRow again. With row 2
    // selected, the inner call finds 2 already loaded and returns, which ends the recursion.
    m_nLoadedRow = nRow;
    SetEditText(m_editName, m_grid.QuickGetText(kColName, nRow));
    SetEditText(m_editFrom, m_grid.QuickGetText(kColFrom, nRow));
    SetEditText(m_editTill, m_grid.QuickGetText(kColTill, nRow));
    SetEditText(m_editFromCompact, m_grid.QuickGetText(kColFrom, nRow));
    SetEditText(m_editTillCompact, m_grid.QuickGetText(kColTill, nRow));
    SetEditText(m_editComment, m_grid.QuickGetText(kColComment, nRow));
    UpdateControls(FALSE, TRUE);
    // The saved selections belong to the texts of the row shown before.
    for (CMyEdit* pEdit : {&m_editName, &m_editFrom, &m_editTill, &m_editComment, &m_editFromCompact,
                           &m_editTillCompact})
        pEdit->ClearSavedSelection();
    // The name is edited in the list's edit field in the compact form and in the name edit in the
    // full one; the other control is hidden.
    if (m_bCompact)
        m_list.SetFocus();
    else
        m_editName.SetFocus();
}

void CDlgPFL_EditIntervals::ApplyRows()
{
    // Writes every row, not just the changed one, so it can be called at any time while rows,
    // arrays and row data belong together.
    for (int nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        auto* pInterval = static_cast<CMOPFL_Interval*>(m_grid.GetRowData(nRow));
        if (pInterval == nullptr || nRow >= static_cast<int>(m_startSamples.size()))
            continue;
        const CString strName = m_grid.QuickGetText(kColName, nRow);
        const CString strComment = m_grid.QuickGetText(kColComment, nRow);
        // The samples come from the arrays: a time text holds hundredths
        // only, two samples each, and reading it back would move odd ends.
        const int nStart = m_startSamples[static_cast<std::size_t>(nRow)];
        const int nEnd = m_endSamples[static_cast<std::size_t>(nRow)];
        pInterval->SetValueById(PFLINTERVAL_NAME, &strName, TRUE);
        pInterval->SetValueById(PFLINTERVAL_STARTSAMPLE, &nStart, TRUE);
        pInterval->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        pInterval->SetValueById(PFLINTERVAL_COMMENT, &strComment, TRUE);
    }
}

int CDlgPFL_EditIntervals::SelectedRow()
{
    // The count has to be run first, as it brings m_selCount and m_selRow up to date. Two selected
    // rows give -1, just like none.
    m_grid.CountSelectedRows();
    return m_grid.m_selCount == 1 ? m_grid.m_selRow : -1;
}

// A row can be picked if it is the only one selected and its interval is not the one the bar shows
// already. With a bar of another kind nothing counts as shown.
BOOL CDlgPFL_EditIntervals::CanSelect()
{
    const int nRow = SelectedRow();
    if (nRow < 0)
        return FALSE;
    const void* pShown = m_pIntervalsBar != nullptr ? m_pIntervalsBar->GetSelectedIntervalObject() : nullptr;
    return m_grid.GetRowData(nRow) != pShown;
}

// ---- Controls ----------------------------------------------------------------

void CDlgPFL_EditIntervals::SetEditText(CWnd& edit, const CString& text)
{
    if (edit.GetSafeHwnd() == nullptr)
        return;
    // Setting the text can send EN_CHANGE before SetWindowText returns, so the flag is needed only
    // around the call. The old value is put back, so a nested call does not end the outer one's
    // protection.
    const BOOL bWasSetting = m_bSettingText;
    m_bSettingText = TRUE;
    edit.SetWindowText(text);
    m_bSettingText = bWasSetting;
}

void CDlgPFL_EditIntervals::ClearEdits()
{
    for (CMyEdit* pEdit : {&m_editName, &m_editFrom, &m_editTill, &m_editComment, &m_editFromCompact,
                           &m_editTillCompact})
        SetEditText(*pEdit, CString());
    // With no loaded row the change handlers and the spins do nothing.
    m_nLoadedRow = -1;
}

void CDlgPFL_EditIntervals::EnableItem(UINT nId, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->EnableWindow(bEnable);
}

void CDlgPFL_EditIntervals::UpdateControls()
{
    UpdateControls(FALSE, TRUE);
}

// Brings the list and the edits in line with the grid's selection, then enables what can be used.
// In error mode only the time edits of one side stay enabled; bStartSide says which and counts
// only then.
void CDlgPFL_EditIntervals::UpdateControls(BOOL bErrorMode, BOOL bStartSide)
{
    // Calls that come before the window and the grid exist are ignored.
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    const int nRow = SelectedRow();
    if (nRow >= 0) {
        const int nItem = ItemOf(m_list, m_grid.GetRowData(nRow));
        // Setting the selection rewrites the text in the list's edit field, so it is done only
        // when the item differs.
        if (m_list.GetCurSel() != nItem)
            m_list.SetCurSel(nItem);
        LoadRow(nRow, FALSE);
    } else {
        // No row or several rows selected: there is no single interval to show.
        ClearEdits();
        m_list.SetCurSel(-1);
    }
    const UINT kTimeEdits[] = {IDC_PFL_EI_FROM, IDC_PFL_EI_FROM_COMPACT, IDC_PFL_EI_TILL, IDC_PFL_EI_TILL_COMPACT};
    const UINT kRowControls[] = {IDC_PFL_EI_NAME,          IDC_PFL_EI_COMMENT,          IDC_PFL_EI_FROM_SPIN,
                                 IDC_PFL_EI_TILL_SPIN,     IDC_PFL_EI_FROM_SPIN_COMPACT, IDC_PFL_EI_TILL_SPIN_COMPACT,
                                 IDC_PFL_EI_TOGGLE,        IDC_PFL_EI_TOGGLE_COMPACT,   IDC_PFL_EI_LIST};
    if (bErrorMode) {
        // The grid is locked as well, so the refused text cannot lose its row to another
        // selection. Both Cancel buttons are left alone and remain a way out.
        m_grid.SetDisabled(TRUE);
        m_grid.EnableWindow(FALSE);
        for (UINT nId : kTimeEdits) {
            const BOOL bStart = nId == IDC_PFL_EI_FROM || nId == IDC_PFL_EI_FROM_COMPACT;
            // Compares two BOOLs directly, so bStartSide has to be exactly TRUE or FALSE. TRUE
            // enables both From edits and disables both Till edits.
            EnableItem(nId, bStart == bStartSide);
        }
        for (UINT nId : kRowControls)
            EnableItem(nId, FALSE);
        for (UINT nId : {UINT{IDC_PFL_EI_ADD}, UINT{IDC_PFL_EI_DELETE}, UINT{IDC_PFL_EI_DELETE_ALL},
                         UINT{IDC_PFL_EI_SELECT}, UINT{IDOK}, UINT{IDC_PFL_EI_OK_COMPACT}})
            EnableItem(nId, FALSE);
        return;
    }
    m_grid.SetDisabled(FALSE);
    m_grid.EnableWindow(TRUE);
    // Reaching this point means that no time is refused, so the reason line is emptied.
    SetDlgItemText(IDC_PFL_EI_REASON, CString());
    m_grid.CountSelectedRows();
    const BOOL bRow = m_grid.m_selCount > 0 || m_nLoadedRow >= 0;
    for (UINT nId : kTimeEdits)
        EnableItem(nId, bRow);
    for (UINT nId : kRowControls)
        EnableItem(nId, bRow);
    EnableItem(IDC_PFL_EI_ADD, TRUE);
    // Delete takes any number of selected rows, while Select needs exactly one.
    EnableItem(IDC_PFL_EI_DELETE, m_grid.m_selCount > 0);
    EnableItem(IDC_PFL_EI_DELETE_ALL, m_grid.GetNumberRows() > 0);
    EnableItem(IDC_PFL_EI_SELECT, CanSelect());
    EnableItem(IDOK, m_bModified);
    EnableItem(IDC_PFL_EI_OK_COMPACT, m_bModified);
}

// The items carry the interval pointers as their data. Call this after FillGrid, so that the list
// and the row data name the same objects.
void CDlgPFL_EditIntervals::FillList()
{
    FillIntervalCombo(&m_list, GetSession(), TRUE);
    const int nRow = SelectedRow();
    m_list.SetCurSel(nRow >= 0 ? ItemOf(m_list, m_grid.GetRowData(nRow)) : -1);
}

void CDlgPFL_EditIntervals::Broadcast(int nCode, INT_PTR nValue)
{
    // The focus is noted before the broadcast, because the receivers may take it.
    CWnd* pFocus = CWnd::GetFocus();
    const HWND hFocus = pFocus != nullptr ? pFocus->GetSafeHwnd() : nullptr;
    BroadcastUpdate(FALSE, -1, -1, nCode, nValue);
    // A page that takes the focus for a new interval must not bring the
    // main window over the editor.
    if (GetSafeHwnd() != nullptr && ::GetActiveWindow() != m_hWnd) {
        SetActiveWindow();
        // The noted control may be gone by now or may never have been the dialog's own; only a
        // living child gets the focus back.
        if (hFocus != nullptr && ::IsWindow(hFocus) && ::IsChild(m_hWnd, hFocus))
            CWnd::FromHandle(hFocus)->SetFocus();
    }
}

void CDlgPFL_EditIntervals::AfterEdit(BOOL bRepaintView)
{
    m_bModified = TRUE;
    // The intervals have to be up to date before the view is repainted, or it would draw the old
    // values.
    ApplyRows();
    if (bRepaintView && m_pBar != nullptr)
        m_pBar->RepaintEditedView();
    UpdateControls(FALSE, TRUE);
}

// ---- Edits ----------------------------------------------------------------------

void CDlgPFL_EditIntervals::OnChangeName()
{
    if (m_bSettingText || m_nLoadedRow < 0)
        return;
    // The grid comes first, since ApplyRows reads the name from there. The broadcast is last, so
    // its receivers find the interval renamed.
    m_grid.QuickSetText(kColName, m_nLoadedRow, WindowTextOf(m_editName));
    m_grid.RedrawRow(m_nLoadedRow);
    m_editName.SaveSelection();
    AfterEdit(FALSE);
    Broadcast(UPD_INTERVAL_RENAMED);
}

void CDlgPFL_EditIntervals::OnChangeComment()
{
    if (m_bSettingText || m_nLoadedRow < 0)
        return;
    m_grid.QuickSetText(kColComment, m_nLoadedRow, WindowTextOf(m_editComment));
    m_grid.RedrawRow(m_nLoadedRow);
    m_editComment.SaveSelection();
    // A comment changes neither the view nor any name, so there is no repaint and no broadcast.
    AfterEdit(FALSE);
}

// Any of the four time edits; the compact ones stand for the full form's,
// with the same text.
void CDlgPFL_EditIntervals::OnChangeTime(UINT nId)
{
    if (m_bSettingText)
        return;
    const BOOL bStart = nId == IDC_PFL_EI_FROM || nId == IDC_PFL_EI_FROM_COMPACT;
    const BOOL bCompact = nId == IDC_PFL_EI_FROM_COMPACT || nId == IDC_PFL_EI_TILL_COMPACT;
    CMyEdit& full = bStart ? m_editFrom : m_editTill;
    CMyEdit& compact = bStart ? m_editFromCompact : m_editTillCompact;
    TakeTimeText(bStart, bCompact ? compact : full);
}

// Takes a typed time into the loaded row if it is valid. A refused one stays in the edits, while
// the array, the grid and the interval keep the last good value.
void CDlgPFL_EditIntervals::TakeTimeText(BOOL bStart, CMyEdit& source)
{
    const int nRow = m_nLoadedRow;
    if (nRow < 0 || nRow >= static_cast<int>(m_startSamples.size()))
        return;
    CMyEdit& full = bStart ? m_editFrom : m_editTill;
    CMyEdit& compact = bStart ? m_editFromCompact : m_editTillCompact;
    const CString text = WindowTextOf(source);
    // The source is one of the two edits of this side. The other form's edit gets the same text
    // through SetEditText, so it does not come back here as a change.
    CMyEdit& other = &source == &full ? compact : full;
    if (WindowTextOf(other) != text)
        SetEditText(other, text);
    int nSample = 0;
    const std::size_t i = static_cast<std::size_t>(nRow);
    UINT nReason = 0;
    // The order matters: nSample has a value only once the text has been parsed. Equal ends are
    // allowed: with a session of 0 to 1000 and an end of 500, a start of 500 is taken and 501 is
    // refused. OnOK asks about such empty intervals.
    if (!CheckHourMinSecHundredthsText(text) ||
        !TryParseIntervalTimeEdit(m_nSessionStart, m_strSessionStart, text, CMOPFL_Session::BaseRate, nSample))
        nReason = IDS_PFL_EI_TIME_FORM;
    else if (nSample < m_nSessionStart || nSample > m_nSessionEnd)
        nReason = IDS_PFL_EI_TIME_OUTSIDE;
    else if (bStart && nSample > m_endSamples[i])
        nReason = IDS_PFL_EI_FROM_AFTER_TILL;
    else if (!bStart && nSample < m_startSamples[i])
        nReason = IDS_PFL_EI_TILL_BEFORE_FROM;
    if (nReason != 0) {
        UpdateControls(TRUE, bStart);
        // Everything else is greyed until the time is mended: the line says why.
        SetDlgItemText(IDC_PFL_EI_REASON, GetResourceString(static_cast<int>(nReason)));
        source.SetFocus();
        return;
    }
    (bStart ? m_startSamples : m_endSamples)[i] = nSample;
    // The array already holds the new sample, which ShowTimeInRow needs. The grid gets the text as
    // it was typed.
    ShowTimeInRow(bStart, nRow, text);
    source.SaveSelection();
    AfterEdit(TRUE);
    source.SetFocus();
}

// Any of the four spins; the compact ones step the same side.
void CDlgPFL_EditIntervals::OnDeltaPos(UINT nId, NMHDR* pNMHDR, LRESULT* pResult)
{
    const BOOL bStart = nId == IDC_PFL_EI_FROM_SPIN || nId == IDC_PFL_EI_FROM_SPIN_COMPACT;
    StepTime(bStart, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CDlgPFL_EditIntervals::StepTime(BOOL bStart, int nDelta)
{
    const int nRow = m_nLoadedRow;
    CMOPFL_Session* pSession = GetSession();
    if (nRow < 0 || nRow >= static_cast<int>(m_startSamples.size()) || pSession == nullptr)
        return;
    const std::size_t i = static_cast<std::size_t>(nRow);
    // A reference into the array, so the assignment below changes the row's stored sample itself.
    int& nValue = (bStart ? m_startSamples : m_endSamples)[i];
    // The delta is subtracted: -1 moves the time kSpinStep samples later, 1 moves it earlier.
    int nNew = nValue - nDelta * kSpinStep;
    // The bounds are nested because std::clamp needs its lower limit not to exceed the upper one,
    // even if the other end lies outside the session. With a session of 100 to 900 and an end of
    // 50, the upper limit becomes max(100, min(900, 50)) = 100, and the start is set to 100.
    if (bStart)
        nNew = std::clamp(nNew, m_nSessionStart, std::max(m_nSessionStart, std::min(m_nSessionEnd, m_endSamples[i])));
    else
        nNew = std::clamp(nNew, std::min(m_nSessionEnd, std::max(m_nSessionStart, m_startSamples[i])), m_nSessionEnd);
    // At a limit nothing changes, so the dialog is not marked as modified and nothing is
    // repainted.
    if (nNew == nValue)
        return;
    nValue = nNew;
    CString text;
    pSession->FormatSampleTime(text, nNew);
    // Set without the change handler, which would parse the text back and lose the exact sample.
    SetEditText(bStart ? m_editFrom : m_editTill, text);
    SetEditText(bStart ? m_editFromCompact : m_editTillCompact, text);
    ShowTimeInRow(bStart, nRow, text);
    AfterEdit(TRUE);
}

void CDlgPFL_EditIntervals::ShowTimeInRow(BOOL bStart, int nRow, const CString& text)
{
    m_grid.QuickSetText(bStart ? kColFrom : kColTill, nRow, text);
    // The length is worked out by the interval from its own samples, so these have to be written
    // before it is asked.
    ApplyRows();
    if (auto* pInterval = static_cast<CMOPFL_Interval*>(m_grid.GetRowData(nRow)))
        m_grid.QuickSetText(kColLength, nRow, pInterval->FormatLength());
    m_grid.RedrawRow(nRow);
}

void CDlgPFL_EditIntervals::OnEditChangeList()
{
    if (m_nLoadedRow < 0)
        return;
    // The text is read before the rename, since that runs UpdateControls, which can select an item
    // and so replace what was typed.
    CString text;
    m_list.GetWindowText(text);
    // The name edit renames as typing there does.
    m_editName.SetWindowText(text);
    if (WindowTextOf(m_editName) != text)
        return;
    // Refilling gives the list the new name but disturbs its edit field, so the typed text is put
    // back with the caret at its end.
    FillList();
    m_list.SetWindowText(text);
    m_list.SetEditSel(text.GetLength(), text.GetLength());
}

void CDlgPFL_EditIntervals::OnSelChangeList()
{
    const int nItem = m_list.GetCurSel();
    if (nItem < 0)
        return;
    // The row is found by the interval pointer, so the list need not be in the grid's order.
    const long nRow = m_grid.FindRowByData(reinterpret_cast<void*>(m_list.GetItemData(nItem)));
    if (nRow < 0)
        return;
    MakeRowCurrent(static_cast<int>(nRow));
    UpdateControls(FALSE, TRUE);
    // The value sent is the row plus one: row 0 goes out as 1.
    if (CanSelect())
        Broadcast(UPD_INTERVAL_PICKED, nRow + 1);
    // Needed again, because the pick can change what CanSelect answers and with it the Select
    // button.
    UpdateControls(FALSE, TRUE);
}

// ---- Commands -------------------------------------------------------------------------

void CDlgPFL_EditIntervals::OnAdd()
{
    CMOPFL_Session* pSession = GetSession();
    CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    // The first child supplies the session ID and the range of the new interval, so an empty list
    // cannot be added to.
    if (pIntervals == nullptr || pIntervals->GetChildCount() == 0)
        return;
    // FillGrid below rebuilds the rows from the objects, so whatever the grid holds has to be
    // written to them first.
    ApplyRows();
    const auto* pFirst = dynamic_cast<const CMOPFL_Interval*>(pIntervals->ChildAt(0));
    auto* pInterval = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
    if (pFirst == nullptr || pInterval == nullptr) {
        delete pInterval;
        return;
    }
    // One above the highest ID and sort number in use, so neither collides with an existing
    // interval.
    CMOII_PFL_Interval info(pSession->GetMaxIntervalId() + 1, pSession->GetMaxIntervalSort() + 1);
    pInterval->Init(&info);
    CString strName;
    // The number comes from the row count, not from the ID: with three rows the new one is called
    // Interval4.
    strName.Format("Interval%d", static_cast<int>(m_grid.GetNumberRows()) + 1);
    pInterval->SetName(strName);
    pInterval->m_nSessionID = pFirst->m_nSessionID;
    // The new interval starts with the whole range of the first child; the user narrows it
    // afterwards.
    pInterval->m_nStartSample = pFirst->m_nStartSample;
    pInterval->m_nEndSample = pFirst->m_nEndSample;
    pInterval->m_strComment.Empty();
    pIntervals->InsertChild(pInterval, -1, TRUE);
    // Makes FillGrid select and load the new row.
    m_pInitialInterval = pInterval;
    FillGrid();
    FillList();
    m_bModified = TRUE;
    UpdateControls(FALSE, TRUE);
    Broadcast(UPD_INTERVAL_ADDED);
}

void CDlgPFL_EditIntervals::OnDelete()
{
    if (AskQuestionById(IDS_PFL_DELETE_INTERVAL, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CMOPFL_Session* pSession = GetSession();
    CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    if (pIntervals == nullptr)
        return;
    for (long nRow = m_grid.GetNumberRows() - 1; nRow >= 0; --nRow) {
        // The grid's rows stay in place during the loop, so the row numbers hold. The child index
        // is looked up for each row, because every removal shifts the children after it.
        if (!m_grid.IsSelected(0, nRow))
            continue;
        auto* pInterval = static_cast<CMorvexObj*>(m_grid.GetRowData(nRow));
        const int nIndex = pIntervals->IndexOfChild(pInterval);
        if (nIndex < 0)
            continue;
        // Forgotten before the removal, so that FillGrid does not look for an interval that is no
        // longer there.
        if (pInterval == m_pInitialInterval)
            m_pInitialInterval = nullptr;
        pIntervals->RemoveChildAt(nIndex, TRUE);
    }
    // Until FillGrid has rebuilt the rows, their data still point to the removed intervals, so
    // ApplyRows must not run before it.
    ClearEdits();
    FillGrid();
    FillList();
    if (m_pBar != nullptr)
        m_pBar->RefreshEditorTabs();
    m_bModified = TRUE;
    UpdateControls(FALSE, TRUE);
    Broadcast(UPD_INTERVALS_REBUILT);
}

void CDlgPFL_EditIntervals::OnDeleteAll()
{
    if (AskQuestionById(IDS_PFL_DELETE_ALL_INTERVALS, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CMOPFL_Session* pSession = GetSession();
    if (pSession == nullptr)
        return;
    // The session removes the intervals itself; the grid's selection plays no part.
    pSession->RemoveIntervals(FALSE);
    m_pInitialInterval = nullptr;
    if (m_pBar != nullptr)
        m_pBar->RefreshEditorTabs();
    ClearEdits();
    FillGrid();
    FillList();
    m_bModified = TRUE;
    UpdateControls(FALSE, TRUE);
    Broadcast(UPD_INTERVALS_REBUILT);
}

void CDlgPFL_EditIntervals::OnSelect()
{
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    // Checked again here, although the button is greyed when the row cannot be picked.
    if (CanSelect())
        Broadcast(UPD_INTERVAL_PICKED, nRow + 1);
    UpdateControls(FALSE, TRUE);
}

void CDlgPFL_EditIntervals::OnToggleForm()
{
    m_bCompact = !m_bCompact;
    if (m_bCompact) {
        // The names may have changed while the list was hidden. The compact form has no Select
        // button, so switching to it picks the selected interval at once.
        FillList();
        if (CanSelect())
            Broadcast(UPD_INTERVAL_PICKED, SelectedRow() + 1);
    }
    ShowForm(m_bCompact);
    UpdateControls(FALSE, TRUE);
}

void CDlgPFL_EditIntervals::ShowForm(BOOL bCompact)
{
    // The full form shows the upward chevrons and the compact one the downward ones, on both
    // toggle buttons.
    CBitmap& picture = bCompact ? m_bmpCompactForm : m_bmpFullForm;
    for (CButton* pToggle : {&m_toggle, &m_toggleCompact})
        pToggle->SetBitmap(static_cast<HBITMAP>(picture.GetSafeHandle()));
    for (UINT nId : kFullFormIds)
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->ShowWindow(bCompact ? SW_HIDE : SW_SHOW);
    for (UINT nId : kCompactFormIds)
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->ShowWindow(bCompact ? SW_SHOW : SW_HIDE);
    CRect rect;
    GetWindowRect(&rect);
    int nHeight = m_rcOpened.Height();
    if (bCompact) {
        CRect button;
        if (CWnd* pOk = GetDlgItem(IDC_PFL_EI_OK_COMPACT))
            pOk->GetClientRect(&button);
        // The compact height follows the OK button: one 23 pixels high gives a window of 55. The
        // width is kept in both forms.
        nHeight = button.Height() + 32;
    }
    SetWindowPos(nullptr, 0, 0, rect.Width(), nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_toggle.Invalidate();
    m_toggleCompact.Invalidate();
}

// Offers to remove the intervals whose start and end are the same sample. Returns TRUE only if the
// user agreed and there was a list to remove from.
BOOL CDlgPFL_EditIntervals::DeleteZeroRangeIntervals()
{
    int nCount = 0;
    for (std::size_t i = 0; i < m_startSamples.size(); ++i)
        nCount += m_startSamples[i] == m_endSamples[i] ? 1 : 0;
    if (nCount == 0)
        return FALSE;
    CString text;
    text.Format("Delete %d interval(s) with zero range?", nCount);
    if (AfxGetUiServices().MessageBox(text, "INFO", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    CMOPFL_Session* pSession = GetSession();
    CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    if (pIntervals == nullptr)
        return FALSE;
    // The arrays and the rows still belong together here, because FillGrid runs only after the
    // loop.
    for (long nRow = static_cast<long>(m_startSamples.size()) - 1; nRow >= 0; --nRow) {
        const std::size_t i = static_cast<std::size_t>(nRow);
        if (m_startSamples[i] != m_endSamples[i])
            continue;
        auto* pInterval = static_cast<CMorvexObj*>(m_grid.GetRowData(nRow));
        const int nIndex = pIntervals->IndexOfChild(pInterval);
        if (nIndex < 0)
            continue;
        if (pInterval == m_pInitialInterval)
            m_pInitialInterval = nullptr;
        pIntervals->RemoveChildAt(nIndex, TRUE);
    }
    FillGrid();
    if (m_pBar != nullptr)
        m_pBar->RefreshEditorTabs();
    m_bModified = TRUE;
    ApplyRows();
    Broadcast(UPD_INTERVALS_REBUILT);
    return TRUE;
}

void CDlgPFL_EditIntervals::OnOK()
{
    // The edits are written first, since the removal below refills the grid from the objects. The
    // dialog closes with IDOK even if the user keeps the empty intervals.
    ApplyRows();
    DeleteZeroRangeIntervals();
    EndDialog(IDOK);
}

void CDlgPFL_EditIntervals::OnCancel()
{
    // Edits reach the interval objects as they are made, so this undoes nothing itself; the caller
    // is told by IDCANCEL.
    EndDialog(IDCANCEL);
}
