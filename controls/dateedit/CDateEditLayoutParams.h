#pragma once
// The date edit's geometry: its framed face, the text placed in the area
// inside the frame by the style's alignments, the looks of the normal,
// hot and open face, and where the drop-down calendar goes in the parent.

#include "config/properties/CColorGradient.h"
#include "controls/base/CFramedPanelParams.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <memory>

enum class DateEditState { Normal, Hot, Open };
inline constexpr int kDateEditStateCount = 3;

class CDateEditLayoutParams : public CFramedPanelParams {
public:
    enum Alignment : int { kAlignNear = 1, kAlignCentre = 2, kAlignFar = 3 };

    struct Look {
        CColorGradient fill;
        CColorGradient frame;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
    };

    // The text is the control's (not owned).
    explicit CDateEditLayoutParams(const CString* pText);
    ~CDateEditLayoutParams() override;

    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned): design size, unscaled values, font and looks.
    void CopyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // Frame, paddings and font at the fitted scale, then LayoutText.
    void Recalculate() override;
    // Measures and places the text; places the drop-down in the parent area.
    void LayoutText();

    void SetDropDownSize(int nWidth, int nHeight)
    {
        m_nDropDownWidth = nWidth;
        m_nDropDownHeight = nHeight;
    }
    void SetParentArea(const RECT& rc) { m_rcParent = rc; }
    const Look& GetLook(DateEditState state) const { return m_looks[static_cast<size_t>(state)]; }

    const CString* m_pText;
    int m_nDropDownWidth = 0;
    int m_nDropDownHeight = 0;
    int m_nHorzAlign = kAlignNear;
    int m_nVertAlign = kAlignCentre;
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    float m_fShadowOffset = 0.0f;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    // Control coordinates.
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcText{0.0f, 0.0f, 0.0f, 0.0f};
    // Window pixels, right and bottom outside.
    RECT m_rcFace{0, 0, 0, 0};
    // The parent's client pixels, and the same in the window's pixels.
    RECT m_rcDropDown{0, 0, 0, 0};
    RECT m_rcLocalDropDown{0, 0, 0, 0};
    RECT m_rcParent{0, 0, 0, 0};

private:
    void MakeFont(float fSize);

    float m_fStylePaddingX = 0.0f;
    float m_fStylePaddingY = 0.0f;
    float m_fStyleShadowOffset = 0.0f;
    LOGFONT m_logFont{};
    float m_fFontDesignSize = 0.0f;
    float m_fFontSize = 0.0f;
    std::array<Look, kDateEditStateCount> m_looks;
};
