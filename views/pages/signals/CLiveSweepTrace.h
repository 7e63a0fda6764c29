#pragma once
// What the live sweep has drawn on the plot and not yet erased, column by
// column, so that a paint during a ride draws the trace again instead of
// leaving the plot black until the sweep comes round.

#include "platform/gdi/CDC.h"

#include <vector>

class CLiveSweepTrace {
public:
    // A point of one channel in a column: a pixel, or the line from the
    // channel's previous point.
    struct Mark {
        int nFromX = 0;
        int nFromY = 0;
        int nY = 0;
        COLORREF colour = 0;
        int nPenWidth = 1;
        bool bLine = false;
    };

    // The sweep stands at x between records; a sweep moved from elsewhere
    // (a reset, a new ride) leaves nothing drawn to keep.
    void Follow(int nSweepX);
    void EndRecord(int nSweepX) { m_nSweepX = nSweepX; }
    void Clear();

    void AddPixel(int x, int y, COLORREF colour);
    void AddLine(int x0, int y0, int x, int y, COLORREF colour, int nPenWidth);
    // The eraser's columns [x0, x1).
    void Erase(int x0, int x1);

    // Draws the kept marks as the sweep drew them, oldest first: the columns
    // after the sweep's, then those up to it.
    void Draw(CDC* pDC) const;
    bool IsEmpty() const { return m_nMarks == 0; }

private:
    std::vector<std::vector<Mark>> m_columns;   // by client x
    int m_nSweepX = -1;
    int m_nMarks = 0;
    int m_nLastColumn = -1;
    // The eraser's last columns: the line of the column after them lost its
    // first pixel to the eraser, as the screen shows it.
    int m_nErasedX0 = 0;
    int m_nErasedX1 = 0;

    std::vector<Mark>& Column(int x);
};
