#pragma once
// A plain RGB picture for the generated resources, with the few drawing
// steps the images need and writers for .bmp and .ico files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace icongen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A distinct, mid-dark colour for a number (command ids and the like).
Rgb ColourFor(unsigned key);
Rgb Lighter(Rgb colour);

class Image {
public:
    Image(int width, int height, Rgb background);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    void Set(int x, int y, Rgb colour);

    // A filled rectangle with corners cut by `radius` pixels, darker edged.
    void Tile(int x, int y, int width, int height, int radius, Rgb fill);
    // Text centred in the box, each font pixel drawn `scale` x `scale`.
    void Text(int x, int y, int width, int height, const std::string& text, int scale, Rgb colour);
    // The largest scale (at most maxScale, at least 1) at which text fits.
    static int FittingScale(const std::string& text, int width, int height, int maxScale);

    // 24-bit bottom-up .bmp.
    void WriteBmp(const std::filesystem::path& path) const;
    // One 32-bit image in an .ico file; `transparent` pixels get alpha 0.
    void WriteIco(const std::filesystem::path& path, Rgb transparent) const;
    // The same image as a .cur file with its hot spot.
    void WriteCur(const std::filesystem::path& path, Rgb transparent, int hotX, int hotY) const;
    // An RGBA .png file (stored, not compressed); `transparent` pixels get
    // alpha 0, every other pixel is opaque and keeps its exact colour.
    void WritePng(const std::filesystem::path& path, Rgb transparent) const;

private:
    void WriteIconFile(const std::filesystem::path& path, Rgb transparent, unsigned type, unsigned entryWord1,
                       unsigned entryWord2) const;

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

}  // namespace icongen
