#pragma once
// The strip above the statistics page: each zone's colour over its column
// and, where it fits, its name.

#include "views/bars/axes/CPFL_Bar_AMStat_Axis.h"

class CPFL_Bar_AMStat_Ranges : public CPFL_Bar_AMStat_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMStat_Ranges)
public:
    static constexpr ULONGLONG BarBit = 0x20000;
    static constexpr int ContentHeight = 10;

    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawZoneColours(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawZoneNames(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // The names DrawZoneNames writes, measured on the device context.
    std::vector<AMStatBarLabel> CollectNames(CDC* pDC, int nLeft, int nBottom) const;

    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    CPFL_Bar_AMStat_Ranges();
};

class CPFL_Bar_AMStat_Ranges_Monitor : public CPFL_Bar_AMStat_Ranges {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_Ranges_Monitor)
};

class CPFL_Bar_AMStat_Ranges_Recall : public CPFL_Bar_AMStat_Ranges {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_Ranges_Recall)
};
