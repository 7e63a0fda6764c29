/*
 * Supplies the plain values that GDI+ drawing code passes around: status codes, mode and style
 * numbers, pixel formats, colours, and integer and float geometry. A colour is one packed 32-bit
 * word, which the accessors shift apart and MakeARGB puts together. Rect and RectF share their
 * arithmetic through one template that stores position and size and computes the far edges on
 * demand. A Rect converts to a RectF by itself, and no conversion goes the other way.
 */
#pragma once
// GDI+ value types, status codes and enumerations. Numbers are the GDI+
// ones: stored styles (hatch styles, dash styles, alignments) carry them.

#include "platform/base/WinTypes.h"

#include <algorithm>
#include <cstdint>

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using INT32 = std::int32_t;
using UINT32 = std::uint32_t;
using GraphicsState = UINT;
using GraphicsContainer = UINT;
using PixelFormat = INT;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    // Shares the value 4 with SmoothingModeAntiAlias, so the two cannot be told apart and a switch
    // may carry a case for just one of them.
    SmoothingModeAntiAlias8x4 = 4,
    SmoothingModeAntiAlias8x8 = 5,
};

enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

enum PixelOffsetMode {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault = 0,
    PixelOffsetModeHighSpeed = 1,
    PixelOffsetModeHighQuality = 2,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4,
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

enum CompositingMode {
    CompositingModeSourceOver = 0,
    CompositingModeSourceCopy = 1,
};

enum CompositingQuality {
    CompositingQualityInvalid = -1,
    CompositingQualityDefault = 0,
    CompositingQualityHighSpeed = 1,
    CompositingQualityHighQuality = 2,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4,
};

enum FillMode {
    FillModeAlternate = 0,
    FillModeWinding = 1,
};

// Matrix products do not commute, so the order changes the result: scaling by 2 and then moving by
// 10 takes x = 3 to 16, while moving first takes it to 26. Prepend puts the new transform ahead of
// the existing one, Append after it.
enum MatrixOrder {
    MatrixOrderPrepend = 0,
    MatrixOrderAppend = 1,
};

// Exclude and Complement are mirror images: Exclude keeps the existing region less the new one,
// Complement the new one less the existing.
enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};

// Unlike HatchStyle this has no fixed underlying type: its range is the bits needed for 0 to 5,
// thus 0 to 7, so a stored number has to be checked as an integer before it is cast.
enum DashStyle {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,
};

enum DashCap {
    DashCapFlat = 0,
    DashCapRound = 2,
    DashCapTriangle = 3,
};

enum LineCap {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    // The anchor caps start at 0x10, away from the plain ones, so 4 to 15 name nothing and a
    // single range check from Flat to ArrowAnchor would let them through.
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xff,
};

enum LineJoin {
    LineJoinMiter = 0,
    LineJoinBevel = 1,
    LineJoinRound = 2,
    LineJoinMiterClipped = 3,
};

enum PenAlignment {
    PenAlignmentCenter = 0,
    PenAlignmentInset = 1,
};

enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};

enum LinearGradientMode {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};

// Every INT is a value of the type, so a number from outside (a stored
// style, a caller's cast) is one HatchBrush can check and refuse.
enum HatchStyle : INT {
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    HatchStyleDiagonalCross = 5,
    HatchStyle05Percent = 6,
    HatchStyle10Percent = 7,
    HatchStyle20Percent = 8,
    HatchStyle25Percent = 9,
    HatchStyle30Percent = 10,
    HatchStyle40Percent = 11,
    HatchStyle50Percent = 12,
    HatchStyle60Percent = 13,
    HatchStyle70Percent = 14,
    HatchStyle75Percent = 15,
    HatchStyle80Percent = 16,
    HatchStyle90Percent = 17,
    HatchStyleLightDownwardDiagonal = 18,
    HatchStyleLightUpwardDiagonal = 19,
    HatchStyleDarkDownwardDiagonal = 20,
    HatchStyleDarkUpwardDiagonal = 21,
    HatchStyleWideDownwardDiagonal = 22,
    HatchStyleWideUpwardDiagonal = 23,
    HatchStyleLightVertical = 24,
    HatchStyleLightHorizontal = 25,
    HatchStyleNarrowVertical = 26,
    HatchStyleNarrowHorizontal = 27,
    HatchStyleDarkVertical = 28,
    HatchStyleDarkHorizontal = 29,
    // The numbers jump from 29 to 48, so a value between Min and Max need not have a name here;
    // code that indexes by style has to cope with the gap.
    HatchStyleSmallGrid = 48,
    HatchStyleSmallCheckerBoard = 49,
    HatchStyleLargeCheckerBoard = 50,
    HatchStyleLargeGrid = HatchStyleCross,
    HatchStyleMin = HatchStyleHorizontal,
    HatchStyleMax = 52,
};

enum StringAlignment {
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2,
};

// Single bits, to be combined with |. The result of | on two of them is an integer and needs a
// cast to become a StringFormatFlags again; NoWrap with NoClip gives 0x5000.
enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x00000001,
    StringFormatFlagsDirectionVertical = 0x00000002,
    StringFormatFlagsNoFitBlackBox = 0x00000004,
    StringFormatFlagsDisplayFormatControl = 0x00000020,
    StringFormatFlagsNoFontFallback = 0x00000400,
    StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
    StringFormatFlagsNoWrap = 0x00001000,
    StringFormatFlagsLineLimit = 0x00002000,
    StringFormatFlagsNoClip = 0x00004000,
};

enum StringTrimming {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5,
};

enum HotkeyPrefix {
    HotkeyPrefixNone = 0,
    HotkeyPrefixShow = 1,
    HotkeyPrefixHide = 2,
};

enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    // Bold and Italic together, 1 | 2. The styles are bits, so bold underlined text is 5, and a
    // test for bold has to mask with & rather than compare.
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4,
};

enum ImageType {
    ImageTypeUnknown = 0,
    ImageTypeBitmap = 1,
    ImageTypeMetafile = 2,
};

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
};

enum ColorMatrixFlags {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2,
};

enum PathPointType {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    // Splits a point's type byte: the low three bits are its kind, the bits above are flags. The
    // last point of a closed curve is 0x83; masking gives 3, Bezier, and the 0x80 left over closes
    // the figure.
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
};

enum FlushIntention {
    FlushIntentionFlush = 0,
    FlushIntentionSync = 1,
};

enum CoordinateSpace {
    CoordinateSpaceWorld = 0,
    CoordinateSpacePage = 1,
    CoordinateSpaceDevice = 2,
};

// The flags start at bit 16, which leaves the low byte for a format's index and the second byte
// for its bits per pixel.
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormatDontCare = 0;
// Index 8, 24 bits per pixel and the GDI flag: 0x08 + 0x1800 + 0x20000 = 0x21808. The pixel size
// can be read back as (format >> 8) & 0xFF.
constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppARGB = 10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical;
constexpr PixelFormat PixelFormat32bppPARGB = 11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI;

class Color {
public:
    // Packed as 0xAARRGGBB and typed as ARGB, so they convert straight to a Color. Transparent is
    // white with alpha 0, so its colour channels are not zero.
    enum : ARGB {
        Transparent = 0x00FFFFFF,
        Black = 0xFF000000,
        White = 0xFFFFFFFF,
        Gray = 0xFF808080,
        DarkGray = 0xFFA9A9A9,
        LightGray = 0xFFD3D3D3,
        Red = 0xFFFF0000,
        Green = 0xFF008000,
        Lime = 0xFF00FF00,
        Blue = 0xFF0000FF,
        Yellow = 0xFFFFFF00,
        Orange = 0xFFFFA500,
    };
    enum { AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0 };

    Color() : m_argb(Black) {}
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    // Not explicit, so an ARGB word or a constant such as Color::Red may stand where a Color is
    // expected. The word is taken with its alpha: 0x0000FF is blue with alpha 0, which is
    // invisible when blended.
    Color(ARGB argb) : m_argb(argb) {}

    BYTE GetA() const { return static_cast<BYTE>(m_argb >> AlphaShift); }
    BYTE GetR() const { return static_cast<BYTE>(m_argb >> RedShift); }
    BYTE GetG() const { return static_cast<BYTE>(m_argb >> GreenShift); }
    BYTE GetB() const { return static_cast<BYTE>(m_argb >> BlueShift); }
    BYTE GetAlpha() const { return GetA(); }
    BYTE GetRed() const { return GetR(); }
    BYTE GetGreen() const { return GetG(); }
    BYTE GetBlue() const { return GetB(); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    // COLORREF keeps red in its lowest byte, the reverse of ARGB, so the channels are taken apart
    // and packed again rather than copied. It has no alpha, so the colour becomes opaque.
    void SetFromCOLORREF(COLORREF rgb) { m_argb = MakeARGB(255, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)); }
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        // Each byte is widened to ARGB before its shift: a BYTE would be promoted to int, and 255
        // << 24 does not fit a signed 32-bit int. MakeARGB(255, 0, 128, 0) gives 0xFF008000, the
        // value of Green.
        return (static_cast<ARGB>(a) << AlphaShift) | (static_cast<ARGB>(r) << RedShift) |
               (static_cast<ARGB>(g) << GreenShift) | (static_cast<ARGB>(b) << BlueShift);
    }

private:
    ARGB m_argb;
};

class SizeF;
class Size {
public:
    Size() : Width(0), Height(0) {}
    Size(INT width, INT height) : Width(width), Height(height) {}
    Size operator+(const Size& s) const { return Size(Width + s.Width, Height + s.Height); }
    Size operator-(const Size& s) const { return Size(Width - s.Width, Height - s.Height); }
    BOOL Equals(const Size& s) const { return Width == s.Width && Height == s.Height; }
    // True when both sides are zero; a size with one zero side or a negative one is not empty
    // here, while RectT::IsEmptyArea counts it as such.
    BOOL Empty() const { return Width == 0 && Height == 0; }
    INT Width;
    INT Height;
};

class SizeF {
public:
    SizeF() : Width(0), Height(0) {}
    SizeF(REAL width, REAL height) : Width(width), Height(height) {}
    SizeF operator+(const SizeF& s) const { return SizeF(Width + s.Width, Height + s.Height); }
    SizeF operator-(const SizeF& s) const { return SizeF(Width - s.Width, Height - s.Height); }
    BOOL Equals(const SizeF& s) const { return Width == s.Width && Height == s.Height; }
    BOOL Empty() const { return Width == 0 && Height == 0; }
    REAL Width;
    REAL Height;
};

class Point {
public:
    Point() : X(0), Y(0) {}
    Point(INT x, INT y) : X(x), Y(y) {}
    Point(const Size& s) : X(s.Width), Y(s.Height) {}
    Point operator+(const Point& p) const { return Point(X + p.X, Y + p.Y); }
    Point operator-(const Point& p) const { return Point(X - p.X, Y - p.Y); }
    BOOL Equals(const Point& p) const { return X == p.X && Y == p.Y; }
    INT X;
    INT Y;
};

class PointF {
public:
    PointF() : X(0), Y(0) {}
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    PointF(const SizeF& s) : X(s.Width), Y(s.Height) {}
    PointF operator+(const PointF& p) const { return PointF(X + p.X, Y + p.Y); }
    PointF operator-(const PointF& p) const { return PointF(X - p.X, Y - p.Y); }
    BOOL Equals(const PointF& p) const { return X == p.X && Y == p.Y; }
    REAL X;
    REAL Y;
};

// Rectangles are position plus size; Right and Bottom lie just outside.
template <class T, class PointT, class SizeT>
class RectT {
public:
    RectT() : X(0), Y(0), Width(0), Height(0) {}
    RectT(T x, T y, T width, T height) : X(x), Y(y), Width(width), Height(height) {}
    RectT(const PointT& location, const SizeT& size) : X(location.X), Y(location.Y), Width(size.Width), Height(size.Height) {}

    void GetLocation(PointT* point) const { point->X = X; point->Y = Y; }
    void GetSize(SizeT* size) const { size->Width = Width; size->Height = Height; }
    void GetBounds(RectT* rect) const { *rect = *this; }
    T GetLeft() const { return X; }
    T GetTop() const { return Y; }
    T GetRight() const { return X + Width; }
    T GetBottom() const { return Y + Height; }
    BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    BOOL Equals(const RectT& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
    // Half open, so rectangles laid side by side do not share a point: with X = 0 and Width = 10,
    // x = 9 is inside and x = 10 is not. An empty rectangle contains no point.
    BOOL Contains(T x, T y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    BOOL Contains(const PointT& p) const { return Contains(p.X, p.Y); }
    BOOL Contains(const RectT& r) const
    {
        return X <= r.X && r.GetRight() <= GetRight() && Y <= r.Y && r.GetBottom() <= GetBottom();
    }
    // Moves every side out by dx or dy, so the size changes by twice that and the centre stays.
    // Negative values shrink, and can take the size below zero: a width of 10 inflated by -6 ends
    // at -2.
    void Inflate(T dx, T dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
    void Inflate(const PointT& p) { Inflate(p.X, p.Y); }
    void Offset(T dx, T dy) { X += dx; Y += dy; }
    void Offset(const PointT& p) { Offset(p.X, p.Y); }
    // This rectangle is both target and operand, which works because the static form reads all
    // edges into locals before it writes c.
    BOOL Intersect(const RectT& r) { return Intersect(*this, *this, r); }
    BOOL IntersectsWith(const RectT& r) const
    {
        // Strict comparisons, so rectangles that merely touch, as 0 to 10 and 10 to 20, do not
        // intersect.
        return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() && GetBottom() > r.GetTop();
    }
    static BOOL Intersect(RectT& c, const RectT& a, const RectT& b)
    {
        const T right = std::min(a.GetRight(), b.GetRight());
        const T bottom = std::min(a.GetBottom(), b.GetBottom());
        const T left = std::max(a.GetLeft(), b.GetLeft());
        const T top = std::max(a.GetTop(), b.GetTop());
        c.X = left;
        c.Y = top;
        // Negative when the rectangles lie apart: 0 to 10 with 20 to 30 gives X = 20 and Width =
        // -10. c is overwritten in that case too, and the return value tells the caller.
        c.Width = right - left;
        c.Height = bottom - top;
        return !c.IsEmptyArea();
    }
    static BOOL Union(RectT& c, const RectT& a, const RectT& b)
    {
        // The smallest rectangle around both, any gap included. Empty operands are not skipped: a
        // 0 by 0 rectangle at the origin still stretches the result to the origin.
        const T right = std::max(a.GetRight(), b.GetRight());
        const T bottom = std::max(a.GetBottom(), b.GetBottom());
        const T left = std::min(a.GetLeft(), b.GetLeft());
        const T top = std::min(a.GetTop(), b.GetTop());
        c.X = left;
        c.Y = top;
        c.Width = right - left;
        c.Height = bottom - top;
        return !c.IsEmptyArea();
    }

    // Writing X or Y moves the whole rectangle, as the far edges are derived; to move one near
    // edge the size has to change with it. Nothing here normalizes a negative Width or Height.
    T X;
    T Y;
    T Width;
    T Height;
};

class Rect : public RectT<INT, Point, Size> {
public:
    using RectT::RectT;
    // The using-declaration does not bring in the base's default and copy constructors, so these
    // two add them; the second also turns a plain RectT into a Rect.
    Rect() = default;
    Rect(const RectT& r) : RectT(r) {}
    // The copy is made with new and belongs to the caller, who has to delete it.
    Rect* Clone() const { return new Rect(*this); }
};

class RectF : public RectT<REAL, PointF, SizeF> {
public:
    using RectT::RectT;
    RectF() = default;
    RectF(const RectT& r) : RectT(r) {}
    // A float holds whole numbers exactly up to 16777216; beyond that a coordinate may be rounded,
    // as 16777217 becomes 16777216.
    RectF(const Rect& r)
        : RectT(static_cast<REAL>(r.X), static_cast<REAL>(r.Y), static_cast<REAL>(r.Width), static_cast<REAL>(r.Height)) {}
    RectF* Clone() const { return new RectF(*this); }
};

class CharacterRange {
public:
    CharacterRange() : First(0), Length(0) {}
    CharacterRange(INT first, INT length) : First(first), Length(length) {}
    INT First;
    INT Length;
};

struct GdiplusStartupInput {
    // A default-constructed input thus asks for version 1, one of the two that GdiplusStartup
    // accepts.
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// Nothing needs starting on this platform; Startup checks the version
// (1 or 2) and hands out a token for Shutdown.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

// One text of Graphics::DrawStrings: UTF-8 in its layout box.
struct StringBox {
    // The box holds just the pointer, so the bytes have to stay alive for as long as the box is
    // used.
    const char* text = nullptr;
    INT length = 0;   // bytes; -1 up to the terminator
    RectF layout;
};

}  // namespace Gdiplus
