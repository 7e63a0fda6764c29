/*
 * Lets the user choose a font, style, size and, with CF_EFFECTS, color and line effects, through
 * the display's own chooser or a window built from a template in memory. Sizes travel as tenths of
 * a point, while LOGFONT heights are pixels at m_dpiY, which DoModal has to set before the
 * controls are filled or read. ReadControls is the one place that turns the controls into a
 * LOGFONT: OnOK calls it with messages on, the sample and GetCurrentFont with messages off. The
 * outcome lands in m_cf and in the LOGFONT that m_cf.lpLogFont points to.
 */
#include "platform/afx/CFontDialog.h"

#include "platform/user/DialogManager.h"

#include "platform/base/UiServices.h"
#include "platform/display/NativeDialogs.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFonts.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <strings.h>

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

BEGIN_MESSAGE_MAP(CFontDialog, CDialog)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_CONTROL_RANGE(CBN_SELCHANGE, CFontDialog::IDC_FACE, CFontDialog::IDC_COLOR, &CFontDialog::OnSelectionChanged)
    ON_CONTROL_RANGE(CBN_EDITCHANGE, CFontDialog::IDC_FACE, CFontDialog::IDC_SIZE, &CFontDialog::OnSelectionChanged)
    ON_CONTROL_RANGE(BN_CLICKED, CFontDialog::IDC_STRIKEOUT, CFontDialog::IDC_UNDERLINE, &CFontDialog::OnEffect)
END_MESSAGE_MAP()

namespace {

// The order is a code: bit 1 of the index is bold and bit 0 italic, as StyleIndex builds it and
// ReadControls takes it apart. The style combo has no CBS_SORT, so its rows keep these indexes.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Whole points offered in the list; the combo's edit also takes sizes that are not here, such as
// 10.5.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct NamedColor {
    const char* name;
    COLORREF color;
};
const NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},        {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},    {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},     {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},        {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},       {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// The Windows faces our font configuration maps onto the fonts it has.
const char* const kMappedFaces[] = {"Arial", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"};

// Computes a * b / c in double, so the product cannot overflow an int, and rounds halves away from
// zero. 10 points at 96 dpi: 100 * 96 / 720 = 13.33, giving 13. A zero divisor gives -1.
int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return -1;
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Builds the window in dialog units. Without effects it is lower (150 instead of 176), has no
// strikeout, underline or color controls, and the sample takes the full width. Code that touches
// those three controls therefore has to test CF_EFFECTS first.
DialogTemplate FontTemplate(bool effects)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 40;
    t.y = 30;
    t.cx = 276;
    t.cy = effects ? 176 : 150;
    t.caption = "Font";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    // A simple combo shows its list all the time and has an edit above it, so names and sizes can
    // be typed as well as picked.
    const DWORD simple = DWORD{CBS_SIMPLE} | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL | CBS_HASSTRINGS | WS_VSCROLL |
                         WS_TABSTOP;
    auto& items = t.items;
    items.push_back(DialogControl("STATIC", "&Font:", 0x440, SS_LEFT, 7, 7, 98, 9));
    items.push_back(DialogControl("COMBOBOX", "", CFontDialog::IDC_FACE, simple | CBS_SORT | WS_GROUP, 7, 17, 98, 76));
    items.push_back(DialogControl("STATIC", "Font st&yle:", 0x441, SS_LEFT, 110, 7, 74, 9));
    items.push_back(DialogControl("COMBOBOX", "", CFontDialog::IDC_STYLE, simple | WS_GROUP, 110, 17, 74, 76));
    items.push_back(DialogControl("STATIC", "&Size:", 0x442, SS_LEFT, 189, 7, 30, 9));
    items.push_back(DialogControl("COMBOBOX", "", CFontDialog::IDC_SIZE, simple | WS_GROUP, 189, 17, 36, 76));
    items.push_back(DialogControl("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_GROUP | WS_TABSTOP, 231, 17, 40, 14));
    items.push_back(DialogControl("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_GROUP | WS_TABSTOP, 231, 34,
                            40, 14));
    const SHORT top = 97;
    if (effects) {
        items.push_back(DialogControl("BUTTON", "Effects", 0x430, BS_GROUPBOX, 7, top, 98, 72));
        items.push_back(DialogControl("BUTTON", "Stri&keout", CFontDialog::IDC_STRIKEOUT,
                                DWORD{BS_AUTOCHECKBOX} | WS_GROUP | WS_TABSTOP, 13, top + 12, 86, 10));
        items.push_back(DialogControl("BUTTON", "&Underline", CFontDialog::IDC_UNDERLINE,
                                DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP, 13, top + 25, 86, 10));
        items.push_back(DialogControl("STATIC", "&Color:", 0x443, SS_LEFT, 13, top + 39, 80, 9));
        items.push_back(DialogControl("COMBOBOX", "", CFontDialog::IDC_COLOR,
                                DWORD{CBS_DROPDOWNLIST} | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL |
                                    WS_GROUP | WS_TABSTOP,
                                13, top + 49, 86, 100));
    }
    const SHORT sampleX = effects ? 110 : 7;
    const SHORT sampleW = effects ? 161 : 264;
    items.push_back(DialogControl("BUTTON", "Sample", 0x431, DWORD{BS_GROUPBOX} | WS_GROUP, sampleX, top, sampleW, 46));
    // The static is owner-drawn, so what appears in it comes from OnDrawItem and not from this
    // text.
    items.push_back(DialogControl("STATIC", "AaBbYyZz", CFontDialog::IDC_SAMPLE, SS_OWNERDRAW, sampleX + 6,
                            static_cast<SHORT>(top + 10), static_cast<SHORT>(sampleW - 12), 32));
    return t;
}

CString ComboText(CWnd& dlg, UINT id)
{
    CString text;
    dlg.GetDlgItemText(static_cast<int>(id), text);
    return text.Trim();
}

// Row of the entry equal to the text, or CB_ERR. Start index -1 searches the whole list. The match
// ignores letter case, which is why callers then fetch the list's own spelling.
int FindExact(CWnd& dlg, UINT id, const CString& text)
{
    if (text.IsEmpty())
        return CB_ERR;
    return static_cast<int>(dlg.SendDlgItemMessage(static_cast<int>(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(text.GetString())));
}

// Tenths of a point from "10" or "10.5"; false for anything else.
bool ParseSize(const CString& text, int& tenths)
{
    const std::string s(text.GetString());
    if (s.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The number must use up the whole text, so "10pt" fails at the "p". Writing !(v > 0) instead
    // of v <= 0 also refuses NaN.
    if (end == s.c_str() || *end != '\0' || !(v > 0) || v > 1638)
        return false;
    tenths = static_cast<int>(std::lround(v * 10));
    // A tiny size such as 0.04 rounds to 0 tenths and is refused too.
    return tenths > 0;
}

// The reverse of ParseSize: 120 gives "12" and 105 gives "10.5". Whole sizes carry no ".0", so
// they match the entries FillSizes adds.
CString SizeText(int tenths)
{
    CString text;
    if (tenths % 10 == 0)
        text.Format("%d", tenths / 10);
    else
        text.Format("%d.%d", tenths / 10, tenths % 10);
    return text;
}

// Weights from FW_SEMIBOLD (600) up count as bold: 700 with italic gives 2 + 1 = 3, "Bold Italic".
int StyleIndex(LONG weight, BYTE italic)
{
    return (weight >= FW_SEMIBOLD ? 2 : 0) + (italic != 0 ? 1 : 0);
}

// Tells the aliases that stand for whatever font is configured from the names of real families, so
// that the face list leaves them out.
bool IsGenericFamily(const char* name)
{
    static const char* const generic[] = {"sans",    "serif",  "monospace", "sans-serif", "system-ui",
                                          "cursive", "fantasy", "emoji",    "math",       "fangsong"};
    for (const char* g : generic)
        if (::strcasecmp(name, g) == 0)
            return true;
    return false;
}

}  // namespace

// Collects the mapped faces first and then the installed families. Names that differ only in
// letter case count as one, and the first spelling added stays, so the mapped faces keep theirs.
// The result is sorted without regard to case.
std::vector<CString> CFontDialog::AvailableFaces()
{
    std::vector<CString> faces;
    auto add = [&faces](const char* name) {
        for (const CString& f : faces)
            if (f.CompareNoCase(name) == 0)
                return;
        faces.emplace_back(name);
    };
    for (const char* face : kMappedFaces)
        add(face);
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(gdi::TextFontMap(), &families, &count);
    for (int i = 0; i < count; ++i) {
        const char* name = pango_font_family_get_name(families[i]);
        if (name != nullptr && !IsGenericFamily(name))
            add(name);
    }
    // Only the array is ours to free; the families in it belong to the font map.
    g_free(families);
    std::sort(faces.begin(), faces.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return faces;
}

// m_cf points into this object, at m_lf and m_szStyleName. The caller's initial font is copied
// into m_lf, so its own struct is not written to unless m_cf.lpLogFont is later pointed at it.
CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_cf.Flags = dwFlags;
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
    if (lplfInitial != nullptr) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != nullptr && pdcPrinter->GetSafeHdc() != nullptr) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    // Everything below reads and writes through this pointer, so a null one falls back on m_lf.
    if (m_cf.lpLogFont == nullptr)
        m_cf.lpLogFont = &m_lf;
    // Heights are in the pixels of the printer when there is one, else of the screen.
    int screenDpi = 96;
    {
        CDC screen;
        if (screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr))
            screenDpi = screen.GetDeviceCaps(LOGPIXELSY);
        if (screenDpi <= 0)
            screenDpi = 96;
    }
    // With a printer the heights are for its resolution: 12 points are 16 pixels at 96 dpi but 100
    // at 600 dpi.
    m_dpiY = m_cf.hDC != nullptr ? ::GetDeviceCaps(m_cf.hDC, LOGPIXELSY) : screenDpi;
    if (m_dpiY <= 0)
        m_dpiY = 96;

    if (display::CNativeDialogs* native = display::GetNativeDialogs()) {
        display::FontChooserRequest request;
        request.owner = m_cf.hwndOwner != nullptr ? m_cf.hwndOwner : GetModalOwner();
        if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0)
            request.initial = *m_cf.lpLogFont;
        // The request speaks screen pixels.
        if (request.initial.lfHeight != 0 && m_dpiY != screenDpi)
            request.initial.lfHeight = MulDivRound(request.initial.lfHeight, screenDpi, m_dpiY);
        request.color = m_cf.rgbColors;
        // Starts as the initial font, so fields the chooser does not set keep their values.
        LOGFONTA font = request.initial;
        COLORREF color = m_cf.rgbColors;
        switch (native->ChooseFont(request, font, color)) {
        case display::ChooserResult::Chosen: {
            // A negative height is a character height and a positive one a cell height; both are
            // read here as the plain size.
            const int pixels = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
            // 720 is 72 points to the inch times ten: 16 pixels at 96 dpi give 16 * 720 / 96 =
            // 120, or 12 points.
            int tenths = MulDivRound(pixels, 720, screenDpi);
            // std::clamp needs its bounds in order, so limits that are the wrong way round are
            // ignored.
            if ((m_cf.Flags & CF_LIMITSIZE) != 0 && m_cf.nSizeMax >= m_cf.nSizeMin)
                tenths = std::clamp(tenths, m_cf.nSizeMin * 10, m_cf.nSizeMax * 10);
            // The height is worked out again from the tenths, which brings in the size limits and
            // moves from screen pixels to those of m_dpiY.
            font.lfHeight = -MulDivRound(tenths, m_dpiY, 720);
            // Without CF_EFFECTS the caller did not ask for line effects, so the old ones are
            // kept. They must be read before the font is stored over them below.
            if ((m_cf.Flags & CF_EFFECTS) == 0) {
                font.lfUnderline = m_cf.lpLogFont->lfUnderline;
                font.lfStrikeOut = m_cf.lpLogFont->lfStrikeOut;
            } else {
                m_cf.rgbColors = color & 0x00FFFFFF;
            }
            *m_cf.lpLogFont = font;
            m_cf.iPointSize = tenths;
            if (m_cf.lpszStyle != nullptr)
                std::snprintf(m_cf.lpszStyle, sizeof(m_szStyleName), "%s",
                              kStyles[StyleIndex(font.lfWeight, font.lfItalic)]);
            return IDOK;
        }
        case display::ChooserResult::Cancelled:
            return IDCANCEL;
        // No native answer: go on to the dialog's own window.
        case display::ChooserResult::NotAvailable:
            break;
        }
    }
    InitModalIndirect(FontTemplate((m_cf.Flags & CF_EFFECTS) != 0), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CFontDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // This context serves only the fixed-pitch probe in the loop and is released after it.
    PangoContext* probeContext = pango_font_map_create_context(gdi::TextFontMap());
    for (const CString& face : AvailableFaces()) {
        if ((m_cf.Flags & CF_FIXEDPITCHONLY) != 0) {
            LOGFONTA probe{};
            std::snprintf(probe.lfFaceName, sizeof(probe.lfFaceName), "%s", face.GetString());
            // The size does not matter here; the face is loaded only to learn whether it is
            // monospace. A face that cannot be loaded is left out as well.
            auto font = gdi::LoadTextFont(probeContext, probe, -16, 96);
            if (font == nullptr || !font->monospace)
                continue;
        }
        SendDlgItemMessage(IDC_FACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.GetString()));
    }
    g_object_unref(probeContext);
    for (const char* style : kStyles)
        SendDlgItemMessage(IDC_STYLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    FillSizes();
    if ((m_cf.Flags & CF_EFFECTS) != 0) {
        int selected = -1;
        for (const NamedColor& c : kColors) {
            const int index = static_cast<int>(SendDlgItemMessage(IDC_COLOR, CB_ADDSTRING, 0,
                                                                  reinterpret_cast<LPARAM>(c.name)));
            // The color travels as item data, where ReadControls and OnDrawItem pick it up, so the
            // row order carries no meaning.
            SendDlgItemMessage(IDC_COLOR, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(c.color));
            if (c.color == (m_cf.rgbColors & 0x00FFFFFF))
                selected = index;
        }
        // A color outside the table, such as RGB(1, 2, 3), gets a row of its own. Without it no
        // row would be selected and the initial color would not show.
        if (selected < 0) {
            selected = static_cast<int>(SendDlgItemMessage(IDC_COLOR, CB_ADDSTRING, 0,
                                                           reinterpret_cast<LPARAM>("Custom")));
            SendDlgItemMessage(IDC_COLOR, CB_SETITEMDATA, static_cast<WPARAM>(selected),
                               static_cast<LPARAM>(m_cf.rgbColors & 0x00FFFFFF));
        }
        SendDlgItemMessage(IDC_COLOR, CB_SETCURSEL, static_cast<WPARAM>(selected));
    }
    // Comes last because it looks for its entries in the lists filled above.
    SelectInitial();
    return TRUE;
}

void CFontDialog::FillSizes()
{
    const bool limit = (m_cf.Flags & CF_LIMITSIZE) != 0;
    for (int size : kSizes) {
        // The limits are whole points and both ends are allowed.
        if (limit && (size < m_cf.nSizeMin || size > m_cf.nSizeMax))
            continue;
        const CString text = SizeText(size * 10);
        SendDlgItemMessage(IDC_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
}

// Puts the initial font into the controls, or Arial in regular style when CF_INITTOLOGFONTSTRUCT
// is not set. It relies on m_dpiY from DoModal and on filled lists.
void CFontDialog::SelectInitial()
{
    LOGFONT lf{};
    if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0) {
        lf = *m_cf.lpLogFont;
    } else {
        std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", "Arial");
        lf.lfHeight = -MulDivRound(100, m_dpiY, 720);
        lf.lfWeight = FW_NORMAL;
    }
    auto select = [this](UINT id, const CString& text) {
        const int index = FindExact(*this, id, text);
        if (index != CB_ERR)
            SendDlgItemMessage(static_cast<int>(id), CB_SETCURSEL, static_cast<WPARAM>(index));
        // The text is set even when no row matches, so a size like 10.5 or a face that is not
        // listed still shows in the edit.
        SetDlgItemText(static_cast<int>(id), text);
    };
    CString face(lf.lfFaceName);
    const int faceIndex = FindExact(*this, IDC_FACE, face);
    if (faceIndex != CB_ERR) {
        // The list's spelling of the name.
        CString listed;
        GetDlgItem(IDC_FACE)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(faceIndex),
                                          reinterpret_cast<LPARAM>(listed.GetBuffer(256)));
        listed.ReleaseBuffer();
        face = listed;
    }
    select(IDC_FACE, face);
    select(IDC_STYLE, kStyles[StyleIndex(lf.lfWeight, lf.lfItalic)]);
    // Height 0 names no size, so the size edit is left empty.
    if (lf.lfHeight != 0) {
        const int pixels = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        select(IDC_SIZE, SizeText(MulDivRound(pixels, 720, m_dpiY)));
    }
    if ((m_cf.Flags & CF_EFFECTS) != 0) {
        CheckDlgButton(IDC_STRIKEOUT, lf.lfStrikeOut != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_UNDERLINE, lf.lfUnderline != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Turns the controls into a font at m_dpiY, a size in tenths, a color and a style name. On false
// the outputs may be only partly filled, so callers must use them only on true. With report set, a
// bad entry brings a message and moves the focus to its control; painting passes false, since a
// message box must not come up from there.
bool CFontDialog::ReadControls(bool report, LOGFONT& lf, int& size, COLORREF& color, CString& style)
{
    // Starting from the initial font keeps the fields that have no control here, such as the
    // escapement and the character set.
    lf = (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0 ? *m_cf.lpLogFont : LOGFONT{};
    color = m_cf.rgbColors;

    CString face = ComboText(*this, IDC_FACE);
    const int faceIndex = FindExact(*this, IDC_FACE, face);
    // A name that is not listed is accepted as typed unless CF_FORCEFONTEXIST is set; an empty one
    // never is.
    if (faceIndex == CB_ERR && (face.IsEmpty() || (m_cf.Flags & CF_FORCEFONTEXIST) != 0)) {
        if (report) {
            AfxMessageBox("There is no font with that name.\nChoose a font from the list of fonts.",
                          MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(IDC_FACE));
        }
        return false;
    }
    if (faceIndex != CB_ERR) {
        char listed[256] = {};
        SendDlgItemMessage(IDC_FACE, CB_GETLBTEXT, static_cast<WPARAM>(faceIndex), reinterpret_cast<LPARAM>(listed));
        face = listed;
    }

    const CString styleText = ComboText(*this, IDC_STYLE);
    int styleIndex = FindExact(*this, IDC_STYLE, styleText);
    // Text that names no style falls back on the selected row, or on "Regular" when there is none
    // (CB_GETCURSEL then gives -1).
    if (styleIndex == CB_ERR)
        styleIndex = std::max(0, static_cast<int>(SendDlgItemMessage(IDC_STYLE, CB_GETCURSEL)));
    style = kStyles[std::clamp(styleIndex, 0, 3)];

    const CString sizeText = ComboText(*this, IDC_SIZE);
    int tenths = 0;
    if (!ParseSize(sizeText, tenths)) {
        if (report) {
            AfxMessageBox("Size must be a number.", MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(IDC_SIZE));
        }
        return false;
    }
    // Compared in tenths, so with a maximum of 10 points a typed 10.5 is refused: 105 > 100.
    if ((m_cf.Flags & CF_LIMITSIZE) != 0 && (tenths < m_cf.nSizeMin * 10 || tenths > m_cf.nSizeMax * 10)) {
        if (report) {
            CString text;
            text.Format("Size must be between %d and %d points.", m_cf.nSizeMin, m_cf.nSizeMax);
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(IDC_SIZE));
        }
        return false;
    }
    size = tenths;

    // A name longer than lfFaceName is cut to fit and still ends with a null.
    std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", face.GetString());
    // Negative means character height: 120 tenths at 96 dpi give -16.
    lf.lfHeight = -MulDivRound(tenths, m_dpiY, 720);
    // Width 0 lets the width follow from the height; an old width would stretch the new size.
    lf.lfWidth = 0;
    // Takes StyleIndex apart again. Only two weights come out, so an initial weight of 600 returns
    // as FW_BOLD, 700.
    lf.lfWeight = (styleIndex & 2) != 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (styleIndex & 1) != 0 ? 1 : 0;
    // Without CF_EFFECTS these controls do not exist, and the effects and color keep the values
    // set at the top.
    if ((m_cf.Flags & CF_EFFECTS) != 0) {
        lf.lfStrikeOut = IsDlgButtonChecked(IDC_STRIKEOUT) == BST_CHECKED ? 1 : 0;
        lf.lfUnderline = IsDlgButtonChecked(IDC_UNDERLINE) == BST_CHECKED ? 1 : 0;
        const LRESULT sel = SendDlgItemMessage(IDC_COLOR, CB_GETCURSEL);
        if (sel != CB_ERR)
            color = static_cast<COLORREF>(SendDlgItemMessage(IDC_COLOR, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
    }
    // What the font mapper reports for the outline faces it matched.
    lf.lfOutPrecision = 3;   // OUT_STROKE_PRECIS
    lf.lfClipPrecision = 2;  // CLIP_STROKE_PRECIS
    lf.lfQuality = DRAFT_QUALITY;
    if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) == 0)
        lf.lfCharSet = ANSI_CHARSET;
    PangoContext* ctx = pango_font_map_create_context(gdi::TextFontMap());
    // Loaded only to learn the pitch and whether the face has serifs; the size plays no part. If
    // it cannot be loaded, the font is described as variable pitch and FF_SWISS.
    auto realised = gdi::LoadTextFont(ctx, lf, -16, 96);
    g_object_unref(ctx);
    const bool mono = realised != nullptr && realised->monospace;
    const bool serif = realised != nullptr && realised->serif;
    lf.lfPitchAndFamily = static_cast<BYTE>(mono ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | (serif ? FF_ROMAN : FF_SWISS)));
    return true;
}

void CFontDialog::OnOK()
{
    LOGFONT lf{};
    int size = 0;
    COLORREF color = 0;
    CString style;
    // Nothing has been written to m_cf yet, so a refused entry leaves the earlier choice whole and
    // the dialog open.
    if (!ReadControls(true, lf, size, color, style))
        return;
    *m_cf.lpLogFont = lf;
    m_cf.iPointSize = size;
    m_cf.rgbColors = color;
    if (m_cf.lpszStyle != nullptr)
        std::snprintf(m_cf.lpszStyle, sizeof(m_szStyleName), "%s", style.GetString());
    CDialog::OnOK();
}

// Nothing is stored on a change. The sample is only marked for repainting, and OnDrawItem then
// reads the controls afresh.
void CFontDialog::OnSelectionChanged(UINT nID)
{
    if (CWnd* sample = GetDlgItem(IDC_SAMPLE))
        sample->Invalidate();
}

void CFontDialog::OnEffect(UINT nID)
{
    OnSelectionChanged(nID);
}

void CFontDialog::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis)
{
    if (nIDCtl == static_cast<int>(IDC_COLOR)) {
        mis->itemHeight = 16;
        return;
    }
    CDialog::OnMeasureItem(nIDCtl, mis);
}

void CFontDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis)
{
    CDC* pDC = CDC::FromHandle(dis->hDC);
    if (pDC == nullptr)
        return;
    CDC& dc = *pDC;
    CRect r(dis->rcItem);
    if (nIDCtl == static_cast<int>(IDC_COLOR)) {
        const bool selected = (dis->itemState & ODS_SELECTED) != 0;
        dc.FillSolidRect(&r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // Item -1 means there is no row to draw, so only the background is filled.
        if (dis->itemID == static_cast<UINT>(-1))
            return;
        CRect swatch(r.left + 2, r.top + 2, r.left + 2 + 22, r.bottom - 2);
        CBrush frame;
        frame.CreateSolidBrush(RGB(0, 0, 0));
        dc.FillSolidRect(&swatch, static_cast<COLORREF>(dis->itemData));
        // The black frame keeps a white swatch visible on a white background.
        dc.FrameRect(&swatch, &frame);
        char name[64] = {};
        SendDlgItemMessage(IDC_COLOR, CB_GETLBTEXT, dis->itemID, reinterpret_cast<LPARAM>(name));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        CRect text(swatch.right + 4, r.top, r.right, r.bottom);
        dc.DrawText(name, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    if (nIDCtl == static_cast<int>(IDC_SAMPLE)) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        LOGFONT lf{};
        int size = 0;
        COLORREF color = 0;
        CString style;
        // While an entry cannot be read, such as a size that is half typed, the sample stays
        // blank.
        if (!ReadControls(false, lf, size, color, style))
            return;
        // The sample is on the screen: heights in its pixels.
        lf.lfHeight = -MulDivRound(size, dc.GetDeviceCaps(LOGPIXELSY), 720);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(color);
        dc.DrawText("AaBbYyZz", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The old font has to go back before the local CFont is destroyed, as a font still
        // selected in a DC must not be deleted.
        dc.SelectObject(old);
        return;
    }
    CDialog::OnDrawItem(nIDCtl, dis);
}

// Does nothing for null. With the window open it gives what the controls say, without messages; if
// they cannot be read, or the window is closed, it gives the stored font.
void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    if (lplf == nullptr)
        return;
    // While the dialog is up: what its controls say now.
    if (m_hWnd != nullptr) {
        LOGFONT lf{};
        int size = 0;
        COLORREF color = 0;
        CString style;
        if (ReadControls(false, lf, size, color, style)) {
            *lplf = lf;
            return;
        }
    }
    *lplf = *m_cf.lpLogFont;
}

// Reads the stored font, so with the window open it does not follow the controls; GetCurrentFont
// does.
CString CFontDialog::GetFaceName() const
{
    return CString(m_cf.lpLogFont->lfFaceName);
}

CString CFontDialog::GetStyleName() const
{
    return CString(m_cf.lpszStyle != nullptr ? m_cf.lpszStyle : "");
}

// In tenths of a point: 120 for a chosen size of 12.
int CFontDialog::GetSize() const
{
    return m_cf.iPointSize;
}
