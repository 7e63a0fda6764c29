#pragma once
// The XY plot of a stored file: every sample of the selected interval of
// the current session, each pair in its sub-plot, with the cross cursor
// whose marks the properties pane measures; a picked stroke is drawn over
// a grey trace. The 3-D kind shows the strokes as a surface.

#include "views/pages/xyplot/CPFL_View_XYplot.h"

class CMOPFL_Interval;
class CMOPFL_Session;

class CPFL_View_XYplot_Recall : public CPFL_View_XYplot {
    DECLARE_DYNCREATE(CPFL_View_XYplot_Recall)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD XYplotPageBars = 0xE000007;
    static constexpr int ContextSubMenu = 13;
    // Drawing modes of DrawPairs.
    enum : int { DrawNormal = 0, DrawXor = 1, DrawFaded = 2 };

    CPFL_View_XYplot_Recall();

    // The sessions bar's session (else the file's first) and the intervals
    // bar's interval (else the session's whole-session interval).
    CMOPFL_Session* GetCurrentSession() const;
    CMOPFL_Interval* GetCurrentInterval() const;
    // The definition's ranges over the current interval.
    void LayoutPlot();
    // The point sample i of the pair draws at, in the page's scale mode and
    // filter; FALSE when the pair cannot be drawn there.
    BOOL SamplePoint(const CXYplotGeometry& geometry, int nPair, int nSample, CPoint& point) const;

    virtual void DrawAll(CDC* pDC);

    void DrawPairs(CDC* pDC, int nFrom, int nTo, int nMode) override;
    void DrawSurface(CDC* pDC, int nHighlight, int nMode) override;
    void DrawLabels(CDC* pDC) override;
    void PrepareSurfaceData() override;
    void DrawOverlay(CDC* pDC, int nGroup, int nSubGroup, int nIndex, int nErase) override;
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void OnPlotSetup() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    // The signals and containers of a pair in the current session; FALSE
    // when one is missing.
    BOOL FindPairSources(const CXYplotGeometry::Pair& pair, const CMOPFL_Signal*& pXSignal,
                         const CMOPFL_Signal*& pYSignal, const CMOPFL_SignalContainer*& pXContainer,
                         const CMOPFL_SignalContainer*& pYContainer) const;
};
