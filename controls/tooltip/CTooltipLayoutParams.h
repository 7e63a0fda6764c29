#pragma once
// The tooltip's balloon: a title block and a body (the text block with the
// picture block beside it, or whichever of the two exists) inside the
// balloon's padding, and where the balloon stands from its anchor. The
// balloon takes the size of its content; nothing is scaled, and the
// rectangle a host gives only places the anchor (its top-left corner).
//
// Positions of the title and the body are in the balloon; the text and
// the picture block are in the body; the picture rectangle is in its box.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <memory>

class CMOMVX_ControlStyle;
class CMorvexTooltip;

class CTooltipLayoutParams : public CParams {
public:
    enum Placement : int { kBelow = 1, kLeft = 2, kAbove = 3, kRight = 4 };
    enum Alignment : int { kAlignStart = 1, kAlignCentre = 2, kAlignEnd = 3 };
    enum PicturePosition : int { kPictureAbove = 1, kPictureRight = 2, kPictureBelow = 3, kPictureLeft = 4 };

    // The control gives the title, the body text, the picture and the
    // overrides; the colour matrix's alpha follows the transparency.
    CTooltipLayoutParams(const CMorvexTooltip& control, Gdiplus::ColorMatrix& colorMatrix);
    ~CTooltipLayoutParams() override;

    // Copies the style's values (not owned; null keeps those it had) and
    // takes the measuring graphics (owned; the old one goes).
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    // Fonts, measures, the blocks, the balloon and its offset; the placed
    // size becomes the balloon's.
    void Recalculate() override;
    // Places the anchor at the rectangle's top-left corner; its size is
    // not used.
    void SetBounds(const RECT& rect);
    // The same: the balloon is never fitted or scaled.
    void FitToRect(const RECT* pRect) override;
    // The anchor alone (host coordinates).
    void SetAnchor(int x, int y);

    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    Gdiplus::RectF GetBalloonRect() const
    {
        return Gdiplus::RectF(m_fBalloonX, m_fBalloonY, m_fBalloonWidth, m_fBalloonHeight);
    }

    // --- From the style, or the control's overrides ------------------------------
    float m_fTransparency = 0.0f;
    float m_fCornerRadius = 0.0f;
    float m_fFrameWidth = 0.0f;
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    int m_nPlacement = kBelow;
    int m_nAlignment = kAlignStart;
    float m_fAnchorSpacing = 0.0f;
    float m_fAnchorInset = 0.0f;
    float m_fDistance = 0.0f;
    int m_nTitleAlignment = kAlignStart;
    int m_nTitlePosition = 1;
    float m_fTitleShadowOffset = 0.0f;
    float m_fTitlePaddingX = 0.0f;
    float m_fTitlePaddingY = 0.0f;
    float m_fTextShadowOffset = 0.0f;
    float m_fTextPaddingX = 0.0f;
    float m_fTextPaddingY = 0.0f;
    int m_nPicturePosition = kPictureLeft;
    float m_fPictureBoxWidth = 0.0f;
    float m_fPictureBoxHeight = 0.0f;
    float m_fPictureMarginX = 0.0f;
    float m_fPictureMarginY = 0.0f;
    CColorGradient m_background;
    CColorGradient m_frame;
    Gdiplus::ARGB m_titleColor = 0xFF000000;
    Gdiplus::ARGB m_titleShadowColor = 0x00000000;
    Gdiplus::ARGB m_textColor = 0xFF000000;
    Gdiplus::ARGB m_textShadowColor = 0x00000000;

    // --- Fonts and measures ----------------------------------------------------------
    std::unique_ptr<Gdiplus::Font> m_pTitleFont;
    float m_fTitleFontSize = 0.0f;
    Gdiplus::SizeF m_titleSize;
    std::unique_ptr<Gdiplus::Font> m_pTextFont;
    float m_fTextFontSize = 0.0f;
    Gdiplus::SizeF m_textSize;
    std::unique_ptr<Gdiplus::StringFormat> m_pTitleFormat;
    std::unique_ptr<Gdiplus::StringFormat> m_pTextFormat;

    bool m_bHasTitle = false;
    bool m_bHasText = false;
    bool m_bHasPicture = false;
    bool m_bHasBody = false;

    // --- Geometry ----------------------------------------------------------------------
    Gdiplus::PointF m_titlePos;
    Gdiplus::SizeF m_titleBlock;
    Gdiplus::PointF m_textPos;
    Gdiplus::SizeF m_textBlock;
    Gdiplus::PointF m_pictureOffset;
    Gdiplus::SizeF m_pictureBlock;
    Gdiplus::RectF m_pictureRect;
    Gdiplus::PointF m_bodyPos;
    Gdiplus::SizeF m_bodySize;
    // The balloon's top-left corner from the anchor, and its size.
    float m_fBalloonX = 0.0f;
    float m_fBalloonY = 0.0f;
    float m_fBalloonWidth = 0.0f;
    float m_fBalloonHeight = 0.0f;

private:
    void ResolveOverrides();
    void MakeFonts();
    void LayOutBody();
    void LayOutBalloon();
    void PlaceFromAnchor();

    const CMorvexTooltip& m_control;
    Gdiplus::ColorMatrix& m_colorMatrix;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    // The style's own values, before the control's overrides.
    float m_fStyleTransparency = 0.0f;
    int m_nStylePlacement = kBelow;
    int m_nStyleAlignment = kAlignStart;
    float m_fStyleDistance = 0.0f;
    LOGFONT m_titleLogFont{};
    LOGFONT m_textLogFont{};
    // What the measuring graphics draws on when the control has no window.
    std::unique_ptr<Gdiplus::Bitmap> m_pScratch;
};
