#pragma once
// GDI+ Graphics: draws on a GDI device context, a window (through the
// window layer's seam) or an image. Each call builds its own Cairo state:
// device base * page transform * world transform, pixel offset, antialias
// and clip, then hands the primitive to the pen, brush, path, text or image
// code.

#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {

class Brush;
class Font;
class FontFamily;
class GraphicsPath;
class Image;
class ImageAttributes;
class Matrix;
class Pen;
class Region;
class StringFormat;

// The window layer gives Graphics(HWND) a device context for a window and
// takes it back when the Graphics dies. Not installed: such a Graphics is in
// the failed state (WrongState).
class WindowDCSource {
public:
    virtual ~WindowDCSource() = default;
    virtual HDC GetWindowDC(HWND hwnd) = 0;
    virtual void ReleaseWindowDC(HWND hwnd, HDC hdc) = 0;
};
// Not owned; null removes it. Returns the previous source.
WindowDCSource* SetWindowDCSource(WindowDCSource* source);

class Graphics {
public:
    // Draws in the context's device pixels, offset by its logical origin
    // (window and viewport origins), so a Graphics on a double buffer with a
    // moved window origin draws where GDI would.
    explicit Graphics(HDC hdc);
    Graphics(HDC hdc, HANDLE hdevice);
    explicit Graphics(HWND hwnd, BOOL icm = FALSE);
    explicit Graphics(Image* image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* FromHDC(HDC hdc);
    static Graphics* FromHDC(HDC hdc, HANDLE hdevice);
    static Graphics* FromHWND(HWND hwnd, BOOL icm = FALSE);
    static Graphics* FromImage(Image* image);

    // The target as a GDI context: the HDC itself, or for an image a
    // context on its pixels until ReleaseHDC.
    HDC GetHDC();
    void ReleaseHDC(HDC hdc);
    void Flush(FlushIntention intention = FlushIntentionFlush);

    // ---- State ----
    GraphicsState Save();
    Status Restore(GraphicsState state);
    // A container starts with identity transforms and no clip of its own,
    // inside the state it was begun in.
    GraphicsContainer BeginContainer();
    Status EndContainer(GraphicsContainer state);

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const;
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const;
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const;
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const;
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const;
    Status SetCompositingQuality(CompositingQuality quality);
    CompositingQuality GetCompositingQuality() const;
    Status SetTextContrast(UINT contrast);
    UINT GetTextContrast() const;
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const;
    Status SetPageScale(REAL scale);
    REAL GetPageScale() const;
    REAL GetDpiX() const;
    REAL GetDpiY() const;

    // ---- World transform ----
    Status GetTransform(Matrix* matrix) const;
    Status SetTransform(const Matrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts, INT count);
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts, INT count);

    // ---- Clip (kept in device pixels, as GDI+ does: later transforms do
    // not move it) ----
    Status SetClip(const Graphics* g, CombineMode mode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status SetClip(HRGN hrgn, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const RectF& rect);
    Status IntersectClip(const Rect& rect);
    Status IntersectClip(const Region* region);
    Status ExcludeClip(const RectF& rect);
    Status ExcludeClip(const Rect& rect);
    Status ExcludeClip(const Region* region);
    Status ResetClip();
    Status TranslateClip(REAL dx, REAL dy);
    Status TranslateClip(INT dx, INT dy);
    // In world coordinates.
    Status GetClip(Region* region) const;
    Status GetClipBounds(RectF* rect) const;
    Status GetClipBounds(Rect* rect) const;
    // The clip meet the target's own area.
    Status GetVisibleClipBounds(RectF* rect) const;
    Status GetVisibleClipBounds(Rect* rect) const;
    BOOL IsClipEmpty() const;
    BOOL IsVisibleClipEmpty() const;
    BOOL IsVisible(REAL x, REAL y) const;
    BOOL IsVisible(const PointF& point) const;
    BOOL IsVisible(INT x, INT y) const;
    BOOL IsVisible(const Point& point) const;
    BOOL IsVisible(REAL x, REAL y, REAL width, REAL height) const;
    BOOL IsVisible(const RectF& rect) const;
    BOOL IsVisible(INT x, INT y, INT width, INT height) const;
    BOOL IsVisible(const Rect& rect) const;

    // ---- Drawing ----
    Status Clear(const Color& color);

    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const PointF& p1, const PointF& p2);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, const Point& p1, const Point& p2);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawRectangle(const Pen* pen, const Rect& rect);
    Status DrawRectangles(const Pen* pen, const RectF* rects, INT count);
    Status DrawRectangles(const Pen* pen, const Rect* rects, INT count);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawEllipse(const Pen* pen, const Rect& rect);
    // Angles in degrees, clockwise on screen from the x axis.
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status DrawBezier(const Pen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    Status DrawBezier(const Pen* pen, const Point& p1, const Point& p2, const Point& p3, const Point& p4);
    // 1 + 3n points.
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawBeziers(const Pen* pen, const Point* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
    Status FillRectangles(const Brush* brush, const Rect* rects, INT count);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillEllipse(const Brush* brush, const Rect& rect);
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode = FillModeAlternate);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRegion(const Brush* brush, const Region* region);

    // ---- Images ----
    // At the image's natural size (its resolution against the target's).
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const PointF& point);
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, const Point& point);
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, const RectF& dst);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* image, const Rect& dst);
    // dst[0], dst[1], dst[2]: where the top-left, top-right and bottom-left
    // corners go.
    Status DrawImage(Image* image, const PointF* dstPoints, INT count);
    Status DrawImage(Image* image, const Point* dstPoints, INT count);
    // Part of the image: the source rectangle in srcUnit (pixels).
    Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit);
    Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit);
    Status DrawImage(Image* image, const RectF& dst, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit, const ImageAttributes* attributes = nullptr);
    Status DrawImage(Image* image, const Rect& dst, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                     const ImageAttributes* attributes = nullptr);
    Status DrawImage(Image* image, const RectF& dst, const RectF& src, Unit srcUnit,
                     const ImageAttributes* attributes = nullptr);

    // ---- Text (length -1: up to the terminator; UTF-16 units for WCHAR,
    // bytes for UTF-8) ----
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const char* text, INT length, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const char* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const char* text, INT length, const Font* font, const PointF& origin,
                      const StringFormat* format, const Brush* brush);

    // Texts of one font, format and brush, each in its own box, drawn in
    // order as DrawString draws each; where Cairo would lay neighbours'
    // glyphs the same way in one call they share it (a table's cells).
    Status DrawStrings(const StringBox* boxes, INT count, const Font* font, const StringFormat* format,
                       const Brush* brush);

    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* bounds, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const SizeF& layoutSize,
                         const StringFormat* format, SizeF* size, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                         const StringFormat* format, RectF* bounds) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, RectF* bounds) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const;
    Status MeasureString(const char* text, INT length, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* bounds, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const char* text, INT length, const Font* font, const SizeF& layoutSize,
                         const StringFormat* format, SizeF* size, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const char* text, INT length, const Font* font, const PointF& origin,
                         const StringFormat* format, RectF* bounds) const;
    Status MeasureString(const char* text, INT length, const Font* font, const RectF& layout, RectF* bounds) const;
    Status MeasureString(const char* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const;

    Status MeasureCharacterRanges(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                                  const StringFormat* format, INT regionCount, Region* regions) const;
    Status MeasureCharacterRanges(const char* text, INT length, const Font* font, const RectF& layout,
                                  const StringFormat* format, INT regionCount, Region* regions) const;

    // The last failure, then Ok again.
    Status GetLastStatus() const;

    // For the text code and tests: what text needs to know of this target.
    detail::TextTarget GetTextTarget() const;

private:
    struct State;
    struct Target;
    struct Frame;   // one draw call's Cairo set-up

    void InitHdc(HDC hdc);
    Status SetStatus(Status status) const;
    // Device pixels per world unit from the page unit and scale.
    void PageScale(double* sx, double* sy) const;
    // world -> device pixels (page * world, plus the DC origin).
    cairo_matrix_t WorldToDevice() const;
    // An image target's clip when it is one box on whole pixels.
    bool ImageClipOnPixels(detail::PixelRect* box) const;
    // DrawImage as one pixel operation where it is that; false otherwise.
    bool BlitOnPixels(Image* image, const RectF& dst, const RectF& src, const ImageAttributes* attributes) const;
    // FillRectangles (the sides made positive first) or FillRectangle as
    // whole pixel boxes filled straight into a picture, where it is that;
    // false (nothing done) otherwise.
    bool FillRectanglesOnPixels(const Brush* brush, const RectF* rects, INT count, bool bNormalise) const;
    cairo_matrix_t PageToDevice() const;
    Status CombineClip(const Region& deviceRegion, CombineMode mode);
    Status SetClipWorld(const Region& worldRegion, CombineMode mode);
    bool DeviceBounds(int* width, int* height) const;

    // Shared bodies of the draw and fill calls: the caller appends the
    // figure on a cairo_t whose matrix is world -> surface.
    template <class Build, class Paint>
    Status Render(Status toolStatus, cairo_fill_rule_t rule, Build&& build, Paint&& paint);
    template <class Build>
    Status Stroke(const Pen* pen, Build&& build);
    template <class Build>
    Status Fill(const Brush* brush, Build&& build);
    Status DrawImageImpl(Image* image, const RectF& dst, const RectF& src, const ImageAttributes* attributes);
    Status DrawImageParallelogram(Image* image, const PointF* dst, const RectF& src,
                                  const ImageAttributes* attributes);
    Status DrawStringUtf8(const std::string& text, const Font* font, const RectF& layout, const StringFormat* format,
                          const Brush* brush, bool fromPoint);
    Status MeasureStringUtf8(const std::string& text, const Font* font, const RectF& layout,
                             const StringFormat* format, RectF* bounds, INT* codepointsFitted,
                             INT* linesFilled) const;
    Status MeasureRangesUtf8(const std::string& text, const Font* font, const RectF& layout,
                             const StringFormat* format, INT regionCount, Region* regions) const;
    // The SizeF forms of MeasureString, for either kind of text.
    template <class Char>
    Status MeasureStringSize(const Char* text, INT length, const Font* font, const SizeF& layoutSize,
                             const StringFormat* format, SizeF* size, INT* codepointsFitted,
                             INT* linesFilled) const;

    std::unique_ptr<Target> m_target;
    std::unique_ptr<State> m_state;
    std::vector<std::unique_ptr<State>> m_saved;   // Save/BeginContainer stack
    mutable Status lastStatus = Ok;
};

}  // namespace Gdiplus
