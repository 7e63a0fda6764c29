// The dashboard tree in the host on the headless display: its sort rules,
// clicks on expanders and texts, revealing rows, places and the sample.

#include "config/controls/CMOMVX_Controls.h"
#include "controls/base/ControlMessages.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/tree/CMCS_Tree.h"
#include "controls/tree/CMorvexTree.h"
#include "platform/user/InputInjection.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::SpyControlHostTest;

// Fixture whose helpers put a tree into the spied host and turn node rectangles into clicks. Tests
// build their nodes by hand, call Rebuild, and then read rows and rectangles from the tree.
class TreeTest : public SpyControlHostTest {
protected:
    // The control is made through its type id, so the cast also checks which class came out. A
    // wrong class gives null, and since EXPECT_NE only records that, the tests assert the pointer
    // again before they use it.
    CMorvexTree* AddTree(const RECT& rect, BOOL bSample = FALSE)
    {
        auto* pTree = dynamic_cast<CMorvexTree*>(Add(CMorvexTree::kTypeId, rect, bSample));
        EXPECT_NE(pTree, nullptr);
        Pump();
        // Drops what the host logged while the tree was being made, so message counts in a test
        // start from zero.
        spy_->log.clear();
        return pTree;
    }
    // Lists the direct children in their stored order, which is the order the sort rules decide.
    static std::vector<std::string> Texts(const CMorvexTreeNode& node)
    {
        std::vector<std::string> out;
        for (const CMorvexTreeNode* pChild : node.GetChildren())
            out.emplace_back(static_cast<const char*>(pChild->m_strText));
        return out;
    }
    // Node rectangles are relative to the draw origin, so the origin is added to get the point to
    // press. With an origin of 20, an X of 10 and a width of 9, the centre 14.5 is cut to 14 and
    // the click lands at 34.
    void ClickIn(const CMorvexTree& tree, const Gdiplus::RectF& rect, bool bCtrl = false)
    {
        const POINT at{tree.GetLayoutParams().m_nDrawLeft + static_cast<LONG>(rect.X + rect.Width / 2),
                       tree.GetLayoutParams().m_nDrawTop + static_cast<LONG>(rect.Y + rect.Height / 2)};
        // Ctrl goes down before the press and comes up after the release, so it is held whichever
        // of the two the tree acts on.
        if (bCtrl)
            user::InjectKey(VK_CONTROL, true);
        PressAt(at);
        ReleaseAt(at);
        if (bCtrl)
            user::InjectKey(VK_CONTROL, false);
        Pump();
        Advance(1000);
    }
};

TEST_F(TreeTest, ChildrenGoInByTheirParentsSortRuleAndNeverTwice)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexTree::kTypeId), RUNTIME_CLASS(CMorvexTree));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexTree::kTypeId), RUNTIME_CLASS(CMCS_Tree));
    CMorvexTree* pTree = AddTree(RECT{20, 20, 220, 320});
    ASSERT_NE(pTree, nullptr);
    CMorvexTreeNode& root = *pTree->GetRoot();
    // After the text come the node's id, the sort rule for its own children, the direction and the
    // picture. Rule 2 sorts by id and +1 means ascending here, so 5, 3, 9 end up as 3, 5, 9.
    CMorvexTreeNode* pById = root.AddChild("ids", 1, 2, +1, 0);
    for (int nId : {5, 3, 9})
        pById->AddChild(std::to_string(nId).c_str(), nId, 0, 1, 0);
    EXPECT_EQ(Texts(*pById), (std::vector<std::string>{"3", "5", "9"}));
    struct Case {
        int nDirection;
        std::vector<std::string> expected;
    };
    // Under rule 1, by text, the direction runs the other way than for ids: -1 gives A to Z and +1
    // gives Z to A.
    for (const Case& c : {Case{-1, {"Dva", "Jedan", "Tri"}}, Case{+1, {"Tri", "Jedan", "Dva"}}}) {
        CMorvexTreeNode* pByText = root.AddChild("texts", 2, 1, c.nDirection, 0);
        // These children share the id 0, so the order can come from their texts alone.
        for (const char* pszText : {"Tri", "Dva", "Jedan"})
            pByText->AddChild(pszText, 0, 0, 1, 0);
        EXPECT_EQ(Texts(*pByText), c.expected) << c.nDirection;
    }
    CMorvexTreeNode* pChild = pById->GetChildren()[0];
    // Inserting a child that is already there must leave three children and not list it twice. Its
    // depth stays 1, although it is two levels below the root.
    pById->InsertChild(pChild);
    EXPECT_EQ(pById->GetChildren().size(), 3u);
    EXPECT_EQ(pChild->m_nDepth, 1);
}

TEST_F(TreeTest, AClickOnTheExpanderTogglesOnlyAndOnTheTextSelectsOnlyThatNode)
{
    CMorvexTree* pTree = AddTree(RECT{20, 20, 220, 320});
    ASSERT_NE(pTree, nullptr);
    CMorvexTreeNode* pA = pTree->GetRoot()->AddChild("A", 1, 0, 1, 0);
    pA->AddChild("A1", 2, 0, 1, 0);
    pA->AddChild("A2", 3, 0, 1, 0);
    CMorvexTreeNode* pB = pTree->GetRoot()->AddChild("B", 4, 0, 1, 0);
    pTree->Rebuild();
    pTree->RenderAll();
    // The root has no row of its own and A starts collapsed, so the rows are A and B, with B at
    // index 1.
    ASSERT_EQ(pTree->GetRows().size(), 2u);
    EXPECT_EQ(pB->m_nRow, 1);
    // Expanding A puts A1 and A2 between A and B: two rows become four and B moves from row 1 to
    // row 3.
    ClickIn(*pTree, pA->m_rcGlyph);
    EXPECT_TRUE(pA->m_bExpanded);
    EXPECT_EQ(pTree->GetRows().size(), 4u);
    EXPECT_EQ(pB->m_nRow, 3);
    ASSERT_EQ(spy_->Of(WM_TREE_NODE_TOGGLED).size(), 1u);
    EXPECT_EQ(spy_->Of(WM_TREE_NODE_TOGGLED)[0].wParam, reinterpret_cast<WPARAM>(pA));
    EXPECT_EQ(spy_->Of(WM_TREE_NODE_TOGGLED)[0].lParam, reinterpret_cast<LPARAM>(pTree));
    EXPECT_TRUE(spy_->Of(WM_TREE_NODE_SELECTED).empty());
    EXPECT_FALSE(pA->m_bSelected);

    // B's rectangle is read after the expansion moved it, so the click follows it to its new row.
    // The next click selects A and must clear B, as Ctrl adds to the selection only in a
    // multi-select tree.
    ClickIn(*pTree, pB->m_rcNode);
    ClickIn(*pTree, pA->m_rcNode, true);   // Ctrl without MultiSelect
    EXPECT_TRUE(pA->m_bSelected);
    EXPECT_FALSE(pB->m_bSelected);
    EXPECT_EQ(pTree->GetSelected(), std::vector<CMorvexTreeNode*>{pA});
    EXPECT_EQ(spy_->Of(WM_TREE_NODE_SELECTED).size(), 2u);
}

TEST_F(TreeTest, ThePressDoesNothingAndTheReleaseActsWhereItComes)
{
    CMorvexTree* pTree = AddTree(RECT{20, 20, 220, 320});
    ASSERT_NE(pTree, nullptr);
    CMorvexTreeNode* pA = pTree->GetRoot()->AddChild("A", 1, 0, 1, 0);
    pA->AddChild("A1", 2, 0, 1, 0);
    CMorvexTreeNode* pB = pTree->GetRoot()->AddChild("B", 3, 0, 1, 0);
    pTree->Rebuild();
    const CTreeLayoutParams& L = pTree->GetLayoutParams();
    // Same mapping as in ClickIn, kept apart here because press and release go to different nodes.
    const auto at = [&](const Gdiplus::RectF& rect) {
        return POINT{L.m_nDrawLeft + static_cast<LONG>(rect.X + rect.Width / 2),
                     L.m_nDrawTop + static_cast<LONG>(rect.Y + rect.Height / 2)};
    };
    for (const Gdiplus::RectF* pPressed : {&pA->m_rcGlyph, &pA->m_rcNode}) {
        PressAt(at(*pPressed));
        Pump();
        EXPECT_FALSE(pA->m_bExpanded);
        EXPECT_FALSE(pA->m_bSelected);
        // Without capture the release goes to whatever lies under the pointer, which is why it can
        // act on another node than the one pressed.
        EXPECT_NE(::GetCapture(), pTree->GetSafeHwnd());
        EXPECT_TRUE(spy_->Of(WM_TREE_NODE_TOGGLED).empty());
        EXPECT_TRUE(spy_->Of(WM_TREE_NODE_SELECTED).empty());
        // Released on another node: that node is the one clicked.
        ReleaseAt(at(pB->m_rcNode));
        Pump();
        EXPECT_FALSE(pA->m_bExpanded);
        EXPECT_FALSE(pA->m_bSelected);
        EXPECT_TRUE(pB->m_bSelected);
        EXPECT_EQ(spy_->Of(WM_TREE_NODE_SELECTED).size(), 1u);
        EXPECT_TRUE(spy_->Of(WM_TREE_NODE_TOGGLED).empty());
        // Clears the selection directly in the node, so the second pass, which presses on the text
        // instead of the expander, again has to see B become selected by the release.
        pB->m_bSelected = FALSE;
        Advance(1000);
        spy_->log.clear();
    }
}

TEST_F(TreeTest, RevealingScrollsTheNodeToTheTopOrTheLastPageAndAnUnknownIdChangesNothing)
{
    CMorvexTree* pTree = AddTree(RECT{20, 20, 220, 320});
    ASSERT_NE(pTree, nullptr);
    // The ids run from 100 to 119 in row order, so an id minus 100 is its row.
    for (int i = 0; i < 20; ++i)
        pTree->GetRoot()->AddChild(("Row " + std::to_string(i)).c_str(), 100 + i, 0, 1, 0);
    pTree->Rebuild();
    // Room for five rows.
    const CTreeLayoutParams& layout = pTree->GetLayoutParams();
    // Border and inset count twice, for top and bottom. The added 1 makes up for the cast to whole
    // pixels: a need of 119.5 becomes 120.5 and is cut to 120, which still holds five full rows.
    const float fHigh = 2.0f * layout.m_fBorderWidth + 2.0f * layout.m_fInset + layout.m_fCaptionHeight +
                        5.0f * layout.GetRowStep() + 1.0f;
    host_->MoveControl(0, RECT{20, 20, 220, 20 + static_cast<LONG>(fHigh)});
    Pump();
    ASSERT_TRUE(layout.m_bVerticalShown);
    ASSERT_EQ(pTree->GetVerticalBar()->GetPageSize(), 5.0f);
    // Row 19 cannot reach the top: with 20 rows and a page of 5 the last position is 15. Row 3,
    // revealed next, can, so there the position equals the row.
    pTree->RevealById(119);
    EXPECT_EQ(pTree->GetVerticalBar()->GetPosition(), 15.0f);
    pTree->RevealById(103);
    EXPECT_EQ(pTree->GetVerticalBar()->GetPosition(), 3.0f);
    pTree->RevealById(4242);
    EXPECT_EQ(pTree->GetVerticalBar()->GetPosition(), 3.0f);
    EXPECT_EQ(pTree->GetRows().size(), 20u);
}

TEST_F(TreeTest, TextsStartAfterTheExpanderGapOrAfterThePicture)
{
    CMorvexTree* pTree = AddTree(RECT{20, 20, 220, 320});
    ASSERT_NE(pTree, nullptr);
    CMorvexTreeNode* pPlain = pTree->GetRoot()->AddChild("Plain", 1, 0, 1, 0);
    CMorvexTreeNode* pPictured = pTree->GetRoot()->AddChild("Pinned", 2, 0, 1, 2387);
    pTree->Rebuild();
    ASSERT_TRUE(pPictured->HasPicture());
    const CTreeLayoutParams& L = pTree->GetLayoutParams();
    // Neither node has children, yet the expander's room is kept, so texts on one level line up. A
    // picture moves the text on by its gap and one item height.
    const float fAfterGap = L.m_fExpanderGap + L.m_fItemHeight + L.m_fInset + L.m_fBorderWidth;
    EXPECT_EQ(pPlain->m_rcNode.X, fAfterGap);
    EXPECT_EQ(pPictured->m_rcNode.X, fAfterGap + L.m_fPictureGap + L.m_fItemHeight);
}

TEST_F(TreeTest, TheSampleHas41NodesWithNode37RevealedAndTheCornerPaintedWithOneBar)
{
    CMorvexTree* pTree = AddTree(RECT{20, 20, 220, 320}, TRUE);
    ASSERT_NE(pTree, nullptr);
    CMorvexTreeNode* p37 = pTree->GetRoot()->FindById(37);
    ASSERT_NE(p37, nullptr);
    EXPECT_EQ(pTree->GetRoot()->FindById(41)->m_strText, CString("Cetrnaest -> Dva"));
    EXPECT_EQ(pTree->GetRoot()->FindById(42), nullptr);
    const auto& rows = pTree->GetRows();
    // A node has a row only while its ancestors are expanded, so finding 37 here shows that they
    // were opened. The bar's position above zero shows that the view was scrolled as well.
    EXPECT_NE(std::find(rows.begin(), rows.end(), p37), rows.end());
    const CTreeLayoutParams& L = pTree->GetLayoutParams();
    ASSERT_TRUE(L.m_bVerticalShown);
    EXPECT_GT(pTree->GetVerticalBar()->GetPosition(), 0.0f);
    const auto pixels = Render("tree_sample.png");
    EXPECT_FALSE(L.m_bHorizontalShown && L.m_bVerticalShown);
    // The corner shows the vertical bar's ground, as that bar draws it alone.
    const Gdiplus::RectF& rcCorner = L.m_rcCorner;
    Gdiplus::Bitmap ground(static_cast<INT>(rcCorner.Width), static_cast<INT>(rcCorner.Height),
                           Gdiplus::PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before GetPixel reads the bitmap, so the drawing is
        // finished by then.
        Gdiplus::Graphics g(&ground);
        pTree->GetVerticalBar()->DrawBackground(&g, Gdiplus::RectF(0.0f, 0.0f, rcCorner.Width, rcCorner.Height));
    }
    Gdiplus::Color expected;
    ground.GetPixel(static_cast<INT>(rcCorner.Width / 2), static_cast<INT>(rcCorner.Height / 2), &expected);
    const LONG cx = L.m_nDrawLeft + static_cast<LONG>(rcCorner.X + rcCorner.Width / 2);
    const LONG cy = L.m_nDrawTop + static_cast<LONG>(rcCorner.Y + rcCorner.Height / 2);
    const COLORREF corner = pixels->At(cx, cy);
    EXPECT_TRUE(Near(corner, testsupport::ColorFromArgb(expected.GetValue()), 2)) << std::hex << corner;
    // The same column near the top of the viewport has another colour, so the match above is not
    // just one fill running down the whole column.
    EXPECT_FALSE(Near(corner, pixels->At(cx, static_cast<LONG>(L.m_nDrawTop + L.m_rcViewport.Y + 2)), 2));

    // The glyphs: the collapsed one points right (taller than wide), the
    // expanded one down (wider than tall), in the glyphs' dark ink.
    const auto inkExtent = [&](const CMorvexTreeNode& node) {
        // The bounds start at opposite extremes, so the first dark pixel sets all four. They are
        // inclusive, hence the +1 in the result: ink from x 4 to x 8 is 5 wide.
        LONG left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        const Gdiplus::RectF& g = node.m_rcGlyph;
        for (LONG y = static_cast<LONG>(g.Y); y < static_cast<LONG>(g.Y + g.Height); ++y) {
            for (LONG x = static_cast<LONG>(g.X); x < static_cast<LONG>(g.X + g.Width); ++x) {
                const COLORREF c = pixels->At(L.m_nDrawLeft + x, L.m_nDrawTop + y);
                // Dark means a channel sum below 432, an average under 0x90. A grey of 0x80 sums
                // to 384 and counts as ink, while one of 0x90 does not.
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x90) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        }
        return std::pair{right - left + 1, bottom - top + 1};
    };
    const CMorvexTreeNode* pCollapsed = pTree->GetRoot()->FindById(39);
    const CMorvexTreeNode* pExpanded = p37->GetParent();
    ASSERT_FALSE(pCollapsed->m_bExpanded);
    ASSERT_TRUE(pExpanded->m_bExpanded);
    // Both glyphs must lie wholly inside the viewport, since a clipped one would give a false
    // width or height.
    ASSERT_TRUE(L.m_rcViewport.Contains(pCollapsed->m_rcGlyph) && L.m_rcViewport.Contains(pExpanded->m_rcGlyph));
    const auto [collapsedWide, collapsedHigh] = inkExtent(*pCollapsed);
    const auto [expandedWide, expandedHigh] = inkExtent(*pExpanded);
    // The long side must reach 8 pixels, so a few stray dark pixels cannot pass for a glyph.
    EXPECT_GE(collapsedHigh, 8);
    EXPECT_LT(collapsedWide, collapsedHigh);
    EXPECT_GE(expandedWide, 8);
    EXPECT_LT(expandedHigh, expandedWide);
}

}  // namespace
