#include "tools/controlgallery/host/CGalleryCommandOwner.h"

#include "config/dashboards/CMCSettings.h"

CGalleryCommandOwner::CGalleryCommandOwner() = default;

CGalleryCommandOwner::~CGalleryCommandOwner()
{
    // The toolbar's window goes before its settings and this window.
    pToolbar.reset();
    pToolbarSettings.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

LRESULT CGalleryCommandOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the question carries an answer's address; a click's lParam is 0.
    if (message >= WM_APP && lParam != 0) {
        *reinterpret_cast<BYTE*>(lParam) = disabled.count(message) == 0 ? TRUE : FALSE;
        return 0;
    }
    return CControlHostWnd::WindowProc(message, wParam, lParam);
}
