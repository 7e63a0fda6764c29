/*
 * Turns the system colours and the menu font into the brushes, fonts and text heights that the
 * drawing code shares through public members. The constructor runs the colour pass and then the
 * font pass. Each pass frees what an earlier run made before creating its replacements, so it can
 * be repeated on its own, but a handle copied out of a member does not outlive the next pass. The
 * light brush also depends on the screen depth, which is read in the colour pass.
 */
#include "model/gui/CSharedGdiResources.h"

#include "model/gui/DrawingGlobals.h"
#include "model/MorvexHelpers.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiplusFont.h"
#include "platform/user/SystemMetrics.h"

#include <cstring>

namespace {

// The handle is null on the first pass. Later the old brush is deleted before the member is
// overwritten, since nothing else would free a raw handle.
void ReplaceRawBrush(HBRUSH& hBrush, COLORREF color)
{
    if (hBrush != nullptr)
        ::DeleteObject(hBrush);
    hBrush = ::CreateSolidBrush(color);
}

void ReplaceSolidBrush(CBrush& brush, COLORREF color)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

void SetFaceName(LOGFONT& lf, LPCTSTR lpszFace)
{
    // Clearing the whole field first supplies the terminating zero, because the copy stops one
    // byte short of the field's size and cuts a longer name there.
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    std::memcpy(lf.lfFaceName, lpszFace, strnlen(lpszFace, sizeof(lf.lfFaceName) - 1));
}

int TextHeight(CDC& dc, CFont& font)
{
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The font is deselected again before the context goes away, as GDI refuses to delete a font
    // that is still selected.
    dc.SelectObject(pOld);
    return tm.tmHeight + 2;
}

}  // namespace

CSharedGdiResources::CSharedGdiResources()
{
    UpdateSysColors();
    UpdateFonts();
    m_bIsNT4 = GetWindowsVersion() == 5 ? TRUE : FALSE;
}

CSharedGdiResources::~CSharedGdiResources()
{
    if (m_hbrBtnShadow != nullptr)
        ::DeleteObject(m_hbrBtnShadow);
    if (m_hbrBtnHilite != nullptr)
        ::DeleteObject(m_hbrBtnHilite);
    for (HGDIOBJ& hSpare : m_hSpare) {
        if (hSpare != nullptr)
            ::DeleteObject(hSpare);
        hSpare = nullptr;
    }
    // The brush and font members delete their own objects.
}

void CSharedGdiResources::UpdateSysColors()
{
    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    m_clr3DDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clr3DLight = ::GetSysColor(COLOR_3DLIGHT);
    m_clrGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    m_clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);

    // The brushes are made from the colour members, so those must have been read by now.
    ReplaceRawBrush(m_hbrBtnShadow, m_clrBtnShadow);
    ReplaceRawBrush(m_hbrBtnHilite, m_clrBtnHilite);
    ReplaceSolidBrush(m_brBtnFace, m_clrBtnFace);
    ReplaceSolidBrush(m_brHighlight, m_clrHighlight);
    ReplaceSolidBrush(m_br3DDkShadow, m_clr3DDkShadow);

    CDC screen;
    // An information context is enough to query the device. If it cannot be made, a depth of 32 is
    // assumed, which leads to the solid brush.
    m_nBitsPerPixel = screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr) ? screen.GetDeviceCaps(BITSPIXEL) : 32;

    // CreateLightBrush only attaches a new brush and does not release an old one, so the member is
    // emptied here.
    m_brLight.DeleteObject();
    CreateLightBrush(m_brLight, m_clrBtnFace, m_clrBtnHilite, m_nBitsPerPixel);
}

BOOL CSharedGdiResources::CreateLightBrush(CBrush& brush, COLORREF clrFace, COLORREF clrHighlight, int nBitsPerPixel)
{
    if (nBitsPerPixel > 8) {
        // The channels are widened to int, so the difference may be negative when the highlight is
        // darker. Face 240 and highlight 255 give 247; face 255 and highlight 240 give 248.
        auto halfway = [](int face, int highlight) { return face + (highlight - face) / 2; };
        return brush.CreateSolidBrush(RGB(halfway(GetRValue(clrFace), GetRValue(clrHighlight)),
                                          halfway(GetGValue(clrFace), GetGValue(clrHighlight)),
                                          halfway(GetBValue(clrFace), GetBValue(clrHighlight))));
    }
    // Rows alternating 0x55 and 0xAA: a clear bit is the face, a set bit the
    // highlight. The colours go into the tile itself, so the brush paints
    // the same whatever colours the context holds.
    auto bgra = [](COLORREF c) -> DWORD {
        // A COLORREF keeps red in its lowest byte, while a 32-bit bitmap pixel keeps blue there,
        // so the two are swapped: 0x00302010 becomes 0x00102030.
        return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
    };
    DWORD tile[8 * 8];
    for (int y = 0; y < 8; ++y) {
        // The mask starts at the leftmost pixel, so 0x55 begins with the face and 0xAA with the
        // highlight. Pixel (0,0) is face, (1,0) and (0,1) are highlight, which makes the
        // checkerboard.
        const BYTE row = (y % 2 == 0) ? 0x55 : 0xAA;
        for (int x = 0; x < 8; ++x)
            tile[y * 8 + x] = (row & (0x80 >> x)) != 0 ? bgra(clrHighlight) : bgra(clrFace);
    }
    CBitmap pattern;
    if (!pattern.CreateBitmap(8, 8, 1, 32, tile))
        return FALSE;
    return brush.CreatePatternBrush(&pattern);
}

void CSharedGdiResources::UpdateFonts()
{
    // The font objects must be empty before CreateFontIndirect can attach new handles to them.
    m_fontRegular.DeleteObject();
    m_fontBold.DeleteObject();
    m_fontUnderline.DeleteObject();
    m_fontVert.DeleteObject();
    m_fontVertCCW.DeleteObject();
    m_fontError.DeleteObject();
    m_fontWarning.DeleteObject();

    // The structure starts zeroed, so a failed query leaves character set 0, which is
    // ANSI_CHARSET, and the face is then chosen by the test below.
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);

    LOGFONT lf{};
    lf.lfHeight = ncm.lfMenuFont.lfHeight;
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    lf.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(lf, ncm.lfMenuFont.lfFaceName);
    const BYTE menuCharSet = ncm.lfMenuFont.lfCharSet;
    // Menu fonts of other character sets, such as the East Asian ones, keep their own face; only
    // these three are switched to Tahoma or its fallback.
    if (menuCharSet == ANSI_CHARSET || menuCharSet == DEFAULT_CHARSET || menuCharSet == SYMBOL_CHARSET) {
        const Gdiplus::FontFamily tahoma(TahomaFaceName);
        SetFaceName(lf, tahoma.IsAvailable() ? TahomaFaceName : MSSansSerifFaceName);
    }
    m_fontRegular.CreateFontIndirect(&lf);
    // One LOGFONT is changed step by step for three fonts, so the order matters: the underline is
    // cleared again before the bold font is made.
    lf.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&lf);
    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);

    LOGFONT gui{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    LOGFONT vert{};
    vert.lfHeight = gui.lfHeight;
    vert.lfWeight = gui.lfWeight;
    vert.lfItalic = gui.lfItalic;
    vert.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(vert, ArialFaceName);
    // Escapement counts tenths of a degree counterclockwise, so 2700 turns the text line downwards
    // and 900 turns it upwards.
    vert.lfEscapement = 2700;
    vert.lfOrientation = 900;
    m_fontVert.CreateFontIndirect(&vert);
    vert.lfEscapement = 900;
    m_fontVertCCW.CreateFontIndirect(&vert);

    LOGFONT status{};
    // A positive height asks for the full character cell, a negative one would ask for the
    // character height without internal leading.
    status.lfHeight = ErrorsListFontHeight;
    status.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(status, ArialFaceName);
    status.lfWeight = FW_BOLD;
    m_fontError.CreateFontIndirect(&status);
    status.lfWeight = FW_NORMAL;
    m_fontWarning.CreateFontIndirect(&status);

    // Measuring needs the new fonts, so it comes last. If no context can be made, the heights keep
    // their previous values, 0 on the first run.
    CDC screen;
    if (screen.CreateCompatibleDC(nullptr)) {
        m_cyHorzFont = TextHeight(screen, m_fontRegular);
        m_cxVertFont = TextHeight(screen, m_fontVert);
    }
}
