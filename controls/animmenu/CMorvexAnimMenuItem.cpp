/*
 * Chooses an item's look from its state flags and tests points against its two hit rectangles.
 */
#include "controls/animmenu/CMorvexAnimMenuItem.h"

CMorvexAnimMenuItem::Look CMorvexAnimMenuItem::GetLook() const
{
    if (!m_bEnabled)
        return kDisabled;
    // Tested before hover, so a selected item looks the same under the cursor.
    if (m_bSelected)
        return kSelected;
    if (m_bHot)
        return kHover;
    if (m_bPressed)
        return kPressed;
    return kPlain;
}

BOOL CMorvexAnimMenuItem::IsHitBy(POINT point) const
{
    if (m_nKind == kSeparator)
        return FALSE;
    auto inside = [&point](const RECT& r) {
        return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    };
    return inside(m_rcHit1) || inside(m_rcHit2);
}
