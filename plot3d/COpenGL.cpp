/*
 * Binds a plot to a window through WGL, then draws one double-buffered frame per call: clear, a
 * scene or the demo, swap, and a last step after the swap. CreateContext must succeed before
 * anything that draws, because GL() and GLU() dereference tables that it fills in. Mouse drags
 * only alter the current data record and invalidate the window, so their effect shows at the next
 * Render. Colour bins, legend labels and scene keys are worked out from that same record. Scene
 * geometry is compiled into display lists whose keys decide when they are rebuilt, and
 * DeleteContext drops the names and keys along with the context.
 */
#include "plot3d/COpenGL.h"

#include "platform/afx/CWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Windows.h"
#include "plot3d/CRasterFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

COpenGL::COpenGL() : m_strTitle("VOZaru1.0") {}

COpenGL::~COpenGL()
{
    DeleteContext();
}

BOOL COpenGL::CreateContext(CWnd* pWnd)
{
    return CreateContext(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr);
}

BOOL COpenGL::CreateContext(HWND hWnd)
{
    // An invalid window is turned down before DeleteContext runs, so a plot that is already bound
    // keeps its binding.
    if (hWnd == nullptr || !IsWindow(hWnd))
        return FALSE;
    DeleteContext();
    // The window and DC are stored before the steps that can fail, so that DeleteContext can
    // release whatever was obtained up to that point.
    m_hWnd = hWnd;
    m_hDC = GetDC(hWnd);
    if (m_hDC == nullptr || !SetupPixelFormat()) {
        DeleteContext();
        return FALSE;
    }
    m_hRC = wglCreateContext(m_hDC);
    m_pGl = gl::Gl();
    m_pGlu = gl::Glu();
    if (m_hRC == nullptr || m_pGl == nullptr || m_pGlu == nullptr || !wglMakeCurrent(m_hDC, m_hRC)) {
        DeleteContext();
        return FALSE;
    }
    GL().ClearDepth(1.0);
    GL().Enable(GL_DEPTH_TEST);
    BuildFontLists();
    return TRUE;
}

BOOL COpenGL::SetupPixelFormat()
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    // Double buffering is required here because Render shows its frame with SwapBuffers.
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_STEREO_DONTCARE;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cRedBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenBits = 8;
    pfd.cGreenShift = 8;
    pfd.cBlueBits = 8;
    pfd.cAccumBits = 64;
    pfd.cAccumRedBits = 16;
    pfd.cAccumGreenBits = 16;
    pfd.cAccumBlueBits = 16;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    int nFormat = ChoosePixelFormat(m_hDC, &pfd);
    // When no match is found, format 1 is tried instead; DescribePixelFormat overwrites pfd with
    // what that format really offers before it is set.
    if (nFormat == 0) {
        nFormat = 1;
        if (DescribePixelFormat(m_hDC, nFormat, sizeof(pfd), &pfd) == 0)
            return FALSE;
    }
    return SetPixelFormat(m_hDC, nFormat, &pfd);
}

void COpenGL::BuildFontLists()
{
    // Glyph rows are read as tightly packed bytes; GL's default alignment of 4 would skip bytes
    // between rows. Bitmaps are unpacked while the list is compiled, so this must come before the
    // loop.
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_nFontBase = GL().GenLists(128);
    for (int c = CRasterFont::First; c < CRasterFont::First + CRasterFont::Count; ++c) {
        // The list number is the base plus the character code, so PrintString can pass the
        // string's bytes as list offsets: 'A' (65) calls list m_nFontBase + 65.
        GL().NewList(m_nFontBase + static_cast<GLuint>(c), GL_COMPILE);
        GL().Bitmap(CRasterFont::Width, CRasterFont::Height, 0.0F, static_cast<GLfloat>(CRasterFont::OriginY),
                    static_cast<GLfloat>(CRasterFont::Advance), 0.0F, CRasterFont::Glyph(c));
        GL().EndList();
    }
}

void COpenGL::DeleteContext()
{
    // The quadric is GLU's own memory, freed with or without a context;
    // the lists go with the context that holds them.
    if (m_pSphere != nullptr)
        GLU().DeleteQuadric(m_pSphere);
    m_pSphere = nullptr;
    if (m_hRC != nullptr) {
        // Runs while the context still exists, so that an override can let go of its names first.
        // When the destructor gets here the derived part is already gone, and the base's empty
        // version is called.
        ForgetContextObjects();
        if (wglGetCurrentContext() == m_hRC)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    // List names mean nothing in another context. Zero names and empty keys make CallSceneList
    // generate and compile anew after the next bind.
    for (GLuint& nList : m_sceneLists)
        nList = 0;
    for (std::vector<unsigned char>& key : m_sceneKeys)
        key.clear();
    m_nFontBase = 0;
    if (m_hDC != nullptr) {
        // The window may have been destroyed before the plot; its DC is handed back only while the
        // handle is still valid. m_hWnd is needed for that, so it is cleared last.
        if (IsWindow(m_hWnd))
            ReleaseDC(m_hWnd, m_hDC);
        m_hDC = nullptr;
    }
    m_hWnd = nullptr;
}

BOOL COpenGL::MakeCurrent()
{
    return m_hRC != nullptr && wglMakeCurrent(m_hDC, m_hRC);
}

void COpenGL::SetViewport(int nWidth, int nHeight)
{
    // The record takes over the rotation saved by the last drag, or the starting -70, 0, 0
    // degrees, so a newly attached record keeps the view. This happens even when no context can be
    // made current.
    if (m_pCurrentData != nullptr)
        std::copy(std::begin(m_savedRotation), std::end(m_savedRotation), m_pCurrentData->m_rotation);
    if (!MakeCurrent())
        return;
    GL().Viewport(0, 0, nWidth, nHeight);
    GL().MatrixMode(GL_PROJECTION);
    GL().LoadIdentity();
    // A height of 0 would divide by zero, so the aspect falls back to 1.
    const double dAspect = nHeight == 0 ? 1.0 : static_cast<double>(nWidth) / static_cast<double>(nHeight);
    GLU().Perspective(45.0, dAspect, 1.0, 45.0);
    // Render pushes and pops whatever matrix stack is selected, and the scenes expect that to be
    // the model-view stack.
    GL().MatrixMode(GL_MODELVIEW);
}

void COpenGL::Render(int nRow)
{
    if (!m_bReady || m_hRC == nullptr)
        return;
    // The flag blocks a nested call while a frame is being drawn; each way out below sets it
    // again.
    m_bReady = FALSE;
    if (!MakeCurrent()) {
        m_bReady = TRUE;
        return;
    }
    if (m_pCurrentData != nullptr)
        GL().ClearColor(m_pCurrentData->m_backColor[0], m_pCurrentData->m_backColor[1],
                        m_pCurrentData->m_backColor[2], 1.0F);
    else
        GL().ClearColor(140.0F / 255.0F, 195.0F / 255.0F, 1.0F, 1.0F);
    GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GL().PushMatrix();
    if (m_pCurrentData != nullptr)
        DrawScene(nRow);
    else
        DrawDefaultScene();
    GL().PopMatrix();
    GL().Finish();
    SwapBuffers(wglGetCurrentDC());
    // This comes after the swap because GDI text goes straight to the window, where a later swap
    // would cover it.
    if (m_pCurrentData != nullptr)
        AfterSwap();
    else
        DrawTextMessage();
    m_bReady = TRUE;
}

void COpenGL::OnMouseMove(UINT nFlags, int x, int y)
{
    CPlotData* d = m_pCurrentData;
    if (d == nullptr || !m_bDragging)
        return;
    if ((nFlags & MK_SHIFT) != 0) {
        if (!d->m_bLegend)
            return;
        d->m_nLegendX += x - m_nLastX;
        // The overlay's y axis points up while the mouse's points down, hence the reversed
        // difference.
        d->m_nLegendY += m_nLastY - y;
    } else {
        RECT rc{};
        if (m_hWnd != nullptr)
            GetClientRect(m_hWnd, &rc);
        m_nClientWidth = rc.right - rc.left;
        m_nClientHeight = rc.bottom - rc.top;
        switch (d->m_nMouseMode) {
        case CPlotData::MouseMove:
            // A window of no size has nothing to pan across.
            if (m_nClientWidth > 0 && m_nClientHeight > 0) {
                // Pan is measured in fractions of the client area: 80 pixels to the right in a
                // window 800 wide lowers m_fPanX by 0.1. The framing centre moves left, so the
                // scene follows the pointer.
                d->m_fPanX -= static_cast<float>(x - m_nLastX) / static_cast<float>(m_nClientWidth);
                d->m_fPanY += static_cast<float>(y - m_nLastY) / static_cast<float>(m_nClientHeight);
            }
            break;
        case CPlotData::MouseRotate:
        case CPlotData::MouseRotatePerspective:
            // One pixel turns the scene by one degree: vertical drags about x, horizontal ones
            // about z. The y angle is not changed by the mouse.
            d->m_rotation[0] += static_cast<float>(y - m_nLastY);
            d->m_rotation[2] += static_cast<float>(x - m_nLastX);
            break;
        default: break;
        }
    }
    m_nLastX = x;
    m_nLastY = y;
    if (m_hWnd != nullptr)
        InvalidateRect(m_hWnd, nullptr, FALSE);
    std::copy(std::begin(d->m_rotation), std::end(d->m_rotation), m_savedRotation);
}

void COpenGL::SetColor(const float color[3]) const
{
    GL().Color3f(color[0], color[1], color[2]);
}

void COpenGL::SetColorForValue(float fValue, bool bInvert)
{
    float rgb[3];
    if (ColorForValue(fValue, bInvert, rgb))
        GL().Color3f(rgb[0], rgb[1], rgb[2]);
}

bool COpenGL::ColorForValue(float fValue, bool bInvert, float rgb[3]) const
{
    const CPlotData* d = m_pCurrentData;
    if (d == nullptr)
        return false;
    auto put = [&](float r, float g, float b) {
        if (bInvert) {
            rgb[0] = 1.0F - r;
            rgb[1] = 1.0F - g;
            rgb[2] = 1.0F - b;
        } else {
            rgb[0] = r;
            rgb[1] = g;
            rgb[2] = b;
        }
    };
    // Values under the threshold take the background colour, inverted like any other when bInvert
    // is set.
    if (fValue < d->m_fThreshold) {
        put(d->m_backColor[0], d->m_backColor[1], d->m_backColor[2]);
        return true;
    }
    // A gradient needs two steps (one would divide 0 by 0), and the table
    // has only so many entries.
    const int n = ColorBins();
    for (int k = 0; k < n; ++k) {
        const float fLow = (2.0F * static_cast<float>(k) * h) / static_cast<float>(n) - h;
        const float fHigh = ((2.0F * static_cast<float>(k) + 2.0F) * h) / static_cast<float>(n) - h;
        if (!(fLow <= fValue && fValue <= fHigh))
            continue;
        if (d->m_bGradient) {
            const float t = static_cast<float>(k) / static_cast<float>(n - 1);
            put(d->m_gradientMin[0] + (d->m_gradientMax[0] - d->m_gradientMin[0]) * t,
                d->m_gradientMin[1] + (d->m_gradientMax[1] - d->m_gradientMin[1]) * t,
                d->m_gradientMin[2] + (d->m_gradientMax[2] - d->m_gradientMin[2]) * t);
        } else {
            // Table entries hold red in the low byte, then green, then blue: 0x0000FF is pure red.
            const DWORD c = d->m_colorTable[static_cast<std::size_t>(k)];
            put(static_cast<float>(c & 0xFF) / 255.0F, static_cast<float>((c >> 8) & 0xFF) / 255.0F,
                static_cast<float>((c >> 16) & 0xFF) / 255.0F);
        }
        return true;
    }
    // No bin holds it (above +h, or not a number): the colour stays.
    return false;
}

void COpenGL::PrintString(const char* pszText)
{
    if (pszText == nullptr)
        return;
    // Saves the list base, so the caller's value is back after the text. The text starts at the
    // current raster position; if that position was clipped, GL draws none of it.
    GL().PushAttrib(GL_LIST_BIT);
    GL().ListBase(m_nFontBase);
    GL().CallLists(static_cast<GLsizei>(std::char_traits<char>::length(pszText)), GL_UNSIGNED_BYTE, pszText);
    GL().PopAttrib();
}

void COpenGL::DrawAxes()
{
    const CPlotData* d = m_pCurrentData;
    SetColor(d->m_borderColor);
    GL().Begin(GL_LINES);
    // The vertical axis and its caption appear only for a nonzero draw type. Each axis is a stub
    // outside the box, from 0.5 to 0.65, with its caption at 0.7.
    if (d->m_nDrawType != 0) {
        GL().Vertex3f(-h, -h, h);
        GL().Vertex3f(-h, -h, 1.3F * h);
    }
    GL().Vertex3f(-h, h, -h);
    GL().Vertex3f(-h, 1.3F * h, -h);
    GL().Vertex3f(h, -h, -h);
    GL().Vertex3f(1.3F * h, -h, -h);
    GL().End();
    if (d->m_nDrawType != 0) {
        GL().RasterPos3f(-h, -h, 1.4F * h);
        PrintString(m_strCaptionZ);
    }
    GL().RasterPos3f(-h, 1.4F * h, -h);
    PrintString(m_strCaptionY);
    GL().RasterPos3f(1.4F * h, -h, -h);
    PrintString(m_strCaptionX);
}

void COpenGL::DrawBoxOutline()
{
    SetColor(m_pCurrentData->m_borderColor);
    DrawBoxEdges();
    GL().Begin(GL_LINE_STRIP);
    // One strip traces the floor square and a single vertical, going back over edges to reach the
    // next one. Other edges are left to DrawBoxEdges, which already has the border colour set.
    const float strip[][3] = {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}, {-h, -h, h},
                              {-h, -h, -h}, {-h, h, -h}, {-h, -h, -h}, {h, -h, -h}, {-h, -h, -h}};
    for (const auto& p : strip)
        GL().Vertex3f(p[0], p[1], p[2]);
    GL().End();
}

void COpenGL::DrawOverlay()
{
    // Drops the scene's transforms and pushes again, so that the PopMatrix at the end of Render
    // still has its match. This relies on the caller having no further push open.
    GL().PopMatrix();
    GL().PushMatrix();
    GL().Translatef(0.0F, 0.0F, m_pCurrentData->m_translation[2]);
    RECT rc{};
    if (m_hWnd != nullptr)
        GetClientRect(m_hWnd, &rc);
    const double d = static_cast<double>(rc.right - rc.left) / 20.0;
    // The range is shifted right by a twentieth of the client width. Passing rc.top as the bottom
    // makes y grow upwards.
    GLU().Ortho2D(rc.left + d, rc.right + d, rc.top, rc.bottom);
    DrawLegend(rc);
}

void COpenGL::DrawDefaultScene()
{
    // The angles advance per frame, not by time: from 0, 35 frames reach 357 and the 36th starts
    // over at 0.
    for (float& fAngle : m_demoAngles) {
        fAngle += 10.2F;
        if (fAngle > 360.0F)
            fAngle = 0.0F;
    }
    GL().Translatef(0.0F, 0.0F, -3.0F);
    GL().Rotatef(m_demoAngles[0], 1.0F, 0.0F, 0.0F);
    GL().Rotatef(m_demoAngles[1], 0.0F, 1.0F, 0.0F);
    GL().Rotatef(m_demoAngles[2], 0.0F, 0.0F, 1.0F);
    GL().Scalef(1.0F, 1.0F, 1.0F);
    auto vertex = [this](float x, float y, float z) {
        // Coordinates are -0.5 or 0.5, so each colour component comes out as 0 or 1.
        GL().Color3f(z + 0.5F, x + 0.5F, y + 0.5F);
        GL().Vertex3f(x, y, z);
    };
    GL().Begin(GL_QUAD_STRIP);
    vertex(-0.5F, 0.5F, 0.5F);
    vertex(-0.5F, -0.5F, 0.5F);
    vertex(0.5F, 0.5F, 0.5F);
    vertex(0.5F, -0.5F, 0.5F);
    vertex(0.5F, 0.5F, -0.5F);
    vertex(0.5F, -0.5F, -0.5F);
    vertex(-0.5F, 0.5F, -0.5F);
    vertex(-0.5F, -0.5F, -0.5F);
    vertex(-0.5F, 0.5F, 0.5F);
    vertex(-0.5F, -0.5F, 0.5F);
    GL().End();
    GL().Begin(GL_QUADS);
    vertex(-0.5F, 0.5F, -0.5F);
    vertex(-0.5F, 0.5F, 0.5F);
    vertex(0.5F, 0.5F, 0.5F);
    vertex(0.5F, 0.5F, -0.5F);
    GL().End();
    GL().Begin(GL_QUADS);
    vertex(-0.5F, -0.5F, -0.5F);
    vertex(0.5F, -0.5F, -0.5F);
    vertex(0.5F, -0.5F, 0.5F);
    vertex(-0.5F, -0.5F, 0.5F);
    GL().End();
    GL().Rotatef(-2.0F, 1.0F, 1.0F, 1.0F);
    GL().Color3ub(128, 128, 0);
    if (m_pSphere == nullptr)
        m_pSphere = GLU().NewQuadric();
    if (m_pSphere != nullptr) {
        GLU().QuadricDrawStyle(m_pSphere, GLU_LINE);
        GLU().Sphere(m_pSphere, 1.0, 16, 16);
    }
}

void COpenGL::DrawTextMessage()
{
    CDC* pDC = m_hDC != nullptr ? CDC::FromHandle(m_hDC) : nullptr;
    if (pDC == nullptr || m_hWnd == nullptr)
        return;
    RECT rc{};
    GetClientRect(m_hWnd, &rc);
    CRect rect(rc);
    pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText("Hello world !", &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
}

void COpenGL::FoldRotation(float& fDegrees)
{
    // Takes off one turn at most: 365 becomes 5, but 730 becomes 370 and needs another call.
    if (fDegrees > 360.0F)
        fDegrees -= 360.0F;
    else if (fDegrees < -360.0F)
        fDegrees += 360.0F;
}

void COpenGL::RotateAndFold(CPlotData& d)
{
    // GL applies the last rotation to the points first, so the scene turns about its own z axis
    // before being tilted. Folding afterwards removes whole turns and leaves the picture as it is.
    GL().Rotatef(d.m_rotation[0], 1.0F, 0.0F, 0.0F);
    GL().Rotatef(d.m_rotation[1], 0.0F, 1.0F, 0.0F);
    GL().Rotatef(d.m_rotation[2], 0.0F, 0.0F, 1.0F);
    for (float& fRotation : d.m_rotation)
        FoldRotation(fRotation);
}

void COpenGL::FrameOrtho(const CPlotData& d)
{
    // Multiplies onto the current matrix: with h = 0.5, x and y about the pan point are doubled to
    // fill -1 to 1, while near 1 and far -1 leave z unchanged. Other mouse modes get no framing
    // here.
    if (d.m_nMouseMode == CPlotData::MouseMove || d.m_nMouseMode == CPlotData::MouseRotate)
        GL().Ortho(d.m_fPanX - h, d.m_fPanX + h, d.m_fPanY - h, d.m_fPanY + h, 1.0, -1.0);
}

void COpenGL::DrawFrame(const CPlotData& d)
{
    if (d.m_bAxis)
        DrawAxes();
    if (d.m_bBorder)
        DrawBoxOutline();
}

void COpenGL::DrawBoxSides(float fTop)
{
    const float corners[4][2] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    GL().Begin(GL_LINES);
    for (const auto& c : corners) {
        GL().Vertex3f(c[0], c[1], -h);
        GL().Vertex3f(c[0], c[1], fTop);
    }
    GL().End();
    GL().Begin(GL_LINE_STRIP);
    for (const auto& c : corners)
        GL().Vertex3f(c[0], c[1], fTop);
    GL().Vertex3f(-h, -h, fTop);
    GL().End();
}

// The record's address is part of the key, so two records with equal colours still differ. The
// border colour is not, so a list drawn with it has to append it.
std::vector<unsigned char> COpenGL::ColorKey(const CPlotData& d) const
{
    std::vector<unsigned char> key;
    AppendKey(key, m_nDataRevision);
    AppendKey(key, &d);
    AppendKey(key, m_nColorSource);
    AppendKey(key, d.m_backColor);
    AppendKey(key, d.m_gradientMin);
    AppendKey(key, d.m_gradientMax);
    AppendKey(key, d.m_bGradient);
    AppendKey(key, d.m_nDivisions);
    AppendKey(key, d.m_nTableColors);
    AppendKey(key, d.m_fThreshold);
    for (DWORD c : d.m_colorTable)
        AppendKey(key, c);
    return key;
}

// Shares slot 0 with the overload below; a scene that uses both for different geometry would
// recompile on each call.
void COpenGL::CallSceneList(const std::vector<unsigned char>& key, const std::function<void()>& draw)
{
    CallSceneList(0, key, draw);
}

void COpenGL::CallSceneList(int nSlot, const std::vector<unsigned char>& key, const std::function<void()>& draw)
{
    GLuint& nList = m_sceneLists[static_cast<std::size_t>(nSlot)];
    std::vector<unsigned char>& listKey = m_sceneKeys[static_cast<std::size_t>(nSlot)];
    if (nList == 0 || key != listKey) {
        if (nList == 0)
            nList = GL().GenLists(1);
        // Without a list name the geometry is drawn directly, and the next call tries again.
        if (nList == 0) {
            draw();
            return;
        }
        // GL_COMPILE records without drawing, so the CallList below is what shows the geometry,
        // whether new or kept. draw() runs only when compiling, so whatever its output depends on
        // must be in the key.
        GL().NewList(nList, GL_COMPILE);
        draw();
        GL().EndList();
        listKey = key;
    }
    GL().CallList(nList);
}

int COpenGL::ColorBins() const
{
    const CPlotData* d = m_pCurrentData;
    if (d == nullptr)
        return 0;
    // A gradient needs two steps (one would divide 0 by 0), and the table
    // has only so many entries.
    return d->m_bGradient ? std::max(2, d->m_nDivisions)
                          : std::clamp(d->m_nTableColors, 0, static_cast<int>(d->m_colorTable.size()));
}

std::vector<CString> COpenGL::LegendLabels(float fMin, float fMax) const
{
    std::vector<CString> labels;
    if (m_pCurrentData == nullptr)
        return labels;
    // The legend starts at the threshold's value.
    float fFirst = fMin + (fMax - fMin) * (m_pCurrentData->m_fThreshold + 0.5F);
    // Rounding can leave a tiny negative number here, which would print as -0.00.
    if (std::fabs(fFirst) < 1e-6F)
        fFirst = 0.0F;
    const int n = ColorBins();
    char text[64];
    // The test on n also guards the division when there are no bins. For a range of 0 to 100, a
    // threshold of -0.25 and n = 3, the labels are 25, 50, 75 and 100.
    for (int g = 0; g <= n && n > 0; ++g) {
        std::snprintf(text, sizeof text, "%-10.2f",
                      static_cast<double>(fFirst + (fMax - fFirst) * static_cast<float>(g) / static_cast<float>(n)));
        labels.emplace_back(text);
    }
    return labels;
}

void COpenGL::DrawRangeLegend(const RECT& rc, float fMin, float fMax)
{
    const CPlotData& d = *m_pCurrentData;
    const int A = m_nLegendCell;
    const int n = ColorBins();
    if (n <= 0)
        return;
    const int X0 = d.m_nLegendX + rc.right - rc.left;
    // Centres the column of n cells and then adds the dragged offset: 4 cells of 30 in a height of
    // 400 start at 140.
    const int Yb = (rc.bottom - n * A - rc.top) / 2 + d.m_nLegendY;
    for (int c = 0; c < n; ++c) {
        if (d.m_bGradient) {
            // ColorBins gives a gradient at least 2 steps, so n - 1 is never 0.
            const float t = static_cast<float>(c) / static_cast<float>(n - 1);
            GL().Color3f(d.m_gradientMin[0] + (d.m_gradientMax[0] - d.m_gradientMin[0]) * t,
                         d.m_gradientMin[1] + (d.m_gradientMax[1] - d.m_gradientMin[1]) * t,
                         d.m_gradientMin[2] + (d.m_gradientMax[2] - d.m_gradientMin[2]) * t);
        } else {
            const DWORD col = d.m_colorTable[static_cast<std::size_t>(c)];
            GL().Color3ub(static_cast<GLubyte>(col & 0xFF), static_cast<GLubyte>((col >> 8) & 0xFF),
                          static_cast<GLubyte>((col >> 16) & 0xFF));
        }
        GL().Begin(GL_QUADS);
        GL().Vertex3i(X0, Yb + c * A, 0);
        GL().Vertex3i(X0, Yb + (c + 1) * A, 0);
        GL().Vertex3i(X0 + 2 * A, Yb + (c + 1) * A, 0);
        GL().Vertex3i(X0 + 2 * A, Yb + c * A, 0);
        GL().End();
    }
    SetColor(d.m_borderColor);
    GL().Begin(GL_LINE_LOOP);
    const int nPad = d.m_bGradient ? 1 : 0;
    GL().Vertex2i(X0 - 1, Yb - nPad);
    GL().Vertex2i(X0 - 1, Yb + n * A + nPad);
    GL().Vertex2i(X0 + 2 * A + 1, Yb + n * A + nPad);
    GL().Vertex2i(X0 + 2 * A + 1, Yb - nPad);
    GL().End();
    const std::vector<CString> labels = LegendLabels(fMin, fMax);
    for (std::size_t g = 0; g < labels.size(); ++g) {
        // Labels mark the edges between cells, not their middles. With a cell of 30 they start 75
        // to the right, 15 past the colour column, and sit 7 lower so that the text straddles its
        // edge.
        GL().RasterPos2i(X0 + 5 * A / 2, Yb + static_cast<int>(g) * A - A / 4);
        PrintString(labels[g]);
    }
}
