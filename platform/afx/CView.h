#pragma once
// CView: a child window that shows a document. It joins its document when it
// is created from a CCreateContext, draws through OnDraw (screen and, later,
// printer), is told of document changes through OnUpdate, and takes commands
// before its document does.

#include "platform/afx/CWnd.h"

class CDocument;
class CFrameWnd;
class CPrintInfo;
class CPreviewView;
struct CPrintPreviewState;
struct CRuntimeClass;

// The lp program a job for a CUPS printer runs; empty restores "lp" on the
// PATH. For tests.
void AfxSetLpProgram(LPCTSTR lpszPath);

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
    DECLARE_MESSAGE_MAP()
public:
    ~CView() override;

    // Null for a view made without a document (a side pane).
    CDocument* GetDocument() const { return m_pDocument; }

    // ---- Drawing ----
    virtual void OnDraw(CDC* pDC) = 0;
    // Called before OnDraw; a scroll view sets its mapping mode and origin.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // ---- Document and frame notifications ----
    // The frame's WM_INITIALUPDATE: OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed (pSender: the view that changed it). Invalidates.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // bActivate: this view became the frame's active view (it takes the focus).
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // The view's frame was activated or deactivated.
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    // Whether pDocItem is selected in this view (no selection by default).
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // ---- Printing ----
    // The default asks through DoPreparePrinting; FALSE cancels the job.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog, or for a direct job or a preview the application's
    // printer defaults; either way m_pPD->m_pd.hDC is the printer DC after.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT (map them to this in a view's
    // map): prints the pages and sends them to the chosen printer.
    afx_msg void OnFilePrint();

    // ---- Print preview ----
    // ID_FILE_PRINT_PREVIEW (map it in a view's map): previews this view.
    afx_msg void OnFilePrintPreview();
    // Puts a pPreviewViewClass view in this view's frame in place of this
    // one; pState (heap) records what to undo and is deleted when the
    // preview ends. The toolbar is built in memory; nIDResource is the
    // toolbar dialog's id for a program that names one.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    // Close: OnEndPrinting, then the frame's view, bars and active view come
    // back and pView goes.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

    // ---- Overrides ----
    // This view's map, then its document's route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Views live on the heap and go with their window.
    void PostNcDestroy() override;

protected:
    CView() = default;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;   // AddView/RemoveView set m_pDocument
};
