#pragma once
// GDI+ fonts on our fontconfig set (GdiFonts.h). A family name resolves as
// GDI+ resolves it: names the font set knows (the Liberation and DejaVu
// families and the Windows names mapped onto them, such as Arial or
// Tahoma) are available, any other name is not (FontFamilyNotFound), and
// the caller picks a fallback. Metrics come from the font files.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusTypes.h"

#include <cstdint>
#include <string>

namespace Gdiplus {

using UINT16 = std::uint16_t;

class FontCollection;   // only the system collection exists: pass null
class Graphics;

class FontFamily {
public:
    FontFamily();   // no family: IsAvailable() is false
    explicit FontFamily(const WCHAR* name, const FontCollection* fontCollection = nullptr);
    explicit FontFamily(const char* name, const FontCollection* fontCollection = nullptr);
    FontFamily(const FontFamily&) = default;
    FontFamily& operator=(const FontFamily&) = default;
    ~FontFamily() = default;

    // Owned by the library, never deleted by callers.
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    FontFamily* Clone() const;
    Status GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language = 0) const;
    Status GetFamilyName(char name[LF_FACESIZE], LANGID language = 0) const;
    BOOL IsAvailable() const;
    BOOL IsStyleAvailable(INT style) const;

    // Design units of the face for the style (TrueType: 2048 an em for the
    // Liberation faces, as for the Windows fonts they stand in for).
    UINT16 GetEmHeight(INT style) const;
    UINT16 GetCellAscent(INT style) const;
    UINT16 GetCellDescent(INT style) const;
    UINT16 GetLineSpacing(INT style) const;

    Status GetLastStatus() const;

    // Inside the drawing layer: the name as given (UTF-8), for Pango.
    const std::string& Name() const { return m_name; }

private:
    // False, with FontFamilyNotFound as the last status, for a missing family.
    bool CheckAvailable() const;

    std::string m_name;
    bool m_available = false;
    mutable Status m_lastStatus = Ok;
};

class Font {
public:
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* fontCollection = nullptr);
    Font(const char* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* fontCollection = nullptr);
    // From GDI: the font the LOGFONT gives on the context (its mapping mode
    // applied), in UnitWorld with the em size in device pixels. A face the
    // font set does not know takes the family GDI's face mapping chose.
    Font(HDC hdc, const LOGFONTA* logfont);
    Font(HDC hdc, HFONT hfont);
    explicit Font(HDC hdc);   // the font selected into hdc
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    ~Font() = default;

    Font* Clone() const;
    REAL GetSize() const;      // em size in GetUnit() units
    INT GetStyle() const;
    Unit GetUnit() const;
    Status GetFamily(FontFamily* family) const;
    // Line spacing in the graphics' page units, or in pixels at dpi.
    REAL GetHeight(const Graphics* graphics) const;
    REAL GetHeight(REAL dpi) const;
    Status GetLogFontA(const Graphics* graphics, LOGFONTA* logfont) const;
    BOOL IsAvailable() const;
    Status GetLastStatus() const;

    // Inside the drawing layer.
    const FontFamily& Family() const { return m_family; }
    bool Valid() const { return m_valid; }

private:
    void Init(const FontFamily& family, REAL emSize, INT style, Unit unit);
    void InitFromLogFont(HDC hdc, const LOGFONTA& lf);

    FontFamily m_family;
    REAL m_size = 0;
    INT m_style = FontStyleRegular;
    Unit m_unit = UnitPoint;
    bool m_valid = false;
    mutable Status m_lastStatus = Ok;
};

namespace detail {
// The face's cell ascent and line spacing per em (GdiplusText.cpp lays
// lines out with them, as GDI+ does).
void FontLineMetrics(const Font& font, double* ascentPerEm, double* lineSpacingPerEm);
}  // namespace detail

}  // namespace Gdiplus
