/*
 * Puts a device context on a cairo image surface that the canvas owns, and reads the result
 * straight from the surface's memory. Tests draw through dc; At fetches one pixel, and Pixels and
 * Ink are both built on it.
 */
#pragma once
// A white image with a device context of a chosen resolution on it, read
// back as pixels and as text ink (TextInk), for tests that draw text.

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "tests/support/TextInk.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testsupport {

class InkCanvas {
public:
    InkCanvas(int width, int height, int dpi = 96)
        : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height))
    {
        // A new RGB24 surface starts zeroed, which is black, so it is painted white before dc is
        // attached.
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        EXPECT_TRUE(dc.Attach(gdi::CreateSurfaceDC(surface_, dpi, dpi)));
    }
    ~InkCanvas() { cairo_surface_destroy(surface_); }
    InkCanvas(const InkCanvas&) = delete;
    InkCanvas& operator=(const InkCanvas&) = delete;

    COLORREF At(int x, int y) const
    {
        // Cairo may still hold drawing back; the flush brings it into the memory read below. The
        // coordinates are not range-checked, so they must lie inside the image.
        cairo_surface_flush(surface_);
        // Rows are a stride apart, counted in bytes, so the offset is added before the cast to
        // 32-bit pixels.
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        // Cairo keeps red in the high byte and COLORREF in the low one: 0x00FF8000 comes back as
        // 0x000080FF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    std::vector<COLORREF> Pixels() const
    {
        // Filled row by row: on a canvas 100 wide, pixel (5, 2) is at index 205.
        std::vector<COLORREF> all;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                all.push_back(At(x, y));
        return all;
    }
    TextInk Ink(TextInk::IsInk ink = &TextInk::Dark) const
    {
        return TextInk(width_, height_, [this](int x, int y) { return At(x, y); }, std::move(ink));
    }
    RECT All() const { return RECT{0, 0, width_, height_}; }
    // Into the temp directory, when MORVEX_KEEP_SCREENSHOTS asks to keep pictures.
    void Save(const std::string& name) const
    {
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") != nullptr)
            cairo_surface_write_to_png(surface_, (std::filesystem::temp_directory_path() / name).c_str());
    }

    CDC dc;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
};

}  // namespace testsupport
