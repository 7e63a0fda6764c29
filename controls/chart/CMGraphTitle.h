#pragma once
// The chart's one-line legend: an entry per series naming its module and
// unit in the series' colour. A strip too narrow for the entries shares its
// width among them; the hovered entry is drawn at its full width over the
// others, and while an entry is dragged only that entry is drawn.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGraphLayoutParams;
class CMGraphHost;
class CMGraphSeriesSource;

class CMGraphTitleItem {
public:
    CMGraphTitleItem();
    virtual ~CMGraphTitleItem();

    CString m_strDisplay;
    CString m_strFull;
    CMGraphSeriesSource* m_pSeries = nullptr;
    Gdiplus::RectF m_rcEntry;
    Gdiplus::RectF m_rcFull;
    Gdiplus::RectF m_rcNatural;
    int m_nHitLeft = 0, m_nHitRight = 0, m_nHitTop = 0, m_nHitBottom = 0;
    std::unique_ptr<Gdiplus::SolidBrush> m_pFill;
    Gdiplus::ARGB m_textColor = 0xFF000000;
};

class CMGraphTitle {
public:
    CMGraphTitle() = default;
    virtual ~CMGraphTitle() = default;

    void Attach(CMGraphHost* pHost, CGraphLayoutParams* pLayout);
    void BuildItems();
    void Layout();
    void SetTop(float y);
    int HitTest(const POINT& point) const;
    void Draw(Gdiplus::Graphics* g) const;
    void DrawHovered(Gdiplus::Graphics* g) const;

    // The strip's height: 0 without entries.
    float GetHeight() const { return m_entries.empty() ? 0.0f : m_fStripHeight; }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const CMGraphTitleItem& GetEntry(int nIndex) const { return *m_entries.at(static_cast<size_t>(nIndex)); }
    void SetHovered(int nIndex) { m_nHovered = nIndex; }
    void SetDragged(CMGraphSeriesSource* pSeries) { m_pDragged = pSeries; }

    // Widths of entries sharing a strip narrower than their natural widths.
    static std::vector<float> ShareWidths(const std::vector<float>& natural, float fWidth);

    CMGraphHost* m_pHost = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    std::vector<std::unique_ptr<CMGraphTitleItem>> m_entries;
    int m_nHovered = -1;
    CMGraphSeriesSource* m_pDragged = nullptr;
    float m_fTotalWidth = 0.0f;
    float m_fStripHeight = 0.0f;
    RECT m_rcStripHit{0, 0, 0, 0};

private:
    Gdiplus::RectF LayoutArea() const;
};
