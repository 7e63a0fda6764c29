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
#include "platform/user/UserTypes.h"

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

    // A drop-down list's relay of a message of its own window to the bars
    // it shows (null: not shown), each at its bounds in the list's client
    // coordinates: keys and the wheel go to the vertical bar, else the
    // horizontal one; the pointer to the bar it lies on, relative to it,
    // and a bar it is not on hears it left unless it is tracking; a double
    // click on a bar presses it there. TRUE when the message is consumed.
    // Whether a bar stands at its end: scrolled off the start and showing
    // the last page (false for none).
    static bool IsAtEnd(const CMorvexScrollbar* pBar);
    // After a resize: a bar that stood at its end goes to the new end
    // (fLast), any other keeps its place but never past the end, and a bar
    // no longer shown goes back to the start. Answers the new position.
    static float KeepInRange(CMorvexScrollbar& bar, bool bWasAtEnd, float fLast, BOOL bShown);
    // A bar's window rectangle for a list placed at the rectangle (parent
    // coordinates) with its drawing offset: left and top rounded up, the
    // size added and rounded up.
    static RECT BarWindowRect(const RECT& rect, float fOffsetX, float fOffsetY, const Gdiplus::RectF& bar);

    // The shown bars (null: not shown) drawn by such a list, layers 1 and
    // 2 unclipped, and with both the corner square by the vertical bar.
    static void DrawBars(Gdiplus::Graphics* pGraphics, CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical,
                         const Gdiplus::RectF& corner);
    static BOOL RelayToBars(const MSG& msg, CMorvexScrollbar* pHorizontal, const RECT& horizontalBounds,
                            CMorvexScrollbar* pVertical, const RECT& verticalBounds);

private:
    BOOL IsShown(const CMorvexScrollbar* pBar) const;

    std::unique_ptr<CMorvexScrollbar> m_pHorizontal;
    std::unique_ptr<CMorvexScrollbar> m_pVertical;
    CMorvexControl* m_pContainer = nullptr;
    RECT m_rcCorner{0, 0, 0, 0};
};
