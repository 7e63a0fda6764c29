// The strips above the recalled signals page in a recall frame of the real
// main frame: a ride in the page's file analysed by the document's helper
// through the recall run, the period strips bound by the run and numbering
// its strokes, hovering a stroke marking it on the page and in the analysis
// table (a real grid in a pane standing in for the analysis side pane), and
// the ranges bar drawing the strokes' zones a row per chosen module.

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/grid/analysis/CGrid_PFL_Analysis.h"
#include "db/CMPA_ParametersSet.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Signals.h"
#include "session/CPeriodeInfo.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/session/analysis/AnalyseRideFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "views/bars/periodes/CPFL_Bar_Signals_Periodes.h"
#include "views/bars/ranges/CPFL_Bar_Signals_Ranges.h"
#include "views/bars/video/CPFL_Bar_Signals_Video.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

#include <algorithm>
#include <functional>

namespace {

// Checks the bars above the signals page by driving real windows and reading both object state and
// pixels from screen shots. Each test first calls OpenRide, which stores a ride, reopens it and
// sets m_pFrame and m_pPage; the helpers Analyse, Strip and StripPoint use those pointers without
// testing them. Tests that need strokes then call Analyse, which runs the document's helper and
// fills the table in m_pane. Messages are pumped between an input or a reload and the checks on
// it. Positions travel from sample number to page x to screen point, because page, strips and
// shots each have their own origin.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Text is drawn smoothed: its pixels are dark, not all black.
bool IsDark(COLORREF c)
{
    // The sum of the three channels is compared, out of a maximum of 765. A grey of 99 gives 297
    // and counts as dark, a grey of 100 gives 300 and does not. A strong single colour is dark
    // too: RGB(200, 0, 0) sums to 200.
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
}

// The analysis side pane as the strips meet it: its table.
class CStripsTestPane : public CWnd, public CAnalysisPaneLink, public CAnalysisBarViewGridOwner {
public:
    CWnd* GetPaneWnd() override { return this; }
    // The file is ignored: the one grid answers both for a given file and as the current grid, so
    // whichever way the table is asked for, the tests look at the same selection.
    CGrid_PFL_Analysis* GetGridForFile(CMOPFL*) override { return &grid; }
    CGrid_PFL_Analysis* GetCurrentGrid() override { return &grid; }
    // Passed on to the real grid, so a reset asked for through the link changes what the tests
    // read with IsSelected.
    void ResetTableSelection() override { grid.ResetPeriodSelection(); }
    void ShowGridContextMenu(int, int, long, CPoint) override {}
    void OnGridTabSelected(long, int) override {}
    BOOL IsJumpToSelected() const override { return TRUE; }
    // Held by value, so the object exists from the start, but it has no window until Analyse
    // creates one. That window is a child of the pane and is destroyed along with it.
    CGrid_PFL_Analysis grid;
};

POINT ToScreen(CWnd* pWnd, int x, int y)
{
    // The result is in screen coordinates, as the shots are read. Client coordinates start inside
    // a window's border, so borders are already accounted for.
    POINT p{x, y};
    ::ClientToScreen(pWnd->GetSafeHwnd(), &p);
    return p;
}

class SignalStripsFrameTest : public PersonFileFrameTest {
protected:
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        // These settings are written before OpenRide opens a file, so the frame and its bars are
        // created with them in place. A fatal failure here makes the test framework skip the test
        // body.
        for (const char* key : {"Setup_Analysis_OnOff", "Setup_Signals_PeriodesBar"})
            ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt(key, 1));
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0));
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1));
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_Zoom", 0));
        m_previousPane = GetAnalysesBarView();
    }
    void TearDown() override
    {
        // The earlier pane is put back before the window is destroyed, so the registered pane is
        // not left pointing at a destroyed window. Tests that do not call Analyse never create the
        // window, hence the handle check.
        SetAnalysesBarView(m_previousPane);
        if (m_pane.GetSafeHwnd() != nullptr)
            m_pane.DestroyWindow();
        PersonFileFrameTest::TearDown();
    }

    // A ride recorded live into the rider's file and saved; the stored file
    // opened in a recall frame on the program's signals page (and ranges
    // bar), the ride's session shown whole.
    CPFL_View_Signals_Recall* OpenRide(const char* name, short (*signal)(const CString&, int))
    {
        const CString path = MakePersonalFileIn(m_dir, name, "Berg");
        {
            // The block ends the monitor collection's life before the same path is opened again
            // below as a stored file.
            CMOPFL_MonitorFiles monitor;
            CMOPFL_Monitor* pMonitor = PFLDatabases::OpenMonitorFile(monitor, path, true);
            // Failures are reported by a null result, since a fatal assertion cannot be used in a
            // function that returns a value. The callers assert on the pointer.
            if (pMonitor == nullptr)
                return nullptr;
            CMorvexObjArray live;
            pMonitor->CollectLastSessionContainers(live, nullptr);
            for (INT_PTR c = 0; c < live.GetSize(); ++c)
                if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(live[c])) {
                    // All containers get the same length, so one sample number means the same
                    // moment in each of them. The container's own key is handed to the signal
                    // function, which lets a single function produce every channel.
                    pContainer->m_Samples.SetSize(kRideSamples);
                    for (int n = 0; n < kRideSamples; ++n)
                        pContainer->m_Samples[n] = signal(pContainer->m_strCDType, n);
                }
            // The samples were written straight into the arrays, so the file is marked as modified
            // by hand before it is saved.
            pMonitor->SetModified(TRUE, TRUE, FALSE);
            pMonitor->Save();
        }
        missing = {"CPFL_View_Signals_Recall", "CPFL_Bar_Signals_Ranges_Recall"};
        CDocument* pDocument = OpenFile(RecallTemplate(), path);
        if (pDocument == nullptr)
            return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        CView* pView = pDocument->GetNextView(pos);
        m_pFrame = pView != nullptr ? dynamic_cast<CPFL_CldFrm*>(pView->GetParentFrame()) : nullptr;
        if (m_pFrame == nullptr)
            return nullptr;
        // Maximised before the page is looked up and measured, because the pixel positions used by
        // the tests depend on the final layout.
        MainFrame()->MDIMaximize(m_pFrame);
        m_pFrame->SwitchView(1, TRUE, TRUE);
        Pump();
        m_pPage = dynamic_cast<CPFL_View_Signals_Recall*>(m_pFrame->GetSignalsView());
        if (m_pPage == nullptr)
            return nullptr;
        const CMOID sessionId(CMOPFL_Session::TypeId, 0);
        CMOPFL_Session* pSession = nullptr;
        // The walk continues from the node returned last and does not stop at a match, so with
        // several sessions named "Ride" the last one would be used.
        for (CMorvexObj* pNode = m_pPage->m_pFileObject->NextDescendant(&sessionId, -1, nullptr); pNode != nullptr;
             pNode = m_pPage->m_pFileObject->NextDescendant(&sessionId, -1, pNode))
            if (auto* pFound = dynamic_cast<CMOPFL_Session*>(pNode); pFound != nullptr && pFound->GetName() == "Ride")
                pSession = pFound;
        auto* pWhole = pSession != nullptr ? dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0))
                                           : nullptr;
        if (pWhole == nullptr)
            return nullptr;
        // Both ends are inclusive, hence kRideSamples - 1. The bounds are set before the interval
        // is handed to the page, so the page receives the full range, and the scroll range is
        // updated after that.
        pWhole->m_nStartSample = 0;
        pWhole->m_nEndSample = kRideSamples - 1;
        m_pPage->SetCurrentInterval(pSession, 0, pWhole, 0);
        m_pPage->m_nScrollPos = 0;
        m_pPage->UpdateScrollRange();
        return m_pPage;
    }
    // The recall run over the shown interval, its table in the pane's grid
    // (which tells the pages, so the frame shows the strips again).
    void Analyse()
    {
        CAnalyseHelper& helper = m_pPage->m_pPFLDocument->GetAnalyseHelper();
        helper.RunAnalysisCommand(1, 1, 0, m_pPage->m_pInterval);
        // A fatal assertion leaves just this method, not the test that called it. That is why
        // callers wrap Analyse in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(helper.IsBroken());
        if (m_pane.GetSafeHwnd() == nullptr) {
            CRect frame;
            MainFrame()->GetWindowRect(&frame);
            // The pane is a popup of 320 by 250 pixels, 10 pixels in from the main frame's lower
            // right corner: right - 330 to right - 10, and bottom - 260 to bottom - 10. It covers
            // part of the main frame, which matters for pixel comparisons.
            ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "Analyses bar", WS_POPUP | WS_VISIBLE,
                                        CRect(frame.right - 330, frame.bottom - 260, frame.right - 10, frame.bottom - 10),
                                        MainFrame(), 0));
            ASSERT_TRUE(m_pane.grid.CreateGrid(WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), &m_pane,
                                               static_cast<UINT>(-1)));
            m_pane.grid.SetUserSizingMode(0);
            m_pane.grid.MoveWindow(0, 0, 320, 250);
            // Registered after the grid has its window, so code that reaches the pane through the
            // lookup finds a usable table. A repeated Analyse would keep this pane and fill it
            // again.
            SetAnalysesBarView(&m_pane);
        }
        m_pane.grid.SetSheetNumber(1, FALSE);
        // The table is set up before it is filled, and the sheet is selected again with TRUE once
        // the rows are in.
        helper.SetupAnalysisTable(&m_pane.grid.AnalysisTable(), FALSE);
        helper.FillAnalysisTable(&m_pane.grid.AnalysisTable(), m_pPage->m_pInterval, FALSE);
        m_pane.grid.SetSheetNumber(1, TRUE);
        ::SetForegroundWindow(MainFrame()->GetSafeHwnd());
        Pump();
    }
    CPFL_Bar_Signals_Periodes* Strip(int i) const
    {
        // Gives null when the bar is absent or of another class. ShownStrips allows for that,
        // while tests that dereference the result rely on the strip being there.
        return dynamic_cast<CPFL_Bar_Signals_Periodes*>(m_pFrame->GetPeriodesBar(i));
    }
    std::vector<int> ShownStrips() const
    {
        std::vector<int> shown;
        for (int i = 0; i < PFLPeriodesBarCount; ++i)
            if (Strip(i) != nullptr && Strip(i)->IsWindowVisible())
                shown.push_back(i);
        return shown;
    }
    // The page's x of a sample on the screen, at the strip's height.
    POINT StripPoint(CPFL_Bar_Signals_Periodes& strip, int nSample) const
    {
        // The x comes from the page and the y from the strip, joined in screen coordinates because
        // the two windows have different client origins. If the page's client area began at screen
        // x 60, a sample at visible x 200 would give 260.
        POINT p = ToScreen(m_pPage, m_pPage->SampleToVisibleX(nSample), 0);
        CRect rect;
        strip.GetWindowRect(&rect);
        p.y = rect.top + rect.Height() / 2;
        return p;
    }

    // Null until OpenRide has found the frame; the page pointer below follows the same rule. The
    // fixture does not delete either of them.
    CPFL_CldFrm* m_pFrame = nullptr;
    CPFL_View_Signals_Recall* m_pPage = nullptr;
    // Counts what has been heard since the last m_heard.Clear(), so a test clears the list right
    // before the action it measures.
    int HeardCount(int nCode) const { return static_cast<int>(std::count(m_heard.codes.begin(), m_heard.codes.end(), nCode)); }

    CStripsTestPane m_pane;
    CWnd* m_previousPane = nullptr;
    CRecordingPFLDialogs m_dialogs;
};

// Keeps the time channel and sets all others to zero: the ride still has a proper time line but no
// movement from which strokes could be found.
short FlatRide(const CString& key, int nSample)
{
    return key == "CD_TIME" ? RideSample(key, nSample) : 0;
}

TEST_F(SignalStripsFrameTest, WithoutPedallingThereAreNoPeriodsAndNoStripShows)
{
    ASSERT_NE(OpenRide("still.pdb", FlatRide), nullptr);
    ASSERT_NO_FATAL_FAILURE(Analyse());
    // The strip is bound, with group 1 and a sub-group, yet stays hidden. Visibility therefore
    // follows the number of periods and not the binding alone; an unbound strip reports group -1.
    EXPECT_EQ(Strip(0)->GetPeriodesGroup(), 1);
    ASSERT_NE(Strip(0)->GetSubGroupPeriodes(), nullptr);
    EXPECT_EQ(Strip(0)->GetSubGroupPeriodes()->GetPeriodeCount(), 0);
    EXPECT_TRUE(ShownStrips().empty());
}

TEST_F(SignalStripsFrameTest, TheRunBindsTheStripsThatHavePeriodsAndTheyNumberTheStrokes)
{
    ASSERT_NE(OpenRide("strips.pdb", RideSample), nullptr);
    ASSERT_EQ(PFLPeriodesBarCount, 8);
    for (int i = 0; i < PFLPeriodesBarCount; ++i)
        ASSERT_NE(Strip(i), nullptr) << i;
    ASSERT_NO_FATAL_FAILURE(Analyse());
    CAnalyseHelper& helper = m_pPage->m_pPFLDocument->GetAnalyseHelper();
    // Model A's rider has one detector group with one sub-group.
    CPFL_Bar_Signals_Periodes& strip = *Strip(0);
    // The addresses are compared: the strip shows the helper's own sub-group object and not a copy
    // of it.
    ASSERT_EQ(strip.GetSubGroupPeriodes(), helper.GetPeriodes().GetSubGroupPeriodes(1, 0));
    const int nStrokes = strip.GetSubGroupPeriodes()->GetPeriodeCount();
    ASSERT_GT(nStrokes, 80);
    for (int i = 1; i < PFLPeriodesBarCount; ++i)
        EXPECT_EQ(Strip(i)->GetPeriodesGroup(), -1) << i;
    EXPECT_EQ(ShownStrips(), std::vector<int>{0});

    // A stroke's start edge, its line and its number on the screen.
    strip.Invalidate(FALSE);
    testsupport::PngPixels png(Shot("signal_strips.png"));
    ASSERT_TRUE(png.Ok());
    // Periods are indexed from 0 while the strip numbers them from 1, so index 1 is the stroke
    // labelled "2".
    const CPeriodeInfo* pSecond = strip.GetSubGroupPeriodes()->GetPeriode(1);
    ASSERT_NE(pSecond, nullptr);
    CRect client;
    strip.GetClientRect(&client);
    const int c = m_pPage->SampleToVisibleX(pSecond->m_nStart);
    const int e = m_pPage->SampleToVisibleX(pSecond->m_nEnd);
    ASSERT_GT(c, 0);
    // Makes room for the probes below. With a width of 120 the middle lies at c + 61, so the text
    // box spans c + 55 to c + 67, well clear of the line probe at c + 10 and of both edges.
    ASSERT_GT(e - c, 100);
    // The strip's drawing lies one pixel to the right of the page's x, hence c + 1. Row 5 is off
    // the line's row 7, so the line cannot pass for the edge, and the line probe at c + 10 is off
    // the edge in turn.
    const POINT edge = ToScreen(&strip, c + 1, 5);
    EXPECT_EQ(png.At(edge.x, edge.y), kBlack);
    const POINT line = ToScreen(&strip, c + 10, 7);
    EXPECT_EQ(png.At(line.x, line.y), kBlack);
    // "2" in the middle, over the line: dark pixels off the line's row.
    const POINT middle = ToScreen(&strip, c + 1 + (e - c) / 2, 0);
    int nTextPixels = 0;
    for (int x = middle.x - 6; x <= middle.x + 6; ++x)
        for (int y = middle.y + 2; y < middle.y + client.Height(); ++y)
            nTextPixels += y != middle.y + 7 && IsDark(png.At(x, y)) ? 1 : 0;
    EXPECT_GT(nTextPixels, 3);

    // A second sub-group record of the detector group: strips 0 and 1.
    auto* pGroup = dynamic_cast<CMOPFL_GroupPeriodes*>(strip.GetSubGroupPeriodes()->GetParent());
    ASSERT_NE(pGroup, nullptr);
    auto* pRight = new CMOPFL_SubGroupPeriodes;
    pGroup->InsertChild(pRight, -1, FALSE);
    CMOII_PFL_SubGroupPeriodes info(pGroup->GetGroup(), 1);
    pRight->Init(&info);
    // One period is enough to make the new strip show; a bound sub-group without periods would
    // stay hidden.
    pRight->AddPeriode(100, 150, 200);
    // Binds the strips again from the changed records without another analysis run. The reload and
    // the pump then let the frame show the second strip before it is checked.
    helper.GetPeriodesBars().LinkPeriodesBars(m_pPage, m_pPage->m_pFileObject);
    m_pPage->ReloadData(-1);
    Pump();
    EXPECT_EQ(Strip(1)->GetSubGroupPeriodes(), pRight);
    EXPECT_EQ(Strip(1)->GetPeriodesSubGroup(), 1);
    EXPECT_EQ(ShownStrips(), (std::vector<int>{0, 1}));
    Shot("signal_strips_two.png");
}

TEST_F(SignalStripsFrameTest, HoveringAStrokeMarksItOnThePageAndInTheTableAndLeavingPutsThePageBack)
{
    ASSERT_NE(OpenRide("hover.pdb", RideSample), nullptr);
    ASSERT_NO_FATAL_FAILURE(Analyse());
    CPFL_Bar_Signals_Periodes& strip = *Strip(0);
    ASSERT_TRUE(strip.IsWindowVisible());
    const CPeriodeInfo* pThird = strip.GetSubGroupPeriodes()->GetPeriode(2);
    ASSERT_NE(pThird, nullptr);
    CGrid_PFL_Analysis& grid = m_pane.grid;
    int nColumn = -1;
    // The column is looked up by group 1 and sub-group 0 rather than by a fixed position. Rows in
    // that column correspond to period indices, so the third stroke is row 2.
    for (int col = 0; col < grid.GetNumberCols() && nColumn < 0; ++col) {
        int g = -1, s = -1;
        if (grid.GetColumnModule(col, &g, &s) && g == 1 && s == 0)
            nColumn = col;
    }
    ASSERT_GE(nColumn, 0);

    CRect page;
    m_pPage->GetWindowRect(&page);
    // A fixed screen rectangle in the upper part of the page, taken once so that the three shots
    // can be compared pixel by pixel. It ends 200 pixels below the page's top, away from the pane
    // in the frame's lower right corner.
    const CRect plot(page.left + 2, page.top + 2, page.right - 2, page.top + 200);
    auto pagePixels = [&](const char* name) {
        testsupport::PngPixels png(Shot(name));
        std::vector<COLORREF> pixels;
        for (int y = plot.top; y < plot.bottom; ++y)
            for (int x = plot.left; x < plot.right; ++x)
                pixels.push_back(png.At(x, y));
        return pixels;
    };
    const std::vector<COLORREF> before = pagePixels("strips_before_hover.png");

    // The middle of the stroke keeps the pointer far from both neighbours, so rounding a sample to
    // a pixel cannot land on another stroke.
    CHeadlessDisplay::MoveTo(StripPoint(strip, (pThird->m_nStart + pThird->m_nEnd) / 2));
    Pump();
    EXPECT_EQ(strip.GetHotPeriode(), 2);
    EXPECT_EQ(m_pPage->m_pPeriodesBarInFocus, &strip);
    EXPECT_TRUE(grid.IsSelected(nColumn, 2));
    const std::vector<COLORREF> hovered = pagePixels("strips_hover.png");
    EXPECT_NE(hovered, before);
    // "Details" belongs to the strip under the mouse.
    EXPECT_TRUE(IsCommandEnabled(m_pPage, ID_SIGNALS_PERIODS_DETAILS));

    // The next stroke: one mark at a time.
    const CPeriodeInfo* pFourth = strip.GetSubGroupPeriodes()->GetPeriode(3);
    // The pointer goes straight from one stroke to the next without leaving the strip, so the old
    // mark has to be removed by the new hover itself.
    CHeadlessDisplay::MoveTo(StripPoint(strip, (pFourth->m_nStart + pFourth->m_nEnd) / 2));
    Pump();
    EXPECT_EQ(strip.GetHotPeriode(), 3);
    EXPECT_TRUE(grid.IsSelected(nColumn, 3));
    EXPECT_FALSE(grid.IsSelected(nColumn, 2));
    // A press makes the stroke's row the table's current one.
    CHeadlessDisplay::ClickAt(StripPoint(strip, (pFourth->m_nStart + pFourth->m_nEnd) / 2));
    Pump();
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    EXPECT_TRUE(grid.IsSelected(nColumn, 3));
    EXPECT_EQ(strip.GetHotPeriode(), 3);

    // Away from the strip: the page as it was, the table without selection.
    CRect rect;
    strip.GetWindowRect(&rect);
    // 30 pixels above the strip's top edge, so the pointer is outside the strip.
    CHeadlessDisplay::MoveTo(POINT{rect.left + 40, rect.top - 30});
    Pump();
    EXPECT_EQ(strip.GetHotPeriode(), -1);
    EXPECT_EQ(m_pPage->m_pPeriodesBarInFocus, nullptr);
    EXPECT_FALSE(grid.IsSelected(nColumn, 3));
    // If the strip kept the mouse capture, mouse input would go on arriving there although the
    // pointer has left.
    EXPECT_NE(::GetCapture(), strip.GetSafeHwnd());
    // The pixels must match exactly, so any remainder of the mark inside the compared rectangle
    // fails the test.
    EXPECT_EQ(pagePixels("strips_after_hover.png"), before);
    EXPECT_FALSE(IsCommandEnabled(m_pPage, ID_SIGNALS_PERIODS_DETAILS));
}

TEST_F(SignalStripsFrameTest, TheRangesBarGivesEachChosenModuleATwelvePixelRowOfItsZones)
{
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_RangesBar", 1));
    ASSERT_NE(OpenRide("ranges.pdb", RideSample), nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Signals_Ranges*>(m_pFrame->GetSignalsRangesBar());
    ASSERT_NE(pBar, nullptr);
    CMOPFL_AnalyseModules* pModules = pBar->GetModules();
    ASSERT_NE(pModules, nullptr);
    // Clears the choice on every module, so the bar starts with no rows whatever the modules held
    // before.
    for (CMOPFL_AnalyseModule* pModule : ChildrenOf<CMOPFL_AnalyseModule>(pModules))
        pModule->m_bRangesComponent = FALSE;
    ASSERT_NO_FATAL_FAILURE(Analyse());

    // None chosen: the message in a 20-pixel bar.
    CRect client;
    // Reads the window again on each call and leaves the rectangle in client. The height is that
    // of the client area, without borders.
    auto contentHeight = [&] {
        pBar->GetClientRect(&client);
        return client.Height();
    };
    ASSERT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(contentHeight(), 20);
    {
        testsupport::PngPixels png(Shot("ranges_none.png"));
        const POINT origin = ToScreen(pBar, 0, 0);
        int nText = 0;
        for (int x = origin.x; x < origin.x + 120; ++x)
            for (int y = origin.y; y < origin.y + 14; ++y)
                nText += IsDark(png.At(x, y)) ? 1 : 0;
        EXPECT_GT(nText, 40);
    }

    // Three modules with strokes, each one zone of its own colour.
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)};
    std::vector<CMOPFL_AnalyseModule*> chosen;
    for (CMOPFL_AnalyseModule* pModule : ChildrenOf<CMOPFL_AnalyseModule>(pModules)) {
        // Takes the first three modules of group 1 with at least ten values. The values come from
        // the analysis run, so this loop has to follow Analyse.
        if (chosen.size() == 3 || pModule->GetValueCount() < 10 || pModule->m_nGroup != 1)
            continue;
        auto* pZones = new CMOMVX_Zones;
        pZones->SetRangeX(-1e9, 1e9);
        pZones->SetRangeY(0.0, 50.0);
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(0.0, 1.0);
        // The size is read before the module is added, so the first module gets colours[0], the
        // second colours[1] and so on. The row checks below rely on that order.
        pZone->SetColor(colours[chosen.size()]);
        pZones->InsertChild(pZone, -1, FALSE);
        pModule->SetZones(pZones);
        pModule->m_bRangesComponent = TRUE;
        chosen.push_back(pModule);
    }
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(pModules->CountRangeModules(0), 3);
    // The bar grows from 20 to 36 pixels while the messages are handled, so the height is read
    // after the pump.
    pBar->Invalidate(FALSE);
    Pump();
    // Rows end at 12, 24 and 36: the content is 36 high, the last row whole.
    EXPECT_EQ(contentHeight(), 36);
    testsupport::PngPixels png(Shot("ranges_three.png"));
    ASSERT_TRUE(png.Ok());
    const CPeriodeInfo* pSecond =
        m_pPage->m_pPFLDocument->GetAnalyseHelper().GetPeriodes().GetPeriode(1, 0, 1);
    ASSERT_NE(pSecond, nullptr);
    const int x = m_pPage->SampleToVisibleX((pSecond->m_nStart + pSecond->m_nEnd) / 2);
    for (int row = 0; row < 3; ++row) {
        // For row 1 the bottom is 24: y 14 and y 23 must have the row's colour and y 24 must not.
        // For the last row the bottom is 36, which is already below the 36-pixel client area.
        const int nBottom = 12 * (row + 1);
        const POINT top = ToScreen(pBar, x, nBottom - 10);
        const POINT last = ToScreen(pBar, x, nBottom - 1);
        const POINT gap = ToScreen(pBar, x, nBottom);
        EXPECT_EQ(png.At(top.x, top.y), colours[row]) << row;
        EXPECT_EQ(png.At(last.x, last.y), colours[row]) << row;
        EXPECT_NE(png.At(gap.x, gap.y), colours[row]) << row;
    }
}

TEST_F(SignalStripsFrameTest, TheVideoMarkerSitsOnTheVideosSampleAndReadsItsTime)
{
    ASSERT_NE(OpenRide("video.pdb", RideSample), nullptr);
    auto* pStrip = dynamic_cast<CPFL_Bar_Signals_Video*>(m_pFrame->GetSignalsVideoBar());
    ASSERT_NE(pStrip, nullptr);
    EXPECT_FALSE(pStrip->IsShownForPage(1));
    // The page owns the player window, as the one CreateVideoPlayer makes;
    // the video starts with the session.
    auto* pPlayer = new CWnd;
    ASSERT_TRUE(pPlayer->CreateEx(0, AfxRegisterWndClass(0), "Video", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));
    m_pPage->m_pVideoPlayer = pPlayer;
    m_pPage->m_dVideoStart = m_pPage->m_pSession->m_StartDate.m_dt;
    m_pPage->m_nVideoStartMilliseconds = 0;
    m_pPage->m_nVideoPosition = 0;
    pStrip->m_shown = TRUE;
    m_pPage->ReloadData(-1);
    Pump();
    ASSERT_TRUE(pStrip->IsWindowVisible());
    CRect client;
    pStrip->GetClientRect(&client);
    EXPECT_EQ(client.Height(), CPFL_Bar_Signals_Video::ContentHeight);
    EXPECT_EQ(CPFL_Bar_Signals_Video::FormatPosition(0), "00:00:000");
    // Positions count 10,000,000 to the second: 752,500,000 is 75.25 s, which is 1 minute, 15
    // seconds and 250 milliseconds.
    EXPECT_EQ(CPFL_Bar_Signals_Video::FormatPosition(752500000), "01:15:250");
    // Minutes run on past the hour.
    EXPECT_EQ(CPFL_Bar_Signals_Video::FormatPosition(36000000000LL), "60:00:000");

    pStrip->Invalidate(FALSE);
    testsupport::PngPixels png(Shot("video_start.png"));
    ASSERT_TRUE(png.Ok());
    // With an offset of 0 the marker check below would pass even if the offset were left out of
    // the calculation.
    ASSERT_GT(pStrip->m_nLeftOffset, 0) << "the left scale shows";
    // Position 0: the tip over the session's first sample as the page draws it.
    const int g = pStrip->MarkerX();
    // The strip also spans the left scale, so a sample lies m_nLeftOffset further right in the
    // strip than on the page, plus one pixel.
    EXPECT_EQ(g, m_pPage->SampleToX(m_pPage->FirstSample()) + pStrip->m_nLeftOffset + 1);
    const POINT sample = ToScreen(m_pPage, m_pPage->SampleToX(m_pPage->FirstSample()), 0);
    const POINT tip = ToScreen(pStrip, g, 0);
    // A second check that does not use the formula: both points are taken to the screen and may
    // differ by two pixels at most.
    EXPECT_LE(std::abs(tip.x - sample.x), 2) << tip.x << " " << sample.x;
    auto at = [&](int x, int y) {
        const POINT p = ToScreen(pStrip, x, y);
        return png.At(p.x, p.y);
    };
    // The marker narrows downwards: outline five pixels to either side of the centre at row 5, and
    // a single point at the centre by row 11, where six pixels to the left is no longer dark.
    EXPECT_EQ(at(g - 5, 5), kBlack);
    EXPECT_EQ(at(g + 5, 5), kBlack);
    // The tip: the outline and the shade meet there.
    EXPECT_TRUE(IsDark(at(g, 11)));
    EXPECT_FALSE(IsDark(at(g - 6, 11)));
    EXPECT_EQ(at(g - 4, 5), RGB(255, 255, 255));
    // The time at (2, 4), over the left scale.
    int nText = 0;
    for (int x = 2; x < 60; ++x)
        for (int y = 4; y < client.Height(); ++y)
            nText += IsDark(at(x, y)) ? 1 : 0;
    EXPECT_GT(nText, 10);

    // 75.25 s on: 15050 samples later.
    m_pPage->m_nVideoPosition = 752500000;
    // MarkerX follows the new position at once, without a repaint. 15050 samples in 75.25 s means
    // 200 samples a second.
    EXPECT_EQ(pStrip->MarkerX(),
              m_pPage->SampleToX(m_pPage->FirstSample() + 15050) + pStrip->m_nLeftOffset + 1);
    m_pPage->m_nScrollPos = 15000 / CPFL_View_Signals::H;
    pStrip->Invalidate(FALSE);
    Shot("video_later.png");
}

TEST_F(SignalStripsFrameTest, TheRangesEditorsCopyTakesTheCollectionsPlaceOnOkAndGoesOnCancel)
{
    ASSERT_NE(OpenRide("edit_ranges.pdb", RideSample), nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Signals_Ranges*>(m_pFrame->GetSignalsRangesBar());
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetBarBit(), 0x1000u);
    EXPECT_EQ(pBar->m_nContextSubMenu, 22);
    CMOPFL_AnalyseModules* pOriginal = pBar->GetModules();
    ASSERT_NE(pOriginal, nullptr);
    CMorvexObj* pPerson = pOriginal->GetParent();
    ASSERT_NE(pPerson, nullptr);
    // The place and the number of children are noted before the first command; both outcomes,
    // Cancel and OK, are measured against them.
    const int nIndex = pPerson->IndexOfChild(pOriginal);
    const int nChildren = pPerson->GetChildCount();

    // Cancel: the copy next to the collection is gone again.
    const void* pEdited = nullptr;
    // The callback runs while the command is being handled, the one moment at which the copy and
    // the original are both children, side by side.
    m_dialogs.OnOpen("EditRanges", [&](const CRecordingPFLDialogs::Call& call) {
        pEdited = call.objects[0];
        EXPECT_EQ(pPerson->ChildAt(nIndex + 1), call.objects[0]);
    });
    m_heard.Clear();
    m_pPage->SendMessage(WM_COMMAND, ID_SIGNALS_EDIT_RANGES);
    Pump();
    ASSERT_EQ(m_dialogs.Count("EditRanges"), 1);
    // 4096 and 0x1000 are the same number, equal to the bar's bit checked above.
    EXPECT_EQ(m_dialogs.Last("EditRanges")->numbers, (std::vector<LONGLONG>{4096, 0x1000}));
    EXPECT_NE(pEdited, pOriginal);
    EXPECT_EQ(pBar->GetModules(), pOriginal);
    EXPECT_EQ(pPerson->GetChildCount(), nChildren);
    EXPECT_EQ(HeardCount(UPD_SETUP_CHANGED), 1);
    EXPECT_EQ(HeardCount(UPD_ANALYSIS_MODE_CHANGED), 0);

    // OK with two modules chosen on the copy: the copy is the collection,
    // the bar has two rows and lays the frame out on its next count.
    m_dialogs.OnOpen("EditRanges", [&](const CRecordingPFLDialogs::Call& call) {
        auto* pCopy = static_cast<CMOPFL_AnalyseModules*>(const_cast<void*>(call.objects[0]));
        int nChosen = 0;
        for (int i = 0; i < pCopy->GetChildCount(); ++i)
            if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pCopy->ChildAt(i)))
                pModule->m_bRangesComponent = nChosen++ < 2;
        pEdited = pCopy;
    });
    m_dialogs.Answer("EditRanges", IDOK);
    m_heard.Clear();
    m_pPage->SendMessage(WM_COMMAND, ID_SIGNALS_EDIT_RANGES);
    Pump();
    EXPECT_EQ(pBar->GetModules(), pEdited);
    // An unchanged count together with the same index shows that the copy replaced the original,
    // rather than being added beside it.
    EXPECT_EQ(pPerson->GetChildCount(), nChildren);
    EXPECT_EQ(pPerson->IndexOfChild(static_cast<const CMorvexObj*>(pEdited)), nIndex);
    EXPECT_EQ(pBar->m_nModuleCount, 2);
    EXPECT_EQ(HeardCount(UPD_ANALYSIS_MODE_CHANGED), 1);
    EXPECT_EQ(HeardCount(262), 1);
    EXPECT_EQ(HeardCount(272), 1);
    // The layout is asked for directly, and the fixed height read next comes from the new module
    // count.
    pBar->CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(pBar->m_nFixedHeight, 2 * CPFL_Bar_Signals_Ranges::RowHeight);
}

} // namespace
