#pragma once
// One seven-segment character kind. It renders itself once into a bitmap
// of its cell for each look (segment colours, measures and the cell's
// sub-pixel phase) and afterwards only copies that bitmap onto whole
// pixels, so a running value costs one unscaled image draw per character.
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

    // Lays the kept picture into the cell, rendering it first when there is
    // none. A cell without a whole pixel, or an unbound character, draws
    // nothing. A target whose transform scales or turns gets the segments
    // painted straight.
    void Draw(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& cell);
    // The segments painted straight at the cell, no picture kept.
    void DrawSegments(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& cell) const;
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
    // The segments at the origin of the tools' graphics.
    virtual void Paint(const Tools& tools) const = 0;

private:
    // Where the cell's top-left corner falls on the device: the whole pixel
    // (in world units) and the fraction past it, which may be a little
    // below zero.
    struct Placement {
        float wholeX, wholeY;
        float phaseX, phaseY;
    };
    // Phases this close are one: float noise in a sum of cells (87.1 + 37
    // + 37 ...) must not make the same phase another look.
    static constexpr float kPhaseTolerance = 1.0f / 1024.0f;
    static bool PlaceOnDevice(Gdiplus::Graphics& g, const Gdiplus::RectF& cell, Placement* pPlace);
    void PaintWith(Gdiplus::Graphics& g) const;

    std::uint8_t m_code;
    // The pictures of the last few looks (segment colours, measures, cell
    // size and phase), the latest first: a value that goes in and out of a
    // zone coloured its own way, or to one more digit and back, paints each
    // look once. A character after a narrow one of a fractional width has
    // another phase and so a look of its own.
    struct Look {
        Gdiplus::ARGB lit;
        Gdiplus::ARGB unlit;
        DigitalGeometry geometry;
        float width, height;
        float phaseX, phaseY;
        std::unique_ptr<Gdiplus::Bitmap> pBitmap;
    };
    static constexpr std::size_t kKeptLooks = 4;
    bool IsBoundLook(const Look& look) const;
    const Look* FindLook() const;
    Look* FindLook(const Gdiplus::RectF& cell, const Placement& place);
    std::vector<Look> m_looks;
    const DigitalGeometry* m_pGeometry = nullptr;
    const DigitalColors* m_pColors = nullptr;
    int m_nRenders = 0;
};

// A digit, "E", "-" or the blank: its mask's segments lit, the rest unlit.
class CDigitalRegularChar : public CDigitalChar {
public:
    using CDigitalChar::CDigitalChar;

protected:
    void Paint(const Tools& tools) const override;
};

// The decimal point (128), the plus sign (129) and the colon (130).
class CDigitalSpecialChar : public CDigitalChar {
public:
    static constexpr std::uint8_t kPoint = 128;
    static constexpr std::uint8_t kPlus = 129;
    static constexpr std::uint8_t kColon = 130;

    using CDigitalChar::CDigitalChar;

protected:
    void Paint(const Tools& tools) const override;
};
