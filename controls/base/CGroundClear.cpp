#include "controls/base/CGroundClear.h"

#include "controls/base/CMorvexControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Gdiplus;

namespace {

bool OnPixelGrid(const RectF& r)
{
    return std::floor(r.X) == r.X && std::floor(r.Y) == r.Y && std::floor(r.Width) == r.Width &&
           std::floor(r.Height) == r.Height;
}

// The controls lay their pictures one to one on device pixels; a page
// transform or a half-pixel offset would move them off the grid.
bool PlainDevice(Graphics& g)
{
    const PixelOffsetMode offset = g.GetPixelOffsetMode();
    if (offset == PixelOffsetModeHalf || offset == PixelOffsetModeHighQuality)
        return false;
    PointF probe[2] = {PointF(0.0f, 0.0f), PointF(1.0f, 1.0f)};
    if (g.TransformPoints(CoordinateSpaceDevice, CoordinateSpacePage, probe, 2) != Ok)
        return false;
    return probe[0].X == 0.0f && probe[0].Y == 0.0f && probe[1].X == 1.0f && probe[1].Y == 1.0f;
}

} // namespace

void CGroundClear::Cover(const Rect& rect)
{
    if (!rect.IsEmptyArea())
        m_covered.push_back(rect);
}

void CGroundClear::Cover(CMorvexControl& control, BOOL bClip, UINT nLayers, const Rect* pClip)
{
    Rect rect = control.GetOpaqueCover(bClip, nLayers);
    if (pClip != nullptr)
        rect.Intersect(*pClip);
    Cover(rect);
}

void CGroundClear::Clear(Graphics* pGraphics, const Color& color) const
{
    if (pGraphics == nullptr)
        return;
    if (m_covered.empty()) {
        pGraphics->Clear(color);
        return;
    }
    const GraphicsState state = pGraphics->Save();
    pGraphics->ResetTransform();
    RectF visible;
    if (!PlainDevice(*pGraphics) || pGraphics->GetVisibleClipBounds(&visible) != Ok || !OnPixelGrid(visible)) {
        pGraphics->Restore(state);
        pGraphics->Clear(color);
        return;
    }
    const Rect bounds(static_cast<INT>(visible.X), static_cast<INT>(visible.Y), static_cast<INT>(visible.Width),
                      static_cast<INT>(visible.Height));
    Region clip;
    pGraphics->GetClip(&clip);
    const bool bWhole = clip.IsInfinite(pGraphics) != FALSE;
    for (const Rect& rect : Uncovered(bounds, m_covered)) {
        if (bWhole) {
            pGraphics->SetClip(rect, CombineModeReplace);
        } else {
            pGraphics->SetClip(&clip, CombineModeReplace);
            pGraphics->SetClip(rect, CombineModeIntersect);
        }
        pGraphics->Clear(color);
    }
    pGraphics->Restore(state);
}

std::vector<Rect> CGroundClear::Uncovered(const Rect& bounds, const std::vector<Rect>& covered)
{
    std::vector<Rect> cut;
    std::vector<INT> edges{bounds.GetTop(), bounds.GetBottom()};
    for (const Rect& rect : covered) {
        Rect inside;
        if (!Rect::Intersect(inside, rect, bounds))
            continue;
        cut.push_back(inside);
        edges.push_back(inside.GetTop());
        edges.push_back(inside.GetBottom());
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Rect> result;
    // Indices in result of the gaps of the band above, for growing them down.
    std::vector<size_t> above;
    std::vector<size_t> band;
    std::vector<std::pair<INT, INT>> spans;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const INT top = edges[i];
        const INT bottom = edges[i + 1];
        spans.clear();
        for (const Rect& rect : cut) {
            if (rect.GetTop() <= top && rect.GetBottom() >= bottom)
                spans.emplace_back(rect.GetLeft(), rect.GetRight());
        }
        std::sort(spans.begin(), spans.end());
        band.clear();
        const auto gap = [&](INT left, INT right) {
            if (right <= left)
                return;
            for (size_t k : above) {
                Rect& prior = result[k];
                if (prior.GetLeft() == left && prior.GetRight() == right && prior.GetBottom() == top) {
                    prior.Height = bottom - prior.Y;
                    band.push_back(k);
                    return;
                }
            }
            band.push_back(result.size());
            result.emplace_back(left, top, right - left, bottom - top);
        };
        INT x = bounds.GetLeft();
        for (const auto& [left, right] : spans) {
            gap(x, left);
            x = std::max(x, right);
        }
        gap(x, bounds.GetRight());
        std::swap(above, band);
    }
    return result;
}
