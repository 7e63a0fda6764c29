#include "platform/afx/grid/CUGPaintGuard.h"

#include "platform/afx/grid/CUGCtrl.h"

CUGPaintGuard::CUGPaintGuard(CUGCtrl& grid, bool removeAllRows)
    : m_grid(grid), m_wasEnabled(grid.IsPaintingEnabled() != FALSE)
{
    m_grid.EnablePainting(FALSE);
    if (removeAllRows)
        m_grid.RemoveAllRows();
}

CUGPaintGuard::~CUGPaintGuard()
{
    // Nested guards: only the outermost paints.
    if (!m_wasEnabled)
        return;
    m_grid.EnablePainting(TRUE);
    m_grid.RedrawAll();
}
