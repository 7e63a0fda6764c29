/*
 * Holds one process-wide plot factory, empty until set, and paints a plot into a window through
 * its virtual calls.
 */
#include "views/CSurfacePlot.h"

#include "platform/afx/CWnd.h"

#include <utility>

namespace {

SurfacePlotFactory& Installed()
{
    static SurfacePlotFactory factory;
    return factory;
}

} // namespace

SurfacePlotFactory SetSurfacePlotFactory(SurfacePlotFactory factory)
{
    // The old factory goes back to the caller, who can install it again later.
    return std::exchange(Installed(), std::move(factory));
}

std::unique_ptr<CSurfacePlot> CreateSurfacePlot()
{
    return Installed() ? Installed()() : nullptr;
}

void CSurfacePlot::RenderInto(CWnd* pWnd, int nHighlight)
{
    CRect client;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->GetClientRect(&client);
    for (int n = 0; n < 2; ++n) {
        SetViewport(client.Width(), client.Height());
        Render(nHighlight);
    }
}
