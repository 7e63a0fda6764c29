#pragma once
// The check box's geometry: from its style and the fitted size, the panel
// and its inner rectangle, the gloss, the caption font, and the block of
// caption and check picture with the place of each inside it. Every
// recalculation ends by rendering the control's state images again.

#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <array>
#include <memory>

class CColorGradient;
class CMOMVX_ControlStyle;
class CMorvexCheckBox;

// The looks the check box renders, one image each.
enum class CheckBoxState { Normal, Hover, Pressed, Disabled };

class CCheckBoxLayoutParams : public CParams {
public:
    // Where the picture stands next to the caption.
    enum Arrangement : int {
        kBehind = 1,   // both centred on each other
        kAbove = 2,
        kBelow = 3,
        kLeft = 4,
        kRight = 5,
    };
    // How the block sits across the panel; any other value centres it.
    enum Alignment : int { kAlignLeft = 1, kAlignRight = 3 };

    // The colours of one state, from the style.
    struct StateLook {
        const CColorGradient* pFill = nullptr;
        const CColorGradient* pFrame = nullptr;
        const CColorGradient* pGloss = nullptr;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
    };

    CCheckBoxLayoutParams(CMorvexCheckBox* pControl, const CString* pCaption);
    ~CCheckBoxLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned; the
    // old one goes); design size, font and unscaled values from the style,
    // drawn at the design size with no offset.
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;

    // The pictures are the control's; only their presence and size count
    // here. A size of -1 keeps the current one.
    void SetPictures(Gdiplus::Bitmap* pUnchecked, Gdiplus::Bitmap* pChecked);
    void SetPictureSize(float fWidth, float fHeight);
    void SetCheckedPicture(Gdiplus::Bitmap* pChecked) { m_pChecked = pChecked; }
    BOOL HasBothPictures() const { return m_pUnchecked != nullptr && m_pChecked != nullptr; }

    // --- Style values -------------------------------------------------------------
    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    BOOL ScalesWithSize() const;
    int GetAlignment() const;
    // The style's arrangement; 1 whatever it says when neither picture exists.
    int GetArrangement() const;
    float GetStyleSpacing() const;
    float GetStyleShadowDx() const;
    float GetStyleShadowDy() const;
    StateLook GetStateLook(CheckBoxState state) const;

    // --- Derived --------------------------------------------------------------------
    // Where the block's top-left corner lies in the panel (control
    // coordinates) for the style's alignment.
    Gdiplus::PointF GetBlockPosition() const;
    // The block and the picture in it as they are drawn: on whole pixels,
    // so that the picture's one-pixel lines stay sharp.
    Gdiplus::PointF GetBlockPixel() const;
    Gdiplus::RectF GetPictureInBlock() const;
    // The picture's drawn place in control coordinates.
    Gdiplus::RectF GetPicturePixels() const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexCheckBox* m_pControl;
    const CString* m_pCaption;

    float m_fFrameWidth = 0.0f;
    float m_fCornerRadius = 0.0f;
    float m_fShadowDx = 0.0f;
    float m_fShadowDy = 0.0f;
    float m_fContentDx = 0.0f;
    float m_fContentDy = 0.0f;
    // The six values after the content offsets: kept and scaled, not drawn.
    std::array<float, 6> m_afFurther{};
    float m_fGlossRadius = 0.0f;
    float m_fGlossInset = 0.0f;
    float m_fSpacing = 0.0f;

    Gdiplus::RectF m_rcGloss;
    std::unique_ptr<Gdiplus::GraphicsPath> m_pGlossPath;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fBaseFontSize = 0.0f;

    Gdiplus::SizeF m_captionSize;
    Gdiplus::RectF m_rcCaption;   // inside the block
    Gdiplus::Bitmap* m_pUnchecked = nullptr;
    Gdiplus::Bitmap* m_pChecked = nullptr;
    Gdiplus::RectF m_rcPicture;   // inside the block
    Gdiplus::SizeF m_blockSize;

    // The drawn rectangle in the window's client coordinates; the mouse
    // handlers test points against it (right and bottom edges outside).
    RECT m_rcBounds{0, 0, 0, 0};
    Gdiplus::RectF m_rcBackground;
    Gdiplus::RectF m_rcInner;

private:
    void MakeFont(float fSize);
    void LayOutBlock();
};
