#pragma once
// A PNG file (a screenshot, a rendered page) read back as pixels.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

class PngPixels {
public:
    explicit PngPixels(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~PngPixels() { cairo_surface_destroy(surface_); }
    PngPixels(const PngPixels&) = delete;
    PngPixels& operator=(const PngPixels&) = delete;

    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }
    // Black outside the picture, or for a file that could not be read, so
    // that a failed read fails the checks instead of the test program.
    COLORREF At(int x, int y) const
    {
        if (!Ok() || x < 0 || y < 0 || x >= Width() || y >= Height())
            return RGB(0, 0, 0);
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }
    // Pixels in r for which test answers true.
    int Count(const RECT& r, const std::function<bool(COLORREF)>& test) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                n += test(At(x, y)) ? 1 : 0;
        }
        return n;
    }

private:
    cairo_surface_t* surface_;
};

}  // namespace testsupport
