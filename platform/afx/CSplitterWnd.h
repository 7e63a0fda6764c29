#pragma once
// CSplitterWnd: a child of a frame that lays out a grid of panes (views)
// with splitter bars between them. Only static splitters are made: every
// pane is created with CreateView and the grid does not change.
//
// A pane is the child whose control id is IdFromRowCol(row, col); GetPane
// and the layout look the panes up by id, so a child with another id (a
// hidden view with id 0) is neither found nor placed.
//
// The bar and border metrics are protected members a subclass may set in
// its constructor (thin fixed bars: 1, 1, 0, 0, 1, 1, 1, 1).

#include "platform/afx/AfxRes.h"
#include "platform/afx/CCreateContext.h"
#include "platform/afx/CWnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
    DECLARE_MESSAGE_MAP()
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // nRows x nCols panes (1..16 each, not 1 x 1), made later by CreateView.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // The pane (row, col) as a view of pViewClass joined to pContext's
    // document; sizeInit is the ideal width of the column and height of the
    // row. Without a context the new view joins the active pane's document
    // and gets WM_INITIALUPDATE at once.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    // ---- The grid ----
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return m_nMaxCols; }
    // Current and minimum size.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    // Takes effect at the next RecalcLayout.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    // ---- Panes ----
    // The child with id IdFromRowCol(row, col), null when there is none.
    CWnd* GetPane(int row, int col) const;
    // AFX_IDW_PANE_FIRST + 16 * row + col.
    int IdFromRowCol(int row, int col) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col; }
    // A child of the splitter with a pane id; the row and column from it.
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    BOOL IsChildPane(CWnd* pWnd, int& row, int& col) { return IsChildPane(pWnd, &row, &col); }
    // The frame's active view when it is one of the panes, else the focused pane.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    // A view pane becomes the frame's active view; another pane gets the focus.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // Places the panes by their ideal sizes; the last row and column take the rest.
    virtual void RecalcLayout();
    BOOL IsTracking() const { return m_bTracking; }

    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };
    // pDC null: invalidate rect only.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    virtual void OnInvertTracker(const CRect& rect);

    // HitTest's answers.
    enum HitTestValue {
        noHit = 0,
        vSplitterBox = 1,
        hSplitterBox = 2,
        bothSplitterBox = 3,
        vSplitterBar1 = 101,   // between rows (moves up and down)
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,   // between columns (moves left and right)
        hSplitterBar15 = 215,
        splitterIntersection1 = 301,
        splitterIntersection225 = 525,
    };

    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = -1;   // set by RecalcLayout
    };

protected:
    // What the point (client coordinates) is over; noHit stops both dragging
    // and the sizing cursor.
    virtual int HitTest(CPoint pt) const;
    // The client area less the borders (and any scroll bars).
    virtual void GetInsideRect(CRect& rect) const;
    // The bar's rectangle for tracking; sets m_rectLimit and m_ptTrackOffset.
    virtual void GetHitRect(int ht, CRect& rect);
    virtual void StartTracking(int ht);
    // bAccept: the dragged position becomes the new size.
    virtual void StopTracking(BOOL bAccept);
    // y and x in the splitter's client coordinates.
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int col);
    virtual void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside);
    virtual void SetSplitCursor(int ht);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Commands and notifications of the panes' children go on to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_nMaxRows = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nCols = 0;

    // Bar width and height (with their borders).
    int m_cxSplitter;
    int m_cySplitter;
    // The part of a bar's border shared with the pane.
    int m_cxBorderShare;
    int m_cyBorderShare;
    // The space between two panes.
    int m_cxSplitterGap;
    int m_cySplitterGap;
    // The border round each pane.
    int m_cxBorder;
    int m_cyBorder;

    CRowColInfo* m_pColInfo = nullptr;
    CRowColInfo* m_pRowInfo = nullptr;

    BOOL m_bTracking = FALSE;
    BOOL m_bTracking2 = FALSE;
    CPoint m_ptTrackOffset{0, 0};
    CRect m_rectLimit;
    CRect m_rectTracker;
    CRect m_rectTracker2;
    int m_htTrack = noHit;

private:
    CWnd* ParentFramePane() const;
};
