#pragma once
// The Y scale left of the parameter XY-plot page: the Y module's values at
// the page's eleven horizontal grid lines and its zones as a strip along
// the inner edge.

#include "views/bars/axes/CPFL_Bar_AMXYplot_Axis.h"

class CPFL_Bar_AMXYplot_AxisYLeft : public CPFL_Bar_AMXYplot_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMXYplot_AxisYLeft)
public:
    static constexpr ULONGLONG BarBit = 0x800000;
    static constexpr int MonitorContextSubMenu = 36;
    static constexpr int RecallContextSubMenu = 34;
    static constexpr int ContentWidth = 40;
    // Labels this near to the last one written are left out.
    static constexpr int LabelGap = 12;

    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    void DrawZones(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    CMOAnalyseModule* GetAxisModule() const override;

    int m_nBottomReserve = 0;

protected:
    explicit CPFL_Bar_AMXYplot_AxisYLeft(BOOL bRecall);
    void MeasureOffsets(BOOL bPrinting) override;
    // The zero line's y in a client whose bottom is nBottom.
    int ZeroLine(int nBottom) const;
};

class CPFL_Bar_AMXYplot_AxisYLeft_Monitor : public CPFL_Bar_AMXYplot_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_AxisYLeft_Monitor)
public:
    CPFL_Bar_AMXYplot_AxisYLeft_Monitor();
};

class CPFL_Bar_AMXYplot_AxisYLeft_Recall : public CPFL_Bar_AMXYplot_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_AxisYLeft_Recall)
public:
    CPFL_Bar_AMXYplot_AxisYLeft_Recall();
};
