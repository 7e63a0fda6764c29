/*
 * Edits the value and comment of each parameter through edit boxes that work on the grid's current
 * row. ShowCurrentParameter copies the row into the boxes, and the change handlers copy typed text
 * back into the grid and mark the row in m_changed. The grid holds the working copy, and
 * SaveParameters sends only the marked rows to the database. m_changed must keep one entry per
 * grid row in the same order, because the row number indexes both. m_bFilling tells text set by
 * the dialog from text typed by the user.
 */
#include "dialogs/modules/CDlgPFL_EditPAMsParameters.h"

#include "db/CMOTable.h"
#include "db/CMPA_PAMsParametersSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/modules/ModuleEditorSupport.h"
#include "model/MaskedInput.h"
#include "model/OutputFormats.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL.h"

#include <cmath>

namespace {

// The typed number with '.' as its mark, blanks dropped.
CString StoredNumberText(CString strText)
{
    // Only blanks at the ends are removed. " 1,5 " becomes "1.5".
    strText.Trim();
    strText.Replace(',', '.');
    return strText;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_EditPAMsParameters, CMorvexDialog)
    ON_EN_CHANGE(IDC_PFL_EV_VALUE, &CDlgPFL_EditPAMsParameters::OnValueChanged)
    ON_EN_CHANGE(IDC_PFL_EV_COMMENT, &CDlgPFL_EditPAMsParameters::OnCommentChanged)
END_MESSAGE_MAP()

CDlgPFL_EditPAMsParameters::CDlgPFL_EditPAMsParameters(CMOPFL* pFile, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pFile(pFile)
{
    SetCentredOverOwner();
}

void CDlgPFL_EditPAMsParameters::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_EV_VALUE, m_editValue);
    DDX_Control(pDX, IDC_PFL_EV_COMMENT, m_editComment);
    DDX_Control(pDX, IDC_PFL_EV_DESCRIPTION, m_editDescription);
}

BOOL CDlgPFL_EditPAMsParameters::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_PFL_EV_GRID, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    CString strTitle;
    strTitle.Format("Edit analysis modules parameters [Device: %s]", moduleeditor::SubDeviceName(m_pFile).GetString());
    SetWindowText(strTitle);
    FillParameters();
    // Nothing has been typed yet, so the value counts as valid; OK still depends on m_bModified.
    EnableForText(TRUE);
    return TRUE;
}

void CDlgPFL_EditPAMsParameters::FillParameters()
{
    CMPA_PAMsParametersSet* pSet = g_pMPA_PAMsParametersSet;
    {
        CUGPaintGuard guard(m_grid, true);
        m_grid.RemoveAllRows();
        // The flags are emptied together with the rows and grow by one per appended row below,
        // which keeps both the same length.
        m_changed.clear();
        const int nRows = pSet != nullptr && m_pFile != nullptr
                              ? pSet->OpenSql("SELECT * FROM [PAMSPARAMETERS] WHERE SubDeviceType = ?1 ORDER BY Sort",
                                              {COleVariant(m_pFile->GetSubDeviceType())})
                              : 0;
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            const long nRow = m_grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            m_grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_grid.QuickSetText(ColName, nRow, pSet->m_Name);
            m_grid.QuickSetText(ColValue, nRow, DoubleToStr(pSet->m_Value, 0, 2));
            m_grid.QuickSetText(ColDescription, nRow, pSet->m_Description);
            m_grid.QuickSetText(ColComment, nRow, pSet->m_Comment);
            m_grid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(pSet->m_ID)));
            m_changed.push_back(false);
        }
        m_grid.ClearSelection(FALSE);
    }
    m_grid.RedrawGrid();
}

// Returns a row that is sure to have an entry in m_changed, or -1, for example when the list is
// empty. Callers index m_changed with the result without another check.
long CDlgPFL_EditPAMsParameters::CurrentRow() const
{
    const long nRow = m_grid.GetCurrentRow();
    return nRow >= 0 && nRow < static_cast<long>(m_changed.size()) ? nRow : -1;
}

// Setting the text of an edit control sends EN_CHANGE before SetWindowText returns. The flag makes
// the change handlers ignore it; otherwise merely showing a row would mark it as changed. The
// earlier flag value is put back rather than FALSE, so a nested call does not end the outer one's
// protection.
void CDlgPFL_EditPAMsParameters::SetEditText(CMyEdit& edit, const CString& strText)
{
    const BOOL bWasFilling = m_bFilling;
    m_bFilling = TRUE;
    edit.SetWindowText(strText);
    m_bFilling = bWasFilling;
}

// An invalid value disables the grid, the other two boxes and OK, so the user has to correct it
// before going to another row or saving. The value box itself depends only on a single selected
// row and stays open for the correction.
void CDlgPFL_EditPAMsParameters::EnableForText(BOOL bValueValid)
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    m_grid.CountSelectedRows();
    const BOOL bOne = m_grid.m_selCount == 1 && CurrentRow() >= 0;
    defeditor::SetGridEnabled(m_grid, bValueValid);
    m_editValue.EnableWindow(bOne);
    m_editComment.EnableWindow(bOne && bValueValid);
    m_editDescription.EnableWindow(bOne && bValueValid);
    defeditor::EnableItem(*this, IDOK, bValueValid && m_bModified);
}

void CDlgPFL_EditPAMsParameters::ShowCurrentParameter()
{
    const long nRow = CurrentRow();
    // Without a current row the boxes keep their texts.
    if (nRow < 0)
        return;
    SetEditText(m_editValue, m_grid.QuickGetText(ColValue, nRow));
    SetEditText(m_editComment, m_grid.QuickGetText(ColComment, nRow));
    SetEditText(m_editDescription, m_grid.QuickGetText(ColDescription, nRow));
    EnableForText(TRUE);
    // OnValueChanged saves a selection while the user types. It is dropped here because the box
    // now holds the text of the row just shown.
    m_editValue.ClearSavedSelection();
    m_editValue.SetFocus();
}

void CDlgPFL_EditPAMsParameters::OnValueChanged()
{
    const long nRow = CurrentRow();
    // Stops for text set through SetEditText and when there is no row to write to.
    if (m_bFilling || nRow < 0)
        return;
    // Saved before EnableForText changes the controls and SetFocus returns the focus to the box.
    m_editValue.SaveSelection();
    CString strText;
    m_editValue.GetWindowText(strText);
    const BOOL bValid = CheckFloatText(strText, TRUE, FALSE, FALSE, NAN, NAN);
    // Text that fails the check stays in the box only. If "12" passed and the next text fails, the
    // grid keeps "12" and the row stays marked from the earlier change.
    if (bValid) {
        m_grid.QuickSetText(ColValue, nRow, strText);
        m_grid.RedrawGrid();
        m_changed[static_cast<size_t>(nRow)] = true;
        m_bModified = TRUE;
    }
    EnableForText(bValid);
    m_editValue.SetFocus();
}

// A comment may hold any text, so there is no check. TRUE can be passed to EnableForText because
// the comment box is enabled only while the value is valid.
void CDlgPFL_EditPAMsParameters::OnCommentChanged()
{
    const long nRow = CurrentRow();
    if (m_bFilling || nRow < 0)
        return;
    m_editComment.SaveSelection();
    CString strText;
    m_editComment.GetWindowText(strText);
    m_grid.QuickSetText(ColComment, nRow, strText);
    m_grid.RedrawGrid();
    m_changed[static_cast<size_t>(nRow)] = true;
    m_bModified = TRUE;
    EnableForText(TRUE);
    m_editComment.SetFocus();
}

// Returns FALSE at once when there is no record set. The flags are left set after writing: a
// successful save closes the dialog, and after a failed one the same rows must be written again.
BOOL CDlgPFL_EditPAMsParameters::SaveParameters()
{
    CMPA_PAMsParametersSet* pSet = g_pMPA_PAMsParametersSet;
    if (pSet == nullptr)
        return FALSE;
    CWaitCursor wait;
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool&) {
        for (long nRow = 0; nRow < static_cast<long>(m_changed.size()); ++nRow) {
            // The shown value has two decimals: an untouched row keeps
            // the stored number the computations read.
            if (!m_changed[static_cast<size_t>(nRow)])
                continue;
            const auto nId = static_cast<LONG>(reinterpret_cast<INT_PTR>(m_grid.GetRowData(nRow)));
            // A row that cannot be found (shown by the set) is passed over.
            if (pSet->OpenSql("SELECT * FROM [PAMSPARAMETERS] WHERE ID = ?1", {COleVariant(nId)}) < 1)
                continue;
            moduleeditor::UpdateCurrentRow(*pSet, [&] {
                // The grid text is written as typed, apart from blanks at the ends and the decimal
                // mark: "1,25" is stored as "1.25", with no detour through a double.
                pSet->SetFieldIfExists("Value", StoredNumberText(m_grid.QuickGetText(ColValue, nRow)), FALSE);
                pSet->SetFieldIfExists("Comment", m_grid.QuickGetText(ColComment, nRow), FALSE);
            });
        }
    });
}

void CDlgPFL_EditPAMsParameters::OnOK()
{
    // After a failed save the dialog stays open with the user's entries still in the grid.
    if (!SaveParameters())
        return;
    CMorvexDialog::OnOK();
}
