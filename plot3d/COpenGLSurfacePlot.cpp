/*
 * Forwards the pages' calls to the surface plot and delays its rendering context until something
 * is drawn. CreateContext only notes the window, and SetViewport the size; the first Render then
 * makes the context and applies that size. Mouse, file and data calls go straight to the surface
 * and do not wait for a context.
 */
#include "plot3d/COpenGLSurfacePlot.h"

#include "platform/afx/CWnd.h"
#include "platform/base/CException.h"
#include "platform/base/PathHelpers.h"
#include "platform/user/Windows.h"

#include <cstdio>

COpenGLSurfacePlot::~COpenGLSurfacePlot()
{
    DeleteContext();
}

BOOL COpenGLSurfacePlot::CreateContext(CWnd* pWnd)
{
    HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (hWnd == nullptr || !IsWindow(hWnd))
        return FALSE;
    // The old context goes at once, while a size given earlier is kept for the new window. TRUE
    // means that the window was accepted, not that a context exists.
    m_surface.DeleteContext();
    m_hPendingWnd = hWnd;
    return TRUE;
}

void COpenGLSurfacePlot::DeleteContext()
{
    m_surface.DeleteContext();
    m_hPendingWnd = nullptr;
    m_bSized = false;
}

void COpenGLSurfacePlot::SetViewport(int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bSized = true;
    if (m_surface.IsBound())
        m_surface.SetViewport(nWidth, nHeight);
}

void COpenGLSurfacePlot::Render(int nHighlight)
{
    if (!m_surface.IsBound()) {
        if (m_hPendingWnd == nullptr || !IsWindow(m_hPendingWnd))
            return;
        // A window whose context cannot be made is not tried at every paint.
        HWND hWnd = m_hPendingWnd;
        // Cleared before the attempt, so after a failure Render returns early until CreateContext
        // names a window again.
        m_hPendingWnd = nullptr;
        if (!m_surface.CreateContext(hWnd))
            return;
        if (m_bSized)
            m_surface.SetViewport(m_nWidth, m_nHeight);
    }
    m_surface.Render(nHighlight);
}

void COpenGLSurfacePlot::BeginRotate(int x, int y)
{
    m_surface.m_bDragging = TRUE;
    m_surface.m_nLastX = x;
    m_surface.m_nLastY = y;
}

void COpenGLSurfacePlot::EndRotate()
{
    m_surface.m_bDragging = FALSE;
}

void COpenGLSurfacePlot::OnMouseMove(UINT nFlags, int x, int y)
{
    m_surface.OnMouseMove(nFlags, x, y);
}

BOOL COpenGLSurfacePlot::LoadSurfaceFileOfKind(const CString& strPath, char cKind)
{
    // Only kind 'A' reads from a file; for other kinds the path is ignored and the surface gets a
    // null file.
    if (cKind != 'A')
        return m_surface.LoadSurfaceFileOfKind(nullptr, cKind);
    if (strPath.IsEmpty())
        return FALSE;
    FILE* pFile = std::fopen(AfxNativePath(strPath), "r");
    if (pFile == nullptr)
        return FALSE;
    const BOOL bLoaded = m_surface.LoadSurfaceFileOfKind(pFile, cKind);
    std::fclose(pFile);
    return bLoaded;
}

void COpenGLSurfacePlot::SetSurfaceData(const double* pValues, int nRows, int nColumns, double dXMax, double dXMin,
                                        double dZMax, double dZMin, const CString& strCaptionX,
                                        const CString& strCaptionY, const CString& strCaptionZ)
{
    if (nRows < 0 || nColumns < 0)
        return;
    // Multiplied in 64 bits because the surface takes the count as an int: 70000 by 70000 gives
    // 4900000000, above 2147483647, and is ignored.
    const long long nValues = static_cast<long long>(nRows) * nColumns;
    if (nValues > 0x7FFFFFFF)
        return;
    try {
        m_surface.SetSurfaceData(pValues, static_cast<int>(nValues), nRows, nColumns, dXMax, dXMin, dZMax, dZMin,
                                 strCaptionX, strCaptionY, strCaptionZ);
    } catch (CException* e) {
        e->Delete();
    }
}

CObject* COpenGLSurfacePlot::GetSettings() const
{
    return m_surface.m_dataSets.front().get();
}

void InstallOpenGLSurfacePlot()
{
    SetSurfacePlotFactory([] { return std::make_unique<COpenGLSurfacePlot>(); });
}
