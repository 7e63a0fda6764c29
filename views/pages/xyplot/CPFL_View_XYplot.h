#pragma once
// The XY-plot page of a personal-file frame: one signal against another in
// one or two sub-plots of an XY-plot definition, or the definition's 3-D
// surface. The page owns the definitions of the file's sub-device and the
// current one, lays the sub-plots out and draws their grid; its axis bars
// read that layout. The live and recalled pages derive from it and draw
// the samples.

#include "views/documents/CPFL_View.h"
// After the view base, which brings the rectangle types they use.
#include "controls/chart/plotdefs/CXYplots.h"

#include <memory>

class CCrossCursor;
class CMOPFL_Signal;
class CMOPFL_SignalContainer;
class CSurfacePlot;

// Commands of the XY-plot page.
enum : UINT {
    ID_XYPLOT_ADD = 2906,
    ID_XYPLOT_EDIT = 2907,
    ID_XYPLOT_DELETE = 2908,
    ID_XYPLOT_DELETE_ALL = 2909,
    ID_XYPLOT_COMMENT = 2910,
    ID_XYPLOT_FILTER_2 = 2785,
    ID_XYPLOT_FILTER_1 = 2786,
    ID_XYPLOT_FILTER_OFF = 2787,
    ID_XYPLOT_SIGNAL_RANGES = 2911,
    ID_XYPLOT_PLOT_RANGES = 2912,
    ID_XYPLOT_AXIS_SETUP = 2897,
    ID_XYPLOT_SETUP = 2520,
};

// Scale modes: the definition's ranges, or the signals' display ranges.
enum : int {
    XYPLOT_SCALE_PLOT = 1,
    XYPLOT_SCALE_SIGNALS = 2,
};

// What the page asks of the XY-plot list of its control panel. The panel
// page implements it; the page casts its control-panel bar to it (null
// while there is none).
class CXYplotListLink {
public:
    virtual ~CXYplotListLink() = default;
    virtual int GetXYplotRowCount() const = 0;
    virtual int GetSelectedXYplotCount() const = 0;
    // Refills the list from the page's definitions.
    virtual void FillXYplotList() = 0;
    virtual void AddXYplot() = 0;
    virtual void EditSelectedXYplot() = 0;
    virtual void DeleteSelectedXYplot() = 0;
    virtual void DeleteAllXYplots() = 0;
    // The comment of the selected plot.
    virtual void EditXYplotFromView() = 0;
};

// Where the sub-plots of a 2-D definition lie in a client rectangle. An
// empty client or a division count below 1 leaves nothing to plot.
struct CXYplotGeometry {
    // The pair of sub-plot n: the indices of its X and Y components (the
    // definition's range slots), its column and its row.
    struct Pair {
        int nX = 0;
        int nY = 0;
        int nColumn = 0;
        int nRow = 0;
    };

    static CXYplotGeometry Compute(const RECT& rcClient, int nType, int nXDivisions, int nYDivisions, int nGap,
                                   int nSideMargin, int nTopMargin, int nBottomMargin);

    BOOL IsValid() const { return nXDivisions > 0 && nYDivisions > 0 && nPlotWidth > 0 && nPlotHeight > 0; }
    int ColumnOffset(int nColumn) const { return nColumn * nColumnStep; }
    int RowOffset(int nRow) const { return nRow * nRowStep; }
    // The sub-plot's rectangle in the client.
    RECT PlotRect(const Pair& pair) const;

    RECT rcClient = {0, 0, 0, 0};
    int nType = 0;
    int nXDivisions = 0;
    int nYDivisions = 0;
    int nGap = 0;
    int nSideMargin = 0;
    int nTopMargin = 0;
    int nBottomMargin = 0;
    int nColumns = 1;
    int nRows = 1;
    int nPlotWidth = 0;
    int nPlotHeight = 0;
    int nColumnStep = 0;
    int nRowStep = 0;
    int nPairCount = 0;
    Pair pairs[2];
};

// A pair's value ranges; an empty or unusable one draws nothing.
struct CXYplotRanges {
    double dXMin = 0.0;
    double dXMax = 0.0;
    double dYMin = 0.0;
    double dYMax = 0.0;
    BOOL IsUsable() const;
};

class CPFL_View_XYplot : public CPFL_View {
    DECLARE_DYNAMIC(CPFL_View_XYplot)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT CrossingCursorId = 3600;
    static constexpr UINT VerticalCursorId = 3601;
    static constexpr UINT HorizontalCursorId = 3602;
    static constexpr UINT AxisSetupPage = 2360;
    static constexpr UINT SetupPage = 2355;
    static constexpr COLORREF MonitorGridColour = RGB(96, 96, 96);
    // The columns of a stroke's row in the 3-D surface.
    static constexpr int SurfaceColumns = 100;

    ~CPFL_View_XYplot() override;

    // --- The current definition, as the XY-plot panel sets it ---
    // The panel sets it and then broadcasts UPD_XYPLOT_SELECTED; null
    // draws nothing. The definition must be one of the page's definitions.
    void SetCurrentXYplot(CXYplot* pPlot) { m_pPlot = pPlot; }
    CXYplot* GetCurrentXYplot() const { return m_pPlot; }
    CXYplots& GetXYplots() { return m_Plots; }
    // The definition of that ID, or null.
    CXYplot* FindXYplot(int nId) const;
    // 0 without a definition; see GetXYplotTypeKind.
    int GetCurrentKind() const;
    CXYplotListLink* GetXYplotList() const;
    CCrossCursor* GetCrossCursor() const { return m_pCross.get(); }
    CSurfacePlot* GetSurfacePlot() const { return m_pSurface.get(); }

    // The layout of the current definition over the client rectangle.
    CXYplotGeometry GetGeometry() const;
    CXYplotGeometry GetGeometry(const RECT& rcClient) const;
    // The pair's ranges in a scale mode: the definition's, or the display
    // ranges of its signals (unusable when one is missing).
    CXYplotRanges GetPairRanges(const CXYplotGeometry::Pair& pair, int nScaleMode) const;
    // One axis of a component (bX: an X component) in a scale mode: the
    // definition's range of its slot, or its signal's display range; FALSE
    // when there is no such slot or signal.
    BOOL GetAxisRange(BOOL bX, int nIndex, int nScaleMode, double& dMin, double& dMax) const;
    // The signal of the X (bX) or Y component at the index, or null.
    CMOPFL_Signal* FindComponentSignal(BOOL bX, int nIndex) const;
    // The client point of a value pair in a sub-plot; FALSE for values
    // that are not finite or ranges that are not usable.
    static BOOL MapPoint(const CXYplotGeometry& geometry, const CXYplotGeometry::Pair& pair,
                         const CXYplotRanges& ranges, double dX, double dY, CPoint& point);

    void SetFilter(int nIndex);
    void SetScaleMode(int nMode);
    int GetScaleMode() const { return m_nScaleMode; }
    int GetFilterValue() const { return m_nFilterValue; }

    // --- Virtual operations, in slot order after CPFL_View's ---
    virtual void DrawGrid(CDC* pDC);
    virtual void DrawPairs(CDC* pDC, int nFrom, int nTo, int nMode);
    virtual void DrawSurface(CDC* pDC, int nHighlight, int nMode);
    virtual void DrawLabels(CDC* pDC);
    virtual void PrepareSurfaceData();
    virtual void OnPageMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnPageMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual void OnPageKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnPageLButtonUp(UINT nFlags, CPoint point);
    virtual void OnPageLButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnPageLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnListCommand(UINT nId);
    virtual void OnUpdateListCommand(CCmdUI* pCmdUI);
    virtual void OnFilter(UINT nId);
    virtual void OnUpdateFilter(CCmdUI* pCmdUI);
    virtual void OnPlotRanges();
    virtual void OnUpdatePlotRanges(CCmdUI* pCmdUI);
    virtual void OnSignalRanges();
    virtual void OnUpdateSignalRanges(CCmdUI* pCmdUI);
    virtual void OnAxisSetup();
    virtual void OnUpdateAxisSetup(CCmdUI* pCmdUI);
    virtual void OnPlotSetup();
    virtual void OnUpdatePlotSetup(CCmdUI* pCmdUI);
    virtual void OnPageSetFocus(CWnd* pOldWnd);
    virtual void OnUpdatePrint(CCmdUI* pCmdUI);

    // --- Overrides ---
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void ApplySetup() override;
    void BindObjects() override;

    // --- Members ---
    int m_nScaleMode = XYPLOT_SCALE_PLOT;
    BOOL m_bHighlightDrawn = FALSE;
    int m_nHighlightStart = 0;
    int m_nHighlightEnd = 0;
    int m_nFilterValue = 2;
    int m_nFilterIndex = 2;
    int m_nGap = 6;
    int m_nSideMargin = 10;
    int m_nTopMargin = 20;
    int m_nBottomMargin = 15;
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    CPFL_Bar* m_pPultBar = nullptr;
    CPFL_Bar* m_pAxisXBar = nullptr;
    CPFL_Bar* m_pAxisYLeftBar = nullptr;
    CPFL_Bar* m_pAxisYRightBar = nullptr;

protected:
    explicit CPFL_View_XYplot(ULONGLONG nDocumentKind);

    BOOL IsRecall() const { return m_nDocumentKind == 32; }
    BOOL IsMonitor() const { return m_nDocumentKind == 16; }
    // The base painting with the printing map, then the grid of a 2-D
    // definition; FALSE without a definition (the text is drawn then).
    BOOL PaintShared(CDC* pDC);
    void DrawNoPlotMessage(CDC* pDC);
    // A black text centred on a white client.
    void DrawCentredText(CDC* pDC, LPCTSTR lpszText);
    // Draws a caption "%s [%s]" of the signal in its colour.
    void DrawCaption(CDC* pDC, const CMOPFL_Signal* pSignal, int x, int y, UINT nAlign);
    // The caption of every component the definition shows.
    void DrawComponentCaptions(CDC* pDC);
    // Reloads the definitions, keeping the current one by its ID.
    void ReloadXYplots();
    // The first definition whose first pair the file holds; none without one.
    CXYplot* FirstDrawableXYplot();
    // The placed marks go; the properties pane forgets them.
    void RemoveCursors();
    CObject* CrossCursorToken() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnListCommandCmd(UINT nId) { OnListCommand(nId); }
    afx_msg void OnUpdateListCommandCmd(CCmdUI* p) { OnUpdateListCommand(p); }
    afx_msg void OnFilterCmd(UINT nId) { OnFilter(nId); }
    afx_msg void OnUpdateFilterCmd(CCmdUI* p) { OnUpdateFilter(p); }
    afx_msg void OnPlotRangesCmd() { OnPlotRanges(); }
    afx_msg void OnUpdatePlotRangesCmd(CCmdUI* p) { OnUpdatePlotRanges(p); }
    afx_msg void OnSignalRangesCmd() { OnSignalRanges(); }
    afx_msg void OnUpdateSignalRangesCmd(CCmdUI* p) { OnUpdateSignalRanges(p); }
    afx_msg void OnAxisSetupCmd() { OnAxisSetup(); }
    afx_msg void OnUpdateAxisSetupCmd(CCmdUI* p) { OnUpdateAxisSetup(p); }
    afx_msg void OnPlotSetupCmd() { OnPlotSetup(); }
    afx_msg void OnUpdatePlotSetupCmd(CCmdUI* p) { OnUpdatePlotSetup(p); }
    afx_msg void OnUpdatePrintCmd(CCmdUI* p) { OnUpdatePrint(p); }

    CXYplots m_Plots;
    CXYplot* m_pPlot = nullptr;
    std::unique_ptr<CCrossCursor> m_pCross;
    std::unique_ptr<CSurfacePlot> m_pSurface;
};
