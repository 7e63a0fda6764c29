/*
 * Checks which receivers a broadcast reaches, in what order and with which values, by letting
 * receivers, tree root and frame layouts write their names into one shared log. RegisterEverything
 * hooks the fixture's own members into the global broadcast lists, the tests then send a broadcast
 * and compare the log with the expected sequence. Those lists outlive a single test while the
 * members do not, so TearDown has to take every registration back. The last test leaves the
 * receivers aside and checks the menu and toolbar ids chosen for each working mode.
 */
#include "model/BroadcastUpdate.h"

#include "model/CMorvexObj.h"
#include "model/MorvexGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Receivers, the tree root and frame layouts share this log, so its order shows the calls across
// all kinds. A test that sends a second broadcast clears it first.
std::vector<std::string> g_log;

class Receiver : public CBroadcastReceiver {
public:
    explicit Receiver(std::string name) : m_name(std::move(name)) {}
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR nValue5) override
    {
        // The name is logged before m_onCall runs, so whatever a nested broadcast logs comes after
        // the entry of the receiver that started it.
        g_log.push_back(m_name);
        m_last1 = nValue1;
        m_last5 = nValue5;
        if (m_onCall)
            m_onCall();
    }
    std::string m_name;
    INT_PTR m_last1 = 0;
    INT_PTR m_last5 = 0;
    std::function<void()> m_onCall;
};

class RootNode : public CMorvexObj {
public:
    void Broadcast(int, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { g_log.push_back("tree"); }
};

// Collecting hands out pointers into m_views and m_bars, so neither vector may grow or be
// reassigned while a broadcast still uses them.
class Frame : public CBroadcastFrame {
public:
    Frame(std::string name, BOOL bPages) : m_name(std::move(name)), m_bPages(bPages) {}
    BOOL HasPageViews() const override { return m_bPages; }
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override
    {
        // The views are given in stored order; the expected log has view2 before view1, so the
        // reversal comes from the broadcast. Bars, in contrast, are reached in the order given.
        for (auto& view : m_views)
            views.push_back(&view);
    }
    void CollectBars(std::vector<Bar>& bars) override
    {
        for (auto& bar : m_bars)
            bars.push_back({&bar.receiver, bar.maskA, bar.maskB});
    }
    void RecalcLayout(BOOL) override { g_log.push_back(m_name + " layout"); }

    struct OwnBar {
        Receiver receiver;
        int maskA;
        int maskB;
    };
    std::string m_name;
    BOOL m_bPages;
    std::vector<Receiver> m_views;
    std::vector<OwnBar> m_bars;
};

class BroadcastTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override
    {
        for (int i = 0; i < static_cast<int>(BroadcastTree::Count); ++i)
            SetBroadcastTree(static_cast<BroadcastTree>(i), nullptr);
        SetBroadcastPropertiesBarView(nullptr);
        SetBroadcastAnalysesBarView(nullptr);
        SetBroadcastMainFrame(nullptr);
        // Removal is also asked for frames and dialogs that a test has already removed or never
        // added, so removing an unknown entry has to be harmless.
        for (Frame* pFrame : {&m_monitor, &m_other})
            RemoveBroadcastFrame(pFrame);
        for (Receiver* pDialog : {&m_dialog1, &m_dialog2, &m_dialog3})
            RemoveBroadcastDialog(pDialog);
        CMorvexObj::SetTreeRoot(nullptr);
        CurrentWorkingMode = 0;
    }

    void RegisterEverything()
    {
        CMorvexObj::SetTreeRoot(&m_root);
        const char* names[] = {"Morvex", "PersonalDirectories", "RaceDirectories", "ActivityDirectories", "Tables"};
        // All five trees are created before the first address is taken, because emplace_back may
        // move the elements and leave earlier pointers dangling.
        for (int i = 0; i < 5; ++i) {
            m_trees.emplace_back(names[i]);
        }
        for (int i = 0; i < 5; ++i)
            SetBroadcastTree(static_cast<BroadcastTree>(i), &m_trees[static_cast<std::size_t>(i)]);
        SetBroadcastPropertiesBarView(&m_properties);
        SetBroadcastAnalysesBarView(&m_analyses);
        SetBroadcastMainFrame(&m_mainFrame);
        m_monitor.m_views = {Receiver("view1"), Receiver("view2")};
        m_monitor.m_bars.push_back({Receiver("info"), 1, 0});
        m_monitor.m_bars.push_back({Receiver("semaphore"), 0, 8});
        m_monitor.m_bars.push_back({Receiver("plain"), 0, 0});
        m_other.m_views = {Receiver("other view")};
        m_other.m_bars.push_back({Receiver("other bar"), 4, 0});
        AddBroadcastFrame(&m_monitor);
        AddBroadcastFrame(&m_other);
        // With FALSE as first argument a broadcast serves this active frame only; TRUE extends it
        // to m_other.
        SetActiveBroadcastFrame(&m_monitor);
        AddBroadcastDialog(&m_dialog1);
        AddBroadcastDialog(&m_dialog2);
        AddBroadcastDialog(&m_dialog3);
    }

    RootNode m_root;
    std::vector<Receiver> m_trees;
    Receiver m_properties{"properties"}, m_analyses{"analyses"}, m_mainFrame{"main frame"};
    Frame m_monitor{"monitor", TRUE}, m_other{"tool", FALSE};
    Receiver m_dialog1{"dialog1"}, m_dialog2{"dialog2"}, m_dialog3{"dialog3"};
};

TEST_F(BroadcastTest, EveryReceiverInTheOrderOfTheBroadcast)
{
    RegisterEverything();
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    const std::vector<std::string> expected = {
        "tree",   "Morvex",   "PersonalDirectories", "RaceDirectories", "ActivityDirectories", "Tables",
        "properties", "analyses", "view2",           "view1",           "main frame",          "info",
        "semaphore", "plain",  "monitor layout",     "dialog3",         "dialog2",             "dialog1"};
    EXPECT_EQ(g_log, expected);

    // All frames: the second frame has no page views, but its bars are reached.
    g_log.clear();
    // Mask 4 matches no bar of the monitor frame (masks 1, 8 and none), yet its layout is still
    // recalculated; only "other bar" shares the bit.
    BroadcastToFrameBars(TRUE, 4, 0, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"monitor layout", "other bar", "tool layout"}));
}

TEST_F(BroadcastTest, BarMasksSelectBars)
{
    RegisterEverything();
    struct Case {
        int maskA, maskB;
        std::vector<std::string> reached;
    };
    // A bar is reached when one of its masks shares a bit with the mask passed: {2, 8} misses info
    // (1 & 2 is 0) but hits semaphore (8 & 8). The plain bar has no bits and needs -1 for both.
    // {2, 0} reaches no bar but still lays out the frame, while {0, 0} does nothing at all.
    const Case cases[] = {
        {0, 0, {}},
        {-1, 0, {"info", "monitor layout"}},
        {0, -1, {"semaphore", "monitor layout"}},
        {-1, -1, {"info", "semaphore", "plain", "monitor layout"}},
        {2, 8, {"semaphore", "monitor layout"}},
        {2, 0, {"monitor layout"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        BroadcastToFrameBars(FALSE, c.maskA, c.maskB, 600);
        EXPECT_EQ(g_log, c.reached) << c.maskA << "," << c.maskB;
    }
}

TEST_F(BroadcastTest, WithoutChildFramesTheDialogsAreStillReached)
{
    RegisterEverything();
    RemoveBroadcastFrame(&m_monitor);
    RemoveBroadcastFrame(&m_other);
    BroadcastUpdate(TRUE, -1, -1, UPD_VIEW_ACTIVATED);
    EXPECT_EQ(g_log.back(), "dialog1");
    // The two substrings cover the page views and the layouts; "main frame" and the tree names
    // contain neither and may appear.
    for (const std::string& name : g_log)
        EXPECT_TRUE(name.find("view") == std::string::npos && name.find("layout") == std::string::npos) << name;
}

TEST_F(BroadcastTest, DialogsThatCloseInsideTheirHandlerDisturbNoOne)
{
    RegisterEverything();
    m_dialog3.m_onCall = [this] { RemoveBroadcastDialog(&m_dialog3); };
    BroadcastToDialogs(10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"dialog3", "dialog2", "dialog1"}));

    // A dialog that closes another one before that one's turn.
    g_log.clear();
    // dialog3 has removed itself in the first round, so dialog2 now comes first. It removes
    // dialog1 before its turn, and the running broadcast must notice that rather than call a
    // dialog from an old copy of the list.
    m_dialog2.m_onCall = [this] { RemoveBroadcastDialog(&m_dialog1); };
    BroadcastToDialogs(10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"dialog2"}));
}

TEST_F(BroadcastTest, NestedBroadcastRunsInsideAndTheOuterGoesOn)
{
    RegisterEverything();
    m_dialog2.m_onCall = [this] {
        // Cleared first, or the inner broadcast would call this handler again without end. The
        // assignment destroys the running lambda, so nothing captured may be used after it. The
        // log reads 3, 2 from the outer call, 3, 2, 1 from the inner one, then the outer's
        // remaining 1.
        m_dialog2.m_onCall = nullptr;
        BroadcastToDialogs(602);
    };
    BroadcastToDialogs(10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"dialog3", "dialog2", "dialog3", "dialog2", "dialog1", "dialog1"}));
}

TEST_F(BroadcastTest, ValuesArriveUnchangedAlsoAbove4GiB)
{
    RegisterEverything();
    // Cut to 32 bits this would arrive as 0x56789ABC. The negative value in the fifth place checks
    // the sign as well.
    const INT_PTR big = static_cast<INT_PTR>(0x123456789ABCLL);
    BroadcastUpdate(TRUE, -1, -1, 11, big, 0, 0, 0, -big);
    EXPECT_EQ(m_dialog1.m_last1, big);
    EXPECT_EQ(m_dialog1.m_last5, -big);
    EXPECT_EQ(m_monitor.m_bars[2].receiver.m_last1, big);
}

TEST_F(BroadcastTest, WorkingModeResources)
{
    struct Case {
        int mode;
        UINT menu, toolbar;
        int modeAfter;
    };
    const Case cases[] = {{1, 3906, 3902, 1}, {2, 3907, 3903, 2}, {4, 3908, 3904, 4}, {8, 3907, 3919, 2}, {0, 3907, 0, 2}};
    for (const Case& c : cases) {
        CurrentWorkingMode = c.mode;
        // The toolbar is asked for while the mode is still the one set above. After both calls
        // modes 8 and 0 have become 2, whose toolbar is 3903 and not the 3919 or 0 expected here.
        EXPECT_EQ(GetWorkingModeToolbarId(), c.toolbar) << c.mode;
        EXPECT_EQ(GetWorkingModeResourceId(), c.menu) << c.mode;
        EXPECT_EQ(CurrentWorkingMode, c.modeAfter) << c.mode;
    }
}

} // namespace
