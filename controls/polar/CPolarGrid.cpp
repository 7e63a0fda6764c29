/*
 * Works out the scale of the plot in pixels and paints it. Build copies the plot square, the
 * centre and the measured label sizes out of the layout, so it has to run again whenever the
 * layout changes; SetMaximum runs it only for a different maximum. Draw lays down the kept picture
 * of axes and circles and writes the labels over it, taking pen, font and brushes from the layout
 * at that moment.
 */
#include "controls/polar/CPolarGrid.h"

#include "controls/drawing/ControlDrawing.h"
#include "controls/polar/CPolarLayoutParams.h"
#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

BOOL CPolarGrid::SetMaximum(int nMaximum)
{
    // A grid starts with 100, so a first SetMaximum(100) builds nothing; after a change of the
    // layout Build has to be called itself.
    if (nMaximum == m_nMaximum)
        return FALSE;
    m_nMaximum = nMaximum;
    Build();
    return TRUE;
}

void CPolarGrid::Build()
{
    // Set before the layout is looked at, so the step is right without one too: a maximum of 250
    // gives 62.5.
    m_dValueStep = static_cast<double>(m_nMaximum) / kCircles;
    m_circles.clear();
    if (m_pLayout == nullptr)
        return;
    const CPolarLayoutParams& l = *m_pLayout;
    const float x = l.m_fPlotX;
    const float y = l.m_fPlotY;
    const float side = l.m_fSide;
    const float cx = l.m_centre.X;
    const float cy = l.m_centre.Y;
    m_horizontalFrom = PointF(x, cy);
    m_horizontalTo = PointF(x + side, cy);
    m_verticalFrom = PointF(cx, y);
    m_verticalTo = PointF(cx, y + side);

    Graphics* pMeasure = l.GetMeasure();
    const Font* pFont = l.m_gridFont.pFont.get();
    const auto measure = [&](const CString& text) {
        return pFont != nullptr ? MeasureText(pMeasure, text, *pFont) : SizeF(0.0f, 0.0f);
    };
    const SizeF centre = measure(m_strCentreLabel);
    // The label's top right corner touches the centre, which keeps the text off both axes.
    m_rcCentreLabel = RectF(cx - centre.Width, cy, centre.Width, centre.Height);

    // Rounding down leaves the remainder to the outermost gap: a side of 301 gives a step of 37,
    // so the inner radii are 37, 74 and 111 while the outer circle keeps 150.5.
    m_fRadiusStep = std::floor((side / 2.0f) / kCircles);
    m_circles.resize(kCircles);
    for (int i = 0; i < kCircles; ++i) {
        PolarGridCircle& circle = m_circles[static_cast<size_t>(i)];
        const bool bOuter = i == kCircles - 1;
        circle.dValue = bOuter ? static_cast<double>(m_nMaximum) : (i + 1) * m_dValueStep;
        circle.strLabel.Format("%.1f", circle.dValue);
        if (bOuter) {
            // Taken from the square and not from the centre, which is snapped to a half pixel and
            // can lie half a pixel off the square's middle.
            circle.rect = RectF(x, y, side, side);
        } else {
            const float r = static_cast<float>(i + 1) * m_fRadiusStep;
            circle.rect = RectF(cx - r, cy - r, 2.0f * r, 2.0f * r);
        }
        const SizeF size = measure(circle.strLabel);
        circle.rcTopLabel = RectF(cx, circle.rect.Y - size.Height, size.Width, size.Height);
        circle.rcBottomLabel =
            RectF(cx - size.Width, circle.rect.Y + circle.rect.Height, size.Width, size.Height);
    }
}

void CPolarGrid::DrawLines(Graphics* pGraphics) const
{
    const Pen* pPen = m_pLayout->m_pGridPen.get();
    pGraphics->DrawLine(pPen, m_horizontalFrom, m_horizontalTo);
    pGraphics->DrawLine(pPen, m_verticalFrom, m_verticalTo);
    for (const PolarGridCircle& circle : m_circles)
        pGraphics->DrawEllipse(pPen, circle.rect);
}

const CPolarGrid::LineLayer& CPolarGrid::GetLineLayer()
{
    const CPolarLayoutParams& l = *m_pLayout;
    const Pen* pPen = l.m_pGridPen.get();
    // What decides the picture's pixels goes into this key; the plot rectangle belongs to it
    // because PixelsAround cuts the picture to it.
    std::vector<REAL> geometry = {m_horizontalFrom.X, m_horizontalFrom.Y, m_horizontalTo.X, m_horizontalTo.Y,
                                  m_verticalFrom.X,   m_verticalFrom.Y,   m_verticalTo.X,   m_verticalTo.Y,
                                  pPen->GetWidth(),   l.m_rcWhole.X,      l.m_rcWhole.Y,    l.m_rcWhole.Width,
                                  l.m_rcWhole.Height};
    RectF bounds(m_horizontalFrom.X, m_verticalFrom.Y, m_horizontalTo.X - m_horizontalFrom.X,
                 m_verticalTo.Y - m_verticalFrom.Y);
    for (const PolarGridCircle& circle : m_circles) {
        geometry.insert(geometry.end(), {circle.rect.X, circle.rect.Y, circle.rect.Width, circle.rect.Height});
        RectF::Union(bounds, bounds, circle.rect);
    }
    Color color;
    pPen->GetColor(&color);
    LineLayer& layer = m_lineLayer;
    if (geometry == layer.geometry && color.GetValue() == layer.color)
        return layer;
    // The key is kept before there is a picture, so an empty area is remembered as well and not
    // tried again for the same geometry.
    layer.geometry = std::move(geometry);
    layer.color = color.GetValue();
    layer.pBitmap.reset();
    const Rect pixels = l.PixelsAround(bounds, pPen->GetWidth() / 2.0f);
    if (pixels.IsEmptyArea())
        return layer;
    auto pBitmap = std::make_unique<Bitmap>(pixels.Width, pixels.Height, PixelFormat32bppPARGB);
    if (pBitmap->GetLastStatus() != Ok)
        return layer;
    {
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        // Plot coordinates are shifted so that the picture's first pixel is the corner of the
        // cut-out; Draw puts it back at that corner.
        g.TranslateTransform(static_cast<REAL>(-pixels.X), static_cast<REAL>(-pixels.Y));
        DrawLines(&g);
    }
    layer.x = pixels.X;
    layer.y = pixels.Y;
    layer.pBitmap = std::move(pBitmap);
    return layer;
}

void CPolarGrid::Draw(Graphics* pGraphics)
{
    if (m_pLayout == nullptr)
        return;
    const CPolarLayoutParams& l = *m_pLayout;
    const LineLayer& layer = GetLineLayer();
    // The size is passed because DrawImage without one scales by the picture's resolution.
    if (layer.pBitmap)
        pGraphics->DrawImage(layer.pBitmap.get(), layer.x, layer.y, static_cast<INT>(layer.pBitmap->GetWidth()),
                             static_cast<INT>(layer.pBitmap->GetHeight()));
    const Font* pFont = l.m_gridFont.pFont.get();
    const float shadow = l.m_metrics.fGridLabelShadow;
    const auto label = [&](const CString& text, const RectF& box) {
        if (pFont != nullptr)
            DrawTextWithShadow(pGraphics, text, *pFont, box, shadow, shadow, l.GetFormat(), l.m_pGridLabelBrush.get(),
                               l.m_pGridLabelShadowBrush.get());
    };
    label(m_strCentreLabel, m_rcCentreLabel);
    for (const PolarGridCircle& circle : m_circles) {
        label(circle.strLabel, circle.rcTopLabel);
        label(circle.strLabel, circle.rcBottomLabel);
    }
}
