#pragma once
// The value scales beside the parameter graph page: one 50-pixel column
// per module of the bar's side in a line graph (the left bar takes the odd
// one), one column of stacked bands in a bar graph; each with its ticks
// and labels, a colour swatch and a strip of the module's training zones.
// In a recalled file the bars follow the mouse: the swatch makes its
// module the page's solo module, a zone strip marks the zone's band in the
// page, and the pane learns the module under the mouse.

#include "views/bars/axes/CPFL_Bar_Axis.h"

#include <memory>
#include <vector>

class CMOAnalyseModule;
class CPFL_View_AMGraph;

class CPFL_Bar_AMGraph_AxisY : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMGraph_AxisY)
public:
    static constexpr ULONGLONG BarBit = 0x100000;
    static constexpr int MonitorContextSubMenu = 31;
    static constexpr int RecallContextSubMenu = 29;
    static constexpr int ColumnWidth = 50;
    static constexpr int ColumnPitch = 53;
    // Labels nearer than this to the last one written are left out.
    static constexpr int LabelGap = 12;

    ~CPFL_Bar_AMGraph_AxisY() override;

    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawZones(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void ResetContent() override;

    BOOL IsShownForPage(ULONGLONG nPage) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnBarMouseMove(UINT nFlags, CPoint point) override;

    CPFL_View_AMGraph* GetGraphPage() const;
    BOOL IsLeft() const { return m_nSide == 1; }
    // The modules of the bar's side, in layout order.
    std::vector<CMOAnalyseModule*> SideModules() const;
    // Columns of the current graph on this side: ceil(n / 2) left and
    // floor(n / 2) right in a line graph, one in a bar graph with modules.
    int ColumnCount() const;
    // The inner edge of column c in a client area from nLeft to nRight.
    int ColumnEdge(int c, int nLeft, int nRight) const;
    // How far above the bottom module i's zero line lies: its band.
    int BandOffset(int i) const;
    // The rectangles of the zone strips of the last paint per column (null
    // for a module without zones).
    const std::vector<std::unique_ptr<std::vector<CRect>>>& GetZoneRects() const { return m_ZoneRects; }

    std::vector<std::unique_ptr<std::vector<CRect>>> m_ZoneRects;
    int m_nHotColumn = -1;
    int m_nHotZone = -1;
    int m_nHotTop = -1;
    int m_nHotBottom = -1;
    CMOAnalyseModule* m_pHoverModule = nullptr;
    int m_nBottomReserve = 0;

protected:
    // nSide 1 left, 2 right.
    CPFL_Bar_AMGraph_AxisY(int nSide, BOOL bRecall);
    CWnd* GetCursorPage() const override;
    CCrossCursor* GetPageCrossCursor() const override;
    // The swatch of column c in client coordinates.
    CRect SwatchRect(int c) const;
    void ClearHot();
    // The page's band mark of the hot zone, drawn or taken away.
    void ToggleHotBand();
    void SetSoloModule(CMOAnalyseModule* pModule);
    void ReportHover(CMOAnalyseModule* pModule);

    int m_nSide;
    BOOL m_bRecall;
};
