/*
 * Keeps a grid of a view's definitions in step with the view's current definition. FillList
 * rebuilds the rows through the derived page's hooks, and SelectFromList hands the current row's
 * definition to the view and then broadcasts the page's code. RunAction runs the modal editor,
 * broadcasts the edit code after OK and only then picks a row. While m_bFilling is set, row
 * changes do not reach the view.
 */
#include "dialogs/panels/CPanelListPage.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/BroadcastUpdate.h"
#include "model/MorvexHelpers.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"
#include "res/resource.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "controls/chart/plotdefs/AMModuleList.h"
#include "views/documents/CPFL_View.h"

IMPLEMENT_DYNAMIC(CPanelListPage, CRollupCtrlDlg)

CPanelListPage::CPanelListPage(UINT nIDTemplate) : CRollupCtrlDlg(nIDTemplate)
{
}

BOOL CPanelListPage::OnInitDialog()
{
    CRollupCtrlDlg::OnInitDialog();
    // One row at a time, the whole row marked.
    List().AttachToDialog(this, IDC_PFL_PULT_LIST, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    return TRUE;
}

void CPanelListPage::SetContext(CObject* pContext, CObject* pView)
{
    m_pContext = pContext;
    // A view of another class becomes null here, after which FillList and SelectFromList return
    // without doing anything.
    m_pView = dynamic_cast<CPFL_View*>(pView);
}

void CPanelListPage::LayoutPage(int nLeft, int nTop, int nRight, int nBottom)
{
    LayOutList(List(), nLeft, nTop, nRight, nBottom);
}

void CPanelListPage::LayOutList(CMorvexUCGrid& list, int nLeft, int nTop, int nRight, int nBottom)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    list.MoveWindow(nLeft, nTop, nRight - nLeft, nBottom - nTop, TRUE);
    list.ShowWindow(SW_SHOW);
    list.RedefineColumns();
    list.RedrawGrid();
}

long CPanelListPage::AppendColoredRow(CMorvexUCGrid& list, COLORREF color, const CString& strCaption, void* pItem)
{
    const long nRow = list.AppendEmptyRow();
    if (nRow < 0)
        return nRow;
    list.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
    list.QuickSetBackColor(-1, nRow, color);
    list.QuickSetTextColor(-1, nRow, IsDarkColor(color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    list.QuickSetText(0, nRow, strCaption);
    list.SetRowData(nRow, pItem);
    return nRow;
}

void CPanelListPage::GotoRememberedRow(CMorvexUCGrid& list, long nRememberedRow)
{
    list.RedrawGrid();
    // A negative remembered row means that nothing was found again, so row 0 becomes current; an
    // empty list gets no current row.
    if (list.GetNumberRows() > 0)
        list.GotoRow(nRememberedRow >= 0 ? nRememberedRow : 0, TRUE, -1);
}

CMOPFL* CPanelListPage::File() const
{
    return m_pView != nullptr ? m_pView->m_pFileObject : nullptr;
}

int CPanelListPage::GetRowCount() const
{
    return List().GetSafeHwnd() != nullptr ? static_cast<int>(List().GetNumberRows()) : 0;
}

int CPanelListPage::GetSelectedCount() const
{
    CMorvexUCGrid& list = List();
    if (list.GetSafeHwnd() == nullptr)
        return 0;
    // The count has to be brought up to date by this call before m_selCount is read.
    list.CountSelectedRows();
    return list.m_selCount;
}

int CPanelListPage::GetSelectedId() const
{
    CMorvexUCGrid& list = List();
    if (list.GetSafeHwnd() == nullptr)
        return -1;
    const long nRow = list.GetCurrentRow();
    // The current row may lie outside the rows or carry no definition; both count as no selection.
    // Otherwise the ID comes from the cell in column 0, where FillList stored it.
    if (nRow < 0 || nRow >= list.GetNumberRows() || list.GetRowData(nRow) == nullptr)
        return -1;
    return static_cast<int>(list.GetCellParam(0, nRow));
}

void CPanelListPage::RunAction(int nMode, Passed passed, AfterEdit after)
{
    // Read before the editor opens, because the broadcast after OK can rebuild the rows. For
    // SelectedIfAny a missing selection simply travels on as -1.
    const int nSelectedId = GetSelectedId();
    if (passed == Passed::Selected && nSelectedId < 0)
        return;
    ::ReleaseCapture();
    int nResultRow = -1;
    // Passed::None sends -1 even when a row is current, so the editor is not tied to that row.
    const INT_PTR nResult = RunEditor(nMode, passed == Passed::None ? -1 : nSelectedId, nResultRow);
    if (nResult == IDOK) {
        // The view reloads its definitions and refills the page.
        BroadcastUpdate(FALSE, -1, -1, EditedCode());
        CMorvexUCGrid& list = List();
        // Counted after the broadcast, since the refill may have changed the number of rows, and
        // the result row must be checked against the new number.
        const long nRows = list.GetSafeHwnd() != nullptr ? list.GetNumberRows() : 0;
        long nRow = -1;
        if (nRows > 0 && after == AfterEdit::ResultRow)
            nRow = nResultRow < 0 || nResultRow >= nRows ? nRows - 1 : nResultRow;
        else if (nRows > 0 && after == AfterEdit::FirstRow)
            nRow = 0;
        if (nRow >= 0) {
            list.GotoRow(nRow, TRUE, -1);
            // GotoRow may already have led to this selection; with FALSE a definition that is
            // already the view's is not broadcast again.
            SelectFromList(FALSE);
        }
    }
    // Focus returns to the page after OK and after cancel alike, provided its window still exists.
    if (GetSafeHwnd() != nullptr)
        SetFocus();
}

void CPanelListPage::FillList()
{
    CMorvexUCGrid& list = List();
    if (list.GetSafeHwnd() == nullptr || m_pView == nullptr)
        return;
    CWaitCursor wait;
    // Remembered as an ID and not as a pointer, because an edit can make the view reload its
    // definitions as new objects. It must be read before the rows are rebuilt.
    const int nRememberedId = GetSelectedId();
    long nRememberedRow = -1;
    // The view's definition, when it has one, is the one the list shows
    // chosen: it may have been chosen on the page itself.
    const void* pCurrent = CurrentDefinition();
    long nCurrentRow = -1;
    // The flag spans the whole life of the paint guard, so row changes caused by the guard's end
    // are held back as well.
    m_bFilling = TRUE;
    {
        CUGPaintGuard guard(list, true);
        for (int i = 0; i < DefinitionCount(); ++i) {
            int nId = -1;
            void* pDefinition = DefinitionAt(i, nId);
            // Skipped definitions take no row, so index and row can differ: if the second of three
            // is not listed, the third stands in row 1.
            if (pDefinition == nullptr || !IsListed(pDefinition))
                continue;
            const long nRow = list.AppendEmptyRow();
            if (nRow < 0)
                break;
            list.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            SetRowTexts(nRow, pDefinition);
            list.SetRowData(nRow, pDefinition);
            // The ID goes in after SetRowTexts has written the row, and GetSelectedId reads it
            // back from this cell.
            list.SetCellNumber(0, nRow, nId);
            if (nId == nRememberedId)
                nRememberedRow = nRow;
            if (pCurrent != nullptr && pDefinition == pCurrent)
                nCurrentRow = nRow;
        }
        list.ClearSelection(FALSE);
    }
    m_bFilling = FALSE;
    if (list.GetNumberRows() == 0) {
        list.RedrawGrid();
        // SelectFromList returns early when there is no row, so the empty case clears the
        // definition and broadcasts here itself.
        SetCurrentDefinition(nullptr);
        BroadcastUpdate(FALSE, -1, -1, SelectedCode());
        return;
    }
    // The view's own definition wins over the remembered ID: with the remembered one in row 3 and
    // the view's in row 1, row 1 becomes current.
    if (nCurrentRow >= 0)
        nRememberedRow = nCurrentRow;
    list.GotoRow(nRememberedRow >= 0 ? nRememberedRow : 0, TRUE, -1);
    list.RedrawGrid();
    // Does nothing when the current row already holds the view's definition; otherwise the view
    // takes over the row's definition, for instance after its former one was deleted.
    SelectFromList(FALSE);
}

void CPanelListPage::SelectFromList(BOOL bForce)
{
    CMorvexUCGrid& list = List();
    if (m_bFilling || m_pView == nullptr || list.GetSafeHwnd() == nullptr)
        return;
    const long nRow = list.GetCurrentRow();
    void* pDefinition = nRow >= 0 && nRow < list.GetNumberRows() ? list.GetRowData(nRow) : nullptr;
    if (pDefinition == nullptr || (!bForce && pDefinition == CurrentDefinition()))
        return;
    CWaitCursor wait;
    // Set before the broadcast, so that receivers asking the view find the new definition, and a
    // nested call without bForce sees it as current and stops.
    SetCurrentDefinition(pDefinition);
    BroadcastUpdate(FALSE, -1, -1, SelectedCode());
}

CString CPanelListPage::ModuleText(const CMOPFL* pFile, const CString& strCode, int nGroup, int nSubGroup)
{
    if (const CMOAnalyseModule* pModule = FindListedAnalyseModule(pFile, strCode, nGroup, nSubGroup))
        return pModule->m_strShortName;
    // Without a file the lookup runs with an empty device type.
    return defeditor::LackingModuleText(pFile != nullptr ? pFile->GetSubDeviceType() : CString(), strCode, nGroup,
                                        nSubGroup);
}

void CPanelListPage::AppendText(CString& strText, const CString& strEntry)
{
    // An empty entry adds no separator either: "A", "" and "B" in turn give "A, B".
    if (strEntry.IsEmpty())
        return;
    if (!strText.IsEmpty())
        strText += ", ";
    strText += strEntry;
}
