#pragma once
// A small table of text cells drawn by the multi-zone chart: beside each
// column its zone shares, and in the pop-up the zone table. Texts align to
// the far (right) edge of their cells; each cell has its own ground and
// text colour. The drawing is kept in a bitmap until the cells or the
// place change.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

struct GraphGridCell {
    CString strText;
    Gdiplus::ARGB fill = 0;
    Gdiplus::ARGB text = 0xFF000000;
    Gdiplus::RectF rc;
};

class CMGraphSimpleGrid {
public:
    CMGraphSimpleGrid();
    virtual ~CMGraphSimpleGrid();
    CMGraphSimpleGrid(const CMGraphSimpleGrid&) = delete;
    CMGraphSimpleGrid& operator=(const CMGraphSimpleGrid&) = delete;

    // The font (not owned) and the padding around each text.
    void SetFont(const Gdiplus::Font* pFont, float fPadding);
    void SetSize(int nRows, int nColumns);
    void SetCell(int nRow, int nColumn, const CString& text, Gdiplus::ARGB fill, Gdiplus::ARGB textColour);
    const GraphGridCell& GetCell(int nRow, int nColumn) const;
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }
    // Column widths and row heights from the texts.
    void Measure(Gdiplus::Graphics* pMeasure);
    Gdiplus::SizeF GetContentSize() const { return m_size; }
    void PlaceAt(const Gdiplus::PointF& at);
    const Gdiplus::RectF& GetRect() const { return m_rc; }
    void Draw(Gdiplus::Graphics* g);

private:
    void Render();

    const Gdiplus::Font* m_pFont = nullptr;
    float m_fPadding = 2.0f;
    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<GraphGridCell> m_cells;
    std::vector<float> m_widths;
    std::vector<float> m_heights;
    Gdiplus::SizeF m_size;
    Gdiplus::RectF m_rc;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
    std::unique_ptr<Gdiplus::Bitmap> m_pCache;
};
