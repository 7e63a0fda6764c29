#include "controls/chart/CMGraphSimpleGrid.h"

#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/CException.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CMGraphSimpleGrid::CMGraphSimpleGrid() : m_pFormat(std::make_unique<StringFormat>())
{
    m_pFormat->SetAlignment(StringAlignmentFar);
    m_pFormat->SetLineAlignment(StringAlignmentCenter);
}

CMGraphSimpleGrid::~CMGraphSimpleGrid() = default;

void CMGraphSimpleGrid::SetFont(const Font* pFont, float fPadding)
{
    m_pFont = pFont;
    m_fPadding = fPadding;
    m_pCache.reset();
}

void CMGraphSimpleGrid::SetSize(int nRows, int nColumns)
{
    m_nRows = std::max(0, nRows);
    m_nColumns = std::max(0, nColumns);
    m_cells.assign(static_cast<size_t>(m_nRows * m_nColumns), GraphGridCell{});
    m_widths.assign(static_cast<size_t>(m_nColumns), 0.0f);
    m_heights.assign(static_cast<size_t>(m_nRows), 0.0f);
    m_size = SizeF(0.0f, 0.0f);
    m_pCache.reset();
}

void CMGraphSimpleGrid::SetCell(int nRow, int nColumn, const CString& text, ARGB fill, ARGB textColour)
{
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns)
        AfxThrowInvalidArgException();
    GraphGridCell& cell = m_cells[static_cast<size_t>(nRow * m_nColumns + nColumn)];
    cell.strText = text;
    cell.fill = fill;
    cell.text = textColour;
    m_pCache.reset();
}

const GraphGridCell& CMGraphSimpleGrid::GetCell(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns)
        AfxThrowInvalidArgException();
    return m_cells[static_cast<size_t>(nRow * m_nColumns + nColumn)];
}

void CMGraphSimpleGrid::Measure(Graphics* pMeasure)
{
    std::fill(m_widths.begin(), m_widths.end(), 0.0f);
    std::fill(m_heights.begin(), m_heights.end(), 0.0f);
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            const GraphGridCell& cell = m_cells[static_cast<size_t>(r * m_nColumns + c)];
            SizeF size(0.0f, 0.0f);
            if (pMeasure != nullptr && m_pFont != nullptr)
                size = MeasureText(pMeasure, cell.strText.IsEmpty() ? CString("0") : cell.strText, *m_pFont);
            m_widths[static_cast<size_t>(c)] =
                std::max(m_widths[static_cast<size_t>(c)], std::ceil(size.Width + 2.0f * m_fPadding));
            m_heights[static_cast<size_t>(r)] =
                std::max(m_heights[static_cast<size_t>(r)], std::ceil(size.Height + 2.0f * m_fPadding));
        }
    }
    float w = 0.0f, h = 0.0f;
    for (float x : m_widths)
        w += x;
    for (float y : m_heights)
        h += y;
    m_size = SizeF(w, h);
    PlaceAt(PointF(m_rc.X, m_rc.Y));
}

void CMGraphSimpleGrid::PlaceAt(const PointF& at)
{
    m_rc = RectF(at.X, at.Y, m_size.Width, m_size.Height);
    float y = 0.0f;
    for (int r = 0; r < m_nRows; ++r) {
        float x = 0.0f;
        for (int c = 0; c < m_nColumns; ++c) {
            m_cells[static_cast<size_t>(r * m_nColumns + c)].rc =
                RectF(x, y, m_widths[static_cast<size_t>(c)], m_heights[static_cast<size_t>(r)]);
            x += m_widths[static_cast<size_t>(c)];
        }
        y += m_heights[static_cast<size_t>(r)];
    }
}

void CMGraphSimpleGrid::Render()
{
    const INT w = static_cast<INT>(std::ceil(m_size.Width));
    const INT h = static_cast<INT>(std::ceil(m_size.Height));
    m_pCache.reset();
    if (w <= 0 || h <= 0 || m_pFont == nullptr)
        return;
    m_pCache = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    Graphics g(m_pCache.get());
    SetHighQualityRendering(&g);
    for (const GraphGridCell& cell : m_cells) {
        if ((cell.fill >> 24) != 0) {
            SolidBrush fill{Color(cell.fill)};
            g.FillRectangle(&fill, cell.rc);
        }
        SolidBrush text{Color(cell.text)};
        const RectF inner(cell.rc.X + m_fPadding, cell.rc.Y, cell.rc.Width - 2.0f * m_fPadding, cell.rc.Height);
        g.DrawString(cell.strText, -1, m_pFont, inner, m_pFormat.get(), &text);
    }
}

void CMGraphSimpleGrid::Draw(Graphics* g)
{
    if (g == nullptr || m_nRows == 0 || m_nColumns == 0)
        return;
    if (!m_pCache)
        Render();
    if (m_pCache)
        g->DrawImage(m_pCache.get(), m_rc.X, m_rc.Y);
}
