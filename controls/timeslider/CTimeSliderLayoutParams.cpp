/*
 * Works out where everything on the slider lies. CopyStyle reads the unscaled style values,
 * Recalculate turns them into scaled rectangles, and ApplyZoomLevel and CenterOnItem choose the
 * time window. UpdateItemPositions brings both together, mapping the items inside the window to
 * marker, hit and label rectangles that the hit tests search. The items and the selected index are
 * reached through pointers and read afresh on each update, so a change to either shows only after
 * the positions are updated again. ApplyZoomLevel does not do that itself, while CenterOnItem and
 * Recalculate do.
 */
#include "controls/timeslider/CTimeSliderLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The scaled values, in the order of m_fStyle.
enum ScaledValue {
    // A value added here needs a read in CopyStyle and a multiplication in Recalculate. m_fStyle
    // keeps the unscaled number, so repeated recalculation never multiplies a value that was
    // already scaled.
    kPaddingX,
    kPaddingY,
    kToolbarMarginTop,
    kToolbarMarginLeft,
    kToolbarMarginRight,
    kToolbarHeight,
    kTrackMarginTop,
    kTrackMarginLeft,
    kTrackMarginEnd,
    kTrackThickness,
    kRangeLabelGap,
    kArrowButtonLength,
    kArrowGlyphSize,
    kCursorWidth,
    kCursorHeight,
    kCursorOffset,
    kItemLabelGap,
};

// Spans in seconds: 365, 31 and 1 times 86400. They are fixed lengths, so a month window shows
// three days more than a 28-day February.
constexpr LONGLONG kYearSpan = 31536000;
constexpr LONGLONG kMonthSpan = 2678400;
constexpr LONGLONG kDaySpan = 86400;

// Null for an empty face name or a size that is not above zero; the negated test also catches NaN.
// Measure answers a null font with an empty size. UnitWorld makes the size follow the transform of
// the graphics it is drawn on.
std::unique_ptr<Font> FontAt(const LOGFONT& logFont, float fSize)
{
    if (!(fSize > 0.0f) || logFont.lfFaceName[0] == '\0')
        return nullptr;
    return std::make_unique<Font>(logFont.lfFaceName, fSize, FontStyleFromLogFont(logFont), UnitWorld);
}

LONGLONG Start()
{
    return CTimeSliderArray::TimelineStart().GetTime();
}
LONGLONG End()
{
    return CTimeSliderArray::TimelineEnd().GetTime();
}
// Local midnight as seconds, with -1 leaving it to the runtime whether daylight saving applies.
// Two new years are therefore not a fixed number of seconds apart.
LONGLONG NewYear(int nYear)
{
    return CTime(nYear, 1, 1, 0, 0, 0, -1).GetTime();
}

}  // namespace

// Neither pointer is owned, so both targets must outlive this object. The one-pixel bitmap exists
// only to give text measuring a Graphics to work with.
CTimeSliderLayoutParams::CTimeSliderLayoutParams(CTimeSliderArray* pItems, const int* pSelectedIndex)
    : m_pItems(pItems), m_pSelectedIndex(pSelectedIndex), m_pScratch(std::make_unique<Bitmap>(1, 1, PixelFormat32bppPARGB))
{
    m_format.SetAlignment(StringAlignmentCenter);
    m_format.SetLineAlignment(StringAlignmentCenter);
    // A box is measured for its text on one line: a drawing a fraction
    // wider must not wrap the time or the year onto a line out of sight.
    m_format.SetFormatFlags(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    // Reads through the selected index pointer at once, so the integer behind it must be
    // initialized before this object is constructed.
    ApplyZoomLevel();
}

CTimeSliderLayoutParams::~CTimeSliderLayoutParams() = default;

// Keeps the pointer as well as the values; a null style leaves the values read earlier in place.
// The entries of m_fStyle reach the fields used for layout only in Recalculate, which has to run
// afterwards.
void CTimeSliderLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle)
{
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    // Read by the record's own names: Title is the command toolbar's band,
    // Thumb the item markers and Marker the cursor picture.
    const CColorStyleValues values(pStyle);
    m_bScaleDecorations = values.Int("ScaleWithSize", 0);
    m_nOrientation = values.Int("Orientation", 1);
    // Stored twice because Recalculate rewrites the working value only when decorations scale.
    // Otherwise the working value stays at what is set here.
    m_fStyleCornerRadius = m_fCornerRadius = values.Float("CornerRadius");
    m_fStyleFrameWidth = m_fFrameWidth = values.Float("BorderWidth");
    m_background = values.Gradient("BackgroundGradient");
    m_frame = values.Gradient("BorderGradient");
    m_fStyle[kPaddingX] = values.Float("MarginX");
    m_fStyle[kPaddingY] = values.Float("MarginY");
    m_fStyle[kToolbarMarginTop] = values.Float("TitleTop");
    m_fStyle[kToolbarMarginLeft] = values.Float("TitleLeft");
    m_fStyle[kToolbarMarginRight] = values.Float("TitleRight");
    m_fStyle[kToolbarHeight] = values.Float("TitleHeight");
    m_fStyle[kTrackMarginTop] = values.Float("TrackTop");
    m_fStyle[kTrackMarginLeft] = values.Float("TrackLeft");
    m_fStyle[kTrackMarginEnd] = values.Float("TrackEndInset");
    m_fStyle[kTrackThickness] = values.Float("TrackThickness");
    m_fTrackCornerRadius = values.Float("TrackCornerRadius");
    m_fTrackFrameWidth = values.Float("TrackBorderWidth");
    m_fStyle[kArrowButtonLength] = values.Float("ButtonLength");
    m_fStyle[kArrowGlyphSize] = values.Float("ArrowSize");
    m_arrowGlyphColor = values.Color("ArrowColor", 0xFF000000);
    m_arrowButton = values.Gradient("ButtonGradient");
    m_fStyle[kRangeLabelGap] = values.Float("RangeLabelGap");
    if (const LOGFONT* pFont = values.Font("LabelFont"))
        m_labelLogFont = *pFont;
    m_fLabelShadowOffset = values.Float("LabelShadowOffset");
    m_labelTextColor = values.Color("LabelColor", 0xFF000000);
    m_labelShadowColor = values.Color("LabelShadowColor", 0);
    m_hoverLabelFill = values.Color("HotLabelBackColor", 0);
    m_hoverLabelFrame = values.Color("HotLabelBorderColor", 0);
    m_track = values.Gradient("TrackGradient");
    m_trackFrame = values.Gradient("TrackBorderGradient");
    m_trackHot = values.Gradient("TrackHotGradient");
    m_trackHotFrame = values.Gradient("TrackHotBorderGradient");
    m_trackPressed = values.Gradient("TrackPressedGradient");
    m_trackPressedFrame = values.Gradient("TrackPressedBorderGradient");
    // Shape 1 is drawn as an ellipse and 2 as a rectangle with the corner radius below;
    // BuildMarkerBitmaps makes no bitmaps for other values. The marker sizes are not part of
    // m_fStyle and stay unscaled.
    m_nMarkerShape = values.Int("ThumbShape", 0);
    m_fMarkerWidth = values.Float("ThumbWidth");
    m_fMarkerHeight = values.Float("ThumbHeight");
    m_fMarkerCornerRadius = values.Float("ThumbCornerRadius");
    m_fMarkerFrameWidth = values.Float("ThumbBorderWidth");
    m_marker = values.Gradient("ThumbGradient");
    m_markerFrame = values.Gradient("ThumbBorderGradient");
    m_markerHover = values.Gradient("ThumbHotGradient");
    m_markerHoverFrame = values.Gradient("ThumbHotBorderGradient");
    m_markerSelected = values.Gradient("ThumbSelectedGradient");
    m_markerSelectedFrame = values.Gradient("ThumbSelectedBorderGradient");
    m_fStyle[kCursorWidth] = values.Float("MarkerWidth");
    m_fStyle[kCursorHeight] = values.Float("MarkerHeight");
    m_fStyle[kCursorOffset] = values.Float("MarkerOffset");
    m_fStyle[kItemLabelGap] = values.Float("ItemLabelGap");
    if (const LOGFONT* pFont = values.Font("SelectedLabelFont"))
        m_selectedLogFont = *pFont;
    m_fSelectedShadowOffset = values.Float("SelectedLabelShadowOffset");
    m_selectedTextColor = values.Color("SelectedLabelColor", 0xFF000000);
    m_selectedShadowColor = values.Color("SelectedLabelShadowColor", 0);
    m_selectedFill = values.Color("SelectedLabelBackColor", 0);
    m_selectedFrame = values.Color("SelectedLabelBorderColor", 0);
    // Must come after both font records are read, since it builds the label font and the selected
    // label font from them.
    MakeFonts();
}

void CTimeSliderLayoutParams::MakeFonts()
{
    Graphics g(m_pScratch.get());
    m_fLabelFontSize = GetReadableFontSize(&g, m_labelLogFont, 11.0f);
    m_fSelectedFontSize = GetReadableFontSize(&g, m_selectedLogFont, 11.0f);
    m_pLabelFont = FontAt(m_labelLogFont, m_fLabelFontSize);
    m_pSelectedFont = FontAt(m_selectedLogFont, m_fSelectedFontSize);
}

// The order matters: scaled values first, then the content, the track, the buttons and the axis,
// each cut out of the one before. Marker bitmaps and item positions come last because they depend
// on the fonts and rectangles made above.
void CTimeSliderLayoutParams::Recalculate()
{
    const float s = m_fScale;
    if (m_bScaleDecorations) {
        if (s > 0.0f) {
            // Resets both sizes to the unscaled ones before they are multiplied. Without this a
            // size of 12 at scale 1.5 would become 18 on the first call and 27 on the second.
            MakeFonts();
            if (s != 1.0f) {
                m_fLabelFontSize *= s;
                m_fSelectedFontSize *= s;
                m_pLabelFont = FontAt(m_labelLogFont, m_fLabelFontSize);
                m_pSelectedFont = FontAt(m_selectedLogFont, m_fSelectedFontSize);
            }
        }
        m_fCornerRadius = m_fStyleCornerRadius * s;
        m_fFrameWidth = m_fStyleFrameWidth * s;
    }
    m_fPaddingX = m_fStyle[kPaddingX] * s;
    m_fPaddingY = m_fStyle[kPaddingY] * s;
    m_fToolbarMarginTop = m_fStyle[kToolbarMarginTop] * s;
    m_fToolbarMarginLeft = m_fStyle[kToolbarMarginLeft] * s;
    m_fToolbarMarginRight = m_fStyle[kToolbarMarginRight] * s;
    m_fToolbarHeight = m_fStyle[kToolbarHeight] * s;
    m_fTrackMarginTop = m_fStyle[kTrackMarginTop] * s;
    m_fTrackMarginLeft = m_fStyle[kTrackMarginLeft] * s;
    m_fTrackMarginEnd = m_fStyle[kTrackMarginEnd] * s;
    m_fTrackThickness = m_fStyle[kTrackThickness] * s;
    m_fRangeLabelGap = m_fStyle[kRangeLabelGap] * s;
    m_fArrowButtonLength = m_fStyle[kArrowButtonLength] * s;
    m_fArrowGlyphSize = m_fStyle[kArrowGlyphSize] * s;
    m_fCursorWidth = m_fStyle[kCursorWidth] * s;
    m_fCursorHeight = m_fStyle[kCursorHeight] * s;
    m_fCursorOffset = m_fStyle[kCursorOffset] * s;
    m_fItemLabelGap = m_fStyle[kItemLabelGap] * s;

    const float W = std::floor(m_fDrawWidth);
    const float H = std::floor(m_fDrawHeight);
    m_rcBackground = RectF(0.0f, 0.0f, W, H);
    const float fx = m_fFrameWidth + m_fPaddingX;
    const float fy = m_fFrameWidth + m_fPaddingY;
    // The frame and the padding are taken off on both sides: a width of 400 with a frame of 1 and
    // a padding of 4 leaves 390, starting at 5.
    m_rcContent = RectF(fx, fy, W - 2.0f * fx, H - 2.0f * fy);
    const RectF& c = m_rcContent;
    m_rcToolbar = RectF(c.X + m_fToolbarMarginLeft, c.Y + m_fToolbarMarginTop,
                        c.Width - m_fToolbarMarginLeft - m_fToolbarMarginRight, m_fToolbarHeight);
    // Rounded outwards so that the whole pixels cover the fractional band: edges at 10.4 and 60.2
    // become 10 and 61. The drawing offset is added here because m_rcToolbar does not contain it.
    m_rcToolbarPixels = RECT{static_cast<LONG>(std::floor(m_rcToolbar.X + m_fOffsetX)),
                             static_cast<LONG>(std::floor(m_rcToolbar.Y + m_fOffsetY)),
                             static_cast<LONG>(std::ceil(m_rcToolbar.GetRight() + m_fOffsetX)),
                             static_cast<LONG>(std::ceil(m_rcToolbar.GetBottom() + m_fOffsetY))};
    // The end margin is taken from the right of a horizontal track and from the bottom of a
    // vertical one; the thickness is the size across it.
    if (IsHorizontal())
        m_rcTrack = RectF(c.X + m_fTrackMarginLeft, c.Y + m_fTrackMarginTop,
                          c.Width - m_fTrackMarginLeft - m_fTrackMarginEnd, m_fTrackThickness);
    else
        m_rcTrack = RectF(c.X + m_fTrackMarginLeft, c.Y + m_fTrackMarginTop, m_fTrackThickness,
                          c.Height - m_fTrackMarginTop - m_fTrackMarginEnd);
    // Only the size is set here. The place along the axis comes from UpdateSelectedPlacement, or
    // from MoveCursorTo.
    m_rcCursor.Width = m_fCursorWidth;
    m_rcCursor.Height = m_fCursorHeight;

    const float len = m_fArrowButtonLength;
    const float f = m_fTrackFrameWidth;
    const RectF& t = m_rcTrack;
    // When two buttons are together longer than the track, both are dropped and the axis takes the
    // whole track. Exactly filling it still counts as fitting.
    m_bHasArrows = !(2.0f * len > (IsHorizontal() ? t.Width : t.Height));
    if (!m_bHasArrows) {
        m_rcBackButton = m_rcForwardButton = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        m_rcAxis = t;
    } else if (IsHorizontal()) {
        m_rcBackButton = RectF(t.X + f, t.Y + f, len, t.Height - 2.0f * f);
        m_rcForwardButton = RectF(t.GetRight() - len - f, t.Y + f, len, t.Height - 2.0f * f);
        // The axis is what remains between the buttons. For a track at 10, 300 wide, with a frame
        // of 1 and buttons of 20, the back button starts at 11, the axis runs from 31 to 289, and
        // the forward button starts at 289.
        m_rcAxis = RectF(m_rcBackButton.X + len, t.Y, t.Width - 2.0f * (len + f), t.Height);
    } else {
        m_rcBackButton = RectF(t.X + f, t.Y + f, t.Width - 2.0f * f, len);
        m_rcForwardButton = RectF(t.X + f, t.GetBottom() - len - f, t.Width - 2.0f * f, len);
        m_rcAxis = RectF(t.X, m_rcBackButton.Y + len, t.Width, t.Height - 2.0f * (len + f));
    }

    // Each glyph is a triangle centred in its button and limited by the button's shorter side, so
    // it never sticks out. The first points left or up, the second right or down. Without buttons
    // the empty rectangles shrink both triangles to a single point.
    const RectF* buttons[2] = {&m_rcBackButton, &m_rcForwardButton};
    PointF* glyphs[2] = {m_backGlyph, m_forwardGlyph};
    for (int k = 0; k < 2; ++k) {
        const RectF& b = *buttons[k];
        const float half = std::min({b.Width, b.Height, m_fArrowGlyphSize}) / 2.0f;
        const float cx = b.X + b.Width / 2.0f;
        const float cy = b.Y + b.Height / 2.0f;
        PointF* p = glyphs[k];
        if (IsHorizontal()) {
            if (k == 0) {
                p[0] = PointF(cx - half, cy), p[1] = PointF(cx + half, cy - half), p[2] = PointF(cx + half, cy + half);
            } else {
                p[0] = PointF(cx - half, cy - half), p[1] = PointF(cx + half, cy), p[2] = PointF(cx - half, cy + half);
            }
        } else if (k == 0) {
            p[0] = PointF(cx, cy - half), p[1] = PointF(cx + half, cy + half), p[2] = PointF(cx - half, cy + half);
        } else {
            p[0] = PointF(cx + half, cy - half), p[1] = PointF(cx, cy + half), p[2] = PointF(cx - half, cy - half);
        }
    }
    BuildMarkerBitmaps();
    UpdateItemPositions();
}

void CTimeSliderLayoutParams::BuildMarkerBitmaps()
{
    if (m_nMarkerShape != 1 && m_nMarkerShape != 2)
        return;
    // Rounded up so that a marker of fractional size still fits its bitmap. UpdateItemPositions
    // rounds the same way, which keeps the marker rectangles and the bitmaps equal in size.
    const INT w = static_cast<INT>(std::ceil(m_fMarkerWidth));
    const INT h = static_cast<INT>(std::ceil(m_fMarkerHeight));
    if (w <= 0 || h <= 0)
        return;
    const CColorGradient* looks[3][2] = {
        {&m_marker, &m_markerFrame}, {&m_markerHover, &m_markerHoverFrame}, {&m_markerSelected, &m_markerSelectedFrame}};
    std::unique_ptr<Bitmap>* targets[3] = {&m_pMarkerNormal, &m_pMarkerHover, &m_pMarkerSelected};
    const RectF at(0.0f, 0.0f, m_fMarkerWidth, m_fMarkerHeight);
    for (int k = 0; k < 3; ++k) {
        auto pBitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
        {
            // The inner block ends the Graphics before its bitmap is handed to the member, so
            // nothing is still drawing on it by then.
            Graphics g(pBitmap.get());
            SetHighQualityRendering(&g);
            if (m_nMarkerShape == 1)
                DrawFramedEllipse(&g, at, false, m_fMarkerFrameWidth, *looks[k][0], *looks[k][1]);
            else
                DrawFramedBackground(&g, at, false, m_fMarkerFrameWidth, m_fMarkerCornerRadius, *looks[k][0],
                                     *looks[k][1]);
        }
        *targets[k] = std::move(pBitmap);
    }
}

// --- The window --------------------------------------------------------------------------------

void CTimeSliderLayoutParams::ApplyZoomLevel()
{
    const LONGLONG start = Start();
    const LONGLONG end = End();
    // The new window is centred on the middle of the old one, unless the selected item is in view,
    // in which case zooming closes in on it. m_bSelectedVisible still describes the positions last
    // calculated, so a selection that was out of view does not pull the window back.
    LONGLONG c = WindowStart + WindowSpan / 2;
    const int nSelected = m_pSelectedIndex != nullptr ? *m_pSelectedIndex : -1;
    if (m_bSelectedVisible && m_pItems != nullptr && m_pItems->GetAt(nSelected) != nullptr)
        c = m_pItems->GetAt(nSelected)->m_time.GetTime();
    LONGLONG span = 0;
    int nDivisor = 1;
    switch (ZoomLevel) {
    case 1: {
        const int Y = CTime(c).GetYear();
        const int nStartYear = CTime(start).GetYear();
        const int nEndYear = CTime(end).GetYear();
        // The window runs over whole calendar years and is moved, not shortened, at the ends of
        // the timeline. With the centre in 2024 it is 2019 to 2029, in 2003 it is 2000 to 2010,
        // and in 2095 it is 2090 to 2100.
        if (nStartYear < Y - 5) {
            if (Y + 5 < nEndYear) {
                WindowStart = NewYear(Y - 5);
                WindowEnd = NewYear(Y + 5);
            } else {
                WindowStart = NewYear(nEndYear - 10);
                WindowEnd = end;
            }
        } else {
            WindowStart = start;
            WindowEnd = NewYear(nStartYear + 10);
        }
        m_strLabelFormat = "%Y";
        nDivisor = 20;
        break;
    }
    case 2:
        span = kYearSpan, nDivisor = 24, m_strLabelFormat = "%b %Y";
        break;
    case 3:
        span = kMonthSpan, nDivisor = 31, m_strLabelFormat = "%b %Y";
        break;
    case 4:
        span = kDaySpan, nDivisor = 24, m_strLabelFormat = "%b %d, %Y";
        break;
    default:
        // Any level outside 1 to 4 ends up here and is set to 0, so the stored level always
        // matches the window. The whole timeline is in view, and the zero divisor gives a step of
        // zero.
        ZoomLevel = 0;
        WindowStart = start;
        WindowEnd = end;
        m_strLabelFormat = "%Y";
        nDivisor = 0;
        break;
    }
    if (span > 0) {
        // A window reaching past an end of the timeline is pushed back inside with its full span.
        // A day centred 20000 seconds after the start would begin 23200 seconds too early, so it
        // becomes the first 86400 seconds instead.
        const LONGLONG from = c - span / 2;
        if (from < start) {
            WindowStart = start;
            WindowEnd = start + span;
        } else if (c + span / 2 > end) {
            WindowStart = end - span;
            WindowEnd = end;
        } else {
            WindowStart = from;
            WindowEnd = from + span;
        }
    }
    // Taken from the final ends because ten calendar years vary in length with their leap days.
    WindowSpan = WindowEnd - WindowStart;
    // A step is about half a year in the ten-year window, 1314000 seconds or some 15 days in the
    // year window, one day in the month window and one hour in the day window.
    StepSeconds = nDivisor > 0 ? WindowSpan / nDivisor : 0;
    FormatRangeLabels();
}

void CTimeSliderLayoutParams::FormatRangeLabels()
{
    // Changes only the texts. Their rectangles are measured in UpdateItemPositions, which has to
    // follow before the new labels are placed correctly.
    m_strLeftLabel = CTime(WindowStart).Format(m_strLabelFormat);
    m_strRightLabel = CTime(WindowEnd).Format(m_strLabelFormat);
}

// Moves the window without changing its span; an index without an item leaves everything as it
// was.
void CTimeSliderLayoutParams::CenterOnItem(int nIndex)
{
    const CTimeSliderItem* pItem = m_pItems != nullptr ? m_pItems->GetAt(nIndex) : nullptr;
    if (pItem == nullptr)
        return;
    const LONGLONG span = WindowSpan;
    WindowStart = pItem->m_time.GetTime() - span / 2;
    WindowEnd = WindowStart + span;
    if (WindowStart < Start()) {
        WindowStart = Start();
        WindowEnd = WindowStart + span;
    }
    // Correcting the end cannot push the start off the timeline, because the span is at most the
    // whole timeline. At zoom level 0 the window therefore always comes back to the full range.
    if (WindowEnd > End()) {
        WindowEnd = End();
        WindowStart = WindowEnd - span;
    }
    FormatRangeLabels();
    UpdateItemPositions();
}

// --- Items -------------------------------------------------------------------------------------

SizeF CTimeSliderLayoutParams::Measure(const CString& text, const Font* pFont) const
{
    if (pFont == nullptr || text.IsEmpty())
        return SizeF(0.0f, 0.0f);
    Graphics g(m_pScratch.get());
    return MeasureText(&g, text, *pFont);
}

// The distance from the start of the axis, not a coordinate; callers add the axis origin. In a day
// window on an axis of 240, an item 21600 seconds after the window start lies at 60. Doubles are
// used because a float cannot hold every second of a long window.
float CTimeSliderLayoutParams::PositionOf(const CTime& time) const
{
    if (WindowSpan <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(time.GetTime() - WindowStart) * AxisLength() /
                              static_cast<double>(WindowSpan));
}

// Relies on the items being sorted by time, and counts both window ends as inside. For times 10,
// 20, 30 and 40 and a window of 20 to 30, first is 1, last is 2 and the count is 2.
void CTimeSliderLayoutParams::UpdateVisibleItems()
{
    m_nFirstVisible = m_nLastVisible = -1;
    m_nVisibleCount = 0;
    const int n = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    int first = 0;
    while (first < n && m_pItems->GetAt(first)->m_time.GetTime() < WindowStart)
        ++first;
    // Starting one below first makes an empty window show itself as last being less than first,
    // which leaves the indexes at -1.
    int last = first - 1;
    while (last + 1 < n && m_pItems->GetAt(last + 1)->m_time.GetTime() <= WindowEnd)
        ++last;
    if (first < n && last >= first) {
        m_nFirstVisible = first;
        m_nLastVisible = last;
        m_nVisibleCount = last - first + 1;
    }
    const int nSelected = m_pSelectedIndex != nullptr ? *m_pSelectedIndex : -1;
    m_bSelectedVisible = nSelected >= 0 && IsVisibleIndex(nSelected);
}

RectF CTimeSliderLayoutParams::ItemLabelRect(const CString& text, float fPos) const
{
    const SizeF size = Measure(text, m_pLabelFont.get());
    RectF rc(0.0f, 0.0f, size.Width, size.Height);
    if (IsHorizontal()) {
        // Centred on the item, except near the start, where the label is aligned with the content
        // edge. With a margin of 10 and a width of 80, position 20 gives 30, less than 40, and is
        // aligned; position 50 gives 60 and is centred.
        rc.X = fPos + m_fTrackMarginLeft < size.Width / 2.0f ? m_rcContent.X : m_rcAxis.X + fPos - size.Width / 2.0f;
        rc.Y = m_rcAxis.Y - m_fItemLabelGap - size.Height;
    } else {
        rc.X = m_rcAxis.GetRight() + m_fItemLabelGap;
        rc.Y = fPos + m_fTrackMarginTop < size.Height / 2.0f ? m_rcContent.Y : m_rcAxis.Y + fPos - size.Height / 2.0f;
    }
    return rc;
}

void CTimeSliderLayoutParams::UpdateItemPositions()
{
    const float fArrow = m_bHasArrows ? m_fArrowButtonLength : 0.0f;
    const CString* texts[2] = {&m_strLeftLabel, &m_strRightLabel};
    RectF* rects[2] = {&m_rcLeftLabel, &m_rcRightLabel};
    for (int k = 0; k < 2; ++k) {
        const SizeF size = Measure(*texts[k], m_pLabelFont.get());
        RectF& rc = *rects[k];
        rc = RectF(0.0f, 0.0f, size.Width, size.Height);
        // An empty label keeps its zero rectangle at the origin.
        if (texts[k]->IsEmpty())
            continue;
        const float fMargin = k == 0 ? (IsHorizontal() ? m_fTrackMarginLeft : m_fTrackMarginTop) : m_fTrackMarginEnd;
        if (IsHorizontal()) {
            rc.Y = m_rcAxis.GetBottom() + m_fRangeLabelGap;
            // A range label is centred on its end of the axis if the button and the margin leave
            // room for half of it, otherwise it sits flush with the content edge. With a button of
            // 20 and a margin of 5, a label 60 wide needs 30 and is moved to the edge.
            const bool bAtEdge = fArrow + fMargin < size.Width / 2.0f;
            if (k == 0)
                rc.X = bAtEdge ? m_rcContent.X : m_rcAxis.X - size.Width / 2.0f;
            else
                rc.X = bAtEdge ? m_rcContent.GetRight() - size.Width : m_rcAxis.GetRight() - size.Width / 2.0f;
        } else {
            rc.X = m_rcAxis.GetRight() + m_fRangeLabelGap;
            const bool bAtEdge = fArrow + fMargin < size.Height / 2.0f;
            if (k == 0)
                rc.Y = bAtEdge ? m_rcContent.Y : m_rcAxis.Y - size.Height / 2.0f;
            else
                rc.Y = bAtEdge ? m_rcContent.GetBottom() - size.Height : m_rcAxis.GetBottom() - size.Height / 2.0f;
        }
    }

    // Has to come before the loop, which runs over the range found here. The three lists are
    // filled in step: entry k belongs to item m_nFirstVisible + k, and the hit tests depend on
    // that.
    UpdateVisibleItems();
    m_markers.clear();
    m_hits.clear();
    m_labels.clear();
    const float mw = std::ceil(m_fMarkerWidth);
    const float mh = std::ceil(m_fMarkerHeight);
    // The count must be tested too: with nothing visible both indexes are -1, so the range test
    // alone would let the loop run once with a null item.
    for (int i = m_nFirstVisible; m_nVisibleCount > 0 && i <= m_nLastVisible; ++i) {
        const CTimeSliderItem* pItem = m_pItems->GetAt(i);
        const float pos = PositionOf(pItem->m_time);
        float cx = 0.0f, cy = 0.0f;
        if (IsHorizontal()) {
            cx = m_rcAxis.X + pos;
            cy = m_rcAxis.Y + m_rcAxis.Height / 2.0f;
        } else {
            cx = m_rcAxis.X + m_rcAxis.Width / 2.0f;
            cy = m_rcAxis.Y + pos;
        }
        const RectF marker(cx - mw / 2.0f, cy - mh / 2.0f, mw, mh);
        m_markers.push_back(marker);
        RectF hit = marker;
        // A marker thinner than the axis can be hit across the full thickness of the axis. Along
        // the axis the hit area keeps the marker's own extent, so neighbours stay apart as far as
        // they are drawn apart.
        if (IsHorizontal() && mh < m_rcAxis.Height) {
            hit.Y = m_rcAxis.Y;
            hit.Height = m_rcAxis.Height;
        } else if (!IsHorizontal() && mw < m_rcAxis.Width) {
            hit.X = m_rcAxis.X;
            hit.Width = m_rcAxis.Width;
        }
        m_hits.push_back(RECT{static_cast<LONG>(std::floor(hit.X + m_fOffsetX)),
                              static_cast<LONG>(std::floor(hit.Y + m_fOffsetY)),
                              static_cast<LONG>(std::ceil(hit.GetRight() + m_fOffsetX)),
                              static_cast<LONG>(std::ceil(hit.GetBottom() + m_fOffsetY))});
        m_labels.push_back(ItemLabelRect(pItem->m_strText, pos));
    }
    if (m_bSelectedVisible)
        UpdateSelectedPlacement();
}

// Places the cursor picture and the larger label for the selected item, measured in its own font.
// Leaves both untouched when the selection is missing or outside the window.
void CTimeSliderLayoutParams::UpdateSelectedPlacement()
{
    const int nSelected = m_pSelectedIndex != nullptr ? *m_pSelectedIndex : -1;
    const CTimeSliderItem* pItem = m_pItems != nullptr ? m_pItems->GetAt(nSelected) : nullptr;
    if (pItem == nullptr || !IsVisibleIndex(nSelected))
        return;
    const float pos = PositionOf(pItem->m_time);
    const SizeF size = Measure(pItem->m_strText, m_pSelectedFont.get());
    const RectF& c = m_rcContent;
    RectF& label = m_rcSelectedLabel;
    label.Width = size.Width;
    label.Height = size.Height;
    if (IsHorizontal()) {
        m_rcCursor.X = m_rcAxis.X + pos - m_fCursorWidth / 2.0f;
        m_rcCursor.Y = m_rcAxis.Y + m_rcAxis.Height / 2.0f + m_fCursorOffset;
        label.Y = m_rcAxis.Y - m_fItemLabelGap - size.Height;
        const float half = size.Width / 2.0f;
        // This case comes first so that the later ones can assume the label fits: aligned to the
        // right edge, it then still starts inside the content. On an axis 258 wide with an end
        // margin of 5, a label 60 wide at position 250 has 13 left where it needs 30, so it is
        // aligned right; at position 100 it is centred.
        if (size.Width > c.Width)
            label.X = c.X;
        else if ((m_rcAxis.Width - pos) + m_fTrackMarginEnd < half)
            label.X = c.GetRight() - size.Width;
        else if (half <= pos + m_fTrackMarginLeft)
            label.X = m_rcAxis.X + pos - half;
        else
            label.X = c.X;
    } else {
        m_rcCursor.X = m_rcAxis.X + m_rcAxis.Width / 2.0f + m_fCursorOffset;
        m_rcCursor.Y = m_rcAxis.Y + pos - m_fCursorHeight / 2.0f;
        label.X = m_rcAxis.GetRight() + m_fItemLabelGap;
        const float half = size.Height / 2.0f;
        if (size.Height > c.Height)
            label.Y = c.Y;
        else if ((m_rcAxis.Height - pos) + m_fTrackMarginEnd < half)
            label.Y = c.GetBottom() - size.Height;
        else if (half <= pos + m_fTrackMarginTop)
            label.Y = m_rcAxis.Y + pos - half;
        else
            label.Y = c.Y;
    }
}

// --- Hit tests ----------------------------------------------------------------------------------

int CTimeSliderLayoutParams::ItemAtPoint(POINT point) const
{
    // Right and bottom edges are outside, so rectangles that merely touch do not share a point.
    // Where markers overlap, the earlier item wins.
    for (size_t k = 0; m_nVisibleCount > 0 && k < m_hits.size(); ++k) {
        const RECT& r = m_hits[k];
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return m_nFirstVisible + static_cast<int>(k);
    }
    return -1;
}

// Looks only at the coordinate along the axis, so the point may be anywhere beside it. With hit
// areas at 100 to 110 and 200 to 210, a point at 50 gives the first item, 300 the last, and 150,
// in the gap, gives -1.
int CTimeSliderLayoutParams::ItemAtAxisPosition(POINT point) const
{
    if (m_nVisibleCount <= 0 || m_hits.empty())
        return -1;
    const LONG v = IsHorizontal() ? point.x : point.y;
    for (size_t k = 0; k < m_hits.size(); ++k) {
        const RECT& r = m_hits[k];
        const LONG lo = IsHorizontal() ? r.left : r.top;
        const LONG hi = IsHorizontal() ? r.right : r.bottom;
        if (v >= lo && v <= hi)
            return m_nFirstVisible + static_cast<int>(k);
    }
    if (v < (IsHorizontal() ? m_hits.front().left : m_hits.front().top))
        return m_nFirstVisible;
    if (v > (IsHorizontal() ? m_hits.back().right : m_hits.back().bottom))
        return m_nLastVisible;
    return -1;
}

LONGLONG CTimeSliderLayoutParams::PixelsToSeconds(int dx, int dy) const
{
    // An axis without length stands for no time: nothing to pan by.
    const float fLength = AxisLength();
    if (!(fLength > 0.0f))
        return 0;
    // Only the movement along the axis counts, and its sign is kept: 10 pixels on an axis of 240
    // in a day window are 3600 seconds. Rounding goes upwards, so 2.5 becomes 3 and -2.5 becomes
    // -2.
    const double offset = IsHorizontal() ? dx : dy;
    return static_cast<LONGLONG>(std::ceil(offset / fLength * static_cast<double>(WindowSpan)));
}

void CTimeSliderLayoutParams::MoveCursorTo(float x, float y)
{
    if (IsHorizontal()) {
        // The position is the picture's top left corner, accepted only while its centre is over
        // the axis. For an axis from 31 to 289 and a picture 20 wide, x may run from 21 to 279. A
        // move outside is ignored, not clamped, so the picture stays at its last accepted place.
        // The coordinate across the axis is taken as given.
        if (x >= m_rcAxis.X - m_fCursorWidth / 2.0f && x <= m_rcAxis.X + m_rcAxis.Width - m_fCursorWidth / 2.0f) {
            m_rcCursor.X = x;
            m_rcCursor.Y = y;
        }
    } else if (y >= m_rcAxis.Y - m_fCursorHeight / 2.0f && y <= m_rcAxis.Y + m_rcAxis.Height - m_fCursorHeight / 2.0f) {
        m_rcCursor.X = x;
        m_rcCursor.Y = y;
    }
}
