#pragma once
// The side panel of the session calendar with one of its two grids: ten
// cells in five rows of two under a title band, and at the panel's left a
// strip that pins and unpins the panel. Collapsed, only the strip is
// drawn; the pointer on the strip shows the whole panel over the main
// area. The ten-year grid (a decade's years, with arrows stepping by
// decades) and the all-years grid (the decades of 2000 to 2099) fill it.

#include "controls/bigcalendar/CBigCalLayoutParams.h"
#include "controls/bigcalendar/CMBigCalBtn.h"
#include "controls/calendar/CalendarCell.h"

#include <array>

class CMBigCalHost;
class CMOMVX_ControlStyle;

class CMBigCalPanelGrid {
public:
    static constexpr int kCells = 10;

    virtual ~CMBigCalPanelGrid() = default;

    void Bind(CMBigCalHost* pHost, const CMOMVX_ControlStyle* pStyle, const CBigCalLayoutParams* pLayout,
              bool* pPinned, bool* pShown);
    // The expanded panel's rectangle (control coordinates).
    void SetPanelRect(const Gdiplus::RectF& rc) { m_rcPanel = rc; }
    void Layout();
    void Draw(Gdiplus::Graphics* g) const;
    // The view's period, from its first to its last day.
    virtual void MarkRange(const COleDateTime& start, const COleDateTime& end) = 0;
    CalendarCell HitTestCell(POINT point) const;

    virtual void OnLButtonDown(POINT point) = 0;
    virtual void OnMouseMove(POINT point) = 0;
    virtual void OnLButtonUp(POINT point) = 0;
    // No hot or pressed cell, title, arrow or strip.
    virtual void ClearMarks();

    const CString& GetTitle() const { return m_strTitle; }
    const CMBigCalBtn& GetCell(int nRow, int nColumn) const { return m_cells.at(static_cast<size_t>(nRow * 2 + nColumn)); }
    CalendarCell GetHotCell() const { return m_hot; }
    CalendarCell GetPressedCell() const { return m_pressed; }
    bool IsToggleHot() const { return m_bToggleHot; }
    bool IsTogglePressed() const { return m_bTogglePressed; }
    const Gdiplus::RectF& GetPanelRect() const { return m_rcPanel; }
    const Gdiplus::RectF& GetToggleStrip() const { return m_rcToggle; }
    const RECT& GetCollapsedRect() const { return m_collapsed; }
    const Gdiplus::RectF& GetTitleBand() const { return m_rcBand; }
    // The strip's glyph: pointing left while pinned, right while not.
    const std::array<Gdiplus::PointF, 3>& GetToggleGlyph() const;

protected:
    CMBigCalPanelGrid() = default;

    // The title band's look: 0 Normal, 1 Hot, 2 Pressed.
    virtual int TitleState() const { return CBigCalLayoutParams::kNormal; }
    // Cells' texts are measured and drawn as two lines (near) or one (centred).
    virtual bool TwoLineCells() const { return false; }
    virtual bool IsCellMarked(int nIndex) const = 0;
    // Ten-year: places the arrows in the band (and narrows it), answers the
    // band's height; the all-years grid has none.
    virtual float LayoutTitleBand(const Gdiplus::SizeF& text) = 0;
    virtual void DrawArrows(Gdiplus::Graphics*) const {}
    CMBigCalBtn& Cell(int nIndex) { return m_cells[static_cast<size_t>(nIndex)]; }
    bool OnToggle(POINT point) const;
    // A press on the strip: the panel pinned or unpinned, the views laid out.
    bool PressToggle(POINT point);
    // The pointer on the strip: hot, and the panel shown.
    void HoverToggle();
    void DrawText(Gdiplus::Graphics* g, const CString& text, const Gdiplus::Font* pFont, const Gdiplus::RectF& rc,
                  float fShadow, Gdiplus::ARGB color, Gdiplus::ARGB shadow, bool bNear) const;

    CMBigCalHost* m_pHost = nullptr;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    const CBigCalLayoutParams* m_pLayout = nullptr;
    bool* m_pPinned = nullptr;
    bool* m_pShown = nullptr;
    CString m_strTitle;
    std::array<CMBigCalBtn, kCells> m_cells;
    CalendarCell m_hot;
    CalendarCell m_pressed;
    bool m_bToggleHot = false;
    bool m_bTogglePressed = false;

    Gdiplus::RectF m_rcPanel{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCollapsed{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_panel{0, 0, 0, 0};
    RECT m_collapsed{0, 0, 0, 0};
    Gdiplus::RectF m_rcToggle{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_toggle{0, 0, 0, 0};
    std::array<Gdiplus::PointF, 3> m_glyphLeft{};
    std::array<Gdiplus::PointF, 3> m_glyphRight{};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcBand{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTitleText{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fBandHeight = 0.0f;
    float m_fSlotWidth = 0.0f;
    float m_fSlotHeight = 0.0f;
};
