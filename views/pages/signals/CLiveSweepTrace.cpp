/*
 * Keeps the marks of a live sweep in one list per pixel column and replays them on a repaint.
 * AddPixel and AddLine append to a column, and Erase empties the columns the sweep wipes, with
 * m_nMarks holding the total so that an empty trace costs nothing to draw. Follow has to precede a
 * record's marks and EndRecord to close it; a sweep found elsewhere clears everything.
 */
#include "views/pages/signals/CLiveSweepTrace.h"

#include "platform/gdi/CGdiObject.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

void CLiveSweepTrace::Follow(int nSweepX)
{
    if (nSweepX != m_nSweepX)
        Clear();
    m_nSweepX = nSweepX;
}

void CLiveSweepTrace::Clear()
{
    m_columns.clear();
    m_nMarks = 0;
    m_nLastColumn = -1;
    m_nErasedX0 = 0;
    m_nErasedX1 = 0;
}

std::vector<CLiveSweepTrace::Mark>& CLiveSweepTrace::Column(int x)
{
    if (static_cast<size_t>(x) >= m_columns.size())
        m_columns.resize(static_cast<size_t>(x) + 1);
    m_nLastColumn = x;
    return m_columns[static_cast<size_t>(x)];
}

void CLiveSweepTrace::AddPixel(int x, int y, COLORREF colour)
{
    if (x < 0)
        return;
    Column(x).push_back(Mark{x, y, y, colour, 1, false});
    ++m_nMarks;
}

void CLiveSweepTrace::AddLine(int x0, int y0, int x, int y, COLORREF colour, int nPenWidth)
{
    if (x < 0)
        return;
    Column(x).push_back(Mark{x0, y0, y, colour, nPenWidth, true});
    ++m_nMarks;
}

void CLiveSweepTrace::Erase(int x0, int x1)
{
    m_nErasedX0 = x0;
    m_nErasedX1 = x1;
    // Clipped to the columns that exist, as the eraser may reach beyond the last one filled.
    for (int x = std::max(0, x0); x < x1 && static_cast<size_t>(x) < m_columns.size(); ++x) {
        m_nMarks -= static_cast<int>(m_columns[static_cast<size_t>(x)].size());
        m_columns[static_cast<size_t>(x)].clear();
    }
}

void CLiveSweepTrace::Draw(CDC* pDC) const
{
    if (pDC == nullptr || m_nMarks == 0)
        return;
    std::map<std::pair<COLORREF, int>, std::unique_ptr<CPen>> pens;
    CPen* pOldPen = nullptr;
    const int nSaved = pDC->SaveDC();
    // Lines may start inside the erased strip, so the strip is kept out of drawing until
    // RestoreDC.
    if (m_nErasedX1 > m_nErasedX0)
        pDC->ExcludeClipRect(m_nErasedX0, -32768, m_nErasedX1, 32767);
    const auto drawColumn = [&](const std::vector<Mark>& column, int x) {
        for (const Mark& m : column) {
            if (!m.bLine) {
                pDC->SetPixel(x, m.nY, m.colour);
                continue;
            }
            std::unique_ptr<CPen>& pen = pens[{m.colour, m.nPenWidth}];
            if (!pen)
                pen = std::make_unique<CPen>(PS_SOLID, m.nPenWidth, m.colour);
            CPen* pPrevious = pDC->SelectObject(pen.get());
            if (pOldPen == nullptr)
                pOldPen = pPrevious;
            pDC->MoveTo(m.nFromX, m.nFromY);
            pDC->LineTo(x, m.nY);
        }
    };
    const int n = static_cast<int>(m_columns.size());
    // Starts one past the last column filled and wraps: with 5 columns and column 2 last, the
    // order is 3, 4, 0, 1, 2.
    for (int i = 1; i <= n; ++i) {
        const int x = (m_nLastColumn + i) % n;
        drawColumn(m_columns[static_cast<size_t>(x)], x);
    }
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
    pDC->RestoreDC(nSaved);
}
