/*
 * Keeps the state of GDI+ brushes and turns it into cairo sources when something is painted. The
 * setters check their arguments and store plain values; no cairo pattern is kept, so a change
 * takes effect at the next paint. Painting enters through the functions in detail, which refuse a
 * brush whose construction failed and then let BrushAccess build a solid colour, hatch tile,
 * linear gradient or mesh from the stored fields. Path gradients take a separate route because
 * they also have to be clipped to their own outline. Two statuses run side by side: lastStatus is
 * cleared when read, while m_constructStatus stays and decides whether the brush paints.
 */
#include "platform/gdi/GdiplusBrush.h"

#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"

#include <cmath>

namespace Gdiplus {

// Gathers the code that reads the brushes' internal fields, so the free functions in detail can
// paint without the brush classes offering cairo calls themselves. The casts to concrete brush
// types rest on GetType() alone.
struct BrushAccess {
    static Status ConstructStatus(const Brush& b) { return b.m_constructStatus; }
    static void SetSource(cairo_t* cr, const Brush& brush);
    static void FillPathGradient(cairo_t* cr, const PathGradientBrush& brush);
    static cairo_pattern_t* CreateLinear(const LinearGradientBrush& b);
    static cairo_pattern_t* CreateHatch(const HatchBrush& b);
    static cairo_pattern_t* CreateMesh(const PathGradientBrush& b);
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// Cairo takes colour stops with straight alpha and components from 0 to 1, so nothing is
// premultiplied here, unlike the hatch pixels. Dividing by 255.0 keeps the fraction that an
// integer division would drop.
void AddStop(cairo_pattern_t* pattern, double offset, const Color& c)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                                      c.GetA() / 255.0);
}

// Mixes the four channels separately, alpha included and without premultiplying: t = 0 gives a and
// t = 1 gives b. From 0 to 255 at t = 0.25 the result is 63.75, rounded to 64.
Color Lerp(const Color& a, const Color& b, double t)
{
    auto mix = [t](BYTE x, BYTE y) {
        return static_cast<BYTE>(std::lround(x + (static_cast<double>(y) - x) * t));
    };
    return Color(mix(a.GetA(), b.GetA()), mix(a.GetR(), b.GetR()), mix(a.GetG(), b.GetG()), mix(a.GetB(), b.GetB()));
}

// GDI+ Prepend applies the new operation before the existing transform.
void Combine(cairo_matrix_t& m, const cairo_matrix_t& op, MatrixOrder order)
{
    cairo_matrix_t r;
    // cairo_matrix_multiply applies its second argument first and its third afterwards. With m
    // scaling by 2 and op moving by 10, x = 1 becomes 1 * 2 + 10 = 12 when appended, but (1 + 10)
    // * 2 = 22 when prepended.
    if (order == MatrixOrderAppend)
        cairo_matrix_multiply(&r, &m, &op);
    else
        cairo_matrix_multiply(&r, &op, &m);
    m = r;
}

// cairo_matrix_invert overwrites its argument, so the test runs on a copy and leaves the caller's
// matrix as it was.
bool Invertible(const cairo_matrix_t& m)
{
    cairo_matrix_t copy = m;
    return cairo_matrix_invert(&copy) == CAIRO_STATUS_SUCCESS;
}

bool ValidOrder(MatrixOrder order)
{
    return order == MatrixOrderPrepend || order == MatrixOrderAppend;
}

// Checks first and assigns last, so a rejected matrix leaves the old transform in force. Singular
// matrices are refused because painting needs the inverse to get from user space back to pattern
// space.
Status SetTransformImpl(cairo_matrix_t& m, const Matrix* matrix)
{
    if (!matrix)
        return InvalidParameter;
    const cairo_matrix_t c = detail::ToCairo(*matrix);
    if (!Invertible(c))
        return InvalidParameter;
    m = c;
    return Ok;
}

Status GetTransformImpl(const cairo_matrix_t& m, Matrix* matrix)
{
    if (!matrix)
        return InvalidParameter;
    // The order xx, yx, xy, yy, x0, y0 is that of the GDI+ elements m11, m12, m21, m22, dx, dy; yx
    // before xy matters, since swapping them would reverse a rotation. The doubles are narrowed to
    // REAL on the way out.
    return matrix->SetElements(static_cast<REAL>(m.xx), static_cast<REAL>(m.yx), static_cast<REAL>(m.xy),
                               static_cast<REAL>(m.yy), static_cast<REAL>(m.x0), static_cast<REAL>(m.y0));
}

Status MultiplyImpl(cairo_matrix_t& m, const Matrix* matrix, MatrixOrder order)
{
    if (!matrix || !ValidOrder(order))
        return InvalidParameter;
    const cairo_matrix_t c = detail::ToCairo(*matrix);
    // Multiplying by a singular matrix would make the stored transform singular for good, as no
    // later multiplication could undo it.
    if (!Invertible(c))
        return InvalidParameter;
    Combine(m, c, order);
    return Ok;
}

Status TranslateImpl(cairo_matrix_t& m, REAL dx, REAL dy, MatrixOrder order)
{
    if (!ValidOrder(order))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_translate(&op, dx, dy);
    Combine(m, op, order);
    return Ok;
}

Status ScaleImpl(cairo_matrix_t& m, REAL sx, REAL sy, MatrixOrder order)
{
    // A zero factor would flatten the plane onto a line and leave no inverse. Negative factors
    // pass, as they only mirror.
    if (!ValidOrder(order) || sx == 0 || sy == 0)
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_scale(&op, sx, sy);
    Combine(m, op, order);
    return Ok;
}

Status RotateImpl(cairo_matrix_t& m, REAL angle, MatrixOrder order)
{
    if (!ValidOrder(order))
        return InvalidParameter;
    cairo_matrix_t op;
    // Angles arrive in degrees and cairo wants radians, so 90 becomes pi / 2. A positive angle
    // turns the x axis towards the y axis, which looks clockwise with y pointing down.
    cairo_matrix_init_rotate(&op, angle * kPi / 180.0);
    Combine(m, op, order);
    return Ok;
}

// Preset colours and blends share their rules: at least two entries,
// positions rising from exactly 0 to exactly 1.
bool ValidPositions(const REAL* positions, INT count)
{
    if (!positions || count < 2 || positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return false;
    // Equal neighbours are allowed, only a step back is refused: 0, 0.5, 0.5, 1 passes and gives a
    // hard colour edge at 0.5.
    for (INT i = 1; i < count; ++i)
        if (positions[i] < positions[i - 1])
            return false;
    return true;
}

// Factors of the bell and triangle blends over positions 0..1, peaking at
// focus with scale.
void BellShape(REAL focus, REAL scale, std::vector<REAL>& factors, std::vector<REAL>& positions)
{
    // Number of straight segments that stand in for the curve on each side of the focus. A focus
    // strictly between 0 and 1 thus yields 16 + 1 + 16 = 33 stops, and a focus of 0 or 1 yields
    // 17.
    constexpr int kSteps = 16;
    factors.clear();
    positions.clear();
    auto bell = [](double u) { return (1.0 - std::cos(kPi * u)) / 2.0; };   // smooth 0 -> 1
    // The rising side stops before u = 1 because the focus point is added on its own afterwards.
    // With focus 0.5, step 8 has u = 0.5 and gives position 0.25 with half of scale. At focus 0
    // there is no rising side and the peak comes first.
    if (focus > 0) {
        for (int i = 0; i < kSteps; ++i) {
            const double u = static_cast<double>(i) / kSteps;
            positions.push_back(static_cast<REAL>(u * focus));
            factors.push_back(static_cast<REAL>(scale * bell(u)));
        }
    }
    positions.push_back(focus);
    factors.push_back(scale);
    if (focus < 1) {
        for (int i = 1; i <= kSteps; ++i) {
            const double u = static_cast<double>(i) / kSteps;
            positions.push_back(static_cast<REAL>(focus + u * (1 - focus)));
            factors.push_back(static_cast<REAL>(scale * bell(1 - u)));
        }
    }
    // The falling side ends at focus + (1 - focus), which float rounding could leave just off 1.
    // Pinning both ends keeps the rule that ValidPositions enforces for blends given by callers.
    positions.front() = 0;
    positions.back() = 1;
}

// Straight lines up to the focus and down again. Focus 0.25 with scale 0.8 gives positions 0,
// 0.25, 1 and factors 0, 0.8, 0; at focus 0 or 1 one side disappears and two stops remain.
void TriangleShape(REAL focus, REAL scale, std::vector<REAL>& factors, std::vector<REAL>& positions)
{
    factors.clear();
    positions.clear();
    if (focus > 0) {
        positions.push_back(0);
        factors.push_back(0);
    }
    positions.push_back(focus);
    factors.push_back(scale);
    if (focus < 1) {
        positions.push_back(1);
        factors.push_back(0);
    }
    if (positions.size() == 1) {   // cannot happen for 0 <= focus <= 1; keeps two stops anyway
        positions = {0, 1};
        factors = {scale, scale};
    }
}

bool ValidShape(REAL focus, REAL scale)
{
    return focus >= 0 && focus <= 1 && scale >= 0 && scale <= 1;
}

// The flip modes share one result because a linear gradient varies along a single axis, so there
// is just one direction in which cairo can mirror it. Clamp carries on with the end colours.
cairo_extend_t ExtendOf(WrapMode wrap)
{
    switch (wrap) {
    case WrapModeTile:
        return CAIRO_EXTEND_REPEAT;
    case WrapModeTileFlipX:
    case WrapModeTileFlipY:
    case WrapModeTileFlipXY:
        return CAIRO_EXTEND_REFLECT;
    case WrapModeClamp:
        break;
    }
    return CAIRO_EXTEND_PAD;
}

// Works as a range test because Tile and Clamp are the lowest and highest modes; it catches
// integers cast to the enum.
bool ValidWrap(WrapMode wrap)
{
    return wrap >= WrapModeTile && wrap <= WrapModeClamp;
}

// Points with float coordinates; none for a null list.
std::vector<PointF> PointsF(const Point* points, INT count)
{
    std::vector<PointF> out;
    for (INT i = 0; points && i < count; ++i)
        out.emplace_back(static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y));
    return out;
}

// An empty vector may still return a non-null data pointer. Mapping it to null lets the receiving
// constructor's null check reject a missing point list even when count is positive.
const PointF* DataOrNull(const std::vector<PointF>& points)
{
    return points.empty() ? nullptr : points.data();
}

// Each member is rounded on its own, halves going away from zero, so the far edge is not rounded
// as such: X 0.4 with Width 0.4 ends at 0.8 but becomes 0 with width 0.
Rect Rounded(const RectF& r)
{
    return Rect(static_cast<INT>(std::lround(r.X)), static_cast<INT>(std::lround(r.Y)),
                static_cast<INT>(std::lround(r.Width)), static_cast<INT>(std::lround(r.Height)));
}

// ---- hatch tiles ----

constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},     {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},  {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},    {63, 31, 55, 23, 61, 29, 53, 21},
};

// Foreground pixels of the percent styles, out of 64; spread evenly by an
// ordered dither, which makes 50 % a checkerboard as in GDI+.
int PercentPixels(HatchStyle style)
{
    static constexpr int kPercent[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    // The table is indexed by the distance from the first percent style, so its order must follow
    // the enum. Adding 50 before dividing rounds to nearest: 5 % gives 370 / 100 = 3 pixels and 50
    // % gives 3250 / 100 = 32.
    return (kPercent[style - HatchStyle05Percent] * 64 + 50) / 100;
}

// Two ranges of the enum are drawable and the styles between them are not. The test must agree
// with HatchBit, where a style without a case or percentage comes out as background only.
bool HatchKnown(HatchStyle style)
{
    return (style >= HatchStyleHorizontal && style <= HatchStyleDarkHorizontal) ||
           (style >= HatchStyleSmallGrid && style <= HatchStyleLargeCheckerBoard);
}

bool HatchBit(HatchStyle style, int x, int y)
{
    // Adding 8 keeps the left side of % positive, as C++ would otherwise return a negative
    // remainder: x = 0, y = 7 gives 1 and not -7. Both x and y must be within 0 to 7.
    const int down = (x - y + 8) % 8;   // 0 on the line from top left to bottom right
    const int up = (x + y) % 8;         // 7 on the line from bottom left to top right
    switch (style) {
    case HatchStyleHorizontal:
        return y == 0;
    case HatchStyleVertical:
        return x == 0;
    case HatchStyleForwardDiagonal:
        return down == 0;
    case HatchStyleBackwardDiagonal:
        return up == 7;
    case HatchStyleCross:
        return x == 0 || y == 0;
    case HatchStyleDiagonalCross:
        return down == 0 || up == 7;
    case HatchStyleLightDownwardDiagonal:
        // A remainder by 4 doubles the lines to two per tile, 4 pixels apart; comparing with < 2
        // instead, as the dark styles do, makes each line two pixels thick. Since 4 divides 8, the
        // pattern meets itself across tile edges.
        return down % 4 == 0;
    case HatchStyleLightUpwardDiagonal:
        return up % 4 == 3;
    case HatchStyleDarkDownwardDiagonal:
        return down % 4 < 2;
    case HatchStyleDarkUpwardDiagonal:
        return up % 4 >= 2;
    case HatchStyleWideDownwardDiagonal:
        return down < 3;
    case HatchStyleWideUpwardDiagonal:
        return up >= 5;
    case HatchStyleLightVertical:
        return x % 4 == 0;
    case HatchStyleLightHorizontal:
        return y % 4 == 0;
    case HatchStyleNarrowVertical:
        return x % 2 == 0;
    case HatchStyleNarrowHorizontal:
        return y % 2 == 0;
    case HatchStyleDarkVertical:
        return x % 4 < 2;
    case HatchStyleDarkHorizontal:
        return y % 4 < 2;
    case HatchStyleSmallGrid:
        return x % 4 == 0 || y % 4 == 0;
    case HatchStyleSmallCheckerBoard:
        // Integer division groups pixels into 2 x 2 squares, and the parity of the sum alternates
        // them: (0,0) and (1,1) are foreground, (2,0) is background and (2,2) foreground again.
        // The large board does this with squares of 4.
        return ((x / 2 + y / 2) & 1) == 0;
    case HatchStyleLargeCheckerBoard:
        return ((x / 4 + y / 4) & 1) == 0;
    default:
        break;
    }
    // Percent styles have no case of their own and arrive here through default. A pixel is set
    // when its threshold lies below the wanted count, so a denser style keeps the pixels of a
    // lighter one and adds more.
    if (style >= HatchStyle05Percent && style <= HatchStyle90Percent)
        return kBayer[y][x] < PercentPixels(style);
    return false;
}

// Cairo's ARGB32 pixels hold colours already multiplied by alpha, in one native 32-bit word with
// alpha on top. Adding 127 rounds to nearest: red 200 at alpha 128 gives (25600 + 127) / 255 =
// 100. No component can exceed alpha.
std::uint32_t Premultiplied(const Color& c)
{
    const unsigned a = c.GetA();
    auto pm = [a](unsigned v) { return (v * a + 127) / 255; };
    return (a << 24) | (pm(c.GetR()) << 16) | (pm(c.GetG()) << 8) | pm(c.GetB());
}

// ---- path gradient boundary ----

constexpr int kCurveSteps = 16;
// The mesh reaches a little past the boundary so the flattened fan leaves no
// gap under the true curve; the brush's own outline clips it back.
constexpr double kOuterScale = 1.02;

}  // namespace

// Reading clears the status, so a second call returns Ok unless something failed in between.
// m_constructStatus is untouched: a brush that could not be built still paints nothing after its
// error has been read.
Status Brush::GetLastStatus() const
{
    const Status s = lastStatus;
    lastStatus = Ok;
    return s;
}

// ---------------- SolidBrush ----------------

SolidBrush::SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}

// The copy is allocated with new and belongs to the caller.
Brush* SolidBrush::Clone() const
{
    return new SolidBrush(m_color);
}

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_color;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color)
{
    m_color = color;
    return Ok;
}

// ---------------- HatchBrush ----------------

HatchBrush::HatchBrush(HatchStyle style, const Color& foreColor, const Color& backColor)
    : Brush(BrushTypeHatchFill), m_style(style), m_fore(foreColor), m_back(backColor)
{
    // A number outside the enum is a caller's error, whereas a real style that HatchBit cannot
    // draw is reported as not implemented. Either one keeps the brush from painting.
    if (style < HatchStyleMin || style > HatchStyleMax)
        m_constructStatus = InvalidParameter;
    else if (!HatchKnown(style))
        m_constructStatus = NotImplemented;   // the decorative styles no caller uses
    // Copied so that the first GetLastStatus after construction reports the failure.
    lastStatus = m_constructStatus;
}

Brush* HatchBrush::Clone() const
{
    // Going through the constructor works out the status again from the style, so the copy of an
    // undrawable brush is undrawable too.
    return new HatchBrush(m_style, m_fore, m_back);
}

Status HatchBrush::GetForegroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_fore;
    return Ok;
}

Status HatchBrush::GetBackgroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_back;
    return Ok;
}

// ---------------- GradientBrush ----------------

void GradientBrush::CopyGradientTo(GradientBrush& other) const
{
    // Copies the state common to both gradient kinds for their Clone methods. The construction
    // status goes along, so a clone of a brush that failed does not start to paint.
    other.m_presetColors = m_presetColors;
    other.m_presetPositions = m_presetPositions;
    other.m_blendFactors = m_blendFactors;
    other.m_blendPositions = m_blendPositions;
    other.m_wrap = m_wrap;
    other.m_gamma = m_gamma;
    other.m_transform = m_transform;
    other.m_constructStatus = m_constructStatus;
}

// Preset colours and blend factors exclude each other: setting one clears the other, as painting
// looks at the presets first and would ignore a newer blend. The arguments are checked before
// anything is stored, so a refused call changes nothing.
Status GradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count)
{
    if (!presetColors || !ValidPositions(blendPositions, count))
        return SetStatus(InvalidParameter);
    m_presetColors.assign(presetColors, presetColors + count);
    m_presetPositions.assign(blendPositions, blendPositions + count);
    m_blendFactors.clear();
    m_blendPositions.clear();
    return Ok;
}

INT GradientBrush::GetInterpolationColorCount() const
{
    return static_cast<INT>(m_presetColors.size());
}

Status GradientBrush::GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const
{
    // count is the room in the caller's arrays and may be larger than needed; just the stored
    // entries are written. A brush without preset colours is an error here and not an empty
    // result.
    if (!presetColors || !blendPositions || count < GetInterpolationColorCount() || m_presetColors.empty())
        return SetStatus(InvalidParameter);
    std::copy(m_presetColors.begin(), m_presetColors.end(), presetColors);
    std::copy(m_presetPositions.begin(), m_presetPositions.end(), blendPositions);
    return Ok;
}

Status GradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count)
{
    if (!blendFactors || !ValidPositions(blendPositions, count))
        return SetStatus(InvalidParameter);
    m_blendFactors.assign(blendFactors, blendFactors + count);
    m_blendPositions.assign(blendPositions, blendPositions + count);
    m_presetColors.clear();
    m_presetPositions.clear();
    return Ok;
}

INT GradientBrush::GetBlendCount() const
{
    // A brush without a blend counts as having one entry, matching the single factor 1 at position
    // 0 that GetBlend returns for it.
    return m_blendFactors.empty() ? 1 : static_cast<INT>(m_blendFactors.size());
}

Status GradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    // The shape is written straight into the members, replacing any earlier blend, so focus and
    // scale have to be checked before this call.
    BellShape(focus, scale, m_blendFactors, m_blendPositions);
    m_presetColors.clear();
    m_presetPositions.clear();
    return Ok;
}

Status GradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    TriangleShape(focus, scale, m_blendFactors, m_blendPositions);
    m_presetColors.clear();
    m_presetPositions.clear();
    return Ok;
}

Status GradientBrush::SetWrapMode(WrapMode wrapMode)
{
    if (!ValidWrap(wrapMode))
        return SetStatus(InvalidParameter);
    m_wrap = wrapMode;
    return Ok;
}

Status GradientBrush::SetGammaCorrection(BOOL useGammaCorrection)
{
    m_gamma = useGammaCorrection;
    return Ok;
}

Status GradientBrush::SetTransform(const Matrix* matrix)
{
    return SetStatus(SetTransformImpl(m_transform.m, matrix));
}

Status GradientBrush::GetTransform(Matrix* matrix) const
{
    return SetStatus(GetTransformImpl(m_transform.m, matrix));
}

Status GradientBrush::ResetTransform()
{
    cairo_matrix_init_identity(&m_transform.m);
    return Ok;
}

Status GradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return SetStatus(MultiplyImpl(m_transform.m, matrix, order));
}

Status GradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(TranslateImpl(m_transform.m, dx, dy, order));
}

Status GradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(ScaleImpl(m_transform.m, sx, sy, order));
}

Status GradientBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(RotateImpl(m_transform.m, angle, order));
}

// ---------------- LinearGradientBrush ----------------

LinearGradientBrush::LinearGradientBrush() : GradientBrush(BrushTypeLinearGradient, WrapModeTile)
{
    // m_toBrush leads from the space of m_start and m_end to the brush's own space. Identity suits
    // the two-point constructor, whose points are already in that space; InitFromRect replaces it
    // for scalable angles.
    cairo_matrix_init_identity(&m_toBrush);
}

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2)
    : LinearGradientBrush()
{
    m_start = point1;
    m_end = point2;
    m_colors[0] = color1;
    m_colors[1] = color2;
    // Coinciding points give the gradient no direction. The colours are stored before this exit,
    // so they can still be read back, but the brush will not paint.
    if (point1.X == point2.X && point1.Y == point2.Y) {
        m_constructStatus = lastStatus = InvalidParameter;
        return;
    }
    // The rectangle spans the two points; a flat one is made square about
    // the line, as GDI+ reports it.
    RectF r(std::min(point1.X, point2.X), std::min(point1.Y, point2.Y), std::fabs(point2.X - point1.X),
            std::fabs(point2.Y - point1.Y));
    // A horizontal line from (10,50) to (50,50) has height 0 and becomes a 40 x 40 rectangle with
    // Y = 50 - 20 = 30. This concerns what GetRectangle returns; the painted pattern uses m_start
    // and m_end.
    if (r.Height == 0) {
        r.Height = r.Width;
        r.Y -= r.Width / 2;
    } else if (r.Width == 0) {
        r.Width = r.Height;
        r.X -= r.Height / 2;
    }
    m_rect = r;
}

LinearGradientBrush::LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1,
                                         const Color& color2)
    : LinearGradientBrush(PointF(static_cast<REAL>(point1.X), static_cast<REAL>(point1.Y)),
                          PointF(static_cast<REAL>(point2.X), static_cast<REAL>(point2.Y)), color1, color2)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : LinearGradientBrush()
{
    static constexpr REAL kAngles[] = {0, 90, 45, 135};
    // The mode indexes kAngles, so it is checked before use, and the order of the angles must
    // match the enum. The rectangle and colours are stored even for a bad mode.
    if (mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal) {
        m_rect = rect;
        m_colors[0] = color1;
        m_colors[1] = color2;
        m_constructStatus = lastStatus = InvalidParameter;
        return;
    }
    // The last argument makes the angle scalable, so the diagonal modes reach the corners of
    // rectangles that are not square.
    InitFromRect(rect, color1, color2, kAngles[mode], true);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(RectF(rect), color1, color2, mode)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL isAngleScalable)
    : LinearGradientBrush()
{
    InitFromRect(rect, color1, color2, angle, isAngleScalable != FALSE);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL isAngleScalable)
    : LinearGradientBrush(RectF(rect), color1, color2, angle, isAngleScalable)
{
}

// The gradient runs along the angle (clockwise from the x axis) from the
// rectangle's first corner in that direction to its last one. Scalable
// angles are taken in the unit square, which then stretches to the
// rectangle, so the colours sit in the corners whatever its shape.
void LinearGradientBrush::InitFromRect(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                                       bool scalable)
{
    m_rect = rect;
    m_colors[0] = color1;
    m_colors[1] = color2;
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // sizes.
    if (!(rect.Width > 0) || !(rect.Height > 0)) {
        m_constructStatus = lastStatus = InvalidParameter;
        return;
    }
    const double a = angle * kPi / 180.0;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    double corners[4][2];
    if (scalable) {
        // Maps the unit square onto the rectangle: x = Width * u + X and y = Height * v + Y.
        cairo_matrix_init(&m_toBrush, rect.Width, 0, 0, rect.Height, rect.X, rect.Y);
        const double unit[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        std::copy(&unit[0][0], &unit[0][0] + 8, &corners[0][0]);
    } else {
        cairo_matrix_init_identity(&m_toBrush);
        const double world[4][2] = {{rect.X, rect.Y},
                                    {rect.X + rect.Width, rect.Y},
                                    {rect.X, rect.Y + rect.Height},
                                    {rect.X + rect.Width, rect.Y + rect.Height}};
        std::copy(&world[0][0], &world[0][0] + 8, &corners[0][0]);
    }
    // Projects the corners onto the direction and keeps the extremes. At 135 degrees in the unit
    // square the projections are 0, -0.707, 0.707 and 0, so the gradient runs from the corner
    // (1,0) to the corner (0,1).
    double lo = 1e300;
    double hi = -1e300;
    for (const auto& c : corners) {
        const double p = c[0] * dx + c[1] * dy;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    // The end points lie on a line through the origin and need not touch the rectangle, since a
    // linear gradient has the same colour everywhere across its direction. In the 135 degree case
    // they are (0.5,-0.5) and (-0.5,0.5).
    m_start = PointF(static_cast<REAL>(dx * lo), static_cast<REAL>(dy * lo));
    m_end = PointF(static_cast<REAL>(dx * hi), static_cast<REAL>(dy * hi));
}

Brush* LinearGradientBrush::Clone() const
{
    // Starts from a default brush and copies field by field, so a field added to the class needs a
    // line here, or one in CopyGradientTo if both gradient kinds share it.
    auto* b = new LinearGradientBrush();
    b->m_start = m_start;
    b->m_end = m_end;
    b->m_toBrush = m_toBrush;
    b->m_rect = m_rect;
    b->m_colors[0] = m_colors[0];
    b->m_colors[1] = m_colors[1];
    CopyGradientTo(*b);
    return b;
}

Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2)
{
    m_colors[0] = color1;
    m_colors[1] = color2;
    return Ok;
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors)
        return SetStatus(InvalidParameter);
    // Writes two entries without a count to check against, so the caller's array must have room
    // for both.
    colors[0] = m_colors[0];
    colors[1] = m_colors[1];
    return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = m_rect;
    return Ok;
}

Status LinearGradientBrush::GetRectangle(Rect* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = Rounded(m_rect);
    return Ok;
}

Status LinearGradientBrush::GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const
{
    if (!blendFactors || !blendPositions || count < GetBlendCount())
        return SetStatus(InvalidParameter);
    if (m_blendFactors.empty()) {
        blendFactors[0] = 1;
        blendPositions[0] = 0;
        return Ok;
    }
    std::copy(m_blendFactors.begin(), m_blendFactors.end(), blendFactors);
    std::copy(m_blendPositions.begin(), m_blendPositions.end(), blendPositions);
    return Ok;
}

// ---------------- PathGradientBrush ----------------

PathGradientBrush::PathGradientBrush() : GradientBrush(BrushTypePathGradient, WrapModeClamp) {}

PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : PathGradientBrush()
{
    if (!path) {
        m_constructStatus = lastStatus = InvalidParameter;
        return;
    }
    const INT n = path->GetPointCount();
    // The clamp keeps a negative count from turning into a huge size. An empty path is not refused
    // here; it yields no figures, and InitFromPoints then marks the brush as failed.
    std::vector<PointF> points(static_cast<size_t>(std::max(n, 0)));
    std::vector<BYTE> types(points.size());
    if (n > 0) {
        path->GetPathPoints(points.data(), n);
        path->GetPathTypes(types.data(), n);
    }
    InitFromPoints(points, types, path->GetFillMode());
}

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode) : PathGradientBrush()
{
    m_wrap = wrapMode;
    if (!points || count < 2 || !ValidWrap(wrapMode)) {
        m_constructStatus = lastStatus = InvalidParameter;
        return;
    }
    std::vector<PointF> pts(points, points + count);
    std::vector<BYTE> types(pts.size(), PathPointTypeLine);
    // Builds the types of one closed polygon: three points become start, line, line with the close
    // flag. With the minimum of two points the start and closing entries are still different ones.
    types[0] = PathPointTypeStart;
    types.back() |= PathPointTypeCloseSubpath;
    InitFromPoints(pts, types, FillModeAlternate);
}

// The converted points live until the delegated constructor returns.
PathGradientBrush::PathGradientBrush(const Point* points, INT count, WrapMode wrapMode)
    : PathGradientBrush(DataOrNull(PointsF(points, count)), count, wrapMode)
{
}

// Flattens the figures, remembering for each vertex which path points its
// surround colour comes from, and finds the centroid as the centre point.
void PathGradientBrush::InitFromPoints(const std::vector<PointF>& points, const std::vector<BYTE>& types,
                                       FillMode fillMode)
{
    m_points = points;
    m_types = types;
    m_fillMode = fillMode;
    // One colour is kept for each path point, control points included, so that a vertex can look
    // up its colour by point index. All begin white, while the count reported to callers starts at
    // 1.
    m_surround.assign(points.size(), Color(Color::White));
    m_surroundCount = 1;
    const size_t n = points.size();
    for (size_t i = 0; i < n;) {
        std::vector<Vertex> figure;
        // Besides its position a vertex holds a source point, a weight and a second source point.
        // A vertex that is itself a path point names that point twice with weight 0, so no mixing
        // is needed.
        figure.push_back(Vertex{points[i], static_cast<INT>(i), 0, static_cast<INT>(i)});
        size_t j = i + 1;
        bool closed = (types[i] & PathPointTypeCloseSubpath) != 0;
        // A figure ends at its close flag, at the next start point or at the end of the list. j
        // begins past i, so the outer loop moves forward even for a figure of one point.
        while (j < n && !closed && (types[j] & PathPointTypePathTypeMask) != PathPointTypeStart) {
            const BYTE kind = types[j] & PathPointTypePathTypeMask;
            // A curve takes three entries, two controls and an end point, and starts from the
            // point before them. If fewer than three remain, the points are taken as plain line
            // vertices and nothing is read past the end.
            if (kind == PathPointTypeBezier && j + 2 < n) {
                const PointF& p0 = points[j - 1];
                const PointF& c1 = points[j];
                const PointF& c2 = points[j + 1];
                const PointF& p3 = points[j + 2];
                // Steps 0 and 16 are left out because the start point is already in the figure and
                // the end point is added below, leaving 15 points in between. With j = 1 they
                // blend the colours of points 0 and 3, the ends of the curve, and step 8 has
                // weight 0.5; the control points' colours are not used.
                for (int k = 1; k < kCurveSteps; ++k) {
                    const double t = static_cast<double>(k) / kCurveSteps;
                    const double u = 1 - t;
                    const double x = u * u * u * p0.X + 3 * u * u * t * c1.X + 3 * u * t * t * c2.X + t * t * t * p3.X;
                    const double y = u * u * u * p0.Y + 3 * u * u * t * c1.Y + 3 * u * t * t * c2.Y + t * t * t * p3.Y;
                    figure.push_back(Vertex{PointF(static_cast<REAL>(x), static_cast<REAL>(y)), static_cast<INT>(j - 1),
                                            static_cast<REAL>(t), static_cast<INT>(j + 2)});
                }
                // Moves to the curve's end point, so the shared code below adds that point and
                // reads the close flag from it and not from a control.
                j += 2;
            }
            figure.push_back(Vertex{points[j], static_cast<INT>(j), 0, static_cast<INT>(j)});
            closed = (types[j] & PathPointTypeCloseSubpath) != 0;
            ++j;
        }
        // A closing vertex that repeats the first adds nothing to the fan.
        if (figure.size() > 2 && figure.back().pt.X == figure.front().pt.X && figure.back().pt.Y == figure.front().pt.Y)
            figure.pop_back();
        // A lone point has no edge to span a patch and is dropped. If no figure is left, the
        // construction fails.
        if (figure.size() >= 2)
            m_figures.push_back(std::move(figure));
        i = j;
    }
    if (m_figures.empty()) {
        m_constructStatus = lastStatus = InvalidParameter;
        return;
    }
    double area = 0;
    double cx = 0;
    double cy = 0;
    double sx = 0;
    double sy = 0;
    size_t count = 0;
    for (const auto& figure : m_figures) {
        for (size_t k = 0; k < figure.size(); ++k) {
            const PointF& a = figure[k].pt;
            const PointF& b = figure[(k + 1) % figure.size()].pt;
            // The cross products sum to twice the signed area, so dividing by 3 * area below
            // equals the usual 6 times the area. For a 10 x 10 square at the origin area is 200
            // and cx is 3000, giving 3000 / 600 = 5. Figures wound the opposite way subtract, so
            // holes pull on the centre.
            const double cross = static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
            area += cross;
            cx += (a.X + b.X) * cross;
            cy += (a.Y + b.Y) * cross;
            sx += a.X;
            sy += a.Y;
            ++count;
        }
    }
    // Points on one line, or figures that cancel out, have no usable area; the plain average of
    // the vertices serves instead. count cannot be 0 here, since at least one figure with two
    // vertices exists.
    if (std::fabs(area) > 1e-9)
        m_center = PointF(static_cast<REAL>(cx / (3 * area)), static_cast<REAL>(cy / (3 * area)));
    else
        m_center = PointF(static_cast<REAL>(sx / count), static_cast<REAL>(sy / count));
}

Brush* PathGradientBrush::Clone() const
{
    auto* b = new PathGradientBrush();
    b->m_points = m_points;
    b->m_types = m_types;
    // The flattened figures are copied, not computed again, and the centre is copied as it stands,
    // so one moved by SetCenterPoint survives cloning.
    b->m_figures = m_figures;
    b->m_fillMode = m_fillMode;
    b->m_center = m_center;
    b->m_centerColor = m_centerColor;
    b->m_surround = m_surround;
    b->m_surroundCount = m_surroundCount;
    b->m_focusX = m_focusX;
    b->m_focusY = m_focusY;
    CopyGradientTo(*b);
    return b;
}

Status PathGradientBrush::GetCenterColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_centerColor;
    return Ok;
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    m_centerColor = color;
    return Ok;
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    if (!colors || !count || *count < 1 || *count > GetPointCount())
        return SetStatus(InvalidParameter);
    const INT n = *count;
    // When there are fewer colours than points the last one carries on: red and blue over four
    // points give red, blue, blue, blue. The shorter count is remembered, so GetSurroundColors
    // returns just the two.
    for (size_t i = 0; i < m_surround.size(); ++i)
        m_surround[i] = colors[std::min(static_cast<INT>(i), n - 1)];
    m_surroundCount = n;
    return Ok;
}

INT PathGradientBrush::GetSurroundColorCount() const
{
    return m_surroundCount;
}

Status PathGradientBrush::GetSurroundColors(Color* colors, INT* count) const
{
    // count works both ways: on entry it is the room in the array, on success it becomes the
    // number written.
    if (!colors || !count || *count < m_surroundCount)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < m_surroundCount; ++i)
        colors[i] = m_surround.empty() ? Color(Color::White) : m_surround[static_cast<size_t>(i)];
    *count = m_surroundCount;
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point)
        return SetStatus(InvalidParameter);
    *point = m_center;
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(Point* point) const
{
    if (!point)
        return SetStatus(InvalidParameter);
    *point = Point(static_cast<INT>(std::lround(m_center.X)), static_cast<INT>(std::lround(m_center.Y)));
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    m_center = point;
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const Point& point)
{
    m_center = PointF(static_cast<REAL>(point.X), static_cast<REAL>(point.Y));
    return Ok;
}

Status PathGradientBrush::SetFocusScales(REAL xScale, REAL yScale)
{
    // The scales are fractions of the outline about the centre within which the innermost colour
    // holds; 0 for both leaves a single centre point. CreateMesh turns them into rings.
    m_focusX = xScale;
    m_focusY = yScale;
    return Ok;
}

Status PathGradientBrush::GetFocusScales(REAL* xScale, REAL* yScale) const
{
    if (!xScale || !yScale)
        return SetStatus(InvalidParameter);
    *xScale = m_focusX;
    *yScale = m_focusY;
    return Ok;
}

Status PathGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    if (m_figures.empty()) {
        *rect = RectF();
        return Ok;
    }
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // Measures the flattened vertices, so a curve counts with its sampled points and not with
    // control points that lie far outside it. The brush transform is not applied.
    for (const auto& figure : m_figures)
        for (const auto& v : figure) {
            x0 = std::min<double>(x0, v.pt.X);
            y0 = std::min<double>(y0, v.pt.Y);
            x1 = std::max<double>(x1, v.pt.X);
            y1 = std::max<double>(y1, v.pt.Y);
        }
    *rect = RectF(static_cast<REAL>(x0), static_cast<REAL>(y0), static_cast<REAL>(x1 - x0), static_cast<REAL>(y1 - y0));
    return Ok;
}

Status PathGradientBrush::GetRectangle(Rect* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF r;
    GetRectangle(&r);
    *rect = Rounded(r);
    return Ok;
}

// ---------------- painting ----------------

cairo_pattern_t* BrushAccess::CreateLinear(const LinearGradientBrush& b)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(b.m_start.X, b.m_start.Y, b.m_end.X, b.m_end.Y);
    if (!b.m_presetColors.empty()) {
        for (size_t i = 0; i < b.m_presetColors.size(); ++i)
            AddStop(p, b.m_presetPositions[i], b.m_presetColors[i]);
    } else if (!b.m_blendFactors.empty()) {
        // Factors say how far the colour has gone from the first to the second: 0 is pure
        // m_colors[0] and 1 pure m_colors[1].
        for (size_t i = 0; i < b.m_blendFactors.size(); ++i)
            AddStop(p, b.m_blendPositions[i], Lerp(b.m_colors[0], b.m_colors[1], b.m_blendFactors[i]));
    } else {
        AddStop(p, 0, b.m_colors[0]);
        AddStop(p, 1, b.m_colors[1]);
    }
    cairo_pattern_set_extend(p, ExtendOf(b.m_wrap));
    // Pattern space is gradient space: user = transform(toBrush(g)).
    cairo_matrix_t toUser;
    cairo_matrix_multiply(&toUser, &b.m_toBrush, &b.m_transform.m);
    // Cairo's pattern matrix leads from user space to pattern space, the opposite of the product
    // just built, so it is inverted in place before it is set.
    if (cairo_matrix_invert(&toUser) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(p, &toUser);
    return p;
}

cairo_pattern_t* BrushAccess::CreateHatch(const HatchBrush& b)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const std::uint32_t fore = Premultiplied(b.m_fore);
    const std::uint32_t back = Premultiplied(b.m_back);
    for (int y = 0; y < 8; ++y) {
        // The stride counts bytes, so the row address is worked out on the byte pointer before the
        // cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x)
            row[x] = HatchBit(b.m_style, x, y) ? fore : back;
    }
    // Pixels were written behind cairo's back; this makes it drop anything it holds about the old
    // contents, as the flush above settled pending drawing before the access.
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    // The pattern keeps its own reference to the tile, so giving up this one leaves the pixels
    // alive until the pattern goes.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    // Picks whole tile pixels without blending neighbours, which would blur the one-pixel lines of
    // the hatches.
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return p;
}

// A fan of patches from the centre point to every boundary edge, one ring
// of patches per colour band; along each ray the colour runs linearly with
// the distance from the centre, as GDI+ paints it.
cairo_pattern_t* BrushAccess::CreateMesh(const PathGradientBrush& b)
{
    struct Level {
        double sx, sy;      // scale of the boundary about the centre
        bool fixed;         // preset colour, the same all round
        Color color;
        double factor;      // else: share of the centre colour
    };
    const double fx = b.m_focusX;
    const double fy = b.m_focusY;
    std::vector<Level> levels;
    auto at = [&](double pos, bool fixed, const Color& c, double factor) {
        // Position 0 is the boundary with scale 1, and position 1 the centre, where the scale has
        // come down to the focus value. With a focus of 0.25, position 0.5 gives 1 - 0.5 * 0.75 =
        // 0.625.
        levels.push_back(Level{1 - pos * (1 - fx), 1 - pos * (1 - fy), fixed, c, factor});
    };
    if (!b.m_presetColors.empty()) {
        for (size_t i = 0; i < b.m_presetColors.size(); ++i)
            at(b.m_presetPositions[i], true, b.m_presetColors[i], 0);
    } else if (!b.m_blendFactors.empty()) {
        for (size_t i = 0; i < b.m_blendFactors.size(); ++i)
            at(b.m_blendPositions[i], false, Color(), b.m_blendFactors[i]);
    } else {
        at(0, false, Color(), 0);
        at(1, false, Color(), 1);
    }
    // Past the boundary by a little, in the boundary's colour.
    Level outer = levels.front();
    outer.sx = outer.sy = kOuterScale;
    // Levels run from outside to inside, so the widened one goes first. A plain brush then has
    // scales 1.02, 1 and 0, which makes two rings of patches.
    levels.insert(levels.begin(), outer);
    // Inside the focus scales the innermost colour holds.
    if (fx != 0 || fy != 0) {
        // Adds a ring from the focus outline to the centre with the same colour on both sides.
        // With both focus scales 0 the last level is already the centre, and the ring would have
        // no area.
        Level inner = levels.back();
        inner.sx = inner.sy = 0;
        levels.push_back(inner);
    }

    const PointF c = b.m_center;
    auto surround = [&](const PathGradientBrush::Vertex& v) {
        const auto& s = b.m_surround;
        if (s.empty())
            return Color(Color::White);
        const Color& a = s[static_cast<size_t>(v.source)];
        return v.weight == 0 ? a : Lerp(a, s[static_cast<size_t>(v.nextSource)], v.weight);
    };
    auto colorAt = [&](const Level& l, const Color& sur) {
        // Preset colours replace both the surround and the centre colour; otherwise factor 0 shows
        // the surround colour and factor 1 the centre colour.
        return l.fixed ? l.color : Lerp(sur, b.m_centerColor, l.factor);
    };
    auto setCorner = [](cairo_pattern_t* p, unsigned corner, const Color& col) {
        cairo_mesh_pattern_set_corner_color_rgba(p, corner, col.GetR() / 255.0, col.GetG() / 255.0, col.GetB() / 255.0,
                                                 col.GetA() / 255.0);
    };

    cairo_pattern_t* p = cairo_pattern_create_mesh();
    for (const auto& figure : b.m_figures) {
        const size_t n = figure.size();
        for (size_t i = 0; i < n; ++i) {
            const auto& va = figure[i];
            // The modulo joins the last vertex to the first, so figures without a close flag are
            // filled as closed ones too.
            const auto& vb = figure[(i + 1) % n];
            const Color ca = surround(va);
            const Color cb = surround(vb);
            for (size_t k = 0; k + 1 < levels.size(); ++k) {
                const Level& lo = levels[k];
                const Level& hi = levels[k + 1];
                auto pt = [&](const Level& l, const PointF& q) {
                    // Scales a boundary point about the centre, with a separate factor for each
                    // axis: centre (50,50), point (100,50) and scale 0.5 give (75,50).
                    return std::pair<double, double>(c.X + l.sx * (q.X - c.X), c.Y + l.sy * (q.Y - c.Y));
                };
                const auto p0 = pt(lo, va.pt);
                const auto p1 = pt(lo, vb.pt);
                const auto p2 = pt(hi, vb.pt);
                const auto p3 = pt(hi, va.pt);
                // The patch goes along the outer edge from a to b and back along the inner edge
                // from b to a; ending it draws the fourth side. The corner colours below must
                // follow the same order. At the centre the inner points coincide and the patch
                // narrows to a triangle.
                cairo_mesh_pattern_begin_patch(p);
                cairo_mesh_pattern_move_to(p, p0.first, p0.second);
                cairo_mesh_pattern_line_to(p, p1.first, p1.second);
                cairo_mesh_pattern_line_to(p, p2.first, p2.second);
                cairo_mesh_pattern_line_to(p, p3.first, p3.second);
                setCorner(p, 0, colorAt(lo, ca));
                setCorner(p, 1, colorAt(lo, cb));
                setCorner(p, 2, colorAt(hi, cb));
                setCorner(p, 3, colorAt(hi, ca));
                cairo_mesh_pattern_end_patch(p);
            }
        }
    }
    cairo_matrix_t toPattern = b.m_transform.m;
    if (cairo_matrix_invert(&toPattern) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(p, &toPattern);
    return p;
}

void BrushAccess::SetSource(cairo_t* cr, const Brush& brush)
{
    cairo_pattern_t* p = nullptr;
    switch (brush.GetType()) {
    case BrushTypeSolidColor: {
        const Color& c = static_cast<const SolidBrush&>(brush).m_color;
        // A plain colour needs no pattern object, so it is set directly and the shared code at the
        // end is skipped.
        cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
        return;
    }
    case BrushTypeHatchFill: {
        p = CreateHatch(static_cast<const HatchBrush&>(brush));
        // Pattern space is device space, so tiles line up across fills.
        cairo_matrix_t userToDevice;
        cairo_get_matrix(cr, &userToDevice);
        cairo_pattern_set_matrix(p, &userToDevice);
        break;
    }
    case BrushTypeLinearGradient:
        p = CreateLinear(static_cast<const LinearGradientBrush&>(brush));
        break;
    case BrushTypePathGradient:
        p = CreateMesh(static_cast<const PathGradientBrush&>(brush));
        break;
    case BrushTypeTextureFill:
        // Texture brushes get a transparent source here, so painting with one leaves no colour
        // under the usual operator.
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        return;
    }
    if (p) {
        // Cairo takes its own reference, so the one from creation is released straight away. The
        // pattern is tied to the user space in force at this call, so the transform must be set up
        // beforehand.
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    }
}

void BrushAccess::FillPathGradient(cairo_t* cr, const PathGradientBrush& b)
{
    cairo_save(cr);
    // Turns the shape to be filled into a clip and uses up the current path, which frees the
    // context for the brush outline that follows.
    cairo_clip(cr);
    // Only inside the brush's own outline (its true curves, not the fan).
    cairo_save(cr);
    // The inner save and restore confine the brush transform to adding the outline. Cairo's path
    // is not part of the saved state, so the outline survives the restore in its transformed
    // place.
    cairo_transform(cr, &b.m_transform.m);
    GraphicsPath outline(b.m_points.data(), b.m_types.data(), static_cast<INT>(b.m_points.size()), b.m_fillMode);
    detail::AppendPath(cr, outline);
    cairo_restore(cr);
    // Applies to the second clip, which follows the fill mode of the brush's path; the first clip
    // used the rule already set on the context. The two clips intersect, so paint lands where the
    // shape and the outline overlap.
    cairo_set_fill_rule(cr, b.m_fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    SetSource(cr, b);
    // Paints the whole clip, with nothing added where no mesh patch lies. The outer restore then
    // removes both clips, the source and the fill rule.
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace detail {

Status BrushStatus(const Brush& brush)
{
    return BrushAccess::ConstructStatus(brush);
}

void SetBrushSource(cairo_t* cr, const Brush& brush)
{
    if (BrushAccess::ConstructStatus(brush) != Ok) {
        // A transparent source replaces whatever was set before, so a caller that goes on to draw
        // does not use the previous brush's colour by mistake.
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        return;
    }
    BrushAccess::SetSource(cr, brush);
}

void FillCurrentPath(cairo_t* cr, const Brush& brush)
{
    if (BrushAccess::ConstructStatus(brush) != Ok) {
        // Discards the path as a successful fill would, so callers find an empty path either way
        // and the next shape does not join this one.
        cairo_new_path(cr);
        return;
    }
    // A mesh reaches past its outline and covers only its patches, so it has to be clipped and
    // painted; the other brush types can go through a plain fill.
    if (brush.GetType() == BrushTypePathGradient) {
        BrushAccess::FillPathGradient(cr, static_cast<const PathGradientBrush&>(brush));
        return;
    }
    BrushAccess::SetSource(cr, brush);
    cairo_fill(cr);
}

}  // namespace detail

}  // namespace Gdiplus
