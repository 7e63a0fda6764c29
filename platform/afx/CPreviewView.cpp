/*
 * Shows a print job as white sheets on a grey window and lets the user turn pages, zoom, print or
 * close. SetPrintView comes first: it prepares the job through the printing view and borrows the
 * print dialog's printer DC, which OnDraw then uses at every repaint. Page count, zoom and window
 * size feed Relayout, which sets the sheet size that GetPageRect places. Closing hands the job
 * back to the printing view, which destroys this one.
 */
#include "platform/afx/CPreviewView.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CDialogBar.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/afx/CPreviewDC.h"

#include <algorithm>

namespace {

constexpr int kMargin = 8;                       // around and between sheets
constexpr COLORREF kBackground = RGB(128, 128, 128);
constexpr COLORREF kShadow = RGB(64, 64, 64);
constexpr int kShadowOffset = 3;

}  // namespace

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView()
{
    // A CDC deleted with its handle still attached would delete the printer DC too, and the dialog
    // would then delete it a second time.
    if (m_pPrinterDC != nullptr) {
        m_pPrinterDC->Detach();   // the print dialog deletes it
        delete m_pPrinterDC;
    }
    delete m_pPreviewInfo;
    // Still held when the view goes without the preview being closed (its
    // frame destroyed under it); OnEndPrintPreview takes it first otherwise.
    delete m_pPreviewState;
}

// On FALSE the CPrintInfo stays in m_pPreviewInfo for the destructor and m_pPrinterDC stays null,
// so OnDraw paints only the grey.
BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    // Set before OnPreparePrinting, so the view can already tell a preview from a real print job
    // there.
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo) || m_pPreviewInfo->m_pPD->m_pd.hDC == nullptr)
        return FALSE;
    m_pPrinterDC = new CDC;
    m_pPrinterDC->Attach(m_pPreviewInfo->m_pPD->m_pd.hDC);
    m_pPrinterDC->m_bPrinting = TRUE;
    m_nPages = m_pPreviewInfo->m_nNumPreviewPages == 2 ? 2 : 1;
    pPrintView->OnBeginPrinting(m_pPrinterDC, m_pPreviewInfo);
    SetCurrentPage(m_pPreviewInfo->GetMinPage());
    return TRUE;
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL)
{
    const UINT nMin = m_pPreviewInfo != nullptr ? m_pPreviewInfo->GetMinPage() : 1;
    const UINT nMax = m_pPreviewInfo != nullptr ? m_pPreviewInfo->GetMaxPage() : 1;
    // std::clamp needs a low bound that is not above the high one, so an empty range collapses to
    // its first page: with a range of 3 to 2, asking for page 7 gives 3.
    m_nCurrentPage = std::clamp(nPage, nMin, std::max(nMin, nMax));
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CPreviewView::SetPageCount(UINT nPages)
{
    m_nPages = nPages == 2 ? 2 : 1;
    Relayout();
}

// With two pages side by side the last page can stand alone: of 5 pages, page 4 shows 4 and 5,
// page 5 shows only itself.
UINT CPreviewView::PagesShown() const
{
    const UINT nMax = m_pPreviewInfo != nullptr ? m_pPreviewInfo->GetMaxPage() : 1;
    return m_nPages == 2 && m_nCurrentPage < nMax ? 2 : 1;
}

CSize CPreviewView::PrinterPageSize() const
{
    if (m_pPrinterDC == nullptr)
        return CSize(850, 1100);
    // Both sides are at least 1, since Relayout divides by them.
    return CSize(std::max(1, m_pPrinterDC->GetDeviceCaps(HORZRES)), std::max(1, m_pPrinterDC->GetDeviceCaps(VERTRES)));
}

void CPreviewView::Relayout()
{
    if (m_hWnd == nullptr)
        return;
    // Zoom 1 fits the sheets in the window without scroll bars; each step
    // in doubles them.
    CSize client, sizeSb;
    // The size is taken as if no scroll bars were there, so bars that appear with a zoom do not
    // change the scale.
    GetTrueClientSize(client, sizeSb);
    const CSize paper = PrinterPageSize();
    const int n = static_cast<int>(m_nPages);
    const double fitW = double(std::max(1, client.cx - kMargin * (n + 1))) / n / paper.cx;
    const double fitH = double(std::max(1, client.cy - 2 * kMargin)) / paper.cy;
    // The tighter direction decides. For a 1000 by 800 window, two sheets and 850 by 1100 paper,
    // the width gives 976 / 2 / 850 = 0.574 and the height 784 / 1100 = 0.713, so zoom 1 scales by
    // 0.574 and zoom 3 by four times that.
    const double scale = std::min(fitW, fitH) * (1 << (m_nZoom - 1));
    m_sizePage = CSize(std::max(1, int(paper.cx * scale)), std::max(1, int(paper.cy * scale)));
    const CSize total(n * m_sizePage.cx + kMargin * (n + 1), m_sizePage.cy + 2 * kMargin);
    SetScrollSizes(MM_TEXT, total);
    Invalidate(TRUE);
}

CRect CPreviewView::GetPageRect(UINT index) const
{
    CRect client;
    GetClientRect(&client);
    const int n = static_cast<int>(m_nPages);
    const int contentW = n * m_sizePage.cx + kMargin * (n + 1);
    // Centred for m_nPages sheets even if fewer are shown, so a lone last page keeps the left
    // place. Two 400 pixel sheets in a 1000 pixel window take 824, which leaves 88 on the left and
    // puts the sheets at 96 and 504.
    const int left = std::max(0, (client.Width() - contentW) / 2);
    CRect r(CPoint(left + kMargin + int(index) * (m_sizePage.cx + kMargin), kMargin), m_sizePage);
    r.OffsetRect(-GetDeviceScrollPosition());
    return r;
}

void CPreviewView::OnDraw(CDC* pDC)
{
    // The scroll position is undone here: sheets are placed in client
    // coordinates and each page maps its own viewport.
    pDC->SetViewportOrg(0, 0);
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kBackground);
    if (m_pPreviewInfo == nullptr || m_pPrinterDC == nullptr)
        return;
    const CSize paper = PrinterPageSize();
    const UINT nShown = PagesShown();
    for (UINT i = 0; i < nShown; ++i) {
        const CRect sheet = GetPageRect(i);
        CRect shadow = sheet;
        shadow.OffsetRect(kShadowOffset, kShadowOffset);
        pDC->FillSolidRect(&shadow, kShadow);
        pDC->FillSolidRect(&sheet, RGB(255, 255, 255));

        // The view maps the preview context as it maps the printer; the
        // printer's own state comes back after each page.
        const int savedOut = pDC->SaveDC();
        const int savedPrinter = m_pPrinterDC->SaveDC();
        // Keeps what the view draws off the grey and the neighbouring sheet; RestoreDC lifts the
        // clip before the next page.
        pDC->IntersectClipRect(&sheet);
        CPreviewDC dcPreview;
        dcPreview.SetAttribDC(m_pPrinterDC->m_hDC);
        dcPreview.SetOutputDC(pDC->m_hDC);
        // The printer context starts each page with a plain one-to-one mapping, so no mapping set
        // earlier is left when SetScaleRect ties the page to the sheet.
        m_pPrinterDC->SetMapMode(MM_TEXT);
        m_pPrinterDC->SetWindowOrg(0, 0);
        m_pPrinterDC->SetViewportOrg(0, 0);
        dcPreview.SetScaleRect(sheet, paper);
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage + i;
        m_pPrintView->OnPrepareDC(&dcPreview, m_pPreviewInfo);
        // OnPrepareDC may clear this flag to say that the job has no such page; the sheet then
        // stays blank.
        if (m_pPreviewInfo->m_bContinuePrinting) {
            m_pPreviewInfo->m_rectDraw.SetRect(0, 0, paper.cx, paper.cy);
            // The page in printer pixels can become logical units only after OnPrepareDC has
            // chosen the mapping.
            dcPreview.DPtoLP(&m_pPreviewInfo->m_rectDraw);
            m_pPrintView->OnPrint(&dcPreview, m_pPreviewInfo);
        }
        m_pPrinterDC->RestoreDC(savedPrinter);
        pDC->RestoreDC(savedOut);
    }
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    Relayout();
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    return TRUE;   // OnDraw paints the grey
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_NEXT)
        OnNextPage();
    else if (nChar == VK_PRIOR)
        OnPrevPage();
    else
        CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPreviewView::OnPreviewClose()
{
    // The printing view undoes the preview and destroys this view.
    m_pPrintView->OnEndPrintPreview(m_pPrinterDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnNumPageChange()
{
    SetPageCount(m_nPages == 2 ? 1 : 2);
}

void CPreviewView::OnNextPage()
{
    // Moves by one page even when two are shown: 3 and 4 become 4 and 5.
    if (m_pPreviewInfo != nullptr && m_nCurrentPage < m_pPreviewInfo->GetMaxPage())
        SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo != nullptr && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnPreviewPrint()
{
    // Closing destroys this view: keep the frame to print from.
    CFrameWnd* pFrame = GetParentFrame();
    OnPreviewClose();
    // Posted, not sent: the command runs from the message loop, after this handler of a destroyed
    // view has returned.
    if (pFrame != nullptr)
        pFrame->PostMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoom < kMaxZoom) {
        ++m_nZoom;
        Relayout();
    }
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoom > 1) {
        --m_nZoom;
        Relayout();
    }
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // The button names what a click will switch to, not what is shown.
    pCmdUI->SetText(m_nPages == 2 ? "&One Page" : "&Two Page");
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoom < kMaxZoom);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoom > 1);
}
