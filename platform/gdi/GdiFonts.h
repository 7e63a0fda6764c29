#pragma once
// Inside the drawing layer: fonts. Windows face names resolve through a
// fontconfig configuration of our own that knows only the Liberation and
// DejaVu fonts, so every machine picks the same substitutes and text
// measures the same everywhere. Sizes are in device pixels.

#include "platform/gdi/GdiTypes.h"

#include <pango/pango.h>

#include <memory>
#include <string>

typedef struct _FcConfig FcConfig;

namespace gdi {

struct DeviceContext;

// The process-wide configuration and font map, made once on first use.
// Pango font maps are not thread-safe: text is drawn on the GUI thread.
FcConfig* TextFontConfig();
PangoFontMap* TextFontMap();
// Pango waits for fontconfig's set-up of the desktop's fonts before it
// lists any font, even ours; this starts that set-up on a worker thread,
// so a display can have it run beside its own start. The first use of the
// font map waits for it to end. fontconfig reads the environment as it
// starts: nothing may change the environment until WaitForTextFonts.
void PrepareTextFonts();
void WaitForTextFonts();

// Our font options (grey antialiasing, no hinting of outlines or metrics,
// unrounded glyph positions) on a context of our font map.
void ApplyTextOptions(PangoContext* ctx);

// The context's Pango context (dc.pango), made on first use. It lays out in
// device pixels with an identity matrix whatever the surface, and the
// glyphs it shapes are the ones drawn, so text drawn on an image and on a
// PDF page measures the same.
PangoContext* MeasureContext(DeviceContext& dc);

// A LOGFONT realised for a context: the description and the font Pango
// chose, with the metrics text layout needs, all in device pixels.
struct TextFont {
    TextFont() = default;
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    PangoFontDescription* desc = nullptr;   // absolute size, owned
    PangoFont* font = nullptr;              // owned reference
    double em = 0;                          // the font's size
    double ascent = 0;
    double descent = 0;
    double lineGap = 0;                     // line height beyond ascent + descent
    double aveCharWidth = 0;
    double underlinePosition = 0;           // below the baseline, positive down
    double underlineThickness = 1;
    double strikePosition = 0;              // above the baseline
    double strikeThickness = 1;
    int weight = FW_NORMAL;                 // of the font chosen
    bool italic = false;
    bool monospace = false;
    bool serif = false;
    bool underline = false;
    bool strikeOut = false;
    double escapement = 0;                  // degrees, counter-clockwise on screen
    std::string family;                     // the family fontconfig chose
};

// The Pango family a LOGFONT asks for: its face name, or a generic family
// from its pitch and family bits when it names none.
std::string RequestedFamily(const LOGFONTA& lf);

// Realises lf. heightPx is lfHeight already scaled to device pixels with
// its sign kept (negative: em height, positive: cell height, 0: the
// default cell of 16 pixels at 96 dpi, scaled to dpiY).
std::unique_ptr<TextFont> LoadTextFont(PangoContext* ctx, const LOGFONTA& lf, double heightPx,
                                       int dpiY);

// The font selected into dc, realised on its measuring context. The
// context keeps the fonts it realised last (until its measuring context
// goes), so text drawn box after box does not load its font each time.
std::shared_ptr<const TextFont> SelectedTextFont(DeviceContext& dc);

}  // namespace gdi
