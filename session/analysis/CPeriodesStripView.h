#pragma once
// The view that carries the eight period strips of the signals page, as the
// bars helper sees it. The signals view of the view layer implements this.

class CPeriodesStrip;
class CWnd;

class CPeriodesStripView {
public:
    static constexpr int StripCount = 8;

    virtual ~CPeriodesStripView() = default;

    // Strip 0 to StripCount - 1; null for another index or a missing strip.
    virtual CPeriodesStrip* GetPeriodesStrip(int nIndex) const = 0;
    // The window whose client area the strips are drawn in; null before it
    // exists.
    virtual CWnd* GetPeriodesWindow() const = 0;
};
