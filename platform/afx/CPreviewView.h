#pragma once
// CPreviewView: print preview. While previewing it takes the frame's pane in
// place of the printing view (hidden, its other bars too) with a toolbar at
// the top, and draws one or two pages as white sheets with a shadow on grey
// by running the printing view's OnPrepareDC/OnPrint on a CPreviewDC: the
// printer's context for what the view asks, the screen's scaled onto the
// sheet for what it draws. Close gives the frame back.

#include "platform/afx/CScrollView.h"
#include "platform/base/CList.h"

class CDialogBar;
class CPrintInfo;

// What DoPrintPreview changed in the frame, for OnEndPrintPreview to undo.
struct CPrintPreviewState {
    UINT nIDMainPane = 0;               // the pane id of what the preview stands in for
    CWnd* pMainPane = nullptr;          // the frame's pane: the view, or a splitter holding it
    CView* pViewActiveOld = nullptr;    // the frame's active view before
    CPtrList barsHidden;                // control bars hidden for the preview
};

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
    DECLARE_MESSAGE_MAP()
public:
    CPreviewView();
    ~CPreviewView() override;

    // Runs pPrintView's OnPreparePrinting (m_bPreview set) and OnBeginPrinting;
    // FALSE when the job was refused.
    BOOL SetPrintView(CView* pPrintView);
    // nPage shown first; kept within the job's pages.
    void SetCurrentPage(UINT nPage, BOOL bClearRatios = TRUE);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // 1 or 2 pages side by side.
    void SetPageCount(UINT nPages);
    UINT GetPageCount() const { return m_nPages; }
    int GetZoom() const { return m_nZoom; }
    // Where page index (0 or 1) of those shown sits, client coordinates.
    CRect GetPageRect(UINT index) const;

    CView* m_pPrintView = nullptr;
    CView* m_pOrigView = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CDialogBar* m_pToolBar = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    CDC* m_pPrinterDC = nullptr;

    static constexpr int kMaxZoom = 3;

protected:
    void OnDraw(CDC* pDC) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPreviewClose();
    afx_msg void OnNumPageChange();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);

private:
    UINT PagesShown() const;
    CSize PrinterPageSize() const;
    void Relayout();

    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    int m_nZoom = 1;
    CSize m_sizePage;   // one sheet on screen at the current zoom
};
