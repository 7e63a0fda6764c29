/*
 * Runs the life of a definition editor around a handful of virtual methods that know the concrete
 * definitions. RunOpeningMode either fills the list and waits for the user or carries out a
 * deletion and closes. Edits go straight into the definition in memory and raise m_bChanged;
 * nothing reaches the database before OnOK calls SaveDefinitions. m_bFilling separates the
 * program's own writes to the controls from the user's, and UpdateControls follows each change to
 * bring the buttons into line.
 */
#include "dialogs/definitions/CDefinitionEditorDialog.h"

#include "controls/chart/plotdefs/CAMDefinitionList.h"
#include "controls/grid/CMorvexUCGrid.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/afx/DDX.h"
#include "session/CMOPFL.h"

CDefinitionEditorDialog::CDefinitionEditorDialog(UINT nIDTemplate, CWnd* pParent, BOOL bBroadcastOnDestroy,
                                                 const Controls& controls, int nMode, int nRequestedId, CMOPFL* pFile)
    : CMorvexDialog(nIDTemplate, pParent, bBroadcastOnDestroy),
      m_pFile(pFile),
      m_nMode(nMode),
      m_nRequestedId(nRequestedId),
      m_controls(controls)
{
}

BEGIN_MESSAGE_MAP(CDefinitionEditorDialog, CMorvexDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CDefinitionEditorDialog::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    FillingScope filling(m_bFilling);
    DDX_Text(pDX, m_controls.nName, m_strName);
    DDX_Text(pDX, m_controls.nComment, m_strComment);
}

BOOL CDefinitionEditorDialog::ConfirmDeleteAllFirst()
{
    if (m_nMode != ModeDeleteAll ||
        AskQuestionById(m_controls.nDeleteAllQuestion, FALSE, FALSE, this, FALSE) == IDOK)
        return TRUE;
    // The caller leaves OnInitDialog right after this, so the flag raised there has to be lowered
    // here.
    m_bFilling = FALSE;
    EndDialog(IDCANCEL);
    return FALSE;
}

void CDefinitionEditorDialog::ShowButtonPictures()
{
    m_buttonPictures.Show(*this, m_controls.nAdd, m_controls.nDelete, m_controls.nDeleteAll);
}

// Must come last in OnInitDialog, because the deletion modes may close the dialog from here. They
// go through OnOK, so a deletion is saved like any other edit, and a failed save leaves the editor
// open instead of closing it.
void CDefinitionEditorDialog::RunOpeningMode()
{
    switch (m_nMode) {
    case ModeNew:
        AddDefinition();
        SetTimer(m_controls.nFocusTimer, 100, nullptr);
        break;
    case ModeDelete:
        FillDefinitionList();
        if (DeleteEditedDefinition())
            OnOK();
        else
            EndDialog(IDCANCEL);
        break;
    case ModeDeleteAll:
        // Asked before anything was loaded.
        RemoveAllDefinitions();
        // RemoveAllDefinitions only empties the memory; the flag is what IsChanged reports to the
        // caller.
        m_bChanged = TRUE;
        OnOK();
        break;
    default:
        if (m_nMode != ModeEdit && m_nMode != ModeComment)
            m_nRequestedId = -1;
        FillDefinitionList();
        UpdateControls();
        SetTimer(m_controls.nFocusTimer, 100, nullptr);
        break;
    }
}

// Waits for the timer because the focus set during OnInitDialog would come too early. Comment mode
// goes to the comment and other list modes to the name; with nothing selected both are disabled
// and the focus stays where it is.
void CDefinitionEditorDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != m_controls.nFocusTimer)
        return;
    KillTimer(m_controls.nFocusTimer);
    if (m_nMode == ModeNew || m_nMode == ModeDelete || m_nMode == ModeDeleteAll)
        return;
    if (CWnd* pEdit = GetDlgItem(m_nMode == ModeComment ? m_controls.nComment : m_controls.nName)) {
        if (pEdit->IsWindowEnabled())
            GotoDlgCtrl(pEdit);
    }
}

CString CDefinitionEditorDialog::SubDeviceType() const
{
    return m_pFile != nullptr ? m_pFile->GetSubDeviceType() : CString();
}

int CDefinitionEditorDialog::FirstPersonGroup() const
{
    const std::vector<int> groups = CollectPFLPersonGroups(m_pFile);
    return groups.empty() ? 0 : groups.front();
}

void CDefinitionEditorDialog::MarkChangedByUser()
{
    if (!m_bFilling)
        m_bChanged = TRUE;
}

void CDefinitionEditorDialog::MarkChanged()
{
    m_bChanged = TRUE;
    UpdateControls();
}

void CDefinitionEditorDialog::FillDefinitionList()
{
    CMorvexUCGrid& list = DefinitionList();
    if (list.GetSafeHwnd() == nullptr)
        return;
    const BOOL bWasFilling = m_bFilling;
    // Appending and selecting rows raises notices that must not count as edits. The former value
    // is put back before the closing UpdateControls, since an editor may skip that update while
    // the flag is up, as the graph editor does.
    m_bFilling = TRUE;
    long nRequestedRow = -1;
    {
        CWaitCursor wait;
        CUGPaintGuard guard(list, true);
        ClearSelectedDefinition();
        for (int i = 0; i < DefinitionCount(); ++i) {
            const long nRow = list.AppendEmptyRow();
            // A negative row means that the grid could not append; the rows added so far stay.
            if (nRow < 0)
                break;
            list.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            // SetDefinitionRow answers the definition's ID, so filling the row and finding the
            // requested one take a single pass.
            if (SetDefinitionRow(i, nRow) == m_nRequestedId)
                nRequestedRow = nRow;
        }
    }
    if (defeditor::GoToRequestedRow(list, nRequestedRow))
        ShowSelectedDefinition();
    m_bFilling = bWasFilling;
    UpdateControls();
}

BOOL CDefinitionEditorDialog::DeleteEditedDefinition()
{
    if (AskQuestionById(m_controls.nDeleteQuestion, FALSE, FALSE, this, FALSE) != IDOK)
        return FALSE;
    RemoveEditedDefinition();
    // The deleted ID must not be looked for when the list is filled next.
    m_nRequestedId = -1;
    FillDefinitionList();
    MarkChanged();
    return TRUE;
}

BOOL CDefinitionEditorDialog::DeleteAllDefinitions()
{
    if (AskQuestionById(m_controls.nDeleteAllQuestion, FALSE, FALSE, this, FALSE) != IDOK)
        return FALSE;
    RemoveAllDefinitions();
    m_nRequestedId = -1;
    FillDefinitionList();
    MarkChanged();
    return TRUE;
}

void CDefinitionEditorDialog::OnAdd() { AddDefinition(); }

void CDefinitionEditorDialog::OnDelete() { DeleteEditedDefinition(); }

void CDefinitionEditorDialog::OnDeleteAll() { DeleteAllDefinitions(); }

void CDefinitionEditorDialog::OnChangeName() { OnChangeText(FALSE); }

void CDefinitionEditorDialog::OnChangeComment() { OnChangeText(TRUE); }

void CDefinitionEditorDialog::OnChangeText(BOOL bComment)
{
    // Setting an edit's text from code raises the same notice; without this check, showing another
    // definition would mark the file as changed.
    if (m_bFilling)
        return;
    // The pointer leads into the definition itself, so nothing has to be collected when the user
    // moves to another row.
    CString* pText = EditedText(bComment);
    if (pText == nullptr)
        return;
    UpdateData(TRUE);
    *pText = bComment ? m_strComment : m_strName;
    defeditor::SetCurrentRowText(DefinitionList(), bComment ? m_controls.nCommentColumn : m_controls.nNameColumn,
                                 *pText);
    MarkChanged();
}

void CDefinitionEditorDialog::UpdateSharedControls(BOOL bEdited, BOOL bComplete, BOOL bSingle)
{
    CMorvexUCGrid& list = DefinitionList();
    // OK needs a change, and a complete definition if one is being edited. With nothing edited the
    // change alone is enough, so a list emptied by deletions can still be saved.
    defeditor::EnableItem(*this, IDOK, m_bChanged && (!bEdited || bComplete));
    // An incomplete definition locks the list, so the user cannot leave it.
    defeditor::SetGridEnabled(list, bEdited ? bComplete : list.GetNumberRows() > 0);
    defeditor::EnableItem(*this, m_controls.nName, bSingle);
    defeditor::EnableItem(*this, m_controls.nComment, bSingle);
    defeditor::EnableItem(*this, m_controls.nAdd, !bEdited || bComplete);
    defeditor::EnableItem(*this, m_controls.nDeleteAll, list.GetNumberRows() > 0);
    m_nSelectedRow = list.m_selCount == 1 ? list.GetCurrentRow() : -1;
}

void CDefinitionEditorDialog::OnOK()
{
    UpdateData(TRUE);
    // A failed save keeps the editor open with every edit.
    if (!SaveDefinitions())
        return;
    // Takes the selected row while the grid still exists, for callers that ask after the dialog
    // has closed.
    UpdateControls();
    CMorvexDialog::OnOK();
}
