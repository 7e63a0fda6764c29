#pragma once
// The geometry of a button: the rounded panel, the content rectangle inside
// its frame and padding, where the caption and the picture go in it, the
// gloss shape, the caption font and the text brushes of the four looks.
// Every size and colour comes from the button style; a style that lacks a
// value keeps the built-in one.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyleButton;

// The four looks of a button, each rendered into an image of its own.
enum ButtonState : int {
    BUTTON_STATE_NORMAL = 0,
    BUTTON_STATE_HOVER = 1,
    BUTTON_STATE_PRESSED = 2,
    BUTTON_STATE_DISABLED = 3,
    BUTTON_STATE_COUNT = 4,
};

// Horizontal placement of caption and picture.
enum : int { BUTTON_ALIGN_LEFT = 1, BUTTON_ALIGN_CENTRE = 2, BUTTON_ALIGN_RIGHT = 3 };
// Where the picture lies against the caption.
enum : int {
    BUTTON_PICTURE_BEHIND = 1,
    BUTTON_PICTURE_ABOVE = 2,
    BUTTON_PICTURE_BELOW = 3,
    BUTTON_PICTURE_LEFT = 4,
    BUTTON_PICTURE_RIGHT = 5,
};

// What one look is drawn with.
struct ButtonStateLook {
    CColorGradient fill;
    CColorGradient frame;
    CColorGradient gloss;
    Gdiplus::ARGB text = 0xFF1F2933;
    Gdiplus::ARGB shadow = 0xFFFFFFFF;
};

class CButtonLayoutParams : public CParams {
public:
    CButtonLayoutParams();
    ~CButtonLayoutParams() override;

    // Takes the style and the measuring graphics (owned from now on; the
    // old one is deleted): design size, unscaled sizes, font and colours.
    void AttachStyle(CMOMVX_ControlStyleButton* pStyle, Gdiplus::Graphics* pMeasure);
    // Scaled sizes, the frame, hit, content and gloss rectangles, then
    // LayoutContent.
    void Recalculate() override;
    // Measures the caption and places caption and picture in the content
    // rectangle.
    void LayoutContent();

    // The control's picture (not owned) and the size it is drawn at.
    void SetPicture(Gdiplus::Bitmap* pPicture, float fWidth, float fHeight);

    const ButtonStateLook& GetLook(int nState) const { return m_looks[static_cast<size_t>(nState)]; }
    Gdiplus::SolidBrush* GetTextBrush(int nState) const { return m_textBrushes[static_cast<size_t>(nState)].get(); }
    Gdiplus::SolidBrush* GetShadowBrush(int nState) const
    {
        return m_shadowBrushes[static_cast<size_t>(nState)].get();
    }
    BOOL HasCaption() const { return m_pCaption != nullptr && !m_pCaption->IsEmpty(); }

    CMOMVX_ControlStyleButton* m_pStyle = nullptr;
    float m_fBorderWidth = 1.0f;
    float m_fCornerRadius = 4.0f;
    float m_fPadX = 4.0f;
    float m_fPadY = 4.0f;
    float m_fGlossRadius = 3.0f;
    float m_fGlossInset = 1.0f;
    float m_fGap = 4.0f;
    float m_fShadowDx = 0.0f;
    float m_fShadowDy = 0.0f;
    const CString* m_pCaption = nullptr;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fBaseFontSize = 0.0f;
    Gdiplus::SizeF m_textSize;
    Gdiplus::Bitmap* m_pPicture = nullptr;
    RECT m_rcHit{0, 0, 0, 0};
    Gdiplus::RectF m_rcFrame;
    Gdiplus::RectF m_rcContent;
    Gdiplus::RectF m_rcBlock;
    Gdiplus::RectF m_rcPicture;
    Gdiplus::RectF m_rcText;
    Gdiplus::RectF m_rcGloss;
    Gdiplus::GraphicsPath m_glossPath;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    // The style's values, unscaled.
    BOOL m_bScaleWithSize = TRUE;
    float m_fStyleBorderWidth = 1.0f;
    float m_fStyleCornerRadius = 4.0f;
    float m_fStylePadX = 4.0f;
    float m_fStylePadY = 4.0f;
    float m_fStyleGlossRadius = 3.0f;
    float m_fStyleGlossInset = 1.0f;
    float m_fStyleGap = 4.0f;
    float m_fStyleShadowDx = 0.0f;
    float m_fStyleShadowDy = 0.0f;
    int m_nAlignment = BUTTON_ALIGN_CENTRE;
    int m_nPicturePosition = BUTTON_PICTURE_LEFT;
    BOOL m_bPictureWithCaption = TRUE;

private:
    void MakeFont(float fSize);
    // The left edge of something fWidth wide, by the alignment.
    float Place(float fWidth) const;
    // The top edge of something fHeight high, centred.
    float Centre(float fHeight) const;

    CString m_strFontFace = "Tahoma";
    INT m_nFontStyle = 0;
    std::array<ButtonStateLook, BUTTON_STATE_COUNT> m_looks;
    std::array<std::unique_ptr<Gdiplus::SolidBrush>, BUTTON_STATE_COUNT> m_textBrushes;
    std::array<std::unique_ptr<Gdiplus::SolidBrush>, BUTTON_STATE_COUNT> m_shadowBrushes;
};
