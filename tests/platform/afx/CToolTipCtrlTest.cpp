// CToolTipCtrl and CDateTimeCtrl: the wrappers over their controls, a tip
// shown for a whole-window tool, and the date-time exchange.

#include "platform/afx/CDateTimeCtrl.h"
#include "platform/afx/CMonthCalCtrl.h"
#include "platform/afx/CToolTipCtrl.h"
#include "platform/afx/DDX.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

namespace {

// Reads the text through the window itself, so a comparison sees what the control shows and not
// what the caller last passed in.
CString Text(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

class CToolTipCtrlTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // A failed ASSERT inside the base SetUp returns only from that function, so the flag has
        // to be checked here before a window is made.
        if (HasFatalFailure())
            return;
        parent_ = CreatePlainParent(RECT{50, 50, 450, 350});
        ASSERT_NE(parent_, nullptr);
    }
    HWND parent_ = nullptr;
};

TEST_F(CToolTipCtrlTest, WholeWindowToolShowsAfterTheDelay)
{
    CWnd* parent = CWnd::FromHandle(parent_);
    HWND button = CreateWindowEx(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE, 20, 20, 80, 24, parent_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), nullptr, nullptr);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(parent, TTS_ALWAYSTIP));
    EXPECT_TRUE((tip.GetStyle() & WS_POPUP) != 0);
    // With neither rectangle nor id the tool is the whole button, and later calls name it by its
    // window alone.
    ASSERT_TRUE(tip.AddTool(CWnd::FromHandle(button), "Starts it"));
    // In the parent's client coordinates. Id 9 tells this tool from others on the same window, so
    // each later query for it passes 9.
    RECT area{200, 200, 260, 240};
    ASSERT_TRUE(tip.AddTool(parent, "An area", &area, 9));
    EXPECT_EQ(tip.GetToolCount(), 2);
    // The one-argument form derives the other delays from the initial one: 300 gives an autopop
    // time of ten times that, 3000. The two-argument form below changes just the delay it names.
    tip.SetDelayTime(300);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 300);
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 3000);
    tip.SetDelayTime(TTDT_AUTOPOP, 8000);
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 8000);
    // The return value is the previous width, and -1 means no limit had been set.
    EXPECT_EQ(tip.SetMaxTipWidth(200), -1);

    // The button covers client x 20 to 100 and y 20 to 44, so (40, 30) lies on it and outside the
    // second tool's area. The display takes screen coordinates, hence the conversion.
    POINT p{40, 30};
    ClientToScreen(parent_, &p);
    CHeadlessDisplay::MoveTo(p);
    user::PumpMessagesUntilIdle();
    // The pump before this delivers the mouse move, so the wait has begun when the clock moves by
    // the full initial delay. The pump after it handles what has fallen due.
    user::AdvanceMessageClock(300);
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(tip.IsWindowVisible());

    tip.UpdateTipText("Starts it now", CWnd::FromHandle(button));
    CString text;
    tip.GetText(text, CWnd::FromHandle(button));
    EXPECT_EQ(text, "Starts it now");
    tip.GetText(text, parent, 9);
    EXPECT_EQ(text, "An area");
    TTTOOLINFO info{};
    EXPECT_TRUE(tip.GetToolInfo(info, parent, 9));
    EXPECT_EQ(info.rect.left, 200);

    // Deactivating hides the tip but keeps its tools, so after the button's tool is deleted the
    // area tool is the one left.
    tip.Activate(FALSE);
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.Activate(TRUE);
    tip.DelTool(CWnd::FromHandle(button));
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.SetTipBkColor(RGB(1, 2, 3));
    EXPECT_EQ(tip.GetTipBkColor(), RGB(1, 2, 3));
}

TEST_F(CToolTipCtrlTest, DateTimeWrapperAndExchange)
{
    CDateTimeCtrl dtp;
    ASSERT_TRUE(dtp.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 200, 34), CWnd::FromHandle(parent_),
                           31));
    ASSERT_TRUE(dtp.SetFormat("yyyy-MM-dd HH:mm"));
    COleDateTime when(2024, 5, 17, 8, 45, 0);
    ASSERT_TRUE(dtp.SetTime(when));
    EXPECT_EQ(Text(dtp), "2024-05-17 08:45");
    COleDateTime back;
    ASSERT_TRUE(dtp.GetTime(back));
    EXPECT_EQ(back, when);
    CTime asTime;
    // The CTime overload answers with a GDT_ code, where the COleDateTime one answers true or
    // false.
    EXPECT_EQ(dtp.GetTime(asTime), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(asTime.GetHour(), 8);

    COleDateTime lo(2024, 6, 1, 0, 0, 0);
    // A null upper end leaves that side open: GetRange then reports GDTR_MIN alone and hands back
    // a null date for the maximum.
    ASSERT_TRUE(dtp.SetRange(&lo, nullptr));
    COleDateTime gotLo, gotHi;
    EXPECT_EQ(dtp.GetRange(&gotLo, &gotHi), static_cast<DWORD>(GDTR_MIN));
    EXPECT_EQ(gotLo, lo);
    EXPECT_EQ(gotHi.GetStatus(), COleDateTime::null);
    EXPECT_EQ(Text(dtp), "2024-06-01 00:00");   // pulled up to the minimum
    EXPECT_EQ(dtp.GetMonthCalCtrl(), nullptr);

    // Open, the pop-up calendar comes as a calendar wrapper of its handle.
    dtp.SetFocus();
    dtp.SendMessage(WM_KEYDOWN, VK_F4, 0);
    CMonthCalCtrl* pCalendar = dtp.GetMonthCalCtrl();
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ(pCalendar->m_hWnd, reinterpret_cast<HWND>(dtp.SendMessage(DTM_GETMONTHCAL, 0, 0)));
    COleDateTime shown;
    ASSERT_TRUE(pCalendar->GetCurSel(shown));
    EXPECT_EQ(shown.GetMonth(), 6);
    EXPECT_EQ(shown.GetDay(), 1);
    EXPECT_EQ(dtp.GetMonthCalCtrl(), pCalendar);
    dtp.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(dtp.GetMonthCalCtrl(), nullptr);

    // Exchange both ways, with the unchecked box as a null date.
    CDataExchange load(CWnd::FromHandle(parent_), FALSE);
    COleDateTime value(2024, 7, 4, 12, 0, 0);
    // FALSE in the exchange object means from variable to control. July 4 lies above the June 1
    // minimum, so it is shown unchanged.
    DDX_DateTimeCtrl(&load, 31, value);
    EXPECT_EQ(Text(dtp), "2024-07-04 12:00");
    // The cast picks the SYSTEMTIME overload. A null time clears the check box that DTS_SHOWNONE
    // provides.
    dtp.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    CDataExchange save(CWnd::FromHandle(parent_), TRUE);
    DDX_DateTimeCtrl(&save, 31, value);
    EXPECT_EQ(value.GetStatus(), COleDateTime::null);
    CTime kept(2020, 1, 2, 3, 4, 5);
    // CTime has no null state, so saving from an unchecked box leaves the variable as it was, at
    // 2020. The COleDateTime above became null instead.
    DDX_DateTimeCtrl(&save, 31, kept);
    EXPECT_EQ(kept.GetYear(), 2020);
    CTime loaded(2025, 3, 9, 10, 11, 12);
    // Loading a real time checks the box again, so the save that follows does overwrite kept.
    DDX_DateTimeCtrl(&load, 31, loaded);
    DDX_DateTimeCtrl(&save, 31, kept);
    EXPECT_EQ(kept.GetYear(), 2025);
    EXPECT_EQ(kept.GetMinute(), 11);
}

}  // namespace
