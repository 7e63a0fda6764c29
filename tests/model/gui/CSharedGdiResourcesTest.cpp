/*
 * Checks the colours, brushes, fonts and text metrics held by one resource class, mostly through
 * the global SharedGdiResources, which static initialisation has already built when a test starts.
 * Fonts and brushes are read back as LOGFONT and LOGBRUSH and compared with system colours, the
 * stock GUI font or fixed values. The light brush is also judged by the pixels it paints on a
 * small memory bitmap. The last test builds an object of its own, because it has to see what the
 * destructor deletes.
 */
#include "model/gui/CSharedGdiResources.h"

#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

LOGFONT LogFontOf(const CFont& font)
{
    LOGFONT lf{};
    // The byte count must equal the structure size, which shows that the handle was a live font
    // and that the whole structure was filled.
    EXPECT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(lf)));
    return lf;
}

LOGFONT GuiFont()
{
    LOGFONT lf{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    return lf;
}

TEST(CSharedGdiResources, TheProgramsObjectIsMadeBeforeMain)
{
    const CSharedGdiResources& res = SharedGdiResources;
    EXPECT_EQ(res.m_clrBtnFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(res.m_clrHighlightText, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(res.m_clr3DDkShadow, ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(res.m_nBitsPerPixel, 32);
    EXPECT_FALSE(res.m_bIsNT4);
    // The spare slots start out null; the deletion test below fills one of them to see that it is
    // cleaned up too.
    for (HGDIOBJ hSpare : res.m_hSpare)
        EXPECT_EQ(hSpare, nullptr);

    LOGBRUSH lb{};
    ASSERT_NE(res.m_hbrBtnShadow, nullptr);
    ::GetObject(res.m_hbrBtnShadow, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbColor, res.m_clrBtnShadow);
    ASSERT_NE(res.m_brHighlight.GetSafeHandle(), nullptr);
    res.m_brHighlight.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, res.m_clrHighlight);
    ASSERT_NE(res.m_brLight.GetSafeHandle(), nullptr);
}

TEST(CSharedGdiResources, FontsComeFromTheMenuFontAndTheGuiFont)
{
    const CSharedGdiResources& res = SharedGdiResources;
    const LOGFONT regular = LogFontOf(res.m_fontRegular);
    // The system's menu font asks for the default character set, so the
    // face is Tahoma, which the font set has.
    EXPECT_STREQ(regular.lfFaceName, "Tahoma");
    EXPECT_EQ(regular.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(regular.lfWeight, FW_NORMAL);
    EXPECT_FALSE(regular.lfUnderline);

    const LOGFONT bold = LogFontOf(res.m_fontBold);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_FALSE(bold.lfUnderline);
    EXPECT_EQ(bold.lfHeight, regular.lfHeight);
    const LOGFONT underline = LogFontOf(res.m_fontUnderline);
    EXPECT_TRUE(underline.lfUnderline);
    EXPECT_EQ(underline.lfWeight, FW_NORMAL);

    const LOGFONT gui = GuiFont();
    const LOGFONT down = LogFontOf(res.m_fontVert);
    const LOGFONT up = LogFontOf(res.m_fontVertCCW);
    EXPECT_STREQ(down.lfFaceName, "Arial");
    EXPECT_EQ(down.lfHeight, gui.lfHeight);
    // Escapement is in tenths of a degree, counterclockwise: 2700 is 270 degrees, so the line of
    // text runs down the screen, while 900 makes it run up.
    EXPECT_EQ(down.lfEscapement, 2700);
    EXPECT_EQ(down.lfOrientation, 900);
    EXPECT_STREQ(up.lfFaceName, "Arial");
    EXPECT_EQ(up.lfEscapement, 900);

    // The errors list's status fonts: Arial at the list's height, the
    // error bold.
    const LOGFONT error = LogFontOf(res.m_fontError);
    const LOGFONT warning = LogFontOf(res.m_fontWarning);
    EXPECT_STREQ(error.lfFaceName, "Arial");
    EXPECT_STREQ(warning.lfFaceName, "Arial");
    // A positive height asks for the cell height in pixels; a negative one would mean the
    // character height.
    EXPECT_EQ(error.lfHeight, 15);
    EXPECT_EQ(warning.lfHeight, 15);
    EXPECT_EQ(error.lfWeight, FW_BOLD);
    EXPECT_EQ(warning.lfWeight, FW_NORMAL);

    // Measured text heights, 2 pixels added.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    TEXTMETRIC tm{};
    dc.SelectObject(const_cast<CFont*>(&res.m_fontRegular));
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(res.m_cyHorzFont, tm.tmHeight + 2);
    // More than 2 proves that something was measured, since the padding alone would give exactly
    // 2.
    EXPECT_GT(res.m_cyHorzFont, 2);
    EXPECT_GT(res.m_cxVertFont, 2);
}

// The light brush painted on a small bitmap: pixel colours by row.
std::vector<COLORREF> PaintedBy(CBrush& brush)
{
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const RECT all{0, 0, 3, 2};
    dc.FillRect(&all, &brush);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    // The bitmap is declared after the device context and so is destroyed before it. It has to be
    // deselected first, because GDI does not delete a bitmap that is still selected.
    dc.SelectObject(pOld);
    return pixels;
}

TEST(CSharedGdiResources, LightBrushByScreenDepth)
{
    const COLORREF face = RGB(200, 100, 11);
    const COLORREF highlight = RGB(255, 51, 20);
    // Halfway from face to highlight, with the odd half dropped toward face: 200 + 27, 100 - 24
    // and 11 + 4.
    const COLORREF between = RGB(227, 76, 15);

    CBrush deep;
    ASSERT_TRUE(CSharedGdiResources::CreateLightBrush(deep, face, highlight, 16));
    EXPECT_EQ(PaintedBy(deep), std::vector<COLORREF>(6, between));

    // At 8 bits a checkerboard, face in the top-left corner.
    CBrush checkered;
    ASSERT_TRUE(CSharedGdiResources::CreateLightBrush(checkered, face, highlight, 8));
    // The rows are face, highlight, face and then highlight, face, highlight. With an odd width of
    // 3 the flattened list simply alternates.
    EXPECT_EQ(PaintedBy(checkered), (std::vector<COLORREF>{face, highlight, face, highlight, face, highlight}));

    // The program's own brush is the solid one.
    LOGBRUSH lb{};
    SharedGdiResources.m_brLight.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
}

TEST(CSharedGdiResources, EverythingMadeIsDeletedWithTheObject)
{
    std::vector<HGDIOBJ> handles;
    {
        CSharedGdiResources res;
        // The object takes over a handle put into a spare slot, so the test must not delete this
        // pen itself.
        res.m_hSpare[0] = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        handles = {res.m_hbrBtnShadow,
                   res.m_hbrBtnHilite,
                   res.m_brBtnFace.GetSafeHandle(),
                   res.m_brHighlight.GetSafeHandle(),
                   res.m_br3DDkShadow.GetSafeHandle(),
                   res.m_brLight.GetSafeHandle(),
                   res.m_hSpare[0],
                   res.m_fontRegular.GetSafeHandle(),
                   res.m_fontBold.GetSafeHandle(),
                   res.m_fontUnderline.GetSafeHandle(),
                   res.m_fontVert.GetSafeHandle(),
                   res.m_fontVertCCW.GetSafeHandle()};
        for (HGDIOBJ h : handles)
            ASSERT_NE(::GetObjectType(h), 0u);
    }
    // Only the handle values are used here, and GetObjectType gives 0 for a deleted object. No GDI
    // object may be created between the end of the block and this loop, since a reused handle
    // value would look alive.
    for (HGDIOBJ h : handles)
        EXPECT_EQ(::GetObjectType(h), 0u);
}

}  // namespace
