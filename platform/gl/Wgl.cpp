/*
 * Carries a frame from Mesa's memory to a window. SetPixelFormat records a format for the window,
 * wglCreateContext insists on that record, and wglMakeCurrent sizes the context's buffer and binds
 * it, after which GL calls draw into it. SwapBuffers then copies the buffer, flipped, into a Cairo
 * picture and blits that to the window. The format map, the context map and the current pair are
 * shared without locks, so calls must stay on one thread.
 */
#include "platform/gl/Wgl.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gl/GlApi.h"
#include "platform/user/Windows.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Not zero, because zero is the answer for failure and for a window without a format.
constexpr int TheFormat = 1;

// The address of handle is the HGLRC callers hold, so a Context must never move: it lives on the
// heap behind a unique_ptr and cannot be copied.
struct Context {
    HGLRC__ handle{};
    HWND hwnd = nullptr;
    // Owned, but not freed by the destructor: wglDeleteContext destroys it before erasing the
    // entry.
    void* osmesa = nullptr;
    std::vector<unsigned char> buffer;
    // The swap's picture and a context on it, kept between frames: a fresh
    // bitmap each frame would be allocated, converted and faulted in anew.
    cairo_surface_t* picture = nullptr;
    HDC pictureDC = nullptr;
    int width = 0;
    int height = 0;
    // True once OSMesa has been given the present buffer and size. It stays true when another
    // context becomes current, which is why Bind also compares g_current.
    bool bound = false;

    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { ReleasePicture(); }
    void ReleasePicture()
    {
        // The device context goes before the surface it draws on. Clearing both pointers
        // afterwards makes a second call harmless.
        if (pictureDC != nullptr)
            gdi::DestroyDC(pictureDC);
        if (picture != nullptr)
            cairo_surface_destroy(picture);
        pictureDC = nullptr;
        picture = nullptr;
    }
};

// Formats are kept per window, as a window keeps its format whatever
// context GetDC hands out for it later.
std::map<HWND, int>& Formats()
{
    static std::map<HWND, int> formats;
    return formats;
}

std::map<HGLRC, std::unique_ptr<Context>>& Contexts()
{
    static std::map<HGLRC, std::unique_ptr<Context>> contexts;
    return contexts;
}

// Points into Contexts() without owning; wglDeleteContext clears it before the entry goes.
Context* g_current = nullptr;
HDC g_currentDC = nullptr;

// Compares the handle as a key and never follows it, so a deleted or unknown handle just gives
// null.
Context* Find(HGLRC hglrc)
{
    auto it = Contexts().find(hglrc);
    return it != Contexts().end() ? it->second.get() : nullptr;
}

void Describe(PIXELFORMATDESCRIPTOR& pfd)
{
    pfd = PIXELFORMATDESCRIPTOR{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    // The shifts put blue in the lowest byte and alpha in the highest. Depth, stencil and
    // accumulation sizes here must agree with those wglCreateContext asks for.
    pfd.cColorBits = 32;
    pfd.cRedBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenBits = 8;
    pfd.cGreenShift = 8;
    pfd.cBlueBits = 8;
    pfd.cBlueShift = 0;
    pfd.cAlphaBits = 8;
    pfd.cAlphaShift = 24;
    pfd.cAccumBits = 64;
    pfd.cAccumRedBits = 16;
    pfd.cAccumGreenBits = 16;
    pfd.cAccumBlueBits = 16;
    pfd.cAccumAlphaBits = 16;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
}

// Sizes the buffer to the window's client area (at least one pixel, which
// OSMesa needs) and binds it; a new buffer loses the old picture.
bool Bind(Context& c)
{
    const gl::detail::OsMesaApi* osmesa = gl::detail::LoadOsMesa();
    if (osmesa == nullptr)
        return false;
    RECT rc{};
    if (!IsWindow(c.hwnd) || !GetClientRect(c.hwnd, &rc))
        return false;
    const int width = std::max<int>(1, rc.right - rc.left);
    const int height = std::max<int>(1, rc.bottom - rc.top);
    if (width != c.width || height != c.height || c.buffer.empty()) {
        // Widened before multiplying, so the product is not computed in int. A 300 by 200 window
        // takes 240000 bytes.
        c.buffer.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        c.width = width;
        c.height = height;
        // The assignment may have moved the memory, so the pointer OSMesa holds can no longer be
        // relied on.
        c.bound = false;
    }
    // g_current still names the previous context here, as wglMakeCurrent updates it only after
    // Bind succeeds.
    if (!c.bound || g_current != &c) {
        if (!osmesa->MakeCurrent(c.osmesa, c.buffer.data(), GL_UNSIGNED_BYTE, c.width, c.height))
            return false;
        c.bound = true;
    }
    return true;
}

}  // namespace

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd)
{
    if (hdc == nullptr || ppfd == nullptr || ppfd->iPixelType != PFD_TYPE_RGBA)
        return 0;
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    // Both needed bits must be present: together they are 0x24, so flags of 0x25 pass and 0x20
    // alone does not. Colour and depth sizes in the request are not looked at.
    if ((ppfd->dwFlags & needed) != needed || (ppfd->dwFlags & PFD_DRAW_TO_BITMAP) != 0)
        return 0;
    return TheFormat;
}

int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd)
{
    if (hdc == nullptr || iPixelFormat != TheFormat)
        return 0;
    if (ppfd != nullptr) {
        // Checked before writing, so a descriptor too small is left untouched.
        if (nBytes < sizeof(PIXELFORMATDESCRIPTOR))
            return 0;
        Describe(*ppfd);
    }
    return TheFormat;
}

BOOL SetPixelFormat(HDC hdc, int iPixelFormat, const PIXELFORMATDESCRIPTOR*)
{
    HWND hwnd = WindowFromDC(hdc);
    if (hwnd == nullptr || iPixelFormat != TheFormat)
        return FALSE;
    // Windows that went take their formats with them.
    std::erase_if(Formats(), [](const auto& entry) { return !IsWindow(entry.first); });
    // emplace leaves an existing entry alone: repeating the same format succeeds, a different one
    // would fail.
    auto [it, added] = Formats().emplace(hwnd, iPixelFormat);
    return added || it->second == iPixelFormat;
}

int GetPixelFormat(HDC hdc)
{
    // A null window is never found, because SetPixelFormat refuses to record one.
    auto it = Formats().find(WindowFromDC(hdc));
    return it != Formats().end() && IsWindow(it->first) ? it->second : 0;
}

HGLRC wglCreateContext(HDC hdc)
{
    HWND hwnd = WindowFromDC(hdc);
    if (hwnd == nullptr || GetPixelFormat(hdc) == 0)
        return nullptr;
    const gl::detail::OsMesaApi* osmesa = gl::detail::LoadOsMesa();
    if (osmesa == nullptr)
        return nullptr;
    void* context = osmesa->CreateContextExt(OSMESA_BGRA, 32, 8, 16, nullptr);
    if (context == nullptr)
        return nullptr;
    auto c = std::make_unique<Context>();
    c->hwnd = hwnd;
    c->osmesa = context;
    // Taken before the move, which hands over the pointer and leaves the Context where it is. The
    // buffer stays empty until the first wglMakeCurrent.
    HGLRC handle = &c->handle;
    Contexts().emplace(handle, std::move(c));
    return handle;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc)
{
    if (hglrc == nullptr) {
        // A current context implies that the load succeeded, so the table is not null here.
        if (g_current != nullptr)
            gl::detail::LoadOsMesa()->MakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        g_current = nullptr;
        g_currentDC = nullptr;
        return TRUE;
    }
    Context* c = Find(hglrc);
    // Any device context of the window the context was made for will do, not just the original
    // one.
    if (c == nullptr || WindowFromDC(hdc) != c->hwnd)
        return FALSE;
    // Runs even when the context is already current; this is how a changed window size reaches the
    // buffer.
    if (!Bind(*c))
        return FALSE;
    g_current = c;
    g_currentDC = hdc;
    return TRUE;
}

HGLRC wglGetCurrentContext()
{
    return g_current != nullptr ? &g_current->handle : nullptr;
}

HDC wglGetCurrentDC()
{
    return g_currentDC;
}

BOOL wglDeleteContext(HGLRC hglrc)
{
    auto it = Contexts().find(hglrc);
    if (it == Contexts().end())
        return FALSE;
    if (g_current == it->second.get())
        wglMakeCurrent(nullptr, nullptr);
    gl::detail::LoadOsMesa()->DestroyContext(it->second->osmesa);
    Contexts().erase(it);
    return TRUE;
}

BOOL SwapBuffers(HDC hdc)
{
    if (g_current == nullptr || hdc == nullptr || WindowFromDC(hdc) != g_current->hwnd)
        return FALSE;
    const gl::GlApi* api = gl::Gl();
    if (api == nullptr)
        return FALSE;
    // Rendering must be complete before the buffer is read below.
    api->Finish();
    Context& c = *g_current;
    // Compared with the size at the last bind, not the window's size now, so picture and buffer
    // always match in the copy.
    if (c.picture == nullptr || cairo_image_surface_get_width(c.picture) != c.width
        || cairo_image_surface_get_height(c.picture) != c.height) {
        c.ReleasePicture();
        c.picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
        // Cairo reports failure through an error surface rather than null. Releasing it resets the
        // pointer, so the next swap tries again.
        if (cairo_surface_status(c.picture) != CAIRO_STATUS_SUCCESS) {
            c.ReleasePicture();
            return FALSE;
        }
        c.pictureDC = gdi::CreateSurfaceDC(c.picture);
        if (c.pictureDC == nullptr) {
            c.ReleasePicture();
            return FALSE;
        }
    }
    // GL's rows run bottom up, the picture's top down; GL's BGRA words are
    // Cairo's ARGB32 here, and the alpha GL leaves is made opaque, so the
    // copy covers what lay beneath.
    cairo_surface_flush(c.picture);
    unsigned char* pixels = cairo_image_surface_get_data(c.picture);
    // In bytes, and possibly more than width * 4, so picture rows are stepped by it while buffer
    // rows are packed.
    const int stride = cairo_image_surface_get_stride(c.picture);
    const std::size_t rowWords = static_cast<std::size_t>(c.width);
    for (int y = 0; y < c.height; ++y) {
        // With a height of 200, picture row 0 reads buffer row 199 and row 199 reads row 0.
        const unsigned char* from = c.buffer.data() + static_cast<std::size_t>(c.height - 1 - y) * rowWords * 4;
        auto* to = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        for (std::size_t x = 0; x < rowWords; ++x) {
            std::uint32_t word;
            std::memcpy(&word, from + x * 4, sizeof word);
            // For example 0x00102030 becomes 0xFF102030.
            to[x] = word | 0xFF000000u;
        }
    }
    // Cairo must be told that the pixels were changed behind its back before the surface is used
    // as a source.
    cairo_surface_mark_dirty(c.picture);
    CDC* pTarget = CDC::FromHandle(hdc);
    CDC* pPicture = CDC::FromHandle(c.pictureDC);
    if (pTarget == nullptr || pPicture == nullptr)
        return FALSE;
    return pTarget->BitBlt(0, 0, c.width, c.height, pPicture, 0, 0, SRCCOPY);
}

namespace gl {
// The pointer is into the live buffer: a wglMakeCurrent that resizes it, or deleting the context,
// ends its validity. Without a current context the two sizes are left unwritten.
const unsigned char* CurrentBuffer(int* pWidth, int* pHeight)
{
    if (g_current == nullptr)
        return nullptr;
    if (pWidth != nullptr)
        *pWidth = g_current->width;
    if (pHeight != nullptr)
        *pHeight = g_current->height;
    return g_current->buffer.data();
}
}  // namespace gl
