#pragma once
// The XY plot of a live file: each live record adds the newest sample pair
// of each sub-plot to its trace, and a stroke end starts the trace again.
// The device connection belongs to the frame's live signals page: the
// device commands and the packets of this page go there, and the samples
// come from the live session's containers at that page's sample index.

#include "session/CTimeChannel.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

#include <deque>
#include <utility>

class CPFL_View_Signals_Monitor;

class CPFL_View_XYplot_Monitor : public CPFL_View_XYplot {
    DECLARE_DYNCREATE(CPFL_View_XYplot_Monitor)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD XYplotPageBars = 0xE000070;
    static constexpr int ContextSubMenu = 6;
    // A pair that has no point yet.
    static constexpr int NoPoint = -10000;

    CPFL_View_XYplot_Monitor();

    // Finds the definition's signals in the file and their containers in
    // the live session.
    void BindPlotSignals();
    // Both signals of the pair are found; its containers may come later.
    BOOL IsPairBound(int nPair) const;
    // The value the page draws for sample index n of the live page (the
    // samples before n, filtered, calibrated, then scaled).
    double LiveValue(CTimeChannel& clock, const CMOPFL_Signal& signal, int n) const;
    const CPoint& GetLastPoint(int nPair) const { return m_lastPoints[nPair]; }
    CPFL_View_Signals_Monitor* GetSignalView() const;
    // The pairs of the longest stroke the analysis takes, at the base rate.
    static int GetTracePairLimit();

    // --- Operations added, in slot order ---
    virtual void ApplyDeviceInfo();
    virtual void DrawLiveLabels(CDC* pDC);

    void ProcessLiveRecord(const BYTE* pRecord, int nBytes) override;
    void OnDraw(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void BindObjects() override;
    BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam) override;
    void OnPlotSetup() override;
    // The device commands go to the live signals page with their states.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // --- Members ---
    CMOPFL_Signal* m_pXSignals[2] = {nullptr, nullptr};
    CMOPFL_Signal* m_pYSignals[2] = {nullptr, nullptr};
    CMOPFL_SignalContainer* m_pXContainers[2] = {nullptr, nullptr};
    CMOPFL_SignalContainer* m_pYContainers[2] = {nullptr, nullptr};
    // The values of the containers above, the time's counter unwrapped.
    CTimeChannel m_xClocks[2];
    CTimeChannel m_yClocks[2];
    CPoint m_lastPoints[2] = {CPoint(NoPoint, NoPoint), CPoint(NoPoint, NoPoint)};
    // The values of each pair since the stroke began, drawn again by a paint;
    // no more than the longest stroke holds (GetTracePairLimit), the oldest
    // going first while no stroke ends.
    std::deque<std::pair<double, double>> m_traces[2];
    CView* m_pSignalView = nullptr;

protected:
    static BOOL IsSignalViewCommand(UINT nID);
    // The traces emptied: the next pair of each starts with a point.
    void ResetLastPoints();
    // The line from the pair's last point to the point, or the point alone.
    void DrawTraceStep(CDC& dc, int nPair, const CMOPFL_Signal& xSignal, const CPoint& point);
    void DrawTraces(CDC& dc);
};
