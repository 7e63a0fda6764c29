/*
 * Loads the caller's comment into an edit control and writes it back only from OnOK, through a
 * reference that must stay valid while the dialog runs. The tool bar's buttons arrive as one
 * command range, and a one-shot timer sets focus and caret once the dialog is up.
 */
#include "dialogs/comment/CDlgMAI_Comment.h"

// The range runs from undo to paste, so the IDs of cut and copy must lie between those two to
// reach OnEditCommand.
BEGIN_MESSAGE_MAP(CDlgMAI_Comment, CDialog)
    ON_WM_TIMER()
    ON_COMMAND_RANGE(ID_MAI_COMMENT_UNDO, ID_MAI_COMMENT_PASTE, &CDlgMAI_Comment::OnEditCommand)
END_MESSAGE_MAP()

CDlgMAI_Comment::CDlgMAI_Comment(CString& strComment, LPCTSTR lpszTitle, CWnd* pParent)
    : CDialog(IDD, pParent), m_strComment(strComment), m_strTitle(lpszTitle != nullptr ? lpszTitle : "")
{
}

BOOL CDlgMAI_Comment::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    if (toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) &&
        toolBar.LoadToolBar(IDR_MAI_COMMENT_TOOLBAR)) {
        toolBar.LoadTrueColorToolBar(ButtonWidth, IDR_MAI_COMMENT_TOOLBAR);
        // No frame lays the bar out in a dialog: its buttons are placed here.
        toolBar.CalcFixedLayout(FALSE, TRUE);
        toolBar.MoveWindow(2, -1, 300, 42);
    }
    edit.SubclassDlgItem(IDC_MAI_COMMENT_EDIT, this);
    edit.SetWindowText(m_strComment);
    // OnInitDialog returns TRUE, which lets the dialog manager choose the first focus; the timer
    // moves it to the edit afterwards.
    SetTimer(FocusTimer, 100, nullptr);
    return TRUE;
}

void CDlgMAI_Comment::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != FocusTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(FocusTimer);
    edit.SetFocus();
    const int nLength = edit.GetWindowTextLength();
    edit.SetSel(0, -1);
    // The caret after the last character, the end of a long text in view.
    edit.SetSel(nLength, nLength);
}

void CDlgMAI_Comment::OnEditCommand(UINT nId)
{
    switch (nId) {
    case ID_MAI_COMMENT_UNDO: edit.Undo(); break;
    case ID_MAI_COMMENT_CUT: edit.Cut(); break;
    case ID_MAI_COMMENT_COPY: edit.Copy(); break;
    case ID_MAI_COMMENT_PASTE: edit.Paste(); break;
    default: return;
    }
    // Typing can go on in the edit after a button; an ID the switch does not know has returned
    // before this.
    edit.SetFocus();
}

void CDlgMAI_Comment::OnOK()
{
    edit.GetWindowText(m_strComment);
    CDialog::OnOK();
}
