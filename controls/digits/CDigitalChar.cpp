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

const CDigitalChar::Look* CDigitalChar::FindLook() const
{
    if (m_pColors == nullptr || m_pGeometry == nullptr)
        return nullptr;
    for (const Look& look : m_looks) {
        if (look.lit == m_pColors->lit && look.unlit == m_pColors->unlit && look.geometry == *m_pGeometry)
            return &look;
    }
    return nullptr;
}

void CDigitalChar::Bind(const DigitalColors* pColors, const DigitalGeometry* pGeometry)
{
    m_pColors = pColors;
    m_pGeometry = pGeometry;
}

void CDigitalChar::Tools::FillLit(const PointF* points, int count) const
{
    g.FillPolygon(&lit, points, count, FillModeAlternate);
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

void CDigitalChar::DrawCached(Graphics* pGraphics, const RectF& cell, Painter paint)
{
    if (pGraphics == nullptr || m_pColors == nullptr || m_pGeometry == nullptr)
        return;
    // Also catches NaN: a display without a layout has no cells to draw.
    if (!(cell.Width > 0.0f && cell.Height > 0.0f && std::isfinite(cell.Width) && std::isfinite(cell.Height)))
        return;
    const Look* pLook = FindLook();
    if (pLook != nullptr && pLook != &m_looks.front()) {
        // The latest first: the one used longest ago goes when one more comes.
        const auto it = m_looks.begin() + (pLook - m_looks.data());
        std::rotate(m_looks.begin(), it, it + 1);
        pLook = &m_looks.front();
    }
    if (pLook == nullptr) {
        auto pBitmap = std::make_unique<Bitmap>(static_cast<INT>(std::ceil(cell.Width)),
                                                static_cast<INT>(std::ceil(cell.Height)), PixelFormat32bppPARGB);
        if (pBitmap->GetLastStatus() != Ok)
            return;
        {
            Graphics g(pBitmap.get());
            SetHighQualityRendering(&g);
            const SolidBrush lit{Color(m_pColors->lit)};
            const SolidBrush unlit{Color(m_pColors->unlit)};
            const Pen outline(Color(m_pColors->unlit), m_pGeometry->thickness / 6.0f);
            paint(Tools{g, lit, unlit, outline, *m_pGeometry}, m_code);
        }
        if (m_looks.size() >= kKeptLooks)
            m_looks.pop_back();
        m_looks.insert(m_looks.begin(), Look{m_pColors->lit, m_pColors->unlit, *m_pGeometry, std::move(pBitmap)});
        pLook = &m_looks.front();
        ++m_nRenders;
    }
    pGraphics->DrawImage(pLook->pBitmap.get(), cell, 0.0f, 0.0f, cell.Width, cell.Height, UnitPixel);
}

void CDigitalRegularChar::Draw(Graphics* pGraphics, const RectF& cell)
{
    DrawCached(pGraphics, cell, [](const Tools& t, std::uint8_t mask) {
        const auto [M, T, L, V] = t.Measures();
        // The segments meet in mitred corners; the middle one's tips lie at
        // the digit's vertical middle, M + L - T/2 (V = L - 2T).
        const float mid = M + L - T / 2;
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
        for (int i = 0; i < 7; ++i) {
            if (mask & (1u << i))
                t.FillLit(segments[i].points, segments[i].count);
            else
                t.FillUnlit(segments[i].points, segments[i].count);
        }
    });
}

void CDigitalSpecialChar::Draw(Graphics* pGraphics, const RectF& cell)
{
    DrawCached(pGraphics, cell, [](const Tools& t, std::uint8_t kind) {
        const auto [M, T, L, V] = t.Measures();
        switch (kind) {
        case kPoint:
            t.SquareUnlit(M, M + V);
            t.SquareUnlit(M, M + V + 2 * T);
            t.SquareLit(M, M + 2 * V + 2 * T);
            break;
        case kColon:
            t.SquareLit(M, M + V);
            t.SquareLit(M, M + V + 2 * T);
            t.SquareUnlit(M, M + 2 * V + 2 * T);
            break;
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
    });
}
