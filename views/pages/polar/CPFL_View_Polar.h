#pragma once
// The polar page of a personal-file frame: one signal (a pedal force) over
// the crank angle, each pedal revolution a closed curve around the centre,
// over four rings with their values. It keeps the settings, the scales, the
// grid and the commands both forms share; the live page draws the newest
// revolutions, the recalled page those of the current interval.

#include "views/documents/CPFL_View.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class CCrossCursor;
class CPeriodesHelper;
class CMOPFL_Signal;
class CMOPFL_SignalContainer;

// Update codes of the polar page besides UPD_POLAR_SELECTED.
enum : int {
    UPD_POLAR_SCALE_CHANGED = 284,
    UPD_POLAR_FILTER_CHANGED = 286,
};

// Commands of the polar page.
enum : UINT {
    ID_POLAR_AUTOSCALE = 2772,
    ID_POLAR_MANUAL_SCALE = 2773,
    ID_POLAR_AMPLITUDE_8 = 2780,
    ID_POLAR_AMPLITUDE_1 = 2783,
    ID_POLAR_FILTER_2 = 2785,
    ID_POLAR_FILTER_OFF = 2787,
    ID_POLAR_SETUP = 2520,
};

struct CPolarTableEntry {
    int nValue;
    const char* pszName;
};
inline constexpr CPolarTableEntry PolarScaleModeTable[2] = {{0, "Autosacale"}, {1, "Manual scale"}};
inline constexpr CPolarTableEntry PolarAmplitudeTable[4] = {{1, "x1"}, {2, "/2"}, {4, "/4"}, {8, "/8"}};
inline constexpr CPolarTableEntry PolarFilterTable[3] = {{0, "None"}, {1, "1"}, {2, "2"}};
inline constexpr int PolarDefaultAmplitudeIndex = 1;
inline constexpr int PolarDefaultFilterIndex = 2;

// The automatic maximum before any revolution gave one.
inline constexpr double PolarNoMaximum = -10000.0;
// The stroke selector of the polar modules for the current (live) value.
inline constexpr int PolarCurrentStroke = -10000;

// What the page asks of its control panel: its list pages filled again.
// The panel implements it beside CPFL_Bar.
class CPolarPultLink {
public:
    virtual ~CPolarPultLink() = default;
    virtual void RefillPages() = 0;
};

// One sweep of a revolution's curve: samples nFirst to nLast, the first at
// dStartAngle, each next one dStep further round.
struct CPolarSweep {
    int nFirst = 0;
    int nLast = -1;
    double dStartAngle = 0.0;
    double dStep = 0.0;
};

// The three ways a revolution is stepped round: recalled, the live page's
// new revolution, and its grey redraw of the previous one.
enum class PolarCurveForm { Recall, MonitorNew, MonitorPrevious };

class CPFL_View_Polar : public CPFL_View {
    DECLARE_DYNAMIC(CPFL_View_Polar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT CrossingCursorId = 3600;
    static constexpr UINT VerticalCursorId = 3601;
    static constexpr UINT HorizontalCursorId = 3602;
    static constexpr UINT SetupPage = 2350;
    static constexpr double RadiansPerDegree = 0.017453292519943295;

    ~CPFL_View_Polar() override;

    // --- The polar item, as the panel's list sets it before it broadcasts 281 ---
    void SetCurrentSignal(CMOPFL_Signal* pSignal) { m_pSignal = pSignal; }
    CMOPFL_Signal* GetCurrentSignal() const { return m_pSignal; }
    // Without an item, the file's first signal valid for the polar page, as
    // the panel's list opens on its first row; TRUE when one was taken.
    BOOL ChooseFirstPolarSignal();

    // --- Settings; an index that does not change broadcasts nothing ---
    void SetManualScale(BOOL bManual);
    void SetAmplitudeIndex(int nIndex);
    void SetFilterIndex(int nIndex);

    // --- Geometry and scale ---
    // The rings' square of a plot rectangle.
    static CRect PlotSquare(int nLeft, int nTop, int nRight, int nBottom);
    // The radius of the curves' full scale.
    static double CurveRadius(int nLeft, int nTop, int nRight, int nBottom);
    // The corners with a direction mark (bit 1 top left, 2 top right, 4
    // bottom left, 8 bottom right) for a start angle and direction.
    static int DirectionMarkMask(int nStartAngle, int nDirection);
    // The next multiple of 20 above a maximum (toward zero first).
    static double RoundAutoMaximum(double dMaximum);
    // The sweeps of the revolution (start, middle, end); none for one of
    // fewer than three samples or whose middle is next to its start or end.
    static std::vector<CPolarSweep> PlanRevolution(int nStart, int nMiddle, int nEnd, double dStartAngle,
                                                   PolarCurveForm form);
    // k and a of the radius (v × UnitCoef − MinValue) × k × a; FALSE when
    // the scale has no extent (an empty manual range, an automatic maximum
    // of 0 or none), which leaves the curves out.
    BOOL GetCurveScale(double dRadius, double& k, double& a) const;
    // The ring's value, ring 0 the outer one, 4 the centre.
    double RingValue(int nRing) const;
    // The largest filtered value of the samples, rounded up; see the
    // arguments' -1.
    void UpdateAutoMaximum(int nGroup, int nSubGroup, const CMOPFL_SignalContainer* pContainer, int nFirstPeriod,
                           int nLastPeriod, int nFirstSample, int nEndSample);
    // The filter half-width used at a sample of a container of that many
    // samples; the live page narrows it near the end of the data.
    virtual int FilterAt(int nSample, int nSampleCount) const { return m_nFilter; }
    // The samples of the container the page may read.
    virtual int SampleCountOf(const CMOPFL_SignalContainer& container) const;
    // The revolutions the analysis found: the document's periods.
    virtual const CPeriodesHelper* GetPeriodes() const;
    // The container of the current signal among the session's, by its key.
    CMOPFL_SignalContainer* FindContainer(CMorvexObj* pSession) const;
    // The points of a sweep plan, one list per sweep, for the scale k and a.
    std::vector<std::vector<POINT>> CurvePoints(const CMOPFL_SignalContainer& container,
                                                const std::vector<CPolarSweep>& sweeps, double k, double a) const;
    // Draws them with the current pen. With a set, a line already in it
    // (drawn by an earlier revolution of the same paint) is not drawn again.
    void DrawCurve(CDC* pDC, const CMOPFL_SignalContainer& container, const std::vector<CPolarSweep>& sweeps,
                   double k, double a, std::unordered_set<std::uint64_t>* pDrawn = nullptr);
    // Black for the live page, white for the recalled one.
    void FillBackground(CDC* pDC);
    // Background, grid and extras of the page as it stands.
    void PaintBasePage(CDC* pDC);
    // The group and sub-group whose periods are the current signal's
    // revolutions: its own, or for a signal of neither the detector's first
    // channel of group 1 (sub-group 1, else 0 where the channels count from 0).
    void GetPeriodsKey(int& nGroup, int& nSubGroup) const;
    // The group mask pair of a stroke broadcast for the current signal.
    BOOL IsCurrentSignalEvent(INT_PTR nValue1, INT_PTR nValue2) const;
    BOOL IsRecall() const { return m_nDocumentKind == 32; }
    CCrossCursor* GetCrossCursor() const { return m_pCross.get(); }
    // The control panel's link; null while the panel is not in the program.
    CPolarPultLink* GetPult() const;

    // --- Virtual operations, in slot order after CPFL_View's ---
    virtual void DrawExtras(CDC* pDC);
    virtual void DrawPolarGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    virtual void DrawRevolutions(CDC* pDC, int nRevolution);
    virtual void ReservedPolarHook(INT_PTR n1, INT_PTR n2, INT_PTR n3, INT_PTR n4);
    virtual void OnPageMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnPageMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual void OnPageKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnPageLButtonUp(UINT nFlags, CPoint point);
    virtual void OnPageLButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnPageLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnScaleMode(UINT nId);
    virtual void OnUpdateScaleMode(CCmdUI* pCmdUI);
    virtual void OnAmplitude(UINT nId);
    virtual void OnUpdateAmplitude(CCmdUI* pCmdUI);
    virtual void OnFilter(UINT nId);
    virtual void OnUpdateFilter(CCmdUI* pCmdUI);
    virtual void OnPolarSetup();
    virtual void OnUpdatePolarSetup(CCmdUI* pCmdUI);
    virtual void OnPageSetFocus(CWnd* pOldWnd);

    // --- Overrides ---
    void BindObjects() override;
    void ApplySetup() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnDraw(CDC* pDC) override;

    // --- Members ---
    CPFL_Bar* m_pPultBar = nullptr;
    CMOPFL_Signal* m_pSignal = nullptr;
    CMOPFL_SignalContainer* m_pContainer = nullptr;
    double m_dAutoMaximum = PolarNoMaximum;
    BOOL m_bManualScale = FALSE;
    int m_nAmplitudeIndex = PolarDefaultAmplitudeIndex;
    int m_nAmplitude = PolarAmplitudeTable[PolarDefaultAmplitudeIndex].nValue;
    int m_nFilterIndex = PolarDefaultFilterIndex;
    int m_nFilter = PolarFilterTable[PolarDefaultFilterIndex].nValue;
    int m_nStartAngle = 0;
    double m_dStartAngle = 0.0;
    int m_nDirection = 1;

protected:
    explicit CPFL_View_Polar(ULONGLONG nDocumentKind);

    // On a printer: the screen's page mapped onto the sheet, the header
    // drawn and the plot moved below it.
    void PreparePrinterPage(CDC* pDC);
    // The curves' centre and radius over the plot rectangle.
    int CentreX() const { return m_rcPlot.right / 2; }
    int CentreY() const { return m_rcPlot.bottom / 2; }
    double PlotRadius() const { return CurveRadius(0, 0, m_rcPlot.right, m_rcPlot.bottom); }
    // The modules' marks of the page, pass 1 or 2, for a stroke selector.
    void DrawAnalysisModules(CDC* pDC, int nStroke, int nPass);
    CObject* CrossCursorToken() const;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnScaleModeCmd(UINT nId) { OnScaleMode(nId); }
    afx_msg void OnUpdateScaleModeCmd(CCmdUI* p) { OnUpdateScaleMode(p); }
    afx_msg void OnAmplitudeCmd(UINT nId) { OnAmplitude(nId); }
    afx_msg void OnUpdateAmplitudeCmd(CCmdUI* p) { OnUpdateAmplitude(p); }
    afx_msg void OnFilterCmd(UINT nId) { OnFilter(nId); }
    afx_msg void OnUpdateFilterCmd(CCmdUI* p) { OnUpdateFilter(p); }
    afx_msg void OnPolarSetupCmd() { OnPolarSetup(); }
    afx_msg void OnUpdatePolarSetupCmd(CCmdUI* p) { OnUpdatePolarSetup(p); }

    std::unique_ptr<CCrossCursor> m_pCross;
};
