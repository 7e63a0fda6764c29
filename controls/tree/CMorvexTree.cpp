/*
 * Flattens the open part of the node tree into m_rows; placing, rendering, painting and pointer
 * tests then work on that list. When nodes open or close, the rows are collected, placed and
 * arranged, and the scroll offsets are then taken off the placed rectangles. The looks are bitmaps
 * kept in the nodes, so scrolling only moves rectangles. The list holds bare pointers to nodes
 * that belong to the root's tree, so it must be cleared or collected again when nodes are deleted.
 * Node rectangles are in layout coordinates, and mouse points lose the layout's offset before they
 * are compared.
 */
#include "controls/tree/CMorvexTree.h"

#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexTree, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexTree, CMorvexPresentationControl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(WM_CTRL_SCROLL_CHANGED, &CMorvexTree::OnScrollChanged)
END_MESSAGE_MAP()

namespace {

// Both edges count as inside: with X 10 and Width 20, x = 30 is a hit, and it is also one in a
// neighbour that starts at 30.
bool Contains(const RectF& rect, float x, float y)
{
    return x >= rect.X && x <= rect.X + rect.Width && y >= rect.Y && y <= rect.Y + rect.Height;
}

// The design preview: 41 nodes, ids from 1, levels from 0.
struct SampleNode {
    LPCSTR lpszText;
    int nLevel;
    bool bPicture;
};
// The order carries the structure: a node goes under the last node one level up, so a parent must
// stand before its children. "Cetiri -> Dva -> Jedan" at level 2 lands under "Cetiri -> Dva".
constexpr SampleNode kSample[] = {
    {"Jedan", 0, true},
    {"Jedan -> Jedan", 1, false}, {"Jedan -> Dva", 1, false}, {"Jedan -> Tri", 1, false},
    {"Jedan -> Cetiri", 1, false}, {"Jedan -> Pet", 1, false}, {"Jedan -> Sest", 1, false},
    {"Jedan -> Sedam", 1, false}, {"Jedan -> Osam", 1, false}, {"Jedan -> Devet", 1, false},
    {"Dva", 0, false}, {"Tri", 0, true},
    {"Cetiri", 0, false}, {"Cetiri -> Jedan", 1, true}, {"Cetiri -> Dva", 1, false},
    {"Cetiri -> Dva -> Jedan", 2, false}, {"Cetiri -> Dva -> Jedan -> Jedan", 3, false}, {"Cetiri -> Tri", 1, false},
    {"Pet", 0, false}, {"Sest", 0, false}, {"Sedam", 0, true}, {"Osam", 0, false}, {"Devet", 0, false},
    {"Deset", 0, false}, {"Jedanaest", 0, false}, {"Dvanaest", 0, false},
    {"Trinaest", 0, true}, {"Trinaest 1", 1, false}, {"Trinaest 2", 1, false}, {"Trinaest 3", 1, false},
    {"Trinaest 4", 1, true}, {"Trinaest 4 1", 2, false}, {"Trinaest 4 2", 2, false}, {"Trinaest 4 3", 2, false},
    {"Trinaest 4 3 1", 3, false}, {"Trinaest 4 3 2", 3, false}, {"Trinaest 4 3 3", 3, true},
    {"Trinaest 5", 1, false},
    {"Cetrnaest", 0, false}, {"Cetrnaest -> Jedan", 1, false}, {"Cetrnaest -> Dva", 1, false},
};
// Ids follow the position: index 36 gets id 37, the node FillSampleContent reveals. An entry put
// in before it changes which node that is.
static_assert(std::size(kSample) == 41);

}  // namespace

CMorvexTree::CMorvexTree()
    : CMorvexPresentationControl("Tree")
{
    m_strCaption = "Tree";
    // The base class works through a pointer into this object; m_layout is a member, so it is
    // already constructed here.
    m_pParams = &m_layout;
    m_layout.SetTree(this);
}

CMorvexTree::~CMorvexTree()
{
    // The window goes while the members still exist, since messages can arrive during its
    // destruction.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    // The layout lets go of the bars first, so it never holds pointers to destroyed ones.
    m_layout.SetScrollbars(nullptr, nullptr);
    m_bars.Destroy();
    // Destroying the root frees only the root; its descendants have to be deleted by hand.
    if (m_pRoot)
        m_pRoot->DeleteChildren();
}

// --- Rows -------------------------------------------------------------------------------

void CMorvexTree::Collect(CMorvexTreeNode* pNode)
{
    // A parent comes before its children and closed branches are skipped. NumberRows walks the
    // same way, so after PlaceAll a node's index in m_rows equals its m_nRow.
    for (CMorvexTreeNode* pChild : pNode->GetChildren()) {
        m_rows.push_back(pChild);
        if (pChild->m_bExpanded)
            Collect(pChild);
    }
}

// The root itself never enters the list. Before a configuration is attached there is no root and
// the list stays empty.
void CMorvexTree::CollectVisible()
{
    m_rows.clear();
    if (!m_pRoot)
        return;
    Collect(m_pRoot.get());
    m_pRoot->CountRows();
}

// Gives the unscrolled right edge only between PlaceAll and ApplyScrollOffsets; later the
// rectangles are already shifted. Edges at 120 and 185 give 185, and no rows give 0.
float CMorvexTree::GetRowsRight() const
{
    float fRight = 0.0f;
    for (const CMorvexTreeNode* pNode : m_rows)
        fRight = std::max(fRight, pNode->m_rcNode.X + pNode->m_rcNode.Width);
    return fRight;
}

// Subtracts in place, so it must run exactly once after each PlaceAll. With a vertical offset of
// 44 a row at y 130 moves to 86; a second call would move it to 42. The offset of a bar that is
// not shown is ignored.
void CMorvexTree::ApplyScrollOffsets()
{
    for (CMorvexTreeNode* pNode : m_rows) {
        for (RectF* pRect : {&pNode->m_rcNode, &pNode->m_rcGlyph, &pNode->m_rcPicture}) {
            if (m_layout.m_bHorizontalShown)
                pRect->X -= m_layout.m_fHorizontalOffset;
            if (m_layout.m_bVerticalShown)
                pRect->Y -= m_layout.m_fVerticalOffset;
        }
    }
}

// The hidden root takes row -1, so its first child gets row 0. With A open over A1 and A2,
// followed by B, the rows are 0, 1, 2 and 3. The positions come out unscrolled; the caller applies
// the offsets afterwards.
void CMorvexTree::PlaceAll()
{
    if (m_pRoot)
        m_pRoot->NumberRows(-1);
    for (CMorvexTreeNode* pNode : m_rows)
        pNode->Place();
}

void CMorvexTree::RenderAll()
{
    for (CMorvexTreeNode* pNode : m_rows)
        pNode->Render();
}

// Place writes absolute positions, so offsets from an earlier pass do not pile up, and they come
// off once, after the last Arrange. No bitmaps are made here; a caller whose change affects the
// looks calls RenderAll next, as OnLButtonUp does after a toggle.
void CMorvexTree::Rebuild()
{
    CollectVisible();
    PlaceAll();
    m_layout.Arrange();
    PlaceAll();
    m_layout.Arrange();
    ApplyScrollOffsets();
}

// Opens the ancestors but not the node itself. A null node opens nothing, though the rows are
// still collected and arranged. The rows are not placed here; RevealNode does that next.
void CMorvexTree::ExpandTo(CMorvexTreeNode* pNode)
{
    for (CMorvexTreeNode* p = pNode != nullptr ? pNode->GetParent() : nullptr; p != nullptr; p = p->GetParent())
        p->m_bExpanded = TRUE;
    CollectVisible();
    m_layout.Arrange();
}

void CMorvexTree::RevealNode(CMorvexTreeNode* pNode)
{
    if (pNode == nullptr)
        return;
    ExpandTo(pNode);
    PlaceAll();
    m_layout.Arrange();
    CMorvexScrollbar* pBar = GetVerticalBar();
    const auto it = std::find(m_rows.begin(), m_rows.end(), pNode);
    if (pBar != nullptr && m_layout.m_bVerticalShown && it != m_rows.end()) {
        // The bar counts in rows, so the index in m_rows serves as its position. The upper limit
        // keeps the last page full: for row 30 with a maximum of 40 and a page of 12, the position
        // is 28.
        const float fRow = static_cast<float>(it - m_rows.begin());
        pBar->SetPosition(std::min(fRow, pBar->GetMaximum() - pBar->GetPageSize()));
    }
    // The bar has moved, so the rows are placed and arranged afresh before the offsets are
    // subtracted, as in OnScrollChanged.
    PlaceAll();
    m_layout.Arrange();
    ApplyScrollOffsets();
    RenderAll();
    DropContentCache();
}

void CMorvexTree::RevealById(int nId)
{
    // An id no node has changes nothing.
    CMorvexTreeNode* pNode = m_pRoot ? m_pRoot->FindById(nId) : nullptr;
    if (pNode != nullptr && pNode->GetParent() != nullptr)
        RevealNode(pNode);
}

// The list follows row order, not the order of the clicks, and takes in shown rows only.
void CMorvexTree::RebuildSelected()
{
    m_selected.clear();
    for (CMorvexTreeNode* pNode : m_rows) {
        if (pNode->m_bSelected)
            m_selected.push_back(pNode);
    }
}

void CMorvexTree::PostNotification(UINT nMessage, WPARAM wParam)
{
    PostToTarget(nMessage, wParam, reinterpret_cast<LPARAM>(this));
}

// --- Configuration ---------------------------------------------------------------------------

void CMorvexTree::CopyTreeStyle()
{
    // Without a window there is nothing to make a measuring graphics from, so null is passed.
    m_layout.CopyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexTree::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                      LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    if (m_pRoot)
        m_pRoot->DeleteChildren();
    // Both lists point at the nodes just deleted, so they are emptied before anything can walk
    // them.
    m_rows.clear();
    m_selected.clear();
    m_pRoot = std::make_unique<CMorvexTreeNode>(&m_layout, "", 0, 0, 1);
    // At depth -1 the root's children get depth 0 and no indent, and AddChildren finds the root as
    // the parent of level 0 records.
    m_pRoot->m_nDepth = -1;
    // CountRows and NumberRows do not go below a closed node, so the hidden root has to stay open.
    m_pRoot->m_bExpanded = TRUE;
    // They hear the pointer only through this tree.
    m_bars.CreateRelayed(*this);
    m_layout.SetScrollbars(GetHorizontalBar(), GetVerticalBar());
    CopyTreeStyle();
    EnableSampleContent(bSample);
}

void CMorvexTree::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
}

void CMorvexTree::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    if (!m_pRoot)
        return;
    SetText("Tree control");
    // The glyph images must be in the layout before the nodes are rendered, because Render paints
    // them into the nodes' own bitmaps.
    m_layout.SetGlyphImages(LoadBitmapFromResource(IDR_TREE_COLLAPSED_FILLED_PNG, "PNG"),
                            LoadBitmapFromResource(IDR_TREE_EXPANDED_FILLED_PNG, "PNG"),
                            LoadBitmapFromResource(IDR_TREE_COLLAPSED_OUTLINED_PNG, "PNG"),
                            LoadBitmapFromResource(IDR_TREE_EXPANDED_OUTLINED_PNG, "PNG"));
    std::vector<TreeNodeRecord> records;
    int nId = 1;
    for (const SampleNode& node : kSample)
        records.push_back({node.lpszText, nId++, 0, 1, node.nLevel, node.bPicture ? IDR_PUSHPIN_PNG : 0u});
    m_pRoot->AddChildren(records.data(), static_cast<int>(records.size()));
    // Opens nodes 27, 31 and 34, the ancestors of "Trinaest 4 3 3", so the preview shows all four
    // levels.
    RevealById(37);
    Rebuild();
    RenderAll();
}

void CMorvexTree::ApplyStyle()
{
    CopyTreeStyle();
    RenderAll();
    DropBackgroundCache();
}

// The caption is painted in the background layer, so only that cache is dropped.
void CMorvexTree::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
    DropBackgroundCache();
}

void CMorvexTree::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The fit comes first, because MoveBars below takes the offsets and bar rectangles from the
    // layout.
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    m_bars.MoveBars(*pRect, m_layout.m_fOffsetX, m_layout.m_fOffsetY, m_layout.m_rcHorizontalBar,
                    m_layout.m_rcVerticalBar, bRepaint);
    DropBackgroundCache();
}

// --- Drawing ------------------------------------------------------------------------------------

void CMorvexTree::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawCachedBackground(pGraphics, [this](Graphics& g) {
        const CTreeLayoutParams& L = m_layout;
        DrawFramedBackground(&g, L.m_rcBackground, true, L.m_fBorderWidth, L.m_fCornerRadius, L.m_background,
                             L.m_border);
        // The caption bar is inset on both sides: a content width of 300 with an inset of 4 leaves
        // 292.
        const RectF bar(L.m_rcContent.X + L.m_fInset, L.m_rcContent.Y + L.m_fInset,
                        L.m_rcContent.Width - 2.0f * L.m_fInset, L.m_fCaptionHeight);
        DrawFramedBackground(&g, bar, true, L.m_fCaptionBorderWidth, L.m_fCaptionCornerRadius, L.m_captionFill,
                             L.m_captionFrame);
        if (L.m_pCaptionFont != nullptr && !m_strCaption.IsEmpty()) {
            const SolidBrush text{Color(L.m_captionColor)};
            const SolidBrush shadow{Color(L.m_captionShadowColor)};
            DrawTextWithShadow(&g, m_strCaption, *L.m_pCaptionFont, bar, L.m_fCaptionShadowX, L.m_fCaptionShadowY,
                               L.m_pFormat.get(), &text, &shadow);
        }
        // The glass goes on last so that it lies over the caption text; it is painted even when
        // there is no text.
        DrawFramedBackground(&g, bar, false, 0.0f, L.m_fCaptionCornerRadius, L.m_captionGlass, L.m_captionGlass);
    });
}

void CMorvexTree::DrawContentLayer(Graphics* pGraphics)
{
    Region outer;
    pGraphics->GetClip(&outer);
    // Rows scrolled partly out of view are cut at the viewport, so they do not run over the
    // caption bar.
    pGraphics->IntersectClip(m_layout.m_rcViewport);
    // The size is given in pixels because GDI+ would otherwise scale a bitmap by its resolution.
    // Render leaves no bitmap for an empty box, hence the null test.
    const auto draw = [&](Bitmap* pBitmap, const RectF& at) {
        if (pBitmap != nullptr)
            pGraphics->DrawImage(pBitmap, at.X, at.Y, static_cast<REAL>(pBitmap->GetWidth()),
                                 static_cast<REAL>(pBitmap->GetHeight()));
    };
    for (const CMorvexTreeNode* pNode : m_rows) {
        // Selection wins over hover: a selected row under the pointer keeps its selected look.
        const int nLook = pNode->m_bSelected ? CMorvexTreeNode::kSelected
                          : pNode->m_bHot    ? CMorvexTreeNode::kHot
                                             : CMorvexTreeNode::kNormal;
        draw(pNode->GetLook(nLook), pNode->m_rcNode);
        if (pNode->HasPicture())
            draw(pNode->GetPictureLook(nLook), pNode->m_rcPicture);
        if (!pNode->GetChildren().empty())
            draw(pNode->GetGlyph(pNode->m_bExpanded != FALSE, pNode->m_bExpanderHot != FALSE), pNode->m_rcGlyph);
    }
    // The caller's clip comes back before the bars are drawn; the viewport's clip would cut them
    // off.
    pGraphics->SetClip(&outer, CombineModeReplace);
    CMorvexScrollbar* pHorizontal = m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr;
    CMorvexScrollbar* pVertical = m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr;
    CScrollbarPair::DrawBars(pGraphics, pHorizontal, pVertical, m_layout.m_rcCorner);
    // With one bar too the square stays painted as the bars' ground.
    if ((pHorizontal == nullptr) != (pVertical == nullptr) && GetVerticalBar() != nullptr)
        GetVerticalBar()->DrawBackground(pGraphics, m_layout.m_rcCorner);
}

// --- Input ----------------------------------------------------------------------------------------

void CMorvexTree::OnMouseMove(UINT, CPoint point)
{
    // From client to layout coordinates: with an offset of 10, a pointer at x 130 is tested at
    // 120.
    const float x = static_cast<float>(point.x) - m_layout.m_fOffsetX;
    const float y = static_cast<float>(point.y) - m_layout.m_fOffsetY;
    if (Contains(m_layout.m_rcViewport, x, y)) {
        for (CMorvexTreeNode* pNode : m_rows) {
            pNode->m_bHot = Contains(pNode->m_rcNode, x, y) || Contains(pNode->m_rcPicture, x, y);
            pNode->m_bPictureHot = Contains(pNode->m_rcPicture, x, y);
            if (!pNode->GetChildren().empty())
                pNode->m_bExpanderHot = Contains(pNode->m_rcGlyph, x, y);
        }
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
    Default();
}

void CMorvexTree::OnMouseLeave()
{
    for (CMorvexTreeNode* pNode : m_rows) {
        pNode->m_bHot = FALSE;
        pNode->m_bPictureHot = FALSE;
        pNode->m_bExpanderHot = FALSE;
    }
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    Default();
}

void CMorvexTree::OnLButtonUp(UINT nFlags, CPoint point)
{
    const float x = static_cast<float>(point.x) - m_layout.m_fOffsetX;
    const float y = static_cast<float>(point.y) - m_layout.m_fOffsetY;
    // The rows as they were when the click came: a toggle rebuilds them.
    const std::vector<CMorvexTreeNode*> rows = m_rows;
    for (CMorvexTreeNode* pNode : rows) {
        if (Contains(pNode->m_rcGlyph, x, y)) {
            pNode->m_bExpanded = !pNode->m_bExpanded;
            Rebuild();
            RenderAll();
            PostNotification(WM_TREE_NODE_TOGGLED, reinterpret_cast<WPARAM>(pNode));
        }
        if (Contains(pNode->m_rcNode, x, y) || Contains(pNode->m_rcPicture, x, y)) {
            // Only Ctrl without Shift toggles, and only with m_bMultiSelect. Ctrl and Shift
            // together give 12 under the mask, not MK_CONTROL's 8, so that click selects the one
            // node like a plain click.
            if ((nFlags & (MK_CONTROL | MK_SHIFT)) == MK_CONTROL && m_bMultiSelect) {
                pNode->m_bSelected = !pNode->m_bSelected;
            } else {
                for (CMorvexTreeNode* pOther : m_rows)
                    pOther->m_bSelected = FALSE;
                pNode->m_bSelected = TRUE;
            }
            // The list is renewed before the notification, so its receiver finds the new selection
            // in GetSelected.
            RebuildSelected();
            PostNotification(WM_TREE_NODE_SELECTED, reinterpret_cast<WPARAM>(pNode));
        }
    }
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    Default();
}

// Key messages that reach the window end here, without a call to Default; PreTranslateMessage has
// already posted the arrows to the bars.
void CMorvexTree::OnKeyDown(UINT, UINT, UINT)
{
}

void CMorvexTree::OnKeyUp(UINT, UINT, UINT)
{
}

// Scrolling opens and closes nothing, so the rows are not collected again and their bitmaps stay
// valid. Placing first removes the old offsets.
LRESULT CMorvexTree::OnScrollChanged(WPARAM, LPARAM)
{
    PlaceAll();
    m_layout.Arrange();
    ApplyScrollOffsets();
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    return 0;
}

BOOL CMorvexTree::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    // A bar that is not shown counts as null here, so it gets no keys and no relayed messages.
    CMorvexScrollbar* pHorizontal = m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr;
    CMorvexScrollbar* pVertical = m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr;
    // The arrows each to the bar of their direction; key releases, the
    // wheel and the pointer as the bars are relayed to.
    if (pMsg->message == WM_KEYDOWN) {
        // The bar gets a copy of the key; the message itself still goes on to the base class
        // below.
        if ((pMsg->wParam == VK_LEFT || pMsg->wParam == VK_RIGHT) && pHorizontal != nullptr)
            pHorizontal->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        else if ((pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) && pVertical != nullptr)
            pVertical->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    } else if (CScrollbarPair::RelayToBars(*pMsg, pHorizontal, m_layout.m_rcHorizontalClient, pVertical,
                                           m_layout.m_rcVerticalClient)) {
        // The bar has taken the message, so it is not dispatched to this window and no row reacts
        // to it.
        return TRUE;
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}
