/*
 * Draws into a row-major array of RGB pixels and turns that array into the bytes of a BMP, ICO,
 * CUR or PNG file. Drawing goes through Set, which clips at the picture's edge, so shapes and
 * letters may hang over it. The pixels hold no alpha: the icon, cursor and PNG writers are given a
 * key colour and treat every pixel equal to it as transparent. Each writer builds the whole file
 * in memory with the Put helpers, and WriteFile then stores it in one go.
 */
#include "tools/icongen/IconImage.h"

#include "tools/icongen/IconFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace icongen {

namespace {

// Low byte first, as BMP, ICO and the lengths of stored deflate blocks need it; 54 becomes 36 00
// in hex.
void Put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers it too. The
    // folder must already exist.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

// The 40-byte bitmap header that .bmp files and icon images share. A positive height means the
// bottom row comes first, which is why both writers loop from the last row up.
void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, unsigned bits, std::uint32_t imageSize)
{
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);   // no compression
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
}

// The clamp keeps the cast in range for factors above 1, and the fraction is dropped: 184 * 0.6 =
// 110.4 gives 110.
std::uint8_t Scale(std::uint8_t value, double factor)
{
    return static_cast<std::uint8_t>(std::clamp(value * factor, 0.0, 255.0));
}

}  // namespace

Rgb ColourFor(unsigned key)
{
    // A multiplicative hash spreads near ids over the whole colour circle.
    const std::uint32_t mixed = static_cast<std::uint32_t>(key) * 2654435761u;
    // Takes the upper half of the product, where neighbouring keys differ most: keys 1 and 2 get
    // the hues 183 and 350.
    const double hue = static_cast<double>((mixed >> 16) % 360u);
    const double s = 0.65, v = 0.72;
    const double c = v * s;
    const double hp = hue / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    // The hue is below 360, so hp is below 6 and the default case is the sixth sector, 300 to 359
    // degrees.
    switch (static_cast<int>(hp)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    // Adding m lifts the channels so that the largest is v. Each byte ends between 64 and 184; key
    // 0, at hue 0, gives {184, 64, 64}.
    const double m = v - c;
    auto byte = [m](double value) { return static_cast<std::uint8_t>(std::lround((value + m) * 255.0)); };
    return {byte(r), byte(g), byte(b)};
}

// Moves each channel half of the way to white: 0 becomes 127, 100 becomes 177 and 255 stays.
Rgb Lighter(Rgb colour)
{
    auto up = [](std::uint8_t value) { return static_cast<std::uint8_t>(value + (255 - value) / 2); };
    return {up(colour.r), up(colour.g), up(colour.b)};
}

Image::Image(int width, int height, Rgb background)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height), background)
{
}

// Points outside the picture are dropped. At makes no such test, so its callers must stay within
// the width and height.
void Image::Set(int x, int y, Rgb colour)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(y * m_width + x)] = colour;
}

void Image::Tile(int x, int y, int width, int height, int radius, Rgb fill)
{
    const Rgb edge{Scale(fill.r, 0.6), Scale(fill.g, 0.6), Scale(fill.b, 0.6)};
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // Distance into the corner square decides whether the pixel is cut.
            const int dx = std::max({radius - col, col - (width - 1 - radius), 0});
            // Both distances are 0 outside the corner squares. With radius 3, pixel (0, 0) has 3
            // and 3, and 18 > 9 cuts it; pixel (1, 1) has 2 and 2, and 8 keeps it. Cut pixels
            // retain what was there before.
            const int dy = std::max({radius - row, row - (height - 1 - radius), 0});
            if (dx * dx + dy * dy > radius * radius)
                continue;
            // The straight sides are found by row and column, the curve as the outermost ring of
            // the corner circle. In the radius 3 example, pixel (1, 1) is edge because 8 > 4.
            const bool border = row == 0 || col == 0 || row == height - 1 || col == width - 1 ||
                                (dx * dx + dy * dy > (radius - 1) * (radius - 1) && (dx > 0 || dy > 0));
            Set(x + col, y + row, border ? edge : fill);
        }
    }
}

namespace {

// Letters keep a gap of half their pixel size, at least one pixel.
int Gap(int scale)
{
    return std::max(1, scale / 2);
}

// Gaps lie only between letters: three letters at scale 2 take 30 + 2 = 32 pixels. Text must
// advance by the same step, or its centring would be off.
int TextWidth(int letters, int scale)
{
    return letters * 5 * scale + (letters - 1) * Gap(scale);
}

}  // namespace

int Image::FittingScale(const std::string& text, int width, int height, int maxScale)
{
    // Counts characters, not bytes, so an umlaut of two UTF-8 bytes counts as one letter.
    const int n = static_cast<int>(CodePoints(text).size());
    for (int scale = maxScale; scale > 1; --scale) {
        if (TextWidth(n, scale) <= width && 7 * scale <= height)
            return scale;
    }
    // Scale 1 is returned without a test, so a long text may still be wider than its box.
    return 1;
}

void Image::Text(int x, int y, int width, int height, const std::string& text, int scale, Rgb colour)
{
    const std::u32string chars = CodePoints(text);
    const int n = static_cast<int>(chars.size());
    const int textWidth = TextWidth(n, scale);
    // A text wider than the box starts left of x and sticks out on both sides; only the picture's
    // edge clips it.
    const int left = x + (width - textWidth) / 2;
    const int top = y + (height - 7 * scale) / 2;
    for (int i = 0; i < n; ++i) {
        const Glyph& glyph = GlyphOf(chars[static_cast<std::size_t>(i)]);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // 0x10 is the highest of a row's five bits, the leftmost pixel.
                if ((glyph[static_cast<std::size_t>(row)] & (0x10 >> col)) == 0)
                    continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        Set(left + i * (5 * scale + Gap(scale)) + col * scale + sx, top + row * scale + sy, colour);
            }
        }
    }
}

void Image::WriteBmp(const std::filesystem::path& path) const
{
    // Rows of a .bmp are padded to a multiple of four bytes: 5 pixels are 15 bytes and take 16.
    const int stride = (m_width * 3 + 3) & ~3;
    const auto imageSize = static_cast<std::uint32_t>(stride * m_height);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The pixels start after the 14-byte file header and the 40-byte info header, hence 54 here
    // and in the offset below.
    Put32(out, 54 + imageSize);
    Put32(out, 0);
    Put32(out, 54);
    PutInfoHeader(out, m_width, m_height, 24, imageSize);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgb p = At(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (int pad = m_width * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    WriteFile(path, out);
}

void Image::WriteIco(const std::filesystem::path& path, Rgb transparent) const
{
    // For an icon the two entry words are 1 plane and 32 bits per pixel.
    WriteIconFile(path, transparent, 1, 1, 32);
}

void Image::WriteCur(const std::filesystem::path& path, Rgb transparent, int hotX, int hotY) const
{
    WriteIconFile(path, transparent, 2, static_cast<unsigned>(hotX), static_cast<unsigned>(hotY));
}

namespace {

// High byte first, the order of PNG numbers and of the zlib checksum.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction makes a mask of all ones when the low bit is set and of zeros otherwise,
        // so the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Length, type and data, then the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // Marked after the length is written, so that the CRC leaves the length out.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks: no compressor needed, and the
// pictures are small.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    // The loop runs at least once, so empty input still gets the final block that a deflate stream
    // must have.
    do {
        // A block's length is a 16-bit field. 70000 bytes become blocks of 65535 and 4465, and
        // only the second is marked as last.
        const std::size_t block = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + block == raw.size();
        out.push_back(last ? 1 : 0);
        Put16(out, static_cast<unsigned>(block));
        // The format wants the length repeated with its bits inverted, as a check.
        Put16(out, static_cast<unsigned>(~block & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + block));
        pos += block;
    } while (pos < raw.size());
    // The Adler-32 checksum, taken over the raw bytes and not over the blocks. Reducing at each
    // step keeps both sums below 65521, so they fit the two halves of one word.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

void Image::WritePng(const std::filesystem::path& path, Rgb transparent) const
{
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(m_width));
    PutBig32(header, static_cast<std::uint32_t>(m_height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
    std::vector<std::uint8_t> raw;
    // PNG rows run from the top down, unlike those of the other writers, and each starts with its
    // filter byte.
    for (int y = 0; y < m_height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < m_width; ++x) {
            const Rgb p = At(x, y);
            // A transparent pixel loses its key colour as well as its alpha.
            const bool clear = p == transparent;
            raw.insert(raw.end(), {clear ? std::uint8_t{0} : p.r, clear ? std::uint8_t{0} : p.g,
                                   clear ? std::uint8_t{0} : p.b, clear ? std::uint8_t{0} : std::uint8_t{255}});
        }
    }
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    WriteFile(path, out);
}

// Icons and cursors share the file: a cursor's entry holds its hot spot
// where an icon's holds planes and bit depth.
void Image::WriteIconFile(const std::filesystem::path& path, Rgb transparent, unsigned type, unsigned entryWord1,
                          unsigned entryWord2) const
{
    // The mask has one bit per pixel, with rows padded to 32 bits: 48 pixels need 6 bytes and take
    // 8.
    const int maskStride = ((m_width + 31) / 32) * 4;
    const auto xorSize = static_cast<std::uint32_t>(m_width * m_height * 4);
    const auto andSize = static_cast<std::uint32_t>(maskStride * m_height);
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, 1);  // one image
    // One byte holds each size, so 256 is stored as 0, which the format reads as 256.
    out.push_back(static_cast<std::uint8_t>(m_width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(m_height & 0xFF));
    out.push_back(0);
    out.push_back(0);
    Put16(out, entryWord1);
    Put16(out, entryWord2);
    Put32(out, 40 + xorSize + andSize);
    // The image follows the 6-byte directory and its single 16-byte entry.
    Put32(out, 6 + 16);
    // The image's header counts the colour and mask rows together.
    PutInfoHeader(out, m_width, m_height * 2, 32, xorSize + andSize);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgb p = At(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
            out.push_back(p == transparent ? 0 : 255);
        }
    }
    // The mask repeats the transparency, with a set bit for a clear pixel. Pixel 10 is bit 0x20 of
    // byte 1.
    for (int y = m_height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) == transparent)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    WriteFile(path, out);
}

}  // namespace icongen
