/*
 * Lists the signals a derived page accepts and ties the page's current signal to the grid's
 * current row. FillList adds the rows with the static helpers of CPanelListPage and ends in
 * SelectCurrentRow, which stores a changed signal and then broadcasts it. While m_bFilling is set,
 * SelectCurrentRow returns at once, so row changes during a fill select nothing.
 */
#include "dialogs/panels/CPanelSignalListPage.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/panels/CPanelListPage.h"
#include "model/BroadcastUpdate.h"
#include "model/MorvexHelpers.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"
#include "session/CMOPFL_Signals.h"
#include "views/documents/CPFL_View.h"

IMPLEMENT_DYNAMIC(CPanelSignalListPage, CRollupCtrlDlg)

CPanelSignalListPage::CPanelSignalListPage(UINT nIDTemplate) : CRollupCtrlDlg(nIDTemplate)
{
}

void CPanelSignalListPage::SetContext(CObject* pContext, CObject* pView)
{
    m_pContext = pContext;
    m_pView = dynamic_cast<CPFL_View*>(pView);
}

BOOL CPanelSignalListPage::OnInitDialog()
{
    CRollupCtrlDlg::OnInitDialog();
    List().AttachToDialog(this, IDC_PFL_PULT_LIST, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    return TRUE;
}

void CPanelSignalListPage::LayoutPage(int nLeft, int nTop, int nRight, int nBottom)
{
    CPanelListPage::LayOutList(List(), nLeft, nTop, nRight, nBottom);
}

void CPanelSignalListPage::FillList()
{
    CMorvexUCGrid& list = List();
    if (list.GetSafeHwnd() == nullptr || m_pView == nullptr)
        return;
    CWaitCursor wait;
    const long nCurrent = list.GetCurrentRow();
    // Kept as an address for comparison only and not dereferenced, so a signal that has gone since
    // the last fill merely finds no match and row 0 becomes current.
    const void* pRemembered = nCurrent >= 0 && nCurrent < list.GetNumberRows() ? list.GetRowData(nCurrent) : nullptr;
    long nRememberedRow = -1;
    m_bFilling = TRUE;
    {
        CUGPaintGuard guard(list, true);
        for (CMOPFL_Signal* pSignal : Signals()) {
            if (pSignal == nullptr || !IsListed(*pSignal))
                continue;
            CString strCaption;
            pSignal->FormatCaption(strCaption, TRUE, FALSE, TRUE);
            const long nRow = CPanelListPage::AppendColoredRow(
                list, pSignal->GetColorInWindow(m_pView->GetDocumentKind(), 0), strCaption, pSignal);
            if (nRow < 0)
                break;
            if (pSignal == pRemembered)
                nRememberedRow = nRow;
        }
        list.ClearSelection(FALSE);
    }
    // Must be cleared before the two calls below, as SelectCurrentRow would otherwise return
    // without choosing a signal.
    m_bFilling = FALSE;
    CPanelListPage::GotoRememberedRow(list, nRememberedRow);
    SelectCurrentRow();
}

void CPanelSignalListPage::SelectCurrentRow()
{
    CMorvexUCGrid& list = List();
    if (m_bFilling || list.GetSafeHwnd() == nullptr)
        return;
    if (list.GetNumberRows() == 0) {
        // An emptied list takes the signal from the page without a broadcast.
        SetCurrentSignal(nullptr);
        return;
    }
    const long nRow = list.GetCurrentRow();
    auto* pSignal = nRow >= 0 ? static_cast<CMOPFL_Signal*>(list.GetRowData(nRow)) : nullptr;
    // A refill that lands on the same signal ends here, which spares the views a needless update.
    if (pSignal == nullptr || pSignal == CurrentSignal())
        return;
    CWaitCursor wait;
    // Stored before the broadcast, so that receivers asking the page already get the new signal.
    SetCurrentSignal(pSignal);
    BroadcastUpdate(FALSE, -1, -1, SelectedCode());
}
