#pragma once
// Images from the resource tables: bitmaps for LoadBitmap (a source
// installed at start-up that asks AfxGetResourceHandle() first, then the
// program's own module), and icons, from RT_GROUP_ICON resources (a whole
// .ico file) or the stock IDI_* icons, which are drawn by code.

#include "platform/base/WinTypes.h"

#include <cairo.h>

#include <cstdint>

// Stock icons, as integer resource names for LoadIcon(nullptr, ...).
#define IDI_APPLICATION reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(32512))
#define IDI_HAND reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(32513))
#define IDI_QUESTION reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(32514))
#define IDI_EXCLAMATION reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(32515))
#define IDI_ASTERISK reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(32516))
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// DrawIconEx flags.
enum : UINT {
    DI_MASK = 0x0001,
    DI_IMAGE = 0x0002,
    DI_NORMAL = 0x0003,
    DI_COMPAT = 0x0004,
    DI_DEFAULTSIZE = 0x0008,
};

// Null instance: a stock icon (32 x 32). Otherwise the module's
// RT_GROUP_ICON of that name, the image nearest 32 x 32; for the program's
// own module and catalogues the look-up falls back as AfxFindResourceData
// does. Null with the last error when there is none or it cannot be read.
// Stock and loaded icons are shared (one per resource): DestroyIcon leaves
// them alone.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
BOOL DestroyIcon(HICON hIcon);
// A new icon with the same image (to be destroyed by the caller).
HICON CopyIcon(HICON hIcon);

// Flat forms. cx/cy 0 (or DI_DEFAULTSIZE) draw at the icon's own size;
// hbrFlickerFree and istepIfAniCur are accepted and ignored.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur,
                HBRUSH hbrFlickerFree, UINT diFlags);

namespace gdi {

// Installs the resource tables' bitmap source (done at start-up; for code
// that replaced the source and puts it back).
void InstallResourceBitmapSource();

// The icon's pixels: premultiplied ARGB32 rows, stride in bytes. False for
// a handle that is no icon.
struct IconPixels {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* data = nullptr;
};
bool GetIconPixels(HICON hIcon, IconPixels& pixels);

// An icon from image bytes (.ico, .png or .bmp); the .ico image nearest
// cx x cy is taken. Null when the bytes are no image.
HICON CreateIconFromImageBytes(const void* pData, std::size_t nSize, int cx = 32, int cy = 32);

// The image of an .ico or .cur file nearest cx x cy as a new ARGB32 surface
// (the caller destroys it), with its hot spot (cursors: from the file;
// icons: the centre). Null when the bytes are no such file.
cairo_surface_t* DecodeIconFile(const void* pData, std::size_t nSize, int cx, int cy, int* pHotX, int* pHotY);

}  // namespace gdi
