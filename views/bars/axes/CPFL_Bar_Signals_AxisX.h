#pragma once
// The time axis below the signals page: a short tick every 4 pixels, a long
// one every 20 and a label every 100-pixel division, starting at the page's
// time origin beside whichever Y-axis bars show. The recalled page's labels
// follow its time format and are rewritten alone when the page scrolls;
// the live page's labels count seconds and wait for a full repaint.

#include "views/bars/axes/CPFL_Bar_Axis.h"

class CPFL_View_Signals;

class CPFL_Bar_Signals_AxisX : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_Signals_AxisX)
public:
    static constexpr ULONGLONG BarBit = 0x200;
    static constexpr int ContextSubMenu = 20;
    // The ticks take the top 7 pixels, the labels stand on y = top + 17
    // above a 3-pixel margin.
    static constexpr int ContentHeight = 22;

    // Mode -1 ticks and labels; mode 0 the labels alone, recall leaf only.
    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    // The labels at once, without a paint (the page scrolled).
    void RedrawLabels();
    // Label i: the time of the i-th division right of the left edge, in
    // the page's format; empty without a page or in another document kind.
    CString FormatLabel(int i) const;

    BOOL IsShownForPage(ULONGLONG nPage) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    // No menu under a live page.
    void ShowContextMenu(CPoint ptScreen) override;

    CPFL_View_Signals* GetSignalsPage() const;

    int m_nLeftOffset = 0;
    int m_nRightOffset = 0;
    int m_bRecall = 0;

protected:
    explicit CPFL_Bar_Signals_AxisX(BOOL bRecall);
    CCrossCursor* GetPageCrossCursor() const override;
};

class CPFL_Bar_Signals_AxisX_Monitor : public CPFL_Bar_Signals_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_AxisX_Monitor)
public:
    CPFL_Bar_Signals_AxisX_Monitor();
};

class CPFL_Bar_Signals_AxisX_Recall : public CPFL_Bar_Signals_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_AxisX_Recall)
public:
    CPFL_Bar_Signals_AxisX_Recall();
};
