/*
 * Turns the scoreboard's style values and the current draw size into the rectangles of its title,
 * tabs, panel and grids. Style lengths are kept as design values, and each fit derives the working
 * lengths from these, so repeated resizing adds no rounding drift. A fit scales the lengths,
 * remakes the font if fonts scale, measures the title and then cuts the areas from the outside
 * inwards. Nothing is painted here, and a new style reaches the rectangles only through the next
 * fit.
 */
#include "controls/race/CScoreboardLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

// Makes a font at once from the built-in face and size, so there is one to measure with even if no
// style is applied.
CScoreboardLayoutParams::CScoreboardLayoutParams() : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    MakeFont(1.0f);
}

CScoreboardLayoutParams::~CScoreboardLayoutParams() = default;

// Replaces the font, so a raw pointer to the earlier one dangles after this call. The size is held
// at 1 or more, however small the scale.
void CScoreboardLayoutParams::MakeFont(float fScale)
{
    m_pFont = std::make_unique<Font>(m_strFace.GetString(), std::max(m_fDesignFontSize * fScale, 1.0f), m_nFontStyle,
                                     UnitWorld);
}

void CScoreboardLayoutParams::ApplyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    SetMeasure(pMeasure);
    // Without a measuring graphics, a one-pixel bitmap supplies one, made once and then reused.
    // The bitmap is kept as a member because the graphics works on it.
    if (GetMeasure() == nullptr && !m_pOffscreen) {
        m_pMeasureBitmap = std::make_unique<Bitmap>(1, 1, PixelFormat32bppPARGB);
        m_pOffscreen = std::make_unique<Graphics>(m_pMeasureBitmap.get());
    }
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    // Current members are passed as fallbacks for numbers and colours, while gradients are fetched
    // by name alone.
    const CColorStyleValues v(pStyle);
    m_bScaleFonts = v.Int("ScaleWithSize", m_bScaleFonts) != 0;
    m_nTitleAlign = v.Int("TitleAlignment", m_nTitleAlign);
    m_nTitlePosition = v.Int("TitlePosition", m_nTitlePosition);
    m_fDesignOuterRadius = v.Float("CornerRadius", m_fDesignOuterRadius);
    m_fDesignOuterBorder = v.Float("BorderWidth", m_fDesignOuterBorder);
    m_fDesignShadow = v.Float("TitleShadowOffset", m_fDesignShadow);
    m_fDesignPadX = v.Float("MarginX", m_fDesignPadX);
    m_fDesignPadY = v.Float("MarginY", m_fDesignPadY);
    m_fDesignTitlePadX = v.Float("TitlePaddingX", m_fDesignTitlePadX);
    m_fDesignTitlePadY = v.Float("TitlePaddingY", m_fDesignTitlePadY);
    m_fDesignTabHeight = v.Float("TabHeight", m_fDesignTabHeight);
    m_fDesignTabInset = v.Float("TabIndent", m_fDesignTabInset);
    m_fDesignTabGap = v.Float("TabGap", m_fDesignTabGap);
    m_fDesignContentRadius = v.Float("PanelCornerRadius", m_fDesignContentRadius);
    m_fDesignContentBorder = v.Float("PanelBorderWidth", m_fDesignContentBorder);
    m_fDesignContentX = v.Float("PanelPaddingX", m_fDesignContentX);
    m_fDesignContentY = v.Float("PanelPaddingY", m_fDesignContentY);
    m_fDesignSplitTabHeight = v.Float("TopAreaHeight", m_fDesignSplitTabHeight);
    m_fDesignSplitTabInset = v.Float("TopAreaInsetX", m_fDesignSplitTabInset);
    m_fDesignSplitTabGap = v.Float("AreaGap", m_fDesignSplitTabGap);
    m_textColor = v.Color("TitleColor", m_textColor);
    m_shadowColor = v.Color("TitleShadowColor", m_shadowColor);
    m_outerGradient = v.Gradient("BackgroundGradient");
    m_outerBorderGradient = v.Gradient("BorderGradient");
    m_contentGradient = v.Gradient("PanelGradient");
    m_contentBorderGradient = v.Gradient("PanelBorderGradient");
    if (const LOGFONT* pLogFont = v.Font("TitleFont")) {
        m_strFace = pLogFont->lfFaceName;
        m_nFontStyle = FontStyleFromLogFont(*pLogFont);
        m_fDesignFontSize = GetReadableFontSize(GetMeasure() != nullptr ? GetMeasure() : m_pOffscreen.get(), *pLogFont,
                                                m_fDesignFontSize);
    }
    // Runs even when the style names no font. If fonts don't scale, this design-size font stays in
    // use through later fits.
    MakeFont(1.0f);
}

void CScoreboardLayoutParams::ScaleToFit()
{
    // A scale of zero or less counts as 1. At 1.5 a tab height of 24 becomes 36, but with font
    // scaling off an outer border of 1 stays 1.
    const float s = m_fScale > 0.0f ? m_fScale : 1.0f;
    // The outer panel and the title's shadow grow only with the fonts.
    const float fOuter = m_bScaleFonts ? s : 1.0f;
    m_fOuterRadius = m_fDesignOuterRadius * fOuter;
    m_fOuterBorder = m_fDesignOuterBorder * fOuter;
    m_fShadow = m_fDesignShadow * fOuter;
    m_fPadX = m_fDesignPadX * s;
    m_fPadY = m_fDesignPadY * s;
    m_fTitlePadX = m_fDesignTitlePadX * s;
    m_fTitlePadY = m_fDesignTitlePadY * s;
    m_fTabHeight = m_fDesignTabHeight * s;
    m_fTabInset = m_fDesignTabInset * s;
    m_fTabGap = m_fDesignTabGap * s;
    m_fContentRadius = m_fDesignContentRadius * s;
    m_fContentBorder = m_fDesignContentBorder * s;
    m_fContentX = m_fDesignContentX * s;
    m_fContentY = m_fDesignContentY * s;
    m_fSplitTabHeight = m_fDesignSplitTabHeight * s;
    m_fSplitTabInset = m_fDesignSplitTabInset * s;
    m_fSplitTabGap = m_fDesignSplitTabGap * s;
    if (m_bScaleFonts && m_fScale > 0.0f)
        MakeFont(s);
    // Must come last: the title is measured with the font just made and the areas use the scaled
    // lengths.
    ComputeAreas();
}

// An empty title takes no space. Any other title needs ApplyStyle to have run first, as that
// provides the graphics it is measured with.
void CScoreboardLayoutParams::LayoutTitle()
{
    const float b = m_fOuterBorder;
    m_inner = RectF(b + m_fPadX, b + m_fPadY, std::max(std::floor(m_fDrawWidth) - 2.0f * (m_fPadX + b), 0.0f),
                    std::max(std::floor(m_fDrawHeight) - 2.0f * (m_fPadY + b), 0.0f));
    m_content = m_inner;
    m_title = RectF();
    if (m_strTitle.IsEmpty())
        return;
    RectF box;
    Graphics* pMeasure = GetMeasure() != nullptr ? GetMeasure() : m_pOffscreen.get();
    pMeasure->MeasureString(m_strTitle.GetString(), -1, m_pFont.get(), PointF(0, 0), m_pFormat.get(), &box);
    const float w = box.Width;
    const float h = box.Height;
    const float fBlock = h + 2.0f * m_fTitlePadY;
    float fTop = m_inner.Y + m_fTitlePadY;
    // Position 3 puts the title at the bottom if its block fits; otherwise it goes on top. With an
    // inner height of 100, a text height of 16 and padding of 3, the block is 22, the bottom title
    // starts 81 below the inner top, and 78 is left for content.
    if (m_nTitlePosition == 3 && fBlock <= m_inner.Height) {
        fTop = m_inner.GetBottom() - h - m_fTitlePadY;
    } else {
        m_content.Y = m_inner.Y + fBlock;
    }
    m_content.Height = std::max(m_inner.Height - fBlock, 0.0f);
    float fLeft = m_inner.X + m_fTitlePadX;
    // A title too wide for the inner area starts at the left padding whatever its alignment, so
    // its beginning stays in place.
    if (m_inner.Width > w + 2.0f * m_fTitlePadX) {
        if (m_nTitleAlign == 2)
            fLeft = m_inner.X + (m_inner.Width - w) * 0.5f;
        else if (m_nTitleAlign == 3)
            fLeft = m_inner.X + m_inner.Width - w - m_fTitlePadX;
    }
    m_title = RectF(fLeft, fTop, w, h);
}

// Each area is cut from the one before, so the order matters. With default lengths, a content
// height of 78 less tabs of 24 and a gap of 2 gives a panel of 52, a page of 42 and, below the
// split tabs, a grid of 14. Tab heights are not reduced when space runs out; the panel and grid
// shrink to zero instead.
void CScoreboardLayoutParams::ComputeAreas()
{
    LayoutTitle();
    m_pageTabs = RectF(m_content.X + m_fTabInset, m_content.Y, std::max(m_content.Width - 2.0f * m_fTabInset, 0.0f),
                       m_fTabHeight);
    m_contentPanel = RectF(m_content.X, m_content.Y + m_fTabHeight + m_fTabGap, m_content.Width,
                           std::max(m_content.Height - m_fTabHeight - m_fTabGap, 0.0f));
    const float fIn = m_fContentBorder;
    m_page = RectF(m_contentPanel.X + fIn + m_fContentX, m_contentPanel.Y + fIn + m_fContentY,
                   std::max(m_contentPanel.Width - 2.0f * (fIn + m_fContentX), 0.0f),
                   std::max(m_contentPanel.Height - 2.0f * (fIn + m_fContentY), 0.0f));
    m_splitTabs = RectF(m_page.X + m_fSplitTabInset, m_page.Y, std::max(m_page.Width - 2.0f * m_fSplitTabInset, 0.0f),
                        m_fSplitTabHeight);
    m_splitGrid = RectF(m_page.X, m_page.Y + m_fSplitTabHeight + m_fSplitTabGap, m_page.Width,
                        std::max(m_page.Height - m_fSplitTabHeight - m_fSplitTabGap, 0.0f));
}

// Rounds outwards so that the result covers the whole rectangle: X 4.5 with width 10 gives 4 to
// 15. Neighbouring areas can therefore overlap by a pixel.
RECT CScoreboardLayoutParams::ToPixels(const RectF& r, float fOffsetX, float fOffsetY)
{
    return RECT{static_cast<LONG>(std::floor(r.X + fOffsetX)), static_cast<LONG>(std::floor(r.Y + fOffsetY)),
                static_cast<LONG>(std::ceil(r.Width + r.X + fOffsetX)),
                static_cast<LONG>(std::ceil(r.Y + fOffsetY + r.Height))};
}
