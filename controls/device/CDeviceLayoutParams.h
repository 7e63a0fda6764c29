#pragma once
// The geometry of a device tile: the framed panel, the inner area inside
// its border and margins, the bike picture (its diagonal as wide as the
// inner area, turned about the area's centre by the style's angle), and the
// caption's panel placed in the inner area by the style's alignments,
// its font shrunk until it fits. Also the five states' pictures, gradients
// and caption brushes.
//
// Every length is the style's times the fit scale.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyle;

// The tile's looks, each rendered ahead into a picture of the frame's size.
enum DeviceState : int {
    DEVICE_STATE_NORMAL = 0,
    DEVICE_STATE_ASSIGNED = 1,
    DEVICE_STATE_HOVERED = 2,
    DEVICE_STATE_ASSIGNED_HOVERED = 3,
    DEVICE_STATE_INACTIVE = 4,
    DEVICE_STATE_COUNT = 5,
};

// Alignments of the caption panel.
enum : int { DEVICE_ALIGN_NEAR = 1, DEVICE_ALIGN_CENTRE = 2, DEVICE_ALIGN_FAR = 3 };

// What one look is drawn with.
struct DeviceStateLook {
    CColorGradient frame;
    CColorGradient frameBorder;
    CColorGradient panel;
    CColorGradient panelBorder;
    Gdiplus::ARGB caption = 0xFF1F2933;
    Gdiplus::ARGB shadow = 0x80FFFFFF;
};

class CDeviceLayoutParams : public CParams {
public:
    CDeviceLayoutParams();
    ~CDeviceLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned; the
    // old one goes): design size, font, the style's lengths, the angle and
    // the looks. The layout is at the design size until the next fit.
    void ApplyStyle(CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // Scaled lengths, frame, hit and inner rectangles, the picture and its
    // turn, then LayoutTextPanel.
    void Recalculate() override;
    // The caption's font, measure and panel; nothing without an inner area.
    void LayoutTextPanel();

    // The state's picture (owned from now on; the old one goes). The normal
    // picture's aspect sizes the picture rectangle.
    void SetPicture(int nState, Gdiplus::Bitmap* pPicture);
    Gdiplus::Bitmap* GetPicture(int nState) const { return m_pictures[static_cast<size_t>(nState)].get(); }

    const DeviceStateLook& GetLook(int nState) const { return m_looks[static_cast<size_t>(nState)]; }
    Gdiplus::SolidBrush* GetCaptionBrush(int nState) const
    {
        return m_captionBrushes[static_cast<size_t>(nState)].get();
    }
    Gdiplus::SolidBrush* GetShadowBrush(int nState) const
    {
        return m_shadowBrushes[static_cast<size_t>(nState)].get();
    }
    const Gdiplus::StringFormat* GetCaptionFormat() const { return m_pFormat.get(); }
    BOOL HasCaption() const { return m_pCaption != nullptr && !m_pCaption->IsEmpty(); }

    CMOMVX_ControlStyle* m_pStyle = nullptr;
    const CString* m_pCaption = nullptr;

    // Scaled frame values.
    float m_fCornerRadius = 0.0f;
    float m_fBorderWidth = 0.0f;
    float m_fMarginX = 0.0f;
    float m_fMarginY = 0.0f;
    // Scaled panel values (by the shrink factor too).
    float m_fPanelMarginX = 0.0f;
    float m_fPanelMarginY = 0.0f;
    float m_fPanelCornerRadius = 0.0f;
    float m_fPanelBorderWidth = 0.0f;
    float m_fShadowOffset = 0.0f;

    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fBaseFontSize = 0.0f;
    // The font size the caption is drawn at now.
    float m_fFontSize = 0.0f;

    BOOL m_bInnerArea = FALSE;
    float m_fAngle = 0.0f;       // degrees, clockwise
    float m_fAngleRad = 0.0f;
    float m_fRotationX = 0.0f;   // the translation that turns about the inner centre
    float m_fRotationY = 0.0f;

    Gdiplus::RectF m_rcFrame;
    RECT m_rcHit{0, 0, 0, 0};   // the fitted place in window pixels, for hovering
    Gdiplus::RectF m_rcInner;
    Gdiplus::RectF m_rcPicture;
    Gdiplus::RectF m_rcCaption;
    Gdiplus::RectF m_rcPanel;

    // The style's values, unscaled.
    float m_fStyleCornerRadius = 4.0f;
    float m_fStyleBorderWidth = 1.0f;
    float m_fStyleMarginX = 4.0f;
    float m_fStyleMarginY = 4.0f;
    float m_fStyleTextMarginX = 6.0f;
    float m_fStyleTextMarginY = 2.0f;
    float m_fStyleTextCornerRadius = 3.0f;
    float m_fStyleTextBorderWidth = 1.0f;
    float m_fStyleShadowOffset = 0.0f;
    int m_nPictureAngle = 90;
    int m_nAlignX = DEVICE_ALIGN_CENTRE;
    int m_nAlignY = DEVICE_ALIGN_FAR;

private:
    void MakeFont(float fSize);
    // Panel values at the factor, the caption measured and the panel sized.
    void SizePanel(float fFactor);
    // Where something of that length starts in the inner area.
    static float Place(float fStart, float fRoom, float fLength, int nAlignment);

    CString m_strFontFace = "Tahoma";
    INT m_nFontStyle = 0;
    Gdiplus::SizeF m_textSize;
    std::array<DeviceStateLook, DEVICE_STATE_COUNT> m_looks;
    std::array<std::unique_ptr<Gdiplus::SolidBrush>, DEVICE_STATE_COUNT> m_captionBrushes;
    std::array<std::unique_ptr<Gdiplus::SolidBrush>, DEVICE_STATE_COUNT> m_shadowBrushes;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, DEVICE_STATE_COUNT> m_pictures;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
};
