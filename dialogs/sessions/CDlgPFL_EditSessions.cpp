#include "dialogs/sessions/CDlgPFL_EditSessions.h"

#include "model/BroadcastUpdate.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "views/CPFLDialogs.h"
#include "views/bars/CPFLBarLinks.h"

#include <vector>

namespace {

// FormatDateTimeValue kinds.
constexpr int kClockTime = 1;
constexpr int kDateOnly = 2;

// The container's sessions, its children in order.
std::vector<CMOPFL_Session*> SessionsOf(CMorvexObj* pSessions)
{
    std::vector<CMOPFL_Session*> sessions;
    for (int i = 0; pSessions != nullptr && i < pSessions->GetChildCount(); ++i)
        if (auto* pSession = dynamic_cast<CMOPFL_Session*>(pSessions->ChildAt(i)))
            sessions.push_back(pSession);
    return sessions;
}

CString FirstIntervalLength(const CMOPFL_Session* pSession)
{
    const CMorvexObj* pIntervals = pSession->GetIntervals();
    const auto* pFirst =
        pIntervals != nullptr && pIntervals->GetChildCount() > 0
            ? dynamic_cast<const CMOPFL_Interval*>(pIntervals->ChildAt(0))
            : nullptr;
    return pFirst != nullptr ? pFirst->FormatLength() : CString();
}

// Out of its parent and deleted; the parent is marked modified, so the
// next save leaves its rows out.
void RemoveSession(CMOPFL_Session* pSession)
{
    if (pSession != nullptr)
        pSession->DeleteSelf(pSession, TRUE);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgPFL_EditSessions, CMorvexDialog)

BEGIN_MESSAGE_MAP(CDlgPFL_EditSessions, CMorvexDialog)
    ON_EN_CHANGE(IDC_PFL_ES_NAME, &CDlgPFL_EditSessions::OnChangeName)
    ON_EN_CHANGE(IDC_PFL_ES_COMMENT, &CDlgPFL_EditSessions::OnChangeComment)
    ON_BN_CLICKED(IDC_PFL_ES_ADD, &CDlgPFL_EditSessions::OnAdd)
    ON_BN_CLICKED(IDC_PFL_ES_DELETE, &CDlgPFL_EditSessions::OnDelete)
    ON_BN_CLICKED(IDC_PFL_ES_DELETE_ALL, &CDlgPFL_EditSessions::OnDeleteAll)
END_MESSAGE_MAP()

CDlgPFL_EditSessions::CDlgPFL_EditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar)
    : CMorvexDialog(IDD, pBar),
      m_pSessions(pSessions),
      m_pFirstSession(pSession),
      m_nMode(nMode),
      m_pBarLink(dynamic_cast<CEditorBarLink*>(pBar)),
      m_pSessionsLink(dynamic_cast<CSessionsBarLink*>(pBar))
{
    SetCentredOverOwner();
}

CDlgPFL_EditSessions::~CDlgPFL_EditSessions() = default;

void CDlgPFL_EditSessions::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_ES_NAME, m_name);
    DDX_Control(pDX, IDC_PFL_ES_COMMENT, m_comment);
    DDX_Control(pDX, IDC_PFL_ES_ADD, m_add);
    DDX_Control(pDX, IDC_PFL_ES_DELETE, m_delete);
    DDX_Control(pDX, IDC_PFL_ES_DELETE_ALL, m_deleteAll);
}

BOOL CDlgPFL_EditSessions::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_PFL_ES_GRID, FALSE, TRUE, 0, TRUE, FALSE, FALSE);
    FillGrid(m_pFirstSession);
    if (m_nLoadedRow < 0 && m_grid.GetNumberRows() > 0) {
        m_grid.GotoRow(0, FALSE, -1);
        LoadRowForced(TRUE);
    }
    m_buttonPictures.Show(*this, IDC_PFL_ES_ADD, IDC_PFL_ES_DELETE, IDC_PFL_ES_DELETE_ALL);
    UpdateControls();
    if (m_nMode == EditModeDelete || m_nMode == EditModeDeleteAll) {
        if (m_nMode == EditModeDelete)
            DeleteSelected();
        else
            DeleteAllButFirst();
        EndDialog(IDOK);
        return TRUE;
    }
    // The name edit has the focus (LoadRow gave it).
    return m_nLoadedRow < 0;
}

// ---- Rows ------------------------------------------------------------------

CMOPFL_Session* CDlgPFL_EditSessions::RowSession(long nRow) const
{
    if (m_grid.GetSafeHwnd() == nullptr || nRow < 0 || nRow >= m_grid.GetNumberRows())
        return nullptr;
    return static_cast<CMOPFL_Session*>(m_grid.GetRowData(nRow));
}

void CDlgPFL_EditSessions::AddSessionRow(CMOPFL_Session* pSession)
{
    const long nRow = m_grid.AppendEmptyRow();
    if (nRow < 0)
        return;
    const CString texts[ColCount] = {
        pSession->GetName(),
        FormatDateTimeValue(pSession->m_StartDate.m_dt, kDateOnly),
        FormatDateTimeValue(pSession->m_StartDate.m_dt, kClockTime),
        FormatDateTimeValue(pSession->m_EndDate.m_dt, kClockTime),
        FirstIntervalLength(pSession),
        pSession->m_strComment,
    };
    for (int col = 0; col < ColCount; ++col)
        m_grid.QuickSetText(col, nRow, texts[col]);
    m_grid.SetRowData(nRow, pSession);
}

void CDlgPFL_EditSessions::FillGrid(CMOPFL_Session* pSelect)
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    long nSelect = -1;
    {
        CUGPaintGuard guard(m_grid, true);
        for (CMOPFL_Session* pSession : SessionsOf(m_pSessions)) {
            if (pSession == pSelect)
                nSelect = m_grid.GetNumberRows();
            AddSessionRow(pSession);
        }
    }
    m_nLoadedRow = -1;
    if (nSelect >= 0) {
        m_grid.GotoRow(nSelect, FALSE, -1);
        LoadRowForced(TRUE);
    } else {
        m_grid.ResetSelection();
    }
}

void CDlgPFL_EditSessions::LoadRowForced(BOOL bForce)
{
    const long nRow = m_grid.GetSafeHwnd() != nullptr ? m_grid.GetCurrentRow() : -1;
    if (!bForce && nRow == m_nLoadedRow)
        return;
    m_nLoadedRow = nRow >= 0 && nRow < m_grid.GetNumberRows() ? nRow : -1;
    if (m_nLoadedRow >= 0)
        SetEditTexts(m_grid.QuickGetText(ColName, m_nLoadedRow), m_grid.QuickGetText(ColComment, m_nLoadedRow));
    else
        SetEditTexts(CString(), CString());
    UpdateControls();
    if (m_nLoadedRow >= 0 && m_name.GetSafeHwnd() != nullptr)
        m_name.SetFocus();
}

void CDlgPFL_EditSessions::SetEditTexts(const CString& strName, const CString& strComment)
{
    if (m_name.GetSafeHwnd() == nullptr || m_comment.GetSafeHwnd() == nullptr)
        return;
    m_bSettingTexts = TRUE;
    m_name.SetWindowText(strName);
    m_comment.SetWindowText(strComment);
    m_bSettingTexts = FALSE;
    m_name.ClearSavedSelection();
    m_comment.ClearSavedSelection();
}

void CDlgPFL_EditSessions::WriteBack()
{
    for (long nRow = 0; m_grid.GetSafeHwnd() != nullptr && nRow < m_grid.GetNumberRows(); ++nRow) {
        CMOPFL_Session* pSession = RowSession(nRow);
        if (pSession == nullptr)
            continue;
        const CString strName = m_grid.QuickGetText(ColName, nRow);
        const CString strComment = m_grid.QuickGetText(ColComment, nRow);
        // A session is never left without a name: it keeps its last one.
        if (!strName.IsEmpty())
            pSession->SetProperty(PFLSESSION_NAME, &strName, TRUE);
        pSession->SetProperty(PFLSESSION_COMMENT, &strComment, TRUE);
    }
}

// ---- Edits -----------------------------------------------------------------

void CDlgPFL_EditSessions::OnChangeName()
{
    if (m_bSettingTexts || m_nLoadedRow < 0)
        return;
    CString strText;
    m_name.GetWindowText(strText);
    m_name.SaveSelection();
    m_grid.QuickSetText(ColName, m_nLoadedRow, strText);
    m_grid.RedrawAll();
    SetModified(TRUE);
    WriteBack();
    UpdateControls();
    if (m_pSessionsLink != nullptr)
        m_pSessionsLink->RefillAndSelect(m_pSessionsLink->GetCurrentSessionIndex(), 0);
}

void CDlgPFL_EditSessions::OnChangeComment()
{
    if (m_bSettingTexts || m_nLoadedRow < 0)
        return;
    CString strText;
    m_comment.GetWindowText(strText);
    m_comment.SaveSelection();
    m_grid.QuickSetText(ColComment, m_nLoadedRow, strText);
    m_grid.RedrawAll();
    SetModified(TRUE);
    WriteBack();
    UpdateControls();
}

// ---- Deleting --------------------------------------------------------------

void CDlgPFL_EditSessions::DeleteSelected()
{
    if (AskQuestionById(IDS_ASK_DELETE_SESSION, FALSE, FALSE, this, FALSE) == IDOK) {
        // The row the question was about, not the bar's current tab.
        RemoveSession(RowSession(m_grid.GetCurrentRow()));
        AfterDeletion();
    }
    SetModified(TRUE);
    WriteBack();
    UpdateControls();
}

void CDlgPFL_EditSessions::DeleteAllButFirst()
{
    if (AskQuestionById(IDS_ASK_DELETE_ALL_SESSIONS, FALSE, FALSE, this, FALSE) == IDOK) {
        // Rows and the bar's tabs list the same sessions in the same order.
        std::vector<CMOPFL_Session*> sessions;
        for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
            sessions.push_back(RowSession(nRow));
        for (std::size_t i = sessions.size(); i-- > 1;)
            RemoveSession(sessions[i]);
        AfterDeletion();
    }
    SetModified(TRUE);
    WriteBack();
    UpdateControls();
}

void CDlgPFL_EditSessions::AfterDeletion()
{
    SetEditTexts(CString(), CString());
    FillGrid(nullptr);
    if (m_pBarLink != nullptr)
        m_pBarLink->RefillEditorTabsAndSelect(0);
    BroadcastUpdate(FALSE, -1, -1, UPD_SESSION_RELOADED);
}

// ---- Buttons ---------------------------------------------------------------

void CDlgPFL_EditSessions::UpdateControls()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    const long nRows = m_grid.GetNumberRows();
    const BOOL bSelected = m_grid.GetCurrentRow() >= 0 && m_grid.GetCurrentRow() < nRows;
    // While a name is missing only its edit stays usable.
    const BOOL bNamed = FindUnnamedRow() < 0;
    m_name.EnableWindow(bSelected);
    m_comment.EnableWindow(bSelected && bNamed);
    m_add.EnableWindow(FALSE);
    m_delete.EnableWindow(nRows > 1 && bSelected && bNamed);
    m_deleteAll.EnableWindow(nRows > 1 && bNamed);
    m_grid.SetDisabled(!bNamed);
    m_grid.EnableWindow(bNamed);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(IsModified() && bNamed);
}

long CDlgPFL_EditSessions::FindUnnamedRow() const
{
    for (long nRow = 0; m_grid.GetSafeHwnd() != nullptr && nRow < m_grid.GetNumberRows(); ++nRow)
        if (CString(m_grid.QuickGetText(ColName, nRow)).IsEmpty())
            return nRow;
    return -1;
}

void CDlgPFL_EditSessions::OnOK()
{
    if (FindUnnamedRow() >= 0) {
        ShowInfoMessageById(IDS_NAME_NOT_DEFINED, this, FALSE);
        m_name.SetFocus();
        return;
    }
    WriteBack();
    EndDialog(IDOK);
}
