#pragma once
// The polar page of a stored file: every revolution of the current
// interval, or the one revolution the analysis table points at, in the
// signal's polar pen on white. Only the stroke mode has revolutions.

#include "views/pages/polar/CPFL_View_Polar.h"

class CPFL_View_Polar_Recall : public CPFL_View_Polar {
    DECLARE_DYNCREATE(CPFL_View_Polar_Recall)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD PolarPageBars = 0x1000007;
    static constexpr int ContextSubMenu = 11;
    // A full draw leaves this as the drawn revolution.
    static constexpr int AllDrawn = -10000;

    CPFL_View_Polar_Recall();

    // "Setup_Analysis_Type" 0: no revolutions to draw.
    static BOOL IsTimeMode();
    void DrawTimeModeMessage(CDC* pDC);

    // -1 all revolutions of the current interval; below -1 only the background.
    void DrawRevolutions(CDC* pDC, int nRevolution) override;
    // The revolution of the period (n3), or all with n4 set.
    void DrawOverlay(CDC* pDC, int n1, int n2, int n3, int n4) override;
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    int m_nDrawnRevolution = AllDrawn;
};
