/*
 * Exercises CPeriodesBarsHelper against a view of eight in-memory strips, checking which record of
 * a period tree each strip receives and which strip a redraw paints. The strips keep the numbers,
 * record and draw flags handed to them, so a test can read the outcome straight from the view.
 * Each test links first, because finding and redrawing go by the group and sub-group numbers
 * stored in the strips. The redraw test also needs a real window, whose pixels it reads back.
 */
#include "session/analysis/CPeriodesBarsHelper.h"

#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/analysis/CPeriodesStrip.h"
#include "session/analysis/CPeriodesStripView.h"
#include "tests/session/analysis/PeriodsTestTree.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

// A strip that keeps what it is told and, drawn, fills its rectangle.
class TestStrip : public CPeriodesStrip {
public:
    int GetPeriodesGroup() const override { return m_nGroup; }
    int GetPeriodesSubGroup() const override { return m_nSubGroup; }
    CMOPFL_SubGroupPeriodes* GetSubGroupPeriodes() const override { return m_pRecord; }
    void SetPeriodes(int nGroup, int nSubGroup, CMOPFL_SubGroupPeriodes* pRecord) override
    {
        m_nGroup = nGroup;
        m_nSubGroup = nSubGroup;
        m_pRecord = pRecord;
    }
    // Restores the member defaults, so a strip that was reset and one that was never linked look
    // the same in Linked().
    void ResetPeriodes() override { SetPeriodes(-1, -1, nullptr); }
    CRect GetPeriodesRect() const override { return m_rect; }
    void DrawPeriodes(CDC* pDC, int nFlag) override
    {
        m_draws.push_back(nFlag);
        // The cast succeeds only if the caller passes a CMyMemDC, which tells drawing through a
        // memory buffer from drawing straight onto the window's DC.
        m_bBuffered = dynamic_cast<CMyMemDC*>(pDC) != nullptr;
        pDC->FillSolidRect(&m_rect, m_color);
    }

    int m_nGroup = -1;
    int m_nSubGroup = -1;
    CMOPFL_SubGroupPeriodes* m_pRecord = nullptr;
    CRect m_rect;
    COLORREF m_color = RGB(255, 0, 0);
    // One entry per draw call, in order, so the vector shows both the flags and how often the
    // strip was drawn.
    std::vector<int> m_draws;
    bool m_bBuffered = false;
};

class TestStripView : public CPeriodesStripView {
public:
    CPeriodesStrip* GetPeriodesStrip(int nIndex) const override
    {
        // The const method has to return a mutable strip. Writing through the pointer is well
        // defined because the fixture's view is not a const object.
        return nIndex >= 0 && nIndex < StripCount ? const_cast<TestStrip*>(&m_strips[nIndex]) : nullptr;
    }
    CWnd* GetPeriodesWindow() const override { return m_pWnd; }

    std::array<TestStrip, StripCount> m_strips;
    CWnd* m_pWnd = nullptr;
};

using Pair = std::pair<int, int>;

std::vector<Pair> Linked(const TestStripView& view)
{
    std::vector<Pair> pairs;
    for (const TestStrip& strip : view.m_strips)
        pairs.emplace_back(strip.m_nGroup, strip.m_nSubGroup);
    return pairs;
}

// Two sub-groups of group 1, out of numeric order, and one of group 2.
class PeriodesBarsHelperTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        CMOPFL_GroupPeriodes* pGroup1 = m_tree.AddGroup(1, m_tree.AddNode());
        // Sub-group 2 goes in before 1, so linking in tree order gives (1, 2) first, where sorting
        // by number would give (1, 1).
        m_p1_2 = PeriodsTestTree::AddSubGroup(pGroup1, 2);
        m_p1_1 = PeriodsTestTree::AddSubGroup(pGroup1, 1);
        m_p2_1 = PeriodsTestTree::AddSubGroup(m_tree.AddGroup(2, m_tree.AddNode()), 1);
    }

    PeriodsTestTree m_tree;
    TestStripView m_view;
    CPeriodesBarsHelper m_helper;
    CMOPFL_SubGroupPeriodes* m_p1_2 = nullptr;
    CMOPFL_SubGroupPeriodes* m_p1_1 = nullptr;
    CMOPFL_SubGroupPeriodes* m_p2_1 = nullptr;
};

} // namespace

TEST_F(PeriodesBarsHelperTest, LinksTheRecordsInTreeOrderAfterAReset)
{
    // Left over from an earlier file.
    m_view.m_strips[5].SetPeriodes(7, 7, m_p2_1);

    m_helper.LinkPeriodesBars(&m_view, m_tree.Root());
    const Pair none{-1, -1};
    EXPECT_EQ(Linked(m_view), (std::vector<Pair>{{1, 2}, {1, 1}, {2, 1}, none, none, none, none, none}));
    EXPECT_EQ(m_view.m_strips[0].m_pRecord, m_p1_2);
    EXPECT_EQ(m_view.m_strips[1].m_pRecord, m_p1_1);
    EXPECT_EQ(m_view.m_strips[2].m_pRecord, m_p2_1);
    EXPECT_EQ(m_view.m_strips[5].m_pRecord, nullptr);

    EXPECT_EQ(m_helper.FindPeriodesBar(&m_view, 1, 1), &m_view.m_strips[1]);
    EXPECT_EQ(m_helper.FindPeriodesBar(&m_view, 2, 1), &m_view.m_strips[2]);
    EXPECT_EQ(m_helper.FindPeriodesBar(&m_view, 2, 2), nullptr);
    EXPECT_EQ(m_helper.FindPeriodesBar(&m_view, 7, 7), nullptr);

    m_helper.ResetPeriodesBars(&m_view);
    EXPECT_EQ(Linked(m_view), std::vector<Pair>(8, none));
    EXPECT_EQ(m_view.m_strips[0].m_pRecord, nullptr);

    // A null view is left alone.
    m_helper.LinkPeriodesBars(nullptr, m_tree.Root());
    m_helper.ResetPeriodesBars(nullptr);
    m_helper.RedrawPeriodesBar(nullptr, 1, 1, 0);
    EXPECT_EQ(m_helper.FindPeriodesBar(nullptr, 1, 1), nullptr);
}

TEST_F(PeriodesBarsHelperTest, RecordsPastTheEighthGetNoStrip)
{
    // The three records of the fixture plus these six make nine. Strips 0 to 7 take the first
    // eight, which leaves (3, 6) without one.
    CMOPFL_GroupPeriodes* pGroup3 = m_tree.AddGroup(3);
    for (int nSubGroup = 1; nSubGroup <= 6; ++nSubGroup)
        PeriodsTestTree::AddSubGroup(pGroup3, nSubGroup);

    m_helper.LinkPeriodesBars(&m_view, m_tree.Root());
    EXPECT_EQ(Linked(m_view), (std::vector<Pair>{{1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}));
    EXPECT_EQ(m_helper.FindPeriodesBar(&m_view, 3, 6), nullptr);
}

TEST_F(PeriodesBarsHelperTest, RedrawDrawsTheOneStripBufferedIntoTheWindow)
{
    const HWND hwnd = CreatePlainParent(RECT{40, 40, 240, 200});
    ASSERT_NE(hwnd, nullptr);
    Pump();
    m_view.m_pWnd = CWnd::FromHandle(hwnd);
    m_helper.LinkPeriodesBars(&m_view, m_tree.Root());
    // The strips are 30 pixels high with gaps of 10: strip 0 covers rows 10 to 39, strip 1 rows 50
    // to 79 and strip 2 rows 90 to 119.
    for (int i = 0; i < 3; ++i)
        m_view.m_strips[i].m_rect = CRect(10, 10 + 40 * i, 190, 40 + 40 * i);
    m_view.m_strips[1].m_color = RGB(0, 0, 255);

    const COLORREF green = RGB(0, 255, 0);
    CClientDC dc(m_view.m_pWnd);
    // A known background over the whole client area makes a stray write outside strip 1 visible.
    dc.FillSolidRect(0, 0, 200, 160, green);

    // No strip shows (2, 2): nothing is drawn.
    m_helper.RedrawPeriodesBar(&m_view, 2, 2, 4);
    m_helper.RedrawPeriodesBar(&m_view, 1, 1, 4);
    EXPECT_TRUE(m_view.m_strips[0].m_draws.empty());
    EXPECT_EQ(m_view.m_strips[1].m_draws, std::vector<int>{4});
    EXPECT_TRUE(m_view.m_strips[1].m_bBuffered);
    EXPECT_TRUE(m_view.m_strips[2].m_draws.empty());

    EXPECT_EQ(dc.GetPixel(15, 55), RGB(0, 0, 255));
    // Right and bottom edges are exclusive, so with the rectangle ending at (190, 80) this is the
    // last pixel of strip 1.
    EXPECT_EQ(dc.GetPixel(189, 79), RGB(0, 0, 255));
    // Strip 0's place and the rest of the window keep what they showed.
    EXPECT_EQ(dc.GetPixel(15, 15), green);
    // Column 5 is left of the strip, and row 85 below is in the gap before strip 2.
    EXPECT_EQ(dc.GetPixel(5, 55), green);
    EXPECT_EQ(dc.GetPixel(15, 85), green);

    // Without a window there is nowhere to draw.
    m_view.m_pWnd = nullptr;
    m_helper.RedrawPeriodesBar(&m_view, 1, 1, 8);
    // A draw by the second call would have appended 8.
    EXPECT_EQ(m_view.m_strips[1].m_draws, std::vector<int>{4});
}
