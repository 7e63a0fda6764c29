// The recalled signals page on a real rider's file: a session recorded
// through the monitor file, saved, and opened again as a stored file in a
// recall document; the page on a shown window of the headless display,
// drawn and read back from its screenshots; its 3-D page's surface through
// a recording plot.

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "session/CTimeChannel.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CPeriodeInfo.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/session/analysis/PeriodsTestTree.h"
#include "tests/support/PngPixels.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "views/CSurfacePlot.h"
#include "views/bars/CPFL_Bar.h"
#include "views/bars/CSignalsPultBarLink.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 606;
constexpr int kHeight = 400;
constexpr int kSamples = 6000;
constexpr int kFlat = 20;

HWND PlainParent()
{
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "RecallSignalViewTestParent";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowEx(0, "RecallSignalViewTestParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                          nullptr, nullptr, nullptr, nullptr);
}

// What the 3-D page hands its plot.
struct SurfaceRecord {
    std::vector<double> values;
    int nRows = -1;
    int nColumns = -1;
    double dXMax = 0, dXMin = 0, dZMax = 0, dZMin = 0;
    std::string captionZ;
    int nSetData = 0;
    int nRenders = 0;
};

class CRecordingSurface : public CSurfacePlot {
public:
    explicit CRecordingSurface(SurfaceRecord* pRecord) : m_pRecord(pRecord) {}
    BOOL CreateContext(CWnd*) override { return TRUE; }
    void DeleteContext() override {}
    void SetViewport(int, int) override {}
    void Render(int) override { ++m_pRecord->nRenders; }
    void BeginRotate(int, int) override {}
    void EndRotate() override {}
    void OnMouseMove(UINT, int, int) override {}
    BOOL LoadSurfaceFileOfKind(const CString&, char) override { return TRUE; }
    void SetSurfaceData(const double* pValues, int nRows, int nColumns, double dXMax, double dXMin, double dZMax,
                        double dZMin, const CString&, const CString&, const CString& strCaptionZ) override
    {
        m_pRecord->values.assign(pValues, pValues + static_cast<size_t>(nRows) * static_cast<size_t>(nColumns));
        m_pRecord->nRows = nRows;
        m_pRecord->nColumns = nColumns;
        m_pRecord->dXMax = dXMax;
        m_pRecord->dXMin = dXMin;
        m_pRecord->dZMax = dZMax;
        m_pRecord->dZMin = dZMin;
        m_pRecord->captionZ = strCaptionZ.GetString();
        ++m_pRecord->nSetData;
    }

private:
    SurfaceRecord* m_pRecord;
};

// The page with the commands it sends itself recorded.
class CObservedRecallPage : public CPFL_View_Signals_Recall {
public:
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(static_cast<UINT>(LOWORD(wParam)));
        return CPFL_View_Signals_Recall::WindowProc(message, wParam, lParam);
    }
};

// The control-panel bar's selected signal.
class CSelectingPult : public CPFL_Bar, public CSignalsPultBarLink {
public:
    CMOPFL_Signal* GetSelectedSignal() const override { return pSignal; }
    CMOPFL_Signal* pSignal = nullptr;
};

class RecallSignalViewTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::SetManualMessageClock(true);
        m_path = MakePersonalFile("ZENTROVA_Berg_Ida.pdb", "SDE_ZENTROVA", "Berg", "Ida", 1);
        m_previousFactory = SetSurfacePlotFactory([this] { return std::make_unique<CRecordingSurface>(&m_surface); });
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        m_document.reset();
        SetSurfacePlotFactory(m_previousFactory);
        user::SetManualMessageClock(false);
        for (const std::string& path : m_shots)
            if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
                std::filesystem::remove(path);
        PFLDatabaseTest::TearDown();
    }

    // A session of kSamples recorded through the monitor file, saved and closed.
    void Record()
    {
        CMOPFL_MonitorFiles list;
        CMOPFL_Monitor* pFile = OpenMonitorFile(list, m_path, true);
        ASSERT_NE(pFile, nullptr);
        CMorvexObjArray live;
        pFile->CollectLastSessionContainers(live, nullptr);
        ASSERT_GT(live.GetSize(), 1);
        CMOPFL_Session* pSession = nullptr;
        for (INT_PTR c = 0; c < live.GetSize(); ++c) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(live[c]);
            pContainer->m_Samples.SetSize(kSamples);
            for (int n = 0; n < kSamples; ++n)
                pContainer->m_Samples[n] = kFlat;
            pSession = dynamic_cast<CMOPFL_Session*>(pContainer->GetParent());
        }
        ASSERT_NE(pSession, nullptr);
        auto* pWhole = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
        ASSERT_NE(pWhole, nullptr);
        int nEnd = kSamples - 1;
        pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        pFile->Save();
    }

    // The stored file in a recall document and the page on a shown window,
    // bound and set up as the frame leaves it; the page shows the whole
    // session. Each shown signal gets its own colour and a range that puts
    // raw value v at y = bottom - v; the containers keep raw values, signal n
// flat at kFlat + 25 n.
    CObservedRecallPage* OpenPage(int nHeight = kHeight)
    {
        Record();
        auto list = std::make_unique<CMOPFL_RecallFiles>();
        m_file = OpenStoredFile(*list, m_path);
        if (m_file == nullptr)
            return nullptr;
        m_document = std::make_unique<CPFL_Document_Recall>();
        m_document->m_bAutoDelete = FALSE;
        m_document->m_pObjectTree = list.release();
        m_document->GetAnalyseHelper().SetDocumentFile(m_file);
        m_parent = PlainParent();
        auto* pPage = new CObservedRecallPage;
        m_document->AddView(pPage);
        if (!pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, nHeight),
                           CWnd::FromHandle(m_parent), 1, nullptr))
            return nullptr;
        pPage->OnInitialUpdate();
        user::PumpMessagesUntilIdle();
        pPage->GetClientRect(&pPage->m_rcPlot);
        m_session = FindSession();
        if (m_session == nullptr)
            return nullptr;
        m_whole = dynamic_cast<CMOPFL_Interval*>(m_session->GetIntervals()->ChildAt(0));
        pPage->SetCurrentInterval(m_session, 0, m_whole, 0);
        pPage->SetAmplitude(0);
        pPage->m_nNullOffset = 0;
        pPage->m_nSymmetricOffset = 0;
        pPage->m_nVerticalShift = 0;
        static const COLORREF kColours[] = {RGB(230, 0, 0),   RGB(0, 160, 0),  RGB(0, 0, 230),
                                            RGB(200, 0, 200), RGB(0, 150, 150), RGB(150, 100, 0),
                                            RGB(250, 120, 0), RGB(90, 0, 160)};
        size_t nColour = 0;
        for (int i = 0; i < pPage->m_pSignalsObject->GetChildCount(); ++i) {
            auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pPage->m_pSignalsObject->ChildAt(i));
            CMOPFL_SignalContainer* pContainer =
                pSignal != nullptr ? CPFL_View_Signals_Recall::FindContainer(m_session, pSignal->m_strCDType) : nullptr;
            // The live record has no word for the marker: its container
            // comes back empty.
            if (pContainer == nullptr || pContainer->m_Samples.GetSize() < kSamples || nColour == std::size(kColours))
                continue;
            // The time counter reads unwrapped: a step down in its samples
            // is a wrap, so the shapes below are drawn with the others.
            if (CTimeChannel::IsTimeContainer(*pContainer))
                continue;
            pSignal->m_bReVisible = TRUE;
            pSignal->SetColorInWindow(32, 0, kColours[nColour++]);
            pSignal->m_dMinValue = 0.0;
            pSignal->m_dMaxValue = 1024.0;
            pSignal->m_dUnitCoef = 1.0;
            pSignal->m_bSymetrical = FALSE;
            pContainer->m_Coefficients.RemoveAll();
            pContainer->m_nOffset = 0;
            // Each signal flat at its own height, kFlat for the first.
            for (int n = 0; n < kSamples; ++n)
                pContainer->m_Samples[n] = static_cast<short>(kFlat + 25 * static_cast<int>(m_shown.size()));
            m_shown.push_back({pSignal, pContainer});
        }
        pPage->UpdateScrollRange();
        return pPage;
    }
    CMOPFL_Session* FindSession() const
    {
        const CMOID kSession(CMOPFL_Session::TypeId, 0);
        return dynamic_cast<CMOPFL_Session*>(m_file->FindDescendant(&kSession));
    }
    std::string Shot(CWnd& page, const char* name)
    {
        page.Invalidate(TRUE);
        user::PumpMessagesUntilIdle();
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("morvex_recall_signals_" + std::to_string(::getpid()) + "_" + name + ".png"))
                                     .string();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(m_parent, path.c_str())) << path;
        m_shots.push_back(path);
        return path;
    }
    // The rows and columns of the plot below the legend where the colour is drawn.
    struct Trace {
        int nTop = kHeight;
        int nBottom = -1;
        int nLeft = kWidth;
        int nRight = -1;
        int nPixels = 0;
        bool Drawn() const { return nPixels > 0; }
    };
    static Trace TraceOf(const testsupport::PngPixels& png, COLORREF colour, int nFromX = 0, int nToX = kWidth)
    {
        Trace t;
        for (int y = 130; y < png.Height(); ++y)
            for (int x = nFromX; x < std::min(nToX, png.Width()); ++x)
                if (png.At(x, y) == colour) {
                    t.nTop = std::min(t.nTop, y);
                    t.nBottom = std::max(t.nBottom, y);
                    t.nLeft = std::min(t.nLeft, x);
                    t.nRight = std::max(t.nRight, x);
                    ++t.nPixels;
                }
        return t;
    }
    static int CountColour(const testsupport::PngPixels& png, COLORREF colour)
    {
        return png.Count(CRect(0, 0, png.Width(), png.Height()), [colour](COLORREF c) { return c == colour; });
    }
    COLORREF ColourOf(size_t n) const { return m_shown[n].pSignal->GetColorInWindow(32, 0); }

    struct Shown {
        CMOPFL_Signal* pSignal;
        CMOPFL_SignalContainer* pContainer;
    };
    CString m_path;
    CMOPFL_Recall* m_file = nullptr;
    CMOPFL_Session* m_session = nullptr;
    CMOPFL_Interval* m_whole = nullptr;
    std::vector<Shown> m_shown;
    std::unique_ptr<CPFL_Document_Recall> m_document;
    HWND m_parent = nullptr;
    SurfaceRecord m_surface;
    SurfacePlotFactory m_previousFactory;
    std::vector<std::string> m_shots;
};

} // namespace

TEST_F(RecallSignalViewTest, TheRecalledPageIsMadeByItsClassNameForARecallDocument)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CPFL_View_Signals_Recall");
    ASSERT_NE(pClass, nullptr);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pPage = dynamic_cast<CPFL_View_Signals_Recall*>(pObject.get());
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetDocumentKind(), 32u);
}

TEST_F(RecallSignalViewTest, AtZoom3Filter2AndScroll1TheFirstDrawnSampleIsI0Plus1002)
{
    CObservedRecallPage* pPage = OpenPage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(m_shown.size(), 2u);
    // An interval that starts at 400; a block of five samples centred on
    // 400 + 1002 stands 200 above the flat line, so only a window centred
    // there reaches the full height.
    CMOPFL_Interval interval;
    interval.m_nID = 7;
    interval.m_nStartSample = 400;
    interval.m_nEndSample = kSamples - 1;
    pPage->SetCurrentInterval(m_session, 0, &interval, 1);
    for (int i = 1400; i <= 1404; ++i)
        m_shown[0].pContainer->m_Samples[i] = kFlat + 200;
    pPage->SetZoom(3);
    pPage->SetFilter(2);
    pPage->UpdateScrollRange();
    pPage->m_nScrollPos = 1;
    EXPECT_EQ(pPage->FirstDrawnSample(), 1402);

    testsupport::PngPixels png(Shot(*pPage, "first_sample"));
    ASSERT_TRUE(png.Ok());
    const Trace block = TraceOf(png, ColourOf(0));
    ASSERT_TRUE(block.Drawn());
    EXPECT_EQ(block.nTop, kHeight - kFlat - 200);
    EXPECT_LE(block.nLeft, pPage->m_nOriginX);
    // The peak is the origin's column: the next column is flat again.
    const Trace right = TraceOf(png, ColourOf(0), pPage->m_nOriginX + 2);
    EXPECT_EQ(right.nTop, kHeight - kFlat);
}

TEST_F(RecallSignalViewTest, AContainerShorterThanTheIntervalIsDrawnToItsLastSampleAndOneBeforeTheScreenOnlyHidesItself)
{
    CObservedRecallPage* pPage = OpenPage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(m_shown.size(), 3u);
    pPage->SetZoom(0);
    pPage->SetFilter(0);
    // The first shown signal holds 300 samples of the interval's 6000.
    m_shown[0].pContainer->m_Samples.SetSize(300);
    testsupport::PngPixels png(Shot(*pPage, "short_container"));
    ASSERT_TRUE(png.Ok());
    const Trace shortTrace = TraceOf(png, ColourOf(0));
    ASSERT_TRUE(shortTrace.Drawn());
    // Its last sample is the line's end, which a line leaves unpainted.
    EXPECT_EQ(shortTrace.nRight, pPage->m_nOriginX + 299 - 1);
    EXPECT_EQ(TraceOf(png, ColourOf(1)).nRight, kWidth - 1);

    // Scrolled past its end: the short signal is not drawn, every later one is.
    pPage->m_nScrollPos = 4;
    testsupport::PngPixels scrolled(Shot(*pPage, "short_container_scrolled"));
    ASSERT_TRUE(scrolled.Ok());
    EXPECT_FALSE(TraceOf(scrolled, ColourOf(0)).Drawn());
    for (size_t n = 1; n < m_shown.size(); ++n)
        EXPECT_TRUE(TraceOf(scrolled, ColourOf(n)).Drawn()) << "signal " << n;
}

TEST_F(RecallSignalViewTest, ASignalSwitchedOffIsNeitherDrawnNorInTheLegend)
{
    CObservedRecallPage* pPage = OpenPage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(m_shown.size(), 2u);
    testsupport::PngPixels before(Shot(*pPage, "all_on"));
    ASSERT_TRUE(before.Ok());
    // Its trace and its legend caption (above the traces).
    EXPECT_TRUE(TraceOf(before, ColourOf(1)).Drawn());
    EXPECT_GT(before.Count(CRect(0, 0, kWidth, 120), [this](COLORREF c) { return c == ColourOf(1); }), 0);

    m_shown[1].pSignal->m_bReVisible = FALSE;
    testsupport::PngPixels after(Shot(*pPage, "one_off"));
    ASSERT_TRUE(after.Ok());
    EXPECT_EQ(CountColour(after, ColourOf(1)), 0);
    EXPECT_TRUE(TraceOf(after, ColourOf(0)).Drawn());
}

TEST_F(RecallSignalViewTest, AMovedSignalIsShiftedAlikeWithTheFilterOffAndOn)
{
    CObservedRecallPage* pPage = OpenPage();
    ASSERT_NE(pPage, nullptr);
    m_shown[0].pContainer->m_nOffsetY = 30;
    for (int nFilter : {0, 1}) {
        pPage->SetFilter(nFilter);
        testsupport::PngPixels png(Shot(*pPage, nFilter == 0 ? "moved_filter_off" : "moved_filter_1"));
        ASSERT_TRUE(png.Ok());
        const Trace moved = TraceOf(png, ColourOf(0));
        EXPECT_EQ(moved.nTop, kHeight - kFlat - 30) << "filter " << nFilter;
        EXPECT_EQ(moved.nBottom, kHeight - kFlat - 30) << "filter " << nFilter;
    }
}

TEST_F(RecallSignalViewTest, TheSurfaceHoldsOneRowPerStrokeOverTheLongestStroke)
{
    CObservedRecallPage* pPage = OpenPage();
    ASSERT_NE(pPage, nullptr);
    CSelectingPult pult;
    pult.pSignal = m_shown[0].pSignal;
    pPage->m_pPultBar = &pult;
    pPage->SetFilter(0);
    CMOPFL_SignalContainer& container = *m_shown[0].pContainer;
    // Sample k of the strokes holds its index; the interval's value range
    // runs from the flat 20 up to the highest of them.
    for (int k = 1000; k < 1380; ++k)
        container.m_Samples[k] = static_cast<short>(k);
    // The signal belongs to no detector group: its strokes are the first
    // group's, on sub-group 1 or, as the bikes detect them, on sub-group 0.
    ASSERT_EQ(m_shown[0].pSignal->m_nGroup, 0);
    for (const int nSubGroup : {1, 0}) {
        SCOPED_TRACE(nSubGroup);
        PeriodsTestTree tree;
        PeriodsTestTree::AddSubGroup(tree.AddGroup(1), nSubGroup);
        CPeriodesHelper& periodes = m_document->GetAnalyseHelper().GetPeriodes();
        periodes.Build(tree.Root());

        // No strokes: no rows, the interval's range.
        const int nSetData = m_surface.nSetData;
        pPage->PrepareSurfaceData();
        ASSERT_EQ(m_surface.nSetData, nSetData + 1);
        EXPECT_EQ(m_surface.nRows, 0);
        EXPECT_DOUBLE_EQ(m_surface.dZMin, kFlat);
        EXPECT_DOUBLE_EQ(m_surface.dZMax, 1379.0);

        periodes.AddPeriode(1, nSubGroup, 1000, 1090, 1180);
        periodes.AddPeriode(1, nSubGroup, 1180, 1280, 1380);
        pPage->PrepareSurfaceData();
        ASSERT_EQ(m_surface.nRows, 2);
        ASSERT_EQ(m_surface.nColumns, 100);
        EXPECT_DOUBLE_EQ(m_surface.dXMin, 0.0);
        EXPECT_DOUBLE_EQ(m_surface.dXMax, 1.0);
        EXPECT_EQ(m_surface.captionZ, m_shown[0].pSignal->m_strSignalName.GetString());
        // A column spans two samples of the longest stroke: sample 90 of the
        // first stroke lands in column 45 (and 91 after it takes its place);
        // the shorter stroke leaves its last columns empty.
        EXPECT_DOUBLE_EQ(m_surface.values[45], 1091.0);
        EXPECT_DOUBLE_EQ(m_surface.values[0], 1001.0);
        EXPECT_TRUE(std::isnan(m_surface.values[95]));
        EXPECT_DOUBLE_EQ(m_surface.values[100 + 99], 1379.0);
        periodes.RemoveAll();
    }

    // A peak the filter smooths in the interval's range still lies inside
    // the surface's range, as its cell shows it.
    {
        PeriodsTestTree tree;
        PeriodsTestTree::AddSubGroup(tree.AddGroup(1), 1);
        CPeriodesHelper& periodes = m_document->GetAnalyseHelper().GetPeriodes();
        periodes.Build(tree.Root());
        periodes.AddPeriode(1, 1, 1000, 1090, 1180);
        container.m_Samples[1100] = 3000;
        pPage->SetFilter(1);
        pPage->PrepareSurfaceData();
        ASSERT_EQ(m_surface.nRows, 1);
        EXPECT_DOUBLE_EQ(*std::max_element(m_surface.values.begin(), m_surface.values.end(),
                                           [](double a, double b) { return std::isnan(a) || (!std::isnan(b) && a < b); }),
                         3000.0);
        EXPECT_DOUBLE_EQ(m_surface.dZMax, 3000.0);
        EXPECT_DOUBLE_EQ(m_surface.dZMin, kFlat);
        periodes.RemoveAll();
        pPage->SetFilter(0);
    }

    // Without a selected signal nothing changes.
    const int nSetData = m_surface.nSetData;
    pult.pSignal = nullptr;
    pPage->PrepareSurfaceData();
    EXPECT_EQ(m_surface.nSetData, nSetData);
    pPage->m_pPultBar = nullptr;
}

TEST_F(RecallSignalViewTest, TheSurfacePageRendersTwiceAndCalibrationRefreshesOnlyOnAChange)
{
    CObservedRecallPage* pPage = OpenPage();
    ASSERT_NE(pPage, nullptr);
    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    m_surface.nRenders = 0;
    Shot(*pPage, "surface_page");
    EXPECT_EQ(m_surface.nRenders % 2, 0);
    EXPECT_GE(m_surface.nRenders, 2);

    CRecordingPFLDialogs dialogs;
    pPage->commands.clear();
    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_CALIBRATION, 0);
    const CRecordingPFLDialogs::Call* pCall = dialogs.Last("Calibration");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->numbers, (std::vector<LONGLONG>{0, 4006}));
    EXPECT_EQ(pCall->objects, (std::vector<const void*>{nullptr, m_file, m_whole}));
    // Cancelled: the analysis is not run again.
    EXPECT_EQ(std::count(pPage->commands.begin(), pPage->commands.end(), 2852u), 0);
    dialogs.Answer("Calibration", IDOK);
    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_CALIBRATION, 0);
    EXPECT_EQ(std::count(pPage->commands.begin(), pPage->commands.end(), 2852u), 1);

    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_SETUP, 0);
    pCall = dialogs.Last("Setup");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->numbers, (std::vector<LONGLONG>{2325}));
}

TEST_F(RecallSignalViewTest, ARecordedHeartRateAboveWhatThePlotsHeightShowsOfItsRangeIsStillDrawn)
{
    // At the largest amplitude, the staged one, 1024 pixels show a range
    // once: a plot of 280 rows shows 0 to 250 bpm only up to 68 bpm, and at
    // the next amplitude up to 135 bpm.
    constexpr int kPlotHeight = 280;
    CObservedRecallPage* pPage = OpenPage(kPlotHeight);
    ASSERT_NE(pPage, nullptr);
    const auto heart = std::find_if(m_shown.begin(), m_shown.end(),
                                    [](const Shown& s) { return s.pSignal->m_strCDType == "CD_HR"; });
    ASSERT_NE(heart, m_shown.end());
    const COLORREF heartColour = heart->pSignal->GetColorInWindow(32, 0);
    // The heart at 140 for the first half of the ride, then at 172; the
    // first signal stays flat at 20, within its range.
    heart->pSignal->m_dMinValue = 0.0;
    heart->pSignal->m_dMaxValue = 250.0;
    const int nMiddle = pPage->FirstDrawnSample() + 300 * pPage->m_nSamplesPerPixel;
    for (int n = 0; n < kSamples; ++n)
        heart->pContainer->m_Samples[n] = static_cast<short>(n < nMiddle ? 140 : 172);

    for (int nAmplitude : {1, 0}) {
        SCOPED_TRACE(nAmplitude);
        pPage->SetAmplitude(nAmplitude);
        testsupport::PngPixels png(Shot(*pPage, ("heart_rate_" + std::to_string(nAmplitude)).c_str()));
        ASSERT_TRUE(png.Ok());
        // The lowest row of the colour in a column right of the legend.
        auto rowOf = [&](COLORREF colour, int x) {
            for (int y = kPlotHeight - 1; y >= 0; --y)
                if (png.At(x, y) == colour)
                    return y;
            return -1;
        };
        const int x140 = 250;
        const int x172 = 450;
        const int y140 = rowOf(heartColour, x140);
        const int y172 = rowOf(heartColour, x172);
        EXPECT_GT(y140, 0);
        EXPECT_GT(y172, 0);
        EXPECT_LT(y172, y140);
        // The range of a signal its values fit keeps its scale: 20 at a
        // pixel a unit, halved by the amplitude's divisor.
        EXPECT_EQ(rowOf(ColourOf(0), x140), kPlotHeight - kFlat / pPage->m_nAmplitudeDivisor);
    }
}
