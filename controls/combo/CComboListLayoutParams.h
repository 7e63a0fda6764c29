#pragma once
// The geometry of the combo box's drop-down list: a framed panel whose
// content area holds the items one below the other, with a horizontal and
// a vertical scroll bar where they do not fit. The values are the
// combo-box style's second half, used as they stand (the list has no
// design size of its own: it is as large as its combo box makes it).

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyle;
class CMorvexComboListArray;
class CMorvexScrollbar;

// The looks of an item, in the order the style names them.
enum class ComboItemState { Normal, Current, Hover };
inline constexpr int kComboItemStateCount = 3;

class CComboListLayoutParams : public CParams {
public:
    // The design size the list starts at, before its combo box places it.
    static constexpr int kDesignSize = 100;

    struct ItemLook {
        CColorGradient fill;
        CColorGradient frame;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
    };

    CComboListLayoutParams();
    ~CComboListLayoutParams() override;

    // A rectangle of the drawn area as whole pixels of the window's client
    // area: left and top rounded down, right and bottom up.
    static RECT BoundsOf(const Gdiplus::RectF& rect, float fOffsetX, float fOffsetY);

    // Takes the style (not owned) and the measuring graphics (owned):
    // 100 x 100, factor 1, scrolled to the start, font and values copied.
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;
    // Frame, content and viewport, which bars are shown and where, then
    // PositionItems.
    void LayoutAreas();
    // Every item's place from the scroll offsets; the bars' ranges.
    void PositionItems();
    // Scrolls the item to the top of the viewport.
    void ScrollToItem(int nIndex);
    // The item under a point of the window's client area, -1 for none.
    int HitTest(int x, int y) const;
    // floor(viewport height) / ceil(first item height + spacing): whole
    // items in the viewport, 1 without items (or without room for one).
    int GetVerticalPage() const;
    // One row: ceil(first item height + spacing); 0 without items.
    int GetRowStep() const;

    void SetItems(CMorvexComboListArray* pItems) { m_pItems = pItems; }
    void SetScrollbars(CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical)
    {
        m_pHorizontalBar = pHorizontal;
        m_pVerticalBar = pVertical;
    }
    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    const ItemLook& GetLook(ComboItemState state) const { return m_looks[static_cast<size_t>(state)]; }

    // --- Style values ---------------------------------------------------------------
    BOOL m_bScaleWithSize = FALSE;
    int m_nTextAlignment = 1;   // 1 left, 2 centre, 3 right
    CColorGradient m_fill;
    CColorGradient m_frame;
    // The list's own factor: 1, so the style's values stand as they are.
    float m_fFactor = 1.0f;
    float m_fCornerRadius = 0.0f;
    float m_fFrameWidth = 0.0f;
    float m_fPadX = 0.0f;
    float m_fPadY = 0.0f;
    float m_fBarThickness = 0.0f;
    float m_fItemCornerRadius = 0.0f;
    float m_fItemFrameWidth = 0.0f;
    float m_fItemPadding = 0.0f;
    float m_fTextIndent = 0.0f;
    float m_fItemSpacing = 0.0f;
    float m_fShadowOffset = 0.0f;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    float m_fImageGap = 0.0f;
    float m_fImageWidthAndGap = 0.0f;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fBaseFontSize = 0.0f;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    // --- Scrolling and areas ------------------------------------------------------------
    float m_fScrollX = 0.0f;
    float m_fScrollY = 0.0f;
    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcViewport{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcHorizontalBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcVerticalBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCorner{0.0f, 0.0f, 0.0f, 0.0f};
    // In the window's client coordinates, right and bottom outside.
    RECT m_rcHorizontalBounds{0, 0, 0, 0};
    RECT m_rcVerticalBounds{0, 0, 0, 0};
    BOOL m_bHorizontalShown = FALSE;
    BOOL m_bVerticalShown = FALSE;
    Gdiplus::PointF m_itemsOrigin{0.0f, 0.0f};
    float m_fItemsWidth = 0.0f;
    float m_fTotalHeight = 0.0f;

private:
    void ReadScaledValues(float fFactor, bool bFrame);
    void MakeFont(float fSize);

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexComboListArray* m_pItems = nullptr;
    CMorvexScrollbar* m_pHorizontalBar = nullptr;
    CMorvexScrollbar* m_pVerticalBar = nullptr;
    std::array<ItemLook, kComboItemStateCount> m_looks;
};
