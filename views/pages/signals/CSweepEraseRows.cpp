#include "views/pages/signals/CSweepEraseRows.h"

#include <algorithm>
#include <utility>

namespace {

// Bands this close are one: a fill of its own per gap of a few rows costs
// more than the rows.
constexpr int kNear = 4;

// A few bands by their first row.
template <class Band>
void SortBands(Band* pBands, int n)
{
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && pBands[j].first < pBands[j - 1].first; --j)
            std::swap(pBands[j], pBands[j - 1]);
}

}  // namespace

void CSweepEraseRows::Add(Column& column, Band band)
{
    // Merged with every band it comes near, until it is apart from the rest.
    for (int i = 0; i < column.nBands;) {
        const Band& b = column.bands[i];
        if (band.first <= b.second + kNear && b.first <= band.second + kNear) {
            band = Band{std::min(band.first, b.first), std::max(band.second, b.second)};
            column.bands[i] = column.bands[--column.nBands];
            i = 0;
            continue;
        }
        ++i;
    }
    if (column.nBands < MaxBands) {
        column.bands[column.nBands++] = band;
        return;
    }
    // Full: the two bands with the smallest gap between them become one.
    SortBands(column.bands, MaxBands);
    int nBest = 0;
    for (int i = 1; i + 1 < MaxBands; ++i)
        if (column.bands[i + 1].first - column.bands[i].second < column.bands[nBest + 1].first - column.bands[nBest].second)
            nBest = i;
    column.bands[nBest].second = std::max(column.bands[nBest].second, column.bands[nBest + 1].second);
    for (int i = nBest + 1; i + 1 < MaxBands; ++i)
        column.bands[i] = column.bands[i + 1];
    column.nBands = MaxBands - 1;
    Add(column, band);
}

void CSweepEraseRows::Mark(int x0, int y0, int x1, int y1)
{
    if (y0 >= y1)
        return;
    // Columns past the end may hold anything already.
    for (int x = std::max(0, x0); x < x1 && static_cast<size_t>(x) < m_columns.size(); ++x) {
        Column& column = m_columns[static_cast<size_t>(x)];
        if (!column.bAnything)
            Add(column, Band{y0, y1});
    }
}

std::vector<CSweepEraseRows::Band> CSweepEraseRows::Take(int x0, int x1, int nTop, int nBottom)
{
    Column all{false, 0, {}};
    bool bAnything = false;
    for (int x = std::max(0, x0); x < x1; ++x) {
        if (static_cast<size_t>(x) >= m_columns.size())
            m_columns.resize(static_cast<size_t>(x) + 1);
        Column& column = m_columns[static_cast<size_t>(x)];
        bAnything = bAnything || column.bAnything;
        for (int i = 0; i < column.nBands; ++i)
            Add(all, column.bands[i]);
        column = Column{false, 0, {}};
    }
    std::vector<Band> bands;
    if (bAnything) {
        if (nTop < nBottom)
            bands.emplace_back(nTop, nBottom);
        return bands;
    }
    SortBands(all.bands, all.nBands);
    for (int i = 0; i < all.nBands; ++i) {
        const Band b{std::max(all.bands[i].first, nTop), std::min(all.bands[i].second, nBottom)};
        if (b.first < b.second)
            bands.push_back(b);
    }
    return bands;
}
