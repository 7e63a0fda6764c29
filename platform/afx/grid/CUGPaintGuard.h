#pragma once
// Holds a grid's painting off while it is filled: one redraw when the
// guard goes. Asked to, it empties the grid first (RemoveAllRows).

class CUGCtrl;

class CUGPaintGuard {
public:
    explicit CUGPaintGuard(CUGCtrl& grid, bool removeAllRows = false);
    ~CUGPaintGuard();
    CUGPaintGuard(const CUGPaintGuard&) = delete;
    CUGPaintGuard& operator=(const CUGPaintGuard&) = delete;

private:
    CUGCtrl& m_grid;
    bool m_wasEnabled;
};
