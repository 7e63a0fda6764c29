#pragma once
// The geometry of a menu: an image gutter, a text column and (when some
// item opens a submenu) an arrow column, inside the frame and paddings,
// with an optional caption band above or below the items. A menu is never
// scaled: its size is always the natural size of its items and caption,
// in the menu window's client coordinates.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CMOMVX_ControlStyle;
class CMorvexMenuItemArray;

class CMenuLayoutParams : public CParams {
public:
    // What an item looks like in one state; the plain state has no panel.
    struct ItemLook {
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB textShadow = 0;
        Gdiplus::ARGB second = 0xFF000000;
        Gdiplus::ARGB secondShadow = 0;
        CColorGradient background;
        CColorGradient border;
    };

    // The caption and the items are the menu's.
    CMenuLayoutParams(const CString* pCaption, CMorvexMenuItemArray* pItems);
    ~CMenuLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned, may
    // be null): values, fonts and the baseline offset.
    void LoadStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;
    // The whole layout from the items' current measurements.
    void Layout();
    // The window's place (parent client coordinates) at the natural size.
    void SetBounds(const RECT& rcPlaced);
    // The first item that is not a separator under the point (menu client
    // coordinates); -1 when none.
    int HitTest(POINT point) const;

    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexMenuItemArray* m_pItems;

    // --- Lengths of the style -----------------------------------------------------
    float m_fCornerRadius = 0.0f;
    float m_fBorderWidth = 0.0f;
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    float m_fCaptionPaddingX = 0.0f;
    float m_fCaptionPaddingY = 0.0f;
    float m_fCaptionShadowOffset = 0.0f;
    float m_fItemPaddingX = 0.0f;
    float m_fItemPaddingY = 0.0f;
    float m_fItemSpacing = 0.0f;
    float m_fSeparatorWidth = 0.0f;
    float m_fItemTextShadowOffset = 0.0f;
    float m_fSecondTextShadowOffset = 0.0f;
    float m_fItemCornerRadius = 0.0f;
    float m_fItemBorderWidth = 0.0f;
    float m_fImageWidth = 0.0f;
    float m_fImageHeight = 0.0f;
    float m_fImagePadding = 0.0f;
    float m_fGutterCornerRadius = 0.0f;
    float m_fGutterBorderWidth = 0.0f;

    // --- Other values of the style --------------------------------------------------
    int m_nCaptionAlignment = 1;   // 1 left, 2 centre, 3 right
    int m_nCaptionPosition = 1;    // 1 above the items, else below
    CColorGradient m_background;
    CColorGradient m_border;
    CColorGradient m_gutterBackground;
    CColorGradient m_gutterBorder;
    Gdiplus::ARGB m_captionColor = 0xFF000000;
    Gdiplus::ARGB m_captionShadowColor = 0;
    Gdiplus::ARGB m_separatorColor = 0xFF000000;
    Gdiplus::ARGB m_focusFrameColor = 0xFF000000;
    ItemLook m_plain;
    ItemLook m_hover;
    ItemLook m_pressed;

    // --- Fonts ------------------------------------------------------------------------
    std::unique_ptr<Gdiplus::Font> m_pCaptionFont;
    std::unique_ptr<Gdiplus::Font> m_pItemFont;
    std::unique_ptr<Gdiplus::Font> m_pSecondFont;
    float m_fCaptionFontSize = 0.0f;
    float m_fItemFontSize = 0.0f;
    float m_fSecondFontSize = 0.0f;
    // How far the second text lies below the item text so that both share
    // one baseline (negative: above).
    float m_fBaselineOffset = 0.0f;
    // One line, centred: a text drawn into its own measured box never wraps.
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    // --- Laid out -----------------------------------------------------------------------
    const CString* m_pCaption;
    BOOL m_bHasCaption = FALSE;
    BOOL m_bHasSubmenu = FALSE;
    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCaption{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_rcBounds{0, 0, 0, 0};
    Gdiplus::RectF m_rcItems{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcGutter{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTextColumn{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcArrowColumn{0.0f, 0.0f, 0.0f, 0.0f};
    // The items' origin: frame plus padding (plus a caption band above).
    float m_fItemsX = 0.0f;
    float m_fItemsY = 0.0f;

private:
    void LayoutItems();

    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
};
