#pragma once
// The parameter XY-plot page of a personal-file frame: stroke by stroke the
// value of one analysis module against another's, one dot per stroke, on a
// grid of tenths with the two module captions. It owns the plot's scale:
// its axis bars and the properties pane read its layout, range mode and
// amplitude. The live page shows the grid and captions; the recalled page
// draws the dots and carries the cross cursor.

#include "views/documents/CPFL_View.h"
// After the view base, which brings the rectangle types they use.
#include "controls/chart/plotdefs/CAMXYplots.h"
#include "controls/chart/plotdefs/CAMXYplotsHelper.h"

#include <array>
#include <memory>

class CCrossCursor;
class CMOAnalyseModule;

// Divisors of the distance from the ranges' lower-left corner by setting index.
inline constexpr std::array<int, 4> AMXYplotAmplitudeTable = {1, 2, 4, 8};

// Commands of the parameter XY-plot page.
enum : UINT {
    ID_AMXYPLOT_ADD = 2892,
    ID_AMXYPLOT_EDIT = 2893,
    ID_AMXYPLOT_DELETE = 2894,
    ID_AMXYPLOT_DELETE_ALL = 2895,
    ID_AMXYPLOT_COMMENT = 2896,
    ID_AMXYPLOT_AMPLITUDE_8 = 2780,
    ID_AMXYPLOT_AMPLITUDE_1 = 2783,
    ID_AMXYPLOT_Y_ZONES = 2886,
    ID_AMXYPLOT_Y_AUTO = 2887,
    ID_AMXYPLOT_SETUP = 2520,
};

// What the page asks of the plot list of its control panel: the list's rows
// and selection and its editors. The panel page implements it; the page
// casts its control-panel bar to it (null while there is none).
class CAMXYplotListLink {
public:
    virtual ~CAMXYplotListLink() = default;
    virtual int GetPlotRowCount() const = 0;
    virtual int GetSelectedPlotCount() const = 0;
    // Refills the list from the page's definitions.
    virtual void FillPlotList() = 0;
    virtual void AddPlot() = 0;
    virtual void EditSelectedPlot() = 0;
    virtual void DeleteSelectedPlot() = 0;
    virtual void DeleteAllPlots() = 0;
    virtual void EditPlotComment() = 0;
};

class CPFL_View_AMXYplot : public CPFL_View {
    DECLARE_DYNAMIC(CPFL_View_AMXYplot)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG PageType = 16;
    static constexpr UINT TimerCursorFollow = 1;
    static constexpr UINT CrossingCursorId = 3600;
    static constexpr UINT VerticalCursorId = 3601;
    static constexpr UINT HorizontalCursorId = 3602;
    static constexpr UINT SetupPage = 2340;

    ~CPFL_View_AMXYplot() override;

    // --- The current definition, as the plot panel sets it ---
    // The panel sets it and then broadcasts UPD_AMXYPLOT_SELECTED; null
    // draws nothing. The definition must be one of the page's list.
    void SetCurrentPlot(CAMXYplot* pPlot) { m_pPlot = pPlot; }
    CAMXYplot* GetCurrentPlot() const { return m_pPlot; }
    CAMXYplot* FindPlot(int nId) const;
    CAMXYplots& GetPlots() { return m_Plots; }
    const CAMXYplotsHelper& GetLayout() const { return m_Layout; }
    // Lays the current plot out over the plot rectangle.
    void LayoutPlot();
    // The laid-out modules; null without a plot or when the file lacks one.
    CMOAnalyseModule* GetXModule() const;
    CMOAnalyseModule* GetYModule() const;
    // A current plot whose two modules the file holds.
    BOOL HasBothModules() const { return GetXModule() != nullptr && GetYModule() != nullptr; }
    // The module's range in the page's range mode.
    void GetModuleRange(const CMOAnalyseModule* pModule, double& dMaximum, double& dMinimum) const;
    // The pixels from the range's minimum of a value on an axis of nPixels:
    // truncated toward zero. An empty range puts every value on the axis.
    int ValueOffset(double dValue, double dMinimum, double dMaximum, int nPixels) const;
    // The two ranges and the plot they map onto, taken once per paint.
    struct CDotScale {
        double dXMinimum = 0.0, dXMaximum = 0.0, dYMinimum = 0.0, dYMaximum = 0.0;
        int nWidth = 0, nHeight = 0, nLeft = 0, nBottom = 0;
    };
    // FALSE without both modules or when the plot has no room.
    BOOL GetDotScale(CDotScale& scale) const;
    CPoint DotAt(const CDotScale& scale, double vx, double vy) const;
    // The client point of stroke i's dot; FALSE when either value is missing
    // or not finite, or the plot has no room.
    BOOL StrokePoint(int nStroke, CPoint& point) const;

    void SetAmplitude(int nIndex);
    void SetAxisRangeMode(int nMode);
    CCrossCursor* GetCrossCursor() const { return m_pCross.get(); }
    CAMXYplotListLink* GetPlotList() const;
    BOOL IsRecall() const { return m_nDocumentKind == 32; }

    // --- Virtual operations, in slot order after CPFL_View's ---
    // 1: no definition; 0: its modules are not in the file; others: white.
    virtual void DrawMessage(CDC* pDC, int nWhich);
    virtual void DrawGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void DrawLabels(CDC* pDC);
    virtual void DrawData(CDC* pDC);
    virtual void ReservedPlotHook1();
    virtual void ReservedPlotHook2();
    // A band framed in XOR: side 0 horizontal from y nFrom to nTo, side 1
    // vertical from x nFrom to nTo. Drawn again it goes.
    virtual void HighlightZoneRange(CDC* pDC, int nSide, int nFrom, int nTo);
    virtual void OnPageMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnPageMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual void OnPageKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnPageLButtonUp(UINT nFlags, CPoint point);
    virtual void OnPageLButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnPageLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnPageTimer(UINT_PTR nIDEvent);
    virtual void OnPlotCommand(UINT nId);
    virtual void OnUpdatePlotCommand(CCmdUI* pCmdUI);
    virtual void OnAmplitude(UINT nId);
    virtual void OnUpdateAmplitude(CCmdUI* pCmdUI);
    virtual void OnAxisAutorange();
    virtual void OnUpdateAxisAutorange(CCmdUI* pCmdUI);
    virtual void OnAxisZonesRange();
    virtual void OnUpdateAxisZonesRange(CCmdUI* pCmdUI);
    virtual void OnPlotSetup();
    virtual void OnUpdatePlotSetup(CCmdUI* pCmdUI);
    virtual void OnPageSetFocus(CWnd* pOldWnd);
    virtual void OnUpdatePrint(CCmdUI* pCmdUI);
    virtual void OnUpdatePrintPreview(CCmdUI* pCmdUI);

    // The stroke's mark: its dot and a ring drawn in XOR (drawn again the
    // ring goes). The analysis table marks a period through it.
    void HighlightStroke(CDC* pDC, int nIgnored1, int nIgnored2, int nStroke, int nKeep);
    void DrawOverlay(CDC* pDC, int n1, int n2, int n3, int n4) override { HighlightStroke(pDC, n1, n2, n3, n4); }

    // --- Overrides ---
    void OnDraw(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void ApplySetup() override;
    void BindObjects() override;

    // --- Members ---
    CAMXYplots m_Plots;
    CAMXYplotsHelper m_Layout;
    CAMXYplot* m_pPlot = nullptr;
    int m_nAmplitudeIndex = 0;
    int m_nAmplitudeDivisor = AMXYplotAmplitudeTable[0];
    int m_nAxisRangeMode = 1;
    int m_nLeftMargin = CAMXYplotsHelper::MarginX;
    int m_nBottomMargin = CAMXYplotsHelper::MarginBottom;
    int m_nTopMargin = CAMXYplotsHelper::MarginTop;
    CPFL_Bar* m_pPultBar = nullptr;
    CPFL_Bar* m_pAxisXBar = nullptr;
    CPFL_Bar* m_pAxisYLeftBar = nullptr;
    CPFL_Bar* m_pAxisYRightBar = nullptr;

protected:
    explicit CPFL_View_AMXYplot(ULONGLONG nDocumentKind);

    // The shared part of a paint: layout, printing map and the bars on
    // paper, grid and captions. FALSE without a definition.
    BOOL PaintShared(CDC* pDC);
    // Reloads the definitions, keeping the current one by its ID, and
    // refills the panel's list.
    void ReloadPlots();
    void FillPanelList();
    // The page's own reactions to the codes 10 to 807.
    void ReactToBroadcast(int nCode);
    // Takes the cross cursor's marks away and empties the pane's values.
    void ClearCrossCursor();
    void FocusPanel();
    // What the page hands the properties pane for its cross cursor: null
    // while no mark is placed.
    CObject* CrossCursorToken() const;
    // The 2 x 2 dot of a stroke.
    void DrawDot(CDC* pDC, const CPoint& point, COLORREF colour) const;
    // A dot per stroke of the X and Y modules, in the X module's colour.
    void DrawDots(CDC* pDC);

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
    afx_msg void OnPlotCommandCmd(UINT nId) { OnPlotCommand(nId); }
    afx_msg void OnUpdatePlotCommandCmd(CCmdUI* p) { OnUpdatePlotCommand(p); }
    afx_msg void OnAmplitudeCmd(UINT nId) { OnAmplitude(nId); }
    afx_msg void OnUpdateAmplitudeCmd(CCmdUI* p) { OnUpdateAmplitude(p); }
    afx_msg void OnAxisAutorangeCmd() { OnAxisAutorange(); }
    afx_msg void OnUpdateAxisAutorangeCmd(CCmdUI* p) { OnUpdateAxisAutorange(p); }
    afx_msg void OnAxisZonesRangeCmd() { OnAxisZonesRange(); }
    afx_msg void OnUpdateAxisZonesRangeCmd(CCmdUI* p) { OnUpdateAxisZonesRange(p); }
    afx_msg void OnPlotSetupCmd() { OnPlotSetup(); }
    afx_msg void OnUpdatePlotSetupCmd(CCmdUI* p) { OnUpdatePlotSetup(p); }
    afx_msg void OnUpdatePrintCmd(CCmdUI* p) { OnUpdatePrint(p); }
    afx_msg void OnUpdatePrintPreviewCmd(CCmdUI* p) { OnUpdatePrintPreview(p); }

    std::unique_ptr<CCrossCursor> m_pCross;
};
