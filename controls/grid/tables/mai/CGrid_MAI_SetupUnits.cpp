/*
 * Runs the units grid: typed limits, a unit list and a separate editor for a component. Mouse and
 * keyboard handlers ask the base grid to start an edit, OnEditStart decides by column whether it
 * may go on, and OnEditFinish accepts or refuses the text. A double click on a name takes another
 * path, through the installed CComponentUnitsEditor, and refills the grid through the page if the
 * units were changed.
 */
#include "controls/grid/tables/mai/CGrid_MAI_SetupUnits.h"

#include "platform/base/UiServices.h"

#include <cstring>
#include <iterator>

namespace {

const CMorvexUCGridColumn kColumns[] = {
    {0, "Name", 35, UG_ALIGNLEFT, 1},
    {1, "Min", 15, UG_ALIGNLEFT, 1},
    {2, "Max", 15, UG_ALIGNLEFT, 1},
    {3, "Unit", 15, UG_ALIGNRIGHT, 1},
    {4, "Display side", -1, UG_ALIGNRIGHT, 1},
};

constexpr size_t kDisplaySideLength = 4;

// One editor for the whole program, not owned here: Set only swaps the pointer, and whoever
// installs an editor must remove it before destroying it.
CComponentUnitsEditor* g_unitsEditor = nullptr;

}  // namespace

CComponentUnitsEditor* CComponentUnitsEditor::Get()
{
    return g_unitsEditor;
}

CComponentUnitsEditor* CComponentUnitsEditor::Set(CComponentUnitsEditor* editor)
{
    CComponentUnitsEditor* previous = g_unitsEditor;
    g_unitsEditor = editor;
    // Lets a caller put the former editor back later.
    return previous;
}

IMPLEMENT_DYNAMIC(CGrid_MAI_SetupUnits, CMorvexUCGrid)

BOOL CGrid_MAI_SetupUnits::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Goes through the virtual setter, so a derived grid can react to its page being set, also
    // when the cast gives null.
    SetUnitsPage(dynamic_cast<CDlgMAI_SetupUnitsGridOwner*>(owner));
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_SetupUnits::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, FALSE);
}

void CGrid_MAI_SetupUnits::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(0);
    SetSH_Width(0);
}

void CGrid_MAI_SetupUnits::OnTH_DClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_DClicked(col, row, rect, point, processed);
    StartEdit(col, row, 0);
}

void CGrid_MAI_SetupUnits::OnSH_DClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnSH_DClicked(col, row, rect, point, processed);
    StartEdit(col, row, 0);
}

void CGrid_MAI_SetupUnits::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    if (col != kNameCol) {
        StartEdit();
        return;
    }
    CComponentUnitsEditor* editor = CComponentUnitsEditor::Get();
    if (editor == nullptr)
        return;
    // The row's item is passed on as it is, null included. Any result other than IDOK leaves the
    // grid as it was.
    if (editor->EditUnits(GetRowData(row)) == IDOK && m_page != nullptr)
        m_page->FillGrid();
}

void CGrid_MAI_SetupUnits::OnCharDown(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnCharDown(vcKey, processed);
    // A key the base grid has not handled starts an edit with that key, so typing over a limit
    // works without a double click.
    if (!processed && vcKey != nullptr)
        StartEdit(static_cast<int>(*vcKey));
}

int CGrid_MAI_SetupUnits::OnEditStart(int col, long, CWnd**)
{
    // Only "Min" and "Max" open for typing. For other columns the edit is cancelled and refused,
    // whichever handler asked for it.
    if (col == kMinCol || col == kMaxCol)
        return TRUE;
    EditCancel();
    return FALSE;
}

int CGrid_MAI_SetupUnits::OnEditFinish(int col, long, CWnd*, LPCTSTR string, BOOL cancelFlag)
{
    // Cleared at the start, so the flag tells only of the latest edit. On "Display side", "abcd"
    // passes, "abc" or a null text is refused, and a cancelled edit is let through.
    m_editRefused = FALSE;
    // The display side takes exactly four characters. OnEditStart keeps the
    // column shut, so this stays for the day it opens.
    if (col == kDisplaySideCol && !cancelFlag && (string == nullptr || std::strlen(string) != kDisplaySideLength)) {
        AfxGetUiServices().MessageBox(CString("Enter 4 Characters Only"), CString(), MB_OK);
        m_editRefused = TRUE;
        return FALSE;
    }
    return TRUE;
}

void CGrid_MAI_SetupUnits::OnDropListSelected(int col, long row, CString text)
{
    CMorvexUCGrid::OnDropListSelected(col, row, text);
    if (col == kUnitCol && m_page != nullptr)
        m_page->ApplyUnitChange(kUnitCol, row);
}
