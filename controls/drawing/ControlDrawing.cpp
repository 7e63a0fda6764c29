/*
 * Draws the shared shapes, texts and overlays of the controls and holds the small calculations
 * that go with them. Filled shapes follow one path: a gradient's cached stops become a GDI+ brush
 * laid at a GradientPlace, and the brush fills a path, rectangle or region; without stops no brush
 * is made and nothing is drawn. Framed shapes fill the ring between an outer and an inner path,
 * then the interior, and can leave the interior as the clip for the caller's next drawing. The
 * interior tests repeat the radius rules of the path builder, so the two must change together.
 * Selection handles are likewise drawn and hit-tested by separate functions that share their
 * positions.
 */
#include "controls/drawing/ControlDrawing.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/properties/CColorGradient.h"
#include "model/CMorvexObj.h"
#include "model/MorvexHelpers.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/Resources.h"
#include "platform/base/TextEncoding.h"
#include "platform/user/Input.h"
#include "platform/user/ResourceCursors.h"
#include "res/resource.h"
#include "session/CGdiplusPersonImage.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <span>

using namespace Gdiplus;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kTranslucentGreen = 0x4400FF00;
constexpr ARGB kOutlineGrey = 0xFF555555;

// Type ids from the first to the last, both included, mark the nodes that CollectPersons tries to
// cast.
constexpr int kPersonFirstTypeId = 3450;
constexpr int kPersonLastTypeId = 3489;

// The channel function on R, G and B; alpha kept.
template <class Channel>
ARGB MapChannels(ARGB color, Channel channel)
{
    // Shifts 0, 8 and 16 reach blue, green and red. The clamp comes before the cast, because
    // converting a negative double to an unsigned type is undefined.
    ARGB result = color & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double value = static_cast<double>((color >> shift) & 0xFFu);
        const double mapped = std::clamp(std::floor(channel(value)), 0.0, 255.0);
        result |= static_cast<ARGB>(mapped) << shift;
    }
    return result;
}

// SetupColorGradient's rule for a lightness value.
ARGB AdjustByLightness(ARGB base, double lightness)
{
    // A lightness of 1.3 darkens by 0.3 and 0.3 lightens by 0.3; exactly 0 or 1, and anything
    // outside the range 0 to 2, leaves the base colour as it is.
    ARGB color = base;
    if (lightness > 1.0 && lightness < 2.0)
        DarkenColor(color, lightness - 1.0);
    else if (lightness > 0.0 && lightness < 1.0)
        LightenColor(color, lightness);
    return color;
}

RectF Inflated(const RectF& rect, REAL by)
{
    return RectF(rect.X - by, rect.Y - by, rect.Width + 2 * by, rect.Height + 2 * by);
}

PointF CentreOf(const RectF& rect)
{
    return PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2);
}

// Where a gradient is laid: the rectangle of the linear types, the ellipse
// and centre point of type 6, and the focus scales of a framed border.
struct GradientPlace {
    RectF linear;
    RectF ellipse;
    PointF centre;
    // Read for radial gradients alone; the two scales size the area round the centre that gets the
    // full centre colour.
    bool focus = false;
    REAL focusX = 0;
    REAL focusY = 0;
};

GradientPlace PlainPlace(const RectF& bounds)
{
    return GradientPlace{bounds, bounds, CentreOf(bounds)};
}

// A framed panel's fill: linear types over the rectangle grown by 1 pixel
// (no seam where the brush's edge meets the fill's), type 6 over the circle
// around it, so that its corners are painted too.
GradientPlace FramedPlace(const RectF& rect)
{
    // For a rectangle of 30 by 40 at the origin the diagonal is 50, so the circle starts at (-11,
    // -6) and is 52 across, centred on (15, 20). A path gradient paints nothing outside its own
    // path, which is why the circle must reach past the corners.
    const REAL diagonal = std::sqrt(rect.Width * rect.Width + rect.Height * rect.Height);
    const RectF circle(rect.X - (diagonal - rect.Width) / 2 - 1, rect.Y - (diagonal - rect.Height) / 2 - 1,
                       diagonal + 2, diagonal + 2);
    return GradientPlace{Inflated(rect, 1), circle, CentreOf(rect)};
}

// The gradient's stops from its ARGB cache, padded with the end colours so
// that they run from 0 to 1 as the brushes require.
void CachedStops(const CColorGradient& gradient, std::vector<Color>& colors, std::vector<REAL>& positions)
{
    const INT_PTR count = gradient.GetCacheCount();
    const DWORD* pColors = gradient.GetCachedColors();
    const float* pPositions = gradient.GetCachedPositions();
    colors.clear();
    positions.clear();
    for (INT_PTR i = 0; i < count; ++i) {
        colors.emplace_back(static_cast<ARGB>(pColors[i]));
        positions.push_back(std::clamp(pPositions[i], 0.0f, 1.0f));
    }
    if (colors.empty())
        return;
    // Stops at 0.2 and 0.8 become 0, 0.2, 0.8 and 1. A single stop is repeated the same way, so a
    // result that is not empty has at least two entries.
    if (positions.front() > 0.0f) {
        colors.insert(colors.begin(), colors.front());
        positions.insert(positions.begin(), 0.0f);
    }
    if (positions.back() < 1.0f) {
        colors.push_back(colors.back());
        positions.push_back(1.0f);
    }
}

// The brush of the gradient at the place; null for a gradient without stops
// or of an unknown type (nothing is drawn).
std::unique_ptr<Brush> MakeGradientBrush(const CColorGradient& gradient, const GradientPlace& place)
{
    std::vector<Color> colors;
    std::vector<REAL> positions;
    CachedStops(gradient, colors, positions);
    if (colors.empty())
        return nullptr;
    const INT count = static_cast<INT>(colors.size());
    const int type = gradient.GetType();
    switch (type) {
    case CColorGradient::typeSolid:
        // A solid gradient paints with its first stop and ignores the rest.
        return std::make_unique<SolidBrush>(colors.front());
    case CColorGradient::typeHorizontal:
    case CColorGradient::typeVertical:
    case CColorGradient::typeForwardDiagonal:
    case CColorGradient::typeBackwardDiagonal: {
        // Indexed by the distance from typeHorizontal, so the four types must keep consecutive
        // numbers in this order.
        static constexpr LinearGradientMode kModes[] = {LinearGradientModeHorizontal, LinearGradientModeVertical,
                                                        LinearGradientModeForwardDiagonal,
                                                        LinearGradientModeBackwardDiagonal};
        // The two colours only satisfy the constructor; SetInterpolationColors replaces them with
        // the full list of stops.
        auto brush = std::make_unique<LinearGradientBrush>(place.linear, colors.front(), colors.back(),
                                                           kModes[type - CColorGradient::typeHorizontal]);
        brush->SetInterpolationColors(colors.data(), positions.data(), count);
        return brush;
    }
    case CColorGradient::typeRadial: {
        GraphicsPath ellipse;
        ellipse.AddEllipse(place.ellipse);
        auto brush = std::make_unique<PathGradientBrush>(&ellipse);
        brush->SetCenterPoint(place.centre);
        // Positions run from the ellipse (0) to the centre (1).
        brush->SetInterpolationColors(colors.data(), positions.data(), count);
        if (place.focus)
            brush->SetFocusScales(place.focusX, place.focusY);
        return brush;
    }
    default:
        return nullptr;
    }
}

// Common end of the path fills: the place decides how the gradient lies, the path only which
// pixels it reaches.
void FillPathAt(Graphics* g, const GraphicsPath& path, const GradientPlace& place, const CColorGradient& gradient)
{
    if (g == nullptr)
        return;
    if (std::unique_ptr<Brush> brush = MakeGradientBrush(gradient, place))
        g->FillPath(brush.get(), &path);
}

// A gradient of two colours: colour 1 at the start (for type 6 the centre),
// solid when both are equal.
void MakeTwoColourGradient(CColorGradient& gradient, int type, ARGB color1, ARGB color2)
{
    gradient.RemoveAll();
    // Equal colours make the requested type irrelevant, and MakeGradientBrush then needs no more
    // than a SolidBrush.
    if (color1 == color2) {
        gradient.SetType(CColorGradient::typeSolid);
        gradient.AddStopArgb(0.0f, color1);
        gradient.AddStopArgb(1.0f, color1);
        return;
    }
    gradient.SetType(type);
    // A radial brush counts positions from the edge inwards, so the colours are swapped to bring
    // colour 1 to the centre.
    const bool radial = type == CColorGradient::typeRadial;
    gradient.AddStopArgb(0.0f, radial ? color2 : color1);
    gradient.AddStopArgb(1.0f, radial ? color1 : color2);
}

RectF Deflated(const RectF& rect, REAL by)
{
    return RectF(rect.X + by, rect.Y + by, rect.Width - 2 * by, rect.Height - 2 * by);
}

// The frame's border width: at least 1 pixel once there is a frame.
REAL FrameWidth(float border)
{
    return std::max(border, 1.0f);
}

// CString holds UTF-8; the graphics draw UTF-16.
std::u16string Utf16(const CString& text)
{
    return textenc::Utf8ToUtf16(static_cast<LPCTSTR>(text));
}

// Plain ASCII goes to the text layer as it stands: for a table of short
// texts the round trip through UTF-16 costs more than their glyphs.
bool IsAscii(const CString& text)
{
    // The cast in the test matters where char is signed: bytes from 0x80 up would compare as
    // negative numbers and pass for ASCII.
    for (const char c : text.str())
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Serves narrow ASCII and UTF-16 text alike through the overloads of MeasureString. Null graphics,
// empty text and a failed measurement all give a zero size, so callers cannot tell them apart.
template <class Text>
SizeF MeasureWide(Graphics* g, const Text& text, const Font& font, const StringFormat& format)
{
    if (g == nullptr || text.empty())
        return SizeF(0, 0);
    RectF bounds;
    if (g->MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, PointF(0, 0), &format, &bounds) != Ok)
        return SizeF(0, 0);
    return SizeF(bounds.Width, bounds.Height);
}

// The shadow goes first so that the main text covers it where they overlap. It is left out when
// both offsets are 0 or its brush is null; a null main brush leaves out only the text itself.
template <class Text>
void ShadowedText(Graphics* g, const Text& text, const Font& font, const RectF& rect, float dx, float dy,
                  const StringFormat* pFormat, const Brush* pMain, const Brush* pShadow)
{
    if (g == nullptr || text.empty())
        return;
    const INT length = static_cast<INT>(text.size());
    if ((dx != 0 || dy != 0) && pShadow != nullptr) {
        const RectF shadow(rect.X + dx, rect.Y + dy, rect.Width, rect.Height);
        g->DrawString(text.c_str(), length, &font, shadow, pFormat, pShadow);
    }
    if (pMain != nullptr)
        g->DrawString(text.c_str(), length, &font, rect, pFormat, pMain);
}

// Walks the tree depth first and adds a person before those below it, so persons nested in persons
// are found too. pNode must not be null; null children are skipped.
void CollectPersons(CMorvexObj* pNode, std::vector<CMOPerson*>& persons)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (pChild == nullptr)
            continue;
        const int type = pChild->GetTypeId();
        if (type >= kPersonFirstTypeId && type <= kPersonLastTypeId) {
            // The id range is a first filter and the cast decides: a node in the range but of
            // another class is not added, though its children are still searched.
            if (auto* pPerson = dynamic_cast<CMOPerson*>(pChild))
                persons.push_back(pPerson);
        }
        CollectPersons(pChild, persons);
    }
}

// Days from 1 January 1970 of a proleptic Gregorian date.
long long DaysFromCivil(long long year, unsigned month, unsigned day)
{
    // The year is made to start in March, so the leap day falls at its end and the month lengths
    // follow one formula. 1 January 1970 becomes month 10 of 1969, with March as 0: era 4, yoe
    // 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    year -= month <= 2;
    // Integer division truncates toward zero, so negative years are moved down by 399 first; that
    // keeps yoe within 0 to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

// --- Colours and gradients ---------------------------------------------------

void DarkenColor(ARGB& color, double factor)
{
    if (factor < 0)
        return;
    // With a factor of 0.25 a channel of 200 becomes 150. Factors above 1 come out negative and
    // end at 0 through the clamp in MapChannels.
    color = MapChannels(color, [factor](double channel) { return (1.0 - factor) * channel; });
}

void LightenColor(ARGB& color, double factor)
{
    if (factor < 0)
        return;
    // Scales the channel's distance from -255, so that black brightens too: with 0.1, a channel of
    // 0 becomes 25, 100 becomes 135, and 255 is held by the clamp.
    color = MapChannels(color, [factor](double channel) { return (1.0 + factor) * (channel + 255.0) - 255.0; });
}

namespace {

template <class Function>
void MapStops(CColorGradient& gradient, Function function)
{
    for (INT_PTR i = 0; i < gradient.GetStopCount(); ++i) {
        // The stops hold red and blue in the opposite order to ARGB, so the colour is swapped for
        // the function and swapped back before it is stored.
        ARGB argb = SwapRedBlueBytes(gradient.GetStopColor(i));
        function(argb);
        gradient.SetStopColor(i, SwapRedBlueBytes(argb));
    }
}

}  // namespace

void DarkenGradient(CColorGradient& gradient, double factor)
{
    MapStops(gradient, [factor](ARGB& argb) { DarkenColor(argb, factor); });
}

void LightenGradient(CColorGradient& gradient, double factor)
{
    MapStops(gradient, [factor](ARGB& argb) { LightenColor(argb, factor); });
}

void SetupColorGradient(CColorGradient& gradient, ARGB base, int type, double split, double lightness1,
                        double lightness2)
{
    gradient.RemoveAll();
    gradient.SetType(type);
    // Both stops take the base as given; the split and the two lightness values do not apply to a
    // solid fill.
    if (type == CColorGradient::typeSolid) {
        gradient.AddStopArgb(0.0f, base);
        gradient.AddStopArgb(1.0f, base);
        return;
    }
    const ARGB color1 = AdjustByLightness(base, lightness1);
    const ARGB color2 = AdjustByLightness(base, lightness2);
    // With a split of 0.4 a linear gradient holds color2 from 0.3 to 0.7 and runs to color1 at
    // both ends; a radial one holds it from 0.6 to the centre at 1.
    if (split > 0.0 && split < 1.0) {
        gradient.AddStopArgb(0.0f, color1);
        if (type == CColorGradient::typeRadial) {
            gradient.AddStopArgb(static_cast<float>(1.0 - split), color2);
            gradient.AddStopArgb(1.0f, color2);
        } else {
            gradient.AddStopArgb(1.0f, color1);
            gradient.AddStopArgb(static_cast<float>(0.5 - split / 2), color2);
            gradient.AddStopArgb(static_cast<float>(0.5 + split / 2), color2);
        }
        return;
    }
    gradient.AddStopArgb(0.0f, color2);
    gradient.AddStopArgb(1.0f, color2);
}

DWORD SwapRedBlueBytes(DWORD color)
{
    return SwapRedBlue(color);
}

void ReplaceColor(Bitmap* pBitmap, ARGB from, ARGB to)
{
    if (pBitmap == nullptr || from == to)
        return;
    const INT width = static_cast<INT>(pBitmap->GetWidth());
    const INT height = static_cast<INT>(pBitmap->GetHeight());
    for (INT y = 0; y < height; ++y) {
        for (INT x = 0; x < width; ++x) {
            Color pixel;
            // A pixel must match in all four channels, alpha included, so the blended shades along
            // a smoothed edge stay as they are.
            if (pBitmap->GetPixel(x, y, &pixel) == Ok && pixel.GetValue() == from)
                pBitmap->SetPixel(x, y, Color(to));
        }
    }
}

// --- Paths and outlines ------------------------------------------------------

void AddRoundRectPath(GraphicsPath& path, const RectF& rect, float radius)
{
    const REAL x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;
    // Written as negations so that NaN sizes are rejected as well; the path is then left as it
    // was.
    if (!(w > 0) || !(h > 0))
        return;
    path.StartFigure();
    // A radius under 1 gives square corners. InteriorOf uses the same limit, and the hit tests
    // built on it depend on that.
    if (radius < 1) {
        path.AddRectangle(rect);
        return;
    }
    if (w < 2 * radius || h < 2 * radius) {
        // A capsule: the shorter side is the diameter of both ends.
        const REAL d = std::min(w, h);
        // For 20 by 50 with radius 15 the diameter d is 20: one half circle at the top, one at the
        // bottom, and the straight sides come from joining the two arcs.
        if (w < h) {
            path.AddArc(x, y, d, d, 180, 180);
            path.AddArc(x, y + h - d, d, d, 0, 180);
        } else {
            path.AddArc(x + w - d, y, d, d, 270, 180);
            path.AddArc(x, y, d, d, 90, 180);
        }
        path.CloseFigure();
        return;
    }
    // The arcs run clockwise from the top left corner. GDI+ joins consecutive arcs of a figure
    // with straight lines, which form the sides, and CloseFigure adds the last one; another order
    // would cross the shape.
    const REAL d = 2 * radius;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
}

void DrawRoundRect(Graphics* g, const RectF& rect, float radius)
{
    if (g == nullptr)
        return;
    GraphicsPath path;
    AddRoundRectPath(path, rect, radius);
    const Pen pen(Color(kOutlineGrey), 1);
    g->DrawPath(&pen, &path);
}

// --- Filled shapes -------------------------------------------------------------

void FillPathGradient(Graphics* g, const GraphicsPath& path, const RectF& bounds, const CColorGradient& gradient)
{
    FillPathAt(g, path, PlainPlace(bounds), gradient);
}

// The ellipse sets the shape while bounds place the gradient, so the colours need not follow the
// ellipse's own size.
void FillEllipseGradient(Graphics* g, const RectF& ellipse, const RectF& bounds, const CColorGradient& gradient)
{
    GraphicsPath path;
    path.AddEllipse(ellipse);
    FillPathAt(g, path, PlainPlace(bounds), gradient);
}

void FillRectGradient(Graphics* g, const RectF& rect, const CColorGradient& gradient)
{
    FillRectGradientInBounds(g, rect, rect, gradient);
}

namespace {

// The colours a plain or linear gradient fills with; none for the others.
std::span<const DWORD> FillColours(const CColorGradient& gradient)
{
    // The range test relies on the solid and linear types being numbered together. Radial
    // gradients give no colours here, because their brush can leave the corners of the bounds
    // unpainted.
    const int type = gradient.GetType();
    if (type < CColorGradient::typeSolid || type > CColorGradient::typeBackwardDiagonal)
        return {};
    const INT_PTR count = gradient.GetCacheCount();
    const DWORD* pColors = gradient.GetCachedColors();
    if (count <= 0 || pColors == nullptr)
        return {};
    return {pColors, static_cast<std::size_t>(count)};
}

}  // namespace

bool FillsOpaque(const CColorGradient& gradient)
{
    // Each cached stop must have full alpha, even those of a solid gradient, which paints with the
    // first alone. A gradient without stops is not opaque.
    const std::span<const DWORD> colours = FillColours(gradient);
    return !colours.empty() && std::all_of(colours.begin(), colours.end(), [](DWORD c) { return (c >> 24) == 0xFF; });
}

bool FillsOneColour(const CColorGradient& gradient)
{
    // A solid gradient counts as one colour whatever its later stops hold; for a linear one the
    // stops are compared with the first, alpha included.
    const std::span<const DWORD> colours = FillColours(gradient);
    return !colours.empty() &&
           (gradient.GetType() == CColorGradient::typeSolid ||
            std::all_of(colours.begin(), colours.end(), [&](DWORD c) { return c == colours.front(); }));
}

// rect says what is painted and bounds where the gradient lies, so rectangles filled one after
// another with the same bounds show parts of a single gradient.
void FillRectGradientInBounds(Graphics* g, const RectF& rect, const RectF& bounds, const CColorGradient& gradient)
{
    if (g == nullptr)
        return;
    if (std::unique_ptr<Brush> brush = MakeGradientBrush(gradient, PlainPlace(bounds)))
        g->FillRectangle(brush.get(), rect);
}

void FillRectGradientClipped(Graphics* g, const RectF& rect, const RectF* pClip, const CColorGradient& gradient)
{
    if (g == nullptr)
        return;
    // The clip is saved and put back whole, so pClip narrows this fill alone; a null pClip narrows
    // nothing.
    Region saved;
    g->GetClip(&saved);
    if (pClip != nullptr)
        g->IntersectClip(*pClip);
    FillRectGradient(g, rect, gradient);
    g->SetClip(&saved);
}

void FillEllipseTwoColours(Graphics* g, int type, const RectF& ellipse, const RectF& bounds, ARGB color1,
                           ARGB color2)
{
    CColorGradient gradient;
    MakeTwoColourGradient(gradient, type, color1, color2);
    FillEllipseGradient(g, ellipse, bounds, gradient);
}

void FillRoundFrame(Graphics* g, const RectF& rect, float border, float radius, const CColorGradient& gradient)
{
    if (g == nullptr || border == 0)
        return;
    const REAL b = FrameWidth(border);
    // The ring is the outer shape less the inner one. With a border of 2 and a radius of 8 the
    // inner corner gets radius 6 round the same centre, which keeps the band equally wide along
    // the curve. When the border uses up the whole rectangle, the inner path stays empty and
    // nothing is cut out.
    GraphicsPath outer;
    AddRoundRectPath(outer, rect, radius);
    GraphicsPath inner;
    AddRoundRectPath(inner, Deflated(rect, b), radius - b);
    Region ring(&outer);
    ring.Exclude(&inner);
    if (std::unique_ptr<Brush> brush = MakeGradientBrush(gradient, PlainPlace(rect)))
        g->FillRegion(brush.get(), &ring);
}

RectF AddFramedInteriorPath(GraphicsPath& path, const RectF& rect, float border, float radius)
{
    // A border between 0 and 1 still insets by a full pixel, a border of 0 by none. The rectangle
    // is returned even when it is too small to add a path, and its width or height can then be 0
    // or negative.
    const REAL b = border != 0 ? FrameWidth(border) : 0;
    const RectF inner = Deflated(rect, b);
    AddRoundRectPath(path, inner, border != 0 ? radius - b : std::max(radius, 0.0f));
    return inner;
}

namespace {

// The inside as AddFramedInteriorPath makes it: its rectangle and the
// radius its corners really get.
struct FramedInterior {
    RectF inner;
    REAL r;
};

FramedInterior InteriorOf(const RectF& rect, float border, float radius)
{
    const REAL b = border != 0 ? FrameWidth(border) : 0;
    const RectF inner = Deflated(rect, b);
    // Follows AddRoundRectPath case by case: under 1 the corners are square, and a radius too
    // large for the rectangle becomes half the shorter side. An interior of 20 by 50 with radius
    // 15 gets 10.
    REAL r = border != 0 ? radius - b : std::max(radius, 0.0f);
    if (r < 1)
        r = 0;
    else if (inner.Width < 2 * r || inner.Height < 2 * r)
        r = std::min(inner.Width, inner.Height) / 2;
    return FramedInterior{inner, r};
}

// The smoothing of the drawing's edge and of the clip's own edge, and the
// half pixel of the pixel offset, all fit in this margin.
constexpr REAL kInteriorMargin = 2;

}  // namespace

bool IsWithinFramedInterior(const RectF& box, const RectF& rect, float border, float radius)
{
    const auto [inner, r] = InteriorOf(rect, border, radius);
    const REAL left = box.X - kInteriorMargin, top = box.Y - kInteriorMargin;
    const REAL right = box.GetRight() + kInteriorMargin, bottom = box.GetBottom() + kInteriorMargin;
    // Both bands of the interior that the rounded corners do not cut.
    const auto within = [&](REAL x0, REAL y0, REAL x1, REAL y1) {
        return left >= x0 && top >= y0 && right <= x1 && bottom <= y1;
    };
    // The first band has the full width and loses r at top and bottom, the second the reverse.
    // With an interior of 100 by 60 at the origin and r 10, a box from (2, 12) to (98, 48) just
    // fits the first once the margin is added. A box that reaches into a corner square counts as
    // outside, even where the curve would still hold it.
    return within(inner.X, inner.Y + r, inner.GetRight(), inner.GetBottom() - r) ||
           within(inner.X + r, inner.Y, inner.GetRight() - r, inner.GetBottom());
}

bool IsDiscClearOfFramedCorners(const PointF& centre, float fRadius, const RectF& rect, float border, float radius)
{
    const auto [inner, r] = InteriorOf(rect, border, radius);
    if (r <= 0)
        return true;
    // Each corner is cut within the square of its radius.
    const REAL reach = fRadius + kInteriorMargin;
    // dx and dy are the gaps between the centre and the corner's square, 0 where the centre lies
    // within its range. For a square of 10 at the origin and a centre at (16, 18) they are 6 and
    // 8, the distance is 10, and a disc of radius 8 with its margin of 2 is not clear.
    for (const REAL x : {inner.X, inner.GetRight() - r}) {
        for (const REAL y : {inner.Y, inner.GetBottom() - r}) {
            const REAL dx = std::max({x - centre.X, 0.0f, centre.X - (x + r)});
            const REAL dy = std::max({y - centre.Y, 0.0f, centre.Y - (y + r)});
            if (std::hypot(dx, dy) <= reach)
                return false;
        }
    }
    return true;
}

void FillRoundRectInterior(Graphics* g, const RectF& rect, float border, float radius,
                           const CColorGradient& gradient)
{
    GraphicsPath path;
    const RectF inner = AddFramedInteriorPath(path, rect, border, radius);
    FillPathAt(g, path, PlainPlace(inner), gradient);
}

void DrawFramedBackground(Graphics* g, const RectF& rect, bool clipToInterior, float border, float radius,
                          const CColorGradient& interior, const CColorGradient& frame)
{
    if (g == nullptr)
        return;
    GraphicsPath innerPath;
    const RectF inner = AddFramedInteriorPath(innerPath, rect, border, radius);
    if (border != 0) {
        GraphicsPath outerPath;
        AddRoundRectPath(outerPath, rect, radius);
        Region ring(&outerPath);
        ring.Exclude(&innerPath);

        GradientPlace place = FramedPlace(rect);
        // The border's centre colour reaches out toward the interior.
        place.focus = true;
        // With a rectangle 100 wide and a border of 10 the inner width is 80 and the scale 0.4. A
        // rectangle without width or height gets 0 instead of a division by zero.
        place.focusX = rect.Width > 0 ? inner.Width * 0.5f / rect.Width : 0;
        place.focusY = rect.Height > 0 ? inner.Height * 0.5f / rect.Height : 0;
        Region saved;
        g->GetClip(&saved);
        // The ring serves as a clip so that the frame's colours stay out of the interior, where
        // they would show through a translucent fill. The caller's clip comes back before the
        // interior is drawn.
        g->SetClip(&ring, CombineModeIntersect);
        FillPathAt(g, outerPath, place, frame);
        g->SetClip(&saved);
    }
    // This clip stays on the graphics after the return, so that the caller's content is cut to the
    // interior. A caller that draws more afterwards has to save the clip before the call and
    // restore it.
    if (clipToInterior)
        g->SetClip(&innerPath, CombineModeIntersect);
    FillPathAt(g, innerPath, FramedPlace(inner), interior);
}

void DrawFramedBackgroundSolid(Graphics* g, const RectF& rect, bool clipToInterior, float border, float radius,
                               ARGB fill, ARGB frame)
{
    CColorGradient interior;
    CColorGradient outline;
    MakeTwoColourGradient(interior, CColorGradient::typeSolid, fill, fill);
    MakeTwoColourGradient(outline, CColorGradient::typeSolid, frame, frame);
    DrawFramedBackground(g, rect, clipToInterior, border, radius, interior, outline);
}

void DrawFramedBackgroundTwoColours(Graphics* g, const RectF& rect, bool clipToInterior, float border, float radius,
                                    ARGB interior1, ARGB interior2, ARGB frame1, ARGB frame2, int interiorType,
                                    int frameType)
{
    CColorGradient interior;
    CColorGradient outline;
    MakeTwoColourGradient(interior, interiorType, interior1, interior2);
    MakeTwoColourGradient(outline, frameType, frame1, frame2);
    DrawFramedBackground(g, rect, clipToInterior, border, radius, interior, outline);
}

void DrawFramedEllipse(Graphics* g, const RectF& rect, bool clipToInterior, float border,
                       const CColorGradient& interior, const CColorGradient& frame)
{
    if (g == nullptr)
        return;
    RectF inner = rect;
    if (border != 0) {
        inner = Deflated(rect, FrameWidth(border));
        GraphicsPath outerPath;
        outerPath.AddEllipse(rect);
        GraphicsPath innerPath;
        // An empty or inverted inner rectangle adds no ellipse, so nothing is cut from the ring
        // and the border covers the whole shape. The interior path further down stays empty for
        // the same reason.
        if (inner.Width > 0 && inner.Height > 0)
            innerPath.AddEllipse(inner);
        Region ring(&outerPath);
        ring.Exclude(&innerPath);
        Region saved;
        g->GetClip(&saved);
        g->SetClip(&ring, CombineModeIntersect);
        FillPathAt(g, outerPath, FramedPlace(rect), frame);
        g->SetClip(&saved);
    }
    GraphicsPath interiorPath;
    if (inner.Width > 0 && inner.Height > 0)
        interiorPath.AddEllipse(inner);
    // As with the rounded frame, the clip set here outlives the call.
    if (clipToInterior)
        g->SetClip(&interiorPath, CombineModeIntersect);
    FillPathAt(g, interiorPath, FramedPlace(inner), interior);
}

void DrawGrid(Graphics* g, const RectF& rect, int columns, int rows, const Pen* pVertical, const Pen* pHorizontal)
{
    if (g == nullptr || !(rect.Width > 0) || !(rect.Height > 0))
        return;
    // At least one cell each way keeps the divisions below defined; a count of 0 or less draws
    // just the two outer lines.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const REAL right = rect.X + rect.Width;
    const REAL bottom = rect.Y + rect.Height;
    if (pVertical != nullptr) {
        // One line more than there are columns, both edges included. The place is computed from
        // the start each time rather than added up, so rounding does not accumulate: 4 columns
        // over a width of 100 give 0, 25, 50, 75 and 100.
        for (int i = 0; i <= columns; ++i) {
            const REAL x = rect.X + i * rect.Width / columns;
            g->DrawLine(pVertical, x, rect.Y, x, bottom);
        }
    }
    if (pHorizontal != nullptr) {
        for (int i = 0; i <= rows; ++i) {
            const REAL y = rect.Y + i * rect.Height / rows;
            g->DrawLine(pHorizontal, rect.X, y, right, y);
        }
    }
}

// --- Text --------------------------------------------------------------------------

INT FontStyleFromLogFont(const LOGFONT& logFont)
{
    INT style = FontStyleRegular;
    // The GDI+ style has a single bold flag, so any weight above 400 sets it; a medium weight of
    // 500 comes out bold.
    if (logFont.lfWeight > 400)
        style |= FontStyleBold;
    if (logFont.lfItalic)
        style |= FontStyleItalic;
    if (logFont.lfUnderline)
        style |= FontStyleUnderline;
    if (logFont.lfStrikeOut)
        style |= FontStyleStrikeout;
    return style;
}

float GetReadableFontSize(Graphics* g, const LOGFONT& logFont, float fFallback)
{
    float fSize = GetFontSizeFromLogFont(g, &logFont);
    // The size is tried in three steps: the font made from the LOGFONT, then the absolute
    // lfHeight, whose sign only tells cell height from character height, and last the caller's
    // fallback.
    if (!(fSize > 0.0f))
        fSize = static_cast<float>(std::abs(logFont.lfHeight));
    return fSize > 0.0f ? fSize : fFallback;
}

float GetFontSizeFromLogFont(Graphics* g, const LOGFONT* pLogFont)
{
    if (g == nullptr)
        return 0;
    HDC hdc = g->GetHDC();
    if (hdc == nullptr)
        return 0;
    // The font is built while the device context is held, because the constructor reads from it.
    // The context is released right after, as GDI+ refuses other calls on the graphics until then.
    // A null LOGFONT takes the font selected in the context.
    const Font font = pLogFont != nullptr ? Font(hdc, pLogFont) : Font(hdc);
    g->ReleaseHDC(hdc);
    return font.GetSize();
}

namespace {

struct FaceMetrics {
    double em = 0;
    double descent = 0;
    double lineSpacing = 0;
};

FaceMetrics MetricsOf(const Font& font)
{
    FontFamily family;
    FaceMetrics metrics;
    // On failure em stays 0, which both callers test before they divide by it.
    if (font.GetFamily(&family) != Ok)
        return metrics;
    const INT style = font.GetStyle();
    metrics.em = family.GetEmHeight(style);
    metrics.descent = family.GetCellDescent(style);
    metrics.lineSpacing = family.GetLineSpacing(style);
    return metrics;
}

// Line spacing less the descent, in the font's units: where the baseline
// lies below the line's top.
double BaselineOf(const Font& font)
{
    const FaceMetrics m = MetricsOf(font);
    return m.em > 0 ? (m.lineSpacing - m.descent) * font.GetSize() / m.em : 0;
}

}  // namespace

float GetFontDescent(const Font& font)
{
    const FaceMetrics m = MetricsOf(font);
    // A font of size 12 with an em of 2048 and a descent of 434 gives about 2.54, in the unit of
    // the font's own size.
    return m.em > 0 ? static_cast<float>(font.GetSize() * m.descent / m.em) : 0.0f;
}

float GetBaselineDifference(const Font& font1, const Font& font2)
{
    // Added to the top of a text in font2, the difference brings its baseline level with a font1
    // text that starts at the original top. It is positive when font1's baseline lies lower; both
    // sizes must be in the same unit.
    return static_cast<float>(BaselineOf(font1) - BaselineOf(font2));
}

SizeF MeasureText(Graphics* g, const CString& text, const Font& font)
{
    if (IsAscii(text)) {
        // GDI+ leaves trailing spaces out of a measurement by default; without the flag a text
        // ending in a space would measure too short for whatever is placed after it.
        const StringFormat format(StringFormatFlagsMeasureTrailingSpaces);
        return MeasureWide(g, text.str(), font, format);
    }
    return MeasureTextW(g, Utf16(text), font);
}

SizeF MeasureTextW(Graphics* g, const std::u16string& text, const Font& font)
{
    const StringFormat format(StringFormatFlagsMeasureTrailingSpaces);
    return MeasureWide(g, text, font, format);
}

SizeF MeasureTextWithFormat(Graphics* g, const CString& text, const Font& font, const StringFormat& format)
{
    // The caller's format is used as it stands, so trailing spaces count only if it asks for them.
    if (IsAscii(text))
        return MeasureWide(g, text.str(), font, format);
    return MeasureWide(g, Utf16(text), font, format);
}

void DrawTextWithShadow(Graphics* g, const CString& text, const Font& font, const RectF& rect, float dx, float dy,
                        const StringFormat* pFormat, const Brush* pMain, const Brush* pShadow)
{
    if (IsAscii(text))
        ShadowedText(g, text.str(), font, rect, dx, dy, pFormat, pMain, pShadow);
    else
        ShadowedText(g, Utf16(text), font, rect, dx, dy, pFormat, pMain, pShadow);
}

void DrawTextWithShadowW(Graphics* g, const std::u16string& text, const Font& font, const RectF& rect, float dx,
                         float dy, const StringFormat* pFormat, const Brush* pMain, const Brush* pShadow)
{
    ShadowedText(g, text, font, rect, dx, dy, pFormat, pMain, pShadow);
}

// --- Pictures --------------------------------------------------------------------

Bitmap* LoadBitmapFromResource(UINT nResourceId, LPCSTR lpszResourceType)
{
    // The language's catalogue first: its pictures with words are its own.
    const void* pData = nullptr;
    std::size_t nSize = 0;
    if (!AfxFindResourceData(AfxMakeIntResource(nResourceId), lpszResourceType, pData, nSize))
        return nullptr;
    // The raw pointer passes to the caller, who must delete it; AssignPersonIcons puts it into a
    // unique_ptr at once.
    return BitmapFromImageBytes(pData, nSize).release();
}

BOOL BuildDragImage(HICON* phIcon, const CString& text, Bitmap* pPicture, Graphics* g)
{
    if (phIcon == nullptr)
        return FALSE;
    *phIcon = nullptr;
    // The caller's handle is already null here, so a failure from this point on never leaves an
    // old value in it.
    user::CursorImage arrow;
    if (!user::GetStockCursorImage(LoadCursor(nullptr, IDC_ARROW), arrow))
        return FALSE;
    // Built on arrow's own pixel buffer at 4 bytes per pixel, so arrow has to outlive the bitmap;
    // being declared first, it is destroyed later.
    Bitmap cursor(arrow.width, arrow.height, arrow.width * 4, PixelFormat32bppPARGB,
                  reinterpret_cast<BYTE*>(arrow.argb.data()));

    const Font font("Verdana", 12, FontStyleRegular, UnitPixel);
    // Without the caller's graphics the text is measured on a scratch image.
    Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Graphics scratchGraphics(&scratch);
    const SizeF textSize = MeasureText(g != nullptr ? g : &scratchGraphics, text, font);
    const REAL pictureWidth = pPicture != nullptr ? static_cast<REAL>(pPicture->GetWidth()) : 0;
    const REAL pictureHeight = pPicture != nullptr ? static_cast<REAL>(pPicture->GetHeight()) : 0;
    // The label has 4 pixels of margin on each side and 4 more between picture and text: a picture
    // 16 wide and a text 60 wide make 16 + 4 + 60 + 8 = 88.
    const INT labelHeight = static_cast<INT>(std::ceil(std::max(textSize.Height, pictureHeight) + 8));
    const INT labelWidth =
        static_cast<INT>(std::ceil((pPicture != nullptr ? pictureWidth + 4 : 0) + textSize.Width + 8));

    // The label starts at the arrow's lower right corner, so the image is as wide and as high as
    // both together.
    Bitmap image(arrow.width + labelWidth, arrow.height + labelHeight, PixelFormat32bppPARGB);
    if (image.GetLastStatus() != Ok)
        return FALSE;
    {
        // The inner scope ends this graphics before GetHICON reads the image.
        Graphics drawing(&image);
        SetHighQualityRendering(&drawing);
        drawing.DrawImage(&cursor, 0, 0, arrow.width, arrow.height);

        const REAL left = static_cast<REAL>(arrow.width);
        const REAL top = static_cast<REAL>(arrow.height);
        DrawFramedBackgroundSolid(&drawing, RectF(left, top, static_cast<REAL>(labelWidth),
                                                  static_cast<REAL>(labelHeight)),
                                  false, 1, 3, 0xF0DDDDDD, 0xF0777777);
        REAL textLeft = left + 4;
        if (pPicture != nullptr) {
            drawing.DrawImage(pPicture, left + 4, top + (labelHeight - pictureHeight) / 2, pictureWidth,
                              pictureHeight);
            textLeft += pictureWidth + 4;
        }
        if (!text.IsEmpty()) {
            const StringFormat format(StringFormatFlagsMeasureTrailingSpaces);
            const SolidBrush ink(Color(0xF0000000));
            const SolidBrush shadow(Color(0xF0FFFFFF));
            // One pixel more than measured each way, so that rounding does not make the text wrap
            // or lose its edge.
            const RectF textRect(textLeft, top + (labelHeight - textSize.Height) / 2, textSize.Width + 1,
                                 textSize.Height + 1);
            DrawTextWithShadow(&drawing, text, font, textRect, 1, 1, &format, &ink, &shadow);
        }
    }
    return image.GetHICON(phIcon) == Ok && *phIcon != nullptr ? TRUE : FALSE;
}

void AssignPersonIcons(CMorvexObj* pFileObject)
{
    if (pFileObject == nullptr)
        return;
    // In the order in which SetPersonImages takes them. One set is loaded for the whole tree, and
    // a picture that cannot be loaded leaves its slot null, which is then passed on as null.
    static constexpr UINT kPictureIds[CMOPerson::ImageCount] = {IDR_RIDER_PEDAL1_PNG, IDR_RIDER_PEDAL2_PNG,
                                                                IDR_RIDER_PEDAL3_PNG, IDR_RIDER_FOURTH_PNG};
    std::array<std::unique_ptr<CGdiplusPersonImage>, CMOPerson::ImageCount> pictures;
    for (int i = 0; i < CMOPerson::ImageCount; ++i) {
        if (Bitmap* pBitmap = LoadBitmapFromResource(kPictureIds[i], "PNG"))
            pictures[static_cast<std::size_t>(i)] =
                std::make_unique<CGdiplusPersonImage>(std::unique_ptr<Bitmap>(pBitmap));
    }
    std::vector<CMOPerson*> persons;
    CollectPersons(pFileObject, persons);
    for (CMOPerson* pPerson : persons)
        pPerson->SetPersonImages(pictures[0].get(), pictures[1].get(), pictures[2].get(), pictures[3].get());
}

// --- Geometry and hit tests ------------------------------------------------------------

float FitRectKeepAspect(RectF& inner, const RectF& outer)
{
    // A rectangle without area has no aspect to keep.
    if (!(inner.Width > 0) || !(inner.Height > 0))
        return 0;
    // outer.W / outer.H < inner.W / inner.H, without dividing by a zero height.
    float scale = 0;
    // An inner rectangle of 200 by 100 in an outer one of 100 by 100 compares 10000 with 20000, so
    // the width limits: the scale is 0.5 and the result 100 by 50, placed 25 below the outer top.
    // The early return of 0 above leaves inner untouched.
    if (outer.Width * inner.Height < inner.Width * outer.Height) {
        scale = outer.Width / inner.Width;
        inner.Width = outer.Width;
        inner.Height *= scale;
        inner.X = outer.X;
        inner.Y = outer.Y + (outer.Height - inner.Height) / 2;
    } else {
        scale = outer.Height / inner.Height;
        inner.Height = outer.Height;
        inner.Width *= scale;
        inner.Y = outer.Y;
        inner.X = outer.X + (outer.Width - inner.Width) / 2;
    }
    return scale;
}

BOOL PtInRectF(const POINT& point, const RectF& rect)
{
    const REAL x = static_cast<REAL>(point.x);
    const REAL y = static_cast<REAL>(point.y);
    // The right and bottom edges count as inside, unlike in the Windows PtInRect.
    return x >= rect.X && x <= rect.X + rect.Width && y >= rect.Y && y <= rect.Y + rect.Height ? TRUE : FALSE;
}

BOOL PointNear(float x, float y, float tolerance, const PointF& point)
{
    // The reach is a square round the point, its edges included, not a circle.
    return std::fabs(point.X - x) <= tolerance && std::fabs(point.Y - y) <= tolerance ? TRUE : FALSE;
}

int FindSelectionHandle(const PointF& point, const RectF& rect, bool cornersOnly)
{
    // 3.5 pixels, rounded up.
    constexpr float kTolerance = 4;
    const float left = rect.X, top = rect.Y, right = rect.X + rect.Width, bottom = rect.Y + rect.Height;
    // Handles are numbered clockwise from 1 at the top left to 8 at the left middle, and 0 means
    // none. Corners are tested before edges, so they win where both are in reach; on a very small
    // rectangle the bottom right corner wins over the other three.
    if (PointNear(right, bottom, kTolerance, point))
        return 5;
    if (PointNear(right, top, kTolerance, point))
        return 3;
    if (PointNear(left, bottom, kTolerance, point))
        return 7;
    if (PointNear(left, top, kTolerance, point))
        return 1;
    if (cornersOnly)
        return 0;
    const float midX = left + rect.Width / 2;
    const float midY = top + rect.Height / 2;
    const bool acrossX = point.X >= left && point.X <= right;
    const bool acrossY = point.Y >= top && point.Y <= bottom;
    // The whole edge answers like its middle handle. The separate test of the middle matters on
    // narrow rectangles, where the tolerance reaches past the ends of the edge.
    if (PointNear(midX, top, kTolerance, point) || (acrossX && std::fabs(point.Y - top) <= kTolerance))
        return 2;
    if (PointNear(midX, bottom, kTolerance, point) || (acrossX && std::fabs(point.Y - bottom) <= kTolerance))
        return 6;
    if (PointNear(left, midY, kTolerance, point) || (acrossY && std::fabs(point.X - left) <= kTolerance))
        return 8;
    if (PointNear(right, midY, kTolerance, point) || (acrossY && std::fabs(point.X - right) <= kTolerance))
        return 4;
    return 0;
}

namespace {

void KeepSpanInside(LONG outerStart, LONG outerEnd, LONG& start, LONG& end)
{
    // The size is taken before either end moves and is never cut. Within 0 to 100 a span of 90 to
    // 120 becomes 70 to 100. A span as large as the outer one or larger is laid at the outer start
    // and may stick out at the end.
    const LONG size = end - start;
    if (start < outerStart || size >= outerEnd - outerStart) {
        start = outerStart;
        end = outerStart + size;
    } else if (end > outerEnd) {
        end = outerEnd;
        start = outerEnd - size;
    }
}

}  // namespace

void KeepRectInside(const RECT& outer, RECT& inner)
{
    KeepSpanInside(outer.left, outer.right, inner.left, inner.right);
    KeepSpanInside(outer.top, outer.bottom, inner.top, inner.bottom);
}

int RoundToNearest(double value)
{
    // Nothing sensible to round to: 0, and the int range's ends beyond it.
    if (std::isnan(value))
        return 0;
    double rounded = 0;
    if (value >= 0) {
        // From 0 up, halves go up: 2.4 gives 2 and 2.5 gives 3. Comparing the remainder avoids
        // adding 0.5 first, which would turn 0.49999999999999994 into 1.
        const double floor = std::floor(value);
        rounded = value - floor >= 0.5 ? floor + 1 : floor;
    } else {
        rounded = std::ceil(value);
    }
    // The clamp comes before the cast, as converting a double outside the range of int is
    // undefined; infinities end at INT_MIN or INT_MAX.
    return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// --- Designer overlays -----------------------------------------------------------------

void DrawItemNumber(Graphics* g, int number)
{
    if (g == nullptr)
        return;
    CString text;
    text.Format("%d", number);
    const Font font("Tahoma", 12, FontStyleBold, UnitPoint);
    const SolidBrush brush{Color(kRed)};
    // A length of -1 makes GDI+ read up to the terminating null.
    g->DrawString(static_cast<LPCTSTR>(text), -1, &font, PointF(1, 1), &brush);
}

namespace {

void DrawFrame(Graphics* g, const RectF& rect, ARGB color, REAL width)
{
    if (g == nullptr)
        return;
    // The pen is centred on the rectangle's edge, so half its width falls outside; DrawEditFrame
    // counts on this.
    const Pen pen(Color(color), width);
    g->DrawRectangle(&pen, rect);
}

}  // namespace

void DrawRedFrame(Graphics* g, const RectF& rect)
{
    DrawFrame(g, rect, kRed, 1);
}

void DrawGreenFrame(Graphics* g, const RectF& rect)
{
    DrawFrame(g, rect, kGreen, 1);
}

void DrawSelectionFrame(Graphics* g, const RectF& rect, bool cornersOnly)
{
    if (g == nullptr)
        return;
    DrawRedFrame(g, rect);
    const float left = rect.X, top = rect.Y, right = rect.X + rect.Width, bottom = rect.Y + rect.Height;
    constexpr float kHandle = 7;
    // The squares are centred on the points that FindSelectionHandle tests. At 7 pixels they reach
    // 3.5 to each side, within its tolerance of 4, so a change of either size must be matched in
    // the other.
    for (const PointF& corner : {PointF(left, top), PointF(right, top), PointF(right, bottom), PointF(left, bottom)})
        FillSquareAt(g, corner.X, corner.Y, kHandle, kRed);
    if (cornersOnly)
        return;
    const float midX = left + rect.Width / 2;
    const float midY = top + rect.Height / 2;
    for (const PointF& middle : {PointF(midX, top), PointF(right, midY), PointF(midX, bottom), PointF(left, midY)})
        FillSquareAt(g, middle.X, middle.Y, kHandle, kRed);
}

void FillSquareAt(Graphics* g, float x, float y, float size, ARGB color)
{
    if (g == nullptr)
        return;
    const SolidBrush brush{Color(color)};
    g->FillRectangle(&brush, x - size / 2, y - size / 2, size, size);
}

void DrawEditFrame(Graphics* g, float x, float y, float width, float height)
{
    DrawFrame(g, RectF(x + 1, y + 1, width - 2, height - 2), kGreen, 2);
    DrawFrame(g, RectF(x + 3, y + 3, width - 6, height - 6), kTranslucentGreen, 2);
}

void DrawScrollStrip(Graphics* g, float x, float y, float width, float height, int direction)
{
    if (g == nullptr)
        return;
    const SolidBrush strip{Color(kTranslucentGreen)};
    g->FillRectangle(&strip, x, y, width, height);
    // At 40 by 20 the shorter side less 5 is 15, capped at 12, so half is 6; at a height of 10 it
    // is 2. A side of 6 pixels or less leaves nothing for the arrow.
    const int half = std::min(std::min(static_cast<int>(width), static_cast<int>(height)) - 5, 12) / 2;
    // A strip too small for an arrow shows none.
    if (half <= 0)
        return;
    const REAL cx = x + width / 2;
    const REAL cy = y + height / 2;
    // Direction 4 points left and every other value right; the sign of tip mirrors the triangle
    // about the strip's centre.
    const REAL tip = direction == 4 ? -static_cast<REAL>(half) : static_cast<REAL>(half);
    const PointF triangle[3] = {PointF(cx + tip, cy), PointF(cx - tip, cy - half), PointF(cx - tip, cy + half)};
    const SolidBrush arrow{Color(kGreen)};
    g->FillPolygon(&arrow, triangle, 3);
}

// --- Dates, times and zones --------------------------------------------------------------

BOOL IsLeapYear(int year)
{
    // Full centuries count only when 400 divides them: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? TRUE : FALSE;
}

int GetDaysInMonth(int year, int month)
{
    switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    // Numbers outside 1 to 12 also end here and give 31.
    default: return 31;
    }
}

int WeeksInYear(int year)
{
    // 1 January 1970 was a Thursday; 0 here is Monday.
    const long long days = DaysFromCivil(year, 1, 1);
    // Adding 7 keeps the remainder from going negative for years before 1970; the 3 is Thursday
    // counted from Monday.
    const int weekday = static_cast<int>(((days % 7) + 7 + 3) % 7);
    // Days before the first Monday are left out, and a partial week at the end counts as one. 1970
    // began on a Thursday: 4 days dropped, 361 left, 52 weeks. 2024 began on a Monday: 366 days,
    // 53 weeks.
    const int beforeMonday = (7 - weekday) % 7;
    const int counted = (IsLeapYear(year) ? 366 : 365) - beforeMonday;
    return (counted + 6) / 7;
}

CString FormatDurationMs(double seconds, bool compact)
{
    // A duration is never negative; a value that is not one shows as 0.
    if (!(seconds > 0))
        seconds = 0;
    const double whole = std::floor(seconds);
    // A hair over the fraction so that 0.29 s, held as 0.28999..., reads 290.
    unsigned ms = static_cast<unsigned>(std::floor((seconds - whole) * 1000 + 1e-6));
    // 1.8e19 lies just under 2 to the power of 64, so the cast stays in range for huge durations.
    unsigned long long total = static_cast<unsigned long long>(std::min(whole, 1.8e19));
    // The hair added above can fill up the second: 1.9999999995 gives 1000 ms, which is carried
    // over to read 2 seconds and 0 ms.
    if (ms >= 1000) {
        ms -= 1000;
        ++total;
    }
    const unsigned long long hours = total / 3600;
    const unsigned minutes = static_cast<unsigned>(total % 3600 / 60);
    const unsigned secs = static_cast<unsigned>(total % 60);
    CString text;
    // 65.25 seconds read 1:05:250 when compact and 0:01:05:250 otherwise; 5.25 compact reads
    // 5:250. Hours are shown in either form once there are any.
    if (compact && hours == 0 && minutes == 0)
        text.Format("%u:%03u", secs, ms);
    else if (compact && hours == 0)
        text.Format("%u:%02u:%03u", minutes, secs, ms);
    else
        text.Format("%llu:%02u:%02u:%03u", hours, minutes, secs, ms);
    return text;
}

void CreateSampleZones(CMOMVX_Zones*& pZones)
{
    // Existing zones are kept, so the samples appear only for a null pointer. The new object
    // reaches the caller through the reference, and no other pointer to it is held here.
    if (pZones != nullptr)
        return;
    struct SampleZone {
        LPCTSTR lpszName;
        double dFrom;
        double dTill;
        DWORD dwColor;
    };
    // Each zone starts where the one before ends, so the five cover 0 to 1 without a gap; a
    // changed bound has to be changed in both neighbours.
    static constexpr SampleZone kZones[] = {
        {"Very Bad", 0.0, 0.4, 0xFFA20000}, {"Bad", 0.4, 0.5, 0xFFFF0000},    {"Average", 0.5, 0.6, 0xFFFFFF00},
        {"Good", 0.6, 0.9, 0xFF00BF00},     {"Great", 0.9, 1.0, 0xFFFF4500},
    };
    pZones = new CMOMVX_Zones;
    pZones->SetRangeX(0.0, 100.0);
    for (const SampleZone& sample : kZones) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetName(sample.lpszName);
        pZone->SetBounds(sample.dFrom, sample.dTill);
        pZone->SetColor(sample.dwColor);
        pZones->InsertChild(pZone, -1, FALSE);
    }
}

void CountValuesPerZone(CMOMVX_Zones*& pZones, const std::vector<double>& values)
{
    // Makes sure that there are zones before the loop uses the pointer. Nothing here clears
    // earlier counts first.
    CreateSampleZones(pZones);
    for (double value : values)
        pZones->CountValue(value);
}

// Each quarter pixel of placement is drawn once into a small picture, laid
// on whole pixels at every place: Cairo would scan every ellipse of one
// path anew, hundreds per chart series. Elsewhere (another brush, a scaled
// or turned world) the ellipses are filled as one path.
void FillEllipses(Graphics* g, const Brush* brush, const std::vector<RectF>& rects, const RectF& clip)
{
    if (rects.empty())
        return;
    // A stamp is reused at other places, so the brush must look the same everywhere; the cast
    // gives null for any other kind of brush.
    const auto* pSolid = dynamic_cast<const SolidBrush*>(brush);
    Matrix world;
    REAL m[6] = {0, 0, 0, 0, 0, 0};
    // Plain means a world without scaling or turning, moved by whole pixels, so that a stamp's
    // pixel falls on exactly one device pixel.
    const bool bPlain = g->GetTransform(&world) == Ok && world.GetElements(m) == Ok && m[0] == 1.0f &&
                        m[1] == 0.0f && m[2] == 0.0f && m[3] == 1.0f && m[4] == std::floor(m[4]) &&
                        m[5] == std::floor(m[5]) && g->GetPageScale() == 1.0f &&
                        (g->GetPageUnit() == UnitPixel || g->GetPageUnit() == UnitDisplay);
    const REAL w = rects.front().Width;
    const REAL h = rects.front().Height;
    const bool bSameSize = std::all_of(rects.begin(), rects.end(),
                                       [&](const RectF& r) { return r.Width == w && r.Height == h; });
    // Stamps are shared, so all ellipses must have one size. The limit of 256 bounds their memory:
    // 16 stamps of at most 259 by 259 pixels at 4 bytes each come to about 4.3 million bytes.
    if (pSolid == nullptr || !bPlain || !bSameSize || !(w > 0.0f) || !(h > 0.0f) || w > 256.0f || h > 256.0f) {
        // Winding keeps overlapping ellipses filled; the alternate mode would leave holes where
        // two of them overlap.
        GraphicsPath path(FillModeWinding);
        for (const RectF& r : rects)
            path.AddEllipse(r);
        const GraphicsState state = g->Save();
        g->IntersectClip(clip);
        g->FillPath(brush, &path);
        g->Restore(state);
        return;
    }
    // Device pixels lie half a unit off the world's unless the offset is Half.
    const PixelOffsetMode offset = g->GetPixelOffsetMode();
    const REAL shift = offset == PixelOffsetModeHalf || offset == PixelOffsetModeHighQuality ? 0.0f : 0.5f;
    // Room for one pixel of margin before the ellipse, up to 0.75 for the quarter step, and the
    // smoothed edge on the far side.
    const INT sw = static_cast<INT>(std::ceil(w)) + 3;
    const INT sh = static_cast<INT>(std::ceil(h)) + 3;
    // Indexed by the horizontal and the vertical quarter step; a stamp is drawn on first use and
    // they are all dropped at the return.
    std::unique_ptr<Bitmap> stamps[4][4];
    const GraphicsState state = g->Save();
    // The clip's edges are rounded one by one and the size is taken from the rounded edges, so two
    // clips that share an edge still meet.
    const REAL left = std::round(clip.X), top = std::round(clip.Y);
    g->IntersectClip(RectF(left, top, std::round(clip.X + clip.Width) - left, std::round(clip.Y + clip.Height) - top));
    for (const RectF& r : rects) {
        // Turns the place into device pixels counted from their edges. With a shift of 0.5 and no
        // translation, an X of 10.3 gives 10.8: pixel 10, remainder 0.8, quarter step 3, so the
        // ellipse is drawn as if at 10.25.
        const REAL dx = r.X + m[4] + shift;
        const REAL dy = r.Y + m[5] + shift;
        REAL ix = std::floor(dx);
        REAL iy = std::floor(dy);
        int qx = static_cast<int>(std::lround((dx - ix) * 4.0f));
        int qy = static_cast<int>(std::lround((dy - iy) * 4.0f));
        // A remainder of 0.875 or more rounds to a full pixel and becomes step 0 of the next one;
        // an index of 4 would lie outside stamps.
        if (qx == 4) {
            qx = 0;
            ix += 1.0f;
        }
        if (qy == 4) {
            qy = 0;
            iy += 1.0f;
        }
        std::unique_ptr<Bitmap>& pStamp = stamps[qx][qy];
        if (!pStamp) {
            pStamp = std::make_unique<Bitmap>(sw, sh, PixelFormat32bppPARGB);
            Graphics sg(pStamp.get());
            // The stamp takes over the target's smoothing and offset, so that its edges come out
            // like those of an ellipse drawn directly.
            sg.SetSmoothingMode(g->GetSmoothingMode());
            sg.SetPixelOffsetMode(offset);
            sg.FillEllipse(brush, 1.0f + static_cast<REAL>(qx) / 4.0f - shift,
                           1.0f + static_cast<REAL>(qy) / 4.0f - shift, w, h);
        }
        // DrawImage takes world coordinates, so the stamp's margin of 1, the shift and the
        // translation added above are all taken off again. Source and target have the same size,
        // so nothing is scaled.
        g->DrawImage(pStamp.get(), RectF(ix - 1.0f - shift - m[4], iy - 1.0f - shift - m[5], static_cast<REAL>(sw),
                                         static_cast<REAL>(sh)),
                     0.0f, 0.0f, static_cast<REAL>(sw), static_cast<REAL>(sh), UnitPixel);
    }
    g->Restore(state);
}
