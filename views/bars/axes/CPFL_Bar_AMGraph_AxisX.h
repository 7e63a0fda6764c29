#pragma once
// The stroke axis below the parameter graph page: a long tick every 50
// pixels from the page's left margin and the number of the stroke there,
// in each half of a bar graph, beside whichever Y-axis bars show.

#include "views/bars/axes/CPFL_Bar_Axis.h"

#include <vector>

class CPFL_View_AMGraph;

class CPFL_Bar_AMGraph_AxisX : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMGraph_AxisX)
public:
    static constexpr ULONGLONG BarBit = 0x80000;
    static constexpr int ContextSubMenu = 28;
    static constexpr int ContentHeight = 15;

    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // The x of each tick (relative to nLeft) in an area nWidth wide.
    std::vector<int> TickPositions(int nWidth, BOOL bPrinting) const;
    // The stroke number under tick k.
    CString FormatLabel(int k) const;

    BOOL IsShownForPage(ULONGLONG nPage) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    CPFL_View_AMGraph* GetGraphPage() const;

    int m_nLeftOffset = 0;
    int m_nRightOffset = 0;

protected:
    CPFL_Bar_AMGraph_AxisX();
    CWnd* GetCursorPage() const override;
    CCrossCursor* GetPageCrossCursor() const override;
};

class CPFL_Bar_AMGraph_AxisX_Monitor : public CPFL_Bar_AMGraph_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_AxisX_Monitor)
public:
    CPFL_Bar_AMGraph_AxisX_Monitor();
};

class CPFL_Bar_AMGraph_AxisX_Recall : public CPFL_Bar_AMGraph_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_AxisX_Recall)
public:
    CPFL_Bar_AMGraph_AxisX_Recall();
};
