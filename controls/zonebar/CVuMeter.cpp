#include "controls/zonebar/CVuMeter.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CVuMeter, CWnd)

namespace {

float SanitizedFrameWidth(float fWidth)
{
    // Written so that NaN draws no frame either.
    if (!(fWidth > 0.0f))
        return 0.0f;
    return fWidth < 1.0f ? 1.0f : fWidth;
}

}  // namespace

CVuMeter::CVuMeter() = default;

CVuMeter::~CVuMeter()
{
    m_pBitmap.reset();
    m_bands.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVuMeter::CreateHidden(CWnd* pParent, UINT nID)
{
    static const LPCTSTR s_lpszClass = AfxRegisterWndClass(0);
    return CreateEx(0, s_lpszClass, "", WS_CHILD, RECT{0, 0, 0, 0}, pParent, nID);
}

// --- Configuration -------------------------------------------------------------------

void CVuMeter::StoreLook(CMOMVX_Zones* pZones, float fRangeMin, float fRangeMax, int nOrientation, int nWidth,
                         int nHeight, float fFrameWidth, ARGB frameColor, float fGap, float fDarken, float fLighten,
                         int nHighlightedZone)
{
    m_pZones = pZones;
    m_fRangeMin = fRangeMin;
    m_fRangeMax = fRangeMax;
    m_nOrientation = nOrientation;
    m_nWidth = std::max(nWidth, 0);
    m_nHeight = std::max(nHeight, 0);
    m_fFrameWidth = SanitizedFrameWidth(fFrameWidth);
    m_frameColor = frameColor;
    m_fGap = fGap;
    m_fDarken = fDarken;
    m_fLighten = fLighten;
    m_nHighlightedZone = nHighlightedZone;
}

void CVuMeter::Configure(CMOMVX_Zones* pZones, float fRangeMin, float fRangeMax, int nOrientation, int nWidth,
                         int nHeight, float fFrameWidth, ARGB frameColor, float fGap, float fDarken, float fLighten,
                         int nGradientType, float fGradient1, float fGradient2, float fGradient3,
                         int nHighlightedZone)
{
    m_nGradientType = nGradientType;
    m_fGradient1 = fGradient1;
    m_fGradient2 = fGradient2;
    m_fGradient3 = fGradient3;
    ConfigureSimple(pZones, fRangeMin, fRangeMax, nOrientation, nWidth, nHeight, fFrameWidth, frameColor, fGap,
                    fDarken, fLighten, nHighlightedZone);
}

void CVuMeter::ConfigureFromZones(CMOMVX_Zones* pZones, int nOrientation, int nWidth, int nHeight, float fFrameWidth,
                                  ARGB frameColor, float fGap, float fDarken, float fLighten, int nGradientType,
                                  float fGradient1, float fGradient2, float fGradient3, int nHighlightedZone)
{
    // Without a list there is no range; the bar stays empty.
    const float fMin = pZones != nullptr ? static_cast<float>(pZones->GetMinX()) : 0.0f;
    const float fMax = pZones != nullptr ? static_cast<float>(pZones->GetMaxX()) : 0.0f;
    Configure(pZones, fMin, fMax, nOrientation, nWidth, nHeight, fFrameWidth, frameColor, fGap, fDarken, fLighten,
              nGradientType, fGradient1, fGradient2, fGradient3, nHighlightedZone);
}

void CVuMeter::ConfigureSimple(CMOMVX_Zones* pZones, float fRangeMin, float fRangeMax, int nOrientation, int nWidth,
                               int nHeight, float fFrameWidth, ARGB frameColor, float fGap, float fDarken,
                               float fLighten, int nHighlightedZone)
{
    StoreLook(pZones, fRangeMin, fRangeMax, nOrientation, nWidth, nHeight, fFrameWidth, frameColor, fGap, fDarken,
              fLighten, nHighlightedZone);
    RecalcBands();
    m_pBitmap.reset();
}

void CVuMeter::SetZones(CMOMVX_Zones* pZones)
{
    m_pZones = pZones;
    RecalcBands();
    m_pBitmap.reset();
}

void CVuMeter::SetHighlightedZone(int nIndex)
{
    if (nIndex == m_nHighlightedZone)
        return;
    m_nHighlightedZone = nIndex;
    m_pBitmap.reset();
}

void CVuMeter::SetRangeAndHighlight(int nIndex, float fRangeMin, float fRangeMax)
{
    // != is true for a NaN on either side: a NaN bound always counts.
    const bool bRangeChanged = fRangeMin != m_fRangeMin || fRangeMax != m_fRangeMax;
    if (!bRangeChanged && nIndex == m_nHighlightedZone)
        return;
    m_nHighlightedZone = nIndex;
    if (bRangeChanged) {
        m_fRangeMin = fRangeMin;
        m_fRangeMax = fRangeMax;
        RecalcBands();
    }
    m_pBitmap.reset();
}

// --- Geometry ---------------------------------------------------------------------------

void CVuMeter::RecalcBands()
{
    m_bands.clear();
    if (m_pZones == nullptr)
        return;
    const int nZones = m_pZones->GetChildCount();
    const double span = static_cast<double>(m_fRangeMax) - static_cast<double>(m_fRangeMin);
    // An empty, reversed or unbounded bar range has no place for any zone.
    if (nZones <= 0 || !(span > 0.0) || !std::isfinite(span))
        return;

    const bool bHorizontal = m_nOrientation == kHorizontal;
    const double length = bHorizontal ? m_nWidth : m_nHeight;
    const double across = bHorizontal ? m_nHeight : m_nWidth;
    const double scale = (m_pZones->GetMaxX() - m_pZones->GetMinX()) / span * length;
    const double offset = (m_pZones->GetMinX() - m_fRangeMin) / span * length;
    const double halfGap = m_fGap > 0.0f && nZones > 1 ? m_fGap / 2.0 : 0.0;

    m_bands.resize(static_cast<size_t>(nZones));
    for (int i = 0; i < nZones; ++i) {
        const CMOMVX_Zone* pZone = m_pZones->GetZone(i);
        // [start, end] along the bar from its start (left, or bottom).
        double start = offset + scale * pZone->GetFrom();
        double end = offset + scale * pZone->GetTill();
        if (!std::isfinite(start) || !std::isfinite(end))
            start = end = 0.0;
        // Cut to the bar at both ends: a zone wider than the bar keeps its
        // frame on both sides.
        start = std::clamp(start, 0.0, length);
        end = std::clamp(end, start, length);
        if (i > 0)
            start += halfGap;
        if (i < nZones - 1)
            end -= halfGap;
        end = std::max(end, start);

        Band& band = m_bands[static_cast<size_t>(i)];
        if (bHorizontal)
            band.outer = RectF(static_cast<REAL>(start), 0.0f, static_cast<REAL>(end - start),
                               static_cast<REAL>(across));
        else
            band.outer = RectF(0.0f, static_cast<REAL>(length - end), static_cast<REAL>(across),
                               static_cast<REAL>(end - start));
        const REAL fw = m_fFrameWidth;
        band.frame = RectF(band.outer.X + fw / 2, band.outer.Y + fw / 2, band.outer.Width - fw,
                           band.outer.Height - fw);

        ARGB normal = (pZone->GetColor() & 0x00FFFFFFu) | 0xFF000000u;
        ARGB light = normal;
        DarkenColor(normal, m_fDarken);
        LightenColor(light, m_fLighten);
        SetupColorGradient(band.normal, normal, m_nGradientType, m_fGradient1, m_fGradient2, m_fGradient3);
        SetupColorGradient(band.highlight, light, m_nGradientType, m_fGradient1, m_fGradient2, m_fGradient3);
    }
}

// --- Drawing ------------------------------------------------------------------------------

void CVuMeter::Render()
{
    m_pBitmap = std::make_unique<Bitmap>(m_nWidth, m_nHeight, PixelFormat32bppPARGB);
    Graphics graphics(m_pBitmap.get());
    SetHighQualityRendering(&graphics);
    const Pen framePen(Color(m_frameColor), m_fFrameWidth);
    for (int i = 0; i < GetBandCount(); ++i) {
        const Band& band = m_bands[static_cast<size_t>(i)];
        // A band cut away entirely (or lost in the gaps) leaves no trace,
        // not even its frame.
        if (!(band.outer.Width > 0.0f) || !(band.outer.Height > 0.0f))
            continue;
        FillRectGradient(&graphics, band.outer, i == m_nHighlightedZone ? band.highlight : band.normal);
        if (m_fFrameWidth > 0.0f && band.frame.Width >= 0.0f && band.frame.Height >= 0.0f)
            graphics.DrawRectangle(&framePen, band.frame);
    }
}

void CVuMeter::Draw(Graphics* pGraphics, float x, float y)
{
    if (pGraphics == nullptr || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    if (m_pBitmap == nullptr)
        Render();
    const REAL w = static_cast<REAL>(m_nWidth);
    const REAL h = static_cast<REAL>(m_nHeight);
    pGraphics->DrawImage(m_pBitmap.get(), RectF(x, y, w, h), 0.0f, 0.0f, w, h, UnitPixel);
}
