#pragma once
// What the three views of the session calendar share: the grid with its
// title band and the two arrow pairs (the outer pair steps by years, the
// inner pair by the view's own step), the held arrows' repeat, the drawing
// of cells, and the host that hears the view.

#include "controls/bigcalendar/CBigCalLayoutParams.h"
#include "controls/bigcalendar/CMBigCalBtn.h"
#include "platform/gdi/Gdiplus.h"

#include <array>
#include <vector>

class CMBigCalHost;
class CMOMVX_ControlStyle;

class CMBigCalView {
public:
    // The arrows in the order they stand: year back, step back, step
    // forward, year forward.
    enum ArrowIndex : int { kYearBack, kStepBack, kStepForward, kYearForward, kArrowCount };
    struct Arrow {
        UINT_PTR nTimerId = 0;
        bool bPermitted = false;
        bool bHot = false;
        bool bPressed = false;
        Gdiplus::RectF rc{0.0f, 0.0f, 0.0f, 0.0f};
        RECT hit{0, 0, 0, 0};
        std::vector<std::array<Gdiplus::PointF, 3>> glyphs;
    };
    static constexpr UINT kRepeatMs = 400;

    virtual ~CMBigCalView() = default;

    void Bind(CMBigCalHost* pHost, const CMOMVX_ControlStyle* pStyle, const CBigCalLayoutParams* pLayout);
    // The view's rectangle in control coordinates (the control's main area).
    void SetGridRect(const Gdiplus::RectF& rc) { m_rcGrid = rc; }

    virtual void SetPeriod(const COleDateTime& date) = 0;
    virtual void Layout() = 0;
    virtual void Draw(Gdiplus::Graphics* pGraphics) const = 0;
    virtual void LoadFiles() = 0;
    virtual void StepBack() = 0;
    virtual void StepForward() = 0;
    virtual void StepBackYear() = 0;
    virtual void StepForwardYear() = 0;
    virtual void OnLButtonDown(POINT point) = 0;
    virtual void OnMouseMove(POINT point) = 0;
    virtual void OnLButtonUp(POINT point) = 0;
    virtual void ResetHover() = 0;
    // Scrolls by the horizontal distance from the press (positive: dragged
    // left) in whole slots, held within the covered years; within the drag
    // step the period of the press comes back. TRUE when the shown period
    // changed; nothing without an armed drag.
    bool DragScroll(int nDistance);
    // The held arrow of the timer steps again: TRUE; FALSE when it is no
    // longer held (or cannot step) and the timer is to be killed.
    BOOL OnTimer(UINT_PTR nId);

    const CString& GetTitle() const { return m_strTitle; }
    const Arrow& GetArrow(int nIndex) const { return m_arrows.at(static_cast<size_t>(nIndex)); }
    const Gdiplus::RectF& GetTitleBand() const { return m_rcBand; }
    const Gdiplus::RectF& GetBody() const { return m_rcBody; }
    bool IsDragArmed() const { return m_bDragArmed; }
    float GetDragStep() const { return m_fDragStep; }

    // Where a text of that size stands in the rectangle: by the alignment
    // (2 centre, 3 far less the padding, else near plus the padding) where
    // the rectangle exceeds it by more than twice the padding, else at the
    // padding from the near side.
    static Gdiplus::PointF PlaceText(const Gdiplus::RectF& rc, const Gdiplus::SizeF& size, float fPadX, float fPadY,
                                     int nHorzAlign, int nVertAlign);
    // Where a text of that size stands in a band: centred where the band
    // is wider, else at its left; always centred vertically.
    static Gdiplus::RectF CentreInBand(const Gdiplus::RectF& band, const Gdiplus::SizeF& size);
    // A day's look, in this precedence: another month's when not enabled,
    // pressed, hot (over a marked day: the marked interior and colours in
    // the hot frame), marked (its file menu open), else the normal look
    // given, which a day's files may fill (bNormal).
    static CBigCalLayoutParams::Look DayLook(const CBigCalLayoutParams& l, bool bEnabled, bool bPressed, bool bHot,
                                             bool bMarked, const CBigCalLayoutParams::Look& normal, bool& bNormal);
    // Whole-pixel hit test of a float rectangle (its outer pixels).
    static bool Contains(const Gdiplus::RectF& rc, POINT point);

    // The cell's look (clipped to it) and its text. With bMarkFiles (a day
    // in its normal state) a day holding files of a checked type is filled
    // with that type's gradient, framed as a normal day.
    void DrawCell(Gdiplus::Graphics* g, const CMBigCalBtn& cell, const CBigCalLayoutParams::Look& look, float fFrame,
                  float fRadius, const Gdiplus::Font* pFont, float fShadow, bool bMarkFiles) const;

    // A measured text at its place in the colours (ARGB) with its shadow,
    // a pixel wider so that no glyph is cut; nothing without a font.
    void DrawPlacedText(Gdiplus::Graphics* g, const CString& text, const Gdiplus::Font* pFont,
                        const Gdiplus::RectF& rcText, float fShadow, Gdiplus::ARGB color, Gdiplus::ARGB shadow) const;

protected:
    explicit CMBigCalView(const std::array<UINT_PTR, kArrowCount>& timerIds);

    // Steps 1-4 of every view's layout: the inner rectangle, the title band
    // with both arrow pairs, the body below.
    void LayoutFrameAndTitle();
    // The grid look, the title band and text, the arrows.
    void DrawFrameAndTitle(Gdiplus::Graphics* g) const;
    // The arrow under the point, -1 for none.
    int ArrowAt(POINT point) const;
    // A press on a permitted arrow: marked, stepped at once, its timer set.
    bool PressArrow(POINT point);
    void RunStep(int nArrow);
    void ClearArrowMarks(bool bHot, bool bPressed);
    void SetPermissions(bool bStepBack, bool bStepForward, bool bYearBack, bool bYearForward);
    Gdiplus::SizeF Measure(const CString& text, const Gdiplus::Font* pFont) const;
    // SetPeriod, Layout, and the host told.
    void ShowPeriod(const COleDateTime& date);

    // A press that may become a drag: its x and the shown period kept, the
    // mouse captured.
    void ArmDrag(POINT point);
    // While a drag is armed the move is the drag's: it scrolls, and once the
    // pointer has gone the drag step the press is a drag (TRUE).
    bool FollowDrag(POINT point);
    // The end of every release: an armed drag disarmed and the capture given
    // back, else the arrows' pressed marks cleared.
    void EndPress();
    // What dragging needs of a view: the width of one slot, the period
    // shown, and the period n slots on from the press (held within the
    // covered years).
    virtual float DragSlotWidth() const = 0;
    virtual COleDateTime ShownPeriod() const = 0;
    virtual COleDateTime DragTarget(int nSlots) const = 0;

    CMBigCalHost* m_pHost = nullptr;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    const CBigCalLayoutParams* m_pLayout = nullptr;
    CString m_strTitle;
    bool m_bSmallArrowsShown = true;
    bool m_bBigArrowsShown = true;
    std::array<Arrow, kArrowCount> m_arrows;
    bool m_bDragArmed = false;
    bool m_bDragged = false;
    int m_nPressX = 0;
    COleDateTime m_periodAtPress;
    float m_fDragStep = 0.0f;

    Gdiplus::RectF m_rcGrid{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcInner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcBand{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTitleText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcBody{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fBandHeight = 0.0f;
};
