#pragma once
// The signals page of a personal-file frame: the channels of one session
// drawn over time on a grid of 100-pixel divisions. It owns the time axis:
// the cursors, the interval brackets, the axis bars and the properties pane
// convert between sample indices and pixels through it and read its zoom,
// scroll position and time format. The live and recalled pages derive
// from it.

#include "views/documents/CPFL_View.h"
// After the view base, which brings the rectangle types it uses.
#include "controls/chart/plotdefs/CPFLSignalsPageAccess.h"
#include "model/CMorvexObj.h"
#include "platform/gdi/CGdiObject.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Sessions.h"
#include "session/analysis/CPeriodesStripView.h"
#include "views/CSignalViewTools.h"

#include <array>
#include <memory>

class CCrossCursor;
class CIntBracket;
class CSurfacePlot;
class CMOPFL_Interval;
class CMOPFL_Session;
class CMOPFL_Signal;

// Samples per pixel, amplitude divisors and filter values by setting index.
inline constexpr std::array<int, 4> SignalZoomTable = {1, 2, 4, 10};
inline constexpr std::array<int, 4> SignalAmplitudeTable = {1, 2, 4, 8};
inline constexpr std::array<int, 3> SignalFilterTable = {0, 1, 2};

// Commands of the signals page.
enum : UINT {
    ID_SIGNALS_AMPLITUDE_8 = 2780,
    ID_SIGNALS_AMPLITUDE_4 = 2781,
    ID_SIGNALS_AMPLITUDE_2 = 2782,
    ID_SIGNALS_AMPLITUDE_1 = 2783,
    ID_SIGNALS_FILTER_2 = 2785,
    ID_SIGNALS_FILTER_1 = 2786,
    ID_SIGNALS_FILTER_OFF = 2787,
    ID_SIGNALS_ZOOM_0 = 2776,
    ID_SIGNALS_ZOOM_3 = 2779,
    ID_SIGNALS_ZOOM_OUT = 2788,
    ID_SIGNALS_ZOOM_IN = 2789,
    ID_SIGNALS_PAGE_SIGNALS = 2826,
    ID_SIGNALS_PAGE_SURFACE = 2827,
    ID_SIGNALS_MOVE = 2888,
    ID_SIGNALS_GOTO = 2889,
    ID_SIGNALS_PERIODS_DETAILS = 2891,
    ID_SIGNALS_AXIS_SETUP = 2897,
    ID_SIGNALS_TIME_SECONDS = 2899,
    ID_SIGNALS_TIME_CLOCK = 2900,
    ID_SIGNALS_TIME_ZERO = 2901,
    ID_SIGNALS_EDIT_RANGES = 2902,
    ID_SIGNALS_CALIBRATION = 2501,
    ID_SIGNALS_SETUP = 2520,
};

// The cursor shapes over the page.
inline constexpr UINT SignalsCrossingCursorId = 3600;
inline constexpr UINT SignalsVerticalCursorId = 3601;
inline constexpr UINT SignalsHorizontalCursorId = 3602;
// The grid cell the recalled page tiles its plot with (100 x 20).
inline constexpr UINT SignalsGridCellBitmapId = 7039;

// The page's time format changed (to the signal X-axis bars only).
inline constexpr int UPD_SIGNALS_TIME_FORMAT = 804;
// The video player's messages to the page.
inline constexpr UINT WM_VIDEO_SELECTED = 0x8400;
inline constexpr UINT WM_VIDEO_POSITION = 0x8401;

class CPFL_View_Signals : public CPFL_View,
                          public CPFLSignalsPageAccess,
                          public CPFLIntervalEdgeFrame,
                          public CPeriodesStripView,
                          public CSignalViewTools {
    DECLARE_DYNAMIC(CPFL_View_Signals)
    DECLARE_MESSAGE_MAP()
public:
    // Base rate and half of it: one 100-pixel division is H · z samples.
    static constexpr int R = 200;
    static constexpr int H = R / 2;
    static constexpr int TimerCursorFollow = 13;
    // The live page's ride clock, while it monitors.
    static constexpr int TimerRideClock = 14;
    static constexpr int MaxVerticalShift = 30;

    ~CPFL_View_Signals() override;

    // --- Mapping (integer, truncating toward zero; x from the plot's left) ---
    int XToSample(int x) const override;
    int SampleToX(int nSample) const override;
    int GetDataStartX() const;
    int GetDataEndX() const;
    int CompareXToData(int x) const;
    // -1 before the first drawn sample, -2 past the last one, else its x.
    int SampleToVisibleX(int nSample) const;
    int HitTestSample(int nSample) const { return SampleToVisibleX(nSample); }
    BOOL ScrollToSample(int nSample);
    // Samples from the session's start to the date (time of day only) and milliseconds.
    int TimeToSampleIndex(double dDate, int nMilliseconds) const;
    void UpdateScrollRange();
    // Key scrolling; with bCheckBrackets nothing while a bracket is dragged.
    // TRUE when the position or the shift changed.
    BOOL ScrollByKey(UINT nKey, BOOL bCheckBrackets) override;
    CString FormatTimeAtX(int x, int y, BOOL bWithUnit, BOOL bAsDuration, BOOL bAsText) const;

    // --- Settings ---
    void SetZoom(int nIndex);
    void SetAmplitude(int nIndex);
    void SetFilter(int nIndex);
    void SetTimeFormat(int nFormat);

    // The first and last sample of the shown interval (I0, I1).
    int FirstSample() const;
    int LastSample() const;
    // The current session and interval; the intervals bar selects them.
    void SetCurrentInterval(CMOPFL_Session* pSession, int nSessionIndex, CMOPFL_Interval* pInterval,
                            int nIntervalIndex);

    // --- Virtual operations, in slot order after CPFL_View's ---
    virtual void DrawSignals(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void DrawSurface(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nHighlight);
    virtual void DrawLegend(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void PrepareSurfaceData();
    virtual void OnShowSignalsPage();
    virtual void OnUpdateShowSignalsPage(CCmdUI* pCmdUI);
    virtual void OnShowSurfacePage();
    virtual void OnUpdateShowSurfacePage(CCmdUI* pCmdUI);
    virtual void OnZoomOut();
    virtual void OnUpdateZoomOut(CCmdUI* pCmdUI);
    virtual void OnZoomIn();
    virtual void OnUpdateZoomIn(CCmdUI* pCmdUI);
    virtual void OnMoveSignals();
    virtual void OnUpdateMoveSignals(CCmdUI* pCmdUI);
    virtual void OnPageMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnPageMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual void OnPageKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnPageLButtonUp(UINT nFlags, CPoint point);
    virtual void OnPageLButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageRButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageTimer(UINT_PTR nIDEvent);
    virtual BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnPageLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnPeriodsDetails();
    virtual void OnUpdatePeriodsDetails(CCmdUI* pCmdUI);
    virtual void OnAxisSetup();
    virtual void OnUpdateAxisSetup(CCmdUI* pCmdUI);
    virtual void OnTimeSeconds();
    virtual void OnUpdateTimeSeconds(CCmdUI* pCmdUI);
    virtual void OnTimeClock();
    virtual void OnUpdateTimeClock(CCmdUI* pCmdUI);
    virtual void OnTimeZeroBased();
    virtual void OnUpdateTimeZeroBased(CCmdUI* pCmdUI);
    virtual void OnEditRangesBar();
    virtual void OnUpdateEditRangesBar(CCmdUI* pCmdUI);
    virtual void OnSensorsCalibration();
    virtual void OnUpdateSensorsCalibration(CCmdUI* pCmdUI);
    virtual void OnPageSetFocus(CWnd* pOldWnd);
    virtual void OnSetup();
    virtual void OnUpdateSetup(CCmdUI* pCmdUI);
    virtual void OnGoTo();
    virtual void OnUpdateGoTo(CCmdUI* pCmdUI);
    virtual void OnAmplitude(UINT nId);
    virtual void OnUpdateAmplitude(CCmdUI* pCmdUI);
    virtual void OnFilter(UINT nId);
    virtual void OnUpdateFilter(CCmdUI* pCmdUI);
    virtual void OnZoom(UINT nId);
    virtual void OnUpdateZoom(CCmdUI* pCmdUI);
    virtual void OnVideoStarted(CObject* pVideo);
    virtual void OnVideoPosition(LONGLONG nPosition);

    // --- Overrides ---
    void OnDraw(CDC* pDC) override;
    // On a printer: the page at the screen's size scaled onto the sheet,
    // the header, the frame's shown scales around the plot, the grid.
    void PrintPage(CDC* pDC);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void ApplySetup() override;
    void BindObjects() override;
    // The period's XOR frame in the page and in its period strip.
    void DrawOverlay(CDC* pDC, int nGroup, int nSubGroup, int nIndex, int nErase) override;
    // The active page answers the interval edge test.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void ReloadData(LONGLONG nSelector) override;
    CString FormatSelectionInfo() override;
    void RefillSignalLists() override;
    void GetCursorValueTexts(int x, int y, const std::vector<CObject*>& rowItems,
                             std::vector<CString>& texts) override;
    void GetMeasuredValueTexts(const std::vector<CObject*>& rowItems, std::vector<CString>& texts) override;

    void DrawGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawIntervalBrackets(CDC* pDC);
    // The interval the intervals bar hovers (tab number nNumber), marked
    // over the brackets; null clears. Repaints when it changes.
    void SetHoverInterval(CMOPFL_Interval* pInterval, int nNumber);
    CMOPFL_Interval* GetHoverInterval() const { return m_pHoverInterval; }
    void DrawHoverBracket(CDC* pDC);
    void DrawSelectedIntervalFrame(CDC* pDC, BOOL bDrawn);
    // The XOR frame of the on-screen part of a stored interval.
    void DrawIntervalFrame(CDC* pDC, const CMOPFL_Interval* pInterval);
    void DrawVideoPosition(CDC* pDC, BOOL bErase, BOOL bEraseOnly);
    // The video strip repaints with the line.
    void InvalidateVideoStrip();

    // --- CPFLSignalsPageAccess ---
    CWnd* GetPageWnd() override { return this; }
    void GetPageClientRect(LPRECT lpRect) const override;
    CMOPFL* GetPageFile() const override { return m_pFileObject; }
    CMOPFL_Session* GetPageSession() const override { return m_pSession; }
    CMOPFL_Interval* GetPageInterval() const override { return m_pInterval; }
    int CompareSampleToPlot(int x) const override { return CompareXToData(x); }
    int GetRangeStartX() const override { return GetDataStartX(); }
    int GetRangeEndX() const override { return GetDataEndX(); }
    int GetSelectedInterval() const override { return m_nIntervalIndex; }

    // --- CSignalViewTools ---
    CWnd* GetToolsWnd() override { return this; }
    CMOPFL* GetToolsFile() const override { return m_pFileObject; }
    CMOPFL_Session* GetToolsSession() const override { return m_pSession; }
    int GetZoomStep() const override { return m_nSamplesPerPixel; }
    int GetScrollPosition() const override { return m_nScrollPos; }
    int GetLargestScrollPosition() const override { return m_nScrollMax; }
    void SetScrollPosition(int nPosition) override;
    void RepaintSignals() override;

    // --- CPeriodesStripView: the frame's period strips ---
    CPeriodesStrip* GetPeriodesStrip(int nIndex) const override;
    CWnd* GetPeriodesWindow() const override { return const_cast<CPFL_View_Signals*>(this); }

    // --- CPFLIntervalEdgeFrame ---
    BOOL ShowsIntervalBrackets() const override { return m_bShowIntervalBrackets; }
    BOOL IsSampleAtPosition(int nSample, int nPosition) const override;
    void EditIntervals(int nIntervalIndex) override;

    CIntBracket* GetIntervalBrackets() const { return m_pBrackets.get(); }
    CCrossCursor* GetCrossCursor() const { return m_pCross.get(); }
    // The display range a signal is drawn, labelled and measured with: its
    // own, widened so that at every amplitude the page's height shows every
    // value the page has to show for it.
    void GetShownRange(const CMOPFL_Signal& signal, double& dMin, double& dMax) const;
    // The lowest and highest calibrated value the page has to show for the
    // signal; FALSE when there are none.
    virtual BOOL GetRangeToFit(const CMOPFL_Signal& signal, double& dLow, double& dHigh) const;
    // The plot of the 3-D page; null when no 3-D plot is installed.
    CSurfacePlot* GetSurfacePlot() const { return m_pSurface.get(); }

    // --- Members, in declaration order ---
    int m_nViewMode = 1;
    CMorvexObjArray* m_pTransferSignals = nullptr;
    CMorvexObjArray* m_pDeviceSignals = nullptr;
    CPFLContainerLists* m_pContainerLists = nullptr;
    CMOPFL_Session* m_pSession = nullptr;
    int m_nSessionIndex = -1;
    CMOPFL_Interval* m_pInterval = nullptr;
    int m_nIntervalIndex = -1;
    BOOL m_bIntervalFrameDrawn = FALSE;
    CWnd* m_pPeriodesBarInFocus = nullptr;
    int m_nIntervalLength = 100;
    int m_nScrollPos = 0;
    int m_nVerticalShift = 0;
    int m_nScrollMin = 0;
    int m_nScrollMax = 100;
    int m_nSweepX = 0;
    int m_nSymmetricOffset = 0;
    int m_nNullOffset = 0;
    double m_dVideoStart = -1.0;
    int m_nVideoStartMilliseconds = -1;
    LONGLONG m_nLastVideoPosition = -1;
    BOOL m_bShowNullLine = FALSE;
    BOOL m_bShowSymmetricLine = FALSE;
    int m_nOriginX = 6;
    int m_nSamplesPerPixel = SignalZoomTable[0];
    int m_nZoomIndex = 0;
    int m_nAmplitudeDivisor = SignalAmplitudeTable[1];
    int m_nAmplitudeIndex = 1;
    int m_nFilterWidth = SignalFilterTable[2];
    int m_nFilterIndex = 2;
    int m_nTimeFormat = 0;
    CMorvexObj* m_pSignalsObject = nullptr;
    CMorvexObj* m_pSessionsObject = nullptr;
    CPFL_Bar* m_pAxisXBar = nullptr;
    CPFL_Bar* m_pAxisYLeftBar = nullptr;
    CPFL_Bar* m_pAxisYRightBar = nullptr;
    CPFL_Bar* m_pPultBar = nullptr;
    CPFL_Bar* m_pRangesBar = nullptr;
    CPen m_blackPen;
    CBrush m_blackBrush;
    // Set by the intervals bar while it shows the brackets.
    BOOL m_bShowIntervalBrackets = FALSE;
    CMOPFL_Interval* m_pHoverInterval = nullptr;
    int m_nHoverNumber = -1;

protected:
    CPFL_View_Signals(ULONGLONG nDocumentKind = 0);

    // The signal's display colour and visibility in this page's window type.
    BOOL IsSignalShown(const CMOPFL_Signal* pSignal) const;
    // The broadcast of a changed scroll position or shift, and the timer
    // that lets the cursor read-outs follow.
    void AfterKeyScroll(BOOL bScrolled, BOOL bShifted);
    // What the page hands the properties pane for its cross cursor: null
    // while no mark is placed.
    CObject* CrossCursorToken() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnVideoSelectedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVideoPositionMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowSignalsPageCmd() { OnShowSignalsPage(); }
    afx_msg void OnUpdateShowSignalsPageCmd(CCmdUI* p) { OnUpdateShowSignalsPage(p); }
    afx_msg void OnShowSurfacePageCmd() { OnShowSurfacePage(); }
    afx_msg void OnUpdateShowSurfacePageCmd(CCmdUI* p) { OnUpdateShowSurfacePage(p); }
    afx_msg void OnZoomOutCmd() { OnZoomOut(); }
    afx_msg void OnUpdateZoomOutCmd(CCmdUI* p) { OnUpdateZoomOut(p); }
    afx_msg void OnZoomInCmd() { OnZoomIn(); }
    afx_msg void OnUpdateZoomInCmd(CCmdUI* p) { OnUpdateZoomIn(p); }
    afx_msg void OnMoveSignalsCmd() { OnMoveSignals(); }
    afx_msg void OnUpdateMoveSignalsCmd(CCmdUI* p) { OnUpdateMoveSignals(p); }
    afx_msg void OnPeriodsDetailsCmd() { OnPeriodsDetails(); }
    afx_msg void OnUpdatePeriodsDetailsCmd(CCmdUI* p) { OnUpdatePeriodsDetails(p); }
    afx_msg void OnAxisSetupCmd() { OnAxisSetup(); }
    afx_msg void OnUpdateAxisSetupCmd(CCmdUI* p) { OnUpdateAxisSetup(p); }
    afx_msg void OnTimeSecondsCmd() { OnTimeSeconds(); }
    afx_msg void OnUpdateTimeSecondsCmd(CCmdUI* p) { OnUpdateTimeSeconds(p); }
    afx_msg void OnTimeClockCmd() { OnTimeClock(); }
    afx_msg void OnUpdateTimeClockCmd(CCmdUI* p) { OnUpdateTimeClock(p); }
    afx_msg void OnTimeZeroBasedCmd() { OnTimeZeroBased(); }
    afx_msg void OnUpdateTimeZeroBasedCmd(CCmdUI* p) { OnUpdateTimeZeroBased(p); }
    afx_msg void OnEditRangesBarCmd() { OnEditRangesBar(); }
    afx_msg void OnUpdateEditRangesBarCmd(CCmdUI* p) { OnUpdateEditRangesBar(p); }
    afx_msg void OnSensorsCalibrationCmd() { OnSensorsCalibration(); }
    afx_msg void OnUpdateSensorsCalibrationCmd(CCmdUI* p) { OnUpdateSensorsCalibration(p); }
    afx_msg void OnSetupCmd() { OnSetup(); }
    afx_msg void OnUpdateSetupCmd(CCmdUI* p) { OnUpdateSetup(p); }
    afx_msg void OnGoToCmd() { OnGoTo(); }
    afx_msg void OnUpdateGoToCmd(CCmdUI* p) { OnUpdateGoTo(p); }
    afx_msg void OnAmplitudeCmd(UINT nId) { OnAmplitude(nId); }
    afx_msg void OnUpdateAmplitudeCmd(CCmdUI* p) { OnUpdateAmplitude(p); }
    afx_msg void OnFilterCmd(UINT nId) { OnFilter(nId); }
    afx_msg void OnUpdateFilterCmd(CCmdUI* p) { OnUpdateFilter(p); }
    afx_msg void OnZoomCmd(UINT nId) { OnZoom(nId); }
    afx_msg void OnUpdateZoomCmd(CCmdUI* p) { OnUpdateZoom(p); }

    std::unique_ptr<CIntBracket> m_pBrackets;
    std::unique_ptr<CCrossCursor> m_pCross;
    std::unique_ptr<CSurfacePlot> m_pSurface;
};
