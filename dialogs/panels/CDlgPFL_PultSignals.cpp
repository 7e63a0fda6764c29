#include "dialogs/panels/CDlgPFL_PultSignals.h"

#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/BroadcastUpdate.h"
#include "model/MorvexHelpers.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "views/pages/signals/CPFL_View_Signals.h"

IMPLEMENT_DYNCREATE(CDlgPFL_PultSignals, CRollupCtrlDlg)

CDlgPFL_PultSignals::CDlgPFL_PultSignals() : CRollupCtrlDlg(IDD)
{
}

void CDlgPFL_PultSignals::SetContext(CObject* pContext, CObject* pView)
{
    m_pBar = pContext;
    m_pView = dynamic_cast<CPFL_View*>(pView);
}

BOOL CDlgPFL_PultSignals::OnInitDialog()
{
    CRollupCtrlDlg::OnInitDialog();
    m_list.AttachToDialog(this, IDC_PFL_PULT_LIST, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    return TRUE;
}

void CDlgPFL_PultSignals::LayoutPage(int nLeft, int nTop, int nRight, int nBottom)
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.MoveWindow(nLeft, nTop, nRight - nLeft, nBottom - nTop, TRUE);
    m_list.ShowWindow(SW_SHOW);
    m_list.RedefineColumns();
    m_list.RedrawGrid();
}

void CDlgPFL_PultSignals::FillSignalList()
{
    auto* pView = dynamic_cast<CPFL_View_Signals*>(m_pView);
    if (m_list.GetSafeHwnd() == nullptr || pView == nullptr)
        return;
    CWaitCursor wait;
    const long nCurrent = m_list.GetCurrentRow();
    const void* pRemembered = nCurrent >= 0 && nCurrent < m_list.GetNumberRows() ? m_list.GetRowData(nCurrent) : nullptr;
    long nRememberedRow = -1;
    m_bFilling = TRUE;
    {
        CUGPaintGuard guard(m_list, true);
        const CMorvexObj* pSignals = pView->m_pSignalsObject;
        for (int i = 0; pSignals != nullptr && i < pSignals->GetChildCount(); ++i) {
            auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pSignals->ChildAt(i));
            if (pSignal == nullptr || pSignal->GetVisualization() == 0)
                continue;
            const long nRow = m_list.AppendEmptyRow();
            if (nRow < 0)
                break;
            const COLORREF color = pSignal->GetColorInWindow(pView->GetDocumentKind(), 0);
            m_list.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_list.QuickSetBackColor(-1, nRow, color);
            m_list.QuickSetTextColor(-1, nRow, IsDarkColor(color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
            CString strCaption;
            pSignal->FormatCaption(strCaption, TRUE, FALSE, TRUE);
            m_list.QuickSetText(0, nRow, strCaption);
            m_list.SetRowData(nRow, pSignal);
            if (pSignal == pRemembered)
                nRememberedRow = nRow;
        }
        m_list.ClearSelection(FALSE);
    }
    m_bFilling = FALSE;
    m_list.RedrawGrid();
    if (m_list.GetNumberRows() > 0)
        m_list.GotoRow(nRememberedRow >= 0 ? nRememberedRow : 0, TRUE, -1);
    SelectFromGrid(0);
}

void CDlgPFL_PultSignals::SelectFromGrid(int)
{
    if (m_bFilling || m_list.GetSafeHwnd() == nullptr)
        return;
    if (m_list.GetNumberRows() == 0) {
        m_pSelected = nullptr;
        return;
    }
    const long nRow = m_list.GetCurrentRow();
    auto* pSignal = nRow >= 0 ? static_cast<CMOPFL_Signal*>(m_list.GetRowData(nRow)) : nullptr;
    if (pSignal == nullptr || pSignal == m_pSelected)
        return;
    CWaitCursor wait;
    m_pSelected = pSignal;
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_SELECTED);
}
