// The interval brackets on a window of the headless display that stands in
// for the signals page: scripted mouse input, the session's intervals, the
// broadcasts the release sends, the auto-scroll waits and the XOR feedback's
// pixels.

#include "controls/chart/plotdefs/CIntBracket.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/ResourceCursors.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/SignalsPageTestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::CSignalsPageTestWindow;
using testsupport::PngPixels;

constexpr RECT PageRect{100, 100, 700, 400};   // client 600 x 300
constexpr int PageRight = 600;
constexpr int PageBottom = 300;

struct Span {
    int start;
    int end;
    int sort;
};

// A receiver that keeps the codes and first values it hears.
class CRecordingReceiver : public CBroadcastReceiver {
public:
    struct Heard {
        int nCode;
        INT_PTR nValue1;
    };
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
    {
        heard.push_back({nCode, nValue1});
    }
    std::vector<Heard> heard;
};

// The active person-file frame: an intervals bar (mask 4) and a sessions bar (mask 1).
class CRecordingFrame : public CBroadcastFrame {
public:
    BOOL HasPageViews() const override { return TRUE; }
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override { views.push_back(&page); }
    void CollectBars(std::vector<Bar>& bars) override
    {
        bars.push_back({&intervalsBar, 4, 0});
        bars.push_back({&sessionsBar, 1, 0});
    }
    void RecalcLayout(BOOL) override {}

    CRecordingReceiver page;
    CRecordingReceiver intervalsBar;
    CRecordingReceiver sessionsBar;
};

// A sine wave over the whole height, so the label patch has something to keep.
void FillWave(CMOPFL_SignalContainer& container, int nCount, int nPeriod)
{
    container.m_Samples.SetSize(nCount);
    for (int i = 0; i < nCount; ++i)
        container.m_Samples[i] = static_cast<short>(30000.0 * std::sin(2.0 * 3.14159265358979 * i / nPeriod));
}

// A rider's force: a pulse per pedal stroke (80 a minute), the effort
// rising and falling over the minute.
void FillForce(CMOPFL_SignalContainer& container, int nCount)
{
    constexpr double Pi = 3.14159265358979;
    container.m_Samples.SetSize(nCount);
    for (int i = 0; i < nCount; ++i) {
        const double effort = 14000.0 + 9000.0 * std::sin(2.0 * Pi * i / nCount);
        container.m_Samples[i] = static_cast<short>(effort * std::fabs(std::sin(Pi * i / 150.0)));
    }
}

// What the headless display and a shown page window need, shared by both fixtures.
class PageWindowHarness {
public:
    void SetUp()
    {
        user::ResetInputState();
        user::SetManualMessageClock(true);
        // The main frame makes the small label font at start-up.
        SharedFonts[0].CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                  MSSansSerifFaceName);
        AddBroadcastFrame(&frame);
        SetActiveBroadcastFrame(&frame);
        SetIntBracketWaitFunction([this](DWORD nMilliseconds) { waits.push_back(static_cast<int>(nMilliseconds)); });
    }
    void TearDown()
    {
        window.reset();
        SetIntBracketWaitFunction(nullptr);
        SetActiveBroadcastFrame(nullptr);
        RemoveBroadcastFrame(&frame);
        SharedFonts[0].DeleteObject();
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        AfxDeleteTempMaps();
    }

    CSignalsPageTestWindow& Open(CMOPFL_Session* pSession, const CSignalsPageTestWindow::Layout& layout)
    {
        window = std::make_unique<CSignalsPageTestWindow>(pSession, layout);
        EXPECT_TRUE(window->Open(PageRect));
        Pump();
        return *window;
    }

    static void Pump() { user::PumpMessagesUntilIdle(); }
    POINT Screen(int x, int y) const { return POINT{PageRect.left + x, PageRect.top + y}; }
    void Move(int x, int y = 150)
    {
        CHeadlessDisplay::MoveTo(Screen(x, y));
        Pump();
    }
    void Press(int x, int y = 150)
    {
        // Never a double click with the press before.
        user::AdvanceMessageClock(1000);
        Move(x, y);
        user::InjectMouseButton(VK_LBUTTON, true);
        Pump();
    }
    void Release()
    {
        user::InjectMouseButton(VK_LBUTTON, false);
        Pump();
    }
    // Press at from, move through the points, release at the last.
    void DragThrough(int from, std::initializer_list<int> through)
    {
        Press(from);
        for (int x : through)
            Move(x);
        Release();
    }
    std::string Shot(const std::string& path) const
    {
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(window->GetSafeHwnd(), path.c_str()));
        return path;
    }

    CRecordingMainFrame mainFrame;
    CRecordingFrame frame;
    std::vector<int> waits;
    std::unique_ptr<CSignalsPageTestWindow> window;
};

class IntBracketTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        m_page.SetUp();
        m_session.m_nID = 7;
        m_session.InsertChild(m_pIntervals, -1, FALSE);
        FillWave(m_wave, 12000, 700);
    }
    void TearDown() override
    {
        m_page.TearDown();
        HeadlessAfxTest::TearDown();
    }

    // Interval i of the list from spans[i]; ID = position.
    void AddIntervals(const std::vector<Span>& spans)
    {
        for (const Span& span : spans) {
            auto* pInterval = new CMOPFL_ReInterval;
            const int nId = m_pIntervals->GetChildCount();
            m_pIntervals->InsertChild(pInterval, -1, FALSE);
            CMOII_PFL_Interval info(nId, span.sort);
            pInterval->Init(&info);
            pInterval->m_nSessionID = m_session.m_nID;
            pInterval->m_nStartSample = span.start;
            pInterval->m_nEndSample = span.end;
            pInterval->SetModified(FALSE, FALSE, FALSE);
        }
    }
    // The whole session and two intervals: at 10 samples per pixel from
    // x 40 they lie at x 240..440 and 490..540.
    void AddStandardIntervals() { AddIntervals({{0, 11990, 1}, {2000, 4000, 5}, {4500, 5000, 3}}); }

    CMOPFL_Interval* Interval(int nIndex) const
    {
        return dynamic_cast<CMOPFL_Interval*>(m_pIntervals->ChildAt(nIndex));
    }

    CSignalsPageTestWindow& OpenPage(int nSamplesPerPixel = 10, int nLastSample = 11990)
    {
        CSignalsPageTestWindow::Layout layout;
        layout.nSamplesPerPixel = nSamplesPerPixel;
        layout.nLastSample = nLastSample;
        CSignalsPageTestWindow& page = m_page.Open(&m_session, layout);
        page.ShowSignal(&m_wave);
        page.Invalidate(TRUE);
        PageWindowHarness::Pump();
        return page;
    }

    std::unique_ptr<CMORuntimeClasses> m_registry;
    PageWindowHarness m_page;
    CMOPFL_ReSession m_session;
    CMOPFL_ReIntervals* m_pIntervals = new CMOPFL_ReIntervals;
    CMOPFL_ReSignalContainer m_wave;
};

TEST_F(IntBracketTest, StartBracketDraggedPastTheEndSwapsTheEdgesAndCarriesOnWithTheEnd)
{
    AddStandardIntervals();
    CSignalsPageTestWindow& page = OpenPage();
    CIntBracket& bracket = page.Bracket();

    // Resting on the start edge of interval 1 arms the bracket and shows cursor 3601.
    m_page.Move(240);
    EXPECT_TRUE(bracket.IsArmed());
    EXPECT_EQ(GetCursor(), LoadCursor(AfxGetResourceHandle(), AfxMakeIntResource(IntBracketEdgeCursorId)));
    user::CursorImage cursor;
    ASSERT_TRUE(user::GetCursorImage(GetCursor(), cursor));
    EXPECT_EQ(cursor.hotSpot.x, 15);
    EXPECT_EQ(cursor.width, 32);

    m_page.Press(240);
    ASSERT_TRUE(bracket.IsDragging());
    ASSERT_NE(bracket.GetWorkingCopy(), nullptr);

    struct Step {
        int x;
        int start;
        int end;
    };
    const Step steps[] = {
        {300, 2600, 4000},   // the start moves
        {500, 4000, 4600},   // past the end: old end to the mouse
        {460, 4000, 4200},   // the end edge is dragged now
        {300, 2600, 4000},   // and back before the start: the start edge again
        {340, 3000, 4000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        m_page.Move(step.x);
        EXPECT_EQ(bracket.GetWorkingCopy()->m_nStartSample, step.start);
        EXPECT_EQ(bracket.GetWorkingCopy()->m_nEndSample, step.end);
        EXPECT_EQ(bracket.GetFeedbackX(), step.x);
    }
    // The session's interval changes only on release.
    EXPECT_EQ(Interval(1)->m_nStartSample, 2000);
    EXPECT_EQ(Interval(1)->m_nEndSample, 4000);

    m_page.Release();
    EXPECT_FALSE(bracket.IsDragging());
    EXPECT_EQ(Interval(1)->m_nStartSample, 3000);
    EXPECT_EQ(Interval(1)->m_nEndSample, 4000);
    EXPECT_TRUE(Interval(1)->IsModified(FALSE));
    EXPECT_EQ(m_page.mainFrame.BroadcastCodes(), std::vector<int>{UPD_INTERVALS_EDITED});
}

// The edge cursor comes from the program's resources: pages opened, hovered
// and closed again show the one cursor and leave none behind.
TEST_F(IntBracketTest, PagesOpenedAndClosedAgainShareTheOneEdgeCursor)
{
    AddStandardIntervals();
    HCURSOR edge = nullptr;
    std::size_t nLive = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CSignalsPageTestWindow& page = OpenPage();
        m_page.Move(240);
        ASSERT_TRUE(page.Bracket().IsArmed());
        if (i == 0) {
            edge = GetCursor();
            nLive = user::LiveCursorCount();
        }
        EXPECT_EQ(GetCursor(), edge);
        EXPECT_EQ(user::LiveCursorCount(), nLive);
        m_page.Move(600, 20);
        m_page.window.reset();
        PageWindowHarness::Pump();
    }
    EXPECT_EQ(user::LiveCursorCount(), nLive);
}

TEST_F(IntBracketTest, PressOnFreeSpaceCreatesTheIntervalOnTheFirstMoveAndAnnouncesItOnRelease)
{
    AddStandardIntervals();
    CSignalsPageTestWindow& page = OpenPage();
    CIntBracket& bracket = page.Bracket();

    // Press and release without a move: nothing.
    m_page.Press(100);
    EXPECT_TRUE(bracket.IsNewPending());
    m_page.Release();
    EXPECT_FALSE(bracket.IsNewPending());
    EXPECT_EQ(m_pIntervals->GetChildCount(), 3);
    EXPECT_TRUE(m_page.mainFrame.broadcasts.empty());

    // A move within the press's sample creates nothing yet.
    m_page.Press(100);
    m_page.Move(100, 170);
    EXPECT_TRUE(bracket.IsNewPending());
    EXPECT_EQ(m_pIntervals->GetChildCount(), 3);

    m_page.Move(150);
    ASSERT_EQ(m_pIntervals->GetChildCount(), 4);
    const CMOPFL_Interval* pNew = Interval(3);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetName(), "Interval3");
    EXPECT_EQ(pNew->m_nID, 3);
    EXPECT_EQ(pNew->m_nSort, 6);
    EXPECT_EQ(pNew->m_nSessionID, 7);
    EXPECT_EQ(pNew->m_nStartSample, 600);
    EXPECT_EQ(pNew->m_nEndSample, 1100);
    EXPECT_TRUE(pNew->m_strComment.IsEmpty());
    // It goes on as a drag of the new end edge, with the mouse captured.
    EXPECT_TRUE(bracket.IsDragging());
    EXPECT_FALSE(bracket.IsNewPending());
    EXPECT_EQ(GetCapture(), page.GetSafeHwnd());
    user::CursorImage cursor;
    EXPECT_TRUE(user::GetCursorImage(GetCursor(), cursor));
    EXPECT_TRUE(m_page.mainFrame.broadcasts.empty());

    m_page.Move(180);
    m_page.Release();
    EXPECT_EQ(pNew->m_nStartSample, 600);
    EXPECT_EQ(pNew->m_nEndSample, 1400);
    ASSERT_EQ(m_page.mainFrame.broadcasts.size(), 1u);
    EXPECT_EQ(m_page.mainFrame.broadcasts[0].nCode, UPD_INTERVAL_ADDED);
    EXPECT_EQ(m_page.mainFrame.broadcasts[0].nValues[0], 0);
    ASSERT_EQ(m_page.frame.page.heard.size(), 1u);
    ASSERT_EQ(m_page.frame.intervalsBar.heard.size(), 1u);
    ASSERT_EQ(m_page.frame.sessionsBar.heard.size(), 1u);
    EXPECT_EQ(m_page.frame.intervalsBar.heard[0].nCode, UPD_INTERVAL_ADDED);
    EXPECT_EQ(m_page.frame.sessionsBar.heard[0].nCode, UPD_INTERVAL_ADDED);

    // A press left of the shown range arms nothing.
    m_page.Press(20);
    EXPECT_FALSE(bracket.IsNewPending());
    m_page.Move(60);
    m_page.Release();
    EXPECT_EQ(m_pIntervals->GetChildCount(), 4);
}

TEST_F(IntBracketTest, EditBroadcastsToTheIntervalsBarWithTheInterval)
{
    AddStandardIntervals();
    CSignalsPageTestWindow& page = OpenPage();

    // Press on an edge and release without a move: nothing changes.
    m_page.Move(540);
    m_page.Press(540);
    EXPECT_TRUE(page.Bracket().IsDragging());
    m_page.Release();
    EXPECT_FALSE(page.Bracket().IsDragging());
    EXPECT_EQ(Interval(2)->m_nEndSample, 5000);
    EXPECT_FALSE(Interval(2)->IsModified(FALSE));
    EXPECT_TRUE(m_page.mainFrame.broadcasts.empty());

    m_page.Move(540);
    m_page.DragThrough(540, {520});
    EXPECT_EQ(Interval(2)->m_nEndSample, 4800);
    ASSERT_EQ(m_page.mainFrame.broadcasts.size(), 1u);
    EXPECT_EQ(m_page.mainFrame.broadcasts[0].nCode, UPD_INTERVALS_EDITED);
    EXPECT_EQ(m_page.mainFrame.broadcasts[0].nValues[0], reinterpret_cast<INT_PTR>(Interval(2)));
    ASSERT_EQ(m_page.frame.page.heard.size(), 1u);
    // Masks 4 and 0: the intervals bar only.
    ASSERT_EQ(m_page.frame.intervalsBar.heard.size(), 1u);
    EXPECT_EQ(m_page.frame.intervalsBar.heard[0].nValue1, reinterpret_cast<INT_PTR>(Interval(2)));
    EXPECT_TRUE(m_page.frame.sessionsBar.heard.empty());
}

TEST_F(IntBracketTest, NearTheEdgesEachMoveScrollsAndWaitsByTheDistanceOnceScrolling)
{
    AddStandardIntervals();
    CSignalsPageTestWindow& page = OpenPage();
    m_page.Move(540);
    m_page.Press(540);
    ASSERT_TRUE(page.Bracket().IsDragging());

    struct Step {
        int x;
        int scrolls;   // 0 none, else the arrow key
        int wait;      // ms, 0 none
        int origin;    // the page's first shown sample afterwards
    };
    const Step steps[] = {
        {PageRight - 10, VK_RIGHT, 0, 500},      // the first step does not wait
        {PageRight - 10, VK_RIGHT, 30, 1000},    // 3 ms per pixel to the edge
        {PageRight - 10, VK_RIGHT, 30, 1500},
        {PageRight - 20, 0, 0, 1500},            // back: no scrolling
        {PageRight - 20, 0, 0, 1500},
        {PageRight - 15, VK_RIGHT, 0, 2000},     // scrolling again, first step
        {PageRight + 20, VK_RIGHT, 0, 2500},     // beyond the edge: no wait
        {PageRight + 20, VK_RIGHT, 0, 3000},
        {30, VK_LEFT, 90, 2500},                 // still scrolling: waits at once
        {30, VK_LEFT, 90, 2000},
        {-5, VK_LEFT, 0, 1500},
        {200, 0, 0, 1500},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        const size_t nScrolls = page.ScrollRequests().size();
        const size_t nWaits = m_page.waits.size();
        m_page.Move(step.x);
        if (step.scrolls == 0) {
            EXPECT_EQ(page.ScrollRequests().size(), nScrolls);
        } else {
            ASSERT_EQ(page.ScrollRequests().size(), nScrolls + 1);
            EXPECT_EQ(page.ScrollRequests().back(), static_cast<UINT>(step.scrolls));
        }
        if (step.wait == 0) {
            EXPECT_EQ(m_page.waits.size(), nWaits);
        } else {
            ASSERT_EQ(m_page.waits.size(), nWaits + 1);
            EXPECT_EQ(m_page.waits.back(), step.wait);
        }
        EXPECT_EQ(page.GetOrigin(), step.origin);
        // The bracket follows the mouse on the scrolled page (left of the
        // interval's start the drag carries on with the start edge).
        const CMOPFL_Interval* pCopy = page.Bracket().GetWorkingCopy();
        const int nSample = page.XToSample(step.x);
        EXPECT_TRUE(pCopy->m_nStartSample == nSample || pCopy->m_nEndSample == nSample);
        EXPECT_EQ(page.Bracket().GetFeedbackX(), step.x);
    }
    m_page.Release();
    EXPECT_EQ(Interval(2)->m_nStartSample, 3100);
    EXPECT_EQ(Interval(2)->m_nEndSample, 4500);
}

TEST_F(IntBracketTest, DragPastTheShownRangePinsTheBracketToItsFirstOrLastSample)
{
    // At 20 samples per pixel the range 0..9980 ends at x 539.
    AddIntervals({{0, 9980, 1}, {2000, 4000, 2}, {4500, 5000, 3}});
    CSignalsPageTestWindow& page = OpenPage(20, 9980);
    ASSERT_EQ(page.GetRangeEndX(), 539);

    struct Case {
        int from;
        int to;
        int interval;
        int start;
        int end;
    };
    const Case cases[] = {
        {140, 10, 1, 0, 4000},     // before the range: its first sample
        {290, 545, 2, 4500, 9980}, // after it: its last sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        m_page.Move(c.from);
        m_page.Press(c.from);
        ASSERT_TRUE(page.Bracket().IsDragging());
        m_page.Move(c.to);
        EXPECT_EQ(page.Bracket().GetFeedbackX(), c.to < 100 ? 40 : 539);
        m_page.Move(c.to, 160);
        m_page.Release();
        EXPECT_EQ(Interval(c.interval)->m_nStartSample, c.start);
        EXPECT_EQ(Interval(c.interval)->m_nEndSample, c.end);
    }
}

TEST_F(IntBracketTest, ListPositionZeroNeverStartsAnEdgeDrag)
{
    AddStandardIntervals();
    CSignalsPageTestWindow& page = OpenPage();
    CIntBracket& bracket = page.Bracket();

    // The whole session's start edge, even when armed.
    bracket.SetArmed(TRUE);
    EXPECT_FALSE(bracket.BeginEdgeDrag(40, 150));
    EXPECT_FALSE(bracket.IsDragging());
    EXPECT_FALSE(bracket.IsArmed());

    // The selected tab's start edge gives only the fallback, position 0.
    page.SetSelectedInterval(1);
    bracket.SetArmed(TRUE);
    EXPECT_FALSE(bracket.BeginEdgeDrag(240, 150));
    // Its end edge is still dragged.
    bracket.SetArmed(TRUE);
    EXPECT_TRUE(bracket.BeginEdgeDrag(440, 150));
    EXPECT_FALSE(bracket.EndDrag(440, 150));
    page.SetSelectedInterval(-1);

    // Kept as it stands: a session without intervals puts a new one at
    // position 0, so it is created but its end is never dragged or announced.
    m_session.RemoveIntervals(TRUE);
    m_page.DragThrough(100, {150, 200});
    ASSERT_EQ(m_pIntervals->GetChildCount(), 1);
    EXPECT_EQ(Interval(0)->GetName(), "Interval1");
    EXPECT_EQ(Interval(0)->m_nStartSample, 600);
    EXPECT_EQ(Interval(0)->m_nEndSample, 1100);
    EXPECT_FALSE(bracket.IsDragging());
    EXPECT_TRUE(m_page.mainFrame.broadcasts.empty());
    // The creation that did not become a drag leaves no trace: the next
    // edit of another interval is announced as an edit.
    AddIntervals({{3000, 4000, 2}});
    m_page.Move(440);
    m_page.DragThrough(440, {460});
    EXPECT_EQ(Interval(1)->m_nEndSample, 4200);
    EXPECT_EQ(m_page.mainFrame.BroadcastCodes(), std::vector<int>{UPD_INTERVALS_EDITED});
}

TEST_F(IntBracketTest, TheLabelPatchIsRestoredExactlyOnceTheFeedbackMovesOn)
{
    AddStandardIntervals();
    OpenPage();
    const std::string folder = "int_bracket_patch";
    const PngPixels before(m_page.Shot(ScreenshotPathKeptOnFailure(folder, "before.png")));
    ASSERT_TRUE(before.Ok());

    // Drag interval 2's end onto interval 1's end bracket and label at 440.
    m_page.Move(540);
    m_page.Press(540);
    m_page.Move(455);
    const PngPixels over(m_page.Shot(ScreenshotPath(folder, "feedback.png")));
    const RECT patch{455 - 30, PageBottom - 40, 455 + 30, PageBottom};
    const RECT column{455, 5, 456, PageBottom - 20};
    auto differs = [&](const PngPixels& a, const PngPixels& b, const RECT& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += a.At(x, y) != b.At(x, y) ? 1 : 0;
        return n;
    };
    // The feedback shows: its line and its label "2" in the patch.
    EXPECT_GT(differs(before, over, column), (PageBottom - 30) / 2);
    EXPECT_GT(differs(before, over, patch), 5);

    m_page.Move(300);
    m_page.Move(150);
    const PngPixels after(m_page.Shot(ScreenshotPath(folder, "moved_on.png")));
    // Everything right of the feedback at 150 is as it was, pixel for pixel.
    EXPECT_EQ(differs(before, after, RECT{190, 0, PageRight, PageBottom}), 0);
    EXPECT_GT(differs(before, after, RECT{120, 0, 181, PageBottom}), 0);

    // The release repaints the page with the interval's new end.
    m_page.Release();
    EXPECT_EQ(Interval(2)->m_nStartSample, 1100);
    EXPECT_EQ(Interval(2)->m_nEndSample, 4500);
}

// --- Seen by a user: a recorded minute of a real personal file ---------------------

class IntBracketOnRecordedSessionTest : public PFLDatabaseTest {
protected:
    static constexpr int MinuteSamples = CMOPFL_SignalContainer::BaseRate * 60;

    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        PFLDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        m_page.SetUp();
        m_path = MakePersonalFile("ZENTROVA_Brackets_Eva.pdb", "SDE_ZENTROVA", "Brackets", "Eva");
    }
    void TearDown() override
    {
        // The picture stays for a look when asked for, or when the test failed.
        if (!m_shotDir.empty() && !HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            std::filesystem::remove_all(m_shotDir);
        m_page.TearDown();
        m_recall.reset();
        m_monitor.reset();
        CMonitorPersonList::Set(nullptr);
        PFLDatabaseTest::TearDown();
    }

    static CMOPFL_Session* FirstSession(const CMOPFL* pFile)
    {
        const CMorvexObj* pPerson = nullptr;
        for (int i = 0; pFile != nullptr && i < pFile->GetChildCount() && pPerson == nullptr; ++i)
            pPerson = dynamic_cast<const CMOPFL_Person*>(pFile->ChildAt(i));
        for (int i = 0; pPerson != nullptr && i < pPerson->GetChildCount(); ++i) {
            const CMorvexObj* pList = pPerson->ChildAt(i);
            for (int j = 0; dynamic_cast<const CMOPFL_Sessions*>(pList) != nullptr && j < pList->GetChildCount(); ++j)
                if (auto* pSession = dynamic_cast<CMOPFL_Session*>(pList->ChildAt(j)))
                    return pSession;
        }
        return nullptr;
    }
    static CMOPFL_SignalContainer* Container(const CMOPFL_Session* pSession, const char* key)
    {
        for (int i = 0; i < pSession->GetChildCount(); ++i) {
            auto* p = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i));
            if (p != nullptr && p->m_strCDType == key)
                return p;
        }
        return nullptr;
    }

    // A minute recorded live: every channel filled, the whole-session
    // interval over it, saved and closed.
    void RecordMinute()
    {
        m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
        CMOPFL_Monitor* pFile = OpenMonitorFile(*m_monitor, m_path, true);
        CMOPFL_Session* pSession = FirstSession(pFile);
        ASSERT_NE(pSession, nullptr);
        for (int i = 0; i < pSession->GetChildCount(); ++i) {
            if (auto* pChannel = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i))) {
                FillForce(*pChannel, MinuteSamples);
            }
        }
        auto* pWhole = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
        ASSERT_NE(pWhole, nullptr);
        int nEnd = MinuteSamples - 1;
        pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        const COleDateTime end(pSession->m_StartDate.m_dt + 60.0 / 86400.0);
        pSession->SetProperty(PFLSESSION_ENDDATE, &end, TRUE);
        pFile->Save();
        EXPECT_FALSE(pFile->IsModified(TRUE));
        m_monitor.reset();
    }

    CMOPFL_Recall* Reopen()
    {
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        return OpenStoredFile(*m_recall, m_path);
    }

    PageWindowHarness m_page;
    std::filesystem::path m_shotDir;
    CString m_path;
    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
};

TEST_F(IntBracketOnRecordedSessionTest, ADragOverFreeSpaceDrawsANewBracketPairThatIsSavedAsInterval1)
{
    RecordMinute();
    CMOPFL_Recall* pFile = Reopen();
    CMOPFL_Session* pSession = FirstSession(pFile);
    ASSERT_NE(pSession, nullptr);
    ASSERT_EQ(pSession->GetIntervals()->GetChildCount(), 1);
    CMOPFL_SignalContainer* pForce = Container(pSession, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    ASSERT_EQ(pForce->m_Samples.GetSize(), MinuteSamples);

    // The whole minute at 25 samples per pixel: x 40 to 519.
    CSignalsPageTestWindow::Layout layout;
    layout.nSamplesPerPixel = 25;
    layout.nLastSample = MinuteSamples - 1;
    CSignalsPageTestWindow& page = m_page.Open(pSession, layout);
    page.ShowSignal(pForce);
    page.Invalidate(TRUE);
    PageWindowHarness::Pump();

    m_page.mainFrame.broadcasts.clear();
    m_page.DragThrough(200, {230, 280, 330});
    EXPECT_EQ(m_page.mainFrame.BroadcastCodes(), std::vector<int>{UPD_INTERVAL_ADDED});
    m_shotDir = std::filesystem::temp_directory_path() /
                ("int_bracket_seen_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(m_shotDir);
    const std::string shot = m_page.Shot((m_shotDir / "brackets.png").string());
    const PngPixels pixels(shot);
    ASSERT_TRUE(pixels.Ok());
    // Both new brackets stand on the page, black over the signal's whole height.
    auto blackRun = [&](int x) {
        int n = 0;
        for (int y = 5; y <= PageBottom - 20; ++y)
            n += pixels.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(blackRun(200), PageBottom - 24);
    EXPECT_EQ(blackRun(330), PageBottom - 24);
    EXPECT_EQ(pixels.At(202, 5), RGB(0, 0, 0));   // the start opens to the right
    EXPECT_EQ(pixels.At(328, 5), RGB(0, 0, 0));   // the end to the left
    // Their labels "1" beside the feet.
    auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    EXPECT_GT(pixels.Count(RECT{204, PageBottom - 34, 214, PageBottom - 20}, dark), 3);
    EXPECT_GT(pixels.Count(RECT{316, PageBottom - 34, 326, PageBottom - 20}, dark), 3);

    pFile->Save();
    m_page.window.reset();
    m_recall.reset();

    CMOPFL_Session* pReopened = FirstSession(Reopen());
    ASSERT_NE(pReopened, nullptr);
    ASSERT_EQ(pReopened->GetIntervals()->GetChildCount(), 2);
    const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pReopened->GetIntervals()->ChildAt(1));
    ASSERT_NE(pInterval, nullptr);
    EXPECT_EQ(pInterval->GetName(), "Interval1");
    EXPECT_EQ(pInterval->m_nStartSample, (200 - 40) * 25);
    EXPECT_EQ(pInterval->m_nEndSample, (330 - 40) * 25);
    const auto* pWhole = dynamic_cast<const CMOPFL_Interval*>(pReopened->GetIntervals()->ChildAt(0));
    ASSERT_NE(pWhole, nullptr);
    EXPECT_EQ(pWhole->m_nEndSample, MinuteSamples - 1);
    EXPECT_GT(pInterval->m_nSort, pWhole->m_nSort);
}

} // namespace
