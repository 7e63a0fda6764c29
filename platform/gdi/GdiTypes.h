/*
 * Supplies the plain records and named numbers through which callers and the GDI layer exchange
 * points, rectangles, pens, brushes, fonts, bitmaps and printer settings. There is no behaviour
 * here: the records are passive data, and the enums give values for their fields or for call
 * arguments. Some enums are bits to be combined in one word and others are plain numbered choices,
 * so the right test depends on the group. The enums are unscoped, so their names are global and a
 * number from one group is accepted where another is meant.
 */
#pragma once
// The GDI records and numbers the program is written against. Values are
// the Windows ones, since stored files and settings carry some of them
// (pen styles, font records, colours).

#include "platform/base/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;
using PPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// By Windows convention right and bottom lie just outside the area, so the width is right - left:
// left 10 and right 30 cover 20 pixels, 10 to 29.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Colours.
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
// Shares its value with CLR_NONE, so the two can be told apart only by context. A colour made by
// RGB has a zero top byte and cannot collide with either.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// Distinguished from black by the top byte alone; masking a colour to its low 24 bits before this
// test would turn the marker into plain black.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// System colour indices (GetSysColor).
enum : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_DESKTOP = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_3DFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_3DSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DHIGHLIGHT = 20,
    COLOR_3DHILIGHT = 20,
    COLOR_BTNHILIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// Pen styles.
enum : UINT {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    // A pen style word packs four fields, each read through its own mask. PS_GEOMETRIC |
    // PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_DASH is 0x00012201, and this mask leaves 1, PS_DASH,
    // from it.
    PS_STYLE_MASK = 0x0000000F,
    // The round cap, the round join and the cosmetic type are all zero, so a bit test cannot find
    // them; mask the field and compare the result with zero.
    PS_ENDCAP_ROUND = 0x00000000,
    PS_ENDCAP_SQUARE = 0x00000100,
    PS_ENDCAP_FLAT = 0x00000200,
    PS_ENDCAP_MASK = 0x00000F00,
    PS_JOIN_ROUND = 0x00000000,
    PS_JOIN_BEVEL = 0x00001000,
    PS_JOIN_MITER = 0x00002000,
    PS_JOIN_MASK = 0x0000F000,
    PS_COSMETIC = 0x00000000,
    PS_GEOMETRIC = 0x00010000,
    PS_TYPE_MASK = 0x000F0000,
};

// Brush styles and hatches.
enum : UINT {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HOLLOW = 1,
    BS_HATCHED = 2,
    BS_PATTERN = 3,
};
enum : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;   // x is the width; y unused
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // What it holds depends on lbStyle: an HS_* number for BS_HATCHED, a bitmap handle for
    // BS_PATTERN. The pointer-sized type leaves room for the handle.
    ULONG_PTR lbHatch;
};

// Fonts.
constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    // The sign matters: a negative value asks for a character height, a positive one for a cell
    // height that includes the internal leading, and 0 for a default size.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;    // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // The terminating zero counts towards the 32 bytes, which leaves at most 31 for the name
    // itself.
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;
using LPLOGFONT = LOGFONT*;
using LPLOGFONTA = LOGFONTA*;
// Five 4-byte LONGs, eight BYTEs and 32 CHARs give 20 + 8 + 32 = 60 with no padding. An 8-byte
// LONG would break this, and stored blobs would no longer line up with the fields.
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is stored in blobs with its Windows size");

enum : LONG {
    FW_DONTCARE = 0,
    FW_THIN = 100,
    FW_EXTRALIGHT = 200,
    FW_LIGHT = 300,
    FW_NORMAL = 400,
    FW_REGULAR = 400,
    FW_MEDIUM = 500,
    FW_SEMIBOLD = 600,
    FW_DEMIBOLD = 600,
    FW_BOLD = 700,
    FW_EXTRABOLD = 800,
    FW_HEAVY = 900,
    FW_BLACK = 900,
};

// Values for several BYTE fields of LOGFONTA share this enum, so equal numbers are unrelated.
// Pitch and family are combined in one byte: VARIABLE_PITCH | FF_SWISS is 0x22.
enum : BYTE {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    OEM_CHARSET = 255,
    EASTEUROPE_CHARSET = 238,
    OUT_DEFAULT_PRECIS = 0,
    OUT_STROKE_PRECIS = 3,
    OUT_TT_PRECIS = 4,
    OUT_TT_ONLY_PRECIS = 7,
    CLIP_DEFAULT_PRECIS = 0,
    CLIP_LH_ANGLES = 0x10,
    DEFAULT_QUALITY = 0,
    DRAFT_QUALITY = 1,
    PROOF_QUALITY = 2,
    NONANTIALIASED_QUALITY = 3,
    ANTIALIASED_QUALITY = 4,
    CLEARTYPE_QUALITY = 5,
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
    FF_SCRIPT = 0x40,
    FF_DECORATIVE = 0x50,
};

struct TEXTMETRICA {
    // The cell height is tmAscent + tmDescent. Internal leading is part of it, while external
    // leading is extra space between lines.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    CHAR tmFirstChar;
    CHAR tmLastChar;
    CHAR tmDefaultChar;
    CHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;
using LPTEXTMETRIC = TEXTMETRIC*;

// Bitmaps.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Step from row to row by this value and not by the width, since rows may be padded: 5 pixels
    // of 24 bits need 15 bytes but take 16 when rows are aligned to 2 bytes.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// Stock objects.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14,
    SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17,
    DC_BRUSH = 18,
    DC_PEN = 19,
};

// GetObjectType results.
enum : DWORD {
    OBJ_PEN = 1,
    OBJ_BRUSH = 2,
    OBJ_DC = 3,
    OBJ_FONT = 6,
    OBJ_BITMAP = 7,
    OBJ_REGION = 8,
    OBJ_MEMDC = 10,
};

// Background modes.
enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

// Binary raster operations (SetROP2).
enum : int {
    // The value less one is a truth table over pen 1100 and destination 1010: R2_COPYPEN gives 12,
    // 1100, the pen itself, and R2_XORPEN gives 6, 0110.
    R2_BLACK = 1,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOP = 11,
    R2_COPYPEN = 13,
    R2_WHITE = 16,
};

// Ternary raster operations (BitBlt).
enum : DWORD {
    // Bits 16 to 23 are a truth table over pattern 0xF0, source 0xCC and destination 0xAA.
    // SRCINVERT carries 0xCC ^ 0xAA = 0x66 there, and SRCAND 0xCC & 0xAA = 0x88.
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    PATCOPY = 0x00F00021,
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// Stretch modes.
enum : int {
    BLACKONWHITE = 1,
    WHITEONBLACK = 2,
    COLORONCOLOR = 3,
    HALFTONE = 4,
};

// Polygon fill modes.
enum : int {
    ALTERNATE = 1,
    WINDING = 2,
};

// Arc directions.
enum : int {
    AD_COUNTERCLOCKWISE = 1,
    AD_CLOCKWISE = 2,
};

// Mapping modes.
enum : int {
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
};

// Text alignment (SetTextAlign).
enum : UINT {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    // Contains the TA_RIGHT bit, as TA_BASELINE contains TA_BOTTOM, so mask the whole field and
    // compare: (align & TA_CENTER) == TA_RIGHT means right, whereas align & TA_RIGHT is also true
    // for centred text.
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    TA_MASK = TA_BASELINE + TA_CENTER + TA_UPDATECP,
    GDI_ERROR = 0xFFFFFFFF,
};

// DrawText formats.
enum : UINT {
    DT_TOP = 0x00000000,
    DT_LEFT = 0x00000000,
    DT_CENTER = 0x00000001,
    DT_RIGHT = 0x00000002,
    DT_VCENTER = 0x00000004,
    DT_BOTTOM = 0x00000008,
    DT_WORDBREAK = 0x00000010,
    DT_SINGLELINE = 0x00000020,
    DT_EXPANDTABS = 0x00000040,
    DT_TABSTOP = 0x00000080,
    DT_NOCLIP = 0x00000100,
    DT_EXTERNALLEADING = 0x00000200,
    DT_CALCRECT = 0x00000400,
    DT_NOPREFIX = 0x00000800,
    DT_PATH_ELLIPSIS = 0x00004000,
    DT_END_ELLIPSIS = 0x00008000,
    DT_MODIFYSTRING = 0x00010000,
    DT_WORD_ELLIPSIS = 0x00040000,
    DT_HIDEPREFIX = 0x00100000,
};

// ExtTextOut options.
enum : UINT {
    ETO_OPAQUE = 0x0002,
    ETO_CLIPPED = 0x0004,
};

// Region combine modes and results.
enum : int {
    // Modes and results overlap in number, RGN_AND and NULLREGION both being 1. An empty region is
    // therefore a non-zero result, and only ERROR tests as false.
    RGN_AND = 1,
    RGN_OR = 2,
    RGN_XOR = 3,
    RGN_DIFF = 4,
    RGN_COPY = 5,
    ERROR = 0,
    NULLREGION = 1,
    SIMPLEREGION = 2,
    COMPLEXREGION = 3,
    RGN_ERROR = ERROR,
};

// GetDeviceCaps indices.
enum : int {
    DRIVERVERSION = 0,
    TECHNOLOGY = 2,
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    NUMCOLORS = 24,
    RASTERCAPS = 38,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};
// TECHNOLOGY values.
enum : int {
    // These share the DT_ prefix and small numbers with the DrawText formats, but are plain
    // choices and not bits.
    DT_PLOTTER = 0,
    DT_RASDISPLAY = 1,
    DT_RASPRINTER = 2,
};

// Printer set-up.
constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

enum : DWORD {
    DM_ORIENTATION = 0x00000001,
    DM_PAPERSIZE = 0x00000002,
    DM_PAPERLENGTH = 0x00000004,
    DM_PAPERWIDTH = 0x00000008,
    DM_PRINTQUALITY = 0x00000400,
    DM_YRESOLUTION = 0x00002000,
};
enum : short {
    DMORIENT_PORTRAIT = 1,
    DMORIENT_LANDSCAPE = 2,
    DMPAPER_LETTER = 1,
    DMPAPER_LEGAL = 5,
    DMPAPER_A3 = 8,
    DMPAPER_A4 = 9,
    DMPAPER_A5 = 11,
};

// The fields of the printer mode the program reads and sets; sizes in
// tenths of a millimetre, resolution in dots per inch.
struct DEVMODEA {
    CHAR dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    // DM_* bits that tell which of the members below carry a value; a member whose bit is clear
    // should not be relied on.
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    // In tenths of a millimetre, A4 is 2970 long and 2100 wide; a short reaches 32767, about 3.27
    // metres.
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    CHAR dmFormName[CCHFORMNAME];
};
using DEVMODE = DEVMODEA;
using LPDEVMODE = DEVMODE*;

struct DOCINFOA {
    int cbSize;
    // The record holds bare pointers and owns no text, so the strings must outlive its use.
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;    // file the pages are written to
    LPCSTR lpszDatatype;
    DWORD fwType;
};
using DOCINFO = DOCINFOA;

// StartDoc/StartPage/EndPage/EndDoc failure.
constexpr int SP_ERROR = -1;
