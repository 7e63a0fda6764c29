#pragma once
// The side panel's ten years of a decade (2000-2009 to 2090-2099), with the
// years of the shown period marked. A year shows that year in the current
// view, the title switches the panel to the decades, the arrows step by a
// decade at once and every 400 ms while held (timers 7 and 8).

#include "controls/bigcalendar/CMBigCalPanelGrid.h"

class CMBigCal10YearGrid : public CMBigCalPanelGrid {
public:
    enum : UINT_PTR { kTimerBack = 7, kTimerForward = 8 };
    enum Arrow : int { kBack, kForward };

    CMBigCal10YearGrid();

    // The decade of the date's year; its title and years.
    void SetDecade(const COleDateTime& date);
    void MarkRange(const COleDateTime& start, const COleDateTime& end) override;
    // TRUE when the decade moved (the step was allowed).
    bool StepBack();
    bool StepForward();
    // The pressed cell's year; 1 when none is pressed.
    int GetPickedYear() const;
    // The held arrow of the timer steps again: TRUE; FALSE when it is no
    // longer held or cannot step, and the timer is to be killed.
    bool OnTimer(UINT_PTR nId);

    void OnLButtonDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void ClearMarks() override;

    int GetDecadeStart() const { return m_nDecadeStart; }
    const COleDateTime& GetDecadeStartDate() const { return m_decadeStartDate; }
    bool IsStepAllowed(int nArrow) const { return m_allowed.at(static_cast<size_t>(nArrow)); }
    bool IsArrowPressed(int nArrow) const { return m_arrowPressed.at(static_cast<size_t>(nArrow)); }
    bool IsArrowHot(int nArrow) const { return m_arrowHot.at(static_cast<size_t>(nArrow)); }
    const Gdiplus::RectF& GetArrowRect(int nArrow) const { return m_rcArrows.at(static_cast<size_t>(nArrow)); }
    bool IsTitleHot() const { return m_bTitleHot; }
    bool IsTitlePressed() const { return m_bTitlePressed; }

protected:
    int TitleState() const override;
    bool IsCellMarked(int nIndex) const override { return m_cells[static_cast<size_t>(nIndex)].m_bAlternate; }
    float LayoutTitleBand(const Gdiplus::SizeF& text) override;
    void DrawArrows(Gdiplus::Graphics* g) const override;

private:
    bool Step(int nYears);
    int ArrowAt(POINT point) const;
    void ClearPartMarks();

    COleDateTime m_decadeStartDate;
    int m_nDecadeStart = 2000;
    bool m_bArrowsShown = true;
    bool m_bTitleHot = false;
    bool m_bTitlePressed = false;
    std::array<bool, 2> m_allowed{false, false};
    std::array<bool, 2> m_arrowHot{false, false};
    std::array<bool, 2> m_arrowPressed{false, false};
    std::array<Gdiplus::RectF, 2> m_rcArrows{};
    std::array<RECT, 2> m_arrowHits{};
    std::array<std::array<Gdiplus::PointF, 3>, 2> m_arrowGlyphs{};
};
