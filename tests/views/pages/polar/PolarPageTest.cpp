// The polar page in a real recall child frame over a rider's file made from
// the staged template: its settings, the direction marks, the time-mode
// message, the way a revolution is stepped round, the scales and their
// empty cases, the revolutions drawn (read back from the screen) and the
// stroke selectors its modules are drawn with.

#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CMOAM.h"
#include "session/analysis/CPeriodesHelper.h"
#include "tests/support/PngPixels.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/pages/polar/CPFL_View_Polar_Monitor.h"
#include "views/pages/polar/CPFL_View_Polar_Recall_ZentRova.h"

#include <cmath>
#include <numbers>

namespace {

using recallbars::CRecordingSessionsBar;
using recallbars::RecallBarsTest;

CMOPFL_Session* g_pCurrentSession = nullptr;

// The sessions bar with a current session.
class CPolarTestSessionsBar : public CRecordingSessionsBar {
    DECLARE_DYNCREATE(CPolarTestSessionsBar)
public:
    CMOPFL_Session* GetCurrentSession() const override { return g_pCurrentSession; }
};
IMPLEMENT_DYNCREATE(CPolarTestSessionsBar, CRecordingSessionsBar)

// The control panel as the page meets it: its refills.
class CPolarTestPult : public CPFL_Bar, public CPolarPultLink {
    DECLARE_DYNCREATE(CPolarTestPult)
public:
    BOOL Create(CWnd* pParentWnd, UINT, UINT nStyle, UINT nID) override { return CreatePlain(pParentWnd, nStyle, nID); }
    void RefillPages() override { ++refills; }
    int refills = 0;
};
IMPLEMENT_DYNCREATE(CPolarTestPult, CPFL_Bar)

// The page with periods of the test's own.
class CPolarTestPage : public CPFL_View_Polar_Recall_ZentRova {
    DECLARE_DYNCREATE(CPolarTestPage)
public:
    const CPeriodesHelper* GetPeriodes() const override { return &periodes; }
    CPeriodesHelper periodes;
};
IMPLEMENT_DYNCREATE(CPolarTestPage, CPFL_View_Polar_Recall_ZentRova)

// A polar module's parameter that records how the page draws it.
class CRecordingPolarParameter : public CMOAM {
public:
    struct Call {
        ULONGLONG nWindowType, nViewType;
        int nStroke, nPass;
    };
    BOOL SupportsView(ULONGLONG nViewType) const override { return nViewType == 32; }
    void DrawOnView(ULONGLONG nWindowType, ULONGLONG nViewType, CDC*, const CRect&, int nStroke, int nPass) override
    {
        calls->push_back({nWindowType, nViewType, nStroke, nPass});
    }
    std::vector<Call>* calls = nullptr;
};

constexpr COLORREF kPolarPen = RGB(200, 0, 0);

class PolarPageTest : public RecallBarsTest {
protected:
    void SetUp() override
    {
        RecallBarsTest::SetUp();
        if (HasFatalFailure())
            return;
        PFLClassResolver base = SetPFLClassResolver(nullptr);
        SetPFLClassResolver([base](LPCSTR lpszName) -> CRuntimeClass* {
            const std::string name = lpszName;
            if (name.rfind("CPFL_View_Polar_Recall_", 0) == 0)
                return RUNTIME_CLASS(CPolarTestPage);
            if (name == "CPFL_Bar_Polar_Pult_Recall")
                return RUNTIME_CLASS(CPolarTestPult);
            if (name == "CPFL_Bar_Sessions_Recall")
                return RUNTIME_CLASS(CPolarTestSessionsBar);
            return base ? base(lpszName) : nullptr;
        });
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        // The frame makes the polar page of the program's bike model.
        savedSubdevice_ = CurrentSubdeviceId;
        ASSERT_NE(g_pMPA_SubDevicesSet, nullptr);
        CurrentSubdeviceId = g_pMPA_SubDevicesSet->GetSubDeviceId("SDE_ZENTROVA");
        ASSERT_NE(OpenFrame(), nullptr);
        frame_->SwitchView(32, TRUE, FALSE);
        polar_ = dynamic_cast<CPolarTestPage*>(frame_->GetPolarView());
        ASSERT_NE(polar_, nullptr);
        if (!polar_->m_bInitialised)
            polar_->OnInitialUpdate();
        polar_->BindObjects();
        polar_->m_pFileObject = file_;
        polar_->ApplySetup();
        ASSERT_NE(polar_->m_pPultBar, nullptr);
        Pump();
        polar_->GetClientRect(&polar_->m_rcPlot);

        // The signal of the session's first container, with a plain scale.
        g_pCurrentSession = Session(0);
        CMOPFL_SignalContainer* pContainer = nullptr;
        for (int i = 0; pContainer == nullptr && i < g_pCurrentSession->GetChildCount(); ++i)
            pContainer = dynamic_cast<CMOPFL_SignalContainer*>(g_pCurrentSession->ChildAt(i));
        ASSERT_NE(pContainer, nullptr);
        container_ = pContainer;
        const CMOID_PFL_Signal signalId(pContainer->m_strCDType);
        signal_ = dynamic_cast<CMOPFL_Signal*>(file_->FindDescendant(&signalId));
        ASSERT_NE(signal_, nullptr) << pContainer->m_strCDType.GetString();
        signal_->m_dUnitCoef = 1.0;
        signal_->m_dMinValue = 0.0;
        signal_->m_dMaxValue = 100.0;
        signal_->m_Pens[CMOPFL_Signal::LineWidthPolar] = {2, kPolarPen};
        // Its revolutions: a group-periods record of the file.
        const CMOID subGroupId(CMOPFL_SubGroupPeriodes::TypeId, 0);
        auto* pRecord = dynamic_cast<CMOPFL_SubGroupPeriodes*>(file_->FindDescendant(&subGroupId));
        ASSERT_NE(pRecord, nullptr);
        signal_->m_nGroup = pRecord->GetGroup();
        signal_->m_nSubGroup = pRecord->GetSubGroup();
        polar_->periodes.Build(file_);
        polar_->SetCurrentSignal(signal_);
        polar_->m_nStartAngle = 90;
        polar_->m_dStartAngle = std::numbers::pi / 2;
        polar_->m_nDirection = 1;
    }
    void TearDown() override
    {
        g_pCurrentSession = nullptr;
        RecallBarsTest::TearDown();
        CurrentSubdeviceId = savedSubdevice_;
    }

    // A revolution of n samples of one raw value from nStart.
    void AddRevolution(int nStart, int n, short nRaw, int nMiddle = -1)
    {
        for (int i = nStart; i < nStart + n; ++i)
            container_->m_Samples[i] = nRaw;
        polar_->periodes.AddPeriode(signal_->m_nGroup, signal_->m_nSubGroup, nStart, nMiddle, nStart + n - 1);
    }
    double Value(int nSample) const { return container_->GetCalibratedMean(nSample, 0, 0); }
    static COLORREF PixelAt(const testsupport::PngPixels& png, CWnd& wnd, int x, int y)
    {
        CPoint point(x, y);
        wnd.ClientToScreen(&point);
        return png.At(point.x, point.y);
    }
    // Whether a pixel of the colour lies within two pixels of a client point.
    static bool Near(const testsupport::PngPixels& png, CWnd& wnd, int x, int y, COLORREF colour)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (PixelAt(png, wnd, x + dx, y + dy) == colour)
                    return true;
        return false;
    }
    int CountColour(const testsupport::PngPixels& png, COLORREF colour)
    {
        CRect rc;
        polar_->GetWindowRect(&rc);
        return png.Count(rc, [colour](COLORREF c) { return c == colour; });
    }
    testsupport::PngPixels Screen(const char* name)
    {
        polar_->RedrawWindow();
        return testsupport::PngPixels(Shot(name));
    }
    // The mark as the analysis table draws it: through a double buffer on
    // a client context of the page.
    testsupport::PngPixels Highlight(int nPeriod, int nFlag, const char* name)
    {
        {
            CClientDC dc(polar_);
            CRect rc;
            polar_->GetClientRect(&rc);
            CMyMemDC mem(&dc, &rc);
            polar_->DrawOverlay(&mem, signal_->m_nGroup, signal_->m_nSubGroup, nPeriod, nFlag);
        }
        return testsupport::PngPixels(Shot(name));
    }

    int savedSubdevice_ = 0;
    CPolarTestPage* polar_ = nullptr;
    CMOPFL_Signal* signal_ = nullptr;
    CMOPFL_SignalContainer* container_ = nullptr;
};

TEST_F(PolarPageTest, StoredSettingsOutsideTheTablesFallBackAndTheSameIndexBroadcastsNothing)
{
    struct Case {
        int scale, amplitude, filter;
        BOOL manual;
        int amplitudeIndex, amplitudeValue, filterIndex, filterValue;
    };
    const Case cases[] = {
        {1, 7, 5, TRUE, 1, 2, 2, 2},    // amplitude 7 reads as 1, filter 5 as 2
        {3, 3, 0, FALSE, 3, 8, 0, 0},   // a scale mode of 3 is the automatic one
        {0, -1, 1, FALSE, 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Polar_AmplitudeScale", c.scale);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Polar_Amplitude", c.amplitude);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Polar_Filter", c.filter);
        polar_->ApplySetup();
        EXPECT_EQ(polar_->m_bManualScale, c.manual) << c.scale;
        EXPECT_EQ(polar_->m_nAmplitudeIndex, c.amplitudeIndex) << c.amplitude;
        EXPECT_EQ(polar_->m_nAmplitude, c.amplitudeValue);
        EXPECT_EQ(polar_->m_nFilterIndex, c.filterIndex) << c.filter;
        EXPECT_EQ(polar_->m_nFilter, c.filterValue);
    }

    const int nScale = Heard(UPD_POLAR_SCALE_CHANGED);
    const int nFilter = Heard(UPD_POLAR_FILTER_CHANGED);
    polar_->SetAmplitudeIndex(polar_->m_nAmplitudeIndex);
    polar_->SetFilterIndex(polar_->m_nFilterIndex);
    polar_->SetManualScale(polar_->m_bManualScale);
    EXPECT_EQ(Heard(UPD_POLAR_SCALE_CHANGED), nScale);
    EXPECT_EQ(Heard(UPD_POLAR_FILTER_CHANGED), nFilter);
    // Through the commands: "Amplitude /4" waits for "Amplitude manual scale".
    ASSERT_FALSE(polar_->m_bManualScale);
    polar_->SendMessage(WM_COMMAND, 2781, 0);
    EXPECT_EQ(polar_->m_nAmplitude, 2);
    polar_->SendMessage(WM_COMMAND, ID_POLAR_MANUAL_SCALE, 0);
    polar_->SendMessage(WM_COMMAND, 2781, 0);
    polar_->SendMessage(WM_COMMAND, 2785, 0);
    EXPECT_EQ(polar_->m_nAmplitude, 4);
    EXPECT_EQ(polar_->m_nFilter, 2);
    EXPECT_TRUE(polar_->m_bManualScale);
    EXPECT_EQ(Heard(UPD_POLAR_SCALE_CHANGED), nScale + 2);
    EXPECT_EQ(Heard(UPD_POLAR_FILTER_CHANGED), nFilter + 1);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Polar_Amplitude"), 2);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Polar_Filter"), 2);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Polar_AmplitudeScale"), 1);
    polar_->SendMessage(WM_COMMAND, 2785, 0);
    EXPECT_EQ(Heard(UPD_POLAR_FILTER_CHANGED), nFilter + 1);
}

// The marks outside the outer ring, read from the screen: the middle of
// each corner's diagonal line.
TEST_F(PolarPageTest, TheDirectionMarksFollowTheStartAngleAndDirection)
{
    struct Case {
        int angle, direction;
        bool corners[4];   // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {0, 1, {true, false, false, false}},
        {90, 1, {false, true, false, false}},
        {90, -1, {true, false, false, true}},
        {45, 1, {false, false, false, false}},
    };
    polar_->SetCurrentSignal(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        polar_->m_nStartAngle = c.angle;
        polar_->m_nDirection = c.direction;
        testsupport::PngPixels png = Screen(("marks_" + std::to_string(c.angle)).c_str());
        ASSERT_TRUE(png.Ok());
        const CRect sq = CPFL_View_Polar::PlotSquare(0, 0, polar_->m_rcPlot.right, polar_->m_rcPlot.bottom);
        const int dx = sq.Width() / 12;
        const CPoint points[4] = {{sq.left + dx, sq.top + dx},
                                  {sq.right - dx, sq.top + dx},
                                  {sq.left + dx, sq.bottom - dx},
                                  {sq.right - dx, sq.bottom - dx}};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Near(png, *polar_, points[k].x, points[k].y, RGB(0, 0, 0)), c.corners[k]) << "corner " << k;
    }
}

TEST_F(PolarPageTest, TimeModeShowsOnlyTheMessage)
{
    AddRevolution(100, 200, 3000);
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 0);
    testsupport::PngPixels png = Screen("time_mode");
    ASSERT_TRUE(png.Ok());
    const CRect sq = CPFL_View_Polar::PlotSquare(0, 0, polar_->m_rcPlot.right, polar_->m_rcPlot.bottom);
    // No ring, no axis, no curve; the text along the middle.
    EXPECT_NE(PixelAt(png, *polar_, sq.left, sq.CenterPoint().y - 20), RGB(0, 0, 0));
    EXPECT_NE(PixelAt(png, *polar_, sq.CenterPoint().x, sq.top + 5), RGB(0, 0, 0));
    EXPECT_EQ(CountColour(png, kPolarPen), 0);
    CRect band(0, polar_->m_rcPlot.bottom / 2, polar_->m_rcPlot.right, polar_->m_rcPlot.bottom / 2 + 14);
    polar_->ClientToScreen(&band);
    EXPECT_GT(png.Count(band, [](COLORREF c) { return c == RGB(0, 0, 0); }), 50);
    // The period mark draws nothing either.
    polar_->DrawOverlay(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(polar_->m_nDrawnRevolution, CPFL_View_Polar_Recall::AllDrawn);
}

TEST_F(PolarPageTest, ARevolutionIsSteppedRoundInOneSweepOrTwoHalfTurns)
{
    const double pi = std::numbers::pi;
    const double a0 = 0.25;
    auto angleOf = [](const CPolarSweep& s, int i) { return s.dStartAngle + (i - s.nFirst) * s.dStep; };
    // Middle inside: two sweeps of exactly pi, in every form.
    for (PolarCurveForm form : {PolarCurveForm::Recall, PolarCurveForm::MonitorNew, PolarCurveForm::MonitorPrevious}) {
        const std::vector<CPolarSweep> sweeps = CPFL_View_Polar::PlanRevolution(100, 160, 200, a0, form);
        ASSERT_EQ(sweeps.size(), 2u);
        EXPECT_EQ(sweeps[0].nFirst, 100);
        EXPECT_EQ(sweeps[0].nLast, 160);
        EXPECT_EQ(sweeps[1].nFirst, 161);
        EXPECT_NEAR(angleOf(sweeps[1], sweeps[1].nLast), a0 + 2 * pi, 1e-12);
        EXPECT_NEAR(sweeps[1].dStartAngle - sweeps[1].dStep, a0 + pi, 1e-12);
    }
    const std::vector<CPolarSweep> recall = CPFL_View_Polar::PlanRevolution(100, 160, 200, a0, PolarCurveForm::Recall);
    EXPECT_NEAR(angleOf(recall[0], 160) - angleOf(recall[0], 100), pi, 1e-12);
    EXPECT_EQ(recall[1].nLast, 200);
    EXPECT_NEAR(angleOf(recall[1], 200) - (angleOf(recall[1], 161) - recall[1].dStep), pi, 1e-12);
    // The live page leaves the end sample to the next revolution.
    EXPECT_EQ(CPFL_View_Polar::PlanRevolution(100, 160, 200, a0, PolarCurveForm::MonitorNew)[1].nLast, 199);

    struct Case {
        int s, m, e;
        size_t sweeps;
    };
    const Case cases[] = {
        {100, -1, 200, 1},   // middle outside: one turn
        {100, 300, 200, 1},
        {100, -1, 101, 0},   // two samples
        {100, -1, 102, 1},   // three
        {100, 101, 200, 0},  // middle next to the start
        {100, 199, 200, 0},  // next to the end
        {100, 100, 200, 0},  // on the start
        {100, 102, 200, 2},
    };
    for (const Case& c : cases) {
        for (PolarCurveForm form :
             {PolarCurveForm::Recall, PolarCurveForm::MonitorNew, PolarCurveForm::MonitorPrevious}) {
            const std::vector<CPolarSweep> sweeps = CPFL_View_Polar::PlanRevolution(c.s, c.m, c.e, a0, form);
            EXPECT_EQ(sweeps.size(), c.sweeps) << c.s << " " << c.m << " " << c.e;
            for (const CPolarSweep& s : sweeps)
                EXPECT_TRUE(std::isfinite(s.dStep) && s.dStep > 0.0);
        }
    }
    const CPolarSweep one = CPFL_View_Polar::PlanRevolution(100, -1, 200, a0, PolarCurveForm::Recall)[0];
    EXPECT_NEAR(angleOf(one, 200) - a0, 2 * pi, 1e-12);
}

TEST_F(PolarPageTest, TheAutomaticMaximumRisesToTheNextTwenty)
{
    struct Case {
        double in, out;
    };
    for (const Case& c : {Case{37, 40}, Case{40, 60}, Case{0.5, 20}, Case{-30, 0}, Case{-20, 0}, Case{-45, -20}})
        EXPECT_DOUBLE_EQ(CPFL_View_Polar::RoundAutoMaximum(c.in), c.out) << c.in;

    // Over the samples of the revolutions, filtered.
    AddRevolution(100, 200, 3000);
    AddRevolution(300, 200, 3600);
    polar_->m_bManualScale = FALSE;
    polar_->UpdateAutoMaximum(signal_->m_nGroup, signal_->m_nSubGroup, container_, 0, 1, -1, -1);
    EXPECT_DOUBLE_EQ(polar_->m_dAutoMaximum, CPFL_View_Polar::RoundAutoMaximum(std::max(Value(100), Value(300))));
    // Neither both periods nor both samples: unchanged.
    polar_->m_dAutoMaximum = 123.0;
    polar_->UpdateAutoMaximum(signal_->m_nGroup, signal_->m_nSubGroup, container_, 0, -1, 5, -1);
    EXPECT_DOUBLE_EQ(polar_->m_dAutoMaximum, 123.0);
    // Samples past the container's end: none found, none known.
    const int n = static_cast<int>(container_->m_Samples.GetSize());
    polar_->UpdateAutoMaximum(0, 0, container_, -1, -1, n + 10, n + 20);
    EXPECT_DOUBLE_EQ(polar_->m_dAutoMaximum, PolarNoMaximum);
}

// The recalled revolutions in the signal's polar pen: each of one value is
// a circle of its radius, and a picked period draws its revolution alone.
TEST_F(PolarPageTest, RecalledRevolutionsAreCirclesAndAPickedOneIsDrawnAlone)
{
    AddRevolution(1000, 180, 2500);
    AddRevolution(1180, 180, 4000, 1270);
    polar_->m_bManualScale = FALSE;
    polar_->m_nFilter = 0;
    const double dMax = CPFL_View_Polar::RoundAutoMaximum(std::max(Value(1000), Value(1180)));
    const double R = CPFL_View_Polar::CurveRadius(0, 0, polar_->m_rcPlot.right, polar_->m_rcPlot.bottom);
    const int cx = polar_->m_rcPlot.right / 2;
    const int cy = polar_->m_rcPlot.bottom / 2;
    const int r0 = static_cast<int>(Value(1000) / dMax * R);
    const int r1 = static_cast<int>(Value(1180) / dMax * R);
    ASSERT_GT(r1 - r0, 10);
    // Start angle 90: the first sample at the top, the others round to the left.
    testsupport::PngPixels all = Screen("revolutions_all");
    ASSERT_TRUE(all.Ok());
    EXPECT_DOUBLE_EQ(polar_->m_dAutoMaximum, dMax);
    for (int r : {r0, r1}) {
        EXPECT_TRUE(Near(all, *polar_, cx, cy - r, kPolarPen)) << r;
        EXPECT_TRUE(Near(all, *polar_, cx - r, cy, kPolarPen)) << r;
        EXPECT_TRUE(Near(all, *polar_, cx, cy + r, kPolarPen)) << r;
    }
    // Revolution 1 alone; its own maximum scales it to the outer ring.
    testsupport::PngPixels one = Highlight(1, 0, "revolution_1");
    EXPECT_EQ(polar_->m_nDrawnRevolution, 1);
    const int r1Alone = static_cast<int>(Value(1180) / CPFL_View_Polar::RoundAutoMaximum(Value(1180)) * R);
    EXPECT_TRUE(Near(one, *polar_, cx - r1Alone, cy, kPolarPen));
    EXPECT_FALSE(Near(one, *polar_, cx - static_cast<int>(Value(1000) / CPFL_View_Polar::RoundAutoMaximum(Value(1180)) * R), cy, kPolarPen));
    EXPECT_LT(CountColour(one, kPolarPen), CountColour(all, kPolarPen));
    // Taken away: all again.
    testsupport::PngPixels back = Highlight(1, 1, "revolutions_back");
    EXPECT_EQ(polar_->m_nDrawnRevolution, -1);
    EXPECT_TRUE(Near(back, *polar_, cx - r0, cy, kPolarPen));

}

// The empty scales: a manual range of no width and an automatic maximum
// that rounds to 0 draw the grid without the curve.
TEST_F(PolarPageTest, AScaleWithoutExtentDrawsTheGridAlone)
{
    AddRevolution(1000, 180, 3000);
    polar_->m_nFilter = 0;
    polar_->m_bManualScale = TRUE;
    // Amplitude /2 doubles: the revolution on the outer ring.
    signal_->m_dMaxValue = 2.0 * Value(1000);
    testsupport::PngPixels drawn = Screen("scale_manual");
    ASSERT_TRUE(drawn.Ok());
    EXPECT_GT(CountColour(drawn, kPolarPen), 20);

    signal_->m_dMinValue = signal_->m_dMaxValue = 50.0;
    testsupport::PngPixels empty = Screen("scale_manual_empty");
    EXPECT_EQ(CountColour(empty, kPolarPen), 0);
    const CRect sq = CPFL_View_Polar::PlotSquare(0, 0, polar_->m_rcPlot.right, polar_->m_rcPlot.bottom);
    EXPECT_TRUE(Near(empty, *polar_, sq.left, sq.CenterPoint().y, RGB(0, 0, 0))) << "the outer ring";

    // A largest value in [-40, -20): the unit coefficient turns the force negative.
    signal_->m_dMinValue = 0.0;
    signal_->m_dMaxValue = 100.0;
    polar_->m_bManualScale = FALSE;
    signal_->m_dUnitCoef = -30.0 / Value(1000);
    testsupport::PngPixels zero = Screen("scale_auto_zero");
    EXPECT_DOUBLE_EQ(polar_->m_dAutoMaximum, 0.0);
    EXPECT_EQ(CountColour(zero, kPolarPen), 0);
    EXPECT_TRUE(Near(zero, *polar_, sq.left, sq.CenterPoint().y, RGB(0, 0, 0)));
    double k = 0.0;
    double a = 0.0;
    EXPECT_FALSE(polar_->GetCurveScale(100.0, k, a));
}

TEST_F(PolarPageTest, ThePolarModulesAreDrawnForTheSessionOrThePickedStroke)
{
    std::vector<CRecordingPolarParameter::Call> calls;
    const CMOID modulesId(CMOPFL_AnalyseModules::TypeId, 0);
    auto* pModules = dynamic_cast<CMOAnalyseModules*>(file_->FindDescendant(&modulesId));
    ASSERT_NE(pModules, nullptr);
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    pModules->CollectAnalyseModules(modules);
    ASSERT_GT(modules.GetSize(), 1);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i)
        if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(modules[i]))
            pModule->m_bVisualPolarActive = FALSE;
    auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(modules[0]);
    ASSERT_NE(pModule, nullptr);
    auto* pParameter = new CRecordingPolarParameter;
    pParameter->calls = &calls;
    pModule->SetParameter(pParameter);
    pModule->m_bVisualPolarActive = TRUE;
    pModule->m_values.RemoveAll();
    for (int i = 0; i < 3; ++i)
        pModule->m_values.Add(40.0 + i);
    AddRevolution(1000, 180, 3000);
    AddRevolution(1200, 180, 3000);

    Screen("modules_all");
    ASSERT_EQ(calls.size(), 2u) << "both passes of the revolutions' draw";
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].nWindowType, 32u);
        EXPECT_EQ(calls[i].nViewType, 32u);
        EXPECT_EQ(calls[i].nStroke, -1) << "the session average";
        EXPECT_EQ(calls[i].nPass, static_cast<int>(i % 2) + 1);
    }
    calls.clear();
    Highlight(1, 0, "modules_picked");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].nStroke, 1);
    EXPECT_EQ(calls[1].nPass, 2);
    // A stroke the module holds no value for is not asked for.
    calls.clear();
    Highlight(5, 0, "modules_past");
    EXPECT_TRUE(calls.empty());
    // Switched off for the page: never asked.
    pModule->m_bVisualPolarActive = FALSE;
    Screen("modules_off");
    EXPECT_TRUE(calls.empty());
}

} // namespace
