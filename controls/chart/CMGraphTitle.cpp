#include "controls/chart/CMGraphTitle.h"

#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphHost.h"
#include "controls/chart/CMGraphSeriesSource.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/MorvexHelpers.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CMGraphTitleItem::CMGraphTitleItem() : m_pFill(std::make_unique<SolidBrush>(Color(0xFFFFFFFF))) {}

CMGraphTitleItem::~CMGraphTitleItem() = default;

void CMGraphTitle::Attach(CMGraphHost* pHost, CGraphLayoutParams* pLayout)
{
    m_pHost = pHost;
    m_pLayout = pLayout;
}

void CMGraphTitle::BuildItems()
{
    m_entries.clear();
    m_fTotalWidth = 0.0f;
    m_fStripHeight = 0.0f;
    if (m_pHost == nullptr || m_pLayout == nullptr)
        return;
    const int nTheme = m_pHost->GetThemeId();
    int nCount = m_pHost->GetSeriesCount();
    const bool bSingle = nTheme == 50 || nTheme == 51 || nTheme == 251;
    if (bSingle)
        nCount = std::min(nCount, 1);
    for (int i = 0; i < nCount; ++i) {
        CMGraphSeriesSource* pSeries = m_pHost->GetSeriesSource(i);
        const CMOModule* pModule = pSeries != nullptr ? pSeries->GetModule() : nullptr;
        auto entry = std::make_unique<CMGraphTitleItem>();
        entry->m_pSeries = pSeries;
        if (pModule != nullptr)
            entry->m_strFull.Format("%s [%s]", pModule->m_strModuleName.GetString(), pModule->m_strUnit.GetString());
        if (bSingle || i == nCount - 1)
            entry->m_strDisplay = entry->m_strFull;
        else
            entry->m_strDisplay.Format("%s;", entry->m_strFull.GetString());
        const ARGB colour = CMGraphSeriesSource::ModuleArgb(pModule);
        entry->m_pFill->SetColor(Color(colour));
        entry->m_textColor = IsDarkArgb(colour) ? m_pLayout->m_legendTextOnDark : m_pLayout->m_legendTextOnLight;
        SizeF size = MeasureText(m_pLayout->GetMeasure(), entry->m_strDisplay, *m_pLayout->m_pLegendFont);
        // Whole pixels: a box a hair narrower than its text trims it.
        size.Width = std::ceil(size.Width);
        entry->m_rcNatural.Width = size.Width;
        entry->m_rcEntry.Width = size.Width;
        entry->m_rcEntry.Height = entry->m_rcFull.Height = entry->m_rcNatural.Height = size.Height;
        m_fTotalWidth += size.Width;
        m_fStripHeight = std::max(m_fStripHeight, size.Height);
        m_entries.push_back(std::move(entry));
    }
}

std::vector<float> CMGraphTitle::ShareWidths(const std::vector<float>& natural, float fWidth)
{
    const size_t n = natural.size();
    std::vector<float> widths(n, 0.0f);
    std::vector<bool> inPool(n, true);
    size_t nPool = n;
    float w = fWidth;
    while (nPool > 0) {
        const float share = w / static_cast<float>(nPool);
        const size_t nBefore = nPool;
        for (size_t j = n; j-- > 0;) {
            if (!inPool[j])
                continue;
            if (nPool == 1) {
                widths[j] = w;
                inPool[j] = false;
                return widths;
            }
            if (natural[j] <= share) {
                widths[j] = natural[j];
                inPool[j] = false;
                --nPool;
                w -= natural[j];
            }
        }
        if (nPool == nBefore) {
            for (size_t j = 0; j < n; ++j) {
                if (inPool[j])
                    widths[j] = share;
            }
            return widths;
        }
    }
    return widths;
}

RectF CMGraphTitle::LayoutArea() const
{
    return m_pLayout->m_style.nLegendPosition == 1 ? m_pLayout->m_rcInner : m_pLayout->m_rcPlotArea;
}

void CMGraphTitle::Layout()
{
    if (m_pLayout == nullptr || m_entries.empty())
        return;
    const RectF area = LayoutArea();
    const float W = area.Width;
    const float T = m_fTotalWidth;
    if (W <= 0.0f)
        return;
    const int nAlign = m_pLayout->m_style.nLegendAlignment;
    const bool bShrink = W < T;
    std::vector<float> widths;
    for (const auto& entry : m_entries)
        widths.push_back(entry->m_rcNatural.Width);
    float start = area.X;
    if (bShrink) {
        if (widths.size() == 1)
            widths[0] = W;
        else
            widths = ShareWidths(widths, W);
    } else if (nAlign == 2) {
        start = area.X + (W - T) / 2.0f;
    } else if (nAlign == 3) {
        start = area.X + W - T;
    }
    const float dx = m_pLayout->m_fOffsetX;
    m_rcStripHit.left = static_cast<LONG>(std::floor(dx + start));
    m_rcStripHit.right = static_cast<LONG>(std::ceil(start + dx + (bShrink ? W : T)));
    float x = start;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        CMGraphTitleItem& entry = *m_entries[i];
        entry.m_rcEntry.X = entry.m_rcNatural.X = x;
        entry.m_rcEntry.Width = widths[i];
        entry.m_nHitLeft = static_cast<int>(std::floor(dx + x));
        entry.m_nHitRight = static_cast<int>(std::floor(dx + x + widths[i]));
        entry.m_rcFull.Width = std::min(W, entry.m_rcNatural.Width);
        entry.m_rcFull.X = nAlign == 2   ? area.X + (W - entry.m_rcFull.Width) / 2.0f
                           : nAlign == 3 ? area.X + W - entry.m_rcFull.Width
                                         : area.X;
        x += widths[i];
    }
}

void CMGraphTitle::SetTop(float y)
{
    if (m_entries.empty() || m_pLayout == nullptr)
        return;
    const float dy = m_pLayout->m_fOffsetY;
    m_rcStripHit.top = static_cast<LONG>(std::floor(dy + y));
    m_rcStripHit.bottom = static_cast<LONG>(std::ceil(y + dy + m_fStripHeight));
    for (const auto& entry : m_entries) {
        entry->m_rcEntry.Y = entry->m_rcFull.Y = entry->m_rcNatural.Y = y;
        entry->m_nHitTop = m_rcStripHit.top;
        entry->m_nHitBottom = m_rcStripHit.bottom;
    }
}

int CMGraphTitle::HitTest(const POINT& point) const
{
    if (m_entries.empty() || point.x < m_rcStripHit.left || point.x >= m_rcStripHit.right ||
        point.y < m_rcStripHit.top || point.y >= m_rcStripHit.bottom)
        return -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (point.x >= m_entries[i]->m_nHitLeft && point.x <= m_entries[i]->m_nHitRight)
            return static_cast<int>(i);
    }
    return -1;
}

void CMGraphTitle::Draw(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_entries.empty())
        return;
    const float d = L->m_fLegendShadowOffset;
    const Font& font = *L->m_pLegendFont;
    const StringFormat* pFormat = L->m_pCentredEllipsis.get();
    const bool bColoured = L->m_style.nColoredLabels != 0;
    auto plain = [&](const CString& text, const RectF& rect, const Brush* pMain, const Brush* pShadow) {
        DrawTextWithShadow(g, text, font, rect, d, d, pFormat, pMain, pShadow);
    };
    auto coloured = [&](const CMGraphTitleItem& entry, const CString& text, const RectF& rect) {
        g->FillRectangle(entry.m_pFill.get(), rect);
        SolidBrush brush{Color(entry.m_textColor)};
        g->DrawString(text, -1, &font, rect, pFormat, &brush);
    };
    if (m_pDragged != nullptr) {
        for (const auto& entry : m_entries) {
            if (entry->m_pSeries != m_pDragged)
                continue;
            if (bColoured)
                coloured(*entry, entry->m_strFull, entry->m_rcFull);
            else
                plain(entry->m_strFull, entry->m_rcFull, L->m_pLegendBrush.get(), L->m_pLegendShadowBrush.get());
        }
        return;
    }
    const bool bHovered = m_nHovered >= 0 && m_nHovered < static_cast<int>(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CMGraphTitleItem& entry = *m_entries[i];
        if (bHovered) {
            if (static_cast<int>(i) != m_nHovered)
                plain(entry.m_strDisplay, entry.m_rcEntry, L->m_pLegendDimBrush1.get(), L->m_pLegendDimBrush2.get());
        } else if (bColoured) {
            coloured(entry, entry.m_strDisplay, entry.m_rcEntry);
        } else {
            plain(entry.m_strDisplay, entry.m_rcEntry, L->m_pLegendBrush.get(), L->m_pLegendShadowBrush.get());
        }
    }
}

void CMGraphTitle::DrawHovered(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pDragged != nullptr || m_nHovered < 0 || m_nHovered >= static_cast<int>(m_entries.size()))
        return;
    const CMGraphTitleItem& entry = *m_entries[static_cast<size_t>(m_nHovered)];
    Region saved;
    g->GetClip(&saved);
    g->ResetClip();
    const Font& font = *L->m_pLegendFont;
    if (L->m_style.nColoredLabels != 0) {
        g->FillRectangle(entry.m_pFill.get(), entry.m_rcNatural);
        g->DrawRectangle(L->m_pFramePen.get(), entry.m_rcNatural);
        SolidBrush brush{Color(entry.m_textColor)};
        g->DrawString(entry.m_strDisplay, -1, &font, entry.m_rcNatural, L->m_pCentredEllipsis.get(), &brush);
    } else {
        const CColorGradient* pInterior = L->StyleGradient("BackgroundGradient");
        const CColorGradient* pBorder = L->StyleGradient("LegendBorderGradient");
        if (pInterior != nullptr && pBorder != nullptr)
            DrawFramedBackground(g, entry.m_rcNatural, false, 1.0f, 1.0f, *pInterior, *pBorder);
        DrawTextWithShadow(g, entry.m_strDisplay, font, entry.m_rcNatural, L->m_fLegendShadowOffset,
                           L->m_fLegendShadowOffset, L->m_pCentredEllipsis.get(), L->m_pLegendHoverBrush1.get(),
                           L->m_pLegendHoverBrush2.get());
    }
    g->SetClip(&saved);
}
