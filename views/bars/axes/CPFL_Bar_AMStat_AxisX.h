#pragma once
// The value scale under the statistics page: a tick at every zone
// boundary and, under it, the boundary's value of the module.

#include "views/bars/axes/CPFL_Bar_AMStat_Axis.h"

class CPFL_Bar_AMStat_AxisX : public CPFL_Bar_AMStat_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMStat_AxisX)
public:
    static constexpr ULONGLONG BarBit = 0x8000;
    static constexpr int ContextSubMenu = 25;
    static constexpr int ContentHeight = 15;

    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // The labels DrawLabels writes, with the offsets of the last DrawAxis.
    std::vector<AMStatBarLabel> CollectLabels(int nLeft, int nBottom) const;

    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    CPFL_Bar_AMStat_AxisX();
};

class CPFL_Bar_AMStat_AxisX_Monitor : public CPFL_Bar_AMStat_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_AxisX_Monitor)
};

class CPFL_Bar_AMStat_AxisX_Recall : public CPFL_Bar_AMStat_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_AxisX_Recall)
};
