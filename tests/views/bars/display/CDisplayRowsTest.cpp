// The display rows over the modules of a real personal file: which modules
// are items, how they group into rows, and the rectangles of the layout.

#include "tests/views/bars/display/DisplayBarFixture.h"

namespace {

using displaybar::DisplayBarTest;
using DisplayRowsTest = DisplayBarTest;

constexpr const char* kFive[] = {"AN_ELPSTM_POSTPROC_TOTAL", "AN_POWPERSTR (CIRCLE)", "AN_CADENCE", "AN_VEL_BIKE",
                                 "AN_HR_DIRECT"};

TEST_F(DisplayRowsTest, OneRowOfFiveInAThousandByOneTwentyFive)
{
    ShowOnly({{kFive[0], 1, 1}, {kFive[1], 1, 2}, {kFive[2], 1, 3}, {kFive[3], 1, 4}, {kFive[4], 1, 5}});
    CDisplayRows rows;
    rows.Fill(file_);
    ASSERT_EQ(rows.GetRowCount(), 1);
    // h = min(125 - 10 - 15, trunc(((1000 - 40) / 5) / 3.5)) = 54, centred by 7.
    EXPECT_EQ(rows.Layout(0, 0, 1000, 125), 74);
    EXPECT_EQ(rows.GetRow(0)->m_nItemHeight, 54);
    EXPECT_EQ(rows.GetRow(0)->m_nLeftOffset, 7);
    CRect caption;
    CRect value;
    ASSERT_TRUE(rows.GetItemRects(Module(kFive[0]), caption, value));
    EXPECT_EQ(caption, CRect(7, 5, 196, 20));
    EXPECT_EQ(value, CRect(7, 20, 196, 74));
    // Each next column 189 + 10 further.
    ASSERT_TRUE(rows.GetItemRects(Module(kFive[4]), caption, value));
    EXPECT_EQ(value, CRect(7 + 4 * 199, 20, 7 + 4 * 199 + 189, 74));
}

TEST_F(DisplayRowsTest, RowsAreGroupedByNumberAndPlacedByIt)
{
    struct Case {
        const char* what;
        std::vector<displaybar::Place> places;
        int nRows;
        int nHeight;       // of each item
        int nThirdRowTop;  // of the read-out in the row numbered 3, -1 without
        int nReturned;
        bool bRowTwo;
    };
    const Case cases[] = {
        // Two rows of two: (125 - 5 - 10) / 2 - 15 = 40 by the height.
        {"rows 1 and 2", {{kFive[0], 1, 1}, {kFive[1], 1, 2}, {kFive[2], 2, 1}, {kFive[3], 2, 2}}, 2, 40, -1, 120, true},
        // Rows 1 and 3 count as two rows, but row 3 sits where a third would.
        {"rows 1 and 3", {{kFive[0], 1, 1}, {kFive[1], 1, 2}, {kFive[2], 3, 1}, {kFive[3], 3, 2}}, 2, 40,
         (40 + 20) * 2 + 20, 125, false},
        // The first item met opens the row, whatever its number.
        {"row 3 first", {{kFive[0], 3, 1}, {kFive[1], 1, 1}}, 2, 40, 140, 125, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowOnly(c.places);
        CDisplayRows rows;
        rows.Fill(file_);
        ASSERT_EQ(rows.GetRowCount(), c.nRows);
        EXPECT_EQ(rows.Layout(0, 0, 1000, 125), c.nReturned);
        EXPECT_EQ(rows.GetRow(0)->m_nItemHeight, c.nHeight);
        if (c.nThirdRowTop >= 0) {
            CDisplayRow* pThird = rows.FindRow(3);
            ASSERT_NE(pThird, nullptr);
            CRect caption;
            CRect value;
            ASSERT_TRUE(rows.GetItemRects(pThird->m_items.front(), caption, value));
            EXPECT_EQ(value.top, c.nThirdRowTop);
            EXPECT_EQ(value.Height(), c.nHeight);
        }
        EXPECT_EQ(rows.FindRow(2) != nullptr, c.bRowTwo);
    }
}

TEST_F(DisplayRowsTest, ASecondModuleOfOneKeyAndGroupZeroIsLeftOutOfTheRow)
{
    CMOPFL_AnalyseModule* pFirst = Module("AN_CADENCE");
    CMOPFL_AnalyseModule* pSecond = Module("AN_VEL_BIKE");
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    ShowOnly({{"AN_CADENCE", 1, 1}, {"AN_VEL_BIKE", 1, 2}});
    // The second takes the first's key, as two sub-groups of one parameter do.
    pSecond->m_strModuleType = "an_cadence";
    struct Case {
        int nGroup;
        std::size_t nInRow;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}}) {
        SCOPED_TRACE(c.nGroup);
        pFirst->m_nGroup = pSecond->m_nGroup = c.nGroup;
        CDisplayRows rows;
        rows.Fill(file_);
        ASSERT_EQ(rows.GetRowCount(), 1);
        EXPECT_EQ(rows.GetRow(0)->m_items.size(), c.nInRow);
        rows.Layout(0, 0, 1000, 125);
        CRect caption;
        CRect value;
        EXPECT_TRUE(rows.GetItemRects(pFirst, caption, value));
        EXPECT_EQ(rows.GetItemRects(pSecond, caption, value), c.nInRow == 2);
        // Both stay display items.
        EXPECT_EQ(CDisplayRows::CollectItems(file_).size(), 2u);
    }
}

TEST_F(DisplayRowsTest, ItemsNeedFlagRowAndColumnAndStopAtForty)
{
    ShowOnly({{"AN_CADENCE", 1, 1}, {"AN_VEL_BIKE", 0, 2}, {"AN_HR_DIRECT", 1, 0}});
    EXPECT_EQ(CDisplayRows::CollectItems(file_), std::vector<CMOPFL_AnalyseModule*>{Module("AN_CADENCE")});

    ShowFirst(41, 21);
    const std::vector<CMOPFL_AnalyseModule*> items = CDisplayRows::CollectItems(file_);
    ASSERT_EQ(items.size(), 40u);
    EXPECT_EQ(items.front(), modules_[0]);
    EXPECT_EQ(items.back(), modules_[39]);
    CDisplayRows rows;
    rows.Fill(file_);
    rows.Layout(0, 0, 1000, 125);
    CRect caption;
    CRect value;
    EXPECT_FALSE(rows.GetItemRects(modules_[40], caption, value)) << "the 41st is not laid out";
    EXPECT_EQ(value, CRect(-1, -1, -1, -1));

    ShowOnly({});
    CDisplayRows none;
    none.Fill(file_);
    EXPECT_EQ(none.Layout(0, 0, 1000, 125), 0);
}

}  // namespace
