#pragma once
// The rows of each plot column that may hold anything but black, so that
// the live sweep's eraser fills only those: once it has passed a column
// after a paint, the rows its trace took there since, a few bands a column
// (the channels' traces and the offset dots lie apart). A column nothing is
// known of (never erased since a paint) may hold anything.

#include <utility>
#include <vector>

class CSweepEraseRows {
public:
    using Band = std::pair<int, int>;   // rows [first, second)

    // Anything may lie anywhere: a paint, or drawing the sweep did not do.
    void MarkAll() { m_columns.clear(); }
    // Drawn in columns [x0, x1), rows [y0, y1).
    void Mark(int x0, int y0, int x1, int y1);
    // The bands of rows of columns [x0, x1) the eraser fills to make them
    // black from top to bottom, within [nTop, nBottom), top to bottom and
    // apart; none when they are black already. The columns count as black
    // afterwards.
    std::vector<Band> Take(int x0, int x1, int nTop, int nBottom);

private:
    static constexpr int MaxBands = 4;
    struct Column {
        bool bAnything = true;
        int nBands = 0;
        Band bands[MaxBands];
    };
    std::vector<Column> m_columns;   // by client x; past the end: anything

    static void Add(Column& column, Band band);
};
