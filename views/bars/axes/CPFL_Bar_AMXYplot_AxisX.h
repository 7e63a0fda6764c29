#pragma once
// The X scale below the parameter XY-plot page: the X module's values at
// the page's eleven vertical grid lines and its zones as a strip under the
// ticks, beside whichever Y-axis bars show.

#include "views/bars/axes/CPFL_Bar_AMXYplot_Axis.h"

class CPFL_Bar_AMXYplot_AxisX : public CPFL_Bar_AMXYplot_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMXYplot_AxisX)
public:
    static constexpr ULONGLONG BarBit = 0x400000;
    static constexpr int MonitorContextSubMenu = 35;
    static constexpr int RecallContextSubMenu = 33;
    static constexpr int ContentHeight = 20;
    // Labels this near to the last one written are left out.
    static constexpr int LabelGap = 24;

    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    void DrawZones(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    CMOAnalyseModule* GetAxisModule() const override;

    int m_nLeftOffset = 0;
    int m_nRightOffset = 0;

protected:
    explicit CPFL_Bar_AMXYplot_AxisX(BOOL bRecall);
    void MeasureOffsets(BOOL bPrinting) override;
    // The area the scale works in inside the bar's client.
    CRect Area(int nLeft, int nTop, int nRight, int nBottom, BOOL bPrinting) const;
};

class CPFL_Bar_AMXYplot_AxisX_Monitor : public CPFL_Bar_AMXYplot_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_AxisX_Monitor)
public:
    CPFL_Bar_AMXYplot_AxisX_Monitor();
};

class CPFL_Bar_AMXYplot_AxisX_Recall : public CPFL_Bar_AMXYplot_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_AxisX_Recall)
public:
    CPFL_Bar_AMXYplot_AxisX_Recall();
};
