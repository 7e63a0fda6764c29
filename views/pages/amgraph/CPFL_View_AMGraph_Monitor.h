#pragma once
// The parameter graph of a live file: always the newest strokes, redrawn
// after every stroke. The device connection belongs to the frame's live
// signals page: the device commands and the packets of this page go there.

#include "views/pages/amgraph/CPFL_View_AMGraph.h"

class CPFL_View_AMGraph_Monitor : public CPFL_View_AMGraph {
    DECLARE_DYNCREATE(CPFL_View_AMGraph_Monitor)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD GraphPageBars = 0x1C0070;
    static constexpr int ContextSubMenu = 3;
    static constexpr UINT SetupPage = 2335;

    CPFL_View_AMGraph_Monitor();

    int GetFirstDrawnStroke() const override { return m_nFirstDrawnStroke; }
    // The first stroke shown of n: the newest ones that fit.
    int FirstStrokeOf(int nStrokes) const;
    // The live signals page the commands and packets go to.
    CView* GetSignalView() const { return m_pSignalView; }

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void DrawData(CDC* pDC) override;
    void DrawLines(CDC* pDC) override;
    void DrawBars(CDC* pDC) override;
    void OnGraphSetup() override;
    void OnUpdateGraphSetup(CCmdUI* pCmdUI) override;
    void BindObjects() override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void UpdateLayout() override;
    void BroadcastRefresh() override;
    BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam) override;
    // The device commands go to the live signals page with their states.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CView* m_pSignalView = nullptr;
    int m_nVisibleStrokes = 0;
    int m_nPlotHeight = 0;
    int m_nFirstDrawnStroke = 0;

protected:
    // Whether the command belongs to the live signals page.
    static BOOL IsSignalViewCommand(UINT nID);
};
