/*
 * Shows the analysed key-table rows of the file's sub-device type in a grid and turns the grid
 * order into their Sort numbers. The move handlers change only the grid and m_bModified, so the
 * grid is the working copy until OnOK calls SaveOrder. Each row carries its record ID as row data,
 * and SaveOrder relies on that ID staying with its row through the moves. ResetOrder takes another
 * path: it writes to the database at once and fills the grid again, so a later Cancel does not
 * undo it. Loading, resetting and saving share one global record set, and each of them opens its
 * own query on it.
 */
#include "dialogs/modules/CDlgPFL_EditPAMsOrder.h"

#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/modules/ModuleEditorSupport.h"
#include "model/OutputFormats.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL.h"

BEGIN_MESSAGE_MAP(CDlgPFL_EditPAMsOrder, CMorvexDialog)
    ON_BN_CLICKED(IDC_PFL_EO_TOP, &CDlgPFL_EditPAMsOrder::OnTop)
    ON_BN_CLICKED(IDC_PFL_EO_UP, &CDlgPFL_EditPAMsOrder::OnUp)
    ON_BN_CLICKED(IDC_PFL_EO_DOWN, &CDlgPFL_EditPAMsOrder::OnDown)
    ON_BN_CLICKED(IDC_PFL_EO_BOTTOM, &CDlgPFL_EditPAMsOrder::OnBottom)
    ON_BN_CLICKED(IDC_PFL_EO_DEFAULT, &CDlgPFL_EditPAMsOrder::OnDefault)
END_MESSAGE_MAP()

CDlgPFL_EditPAMsOrder::CDlgPFL_EditPAMsOrder(CMOPFL* pFile, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pFile(pFile)
{
    SetCentredOverOwner();
}

BOOL CDlgPFL_EditPAMsOrder::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_PFL_EO_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    // The two arrays run in parallel: pictures[i] belongs to buttons[i]. The button only borrows
    // the bitmap handle, so the bitmaps are members that live as long as the dialog.
    const UINT buttons[] = {IDC_PFL_EO_UP, IDC_PFL_EO_TOP, IDC_PFL_EO_DOWN, IDC_PFL_EO_BOTTOM};
    const UINT pictures[] = {IDB_CHEVRON_UP, IDB_DOUBLE_CHEVRON_UP, IDB_CHEVRON_DOWN, IDB_DOUBLE_CHEVRON_DOWN};
    for (int i = 0; i < 4; ++i)
        if (m_pictures[i].LoadBitmap(pictures[i]))
            SendDlgItemMessage(buttons[i], BM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(m_pictures[i].GetSafeHandle()));
    CString strTitle;
    strTitle.Format("Edit analysis modules order [Device: %s]", moduleeditor::SubDeviceName(m_pFile).GetString());
    SetWindowText(strTitle);
    FillOrderList();
    UpdateControls();
    return TRUE;
}

void CDlgPFL_EditPAMsOrder::FillOrderList()
{
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    {
        CUGPaintGuard guard(m_grid, true);
        m_grid.RemoveAllRows();
        // Without a record set or file the count is 0 and the list stays empty; a negative count
        // from a failed query skips the loop in the same way.
        const int nRows = pSet != nullptr && m_pFile != nullptr
                              ? pSet->OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SubDeviceType = ?1 ORDER BY Sort",
                                              {COleVariant(m_pFile->GetSubDeviceType())})
                              : 0;
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            // i counts records and nRow counts listed rows, so a skipped record leaves no gap in
            // the row numbers.
            if (!pSet->m_Analyse)
                continue;
            const long nRow = m_grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            m_grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_grid.QuickSetText(0, nRow, defeditor::ModuleText(pSet->m_Name, pSet->m_Unit));
            m_grid.QuickSetText(1, nRow, defeditor::ModuleText(pSet->m_ShortName, pSet->m_Unit));
            // The ID travels in the pointer-sized row data; SaveOrder casts it back by the same
            // steps in reverse.
            m_grid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(pSet->m_ID)));
        }
        m_grid.ClearSelection(FALSE);
    }
    m_grid.RedrawGrid();
}

// Clears the selection a second time after GotoRow, so that a row selected by that jump does not
// join the moved ones.
void CDlgPFL_EditPAMsOrder::Reselect(const std::vector<long>& rows, long nCurrent)
{
    m_grid.ClearSelection(FALSE);
    m_grid.GotoRow(nCurrent, FALSE, -1);
    m_grid.ClearSelection(FALSE);
    for (long nRow : rows)
        m_grid.SelectWholeRow(nRow);
    m_grid.CountSelectedRows();
}

// Works from the top selected row down, which needs the rows in ascending order: a move up shifts
// only rows above the old place, so the indices still to come stay right. With rows 2 and 5
// selected, bAll sends them to 0 and 1, keeping their order among themselves.
void CDlgPFL_EditPAMsOrder::MoveRowsUp(BOOL bAll)
{
    std::vector<long> rows = defeditor::SelectedRows(m_grid, FALSE);
    long nFirstMoved = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const long nTarget = bAll ? static_cast<long>(i) : rows[i] - 1;
        // The i-th selected row can go no higher than i, because i selected rows belong above it.
        // Moving 0, 1 and 3 up by one skips 0 and 1 and takes 3 to 2, so a block at the top is not
        // mixed up. The second test skips a row that is already in its place.
        if (nTarget < static_cast<long>(i) || nTarget >= rows[i])
            continue;
        m_grid.MoveRow(rows[i], nTarget, FALSE);
        rows[i] = nTarget;
        if (nFirstMoved < 0)
            nFirstMoved = nTarget;
    }
    if (nFirstMoved >= 0)
        Reselect(rows, nFirstMoved);
    m_grid.RedrawGrid();
    m_bModified = TRUE;
    UpdateControls();
}

// The mirror of MoveRowsUp: it starts with the lowest selected row, so the indices of those above
// stay right. nTarget is the lowest place the current row may take and rises by one row per
// selected row, also when that row is skipped.
void CDlgPFL_EditPAMsOrder::MoveRowsDown(BOOL bAll)
{
    std::vector<long> rows = defeditor::SelectedRows(m_grid, FALSE);
    long nTarget = m_grid.GetNumberRows() - 1;
    bool bMoved = false;
    for (size_t j = rows.size(); j-- > 0; --nTarget) {
        const long nTo = bAll ? nTarget : rows[j] + 1;
        // In a grid of six rows with 1, 4 and 5 selected, moving down by one skips 5 and 4, whose
        // limits are 5 and 4, and takes 1 to 2. With bAll the same selection ends as 3, 4 and 5.
        if (nTo > nTarget || nTo <= rows[j])
            continue;
        m_grid.MoveRow(rows[j], nTo, FALSE);
        rows[j] = nTo;
        bMoved = true;
    }
    if (bMoved)
        Reselect(rows, bAll ? m_grid.GetNumberRows() - 1 : rows.back());
    m_grid.RedrawGrid();
    m_bModified = TRUE;
    UpdateControls();
}

void CDlgPFL_EditPAMsOrder::UpdateControls()
{
    // Does nothing until both the dialog and its grid have windows.
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    // The count has to be refreshed first, as the buttons below are enabled from m_selCount.
    m_grid.CountSelectedRows();
    for (UINT nId : {UINT{IDC_PFL_EO_TOP}, UINT{IDC_PFL_EO_UP}, UINT{IDC_PFL_EO_DOWN}, UINT{IDC_PFL_EO_BOTTOM}})
        defeditor::EnableItem(*this, static_cast<int>(nId), m_grid.m_selCount > 0);
    defeditor::EnableItem(*this, IDOK, m_bModified);
}

void CDlgPFL_EditPAMsOrder::ResetOrder()
{
    if (AfxGetUiServices().MessageBox("Are You sure that You want to reset to default?", "INFO",
                                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr || m_pFile == nullptr)
        return;
    CWaitCursor wait;
    const CString strSubDeviceType = m_pFile->GetSubDeviceType();
    const BOOL bSaved = defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool& bShown) {
        const int nRows = pSet->OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SubDeviceType = ?1 ORDER BY ID",
                                        {COleVariant(strSubDeviceType)});
        // A negative count is a failed query, unlike 0, which just leaves nothing to number. The
        // throw leaves the lambda before any row is written.
        if (nRows < 0) {
            bShown = true;
            AfxThrowDaoException(0, "SELECT FROM [PAMSTODEVICE]");
        }
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            // Rows with the IDs 12, 15 and 40 get Sort 1, 2 and 3. Rows that the list leaves out
            // are numbered too, since m_Analyse is not tested here.
            moduleeditor::UpdateCurrentRow(*pSet, [&] { pSet->SetFieldIfExists("Sort", IntToStr(i + 1, 10), FALSE); });
        }
    });
    if (!bSaved)
        return;
    // The grid is read again from the database, so moves that were not yet saved are dropped.
    FillOrderList();
    m_bModified = TRUE;
    UpdateControls();
}

BOOL CDlgPFL_EditPAMsOrder::SaveOrder()
{
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet == nullptr)
        return FALSE;
    CWaitCursor wait;
    return defeditor::SaveInTransaction(pSet->m_pDatabase, [&](bool&) {
        for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
            const auto nId = static_cast<LONG>(reinterpret_cast<INT_PTR>(m_grid.GetRowData(nRow)));
            // A row that cannot be found (shown by the set) is passed over:
            // its place must not go to another row.
            if (pSet->OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE ID = ?1", {COleVariant(nId)}) < 1)
                continue;
            // Sort counts from 1 while grid rows count from 0, so the top row gets 1.
            moduleeditor::UpdateCurrentRow(
                *pSet, [&] { pSet->SetFieldIfExists("Sort", IntToStr(static_cast<int>(nRow) + 1, 10), FALSE); });
        }
    });
}

void CDlgPFL_EditPAMsOrder::OnOK()
{
    // A failed save keeps the dialog open with the order still in the grid.
    if (!SaveOrder())
        return;
    CMorvexDialog::OnOK();
}
