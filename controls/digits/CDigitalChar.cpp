/*
 * Draws one seven-segment character, either straight as polygons or from a few pictures painted
 * earlier. Draw asks where the cell lands on the device: under a plain translation it looks for a
 * matching picture, paints one if there is none and copies it; any other transform goes to
 * DrawSegments. Both routes end in PaintWith, which hands brushes, pen and measures to the derived
 * class's Paint. Bind has to supply colours and measures first, and a change behind those pointers
 * is noticed by comparing values at the next lookup.
 */
#include "controls/digits/CDigitalChar.h"

#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CDigitalChar::CDigitalChar(std::uint8_t code) : m_code(code) {}

CDigitalChar::~CDigitalChar() = default;

void CDigitalChar::DropCache()
{
    m_looks.clear();
}

// Reads through both bound pointers, so callers check them for null first. The background is not
// compared because it is never painted into a picture.
bool CDigitalChar::IsBoundLook(const Look& look) const
{
    return look.lit == m_pColors->lit && look.unlit == m_pColors->unlit && look.geometry == *m_pGeometry;
}

// Ignores cell size and phase, so a hit here does not promise that the next Draw can do without
// rendering.
const CDigitalChar::Look* CDigitalChar::FindLook() const
{
    if (m_pColors == nullptr || m_pGeometry == nullptr)
        return nullptr;
    const auto it = std::find_if(m_looks.begin(), m_looks.end(), [this](const Look& l) { return IsBoundLook(l); });
    return it != m_looks.end() ? &*it : nullptr;
}

// The cell size must match exactly; only the phase has a tolerance. The result points into m_looks
// and no longer holds once that vector is reordered or grows.
CDigitalChar::Look* CDigitalChar::FindLook(const RectF& cell, const Placement& place)
{
    const auto it = std::find_if(m_looks.begin(), m_looks.end(), [&](const Look& l) {
        return std::abs(l.phaseX - place.phaseX) <= kPhaseTolerance &&
               std::abs(l.phaseY - place.phaseY) <= kPhaseTolerance && l.width == cell.Width &&
               l.height == cell.Height && IsBoundLook(l);
    });
    return it != m_looks.end() ? &*it : nullptr;
}

// Kept pictures survive a new binding: each look holds its own copy of the colours and measures,
// so one that no longer fits is simply not found.
void CDigitalChar::Bind(const DigitalColors* pColors, const DigitalGeometry* pGeometry)
{
    m_pColors = pColors;
    m_pGeometry = pGeometry;
}

void CDigitalChar::Tools::FillLit(const PointF* points, int count) const
{
    g.FillPolygon(&lit, points, count, FillModeAlternate);
    // Drawn after the fill and centred on the edge, so half of the pen's width covers the fill and
    // half lies outside the polygon.
    g.DrawPolygon(&outline, points, count);
}

void CDigitalChar::Tools::FillUnlit(const PointF* points, int count) const
{
    g.FillPolygon(&unlit, points, count, FillModeAlternate);
}

void CDigitalChar::Tools::SquareLit(float x, float y) const
{
    const float t = geo.thickness;
    const PointF square[4] = {{x, y}, {x + t, y}, {x + t, y + t}, {x, y + t}};
    FillLit(square, 4);
}

void CDigitalChar::Tools::SquareUnlit(float x, float y) const
{
    const float t = geo.thickness;
    const PointF square[4] = {{x, y}, {x + t, y}, {x + t, y + t}, {x, y + t}};
    FillUnlit(square, 4);
}

// Sends the origin and a point 100 units along each axis through the transform. A translation
// keeps both distances, while a scale of 1.25 turns 100 into 125 and fails. On false, pPlace is
// left unwritten.
bool CDigitalChar::PlaceOnDevice(Graphics& g, const RectF& cell, Placement* pPlace)
{
    // The picture's pixels are the device's only under a translation.
    PointF points[4] = {{0, 0}, {100, 0}, {0, 100}, {cell.X, cell.Y}};
    if (g.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, points, 4) != Ok)
        return false;
    constexpr float kEps = 1e-2f;
    if (std::abs(points[1].X - points[0].X - 100) > kEps || std::abs(points[1].Y - points[0].Y) > kEps ||
        std::abs(points[2].X - points[0].X) > kEps || std::abs(points[2].Y - points[0].Y - 100) > kEps)
        return false;
    // Outside the half pixel offset the segments fall half a pixel further
    // on, while an unscaled image still lands on whole pixels.
    const PixelOffsetMode mode = g.GetPixelOffsetMode();
    const double shift = mode == PixelOffsetModeHalf || mode == PixelOffsetModeHighQuality ? 0.0 : 0.5;
    // A phase just short of a whole pixel is taken as just past it, so that
    // noise either side of the pixel is the same look.
    const auto place = [](double device, double toWorld, float* pWhole, float* pPhase) {
        // In a half offset mode, an origin at device 10 and a cell.X of 87.1 give device 97.1:
        // whole 97, wholeX 87, phase 0.1. Device 9.9995 gives whole 10 and phase -0.0005.
        const double whole = std::floor(device + kPhaseTolerance);
        *pWhole = static_cast<float>(whole - toWorld);
        *pPhase = static_cast<float>(device - whole);
    };
    place(points[3].X + shift, points[0].X + shift, &pPlace->wholeX, &pPlace->phaseX);
    place(points[3].Y + shift, points[0].Y + shift, &pPlace->wholeY, &pPlace->phaseY);
    return true;
}

void CDigitalChar::PaintWith(Graphics& g) const
{
    const SolidBrush lit{Color(m_pColors->lit)};
    const SolidBrush unlit{Color(m_pColors->unlit)};
    // The unlit colour keeps touching lit segments apart; a thickness of 6 gives a pen 1 wide.
    const Pen outline(Color(m_pColors->unlit), m_pGeometry->thickness / 6.0f);
    Paint(Tools{g, lit, unlit, outline, *m_pGeometry});
}

namespace {

// Also catches NaN: a display without a layout has no cells to draw.
bool HasArea(const RectF& cell)
{
    // Infinity would pass the comparisons with zero, yet no bitmap size can be made from it.
    return cell.Width > 0.0f && cell.Height > 0.0f && std::isfinite(cell.Width) && std::isfinite(cell.Height);
}

}  // namespace

void CDigitalChar::DrawSegments(Graphics* pGraphics, const RectF& cell) const
{
    if (pGraphics == nullptr || m_pColors == nullptr || m_pGeometry == nullptr || !HasArea(cell))
        return;
    Matrix saved;
    pGraphics->GetTransform(&saved);
    // Prepended to the caller's transform, so a scale in it applies to the cell's position as well
    // as to the segments.
    pGraphics->TranslateTransform(cell.X, cell.Y);
    PaintWith(*pGraphics);
    pGraphics->SetTransform(&saved);
}

void CDigitalChar::Draw(Graphics* pGraphics, const RectF& cell)
{
    if (pGraphics == nullptr || m_pColors == nullptr || m_pGeometry == nullptr || !HasArea(cell))
        return;
    Placement place{};
    if (!PlaceOnDevice(*pGraphics, cell, &place)) {
        DrawSegments(pGraphics, cell);
        return;
    }
    Look* pLook = FindLook(cell, place);
    if (pLook != nullptr && pLook != &m_looks.front()) {
        // The latest first: the one used longest ago goes when one more comes.
        const auto it = m_looks.begin() + (pLook - m_looks.data());
        // With looks A, B, C, D and a hit on C, the order becomes C, A, B, D. The elements move,
        // so pLook has to be taken again.
        std::rotate(m_looks.begin(), it, it + 1);
        pLook = &m_looks.front();
    }
    // A cell 37 wide needs ceil(37.1) = 38 pixels at phase 0.1, but only 37 at phase 0.
    if (pLook == nullptr) {
        // Painted at the cell's phase, one pixel larger where the phase
        // pushes the cell's far edge into the next one.
        auto pBitmap = std::make_unique<Bitmap>(static_cast<INT>(std::ceil(place.phaseX + cell.Width)),
                                                static_cast<INT>(std::ceil(place.phaseY + cell.Height)),
                                                PixelFormat32bppPARGB);
        // Nothing is drawn or kept on failure, so the next Draw tries again.
        if (pBitmap->GetLastStatus() != Ok)
            return;
        {
            // The block ends this Graphics before the bitmap is used as an image.
            Graphics g(pBitmap.get());
            SetHighQualityRendering(&g);
            g.TranslateTransform(place.phaseX, place.phaseY);
            PaintWith(g);
        }
        // Making room before the insert keeps the vector at kKeptLooks entries at most.
        if (m_looks.size() >= kKeptLooks)
            m_looks.pop_back();
        m_looks.insert(m_looks.begin(), Look{m_pColors->lit, m_pColors->unlit, *m_pGeometry, cell.Width, cell.Height,
                                             place.phaseX, place.phaseY, std::move(pBitmap)});
        pLook = &m_looks.front();
        ++m_nRenders;
    }
    // Unscaled onto whole pixels: copied, not resampled.
    Bitmap* pBitmap = pLook->pBitmap.get();
    // Explicit sizes stop GDI+ from scaling the image by its resolution.
    pGraphics->DrawImage(pBitmap, place.wholeX, place.wholeY, static_cast<REAL>(pBitmap->GetWidth()),
                         static_cast<REAL>(pBitmap->GetHeight()));
}

void CDigitalRegularChar::Paint(const Tools& t) const
{
    const std::uint8_t mask = GetCode();
    const auto [M, T, L, V] = t.Measures();
    // The segments meet in mitred corners; the middle one's tips lie at
    // the digit's vertical middle, M + L - T/2 (V = L - 2T).
    const float mid = M + L - T / 2;
    // For a cell of 50 x 80 the layout gives M = 5, T = 10, L = 39.5, V = 19.5: the digit runs
    // from y = 5 to 74, and mid = 39.5 is its centre.
    const PointF top[] = {{M, M}, {M + L, M}, {M + L - T, M + T}, {M + T, M + T}};
    const PointF upperLeft[] = {{M, M}, {M + T, M + T}, {M + T, M + T + V}, {M, mid}};
    const PointF upperRight[] = {{M + L, M}, {M + L - T, M + T}, {M + L - T, M + T + V}, {M + L, mid}};
    const PointF middle[] = {{M, mid},         {M + T, M + T + V},         {M + L - T, M + T + V},
                             {M + L, mid},     {M + L - T, M + 2 * T + V}, {M + T, M + 2 * T + V}};
    const PointF lowerLeft[] = {{M, mid}, {M + T, M + 2 * T + V}, {M + T, M + 2 * T + 2 * V}, {M, M + 3 * T + 2 * V}};
    const PointF lowerRight[] = {{M + L - T, M + 2 * T + V}, {M + L, mid}, {M + L, M + 3 * T + 2 * V},
                                 {M + L - T, M + 2 * T + 2 * V}};
    const PointF bottom[] = {{M + L, M + 3 * T + 2 * V}, {M + L - T, M + 2 * T + 2 * V},
                             {M + T, M + 2 * T + 2 * V}, {M, M + 3 * T + 2 * V}};
    const struct {
        const PointF* points;
        int count;
    } segments[7] = {{top, 4}, {upperLeft, 4}, {upperRight, 4}, {middle, 6},
                     {lowerLeft, 4}, {lowerRight, 4}, {bottom, 4}};
    // Bit i selects segments[i], so the array order must stay that of the mask bits.
    for (int i = 0; i < 7; ++i) {
        if (mask & (1u << i))
            t.FillLit(segments[i].points, segments[i].count);
        else
            t.FillUnlit(segments[i].points, segments[i].count);
    }
}

void CDigitalSpecialChar::Paint(const Tools& t) const
{
    const std::uint8_t kind = GetCode();
    const auto [M, T, L, V] = t.Measures();
    switch (kind) {
    // Point and colon share three squares and differ in which are lit. The lowest ends at M + 2V +
    // 3T, level with the digits' bottom edge.
    case kPoint:
        t.SquareUnlit(M, M + V);
        t.SquareUnlit(M, M + V + 2 * T);
        t.SquareLit(M, M + 2 * V + 2 * T);
        break;
    // The two lit squares lie evenly about the digits' vertical middle, one T apart.
    case kColon:
        t.SquareLit(M, M + V);
        t.SquareLit(M, M + V + 2 * T);
        t.SquareUnlit(M, M + 2 * V + 2 * T);
        break;
    // A cross with pointed tips, L wide and L high since 2T + 2u = L, centred at the height of the
    // digits' middle segment.
    case kPlus: {
        const float c = M + L - T / 2;
        const float h = T / 2;
        const float u = V / 2;
        const PointF plus[16] = {
            {M, c},
            {M + h, c - h},
            {M + h + u, c - h},
            {M + h + u, c - h - u},
            {M + T + u, c - T - u},
            {M + 1.5f * T + u, c - h - u},
            {M + 1.5f * T + u, c - h},
            {M + 1.5f * T + 2 * u, c - h},
            {M + 2 * T + 2 * u, c},
            {M + 1.5f * T + 2 * u, c + h},
            {M + 1.5f * T + u, c + h},
            {M + 1.5f * T + u, c + h + u},
            {M + T + u, c + T + u},
            {M + h + u, c + h + u},
            {M + h + u, c + h},
            {M + h, c + h},
        };
        t.FillLit(plus, 16);
        break;
    }
    default:
        break;
    }
}
