/*
 * Draws a position within a range as a filled trough with a caption and a percentage box. The
 * style and the caption go into the layout object, which places the rectangles, while range and
 * position are kept here and become a fraction only when needed. The background layer holds just
 * the framed panel, so its cache is dropped when the style or the size changes, not when the text
 * or the position does.
 */
#include "controls/progress/CMorvexProgressBar.h"

#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/Timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexProgressBar, CMorvexPresentationControl)

namespace {

// Fixed frame of the trough and the percentage box.
constexpr float kTroughFrame = 2.0f;
constexpr float kTroughRadius = 2.0f;
// The stripes move one pixel per this many milliseconds.
constexpr ULONGLONG kStripeStepMs = 80;

}  // namespace

// The layout keeps a pointer to the caption string, not a copy of the text, so a change of
// m_strCaption reaches it at the next Recalculate.
CMorvexProgressBar::CMorvexProgressBar() : CMorvexPresentationControl(kControlText), m_layout(&m_strCaption)
{
    m_pParams = &m_layout;
}

CMorvexProgressBar::~CMorvexProgressBar() = default;

// --- Configuration ---------------------------------------------------------------

void CMorvexProgressBar::TakeStyle()
{
    // Only a control with a window can supply a Graphics to measure with. It is handed over:
    // nothing here keeps or deletes it.
    m_layout.Setup(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
}

void CMorvexProgressBar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // The base call comes first because TakeStyle reads m_pStyle, which this class does not set
    // itself. Recalculate follows, since Setup places nothing.
    TakeStyle();
    m_layout.Recalculate();
    EnableSampleContent(bSample);
}

void CMorvexProgressBar::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    // Laid out again: the caption's size places the trough.
    SetText(kControlText);
    SetRange(0.0f, 1000.0f);
    SetPosition(618.0f);
}

void CMorvexProgressBar::ApplyStyle()
{
    TakeStyle();
    m_layout.Refit();
    DropBackgroundCache();
}

void CMorvexProgressBar::SetText(const CString& text)
{
    m_strCaption = text;
    // The caption is painted in the content layer, so the background cache can stay.
    m_layout.Recalculate();
}

void CMorvexProgressBar::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

// --- Values ------------------------------------------------------------------------

void CMorvexProgressBar::SetRange(float fMinimum, float fMaximum)
{
    m_fMinimum = fMinimum;
    m_fMaximum = fMaximum;
}

void CMorvexProgressBar::SetPosition(float fPosition)
{
    m_fPosition = fPosition;
}

float CMorvexProgressBar::GetFraction() const
{
    const double range = static_cast<double>(m_fMaximum) - m_fMinimum;
    // Equal limits would divide by zero, and a NaN must not reach the clamp. A reversed range
    // works: from 100 to 0, position 25 gives -75 / -100 = 0.75.
    if (!(range != 0.0) || !std::isfinite(range) || !std::isfinite(m_fPosition))
        return 0.0f;
    const double fraction = (static_cast<double>(m_fPosition) - m_fMinimum) / range;
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

CString CMorvexProgressBar::GetPercentText() const
{
    char text[16];
    // Rounded to the nearest whole, so 0.996 already reads 100% although the bar is not full. The
    // fraction is 0 to 1, so the text needs at most five bytes.
    std::snprintf(text, sizeof text, "%ld%%", std::lround(GetFraction() * 100.0));
    return CString(text);
}

// --- Drawing -----------------------------------------------------------------------

void CMorvexProgressBar::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawPanelBackground(pGraphics, m_layout);
}

void CMorvexProgressBar::DrawContentLayer(Graphics* pGraphics)
{
    const CProgressBarLayoutParams& l = m_layout;
    // Caption, trough and percentage box are placed relative to the inner area, so they are drawn
    // on a bitmap of that size, rounded up to keep a fractional last row or column.
    const int nWidth = static_cast<int>(std::ceil(l.m_rcInner.Width));
    const int nHeight = static_cast<int>(std::ceil(l.m_rcInner.Height));
    if (nWidth > 0 && nHeight > 0) {
        Bitmap inner(nWidth, nHeight, PixelFormat32bppPARGB);
        if (inner.GetLastStatus() == Ok) {
            {
                // This Graphics ends with its block, so its drawing is finished before the bitmap
                // is put on the target.
                Graphics g(&inner);
                SetHighQualityRendering(&g);
                // Placed at their measured size: a rounding must not wrap them.
                StringFormat format(StringFormatFlagsNoWrap);
                format.SetAlignment(StringAlignmentCenter);
                format.SetLineAlignment(StringAlignmentCenter);
                const SolidBrush captionBrush{Color(l.m_captionColor)};
                const SolidBrush captionShadow{Color(l.m_captionShadowColor)};
                if (l.m_pFont)
                    DrawTextWithShadow(&g, m_strCaption, *l.m_pFont, l.m_rcCaption, l.m_fCaptionShadowX,
                                       l.m_fCaptionShadowY, &format, &captionBrush, &captionShadow);

                const RectF& trough = l.m_rcTrough;
                DrawFramedBackground(&g, trough, false, kTroughFrame, kTroughRadius, l.m_trough, l.m_troughBorder);
                // The frame comes off at both ends, so a full bar ends at the inside of the frame.
                // A trough 200 wide gets 123.6 - 4 = 119.6 at 0.618; at 0.01 the width is -2 and
                // nothing is filled.
                DrawBarFill(&g, trough.X + kTroughFrame, trough.Y + kTroughFrame,
                            trough.Width * GetFraction() - 2.0f * kTroughFrame, trough.Height - 2.0f * kTroughFrame);

                DrawFramedBackground(&g, l.m_rcPercentBox, false, kTroughFrame, kTroughRadius, l.m_percentBox,
                                     l.m_percentBox);
                const SolidBrush percentBrush{Color(l.m_percentColor)};
                const SolidBrush percentShadow{Color(l.m_percentShadowColor)};
                if (l.m_pFont)
                    DrawTextWithShadow(&g, GetPercentText(), *l.m_pFont, l.m_rcPercentBox, l.m_fPercentShadowX,
                                       l.m_fPercentShadowY, &format, &percentBrush, &percentShadow);
            }
            const float x = (std::floor(l.m_fDrawWidth) - l.m_rcInner.Width) / 2.0f;
            const float y = (std::floor(l.m_fDrawHeight) - l.m_rcInner.Height) / 2.0f;
            pGraphics->DrawImage(&inner, x, y, static_cast<REAL>(nWidth), static_cast<REAL>(nHeight));
        }
    }
    // Goes straight on the target and last, so it lies over text and bar, even when the inner area
    // is empty.
    DrawFramedBackgroundTwoColours(pGraphics, l.m_rcGlass, false, 0.0f, l.m_fGlassInset, l.m_glassColor1,
                                   l.m_glassColor2, l.m_glassColor1, l.m_glassColor2, CColorGradient::typeVertical,
                                   CColorGradient::typeVertical);
}

void CMorvexProgressBar::DrawBarFill(Graphics* pTarget, float x, float y, float w, float h) const
{
    const CProgressBarLayoutParams& l = m_layout;
    // Written as a negation so that a NaN size is turned away as well.
    if (!(w > 0.0f) || !(h > 0.0f))
        return;
    const int nWidth = static_cast<int>(std::ceil(w));
    const int nHeight = static_cast<int>(std::ceil(h));
    Bitmap fill(nWidth, nHeight, PixelFormat32bppPARGB);
    if (fill.GetLastStatus() != Ok)
        return;
    pTarget->SetInterpolationMode(InterpolationModeLowQuality);
    pTarget->SetPixelOffsetMode(PixelOffsetModeHighQuality);
    {
        Graphics g(&fill);
        g.SetInterpolationMode(InterpolationModeLowQuality);
        g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
        // A block size below one pixel would never move the row on.
        const float b = std::max(1.0f, std::floor(l.m_fFillBlockSize));
        switch (l.m_nFillMode) {
        case CProgressBarLayoutParams::kFillGradient:
            DrawFramedBackgroundTwoColours(&g, RectF(0.0f, 0.0f, w, h), false, 0.0f, 0.0f, l.m_fillColor1,
                                           l.m_fillColor2, l.m_fillColor1, l.m_fillColor2,
                                           CColorGradient::typeVertical, CColorGradient::typeVertical);
            break;
        case CProgressBarLayoutParams::kFillBlocks: {
            const auto fillBlock = [&](float bx) {
                LinearGradientBrush brush(RectF(bx - 1.0f, 0.0f, b + 2.0f, h), Color(l.m_fillColor1),
                                          Color(l.m_fillColor2), LinearGradientModeVertical);
                g.FillRectangle(&brush, RectF(bx, 1.0f, b, h - 2.0f));
            };
            float bx = 1.0f;
            // A block is drawn while it and its gap of two pixels fit. With w = 95 and b = 8,
            // blocks start at 1, 11 and so on up to 81; a full bar adds one at 91 that is cut at
            // 95.
            for (; w > bx + b + 2.0f; bx += b + 2.0f)
                fillBlock(bx);
            // A full bar ends on a block cut at the fill's end.
            if (GetFraction() >= 1.0f && bx < w) {
                g.SetClip(RectF(0.0f, 0.0f, w, h));
                fillBlock(bx);
                g.ResetClip();
            }
            break;
        }
        case CProgressBarLayoutParams::kFillStripes: {
            const Pen ground(Color(l.m_fillColor1), h);
            g.DrawLine(&ground, 0.0f, h / 2.0f, w, h / 2.0f);
            const Pen stripe(Color(l.m_fillColor2), b);
            // At least 3, as b is at least 1, so the remainder below cannot divide by zero. With b
            // = 8 the pattern repeats after 24 steps of 80 ms, 1920 ms.
            const auto period = static_cast<ULONGLONG>(3.0f * b);
            const float phase = static_cast<float>((GetTickCount64() / kStripeStepMs) % period);
            // The stripes lean at 45 degrees, their upper ends to the right, so the row starts a
            // period and h further left to cover the left edge at every phase.
            for (float sx = phase - static_cast<float>(period) - h; sx < w + b; sx += static_cast<float>(period))
                g.DrawLine(&stripe, sx - b, h + b, sx + h + b, -b);
            break;
        }
        default:
            break;
        }
    }
    pTarget->DrawImage(&fill, x, y, static_cast<REAL>(nWidth), static_cast<REAL>(nHeight));
    DrawFramedBackgroundTwoColours(pTarget, RectF(x, y, w, h), false, 0.0f, l.m_fGlossCornerRadius, l.m_glossColor1,
                                   l.m_glossColor2, l.m_glossColor1, l.m_glossColor2, CColorGradient::typeVertical,
                                   CColorGradient::typeVertical);
}
