// The intervals bar in a real recall frame over a personal file with three
// sessions: its tabs, selection, hover, the intervals editor with its
// restore on Cancel, the comment editor and the signals page's edge
// double click.

#include "tests/support/PngPixels.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/intervals/CPFL_Bar_Intervals.h"

namespace recallbars {
namespace {

// These tests drive the bar through three channels: broadcasts as the pages send them, mouse
// messages posted to its tab strip, and direct calls. Results are read from the bar, the page, the
// recorded broadcasts, the pane and the recorded dialogs.
class IntervalsBarTest : public RecallBarsTest {
protected:
    // Null when the frame does not open or when its intervals bar is of another class, so callers
    // assert on the result before they use it.
    CPFL_Bar_Intervals* OpenBar(int nSession = 0)
    {
        if (OpenFrame(nSession) == nullptr)
            return nullptr;
        return dynamic_cast<CPFL_Bar_Intervals*>(frame_->GetIntervalsBar());
    }
    // The middle of tab n in the bar's client coordinates.
    static CPoint TabPoint(CPFL_Bar_Intervals& bar, int n)
    {
        const CRect rect = bar.GetTabRectInBar(n);
        // An EXPECT does not stop the helper. For an undrawn tab the failure is recorded and the
        // centre of the empty rectangle is still returned.
        EXPECT_FALSE(rect.IsRectEmpty()) << "tab " << n << " is drawn";
        return rect.CenterPoint();
    }
    // A mouse message on the strip at a point of the bar, through the message loop.
    static void PostToStrip(CPFL_Bar_Intervals& bar, UINT message, CPoint point, WPARAM flags)
    {
        ::MapWindowPoints(bar.GetSafeHwnd(), bar.GetTabs().GetSafeHwnd(), &point, 1);
        // The point was mapped from bar to strip coordinates just above, because a mouse message
        // carries its position relative to the window that receives it.
        bar.GetTabs().PostMessage(message, flags, MAKELPARAM(point.x, point.y));
        // A posted message merely waits in the queue. Pumping here lets callers check the effect
        // as soon as the helper returns.
        Pump();
    }
    static void ClickTab(CPFL_Bar_Intervals& bar, int n)
    {
        // The point is taken once, before the button goes down, so press and release hit the same
        // spot even if the press changes the strip.
        const CPoint point = TabPoint(bar, n);
        PostToStrip(bar, WM_LBUTTONDOWN, point, MK_LBUTTON);
        PostToStrip(bar, WM_LBUTTONUP, point, 0);
    }
    static void Hover(CPFL_Bar_Intervals& bar, CPoint point) { PostToStrip(bar, WM_MOUSEMOVE, point, 0); }
    // The pure red pixels of the hover mark on the page, in a screenshot.
    int HoverMarkPixels(const std::string& shot) const
    {
        testsupport::PngPixels pixels(shot);
        EXPECT_TRUE(pixels.Ok()) << shot;
        CRect rect;
        // The window rectangle is in screen coordinates, as the screenshot is. Limiting the count
        // to it keeps red pixels elsewhere on the screen out. The match is exact, so a blended
        // shade such as RGB(254, 0, 0) does not count.
        page_->GetWindowRect(&rect);
        return pixels.Count(rect, [](COLORREF c) { return c == RGB(255, 0, 0); });
    }
};

TEST_F(IntervalsBarTest, TheFirstUpdateShowsTheSessionNameThenTheNumberedIntervals)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr) << "the frame resolves CPFL_Bar_Intervals_Recall";
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(pBar->GetBarBit(), 0x4u);
    CRect client;
    pBar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 10);

    CTab& tabs = pBar->GetTabs();
    ASSERT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(pBar->GetIntervalCount(), 3);
    // At the first fill, tab 0 carries the session's name without a number, while the later tabs
    // are numbered by their child index.
    EXPECT_EQ(tabs.FindItemText("Ride", -1), 0);
    EXPECT_EQ(tabs.FindItemText("(1) Warm-up", -1), 1);
    EXPECT_EQ(tabs.FindItemText("(2) Climb", -1), 2);
    CMorvexObj* pIntervals = Session(0)->GetIntervals();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pBar->GetIntervalAt(i), pIntervals->ChildAt(i));
    // Three tabs have the indexes 0 to 2. The index one past the end must give null and not read
    // beyond the list.
    EXPECT_EQ(pBar->GetIntervalAt(3), nullptr);

    // The whole session is current on the page, and that was broadcast.
    EXPECT_EQ(pBar->GetSelectedInterval(), 0);
    EXPECT_EQ(page_->m_nIntervalIndex, 0);
    EXPECT_EQ(page_->m_pInterval, pIntervals->ChildAt(0));
    // The length is end minus start with no one added: the whole interval runs from sample 0 to
    // 11999, which gives 11999 for 12000 samples.
    EXPECT_EQ(page_->m_nIntervalLength, 11999);
    // Filling the strip and choosing tab 0 must add up to a single broadcast, not one for each
    // tab.
    EXPECT_EQ(Heard(UPD_INTERVAL_SELECTED), 1);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(page_->m_bShowIntervalBrackets) << "the bar starts with its brackets on";

    // A rename numbers every tab, the first one included.
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_RENAMED);
    // After a rename the first tab shows the name of interval 0 itself behind "(0) ", no longer
    // the session's name, so the expected text is built from the object.
    const CString strFirst = "(0) " + pIntervals->ChildAt(0)->GetName();
    EXPECT_EQ(tabs.FindItemText(strFirst, -1), 0) << strFirst.GetString();
    EXPECT_EQ(tabs.FindItemText("(2) Climb", -1), 2);
    Shot("tabs");
}

TEST_F(IntervalsBarTest, ASessionOfOnlyItsWholeIntervalKeepsTheBarHidden)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    // The page's session and index are changed before the broadcast, because the broadcast carries
    // no session pointer and its receivers have to find the new session on the page.
    page_->m_pSession = Session(1);
    page_->m_nSessionIndex = 1;
    BroadcastUpdate(FALSE, -1, -1, UPD_SESSION_SELECTED, 1);
    Pump();
    EXPECT_EQ(pBar->GetTabs().GetItemCount(), 1);
    // The whole-session interval still gets its tab, so the strip is not empty. A single tab
    // offers nothing to choose, and the bar hides at a count of one.
    EXPECT_FALSE(pBar->IsShownForPage(1));
    EXPECT_FALSE(pBar->IsWindowVisible());

    // A session with intervals brings it back; the new interval comes as a tab.
    page_->m_pSession = Session(2);
    page_->m_nSessionIndex = 2;
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVALS_REBUILT, 1);
    Pump();
    EXPECT_TRUE(pBar->IsWindowVisible());
    // The third session holds the whole interval and "Start", so two tabs are enough to show the
    // bar.
    ASSERT_EQ(pBar->GetIntervalCount(), 2);
    auto* pAdded = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
    ASSERT_NE(pAdded, nullptr);
    pAdded->SetName("Finish");
    pAdded->m_nStartSample = 1800;
    pAdded->m_nEndSample = 2300;
    // Index -1 puts the interval at the end of the list, which makes it child 2 and gives the tab
    // text "(2) Finish".
    Session(2)->GetIntervals()->InsertChild(pAdded, -1, TRUE);
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_ADDED);
    // There is no Pump between the broadcast and this check: the bar has to add the tab while it
    // handles the broadcast.
    EXPECT_EQ(pBar->GetIntervalCount(), 3);
    EXPECT_EQ(pBar->GetTabs().FindItemText("(2) Finish", -1), 2);
    EXPECT_EQ(pBar->GetIntervalAt(2), pAdded);
}

TEST_F(IntervalsBarTest, ClickingATabMakesItsIntervalCurrentAndTheSelectedTabSendsNothing)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    // Opening the bar has already sent UPD_INTERVAL_SELECTED once. Without clearing, the counts
    // below would start at one.
    heard_.codes.clear();
    ClickTab(*pBar, 0);
    EXPECT_EQ(Heard(UPD_INTERVAL_SELECTED), 0) << "the selected tab";

    ClickTab(*pBar, 2);
    EXPECT_EQ(Heard(UPD_INTERVAL_SELECTED), 1);
    EXPECT_EQ(pBar->GetSelectedInterval(), 2);
    EXPECT_EQ(pBar->GetTabs().GetCurSel(), 2);
    EXPECT_EQ(page_->m_nIntervalIndex, 2);
    EXPECT_EQ(page_->m_pInterval, pBar->GetIntervalAt(2));
    // Climb runs from sample 3000 to 9000, so its length is 6000 and the page now starts at sample
    // 3000.
    EXPECT_EQ(page_->m_nIntervalLength, 6000);
    EXPECT_EQ(page_->FirstSample(), 3000);
}

TEST_F(IntervalsBarTest, APickedIntervalIsSelectedOnlyWhenItNamesATab)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    struct Case {
        INT_PTR nPicked;
        int nSelected;
        int n404;
    };
    // The cases run in order on one bar, and each starts from the selection left by the one
    // before. Valid picks are 0 to 2: after 2 is chosen, 9, 3 (one past the end) and -1 must leave
    // it at 2 and send nothing. The final 1 shows that refused picks do not block a later valid
    // one.
    const Case cases[] = {{2, 2, 1}, {9, 2, 0}, {3, 2, 0}, {-1, 2, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        heard_.codes.clear();
        heard_.values.clear();
        BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_PICKED, c.nPicked);
        EXPECT_EQ(pBar->GetSelectedInterval(), c.nSelected) << "picked " << c.nPicked;
        EXPECT_EQ(page_->m_nIntervalIndex, c.nSelected) << "picked " << c.nPicked;
        EXPECT_EQ(Heard(UPD_INTERVAL_SELECTED), c.n404) << "picked " << c.nPicked;
    }
}

TEST_F(IntervalsBarTest, HoveringATabMarksItsIntervalOnThePageAndInThePane)
{
    CPFL_Bar_Intervals* pBar = OpenBar(2);
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetIntervalCount(), 2);
    Hover(*pBar, TabPoint(*pBar, 1));
    EXPECT_EQ(pBar->GetHoverTab(), 1);
    EXPECT_EQ(page_->GetHoverInterval(), pBar->GetIntervalAt(1));
    // One entry means the pane was told once, although the hover also changed the bar and the
    // page.
    ASSERT_EQ(pane_.shown.size(), 1u);
    EXPECT_EQ(pane_.shown.back(), pBar->GetIntervalAt(1));
    // While the bar holds the capture, mouse moves outside it still reach it. Without that it
    // could not tell when to take the hover mark away.
    EXPECT_EQ(CWnd::GetCapture(), pBar) << "the bar notices the mouse leaving";
    // The bound is loose on purpose, as the exact count depends on the height of the page. Two
    // drawn edges exceed it, while a stray red pixel does not.
    EXPECT_GT(HoverMarkPixels(Shot("hover")), 100) << "both edges of \"Start\" are marked";

    // The same tab again changes nothing; free strip space clears it all.
    Hover(*pBar, TabPoint(*pBar, 1));
    EXPECT_EQ(pane_.shown.size(), 1u);
    CRect client;
    pBar->GetClientRect(&client);
    // Three pixels from the right edge lies beyond the last tab, so the strip finds no tab there.
    // The hover must end with a null sent to the pane and the capture given up.
    Hover(*pBar, CPoint(client.right - 3, client.CenterPoint().y));
    EXPECT_EQ(pBar->GetHoverTab(), -1);
    EXPECT_EQ(page_->GetHoverInterval(), nullptr);
    ASSERT_FALSE(pane_.shown.empty());
    EXPECT_EQ(pane_.shown.back(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), pBar);

    // With the brackets off a hover marks nothing and leaves the pane alone.
    pBar->ToggleBrackets();
    EXPECT_FALSE(pBar->GetShowBrackets());
    EXPECT_FALSE(page_->m_bShowIntervalBrackets);
    // The pane has already recorded the earlier hovers, so the count is remembered and compared
    // instead of being expected to be zero.
    const std::size_t nShown = pane_.shown.size();
    Hover(*pBar, TabPoint(*pBar, 1));
    EXPECT_EQ(pBar->GetHoverTab(), -1);
    EXPECT_EQ(page_->GetHoverInterval(), nullptr);
    EXPECT_EQ(pane_.shown.size(), nShown);
    EXPECT_NE(CWnd::GetCapture(), pBar);
    EXPECT_EQ(HoverMarkPixels(Shot("brackets_off")), 0);
}

TEST_F(IntervalsBarTest, OkOnTheIntervalsEditorKeepsTheEditsAndBroadcasts405)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    // Interval 1 is selected first, which lets the check on objects[1] tell the selected interval
    // from the default one at index 0.
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_PICKED, 1);
    CMOPFL_Session* pSession = Session(0);
    dialogs_.Answer("EditIntervals", IDOK);
    // The handler runs while the recorded dialog is open and so plays the user's edit. It changes
    // the live interval before the answer IDOK is returned to the bar.
    dialogs_.OnOpen("EditIntervals", [](const CRecordingPFLDialogs::Call& call) {
        auto* pInterval = static_cast<CMOPFL_Interval*>(const_cast<void*>(call.objects[1]));
        // SetValueById takes the address of the value, so the text needs a variable that lives
        // through the call.
        const CString strName = "Warm-up long";
        pInterval->SetValueById(PFLINTERVAL_NAME, &strName, TRUE);
    });
    heard_.codes.clear();
    EXPECT_TRUE(pBar->EditIntervals(EditModeEdit));
    const CRecordingPFLDialogs::Call* pCall = dialogs_.Last("EditIntervals");
    ASSERT_NE(pCall, nullptr);
    const CMOID persons(3460, 9);
    EXPECT_EQ(pCall->objects[0], pSession->FindAncestor(&persons));
    EXPECT_EQ(pCall->objects[1], pSession->GetIntervals()->ChildAt(1));
    EXPECT_EQ(pCall->objects[2], pBar);
    EXPECT_EQ(pCall->numbers, std::vector<LONGLONG>{EditModeEdit});
    EXPECT_EQ(Heard(UPD_INTERVALS_EDITED), 1);
    EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 0);
    // The same address proves that OK leaves the edited object in the tree and does not exchange
    // it for the copy kept for Cancel.
    EXPECT_EQ(Session(0), pSession) << "the session itself was edited";
    EXPECT_EQ(pSession->GetIntervals()->ChildAt(1)->GetName(), "Warm-up long");
}

TEST_F(IntervalsBarTest, ACancelledEditPutsTheWholeSessionBack)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    auto* pSessions = frame_->GetSessionsBar();
    auto* pSessionsBar = dynamic_cast<CRecordingSessionsBar*>(pSessions);
    ASSERT_NE(pSessionsBar, nullptr);
    // A selection other than 0 is needed here: it shows that the restore finds the same interval
    // again and does not fall back to the whole session.
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_PICKED, 2);
    CMOPFL_Session* pEdited = Session(0);
    CMorvexObj* pList = pEdited->GetParent();
    // The place is noted before the edit, because afterwards the edited session is no longer in
    // the list and could not be looked up.
    const int nPlace = pList->IndexOfChild(pEdited);
    // The editor works on the live intervals: it renames, moves and drops some before Cancel.
    dialogs_.Answer("EditIntervals", IDCANCEL);
    dialogs_.OnOpen("EditIntervals", [pEdited](const CRecordingPFLDialogs::Call&) {
        CMorvexObj* pIntervals = pEdited->GetIntervals();
        auto* pClimb = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(2));
        const CString strName = "Renamed";
        pClimb->SetValueById(PFLINTERVAL_NAME, &strName, TRUE);
        const int nEnd = 11000;
        pClimb->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        // Removed last, since dropping child 1 moves Climb from index 2 to 1 and the lookup above
        // would then miss it.
        pIntervals->RemoveChildAt(1, TRUE);
    });
    heard_.codes.clear();
    EXPECT_FALSE(pBar->EditIntervals(EditModeEdit));

    CMOPFL_Session* pRestored = Session(0);
    ASSERT_NE(pRestored, nullptr);
    // From here pEdited serves as an address to compare with and is not dereferenced, as the
    // session it named has been replaced.
    EXPECT_NE(pRestored, pEdited) << "the copy took the edited session's place";
    // Still a stored session with stored intervals: a save writes its rows.
    EXPECT_NE(dynamic_cast<CMOPFL_ReSession*>(pRestored), nullptr);
    EXPECT_NE(dynamic_cast<CMOPFL_ReIntervals*>(pRestored->GetIntervals()), nullptr);
    EXPECT_EQ(pList->IndexOfChild(pRestored), nPlace);
    EXPECT_EQ(pRestored->GetName(), "Ride");
    CMorvexObj* pIntervals = pRestored->GetIntervals();
    ASSERT_EQ(pIntervals->GetChildCount(), 3);
    const auto& recorded = Sessions()[0].intervals;
    // Child 0 is the whole session and is not in the recorded list, so child i matches recorded
    // entry i - 1.
    for (int i = 1; i < 3; ++i) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i));
        ASSERT_NE(pInterval, nullptr);
        EXPECT_EQ(pInterval->GetName(), recorded[static_cast<std::size_t>(i - 1)].name);
        EXPECT_EQ(pInterval->m_nStartSample, recorded[static_cast<std::size_t>(i - 1)].nStart);
        EXPECT_EQ(pInterval->m_nEndSample, recorded[static_cast<std::size_t>(i - 1)].nEnd);
    }
    // The recorded samples come back with it.
    int nContainers = 0;
    for (int i = 0; i < pRestored->GetChildCount(); ++i)
        if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pRestored->ChildAt(i))) {
            ++nContainers;
            ASSERT_EQ(pContainer->m_Samples.GetSize(), 12000);
            // nContainers was raised just before, hence the - 1. For the first channel 7000 / 150
            // is 46 and 46 % 4 is 2, giving 2000 + 3000 = 5000; the second channel gives 47 % 4 =
            // 3 and 6500.
            EXPECT_EQ(pContainer->m_Samples[7000], 2000 + 1500 * ((7000 / 150 + nContainers - 1) % 4));
        }
    // Without this check the loop would pass for a restored session that had lost its channels.
    EXPECT_GT(nContainers, 0);
    // Nothing points into the edited session any more.
    EXPECT_EQ(page_->m_pSession, pRestored);
    EXPECT_EQ(page_->m_pInterval, pIntervals->ChildAt(2));
    for (int i = 0; i < pBar->GetIntervalCount(); ++i)
        EXPECT_EQ(pBar->GetIntervalAt(i), pIntervals->ChildAt(i));
    EXPECT_EQ(pBar->GetTabs().FindItemText("(2) Climb", -1), 2);
    // The sessions bar holds session pointers too and must be refilled exactly once, with the
    // value 0.
    EXPECT_EQ(pSessionsBar->refills, std::vector<int>{0});
    EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 1);
    EXPECT_EQ(Heard(UPD_INTERVALS_EDITED), 0);
}

TEST_F(IntervalsBarTest, WithoutDialogsTheEditEndsAsCancelled)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    CPFLDialogs* pPrevious = CPFLDialogs::Set(nullptr);
    heard_.codes.clear();
    EXPECT_FALSE(pBar->EditIntervals(EditModeAdd));
    // The fixture's dialogs are put back before the checks, so nothing after this line runs
    // without them.
    CPFLDialogs::Set(pPrevious);
    // Having no dialogs takes the same way as Cancel: the copy goes in and the reload is
    // broadcast, even though nothing was edited.
    EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 1);
    EXPECT_EQ(Session(0)->GetIntervals()->GetChildCount(), 3);
}

TEST_F(IntervalsBarTest, TheCommentEditorEditsTheSelectedIntervalsComment)
{
    CPFL_Bar_Intervals* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_PICKED, 2);
    auto* pClimb = dynamic_cast<CMOPFL_Interval*>(pBar->GetIntervalAt(2));
    ASSERT_NE(pClimb, nullptr);
    dialogs_.Answer("Comment", IDCANCEL);
    // The text is prepared although the first answer is Cancel. That way the check below shows the
    // text being dropped, not merely missing.
    dialogs_.commentResult = "steady";
    pBar->SendMessage(WM_COMMAND, ID_INTERVALS_COMMENT, 0);
    const CRecordingPFLDialogs::Call* pCall = dialogs_.Last("Comment");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->title, "Interval: [Climb] comment");
    EXPECT_EQ(pCall->objects[0], page_);
    EXPECT_EQ(pClimb->m_strComment, "") << "Cancel keeps the comment";

    dialogs_.Answer("Comment", IDOK);
    // The first round came in as a menu command and this one is a direct call, so both ways into
    // the comment editor are covered.
    pBar->CommentSelectedInterval();
    EXPECT_EQ(pClimb->m_strComment, "steady");
}

TEST_F(IntervalsBarTest, ADoubleClickedEdgeOpensTheEditorOnThatInterval)
{
    CPFL_Bar_Intervals* pBar = OpenBar(2);
    ASSERT_NE(pBar, nullptr);
    // The cast moves the pointer to the page's CPFLIntervalEdgeFrame part, so the two sides
    // compare as the same type.
    ASSERT_EQ(GetPFLIntervalEdgeFrame(), static_cast<CPFLIntervalEdgeFrame*>(page_));
    const int x = page_->SampleToVisibleX(600);
    ASSERT_GT(x, 0) << "the end of \"Start\" is on the page";
    heard_.codes.clear();
    const CMorvexObj* pStart = Session(2)->GetIntervals()->ChildAt(1);
    // The call starts at the session, which knows neither page nor bar here. It has to reach the
    // bar through the registered edge frame, select interval 1 and then open the editor on it.
    Session(2)->EditIntervalAtEdge(x);
    const CRecordingPFLDialogs::Call* pCall = dialogs_.Last("EditIntervals");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->objects[1], pStart);
    EXPECT_EQ(pCall->numbers, std::vector<LONGLONG>{EditModeEdit});
    EXPECT_EQ(pBar->GetSelectedInterval(), 1);
    EXPECT_EQ(Heard(UPD_INTERVAL_SELECTED), 1);
}

} // namespace
} // namespace recallbars
