#pragma once
// The geometry of the dashboard list: the framed background, the caption
// above or below the items, the viewport the rows are drawn and hit in,
// and which of the two scroll bars show. Rows scroll vertically by whole
// rows (the pitch) and horizontally by pixels.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <memory>

class CListItem;
class CMOMVX_ControlStyle;
class CMorvexListArray;
class CMorvexScrollbar;

class CListLayoutParams : public CParams {
public:
    // The pitch of rows whose height and spacing add up to nothing.
    static constexpr int kFallbackPitch = 20;

    struct Look {
        CColorGradient fill;
        CColorGradient frame;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
    };
    enum LookIndex { kNormal, kSelected, kHot, kLookCount };

    CListLayoutParams();
    ~CListLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned):
    // design size, offsets 0, fonts at their design sizes, values unscaled.
    void CopyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    // Scaled values and fonts, background and content, then Arrange.
    void Recalculate() override;
    // The caption's place, which bars show, then LayoutItems.
    void Arrange();
    // The rows' places from the offsets, the bars' ranges, the visible range.
    void LayoutItems();
    void MeasureItem(CListItem& item) const;
    // The item fully or partly in the viewport under the point (window
    // client coordinates), -1 for none.
    int HitTestItem(POINT point) const;
    int GetPitch() const;

    void SetItems(CMorvexListArray* pItems) { m_pItems = pItems; }
    void SetScrollbars(CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical)
    {
        m_pHorizontalBar = pHorizontal;
        m_pVerticalBar = pVertical;
    }
    void SetCaptionText(const CString* pText) { m_pCaptionText = pText; }
    const Look& GetLook(int nLook) const { return m_looks[nLook]; }
    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }

    // --- From the style ------------------------------------------------------------
    BOOL m_bScaleFonts = FALSE;
    CColorGradient m_background;
    CColorGradient m_border;
    int m_nCaptionAlignmentStyle = 1;   // 1 left, 2 centre, 3 right
    int m_nCaptionPosition = 1;         // 3 bottom, else top
    int m_nItemAlignment = 1;
    float m_fCornerRadius = 0.0f;
    float m_fBorderWidth = 0.0f;
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    float m_fScrollbarWidth = 0.0f;
    float m_fCaptionPaddingX = 0.0f;
    float m_fCaptionPaddingY = 0.0f;
    float m_fCaptionShadowOffset = 0.0f;
    float m_fItemHeight = 0.0f;
    float m_fItemCornerRadius = 0.0f;
    float m_fItemBorderWidth = 0.0f;
    float m_fItemPadding = 0.0f;
    float m_fItemIndent = 0.0f;
    float m_fItemSpacing = 0.0f;
    float m_fItemTextShadowOffset = 0.0f;
    Gdiplus::ARGB m_captionColor = 0xFF000000;
    Gdiplus::ARGB m_captionShadowColor = 0x00000000;
    std::unique_ptr<Gdiplus::Font> m_pCaptionFont;
    float m_fCaptionFontSize = 0.0f;
    std::unique_ptr<Gdiplus::Font> m_pItemFont;
    float m_fItemFontSize = 0.0f;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    // --- Laid out --------------------------------------------------------------------
    float m_fHorizontalOffset = 0.0f;
    float m_fVerticalOffset = 0.0f;
    BOOL m_bHasCaption = FALSE;
    int m_nCaptionAlignment = 1;
    Gdiplus::SizeF m_captionSize{0.0f, 0.0f};
    BOOL m_bHorizontalShown = FALSE;
    BOOL m_bVerticalShown = FALSE;
    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCaption{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcListArea{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcHorizontalBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcVerticalBar{0.0f, 0.0f, 0.0f, 0.0f};
    // Window client coordinates, for the mouse relay.
    RECT m_rcHorizontalClient{0, 0, 0, 0};
    RECT m_rcVerticalClient{0, 0, 0, 0};
    Gdiplus::RectF m_rcCorner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::PointF m_contentOrigin{0.0f, 0.0f};
    float m_fContentWidth = 0.0f;
    float m_fContentHeight = 0.0f;
    Gdiplus::RectF m_rcViewport{0.0f, 0.0f, 0.0f, 0.0f};
    // The open context menu, list client coordinates.
    RECT m_rcMenu{0, 0, 0, 0};
    int m_nFirstVisible = 0;
    int m_nLastVisible = -1;
    int m_nFullRows = 0;
    int m_nLastFull = -1;

private:
    void LayoutCaption();
    void MakeFonts(float fScale);

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexListArray* m_pItems = nullptr;
    CMorvexScrollbar* m_pHorizontalBar = nullptr;
    CMorvexScrollbar* m_pVerticalBar = nullptr;
    const CString* m_pCaptionText = nullptr;
    Look m_looks[kLookCount];
};
