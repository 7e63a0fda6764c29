#pragma once
// The base of the 3-D plots: binds a plot to a window (pixel format and
// rendering context), sets the perspective, paints one frame per repaint,
// turns mouse drags into rotation, panning or a moved legend, draws the
// raster-font text, axes and box outline, maps normalised values to
// colours and runs the 2-D overlay of the legend. Without data it paints a
// demo scene. The plot classes draw the scene itself.
//
// Scenes live in a box centred on the origin with half edge h = 0.5; data
// are normalised into [-h, +h] before drawing. Everything runs on the GUI
// thread, in OpenGL 1.x immediate mode without lighting; each scene's
// geometry is kept in a display list, rebuilt only when what it shows
// changed, so turning or panning changes only the matrices. The surface's
// cells are kept in buffer objects instead (CCellMesh), which send each
// frame only the triangles that can hold a pixel centre.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Wgl.h"
#include "plot3d/CPlotData.h"

#include <functional>
#include <vector>

class CFile;
class CWnd;

class COpenGL {
public:
    COpenGL();
    virtual ~COpenGL();
    COpenGL(const COpenGL&) = delete;
    COpenGL& operator=(const COpenGL&) = delete;

    // Binds the plot to the window: false for no window, when no pixel
    // format can be set or no rendering context made current (the plot
    // then stays unbound).
    BOOL CreateContext(CWnd* pWnd);
    BOOL CreateContext(HWND hWnd);
    void DeleteContext();
    BOOL IsBound() const { return m_hRC != nullptr; }
    // Viewport and 45-degree perspective for the client size.
    void SetViewport(int nWidth, int nHeight);
    // One frame; nRow is the data row to highlight, -1 for none.
    void Render(int nRow);
    // A drag while dragging is set: rotation, panning, or with Shift the
    // legend (only while it is shown).
    void OnMouseMove(UINT nFlags, int x, int y);

    void PrintString(const char* pszText);
    void DrawBoxOutline();
    void DrawOverlay();

    virtual void DrawScene(int nRow) = 0;
    virtual void AfterSwap() = 0;
    virtual void DrawDefaultScene();
    virtual void DrawTextMessage();
    virtual void SetColorForValue(float fValue, bool bInvert);
    // The colour SetColorForValue sets, as red, green and blue; false where
    // it leaves the colour as it is.
    bool ColorForValue(float fValue, bool bInvert, float rgb[3]) const;
    virtual void DrawBoxEdges() {}
    virtual void DrawLegend(const RECT& rc) {}
    // The volume plot's file on an open file the caller supplies; the
    // surface plot has none.
    virtual BOOL LoadGridFile(CFile* pFile) { return FALSE; }
    virtual BOOL SaveGridFile(CFile* pFile) { return FALSE; }
    virtual void DrawAxes();

    // The GL entry points of a bound plot.
    const gl::GlApi& GL() const { return *m_pGl; }
    const gl::GluApi& GLU() const { return *m_pGlu; }
    // The legend's labels for a range: n + 1 of them from the threshold's
    // value up, n the number of colour bins.
    std::vector<CString> LegendLabels(float fMin, float fMax) const;
    // Colour bins in use: gradient steps (at least 2), or table colours
    // (at most the table's entries).
    int ColorBins() const;

    // Makes the plot's context current (tests read its buffer and state).
    BOOL MakeCurrent();

    CString m_strTitle;
    CPlotData* m_pCurrentData = nullptr;
    // 0 colours a surface by its heights, 1 by its second values, 2 a volume.
    int m_nColorSource = 0;
    CString m_strCaptionX = "X";
    CString m_strCaptionY = "Y";
    CString m_strCaptionZ = "Z";
    float m_savedRotation[3] = {-70.0F, 0.0F, 0.0F};
    HWND m_hWnd = nullptr;
    HDC m_hDC = nullptr;
    HGLRC m_hRC = nullptr;
    GLuint m_nFontBase = 0;
    BOOL m_bDragging = FALSE;
    int m_nLastX = 0;
    int m_nLastY = 0;
    const float h = 0.5F;
    float m_demoAngles[3] = {0.0F, 45.0F, 10.0F};
    float m_fOutlineOffset = 0.001F;
    int m_nLegendCell = 30;
    BOOL m_bReady = TRUE;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;

protected:
    BOOL SetupPixelFormat();
    void BuildFontLists();
    void SetColor(const float color[3]) const;
    // The colour legend of both plots over a range of data units.
    void DrawRangeLegend(const RECT& rc, float fMin, float fMax);
    // Folds a stored rotation by at most one turn.
    static void FoldRotation(float& fDegrees);
    // The record's three rotations, each folded afterwards.
    void RotateAndFold(CPlotData& d);
    // The orthographic framing of mouse modes 0 and 1, about the pan point.
    void FrameOrtho(const CPlotData& d);
    // Axes and box outline, as the record's flags ask.
    void DrawFrame(const CPlotData& d);
    // Four verticals from the floor corners up to fTop, and the top square.
    void DrawBoxSides(float fTop);
    // The start of a scene key: the data and everything a colour depends on.
    std::vector<unsigned char> ColorKey(const CPlotData& d) const;
    // Draws the scene's geometry from its display list, compiling the list
    // anew with draw() when key differs from the list's.
    void CallSceneList(const std::vector<unsigned char>& key, const std::function<void()>& draw);
    // The same for one of the scene's lists (0 or 1), each with its own key.
    void CallSceneList(int nSlot, const std::vector<unsigned char>& key, const std::function<void()>& draw);
    // The context goes, and with it whatever a plot keeps there (lists,
    // buffers): the plot drops its names for them.
    virtual void ForgetContextObjects() {}
    // Marks the data as changed, so the next frame rebuilds its list.
    void DataChanged() { ++m_nDataRevision; }
    unsigned m_nDataRevision = 0;

private:
    const gl::GlApi* m_pGl = nullptr;
    const gl::GluApi* m_pGlu = nullptr;
    GLuint m_sceneLists[2] = {};
    std::vector<unsigned char> m_sceneKeys[2];
    GLUquadric* m_pSphere = nullptr;
};

// Appends the bytes of plain values to a scene key.
template <typename T>
void AppendKey(std::vector<unsigned char>& key, const T& value)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    key.insert(key.end(), p, p + sizeof(T));
}
