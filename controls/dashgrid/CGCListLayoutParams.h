#pragma once
// The geometry of a grid cell's drop-down list: a framed panel whose
// content holds the items one below the other, with a horizontal and a
// vertical scroll bar where they do not fit. It takes the size it is
// given; its sizes are the grid layout's (at the grid's scale), its
// colours the grid style's List values.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

#include <array>

class CGridLayoutParams;
class CMOMVX_ControlStyle;
class CMorvexGCListArray;
class CMorvexScrollbar;

// The looks of an item, in the order the style names them.
enum class GCListLook { Normal, Hot, Selected };

class CGCListLayoutParams : public CParams {
public:
    struct ItemLook {
        CColorGradient background;
        CColorGradient frame;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
    };

    CGCListLayoutParams();
    ~CGCListLayoutParams() override;

    // The style copy and the grid's layout (neither owned), the measuring
    // graphics (owned): size 0, nothing scrolled.
    void Attach(const CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout, Gdiplus::Graphics* pGraphics);
    void SetItems(CMorvexGCListArray* pItems) { m_pItems = pItems; }
    void SetScrollbars(CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical)
    {
        m_pHorizontalBar = pHorizontal;
        m_pVerticalBar = pVertical;
    }

    // Content, which bars show and where, then LayoutItems.
    void Recalculate() override;
    // Every item's place from the scroll offsets; the bars' ranges.
    void LayoutItems();
    // Whole items in the items area: its height over the first item's
    // outer height, 1 without items; never a division by 0.
    int GetVerticalPage() const;
    // One vertical step: the first item's outer height (0 without items).
    float GetRowStep() const;
    // The item under a point of the window; -1 for none.
    int HitTestItem(int x, int y) const;

    const CGridLayoutParams* GetGridLayout() const { return m_pGridLayout; }
    const ItemLook& GetLook(GCListLook look) const { return m_looks[static_cast<size_t>(look)]; }

    CColorGradient m_background;
    CColorGradient m_frame;
    float m_fHorizontalOffset = 0.0f;
    float m_fVerticalOffset = 0.0f;
    BOOL m_bHorizontalShown = FALSE;
    BOOL m_bVerticalShown = FALSE;
    Gdiplus::RectF m_rcClient{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcHorizontalBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcVerticalBar{0.0f, 0.0f, 0.0f, 0.0f};
    // The shown bars in the window's coordinates, right and bottom outside.
    RECT m_rcHorizontalBarWindow{0, 0, 0, 0};
    RECT m_rcVerticalBarWindow{0, 0, 0, 0};
    Gdiplus::RectF m_rcCorner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::PointF m_itemsOrigin{0.0f, 0.0f};
    float m_fTotalWidth = 0.0f;
    float m_fTotalHeight = 0.0f;
    Gdiplus::RectF m_rcItemsArea{0.0f, 0.0f, 0.0f, 0.0f};

private:
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    const CGridLayoutParams* m_pGridLayout = nullptr;
    CMorvexGCListArray* m_pItems = nullptr;
    CMorvexScrollbar* m_pHorizontalBar = nullptr;
    CMorvexScrollbar* m_pVerticalBar = nullptr;
    std::array<ItemLook, 3> m_looks;
};
