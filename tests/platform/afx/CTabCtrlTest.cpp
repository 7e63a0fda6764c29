// CTabCtrl, CSpinButtonCtrl, CSliderCtrl and CProgressCtrl over controls
// from a dialog template: the wrappers, and the notifications reaching the
// dialog's message map.

#include "platform/afx/CTabCtrl.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/afx/CSliderCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/DDX.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a dialog from an in-memory template, binds control wrappers to its children and checks
// them in two ways: by return values and by the notifications the dialog receives. CRangeDialog
// turns those notifications into strings in its log, so one comparison covers both their order and
// the control's state when they arrived. The fixture creates and shows the dialog before each
// test; a test then injects mouse or key input, pumps messages and only then reads the log.
constexpr int IDC_TABS = 1001;
constexpr int IDC_EDIT = 1002;
constexpr int IDC_SPIN = 1003;
constexpr int IDC_SLIDER = 1004;
constexpr int IDC_PROGRESS = 1005;

DialogTemplate RangeTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 200;
    t.cy = 150;
    t.caption = "Range";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    // Order matters: UDS_AUTOBUDDY takes the window just before the up-down in z-order as its
    // buddy, so the edit has to come directly ahead of the spin.
    t.items = {
        testsupport::Item("SysTabControl32", "", IDC_TABS, WS_TABSTOP, 7, 7, 186, 60),
        testsupport::Item("EDIT", "", IDC_EDIT, WS_TABSTOP | WS_BORDER, 7, 75, 50, 14),
        testsupport::Item("msctls_updown32", "", IDC_SPIN,
                          UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 57, 75, 10, 14),
        testsupport::Item("msctls_trackbar32", "", IDC_SLIDER, static_cast<DWORD>(WS_TABSTOP) | TBS_AUTOTICKS, 7, 95, 120, 20),
        testsupport::Item("msctls_progress32", "", IDC_PROGRESS, 0, 7, 120, 120, 10),
    };
    return t;
}

class CRangeDialog : public CDialog {
public:
    CRangeDialog() : CDialog(0U, nullptr) {}

    CTabCtrl m_tabs;
    CEdit m_edit;
    CSpinButtonCtrl m_spin;
    CSliderCtrl m_slider;
    CProgressCtrl m_progress;
    std::vector<std::string> log;
    // Answer given to the next UDN_DELTAPOS: true refuses the step, false lets the spin move.
    bool keepSpin = false;

protected:
    // Binds each member to the child window of its id. The handlers below compare and query these
    // members' handles, so they depend on this having run.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TABS, m_tabs);
        DDX_Control(pDX, IDC_EDIT, m_edit);
        DDX_Control(pDX, IDC_SPIN, m_spin);
        DDX_Control(pDX, IDC_SLIDER, m_slider);
        DDX_Control(pDX, IDC_PROGRESS, m_progress);
    }
    // Sent before the selection moves, so GetCurSel still gives the old tab. A result of 0 permits
    // the change; nonzero would block it.
    afx_msg void OnTabChanging(NMHDR*, LRESULT* pResult)
    {
        log.push_back("changing:" + std::to_string(m_tabs.GetCurSel()));
        *pResult = 0;
    }
    // Sent once the selection has moved, so the same call now gives the new tab.
    afx_msg void OnTabChange(NMHDR*, LRESULT* pResult)
    {
        log.push_back("change:" + std::to_string(m_tabs.GetCurSel()));
        *pResult = 0;
    }
    // iPos is the position before the step and iDelta the proposed change, so a click at 7 logs
    // "delta:7,1" whether or not it is then accepted.
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* nm = reinterpret_cast<NMUPDOWN*>(pNMHDR);
        log.push_back("delta:" + std::to_string(nm->iPos) + "," + std::to_string(nm->iDelta));
        // The dialog moves the value itself and keeps the spin where it is.
        *pResult = keepSpin ? 1 : 0;
    }
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // A slider or spin comes as a scroll-bar wrapper of its handle.
        if (AfxSafeHwnd(pScrollBar) == m_slider.m_hWnd)
            log.push_back("slider:" + std::to_string(nSBCode) + "," + std::to_string(m_slider.GetPos()));
        (void)nPos;
    }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // The position travels in 16 bits of the message; the cast to short restores the sign, so
        // -1 would log as -1 and not 65535.
        if (AfxSafeHwnd(pScrollBar) == m_spin.m_hWnd)
            log.push_back("spin:" + std::to_string(nSBCode) + "," + std::to_string(static_cast<short>(nPos)));
    }
    DECLARE_MESSAGE_MAP()
};

// Notifications are routed by code and control id, but the scroll messages carry no id, which is
// why their handlers compare window handles.
BEGIN_MESSAGE_MAP(CRangeDialog, CDialog)
    ON_NOTIFY(TCN_SELCHANGING, IDC_TABS, &CRangeDialog::OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &CRangeDialog::OnTabChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, &CRangeDialog::OnDeltaPos)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class CTabCtrlTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // tested for here before a window is created.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dlg_.CreateIndirect(RangeTemplate()));
        dlg_.ShowWindow(SW_SHOW);
        user::PumpMessagesUntilIdle();
    }
    void TearDown() override
    {
        // The handle is null if SetUp stopped early. The window goes before the base fixture is
        // torn down.
        if (dlg_.m_hWnd != nullptr)
            dlg_.DestroyWindow();
        HeadlessAfxTest::TearDown();
    }
    // Takes a rectangle in the client coordinates of w and returns its middle in screen
    // coordinates, the form in which the clicks are given.
    static POINT Centre(const CWnd& w, const RECT& r)
    {
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(w.m_hWnd, &p);
        return p;
    }
    CRangeDialog dlg_;
};

TEST_F(CTabCtrlTest, TheTabWrappersAndTheSelectionNotifications)
{
    CTabCtrl& tabs = dlg_.m_tabs;
    EXPECT_EQ(tabs.InsertItem(0, "First"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Second", 2), 1);
    // The mask names text and param only, so the image argument 0 is ignored and 33 is stored as
    // the item's lParam.
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 2, "Third", 0, 33), 2);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    TCITEM item{};
    char buf[32] = {};
    item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
    item.pszText = buf;
    item.cchTextMax = sizeof(buf);
    ASSERT_TRUE(tabs.GetItem(2, &item));
    EXPECT_STREQ(buf, "Third");
    EXPECT_EQ(item.lParam, 33);
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_EQ(item.iImage, 2);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // SetCurSel returns the previous index, and a selection made by code sends no notifications,
    // so the log is still empty below.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurFocus(), 1);
    EXPECT_EQ(tabs.GetRowCount(), 1);
    EXPECT_TRUE(dlg_.log.empty());

    CRect r;
    ASSERT_TRUE(tabs.GetItemRect(2, &r));
    TCHITTESTINFO hit{{r.left + 2, r.top + 4}, 0};
    EXPECT_EQ(tabs.HitTest(&hit), 2);
    CRect page(0, 0, 300, 100);
    tabs.AdjustRect(FALSE, &page);
    EXPECT_GT(page.top, r.bottom);

    CHeadlessDisplay::ClickAt(Centre(tabs, r));
    user::PumpMessagesUntilIdle();
    // The click moves from tab 1 to tab 2: the first entry was read before the switch, the second
    // after it.
    EXPECT_EQ(dlg_.log, (std::vector<std::string>{"changing:1", "change:2"}));

    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(CTabCtrlTest, ASpinRefusedByTheDialogKeepsItsPosition)
{
    CSpinButtonCtrl& spin = dlg_.m_spin;
    EXPECT_EQ(spin.GetBuddy(), &dlg_.m_edit);
    spin.SetRange32(0, 50);
    int lower = -1;
    int upper = -1;
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 50);
    spin.SetPos32(7);
    CString text;
    dlg_.m_edit.GetWindowText(text);
    EXPECT_EQ(text, CString("7"));
    UDACCEL accel[2] = {};
    // The return value counts the steps the control has, not those copied, so it is 3 although the
    // array takes two.
    EXPECT_EQ(spin.GetAccel(2, accel), 3u);   // Windows' three default steps
    EXPECT_EQ(spin.SetBase(16), 10);
    EXPECT_EQ(spin.GetBase(), 16u);
    // Back to decimal, so that the rest of the test runs in the base it started with.
    spin.SetBase(10);

    CRect r;
    spin.GetClientRect(&r);
    // The up arrow is the upper half of the control; with the range 0 to 50 it adds 1.
    const POINT up = Centre(spin, CRect(r.left, r.top, r.right, r.top + r.Height() / 2));
    dlg_.keepSpin = true;
    CHeadlessDisplay::ClickAt(up);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(spin.GetPos32(), 7);
    // A refused step still produces the scroll messages, with the unchanged 7: code 4 is
    // SB_THUMBPOSITION, code 8 SB_ENDSCROLL.
    EXPECT_EQ(dlg_.log, (std::vector<std::string>{"delta:7,1", "spin:4,7", "spin:8,7"}));

    dlg_.log.clear();
    dlg_.keepSpin = false;
    CHeadlessDisplay::ClickAt(up);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(spin.GetPos32(), 8);
    EXPECT_EQ(dlg_.log, (std::vector<std::string>{"delta:7,1", "spin:4,8", "spin:8,8"}));
}

TEST_F(CTabCtrlTest, TheSliderReportsThroughOnHScrollAndTheProgressWraps)
{
    CSliderCtrl& slider = dlg_.m_slider;
    slider.SetRange(0, 10, TRUE);
    int lo = -1;
    int hi = -1;
    slider.GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
    // The default page is a fifth of the range: 10 / 5 = 2.
    EXPECT_EQ(slider.GetPageSize(), 2);
    slider.SetLineSize(3);
    slider.SetTicFreq(5);
    // Ticks at 0, 5 and 10: the two ends count along with the one between.
    EXPECT_EQ(slider.GetNumTics(), 3u);
    slider.SetSelection(2, 6);
    int s0 = 0;
    int s1 = 0;
    slider.GetSelection(s0, s1);
    EXPECT_EQ(s0, 2);
    EXPECT_EQ(s1, 6);
    slider.SetPos(4);
    EXPECT_TRUE(dlg_.log.empty());

    slider.SetFocus();
    CHeadlessDisplay::PressKey(VK_RIGHT);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(slider.GetPos(), 7);
    // One line step of 3 takes 4 to 7. Code 1 is TB_LINEDOWN and code 8 TB_ENDTRACK, sent when the
    // key is released.
    EXPECT_EQ(dlg_.log, (std::vector<std::string>{"slider:1,7", "slider:8,7"}));

    CProgressCtrl& progress = dlg_.m_progress;
    progress.SetRange32(0, 30);
    progress.SetStep(20);
    EXPECT_EQ(progress.StepIt(), 0);
    EXPECT_EQ(progress.StepIt(), 20);
    // StepIt returns the position before the step. The second step would reach 20 + 20 = 40, past
    // 30, so the bar starts again at 0.
    EXPECT_EQ(progress.GetPos(), 0);
    EXPECT_EQ(progress.OffsetPos(5), 0);
    EXPECT_EQ(progress.SetPos(12), 5);
    progress.GetRange(lo, hi);
    EXPECT_EQ(hi, 30);
}

}  // namespace
