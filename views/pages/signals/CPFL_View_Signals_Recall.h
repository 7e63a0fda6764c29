#pragma once
// The signals page of a recalled file: the stored signals of the current
// session over the current interval on the tiled grid, with the legend,
// the interval brackets and frame, the video line and the cross cursor;
// its 3-D page shows the selected signal over the strokes.

#include "views/pages/signals/CPFL_View_Signals.h"

class CMOPFL_SignalContainer;

class CPFL_View_Signals_Recall : public CPFL_View_Signals {
    DECLARE_DYNCREATE(CPFL_View_Signals_Recall)
public:
    // The frame's bars shown with this page.
    static constexpr DWORD SignalsPageBars = 16263;
    // Sub-menu of the working mode's context menu.
    static constexpr int ContextSubMenu = 7;
    static constexpr UINT CalibrationTemplate = 4006;
    static constexpr UINT SetupPage = 2325;
    // Columns of a surface row, and the time of one base sample.
    static constexpr int SurfaceColumns = 100;
    static constexpr double SampleSeconds = 0.005;

    CPFL_View_Signals_Recall();

    // The sample drawn at the time origin: S · R / 2 · z + I0 + f.
    int FirstDrawnSample() const;
    // The container of the signal in the session (by the signal's key).
    static CMOPFL_SignalContainer* FindContainer(const CMorvexObj* pSession, const CString& strKey);
    // What the session recorded for the signal.
    BOOL GetRangeToFit(const CMOPFL_Signal& signal, double& dLow, double& dHigh) const override;
    // The interval the frame marks: the intervals bar's selected one, or
    // the page's own when the frame has no intervals bar.
    CMOPFL_Interval* GetFramedInterval() const;

    void OnDraw(CDC* pDC) override;
    void DrawSignals(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    void PrepareSurfaceData() override;
    void ApplySetup() override;
    void ReloadData(LONGLONG nSelector) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ShowContextMenu(CPoint point) override;
    void OnInitialUpdate() override;
    void OnSensorsCalibration() override;
    void OnUpdateSensorsCalibration(CCmdUI* pCmdUI) override;
    void OnSetup() override;

private:
    // The page's layers over the plot, on screen or on the printed page.
    void DrawPlotLayers(CDC* pDC, const CRect& plot, BOOL bOnScreen);
};
