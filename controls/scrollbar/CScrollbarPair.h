#pragma once
// A container's two scroll bars: a horizontal and a vertical
// CMorvexScrollbar made as siblings of the container in its parent, with
// the container as their notify window, so that WM_CTRL_SCROLL_CHANGED
// reaches it. The container sets range, page and line step of each bar,
// places them with Place (the vertical bar along the right edge, the
// horizontal one along the bottom, the corner square between them) and
// paints them in its own Draw with Draw.
//
// A list that paints its hidden bars itself and relays the pointer to them
// fits them in its layout with FitBars, makes them with CreateRelayed,
// sets their ranges with StartRanges and SetRanges, moves their windows
// with MoveBars, and draws and feeds them with DrawBars and RelayToBars.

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

    // Where the bars go in an area of the container's drawing: which of
    // them show (each only where it fits beside what the other leaves),
    // their rectangles, the corner between two shown bars (else empty),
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
    // (BarWindowRect), the container being at rect in the parent.
    void MoveBars(const RECT& rect, float fOffsetX, float fOffsetY, const Gdiplus::RectF& horizontal,
                  const Gdiplus::RectF& vertical, BOOL bRepaint) const;

private:
    BOOL IsShown(const CMorvexScrollbar* pBar) const;

    std::unique_ptr<CMorvexScrollbar> m_pHorizontal;
    std::unique_ptr<CMorvexScrollbar> m_pVertical;
    CMorvexControl* m_pContainer = nullptr;
    RECT m_rcCorner{0, 0, 0, 0};
};
