#pragma once
// The polar page of a live file: after each stroke of the current signal
// the revolution just finished in the signal's colour and the one before it
// in grey, on black. The samples and the device belong to the frame's live
// signals page: the device commands and packets of this page go there.

#include "views/pages/polar/CPFL_View_Polar.h"

class CPFL_View_Signals_Monitor;

class CPFL_View_Polar_Monitor : public CPFL_View_Polar {
    DECLARE_DYNCREATE(CPFL_View_Polar_Monitor)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD PolarPageBars = 0x1000070;
    static constexpr int ContextSubMenu = 5;

    CPFL_View_Polar_Monitor();

    // The revolution indexes back to none.
    void ResetRevolutions();
    // The live revolution step at a stroke's end: the newest revolution
    // becomes the older one and the samples since it the newest.
    void AdvanceRevolution();
    // The older revolution grey, the newest in the signal's colour.
    void DrawRevolutions(CDC* pDC);
    // The live signals page's current sample count, 0 without it.
    int GetLiveSampleCount() const;
    // The current signal's container among the live page's lists.
    CMOPFL_SignalContainer* FindLiveContainer() const;

    int FilterAt(int nSample, int nSampleCount) const override;
    int SampleCountOf(const CMOPFL_SignalContainer& container) const override;
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnInitialUpdate() override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void BindObjects() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void BroadcastRefresh() override;
    BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam) override;
    // The device commands go to the live signals page with their states.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CPFL_View_Signals_Monitor* m_pSignalView = nullptr;
    BOOL m_bNewRevolution = FALSE;
    int m_nLastEnd = -1;
    int m_nMiddle = -1;
    int m_nPreviousStart = -1;
    int m_nPreviousMiddle = -1;
    int m_nPreviousEnd = -1;
    // The revolution before the newest, drawn grey.
    int m_nOlderStart = -1;
    int m_nOlderMiddle = -1;
    int m_nOlderEnd = -1;
    BOOL m_bHasNewest = FALSE;
    // Set until the page is first activated: the live step draws nothing.
    BOOL m_bSuspended = TRUE;

protected:
    static BOOL IsSignalViewCommand(UINT nID);
};
