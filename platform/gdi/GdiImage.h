#pragma once
// Inside the drawing layer: image files to Cairo surfaces. PNG goes through
// Cairo itself, BMP and ICO through gdk-pixbuf.

#include "platform/base/WinTypes.h"

#include <cairo.h>

#include <cstddef>

namespace gdi {

// An ARGB32 premultiplied surface (the caller owns it), or nullptr when the
// bytes are no image we read.
cairo_surface_t* DecodeImage(const void* data, std::size_t size);
// The same for a file; nullptr when it cannot be read.
cairo_surface_t* DecodeImageFile(LPCTSTR path);

}  // namespace gdi
