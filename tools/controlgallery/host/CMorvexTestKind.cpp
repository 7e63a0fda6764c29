/*
 * Reads a few named style values into a layout, scales them to the fitted size and draws three
 * layers from the result. The layout is a member that the base reaches through a pointer, and
 * Recalculate refills its derived fields from the design values. The framed panel is drawn once
 * into a bitmap and reused until the size or style changes, while text and mark are drawn afresh
 * on each call.
 */
#include "tools/controlgallery/host/CMorvexTestKind.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMCS_TestKind, CMCSettings)
IMPLEMENT_DYNCREATE(CMorvexTestKind, CMorvexControl)

namespace {

// The mark's radius at design size, in pixels.
constexpr float kDesignMarkRadius = 10.0f;

// The kind is checked as well as the name, so a value stored under the right name but as another
// kind counts as absent and the typed getters are not called on it.
int FindValue(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind)
{
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    if (nIndex < 0 || style.GetRecordDef().GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return -1;
    return nIndex;
}

}  // namespace

// --- CTestKindLayoutParams ---------------------------------------------------

void CTestKindLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle)
{
    if (pStyle == nullptr)
        return;
    // The design size and scale start afresh here, so a caller has to fit the layout to its
    // rectangle again afterwards.
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    m_fScale = 1.0f;

    if (const int i = FindValue(*pStyle, "ScaleWithSize", StyleValueKind::Int); i >= 0)
        m_bScaleWithSize = pStyle->GetInt(i) != 0;
    if (const int i = FindValue(*pStyle, "BorderWidth", StyleValueKind::Float); i >= 0)
        m_fDesignBorder = std::max(0.0f, pStyle->GetFloat(i));
    if (const int i = FindValue(*pStyle, "CornerRadius", StyleValueKind::Float); i >= 0)
        m_fDesignRadius = std::max(0.0f, pStyle->GetFloat(i));
    if (const int i = FindValue(*pStyle, "MarginX", StyleValueKind::Float); i >= 0)
        m_fDesignMarginX = std::max(0.0f, pStyle->GetFloat(i));
    if (const int i = FindValue(*pStyle, "MarginY", StyleValueKind::Float); i >= 0)
        m_fDesignMarginY = std::max(0.0f, pStyle->GetFloat(i));
    if (const int i = FindValue(*pStyle, "TextFont", StyleValueKind::Font); i >= 0) {
        // A font height may be negative (character height) or positive (cell height); the sign is
        // dropped, so -14 and 14 both give 14 pixels. Zero means a default height in Windows, and
        // the size held so far stays.
        const LONG height = pStyle->GetFont(i).lfHeight;
        if (height != 0)
            m_fDesignFontSize = static_cast<float>(std::abs(height));
    }
    if (const int i = FindValue(*pStyle, "TextColor", StyleValueKind::Int); i >= 0)
        m_textColor = static_cast<ARGB>(pStyle->GetInt(i));
}

void CTestKindLayoutParams::Recalculate()
{
    ++m_nRecalculations;
    // The scale stays 1 when the style does not scale. When stretched, the tighter side decides: a
    // design of 200 by 100 drawn at 300 by 120 gives min(1.5, 1.2) = 1.2, so that borders and text
    // are not distorted.
    float s = 1.0f;
    if (m_bScaleWithSize) {
        if (m_bKeepAspect)
            s = m_fScale;
        else if (m_fDesignWidth > 0.0f && m_fDesignHeight > 0.0f)
            s = std::min(m_fDrawWidth / m_fDesignWidth, m_fDrawHeight / m_fDesignHeight);
    }
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(s > 0.0f))
        s = 0.0f;
    m_fSizeScale = s;
    // A border the style asks for never gets thinner than one pixel, but a design width of 0 stays
    // no border. Font and mark have lower limits too, so they remain drawable at scale 0.
    m_fBorder = m_fDesignBorder > 0.0f ? std::max(1.0f, m_fDesignBorder * s) : 0.0f;
    m_fRadius = m_fDesignRadius * s;
    m_fFontSize = std::max(1.0f, m_fDesignFontSize * s);
    m_fMarkRadius = std::max(2.0f, kDesignMarkRadius * s);
    // With a border of 1, margins of 4 and a scale of 2, the inset is 2 + 8 = 10, and a width of
    // 200 leaves 180 for the text. A control smaller than its insets gets an empty box, which
    // DrawContentLayer skips.
    const float insetX = m_fBorder + m_fDesignMarginX * s;
    const float insetY = m_fBorder + m_fDesignMarginY * s;
    m_rcText = RectF(insetX, insetY, std::max(0.0f, m_fDrawWidth - 2.0f * insetX),
                     std::max(0.0f, m_fDrawHeight - 2.0f * insetY));
}

// --- CMorvexTestKind -----------------------------------------------------------

CMorvexTestKind::CMorvexTestKind() : CMorvexControl("Test kind")
{
    m_pParams = &m_layout;
}

CMorvexTestKind::~CMorvexTestKind()
{
    // The base deletes the caches and destroys the window; the layout it
    // points at goes with this object.
}

void CMorvexTestKind::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // The base has set m_pStyle by now. The style goes into the layout first, then the fit to the
    // window rectangle, so that the scaled values come from the new design size.
    m_layout.AttachStyle(m_pStyle);
    m_layout.FitToRect(&m_layout.m_rcWindow);
    SetBackgroundCache(nullptr);
    EnableSampleContent(bSample);
}

void CMorvexTestKind::ApplyStyle()
{
    // The aspect setting belongs to the control's placement, not its style, so it is carried
    // across the new AttachStyle.
    const BOOL bKeepAspect = m_layout.m_bKeepAspect;
    m_layout.AttachStyle(m_pStyle);
    m_layout.m_bKeepAspect = bKeepAspect;
    m_layout.FitToRect(&m_layout.m_rcWindow);
    DropBackgroundCache();
}

void CMorvexTestKind::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The layout is fitted before the base moves the window, so that a repaint caused by the move
    // finds the new measures. A move without a change of size keeps the cached bitmap.
    m_layout.FitToRect(pRect);
    const Bitmap* pCache = GetBackgroundCache();
    if (pCache != nullptr && (static_cast<int>(pCache->GetWidth()) != m_layout.m_nDrawWidth ||
                              static_cast<int>(pCache->GetHeight()) != m_layout.m_nDrawHeight))
        DropBackgroundCache();
    CMorvexControl::MoveToRect(pRect, bRepaint);
}

void CMorvexTestKind::FillSampleContent()
{
    m_strText = kSampleText;
}

void CMorvexTestKind::SetText(const CString& text)
{
    m_strText = text;
}

CString CMorvexTestKind::GetShownText() const
{
    // Text that was set, or the sample text, wins over the caption; setting an empty text brings
    // the caption back.
    return m_strText.IsEmpty() ? m_strCaption : m_strText;
}

void CMorvexTestKind::BuildBackgroundCache()
{
    const int w = m_layout.m_nDrawWidth;
    const int h = m_layout.m_nDrawHeight;
    auto pBitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    {
        // The inner block ends the Graphics before the bitmap is handed over, as GDI+ does not
        // allow a bitmap to be used while another Graphics is still drawing on it.
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        const RectF outer(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        // A gradient the style lacks stays as default constructed, and the frame is drawn all the
        // same.
        CColorGradient interior;
        CColorGradient frame;
        if (m_pStyle != nullptr) {
            if (const int i = FindValue(*m_pStyle, "BackgroundGradient", StyleValueKind::Gradient); i >= 0)
                interior = m_pStyle->GetGradient(i);
            if (const int i = FindValue(*m_pStyle, "BorderGradient", StyleValueKind::Gradient); i >= 0)
                frame = m_pStyle->GetGradient(i);
        }
        DrawFramedBackground(&g, outer, false, m_layout.m_fBorder, m_layout.m_fRadius, interior, frame);
    }
    // Ownership passes to the base here, which deletes the cache.
    SetBackgroundCache(pBitmap.release());
    ++m_nBackgroundBuilds;
}

void CMorvexTestKind::DrawBackgroundLayer(Graphics* pGraphics)
{
    // An empty size has to stop here, because a bitmap without width or height cannot be created.
    if (m_layout.m_nDrawWidth <= 0 || m_layout.m_nDrawHeight <= 0)
        return;
    if (GetBackgroundCache() == nullptr)
        BuildBackgroundCache();
    Bitmap* pCache = GetBackgroundCache();
    pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

void CMorvexTestKind::DrawContentLayer(Graphics* pGraphics)
{
    const RectF& box = m_layout.m_rcText;
    if (box.Width <= 0.0f || box.Height <= 0.0f)
        return;
    // The host's own rendering settings stay as they were.
    const GraphicsState state = pGraphics->Save();
    pGraphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
    FontFamily family("Tahoma");
    Font font(&family, m_layout.m_fFontSize, FontStyleBold, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    SolidBrush text{Color(m_layout.m_textColor)};
    const CString shown = GetShownText();
    pGraphics->DrawString(shown.GetString(), -1, &font, box, &format, &text);
    if (m_bSample) {
        // A design preview also shows a value bar under the text.
        const float s = m_layout.m_fSizeScale;
        const float barHeight = std::max(2.0f, 6.0f * s);
        const RectF track(box.X, box.Y + box.Height - barHeight, box.Width, barHeight);
        SolidBrush trackBrush{Color(0xFFD6E4F5)};
        // The value part covers a fixed 0.625 of the track: 100 pixels of a track 160 wide.
        SolidBrush valueBrush{Color(kSampleBarColor)};
        pGraphics->FillRectangle(&trackBrush, track);
        pGraphics->FillRectangle(&valueBrush, RectF(track.X, track.Y, track.Width * 0.625f, track.Height));
    }
    pGraphics->Restore(state);
}

void CMorvexTestKind::DrawForegroundLayer(Graphics* pGraphics)
{
    if (m_layout.m_nDrawWidth <= 0 || m_layout.m_nDrawHeight <= 0)
        return;
    // Centred on the top-right corner: three quarters lie outside the
    // drawn rectangle, seen only when the host draws this layer unclipped.
    const float r = m_layout.m_fMarkRadius;
    const float cx = static_cast<float>(m_layout.m_nDrawWidth);
    const GraphicsState state = pGraphics->Save();
    pGraphics->SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush mark{Color(kMarkColor)};
    // The box starts one radius left of the right edge and one above the top: at width 200 and
    // radius 10 it spans x 190 to 210 and y -10 to 10.
    pGraphics->FillEllipse(&mark, cx - r, -r, 2.0f * r, 2.0f * r);
    pGraphics->Restore(state);
}
