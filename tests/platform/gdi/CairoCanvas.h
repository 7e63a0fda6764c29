#pragma once
// A cleared w x h ARGB32 image surface with one cairo_t on it, for the tests
// that draw through the GDI+ internals and read the pixels back.

#include <cairo.h>

#include <cstdint>

class CairoCanvas {
public:
    CairoCanvas(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface))
    {
    }
    ~CairoCanvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // The premultiplied ARGB word of one pixel.
    std::uint32_t Raw(int x, int y) const
    {
        cairo_surface_flush(surface);
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    cairo_surface_t* surface;
    cairo_t* cr;
};
