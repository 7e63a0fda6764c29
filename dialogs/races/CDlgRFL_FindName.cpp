/*
 * Lists the races by the first letter of their name, or all of them on the first tab. Opening the
 * page builds the letter strip, sets the order by name and fills the grid; each tab change fills
 * it again. Refill reads the letter from the strip itself, so the strip needs its tabs and its
 * selection first.
 */
#include "dialogs/races/CDlgRFL_FindName.h"

#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/dao/COleVariant.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CDlgRFL_FindName, CRFL_FindSubDlg)

BEGIN_MESSAGE_MAP(CDlgRFL_FindName, CRFL_FindSubDlg)
    ON_NOTIFY(TCN_SELCHANGE, IDC_RFL_FINDN_LETTERS, &CDlgRFL_FindName::OnSelchangeLetters)
END_MESSAGE_MAP()

CDlgRFL_FindName::CDlgRFL_FindName(CDlgRFL_Find* pOwner) : CRFL_FindSubDlg(IDD_RFL_FIND_NAME, pOwner) {}

void CDlgRFL_FindName::DoDataExchange(CDataExchange* pDX)
{
    CRFL_FindSubDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RFL_FINDN_LETTERS, m_letters);
}

BOOL CDlgRFL_FindName::OnInitDialog()
{
    CRFL_FindSubDlg::OnInitDialog();
    // The strip lies under the grid and must not take its clicks.
    m_letters.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_grid.AttachToDialog(this, IDC_RFL_FIND_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_letters.InsertItem(0, GetResourceString(IDS_ALL));
    for (int i = 1; i <= 26; ++i) {
        // The tab index gives the letter: 1 is A, 26 is Z.
        const char letter[2] = {static_cast<char>('A' + i - 1), '\0'};
        m_letters.InsertItem(i, letter);
    }
    m_letters.SetCurSel(0);
    m_nSortColumn = 0;
    m_strSortField = "Name";
    m_bDescending = FALSE;
    // SetCurSel sends no notification, so the first fill is started here.
    Refill();
    return TRUE;
}

void CDlgRFL_FindName::OnSelchangeLetters(NMHDR*, LRESULT* pResult)
{
    Refill();
    *pResult = 0;
}

void CDlgRFL_FindName::Refill()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    if (CWnd* pText = GetDlgItem(IDC_RFL_FIND_NO_RECORDS))
        pText->ShowWindow(SW_HIDE);
    void* pKept = nullptr;
    // The row is remembered by its data, because its number may differ after the query. With
    // several rows selected none is kept.
    const std::vector<long> selected = SelectedRows();
    if (selected.size() == 1)
        pKept = m_grid.GetRowData(selected.front());
    const int nLetter = m_letters.GetCurSel();
    // Covers the "All" tab, 0, and also -1, when no tab is selected.
    if (nLetter <= 0) {
        Query("", {});
    } else {
        const char upper[2] = {static_cast<char>('A' + nLetter - 1), '\0'};
        Query(" WHERE LEFT(Name, 1) = ?1", {COleVariant(upper)});
    }
    // If no new row carries the remembered data, nRow is -1 and no row is made current here.
    if (const long nRow = pKept != nullptr ? m_grid.FindRowByData(pKept) : -1; nRow >= 0) {
        m_grid.GotoRow(nRow, FALSE, -1);
        UpdateGridState(FALSE);
    }
}
