#pragma once
// The 3-D plot behind the pages' seam: one surface plot, which the pages
// show, and one volume plot made and destroyed with it. Mesa is loaded and
// the rendering context made only on the first Render, so that opening a
// file whose pages bind a plot costs nothing until a 3-D page is shown:
// the window and size given before then are kept and used at that point.

#include "plot3d/COpenGL3D.h"
#include "plot3d/COpenGL4D.h"
#include "views/CSurfacePlot.h"

class COpenGLSurfacePlot : public CSurfacePlot {
public:
    COpenGLSurfacePlot() = default;
    ~COpenGLSurfacePlot() override;

    BOOL CreateContext(CWnd* pWnd) override;
    void DeleteContext() override;
    void SetViewport(int nWidth, int nHeight) override;
    void Render(int nHighlight) override;
    void BeginRotate(int x, int y) override;
    void EndRotate() override;
    void OnMouseMove(UINT nFlags, int x, int y) override;
    BOOL LoadSurfaceFileOfKind(const CString& strPath, char cKind) override;
    void SetSurfaceData(const double* pValues, int nRows, int nColumns, double dXMax, double dXMin, double dZMax,
                        double dZMin, const CString& strCaptionX, const CString& strCaptionY,
                        const CString& strCaptionZ) override;
    // The surface's settings record (a CPlotData).
    CObject* GetSettings() const override;

    COpenGL3D& Surface() { return m_surface; }
    COpenGL4D& Volume() { return m_volume; }

private:
    COpenGL3D m_surface;
    COpenGL4D m_volume;
    // The window bound but not rendered to yet, and the size last given.
    HWND m_hPendingWnd = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bSized = false;
};

// Installs the factory that makes these plots for the pages.
void InstallOpenGLSurfacePlot();
