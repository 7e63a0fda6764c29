#pragma once
// The right Y scale of the parameter XY-plot page: one Y module has one
// scale, on the left, so this bar never shows on any page and paints only
// its background. The frame's bar table and its toggle command keep it.

#include "views/bars/axes/CPFL_Bar_Axis.h"

#include <memory>
#include <vector>

class CPFL_Bar_AMXYplot_AxisYRight : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMXYplot_AxisYRight)
public:
    static constexpr ULONGLONG BarBit = 0x800000;
    static constexpr int MonitorContextSubMenu = 36;
    static constexpr int RecallContextSubMenu = 34;
    static constexpr int ContentWidth = 50;

    ~CPFL_Bar_AMXYplot_AxisYRight() override;

    void DoPaint(CDC* pDC) override;
    BOOL IsShownForPage(ULONGLONG nPage) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    void ResetContent() override;

    std::vector<std::unique_ptr<std::vector<CRect>>> m_ZoneRects;
    int m_nHotZone = -1;
    int m_nHotFrom = -1;
    int m_nHotTo = -1;

protected:
    explicit CPFL_Bar_AMXYplot_AxisYRight(BOOL bRecall);
};

class CPFL_Bar_AMXYplot_AxisYRight_Monitor : public CPFL_Bar_AMXYplot_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_AxisYRight_Monitor)
public:
    CPFL_Bar_AMXYplot_AxisYRight_Monitor();
};

class CPFL_Bar_AMXYplot_AxisYRight_Recall : public CPFL_Bar_AMXYplot_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_AMXYplot_AxisYRight_Recall)
public:
    CPFL_Bar_AMXYplot_AxisYRight_Recall();
};
