// The program's toolbars in a frame, made from the real toolbar resources:
// each state shows exactly its toolbars, the user's visible flag decides
// for "Sessions" and "Intervals", and their docking beside each other.

#include "app/CMorvexToolbars.h"

#include "model/MorvexGlobals.h"
#include "platform/afx/CDockBar.h"
#include "tests/app/PagePaintWatch.h"
#include "tests/app/ShellFrameFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs CMorvexToolbars inside a real docking frame and reads the outcome from the toolbar windows
// themselves. The list starts empty in each test, and those that need the program's toolbars call
// AddProgramToolbars first. State then puts the working mode in a global, passes kind and view to
// ShowToolbarsForState and pumps, after which Shown gives the visible ids. ShowToolbar changes the
// user's flag separately, so a toolbar such as 3801 needs both its flag and a matching state to
// appear.
class CMorvexToolbarsTest : public DockingFrameTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before the frame is made.
        DockingFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MakeFrame("Toolbars", CRect(0, 0, 1000, 700)));
        toolbars_ = std::make_unique<CMorvexToolbars>();
        toolbars_->SetFrame(frame_);
    }
    void TearDown() override
    {
        // The toolbars were handed frame_, so they are destroyed while the base fixture is still
        // up.
        toolbars_.reset();
        DockingFrameTest::TearDown();
    }

    // Asks each toolbar window rather than its dwVisible flag, because the two can differ: a
    // flagged toolbar stays hidden in a state that does not admit it. The set makes comparisons
    // independent of list order.
    std::set<UINT> Shown() const
    {
        std::set<UINT> ids;
        for (int i = 0; i < toolbars_->GetCount(); ++i) {
            CMorvexToolbar* record = toolbars_->GetAt(i);
            if (record->toolbar.IsVisible())
                ids.insert(record->wResourceId);
        }
        return ids;
    }

    // The mode is not an argument of ShowToolbarsForState, so the global must be set before the
    // call. Pumping lets queued layout and paint work finish before a test looks at the windows.
    void State(int mode, DWORD kind, DWORD view)
    {
        CurrentWorkingMode = mode;
        toolbars_->ShowToolbarsForState(kind, 0, view, 0, TRUE, FALSE);
        Pump();
    }

    std::unique_ptr<CMorvexToolbars> toolbars_;
};

// With 32 records the last index is 31, and a lookup by id must return that very record, not a
// copy. The unused id 3999 checks both lookups on a miss: null from one, false from the other.
TEST_F(CMorvexToolbarsTest, EveryProgramToolbarIsMadeInOrder)
{
    ASSERT_TRUE(toolbars_->AddProgramToolbars());
    ASSERT_EQ(toolbars_->GetCount(), 32);
    EXPECT_EQ(toolbars_->GetAt(0)->wResourceId, 3902);
    EXPECT_EQ(toolbars_->GetAt(4)->wResourceId, 3802);
    EXPECT_EQ(toolbars_->GetAt(31)->wResourceId, 3892);
    CMorvexToolbar* xyplot = toolbars_->FindToolbar(3836);
    ASSERT_NE(xyplot, nullptr);
    CString caption;
    xyplot->toolbar.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Recall XYplot"));
    EXPECT_EQ(toolbars_->FindToolbar(3892), toolbars_->GetAt(31));
    EXPECT_EQ(toolbars_->FindToolbar(3999), nullptr);
    EXPECT_FALSE(toolbars_->IsToolbarVisible(3999));
}

TEST_F(CMorvexToolbarsTest, ButtonsCarryTheirTrueColourImages)
{
    ASSERT_TRUE(toolbars_->AddProgramToolbars());
    // The scientific "Recall XYplot" has nine buttons, one 36-pixel image each.
    CTrueColorToolBar& xyplot = toolbars_->FindToolbar(3836)->toolbar;
    // GetCount includes separators, which carry no image, so they are left out before the count is
    // compared with the image list.
    int buttons = 0;
    for (int i = 0; i < xyplot.GetCount(); ++i)
        if ((xyplot.GetButtonStyle(i) & TBBS_SEPARATOR) == 0)
            ++buttons;
    EXPECT_EQ(buttons, 9);
    ASSERT_NE(xyplot.GetImageList(), nullptr);
    EXPECT_EQ(xyplot.GetImageList()->GetImageCount(), 9);
    EXPECT_EQ(xyplot.GetImageSize().cx, 36);
    // Reloaded (a database change), it stays the same.
    const int count = xyplot.GetCount();
    // A second load must replace the buttons and images; if it appended them, the list would hold
    // 18 images instead of 9.
    ASSERT_TRUE(toolbars_->LoadButtons(*toolbars_->FindToolbar(3836)));
    EXPECT_EQ(xyplot.GetCount(), count);
    EXPECT_EQ(xyplot.GetImageList()->GetImageCount(), 9);
    EXPECT_EQ(xyplot.GetImageSize().cx, 36);

    // The main toolbar of the scientific mode, by command.
    CTrueColorToolBar& main = toolbars_->FindToolbar(3903)->toolbar;
    // Each command becomes its id and a space, each separator a bar, so a single comparison checks
    // ids, order and grouping together.
    std::string ids;
    for (int i = 0; i < main.GetCount(); ++i)
        ids += (main.GetButtonStyle(i) & TBBS_SEPARATOR) ? std::string("| ") : std::to_string(main.GetItemID(i)) + " ";
    EXPECT_EQ(ids, "2751 | 2752 2753 | 3001 3002 | 2507 | 57665 ");

    // "Sessions" keeps the small images of its own resource.
    CTrueColorToolBar& sessions = toolbars_->FindToolbar(3801)->toolbar;
    EXPECT_EQ(sessions.GetImageSize(), CSize(16, 15));
    ASSERT_NE(sessions.GetImageList(), nullptr);
    EXPECT_EQ(sessions.GetImageList()->GetImageCount(), 6);
}

TEST_F(CMorvexToolbarsTest, EachStateShowsExactlyItsToolbars)
{
    ASSERT_TRUE(toolbars_->AddProgramToolbars());
    // One row holds the arguments for State and the exact set expected; an empty set means that no
    // toolbar at all may show.
    struct Case {
        int mode;
        DWORD kind;
        DWORD view;
        std::set<UINT> shown;
    };
    const Case cases[] = {
        {1, 1, 0x20000000, {3902}},
        {2, 1, 0x20000000, {3903}},
        {4, 1, 0x20000000, {3904}},
        {1, 16, 1, {3852}},
        {1, 32, 4, {3872}},
        {2, 16, 64, {3828}},
        {2, 32, 64, {3836}},
        {2, 32, 2, {3832}},
        {4, 32, 1, {}},   // no personal-file toolbar admits the race mode
        {1, 256, 128, {3880}},
        {4, 512, 128, {3888}},
        {2, 512, 256, {3892}},
        {2, 0, 0, {}},
    };
    // The rows run in one frame without a reset, so each must also hide what the row before it
    // showed: 3902 from the first row has to be gone when the second expects only 3903.
    for (const Case& c : cases) {
        State(c.mode, c.kind, c.view);
        EXPECT_EQ(Shown(), c.shown) << "mode " << c.mode << " kind " << c.kind << " view " << c.view;
    }
    // Show 0 hides even the admitted ones; main-only passes every row here.
    CurrentWorkingMode = 2;
    toolbars_->ShowToolbarsForState(1, 0, 0x20000000, 0, FALSE, TRUE);
    EXPECT_TRUE(Shown().empty());
    toolbars_->ShowToolbarsForState(1, 0, 0x20000000, 0, TRUE, TRUE);
    EXPECT_EQ(Shown(), std::set<UINT>({3903}));
    EXPECT_TRUE(toolbars_->IsToolbarVisible(3903));
    EXPECT_FALSE(toolbars_->IsToolbarVisible(3902));
}

TEST_F(CMorvexToolbarsTest, AStateChangeLeavesTheFramesPaintsToTheQueue)
{
    ASSERT_TRUE(toolbars_->AddProgramToolbars());
    State(2, 1, 0x20000000);
    // A window just made in the frame, as an opening document's page is,
    // waits for its paint while the caller goes on.
    CWnd page;
    ASSERT_TRUE(page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 100, 400, 300), frame_, 77));
    // The watch starts before anything pumps, while the page's first paint is still pending.
    // ShowToolbarsForState is called directly because State would pump and hide the difference:
    // zero paints right after the call, one once the queue runs.
    CPagePaintWatch watch(page.GetSafeHwnd());
    ASSERT_TRUE(watch.Watching());
    toolbars_->ShowToolbarsForState(32, 0, 1, 0, TRUE, FALSE);
    EXPECT_TRUE(toolbars_->IsToolbarVisible(3838));
    EXPECT_EQ(watch.Paints(), 0);
    Pump();
    EXPECT_EQ(watch.Paints(), 1);
    page.DestroyWindow();
}

// For kind 32, views 1 and 2 admit "Sessions" and "Intervals" while view 4 does not, so the steps
// can tell a toolbar hidden by the state from one the user switched off.
TEST_F(CMorvexToolbarsTest, SessionsAndIntervalsFollowTheUsersChoice)
{
    ASSERT_TRUE(toolbars_->AddProgramToolbars());
    State(2, 1, 0x20000000);
    State(2, 32, 1);
    EXPECT_EQ(Shown(), std::set<UINT>({3838}));

    toolbars_->ShowToolbar(3801, 1);
    toolbars_->ShowToolbar(3802, 1);
    EXPECT_EQ(Shown(), std::set<UINT>({3838, 3801, 3802}));
    State(2, 32, 2);
    EXPECT_EQ(Shown(), std::set<UINT>({3832, 3801, 3802}));
    State(2, 32, 4);
    EXPECT_EQ(Shown(), std::set<UINT>({3830}));
    // A state change leaves the flag alone: back in view type 1 they show.
    State(2, 1, 0x20000000);
    EXPECT_EQ(toolbars_->FindToolbar(3801)->dwVisible, 1u);
    // Mode 4 admits no other toolbar for this kind, so only the two flagged ones remain.
    State(4, 32, 1);
    EXPECT_EQ(Shown(), std::set<UINT>({3801, 3802}));

    // Passing -1 toggles the flag: 1 becomes 0 here, and the later call brings it back to 1. The
    // state change between them must not switch it on again.
    toolbars_->ShowToolbar(3802, -1);
    EXPECT_EQ(toolbars_->FindToolbar(3802)->dwVisible, 0u);
    EXPECT_EQ(Shown(), std::set<UINT>({3801}));
    State(4, 32, 2);
    EXPECT_EQ(Shown(), std::set<UINT>({3801}));
    toolbars_->ShowToolbar(3802, -1);
    EXPECT_EQ(Shown(), std::set<UINT>({3801, 3802}));
}

TEST_F(CMorvexToolbarsTest, IntervalsDocksAtTheBottomRightOfSessions)
{
    ASSERT_TRUE(toolbars_->AddProgramToolbars());
    toolbars_->ShowToolbar(3801, 1);
    toolbars_->ShowToolbar(3802, 1);
    // Docking positions are settled by the layout, so the queue is run before any rectangle is
    // read.
    Pump();
    CTrueColorToolBar& sessions = toolbars_->FindToolbar(3801)->toolbar;
    CTrueColorToolBar& intervals = toolbars_->FindToolbar(3802)->toolbar;
    ASSERT_NE(sessions.m_pDockBar, nullptr);
    EXPECT_EQ(sessions.m_pDockBar, intervals.m_pDockBar);
    EXPECT_EQ(static_cast<UINT>(sessions.m_pDockBar->GetDlgCtrlID()), AFX_IDW_DOCKBAR_BOTTOM);
    CRect rcSessions;
    CRect rcIntervals;
    sessions.GetWindowRect(&rcSessions);
    intervals.GetWindowRect(&rcIntervals);
    // An equal top puts both bars in one row; a left edge at or past the other's right edge rules
    // out overlap and reversed order.
    EXPECT_EQ(rcIntervals.top, rcSessions.top);
    EXPECT_GE(rcIntervals.left, rcSessions.right);

    CTrueColorToolBar& main = toolbars_->FindToolbar(3903)->toolbar;
    ASSERT_NE(main.m_pDockBar, nullptr);
    EXPECT_EQ(static_cast<UINT>(main.m_pDockBar->GetDlgCtrlID()), AFX_IDW_DOCKBAR_TOP);
}

// The program's toolbars are laid out once, after the last is added: each
// still takes the place it had when the frame laid out after every one.
TEST_F(CMorvexToolbarsTest, ToolbarsLaidOutAtTheEndTakeThePlacesOfOneByOne)
{
    ASSERT_TRUE(toolbars_->AddProgramToolbars());
    // An MFC frame deletes itself when its window is destroyed, so it is held by a plain pointer
    // and ended with DestroyWindow, not delete.
    CFrameWnd* other = new CFrameWnd;
    // The size matches the fixture's frame, since rows wrap by the width available and the places
    // could not be compared otherwise.
    ASSERT_TRUE(other->Create(nullptr, "One by one", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
    other->EnableDocking(CBRS_ALIGN_ANY);
    auto oneByOne = std::make_unique<CMorvexToolbars>();
    oneByOne->SetFrame(other);
    for (int i = 0; i < toolbars_->GetCount(); ++i) {
        const CMorvexToolbar& r = *toolbars_->GetAt(i);
        // Every setting is copied from the first list's record, so the two lists differ only in
        // how they were added. AddToolbar answers 1 on success and -1 on failure.
        ASSERT_EQ(oneByOne->AddToolbar(r.strName, r.dwKindMask, r.dwKindMask2, r.dwViewMask, r.dwViewMask2,
                                       r.dwModeMask, r.dwVisible, r.dwMain, r.wResourceId, r.nBitmapId, r.nDockSide,
                                       r.nDockBeside),
                  1);
    }
    // Writes each toolbar as id, shown or hidden, position and size. Client coordinates are used
    // because the two frames need not stand at the same place on the screen. Hidden toolbars are
    // included, so their places must agree too.
    auto places = [](CMorvexToolbars& bars, CFrameWnd* frame) {
        std::vector<std::string> out;
        for (int i = 0; i < bars.GetCount(); ++i) {
            CTrueColorToolBar& bar = bars.GetAt(i)->toolbar;
            CRect rect;
            bar.GetWindowRect(&rect);
            frame->ScreenToClient(&rect);
            out.push_back(std::to_string(bars.GetAt(i)->wResourceId) + (bar.IsVisible() ? " shown " : " hidden ") +
                          std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                          std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()));
        }
        return out;
    };
    Pump();
    EXPECT_EQ(places(*toolbars_, frame_), places(*oneByOne, other));
    struct State {
        int mode;
        DWORD kind;
        DWORD view;
    };
    for (const State& st : {State{1, 1, 0x20000000}, State{2, 32, 64}, State{2, 16, 1}, State{4, 256, 128}}) {
        SCOPED_TRACE(st.kind);
        // Both lists read the same global mode, so it is set once, before either is updated.
        CurrentWorkingMode = st.mode;
        for (CMorvexToolbars* bars : {toolbars_.get(), oneByOne.get()}) {
            bars->ShowToolbarsForState(st.kind, 0, st.view, 0, TRUE, FALSE);
            bars->ShowToolbar(3801, 1);
            bars->ShowToolbar(3802, 1);
        }
        Pump();
        EXPECT_EQ(places(*toolbars_, frame_), places(*oneByOne, other));
    }
    // The list goes before the frame it was bound to.
    oneByOne.reset();
    other->DestroyWindow();
}

TEST_F(CMorvexToolbarsTest, AToolbarWithoutItsResourceStaysOutOfTheList)
{
    EXPECT_EQ(toolbars_->AddToolbar("Missing", 1, 0, 1, 0, 0xFFFF, 1, 1, 3999, 0, AFX_IDW_DOCKBAR_TOP, 0), -1);
    EXPECT_EQ(toolbars_->GetCount(), 0);
    CMorvexToolbars unbound;
    // Id 3903 does have a resource, so here the failure comes from the missing SetFrame call
    // alone.
    EXPECT_EQ(unbound.AddToolbar("No frame", 1, 0, 1, 0, 0xFFFF, 1, 1, 3903, 7169, AFX_IDW_DOCKBAR_TOP, 0), -1);
    EXPECT_EQ(unbound.GetCount(), 0);
}

}  // namespace
