#pragma once
// The views of the session calendar made of month cards: twelve small
// cards in two rows (view 1, months running down each column), or as many
// big cards in one row as the space allows (view 2). The inner arrows step
// by a column, the outer ones by a year; a card dragged sideways scrolls
// by whole columns, measured from the press. Covers 2000 to 2099: a period
// asked for outside is held at its ends.

#include "controls/bigcalendar/CMBigCalMonthCard.h"
#include "controls/bigcalendar/CMBigCalView.h"

#include <memory>
#include <vector>

class CMBigCalMonthsView : public CMBigCalView {
public:
    enum : UINT_PTR { kTimerStepBack = 3, kTimerStepForward = 4, kTimerYearBack = 5, kTimerYearForward = 6 };

    void SetPeriod(const COleDateTime& date) override;
    void Layout() override;
    void Draw(Gdiplus::Graphics* g) const override;
    void LoadFiles() override;
    void StepBack() override;
    void StepForward() override;
    void StepBackYear() override;
    void StepForwardYear() override;
    void OnLButtonDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void ResetHover() override;

    // The card index under the point inside the body, -1 for none.
    virtual int HitTestCardIndex(POINT point) const;
    int GetCardCount() const { return static_cast<int>(m_cards.size()); }
    const CMBigCalMonthCard& GetCard(int nIndex) const { return *m_cards.at(static_cast<size_t>(nIndex)); }
    const COleDateTime& GetPeriodStart() const { return m_periodStart; }
    const COleDateTime& GetPeriodEnd() const { return m_periodEnd; }
    int GetFirstYear() const { return m_nFirstYear; }
    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetLastYear() const { return m_nLastYear; }
    int GetLastMonth() const { return m_nLastMonth; }
    float GetSlotWidth() const { return m_fSlotWidth; }

protected:
    explicit CMBigCalMonthsView(int nCount);

    virtual std::unique_ptr<CMBigCalMonthCard> MakeCard() const = 0;
    // Places the cards in the body (and may change their count).
    virtual void LayoutCards() = 0;
    // Months moved by one inner step, and per dragged column.
    virtual int MonthsPerColumn() const = 0;
    // The latest first month (of 2099) that keeps the last card in 2099.
    virtual int LatestFirstMonth() const = 0;
    float DragSlotWidth() const override { return m_fSlotWidth; }
    COleDateTime ShownPeriod() const override { return m_periodStart; }
    COleDateTime DragTarget(int nSlots) const override;
    void MakeCards();
    void BuildTitle();
    void ShowFirstMonth(int nYear, int nMonth);

    int m_nCount;
    std::vector<std::unique_ptr<CMBigCalMonthCard>> m_cards;
    COleDateTime m_periodStart;
    COleDateTime m_periodEnd;
    COleDateTime m_dayAfter;
    int m_nFirstYear = 2000;
    int m_nFirstMonth = 1;
    int m_nLastYear = 2000;
    int m_nLastMonth = 12;
    int m_nPressedCard = -1;
    // A move off the cards clears their hot and pressed days.
    bool m_bClearCardsOffCards = true;
    float m_fSlotWidth = 0.0f;
    float m_fSlotHeight = 0.0f;
};

class CMBigCal12MonthsGrid : public CMBigCalMonthsView {
public:
    CMBigCal12MonthsGrid() : CMBigCalMonthsView(12) {}
    // Row and column of the card slot under the point, -1/-1 for none.
    CalendarCell HitTestCard(POINT point) const;
    int HitTestCardIndex(POINT point) const override;

protected:
    std::unique_ptr<CMBigCalMonthCard> MakeCard() const override;
    void LayoutCards() override;
    int MonthsPerColumn() const override { return 2; }
    int LatestFirstMonth() const override { return 1; }

private:
    float m_fOriginX = 0.0f;
    float m_fOriginY = 0.0f;
};

class CMBigCalBigMonthsGrid : public CMBigCalMonthsView {
public:
    CMBigCalBigMonthsGrid() : CMBigCalMonthsView(1) {}

protected:
    std::unique_ptr<CMBigCalMonthCard> MakeCard() const override;
    void LayoutCards() override;
    int MonthsPerColumn() const override { return 1; }
    int LatestFirstMonth() const override { return 13 - m_nCount; }
};
