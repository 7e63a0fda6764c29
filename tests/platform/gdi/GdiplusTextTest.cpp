/*
 * Exercises GDI+ style text on Cairo from font lookup to pixels: families and sizes, measuring,
 * drawing, character ranges and UTF-8 conversion, then the layouts and shapes kept between calls.
 * The earlier tests hold results against geometry, taking boxes from Measure and the extent of the
 * ink from Canvas. The later ones send the same text down two paths, such as a fresh layout and a
 * kept one, and demand equal boxes, counts and pixels. These depend on state behind the detail
 * functions that outlives a test: the kept texts, the counters and the switches that force a path.
 * They therefore empty the kept texts before a path that must start from nothing, and read
 * counters as differences.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiFonts.h"
#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusFont.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusRegion.h"
#include "platform/gdi/GdiplusStringFormat.h"
#include "tests/platform/gdi/CairoCanvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

// The box starts inside out, left and top at 2^30 and right and bottom at -1, so the first pixel
// found sets all four sides through min and max. A lone pixel at (3, 4) gives left 3, right 4 and
// a width of 1. Width and Height mean nothing while Empty holds.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;   // right, bottom exclusive
    // A pixel in column x sets right to at least x + 1, which is 1 or more, so a negative right
    // means that no pixel was found.
    bool Empty() const { return right < 0; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// A transparent ARGB canvas; text is drawn in black and found by its alpha.
class Canvas {
public:
    Canvas(int w, int h) : canvas_(w, h) {}
    cairo_t* cr() { return canvas_.cr; }

    // The status goes back to the caller unchecked, so a test can also expect a failure. Nothing
    // is cleared first: a second Draw on the same canvas adds its ink to the first.
    Status Draw(const std::string& text, const Font& font, const RectF& rect, const StringFormat* format)
    {
        SolidBrush black(Color(255, 0, 0, 0));
        return detail::DrawString(canvas_.cr, target, text, font, rect, format, black);
    }

    // Scans the whole surface, so the result covers everything drawn so far. Callers check Empty
    // before they use the sides.
    Ink FindInk()
    {
        Ink ink;
        const int w = cairo_image_surface_get_width(canvas_.surface);
        const int h = cairo_image_surface_get_height(canvas_.surface);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Alpha sits in the top byte. A value of 64 or less out of 255 is passed over, so
                // the faint fringe of antialiased glyphs does not widen the box; the sides found
                // can lie a pixel inside the true outline.
                if ((canvas_.Raw(x, y) >> 24) > 64) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x + 1);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
            }
        }
        return ink;
    }

    // Left at its defaults, as is the target in Measure, so drawn and measured text agree on
    // resolution and page scale.
    detail::TextTarget target;

private:
    CairoCanvas canvas_;
};

// Measures without a drawing context, at the default target. It is for calls that must succeed: a
// failure is recorded against the running test and the bounds are returned regardless. Either
// count may be left out.
RectF Measure(const std::string& text, const Font& font, const RectF& layout, const StringFormat* format,
              INT* fitted = nullptr, INT* lines = nullptr)
{
    detail::TextTarget target;
    RectF bounds;
    // The fatal ASSERT macros return from the function without a value, which a function returning
    // RectF does not allow, hence EXPECT.
    EXPECT_EQ(Ok, detail::MeasureString(nullptr, target, text, font, layout, format, &bounds, fitted, lines));
    return bounds;
}

// Zero width and height set no limit: the text neither wraps nor is cut, and it aligns to the
// point (0, 0).
const RectF kNoLimit(0, 0, 0, 0);

}  // namespace

TEST(GdiplusFontFamily, KnownNamesAreAvailableWithTheFaceMetrics)
{
    for (const char* name : {"Arial", "Tahoma", "Times New Roman", "Liberation Sans"}) {
        FontFamily family(name);
        EXPECT_TRUE(family.IsAvailable()) << name;
        EXPECT_EQ(Ok, family.GetLastStatus()) << name;
    }
    FontFamily arial(u"Arial");
    // Metrics come in design units, here 2048 to the em, and not in pixels. A cell of about 2300
    // units is then 2300 / 2048 = 1.12 em.
    EXPECT_EQ(2048, arial.GetEmHeight(FontStyleRegular));
    const int cell = arial.GetCellAscent(FontStyleRegular) + arial.GetCellDescent(FontStyleRegular);
    EXPECT_NEAR(2300, cell, 30);
    // Line spacing is the cell plus whatever gap the face asks for between lines, so it may equal
    // the cell but not fall below it.
    EXPECT_GE(arial.GetLineSpacing(FontStyleRegular), cell);
    EXPECT_LT(arial.GetLineSpacing(FontStyleRegular), 2500);
    EXPECT_EQ(2048, arial.GetEmHeight(FontStyleBold));

    // GetFamilyName takes no length, so the buffer has to hold LF_FACESIZE characters, the
    // terminating null among them.
    WCHAR wide[LF_FACESIZE];
    ASSERT_EQ(Ok, arial.GetFamilyName(wide));
    EXPECT_EQ(std::u16string(u"Arial"), std::u16string(wide));

    for (const FontFamily* generic : {FontFamily::GenericSansSerif(), FontFamily::GenericSerif(), FontFamily::GenericMonospace()})
        EXPECT_TRUE(generic->IsAvailable());
}

TEST(GdiplusFontFamily, UnknownNameIsNotFound)
{
    FontFamily family("No Such Face");
    EXPECT_FALSE(family.IsAvailable());
    EXPECT_EQ(FontFamilyNotFound, family.GetLastStatus());
    EXPECT_EQ(Ok, family.GetLastStatus());   // reading the status resets it
    // A family without a face has an em height of 0, so code that divides by the em height has to
    // check IsAvailable first.
    EXPECT_EQ(0, family.GetEmHeight(FontStyleRegular));

    // A font from that family fails and draws nothing; a font from the
    // name falls back on sans-serif as the GDI+ wrapper does.
    Font fromFamily(&family, 12);
    // The family's failure passes into the font. Nothing is thrown on construction; the font has
    // to be asked.
    EXPECT_FALSE(fromFamily.IsAvailable());
    EXPECT_EQ(FontFamilyNotFound, fromFamily.GetLastStatus());
    Canvas canvas(50, 20);
    // Drawing turns the failed font down with a status of its own, InvalidParameter, and not with
    // the FontFamilyNotFound the font reported.
    EXPECT_EQ(InvalidParameter, canvas.Draw("x", fromFamily, RectF(0, 0, 50, 20), nullptr));

    Font fromName("No Such Face", 12);
    EXPECT_TRUE(fromName.IsAvailable());
    // The replaced family reports the name of the face it fell back on, so the name asked for
    // cannot be read back from the font.
    EXPECT_EQ(FontFamily::GenericSansSerif()->Name(), fromName.Family().Name());
}

// A font can be built from any arguments; bad ones show up in IsAvailable and GetLastStatus.
// Refused here are a size of zero, a negative size, UnitDisplay and a null family.
TEST(GdiplusFont, BadArgumentsLeaveAFailedFont)
{
    EXPECT_FALSE(Font("Arial", 0).IsAvailable());
    EXPECT_FALSE(Font("Arial", -3).IsAvailable());
    Font display("Arial", 12, FontStyleRegular, UnitDisplay);
    EXPECT_FALSE(display.IsAvailable());
    EXPECT_EQ(InvalidParameter, display.GetLastStatus());
    // The cast picks the constructor that takes a family, since a bare nullptr could stand for a
    // name as well.
    EXPECT_FALSE(Font(static_cast<const FontFamily*>(nullptr), 12).IsAvailable());
}

TEST(GdiplusFont, SizeInPixelsFollowsTheUnit)
{
    // pixels is the expected em size on the device for a size in the given unit at the given
    // resolution and page scale.
    struct Case {
        Unit unit;
        REAL size;
        REAL dpi;
        REAL pageScale;
        REAL pixels;
    };
    // Points give 12 * 96 / 72 = 16 and 12 * 300 / 72 = 50, with the page scale of 3 left out.
    // Pixels stay 13 in spite of a scale of 4. World units do take the scale: 10 * 2.5 = 25. Half
    // an inch is 48, 300 document units are one inch and so 120 at 120 dpi, and 25.4 mm are one
    // inch and so 96.
    const Case cases[] = {
        {UnitPoint, 12, 96, 1, 16},      {UnitPoint, 12, 300, 3, 50},  {UnitPixel, 13, 96, 4, 13},
        {UnitWorld, 10, 96, 2.5f, 25},   {UnitInch, 0.5f, 96, 1, 48},  {UnitDocument, 300, 120, 1, 120},
        {UnitMillimeter, 25.4f, 96, 1, 96},
    };
    for (const Case& c : cases) {
        Font font("Arial", c.size, FontStyleRegular, c.unit);
        detail::TextTarget target;
        target.dpiX = target.dpiY = c.dpi;
        target.pageScaleX = target.pageScaleY = c.pageScale;
        EXPECT_NEAR(c.pixels, detail::FontSizeInPixels(font, target), 1e-3) << c.unit;
    }
    Font arial("Arial", 20, FontStyleRegular, UnitPixel);
    FontFamily family("Arial");
    // Height in pixels is the size times line spacing over em height. With a spacing of 2300 units
    // it would be 20 * 2300 / 2048 = 22.46. The 0 passed as style is the regular one.
    EXPECT_NEAR(20.0 * family.GetLineSpacing(0) / family.GetEmHeight(0), arial.GetHeight(96.0f), 1e-3);
}

TEST(GdiplusFont, FromLogFontOnADeviceContextHasTheGdiSize)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    LOGFONTA lf{};
    // A negative lfHeight gives the em height itself, so -16 has to come out as a size of exactly
    // 16.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    std::strcpy(lf.lfFaceName, "Arial");
    Font em(dc.GetSafeHdc(), &lf);
    ASSERT_TRUE(em.IsAvailable());
    EXPECT_FLOAT_EQ(16, em.GetSize());
    // The size is held in world units, so a page scale applies to it when the text is drawn.
    EXPECT_EQ(UnitWorld, em.GetUnit());
    EXPECT_EQ(FontStyleBold | FontStyleItalic, em.GetStyle());
    EXPECT_EQ("Arial", em.Family().Name());

    // A positive height is the cell: the em is what GDI makes of it.
    lf.lfHeight = 20;
    lf.lfUnderline = 1;
    std::strcpy(lf.lfFaceName, "No Such Face");
    CFont gdiFont;
    ASSERT_TRUE(gdiFont.CreateFontIndirect(&lf));
    // Selecting the font gives the constructor that takes nothing but a device context something
    // to pick up. The font selected before is kept, to be put back below.
    CFont* old = dc.SelectObject(&gdiFont);
    // The em that GDI chose for the selected font is the yardstick for the three fonts built next.
    std::shared_ptr<const gdi::TextFont> selected = gdi::SelectedTextFont(*gdi::LookupDC(dc.GetSafeHdc()));
    ASSERT_NE(nullptr, selected);
    // Three ways to the same font: from the LOGFONT, from the font handle, and from what the
    // context has selected. All must agree on size, underline and a usable family.
    for (const Font& font : {Font(dc.GetSafeHdc(), &lf), Font(dc.GetSafeHdc(), static_cast<HFONT>(gdiFont.GetSafeHandle())),
                             Font(dc.GetSafeHdc())}) {
        ASSERT_TRUE(font.IsAvailable());
        EXPECT_NEAR(selected->em, font.GetSize(), 1e-3);
        // The cell of 20 holds ascent and descent together, so the em inside it has to be smaller.
        EXPECT_LT(font.GetSize(), 20);
        EXPECT_TRUE(font.GetStyle() & FontStyleUnderline);
        EXPECT_TRUE(font.Family().IsAvailable());   // GDI's choice for the unknown face
    }
    // gdiFont is declared after dc and so destroyed before it. Putting the old font back first
    // keeps the context from holding a deleted font.
    dc.SelectObject(old);

    // A handle value that belongs to no device context must leave a failed font, even though the
    // LOGFONT itself is usable.
    EXPECT_FALSE(Font(reinterpret_cast<HDC>(0x1234), &lf).IsAvailable());
}

TEST(GdiplusMeasureString, WidthHeightAndPadding)
{
    Font font("Arial", 20, FontStyleRegular, UnitPixel);
    const RectF shortText = Measure("Hello", font, kNoLimit, nullptr);
    const RectF longText = Measure("Hello, world", font, kNoLimit, nullptr);
    EXPECT_GT(longText.Width, shortText.Width + 20);
    // One unwrapped line is exactly as tall as the font's line height; the padding is added to the
    // width alone.
    EXPECT_NEAR(font.GetHeight(96.0f), shortText.Height, 1e-3);

    // The default format pads 1/6 em on each side, the typographic one not.
    const RectF tight = Measure("Hello", font, kNoLimit, StringFormat::GenericTypographic());
    // Two pads of 20 / 6 make 20 / 3 = 6.67 pixels between the default and the typographic width.
    EXPECT_NEAR(20.0 / 3, shortText.Width - tight.Width, 0.01);
    // The lack of padding belongs to the format object and has to survive a copy; the copy would
    // otherwise measure 6.67 pixels wider.
    StringFormat copy(StringFormat::GenericTypographic());
    EXPECT_FLOAT_EQ(tight.Width, Measure("Hello", font, kNoLimit, &copy).Width);

    // An empty string gives a box of no size at the corner of the layout, without padding and
    // without the height of a line.
    const RectF empty = Measure("", font, RectF(5, 6, 100, 100), nullptr);
    EXPECT_TRUE(empty.Equals(RectF(5, 6, 0, 0)));
}

// Trailing spaces are left out of the width unless the flag asks for them. With the flag they
// count even where the text is nothing but spaces.
TEST(GdiplusMeasureString, TrailingSpacesCountOnlyWhenAsked)
{
    Font font("Arial", 20, FontStyleRegular, UnitPixel);
    StringFormat plain;
    StringFormat trailing(StringFormatFlagsMeasureTrailingSpaces);
    const REAL bare = Measure("ab", font, kNoLimit, &plain).Width;
    EXPECT_FLOAT_EQ(bare, Measure("ab   ", font, kNoLimit, &plain).Width);
    // Three spaces have to add more than 10 pixels, so over 3.3 pixels apiece at this size.
    EXPECT_GT(Measure("ab   ", font, kNoLimit, &trailing).Width, bare + 10);
    EXPECT_GT(Measure("   ", font, kNoLimit, &trailing).Width, 10);
}

TEST(GdiplusMeasureString, WrapsAndLimitsLines)
{
    Font font("Arial", 20, FontStyleRegular, UnitPixel);
    const REAL line = font.GetHeight(96.0f);
    const std::string text = "one two three four five six";
    INT fitted = 0, lines = 0;
    // A width of 80 with a height of 0 wraps the text but sets no limit on the number of lines.
    RectF wrapped = Measure(text, font, RectF(0, 0, 80, 0), nullptr, &fitted, &lines);
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(lines * line, wrapped.Height, 1e-3);
    EXPECT_LE(wrapped.Width, 80);
    // Spaces at the ends of wrapped lines count as fitted, so the total is the full 27 characters.
    EXPECT_EQ(static_cast<INT>(text.size()), fitted);

    StringFormat noWrap(StringFormatFlagsNoWrap);
    // With NoWrap the width of 80 no longer breaks the text, so the count drops to one line.
    Measure(text, font, RectF(0, 0, 80, 0), &noWrap, &fitted, &lines);
    EXPECT_EQ(1, lines);

    // Two whole lines fit: LineLimit keeps those, and fewer characters fit.
    StringFormat limited(StringFormatFlagsLineLimit);
    // Room for 2.5 lines: the third would be cut in half, and LineLimit drops it whole. The box is
    // then 2 lines high, not 2.5.
    RectF two = Measure(text, font, RectF(0, 0, 80, line * 2.5f), &limited, &fitted, &lines);
    EXPECT_EQ(2, lines);
    EXPECT_NEAR(2 * line, two.Height, 1e-3);
    EXPECT_LT(fitted, static_cast<INT>(text.size()));
    // More than the three characters of the first word must fit, so fitted counts both lines that
    // were kept.
    EXPECT_GT(fitted, 3);
}

TEST(GdiplusMeasureString, AlignmentPlacesTheBox)
{
    Font font("Arial", 20, FontStyleRegular, UnitPixel);
    const RectF layout(10, 20, 200, 100);
    // The size without a limit, from which the expected corners are worked out below.
    const RectF natural = Measure("Hi", font, kNoLimit, nullptr);
    struct Case {
        StringAlignment h, v;
        REAL x, y;
    };
    // For a text 30 wide in the layout from x = 10 to 210, near gives 10, centre gives 10 + 170 /
    // 2 = 95 and far gives 210 - 30 = 180. The vertical corner follows the same sums from 20 to
    // 120.
    const Case cases[] = {
        {StringAlignmentNear, StringAlignmentNear, 10, 20},
        {StringAlignmentCenter, StringAlignmentCenter, 10 + (200 - natural.Width) / 2, 20 + (100 - natural.Height) / 2},
        {StringAlignmentFar, StringAlignmentFar, 210 - natural.Width, 120 - natural.Height},
    };
    for (const Case& c : cases) {
        StringFormat format;
        format.SetAlignment(c.h);
        format.SetLineAlignment(c.v);
        const RectF box = Measure("Hi", font, layout, &format);
        EXPECT_NEAR(c.x, box.X, 1e-3) << c.h;
        EXPECT_NEAR(c.y, box.Y, 1e-3) << c.v;
        EXPECT_NEAR(natural.Width, box.Width, 1e-3);
        // A point layout: the text aligns to the point.
        const RectF atPoint = Measure("Hi", font, RectF(50, 50, 0, 0), &format);
        // The alignment values 0, 1 and 2 halved give the share of the width that lies left of the
        // point: none, half or all. A width of 30 puts the box at 50, 35 or 20.
        EXPECT_NEAR(50 - natural.Width * (static_cast<int>(c.h) / 2.0), atPoint.X, 1e-3);
    }
}

// Show and Hide both take the ampersand out of the measured text and differ in the underline Show
// draws. None keeps it as an ordinary character.
TEST(GdiplusMeasureString, HotkeyPrefixes)
{
    Font font("Arial", 20, FontStyleRegular, UnitPixel);
    StringFormat show, hide, none;
    show.SetHotkeyPrefix(HotkeyPrefixShow);
    hide.SetHotkeyPrefix(HotkeyPrefixHide);
    const REAL file = Measure("File", font, kNoLimit, &none).Width;
    EXPECT_FLOAT_EQ(file, Measure("&File", font, kNoLimit, &show).Width);
    EXPECT_FLOAT_EQ(file, Measure("&File", font, kNoLimit, &hide).Width);
    EXPECT_GT(Measure("&File", font, kNoLimit, &none).Width, file);
    // A doubled ampersand under Hide stands for one literal ampersand, so it is as wide as the
    // single one that None leaves alone.
    EXPECT_FLOAT_EQ(Measure("a&b", font, kNoLimit, &none).Width, Measure("a&&b", font, kNoLimit, &hide).Width);
    INT fitted = 0;
    Measure("&File", font, kNoLimit, &show, &fitted);
    // Four characters are shown but five were passed. The fitted count includes the dropped
    // ampersand, so callers can use it as an index into their own string.
    EXPECT_EQ(5, fitted);   // the caller's characters
}

TEST(GdiplusDrawString, RightAlignedTextEndsAtTheRightEdge)
{
    Font font("Arial", 16, FontStyleRegular, UnitPixel);
    for (const bool typographic : {true, false}) {
        StringFormat format(typographic ? StringFormat::GenericTypographic() : StringFormat::GenericDefault());
        format.SetAlignment(StringAlignmentFar);
        Canvas canvas(200, 40);
        ASSERT_EQ(Ok, canvas.Draw("Hill", font, RectF(10, 5, 150, 30), &format));
        const Ink ink = canvas.FindInk();
        ASSERT_FALSE(ink.Empty());
        // The layout ends at 10 + 150 = 160. The default format keeps its pad of 16 / 6 = 2.67
        // free there, so the ink should end near 157.33.
        const double edge = typographic ? 160 : 160 - 16.0 / 6;
        // The tolerance of 1.5 pixels leaves room for the space a glyph keeps at its own side and
        // for fringe pixels under the alpha threshold.
        EXPECT_NEAR(edge, ink.right, 1.5) << typographic;
    }
}

TEST(GdiplusDrawString, VerticalTextRunsTopToBottom)
{
    Font font("Arial", 16, FontStyleRegular, UnitPixel);
    StringFormat vertical(StringFormatFlagsDirectionVertical);
    Canvas canvas(60, 200);
    ASSERT_EQ(Ok, canvas.Draw("Vertical", font, RectF(10, 10, 40, 180), &vertical));
    const Ink ink = canvas.FindInk();
    ASSERT_FALSE(ink.Empty());
    // Stacked along Y, eight letters have to make ink more than three times as high as it is wide;
    // text drawn flat would fail by far.
    EXPECT_GT(ink.Height(), 3 * ink.Width());
    EXPECT_GE(ink.top, 10);

    // The measured box turns with it; the first character sits on top.
    RectF box = Measure("Vertical", font, RectF(10, 10, 40, 180), &vertical);
    RectF flat = Measure("Vertical", font, kNoLimit, nullptr);
    // Width and height change places against the flat measurement. The padding goes along, at the
    // top and bottom of the turned text.
    EXPECT_NEAR(flat.Width, box.Height, 1e-3);
    EXPECT_NEAR(flat.Height, box.Width, 1e-3);
    // The layout's right edge is at 10 + 40 = 50, and the line takes its height leftward from
    // there: a line of 18 would start at 32.
    EXPECT_NEAR(50 - flat.Height, box.X, 1e-3);   // first line at the right

    Canvas first(60, 200);
    ASSERT_EQ(Ok, first.Draw("V", font, RectF(10, 10, 40, 180), &vertical));
    // The V alone ends within the top third of the whole word's ink, so the letters run downward
    // and not up from the bottom.
    EXPECT_LT(first.FindInk().bottom, ink.top + ink.Height() / 3);
}

TEST(GdiplusDrawString, EllipsisTrimmingShortensTooLongText)
{
    Font font("Arial", 16, FontStyleRegular, UnitPixel);
    const std::string text = "A text far too long for its box";
    // NoClip on both formats lets ink run past the layout, so short ink can come from trimming
    // alone.
    StringFormat clipped(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    clipped.SetTrimming(StringTrimmingNone);
    StringFormat ellipsis(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    ellipsis.SetTrimming(StringTrimmingEllipsisCharacter);
    const RectF layout(0, 0, 100, 30);
    // Without trimming or wrapping the measured width is that of the whole text and exceeds the
    // layout's 100.
    EXPECT_GT(Measure(text, font, layout, &clipped).Width, 150);
    EXPECT_LE(Measure(text, font, layout, &ellipsis).Width, 100);

    // The canvases are three times as wide as the layout, so ink beyond x = 100 still lands on a
    // pixel and can be found.
    Canvas full(300, 30), trimmed(300, 30);
    ASSERT_EQ(Ok, full.Draw(text, font, layout, &clipped));
    ASSERT_EQ(Ok, trimmed.Draw(text, font, layout, &ellipsis));
    EXPECT_GT(full.FindInk().right, 150);
    EXPECT_LE(trimmed.FindInk().right, 100);
    // The lower bound rules out a result that passes by dropping nearly all of the text.
    EXPECT_GT(trimmed.FindInk().right, 60);

    // Wrapped text ellipsizes its last whole line.
    StringFormat wrapped;
    wrapped.SetTrimming(StringTrimmingEllipsisWord);
    INT lines = 0;
    // The height is exactly two lines, so the boundary itself must still hold two. The ellipsis
    // has to fit inside the 100 as well.
    const RectF box = Measure(text, font, RectF(0, 0, 100, font.GetHeight(96.0f) * 2), &wrapped, nullptr, &lines);
    EXPECT_EQ(2, lines);
    EXPECT_LE(box.Width, 100);
}

TEST(GdiplusDrawString, ClipsToTheLayoutUnlessNoClip)
{
    Font font("Arial", 16, FontStyleRegular, UnitPixel);
    StringFormat clip(StringFormatFlagsNoWrap), noClip(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    // Trimming is off in both formats: shortened text would end before x = 50 by itself and hide
    // whether the clip works.
    clip.SetTrimming(StringTrimmingNone);
    noClip.SetTrimming(StringTrimmingNone);
    Canvas a(300, 30), b(300, 30);
    ASSERT_EQ(Ok, a.Draw("Wide wide wide text", font, RectF(0, 0, 50, 30), &clip));
    ASSERT_EQ(Ok, b.Draw("Wide wide wide text", font, RectF(0, 0, 50, 30), &noClip));
    // Same text, same layout: with the clip the ink stops at the layout's edge, without it the ink
    // runs on past twice that width.
    EXPECT_LE(a.FindInk().right, 50);
    EXPECT_GT(b.FindInk().right, 100);
}

TEST(GdiplusDrawString, TabStops)
{
    Font font("Arial", 16, FontStyleRegular, UnitPixel);
    StringFormat format(StringFormat::GenericTypographic());
    // Stops are distances from the stop before, not positions. With the first offset of 20 they
    // lie at 20 + 100 = 120 and 120 + 50 = 170.
    const REAL stops[] = {100, 50};
    ASSERT_EQ(Ok, format.SetTabStops(20, 2, stops));
    EXPECT_EQ(2, format.GetTabStopCount());
    Canvas canvas(400, 30);
    ASSERT_EQ(Ok, canvas.Draw("\tI", font, RectF(0, 0, 400, 30), &format));
    EXPECT_NEAR(121, canvas.FindInk().left, 2);
    const RectF twoTabs = Measure("a\t\tb", font, kNoLimit, &format);
    // The first tab carries to 120 and the second to 170, whatever the width of the a. The
    // typographic format adds no padding, so b's own width is the rest.
    EXPECT_NEAR(170 + Measure("b", font, kNoLimit, &format).Width, twoTabs.Width, 0.5);
}

TEST(GdiplusMeasureCharacterRanges, BoxesFollowTheText)
{
    Font font("Arial", 20, FontStyleRegular, UnitPixel);
    detail::TextTarget target;
    // A range is a first index and a length: (0, 2) covers "ab" and (3, 2) covers "cd", with the
    // space at index 2 in neither.
    const CharacterRange ranges[] = {CharacterRange(0, 2), CharacterRange(3, 2)};
    for (const bool vertical : {false, true}) {
        StringFormat format(vertical ? StringFormatFlagsDirectionVertical : 0);
        ASSERT_EQ(Ok, format.SetMeasurableCharacterRanges(2, ranges));
        Region regions[2];
        ASSERT_EQ(Ok, detail::MeasureCharacterRanges(nullptr, target, "ab cd", font, RectF(0, 0, 300, 300), &format, 2,
                                                      regions));
        RectF first, second;
        regions[0].GetBounds(&first, nullptr);
        regions[1].GetBounds(&second, nullptr);
        if (!vertical) {
            EXPECT_GT(first.Width, 5);
            // Half a pixel of overlap is let through, as a region's bounds may be rounded outward.
            EXPECT_LE(first.GetRight(), second.X + 0.5f);
            EXPECT_NEAR(first.Y, second.Y, 0.5);
            EXPECT_NEAR(font.GetHeight(96.0f), first.Height, 1);
        } else {
            EXPECT_GT(first.Height, 5);
            EXPECT_LE(first.GetBottom(), second.Y + 0.5f);
            EXPECT_NEAR(first.X, second.X, 0.5);
        }
    }
    StringFormat format;
    // Characters 3 to 13 of a text of five: the range begins inside the text and runs past its
    // end. The error is expected from measuring, where the text is known.
    const CharacterRange outside(3, 10);
    format.SetMeasurableCharacterRanges(1, &outside);
    Region region;
    EXPECT_EQ(InvalidParameter,
              detail::MeasureCharacterRanges(nullptr, target, "ab cd", font, RectF(0, 0, 300, 300), &format, 1, &region));
    // The count of regions has to match the ranges set in the format; zero regions for one range
    // is refused.
    EXPECT_EQ(InvalidParameter,
              detail::MeasureCharacterRanges(nullptr, target, "ab cd", font, RectF(0, 0, 300, 300), &format, 0, &region));
}

TEST(GdiplusStringFormat, GenericFormatsAndCopies)
{
    const StringFormat* typographic = StringFormat::GenericTypographic();
    EXPECT_EQ(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip,
              typographic->GetFormatFlags());
    EXPECT_EQ(StringTrimmingNone, typographic->GetTrimming());
    EXPECT_EQ(StringTrimmingCharacter, StringFormat::GenericDefault()->GetTrimming());
    std::unique_ptr<StringFormat> clone(typographic->Clone());
    // Being typographic is a property of its own that Clone has to carry over, and a format built
    // from nothing lacks it.
    EXPECT_TRUE(clone->Typographic());
    EXPECT_FALSE(StringFormat().Typographic());

    StringFormat format;
    // A value outside the enumeration is refused and the earlier alignment stays. The status works
    // as in FontFamily: the first read returns the error and resets it, so the second returns Ok.
    EXPECT_EQ(InvalidParameter, format.SetAlignment(static_cast<StringAlignment>(7)));
    EXPECT_EQ(InvalidParameter, format.GetLastStatus());
    EXPECT_EQ(Ok, format.GetLastStatus());
    EXPECT_EQ(StringAlignmentNear, format.GetAlignment());
}

TEST(GdiplusText, ToUtf8)
{
    // A length of -1 reads up to the null. The two accented characters take two and three bytes.
    EXPECT_EQ("A\xC3\xA9\xE2\x82\xAC", detail::ToUtf8(u"A\u00e9\u20ac", -1));
    // One character of two UTF-16 units has to become a single sequence of four bytes, not two
    // sequences of three.
    EXPECT_EQ("\xF0\x9F\x98\x80", detail::ToUtf8(u"\U0001F600", -1));
    // A length that is given wins over the terminator: two units are converted and the third is
    // left.
    EXPECT_EQ("ab", detail::ToUtf8(u"abc", 2));
    // The first half of a surrogate pair without its second half becomes the replacement
    // character, and the x after it must not be swallowed.
    const WCHAR lone[] = {0xD800, u'x', 0};
    EXPECT_EQ("\xEF\xBF\xBDx", detail::ToUtf8(lone, -1));
    // A null pointer gives an empty string whatever the length says.
    EXPECT_EQ("", detail::ToUtf8(nullptr, 3));
}

// Layouts are kept between calls: a string measured or drawn once must
// never lend its layout to a call that differs in any input.
TEST(GdiplusTextLayouts, KeptLayoutServesOnlyTheSameInputs)
{
    // The counts take part in the comparison because an input may change what fitted or the number
    // of lines and leave the bounds alone.
    struct Result {
        RectF bounds;
        INT fitted = 0;
        INT lines = 0;
        bool operator==(const Result& o) const
        {
            return bounds.Equals(o.bounds) && fitted == o.fitted && lines == o.lines;
        }
    };
    const auto measure = [](const std::string& text, const Font& font, const RectF& layout, const StringFormat* format,
                            const detail::TextTarget& target) {
        Result r;
        EXPECT_EQ(Ok, detail::MeasureString(nullptr, target, text, font, layout, format, &r.bounds, &r.fitted,
                                            &r.lines));
        return r;
    };
    // An ampersand, a tab and several words in one text give the prefix, tab stop and wrapping
    // variants something to change.
    const std::string text = "&one two\tthree four";
    const Font base("Arial", 16, FontStyleRegular, UnitPixel);
    const RectF box(0, 0, 120, 60);
    StringFormat plain;
    const detail::TextTarget target;

    // A base case with one input altered. An empty format function leaves the format at its
    // defaults, the same as plain.
    struct Variant {
        const char* what;
        std::string text;
        Font font;
        RectF box;
        std::function<void(StringFormat&)> format;
        detail::TextTarget target;
    };
    detail::TextTarget dense;
    // Twice the usual 96 dpi. A size in points follows the resolution, 12 * 192 / 72 = 32 pixels,
    // while a size in pixels would not and could not show the difference.
    dense.dpiY = dense.dpiX = 192;
    // A wrong reuse can be seen only where the answers differ. So the height variant sets
    // LineLimit along with a box 25 deep, and the trimming variant takes a box of 60 by 20 along
    // with its ellipsis.
    const Variant variants[] = {
        {"text", "&one two\tthree fourth", Font("Arial", 16, FontStyleRegular, UnitPixel), box, nullptr, target},
        {"size", text, Font("Arial", 19, FontStyleRegular, UnitPixel), box, nullptr, target},
        {"style", text, Font("Arial", 16, FontStyleBold, UnitPixel), box, nullptr, target},
        {"family", text, Font("Times New Roman", 16, FontStyleRegular, UnitPixel), box, nullptr, target},
        {"width", text, Font("Arial", 16, FontStyleRegular, UnitPixel), RectF(0, 0, 60, 60), nullptr, target},
        {"height", text, Font("Arial", 16, FontStyleRegular, UnitPixel), RectF(0, 0, 120, 25),
         [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsLineLimit); }, target},
        {"no wrap", text, Font("Arial", 16, FontStyleRegular, UnitPixel), box,
         [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsNoWrap); }, target},
        {"alignment", text, Font("Arial", 16, FontStyleRegular, UnitPixel), box,
         [](StringFormat& f) { f.SetAlignment(StringAlignmentFar); }, target},
        {"line alignment", text, Font("Arial", 16, FontStyleRegular, UnitPixel), box,
         [](StringFormat& f) { f.SetLineAlignment(StringAlignmentCenter); }, target},
        {"trimming", text, Font("Arial", 16, FontStyleRegular, UnitPixel), RectF(0, 0, 60, 20),
         [](StringFormat& f) { f.SetTrimming(StringTrimmingEllipsisCharacter); }, target},
        {"hotkey prefix", text, Font("Arial", 16, FontStyleRegular, UnitPixel), box,
         [](StringFormat& f) { f.SetHotkeyPrefix(HotkeyPrefixHide); }, target},
        {"tab stops", text, Font("Arial", 16, FontStyleRegular, UnitPixel), box,
         [](StringFormat& f) {
             const REAL stops[] = {70.0f};
             f.SetTabStops(0.0f, 1, stops);
         },
         target},
        {"device resolution", text, Font("Arial", 12, FontStyleRegular, UnitPoint), box, nullptr, dense},
    };
    const Font pointBase("Arial", 12, FontStyleRegular, UnitPoint);
    for (const Variant& v : variants) {
        // The point-sized variant differs from its base only in resolution.
        const Font& first = v.font.GetUnit() == UnitPoint ? pointBase : base;
        const Result before = measure(text, first, box, &plain, target);
        StringFormat format;
        // Calling an empty std::function throws, so variants without a format change are skipped
        // here.
        if (v.format)
            v.format(format);
        const Result changed = measure(v.text, v.font, v.box, &format, v.target);
        // Had the variant and the base the same answer, the case could not tell a kept layout from
        // a new one.
        EXPECT_FALSE(changed == before) << v.what;
        // Measured on its own again, after other strings came between.
        EXPECT_TRUE(changed == measure(v.text, v.font, v.box, &format, v.target)) << v.what;
        // Asking for the base again shows that the variant has not replaced or altered what was
        // kept for it.
        EXPECT_TRUE(before == measure(text, first, box, &plain, target)) << v.what;
    }
}

TEST(GdiplusTextLayouts, KeptLayoutIsDrawnWhereEachCallPlacesIt)
{
    // One layout is wanted at two places, so the position must not be baked into what is kept. The
    // corners differ by 95 - 5 = 90 and 8 - 4 = 4.
    const Font font("Arial", 16, FontStyleRegular, UnitPixel);
    Canvas left(200, 40);
    Canvas right(200, 40);
    ASSERT_EQ(Ok, left.Draw("Place", font, RectF(5, 4, 80, 30), nullptr));
    ASSERT_EQ(Ok, right.Draw("Place", font, RectF(95, 8, 80, 30), nullptr));
    const Ink a = left.FindInk();
    const Ink b = right.FindInk();
    ASSERT_FALSE(a.Empty());
    // The shift is in whole pixels, so antialiasing falls the same way in both pictures and the
    // sides can be compared without a tolerance.
    EXPECT_EQ(a.left + 90, b.left);
    EXPECT_EQ(a.top + 4, b.top);
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_EQ(a.Height(), b.Height());
}

namespace {

// What a layout answers besides its pixels: the measured box, what fitted
// and the boxes of two character ranges.
struct LayoutAnswers {
    RectF bounds;
    INT fitted = 0;
    INT lines = 0;
    RectF ranges[2];
};

// Compares whole rows with any bytes beyond the last pixel. The height and stride come from a
// alone, so b has to be a canvas of the same size and format.
bool SamePixels(const CairoCanvas& a, const CairoCanvas& b)
{
    const int h = cairo_image_surface_get_height(a.surface);
    const int stride = cairo_image_surface_get_stride(a.surface);
    return std::memcmp(cairo_image_surface_get_data(a.surface), cairo_image_surface_get_data(b.surface),
                       static_cast<std::size_t>(h) * static_cast<std::size_t>(stride)) == 0;
}

// Character ranges are counted in UTF-16 units, while the texts here are UTF-8. The input has to
// be valid UTF-8.
int Utf16Units(const std::string& utf8)
{
    int units = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a character and are skipped. A lead byte from 0xF0
        // up starts a character outside the basic plane, which takes two units: an x, such a
        // character and a y make 1 + 2 + 1 = 4 units from 6 bytes.
        if ((b & 0xC0) != 0x80)
            units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Collects every answer for one text: the measured box, the range boxes, then the pixels. The
// format comes by value because ranges are set on it, so the caller's copy stays as it was.
LayoutAnswers AskLayout(const std::string& text, const Font& font, const RectF& box, StringFormat format,
                        CairoCanvas& canvas)
{
    const int units = Utf16Units(text);
    // The first range is the whole text, the second leaves out its first and last unit: "12.5" has
    // 4 units and gives (1, 2). With two units or fewer the second range is empty.
    const CharacterRange ranges[] = {CharacterRange(0, units), CharacterRange(units > 2 ? 1 : 0, units > 2 ? units - 2 : 0)};
    format.SetMeasurableCharacterRanges(2, ranges);
    LayoutAnswers a;
    const detail::TextTarget target;
    EXPECT_EQ(Ok, detail::MeasureString(nullptr, target, text, font, box, &format, &a.bounds, &a.fitted, &a.lines));
    Region regions[2];
    EXPECT_EQ(Ok, detail::MeasureCharacterRanges(nullptr, target, text, font, box, &format, 2, regions));
    for (int i = 0; i < 2; ++i)
        regions[i].GetBounds(&a.ranges[i]);
    cairo_save(canvas.cr);
    // The canvases serve many cases, so the last picture is wiped to transparent. Save and restore
    // confine the CLEAR operator to this paint; the text drawn next would otherwise erase and not
    // paint.
    cairo_set_operator(canvas.cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(canvas.cr);
    cairo_restore(canvas.cr);
    SolidBrush black(Color(255, 0, 0, 0));
    EXPECT_EQ(Ok, detail::DrawString(canvas.cr, target, text, font, box, &format, black));
    // Cairo may hold drawing back, so the surface is flushed before SamePixels reads its bytes
    // directly.
    cairo_surface_flush(canvas.surface);
    return a;
}

// Measures with a box of no size, so without a limit. Some callers ignore the result and call it
// for what it leaves behind: the text shaped for a point.
RectF MeasureAtPoint(const std::string& text, const Font& font, const StringFormat& format)
{
    RectF bounds;
    EXPECT_EQ(Ok, detail::MeasureString(nullptr, detail::TextTarget(), text, font, RectF(0, 0, 0, 0), &format, &bounds,
                                        nullptr, nullptr));
    return bounds;
}

// The texts and formats the layout comparisons go through.
std::vector<std::string> TableTexts()
{
    // Some literals are split after an escape because a hex escape takes every hex digit that
    // follows: the d of "def" would otherwise be read as part of the byte before it.
    return {"Value 123", "12.5", "", "  ", "trail  ", "two words here", "tab\there", "&Hot && key",
            "line\nbreak", "abc\xE4\xB8\xAD\xE6\x96\x87" "def", "x\xF0\x9F\x98\x80y",
            "soft\xC2\xADhyphen", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc",
            // runs that end inside a word
            "www\xCE\x94i", "abc\xCE\x94" "def", "a\xD7\x91" "c"};
}

// A null set stands for the default format and must not be called.
struct Format {
    const char* what;
    std::function<void(StringFormat&)> set;
};

std::vector<Format> TableFormats()
{
    // SetFormatFlags replaces the flags as a whole, which is harmless as the functions receive a
    // newly built format. The typographic entry assigns over the entire format, and the tab entry
    // has a stop of no width behind one of 30.
    return {
        {"default", nullptr},
        {"centred", [](StringFormat& f) { f.SetAlignment(StringAlignmentCenter); f.SetLineAlignment(StringAlignmentCenter); }},
        {"far", [](StringFormat& f) { f.SetAlignment(StringAlignmentFar); f.SetLineAlignment(StringAlignmentFar); }},
        {"no wrap", [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsNoWrap); }},
        {"no wrap, ellipsis", [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsNoWrap); f.SetTrimming(StringTrimmingEllipsisCharacter); }},
        {"word ellipsis", [](StringFormat& f) { f.SetTrimming(StringTrimmingEllipsisWord); }},
        {"path ellipsis", [](StringFormat& f) { f.SetTrimming(StringTrimmingEllipsisPath); }},
        {"line limit", [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsLineLimit); }},
        {"trailing spaces", [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces); }},
        {"vertical", [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsDirectionVertical); }},
        {"right to left", [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsDirectionRightToLeft); }},
        {"no clip", [](StringFormat& f) { f.SetFormatFlags(StringFormatFlagsNoClip); }},
        {"typographic", [](StringFormat& f) { f = StringFormat(StringFormat::GenericTypographic()); }},
        {"tabs", [](StringFormat& f) { const REAL stops[] = {30.0f, 0.0f}; f.SetTabStops(4.0f, 2, stops); }},
        {"hotkey shown", [](StringFormat& f) { f.SetHotkeyPrefix(HotkeyPrefixShow); }},
        {"hotkey hidden", [](StringFormat& f) { f.SetHotkeyPrefix(HotkeyPrefixHide); }},
    };
}

// Reports every difference by EXPECT and not just the first, with the case's name on each, since
// one test goes through thousands of cases.
void ExpectSameAnswers(const LayoutAnswers& a, const CairoCanvas& aCanvas, const LayoutAnswers& b,
                       const CairoCanvas& bCanvas, const std::string& what)
{
    EXPECT_TRUE(a.bounds.Equals(b.bounds)) << what;
    EXPECT_EQ(a.fitted, b.fitted) << what;
    EXPECT_EQ(a.lines, b.lines) << what;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(a.ranges[i].Equals(b.ranges[i])) << what << " range " << i;
    EXPECT_TRUE(SamePixels(aCanvas, bCanvas)) << what;
}

// One case of the layout tables: a text in a format, in a box around its
// size at a point: just as long, a little longer or shorter, of no extent
// or far longer, and as deep, less deep, of no or of great depth.
struct TableCase {
    // Font, format and text are references to the loop's own objects. They hold while check runs
    // and must not be kept beyond it.
    const Font& font;
    const StringFormat& format;
    const std::string& text;
    RectF box;
    bool textLength;   // the box is exactly as long as the text
    std::string what;
};

// Calls check for every font, format and text with 5 lengths and 4 depths, 20 boxes a text. Two
// fonts, the 16 formats and 16 texts make 2 * 16 * 16 * 20 = 10240 calls.
void ForEachTableCase(std::span<const Font> fonts, const std::vector<std::string>& texts, PointF origin,
                      const std::function<void(const TableCase&)>& check)
{
    for (const Font& font : fonts) {
        for (const Format& f : TableFormats()) {
            StringFormat format;
            if (f.set)
                f.set(format);
            // Vertical text runs along Y, so its length is the box's height. Working with along
            // and across lets one list of sizes serve both directions.
            const bool vertical = (format.GetFormatFlags() & StringFormatFlagsDirectionVertical) != 0;
            for (const std::string& text : texts) {
                // This measurement leaves the text among the kept ones, so a check that needs a
                // clean start has to call ForgetTextLayouts itself.
                const RectF point = MeasureAtPoint(text, font, format);
                const REAL along = vertical ? point.Height : point.Width;
                const REAL across = vertical ? point.Width : point.Height;
                // For a text 40 long the lengths are 40, 40.001, 39.99, 0 for no limit, and 170.
                // An empty text that measures 0 also yields -0.01 here and -0.5 below, so negative
                // sizes go through as well.
                const REAL lengths[] = {along, along + 0.001f, along - 0.01f, 0, along * 3 + 50};
                const REAL depths[] = {0, across, across - 0.5f, 140};
                for (const REAL length : lengths) {
                    for (const REAL depth : depths) {
                        const RectF box = vertical ? RectF(origin.X, origin.Y, depth, length)
                                                   : RectF(origin.X, origin.Y, length, depth);
                        // The exact comparison of floats is sound: the first length is along
                        // itself, copied without arithmetic. For an empty text the plain 0 equals
                        // it too.
                        check(TableCase{font, format, text, box, length == along,
                                        std::string(f.what) + " '" + text + "' " + std::to_string(length) + " x " +
                                            std::to_string(depth)});
                    }
                }
            }
        }
    }
}

}  // namespace

// A box layout may take the text as shaped for a point when it fits on one
// line; it must answer exactly as a layout shaped for the box itself, at
// the boundary of fitting too.
TEST(GdiplusTextLayouts, BoxLayoutFromThePointShapeAnswersAsAFreshOne)
{
    const Font fonts[] = {Font("Arial", 17, FontStyleRegular, UnitPixel), Font("Verdana", 13.5f, FontStyleBold, UnitPoint)};
    CairoCanvas freshCanvas(420, 160);
    CairoCanvas keptCanvas(420, 160);
    int reused = 0;
    int boundary = 0;
    ForEachTableCase(fonts, TableTexts(), PointF(12, 14), [&](const TableCase& c) {
        // Without this the measurement made by ForEachTableCase would still be kept, and the
        // answer meant to be fresh would not be.
        detail::ForgetTextLayouts();
        const LayoutAnswers fresh = AskLayout(c.text, c.font, c.box, c.format, freshCanvas);
        detail::ForgetTextLayouts();
        // Called for its effect: it leaves the text shaped for a point, which the next AskLayout
        // may take up.
        MeasureAtPoint(c.text, c.font, c.format);
        // Read after the point measurement, so that its own shaping is not counted against the
        // box.
        const std::size_t shapes = detail::TextShapesBuilt();
        const LayoutAnswers kept = AskLayout(c.text, c.font, c.box, c.format, keptCanvas);
        // An unmoved counter means that measuring, ranges and drawing together needed no new
        // shape. The answers are compared below in either case.
        if (detail::TextShapesBuilt() == shapes) {
            ++reused;
            // Counts the reuses right at the edge of fitting: a box exactly as long as the text,
            // one line, and wrapping allowed. With NoWrap the width decides no break, so those
            // cases prove nothing about the edge.
            boundary += c.textLength && fresh.lines == 1 && !(c.format.GetFormatFlags() & StringFormatFlagsNoWrap);
        }
        ExpectSameAnswers(fresh, freshCanvas, kept, keptCanvas, c.what);
    });
    // The table reaches the reuse, and at the very width of the text too.
    EXPECT_GT(reused, 1000);
    EXPECT_GT(boundary, 20);
}

namespace {

// Every text in a layout while it lives, as before texts could be shaped
// without one.
struct LayoutsOnly {
    // The switch is thrown for the object's lifetime and released on any way out of the scope. The
    // destructor sets it to false and not to its former value, so two of these must not be nested.
    // Copying is barred, as a dying copy would release the switch early.
    LayoutsOnly() { detail::ShapeTextInLayoutsOnly(true); }
    ~LayoutsOnly() { detail::ShapeTextInLayoutsOnly(false); }
    LayoutsOnly(const LayoutsOnly&) = delete;
    LayoutsOnly& operator=(const LayoutsOnly&) = delete;
};

}  // namespace

// A text a layout would keep on one undecorated line is shaped without a
// layout: every answer and every pixel must be the layout's, at the edge
// of fitting and off whole pixels too.
TEST(GdiplusTextLayouts, LineShapedAloneAnswersAsTheLayout)
{
    std::vector<std::string> texts = TableTexts();
    texts.insert(texts.end(), {
        "AVATAR Wo ffi fl",                                    // kerning and ligatures
        "4:16:05.00 -3% (7)",                                  // figures and signs, no letter
        "e\xCC\x81" "e\xCC\x81 n\xCC\x83!",                 // ranges that end inside a character
        "Greek \xCE\xA9 km/h \xC2\xB0 x\xF0\x9F\x98\x80",       // runs of several scripts and fonts
        "\xEE\x80\x80 private",                                // a glyph no font has
        "  lead",
        "a\xE2\x80\xA8" "b",                                   // a line separator
    });
    // The underlined font keeps to the layout, so its cases check that text which may not be
    // shaped alone still answers the same.
    const Font fonts[] = {Font("Arial", 17, FontStyleRegular, UnitPixel),
                          Font("Verdana", 13.5f, FontStyleBold | FontStyleItalic, UnitPoint),
                          Font("Arial", 15, FontStyleUnderline, UnitPixel)};
    CairoCanvas layoutCanvas(520, 200);
    CairoCanvas aloneCanvas(520, 200);
    // Both canvases get the same matrix, or the pixels could not match. A point p lands at 1.19 *
    // p + offset: the origin's y of 14.45 falls on 17.81, off the pixel grid. The matrix stays in
    // force for all cases.
    for (CairoCanvas* canvas : {&layoutCanvas, &aloneCanvas}) {
        cairo_translate(canvas->cr, 0.37, 0.61);
        cairo_scale(canvas->cr, 1.19, 1.19);
    }
    int shapedAlone = 0;
    ForEachTableCase(fonts, texts, PointF(12.3f, 14.45f), [&](const TableCase& c) {
        LayoutAnswers inLayout;
        {
            // The inner scope ends the switch before the second path is taken; otherwise both
            // answers would come from layouts.
            const LayoutsOnly layoutsOnly;
            detail::ForgetTextLayouts();
            inLayout = AskLayout(c.text, c.font, c.box, c.format, layoutCanvas);
        }
        detail::ForgetTextLayouts();
        const std::size_t before = detail::TextShapedAlone();
        const LayoutAnswers alone = AskLayout(c.text, c.font, c.box, c.format, aloneCanvas);
        // Adds 1 when the counter has moved at all, so a case counts once however many lines it
        // shaped alone.
        shapedAlone += detail::TextShapedAlone() != before;
        ExpectSameAnswers(inLayout, layoutCanvas, alone, aloneCanvas, c.what);
    });
    // The table reaches the path for most of its cases.
    EXPECT_GT(shapedAlone, 3000);
}

namespace {

// Where each character of a text stands, and the width of the whole.
std::vector<RectF> CharacterBoxes(const std::string& text, const Font& font)
{
    // Returns one box for every character and a last one for the whole text, size() + 1 in all.
    // Bytes are taken for characters, so the text has to be ASCII.
    std::vector<RectF> boxes;
    // A format measures 32 ranges at most.
    for (INT first = 0; first < static_cast<INT>(text.size()); first += 32) {
        // Batches of 32 ranges of length 1: a text of 70 characters takes 32, 32 and 6. Each batch
        // sets up a format of its own.
        std::vector<CharacterRange> ranges;
        for (INT i = first; i < std::min(first + 32, static_cast<INT>(text.size())); ++i)
            ranges.emplace_back(i, 1);
        StringFormat format;
        EXPECT_EQ(Ok, format.SetMeasurableCharacterRanges(static_cast<INT>(ranges.size()), ranges.data()));
        std::vector<Region> regions(ranges.size());
        EXPECT_EQ(Ok, detail::MeasureCharacterRanges(nullptr, detail::TextTarget(), text, font, kNoLimit, &format,
                                                      static_cast<INT>(regions.size()), regions.data()));
        for (Region& region : regions) {
            // The empty box is added first and then filled through its address, which holds until
            // the vector grows again in the next round.
            boxes.emplace_back();
            region.GetBounds(&boxes.back(), nullptr);
        }
    }
    boxes.push_back(Measure(text, font, kNoLimit, nullptr));
    return boxes;
}

// While it lives, ASCII goes to the shaper and not to the glyph table. It ends by switching to
// false, so it must not be nested either.
struct ShapeAsciiToo {
    ShapeAsciiToo() { detail::ShapeAsciiTextToo(true); }
    ~ShapeAsciiToo() { detail::ShapeAsciiTextToo(false); }
    ShapeAsciiToo(const ShapeAsciiToo&) = delete;
    ShapeAsciiToo& operator=(const ShapeAsciiToo&) = delete;
};

}  // namespace

// Printable ASCII laid from a font's glyph table stands where the shaper
// puts it, glyph by glyph: kerned pairs (letters, figures and their signs),
// ligatures and runs of pairs that kern in turn, in faces with and without
// substitutions; the table serves most of them.
TEST(GdiplusTextLayouts, TextLaidFromTheGlyphTableStandsWhereTheShaperPutsIt)
{
    const Font fonts[] = {Font("Arial", 17, FontStyleRegular, UnitPixel),
                          Font("Tahoma", 11, FontStyleRegular, UnitPixel),
                          Font("Verdana", 13.5f, FontStyleBold | FontStyleItalic, UnitPoint),
                          Font("Times New Roman", 15, FontStyleItalic, UnitPixel),
                          Font("DejaVu Serif", 17, FontStyleRegular, UnitPixel),
                          Font("Courier New", 12, FontStyleRegular, UnitPixel)};
    std::vector<std::string> texts = {"AVAWAYAT To. Ty, Vo Wa LT L' P. F, r. y,", "office fi fl ffl",
                                      "7.1 1/4 -3.5e+7 (11) [x] 10:07 4,1 \"q\"", "AVAVAVAV 1111 7777",
                                      "WAVE.", " lead", "trail "};
    // These 35 characters make 35 * 35 = 1225 ordered pairs, and a character paired with itself is
    // among them.
    const std::string kerning = " .,-:/'\"()01234567AFLPTVWYafilorvwy";
    for (const char a : kerning)
        for (const char b : kerning)
            texts.push_back(std::string{a, b, 'A', b, a});
    int laid = 0;
    int cases = 0;
    for (const Font& font : fonts) {
        for (const std::string& text : texts) {
            std::vector<RectF> shaped;
            {
                // Limited to this block, so that the measurement after it is free to use the
                // table.
                const ShapeAsciiToo shapeToo;
                detail::ForgetTextLayouts();
                shaped = CharacterBoxes(text, font);
            }
            detail::ForgetTextLayouts();
            const std::size_t before = detail::TextsLaidFromGlyphTable();
            const std::vector<RectF> table = CharacterBoxes(text, font);
            // Not every text has to come from the table; the count is held against a floor of a
            // third of the cases at the end.
            laid += detail::TextsLaidFromGlyphTable() != before;
            ++cases;
            // Fatal on purpose of the loop below, which uses one index for both vectors.
            ASSERT_EQ(shaped.size(), table.size());
            for (std::size_t i = 0; i < shaped.size(); ++i) {
                // The boxes must agree without a tolerance, in position and in size, down to the
                // last entry for the whole text.
                EXPECT_TRUE(shaped[i].Equals(table[i])) << "\"" << text << "\" at " << i << " in "
                                                        << font.Family().Name() << ": " << shaped[i].X << " "
                                                        << shaped[i].Width << " / " << table[i].X << " " << table[i].Width;
            }
        }
    }
    EXPECT_GT(laid, cases / 3);
}

namespace {

// Cairo calls this with each piece of output. The closure is the string collecting it, which has
// to outlive the surface's last write.
cairo_status_t KeepPdf(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The PDF of one page with the texts drawn on it.
std::string PdfWithTexts(const std::vector<std::string>& texts, const Font& font)
{
    std::string pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(KeepPdf, &pdf, 300, 200);
    // Cairo would otherwise stamp the current time into the file, and two pages made a moment
    // apart could differ in bytes that have nothing to do with text.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2026-01-01T00:00:00Z");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, "2026-01-01T00:00:00Z");
    cairo_t* cr = cairo_create(surface);
    SolidBrush black(Color(255, 0, 0, 0));
    // Lines start at 10.3, 40.3 and so on, off whole units, each as a point layout in the default
    // format. Page height is 200, so six lines have their start on it.
    REAL y = 10.3f;
    for (const std::string& text : texts) {
        EXPECT_EQ(Ok, detail::DrawString(cr, detail::TextTarget(), text, font, RectF(10.6f, y, 0, 0), nullptr, black));
        y += 30;
    }
    cairo_destroy(cr);
    // Finishing writes the rest of the file through KeepPdf, so it has to come before pdf is
    // returned.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pdf;
}

}  // namespace

// A surface that keeps the text (a PDF page) gets the same page from lines
// shaped alone as from the layout: the glyphs with the characters they
// show, ligatures too.
TEST(GdiplusTextLayouts, PdfPageOfLinesShapedAloneIsTheLayoutsPage)
{
    const std::vector<std::string> texts = {"Value 123", "office fi fl ffl", "Greek \xCE\xA9 km/h \xC2\xB0 x\xF0\x9F\x98\x80y"};
    const Font font("DejaVu Serif", 17, FontStyleRegular, UnitPixel);
    std::string inLayouts;
    {
        const LayoutsOnly layoutsOnly;
        detail::ForgetTextLayouts();
        inLayouts = PdfWithTexts(texts, font);
    }
    detail::ForgetTextLayouts();
    const std::size_t before = detail::TextShapedAlone();
    const std::string alone = PdfWithTexts(texts, font);
    // The counter must rise by exactly the number of texts: each was shaped alone, and none fell
    // back on a layout unnoticed.
    EXPECT_EQ(texts.size(), detail::TextShapedAlone() - before);
    // Two empty strings would compare equal and let a failed output pass.
    ASSERT_FALSE(alone.empty());
    // Compared as a truth value, so a failure does not print two whole PDF files.
    EXPECT_TRUE(inLayouts == alone);
}

// Which texts go without a layout: those a layout keeps on one line, left
// to right, with nothing the renderer adds.
TEST(GdiplusTextLayouts, TextsThatNeedALayoutKeepIt)
{
    const Font plain("Arial", 17, FontStyleRegular, UnitPixel);
    const Font underlined("Arial", 17, FontStyleUnderline, UnitPixel);
    const Font struck("Arial", 17, FontStyleStrikeout, UnitPixel);
    StringFormat hotkeyShown;
    hotkeyShown.SetHotkeyPrefix(HotkeyPrefixShow);
    StringFormat hotkeyHidden;
    hotkeyHidden.SetHotkeyPrefix(HotkeyPrefixHide);
    const StringFormat plainFormat;
    // alone tells whether measuring the text at a point has to move the counter of texts shaped
    // without a layout.
    struct Case {
        const char* text;
        const Font* font;
        const StringFormat* format;
        bool alone;
    };
    // "&Save" turns on the prefix mode: hidden, the mark just vanishes; shown, a letter needs an
    // underline and so a layout. "&&Save" has no such letter and goes alone in either mode.
    // Underline, strikeout, an empty text, a tab, line and paragraph breaks, right-to-left letters
    // and a character without a glyph keep the layout; a second font inside the line does not
    // matter.
    const Case cases[] = {
        {"128 rpm", &plain, &plainFormat, true},
        {"x\xF0\x9F\x98\x80y", &plain, &plainFormat, true},
        {"&Save", &plain, &hotkeyHidden, true},
        {"&&Save", &plain, &hotkeyShown, true},
        {"&Save", &plain, &hotkeyShown, false},
        {"128 rpm", &underlined, &plainFormat, false},
        {"128 rpm", &struck, &plainFormat, false},
        {"", &plain, &plainFormat, false},
        {"tab\there", &plain, &plainFormat, false},
        {"line\nbreak", &plain, &plainFormat, false},
        {"line\rbreak", &plain, &plainFormat, false},
        {"a\xE2\x80\xA8" "b", &plain, &plainFormat, false},
        {"a\xE2\x80\xA9" "b", &plain, &plainFormat, false},
        {"a\xC2\x85" "b", &plain, &plainFormat, false},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc", &plain, &plainFormat, false},
        {"\xEE\x80\x80 private", &plain, &plainFormat, false},
    };
    for (const Case& c : cases) {
        // A text still kept from an earlier case would be answered without shaping, and the
        // counter would stand still for the wrong reason.
        detail::ForgetTextLayouts();
        const std::size_t before = detail::TextShapedAlone();
        MeasureAtPoint(c.text, *c.font, *c.format);
        EXPECT_EQ(c.alone, detail::TextShapedAlone() != before) << c.text;
    }
}

// The read-outs' way: measure at a point with one format, then draw in the
// measured box with another, twice for the shadow. The text is shaped once.
TEST(GdiplusTextLayouts, TextDrawnInItsMeasuredBoxIsShapedOnce)
{
    const Font font("Arial", 30, FontStyleBold, UnitPixel);
    const StringFormat measuring(StringFormatFlagsMeasureTrailingSpaces);
    StringFormat noWrap(StringFormatFlagsNoWrap);
    noWrap.SetAlignment(StringAlignmentCenter);
    noWrap.SetLineAlignment(StringAlignmentCenter);
    const StringFormat wrapping;
    // widen is added to the measured width for drawing, and shapes is the number of shapings
    // expected for one measurement and two draws together.
    struct Case {
        const char* what;
        const StringFormat* drawing;
        REAL widen;
        std::size_t shapes;
    };
    // Without wrapping the width breaks nothing, so even a box 5 too narrow takes the first shape.
    // With wrapping that box is too small for the line, so the text is shaped anew, once for both
    // draws: 2 in all.
    const Case cases[] = {
        {"no wrap", &noWrap, 0, 1},
        {"no wrap, narrower", &noWrap, -5, 1},
        {"wrapping", &wrapping, 0, 1},
        {"wrapping, wider", &wrapping, 40, 1},
        {"wrapping, narrower", &wrapping, -5, 2},
    };
    for (const Case& c : cases) {
        detail::ForgetTextLayouts();
        const std::size_t before = detail::TextShapesBuilt();
        const detail::TextTarget target;
        RectF size;
        ASSERT_EQ(Ok, detail::MeasureString(nullptr, target, "128 rpm", font, RectF(0, 0, 0, 0), &measuring, &size,
                                            nullptr, nullptr));
        CairoCanvas canvas(240, 60);
        SolidBrush black(Color(255, 0, 0, 0));
        // The two draws differ in position alone, by 2 pixels each way, which must not cost a
        // shaping.
        for (const REAL offset : {2.0f, 0.0f})
            ASSERT_EQ(Ok, detail::DrawString(canvas.cr, target, "128 rpm", font,
                                             RectF(10 + offset, 5 + offset, size.Width + c.widen, size.Height),
                                             c.drawing, black));
        EXPECT_EQ(c.shapes, detail::TextShapesBuilt() - before) << c.what;
    }
}

// Live values bring a new text at nearly every paint: the kept texts are the
// ones used last, a text used again is kept over older ones, and one measured
// with another size or style is a text of its own.
TEST(GdiplusTextLayouts, KeptTextsAreTheLastUsed)
{
    const Font font("Arial", 20, FontStyleRegular, UnitPixel);
    const Font bold("Arial", 20, FontStyleBold, UnitPixel);
    const Font larger("Arial", 21, FontStyleRegular, UnitPixel);
    const StringFormat measuring(StringFormatFlagsMeasureTrailingSpaces);
    const detail::TextTarget target;
    // Returns how many shapes one measurement built, so 0 means that the text was served from what
    // is kept. The call itself counts as a use and changes which text is oldest.
    const auto shapesFor = [&](const std::string& text, const Font& f) {
        const std::size_t before = detail::TextShapesBuilt();
        RectF size;
        EXPECT_EQ(Ok, detail::MeasureString(nullptr, target, text, f, RectF(0, 0, 0, 0), &measuring, &size, nullptr,
                                            nullptr));
        return detail::TextShapesBuilt() - before;
    };
    // Gives "100 W", "101 W" and so on, a different text for each index.
    const auto value = [](std::size_t i) { return std::to_string(100 + i) + " W"; };
    const std::size_t n = detail::kKeptTexts;
    detail::ForgetTextLayouts();
    // Fills the store to its limit with different texts; each has to be new, or the traces below
    // would start from a wrong state.
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_GT(shapesFor(value(i), font), 0u) << i;
    // Used again, the first layout becomes the newest; two new texts then
    // put out the oldest layouts and shapes, the first's shape and the
    // second's whole.
    EXPECT_EQ(0u, shapesFor(value(0), font));
    EXPECT_GT(shapesFor(value(n), font), 0u);
    EXPECT_GT(shapesFor(value(n + 1), font), 0u);
    EXPECT_EQ(0u, shapesFor(value(0), font));
    EXPECT_EQ(0u, shapesFor(value(n - 1), font));
    // Once value 0 had been used again, "101 W" was the oldest, so the two new texts pushed it out
    // and it has to be shaped again.
    EXPECT_GT(shapesFor(value(1), font), 0u);
    // The same string in bold, or one pixel larger, must not be answered from the regular one, and
    // the regular one has to survive both.
    EXPECT_GT(shapesFor(value(n - 1), bold), 0u);
    EXPECT_GT(shapesFor(value(n - 1), larger), 0u);
    EXPECT_EQ(0u, shapesFor(value(n - 1), font));
    detail::ForgetTextLayouts();
    // The text was in use a few lines above, so a new shaping can only come from the forgetting.
    EXPECT_GT(shapesFor(value(0), font), 0u);
}

// A box of NaN size sets no limit, as no box does; its layout is never
// found again, so it is not kept (nor is that of a line its kept shape
// serves), and the kept texts stay the last used.
TEST(GdiplusTextLayouts, ATextInABoxOfNaNSizeIsMeasuredAsWithoutLimit)
{
    const Font font("Arial", 20, FontStyleRegular, UnitPixel);
    const detail::TextTarget target;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    detail::ForgetTextLayouts();
    // The reference is measured at a point, which also leaves the line's shape behind for the
    // calls in the loop.
    RectF free;
    ASSERT_EQ(Ok, detail::MeasureString(nullptr, target, "212 W", font, RectF(0, 0, 0, 0), nullptr, &free, nullptr,
                                        nullptr));
    // Two rounds more than the store holds: were a layout kept each time, this many would fill it
    // and push everything else out. NaN is unequal even to itself, so a key that holds it can
    // never match again.
    for (std::size_t i = 0; i < detail::kKeptTexts + 2; ++i) {
        RectF size;
        ASSERT_EQ(Ok, detail::MeasureString(nullptr, target, "212 W", font, RectF(0, 0, nan, nan), nullptr, &size,
                                            nullptr, nullptr));
        ASSERT_TRUE(size.Equals(free)) << i;
    }
    // The first measurement counts here too: a plain line at a point is shaped alone and leaves no
    // layout.
    EXPECT_EQ(0u, detail::TextLayoutsKept());
}

namespace {

// Every byte of two pictures' pixels the same.
bool SamePixels(const Bitmap& a, const Bitmap& b)
{
    cairo_surface_t* sa = detail::ImageSurface(a);
    cairo_surface_t* sb = detail::ImageSurface(b);
    if (sa == nullptr || sb == nullptr)
        return false;
    cairo_surface_flush(sa);
    cairo_surface_flush(sb);
    const int w = cairo_image_surface_get_width(sa);
    const int h = cairo_image_surface_get_height(sa);
    if (w != cairo_image_surface_get_width(sb) || h != cairo_image_surface_get_height(sb))
        return false;
    for (int y = 0; y < h; ++y) {
        // Rows are found by each surface's own stride and compared over w * 4 bytes, so padding at
        // the end of a row plays no part. The 4 holds for the 32-bit pixels used here.
        const unsigned char* ra = cairo_image_surface_get_data(sa) + y * cairo_image_surface_get_stride(sa);
        const unsigned char* rb = cairo_image_surface_get_data(sb) + y * cairo_image_surface_get_stride(sb);
        if (std::memcmp(ra, rb, static_cast<std::size_t>(w) * 4) != 0)
            return false;
    }
    return true;
}

}  // namespace

// Texts drawn together come out byte for byte as each drawn alone, in six
// fonts, on clear and opaque grounds, opaque and translucent: rows of
// cells, cells too narrow for their texts, cells whose texts run into each
// other, single glyphs and fallback fonts, under the clips and transforms
// that share the glyph call and those that do not.
TEST(GdiplusTextLayouts, TextsDrawnTogetherLookAsEachDrawnAlone)
{
    const Font fonts[] = {Font("Arial", 17, FontStyleRegular, UnitPixel),
                          Font("Tahoma", 11, FontStyleRegular, UnitPixel),
                          Font("Verdana", 13.5f, FontStyleBold | FontStyleItalic, UnitPoint),
                          Font("Times New Roman", 15, FontStyleItalic, UnitPixel),
                          Font("DejaVu Serif", 17, FontStyleRegular, UnitPixel),
                          Font("Courier New", 12, FontStyleRegular, UnitPixel)};
    const std::vector<std::string> texts = {"4322.10", "0.5", "-3.25e+7", "AVAWAY", "office", "Ty,", "W", "1",
                                            "\xCE\xA9mega", "\xE6\x97\xA5\xE6\x9C\xAC", "ffff", "", "19."};
    // Cells side by side, cells narrower than their texts, and cells
    // overlapping their neighbours.
    std::vector<StringBox> boxes;
    // Distance from one cell to the next for the three rows. The first row's cells are 51.7 wide
    // with a gap of 1, the second's are 14 wide and touch, and the third's are 40 wide every 9
    // pixels, so neighbours overlap by 31.
    const float steps[] = {52.7f, 14.0f, 9.0f};
    for (int row = 0; row < 3; ++row) {
        float x = 3.3f;
        for (const std::string& text : texts) {
            const float width = row == 0 ? steps[0] - 1.0f : row == 1 ? steps[1] : 40.0f;
            // The boxes hold pointers into the strings of texts, which therefore must stay alive
            // and unchanged until the last draw. The rows start at 5.4, 29.0 and 52.6, and the
            // last ends at 73.6, inside the 80 of the bitmap.
            boxes.push_back(StringBox{text.c_str(), static_cast<INT>(text.size()),
                                      RectF(x, 5.4f + 23.6f * static_cast<float>(row), width, 21.0f)});
            x += steps[row];
        }
    }
    // together tells whether this setup is expected to let texts share a glyph call. The pixels
    // must match in either case.
    struct Setup {
        const char* what;
        std::function<void(Graphics&)> prepare;
        bool together;
    };
    // Clips on whole pixels and plain moves, fractions among them, still allow the shared call. A
    // clip edge between pixels and a scale do not, and the texts are then drawn one by one.
    const Setup setups[] = {
        {"plain", [](Graphics&) {}, true},
        {"a clip of whole pixels cutting texts", [](Graphics& g) { g.SetClip(Rect(30, 0, 300, 80)); }, true},
        {"moved a fraction", [](Graphics& g) { g.TranslateTransform(0.375f, 0.6f); }, true},
        {"half-pixel offset", [](Graphics& g) { g.SetPixelOffsetMode(PixelOffsetModeHalf); }, true},
        {"a clip between pixels", [](Graphics& g) { g.SetClip(RectF(30.5f, 12.25f, 300, 40)); }, false},
        {"scaled", [](Graphics& g) { g.ScaleTransform(1.5f, 1.25f); }, false},
    };
    StringFormat clipped(StringFormatFlagsNoWrap);
    clipped.SetAlignment(StringAlignmentFar);
    clipped.SetLineAlignment(StringAlignmentCenter);
    StringFormat unclipped(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    const StringFormat* formats[] = {&clipped, &unclipped};
    // The second colour is about half transparent, so pixels covered twice by overlapping texts
    // come out darker than those covered once, which a merged draw could get wrong.
    const ARGB colours[] = {0xFF000000, 0x80C02040};
    for (const Font& font : fonts) {
        for (const Setup& setup : setups) {
            // Read once for a setup, so the total below covers 2 formats, 2 colours and 2 grounds,
            // eight pairs of pictures.
            const std::size_t together0 = detail::TextsDrawnTogether();
            for (const StringFormat* format : formats) {
                for (const ARGB colour : colours) {
                    for (const bool bGround : {false, true}) {
                        Bitmap alone(720, 80, PixelFormat32bppPARGB);
                        Bitmap shared(720, 80, PixelFormat32bppPARGB);
                        const SolidBrush brush{Color(colour)};
                        {
                            // The block destroys the Graphics before the bitmap's pixels are
                            // compared.
                            Graphics g(&alone);
                            if (bGround)
                                g.Clear(Color(0xFFF0F4FF));
                            // Comes after Clear, since a clip set first would keep the ground from
                            // filling the whole bitmap.
                            setup.prepare(g);
                            for (const StringBox& box : boxes)
                                EXPECT_EQ(Ok, g.DrawString(box.text, box.length, &font, box.layout, format, &brush));
                        }
                        {
                            Graphics g(&shared);
                            if (bGround)
                                g.Clear(Color(0xFFF0F4FF));
                            setup.prepare(g);
                            // One call takes all 39 boxes, in the order in which the loop above
                            // drew them, which matters where they overlap.
                            EXPECT_EQ(Ok, g.DrawStrings(boxes.data(), static_cast<INT>(boxes.size()), &font, format,
                                                        &brush));
                        }
                        EXPECT_TRUE(SamePixels(alone, shared))
                            << font.Family().Name() << ", " << setup.what << (format == &clipped ? "" : ", no clip")
                            << std::hex << ", colour " << colour << (bGround ? ", on a ground" : "");
                    }
                }
            }
            const std::size_t together = detail::TextsDrawnTogether() - together0;
            // Equal pixels alone would not tell whether the shared path ran. The counter has to
            // move where sharing is expected and stand still where it is not.
            if (setup.together)
                EXPECT_GT(together, 0u) << font.Family().Name() << ", " << setup.what;
            else
                EXPECT_EQ(together, 0u) << font.Family().Name() << ", " << setup.what;
        }
    }
}
