#include "views/documents/CReportScrollView.h"

#include "model/BroadcastUpdate.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/base/UiServices.h"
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

void CReportScrollView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (const CReport* pReport = GetReport())
        pInfo->SetMaxPage(static_cast<UINT>(std::max(pReport->GetPageCount(), 1)));
    CScrollView::OnBeginPrinting(pDC, pInfo);
}

void CReportScrollView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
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
