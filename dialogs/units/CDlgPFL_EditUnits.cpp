/*
 * Edits the list of unit names and factors of one component. The two arrays hold the working copy,
 * index by index in step with the grid's rows, and the two edits show the current row. Typing goes
 * straight into the grid and the arrays, while adding and deleting change the arrays first and
 * then rebuild the grid. UpdateControls locks everything but the factor edit and Cancel while the
 * selected row's factor is unusable. The component's row in the database is written only in OnOK.
 */
#include "dialogs/units/CDlgPFL_EditUnits.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsSet.h"
#include "model/DecimalSeparator.h"
#include "model/MaskedInput.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/CException.h"
#include "platform/base/Locale.h"
#include "platform/base/UiServices.h"

#include <algorithm>
#include <cmath>

namespace {

CString FactorText(double dFactor)
{
    return AfxFormatDouble(dFactor, 6, GetActiveDecimalSeparator());
}

// A factor that a value can be multiplied and divided by: a number, not 0.
BOOL IsUsableFactor(const CString& text)
{
    double dValue = 0.0;
    return ParseTypedDouble(text, &dValue) && std::isfinite(dValue) && dValue != 0.0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_EditUnits, CMorvexDialog)
    ON_EN_CHANGE(IDC_PFL_EU_NAME, &CDlgPFL_EditUnits::OnNameChanged)
    ON_EN_CHANGE(IDC_PFL_EU_FACTOR, &CDlgPFL_EditUnits::OnFactorChanged)
    ON_BN_CLICKED(IDC_PFL_EU_ADD, &CDlgPFL_EditUnits::OnAdd)
    ON_BN_CLICKED(IDC_PFL_EU_DELETE, &CDlgPFL_EditUnits::OnDelete)
    ON_BN_CLICKED(IDC_PFL_EU_DELETE_ALL, &CDlgPFL_EditUnits::OnDeleteAll)
END_MESSAGE_MAP()

CDlgPFL_EditUnits::CDlgPFL_EditUnits(int nComponentId, CWnd* pParent)
    : CMorvexDialog(IDD, pParent), m_nComponentId(nComponentId)
{
    SetCentredOverOwner();
}

void CDlgPFL_EditUnits::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_EU_NAME, m_editName);
    DDX_Control(pDX, IDC_PFL_EU_FACTOR, m_editFactor);
}

BOOL CDlgPFL_EditUnits::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_PFL_EU_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    // The headings count the units from 0, not the grid's rows from 1.
    std::fill(std::begin(m_grid.m_rowNumbers), std::end(m_grid.m_rowNumbers), FALSE);
    // Without a component or an open table the dialog starts with an empty list; OnOK tests the
    // same two conditions.
    if (g_pMPA_CompsSet != nullptr && m_nComponentId >= 0) {
        try {
            g_pMPA_CompsSet->GetComponentUnits(m_nComponentId, m_names, m_factors);
        } catch (CException* e) {
            e->ReportError(MB_OK);
            e->Delete();
        }
    }
    // The rows are counted by the names, and FillGrid reads a factor for each, so both arrays must
    // have the same length even after a failed read.
    m_factors.SetSize(m_names.GetSize());
    FillGrid();
    UpdateControls();
    return TRUE;
}

void CDlgPFL_EditUnits::FillGrid()
{
    {
        // The inner block ends the guard's life before RedrawGrid is called.
        CUGPaintGuard guard(m_grid, true);
        m_grid.RemoveAllRows();
        for (INT_PTR i = 0; i < m_names.GetSize(); ++i) {
            const int nRow = m_grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            CString strHeading;
            strHeading.Format("%d", nRow);
            // Column -1 is the row's heading.
            m_grid.QuickSetText(-1, nRow, strHeading);
            m_grid.QuickSetText(ColName, nRow, m_names[i]);
            m_grid.QuickSetText(ColFactor, nRow, FactorText(m_factors[i]));
        }
    }
    m_grid.RedrawGrid();
}

int CDlgPFL_EditUnits::CurrentRow() const
{
    const long nRow = m_grid.GetCurrentRow();
    // The grid's current row may lie outside the list, for instance when it is empty. -1 then
    // tells the callers that there is no unit to show, change or delete.
    return nRow >= 0 && nRow < m_names.GetSize() ? static_cast<int>(nRow) : -1;
}

void CDlgPFL_EditUnits::SetEditText(CMyEdit& edit, const CString& text)
{
    // SetWindowText sends EN_CHANGE before it returns. Without the flag, OnFactorChanged would
    // parse the formatted text and replace the stored factor with its rounded form. The earlier
    // value is restored rather than FALSE, so that nested calls stay guarded.
    const BOOL bWasSetting = m_bSettingText;
    m_bSettingText = TRUE;
    edit.SetWindowText(text);
    m_bSettingText = bWasSetting;
}

void CDlgPFL_EditUnits::ShowSelectedUnit()
{
    const int nRow = CurrentRow();
    if (nRow < 0)
        return;
    // Texts come from the grid, not the arrays, so a factor typed earlier appears as it was typed.
    SetEditText(m_editName, m_grid.QuickGetText(ColName, nRow));
    SetEditText(m_editFactor, m_grid.QuickGetText(ColFactor, nRow));
    m_editName.SetFocus();
    UpdateControls();
}

void CDlgPFL_EditUnits::MakeRowCurrent(int nRow)
{
    // Old selections go first, because UpdateControls checks the factor only when exactly one row
    // is selected.
    m_grid.ClearSelections();
    m_grid.GotoRow(nRow, FALSE, -1);
    m_grid.SelectWholeRow(nRow);
    ShowSelectedUnit();
}

void CDlgPFL_EditUnits::UpdateControls()
{
    // Does nothing until both the dialog and its grid have windows.
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    m_grid.CountSelectedRows();
    // With no row or several rows selected there is no factor to check, and everything stays
    // usable.
    BOOL bUsable = TRUE;
    if (m_grid.m_selCount == 1 && CurrentRow() >= 0) {
        CString text;
        m_editFactor.GetWindowText(text);
        // The check takes '.' and ',' alike, so the shown text of an
        // unchanged row passes under either separator.
        bUsable = CheckFloatText(text, TRUE, TRUE, TRUE, NAN, NAN);
        // A factor of 0, or none, would later be divided by. An emptied
        // edit is being retyped: it locks without the warning.
        if (bUsable && text.Trim().IsEmpty()) {
            bUsable = FALSE;
        } else if (bUsable && !IsUsableFactor(text)) {
            AfxGetUiServices().MessageBox("Value not correct!", "Format test", MB_OK | MB_ICONWARNING);
            bUsable = FALSE;
        }
    }
    // Locking the grid keeps the user on the row whose factor is unusable, and locking OK keeps
    // that factor out of the database. The factor edit is not in the list below, so it can still
    // be corrected.
    m_grid.SetDisabled(!bUsable);
    m_grid.EnableWindow(bUsable);
    for (UINT nId : {UINT{IDC_PFL_EU_NAME}, UINT{IDC_PFL_EU_ADD}, UINT{IDC_PFL_EU_DELETE},
                     UINT{IDC_PFL_EU_DELETE_ALL}, UINT{IDOK}})
        GetDlgItem(nId)->EnableWindow(bUsable);
}

void CDlgPFL_EditUnits::OnNameChanged()
{
    const int nRow = CurrentRow();
    if (m_bSettingText || nRow < 0)
        return;
    CString text;
    m_editName.GetWindowText(text);
    m_editName.SaveSelection();
    m_grid.QuickSetText(ColName, nRow, text);
    m_grid.RedrawGrid();
    // The array follows each keystroke, so OnOK need not read the edits.
    m_names[nRow] = text;
    m_editName.SetFocus();
}

void CDlgPFL_EditUnits::OnFactorChanged()
{
    const int nRow = CurrentRow();
    if (m_bSettingText || nRow < 0)
        return;
    CString text;
    m_editFactor.GetWindowText(text);
    m_editFactor.SaveSelection();
    // The grid receives the text as typed, before FixDecimalSeparator changes it for parsing.
    m_grid.QuickSetText(ColFactor, nRow, text);
    m_grid.RedrawGrid();
    // The number as typed, in either separator; what is no number stays
    // refused by the controls' check below.
    double dValue = 0.0;
    FixDecimalSeparator(text);
    // Text that is no number leaves the last good factor in the array. A typed 0 is stored, but
    // UpdateControls then locks OK until it is replaced.
    if (ParseTypedDouble(text, &dValue))
        m_factors[nRow] = dValue;
    m_editFactor.SetFocus();
    UpdateControls();
}

void CDlgPFL_EditUnits::AddUnit()
{
    // A factor of 1 leaves values unchanged and passes the check in UpdateControls. The grid must
    // be rebuilt before the new last row can be made current.
    m_names.Add("New");
    m_factors.Add(1.0);
    FillGrid();
    MakeRowCurrent(static_cast<int>(m_names.GetSize() - 1));
}

void CDlgPFL_EditUnits::DeleteUnit()
{
    const int nRow = CurrentRow();
    if (nRow < 0 || AskQuestionById(IDS_PFL_EU_ASK_DELETE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    // Both arrays lose the same index, or every later name would stand beside another unit's
    // factor.
    m_names.RemoveAt(nRow);
    m_factors.RemoveAt(nRow);
    FillGrid();
    // Emptied through SetEditText, because another unit may now be on the current row and a plain
    // change would blank its name.
    SetEditText(m_editName, CString());
    SetEditText(m_editFactor, CString());
    UpdateControls();
}

void CDlgPFL_EditUnits::DeleteAllUnits()
{
    if (AskQuestionById(IDS_PFL_EU_ASK_DELETE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    m_names.RemoveAll();
    m_factors.RemoveAll();
    FillGrid();
    SetEditText(m_editName, CString());
    SetEditText(m_editFactor, CString());
    UpdateControls();
}

void CDlgPFL_EditUnits::OnAdd()
{
    AddUnit();
}

void CDlgPFL_EditUnits::OnDelete()
{
    DeleteUnit();
}

void CDlgPFL_EditUnits::OnDeleteAll()
{
    DeleteAllUnits();
}

void CDlgPFL_EditUnits::OnOK()
{
    // With no component or table to write to, the dialog ends as if cancelled.
    if (g_pMPA_CompsSet == nullptr || m_nComponentId < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    try {
        // When the units are not accepted the editor stays open and nothing typed is lost.
        if (!g_pMPA_CompsSet->SetComponentUnits(m_nComponentId, m_names, m_factors))
            return;
    } catch (CException* e) {
        // The editor stays open with the user's units.
        e->ReportError(MB_OK);
        e->Delete();
        return;
    }
    EndDialog(IDOK);
}
