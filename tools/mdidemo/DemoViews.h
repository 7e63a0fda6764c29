#pragma once
// The two views of a demo child frame: on top a scroll view drawing the
// shapes on a page in tenths of a millimetre with a ruler and a context
// menu, below a plain view listing them. Both add a line on ID_EDIT_ADD_LINE.

#include "platform/afx/CScrollView.h"
#include "platform/afx/CView.h"

#include <string>

class CDemoDoc;

// A4 portrait in MM_LOMETRIC units.
inline constexpr int kDemoPageWidth = 2100;
inline constexpr int kDemoPageHeight = 2970;

class CDemoDrawView : public CScrollView {
    DECLARE_DYNCREATE(CDemoDrawView)
    DECLARE_MESSAGE_MAP()
public:
    CDemoDrawView() = default;
    CDemoDoc* GetDocument() const;

    // Where line i is drawn (logical units: y grows downwards as negatives).
    static int LineTop(int i) { return -(200 + i * 110); }

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;

    // Printed on two pages, each with the title and "Page n of 2": the
    // first half of the shapes on page 1, the rest on page 2.
    static constexpr UINT kPrintPages = 2;
    // The shapes page nPage prints: [first, last).
    static void PrintedRows(int nLines, UINT nPage, int& first, int& last);

protected:
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    afx_msg void OnAddLine();
    afx_msg BOOL OnTrace(UINT nID);
    // The context menu (IDR_CONTEXT's first pop-up) at the pointer, or at
    // the view's corner for the keyboard (pos -1, -1); the command chosen is
    // then sent to the main frame, which routes it to this view first.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
};

class CDemoListView : public CView {
    DECLARE_DYNCREATE(CDemoListView)
    DECLARE_MESSAGE_MAP()
public:
    CDemoListView() = default;
    CDemoDoc* GetDocument() const;

    void OnDraw(CDC* pDC) override;

protected:
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnAddLine();
    afx_msg BOOL OnTrace(UINT nID);
};

// The name the trace uses for a view: "draw Shapes1" / "list Shapes1".
std::string DemoViewName(const CView* pView);
