/*
 * Draws, scrolls and prints a report one page at a time. The report holds the current page, so
 * screen and printer share it: OnPrint selects a page and the framework's base call then draws it
 * through OnDraw. A preview hides the bars before it starts, and both a failed start and a normal
 * end go through RestoreAfterPreview.
 */
#include "views/documents/CReportScrollView.h"

#include "model/BroadcastUpdate.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CMorvexPreviewView.h"
#include "views/documents/CPreviewChrome.h"
#include "views/reports/CReport.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CReportScrollView, CScrollView)

BEGIN_MESSAGE_MAP(CReportScrollView, CScrollView)
    ON_COMMAND(2506, &CReportScrollView::OnToggleToolbar)
    ON_UPDATE_COMMAND_UI(2506, &CReportScrollView::OnUpdateToggleToolbar)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CReportScrollView::OnFilePrintPreview)
END_MESSAGE_MAP()

CReportScrollView::CReportScrollView(ULONGLONG nViewType) : m_nViewType(nViewType) {}

// The report counts pages from 0 and the label from 1: index 2 of 5 pages reads "Page 3/5".
// Without a report it reads "Page 1/0".
CString CReportScrollView::FormatPageLabel() const
{
    const CReport* pReport = GetReport();
    CString label;
    label.Format("Page %d/%d", pReport != nullptr ? pReport->GetCurrentPage() + 1 : 1,
                 pReport != nullptr ? pReport->GetPageCount() : 0);
    return label;
}

void CReportScrollView::LookUpMenuAndToolbar()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get()) {
        m_nMenuId = pHost->GetViewMenuId(m_nDocumentKind, m_nViewType);
        m_nToolbarId = pHost->GetViewToolbarId(m_nDocumentKind, m_nViewType);
    }
}

void CReportScrollView::ShowToolbarsForKey()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->ShowToolbarsForState(static_cast<DWORD>(m_nDocumentKind), 0, static_cast<DWORD>(m_nViewType), 0, TRUE,
                                    FALSE);
}

void CReportScrollView::OnDraw(CDC* pDC)
{
    CReport* pReport = GetReport();
    if (pDC == nullptr || pReport == nullptr)
        return;
    // Units are tenths of a millimetre with y growing upwards, so the page runs down into negative
    // y.
    pDC->SetMapMode(MM_LOMETRIC);
    pDC->SetTextColor(RGB(0, 0, 0));
    pReport->DrawPage(pDC, 0, 0);
}

void CReportScrollView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // An activation before m_bInitialised is set skips the page's own steps and reaches only the
    // base class.
    if (bActivate && m_bInitialised) {
        ShowToolbarsForKey();
        if (CDocument* pDocument = GetDocument())
            pDocument->SetTitle(pDocument->GetTitle());
        m_bActive = TRUE;
        OnReportPageActivated();
        if (CChildFrameHost* pHost = CChildFrameHost::Get())
            pHost->ShowControlBarsForState(m_nDocumentKind, m_nViewType);
    } else if (!bActivate) {
        m_bActive = FALSE;
    }
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CReportScrollView::ScrollToY(int y)
{
    // Positions are compared after the scroll, so a request that the view cuts back to where it
    // already stood returns FALSE.
    const CPoint before = GetDeviceScrollPosition();
    ScrollToPosition(CPoint(GetScrollPosition().x, y));
    return GetDeviceScrollPosition() != before;
}

void CReportScrollView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // An empty report still counts as one page, which keeps the page range valid.
    if (const CReport* pReport = GetReport())
        pInfo->SetMaxPage(static_cast<UINT>(std::max(pReport->GetPageCount(), 1)));
    CScrollView::OnBeginPrinting(pDC, pInfo);
}

void CReportScrollView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Print pages count from 1: m_nCurPage 3 selects report page 2. It must be selected before the
    // base call, which draws it.
    if (CReport* pReport = GetReport())
        pReport->SetCurrentPage(static_cast<int>(pInfo->m_nCurPage) - 1);
    CScrollView::OnPrint(pDC, pInfo);
}

BOOL CReportScrollView::RunPrintPreview(CPrintPreviewState* pState)
{
    return DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CMorvexPreviewView), pState);
}

void CReportScrollView::OnFilePrintPreview()
{
    CWaitCursor wait;
    CPreviewChrome::Hide(m_hSavedMenu, GetReportFrame());
    // A started preview outlives this call and keeps using the state, so it lives on the heap and
    // is deleted here only when the start failed.
    auto* pState = new CPrintPreviewState;
    if (!RunPrintPreview(pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
        RestoreAfterPreview();
    }
}

void CReportScrollView::RestoreAfterPreview()
{
    CPreviewChrome::Restore(m_hSavedMenu, m_nDocumentKind, m_nViewType);
    ShowPageBarsAgain();
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
}

void CReportScrollView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    // The base class ends the preview first; only then do the menu and bars return.
    CScrollView::OnEndPrintPreview(pDC, pInfo, point, pView);
    RestoreAfterPreview();
}

void CReportScrollView::OnToggleToolbar()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->ShowToolbar(m_nToolbarId, -1);
}

void CReportScrollView::OnUpdateToggleToolbar(CCmdUI* pCmdUI)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    pCmdUI->SetCheck(pHost != nullptr && pHost->IsToolbarVisible(m_nToolbarId) ? 1 : 0);
}
