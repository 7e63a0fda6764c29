#pragma once
// A container's two scroll bars: a horizontal and a vertical
// CMorvexScrollbar made as siblings of the container in its parent, with
// the container as their notify window, so that WM_CTRL_SCROLL_CHANGED
// reaches it. The container sets range, page and line step of each bar,
// places them with Place (the vertical bar along the right edge, the
// horizontal one along the bottom, the corner square between them) and
// paints them in its own Draw with Draw.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CMOMVX_ControlStyle;
class CMorvexControl;
class CMorvexScrollbar;

class CScrollbarPair {
public:
    CScrollbarPair();
    ~CScrollbarPair();
    CScrollbarPair(const CScrollbarPair&) = delete;
    CScrollbarPair& operator=(const CScrollbarPair&) = delete;

    // Makes both bars hidden in the container's parent, each with a copy
    // of the style (null: the scroll bar type's default style). FALSE when
    // the container has no window or a bar's window cannot be made.
    BOOL Create(CMorvexControl& container, CMOMVX_ControlStyle* pStyle = nullptr);
    void Destroy();

    CMorvexScrollbar* GetHorizontal() const { return m_pHorizontal.get(); }
    CMorvexScrollbar* GetVertical() const { return m_pVertical.get(); }

    // Places the wanted bars inside the area (the parent's coordinates)
    // at the thickness, shows them and hides the others; answers the part
    // of the area the content keeps.
    RECT Place(const RECT& area, int nThickness, BOOL bHorizontal, BOOL bVertical);
    // The square between two shown bars; empty otherwise.
    RECT GetCornerRect() const { return m_rcCorner; }

    // The shown bars (layers 1 and 2, not clipped) and the corner square,
    // in the graphics of the container's Draw.
    void Draw(Gdiplus::Graphics* pGraphics) const;
    // The wheel goes to the vertical bar when shown, else to the
    // horizontal one; TRUE when a position changed.
    BOOL OnMouseWheel(short zDelta) const;
    // Both bars' content goes; orientation and notify window stay.
    void ResetContent();

private:
    BOOL IsShown(const CMorvexScrollbar* pBar) const;

    std::unique_ptr<CMorvexScrollbar> m_pHorizontal;
    std::unique_ptr<CMorvexScrollbar> m_pVertical;
    CMorvexControl* m_pContainer = nullptr;
    RECT m_rcCorner{0, 0, 0, 0};
};
