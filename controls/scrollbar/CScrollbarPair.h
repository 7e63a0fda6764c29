#pragma once
// A container's two scroll bars: a horizontal and a vertical
// CMorvexScrollbar made as siblings of the container in its parent, with
// the container as their notify window, so that WM_CTRL_SCROLL_CHANGED
// reaches it. The container sets range, page and line step of each bar,
// places them with Place (the vertical bar along the right edge, the
// horizontal one along the bottom, the corner square between them) and
// paints them in its own Draw with Draw.
//
// A container that draws its bars itself (hidden windows it paints and
// relays the pointer to, as the lists and the tree do) fits them with
// FitBars, moves them with MoveBars, paints them with DrawShown and hands
// them the pointer with RelayMouse.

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

    // Where the bars go in an area of the container's drawing: which of
    // them show (each only where it fits beside what the other leaves),
    // their rectangles, the corner between two shown bars (else empty) and
    // the viewport the content keeps, and the shown bars' client
    // rectangles in the window (the drawing offset in it; empty for a
    // hidden bar); written into the container's layout.
    struct Fit {
        Gdiplus::RectF& viewport;
        Gdiplus::RectF& horizontal;
        Gdiplus::RectF& vertical;
        Gdiplus::RectF& corner;
        BOOL& bHorizontal;
        BOOL& bVertical;
        RECT& horizontalClient;
        RECT& verticalClient;
    };
    static void FitBars(const Gdiplus::RectF& area, float fThickness, Gdiplus::SizeF content,
                        Gdiplus::PointF offset, const Fit& fit);
    // A rectangle of the drawing as the window's pixels that cover it.
    static RECT ClientOf(const Gdiplus::RectF& rect, float fOffsetX, float fOffsetY);

    // Makes the bars once, when the container has a window, for a
    // container that relays the pointer to them: they track no leave of
    // their own. TRUE when the bars are there.
    BOOL CreateRelayed(CMorvexControl& container);
    // A bar's range: from 0 to the maximum, the page and the line step.
    struct Range {
        float fMaximum;
        float fPage;
        float fLine;
    };
    // Both bars over their ranges, back at the start.
    void StartRanges(const Range& horizontal, const Range& vertical) const;
    // New ends and pages; positions and line steps stay.
    void SetRanges(float fHorizontalMaximum, float fHorizontalPage, float fVerticalMaximum,
                   float fVerticalPage) const;
    // Both bar windows to their rectangles of the container's drawing
    // (offset in it), the container being at rect in the parent.
    void MoveBars(const RECT& rect, float fOffsetX, float fOffsetY, const Gdiplus::RectF& horizontal,
                  const Gdiplus::RectF& vertical, BOOL bRepaint) const;

    // Which bars show and where the pointer reaches them (the container's
    // window coordinates).
    struct Shown {
        BOOL bHorizontal;
        BOOL bVertical;
        const RECT& horizontal;
        const RECT& vertical;
    };
    // The shown bars (layers 1 and 2, not clipped) and, while one shows, a
    // corner that is not empty with the vertical bar's ground.
    void DrawShown(Gdiplus::Graphics* pGraphics, BOOL bHorizontal, BOOL bVertical, const Gdiplus::RectF& corner) const;
    // Where keys and the wheel go: the vertical bar when shown, else the
    // horizontal one when shown, else none.
    CMorvexScrollbar* GetScrollTarget(const Shown& shown) const;
    // The pointer's messages for the bars: move, press and release over a
    // shown bar go to it, bar-relative, and a shown bar not under the
    // pointer and not tracking hears it leave; a double click in a shown
    // bar presses it (with the left button flag) and is the bar's: TRUE,
    // the container does no more with it. The wheel goes to the scroll
    // target. Any other message is left alone.
    BOOL RelayMouse(const MSG& msg, const Shown& shown) const;

private:
    BOOL IsShown(const CMorvexScrollbar* pBar) const;

    std::unique_ptr<CMorvexScrollbar> m_pHorizontal;
    std::unique_ptr<CMorvexScrollbar> m_pVertical;
    CMorvexControl* m_pContainer = nullptr;
    RECT m_rcCorner{0, 0, 0, 0};
};
