#pragma once
// One seven-segment character kind. It renders itself once into a bitmap
// of its cell for each look (segment colours and measures) and afterwards
// only blits that bitmap, so a running value costs one image draw per
// character.
//
// Segment mask bits (1 = lit): 0 top, 1 upper left, 2 upper right,
// 3 middle, 4 lower left, 5 lower right, 6 bottom.

#include "platform/gdi/Gdiplus.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Colours and padding, owned by the number and shared by its characters.
struct DigitalColors {
    float paddingX = 0.0f;
    float paddingY = 0.0f;
    Gdiplus::ARGB background = 0xFF888888;
    Gdiplus::ARGB lit = 0xFFFF0000;
    Gdiplus::ARGB unlit = 0xFF500000;
    bool transparent = false;
};

// The cell and segment measures in device pixels, owned by the number and
// shared by its characters.
struct DigitalGeometry {
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    float margin = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float thickness = 0.0f;
    float length = 0.0f;           // horizontal segment length
    float verticalLength = 0.0f;   // vertical segment length

    bool operator==(const DigitalGeometry&) const = default;
};

class CDigitalChar {
public:
    explicit CDigitalChar(std::uint8_t code);
    virtual ~CDigitalChar();
    CDigitalChar(const CDigitalChar&) = delete;
    CDigitalChar& operator=(const CDigitalChar&) = delete;

    // Blits the cached picture into the cell, rendering it first when there
    // is none. A cell without a whole pixel, or an unbound character, draws
    // nothing.
    virtual void Draw(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& cell) = 0;
    virtual void DropCache();
    // Not owned; they must outlive the character.
    virtual void Bind(const DigitalColors* pColors, const DigitalGeometry* pGeometry);

    // The segment mask, or the special kind (128 point, 129 plus, 130 colon).
    std::uint8_t GetCode() const { return m_code; }
    // Whether a picture for the colours and measures now bound is kept.
    bool HasCache() const { return FindLook() != nullptr; }
    // How often the segments were rendered into a new cache.
    int GetRenderCount() const { return m_nRenders; }

protected:
    // What the segment painters get: the bitmap's graphics and the three
    // tools, the measures of the shared geometry.
    struct Tools {
        Gdiplus::Graphics& g;
        const Gdiplus::Brush& lit;
        const Gdiplus::Brush& unlit;
        const Gdiplus::Pen& outline;
        const DigitalGeometry& geo;
        struct SegmentMeasures {
            float M, T, L, V;   // margin, thickness, segment and vertical segment length
        };
        SegmentMeasures Measures() const { return {geo.margin, geo.thickness, geo.length, geo.verticalLength}; }
        void FillLit(const Gdiplus::PointF* points, int count) const;
        void FillUnlit(const Gdiplus::PointF* points, int count) const;
        // Squares of the thickness with their top-left corner at (x, y).
        void SquareLit(float x, float y) const;
        void SquareUnlit(float x, float y) const;
    };
    using Painter = void (*)(const Tools& tools, std::uint8_t code);

    // The shared body of the subclasses' Draw.
    void DrawCached(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& cell, Painter paint);

private:
    std::uint8_t m_code;
    // The pictures of the last few looks (segment colours and measures),
    // the latest first: a value that goes in and out of a zone coloured its
    // own way, or to one more digit and back, paints each look once.
    struct Look {
        Gdiplus::ARGB lit;
        Gdiplus::ARGB unlit;
        DigitalGeometry geometry;
        std::unique_ptr<Gdiplus::Bitmap> pBitmap;
    };
    static constexpr std::size_t kKeptLooks = 4;
    const Look* FindLook() const;
    std::vector<Look> m_looks;
    const DigitalGeometry* m_pGeometry = nullptr;
    const DigitalColors* m_pColors = nullptr;
    int m_nRenders = 0;
};

// A digit, "E", "-" or the blank: its mask's segments lit, the rest unlit.
class CDigitalRegularChar : public CDigitalChar {
public:
    using CDigitalChar::CDigitalChar;
    void Draw(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& cell) override;
};

// The decimal point (128), the plus sign (129) and the colon (130).
class CDigitalSpecialChar : public CDigitalChar {
public:
    static constexpr std::uint8_t kPoint = 128;
    static constexpr std::uint8_t kPlus = 129;
    static constexpr std::uint8_t kColon = 130;

    using CDigitalChar::CDigitalChar;
    void Draw(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& cell) override;
};
