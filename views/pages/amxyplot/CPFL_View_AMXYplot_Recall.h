#pragma once
// The parameter XY plot of a stored file: one dot per stroke whose two
// values are finite, and the cross cursor, whose marks the properties pane
// measures.

#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

class CPFL_View_AMXYplot_Recall : public CPFL_View_AMXYplot {
    DECLARE_DYNCREATE(CPFL_View_AMXYplot_Recall)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD PlotPageBars = 0xE00007;
    static constexpr int ContextSubMenu = 10;

    CPFL_View_AMXYplot_Recall();

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void DrawData(CDC* pDC) override;
    // Sensors calibration goes to the frame's signals page.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
