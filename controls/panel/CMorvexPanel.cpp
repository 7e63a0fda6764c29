/*
 * Draws a framed panel and places the child items of its dashboard item. A style goes through
 * TakeStyle into m_layout, which turns it into scaled geometry; MoveToRect fits that geometry to a
 * rectangle and gives the area inside the insets to the layout object. Draw paints the frame from
 * a cached bitmap and then lets the children draw the same layers, with the overlays in a second
 * round. Whatever changes the look or the size has to drop that cache, as the next background
 * paint rebuilds it only when there is none.
 */
#include "controls/panel/CMorvexPanel.h"

#include "config/controls/ControlStyleClasses.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <utility>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexPanel, CMorvexPresentationControl)

namespace {

// Draw splits the requested layers with these two masks: the control layers go first, so the
// overlays end up on top of them.
constexpr UINT kControlLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT | CTRL_LAYER_FOREGROUND;
constexpr UINT kOverlayLayers = CTRL_LAYER_ITEM_NUMBER | CTRL_LAYER_ITEM_FRAME | CTRL_LAYER_SELECTION;


}  // namespace

CMorvexPanel::CMorvexPanel() : CMorvexPresentationControl(kControlText)
{
    // Set in the body because m_layout is not yet constructed while the base constructor runs. The
    // base works on the panel's geometry through this pointer.
    m_pParams = &m_layout;
    m_bFocusable = FALSE;
}

CMorvexPanel::~CMorvexPanel()
{
    // The window goes while the layout it may still reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration ---------------------------------------------------------------

void CMorvexPanel::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                       LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base goes first: TakeStyle reads the m_pStyle it leaves behind. LoadStyle only stores
    // unscaled values, so Recalculate has to follow before the insets and the frame fit the new
    // style.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    m_layout.Recalculate();
    EnableSampleContent(bSample);
}

void CMorvexPanel::TakeStyle()
{
    // A style of another kind casts to null and counts as no style: the design size becomes 0 by 0
    // and the layout keeps its earlier frame values.
    m_pPanelStyle = dynamic_cast<CMOMVX_ControlStylePanel*>(m_pStyle);
    const int nWidth = m_pPanelStyle != nullptr ? m_pPanelStyle->GetDesignWidth() : 0;
    const int nHeight = m_pPanelStyle != nullptr ? m_pPanelStyle->GetDesignHeight() : 0;
    // The layout takes ownership of the new Graphics. Without a window there is nothing to measure
    // on, and null is passed.
    m_layout.LoadStyle(m_pPanelStyle, nWidth, nHeight, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
}

void CMorvexPanel::ApplyStyle()
{
    TakeStyle();
    // Loading the style puts the panel at its design size; a panel that
    // was placed stays where it was.
    m_layout.Refit();
    // The cached bitmap still shows the old style's frame.
    DropBackgroundCache();
}

void CMorvexPanel::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    // This pointer and the one in m_layout refer to the base's style without owning it, so both
    // are cleared, not deleted.
    m_pPanelStyle = nullptr;
    m_layout.ForgetStyle();
    // Owned, so deleted here rather than forgotten.
    m_pLayout.reset();
    // Emptied after the layout is gone, because MoveToRect gave the layout the address of this
    // list.
    m_layoutItems.RemoveAll();
    m_pPicture.reset();
    DropBackgroundCache();
}

void CMorvexPanel::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
}

void CMorvexPanel::SetPicture(Bitmap* pBitmap, int, int)
{
    // Resetting to the pointer already held would delete the picture and keep a dangling pointer.
    // Null removes the picture.
    if (pBitmap != m_pPicture.get())
        m_pPicture.reset(pBitmap);
    // The picture is painted into the cached background, so a new one shows only after a rebuild.
    DropBackgroundCache();
}

void CMorvexPanel::SetLayout(CMOMVX_Layout* pLayout)
{
    // As with the picture, handing in the current layout again must not delete it. The new layout
    // gets its items and area at the next MoveToRect.
    if (pLayout != m_pLayout.get())
        m_pLayout.reset(pLayout);
}

// --- Placing ---------------------------------------------------------------------------

void CMorvexPanel::CollectLayoutItems()
{
    // Cleared before the null check, so an unbound panel gives its layout an empty list instead of
    // stale children.
    m_layoutItems.RemoveAll();
    if (m_pItem == nullptr)
        return;
    for (int i = 0; i < m_pItem->GetChildCount(); ++i) {
        if (auto* pChild = dynamic_cast<CMOMVX_DashboardItem*>(m_pItem->ChildAt(i)))
            m_layoutItems.Add(pChild);
    }
}

BOOL CMorvexPanel::InHuggingDashboard() const
{
    if (m_pItem == nullptr)
        return FALSE;
    // The search is limited to the dashboard's runtime class, on which the static_cast relies; a
    // null result stays null.
    const auto* pDashboard =
        static_cast<const CMOMVX_Dashboard*>(m_pItem->FindAncestorByClass(RUNTIME_CLASS(CMOMVX_Dashboard)));
    return pDashboard != nullptr && pDashboard->GetTypeCode() == kHuggingDashboardKind;
}

void CMorvexPanel::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The hug of the previous move must not outlive it: Recalculate would go on using the old
    // m_rcHug as the background. It is set again below if it still applies.
    m_layout.m_bHugsContent = FALSE;
    // Fitted before the base moves the window and before the insets are read, since these depend
    // on the new scale.
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);

    if (m_pLayout) {
        // Insets larger than half the panel cross the edges: swapped back,
        // the layout still gets a well-formed area.
        RECT area{pRect->left + m_layout.m_nInsetX, pRect->top + m_layout.m_nInsetY,
                  pRect->right - m_layout.m_nInsetX, pRect->bottom - m_layout.m_nInsetY};
        // With insets of 8, a panel from 10 to 210 gives an area from 18 to 202. One from 0 to 10
        // gives left 8 and right 2, swapped to 2 and 8.
        if (area.left > area.right)
            std::swap(area.left, area.right);
        if (area.top > area.bottom)
            std::swap(area.top, area.bottom);
        m_rcContent = area;
        // Collected anew on each move, so children added to or removed from the item since the
        // last one are taken into account.
        CollectLayoutItems();
        m_pLayout->SetItems(&m_layoutItems);
        m_pLayout->SetRect(area);
        if (auto* pProportional = dynamic_cast<CMOMVX_LayoutXYProportional*>(m_pLayout.get())) {
            if (m_pItem != nullptr) {
                // The proportional layout needs the design size before Arrange, as it scales the
                // children from it.
                const CRect& design = m_pItem->GetDesignRect();
                pProportional->SetDesignSize(design.Width(), design.Height());
            }
            pProportional->Arrange();
            if (InHuggingDashboard()) {
                int content[4] = {0, 0, 0, 0};
                pProportional->GetOffset(content);
                // The frame is the content plus an inset on both sides: content 180 wide with an
                // inset of 8 gives a frame 196 wide.
                m_layout.m_rcHug = RectF(static_cast<REAL>(content[0]), static_cast<REAL>(content[1]),
                                         static_cast<REAL>(content[2] + 2 * m_layout.m_nInsetX),
                                         static_cast<REAL>(content[3] + 2 * m_layout.m_nInsetY));
                m_layout.m_bHugsContent = TRUE;
                // The background and inner rectangles are derived in Recalculate, so the hug takes
                // effect only through this second pass.
                m_layout.Recalculate();
            }
        } else {
            m_pLayout->Arrange();
        }
    }
    DropBackgroundCache();
}

// --- Input --------------------------------------------------------------------------------

BOOL CMorvexPanel::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->message == WM_MOUSELEAVE && m_pItem != nullptr) {
        for (int i = 0; i < m_pItem->GetChildCount(); ++i) {
            const auto* pChild = dynamic_cast<const CMOMVX_DashboardItem*>(m_pItem->ChildAt(i));
            if (pChild == nullptr)
                continue;
            // GetControl may return null or an object that is no window; the cast turns both into
            // null. The message is posted, so the child handles it later and not inside this call.
            if (auto* pWnd = dynamic_cast<CWnd*>(pChild->GetControl()); pWnd != nullptr && pWnd->GetSafeHwnd())
                pWnd->PostMessage(WM_MOUSELEAVE, 0, 0);
            if (auto* pWnd = dynamic_cast<CWnd*>(pChild->GetSplitter()); pWnd != nullptr && pWnd->GetSafeHwnd())
                pWnd->PostMessage(WM_MOUSELEAVE, 0, 0);
        }
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

// --- Drawing -------------------------------------------------------------------------------

void CMorvexPanel::DrawChildren(Graphics* pGraphics, UINT nLayers) const
{
    if (m_pItem == nullptr || nLayers == 0)
        return;
    for (int i = 0; i < m_pItem->GetChildCount(); ++i) {
        auto* pChild = dynamic_cast<CMOMVX_DashboardItem*>(m_pItem->ChildAt(i));
        if (pChild != nullptr && pChild->GetVisible())
            pChild->DrawControl(pGraphics, static_cast<int>(nLayers), 0);
    }
}

int CMorvexPanel::Draw(Graphics* pGraphics, BOOL, UINT nLayers)
{
    if (pGraphics == nullptr)
        return InvalidParameter;
    // The caller's transform and clip are kept in this panel's own layout, so a nested panel
    // drawing itself in between does not overwrite them. The clip is read after the reset, in
    // untransformed coordinates.
    pGraphics->GetTransform(m_layout.m_pSavedTransform.get());
    pGraphics->ResetTransform();
    pGraphics->GetClip(m_layout.m_pSavedClip.get());
    const RectF placed(static_cast<REAL>(m_layout.m_nDrawLeft), static_cast<REAL>(m_layout.m_nDrawTop),
                       static_cast<REAL>(m_layout.m_nDrawWidth), static_cast<REAL>(m_layout.m_nDrawHeight));
    // Intersecting keeps a nested panel inside the clip its parent has set. From the translation
    // on, the panel's top left corner is the origin.
    pGraphics->SetClip(placed, CombineModeIntersect);
    pGraphics->TranslateTransform(placed.X, placed.Y, MatrixOrderPrepend);

    const BOOL bBound = m_pItem != nullptr;
    const BOOL bVisible = bBound && m_pItem->GetVisible();
    // The children draw the same control layers; the frame belongs to the
    // background alone.
    const UINT nControlLayers = nLayers & kControlLayers;
    if (nControlLayers & CTRL_LAYER_BACKGROUND) {
        // An unbound panel has no item to hide it and paints its frame. The children are asked in
        // either case, each going by its own visibility.
        if (!bBound || bVisible)
            DrawBackgroundLayer(pGraphics);
        DrawChildren(pGraphics, nControlLayers);
    } else if (nControlLayers != 0) {
        DrawChildren(pGraphics, nControlLayers);
    }

    const UINT nOverlays = nLayers & kOverlayLayers;
    if (bBound && nOverlays != 0) {
        const RectF frame(0.0f, 0.0f, placed.Width, placed.Height);
        if ((nOverlays & CTRL_LAYER_ITEM_NUMBER) && bVisible)
            DrawItemNumber(pGraphics, m_pItem->GetSequenceNumber());
        if ((nOverlays & CTRL_LAYER_ITEM_FRAME) && m_bHighlight && bVisible)
            DrawRedFrame(pGraphics, frame);
        // Either layer brings up the selection frame, so a pass for item frames alone shows the
        // selection too.
        if ((nOverlays & (CTRL_LAYER_ITEM_FRAME | CTRL_LAYER_SELECTION)) && m_bSelected && bVisible)
            DrawSelectionFrame(pGraphics, frame, false);
        // Item numbers of children only show inside a visible panel.
        const UINT nChildOverlays = bVisible ? nOverlays : nOverlays & ~UINT{CTRL_LAYER_ITEM_NUMBER};
        DrawChildren(pGraphics, nChildOverlays);
    }

    // Read before the restoring calls, so that the result tells of the drawing. The transform is
    // reset before the clip is put back because the clip was saved under the identity transform.
    const Status status = pGraphics->GetLastStatus();
    pGraphics->ResetTransform();
    pGraphics->SetClip(m_layout.m_pSavedClip.get(), CombineModeReplace);
    pGraphics->SetTransform(m_layout.m_pSavedTransform.get());
    return status;
}

void CMorvexPanel::BuildBackgroundCache()
{
    const int w = m_layout.m_nDrawWidth;
    const int h = m_layout.m_nDrawHeight;
    auto pBitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    // On failure no cache is set, and the next background paint tries again.
    if (pBitmap->GetLastStatus() != Ok)
        return;
    {
        // The inner block ends the Graphics before the bitmap it draws on is handed over.
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        DrawFramedBackground(&g, m_layout.m_rcBackground, true, m_layout.m_fBorderWidth, m_layout.m_fCornerRadius,
                             m_layout.m_backgroundGradient, m_layout.m_borderGradient);
        // Stretched, not cropped, and inside the frame's clip.
        if (m_pPicture)
            g.DrawImage(m_pPicture.get(), RectF(0.0f, 0.0f, static_cast<REAL>(w), static_cast<REAL>(h)), 0.0f, 0.0f,
                        static_cast<REAL>(m_pPicture->GetWidth()), static_cast<REAL>(m_pPicture->GetHeight()),
                        UnitPixel);
    }
    // The cache takes over the bitmap, hence release.
    SetBackgroundCache(pBitmap.release());
}

void CMorvexPanel::DrawBackgroundLayer(Graphics* pGraphics)
{
    if (m_layout.m_nDrawWidth <= 0 || m_layout.m_nDrawHeight <= 0)
        return;
    // Built only on demand, after the size check above has ruled out an empty bitmap.
    if (GetBackgroundCache() == nullptr)
        BuildBackgroundCache();
    DrawBackgroundCache(pGraphics);
}

// Reports what an earlier paint left and never builds the cache itself, so before the first paint
// the answer is an empty rectangle.
Rect CMorvexPanel::GetGroundCover(UINT)
{
    // As Draw lays the ground: only for a visible item, and only inside the
    // drawn rectangle it always clips to (a cache of an earlier size may
    // reach past it).
    if (m_pItem != nullptr && !m_pItem->GetVisible())
        return Rect();
    if (m_layout.m_nDrawWidth <= 0 || m_layout.m_nDrawHeight <= 0 || GetBackgroundCache() == nullptr)
        return Rect();
    Rect cover = GetBackgroundOpacity();
    cover.Intersect(Rect(0, 0, m_layout.m_nDrawWidth, m_layout.m_nDrawHeight));
    return cover;
}
