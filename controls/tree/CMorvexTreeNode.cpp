/*
 * Builds the node tree and gives each node its row, its rectangles and its pre-painted bitmaps.
 * Nodes are inserted first, which sets parent and depth; then NumberRows, Place and Render run in
 * that order, since each uses what the one before it wrote. Style values, fonts and glyph images
 * come from the shared layout, which must outlive these calls. The root has no parent, and that is
 * how Place, Render and FindById pass over it.
 */
#include "controls/tree/CMorvexTreeNode.h"

#include "controls/drawing/ControlDrawing.h"
#include "controls/tree/CTreeLayoutParams.h"
#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Gdiplus;

CMorvexTreeNode::CMorvexTreeNode(CTreeLayoutParams* pLayout, const CString& text, int nId, int nSortMode,
                                 int nSortDirection)
    : m_strText(text)
    , m_nId(nId)
    , m_nSortMode(nSortMode)
    , m_nSortDirection(nSortDirection)
    , m_pLayout(pLayout)
{
}

// Frees the node's own bitmaps but not its children, so DeleteChildren has to run first.
CMorvexTreeNode::~CMorvexTreeNode() = default;

// Goes depth first, because a deleted child can no longer reach its own children. Callers must
// also drop any pointers they hold to these nodes, as the tree does with its row lists.
void CMorvexTreeNode::DeleteChildren()
{
    for (CMorvexTreeNode* pChild : m_children) {
        pChild->DeleteChildren();
        delete pChild;
    }
    m_children.clear();
}

// The mode and direction are those of this node, the parent, not of the two compared. With
// direction 1 the greater text comes first, but the smaller id. Ids compare as unsigned, so -1
// ranks above all positive ones.
bool CMorvexTreeNode::Precedes(const CMorvexTreeNode& node, const CMorvexTreeNode& other) const
{
    if (m_nSortMode == 1) {
        const int nOrder = std::strcmp(node.m_strText, other.m_strText);
        return m_nSortDirection == 1 ? nOrder > 0 : nOrder < 0;
    }
    const auto a = static_cast<unsigned>(node.m_nId);
    const auto b = static_cast<unsigned>(other.m_nId);
    return m_nSortDirection == 1 ? a < b : a > b;
}

// Takes over a heap-allocated node that must not be in another parent's list, or it would be
// deleted twice. Null and a node already here are ignored. In modes 1 and 2 it goes before the
// first child it precedes: by id with direction 1, 5 goes between 3 and 8. Equal ones keep their
// order of arrival, and other modes append.
void CMorvexTreeNode::InsertChild(CMorvexTreeNode* pNode)
{
    if (pNode == nullptr || std::find(m_children.begin(), m_children.end(), pNode) != m_children.end())
        return;
    auto at = m_children.end();
    if (m_nSortMode == 1 || m_nSortMode == 2) {
        at = std::find_if(m_children.begin(), m_children.end(),
                          [&](const CMorvexTreeNode* pChild) { return Precedes(*pNode, *pChild); });
    }
    m_children.insert(at, pNode);
    pNode->m_pParent = this;
    pNode->SetDepth(m_nDepth + 1);
}

// The whole subtree is renumbered, so a node can be inserted with its children already attached.
void CMorvexTreeNode::SetDepth(int nDepth)
{
    m_nDepth = nDepth;
    for (CMorvexTreeNode* pChild : m_children)
        pChild->SetDepth(nDepth + 1);
}

CMorvexTreeNode* CMorvexTreeNode::AddChild(const CString& text, int nId, int nSortMode, int nSortDirection,
                                           UINT nPicture)
{
    auto* pNode = new CMorvexTreeNode(m_pLayout, text, nId, nSortMode, nSortDirection);
    // The insertion comes first because Place and Render do nothing for a node without a parent.
    InsertChild(pNode);
    if (nPicture != 0) {
        pNode->m_pPicture.reset(LoadBitmapFromResource(nPicture, "PNG"));
        // The flag follows the loaded bitmap, so a picture that fails to load reserves no space in
        // the row.
        pNode->m_bHasPicture = pNode->m_pPicture != nullptr;
        pNode->Place();
        pNode->Render();
    }
    return pNode;
}

// Searches from the last child backwards, so it finds the branch added most recently when children
// are appended.
CMorvexTreeNode* CMorvexTreeNode::FindLastAtDepth(int nDepth)
{
    if (m_nDepth == nDepth)
        return this;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (CMorvexTreeNode* pFound = (*it)->FindLastAtDepth(nDepth))
            return pFound;
    }
    return nullptr;
}

void CMorvexTreeNode::AddChildren(const TreeNodeRecord* pRecords, int nCount)
{
    for (int i = 0; pRecords != nullptr && i < nCount; ++i) {
        const TreeNodeRecord& record = pRecords[i];
        // Levels count from the tree's root, not from this node: level 0 looks for depth -1, the
        // hidden root. A record whose parent level is not found is skipped.
        CMorvexTreeNode* pParent = FindLastAtDepth(record.nLevel - 1);
        if (pParent != nullptr)
            pParent->AddChild(record.lpszText, record.nId, record.nSortMode, record.nSortDirection, record.nPicture);
    }
}

// The hidden root never matches, whatever its id. Where ids repeat, the first in depth-first order
// wins.
CMorvexTreeNode* CMorvexTreeNode::FindById(int nId)
{
    if (m_nId == nId && m_pParent != nullptr)
        return this;
    for (CMorvexTreeNode* pChild : m_children) {
        if (CMorvexTreeNode* pFound = pChild->FindById(nId))
            return pFound;
    }
    return nullptr;
}

// Counts the node itself too, so a root with three closed children gives 4.
int CMorvexTreeNode::CountRows()
{
    m_nRowCount = 1;
    if (m_bExpanded) {
        for (CMorvexTreeNode* pChild : m_children)
            m_nRowCount += pChild->CountRows();
    }
    return m_nRowCount;
}

// Returns the next free row, which the following sibling takes. Nodes under a closed one keep
// their old numbers.
int CMorvexTreeNode::NumberRows(int nRow)
{
    m_nRow = nRow;
    int nNext = nRow + 1;
    if (m_bExpanded) {
        for (CMorvexTreeNode* pChild : m_children)
            nNext = pChild->NumberRows(nNext);
    }
    return nNext;
}

void CMorvexTreeNode::Place()
{
    if (m_pLayout == nullptr || m_pParent == nullptr)
        return;
    const CTreeLayoutParams& L = *m_pLayout;
    const float B = L.m_fBorderWidth;
    const float P = L.m_fInset;
    const float H = L.m_fItemHeight;
    const float fIndent = static_cast<float>(m_nDepth) * L.m_fLevelIndent;
    // With height 20, spacing 2, border 1, caption 24 and inset 4, row 0 is at 31 and row 3 at 97.
    const float y = static_cast<float>(m_nRow) * (H + L.m_fItemSpacing) + B + L.m_fItemSpacing + L.m_fCaptionHeight + P;
    m_rcGlyph = RectF(fIndent + P + B, y, H, H);
    // Set even without a picture; the text rectangle then starts at the same x.
    m_rcPicture = RectF(fIndent + L.m_fExpanderGap + H + P + B, y, H, H);
    const float fPictureSpace = m_bHasPicture ? L.m_fPictureGap + H : 0.0f;
    float fTextWidth = 0.0f;
    if (L.m_pNodeFont != nullptr && L.GetMeasure() != nullptr)
        fTextWidth = MeasureText(L.GetMeasure(), m_strText, *L.m_pNodeFont).Width;
    // The text starts after the picture, if there is one. The width is rounded up to whole pixels:
    // text 51.3 wide gives 56. Without a font or measuring graphics it is 4.
    m_rcNode = RectF(fPictureSpace + fIndent + L.m_fExpanderGap + H + P + B, y, std::ceil(fTextWidth + 4.0f), H);
}

void CMorvexTreeNode::Render()
{
    // The old bitmaps go before the early return, so a node that cannot be rendered shows no
    // outdated look.
    for (auto& p : m_looks)
        p.reset();
    for (auto& p : m_pictureLooks)
        p.reset();
    for (auto& p : m_glyphs)
        p.reset();
    if (m_pLayout == nullptr || m_pParent == nullptr)
        return;
    const CTreeLayoutParams& L = *m_pLayout;
    // Paints the frame, then the content, then the glass over both. Each bitmap has its own origin
    // at 0, 0, so it stays valid when the row moves.
    const auto make = [&](const RectF& box, const CTreeLayoutParams::Look& look, auto&& drawInside) {
        const INT w = static_cast<INT>(std::ceil(box.Width));
        const INT h = static_cast<INT>(std::ceil(box.Height));
        if (w <= 0 || h <= 0)
            return std::unique_ptr<Bitmap>();
        auto pBitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppARGB);
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        const RectF all(0.0f, 0.0f, box.Width, box.Height);
        DrawFramedBackground(&g, all, true, L.m_fItemBorderWidth, L.m_fItemCornerRadius, look.fill, look.frame);
        drawInside(g, all);
        DrawFramedBackground(&g, all, false, 0.0f, L.m_fItemCornerRadius, look.glass, look.glass);
        return pBitmap;
    };
    for (int i = 0; i < kLookCount; ++i) {
        const CTreeLayoutParams::Look& look = L.m_looks[i];
        m_looks[i] = make(m_rcNode, look, [&](Graphics& g, const RectF& all) {
            if (L.m_pNodeFont == nullptr)
                return;
            const SolidBrush text{Color(look.text)};
            const SolidBrush shadow{Color(look.shadow)};
            DrawTextWithShadow(&g, m_strText, *L.m_pNodeFont, all, look.fShadowX, look.fShadowY, L.m_pFormat.get(),
                               &text, &shadow);
        });
        if (m_pPicture) {
            m_pictureLooks[i] = make(m_rcPicture, look, [&](Graphics& g, const RectF& all) {
                // The picture stays inside the frame: a box of 20 with a border of 1 leaves 18 by
                // 18.
                const float b = L.m_fItemBorderWidth;
                g.DrawImage(m_pPicture.get(), RectF(b, b, all.Width - 2.0f * b, all.Height - 2.0f * b));
            });
        }
    }
    // Leaves get no expander bitmaps, so a node given its first child must be rendered again
    // before its expander can appear.
    if (m_children.empty())
        return;
    // Collapsed, expanded, hot collapsed, hot expanded.
    const int kImages[4] = {CTreeLayoutParams::kCollapsedFilled, CTreeLayoutParams::kExpandedFilled,
                            CTreeLayoutParams::kCollapsedOutlined, CTreeLayoutParams::kExpandedOutlined};
    for (int i = 0; i < 4; ++i) {
        // A copy, because the glass is replaced by that of the normal or hot row look; the
        // layout's own look stays unchanged.
        CTreeLayoutParams::Look look = i < 2 ? L.m_expander : L.m_hotExpander;
        look.glass = L.m_looks[i < 2 ? kNormal : kHot].glass;
        Bitmap* pImage = L.GetGlyphImage(kImages[i]);
        m_glyphs[i] = make(m_rcGlyph, look, [&](Graphics& g, const RectF& all) {
            if (pImage != nullptr)
                g.DrawImage(pImage, all);
        });
    }
}
