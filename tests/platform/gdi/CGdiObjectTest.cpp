/*
 * Exercises GDI pens, brushes, fonts, bitmaps and regions through their wrapper classes and
 * through the plain handle functions, and checks that both views agree. Where the public calls
 * show too little, a test takes the record behind a handle from gdi::LookupObject or
 * LookupObjectAs and reads its fields or its Cairo surface. The handles, the temporary wrapper map
 * and the installed bitmap source outlive a single test, so tests that touch the last two clear
 * them before ending. ASSERT is used where later lines depend on the result, EXPECT elsewhere.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiObjectData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The colour of a pixel of an RGB24 or ARGB32 surface as 0x(AA)RRGGBB.
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y)
{
    // Cairo may still hold drawing back, so the surface is flushed before its memory is read
    // directly.
    cairo_surface_flush(surface);
    // Rows are stride bytes apart, which may be more than width * 4. The cast makes the product
    // pointer-sized before it is added.
    const unsigned char* row = cairo_image_surface_get_data(surface) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    std::uint32_t value;
    // Copying four bytes reads the pixel as one word in native byte order, without casting the
    // byte pointer to another type.
    std::memcpy(&value, row + x * 4, 4);
    // The top byte of an RGB24 pixel is undefined in Cairo, so it is masked off; opaque red reads
    // 0xFF0000 there but 0xFFFF0000 from ARGB32.
    return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? value & 0x00FFFFFFu : value;
}

// A deleted handle has to fail in each function that takes one, and the wrapper has to forget it.
TEST(CGdiObjectTest, DeletedHandlesAreRefusedEverywhere)
{
    CPen pen(PS_DASH, 3, RGB(1, 2, 3));
    ASSERT_NE(pen.m_hObject, nullptr);
    // The value is copied because DeleteObject clears m_hObject, and the checks below need the
    // stale handle.
    const HGDIOBJ h = pen.m_hObject;
    EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_PEN));
    // A handle owned by a living wrapper leads back to that very wrapper, not to a temporary one.
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(h)), &pen);
    EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(h)), nullptr);   // not a brush

    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(pen.m_hObject, nullptr);
    LOGPEN lp{};
    // A result of 0 means that nothing was copied into lp.
    EXPECT_EQ(GetObject(h, sizeof lp, &lp), 0);
    EXPECT_EQ(GetObjectType(h), 0u);
    EXPECT_FALSE(DeleteObject(h));
    EXPECT_EQ(CGdiObject::FromHandle(h), nullptr);
    // The wrapper is empty by now, so a second deletion reports failure instead of passing the old
    // handle on.
    EXPECT_FALSE(pen.DeleteObject());

    // A wrapper whose handle is deleted behind its back lets go of it, so
    // its destructor cannot delete an object that reuses the address.
    CBrush brush(RGB(9, 9, 9));
    EXPECT_TRUE(DeleteObject(brush.m_hObject));
    EXPECT_EQ(brush.m_hObject, nullptr);
}

// Stock handles are shared by the whole process, so deleting one must fail and leave the object
// usable for everyone else.
TEST(CGdiObjectTest, StockObjectsAreSharedAndNeverDeleted)
{
    const HGDIOBJ black = GetStockObject(BLACK_PEN);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(GetStockObject(BLACK_PEN), black);
    EXPECT_FALSE(DeleteObject(black));
    {
        // The inner scope makes the destructor run before GetObject below asks the same pen for
        // its record.
        CGdiObject wrapper;
        EXPECT_TRUE(wrapper.CreateStockObject(BLACK_PEN));
    }   // its destructor tries to delete it
    LOGPEN lp{};
    // A full-sized answer proves that the pen survived both attempts to delete it.
    ASSERT_EQ(GetObject(black, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_SOLID);
    EXPECT_EQ(lp.lopnColor, RGB(0, 0, 0));

    LOGBRUSH lb{};
    GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_NULL);
    GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
    GetObject(GetStockObject(NULL_PEN), sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, PS_NULL);

    // Expected face and height of one stock font. In a LOGFONT a negative height measures the
    // characters and a positive one the whole cell, so the sign matters as much as the number.
    struct FontCase {
        int index;
        const char* face;
        LONG height;
    };
    for (const FontCase& c : {FontCase{DEFAULT_GUI_FONT, "MS Shell Dlg", -11},
                              FontCase{ANSI_VAR_FONT, "MS Sans Serif", 13},
                              FontCase{SYSTEM_FONT, "System", 16},
                              FontCase{ANSI_FIXED_FONT, "Courier New", -13}}) {
        // Adds the face name to a failure message, since the four cases share the same assertions.
        SCOPED_TRACE(c.face);
        LOGFONT lf{};
        ASSERT_EQ(GetObject(GetStockObject(c.index), sizeof lf, &lf), static_cast<int>(sizeof lf));
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(lf.lfHeight, c.height);
    }
    EXPECT_EQ(GetStockObject(9), nullptr);   // no stock object has that index
}

// FromHandle on a handle without a wrapper makes a temporary one, which refers to the object but
// does not own it.
TEST(CGdiObjectTest, TemporaryWrappersComeAndGoWithoutTheObject)
{
    const HPEN h = CreatePen(PS_SOLID, 0, RGB(5, 6, 7));
    CPen* first = CPen::FromHandle(h);
    ASSERT_NE(first, nullptr);
    // While the temporary wrapper lives, repeated lookups give the same pointer, and the untyped
    // lookup on the next line finds it too.
    EXPECT_EQ(CPen::FromHandle(h), first);
    EXPECT_EQ(CGdiObject::FromHandle(h), first);
    // Discards the temporary wrappers; first must not be used after this call.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_PEN));   // the temporary wrapper owned nothing

    // A temporary wrapper may delete its own handle.
    EXPECT_TRUE(CPen::FromHandle(h)->DeleteObject());
    EXPECT_EQ(GetObjectType(h), 0u);
    // Clears the wrapper left over from the deletion, so that no entry for a dead handle stays in
    // the map.
    CGdiObject::DeleteTempMap();

    // A generic permanent wrapper of a stock pen still gives a typed one.
    CGdiObject stock;
    // The permanent wrapper is a plain CGdiObject, so it cannot be handed out as a CPen.
    stock.CreateStockObject(WHITE_PEN);
    CPen* typed = CPen::FromHandle(static_cast<HPEN>(GetStockObject(WHITE_PEN)));
    ASSERT_NE(typed, nullptr);
    // The lookup therefore answers with a second wrapper for the same handle, and the permanent
    // one stays as it was.
    EXPECT_NE(static_cast<CGdiObject*>(typed), &stock);
    CGdiObject::DeleteTempMap();
}

// Deleting an object kills its handle at once, while the record lives on until the last context
// that selected it lets go.
TEST(CGdiObjectTest, SelectedObjectOutlivesItsDeletion)
{
    // The contexts' side of the bargain, on the record itself.
    const HBRUSH h = CreateSolidBrush(RGB(1, 1, 1));
    gdi::ObjectData* data = gdi::LookupObject(h);
    ASSERT_NE(data, nullptr);
    // Stands in for a context selecting the brush. Without this hold the deletion below would free
    // the record and leave data dangling.
    gdi::RetainSelected(data);
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(gdi::LookupObject(h), nullptr);   // refused at once ...
    EXPECT_TRUE(data->deleted);
    EXPECT_EQ(static_cast<gdi::BrushData*>(data)->color, RGB(1, 1, 1));   // ... but still readable
    gdi::ReleaseSelected(data);   // frees it

    // And through a real memory context: drawing with a deleted selected
    // pen is harmless, and selecting another releases it.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Declared after dc and so destroyed before it, while still selected; the end of the test
    // relies on the same rule as the pen does.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 8, 8));
    dc.SelectObject(&bitmap);
    // Allocated with new so that the wrapper can be destroyed while its pen is still selected in
    // dc.
    auto* pen = new CPen(PS_SOLID, 0, RGB(255, 0, 0));
    // The previous pen is kept because selecting it again is what releases the red one.
    CPen* old = dc.SelectObject(pen);
    // The destructor deletes the handle, yet the context goes on drawing with the record it holds.
    delete pen;
    dc.MoveTo(0, 1);
    // LineTo leaves out its end point, so the line covers x 0 to 7 of row 1, the full width of the
    // bitmap.
    dc.LineTo(8, 1);
    dc.SelectObject(old);
    // Read after the pen is gone: the red pixel shows that the line was drawn with the deleted
    // pen.
    EXPECT_EQ(dc.GetPixel(3, 1), RGB(255, 0, 0));
}

// GetObject and its typed forms return the number of bytes copied, so the checks compare both that
// count and the fields.
TEST(CGdiObjectTest, GetObjectGivesTheRecords)
{
    CFont font;
    // The two 900s are escapement and orientation in tenths of a degree, a quarter turn. The flags
    // after the weight are italic, underline and strikeout; underline alone is off, so swapped
    // flags would show.
    ASSERT_TRUE(font.CreateFont(-17, 0, 900, 900, FW_BOLD, TRUE, FALSE, TRUE, ANSI_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                VARIABLE_PITCH | FF_SWISS, "Times New Roman"));
    LOGFONT lf{};
    ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(lf.lfHeight, -17);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, TRUE);
    EXPECT_EQ(lf.lfStrikeOut, TRUE);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");

    // A face name too long is cut on a character boundary ("é" is two bytes).
    CFont longName;
    // The name has 30 + 2 + 1 = 33 bytes, but lfFaceName holds 31 and a terminator. Only the first
    // byte of the accented letter would fit, so the whole letter is dropped and 30 bytes remain.
    const std::string face = std::string(30, 'a') + "\xC3\xA9" + "b";
    ASSERT_TRUE(longName.CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face.c_str()));
    longName.GetLogFont(&lf);
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(30, 'a'));

    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DOT, 2, RGB(10, 20, 30)));
    LOGPEN lp{};
    EXPECT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DOT);
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
    // A null buffer asks for the size of the record and copies nothing.
    EXPECT_EQ(pen.GetObject(0, nullptr), static_cast<int>(sizeof(LOGPEN)));   // size asked
    EXPECT_EQ(pen.GetObject(4, &lp), 4);                                       // cut short
    // An unknown pen style makes creation fail rather than fall back to a solid pen.
    EXPECT_FALSE(CPen().CreatePen(9, 1, RGB(0, 0, 0)));

    CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 255));
    LOGBRUSH lb{};
    hatch.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
    // HS_DIAGCROSS, used above, is 5 and the last hatch style, so 6 is the first value out of
    // range.
    EXPECT_FALSE(CBrush().CreateHatchBrush(6, 0));

    CBitmap colour;
    // With no context given, the bitmap gets the colour format of the screen, 32 bits per pixel.
    ASSERT_TRUE(colour.CreateCompatibleBitmap(nullptr, 13, 7));
    BITMAP bm{};
    ASSERT_EQ(colour.GetBitmap(&bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 13);
    EXPECT_EQ(bm.bmHeight, 7);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // 13 pixels of 4 bytes make 52 bytes per row.
    EXPECT_EQ(bm.bmWidthBytes, 52);
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(13, 2, 1, 1, nullptr));
    mono.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);   // rows padded to 16 bits
    CBitmap empty;
    ASSERT_TRUE(empty.CreateCompatibleBitmap(nullptr, 0, 5));   // 1 x 1 monochrome, as on Windows
    empty.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    CRgn region;
    region.CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(region.GetObjectType(), static_cast<UINT>(OBJ_REGION));
    // A region has no fixed-size record to give, so GetObject returns 0 although the handle is
    // valid.
    EXPECT_EQ(region.GetObject(sizeof bm, &bm), 0);
}

// CreatePointFont takes tenths of a point and turns them into a height for the screen or for the
// context it is given.
TEST(CGdiObjectTest, PointFontsConvertThroughTheResolution)
{
    CFont screenFont;
    // 80 tenths are 8 points, and 8 * 96 / 72 = 10.67 rounds to 11. The height is stored negative
    // because a point size measures the characters, not the cell.
    ASSERT_TRUE(screenFont.CreatePointFont(80, "MS Shell Dlg"));
    LOGFONT lf{};
    screenFont.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -11);   // 8 pt at 96 dpi
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);

    // In a metric mapping the height comes out in its logical units.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // One logical unit is now 0.1 mm, so the same font needs a different number in lfHeight.
    dc.SetMapMode(MM_LOMETRIC);
    CFont metric;
    ASSERT_TRUE(metric.CreatePointFont(80, "Arial", &dc));
    metric.GetLogFont(&lf);
    // Rounding to 11 px first gives 2.91 mm, or 29 units, while 8 points converted directly give
    // 2.82 mm, or 28. The tolerance of 1 accepts either order.
    EXPECT_NEAR(lf.lfHeight, -29, 1);   // 11 px = 2.9 mm
}

// Reads the Cairo surface behind each bitmap to check how the caller's bits are converted.
TEST(CGdiObjectTest, MonochromeAndColourBits)
{
    // Two rows of 10 pixels, each padded to 16 bits: 1 bits are white.
    const unsigned char bits[] = {0xA0, 0x40, 0x00, 0x00, 0x00, 0x00};   // row 0: x 0, 2, 9 set
    CBitmap mono;
    // Ten pixels take two bytes after padding, so the six bytes make three rows. The highest bit
    // is the leftmost pixel: 0xA0 is 1010 0000 and sets x 0 and 2, and 0x40 in the second byte
    // sets x 8 + 1 = 9.
    ASSERT_TRUE(mono.CreateBitmap(10, 3, 1, 1, bits));
    // The record and its surface belong to the bitmap, so data may be used only while the wrapper
    // keeps the handle alive.
    auto* data = gdi::LookupObjectAs<gdi::BitmapData>(mono.m_hObject, gdi::ObjectKind::Bitmap);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(PixelAt(data->surface, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(data->surface, 1, 0), 0u);
    EXPECT_EQ(PixelAt(data->surface, 2, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(data->surface, 9, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(data->surface, 8, 0), 0u);
    EXPECT_EQ(PixelAt(data->surface, 0, 1), 0u);

    // Bits without alpha are opaque colours; bits with alpha are premultiplied.
    const std::uint32_t plain[] = {0x00FF0000u, 0x000000FFu};
    CBitmap opaque;
    ASSERT_TRUE(opaque.CreateBitmap(2, 1, 1, 32, plain));
    data = gdi::LookupObjectAs<gdi::BitmapData>(opaque.m_hObject, gdi::ObjectKind::Bitmap);
    // No pixel of this bitmap has an alpha value, so the bits are taken as plain colours and
    // 0x00FF0000 becomes 0xFFFF0000.
    EXPECT_EQ(PixelAt(data->surface, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(data->surface, 1, 0), 0xFF0000FFu);
    const std::uint32_t translucent[] = {0x80800000u, 0x00000000u};
    CBitmap alpha;
    ASSERT_TRUE(alpha.CreateBitmap(2, 1, 1, 32, translucent));
    data = gdi::LookupObjectAs<gdi::BitmapData>(alpha.m_hObject, gdi::ObjectKind::Bitmap);
    EXPECT_EQ(PixelAt(data->surface, 0, 0), 0x80800000u);
    // The choice is made for the whole bitmap: its neighbour has alpha, so this zero pixel stays
    // transparent instead of turning into opaque black.
    EXPECT_EQ(PixelAt(data->surface, 1, 0), 0x00000000u);

    EXPECT_FALSE(CBitmap().CreateBitmap(4, 4, 1, 8, nullptr));
    // CreateBitmap refuses a zero width, unlike CreateCompatibleBitmap, which answers it with a 1
    // x 1 bitmap.
    EXPECT_FALSE(CBitmap().CreateBitmap(0, 4, 1, 32, nullptr));
}

// A pattern brush keeps its own 8 x 8 tile, filled by repeating a smaller bitmap or by cutting a
// larger one.
TEST(CGdiObjectTest, PatternBrushTilesTheBitmapsCorner)
{
    // 2 x 2 colours repeat over the 8 x 8 tile.
    const std::uint32_t quad[] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu};
    CBitmap small;
    // Rows run from the top: red and green, then blue and white.
    ASSERT_TRUE(small.CreateBitmap(2, 2, 1, 32, quad));
    CBrush brush(&small);
    LOGBRUSH lb{};
    brush.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbStyle, BS_PATTERN);
    auto* data = gdi::LookupObjectAs<gdi::BrushData>(brush.m_hObject, gdi::ObjectKind::Brush);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->pattern, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(data->pattern), 8);
    EXPECT_EQ(cairo_image_surface_get_height(data->pattern), 8);
    EXPECT_FALSE(data->monochrome);
    EXPECT_EQ(PixelAt(data->pattern, 0, 0), 0xFF0000u);
    EXPECT_EQ(PixelAt(data->pattern, 1, 0), 0x00FF00u);
    // 6 % 2 = 0, so this column repeats the red of column 0.
    EXPECT_EQ(PixelAt(data->pattern, 6, 0), 0xFF0000u);
    // 7 % 2 = 1 picks the second row, whose first pixel is blue.
    EXPECT_EQ(PixelAt(data->pattern, 0, 7), 0x0000FFu);
    EXPECT_EQ(PixelAt(data->pattern, 7, 7), 0xFFFFFFu);

    // A larger monochrome bitmap gives its top-left corner, marked so that
    // the context colours it.
    std::vector<unsigned char> bits(16 * 2, 0x00);
    // A row of 16 pixels takes two bytes, so row y starts at byte y * 2 and bit 0x80 is its
    // leftmost pixel.
    bits[0] = 0x80;             // (0, 0) white
    bits[7 * 2] = 0x01;         // (7, 7) white
    bits[1] = 0xFF;             // x 8..15 of row 0: outside the tile
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(16, 16, 1, 1, bits.data()));
    CBrush monoBrush;
    ASSERT_TRUE(monoBrush.CreatePatternBrush(&mono));
    data = gdi::LookupObjectAs<gdi::BrushData>(monoBrush.m_hObject, gdi::ObjectKind::Brush);
    EXPECT_TRUE(data->monochrome);
    EXPECT_EQ(PixelAt(data->pattern, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(data->pattern, 1, 0), 0u);
    EXPECT_EQ(PixelAt(data->pattern, 7, 7), 0xFFFFFFu);

    // The tile is a copy: the bitmap may go first.
    CBrush survivor;
    {
        // The source bitmap is destroyed at the end of this scope, before the tile is read.
        CBitmap gone;
        gone.CreateBitmap(2, 2, 1, 32, quad);
        ASSERT_TRUE(survivor.CreatePatternBrush(&gone));
    }
    data = gdi::LookupObjectAs<gdi::BrushData>(survivor.m_hObject, gdi::ObjectKind::Brush);
    EXPECT_EQ(PixelAt(data->pattern, 1, 1), 0xFFFFFFu);
    CBitmap uncreated;
    // A wrapper without a handle gives no bitmap to copy, so creation fails.
    EXPECT_FALSE(CBrush().CreatePatternBrush(&uncreated));
}

// One combine mode with the region kind it must return; in[] runs parallel to the probes array of
// the test.
struct CombineCase {
    int mode;
    int kind;
    bool in[4];   // (2, 2) only in A, (7, 7) in both, (12, 12) only in B, (12, 2) in neither
};

// A covers 0 to 10 and B 5 to 15 on both axes, so they overlap in the square from 5 to 10. Each
// mode is checked by its returned kind and by four probe points.
TEST(CGdiObjectTest, RegionsCombine)
{
    // AND leaves a square and COPY takes A alone, so both are simple. OR, XOR and DIFF leave
    // outlines that no single rectangle can describe.
    const CombineCase cases[] = {
        {RGN_AND, SIMPLEREGION, {false, true, false, false}},
        {RGN_OR, COMPLEXREGION, {true, true, true, false}},
        {RGN_XOR, COMPLEXREGION, {true, false, true, false}},
        {RGN_DIFF, COMPLEXREGION, {true, false, false, false}},
        {RGN_COPY, SIMPLEREGION, {true, true, false, false}},
    };
    const POINT probes[] = {{2, 2}, {7, 7}, {12, 12}, {12, 2}};
    CRgn a, b;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.mode);
        CRgn result;
        // CombineRgn fills an existing region, so the destination is first created empty; without
        // a handle the call returns ERROR, as checked further down.
        result.CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.kind);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(result.PtInRegion(probes[i]) != FALSE, c.in[i]) << probes[i].x << "," << probes[i].y;
    }

    // The destination may be a source.
    EXPECT_EQ(a.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    EXPECT_EQ(a.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    // By now a is the square from 5 to 10, which lies wholly inside b, so nothing remains.
    EXPECT_EQ(a.CombineRgn(&a, &b, RGN_DIFF), NULLREGION);
    EXPECT_EQ(a.CombineRgn(&b, nullptr, RGN_OR), ERROR);
    CRgn uncreated;
    EXPECT_EQ(uncreated.CombineRgn(&a, &b, RGN_OR), ERROR);

    // Half-open edges, offsets and rectangle tests.
    EXPECT_TRUE(b.PtInRegion(14, 14));
    EXPECT_FALSE(b.PtInRegion(15, 14));
    // Moves b from 5..15 to 0..10, the position the checks below assume.
    EXPECT_EQ(b.OffsetRgn(-5, -5), SIMPLEREGION);
    EXPECT_TRUE(b.PtInRegion(0, 0));
    // Shares just the pixel (9, 9) with b, which is enough to count as inside.
    const RECT touching{9, 9, 20, 20};
    // Starts at x 10, the first column past b, so there is no common pixel.
    const RECT outside{10, 0, 20, 20};
    EXPECT_TRUE(b.RectInRegion(&touching));
    EXPECT_FALSE(b.RectInRegion(&outside));
    CRgn copy;
    copy.CreateRectRgn(0, 0, 0, 0);
    copy.CopyRgn(&b);
    EXPECT_TRUE(copy.EqualRgn(&b));
    // One row taller than b, so equality has to compare the extents and not only the corner.
    copy.SetRectRgn(0, 0, 10, 11);
    EXPECT_FALSE(copy.EqualRgn(&b));
}

// A pixel (x, y) belongs to a shape when the point (x + 0.5, y + 0.5) lies inside the outline.
TEST(CGdiObjectTest, ShapedRegionsTakeThePixelsWhoseCentresAreInside)
{
    CRgn ellipse;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 20, 10));
    EXPECT_TRUE(ellipse.PtInRegion(10, 5));
    // The centre (0.5, 4.5) gives 0.95² + 0.1² = 0.91, below 1 and so inside. For pixel (0, 0) the
    // sum is 0.95² + 0.9² = 1.71, outside.
    EXPECT_TRUE(ellipse.PtInRegion(0, 4));
    EXPECT_TRUE(ellipse.PtInRegion(19, 5));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
    EXPECT_FALSE(ellipse.PtInRegion(19, 9));
    EXPECT_FALSE(ellipse.PtInRegion(20, 5));
    CRect box;
    EXPECT_EQ(ellipse.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 20, 10));
    // Mirror images: every pixel has its partner across both axes.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(ellipse.PtInRegion(x, y), ellipse.PtInRegion(19 - x, 9 - y)) << x << "," << y;

    // A rectangle as a polygon is the rectangle.
    const POINT square[] = {{2, 3}, {12, 3}, {12, 8}, {2, 8}};
    CRgn polygon, rect;
    ASSERT_TRUE(polygon.CreatePolygonRgn(square, 4, ALTERNATE));
    rect.CreateRectRgn(2, 3, 12, 8);
    EXPECT_TRUE(polygon.EqualRgn(&rect));

    // A five-pointed star drawn in one stroke: its centre is inside only
    // when winding counts.
    const POINT star[] = {{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}};
    CRgn alternate, winding;
    ASSERT_TRUE(alternate.CreatePolygonRgn(star, 5, ALTERNATE));
    ASSERT_TRUE(winding.CreatePolygonRgn(star, 5, WINDING));
    // The outline runs twice around the centre. ALTERNATE counts an even number of crossings as
    // outside, WINDING takes any count other than zero as inside.
    EXPECT_FALSE(alternate.PtInRegion(50, 50));
    EXPECT_TRUE(winding.PtInRegion(50, 50));
    EXPECT_TRUE(alternate.PtInRegion(50, 10));   // a point of the star
    EXPECT_TRUE(winding.PtInRegion(50, 10));
    EXPECT_FALSE(winding.PtInRegion(50, 95));

    CRgn rounded;
    // The corner ellipses are 10 x 10, so their radius is 5. The centre of pixel (0, 0) is 6.4
    // from the corner's centre (5, 5) and falls outside; that of (3, 3) is 2.1 away and stays in.
    ASSERT_TRUE(rounded.CreateRoundRectRgn(0, 0, 30, 20, 10, 10));
    EXPECT_FALSE(rounded.PtInRegion(0, 0));
    EXPECT_FALSE(rounded.PtInRegion(29, 19));
    EXPECT_TRUE(rounded.PtInRegion(15, 0));
    EXPECT_TRUE(rounded.PtInRegion(0, 10));
    EXPECT_TRUE(rounded.PtInRegion(3, 3));
}

// Serves one PNG from memory as bitmap 130, also under a name. It hands out a pointer into png, so
// the vector must stay alive and unchanged while a caller reads the data.
class ImageSource : public CBitmapResourceSource {
public:
    std::vector<unsigned char> png;
    bool FindBitmap(UINT nID, const void*& pData, std::size_t& nSize) override
    {
        if (nID != 130)
            return false;
        pData = png.data();
        nSize = png.size();
        return true;
    }
    bool FindBitmap(LPCTSTR lpszName, const void*& pData, std::size_t& nSize) override
    {
        // The name leads to the numeric lookup, so both ways give the same bytes; any other name
        // leaves the outputs untouched.
        return std::strcmp(lpszName, "IDB_PIN") == 0 && FindBitmap(130u, pData, nSize);
    }
};

// LoadBitmap asks whichever source is installed, by number or by name, and fails when there is
// none or it does not know the bitmap.
TEST(CGdiObjectTest, LoadBitmapReadsTheInstalledResources)
{
    CBitmap none;
    SetBitmapResourceSource(nullptr);
    EXPECT_FALSE(none.LoadBitmap(130u));

    ImageSource source;
    // Left blank, since only the size is checked; 5 x 3 would also reveal swapped dimensions.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 3);
    cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            // Cairo delivers the PNG in several pieces, so each one is appended to the vector.
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &source.png);
    cairo_surface_destroy(image);
    SetBitmapResourceSource(&source);

    CBitmap byId, byName, missing;
    EXPECT_TRUE(byId.LoadBitmap(130u));
    EXPECT_TRUE(byName.LoadBitmap("IDB_PIN"));
    EXPECT_FALSE(missing.LoadBitmap(131u));
    BITMAP bm{};
    byName.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    // The installed pointer refers to a local object and has to be withdrawn before source is
    // destroyed. The checks since it was installed are EXPECTs, which do not leave the test early.
    SetBitmapResourceSource(nullptr);
}

// System colours have fixed values here, and their brushes are shared and undeletable like stock
// objects.
TEST(CGdiObjectTest, SystemColoursAndTheirBrushes)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));

    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    // Both names stand for the same colour index, so they must yield the same shared handle.
    EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), face);
    EXPECT_FALSE(DeleteObject(face));
    LOGBRUSH lb{};
    GetObject(face, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(212, 208, 200));
    {
        CBrush wrapper;
        EXPECT_TRUE(wrapper.CreateSysColorBrush(COLOR_BTNFACE));
        // The wrapper refers to the shared brush itself; the check after this scope shows that its
        // destructor left the brush alive.
        EXPECT_EQ(wrapper.m_hObject, face);
    }
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

}  // namespace
