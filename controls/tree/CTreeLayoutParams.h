#pragma once
// The geometry and looks of the dashboard tree: the framed background,
// the caption bar, the viewport of the rows, which scroll bars show, and
// the style's values as the nodes are placed and rendered with them (read
// as they stand, not scaled).

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

#include <memory>

class CMOMVX_ControlStyle;
class CMorvexScrollbar;
class CMorvexTree;

class CTreeLayoutParams : public CParams {
public:
    struct Look {
        CColorGradient fill;
        CColorGradient frame;
        CColorGradient glass;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
        float fShadowX = 0.0f;
        float fShadowY = 0.0f;
    };
    enum GlyphImage { kCollapsedFilled, kExpandedFilled, kCollapsedOutlined, kExpandedOutlined, kGlyphCount };

    CTreeLayoutParams();
    ~CTreeLayoutParams() override;

    void CopyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    // Areas, then the tree's rows placed and rendered, then Arrange.
    void Recalculate() override;
    // Which bars show, their ranges and pages; the offsets from their positions.
    void Arrange();
    // Replaces (and deletes) the four expander pictures; null: none.
    void SetGlyphImages(Gdiplus::Bitmap* pCollapsedFilled, Gdiplus::Bitmap* pExpandedFilled,
                        Gdiplus::Bitmap* pCollapsedOutlined, Gdiplus::Bitmap* pExpandedOutlined);
    Gdiplus::Bitmap* GetGlyphImage(int nImage) const { return m_glyphs[nImage].get(); }
    void SetTree(CMorvexTree* pTree) { m_pTree = pTree; }
    void SetScrollbars(CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical)
    {
        m_pHorizontalBar = pHorizontal;
        m_pVerticalBar = pVertical;
    }
    float GetRowStep() const { return m_fItemHeight + m_fItemSpacing; }
    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }

    // --- From the style -----------------------------------------------------------------
    float m_fCornerRadius = 0.0f;
    float m_fBorderWidth = 0.0f;
    float m_fInset = 0.0f;
    CColorGradient m_background;
    CColorGradient m_border;
    float m_fCaptionHeight = 0.0f;
    float m_fCaptionCornerRadius = 0.0f;
    float m_fCaptionBorderWidth = 0.0f;
    CColorGradient m_captionFill;
    CColorGradient m_captionFrame;
    CColorGradient m_captionGlass;
    Gdiplus::ARGB m_captionColor = 0xFF000000;
    Gdiplus::ARGB m_captionShadowColor = 0x00000000;
    float m_fCaptionShadowX = 0.0f;
    float m_fCaptionShadowY = 0.0f;
    float m_fScrollbarWidth = 0.0f;
    float m_fItemHeight = 0.0f;
    float m_fItemSpacing = 0.0f;
    float m_fItemCornerRadius = 0.0f;
    float m_fItemBorderWidth = 0.0f;
    float m_fLevelIndent = 0.0f;
    float m_fExpanderGap = 0.0f;
    float m_fPictureGap = 0.0f;
    Look m_expander;      // normal and hot expander grounds: fill and frame only
    Look m_hotExpander;
    Look m_looks[3];
    std::unique_ptr<Gdiplus::Font> m_pNodeFont;
    std::unique_ptr<Gdiplus::Font> m_pCaptionFont;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    // --- Laid out ------------------------------------------------------------------------
    BOOL m_bHorizontalShown = FALSE;
    BOOL m_bVerticalShown = FALSE;
    Gdiplus::RectF m_rcHorizontalBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcVerticalBar{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_rcHorizontalClient{0, 0, 0, 0};
    RECT m_rcVerticalClient{0, 0, 0, 0};
    Gdiplus::RectF m_rcCorner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcViewport{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fContentWidth = 0.0f;
    float m_fContentHeight = 0.0f;
    float m_fHorizontalOffset = 0.0f;
    float m_fVerticalOffset = 0.0f;

private:
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexTree* m_pTree = nullptr;
    CMorvexScrollbar* m_pHorizontalBar = nullptr;
    CMorvexScrollbar* m_pVerticalBar = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_glyphs[kGlyphCount];
};
