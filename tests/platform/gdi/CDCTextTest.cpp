/*
 * Checks how CDC measures and draws text by rendering real strings into a small memory bitmap and
 * inspecting the pixels. Each test builds its own TextCanvas, selects a font with UseFont, then
 * calls the context's text functions and compares the returned sizes with font metrics, with other
 * extents or with the bounds of the drawn pixels. Those bounds come from Pixel, which reads the
 * cairo surface behind the context, and from Find, which scans the canvas for matching colours.
 * Background mode, colours, alignment and spacing stay set in a context between calls, so a test
 * that draws several times calls Clear and resets what it changed.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiFonts.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Bounding box of pixels, starting inverted so that the first pixel found replaces all four edges
// through min and max. Empty looks only at right, which stays -1 until something is found. Width
// and Height mean nothing for an empty box, so test Empty first where no ink is possible.
struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;    // exclusive
    int bottom = -1;
    bool Empty() const { return right < 0; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// A white memory context to draw text on, with its pixels read straight
// from the bitmap's surface.
class TextCanvas {
public:
    // A constructor cannot use the fatal ASSERT macros, so a failed creation is recorded and the
    // test goes on. The bitmap has to be selected before the fill, since the fill is what makes
    // the canvas white. Text starts out transparent, so tests that want a filled cell must set
    // OPAQUE themselves.
    TextCanvas(int width, int height) : width_(width), height_(height)
    {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(bitmap_.CreateCompatibleBitmap(&dc, width, height));
        oldBitmap_ = dc.SelectObject(&bitmap_);
        dc.FillSolidRect(0, 0, width, height, kWhite);
        dc.SetBkMode(TRANSPARENT);
    }
    // Puts the former font and bitmap back before font_ and bitmap_ are destroyed, so neither is
    // still selected in the context when it goes away.
    ~TextCanvas()
    {
        if (oldFont_ != nullptr)
            dc.SelectObject(oldFont_);
        dc.SelectObject(oldBitmap_);
    }

    // A negative height asks for the character height without internal leading, a positive one for
    // the whole cell. Escapement is in tenths of a degree and is passed as the orientation too, so
    // the glyphs turn with the line. The ASSERT leaves only this function, not the test that
    // called it.
    void UseFont(const char* face, int height, int weight = FW_NORMAL, int escapement = 0)
    {
        font_.DeleteObject();
        ASSERT_TRUE(font_.CreateFont(height, 0, escapement, escapement, weight, 0, 0, 0,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
        CFont* previous = dc.SelectObject(&font_);
        // Only the first call sees the font the context came with. Later calls get back one of our
        // own, which must not replace it.
        if (oldFont_ == nullptr)
            oldFont_ = previous;
    }

    // FillSolidRect leaves its colour as the background colour: keep ours.
    void Clear()
    {
        COLORREF bk = dc.GetBkColor();
        dc.FillSolidRect(0, 0, width_, height_, kWhite);
        dc.SetBkColor(bk);
    }

    // Reads one pixel as a COLORREF. The coordinates are not checked, so they must lie inside the
    // canvas.
    COLORREF Pixel(int x, int y)
    {
        cairo_surface_t* s = gdi::LookupDC(dc.m_hDC)->surface;
        // Cairo may hold back drawing until a flush, so reading the data without it could miss the
        // latest text.
        cairo_surface_flush(s);
        // The stride is in bytes and may exceed width * 4, so the row is found with a byte pointer
        // before the cast to 32-bit pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        // Cairo keeps red in bits 16 to 23 while COLORREF keeps it in the low byte: 0x00FF0000
        // here becomes RGB(255, 0, 0), which is 0x000000FF. The top byte is dropped, so
        // comparisons look at colour alone.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    // Returns the smallest box around the pixels that pred accepts. The + 1 makes right and bottom
    // exclusive: a single match at (3, 4) gives left 3, right 4 and a width of 1. With no match
    // the box stays empty.
    template <class Pred>
    Box Find(Pred pred)
    {
        Box b;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (!pred(Pixel(x, y)))
                    continue;
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
        }
        return b;
    }
    Box Ink()
    {
        return Find([](COLORREF c) { return c != kWhite; });
    }
    // Matches the exact colour only, so antialiased pixels blended with another colour are not
    // counted.
    Box OfColor(COLORREF want)
    {
        return Find([want](COLORREF c) { return c == want; });
    }

    // Declared before the bitmap and the font, so it is destroyed after them. That is why the
    // destructor has to deselect both.
    CDC dc;

private:
    int width_;
    int height_;
    CBitmap bitmap_;
    CBitmap* oldBitmap_ = nullptr;
    CFont font_;
    // Null until the first UseFont, which also tells the destructor whether there is a font to put
    // back.
    CFont* oldFont_ = nullptr;
};

// Measures on a throwaway canvas. Measuring draws nothing, so 4 by 4 pixels are enough here and in
// the other tests that only measure.
CSize Extent(const char* face, int height, const char* text)
{
    TextCanvas c(4, 4);
    c.UseFont(face, height);
    return c.dc.GetTextExtent(text, -1);
}

TEST(CDCText, ExtentGrowsWithTheTextAndHasTheCellHeight)
{
    TextCanvas c(4, 4);
    c.UseFont("Arial", -16);
    TEXTMETRIC tm{};
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    // A count of 0 measures no characters but still reports the line height; a count of -1
    // measures up to the terminating null.
    CSize empty = c.dc.GetTextExtent("", 0);
    CSize shortText = c.dc.GetTextExtent("Hello", -1);
    CSize longText = c.dc.GetTextExtent(CString("Hello, world"));
    EXPECT_EQ(0, empty.cx);
    EXPECT_EQ(tm.tmHeight, empty.cy);
    EXPECT_GT(shortText.cx, 20);
    EXPECT_GT(longText.cx, shortText.cx);
    EXPECT_EQ(tm.tmHeight, longText.cy);
    // Only the bytes counted are measured.
    EXPECT_EQ(shortText.cx, c.dc.GetTextExtent("Hello, world", 5).cx);
}

TEST(CDCText, MetricsOfTheMappedFaces)
{
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif",
                             "MS Shell Dlg", "Tahoma", "Verdana", "EurostileTBla", "NoSuchFace"}) {
        SCOPED_TRACE(face);
        TextCanvas c(4, 4);
        c.UseFont(face, -16);
        TEXTMETRIC tm{};
        ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
        // Height -16 fixes the size without internal leading, so the cell may be taller but not
        // shorter. A cell of 19, for example, must report a leading of 3.
        EXPECT_GE(tm.tmHeight, 16);
        EXPECT_LE(tm.tmHeight, 22);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmAscent, tm.tmDescent);
        EXPECT_GT(tm.tmDescent, 0);
        EXPECT_EQ(tm.tmHeight - 16, tm.tmInternalLeading);
        EXPECT_GT(tm.tmAveCharWidth, 4);
        EXPECT_LT(tm.tmAveCharWidth, 14);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(' ', tm.tmBreakChar);
    }
}

TEST(CDCText, FaceNamesResolveToTheirSubstitutes)
{
    const char* text = "The quick brown fox";
    EXPECT_EQ(Extent("Liberation Sans", -16, text), Extent("Arial", -16, text));
    EXPECT_EQ(Extent("Liberation Serif", -16, text), Extent("Times New Roman", -16, text));
    EXPECT_EQ(Extent("DejaVu Sans", -16, text), Extent("Tahoma", -16, text));
    EXPECT_EQ(Extent("DejaVu Sans", -16, text), Extent("MS Shell Dlg", -16, text));
    // Without a pair that must differ, the equalities above would also hold if all the names led
    // to one and the same font.
    EXPECT_NE(Extent("Arial", -16, text).cx, Extent("Tahoma", -16, text).cx);
    // The heading face stands in bold.
    EXPECT_EQ(Extent("DejaVu Sans", -16, text).cy, Extent("EurostileTBla", -16, text).cy);
    EXPECT_GT(Extent("EurostileTBla", -16, text).cx, Extent("DejaVu Sans", -16, text).cx);

    TextCanvas c(4, 4);
    c.UseFont("Tahoma", -16);
    CString face;
    c.dc.GetTextFace(face);
    // The context reports the face that was asked for, not the substitute it draws with.
    EXPECT_STREQ("Tahoma", face.GetString());
    TEXTMETRIC tm{};
    c.UseFont("EurostileTBla", -16);
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(FW_BOLD, tm.tmWeight);
}

TEST(CDCText, FontconfigPicksTheSameSubstitutesEverywhere)
{
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},       {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Tahoma", "DejaVu Sans"},          {"Verdana", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},   {"MS Shell Dlg 2", "DejaVu Sans"},
        {"System", "DejaVu Sans"},          {"EurostileTBla", "DejaVu Sans"},
        {"NoSuchFace", "Liberation Sans"},  {"", "Liberation Sans"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.face);
        TextCanvas c(4, 4);
        c.UseFont(k.face, -16);
        // GetTextFace gives the requested name, so the family really chosen has to be read from
        // the gdi layer below CDC.
        auto font = gdi::SelectedTextFont(*gdi::LookupDC(c.dc.m_hDC));
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(k.family, font->family);
    }
}

TEST(CDCText, CourierNewIsFixedPitch)
{
    TextCanvas c(4, 4);
    c.UseFont("Courier New", -16);
    // The narrowest and widest letters take equal room only in a fixed pitch font.
    EXPECT_EQ(c.dc.GetTextExtent("iiii", -1).cx, c.dc.GetTextExtent("WWWW", -1).cx);
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(0, tm.tmPitchAndFamily & 0x01);   // the bit is set for variable pitch
    // The high four bits hold the font family, the low ones the pitch flags, so each part is
    // masked out before it is compared.
    EXPECT_EQ(FF_MODERN, tm.tmPitchAndFamily & 0xF0);
    c.UseFont("Arial", -16);
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(1, tm.tmPitchAndFamily & 0x01);
}

TEST(CDCText, PositiveHeightIsTheCellHeight)
{
    for (int height : {13, 20, 32}) {
        SCOPED_TRACE(height);
        TextCanvas c(4, 4);
        c.UseFont("Arial", height);
        TEXTMETRIC tm{};
        c.dc.GetTextMetrics(&tm);
        // Scaling a font to a given cell height involves rounding, so one pixel either way is
        // accepted: 13 may come out as 12 to 14.
        EXPECT_NEAR(height, tm.tmHeight, 1);
    }
}

TEST(CDCText, ExtentExPointFitsWholeCharacters)
{
    TextCanvas c(4, 4);
    c.UseFont("Arial", -16);
    int dx[6] = {};
    int fit = -1;
    SIZE size{};
    int abc = c.dc.GetTextExtent("abc", 3).cx;
    // The limit is exactly the width of "abc", so a character that ends right on the limit still
    // counts as fitting.
    ASSERT_TRUE(c.dc.GetTextExtentExPoint("abcdef", 6, abc, &fit, dx, &size));
    EXPECT_EQ(3, fit);
    // dx holds running widths from the start of the string, not single advances: dx[2] is where
    // the third character ends.
    EXPECT_EQ(abc, dx[2]);
    // The size covers all six characters although only three fit the limit.
    EXPECT_EQ(c.dc.GetTextExtent("abcdef", 6).cx, size.cx);
    EXPECT_EQ(size.cx, dx[5]);
    for (int i = 1; i < 6; ++i)
        EXPECT_GT(dx[i], dx[i - 1]);

    // Both bytes of a two-byte character end where it ends; it fits whole or not at all.
    const char* accented = "a\xC3\xA9z";
    int dx2[4] = {};
    int a = c.dc.GetTextExtent("a", 1).cx;
    int ae = c.dc.GetTextExtent(accented, 3).cx;
    // The string is four bytes: a, the two bytes of the accented letter, and z. One pixel less
    // than the first three bytes need leaves only the "a", so fit is 1. With the full width below,
    // fit jumps to 3, because it counts bytes.
    ASSERT_TRUE(c.dc.GetTextExtentExPoint(accented, 4, ae - 1, &fit, dx2, nullptr));
    EXPECT_EQ(1, fit);
    EXPECT_EQ(a, dx2[0]);
    EXPECT_EQ(dx2[1], dx2[2]);
    EXPECT_EQ(ae, dx2[2]);
    ASSERT_TRUE(c.dc.GetTextExtentExPoint(accented, 4, ae, &fit, nullptr, nullptr));
    EXPECT_EQ(3, fit);
}

TEST(CDCText, CharacterExtraAndJustificationWidenTheText)
{
    TextCanvas c(4, 4);
    c.UseFont("Arial", -16);
    int plain = c.dc.GetTextExtent("a b c", -1).cx;
    // The setter returns the previous value, hence 0 here and 2 when it is reset.
    EXPECT_EQ(0, c.dc.SetTextCharacterExtra(2));
    // The extra is added after each of the five characters, the last one included: 5 * 2 = 10.
    EXPECT_NEAR(plain + 5 * 2, c.dc.GetTextExtent("a b c", -1).cx, 1);
    EXPECT_EQ(2, c.dc.SetTextCharacterExtra(0));
    // Ten units are shared between two break characters, so each space in "a b c" grows by 5.
    c.dc.SetTextJustification(10, 2);
    EXPECT_NEAR(plain + 10, c.dc.GetTextExtent("a b c", -1).cx, 1);
    // It stays until it is reset.
    EXPECT_NEAR(plain + 10, c.dc.GetTextExtent("a b c", -1).cx, 1);
    c.dc.SetTextJustification(0, 0);
    EXPECT_EQ(plain, c.dc.GetTextExtent("a b c", -1).cx);
}

TEST(CDCText, TextIsDrawnInTheTextColour)
{
    TextCanvas c(120, 40);
    c.UseFont("Arial", -20);
    c.dc.SetTextColor(RGB(255, 0, 0));
    EXPECT_TRUE(c.dc.TextOut(5, 5, "Hello", -1));
    Box red = c.OfColor(RGB(255, 0, 0));
    ASSERT_FALSE(red.Empty());
    CSize ext = c.dc.GetTextExtent("Hello", -1);
    Box ink = c.Ink();
    EXPECT_GE(ink.left, 5);
    // The glyphs must stay within the measured cell that starts at (5, 5), with one pixel to spare
    // on the right for antialiasing.
    EXPECT_LE(ink.right, 5 + ext.cx + 1);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + ext.cy);
    // Antialiased edges blend towards the background.
    Box grey = c.Find([](COLORREF p) { return p != kWhite && p != RGB(255, 0, 0); });
    EXPECT_FALSE(grey.Empty());
}

TEST(CDCText, OpaqueModeFillsTheTextCell)
{
    TextCanvas c(120, 40);
    c.UseFont("Arial", -16);
    c.dc.SetBkColor(RGB(0, 0, 255));
    c.dc.TextOut(10, 8, "Cell", -1);
    EXPECT_TRUE(c.OfColor(RGB(0, 0, 255)).Empty());   // transparent: no box

    c.dc.SetBkMode(OPAQUE);
    // Drawn over the transparent text at the same place, so the filled cell covers the old ink and
    // no Clear is needed.
    c.dc.TextOut(10, 8, "Cell", -1);
    CSize ext = c.dc.GetTextExtent("Cell", -1);
    Box box = c.Find([](COLORREF p) { return p != kWhite; });
    EXPECT_EQ(10, box.left);
    EXPECT_EQ(8, box.top);
    EXPECT_NEAR(10 + ext.cx, box.right, 1);
    EXPECT_EQ(8 + ext.cy, box.bottom);
    EXPECT_EQ(RGB(0, 0, 255), c.Pixel(10, 8));
}

TEST(CDCText, AlignmentPlacesTheCellAroundTheReferencePoint)
{
    struct Case {
        UINT align;
        int dx;      // left edge relative to x, in widths (0, -1/2, -1)
        int dy;      // 0 top, 1 baseline, 2 bottom
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 0, 0},
        {TA_RIGHT | TA_TOP, -2, 0},
        {TA_CENTER | TA_TOP, -1, 0},
        {TA_LEFT | TA_BASELINE, 0, 1},
        {TA_LEFT | TA_BOTTOM, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.align);
        TextCanvas c(200, 80);
        c.UseFont("Arial", -16);
        c.dc.SetBkMode(OPAQUE);
        c.dc.SetBkColor(RGB(0, 0, 255));
        c.dc.SetTextAlign(k.align);
        TEXTMETRIC tm{};
        c.dc.GetTextMetrics(&tm);
        CSize ext = c.dc.GetTextExtent("Align", -1);
        c.dc.TextOut(100, 40, "Align", -1);
        // The corners of the cell hold background, not glyphs, so the bounds of the blue pixels
        // are those of the whole cell.
        Box box = c.OfColor(RGB(0, 0, 255));
        // dx counts half widths. With a text 40 wide, -2 gives 100 - 40 = 60 and -1 gives 100 - 20
        // = 80.
        double left = 100 + k.dx * ext.cx / 2.0;
        // y grows downwards, so the top lies above the reference point. With an ascent of 15 and a
        // height of 19, the three cases give 40, 25 and 21.
        int top = k.dy == 0 ? 40 : k.dy == 1 ? 40 - tm.tmAscent : 40 - tm.tmHeight;
        EXPECT_NEAR(left, box.left, 1);
        EXPECT_EQ(top, box.top);
        EXPECT_EQ(top + tm.tmHeight, box.bottom);
    }
}

TEST(CDCText, UpdateCpAdvancesTheCurrentPosition)
{
    TextCanvas c(200, 40);
    c.UseFont("Arial", -16);
    c.dc.SetTextAlign(TA_UPDATECP);
    c.dc.MoveTo(10, 5);
    // With TA_UPDATECP the text starts at the current position, so the 0, 0 passed here is
    // ignored. Ink left of 10 would show that it was used.
    c.dc.TextOut(0, 0, "abc", -1);
    CSize ext = c.dc.GetTextExtent("abc", -1);
    EXPECT_NEAR(10 + ext.cx, c.dc.GetCurrentPosition().x, 1);
    EXPECT_EQ(5, c.dc.GetCurrentPosition().y);
    EXPECT_GE(c.Ink().left, 10);
}

TEST(CDCText, EscapementOf90DegreesDrawsUpwards)
{
    TextCanvas c(80, 200);
    c.UseFont("Arial", -16, FW_NORMAL, 900);
    c.dc.TextOut(20, 180, "Upwards text", -1);
    Box ink = c.Ink();
    ASSERT_FALSE(ink.Empty());
    // A rotated line is much taller than wide; text drawn level would fail this.
    EXPECT_GT(ink.Height(), 3 * ink.Width());
    EXPECT_LE(ink.bottom, 181);   // it rises from the reference point
    EXPECT_GE(ink.left, 19);
}

TEST(CDCText, ExtTextOutOpaqueClippedAndSpacing)
{
    TextCanvas c(200, 40);
    c.UseFont("Arial", -20);
    CRect r(10, 5, 40, 30);
    c.dc.SetBkColor(RGB(0, 255, 0));
    // The canvas is in transparent mode, yet ETO_OPAQUE still fills the rectangle. The text is
    // clipped to it, so the ink bounds must equal r exactly.
    c.dc.ExtTextOut(12, 6, ETO_OPAQUE | ETO_CLIPPED, &r, "Clipped text far too long", nullptr);
    Box ink = c.Ink();
    EXPECT_EQ(10, ink.left);
    EXPECT_EQ(5, ink.top);
    EXPECT_EQ(40, ink.right);
    EXPECT_EQ(30, ink.bottom);
    EXPECT_EQ(RGB(0, 255, 0), c.Pixel(10, 5));

    // lpDx places each character: the second bar lands 60 pixels on.
    c.Clear();
    int dx[2] = {60, 10};
    c.dc.ExtTextOut(20, 5, 0, nullptr, "||", 2, dx);
    // The box spans both bars: its left edge belongs to the first, near 20, and its right edge to
    // the second, which starts at 20 + 60 = 80. The second entry of dx only moves past the last
    // bar.
    Box first = c.Find([](COLORREF p) { return p != kWhite; });
    EXPECT_LT(first.left, 30);
    bool inkInGap = false;
    // The ink bounds cannot show a hole between the bars, so the columns between them are checked
    // one by one.
    for (int x = 32; x < 78; ++x)
        for (int y = 0; y < 40; ++y)
            inkInGap = inkInGap || c.Pixel(x, y) != kWhite;
    EXPECT_FALSE(inkInGap);
    EXPECT_GE(first.right, 80);
    EXPECT_LE(first.right, 90);
}

TEST(CDCText, DrawTextAlignsInTheRectangle)
{
    TextCanvas c(200, 40);
    c.UseFont("Arial", -16);
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(RGB(0, 0, 255));
    CRect r(10, 0, 190, 30);
    c.dc.DrawText("Right", -1, &r, DT_RIGHT | DT_SINGLELINE);
    Box box = c.OfColor(RGB(0, 0, 255));
    EXPECT_EQ(190, box.right);
    EXPECT_NEAR(190 - c.dc.GetTextExtent("Right", -1).cx, box.left, 1);

    c.Clear();
    c.dc.DrawText("Centre", -1, &r, DT_CENTER | DT_SINGLELINE);
    box = c.OfColor(RGB(0, 0, 255));
    // The free space left and right must match, give or take the odd pixel that cannot be halved.
    EXPECT_NEAR(box.left - 10, 190 - box.right, 1);

    // Vertical centring puts the line in the middle and returns its bottom.
    c.Clear();
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);
    CRect tall(0, 0, 200, 40);
    int bottom = c.dc.DrawText("Middle", -1, &tall, DT_VCENTER | DT_SINGLELINE);
    box = c.OfColor(RGB(0, 0, 255));
    EXPECT_NEAR(40 - box.bottom, box.top, 1);
    // The rectangle starts at y = 0, so the returned height from its top and the bottom coordinate
    // are the same number.
    EXPECT_EQ(box.bottom, bottom);
}

// DrawText clips to its box: what stays inside is what the unclipped text
// draws there, and nothing reaches past the box.
TEST(CDCText, DrawTextClipsWhatRunsOutOfTheBox)
{
    struct Case {
        const char* name;
        const char* text;
        CRect box;
        UINT format;
        bool opaque;
        bool underline;
        // Whether the unclipped text leaves marks outside the box. It is compared both ways, so a
        // case meant to fit fails if it does not.
        bool runsOut;
    };
    const Case cases[] = {
        {"fits", "Cell 12", CRect(10, 10, 150, 40), 0, false, false, false},
        {"fits on the right", "5499", CRect(10, 10, 150, 40), DT_RIGHT, true, false, false},
        {"too wide", "A text much too long for its box", CRect(10, 10, 90, 40), 0, false, false, true},
        // A box of height 0 ends a pixel below the baseline, one of width
        // 0 a pixel past the last glyph: the glyphs fit.
        {"cell taller than the box", "ace", CRect(10, 10, 150, 10), 0, true, false, true},
        {"underline under trailing spaces", "ace    ", CRect(10, 10, 10, 40), 0, false, true, true},
        {"a line too many", "one\ntwo\nthree", CRect(10, 4, 150, 44), 0, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TextCanvas c(240, 80);
        c.UseFont("Arial", -16, FW_NORMAL);
        TEXTMETRIC tm{};
        c.dc.GetTextMetrics(&tm);
        CRect box = k.box;
        // A zero height or width in the table stands for a size that depends on the font and is
        // worked out here. With top 10 and an ascent of 15 the bottom becomes 26.
        if (box.Height() == 0)
            box.bottom = box.top + tm.tmAscent + 1;
        if (box.Width() == 0) {
            // Drops the trailing spaces: in "ace    " the last other character is at index 2, so
            // the first three are kept. The underline also runs below the spaces and so leaves the
            // box.
            const std::string glyphs = std::string(k.text).substr(0, std::string(k.text).find_last_not_of(' ') + 1);
            box.right = box.left + c.dc.GetTextExtent(glyphs.c_str(), -1).cx + 1;
        }
        CFont underlined;
        CFont* plain = nullptr;
        if (k.underline) {
            LOGFONT lf{};
            // Starts from the font already selected, so the underline is the only difference.
            c.dc.GetCurrentFont()->GetLogFont(&lf);
            lf.lfUnderline = TRUE;
            ASSERT_TRUE(underlined.CreateFontIndirect(&lf));
            plain = c.dc.SelectObject(&underlined);
        }
        if (k.opaque) {
            c.dc.SetBkMode(OPAQUE);
            c.dc.SetBkColor(RGB(0, 0, 255));
        }
        // Draws the case on a cleared canvas and returns its pixels row by row. DrawText gets a
        // copy of the box, so both runs start from the same rectangle whatever it writes there.
        auto draw = [&](UINT extra) {
            c.Clear();
            CRect drawn = box;
            c.dc.DrawText(k.text, -1, &drawn, k.format | extra);
            std::vector<COLORREF> pixels;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 240; ++x)
                    pixels.push_back(c.Pixel(x, y));
            return pixels;
        };
        const std::vector<COLORREF> unclipped = draw(DT_NOCLIP);
        const std::vector<COLORREF> clipped = draw(0);
        // The underlined font was declared after the canvas and is destroyed first, so it must be
        // out of the context by then.
        if (plain != nullptr)
            c.dc.SelectObject(plain);
        int outsideClipped = 0;
        int outsideUnclipped = 0;
        int differingInside = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 240; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * 240 + x);
                // PtInRect leaves out the right and bottom edges, so a pixel at box.right already
                // counts as outside.
                if (box.PtInRect(CPoint(x, y))) {
                    differingInside += clipped[i] != unclipped[i] ? 1 : 0;
                } else {
                    outsideClipped += clipped[i] != kWhite ? 1 : 0;
                    outsideUnclipped += unclipped[i] != kWhite ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(differingInside, 0);
        EXPECT_EQ(outsideClipped, 0);
        EXPECT_EQ(outsideUnclipped > 0, k.runsOut);
    }
}

// A context keeps the fonts and shaped texts it drew last: drawing from
// them, in any order, with other spacing in between and more fonts and
// texts than it keeps, looks as on a context that draws them first.
TEST(CDCText, KeptFontsAndShapedTextsDrawAsFreshOnes)
{
    struct Drawing {
        int height;
        int charExtra;
        std::string text;
    };
    std::vector<Drawing> drawings;
    // Twenty heights with eight texts each make 160 different drawings. The second round comes
    // back to each of them after all the others have been drawn.
    for (int round = 0; round < 2; ++round)
        for (int height = -10; height >= -29; --height)
            for (int k = 0; k < 8; ++k)
                drawings.push_back({height, (k % 3 == 0) ? 2 : 0, "Lap " + std::to_string(k) + " x"});
    // The same text and font as just drawn, spaced another way.
    drawings.push_back({-12, 0, "Lap 1 x"});
    drawings.push_back({-12, 3, "Lap 1 x"});
    drawings.push_back({-12, 0, "Lap 1 x"});

    // Draws the text through both TextOut and DrawText, in separate halves of the canvas. The
    // spacing is set every time because the kept canvas still has the value of the drawing before.
    auto picture = [](TextCanvas& c, const Drawing& d) {
        c.Clear();
        c.dc.SetTextCharacterExtra(d.charExtra);
        c.dc.TextOut(2, 2, d.text.c_str(), -1);
        CRect box(0, 30, 200, 60);
        c.dc.DrawText(d.text.c_str(), -1, &box, DT_RIGHT);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(c.Pixel(x, y));
        return pixels;
    };
    TextCanvas kept(200, 60);
    std::size_t differing = 0;
    for (const Drawing& d : drawings) {
        kept.UseFont("Arial", d.height);
        // A new context for each drawing has nothing kept from earlier ones, which makes it the
        // reference for the long-lived canvas.
        TextCanvas fresh(200, 60);
        fresh.UseFont("Arial", d.height);
        differing += picture(kept, d) != picture(fresh, d) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
}

TEST(CDCText, DrawTextCalcRect)
{
    TextCanvas c(4, 4);
    c.UseFont("Arial", -16);
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);

    CRect one(5, 5, 6, 6);
    int h = c.dc.DrawText("Single line", -1, &one, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(tm.tmHeight, h);
    // DT_CALCRECT keeps the top left corner and moves the right and bottom edges to fit the text,
    // here growing a box of one pixel.
    EXPECT_EQ(CRect(5, 5, 5 + c.dc.GetTextExtent("Single line", -1).cx, 5 + tm.tmHeight), one);

    const char* text = "A long sentence that cannot possibly fit on one narrow line";
    CRect wrap(0, 0, 100, 0);
    h = c.dc.DrawText(text, -1, &wrap, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(h, 3 * tm.tmHeight);
    // Wrapped text is a whole number of lines high, each as tall as the font's cell.
    EXPECT_EQ(0, h % tm.tmHeight);
    EXPECT_EQ(h, wrap.bottom);
    EXPECT_LE(wrap.right, 100);
    EXPECT_GT(wrap.right, 50);

    // Line breaks start new lines; a word wider than the box keeps its own line.
    CRect lines(0, 0, 300, 0);
    // "\r\n" counts as one break, so the text has three lines, not four.
    EXPECT_EQ(3 * tm.tmHeight, c.dc.DrawText("one\r\ntwo\nthree", -1, &lines, DT_CALCRECT));
    CRect narrow(0, 0, 10, 0);
    EXPECT_EQ(2 * tm.tmHeight,
              c.dc.DrawText("Unbreakable word", -1, &narrow, DT_CALCRECT | DT_WORDBREAK));
    // The box grows from 10 to the width of the longest word.
    EXPECT_EQ(c.dc.GetTextExtent("Unbreakable", -1).cx, narrow.right);
}

TEST(CDCText, PrefixUnderlinesTheMnemonic)
{
    TextCanvas c(200, 40);
    c.UseFont("Arial", -16);
    CRect calc(0, 0, 0, 0);
    c.dc.DrawText("&File", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    // A single ampersand takes no room and a doubled one is measured as one, unless DT_NOPREFIX
    // keeps both. The rectangle is reset before each call because DT_CALCRECT overwrites it.
    EXPECT_EQ(c.dc.GetTextExtent("File", -1).cx, calc.right);
    calc = CRect(0, 0, 0, 0);
    c.dc.DrawText("A&&B", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(c.dc.GetTextExtent("A&B", -1).cx, calc.right);
    calc = CRect(0, 0, 0, 0);
    c.dc.DrawText("A&&B", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(c.dc.GetTextExtent("A&&B", -1).cx, calc.right);

    CRect r(10, 5, 190, 35);
    // Gives the reference ink without an underline. None of these letters reaches below the
    // baseline, so an underline shows up as a lower bottom edge.
    c.dc.DrawText("FILE", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    Box plain = c.Ink();
    c.Clear();
    c.dc.DrawText("&FILE", -1, &r, DT_SINGLELINE);
    Box marked = c.Ink();
    EXPECT_GT(marked.bottom, plain.bottom);   // the line below the F ...
    EXPECT_EQ(plain.right, marked.right);     // ... and nothing else
    c.Clear();
    c.dc.DrawText("&FILE", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    // With DT_HIDEPREFIX the ampersand is still removed, but no line is drawn under the letter.
    EXPECT_EQ(plain.bottom, c.Ink().bottom);
}

TEST(CDCText, EllipsisKeepsTheTextInsideTheBox)
{
    struct Case {
        const char* text;
        UINT format;
    };
    const Case cases[] = {
        {"A text much too long for the box", DT_END_ELLIPSIS},
        {"A text much too long for the box", DT_WORD_ELLIPSIS},
        {"C:\\Program Files\\Some folder\\file name.txt", DT_PATH_ELLIPSIS},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TextCanvas c(300, 30);
        c.UseFont("Arial", -16);
        CRect r(10, 0, 110, 30);
        // DT_NOCLIP matters in both calls: clipping alone would keep the ink inside the box and
        // the ellipsis would prove nothing.
        c.dc.DrawText(k.text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
        EXPECT_GT(c.Ink().right, 150);   // unshortened it runs out
        c.Clear();
        c.dc.DrawText(k.text, -1, &r, DT_SINGLELINE | DT_NOCLIP | k.format);
        Box ink = c.Ink();
        EXPECT_LE(ink.right, 110);
        // The lower bound catches text cut much shorter than the 100 pixel box requires.
        EXPECT_GT(ink.right, 80);
    }
}

TEST(CDCText, LogicalUnitsFollowTheMappingMode)
{
    TextCanvas pixels(4, 4);
    pixels.UseFont("Arial", -96);   // one inch at 96 dpi
    CSize px = pixels.dc.GetTextExtent("Mapped", -1);

    TextCanvas metric(4, 4);
    metric.dc.SetMapMode(MM_LOMETRIC);
    // 254 tenths of a millimetre are 25.4 mm, the same inch as the 96 pixels above.
    metric.UseFont("Arial", -254);  // one inch in tenths of a millimetre
    CSize mm = metric.dc.GetTextExtent("Mapped", -1);
    // One pixel is about 2.65 logical units, so the tolerance of 4 allows for rounding of about a
    // pixel and a half.
    EXPECT_NEAR(px.cx * 254.0 / 96.0, mm.cx, 4);
    EXPECT_NEAR(px.cy * 254.0 / 96.0, mm.cy, 4);
}

// Cairo hands the PDF output to this callback. It stores nothing, but must report success, as any
// other status would put the surface into an error state.
cairo_status_t DiscardPdf(void*, const unsigned char*, unsigned int)
{
    return CAIRO_STATUS_SUCCESS;
}

TEST(CDCText, SameExtentOnAnImageAndOnAPdfSurface)
{
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(DiscardPdf, nullptr, 300, 200);
    CDC onPdf;
    ASSERT_TRUE(onPdf.Attach(gdi::CreateSurfaceDC(pdf, 96, 96)));
    // Gives up the test's own reference. The context goes on using the surface and relies on
    // holding one itself.
    cairo_surface_destroy(pdf);
    CFont font;
    font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    CFont* old = onPdf.SelectObject(&font);

    TextCanvas image(4, 4);
    image.UseFont("Tahoma", -13);
    for (const char* text : {"Distance", "Average speed (km/h)", "W", "iiiiiiiiiiiiiiii"}) {
        SCOPED_TRACE(text);
        // Layout must not depend on the kind of surface, so text measured on the screen takes the
        // same room on a page.
        EXPECT_EQ(image.dc.GetTextExtent(text, -1), onPdf.GetTextExtent(text, -1));
    }
    TEXTMETRIC a{};
    TEXTMETRIC b{};
    image.dc.GetTextMetrics(&a);
    onPdf.GetTextMetrics(&b);
    // Compares the whole structure at once, so a difference in any single metric fails the test.
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
    EXPECT_TRUE(onPdf.TextOut(10, 10, "On the page", -1));
    // The font is destroyed before the context, so it is deselected first.
    onPdf.SelectObject(old);
}

}  // namespace
