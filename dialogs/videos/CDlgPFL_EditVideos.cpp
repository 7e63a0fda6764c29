/*
 * Edits the clips of the player's session in place: each accepted change goes at once into the
 * live clip, then into the grid row and the edits. The clip pointer ties the parts together, as
 * row data in the grid and as item data in the combo. UpdateControls is the hub that nearly every
 * handler ends in: it loads a newly selected row into the fields, tells the page and enables or
 * locks the controls. Texts set by code go through SetEditText, whose flag keeps the change
 * handlers from taking them for typing. The full and the compact form share one state and differ
 * in which controls are shown.
 */
#include "dialogs/videos/CDlgPFL_EditVideos.h"

#include "dialogs/videos/CDlgPFL_Video.h"
#include "model/BroadcastUpdate.h"
#include "model/CMORuntimeClasses.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/user/controls/CommCtrl.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Videos.h"
#include "views/pages/signals/CPFL_View_Signals.h"

namespace {

enum : int {
    kColName = 0,
    kColDate = 1,
    kColTime = 2,
    kColFile = 3,
    kColComment = 4,
};

// Type matches for the object tree: the first finds the session's clip collection, the second
// gathers the clips themselves.
const CMOID kVideosId(CMOPFL_Videos::TypeId, 9);
const CMOID kVideoId(CMOPFL_Video::TypeId, 9);
// OLE dates count in days, so one second is 1/86400 of a day.
constexpr double kOneSecond = 1.0 / 86400.0;

// ToggleLayout shows one of these two lists and hides the other. A new control must be entered in
// the list of its form, or it stays visible in both.
constexpr UINT kFullIds[] = {
    IDC_PFL_EV_GRID,       IDC_PFL_EV_ADD,        IDC_PFL_EV_DELETE,      IDC_PFL_EV_DELETE_ALL,
    IDC_PFL_EV_NAME_LABEL, IDC_PFL_EV_NAME,       IDC_PFL_EV_DATE_LABEL,  IDC_PFL_EV_DATE,
    IDC_PFL_EV_TIME_LABEL, IDC_PFL_EV_TIME,       IDC_PFL_EV_TIME_SPIN,   IDC_PFL_EV_FILE_LABEL,
    IDC_PFL_EV_FILE,       IDC_PFL_EV_BROWSE,     IDC_PFL_EV_COMMENT_LABEL, IDC_PFL_EV_COMMENT,
    IDOK,                  IDCANCEL,              IDC_PFL_EV_TOGGLE,
};
constexpr UINT kCompactIds[] = {
    IDC_PFL_EV_TOGGLE_COMPACT, IDC_PFL_EV_COMBO,           IDC_PFL_EV_DATE_LABEL_COMPACT,
    IDC_PFL_EV_DATE_COMPACT,   IDC_PFL_EV_TIME_LABEL_COMPACT, IDC_PFL_EV_TIME_COMPACT,
    IDC_PFL_EV_TIME_SPIN_COMPACT, IDC_PFL_EV_OK_COMPACT,   IDC_PFL_EV_CANCEL_COMPACT,
};

CString WindowTextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Characters, not bytes: the column's limit counts characters.
int CharacterCount(const CString& text)
{
    // The text is read as UTF-8, where a byte of the form 10xxxxxx only continues a character and
    // is not counted. An e with an acute accent is C3 A9: C3 counts, A9 does not, so the two bytes
    // give 1.
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

// Both spins share one handler through an ID range, so the first spin's ID must not be above the
// compact one's. The compact OK and Cancel have IDs of their own and are mapped here to the
// virtual handlers that the framework calls for IDOK and IDCANCEL.
BEGIN_MESSAGE_MAP(CDlgPFL_EditVideos, CMorvexDialog)
    ON_EN_CHANGE(IDC_PFL_EV_NAME, &CDlgPFL_EditVideos::OnNameChanged)
    ON_EN_CHANGE(IDC_PFL_EV_COMMENT, &CDlgPFL_EditVideos::OnCommentChanged)
    ON_EN_CHANGE(IDC_PFL_EV_TIME, &CDlgPFL_EditVideos::OnTimeChanged)
    ON_EN_CHANGE(IDC_PFL_EV_TIME_COMPACT, &CDlgPFL_EditVideos::OnCompactTimeChanged)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_PFL_EV_TIME_SPIN, IDC_PFL_EV_TIME_SPIN_COMPACT, &CDlgPFL_EditVideos::OnTimeSpin)
    ON_CBN_SELCHANGE(IDC_PFL_EV_COMBO, &CDlgPFL_EditVideos::OnComboSelChange)
    ON_CBN_EDITCHANGE(IDC_PFL_EV_COMBO, &CDlgPFL_EditVideos::OnComboEditChange)
    ON_BN_CLICKED(IDC_PFL_EV_ADD, &CDlgPFL_EditVideos::OnAdd)
    ON_BN_CLICKED(IDC_PFL_EV_BROWSE, &CDlgPFL_EditVideos::OnBrowse)
    ON_BN_CLICKED(IDC_PFL_EV_DELETE, &CDlgPFL_EditVideos::OnDelete)
    ON_BN_CLICKED(IDC_PFL_EV_DELETE_ALL, &CDlgPFL_EditVideos::OnDeleteAll)
    ON_BN_CLICKED(IDC_PFL_EV_TOGGLE, &CDlgPFL_EditVideos::OnToggle)
    ON_BN_CLICKED(IDC_PFL_EV_TOGGLE_COMPACT, &CDlgPFL_EditVideos::OnToggle)
    ON_BN_CLICKED(IDC_PFL_EV_OK_COMPACT, &CDlgPFL_EditVideos::OnOK)
    ON_BN_CLICKED(IDC_PFL_EV_CANCEL_COMPACT, &CDlgPFL_EditVideos::OnCancel)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgPFL_EditVideos::CDlgPFL_EditVideos(CMOPFL* pFile, CMOPFL_Video* pVideo, int nMode, CDlgPFL_Video* pPlayer)
    : CMorvexDialog(IDD, pPlayer), m_pFile(pFile), m_pVideo(pVideo), m_nMode(nMode), m_pPlayer(pPlayer)
{
    SetCentredOverOwner();
}

CDlgPFL_EditVideos::~CDlgPFL_EditVideos() = default;

void CDlgPFL_EditVideos::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_EV_NAME, m_editName);
    DDX_Control(pDX, IDC_PFL_EV_TIME, m_editTime);
    DDX_Control(pDX, IDC_PFL_EV_TIME_COMPACT, m_editTimeCompact);
    DDX_Control(pDX, IDC_PFL_EV_COMMENT, m_editComment);
    DDX_Control(pDX, IDC_PFL_EV_COMBO, m_combo);
    DDX_Control(pDX, IDC_PFL_EV_TOGGLE, m_toggle);
    DDX_Control(pDX, IDC_PFL_EV_TOGGLE_COMPACT, m_toggleCompact);
}

CMOPFL_Session* CDlgPFL_EditVideos::GetSession() const
{
    // Without a player there is no session: the grid then stays empty and AddVideo does nothing.
    return m_pPlayer != nullptr ? m_pPlayer->GetSession() : nullptr;
}

CMorvexObj* CDlgPFL_EditVideos::GetVideos() const
{
    CMOPFL_Session* pSession = GetSession();
    return pSession != nullptr ? pSession->FindDescendant(&kVideosId) : nullptr;
}

BOOL CDlgPFL_EditVideos::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    // Taken before the first ToggleLayout, because this height is what the full form returns to.
    GetWindowRect(&m_rcOpened);
    m_grid.AttachToDialog(this, IDC_PFL_EV_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_buttonPictures.Show(*this, IDC_PFL_EV_ADD, IDC_PFL_EV_DELETE, IDC_PFL_EV_DELETE_ALL);
    m_bmpFullForm.LoadBitmap(IDB_DOUBLE_CHEVRON_UP);
    m_bmpCompactForm.LoadBitmap(IDB_DOUBLE_CHEVRON_DOWN);
    FillGrid();
    // Opened compact in the data, the first switch shows the full form.
    m_bCompact = TRUE;
    ToggleLayout();
    // The delete modes use the dialog only for its question and the removal. They end with IDOK
    // whatever the answer was, and a dialog ended during its initialisation is not displayed.
    switch (m_nMode) {
    case ModeAdd:
        AddVideo();
        break;
    case ModeDelete:
        DeleteVideo();
        EndDialog(IDOK);
        break;
    case ModeDeleteAll:
        DeleteAllVideos();
        EndDialog(IDOK);
        break;
    default:
        break;
    }
    // FALSE keeps the dialog manager from moving the focus to its default control.
    return FALSE;
}

// ---- Texts -------------------------------------------------------------------------

CString CDlgPFL_EditVideos::DateText(const COleDateTime& time) { return time.Format(VAR_DATEVALUEONLY); }

CString CDlgPFL_EditVideos::TimeText(const CMOPFL_Video& video)
{
    // The milliseconds live in a field of their own beside the date value, so they are appended by
    // hand with leading zeros: 08:15:30 with 7 ms reads 08:15:30.007.
    CString millis;
    millis.Format("%03d", static_cast<int>(video.m_nStartTimeMiliseconds));
    return video.m_StartDateTime.Format("%H:%M:%S.") + millis;
}

void CDlgPFL_EditVideos::SetEditText(UINT nId, const CString& text)
{
    CWnd* pEdit = GetDlgItem(static_cast<int>(nId));
    // An equal text is not set again, so the caret stays where the user is typing. This also ends
    // the mutual copying between the two time edits.
    if (pEdit == nullptr || WindowTextOf(*pEdit) == text)
        return;
    // The old value is put back instead of FALSE, so a nested call does not lift the guard of the
    // outer one.
    const BOOL bWasSetting = m_bSettingText;
    m_bSettingText = TRUE;
    pEdit->SetWindowText(text);
    m_bSettingText = bWasSetting;
}

// The five texts into their edits; the date and time edits of both forms share theirs.
void CDlgPFL_EditVideos::ClearFields()
{
    // The members are emptied along with the edits. Because SetEditText guards the change,
    // clearing the fields does not write empty texts into the current clip.
    m_strName.Empty();
    m_strFileName.Empty();
    m_strDate.Empty();
    m_strTime.Empty();
    m_strComment.Empty();
    for (UINT nId : {IDC_PFL_EV_NAME, IDC_PFL_EV_FILE, IDC_PFL_EV_DATE, IDC_PFL_EV_DATE_COMPACT, IDC_PFL_EV_TIME,
                     IDC_PFL_EV_TIME_COMPACT, IDC_PFL_EV_COMMENT})
        SetEditText(nId, CString());
}

void CDlgPFL_EditVideos::EnableItem(UINT nId, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(static_cast<int>(nId)))
        pItem->EnableWindow(bEnable);
}

// ---- Rows -------------------------------------------------------------------------------

void CDlgPFL_EditVideos::FillGrid()
{
    // Rebuilds the rows from the session's clips and then the combo from the rows, so the grid has
    // to be complete before FillCombo runs. m_pVideo must be null or a live clip, as it decides
    // which row is remembered.
    CWaitCursor wait;
    ClearFields();
    m_nRememberedRow = -1;
    {
        CUGPaintGuard guard(m_grid, true);
        m_grid.SetNumberRows(0, FALSE);
        CMorvexObjArray videos;
        if (CMOPFL_Session* pSession = GetSession())
            pSession->CollectMatches(&kVideoId, videos, -1, FALSE);
        for (INT_PTR i = 0; i < videos.GetSize(); ++i) {
            auto* pVideo = dynamic_cast<CMOPFL_Video*>(videos[i]);
            if (pVideo == nullptr)
                continue;
            const int nRow = m_grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            CString heading;
            // Column -1 is the row heading, numbered from 1.
            heading.Format("%d", nRow + 1);
            m_grid.QuickSetText(-1, nRow, heading);
            m_grid.QuickSetText(kColName, nRow, pVideo->m_strVideoName);
            m_grid.QuickSetText(kColDate, nRow, DateText(pVideo->m_StartDateTime));
            m_grid.QuickSetText(kColTime, nRow, TimeText(*pVideo));
            m_grid.QuickSetText(kColFile, nRow, pVideo->m_strVideoFileName);
            m_grid.QuickSetText(kColComment, nRow, pVideo->m_strComment);
            // The row keeps the clip's pointer, by which FindRowByData and the combo match it.
            // Names would not do, since every added clip starts as "Video".
            m_grid.SetRowData(nRow, pVideo);
            if (pVideo == m_pVideo)
                m_nRememberedRow = nRow;
        }
    }
    // Kept apart from m_nRememberedRow, because an UpdateControls call before the timer fires
    // finds no selected row and resets that one to -1.
    m_nRowToSelect = m_nRememberedRow;
    if (m_nRememberedRow >= 0) {
        // Selected once the grid has painted its rows.
        SetTimer(kSelectTimer, 100, nullptr);
    } else {
        m_grid.ResetSelection();
    }
    FillCombo();
}

void CDlgPFL_EditVideos::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kSelectTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    // A Windows timer repeats until killed, and this selection is wanted once.
    KillTimer(kSelectTimer);
    const int nRow = m_nRowToSelect;
    m_nRowToSelect = -1;
    // The rows may have changed since the timer was set, so the index is checked against the
    // present count.
    if (nRow < 0 || nRow >= m_grid.GetNumberRows())
        return;
    // Forgetting the row makes ShowSelectedVideo treat it as new. With the old value it would
    // return early and leave the fields empty.
    m_nRememberedRow = -1;
    SelectRow(nRow);
    if (m_nMode == ModeComment)
        m_editComment.SetFocus();
}

void CDlgPFL_EditVideos::FillCombo()
{
    // Nothing to fill until the data exchange has attached the combo.
    if (m_combo.GetSafeHwnd() == nullptr)
        return;
    m_combo.ResetContent();
    int nCurrent = -1;
    for (int nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        auto* pVideo = static_cast<CMOPFL_Video*>(m_grid.GetRowData(nRow));
        if (pVideo == nullptr)
            continue;
        const int nItem = m_combo.AddString(pVideo->m_strVideoName);
        m_combo.SetItemData(nItem, reinterpret_cast<DWORD_PTR>(pVideo));
        if (pVideo == m_pVideo)
            nCurrent = nItem;
    }
    // With no current clip in the list this is -1, which leaves the combo without a selection.
    m_combo.SetCurSel(nCurrent);
}

int CDlgPFL_EditVideos::SelectedRow()
{
    // Refreshes m_selCount and m_selRow, which are read next. No row and several rows both give
    // -1, so the fields only ever follow a single selection.
    m_grid.CountSelectedRows();
    return m_grid.m_selCount == 1 ? static_cast<int>(m_grid.m_selRow) : -1;
}

void CDlgPFL_EditVideos::SelectRow(int nRow)
{
    // Old selections go first, as a second selected row would make SelectedRow return -1 and clear
    // the fields.
    m_grid.ClearSelections();
    m_grid.GotoRow(nRow, FALSE, -1);
    m_grid.SelectWholeRow(nRow);
    UpdateControls(FALSE);
}

void CDlgPFL_EditVideos::UpdateFromSelection(int, int) { UpdateControls(FALSE); }

void CDlgPFL_EditVideos::ShowSelectedVideo(BOOL bForce)
{
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    // UpdateControls comes here after each keystroke. The same row is not loaded again, so a
    // half-typed time is not overwritten by the last valid one in the grid.
    if (!bForce && nRow == m_nRememberedRow)
        return;
    m_nRememberedRow = nRow;
    m_pVideo = static_cast<CMOPFL_Video*>(m_grid.GetRowData(nRow));
    m_strName = m_grid.QuickGetText(kColName, nRow);
    m_strFileName = m_grid.QuickGetText(kColFile, nRow);
    m_strDate = m_grid.QuickGetText(kColDate, nRow);
    m_strTime = m_grid.QuickGetText(kColTime, nRow);
    m_strComment = m_grid.QuickGetText(kColComment, nRow);
    SetEditText(IDC_PFL_EV_NAME, m_strName);
    SetEditText(IDC_PFL_EV_FILE, m_strFileName);
    SetEditText(IDC_PFL_EV_DATE, m_strDate);
    SetEditText(IDC_PFL_EV_DATE_COMPACT, m_strDate);
    SetEditText(IDC_PFL_EV_TIME, m_strTime);
    SetEditText(IDC_PFL_EV_TIME_COMPACT, m_strTime);
    SetEditText(IDC_PFL_EV_COMMENT, m_strComment);
    // The saved caret positions belong to the text of the clip shown before.
    for (CMyEdit* pEdit : {&m_editName, &m_editTime, &m_editTimeCompact, &m_editComment})
        pEdit->ClearSavedSelection();
    if (!m_bCompact && m_nMode != ModeComment)
        m_editName.SetFocus();
}

void CDlgPFL_EditVideos::TellPage()
{
    CWnd* pView = m_pPlayer != nullptr ? m_pPlayer->GetOwnerView() : nullptr;
    if (m_pVideo == nullptr || pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    // The clip goes first and the position after it. SendMessage returns only when the page has
    // handled each, so the page is up to date when this method ends.
    pView->SendMessage(WM_VIDEO_SELECTED, reinterpret_cast<WPARAM>(m_pVideo), 0);
    pView->SendMessage(WM_VIDEO_POSITION, reinterpret_cast<WPARAM>(m_pPlayer->GetPositionPointer()), 0);
}

void CDlgPFL_EditVideos::UpdateControls(BOOL bLocked)
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    // OnOK and SpinTime read this flag, so it must be set on every pass, also when a lock is
    // lifted.
    m_bLocked = bLocked;
    const int nRow = SelectedRow();
    if (nRow >= 0) {
        const auto* pVideo = m_grid.GetRowData(nRow);
        // The combo is touched only when it shows another clip, because selecting an item replaces
        // the text in its edit part.
        for (int i = 0; i < m_combo.GetCount(); ++i)
            if (reinterpret_cast<const void*>(m_combo.GetItemData(i)) == pVideo && m_combo.GetCurSel() != i)
                m_combo.SetCurSel(i);
        ShowSelectedVideo(FALSE);
        TellPage();
    } else if (!bLocked) {
        // With no row or several rows selected there is no clip to show. While locked the fields
        // are left alone, so the wrong time text stays there to be corrected.
        ClearFields();
        m_nRememberedRow = -1;
        m_combo.SetCurSel(-1);
    }
    // The time edits are listed apart from the other row controls because they alone stay usable
    // during a lock.
    const UINT kTimeEdits[] = {IDC_PFL_EV_TIME, IDC_PFL_EV_TIME_COMPACT};
    const UINT kRowControls[] = {IDC_PFL_EV_TIME_SPIN, IDC_PFL_EV_TIME_SPIN_COMPACT, IDC_PFL_EV_NAME,
                                 IDC_PFL_EV_COMMENT,   IDC_PFL_EV_TOGGLE,            IDC_PFL_EV_TOGGLE_COMPACT,
                                 IDC_PFL_EV_COMBO,     IDC_PFL_EV_BROWSE};
    if (bLocked) {
        // With the grid and the combo off, no other clip can be chosen until the time is valid or
        // the dialog is cancelled.
        m_grid.SetDisabled(TRUE);
        m_grid.EnableWindow(FALSE);
        for (UINT nId : kTimeEdits)
            EnableItem(nId, TRUE);
        for (UINT nId : kRowControls)
            EnableItem(nId, FALSE);
        for (UINT nId : {UINT{IDC_PFL_EV_ADD}, UINT{IDC_PFL_EV_DELETE}, UINT{IDC_PFL_EV_DELETE_ALL}, UINT{IDOK},
                         UINT{IDC_PFL_EV_OK_COMPACT}})
            EnableItem(nId, FALSE);
        EnableItem(IDCANCEL, TRUE);
        EnableItem(IDC_PFL_EV_CANCEL_COMPACT, TRUE);
        return;
    }
    m_grid.SetDisabled(FALSE);
    m_grid.EnableWindow(TRUE);
    m_grid.CountSelectedRows();
    const BOOL bRow = m_grid.m_selCount == 1 || m_nRememberedRow >= 0;
    for (UINT nId : kTimeEdits)
        EnableItem(nId, bRow);
    for (UINT nId : kRowControls)
        EnableItem(nId, bRow);
    EnableItem(IDC_PFL_EV_ADD, TRUE);
    EnableItem(IDC_PFL_EV_DELETE_ALL, TRUE);
    EnableItem(IDC_PFL_EV_DELETE, m_grid.m_selCount > 0);
    // OK becomes available with the first change and stays so, since m_bModified is not reset
    // here.
    EnableItem(IDOK, m_bModified);
    EnableItem(IDC_PFL_EV_OK_COMPACT, m_bModified);
    EnableItem(IDCANCEL, TRUE);
    EnableItem(IDC_PFL_EV_CANCEL_COMPACT, TRUE);
    // In the full form the grid takes the focus when no single row is selected, as the fields are
    // then disabled.
    if (m_grid.m_selCount != 1 && !m_bCompact)
        m_grid.SetFocus();
}

// ---- Edits ---------------------------------------------------------------------------------

void CDlgPFL_EditVideos::OnNameChanged()
{
    // Leaves out texts set by code and typing that has no clip or row to go to. OnCommentChanged
    // and OnTimeChanged start with the same check.
    if (m_bSettingText || m_pVideo == nullptr || m_nRememberedRow < 0)
        return;
    m_strName = WindowTextOf(m_editName);
    // Saved before the row is redrawn and the focus is set again, as both can come between two
    // keystrokes.
    m_editName.SaveSelection();
    m_pVideo->SetProperty(PFLVIDEO_NAME, &m_strName, TRUE);
    m_grid.QuickSetText(kColName, m_nRememberedRow, m_strName);
    m_grid.RedrawRow(m_nRememberedRow);
    m_bModified = TRUE;
    UpdateControls(FALSE);
    m_editName.SetFocus();
}

void CDlgPFL_EditVideos::OnCommentChanged()
{
    if (m_bSettingText || m_pVideo == nullptr || m_nRememberedRow < 0)
        return;
    m_strComment = WindowTextOf(m_editComment);
    m_editComment.SaveSelection();
    // Like the name, the comment is written to the live clip at each change and not collected for
    // OK.
    m_pVideo->SetProperty(PFLVIDEO_COMMENT, &m_strComment, TRUE);
    m_grid.QuickSetText(kColComment, m_nRememberedRow, m_strComment);
    m_grid.RedrawRow(m_nRememberedRow);
    m_bModified = TRUE;
    UpdateControls(FALSE);
    m_editComment.SetFocus();
}

void CDlgPFL_EditVideos::OnCompactTimeChanged()
{
    if (m_bSettingText)
        return;
    // The guarded copy does not raise the change handler, so OnTimeChanged is called directly and
    // runs once. The full form's edit is thus the one place the time is parsed from.
    SetEditText(IDC_PFL_EV_TIME, WindowTextOf(m_editTimeCompact));
    OnTimeChanged();
    m_editTimeCompact.SetFocus();
}

void CDlgPFL_EditVideos::OnTimeChanged()
{
    if (m_bSettingText || m_pVideo == nullptr || m_nRememberedRow < 0)
        return;
    const CString text = WindowTextOf(m_editTime);
    SetEditText(IDC_PFL_EV_TIME_COMPACT, text);
    int nHours = 0;
    int nMinutes = 0;
    int nSeconds = 0;
    int nMillis = 0;
    // A text in TimeText's form, such as 08:15:30.250, is split into 8, 15, 30 and 250. Anything
    // refused locks the dialog and leaves the clip at its last valid start; the next valid text
    // unlocks it through UpdateControls(FALSE).
    if (!CheckHourMinSecMillisText(text) || !SplitHourMinSecMillis(text, nHours, nMinutes, nSeconds, nMillis)) {
        UpdateControls(TRUE);
        if (!m_bCompact)
            m_editTime.SetFocus();
        return;
    }
    const COleDateTime& old = m_pVideo->m_StartDateTime;
    // Only the time of day is typed here, so year, month and day are carried over from the clip.
    const COleDateTime start(old.GetYear(), old.GetMonth(), old.GetDay(), nHours, nMinutes, nSeconds);
    m_pVideo->SetProperty(PFLVIDEO_STARTDATETIME, &start, TRUE);
    m_pVideo->SetProperty(PFLVIDEO_STARTTIMEMILISECONDS, &nMillis, TRUE);
    m_strTime = text;
    m_grid.QuickSetText(kColTime, m_nRememberedRow, text);
    m_grid.RedrawRow(m_nRememberedRow);
    m_bModified = TRUE;
    UpdateControls(FALSE);
    TellPage();
    if (!m_bCompact)
        m_editTime.SetFocus();
}

void CDlgPFL_EditVideos::OnTimeSpin(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    SpinTime(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    // The spin's own position stays.
    *pResult = 0;
}

void CDlgPFL_EditVideos::SpinTime(int nDelta)
{
    // During a lock the shown text and the clip's start differ, so a step from the stored start
    // would discard what was typed.
    if (m_pVideo == nullptr || m_nRememberedRow < 0 || m_bLocked)
        return;
    // The delta is subtracted, so a negative one moves the start later. One carry below covers
    // steps of up to 1000 ms: at 30.005 s a delta of 10 gives -5, which becomes 995 ms of second
    // 29.
    int nMillis = m_pVideo->m_nStartTimeMiliseconds - nDelta;
    COleDateTime start = m_pVideo->m_StartDateTime;
    if (nMillis < 0) {
        start = COleDateTime(start.m_dt - kOneSecond);
        nMillis += 1000;
    } else if (nMillis >= 1000) {
        start = COleDateTime(start.m_dt + kOneSecond);
        nMillis -= 1000;
    }
    // Whole seconds: the day fraction's rounding must not creep.
    start = COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(), start.GetMinute(),
                         start.GetSecond());
    m_pVideo->SetProperty(PFLVIDEO_STARTDATETIME, &start, TRUE);
    m_pVideo->SetProperty(PFLVIDEO_STARTTIMEMILISECONDS, &nMillis, TRUE);
    // The date is shown again too, because a carry can cross midnight: 00:00:00.000 less 1 ms is
    // 23:59:59.999 of the day before.
    ShowStart(m_nRememberedRow);
    m_bModified = TRUE;
    UpdateControls(FALSE);
    m_grid.RedrawRow(m_nRememberedRow);
    TellPage();
    m_editTime.ClearSavedSelection();
}

void CDlgPFL_EditVideos::ShowStart(int nRow)
{
    // Reads m_pVideo unchecked, so the caller must have a current clip and pass that clip's row.
    m_strDate = DateText(m_pVideo->m_StartDateTime);
    m_strTime = TimeText(*m_pVideo);
    m_grid.QuickSetText(kColDate, nRow, m_strDate);
    m_grid.QuickSetText(kColTime, nRow, m_strTime);
    SetEditText(IDC_PFL_EV_DATE, m_strDate);
    SetEditText(IDC_PFL_EV_DATE_COMPACT, m_strDate);
    SetEditText(IDC_PFL_EV_TIME, m_strTime);
    SetEditText(IDC_PFL_EV_TIME_COMPACT, m_strTime);
}

void CDlgPFL_EditVideos::OnComboSelChange()
{
    const int nItem = m_combo.GetCurSel();
    if (nItem < 0)
        return;
    // The clip is looked up by its pointer, so clips of the same name lead to their own rows.
    const long nRow = m_grid.FindRowByData(reinterpret_cast<void*>(m_combo.GetItemData(nItem)));
    if (nRow >= 0)
        SelectRow(static_cast<int>(nRow));
}

void CDlgPFL_EditVideos::OnComboEditChange()
{
    // Typing in the combo renames the current clip. The text is set into the name edit without
    // SetEditText's guard, so that OnNameChanged runs and stores it.
    if (m_nRememberedRow < 0)
        return;
    CString text;
    m_combo.GetWindowText(text);
    // The name edit renames the clip as typing there does.
    m_editName.SetWindowText(text);
    // Refilling brings the new name into the list but replaces the text in the edit part. The
    // typed text is therefore put back, with the caret at its end so that typing can go on.
    FillCombo();
    m_combo.SetWindowText(text);
    m_combo.SetEditSel(text.GetLength(), text.GetLength());
}

// ---- Layout ----------------------------------------------------------------------------------

void CDlgPFL_EditVideos::ToggleLayout()
{
    m_bCompact = !m_bCompact;
    if (m_bCompact) {
        const int nRow = SelectedRow();
        // Without a single selected row the current clip is used, for example while the selection
        // timer is still pending.
        const void* pVideo = nRow >= 0 ? m_grid.GetRowData(nRow) : m_pVideo;
        for (int i = 0; i < m_combo.GetCount(); ++i)
            if (reinterpret_cast<const void*>(m_combo.GetItemData(i)) == pVideo)
                m_combo.SetCurSel(i);
    }
    CBitmap& picture = m_bCompact ? m_bmpCompactForm : m_bmpFullForm;
    for (CButton* pToggle : {&m_toggle, &m_toggleCompact})
        pToggle->SetBitmap(static_cast<HBITMAP>(picture.GetSafeHandle()));
    for (UINT nId : kFullIds)
        if (CWnd* pItem = GetDlgItem(static_cast<int>(nId)))
            pItem->ShowWindow(m_bCompact ? SW_HIDE : SW_SHOW);
    for (UINT nId : kCompactIds)
        if (CWnd* pItem = GetDlgItem(static_cast<int>(nId)))
            pItem->ShowWindow(m_bCompact ? SW_SHOW : SW_HIDE);
    CRect rect;
    GetWindowRect(&rect);
    // The compact height comes from its OK button plus a margin: a button 23 pixels high gives 55.
    // Width and position stay as they are.
    int nHeight = m_rcOpened.Height();
    if (m_bCompact) {
        CRect button;
        if (CWnd* pOk = GetDlgItem(IDC_PFL_EV_OK_COMPACT))
            pOk->GetClientRect(&button);
        nHeight = button.Height() + 32;
    }
    SetWindowPos(nullptr, 0, 0, rect.Width(), nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Passing FALSE lifts no lock, since both toggle buttons are disabled while the time is wrong.
    UpdateControls(FALSE);
}

// ---- Commands ---------------------------------------------------------------------------------

void CDlgPFL_EditVideos::Broadcast(int nCode) { BroadcastUpdate(FALSE, -1, -1, nCode); }

void CDlgPFL_EditVideos::AddVideo()
{
    CMOPFL_Session* pSession = GetSession();
    CMorvexObj* pVideos = GetVideos();
    if (pSession == nullptr || pVideos == nullptr)
        return;
    // The stored clip's class, which writes its row at the save.
    constexpr int kStoredVideoClassId = 5082;
    CMorvexObj* pObject = CreateObjectByTypeId(kStoredVideoClassId, CMOPFL_Video::MakeCaption("Video", ""));
    auto* pVideo = dynamic_cast<CMOPFL_Video*>(pObject);
    // An object of another class is of no use here and is deleted before it enters the tree.
    if (pVideo == nullptr) {
        delete pObject;
        return;
    }
    pVideos->InsertChild(pVideo, -1, TRUE);
    pVideo->Init(nullptr);
    // IDs are unique in the whole file, not only in the session.
    const CMorvexObj* pRoot = m_pFile;
    // Without a file object the top of the session's parent chain serves as the root of the ID
    // search.
    if (pRoot == nullptr)
        for (pRoot = pSession; pRoot->GetParent() != nullptr; pRoot = pRoot->GetParent()) {
        }
    // One above the highest clip ID under the root: with 7 as the highest, the new clip gets 8.
    pVideo->m_nID = static_cast<short>(GetMaxVideoId(pRoot) + 1);
    pVideo->m_strVideoName = "Video";
    pVideo->m_strVideoFileName.Empty();
    pVideo->m_strComment.Empty();
    pVideo->m_nSessionID = static_cast<short>(pSession->m_nID);
    // A new clip starts together with the session, until the time edits or the spin move it.
    pVideo->m_StartDateTime = pSession->m_StartDate;
    pVideo->m_nStartTimeMiliseconds = 0;
    m_pVideo = pVideo;
    FillGrid();
    // FillGrid has just started the selection timer for the new clip. The row is selected directly
    // below, so the pending selection is dropped.
    KillTimer(kSelectTimer);
    m_nRowToSelect = -1;
    m_nRememberedRow = -1;
    const int nRow = static_cast<int>(m_grid.GetNumberRows()) - 1;
    m_grid.ClearSelections();
    m_grid.GotoRow(nRow, FALSE, -1);
    m_grid.SelectWholeRow(nRow);
    // Forced, so the new clip's texts are loaded whatever row was remembered before.
    ShowSelectedVideo(TRUE);
    m_bModified = TRUE;
    UpdateControls(FALSE);
    Broadcast(UPD_VIDEOS_EDITED);
    TellPage();
    // The file is asked for last, when the clip is complete and shown. Cancelling the file dialog
    // keeps the clip, with an empty file name.
    BrowseVideoFile();
}

BOOL CDlgPFL_EditVideos::BrowseVideoFile()
{
    if (m_pVideo == nullptr)
        return FALSE;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Video file (*.avi, *.wmv)|*.avi;*.wmv|Movie file (*.mpeg, *.mpg)|*.mpeg;*.mpg|"
                       "All Files (*.*)|*.*||",
                       this);
    dialog.m_ofn.lpstrTitle = "Select Video file";
    // This local must outlive DoModal, because m_ofn holds only a pointer to its characters.
    const CString folder = PersonalFilesDirectory;
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    return TakeVideoFile(dialog.GetPathName());
}

BOOL CDlgPFL_EditVideos::TakeVideoFile(const CString& strPath)
{
    // The limit below is checked before anything is written, so a refused path leaves the clip's
    // former file in place. It counts characters: 255 accented letters take 510 bytes and still
    // pass.
    if (m_pVideo == nullptr || strPath.IsEmpty())
        return FALSE;
    // Longer would be cut off at the save, and the clip lose its file.
    if (CharacterCount(strPath) > kMaxPathLength) {
        ShowInfoMessageById(IDS_PFL_EV_PATH_TOO_LONG, this, FALSE);
        return FALSE;
    }
    m_pVideo->SetProperty(PFLVIDEO_VIDEOFILENAME, &strPath, TRUE);
    m_strFileName = strPath;
    // Found by the clip and not by m_nRememberedRow, so the path lands in the right row even when
    // none is remembered.
    const long nRow = m_grid.FindRowByData(m_pVideo);
    if (nRow >= 0) {
        m_grid.QuickSetText(kColFile, nRow, strPath);
        m_grid.RedrawRow(nRow);
    }
    SetEditText(IDC_PFL_EV_FILE, strPath);
    m_bModified = TRUE;
    UpdateControls(FALSE);
    return TRUE;
}

void CDlgPFL_EditVideos::DeleteVideo()
{
    if (AskQuestionById(IDS_PFL_DELETE_VIDEO, FALSE, FALSE, AfxGetMainWnd(), FALSE) != IDOK)
        return;
    CMorvexObj* pParent = m_pVideo != nullptr ? m_pVideo->GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    // The rows hold clip pointers, so they are emptied before the clip leaves the collection.
    m_grid.SetNumberRows(0, FALSE);
    pParent->RemoveChildAt(pParent->IndexOfChild(m_pVideo), TRUE);
    // Cleared before FillGrid, which compares each clip with it and would otherwise look for the
    // removed one.
    m_pVideo = nullptr;
    ClearFields();
    FillGrid();
    m_bModified = TRUE;
    UpdateControls(FALSE);
    // Sent last, when tree, grid and fields agree again.
    Broadcast(UPD_VIDEOS_DELETED);
}

void CDlgPFL_EditVideos::DeleteAllVideos()
{
    if (AskQuestionById(IDS_PFL_DELETE_ALL_VIDEOS, FALSE, FALSE, AfxGetMainWnd(), FALSE) != IDOK)
        return;
    CMorvexObj* pVideos = GetVideos();
    if (pVideos == nullptr)
        return;
    m_grid.SetNumberRows(0, FALSE);
    // Taking the last child each time keeps the remaining indexes unchanged. An empty collection
    // skips the loop, but the refill and the broadcast still follow.
    while (pVideos->GetChildCount() > 0)
        pVideos->RemoveChildAt(pVideos->GetChildCount() - 1, TRUE);
    m_pVideo = nullptr;
    ClearFields();
    FillGrid();
    m_bModified = TRUE;
    UpdateControls(FALSE);
    Broadcast(UPD_VIDEOS_DELETED);
}

void CDlgPFL_EditVideos::OnOK()
{
    // The lock is checked here as well as through the disabled buttons, so a wrong time text
    // cannot be confirmed by another route.
    if (m_bLocked)
        return;
    // Handed over before the dialog ends, while the grid still has its current row. The clips need
    // no copying, as they were changed in place.
    if (m_pPlayer != nullptr)
        m_pPlayer->SetCurrentRow(static_cast<int>(m_grid.GetCurrentRow()));
    EndDialog(IDOK);
}

// Undoes nothing itself: the live clips keep their changes, and IDCANCEL tells the caller how the
// dialog ended.
void CDlgPFL_EditVideos::OnCancel() { EndDialog(IDCANCEL); }
