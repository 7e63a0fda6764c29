// The date edit in the dashboard host: where its drop-down calendar opens,
// what a pick and a press outside do to the text and the calendar, the
// mouse reaching the calendar in its own coordinates, and the face and
// drop-down as drawn.

#include "tests/controls/calendar/CalendarHostTest.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/dateedit/CMCS_DateEdit.h"
#include "controls/dateedit/CMorvexDateEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::CalendarHostTest;

// Each test puts a date edit into the shared host, names the spy window as its owner, and then
// clicks or moves at points worked out from the layout. The helpers leave the text empty and the
// spy's log clear, so whatever a test finds there later comes from its own actions. Points are in
// host coordinates, which the drop-down shares because it is a child of the host and not of the
// edit.
class DateEditHostTest : public CalendarHostTest {
protected:
    CMorvexDateEdit* AddDateEdit(const RECT& rect)
    {
        auto* pEdit = dynamic_cast<CMorvexDateEdit*>(Add(CMorvexDateEdit::kTypeId, rect));
        EXPECT_NE(pEdit, nullptr);
        // The owner is set before the queue is pumped and the log cleared, so messages from
        // creation never count as a test's result. A null edit is still returned: EXPECT only
        // records the failure, and the caller's ASSERT_NE ends the test.
        if (pEdit != nullptr)
            pEdit->SetOwnerWindow(spy_);
        Pump();
        spy_->log.clear();
        return pEdit;
    }
    // Takes the middle of the drawn rectangle: an edit drawn over {20, 20, 140, 44} gives (80,
    // 32).
    static POINT Face(const CMorvexDateEdit& edit)
    {
        const CDateEditLayoutParams& layout = edit.GetLayoutParams();
        return POINT{layout.m_nDrawLeft + layout.m_nDrawWidth / 2, layout.m_nDrawTop + layout.m_nDrawHeight / 2};
    }
    // The drop-down on 10 February 2010 in its month view.
    static CMorvexCalendar& OnFebruary2010(CMorvexDateEdit& edit)
    {
        CMorvexCalendar& calendar = *edit.GetDropDown();
        ShowDate(calendar, 2010, 2, 10);
        // The empty text is a marker: a caption that is still empty later shows that no date was
        // written to it. ShowDate must come first, or the marker could be overwritten.
        edit.SetText("");
        return calendar;
    }
};

TEST_F(DateEditHostTest, IsMadeThroughTheRegistriesWithItsOwnHiddenCalendar)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexDateEdit::kTypeId), RUNTIME_CLASS(CMorvexDateEdit));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexDateEdit::kTypeId), RUNTIME_CLASS(CMCS_DateEdit));
    EXPECT_STREQ(CMorvexDateEdit().GetCaption(), "DateEdit");
    CMorvexDateEdit* pEdit = AddDateEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    CMorvexCalendar* pCalendar = pEdit->GetDropDown();
    ASSERT_NE(pCalendar, nullptr);
    // A child window is clipped to its parent, so a calendar inside the 24 pixel high edit could
    // not be seen. That is why its parent must be the host.
    EXPECT_EQ(::GetParent(pCalendar->GetSafeHwnd()), host_->GetSafeHwnd());
    EXPECT_FALSE(::IsWindowVisible(pCalendar->GetSafeHwnd()));
    EXPECT_EQ(pCalendar->GetPopupOwner(), pEdit);
    ASSERT_NE(pCalendar->GetControlStyle(), nullptr);
    EXPECT_STREQ(pCalendar->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleCalendar");
    // The text is the calendar's date, today, as the user's short date.
    EXPECT_EQ(pEdit->GetCaption(), pCalendar->GetSelectedDate().Format(VAR_DATEVALUEONLY));
    EXPECT_FALSE(pEdit->GetCaption().IsEmpty());
}

TEST_F(DateEditHostTest, TheDropDownOpensBelowOrAboveWhereThereIsRoom)
{
    // Worked for the 220 x 180 calendar: below an edit ending at 44 it spans 44 to 224. From 530
    // it would reach 750, past 660, so it ends at the edit's right edge and starts at 650 - 220 =
    // 430. From 444 it would reach 624, past 460, so it ends at the edit's top, 420, and starts at
    // 240. In the 200 pixel host it fits neither below (284) nor above (-100) and opens below.
    struct Case {
        const char* name;
        SIZE parent;
        RECT edit;
        RECT dropDown;
    };
    // The calendar's design size is 220 x 180.
    const Case cases[] = {
        {"below, left edges aligned", {660, 460}, {20, 20, 140, 44}, {20, 44, 240, 224}},
        {"near the right edge: right edges aligned", {660, 460}, {530, 20, 650, 44}, {430, 44, 650, 224}},
        {"near the bottom: upwards", {660, 460}, {20, 420, 140, 444}, {20, 240, 240, 420}},
        {"near both: upwards and right-aligned", {660, 460}, {530, 420, 650, 444}, {430, 240, 650, 420}},
        {"neither side fits: the default side", {200, 200}, {20, 80, 140, 104}, {20, 104, 240, 284}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(RECT{40, 40, 40 + c.parent.cx, 40 + c.parent.cy});
        CMorvexDateEdit* pEdit = AddDateEdit(c.edit);
        ASSERT_NE(pEdit, nullptr);
        const RECT& rc = pEdit->GetLayoutParams().m_rcDropDown;
        EXPECT_EQ(rc.left, c.dropDown.left);
        EXPECT_EQ(rc.top, c.dropDown.top);
        EXPECT_EQ(rc.right, c.dropDown.right);
        EXPECT_EQ(rc.bottom, c.dropDown.bottom);
        // The calendar's layout uses the host's coordinates, while m_rcLocalDropDown is measured
        // from the edit's corner: (0, 24) in the first case and (0, -180) when it opens upwards.
        const CCalendarLayoutParams& calendar = pEdit->GetDropDown()->GetLayoutParams();
        EXPECT_EQ(calendar.m_nDrawLeft, c.dropDown.left);
        EXPECT_EQ(calendar.m_nDrawTop, c.dropDown.top);
        EXPECT_EQ(calendar.m_nDrawWidth, 220);
        const RECT& local = pEdit->GetLayoutParams().m_rcLocalDropDown;
        EXPECT_EQ(local.left, c.dropDown.left - c.edit.left);
        EXPECT_EQ(local.top, c.dropDown.top - c.edit.top);
    }
}

TEST_F(DateEditHostTest, APressOutsideClosesWithTheOldTextAndTheCalendarBackOnItsDate)
{
    CMorvexDateEdit* pEdit = AddDateEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    CMorvexCalendar& calendar = OnFebruary2010(*pEdit);
    const CString before = pEdit->GetCaption();
    ClickAt(Face(*pEdit));
    ASSERT_TRUE(pEdit->IsOpen());
    // The capture brings presses anywhere to the edit, which is how it learns of one outside
    // itself.
    EXPECT_EQ(::GetCapture(), pEdit->GetSafeHwnd());
    // Browse two months on, then press outside.
    const POINT forward = ArrowCentre(calendar, CMorvexCalendar::kMonthView, 3);
    // Two steps take the month from 2 to 4 without picking a day, so closing has something to
    // undo.
    ClickAt(forward);
    ClickAt(forward);
    EXPECT_EQ(calendar.GetMonthGrid().GetShownMonth(), 4);
    // This point is clear of both the face (20 to 140, 20 to 44) and the drop-down (20 to 240, 44
    // to 224).
    ClickAt(POINT{500, 400});
    EXPECT_FALSE(pEdit->IsOpen());
    EXPECT_EQ(pEdit->GetCaption(), before);
    EXPECT_EQ(calendar.GetMonthGrid().GetShownMonth(), 2);
    EXPECT_EQ(calendar.GetSelectedDate(), COleDateTime(2010, 2, 10, 0, 0, 0));
    // Closing also resets the view, so a test that wants month cells again has to call
    // OnFebruary2010 before it reopens.
    EXPECT_EQ(calendar.GetView(), CMorvexCalendar::kTwentyYearsView);
    EXPECT_NE(::GetCapture(), pEdit->GetSafeHwnd());

    // A press on the face while open closes it too.
    ClickAt(Face(*pEdit));
    ASSERT_TRUE(pEdit->IsOpen());
    ClickAt(Face(*pEdit));
    EXPECT_FALSE(pEdit->IsOpen());
}

TEST_F(DateEditHostTest, APickShowsTheShortDateClosesAndReleasesTheCapture)
{
    CMorvexDateEdit* pEdit = AddDateEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    CMorvexCalendar& calendar = OnFebruary2010(*pEdit);
    ClickAt(Face(*pEdit));
    ASSERT_TRUE(pEdit->IsOpen());
    // Cleared after opening, so the single release counted below belongs to the pick.
    spy_->log.clear();
    // 17 February 2010: row 3, Wednesday.
    ClickAt(CellCentre(calendar, calendar.GetMonthGrid(), 3, 2));
    // 17 February 2010 is a Wednesday, which is column 2 when Monday is column 0.
    EXPECT_FALSE(pEdit->IsOpen());
    EXPECT_EQ(calendar.GetSelectedDate(), COleDateTime(2010, 2, 17, 0, 0, 0));
    // The expected text is formatted the same way rather than written out, because the short date
    // depends on the user's locale.
    EXPECT_EQ(pEdit->GetCaption(), COleDateTime(2010, 2, 17, 0, 0, 0).Format(VAR_DATEVALUEONLY));
    EXPECT_NE(::GetCapture(), pEdit->GetSafeHwnd());
    const auto released = spy_->Of(WM_CTRL_CAPTURE_RELEASED);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].wParam, reinterpret_cast<WPARAM>(pEdit));
    // The calendar's pick went to the date edit, not to the host.
    EXPECT_TRUE(Picks().empty());
    // The next opening shows the start view.
    EXPECT_EQ(calendar.GetView(), CMorvexCalendar::kTwentyYearsView);
}

TEST_F(DateEditHostTest, MovesOverTheDropDownReachTheCalendarInItsOwnPixels)
{
    CMorvexDateEdit* pEdit = AddDateEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    CMorvexCalendar& calendar = OnFebruary2010(*pEdit);
    ClickAt(Face(*pEdit));
    ASSERT_TRUE(pEdit->IsOpen());
    // CellCentre answers in host coordinates, so the right cell turns hot only if the drop-down's
    // origin is taken off on the way. The second cell rules out an answer that merely stayed put.
    MoveTo(CellCentre(calendar, calendar.GetMonthGrid(), 2, 4));
    // The outer parentheses are needed: the comma inside the braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ((calendar.GetMonthGrid().GetHotCell() == CalendarCell{2, 4}), true);
    MoveTo(CellCentre(calendar, calendar.GetMonthGrid(), 4, 1));
    EXPECT_EQ((calendar.GetMonthGrid().GetHotCell() == CalendarCell{4, 1}), true);
    MoveTo(POINT{500, 400});
    EXPECT_FALSE(calendar.GetMonthGrid().GetHotCell().IsSet());
}

TEST_F(DateEditHostTest, APickOfAnotherCalendarIsIgnored)
{
    CMorvexDateEdit* pEdit = AddDateEdit(RECT{20, 20, 140, 44});
    auto* pOther = dynamic_cast<CMorvexCalendar*>(Add(CMorvexCalendar::kTypeId, RECT{300, 20, 520, 200}));
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pOther, nullptr);
    OnFebruary2010(*pEdit);
    ClickAt(Face(*pEdit));
    ASSERT_TRUE(pEdit->IsOpen());
    // Imitates a pick whose sender, passed in lParam, is the other calendar. The edit has to
    // compare the sender with its own drop-down, or this would close it and fill in the text.
    pEdit->PostMessage(WM_CAL_CELL_CLICKED, 0, reinterpret_cast<LPARAM>(pOther));
    Pump();
    EXPECT_TRUE(pEdit->IsOpen());
    EXPECT_TRUE(pEdit->GetCaption().IsEmpty());
    EXPECT_EQ(::GetCapture(), pEdit->GetSafeHwnd());
}

TEST_F(DateEditHostTest, TheOpenFaceAndItsDropDownAreDrawn)
{
    CMorvexDateEdit* pEdit = AddDateEdit(RECT{20, 20, 140, 44});
    ASSERT_NE(pEdit, nullptr);
    CMorvexCalendar& calendar = *pEdit->GetDropDown();
    // A fixed date keeps the selected cell, and so the picture, independent of the day the test
    // runs.
    ShowDate(calendar, 2026, 6, 15);
    ClickAt(Face(*pEdit));
    ASSERT_TRUE(pEdit->IsOpen());
    auto shot = Render("dateedit_open.png");
    // The selected day of the drop-down, just inside its frame: the
    // calendar is drawn at its place below the face.
    const CalendarCell selected = calendar.GetMonthGrid().GetSelectedCell();
    ASSERT_TRUE(selected.IsSet());
    const Gdiplus::RectF& rc = calendar.GetMonthGrid().GetCell(selected.nRow, selected.nColumn).m_rcCell;
    // Cell rectangles start at the calendar's own corner, so the drop-down's origin (20, 44) is
    // added. The 3 pixels step over the cell's frame.
    const POINT at{20 + static_cast<LONG>(rc.X + 3), 44 + static_cast<LONG>(rc.Y + rc.Height / 2)};
    const CColorGradient& fill = calendar.GetLayoutParams().GetCellLook(CalendarCellState::Selected).fill;
    // The mask drops the top byte, which a plain COLORREF from the shot does not carry.
    const COLORREF top = fill.GetStopColor(0) & 0xFFFFFF;
    EXPECT_TRUE(Near(shot->At(at.x, at.y), top, 12)) << at.x << "," << at.y;
    // The open face.
    const CColorGradient& open = pEdit->GetLayoutParams().GetLook(DateEditState::Open).fill;
    // Four pixels in from the left edge, halfway down the face.
    EXPECT_TRUE(Near(shot->At(24, 32), open.GetStopColor(0) & 0xFFFFFF, 12));
}

}  // namespace
