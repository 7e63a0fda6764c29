#pragma once
// The percent scales beside the statistics page: N + 1 ticks up from the
// page's baseline and the share each stands for. The left and the right
// bar mirror each other.

#include "views/bars/axes/CPFL_Bar_AMStat_Axis.h"

class CPFL_Bar_AMStat_AxisY : public CPFL_Bar_AMStat_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMStat_AxisY)
public:
    static constexpr ULONGLONG BarBit = 0x10000;
    static constexpr int ContextSubMenu = 26;
    static constexpr int ContentWidth = 30;

    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // The labels DrawLabels writes, the unit last, with the reserve of the
    // last DrawAxis; empty when nothing is drawn.
    std::vector<AMStatBarLabel> CollectLabels(int nLeft, int nTop, int nRight, int nBottom) const;

    BOOL IsLeft() const { return m_bLeft; }

protected:
    explicit CPFL_Bar_AMStat_AxisY(BOOL bLeft);
    // The row step, 0 when the page is too low for a scale.
    int RowStep() const;

    BOOL m_bLeft;
};
