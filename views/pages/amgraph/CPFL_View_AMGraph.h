#pragma once
// The parameter graph page of a personal-file frame: the per-stroke values
// of the analysis modules of one graph definition over the strokes of the
// file, as lines or bars, each module scaled into its band. It owns the
// stroke axis: its axis bars, the sessions bar's graph scroll bar and the
// properties pane read its layout, zoom and scroll position. The live and
// recalled pages derive from it and draw the values.

#include "views/documents/CPFL_View.h"
// After the view base, which brings the rectangle types they use.
#include "controls/chart/plotdefs/CAMGraphs.h"
#include "controls/chart/plotdefs/CAMGraphsHelper.h"
#include "views/bars/CGraphScrollLink.h"

#include <array>
#include <functional>
#include <memory>

class CCrossCursor;
class CMOAnalyseModule;

// Pixels per stroke, amplitude divisors and filter half-widths by setting index.
inline constexpr std::array<int, 4> AMGraphZoomTable = {10, 5, 2, 1};
inline constexpr std::array<int, 4> AMGraphAmplitudeTable = {1, 2, 4, 8};
inline constexpr std::array<int, 4> AMGraphFilterTable = {0, 1, 2, 3};

// Commands of the parameter graph page.
enum : UINT {
    ID_AMGRAPH_ADD = 2881,
    ID_AMGRAPH_EDIT = 2882,
    ID_AMGRAPH_DELETE = 2883,
    ID_AMGRAPH_DELETE_ALL = 2884,
    ID_AMGRAPH_COMMENT = 2885,
    ID_AMGRAPH_AMPLITUDE_8 = 2780,
    ID_AMGRAPH_AMPLITUDE_1 = 2783,
    ID_AMGRAPH_FILTER_3 = 2784,
    ID_AMGRAPH_FILTER_OFF = 2787,
    ID_AMGRAPH_ZOOM_OUT = 2788,
    ID_AMGRAPH_ZOOM_IN = 2789,
    ID_AMGRAPH_Y_ZONES = 2886,
    ID_AMGRAPH_Y_AUTO = 2887,
    ID_AMGRAPH_SETUP = 2520,
};

// What the page asks of the graph list of its control panel: the list's
// rows and selection and its editors. The panel page implements it; the
// page casts its control-panel bar to it (null while there is none).
class CAMGraphListLink {
public:
    virtual ~CAMGraphListLink() = default;
    virtual int GetGraphRowCount() const = 0;
    virtual int GetSelectedGraphCount() const = 0;
    // Refills the list from the page's definitions.
    virtual void FillGraphList() = 0;
    virtual void AddGraph() = 0;
    virtual void EditSelectedGraph() = 0;
    virtual void DeleteSelectedGraph() = 0;
    virtual void DeleteAllGraphs() = 0;
    virtual void EditGraphComment() = 0;
};

class CPFL_View_AMGraph : public CPFL_View, public CGraphScrollLink {
    DECLARE_DYNAMIC(CPFL_View_AMGraph)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int ScrollStep = 50;
    static constexpr int TimerCursorFollow = 11;
    static constexpr UINT CrossingCursorId = 3600;
    static constexpr UINT VerticalCursorId = 3601;
    static constexpr UINT HorizontalCursorId = 3602;

    ~CPFL_View_AMGraph() override;

    // --- The current definition, as the graph panel sets it ---
    // The panel sets it and then broadcasts UPD_AMGRAPH_SELECTED; null
    // draws nothing. The definition must be one of m_Graphs.
    void SetCurrentGraph(CAMGraph* pGraph) { m_pGraph = pGraph; }
    CAMGraph* GetCurrentGraph() const { return m_pGraph; }
    // The definition of that ID among m_Graphs, or null.
    CAMGraph* FindGraph(int nId) const;
    CAMGraphs& GetGraphs() { return m_Graphs; }
    const CAMGraphsHelper& GetLayout() const { return m_Layout; }
    // Lays the current graph out over the plot rectangle.
    void LayoutGraph();

    // --- Scrolling and settings ---
    void UpdateScrollRange();
    // The usable width of a stroke row: 0 for a graph type no row knows.
    int GetUsableWidth() const;
    int GetMaxStrokeCount() const;
    void ScrollToStroke(int nStroke);
    // The keys Page Up to Down Arrow; TRUE when the position changed.
    BOOL ScrollByKey(UINT nKey);
    void SetAmplitude(int nIndex);
    void SetFilter(int nIndex);
    void SetZoom(int nIndex);
    void ApplyZoom();
    void SetAxisRangeMode(int nMode);
    void DrawNoModulesMessage(CDC* pDC);
    // The strokes the live page starts at; the recalled page numbers from 0.
    virtual int GetFirstDrawnStroke() const { return 0; }
    // The module's Y range in the page's range mode.
    void GetModuleRange(const CMOAnalyseModule* pModule, double& dMaximum, double& dMinimum) const;
    // The offset above the zero line of a value in a band of plot height
    // P: truncated toward zero; an empty range puts every value on the zero
    // line.
    int ValueOffset(double dValue, double dMinimum, double dMaximum, int nPlotHeight) const;
    // The mean of the finite values around the stroke (half-width h,
    // indices outside left out); with bCentreTwice the stroke itself
    // counts twice. FALSE when no finite value entered.
    static BOOL FilteredValue(const double* pValues, int nCount, int nIndex, int nHalfWidth, BOOL bCentreTwice,
                              double& dMean);
    CCrossCursor* GetCrossCursor() const { return m_pCross.get(); }
    CAMGraphListLink* GetGraphList() const;

    // --- Virtual operations, in slot order after CPFL_View's ---
    virtual void DrawGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void DrawLineGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void DrawBarGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void DrawLabels(CDC* pDC);
    virtual void DrawLineLabels(CDC* pDC);
    virtual void DrawBarLabels(CDC* pDC);
    virtual void DrawData(CDC* pDC);
    virtual void DrawLines(CDC* pDC);
    virtual void DrawBars(CDC* pDC);
    virtual void HighlightBand(CDC* pDC, int nTop, int nBottom, int nSide);
    virtual void OnPageMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnPageMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual void OnPageKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnPageLButtonUp(UINT nFlags, CPoint point);
    virtual void OnPageLButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnPageLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnPageTimer(UINT_PTR nIDEvent);
    virtual void OnGraphCommand(UINT nId);
    virtual void OnUpdateGraphCommand(CCmdUI* pCmdUI);
    virtual void OnAmplitude(UINT nId);
    virtual void OnUpdateAmplitude(CCmdUI* pCmdUI);
    virtual void OnZoomOut();
    virtual void OnUpdateZoomOut(CCmdUI* pCmdUI);
    virtual void OnZoomIn();
    virtual void OnUpdateZoomIn(CCmdUI* pCmdUI);
    virtual void OnFilter(UINT nId);
    virtual void OnUpdateFilter(CCmdUI* pCmdUI);
    virtual void OnAxisAutorange();
    virtual void OnUpdateAxisAutorange(CCmdUI* pCmdUI);
    virtual void OnAxisZonesRange();
    virtual void OnUpdateAxisZonesRange(CCmdUI* pCmdUI);
    virtual void OnGraphSetup();
    virtual void OnUpdateGraphSetup(CCmdUI* pCmdUI);
    virtual void OnPageSetFocus(CWnd* pOldWnd);
    virtual void OnUpdatePrint(CCmdUI* pCmdUI);
    virtual void OnUpdatePrintPreview(CCmdUI* pCmdUI);

    // The stroke's mark (XOR: drawn again it goes).
    void HighlightStroke(CDC* pDC, int nIgnored1, int nIgnored2, int nStroke, int nKeep);
    void DrawOverlay(CDC* pDC, int n1, int n2, int n3, int n4) override { HighlightStroke(pDC, n1, n2, n3, n4); }

    // --- Overrides ---
    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void ApplySetup() override;
    void BindObjects() override;

    // --- CGraphScrollLink ---
    int GetGraphScrollPos() const override { return m_nScrollPos; }
    int GetGraphScrollMin() const override { return m_nScrollMin; }
    int GetGraphScrollMax() const override { return m_nScrollMax; }
    void SetGraphScrollPos(int nPos) override { m_nScrollPos = nPos; }

    // --- Members ---
    CAMGraphs m_Graphs;
    CAMGraphsHelper m_Layout;
    CAMGraph* m_pGraph = nullptr;
    CMOAnalyseModule* m_pSoloModule = nullptr;
    int m_nZoomIndex = 0;
    int m_nStrokeWidth = AMGraphZoomTable[0];
    int m_nAmplitudeIndex = 0;
    int m_nAmplitudeDivisor = AMGraphAmplitudeTable[0];
    int m_nFilterIndex = 0;
    int m_nFilterHalfWidth = AMGraphFilterTable[0];
    int m_nAxisRangeMode = AMGRAPH_RANGE_FROM_DATA;
    int m_nScrollPos = 0;
    int m_nScrollMin = 0;
    int m_nScrollMax = 0;
    int m_nLeftMargin = 10;
    int m_nBottomMargin = CAMGraphsHelper::MarginBottom;
    int m_nTopMargin = CAMGraphsHelper::MarginTop;
    int m_nBandGap = CAMGraphsHelper::Gap;
    CPFL_Bar* m_pPultBar = nullptr;
    CPFL_Bar* m_pAxisXBar = nullptr;
    CPFL_Bar* m_pAxisYLeftBar = nullptr;
    CPFL_Bar* m_pAxisYRightBar = nullptr;

protected:
    explicit CPFL_View_AMGraph(ULONGLONG nDocumentKind);

    // The shared part of a paint: layout, printing map and the bars on
    // paper, grid and captions. FALSE without a graph.
    BOOL PaintShared(CDC* pDC);
    // Paints onto a sheet: the sheet's plot and layout last for the paint
    // only, the screen's next paint and the bars read the screen's again.
    void PaintPrinted(const std::function<void()>& paint);
    BOOL IsRecall() const { return m_nDocumentKind == 32; }
    // What the page hands the properties pane for its cross cursor: null
    // while no mark is placed.
    CObject* CrossCursorToken() const;
    // The right group has modules.
    BOOL HasRightGroup() const { return m_Layout.GetRightModuleCount() > 0; }
    // Reloads the definitions, keeping the current one by its ID.
    void ReloadGraphs();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnGraphCommandCmd(UINT nId) { OnGraphCommand(nId); }
    afx_msg void OnUpdateGraphCommandCmd(CCmdUI* p) { OnUpdateGraphCommand(p); }
    afx_msg void OnAmplitudeCmd(UINT nId) { OnAmplitude(nId); }
    afx_msg void OnUpdateAmplitudeCmd(CCmdUI* p) { OnUpdateAmplitude(p); }
    afx_msg void OnZoomOutCmd() { OnZoomOut(); }
    afx_msg void OnUpdateZoomOutCmd(CCmdUI* p) { OnUpdateZoomOut(p); }
    afx_msg void OnZoomInCmd() { OnZoomIn(); }
    afx_msg void OnUpdateZoomInCmd(CCmdUI* p) { OnUpdateZoomIn(p); }
    afx_msg void OnFilterCmd(UINT nId) { OnFilter(nId); }
    afx_msg void OnUpdateFilterCmd(CCmdUI* p) { OnUpdateFilter(p); }
    afx_msg void OnAxisAutorangeCmd() { OnAxisAutorange(); }
    afx_msg void OnUpdateAxisAutorangeCmd(CCmdUI* p) { OnUpdateAxisAutorange(p); }
    afx_msg void OnAxisZonesRangeCmd() { OnAxisZonesRange(); }
    afx_msg void OnUpdateAxisZonesRangeCmd(CCmdUI* p) { OnUpdateAxisZonesRange(p); }
    afx_msg void OnGraphSetupCmd() { OnGraphSetup(); }
    afx_msg void OnUpdateGraphSetupCmd(CCmdUI* p) { OnUpdateGraphSetup(p); }
    afx_msg void OnUpdatePrintCmd(CCmdUI* p) { OnUpdatePrint(p); }
    afx_msg void OnUpdatePrintPreviewCmd(CCmdUI* p) { OnUpdatePrintPreview(p); }

    std::unique_ptr<CCrossCursor> m_pCross;
};
