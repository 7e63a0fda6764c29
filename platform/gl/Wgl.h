#pragma once
// The WGL calls the 3-D plots use, over OSMesa: a window's device context
// gets a pixel format, a rendering context renders into an offscreen buffer
// of the window's client size, and SwapBuffers copies that buffer into the
// window through GDI, so the picture shows on any display and GDI text
// drawn on the window afterwards lands on top.
//
// Only the GUI thread renders; one context is current at a time.

#include "platform/base/WinTypes.h"

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
using LPPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;

enum : DWORD {
    PFD_DOUBLEBUFFER = 0x00000001,
    PFD_STEREO = 0x00000002,
    PFD_DRAW_TO_WINDOW = 0x00000004,
    PFD_DRAW_TO_BITMAP = 0x00000008,
    PFD_SUPPORT_GDI = 0x00000010,
    PFD_SUPPORT_OPENGL = 0x00000020,
    PFD_STEREO_DONTCARE = 0x80000000,
};
enum : BYTE {
    PFD_TYPE_RGBA = 0,
    PFD_TYPE_COLORINDEX = 1,
    PFD_MAIN_PLANE = 0,
};

// The one format there is (1): 32-bit BGRA colour, 32-bit depth, 8-bit
// stencil, 16 accumulation bits per colour channel, double-buffered.
// ChoosePixelFormat answers it for any RGBA request to draw to a window
// with OpenGL, else 0.
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
// Fills the descriptor of format n (when ppfd is not null) and answers the
// number of formats, 0 for a format that does not exist.
int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd);
// Records the format on the window's context; once set it stays, as on
// Windows, and setting another fails.
BOOL SetPixelFormat(HDC hdc, int iPixelFormat, const PIXELFORMATDESCRIPTOR* ppfd);
int GetPixelFormat(HDC hdc);

// A context for a window's device context with a pixel format: loads Mesa
// on first use; null without a format, for a context of no window or when
// Mesa cannot be loaded.
HGLRC wglCreateContext(HDC hdc);
// Makes the context current on the device context (null, null: none). The
// buffer follows the window's client size, reallocated when it changed.
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// A current context stops being current first.
BOOL wglDeleteContext(HGLRC hglrc);
// glFinish, then the buffer, rows flipped, into the window of the context
// current on hdc.
BOOL SwapBuffers(HDC hdc);

namespace gl {
// For tests: the current context's buffer, rows bottom first, 4 bytes a
// pixel (blue, green, red, alpha); null without a current context.
const unsigned char* CurrentBuffer(int* pWidth, int* pHeight);
}  // namespace gl
