// The axis bars of the signals page on a real personal file: the time
// labels in each format, the ticks from the page's origin, the rewrite of
// the labels when the page scrolls, and the value scales of the signals on
// each side, drawn beside the page on the headless display.

#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Signals.h"
#include "tests/session/PFLTestNodes.h"
#include "views/bars/axes/CPFL_Bar_Signals_AxisX.h"
#include "views/bars/axes/CPFL_Bar_Signals_AxisYLeft.h"
#include "views/bars/axes/CPFL_Bar_Signals_AxisYRight.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class CAxisPage : public CPFL_View_Signals {
public:
    explicit CAxisPage(ULONGLONG nKind) : CPFL_View_Signals(nKind) {}
    void Zoom(int nSamplesPerPixel) { m_nSamplesPerPixel = nSamplesPerPixel; }
};

// The page's picture as the page draws it: its grid and its legend.
class CPagePicture : public CWnd {
public:
    explicit CPagePicture(CPFL_View_Signals& page) : m_page(page) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        m_page.m_rcPlot = rect;
        m_page.DrawGrid(&dc, rect.left, rect.top, rect.right, rect.bottom);
        return 0;
    }
    CPFL_View_Signals& m_page;
};

template <class Bar>
struct ShownBar {
    Bar bar;
    // A bar in the host at a rectangle of the host's client area.
    bool Place(CWnd& host, CPFL_View_Signals& page, const CRect& rect, UINT nId)
    {
        bar.m_signalsView = &page;
        if (!bar.CreatePlain(&host, 0, nId))
            return false;
        bar.MoveWindow(&rect);
        return true;
    }
};

// The pixels of a window's client area, drawn by the window itself.
struct Picture {
    bool Take(CWnd& window)
    {
        CClientDC screen(&window);
        window.GetClientRect(&rect);
        if (!bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height()) || !dc.CreateCompatibleDC(&screen))
            return false;
        pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(&rect, RGB(255, 0, 255));
        return true;
    }
    ~Picture()
    {
        if (pOld != nullptr)
            dc.SelectObject(pOld);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    CRect rect;
    CBitmap bitmap;
    CDC dc;
    CBitmap* pOld = nullptr;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class SignalAxisBarsTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        PFLDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The main frame makes these at start-up.
        SharedFonts[0].CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                  MSSansSerifFaceName);
        SharedFonts[6].CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                  MSSansSerifFaceName);
        m_path = MakePersonalFile("ZENTROVA_Axes_Ida.pdb", "SDE_ZENTROVA", "Axes", "Ida");
        // Opened as the monitor opens it: the rider and the device's signals.
        m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
        m_pFile = OpenMonitorFile(*m_monitor, m_path, false);
        ASSERT_NE(m_pFile, nullptr);
        CMorvexObjArray all;
        m_pFile->CollectDeviceSignals(all, TRUE);
        for (INT_PTR i = 0; i < all.GetSize(); ++i)
            if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(all.GetAt(i)))
                m_signals.push_back(pSignal);
        ASSERT_GE(m_signals.size(), 3u);
        // No signal on either side until a test puts one there.
        for (CMOPFL_Signal* pSignal : m_signals)
            pSignal->m_nDisplaySide = 0;
        m_host = std::make_unique<CWnd>();
        ASSERT_TRUE(m_host->CreateEx(0, nullptr, "axes", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 360), nullptr, 0));
    }
    void TearDown() override
    {
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            for (const std::string& path : m_shots)
                std::filesystem::remove(path);
        m_host.reset();
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        m_monitor.reset();
        CMonitorPersonList::Set(nullptr);
        SharedFonts[0].DeleteObject();
        SharedFonts[6].DeleteObject();
        PFLDatabaseTest::TearDown();
    }

    // Signal i on a side (1 left, 2 right), drawn as a curve in both
    // window types, with its display range and colour.
    CMOPFL_Signal* Put(size_t i, int nSide, double dMin, double dMax, COLORREF colour)
    {
        CMOPFL_Signal* pSignal = m_signals[i];
        pSignal->m_nDisplaySide = nSide;
        pSignal->m_nVisualization = 1;
        pSignal->m_bSymetrical = FALSE;
        pSignal->m_bMoVisible = pSignal->m_bReVisible = TRUE;
        pSignal->m_crMoColor = pSignal->m_crReColor = colour;
        pSignal->m_dMinValue = dMin;
        pSignal->m_dMaxValue = dMax;
        return pSignal;
    }
    static void Pump() { user::PumpMessagesUntilIdle(); }

    CString m_path;
    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    CMOPFL* m_pFile = nullptr;
    std::vector<CMOPFL_Signal*> m_signals;
    std::unique_ptr<CWnd> m_host;
    std::vector<std::string> m_shots;
};

TEST_F(SignalAxisBarsTest, TimeLabelsFollowZoomScrollDocumentAndFormat)
{
    CMOPFL_Session session;
    session.m_StartDate = COleDateTime(2026, 3, 14, 23, 30, 0);
    CMOPFL_Interval interval;
    struct Case {
        ULONGLONG nKind;
        int nSamplesPerPixel;
        int nScroll;
        int nFormat;
        int nFirstSample;
        int nLabel;
        const char* text;
    };
    const Case cases[] = {
        // Zoom level 0: half a second a division.
        {16, 1, 0, 0, 0, 0, "0.0"},
        {16, 1, 0, 0, 0, 1, "0.5"},
        {16, 1, 0, 0, 0, 2, "1.0"},
        {32, 1, 0, 0, 0, 2, "1.0"},
        {32, 200, 3, 0, 0, 0, "300.0"},
        {32, 200, 3, 0, 0, 1, "400.0"},
        // A live page counts seconds whatever the format.
        {16, 1, 7451, 2, 0, 0, "3725.5"},
        // From zero, every part two digits.
        {32, 1, 7451, 2, 0, 0, "01:02:05.50"},
        {32, 10, 0, 2, 0, 1, "00:00:05.00"},
        // The clock from 23:30: past midnight the hours run on.
        {32, 1, 7451, 1, 0, 0, "24:32:05.50"},
        {32, 10, 0, 1, 0, 0, "23:30:00.00"},
        // An interval from 61.5 s into the session.
        {32, 1, 1, 1, 12300, 0, "23:31:02.00"},
        // Neither a live nor a stored file.
        {0, 1, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        CAxisPage page(c.nKind);
        interval.m_nStartSample = c.nFirstSample;
        interval.m_nEndSample = c.nFirstSample + 100000;
        page.SetCurrentInterval(&session, 0, &interval, 0);
        page.Zoom(c.nSamplesPerPixel);
        page.m_nScrollPos = c.nScroll;
        page.m_nTimeFormat = c.nFormat;
        CPFL_Bar_Signals_AxisX_Recall bar;
        bar.m_signalsView = &page;
        EXPECT_EQ(std::string(bar.FormatLabel(c.nLabel)), c.text)
            << "kind " << c.nKind << " zoom " << c.nSamplesPerPixel << " scroll " << c.nScroll << " format "
            << c.nFormat << " label " << c.nLabel;
    }
}

TEST_F(SignalAxisBarsTest, TicksStartAtTheOriginAndLabelsStandUnderTheDivisions)
{
    CAxisPage page(16);
    ShownBar<CPFL_Bar_Signals_AxisX_Monitor> x;
    ASSERT_TRUE(x.Place(*m_host, page, CRect(0, 300, 760, 330), 11530));
    Pump();
    Picture picture;
    ASSERT_TRUE(picture.Take(x.bar));
    const CRect& rc = picture.rect;
    x.bar.DrawAxis(&picture.dc, rc.left, rc.top, rc.right, rc.bottom, -1);
    // Without a frame no Y bar is beside it: the origin is client left + 6.
    EXPECT_EQ(x.bar.m_nLeftOffset, 0);
    const int top = rc.top + 2;
    for (int i = 0; i <= 100; i += 2) {
        const int xTick = rc.left + 6 + i;
        const int nLength = i % 20 == 0 ? 5 : (i % 4 == 0 ? 2 : 0);
        SCOPED_TRACE("i = " + std::to_string(i));
        if (nLength == 0) {
            EXPECT_NE(picture.At(xTick, top), kWhite);
            continue;
        }
        EXPECT_EQ(picture.At(xTick, top), kWhite);
        EXPECT_EQ(picture.At(xTick + 1, top), kBlack);
        EXPECT_EQ(picture.At(xTick, top + 1), kWhite);
        // The label strip starts 6 below the client top and takes the long
        // ticks' last pixel.
        EXPECT_EQ(picture.At(xTick, top + 2) == kWhite, nLength == 5);
        EXPECT_EQ(picture.At(xTick, top + 3) == kWhite, nLength == 5);
        EXPECT_NE(picture.At(xTick, top + 4), kWhite);
    }
    // Nothing left of the origin.
    for (int xLeft = rc.left; xLeft < rc.left + 6; ++xLeft)
        EXPECT_NE(picture.At(xLeft, top), kWhite) << xLeft;

    // Each label is the text the page's time gives, centred on its tick.
    Picture expected;
    ASSERT_TRUE(expected.Take(x.bar));
    expected.dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    expected.dc.SelectObject(&SharedFonts[0]);
    expected.dc.SetBkMode(TRANSPARENT);
    expected.dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
    for (int i = 0; i < 3; ++i)
        expected.dc.TextOut(rc.left + 6 + 100 * i + 1, top + 17, i == 0 ? "0.0" : (i == 1 ? "0.5" : "1.0"));
    int nInk = 0;
    for (int y = top + 6; y < rc.bottom; ++y)
        for (int xx = rc.left; xx < rc.left + 260; ++xx) {
            EXPECT_EQ(picture.At(xx, y), expected.At(xx, y)) << xx << ", " << y;
            nInk += GetRValue(expected.At(xx, y)) < 128 ? 1 : 0;
        }
    EXPECT_GT(nInk, 20);
}

TEST_F(SignalAxisBarsTest, AScrollRewritesTheRecalledLabelsAtOnceAndNeverTheLiveOnes)
{
    CAxisPage live(16);
    CAxisPage stored(32);
    ShownBar<CPFL_Bar_Signals_AxisX_Monitor> monitor;
    ShownBar<CPFL_Bar_Signals_AxisX_Recall> recall;
    ASSERT_TRUE(monitor.Place(*m_host, live, CRect(0, 260, 760, 290), 11530));
    ASSERT_TRUE(recall.Place(*m_host, stored, CRect(0, 300, 760, 330), 11531));
    Pump();
    auto labelsOf = [](CWnd& bar) {
        Picture picture;
        EXPECT_TRUE(picture.Take(bar));
        // What the window shows now.
        CClientDC screen(&bar);
        picture.dc.BitBlt(0, 0, picture.rect.Width(), picture.rect.Height(), &screen, 0, 0, SRCCOPY);
        std::vector<COLORREF> pixels;
        for (int y = 8; y < picture.rect.bottom; ++y)
            for (int x = 0; x < 300; ++x)
                pixels.push_back(picture.At(x, y));
        return pixels;
    };
    const std::vector<COLORREF> liveBefore = labelsOf(monitor.bar);
    const std::vector<COLORREF> storedBefore = labelsOf(recall.bar);
    GetHeadlessDisplay()->TakeChangedRect(m_host->GetSafeHwnd());

    // The pages scroll ten divisions on: the labels would read 5.0, 5.5, ...
    live.m_nScrollPos = 10;
    stored.m_nScrollPos = 10;
    monitor.bar.OnBroadcast(UPD_CURSOR_MOVED, 0, 0, 0, 0, 0);
    const RECT changedByLive = GetHeadlessDisplay()->TakeChangedRect(m_host->GetSafeHwnd());
    EXPECT_TRUE(changedByLive.right <= changedByLive.left || changedByLive.bottom <= changedByLive.top);
    Pump();
    EXPECT_EQ(labelsOf(monitor.bar), liveBefore);

    recall.bar.OnBroadcast(UPD_CURSOR_MOVED, 0, 0, 0, 0, 0);
    // Written at once, not at the next paint.
    EXPECT_NE(labelsOf(recall.bar), storedBefore);
    EXPECT_EQ(std::string(recall.bar.FormatLabel(0)), "5.0");

    // A full repaint brings the live labels up to date.
    monitor.bar.Invalidate(FALSE);
    Pump();
    EXPECT_NE(labelsOf(monitor.bar), liveBefore);
}

TEST_F(SignalAxisBarsTest, SignalsOnOneSideTakeTurnsRowByRowInTheirColours)
{
    CAxisPage page(32);
    page.m_pFileObject = m_pFile;
    page.m_nAmplitudeDivisor = 1;
    page.m_nNullOffset = 0;
    Put(0, 1, 0.0, 1000.0, RGB(200, 0, 0));
    Put(1, 1, -500.0, 200.0, RGB(0, 0, 200));
    Put(2, 2, 0.0, 50.0, RGB(0, 120, 0));
    ShownBar<CPFL_Bar_Signals_AxisYLeft_Recall> left;
    left.bar.m_signalsView = &page;
    const std::vector<SignalAxisLabel> labels = left.bar.CollectLabels(0, 0, 45, 300);
    ASSERT_FALSE(labels.empty());
    // Rows from the bottom: the first signal on the even ones, the second on the odd ones.
    for (const SignalAxisLabel& label : labels) {
        SCOPED_TRACE("row " + std::to_string(label.nRow) + " " + std::string(label.text));
        EXPECT_EQ(label.colour, label.nRow % 2 == 0 ? RGB(200, 0, 0) : RGB(0, 0, 200));
        EXPECT_EQ(label.x, 45 - 13);
        EXPECT_EQ(label.y, 300 - 7 - 20 * label.nRow);
        EXPECT_LE(20 * label.nRow, 302);
    }
    ASSERT_GE(labels.size(), 4u);
    // 0 to 1000: 19.53 per 20 pixels with one decimal; -500 to 200 with two
    // (the end farther from zero, -500, is below 100).
    EXPECT_EQ(std::string(labels[0].text), "0.0");
    EXPECT_EQ(std::string(labels[1].text), "39.1");
    const size_t nFirst = static_cast<size_t>(std::count_if(labels.begin(), labels.end(), [](const SignalAxisLabel& l) {
        return l.nRow % 2 == 0;
    }));
    EXPECT_EQ(std::string(labels[nFirst].text), "-486.33");
    EXPECT_EQ(labels[nFirst].nRow, 1);
    // Rows 0 to 15 fit in 302 pixels.
    EXPECT_EQ(labels.size(), 16u);

    // The right bar has only its own signal, one row after another.
    ShownBar<CPFL_Bar_Signals_AxisYRight_Recall> right;
    right.bar.m_signalsView = &page;
    const std::vector<SignalAxisLabel> rightLabels = right.bar.CollectLabels(0, 0, 45, 300);
    ASSERT_EQ(rightLabels.size(), 16u);
    EXPECT_EQ(rightLabels[1].x, 13);
    EXPECT_EQ(std::string(rightLabels[1].text), "0.98");
    EXPECT_EQ(rightLabels[1].colour, RGB(0, 120, 0));
}

TEST_F(SignalAxisBarsTest, StepAndDecimalsFollowRangeAmplitudeShiftAndOffsets)
{
    struct Case {
        double dMin, dMax;
        int nDivisor;
        int nShift;
        int nNullOffset;
        BOOL bSymmetric;
        int nSymmetricOffset;
        int nRow;
        const char* text;
    };
    const Case cases[] = {
        {0, 1000, 1, 0, 0, FALSE, 0, 1, "19.5"},
        {0, 1000, 1, 0, 0, FALSE, 0, 3, "58.6"},
        {-500, 200, 1, 0, 0, FALSE, 0, 1, "-486.33"},
        {0, 99, 1, 0, 0, FALSE, 0, 1, "1.93"},
        // /2: twice the step.
        {0, 1000, 2, 0, 0, FALSE, 0, 1, "39.1"},
        // One row up: the bottom row now shows the first step, row -1 the minimum.
        {0, 1000, 1, 1, 0, FALSE, 0, -1, "0.0"},
        {0, 1000, 1, 1, 0, FALSE, 0, 0, "19.5"},
        // The zero line 40 pixels up: two rows below it.
        {0, 1000, 1, 0, 40, FALSE, 0, 0, "-39.1"},
        // A symmetric signal counts from its own line, without the minimum.
        // Both ends as far from zero: the minimum, -1000, decides on two decimals.
        {-1000, 1000, 1, 0, 0, TRUE, 60, 3, "0.00"},
        {-1000, 1000, 1, 0, 0, TRUE, 60, 4, "39.06"},
        // Past a thousand, whole numbers: a decimal would not fit the bar.
        {0, 100000, 1, 0, 0, FALSE, 0, 1, "1953"},
        {0, 1500, 1, 0, 0, FALSE, 0, 1, "29"},
    };
    for (const Case& c : cases) {
        CAxisPage page(16);
        page.m_pFileObject = m_pFile;
        page.m_nAmplitudeDivisor = c.nDivisor;
        page.m_nVerticalShift = c.nShift;
        page.m_nNullOffset = c.nNullOffset;
        page.m_nSymmetricOffset = c.nSymmetricOffset;
        Put(0, 1, c.dMin, c.dMax, RGB(200, 0, 0))->m_bSymetrical = c.bSymmetric;
        CPFL_Bar_Signals_AxisYLeft_Monitor bar;
        bar.m_signalsView = &page;
        std::string text = "(none)";
        for (const SignalAxisLabel& label : bar.CollectLabels(0, 0, 45, 300))
            if (label.nRow == c.nRow)
                text = label.text;
        EXPECT_EQ(text, c.text) << c.dMin << " to " << c.dMax << " /" << c.nDivisor << " shift " << c.nShift
                                << " row " << c.nRow;
    }
}

TEST_F(SignalAxisBarsTest, AYBarBelongsOnTheSignalsPageOnlyWithACurveOnItsSide)
{
    CAxisPage page(32);
    page.m_pFileObject = m_pFile;
    CPFL_Bar_Signals_AxisYLeft_Recall left;
    CPFL_Bar_Signals_AxisYRight_Recall right;
    CPFL_Bar_Signals_AxisX_Recall x;
    left.m_signalsView = right.m_signalsView = x.m_signalsView = &page;
    EXPECT_FALSE(left.IsShownForPage(1));
    EXPECT_TRUE(x.IsShownForPage(1));
    CMOPFL_Signal* pSignal = Put(0, 1, 0, 100, RGB(1, 2, 3));
    EXPECT_TRUE(left.IsShownForPage(1));
    EXPECT_TRUE(left.IsShownForPage(static_cast<ULONGLONG>(-1)));
    EXPECT_FALSE(right.IsShownForPage(1));
    EXPECT_FALSE(left.IsShownForPage(8));
    // Hidden in this window type, or not drawn as a curve: no scale.
    pSignal->m_bReVisible = FALSE;
    EXPECT_FALSE(left.IsShownForPage(1));
    pSignal->m_bReVisible = TRUE;
    pSignal->m_nVisualization = 2;
    EXPECT_FALSE(left.IsShownForPage(1));
    pSignal->m_nVisualization = 1;
    // The 3-D page has no axes.
    page.m_nViewMode = 2;
    EXPECT_FALSE(left.IsShownForPage(1));
    EXPECT_FALSE(x.IsShownForPage(1));
}

TEST_F(SignalAxisBarsTest, TheBarsBesideALivePage)
{
    CAxisPage page(16);
    page.m_pFileObject = m_pFile;
    page.m_nAmplitudeDivisor = 1;
    Put(0, 1, 0.0, 1000.0, RGB(255, 80, 80));
    Put(1, 1, -500.0, 200.0, RGB(80, 160, 255));
    Put(2, 2, 0.0, 50.0, RGB(80, 220, 80));
    ShownBar<CPFL_Bar_Signals_AxisYLeft_Monitor> left;
    ShownBar<CPFL_Bar_Signals_AxisYRight_Monitor> right;
    ShownBar<CPFL_Bar_Signals_AxisX_Monitor> x;
    ASSERT_TRUE(left.Place(*m_host, page, CRect(0, 0, 51, 330), 11531));
    ASSERT_TRUE(right.Place(*m_host, page, CRect(709, 0, 760, 330), 11532));
    ASSERT_TRUE(x.Place(*m_host, page, CRect(0, 330, 760, 360), 11530));
    CPagePicture picture(page);
    ASSERT_TRUE(picture.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(51, 0, 709, 330), m_host.get(), 1));
    m_host->Invalidate(TRUE);
    Pump();
    // Without a frame the Y bars leave their paint empty: their drawing is
    // asked for here, as the frame's paint would.
    for (CPFL_Bar_Signals_AxisY* pBar : {static_cast<CPFL_Bar_Signals_AxisY*>(&left.bar),
                                         static_cast<CPFL_Bar_Signals_AxisY*>(&right.bar)}) {
        CClientDC dc(pBar);
        CRect rc;
        pBar->GetClientRect(&rc);
        pBar->DrawTicks(&dc, rc.left, rc.top, rc.right, rc.bottom);
        pBar->DrawLabels(&dc, rc.left, rc.top, rc.right, rc.bottom);
    }
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("signal_axis_bars_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png"))
            .string();
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(m_host->GetSafeHwnd(), path.c_str()));
    m_shots.push_back(path);
    // The live page's scales are drawn on black.
    Picture shown;
    ASSERT_TRUE(shown.Take(left.bar));
    CClientDC screen(&left.bar);
    shown.dc.BitBlt(0, 0, shown.rect.Width(), shown.rect.Height(), &screen, 0, 0, SRCCOPY);
    int nBlack = 0;
    for (int y = 0; y < shown.rect.bottom; ++y)
        nBlack += shown.At(3, y) == kBlack ? 1 : 0;
    EXPECT_GT(nBlack, shown.rect.Height() / 2);
}

} // namespace
