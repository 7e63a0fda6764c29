#pragma once
// The geometry and look of the animated menu: its framed panel, the
// style's values (scaled by the fitted size), fonts, brushes and
// scroll-button pictures, the
// content rectangle, the viewport between the scroll buttons, and where
// every item lies for the current scroll offset and slide offset.
// Coordinates are those of the drawn control (0, 0 at its top-left);
// hit rectangles and the integer viewport are client coordinates.

#include "config/properties/CColorGradient.h"
#include "controls/base/CFramedPanelParams.h"
#include "platform/gdi/Gdiplus.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyle;
class CMorvexAnimMenuItem;
class CMorvexAnimMenuItemArray;

class CAnimMenuLayoutParams : public CFramedPanelParams {
public:
    // Slide states: shown, out to the left or right, sliding in from the
    // left or right, sliding out to the left or right.
    enum SlideState : int {
        kShown = 1,
        kOutLeft = 2,
        kOutRight = 3,
        kInFromLeft = 4,
        kInFromRight = 5,
        kOutToLeft = 6,
        kOutToRight = 7,
    };
    // Scroll-button look states.
    enum ButtonLook : int { kButtonPlain = 0, kButtonHover = 1, kButtonPressed = 2, kButtonDisabled = 3 };

    // The five item looks, in CMorvexAnimMenuItem::Look order.
    struct ItemLook {
        std::unique_ptr<Gdiplus::SolidBrush> pCaption;
        std::unique_ptr<Gdiplus::SolidBrush> pCaptionShadow;
        std::unique_ptr<Gdiplus::SolidBrush> pSecond;
        std::unique_ptr<Gdiplus::SolidBrush> pSecondShadow;
        CColorGradient fill;
        CColorGradient frame;
    };
    struct ScrollLook {
        std::unique_ptr<Gdiplus::SolidBrush> pTriangle;
        CColorGradient fill;
        CColorGradient frame;
    };

    explicit CAnimMenuLayoutParams(CMorvexAnimMenuItemArray* pItems);
    ~CAnimMenuLayoutParams() override;

    // Unscaled: design size, fonts, every value and the brushes' colours;
    // the measuring graphics is taken (owned).
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    void Recalculate() override;

    void MeasureItem(CMorvexAnimMenuItem& item) const;
    // Places every item (and the scroll buttons) for the current offsets;
    // in a moving slide state the slide offset starts again at 0.
    void PlaceItems();
    // n units of 5; each keeps the offset inside the column.
    void ScrollUp(int nUnits);
    void ScrollDown(int nUnits);
    // -1 outside the viewport or off every item (client coordinates).
    int HitTest(POINT point) const;
    // Enters the state; a moving one starts at its start position.
    void StartSlide(int nState);
    // One step of the moving slide state; TRUE when it reached its end
    // (the state is then the resting one).
    BOOL SlideStep();
    // The offset of every item in a resting state.
    float RestingOffset(int nState) const;

    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    Gdiplus::Font* GetCaptionFont() const { return m_pCaptionFont.get(); }
    Gdiplus::Font* GetSecondFont() const { return m_pSecondFont.get(); }
    float GetCaptionFontSize() const { return m_pCaptionFont ? m_pCaptionFont->GetSize() : 0.0f; }

    CMorvexAnimMenuItemArray* m_pItems;

    // --- Style values beyond the panel's, at the fitted scale ------------------------
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    int m_nSlideSteps = 1;
    int m_nScrollRepeat = 40;
    float m_fItemPadding = 0.0f;
    float m_fItemGap = 0.0f;
    float m_fIconInset = 0.0f;
    float m_fCaptionInset = 0.0f;
    float m_fSecondInset = 0.0f;
    BOOL m_bItemBackgrounds = FALSE;
    float m_fItemCornerRadius = 0.0f;
    float m_fItemFrameWidth = 0.0f;
    float m_fSeparatorWidth = 0.0f;
    Gdiplus::ARGB m_separatorColor = 0xFF000000;
    float m_fCaptionShadow = 0.0f;
    BOOL m_bShowSecondText = FALSE;
    float m_fSecondShadow = 0.0f;
    float m_fIconWidth = 0.0f;
    float m_fIconHeight = 0.0f;
    float m_fIconPadding = 0.0f;
    float m_fButtonWidth = 0.0f;
    float m_fButtonHeight = 0.0f;
    float m_fScrollInset = 0.0f;
    float m_fScrollGap = 0.0f;
    float m_fScrollHeight = 0.0f;
    float m_fScrollCornerRadius = 0.0f;
    float m_fScrollFrameWidth = 0.0f;
    float m_fLargestTriangle = 0.0f;
    std::array<ItemLook, 5> m_itemLooks;
    std::array<ScrollLook, 4> m_scrollLooks;
    // Up and down button pictures per look (optional, owned).
    std::array<std::unique_ptr<Gdiplus::Bitmap>, 4> m_upPictures;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, 4> m_downPictures;

    // --- Fonts and pens ---------------------------------------------------------------
    std::unique_ptr<Gdiplus::Font> m_pCaptionFont;
    std::unique_ptr<Gdiplus::Font> m_pSecondFont;
    float m_fCaptionFontSize = 0.0f;   // unscaled
    float m_fSecondFontSize = 0.0f;
    float m_fBaselineOffset = 0.0f;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
    std::unique_ptr<Gdiplus::Pen> m_pSeparatorPen;

    // --- Geometry ----------------------------------------------------------------------
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcViewport{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_rcViewportPixels{0, 0, 0, 0};
    Gdiplus::RectF m_rcUp{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcDown{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_rcUpPixels{0, 0, 0, 0};
    RECT m_rcDownPixels{0, 0, 0, 0};
    std::array<Gdiplus::PointF, 3> m_upTriangle{};
    std::array<Gdiplus::PointF, 3> m_downTriangle{};
    float m_fScrollOffset = 0.0f;
    float m_fScrollBound = 0.0f;
    int m_nSlideState = kShown;
    float m_fSlideOffset = 0.0f;
    float m_fSlideDistance = 0.0f;
    float m_fSlideStep = 0.0f;
    BOOL m_bScrolling = FALSE;
    BOOL m_bCanScrollUp = FALSE;
    BOOL m_bCanScrollDown = FALSE;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    int m_nRight = 0;

private:
    // Places one item at the horizontal offset from the running top;
    // answers its placed height.
    float PlaceItem(CMorvexAnimMenuItem& item, float fTop, float fSlide);
    void PlaceScrollButton(Gdiplus::RectF& rc, RECT& pixels, std::array<Gdiplus::PointF, 3>& triangle, float fY,
                           float fSlide, bool bUp) const;
    // Buttons and items trailing the slide offset item after item;
    // answers the last item's offset.
    float PlaceTrailing();
    void UpdateScrollFlags();
    void Scaled();
    BOOL IsMoving() const { return m_nSlideState >= kInFromLeft; }

    // Unscaled values the scale multiplies.
    struct Unscaled {
        float fPaddingX, fPaddingY, fItemPadding, fItemGap, fIconInset, fCaptionInset,
            fSecondInset, fItemCornerRadius, fItemFrameWidth, fSeparatorWidth, fCaptionShadow, fSecondShadow,
            fIconWidth, fIconHeight, fIconPadding, fButtonWidth, fButtonHeight, fScrollInset, fScrollGap,
            fScrollHeight, fScrollCornerRadius, fScrollFrameWidth, fLargestTriangle;
    } m_unscaled{};
    LOGFONT m_captionLogFont{};
    LOGFONT m_secondLogFont{};
    BOOL m_bHasCaptionFont = FALSE;
    BOOL m_bHasSecondFont = FALSE;
};
