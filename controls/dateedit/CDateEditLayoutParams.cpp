/*
 * Reads the three face looks from the style and works out the face rectangle and the drop-down's
 * place. CopyStyle fills the looks; Recalculate and LayoutText then do the geometry, which depends
 * on the drop-down size and parent area set beforehand.
 */
#include "controls/dateedit/CDateEditLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"

#include <cmath>

using namespace Gdiplus;

namespace {

// Indexed by DateEditState, so the order must follow that enum. The hot look reads names such as
// "HoverTextColor", the normal one plain "TextColor".
constexpr LPCSTR kLookPrefixes[kDateEditStateCount] = {"", "Hover", "Open"};

}  // namespace

CDateEditLayoutParams::CDateEditLayoutParams(const CString* pText) : CClockLayoutParams(pText)
{
    m_nHorzAlignment = kAlignStart;
}

CDateEditLayoutParams::~CDateEditLayoutParams() = default;

void CDateEditLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    // Setup gets both arguments even when the style is null; the looks then stay as they were.
    Setup(pStyle, pMeasure);
    if (pStyle == nullptr)
        return;
    const CColorStyleValues v(pStyle);
    for (int i = 0; i < kDateEditStateCount; ++i) {
        const CString prefix = kLookPrefixes[i];
        Look& look = m_looks[static_cast<size_t>(i)];
        // The normal face is the panel's own.
        look.fill = i == 0 ? m_background : v.Gradient(prefix + "BackgroundGradient");
        look.frame = i == 0 ? m_border : v.Gradient(prefix + "BorderGradient");
        look.text = v.Color(prefix + "TextColor", 0xFF000000);
        look.shadow = v.Color(prefix + "TextShadowColor", 0x00000000);
    }
}

void CDateEditLayoutParams::Recalculate()
{
    CClockLayoutParams::Recalculate();
    LayoutText();
}

void CDateEditLayoutParams::LayoutText()
{
    PlaceText();
    // Rounded outwards to cover partly filled pixels: offset 2.4 and width 10.3 give 2 to 13.
    m_rcFace = RECT{static_cast<LONG>(std::floor(m_fOffsetX)), static_cast<LONG>(std::floor(m_fOffsetY)),
                    static_cast<LONG>(std::ceil(m_fOffsetX + m_fDrawWidth)),
                    static_cast<LONG>(std::ceil(m_fOffsetY + m_fDrawHeight))};

    // Below the face, left edges aligned; right-aligned where the parent
    // ends first on the right, upwards where it ends first below, each
    // only where that side has the room.
    const LONG x = m_nDrawLeft;
    const LONG y = m_nDrawTop;
    const LONG w = m_nDrawWidth;
    const LONG h = m_nDrawHeight;
    const LONG dw = m_nDropDownWidth;
    const LONG dh = m_nDropDownHeight;
    RECT rc{x, y + h, x + dw, y + h + dh};
    // With a parent from 0 to 300, x 250, w 40 and dw 100, the right edge would be 350; 190 is
    // still inside, so the drop-down spans 190 to 290.
    if (m_rcParent.right < x + dw && x + w - dw >= m_rcParent.left) {
        rc.left = x + w - dw;
        rc.right = x + w;
    }
    if (m_rcParent.bottom < y + h + dh && y - dh >= m_rcParent.top) {
        rc.top = y - dh;
        rc.bottom = y;
    }
    m_rcDropDown = rc;
    m_rcLocalDropDown = RECT{rc.left - m_rcWindow.left, rc.top - m_rcWindow.top, rc.right - m_rcWindow.left,
                             rc.bottom - m_rcWindow.top};
}
