#pragma once
// The parameter XY plot of a live file: the grid and the captions of the
// chosen plot, no dots. The device connection belongs to the frame's live
// signals page: the device commands and the packets of this page go there.

#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

class CPFL_View_AMXYplot_Monitor : public CPFL_View_AMXYplot {
    DECLARE_DYNCREATE(CPFL_View_AMXYplot_Monitor)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD PlotPageBars = 0xE00070;
    static constexpr int ContextSubMenu = 4;

    CPFL_View_AMXYplot_Monitor();

    // The live signals page the commands and packets go to.
    CView* GetSignalView() const { return m_pSignalView; }

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void BindObjects() override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void BroadcastRefresh() override;
    LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam) override;
    // The device commands go to the live signals page with their states;
    // so does the state of Setup, whose command stays the page's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CView* m_pSignalView = nullptr;

protected:
    static BOOL IsSignalViewCommand(UINT nID);
};
