#include "views/CSurfacePlot.h"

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
    return std::exchange(Installed(), std::move(factory));
}

std::unique_ptr<CSurfacePlot> CreateSurfacePlot()
{
    return Installed() ? Installed()() : nullptr;
}
