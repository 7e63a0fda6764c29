/*
 * Runs the dashboard layouts over small sets of items and compares the rectangles they work out
 * with figures calculated by hand. A test fills a LayoutItems, gives the layout its area and the
 * item list, then calls Arrange, which both stores the placed rectangle in the item and moves its
 * control. The test controls and splitters write those moves into one CallLog, so the order across
 * items is checked along with the numbers. Further tests cover identifiers, the property grid and
 * the program-wide layouts pointer.
 */
#include "config/dashboards/CMOMVX_Layout.h"

#include "config/dashboards/CMODashboardControl.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Layouts.h"
#include "tests/config/dashboards/DashboardTestControls.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string RectText(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

// One log shared by the controls and splitters of a test, so the order of
// the moves across items shows.
using CallLog = std::vector<std::string>;

// Logs the moves and raises; the rest as the shared test control.
class CLayoutTestControl : public CTestDashboardControl {
public:
    // The minimum sizes default to 10, so a test names them only where a border layout has to
    // reserve a different amount, as with the 40 wide right item below.
    CLayoutTestControl(CallLog& log, std::string name, int nMinWidth = 10, int nMinHeight = 10)
        : m_log(log), m_name(std::move(name))
    {
        m_nMinWidth = nMinWidth;
        m_nMinHeight = nMinHeight;
    }

    // Logged apart from the move, so a log shows that each control is raised directly after it is
    // moved.
    void BringToTop() override { m_log.push_back(m_name + " top"); }
    void MoveToRect(const CRect& rect, int nFlags) override
    {
        m_log.push_back(m_name + " move " + RectText(rect) + " " + std::to_string(nFlags));
    }

private:
    // Held by reference, so the log must outlive the control. The tests declare the log ahead of
    // the items, which means it is destroyed after them.
    CallLog& m_log;
    std::string m_name;
};

class CLayoutTestSplitter : public CTestDashboardSplitter {
public:
    CLayoutTestSplitter(CallLog& log, std::string name, int nThickness)
        : m_log(log), m_name(std::move(name))
    {
        m_nThickness = nThickness;
    }

    void BringToTop() override { m_log.push_back(m_name + " top"); }
    void MoveToRect(const CRect& rect, int nFlags) override
    {
        m_log.push_back(m_name + " move " + RectText(rect) + " " + std::to_string(nFlags));
    }
    // A leading splitter, used for left and top items, gets the item's minimum size before the
    // reserve kept for what follows. The log keeps the arguments in this order.
    void ConfigureLeading(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinSize, int nReserve,
                          int nSize) override
    {
        m_log.push_back(m_name + " leading " + Numbers({nOrientation, nAreaWidth, nAreaHeight, nMinSize, nReserve, nSize}));
    }
    // A trailing splitter, used for right and bottom items, takes the same values with reserve and
    // minimum swapped: the reserve lies on its leading side. An expected log line must follow that
    // order.
    void ConfigureTrailing(int nOrientation, int nAreaWidth, int nAreaHeight, int nReserve, int nMinSize,
                           int nSize) override
    {
        m_log.push_back(m_name + " trailing " +
                        Numbers({nOrientation, nAreaWidth, nAreaHeight, nReserve, nMinSize, nSize}));
    }

private:
    // Joins the values with single spaces and none in front, so 2, 300, 100 becomes "2 300 100"
    // and the expected logs can be written as plain text.
    static std::string Numbers(std::initializer_list<int> values)
    {
        std::string text;
        for (int n : values)
            text += (text.empty() ? "" : " ") + std::to_string(n);
        return text;
    }

    CallLog& m_log;
    std::string m_name;
};

// The items of one container with the list a layout reads.
class LayoutItems {
public:
    // Each item has its own allocation, so the returned reference and the raw pointer in the list
    // stay valid when later calls make the vector grow.
    CMOMVX_DashboardItem& Add()
    {
        m_items.push_back(std::make_unique<CMOMVX_DashboardItem>());
        m_list.Add(m_items.back().get());
        return *m_items.back();
    }
    CMOMVX_DashboardItemList* List() { return &m_list; }

private:
    std::vector<std::unique_ptr<CMOMVX_DashboardItem>> m_items;
    // Declared after the items, so the list of raw pointers is destroyed before the objects it
    // points to.
    CMOMVX_DashboardItemList m_list;
};

// Packs the horizontal anchor into the lowest byte and the vertical one into the next, so
// Anchors(1, 2) gives 0x0201. Both values must fit in a byte, or they would spill into the
// neighbouring one.
DWORD Anchors(int nHorizontal, int nVertical)
{
    return static_cast<DWORD>(nHorizontal) | (static_cast<DWORD>(nVertical) << 8);
}

// The design rectangle is relative to the area's corner, while the expected one is in the same
// coordinates as the area. Margins are measured inwards from the area's right and bottom edges.
struct AnchorCase {
    const char* what;
    CRect area;
    CRect design;
    int nRightMargin;
    int nBottomMargin;
    int nHorizontal;
    int nVertical;
    CRect expected;
};

class CMOMVX_LayoutXYTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(CMOMVX_LayoutXYTest, PlacesTheItemByItsAnchors)
{
    const AnchorCase& c = GetParam();
    CallLog log;
    LayoutItems items;
    CMOMVX_DashboardItem& item = items.Add();
    item.SetDesignRect(c.design);
    item.SetRightMargin(c.nRightMargin);
    item.SetBottomMargin(c.nBottomMargin);
    item.SetAnchors(Anchors(c.nHorizontal, c.nVertical) | 0x01010000u);   // the flag bytes change nothing
    item.SetControl(new CLayoutTestControl(log, "item"));

    CMOMVX_LayoutXY layout;
    layout.SetRect(c.area);
    // The area and the list have to be set before Arrange, as placing happens there and not in the
    // setters.
    layout.SetItems(items.List());
    layout.Arrange();

    EXPECT_EQ(RectText(item.GetPlacedRect()), RectText(c.expected)) << c.what;
    EXPECT_EQ(log, (CallLog{"item move " + RectText(c.expected) + " 0", "item top"})) << c.what;
}

// Anchor 1 keeps the near edge, 2 centres, 3 keeps the far edge, and 0 and 7 both stretch.
// Centring rounds down: a height of 30 in 201 starts at 20 + 85 = 105. An item too large to centre
// takes the whole area. Far anchors subtract the margin, then the size: 300 - 10 = 290, 290 - 50 =
// 240. Past the area, left, top and right stay at 0 while the bottom goes on to 20 - 50 = -30.
INSTANTIATE_TEST_SUITE_P(
    Anchors, CMOMVX_LayoutXYTest,
    ::testing::Values(
        AnchorCase{"left and top", {10, 20, 310, 220}, {5, 6, 25, 36}, 0, 0, 1, 1, {15, 26, 35, 56}},
        AnchorCase{"centred in a larger area", {10, 20, 310, 221}, {5, 6, 25, 36}, 0, 0, 2, 2, {150, 105, 170, 135}},
        AnchorCase{"centred in an area as large as the design", {10, 20, 30, 50}, {5, 6, 25, 36}, 0, 0, 2, 2,
                   {10, 20, 30, 50}},
        AnchorCase{"centred in a smaller area", {10, 20, 25, 40}, {5, 6, 25, 36}, 0, 0, 2, 2, {10, 20, 25, 40}},
        AnchorCase{"right and bottom", {0, 0, 300, 200}, {0, 0, 50, 40}, 10, 20, 3, 3, {240, 140, 290, 180}},
        AnchorCase{"right and bottom past the area", {0, 0, 30, 20}, {0, 0, 50, 40}, 40, 50, 3, 3, {0, 0, 0, -30}},
        AnchorCase{"right edge inside, left edge past it", {0, 0, 30, 20}, {0, 0, 50, 10}, 0, 0, 3, 3,
                   {0, 10, 30, 20}},
        AnchorCase{"stretched between the margins", {10, 20, 310, 220}, {5, 6, 25, 36}, 15, 25, 0, 0,
                   {15, 26, 295, 195}},
        AnchorCase{"stretched past the area", {0, 0, 10, 10}, {2, 3, 4, 5}, 20, 20, 7, 7, {2, 3, 0, -10}}));

// A plain test that shares only the name with the parameterised fixture above, whose instances are
// listed under the prefix Anchors/.
TEST(CMOMVX_LayoutXYTest, PlacesHiddenItemsAndItemsWithoutControls)
{
    CallLog log;
    LayoutItems items;
    CMOMVX_DashboardItem& hidden = items.Add();
    hidden.SetVisible(FALSE);
    hidden.SetDesignRect(CRect(1, 2, 3, 4));
    hidden.SetAnchors(Anchors(1, 1));
    hidden.SetControl(new CLayoutTestControl(log, "hidden"));
    // Without a control there is nothing to move, so this item leaves no log line, yet its placed
    // rectangle must still be stored.
    CMOMVX_DashboardItem& bare = items.Add();
    bare.SetDesignRect(CRect(5, 5, 15, 15));
    bare.SetAnchors(Anchors(1, 1));

    CMOMVX_LayoutXY layout;
    layout.SetRect(CRect(100, 100, 200, 200));
    layout.Arrange();   // no list yet: nothing happens
    EXPECT_TRUE(log.empty());

    layout.SetItems(items.List());
    layout.Arrange();
    EXPECT_EQ(RectText(hidden.GetPlacedRect()), "(101,102,103,104)");
    EXPECT_EQ(RectText(bare.GetPlacedRect()), "(105,105,115,115)");
    EXPECT_EQ(log, (CallLog{"hidden move (101,102,103,104) 0", "hidden top"}));
}

TEST(CMOMVX_LayoutXYProportionalTest, ScalesToFitAndCentres)
{
    struct Case {
        CRect area;
        int nDesignWidth;
        int nDesignHeight;
        CRect design;
        double dScale;
        // Left, top, width and height of the scaled design. Left and top are relative to the area,
        // so the area's own corner is not included.
        int offset[4];
        CRect expected;
    };
    // The scale is the smaller of the two ratios of area to design. First case: 200/100 and
    // 100/100 give 1.0, the spare 100 across is halved to 50, and the left edge is 5 + 50 + 10 =
    // 65. Second case: the scale is 0.5, the offset down is (300 - 50) / 2 = 125, and the top edge
    // 125 + 5.5 is floored to 130.
    const Case cases[] = {
        // Wider than the design: full height, centred across.
        {{5, 7, 205, 107}, 100, 100, {10, 10, 20, 20}, 1.0, {50, 0, 100, 100}, {65, 17, 75, 27}},
        // Taller than the design: full width, centred down; edges floored.
        {{0, 0, 100, 300}, 200, 100, {10, 11, 21, 31}, 0.5, {0, 125, 100, 50}, {5, 130, 10, 140}},
        // The same shape: no offset at all.
        {{0, 0, 300, 150}, 200, 100, {2, 2, 4, 4}, 1.5, {0, 0, 300, 150}, {3, 3, 6, 6}},
    };
    for (const Case& c : cases) {
        CallLog log;
        LayoutItems items;
        CMOMVX_DashboardItem& item = items.Add();
        item.SetDesignRect(c.design);
        item.SetVisible(FALSE);   // hidden items are placed too
        item.SetControl(new CLayoutTestControl(log, "item"));

        CMOMVX_LayoutXYProportional layout;
        // Before the first Arrange the scale is a neutral 1.0; the fitted value is read only after
        // arranging.
        EXPECT_EQ(layout.GetScale(), 1.0);
        layout.SetRect(c.area);
        layout.SetDesignSize(c.nDesignWidth, c.nDesignHeight);
        layout.SetItems(items.List());
        layout.Arrange();

        int offset[4] = {};
        layout.GetOffset(offset);
        EXPECT_DOUBLE_EQ(layout.GetScale(), c.dScale) << RectText(c.area);
        // Copied into vectors because comparing the bare arrays would compare their addresses, not
        // their contents.
        EXPECT_EQ(std::vector<int>(offset, offset + 4), std::vector<int>(c.offset, c.offset + 4)) << RectText(c.area);
        EXPECT_EQ(RectText(item.GetPlacedRect()), RectText(c.expected)) << RectText(c.area);
        EXPECT_EQ(log, (CallLog{"item move " + RectText(c.expected) + " 0", "item top"}));
    }
}

// With no width or height to fill and no design size set, all four edges fall on the area's
// corner, whatever the item's own 10 by 10 design says.
TEST(CMOMVX_LayoutXYProportionalTest, AnEmptyAreaPlacesAtTheCorner)
{
    LayoutItems items;
    CMOMVX_DashboardItem& item = items.Add();
    item.SetDesignRect(CRect(10, 10, 20, 20));
    CMOMVX_LayoutXYProportional layout;
    layout.SetRect(CRect(4, 6, 4, 6));
    layout.SetItems(items.List());
    layout.Arrange();
    EXPECT_EQ(RectText(item.GetPlacedRect()), "(4,6,4,6)");
}

// A docked item with a control and a splitter, both logging.
CMOMVX_DashboardItem& AddDocked(LayoutItems& items, CallLog& log, const std::string& name, int nAlignment,
                                int nDimension, BOOL bResizable, int nThickness, int nMinWidth = 10,
                                int nMinHeight = 10)
{
    // Alignments 1 to 4 dock to the left, top, right and bottom; 5, set directly by the tests that
    // need it, marks a client. The dimension is a width for left and right items and a height for
    // top and bottom ones.
    CMOMVX_DashboardItem& item = items.Add();
    item.SetAlignment(nAlignment);
    item.SetDimension(nDimension);
    item.SetResizable(bResizable);
    item.SetControl(new CLayoutTestControl(log, name, nMinWidth, nMinHeight));
    item.SetSplitter(new CLayoutTestSplitter(log, name + "-splitter", nThickness));
    return item;
}

// Items are docked in list order, each cutting its strip from the area still free. A resizable
// item may not take so much that later items on its axis lose their minimum size and splitter, or
// that the client loses its last 10.
TEST(CMOMVX_LayoutBorderTest, LeavesRoomForTheLaterSidesOfTheAxis)
{
    CallLog log;
    LayoutItems items;
    CMOMVX_DashboardItem& left = AddDocked(items, log, "left", 1, 500, TRUE, 4);
    CMOMVX_DashboardItem& right = AddDocked(items, log, "right", 3, 30, TRUE, 4, 40);
    // A top item is on the other axis: it reserves nothing for the left one.
    CMOMVX_DashboardItem& top = AddDocked(items, log, "top", 2, 20, FALSE, 6, 10, 70);

    CMOMVX_LayoutBorder layout;
    layout.SetRect(CRect(0, 0, 300, 100));
    layout.SetItems(items.List());
    layout.Arrange();

    // 300 - 4 - (10 + 40 + 4) = 242.
    EXPECT_EQ(RectText(left.GetPlacedRect()), "(0,0,242,100)");
    // A splitter's rectangle is all the area that was free when its item was docked, not the thin
    // bar itself. For the right item that starts at 242 + 4 = 246.
    EXPECT_EQ(RectText(left.GetSplitterRect()), "(0,0,300,100)");
    // 54 left: 54 - 4 - 10 = 40 is more than the 30 wanted.
    EXPECT_EQ(RectText(right.GetPlacedRect()), "(270,0,300,100)");
    EXPECT_EQ(RectText(right.GetSplitterRect()), "(246,0,300,100)");
    // Not resizable: the splitter's thickness comes out of the item's own size.
    EXPECT_EQ(RectText(top.GetPlacedRect()), "(246,0,266,20)");
    // The right edge is 266 because the right item begins at 270 and its splitter takes 4. The
    // splitter is given a size of 20 - 6 = 14, while the item's rectangle keeps the full 20.
    EXPECT_EQ(RectText(top.GetSplitterRect()), "(246,0,266,100)");
    EXPECT_EQ(RectText(*layout.GetClientRect()), "(246,20,266,100)");

    // Three passes show here. Splitters are configured while the sizes are worked out, then the
    // controls are moved, and the splitters are moved and raised last, which leaves them above the
    // controls their rectangles overlap.
    EXPECT_EQ(log, (CallLog{
                       "left-splitter leading 2 300 100 10 54 242",
                       "right-splitter trailing 2 54 100 10 40 30",
                       "top-splitter leading 1 20 100 70 10 14",
                       "left move (0,0,242,100) 0",
                       "left top",
                       "right move (270,0,300,100) 0",
                       "right top",
                       "top move (246,0,266,20) 0",
                       "top top",
                       "left-splitter move (0,0,300,100) 0",
                       "left-splitter top",
                       "right-splitter move (246,0,300,100) 0",
                       "right-splitter top",
                       "top-splitter move (246,0,266,100) 0",
                       "top-splitter top",
                   }));
}

TEST(CMOMVX_LayoutBorderTest, SizesFromTheAreaShareAndNeverBelowTen)
{
    CallLog log;
    LayoutItems items;
    CMOMVX_DashboardItem& bottom = AddDocked(items, log, "bottom", 4, 0, FALSE, 2);
    // With autoscaling on, the dimension of 0 given above is not used; the height comes from the
    // relative share of the area.
    bottom.SetAutoscaleDimension(TRUE);
    bottom.SetRelativeDimension(0.25f);
    CMOMVX_DashboardItem& squeezed = AddDocked(items, log, "squeezed", 1, 100, TRUE, 4);
    // Wants less than the floor: it gets what it wants.
    CMOMVX_DashboardItem& small = AddDocked(items, log, "small", 3, 3, FALSE, 0);

    CMOMVX_LayoutBorder layout;
    layout.SetRect(CRect(0, 0, 15, 101));
    layout.SetItems(items.List());
    layout.Arrange();

    // floor(0.25 * 101) = 25.
    EXPECT_EQ(RectText(bottom.GetPlacedRect()), "(0,76,15,101)");
    // 15 - 4 - (10 + 10) is below 10, so 10.
    EXPECT_EQ(RectText(squeezed.GetPlacedRect()), "(0,0,10,76)");
    // After the squeezed item and its splitter only 15 - 14 = 1 is free, so the limit is the floor
    // of 10. The item wants 3, which is less, and gets 3.
    EXPECT_EQ(RectText(small.GetPlacedRect()), "(12,0,15,76)");
    // The client rectangle is not normalised: its left edge is 10 + 4 = 14 and its right edge 15 -
    // 3 = 12, so left lies beyond right when the area is too small.
    EXPECT_EQ(RectText(*layout.GetClientRect()), "(14,0,12,76)");
}

// Only one client is given the remaining area. An earlier visible client keeps the rectangle it
// had, and a hidden client later in the list does not count.
TEST(CMOMVX_LayoutBorderTest, TheLastVisibleClientTakesTheRest)
{
    CallLog log;
    LayoutItems items;
    CMOMVX_DashboardItem& first = items.Add();
    first.SetAlignment(5);
    first.SetPlacedRect(CRect(1, 2, 3, 4));
    first.SetControl(new CLayoutTestControl(log, "first"));
    AddDocked(items, log, "left", 1, 50, FALSE, 0);
    CMOMVX_DashboardItem& hidden = AddDocked(items, log, "hidden", 2, 30, FALSE, 0);
    hidden.SetVisible(FALSE);
    hidden.SetPlacedRect(CRect(7, 7, 8, 8));
    CMOMVX_DashboardItem& second = items.Add();
    second.SetAlignment(5);
    second.SetControl(new CLayoutTestControl(log, "second"));
    CMOMVX_DashboardItem& hiddenClient = items.Add();
    hiddenClient.SetAlignment(5);
    hiddenClient.SetVisible(FALSE);

    CMOMVX_LayoutBorder layout;
    layout.SetRect(CRect(0, 0, 200, 100));
    layout.SetItems(items.List());
    layout.Arrange();

    EXPECT_EQ(RectText(first.GetPlacedRect()), "(1,2,3,4)");
    // The top edge stays at 0 although a top item of height 30 is in the list: being hidden, it
    // takes no room.
    EXPECT_EQ(RectText(second.GetPlacedRect()), "(50,0,200,100)");
    EXPECT_EQ(RectText(hidden.GetPlacedRect()), "(7,7,8,8)");
    EXPECT_EQ(RectText(hiddenClient.GetPlacedRect()), "(0,0,0,0)");
    // Once a client has taken the rest, what is left is an empty rectangle at its bottom right
    // corner.
    EXPECT_EQ(RectText(*layout.GetClientRect()), "(50,100,50,100)");
    // Clients first; hidden items are moved to where they last were.
    EXPECT_EQ(log, (CallLog{
                       "left-splitter leading 2 200 100 10 10 50",
                       "first move (1,2,3,4) 0",
                       "first top",
                       "second move (50,0,200,100) 0",
                       "second top",
                       "left move (0,0,50,100) 0",
                       "left top",
                       "hidden move (7,7,8,8) 0",
                       "hidden top",
                       "left-splitter move (0,0,200,100) 0",
                       "left-splitter top",
                       "hidden-splitter move (0,0,0,0) 0",
                       "hidden-splitter top",
                   }));
}

TEST(CMOMVX_LayoutTest, BaseOperations)
{
    CMOMVX_Layout base;
    EXPECT_EQ(base.GetTypeId(), 0);
    EXPECT_EQ(base.GetScale(), 1.0);
    // SetId takes a pointer, so the number needs a variable with an address.
    const int nId = 7;
    base.SetId(&nId);
    const CMOID_MVX_Layout same(7);
    const CMOID_MVX_Layout other(8);
    EXPECT_TRUE(base.Matches(&same));
    EXPECT_FALSE(base.Matches(&other));

    CMOMVX_LayoutBorder border;
    EXPECT_EQ(border.GetTypeId(), 1124);
    EXPECT_EQ(border.GetImage(), 56);
    // This one selects by type id instead of record id: the border layout has no id set, and its
    // type 1124 is 1122 + 2.
    const CMOID byType(1122, 2);
    EXPECT_TRUE(border.Matches(&byType));

    // A slot of the list that holds no item is an index error.
    CMOMVX_DashboardItemList list;
    list.Add(nullptr);
    border.SetItems(&list);
    EXPECT_TRUE(ThrowsInvalidArg([&] { border.Arrange(); }));
}

TEST(CMOMVX_LayoutTest, GridShowsNameAndType)
{
    CRecordingGridAccess grid;
    // The grid access is shared by all model objects, so the previous one is kept and put back
    // before the local recorder goes out of scope.
    CMOPropertyGridAccess* pPrevious = CMorvexObj::GetPropertyGridAccess();
    CMorvexObj::SetPropertyGridAccess(&grid);
    CMOMVX_LayoutXY layout;
    layout.SetName("LayoutXY");
    const int nId = 3;
    layout.SetId(&nId);
    // The recorder's address merely fills the control parameter. It is no MFC grid, so the layout
    // has to do its grid work through the access object installed above.
    EXPECT_TRUE(layout.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid)));
    CMorvexObj::SetPropertyGridAccess(pPrevious);

    EXPECT_EQ(grid.calls, (std::vector<std::string>{"group Morvex object: CMOMVX_LayoutXY",
                                                    "row Name=LayoutXY (under first) ro",
                                                    "row Type=3 (under first) ro", "expand"}));
}

TEST(CMOMVX_LayoutsTest, TheFirstCollectionIsTheProgramsOne)
{
    // The pointer is global, so this holds only if earlier tests have destroyed their collections.
    // The assertion stops the test before later checks could mislead.
    ASSERT_EQ(g_pMOMVX_Layouts, nullptr);
    {
        CMOMVX_Layouts first;
        // A second collection leaves the pointer with the first. It is also destroyed first, being
        // declared later.
        CMOMVX_Layouts second;
        EXPECT_EQ(g_pMOMVX_Layouts, &first);
        EXPECT_EQ(first.GetImage(), 54);
        first.Init();
        first.InsertChild(new CMOMVX_LayoutXY, -1, TRUE);
        // Inserting a child with these arguments does not count as a change to the collection.
        EXPECT_FALSE(first.IsModified(FALSE));
    }
    EXPECT_EQ(g_pMOMVX_Layouts, nullptr);
}

} // namespace
