#pragma once
// The 3-D surface plot the signal and XY-plot pages show on their 3-D page.
// The plot lives in a layer above the views: that layer installs a factory;
// with none installed the pages have no plot and the 3-D page shows its
// background only.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>

class CObject;
class CWnd;

class CSurfacePlot {
public:
    virtual ~CSurfacePlot() = default;

    // Binds the plot to the window, and releases it when the window goes.
    virtual BOOL CreateContext(CWnd* pWnd) = 0;
    virtual void DeleteContext() = 0;
    // Viewport and perspective for the client size.
    virtual void SetViewport(int nWidth, int nHeight) = 0;
    // Clears, draws the scene (the default scene without data) and shows it.
    virtual void Render(int nHighlight) = 0;
    // Rotation by the mouse: the pages start it on button down, end it on
    // button up, and hand every move in between to the plot.
    virtual void BeginRotate(int x, int y) = 0;
    virtual void EndRotate() = 0;
    virtual void OnMouseMove(UINT nFlags, int x, int y) = 0;
    // A grid file of kind 'A' or 'B' (the pages pass no path).
    virtual BOOL LoadSurfaceFileOfKind(const CString& strPath, char cKind) = 0;
    // A surface from memory: nRows x nColumns values, row by row.
    virtual void SetSurfaceData(const double* pValues, int nRows, int nColumns, double dXMax, double dXMin,
                                double dZMax, double dZMin, const CString& strCaptionX, const CString& strCaptionY,
                                const CString& strCaptionZ) = 0;
    // Sized to the window's client area and rendered twice, so that both
    // buffers hold the picture (what the pages' 3-D paint does).
    void RenderInto(CWnd* pWnd, int nHighlight);
    // The plot's settings record (a CPlotData), which the side panel's
    // property and colour pages change in place; null for a plot without one.
    virtual CObject* GetSettings() const { return nullptr; }
};

using SurfacePlotFactory = std::function<std::unique_ptr<CSurfacePlot>()>;

// Installs the factory (an empty one removes it) and answers the previous.
SurfacePlotFactory SetSurfacePlotFactory(SurfacePlotFactory factory);
// A new plot from the installed factory, or null when none is installed.
std::unique_ptr<CSurfacePlot> CreateSurfacePlot();
