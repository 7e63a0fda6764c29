#pragma once
// The value scales beside the signals page: ticks every 4 and 20 pixels up
// from the page's baseline and, for each signal drawn on the bar's side, a
// label every 20 pixels in the signal's colour. Several signals on one side
// take turns row by row. The left and right bars mirror each other.

#include "views/bars/axes/CPFL_Bar_Axis.h"

#include <vector>

class CMOPFL_Signal;
class CPFL_View_Signals;

// One label as the bar writes it.
struct SignalAxisLabel {
    int x;
    int y;
    int nRow;
    CString text;
    COLORREF colour;
};

class CPFL_Bar_Signals_AxisY : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_Signals_AxisY)
public:
    static constexpr ULONGLONG BarBit = 0x100;
    static constexpr int ContextSubMenu = 19;
    static constexpr int ContentWidth = 45;
    // The highest label row.
    static constexpr int MaxRow = 40;

    // Reserves for the bars above the page and for what lies beside the bar
    // below the page's bottom edge, then ticks and labels.
    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // The labels DrawLabels writes in the rectangle, with the reserves of
    // the last DrawAxis.
    std::vector<SignalAxisLabel> CollectLabels(int nLeft, int nTop, int nRight, int nBottom) const;
    // The signals the bar labels: on its side, shown in the page's window
    // type and drawn (bCurvesOnly: drawn as a curve), in the device's order.
    std::vector<const CMOPFL_Signal*> CollectSideSignals(BOOL bCurvesOnly) const;

    BOOL IsShownForPage(ULONGLONG nPage) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    CPFL_View_Signals* GetSignalsPage() const;
    BOOL IsLeft() const { return m_nSide == 1; }

    int m_nBottomReserve = 0;
    int m_nTopReserve = 0;

protected:
    // nSide 1 left, 2 right (the signals' DisplaySide).
    CPFL_Bar_Signals_AxisY(int nSide, BOOL bRecall);
    CCrossCursor* GetPageCrossCursor() const override;

    int m_nSide;
    BOOL m_bRecall;
};
