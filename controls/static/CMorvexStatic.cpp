/*
 * Joins a layout (m_layout) and a list of texts (m_items) that point at each other: the list
 * measures with the layout's font and paddings, and the layout places what was measured. A new
 * style, rectangle, theme or picture runs the same path: the layout is recalculated, Relayout
 * measures and places the texts, and the background cache is dropped. Painting then has two steps,
 * the cached panel and the text over it. RenderBackground also produces the text clip, so the text
 * depends on the panel having been rendered first.
 */
#include "controls/static/CMorvexStatic.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMCSettings.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/gui/DrawingHelpers.h"

#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexStatic, CMorvexPresentationControl)

// No input of its own: the owner draws it and its providers feed it.
BEGIN_MESSAGE_MAP(CMorvexStatic, CMorvexPresentationControl)
END_MESSAGE_MAP()

CMorvexStatic::CMorvexStatic()
    : CMorvexPresentationControl("")
    , m_layout(this, &m_items)
{
    // The layout is both this control's own member and the params object the base class works
    // through, so both see the same geometry.
    m_pParams = &m_layout;
    m_items.SetLayout(&m_layout);
}

CMorvexStatic::~CMorvexStatic()
{
    // The layout keeps a plain pointer to the picture, and m_pImage, declared after it, is
    // destroyed first. Clearing the pointer here keeps the layout from holding a freed bitmap.
    m_layout.SetPicture(nullptr);
}

// The layout asks for this id when it fits and when it shrinks the text. Without settings it is 0.
int CMorvexStatic::GetThemeId() const
{
    return m_pSettings != nullptr ? m_pSettings->m_nThemeId : 0;
}

const CRuntimeClass* CMorvexStatic::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Static, nThemeId);
}

BOOL CMorvexStatic::SetThemeId(int nThemeId, BOOL bUpdate)
{
    const int nOld = GetThemeId();
    const BOOL bResult = CMorvexPresentationControl::SetThemeId(nThemeId, bUpdate);
    // The name theme fits and shrinks its own way.
    if (nOld != GetThemeId()) {
        // FitToRect and LayoutText both branch on the theme, so the fit has to be redone before
        // the texts are measured. The cached panel and its text clip belong to the old fit.
        m_layout.Refit();
        Relayout();
        DropBackgroundCache();
    }
    return bResult;
}

// --- Style and layout ---------------------------------------------------------------

Graphics* CMorvexStatic::MakeMeasure()
{
    if (GetSafeHwnd() != nullptr)
        return new Graphics(m_hWnd);
    // The bitmap is a member because the Graphics made on it is used after this call returns.
    if (!m_pMeasureSurface)
        m_pMeasureSurface = std::make_unique<Bitmap>(1, 1, PixelFormat32bppPARGB);
    return new Graphics(m_pMeasureSurface.get());
}

// Leaves the texts with their old measures although the font may be new, so a caller has to run
// Relayout afterwards.
void CMorvexStatic::TakeStyle()
{
    m_pStaticStyle = m_pStyle;
    m_layout.ApplyStyle(m_pStyle, MakeMeasure());
    // A control that has its place keeps it: the style gives only the
    // design size.
    m_layout.Refit();
}

void CMorvexStatic::Relayout()
{
    // LayoutText reads the block size that Measure computes, so the order matters.
    m_items.Measure();
    m_layout.LayoutText();
}

void CMorvexStatic::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                        LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    Relayout();
    // Until a provider sets its text, the configured caption shows.
    if (m_items.GetCount() == 0 && !m_strCaption.IsEmpty())
        AddItem(m_strCaption);
    DropBackgroundCache();
    EnableSampleContent(bSample);
}

void CMorvexStatic::ApplyStyle()
{
    TakeStyle();
    Relayout();
    DropBackgroundCache();
}

void CMorvexStatic::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The scale follows the rectangle and the font may follow the scale, so the texts are measured
    // again before they are placed.
    m_layout.FitToRect(pRect);
    Relayout();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexStatic::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    m_pStaticStyle = nullptr;
    // The layout lets go of the picture before the bitmap is freed. Refit below then recalculates
    // the geometry without it.
    m_layout.SetPicture(nullptr);
    m_pImage.reset();
    m_layout.Refit();
    Relayout();
    DropBackgroundCache();
}

void CMorvexStatic::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetText(kSampleText);
    SetThemeId(STATIC_THEME_NAME, FALSE);
}

// --- Text, picture and overlay ------------------------------------------------------------

void CMorvexStatic::SetText(const CString& text)
{
    // Providers set their text on every refresh: the same text lays out
    // nothing again.
    if (m_items.GetCount() == 1 && m_items.GetItem(0).m_strText == text)
        return;
    // Several items are replaced even when their joined text is equal: "A" and "B" become one item
    // when "A\nB" is set.
    m_items.RemoveAll();
    AddItem(text);
}

void CMorvexStatic::AddItem(const CString& text)
{
    // Add measures the item and lays the text out. The background cache stays, because nothing in
    // the panel depends on the text.
    m_items.Add(std::make_unique<CStaticItem>(text));
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

CString CMorvexStatic::GetText() const
{
    CString text;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        if (i > 0)
            text += "\n";
        text += m_items.GetItem(i).m_strText;
    }
    return text;
}

void CMorvexStatic::SetImage(Bitmap* pBitmap)
{
    // Resetting the smart pointer to the bitmap it already owns would delete that bitmap, so the
    // same pointer has to stop here.
    if (pBitmap == m_pImage.get())
        return;
    m_layout.SetPicture(nullptr);
    m_pImage.reset(pBitmap);
    m_layout.SetPicture(pBitmap);
    // Places the new picture in the frame, or empties its rectangle when the picture was removed.
    m_layout.Recalculate();
    Relayout();
    DropBackgroundCache();
}

void CMorvexStatic::SetPicture(Bitmap* pBitmap, int, int)
{
    SetImage(pBitmap);
}

void CMorvexStatic::SetOverlay(int nOverride, ARGB color)
{
    if (nOverride == m_layout.m_nOverlayOverride && color == m_layout.m_overlayColor)
        return;
    m_layout.SetOverlayOverride(nOverride, color);
    // The overlay is part of the panel: a new one is rendered with it.
    DropBackgroundCache();
}

CSize CMorvexStatic::GetPreferredSize() const
{
    const CStaticLayoutParams& l = m_layout;
    const float fWidth =
        2.0f * (l.m_fMarginX + l.m_fBorderWidth + l.m_fItemPaddingX) + m_items.GetBlockWidth();
    const float fHeight =
        2.0f * (l.m_fMarginY + l.m_fBorderWidth + l.m_fItemPaddingY) + m_items.GetBlockHeight();
    // Rounded up so that a fraction of a pixel does not cost the text room: 100.2 gives 101.
    return CSize(static_cast<int>(std::ceil(fWidth)), static_cast<int>(std::ceil(fHeight)));
}

// --- Drawing ------------------------------------------------------------------------------------

void CMorvexStatic::RenderBackground()
{
    CStaticLayoutParams& l = m_layout;
    const int nWidth = static_cast<int>(l.m_rcFrame.Width);
    const int nHeight = static_cast<int>(l.m_rcFrame.Height);
    if (nWidth <= 0 || nHeight <= 0) {
        // Nothing to show the text in.
        l.m_pTextClip->MakeEmpty();
        return;
    }
    auto pCache = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    // A failed bitmap leaves no cache behind, so the next paint tries again. The empty clip keeps
    // the text from being drawn without its panel.
    if (pCache->GetLastStatus() != Ok) {
        l.m_pTextClip->MakeEmpty();
        return;
    }
    {
        // The inner block ends the Graphics before the bitmap is handed over as the cache.
        Graphics g(pCache.get());
        SetHighQualityRendering(&g);
        DrawFramedBackground(&g, l.m_rcFrame, true, l.m_fBorderWidth, l.m_fCornerRadius, l.m_backgroundGradient,
                             l.GetStyleValues().border);
        // The interior the panel leaves clipped is where the text may go.
        g.GetClip(l.m_pTextClip.get());
        const RectF& box = l.m_rcTextBox;
        // Picture and overlay are drawn under the clip the panel left, so they stay inside it. The
        // overlay comes last and tints the picture too.
        if (l.HasPictureToDraw() && box.Width > 0.0f && box.Height > 0.0f) {
            Bitmap* pPicture = l.GetPicture();
            g.DrawImage(pPicture, l.m_rcPicture, 0.0f, 0.0f, static_cast<REAL>(pPicture->GetWidth()),
                        static_cast<REAL>(pPicture->GetHeight()), UnitPixel);
        }
        if (l.m_bOverlayShown)
            FillRectGradientClipped(&g, l.m_rcOverlay, nullptr, l.m_overlayGradient);
    }
    // Ownership of the bitmap passes to the base class with release.
    SetBackgroundCache(pCache.release());
}

void CMorvexStatic::DrawBackgroundLayer(Graphics* pGraphics)
{
    if (pGraphics == nullptr)
        return;
    if (GetBackgroundCache() == nullptr)
        RenderBackground();
    // The cache is still null when the frame has no area or the bitmap failed; nothing is drawn
    // then.
    if (Bitmap* pCache = GetBackgroundCache()) {
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()),
                             static_cast<INT>(pCache->GetHeight()));
    }
}

void CMorvexStatic::DrawContentLayer(Graphics* pGraphics)
{
    if (pGraphics == nullptr)
        return;
    // The text clip comes with the panel: made here when the background
    // was not drawn first.
    if (GetBackgroundCache() == nullptr)
        RenderBackground();
    const CStaticLayoutParams& l = m_layout;
    if (l.m_pFont == nullptr || l.m_pTextClip->IsEmpty())
        return;
    Region saved;
    pGraphics->GetClip(&saved);
    // Intersecting keeps whatever clip the caller had set, and the saved region is put back after
    // the loop so that later drawing is not cut to this text.
    pGraphics->SetClip(l.m_pTextClip.get(), CombineModeIntersect);
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const CStaticItem& item = m_items.GetItem(i);
        if (item.m_strText.IsEmpty())
            continue;
        DrawTextWithShadow(pGraphics, item.m_strText, *l.m_pFont, item.m_rect, l.m_fShadowOffsetX,
                           l.m_fShadowOffsetY, l.m_pFormat.get(), l.m_pTextBrush.get(), l.m_pShadowBrush.get());
    }
    pGraphics->SetClip(&saved, CombineModeReplace);
}
