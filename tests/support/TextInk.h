#pragma once
// Where the ink of drawn text lies in a picture (an image, a screenshot, a
// rendered page): the rows of each line and the columns where text starts,
// for tests that measure a layout by what it drew.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

class TextInk {
public:
    using PixelAt = std::function<COLORREF(int x, int y)>;
    using IsInk = std::function<bool(COLORREF)>;

    static bool Dark(COLORREF c) { return GetRValue(c) < 160 || GetGValue(c) < 160 || GetBValue(c) < 160; }

    TextInk(int width, int height, PixelAt at, IsInk ink = &TextInk::Dark)
        : width_(width), height_(height), at_(std::move(at)), ink_(std::move(ink))
    {
    }

    bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ && ink_(at_(x, y)); }

    // The bands of rows [top, bottom) with ink in area, one per line of text.
    std::vector<std::pair<int, int>> Lines(const RECT& area) const
    {
        std::vector<std::pair<int, int>> bands;
        int top = -1;
        for (int y = area.top; y <= area.bottom; ++y) {
            const bool inked = y < area.bottom && RowInk(area, y) > 0;
            if (inked && top < 0)
                top = y;
            if (!inked && top >= 0) {
                bands.emplace_back(top, y);
                top = -1;
            }
        }
        return bands;
    }

    // Columns of area where ink starts after at least gap blank columns (the
    // first inked column always counts).
    std::vector<int> Starts(const RECT& area, int gap) const
    {
        std::vector<int> starts;
        int blank = gap;
        for (int x = area.left; x < area.right; ++x) {
            if (ColumnInk(area, x)) {
                if (blank >= gap)
                    starts.push_back(x);
                blank = 0;
            } else {
                ++blank;
            }
        }
        return starts;
    }

    // The smallest rectangle that holds all ink in area; empty when none.
    RECT Box(const RECT& area) const
    {
        RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (Ink(x, y)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        }
        return box.right > box.left ? box : RECT{0, 0, 0, 0};
    }

    int RowInk(const RECT& area, int y) const
    {
        int n = 0;
        for (int x = area.left; x < area.right; ++x)
            n += Ink(x, y) ? 1 : 0;
        return n;
    }

    bool ColumnInk(const RECT& area, int x) const
    {
        for (int y = area.top; y < area.bottom; ++y) {
            if (Ink(x, y))
                return true;
        }
        return false;
    }

private:
    int width_;
    int height_;
    PixelAt at_;
    IsInk ink_;
};

}  // namespace testsupport
