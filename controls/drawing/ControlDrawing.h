#pragma once
// The drawing helpers of the owner-drawn controls: gradient fills of
// rectangles, ellipses and paths, rounded and framed panels, measured and
// shadowed text, pictures from the program's resources, colour arithmetic,
// the dashboard designer's hit tests and overlays, and the date helpers of
// the calendars. Colours are ARGB; a failing graphics call records its
// status in the graphics object and drawing goes on.
//
// Gradient types (CColorGradient): 1 solid (first stop), 2 horizontal,
// 3 vertical, 4 forward and 5 backward diagonal, 6 path gradient on an
// ellipse around the bounds' centre; any other type draws nothing.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <string>
#include <vector>

class CColorGradient;
class CMorvexObj;
class CMOMVX_Zones;

// --- Colours and gradients ---------------------------------------------------

// Each of R, G, B = floor((1 - factor) x channel), not below 0; alpha kept;
// a negative factor changes nothing.
void DarkenColor(Gdiplus::ARGB& color, double factor);
// Each of R, G, B = floor((1 + factor) x (channel + 255) - 255), not above
// 255; alpha kept; a negative factor changes nothing.
void LightenColor(Gdiplus::ARGB& color, double factor);
// The colour function on every stop.
void DarkenGradient(CColorGradient& gradient, double factor);
void LightenGradient(CColorGradient& gradient, double factor);
// Rebuilds the gradient from one ARGB base colour: type 1 is solid; other
// types take colour 1 and 2 from the base by the two lightness values
// (strictly between 1 and 2 darkens by lightness - 1, strictly between 0
// and 1 lightens by it, anything else keeps the base) and put a band of
// colour 2 of width `split` in the middle (type 6: colour 1 on the ellipse,
// colour 2 over the inner `split` of the way to the centre); a split
// outside (0, 1) gives solid colour 2.
void SetupColorGradient(CColorGradient& gradient, Gdiplus::ARGB base, int type, double split, double lightness1,
                        double lightness2);
// Exchanges bytes 0 and 2, bytes 1 and 3 kept (COLORREF <-> ARGB order).
DWORD SwapRedBlueBytes(DWORD color);
// Every pixel equal to `from` becomes `to`.
void ReplaceColor(Gdiplus::Bitmap* pBitmap, Gdiplus::ARGB from, Gdiplus::ARGB to);

// --- Paths and outlines ------------------------------------------------------

// A closed rounded rectangle: nothing for a non-positive width or height,
// a plain rectangle for a radius below 1, a capsule when the rectangle is
// narrower or lower than twice the radius.
void AddRoundRectPath(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rect, float radius);
// Its outline with a 1-pixel pen of 0xFF555555.
void DrawRoundRect(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, float radius);

// --- Filled shapes -------------------------------------------------------------

void FillPathGradient(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath& path, const Gdiplus::RectF& bounds,
                      const CColorGradient& gradient);
void FillEllipseGradient(Gdiplus::Graphics* g, const Gdiplus::RectF& ellipse, const Gdiplus::RectF& bounds,
                         const CColorGradient& gradient);
void FillRectGradient(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, const CColorGradient& gradient);
// Whether FillRectGradient of the gradient lays an opaque colour on every
// pixel the rectangle wholly covers (solid and linear kinds of opaque
// stops): those pixels then owe nothing to what was below.
bool FillsOpaque(const CColorGradient& gradient);
// Whether FillRectGradient of the gradient lays one colour on every pixel,
// wherever the rectangle and the clip lie (a solid or linear gradient whose
// stops are all one colour).
bool FillsOneColour(const CColorGradient& gradient);
void FillRectGradientInBounds(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, const Gdiplus::RectF& bounds,
                              const CColorGradient& gradient);
// Inside the optional clip rectangle (intersected with the caller's clip,
// which is restored afterwards).
void FillRectGradientClipped(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, const Gdiplus::RectF* pClip,
                             const CColorGradient& gradient);
// Colour 1 at the start (the centre for type 6), colour 2 at the end;
// equal colours fill solid.
void FillEllipseTwoColours(Gdiplus::Graphics* g, int type, const Gdiplus::RectF& ellipse,
                           const Gdiplus::RectF& bounds, Gdiplus::ARGB color1, Gdiplus::ARGB color2);
// Only the ring between the rounded rectangle and its copy deflated by the
// border width (at least 1); nothing for a border width of 0.
void FillRoundFrame(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, float border, float radius,
                    const CColorGradient& gradient);
// The inside of that ring (the whole rounded rectangle for a border width
// of 0) as DrawFramedBackground fills and clips to it; answers its
// rectangle.
Gdiplus::RectF AddFramedInteriorPath(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rect, float border,
                                     float radius);
// Whether all that is drawn within the box stays where that inside covers
// whole pixels, so that clipping to it would change none of them.
bool IsWithinFramedInterior(const Gdiplus::RectF& box, const Gdiplus::RectF& rect, float border, float radius);
// Whether what stays within the disc (reaching no further than fRadius from
// the centre) keeps off that inside's rounded corners, so that its
// rectangle (AddFramedInteriorPath's answer) cuts it as the inside does.
bool IsDiscClearOfFramedCorners(const Gdiplus::PointF& centre, float fRadius, const Gdiplus::RectF& rect,
                                float border, float radius);
// Only the inside of that ring.
void FillRoundRectInterior(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, float border, float radius,
                           const CColorGradient& gradient);
// The panel of nearly every control: the ring filled with the border
// gradient, the interior with the interior gradient; with clipToInterior
// the caller's clip is left intersected with the interior.
void DrawFramedBackground(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, bool clipToInterior, float border,
                          float radius, const CColorGradient& interior, const CColorGradient& frame);
void DrawFramedBackgroundSolid(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, bool clipToInterior, float border,
                               float radius, Gdiplus::ARGB fill, Gdiplus::ARGB frame);
void DrawFramedBackgroundTwoColours(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, bool clipToInterior,
                                    float border, float radius, Gdiplus::ARGB interior1, Gdiplus::ARGB interior2,
                                    Gdiplus::ARGB frame1, Gdiplus::ARGB frame2, int interiorType, int frameType);
// The same for the ellipse of the rectangle.
void DrawFramedEllipse(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, bool clipToInterior, float border,
                       const CColorGradient& interior, const CColorGradient& frame);
// columns + 1 vertical and rows + 1 horizontal lines, edges included.
void DrawGrid(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, int columns, int rows, const Gdiplus::Pen* pVertical,
              const Gdiplus::Pen* pHorizontal);

// --- Text --------------------------------------------------------------------------

// Bold 1 (weight above 400), italic 2, underline 4, strike-out 8.
INT FontStyleFromLogFont(const LOGFONT& logFont);
// The size of the font made from the LOGFONT (null: the graphics' current
// font) on the graphics' device context.
float GetFontSizeFromLogFont(Gdiplus::Graphics* g, const LOGFONT* pLogFont);
// As GetFontSizeFromLogFont, but never 0: a graphics that cannot measure
// (or none) gives the LOGFONT's height, and a height of 0 the fallback.
float GetReadableFontSize(Gdiplus::Graphics* g, const LOGFONT& logFont, float fFallback);
float GetFontDescent(const Gdiplus::Font& font);
// How far to move font 2's text down so that it shares font 1's baseline.
float GetBaselineDifference(const Gdiplus::Font& font1, const Gdiplus::Font& font2);
// The bounding box, trailing spaces counted; 0 x 0 for an empty text or a
// failed measurement.
Gdiplus::SizeF MeasureText(Gdiplus::Graphics* g, const CString& text, const Gdiplus::Font& font);
Gdiplus::SizeF MeasureTextW(Gdiplus::Graphics* g, const std::u16string& text, const Gdiplus::Font& font);
Gdiplus::SizeF MeasureTextWithFormat(Gdiplus::Graphics* g, const CString& text, const Gdiplus::Font& font,
                                     const Gdiplus::StringFormat& format);
// With an offset, the shadow first (the rectangle moved by dx, dy), then
// the text.
void DrawTextWithShadow(Gdiplus::Graphics* g, const CString& text, const Gdiplus::Font& font,
                        const Gdiplus::RectF& rect, float dx, float dy, const Gdiplus::StringFormat* pFormat,
                        const Gdiplus::Brush* pMain, const Gdiplus::Brush* pShadow);
void DrawTextWithShadowW(Gdiplus::Graphics* g, const std::u16string& text, const Gdiplus::Font& font,
                         const Gdiplus::RectF& rect, float dx, float dy, const Gdiplus::StringFormat* pFormat,
                         const Gdiplus::Brush* pMain, const Gdiplus::Brush* pShadow);

// --- Pictures --------------------------------------------------------------------

// A bitmap of the resources (PNG pictures under the type "PNG"), the
// current language's catalogue's when it has one, else the program's;
// null when it cannot be found or read. The caller deletes it.
Gdiplus::Bitmap* LoadBitmapFromResource(UINT nResourceId, LPCSTR lpszResourceType);
// The drag cursor: the arrow with a label of the picture (optional) and
// the text below and right of it. FALSE, with *phIcon null, when it could
// not be made; the caller destroys the icon.
BOOL BuildDragImage(HICON* phIcon, const CString& text, Gdiplus::Bitmap* pPicture, Gdiplus::Graphics* g);
// Gives every person of the file the four person pictures in its colour.
void AssignPersonIcons(CMorvexObj* pFileObject);

// --- Geometry and hit tests ------------------------------------------------------------

// Resizes `inner` to the largest rectangle of its aspect inside `outer`,
// centred; returns the scale.
float FitRectKeepAspect(Gdiplus::RectF& inner, const Gdiplus::RectF& outer);
BOOL PtInRectF(const POINT& point, const Gdiplus::RectF& rect);
BOOL PointNear(float x, float y, float tolerance, const Gdiplus::PointF& point);
// Sizing handles: 1 top-left, 2 top, 3 top-right, 4 right, 5 bottom-right,
// 6 bottom, 7 bottom-left, 8 left; 0 none.
int FindSelectionHandle(const Gdiplus::PointF& point, const Gdiplus::RectF& rect, bool cornersOnly);
// Moves (never resizes) `inner` into `outer`, axis by axis.
void KeepRectInside(const RECT& outer, RECT& inner);
// Halves up for values from 0; a negative value is cut toward zero.
int RoundToNearest(double value);

// Ellipses of one size in a solid colour at many places (a chart's
// markers), as one fill of their path would draw them within the clip
// rectangle: the same ellipse placed to a quarter pixel, on whole pixels
// of the clip.
void FillEllipses(Gdiplus::Graphics* g, const Gdiplus::Brush* brush, const std::vector<Gdiplus::RectF>& rects,
                  const Gdiplus::RectF& clip);

// --- Designer overlays -----------------------------------------------------------------

void DrawItemNumber(Gdiplus::Graphics* g, int number);
void DrawRedFrame(Gdiplus::Graphics* g, const Gdiplus::RectF& rect);
void DrawGreenFrame(Gdiplus::Graphics* g, const Gdiplus::RectF& rect);
void DrawSelectionFrame(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, bool cornersOnly);
void FillSquareAt(Gdiplus::Graphics* g, float x, float y, float size, Gdiplus::ARGB color);
void DrawEditFrame(Gdiplus::Graphics* g, float x, float y, float width, float height);
// Direction 4 points left, any other right.
void DrawScrollStrip(Gdiplus::Graphics* g, float x, float y, float width, float height, int direction);

// --- Dates, times and zones --------------------------------------------------------------

BOOL IsLeapYear(int year);
int GetDaysInMonth(int year, int month);
int WeeksInYear(int year);
// "h:mm:ss:mmm"; compact drops zero hours, then zero minutes.
CString FormatDurationMs(double seconds, bool compact);
// A zones object of five sample zones over the range 100, when none exists.
void CreateSampleZones(CMOMVX_Zones*& pZones);
// CreateSampleZones, then one hit per value on the zone that holds it.
void CountValuesPerZone(CMOMVX_Zones*& pZones, const std::vector<double>& values);
