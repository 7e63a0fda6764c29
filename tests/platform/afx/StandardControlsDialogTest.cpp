// One dialog from a resource template holding one of each standard control,
// driven headless by mouse and keys: the notifications reach the dialog's
// message map in Windows' order, DDX binds the combos both ways, Tab walks
// the template, and the look with the drop-downs open.

#include "platform/afx/CComboBox.h"
#include "platform/afx/CDateTimeCtrl.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CListBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/CSliderCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogResourceTest.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/PngPixels.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The ids count up from IDC_KIND, so IDC_CITY is 1102 and IDC_SCROLL ends at 1112. The same names
// serve the template, the DDX calls, the message map and the focus checks, so a new control
// belongs in all of these that concern it.
enum : UINT {
    IDD_CONTROLS = 140,
    IDC_KIND = 1101,   // drop-down list
    IDC_CITY,          // drop-down with edit
    IDC_REGION,        // list box
    IDC_TREE,
    IDC_RECORDS,       // report list view
    IDC_TABS,
    IDC_LEVEL,         // track bar
    IDC_COUNT,         // the up-down's buddy
    IDC_COUNT_SPIN,
    IDC_PROGRESS,
    IDC_DATE,
    IDC_SCROLL,
};
// A message private to this dialog, from the range that starts at WM_APP. OnInitDialog posts it so
// that a script starts only after the dialog has finished initializing and a message loop picks it
// up.
constexpr UINT WM_RUN_SCRIPT = WM_APP + 9;
// The main frame's tree style: WS_CHILD|WS_VISIBLE|WS_VSCROLL|TVS_HASBUTTONS|
// TVS_HASLINES|TVS_LINESATROOT|TVS_SHOWSELALWAYS. It has no WS_TABSTOP.
constexpr DWORD kProgramTreeStyle = 0x50200027;

using testsupport::Item;

// Builds the template in memory. The order of the items is the tab order that
// TabWalksTheControlsInTemplateOrder expects, and positions are in dialog units, not pixels. The
// combos' height of 80 takes in the dropped list, which is why an open list reaches over the list
// box below.
DialogTemplate ControlsTemplate()
{
    DialogTemplate t;
    t.ex = true;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 10;
    t.y = 10;
    t.cx = 300;
    t.cy = 191;
    t.caption = "Standard Controls";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    // Built apart from the list because it needs an extended style, which is set on the item
    // afterwards.
    DialogItem tree = Item("SysTreeView32", "", IDC_TREE, kProgramTreeStyle, 7, 92, 100, 76);
    tree.exStyle = WS_EX_CLIENTEDGE;
    // UDS_AUTOBUDDY takes the control just before the up-down as its buddy, so the IDC_COUNT edit
    // must stay directly in front of IDC_COUNT_SPIN. An item put between them would change the
    // buddy and break both the text the up-down writes and the GetBuddy check.
    t.items = {
        Item("COMBOBOX", "", IDC_KIND, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP, 7, 7, 100, 80),
        Item("COMBOBOX", "", IDC_CITY, DWORD{CBS_DROPDOWN} | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 25, 100, 80),
        Item("LISTBOX", "", IDC_REGION, DWORD{LBS_NOTIFY} | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 43, 100, 44),
        tree,
        Item("SysListView32", "", IDC_RECORDS, DWORD{LVS_REPORT} | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 115, 7,
             120, 62),
        Item("SysTabControl32", "", IDC_TABS, WS_TABSTOP, 115, 74, 120, 30),
        Item("msctls_trackbar32", "", IDC_LEVEL, DWORD{TBS_AUTOTICKS} | WS_TABSTOP, 115, 108, 120, 18),
        Item("EDIT", "", IDC_COUNT, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 115, 130, 44, 14),
        Item("msctls_updown32", "", IDC_COUNT_SPIN,
             UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 159, 130, 10, 14),
        Item("msctls_progress32", "", IDC_PROGRESS, 0, 171, 132, 64, 10),
        Item("SysDateTimePick32", "", IDC_DATE, DWORD{DTS_SHORTDATEFORMAT} | WS_TABSTOP, 115, 150, 80, 14),
        Item("SCROLLBAR", "", IDC_SCROLL, DWORD{SBS_HORZ} | WS_TABSTOP, 7, 174, 100, 10),
        Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 243, 7, 50, 14),
        Item("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 243, 25, 50, 14),
    };
    return t;
}

std::string Str(int n)
{
    return std::to_string(n);
}

// Records what its message map hears as short strings, in order of arrival, so a test can compare
// the whole sequence at once. A test clears log, drives the controls, then compares. The wrappers
// are public so that tests can reach the controls directly.
class CControlsDialog : public CDialog {
public:
    explicit CControlsDialog(CWnd* pParent) : CDialog(IDD_CONTROLS, pParent) {}

    CComboBox m_kind;
    CComboBox m_city;
    CListBox m_region;
    CTreeCtrl m_tree;
    CListCtrl m_records;
    CTabCtrl m_tabs;
    CSliderCtrl m_level;
    CEdit m_count;
    CSpinButtonCtrl m_spin;
    CProgressCtrl m_progress;
    CDateTimeCtrl m_date;
    CScrollBar m_scroll;

    // These defaults are loaded into the combos by UpdateData(FALSE). A dialog opened without
    // changes therefore starts on "Budget", index 1, and on "Berlin".
    int m_kindIndex = 1;
    CString m_cityText = "be";   // a prefix selects the item

    std::vector<std::string> log;
    // Rebuilt from notifications alone, without asking the control, so comparing it with the
    // control's own selection shows whether a notification was lost or doubled.
    std::set<int> selectedRecords;   // as the message map sees them
    // When true, OnDeltaPos answers 1, which refuses the step of the up-down.
    bool keepSpin = false;
    // Must be set before DoModal, because OnInitDialog looks at it once to decide whether to post
    // WM_RUN_SCRIPT.
    std::function<void(CControlsDialog&)> script;   // runs inside DoModal
    // Null until OnInitDialog fills the tree. After a branch is deleted, the handles of its items
    // must not be used again.
    HTREEITEM assets = nullptr, bank = nullptr, cash = nullptr, liabilities = nullptr, loans = nullptr;

protected:
    // Runs at each UpdateData. The DDX_Control lines come first because the combo lines below rely
    // on the controls being there, and the combo lines then carry the values in the direction that
    // pDX holds.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_KIND, m_kind);
        DDX_Control(pDX, IDC_CITY, m_city);
        DDX_Control(pDX, IDC_REGION, m_region);
        DDX_Control(pDX, IDC_TREE, m_tree);
        DDX_Control(pDX, IDC_RECORDS, m_records);
        DDX_Control(pDX, IDC_TABS, m_tabs);
        DDX_Control(pDX, IDC_LEVEL, m_level);
        DDX_Control(pDX, IDC_COUNT, m_count);
        DDX_Control(pDX, IDC_COUNT_SPIN, m_spin);
        DDX_Control(pDX, IDC_PROGRESS, m_progress);
        DDX_Control(pDX, IDC_DATE, m_date);
        DDX_Control(pDX, IDC_SCROLL, m_scroll);
        DDX_CBIndex(pDX, IDC_KIND, m_kindIndex);
        DDX_CBString(pDX, IDC_CITY, m_cityText);
    }
    BOOL OnInitDialog() override
    {
        // This already runs DoDataExchange once, while the combos are still empty, so no index or
        // prefix can match an item yet. The wrappers are attached from here on, and everything
        // below depends on that.
        CDialog::OnInitDialog();   // binds the wrappers
        // Each data value is ten times the position plus one, so a log entry such as "kind:2:30"
        // shows that index and item data belong to the same item.
        const struct {
            const char* text;
            DWORD_PTR data;
        } kinds[] = {{"Account", 10}, {"Budget", 20}, {"Cash", 30}, {"Deposit", 40}};
        // AddString returns the index of the new item, which SetItemData needs. The combo has no
        // sort style, so the indexes follow the order of the array.
        for (const auto& k : kinds)
            m_kind.SetItemData(m_kind.AddString(k.text), k.data);
        for (const char* city : {"Amsterdam", "Berlin", "Lisbon"})
            m_city.AddString(city);
        // The list box does not sort either: North is 0, South 1, East 2 and West 3.
        for (const char* region : {"North", "South", "East", "West"})
            m_region.AddString(region);

        // The data of a child starts with the digit of its parent, as 11 and 12 do under 1, so the
        // logged numbers show the place in the tree. No item uses 0, because TreeData prints 0 for
        // "no item".
        auto add = [this](const char* text, LPARAM data, HTREEITEM parent) {
            return m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, data, parent, TVI_LAST);
        };
        assets = add("Assets", 1, TVI_ROOT);
        bank = add("Bank", 11, assets);
        cash = add("Cash", 12, assets);
        liabilities = add("Liabilities", 2, TVI_ROOT);
        loans = add("Loans", 21, liabilities);
        add("Equity", 3, TVI_ROOT);

        m_records.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        m_records.InsertColumn(0, "Name", LVCFMT_LEFT, 90);
        m_records.InsertColumn(1, "Amount", LVCFMT_RIGHT, 70);
        // Row i shows 100 * (i + 1) as its amount and holds 500 + i as its data, so row 3 reads
        // "400" and carries 503. The index returned by InsertItem is used for the later calls, so
        // text and data land on the row just made.
        for (int i = 0; i < 5; ++i) {
            const int at = m_records.InsertItem(i, ("Row " + Str(i)).c_str());
            m_records.SetItemText(at, 1, Str(100 * (i + 1)).c_str());
            m_records.SetItemData(at, static_cast<DWORD_PTR>(500 + i));
        }
        for (const char* tab : {"General", "Details", "Notes"})
            m_tabs.InsertItem(m_tabs.GetItemCount(), tab);

        // The range goes in before the position, since a position is kept within the range in
        // force. The 20 units also set the default page of the track bar: 20 / 5 = 4.
        m_level.SetRange(0, 20, TRUE);
        m_level.SetTicFreq(5);
        m_level.SetPos(10);
        m_spin.SetRange32(0, 50);
        // Because of UDS_SETBUDDYINT this also writes "5" into the edit, so position and text
        // start out equal.
        m_spin.SetPos32(5);
        m_progress.SetRange32(0, 100);
        m_progress.SetPos(40);
        m_date.SetTime(COleDateTime(2024, 3, 15, 0, 0, 0));
        m_scroll.SetScrollRange(0, 10, FALSE);
        m_scroll.SetScrollPos(5);

        // The second load is the one that takes effect: index 1 and the prefix "be" now find their
        // items.
        UpdateData(FALSE);   // now that the combos have their items
        // Anything noted while the controls were being filled is dropped, so that tests and
        // scripts begin with an empty record.
        log.clear();
        selectedRecords.clear();
        // Posted, not sent: a sent message would run the script inside OnInitDialog, before the
        // dialog is up.
        if (script)
            PostMessage(WM_RUN_SCRIPT);
        return TRUE;
    }
    afx_msg LRESULT OnRunScript(WPARAM, LPARAM)
    {
        // The script is moved to a local and the member emptied before the call, so a second
        // WM_RUN_SCRIPT could not start the same script again. A moved-from std::function has an
        // unspecified value, hence the explicit null.
        auto run = std::move(script);
        script = nullptr;
        run(*this);
        return 0;
    }

    // Logs the index and the item data together, read back from the control at the moment of the
    // notification. Picking "Cash" gives "kind:2:30".
    afx_msg void OnKindChange()
    {
        const int sel = m_kind.GetCurSel();
        log.push_back("kind:" + Str(sel) + ":" + Str(static_cast<int>(m_kind.GetItemData(sel))));
    }
    // Logs the index and not the text, because at CBN_SELCHANGE the edit part may still show the
    // old text.
    afx_msg void OnCityChange() { log.push_back("city:" + Str(m_city.GetCurSel())); }
    // CBN_EDITCHANGE comes after the edit has changed, so the text read here already holds the
    // typed character.
    afx_msg void OnCityEdit()
    {
        CString text;
        m_city.GetWindowText(text);
        log.push_back("edit:" + std::string(text));
    }
    afx_msg void OnRegionChange() { log.push_back("region:" + Str(m_region.GetCurSel())); }

    // An empty side of a selection change has a null hItem, and its lParam is not looked at. The
    // first selection in a fresh tree is therefore logged as "0->1".
    static std::string TreeData(const TVITEM& item) { return Str(item.hItem != nullptr ? static_cast<int>(item.lParam) : 0); }
    // One formatter for the five tree notifications. Selection changes use both items, a deletion
    // carries its item in itemOld, and expanding uses itemNew with action giving the sign, as in
    // "expanding:+2". The result of 0 lets the tree go ahead; another answer to the "ing" codes
    // would veto the change.
    void LogTree(const char* what, NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
        std::string line = what;
        if (pNMHDR->code == TVN_SELCHANGING || pNMHDR->code == TVN_SELCHANGED)
            line += ":" + TreeData(nm->itemOld) + "->" + TreeData(nm->itemNew);
        else if (pNMHDR->code == TVN_DELETEITEM)
            line += ":" + TreeData(nm->itemOld);
        else
            line += std::string(":") + (nm->action == TVE_EXPAND ? "+" : "-") + TreeData(nm->itemNew);
        log.push_back(line);
        *pResult = 0;
    }
    afx_msg void OnTreeSelChanging(NMHDR* h, LRESULT* r) { LogTree("selchanging", h, r); }
    afx_msg void OnTreeSelChanged(NMHDR* h, LRESULT* r) { LogTree("selchanged", h, r); }
    afx_msg void OnTreeExpanding(NMHDR* h, LRESULT* r) { LogTree("expanding", h, r); }
    afx_msg void OnTreeExpanded(NMHDR* h, LRESULT* r) { LogTree("expanded", h, r); }
    afx_msg void OnTreeDelete(NMHDR* h, LRESULT* r) { LogTree("delete", h, r); }

    afx_msg void OnRecordChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        // The exclusive or keeps the bits that differ, so a change of focus alone leaves the set
        // untouched. Going from focused (1) to focused and selected (3) differs in 2, which is
        // LVIS_SELECTED, and is counted.
        if ((nm->uChanged & LVIF_STATE) != 0 && ((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED) != 0) {
            const bool on = (nm->uNewState & LVIS_SELECTED) != 0;
            // Item -1 stands for all items.
            if (nm->iItem < 0) {
                // Clearing covers both directions: for a deselection of all it is the whole job,
                // and for a selection of all the loop then fills in every index.
                selectedRecords.clear();
                if (on)
                    for (int i = 0; i < m_records.GetItemCount(); ++i)
                        selectedRecords.insert(i);
            } else if (on) {
                // The notification must carry the same item data that the control returns for that
                // row.
                EXPECT_EQ(nm->lParam, static_cast<LPARAM>(m_records.GetItemData(nm->iItem)));
                selectedRecords.insert(nm->iItem);
            } else {
                selectedRecords.erase(nm->iItem);
            }
        }
        *pResult = 0;
    }
    afx_msg void OnTabChange(NMHDR*, LRESULT* pResult)
    {
        log.push_back("tab:" + Str(m_tabs.GetCurSel()));
        *pResult = 0;
    }
    // Called before the position changes: iPos is the old position and iDelta the step asked for.
    // From 5 upwards this logs "delta:5,1" whether or not the step is then refused.
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* nm = reinterpret_cast<NMUPDOWN*>(pNMHDR);
        log.push_back("delta:" + Str(nm->iPos) + "," + Str(nm->iDelta));
        *pResult = keepSpin ? 1 : 0;
    }
    // One handler serves both the track bar and the scroll bar, since WM_HSCROLL goes to the
    // dialog and not to a control id. The wrapper tells them apart, and a sender that is neither
    // leaves a line that no expected log contains. The position is asked from the control, because
    // nPos is meaningful only for the thumb codes.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // A slider comes as a scroll-bar wrapper of its handle.
        if (AfxSafeHwnd(pScrollBar) == m_level.m_hWnd) {
            log.push_back("level:" + Str(static_cast<int>(nSBCode)) + "," + Str(m_level.GetPos()));
        } else if (pScrollBar == &m_scroll) {
            // The program moves its scroll bar itself, a line or a page at a time.
            int pos = m_scroll.GetScrollPos();
            // SB_ENDSCROLL falls to the default, so the end of each action is logged with an
            // unchanged position.
            switch (nSBCode) {
            case SB_LINELEFT: pos -= 1; break;
            case SB_LINERIGHT: pos += 1; break;
            case SB_PAGELEFT: pos -= 3; break;
            case SB_PAGERIGHT: pos += 3; break;
            default: break;
            }
            // Stepping past an end stays on it: a page right from 9 gives 12, which is held to 10.
            // The log line below reads the position back, so it shows what the control really
            // took.
            m_scroll.SetScrollPos(std::clamp(pos, 0, 10));
            log.push_back("scroll:" + Str(static_cast<int>(nSBCode)) + "," + Str(m_scroll.GetScrollPos()));
        } else {
            log.push_back("hscroll from elsewhere");
        }
        (void)nPos;
    }
    // The up-down reports through WM_VSCROLL with the position in nPos. It is a 16-bit value, and
    // the cast to short would print a negative one with its sign.
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        if (AfxSafeHwnd(pScrollBar) == m_spin.m_hWnd)
            log.push_back("spin:" + Str(static_cast<int>(nSBCode)) + "," + Str(static_cast<short>(nPos)));
    }
    DECLARE_MESSAGE_MAP()
};

// Commands and notifications are matched by code and control id together, so each line hears one
// control. The two scroll entries carry no id, which is why OnHScroll and OnVScroll have to look
// at the sender.
BEGIN_MESSAGE_MAP(CControlsDialog, CDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, &CControlsDialog::OnRunScript)
    ON_CBN_SELCHANGE(IDC_KIND, &CControlsDialog::OnKindChange)
    ON_CBN_SELCHANGE(IDC_CITY, &CControlsDialog::OnCityChange)
    ON_CBN_EDITCHANGE(IDC_CITY, &CControlsDialog::OnCityEdit)
    ON_LBN_SELCHANGE(IDC_REGION, &CControlsDialog::OnRegionChange)
    ON_NOTIFY(TVN_SELCHANGING, IDC_TREE, &CControlsDialog::OnTreeSelChanging)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CControlsDialog::OnTreeSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_TREE, &CControlsDialog::OnTreeExpanding)
    ON_NOTIFY(TVN_ITEMEXPANDED, IDC_TREE, &CControlsDialog::OnTreeExpanded)
    ON_NOTIFY(TVN_DELETEITEM, IDC_TREE, &CControlsDialog::OnTreeDelete)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_RECORDS, &CControlsDialog::OnRecordChanged)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &CControlsDialog::OnTabChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_COUNT_SPIN, &CControlsDialog::OnDeltaPos)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

using Log = std::vector<std::string>;

// Handles the queued input and whatever it sets off before returning. The helpers below call it,
// so a test can compare the log right after them; direct calls to CHeadlessDisplay need their own
// Pump.
void Pump()
{
    user::PumpMessagesUntilIdle();
}

void Press(int vk)
{
    CHeadlessDisplay::PressKey(vk);
    Pump();
}

void Click(POINT screen)
{
    CHeadlessDisplay::ClickAt(screen);
    Pump();
}

// A click or key with a modifier held (the key state is read from the
// messages, so the modifier goes through the queue first).
void WithKey(int modifier, const std::function<void()>& action)
{
    user::InjectKey(modifier, true);
    Pump();
    action();
    user::InjectKey(modifier, false);
    Pump();
}

// The point comes in by value, in client coordinates of the window, and the converted copy is
// returned. The mouse helpers take screen coordinates.
POINT Screen(const CWnd& w, POINT p)
{
    ClientToScreen(w.m_hWnd, &p);
    return p;
}

POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT WindowRect(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The combo's list while it is dropped down.
HWND DroppedList()
{
    // The visibility test is needed because a combo keeps its list window while it is closed, and
    // this dialog has two combos. With one combo open at a time, the first match is the right
    // list.
    for (HWND w : GetHeadlessDisplay()->SurfaceOrder()) {
        char cls[32] = {};
        GetClassName(w, cls, sizeof(cls));
        if (std::string(cls) == "ComboLBox" && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

// LB_GETITEMRECT answers in client coordinates of the list, so the centre is converted before it
// can be clicked.
POINT ListItem(HWND list, int i)
{
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    POINT p = Centre(r);
    ClientToScreen(list, &p);
    return p;
}

class StandardControlsDialogTest : public testsupport::DialogResourceTest {
protected:
    // The assertion macro passes on a fatal failure inside StartWith; without it the test body
    // would run without its template or owner window.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartWith("Standard Controls Test", ControlsTemplate(), IDD_CONTROLS, CRect(20, 20, 720, 520)));
    }

    // The modeless dialog, shown.
    CControlsDialog& Open()
    {
        // Create runs OnInitDialog before it returns, so the controls are filled when a test gets
        // the reference. The fixture owns the dialog, and the reference is good until the fixture
        // ends or Open is called again.
        dlg_ = std::make_unique<CControlsDialog>(&owner_);
        EXPECT_TRUE(dlg_->Create(IDD_CONTROLS, &owner_));
        dlg_->ShowWindow(SW_SHOW);
        Pump();
        return *dlg_;
    }
    // The dialog's control that holds the focus (a combo for its edit).
    int FocusId() const
    {
        // Climbs from the focused window to the child directly under the dialog, so the edit
        // inside IDC_CITY reports IDC_CITY. Focus outside the dialog, or none, runs up to null and
        // gives 0.
        HWND w = ::GetFocus();
        while (w != nullptr && ::GetParent(w) != dlg_->m_hWnd)
            w = ::GetParent(w);
        return w != nullptr ? ::GetDlgCtrlID(w) : 0;
    }

    // As a member of the derived fixture it is destroyed before owner_, whose address the dialog
    // holds.
    std::unique_ptr<CControlsDialog> dlg_;
};

TEST_F(StandardControlsDialogTest, CombosAndTheListBoxReportTheirSelectionWithTheItemData)
{
    CControlsDialog& d = Open();
    ASSERT_EQ(d.m_kind.GetCurSel(), 1);

    // By mouse: the face drops the list down, an item picks and closes it.
    Click(Centre(WindowRect(d.m_kind.m_hWnd)));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(d.m_kind.GetDroppedState());
    Click(ListItem(list, 2));
    EXPECT_FALSE(d.m_kind.GetDroppedState());
    EXPECT_EQ(d.log, (Log{"kind:2:30"}));
    EXPECT_EQ(FocusId(), static_cast<int>(IDC_KIND));

    // By keyboard on the closed field, and in the open list (F4 opens, Enter takes).
    const struct {
        int vk;
        Log want;
    } keys[] = {
        {VK_DOWN, {"kind:3:40"}},
        {VK_DOWN, {}},   // already at the end
        {VK_HOME, {"kind:0:10"}},
        {'B', {"kind:1:20"}},   // type-ahead
        {VK_F4, {}},
        {VK_DOWN, {"kind:2:30"}},
        {VK_RETURN, {}},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.vk);
        d.log.clear();
        // Type-ahead works on characters, so the letter is sent as typed text. 'B' in the table
        // only marks this row.
        if (k.vk == 'B')
            CHeadlessDisplay::TypeText("b");
        else
            CHeadlessDisplay::PressKey(k.vk);
        Pump();
        EXPECT_EQ(d.log, k.want);
    }
    EXPECT_FALSE(d.m_kind.GetDroppedState());
    EXPECT_EQ(d.m_kind.GetCurSel(), 2);

    // The edit combo says CBN_EDITCHANGE for each typed change, and its
    // list sets the text.
    d.log.clear();
    // With the whole of "Berlin" selected, the first typed letter replaces it, which is why the
    // log starts with "edit:P".
    d.GotoDlgCtrl(&d.m_city);   // selects the whole text
    Pump();
    CHeadlessDisplay::TypeText("Po");
    Pump();
    Press(VK_BACK);
    EXPECT_EQ(d.log, (Log{"edit:P", "edit:Po", "edit:P"}));
    d.log.clear();
    const RECT city = WindowRect(d.m_city.m_hWnd);
    // The click has to hit the arrow at the right end, because the middle of this combo is its
    // edit and would not open the list.
    Click(POINT{city.right - 6, (city.top + city.bottom) / 2});   // the arrow
    list = DroppedList();
    ASSERT_NE(list, nullptr);
    Click(ListItem(list, 2));
    EXPECT_EQ(d.log, (Log{"city:2"}));
    CString text;
    d.m_city.GetWindowText(text);
    EXPECT_EQ(text, CString("Lisbon"));

    d.log.clear();
    CRect r;
    d.m_region.GetItemRect(3, &r);
    Click(Screen(d.m_region, r.CenterPoint()));
    Press(VK_UP);
    EXPECT_EQ(d.log, (Log{"region:3", "region:2"}));
}

TEST_F(StandardControlsDialogTest, TreeNotificationsArriveInWindowsOrder)
{
    CControlsDialog& d = Open();
    CTreeCtrl& tree = d.m_tree;
    auto label = [&tree](HTREEITEM item) {
        CRect r;
        EXPECT_TRUE(tree.GetItemRect(item, &r, TRUE));
        return r;
    };

    // As the main frame drives it: TVM_SELECTITEM with TVGN_CARET.
    ::SendMessage(tree.m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(d.assets));
    EXPECT_EQ(d.log, (Log{"selchanging:0->1", "selchanged:0->1"}));

    // Mouse on a label selects; the keys expand, step in and out, collapse.
    d.log.clear();
    // "Assets" is still collapsed here, so "Liabilities" is the second visible row.
    Click(Screen(tree, label(d.liabilities).CenterPoint()));
    EXPECT_EQ(FocusId(), static_cast<int>(IDC_TREE));
    // Four keys, four effects: Right opens the branch, Right again steps to its child 21, Left
    // returns to the parent 2, and Left closes the branch. Each effect gives one pair of log
    // entries.
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    Press(VK_LEFT);
    Press(VK_LEFT);
    EXPECT_EQ(d.log, (Log{"selchanging:1->2", "selchanged:1->2", "expanding:+2", "expanded:+2", "selchanging:2->21",
                          "selchanged:2->21", "selchanging:21->2", "selchanged:21->2", "expanding:-2", "expanded:-2"}));

    // The button beside an item opens it without moving the selection.
    d.log.clear();
    const CRect assets = label(d.assets);
    // The button lies in the indent column left of the label, so half an indent back hits its
    // middle. The cast keeps the subtraction signed, as GetIndent returns an unsigned value.
    Click(Screen(tree, CPoint(assets.left - static_cast<int>(tree.GetIndent()) / 2, assets.CenterPoint().y)));
    EXPECT_EQ(d.log, (Log{"expanding:+1", "expanded:+1"}));
    EXPECT_EQ(tree.GetSelectedItem(), d.liabilities);

    // Deleting the branch that holds the selection: the children go first,
    // then the selection moves to the next sibling.
    ::SendMessage(tree.m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(d.cash));
    d.log.clear();
    EXPECT_TRUE(::SendMessage(tree.m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(d.assets)));
    // The old side reads 0 and not 12, because the selected item is already gone when the
    // selection moves on.
    EXPECT_EQ(d.log, (Log{"delete:11", "delete:12", "delete:1", "selchanging:0->2", "selchanged:0->2"}));
    EXPECT_EQ(tree.GetSelectedItem(), d.liabilities);
    // Six items were inserted and the branch took three: "Assets", "Bank" and "Cash".
    EXPECT_EQ(tree.GetCount(), 3u);
}

TEST_F(StandardControlsDialogTest, ListViewColumnsAndSelectionByClickShiftAndCtrl)
{
    CControlsDialog& d = Open();
    CListCtrl& records = d.m_records;
    ASSERT_EQ(records.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(records.GetColumnWidth(0), 90);
    EXPECT_EQ(records.GetColumnWidth(1), 70);
    EXPECT_EQ(records.GetItemText(3, 1), "400");
    // Rows sit under the header, columns side by side.
    CRect header;
    // The header is brought into client coordinates of the list view, the same system
    // GetSubItemRect answers in, so the two can be compared.
    records.GetHeaderCtrl()->GetWindowRect(&header);
    records.ScreenToClient(&header);
    CRect amount;
    ASSERT_TRUE(records.GetSubItemRect(0, 1, LVIR_BOUNDS, amount));
    EXPECT_EQ(amount.left, 90);
    EXPECT_GE(amount.top, header.bottom);

    auto row = [&records](int i) {
        CRect cell;
        EXPECT_TRUE(records.GetSubItemRect(i, 1, LVIR_BOUNDS, cell));   // full-row select: the second column picks too
        return Screen(records, cell.CenterPoint());
    };
    // Walks the selected items by position, giving the control's own view to set against
    // selectedRecords.
    auto selection = [&records] {
        std::set<int> out;
        POSITION pos = records.GetFirstSelectedItemPosition();
        while (pos != nullptr)
            out.insert(records.GetNextSelectedItem(pos));
        return out;
    };
    // Each step starts from the result of the one before, so the order matters. The click on 1
    // sets the anchor for shift at 3, giving 1 to 3; ctrl on 2 takes it out, and ctrl on 0 adds
    // it. After the plain Up, row 3 is the anchor, so shift with Up gives 2 and 3.
    const struct {
        const char* what;
        int modifier;   // 0: none
        int item;       // -1: a key in place of a click
        int vk;
        std::set<int> want;
    } steps[] = {
        {"click", 0, 1, 0, {1}},
        {"shift click extends from the anchor", VK_SHIFT, 3, 0, {1, 2, 3}},
        {"ctrl click toggles", VK_CONTROL, 2, 0, {1, 3}},
        {"ctrl click adds", VK_CONTROL, 0, 0, {0, 1, 3}},
        {"click alone", 0, 4, 0, {4}},
        {"up", 0, -1, VK_UP, {3}},
        {"shift up", VK_SHIFT, -1, VK_UP, {2, 3}},
        {"home", 0, -1, VK_HOME, {0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        auto act = [&] {
            if (s.item >= 0)
                Click(row(s.item));
            else
                Press(s.vk);
        };
        if (s.modifier != 0)
            WithKey(s.modifier, act);
        else
            act();
        EXPECT_EQ(selection(), s.want);
        EXPECT_EQ(d.selectedRecords, s.want);   // the notifications told the same story
    }
    // Home must move the focus along with the selection. Starting at -1 makes the search include
    // row 0.
    EXPECT_EQ(records.GetNextItem(-1, LVNI_FOCUSED), 0);
}

TEST_F(StandardControlsDialogTest, RangeControlsSendTheirCodes)
{
    CControlsDialog& d = Open();

    // Track bar: keys, each followed by TB_ENDTRACK; page size is a fifth of the range.
    d.m_level.SetFocus();
    Pump();
    // Positions carry on from row to row, starting at 10. Page down goes from 11 to 15 and page up
    // back to 11, the page being 4. The last row leaves the thumb at 0, where the mouse part
    // begins.
    const struct {
        int vk;
        int code;
        int pos;
    } keys[] = {
        {VK_RIGHT, TB_LINEDOWN, 11}, {VK_LEFT, TB_LINEUP, 10}, {VK_DOWN, TB_LINEDOWN, 11}, {VK_NEXT, TB_PAGEDOWN, 15},
        {VK_PRIOR, TB_PAGEUP, 11},   {VK_END, TB_BOTTOM, 20},  {VK_HOME, TB_TOP, 0},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.vk);
        d.log.clear();
        Press(k.vk);
        EXPECT_EQ(d.log, (Log{"level:" + Str(k.code) + "," + Str(k.pos), "level:8," + Str(k.pos)}));
    }
    // Mouse: the channel right of the thumb pages, the thumb drags.
    CRect thumb;
    d.m_level.GetThumbRect(&thumb);
    CRect channel;
    d.m_level.GetChannelRect(&channel);
    d.log.clear();
    // With the thumb at 0, a point near the right end is channel. One page takes it to 4, and the
    // log holds code 3 (TB_PAGEDOWN) and then 8 (TB_ENDTRACK).
    Click(Screen(d.m_level, CPoint(channel.right - 4, thumb.CenterPoint().y)));
    EXPECT_EQ(d.log, (Log{"level:3,4", "level:8,4"}));
    // The page has moved the thumb, so its rectangle is read again before the drag.
    d.m_level.GetThumbRect(&thumb);
    d.log.clear();
    CHeadlessDisplay::DragFromTo(Screen(d.m_level, thumb.CenterPoint()),
                                 Screen(d.m_level, CPoint(channel.left + channel.Width() * 3 / 4, thumb.CenterPoint().y)));
    Pump();
    // The log is indexed from its end below, which needs at least three entries.
    ASSERT_GE(d.log.size(), 3u);
    const int dragged = d.m_level.GetPos();
    // Three quarters of 20 would be 15. The width of the thumb makes the pixel position inexact,
    // so a margin is allowed on both sides.
    EXPECT_GT(dragged, 12);
    EXPECT_LT(dragged, 18);
    // How many tracking entries come depends on the moves of the drag, so only the first and the
    // last three are checked. Finding the prefix at offset 0 means the entry begins with it.
    EXPECT_EQ(d.log.front().rfind("level:5,", 0), 0u) << d.log.front();
    EXPECT_EQ(Log(d.log.end() - 3, d.log.end()),
              (Log{"level:5," + Str(dragged), "level:4," + Str(dragged), "level:8," + Str(dragged)}));

    // Up-down: UDN_DELTAPOS first, then WM_VSCROLL; a handler answering 1 keeps the position.
    EXPECT_EQ(d.m_spin.GetBuddy(), &d.m_count);
    CRect spin;
    d.m_spin.GetClientRect(&spin);
    // The upper half of the control is the up button, and a quarter of the height is its middle.
    const POINT up = Screen(d.m_spin, CPoint(spin.CenterPoint().x, spin.top + spin.Height() / 4));
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        d.log.clear();
        d.keepSpin = keep;
        Click(up);
        const int want = keep ? 5 : 6;
        EXPECT_EQ(d.m_spin.GetPos32(), want);
        // The scroll codes follow even when the step is refused; they then carry the old position.
        // Code 4 is SB_THUMBPOSITION and 8 is SB_ENDSCROLL.
        EXPECT_EQ(d.log, (Log{"delta:5,1", "spin:4," + Str(want), "spin:8," + Str(want)}));
        CString text;
        d.m_count.GetWindowText(text);
        EXPECT_EQ(text, CString(Str(want).c_str()));
        // Puts both position and text back to 5, so the second pass starts where the first did.
        d.m_spin.SetPos32(5);
    }

    // Scroll bar: arrows line, the channel pages, keys when it has the focus;
    // the dialog moves the thumb itself.
    const RECT bar = WindowRect(d.m_scroll.m_hWnd);
    const int mid = (bar.top + bar.bottom) / 2;
    d.log.clear();
    // Starting at 5, the position goes to 4, 5 and 6 by the arrows, to 9 by the page and to 8 by
    // the key. Each step logs its own code and then 8, SB_ENDSCROLL.
    Click(POINT{bar.left + 4, mid});
    Click(POINT{bar.right - 4, mid});
    Click(POINT{bar.right - 4, mid});
    Click(POINT{bar.right - 24, mid});   // the channel right of the thumb at 6 of 10
    d.m_scroll.SetFocus();
    Pump();
    Press(VK_LEFT);
    EXPECT_EQ(d.log, (Log{"scroll:0,4", "scroll:8,4", "scroll:1,5", "scroll:8,5", "scroll:1,6", "scroll:8,6",
                          "scroll:3,9", "scroll:8,9", "scroll:0,8", "scroll:8,8"}));

    // The tab control's selection by mouse.
    CRect tab;
    ASSERT_TRUE(d.m_tabs.GetItemRect(2, &tab));
    d.log.clear();
    Click(Screen(d.m_tabs, tab.CenterPoint()));
    EXPECT_EQ(d.log, (Log{"tab:2"}));
    // Nothing above touches the progress bar, so it must still hold the value from OnInitDialog.
    EXPECT_EQ(d.m_progress.GetPos(), 40);
}

TEST_F(StandardControlsDialogTest, DataExchangeBindsComboIndexAndTextBothWays)
{
    CControlsDialog d(&owner_);
    d.m_kindIndex = 2;
    d.m_cityText = "be";
    // Expectations in a script that never ran would raise no failure, so the flag is checked after
    // DoModal.
    bool ran = false;
    // The captures by reference hold because DoModal does not return before the dialog closes. A
    // script has to end by closing the dialog, and an early return from it would leave the modal
    // loop waiting.
    d.script = [&](CControlsDialog& dlg) {
        ran = true;
        // Loaded in OnInitDialog: the index, and the item the text starts.
        EXPECT_EQ(dlg.m_kind.GetCurSel(), 2);
        EXPECT_EQ(dlg.m_city.GetCurSel(), 1);
        CString shown;
        dlg.m_city.GetWindowText(shown);
        EXPECT_EQ(shown, CString("Berlin"));

        // Saved by UpdateData(TRUE): what the user chose.
        dlg.m_kind.SetFocus();
        Pump();
        Press(VK_DOWN);
        dlg.GotoDlgCtrl(&dlg.m_city);
        Pump();
        CHeadlessDisplay::TypeText("Porto");
        Pump();
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_kindIndex, 3);
        // "Porto" matches no item, so the exchange saves the text of the edit and not an item of
        // the list.
        EXPECT_EQ(dlg.m_cityText, CString("Porto"));

        // Loaded again, without a notification: the program's own changes are quiet.
        dlg.log.clear();
        dlg.m_kindIndex = 0;
        dlg.m_cityText = "Lis";
        EXPECT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(dlg.m_kind.GetCurSel(), 0);
        dlg.m_city.GetWindowText(shown);
        EXPECT_EQ(shown, CString("Lisbon"));
        EXPECT_TRUE(dlg.log.empty());

        // Enter in the combo presses OK, which saves once more.
        dlg.m_kind.SetFocus();
        Pump();
        Press(VK_END);
        // Enter reaches the default button because the list of the combo is closed; with an open
        // list it would only take the item.
        Press(VK_RETURN);
    };
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(d.m_kindIndex, 3);
    // The member was set to "Lis" before the reload, so the full word proves that OK saved again
    // from the control.
    EXPECT_EQ(d.m_cityText, CString("Lisbon"));
}

TEST_F(StandardControlsDialogTest, TabWalksTheControlsInTemplateOrder)
{
    CControlsDialog& d = Open();
    ASSERT_EQ(FocusId(), static_cast<int>(IDC_KIND));
    std::vector<int> order;
    // The template has eleven tab stops, so eleven presses go once round and end on IDC_KIND,
    // where they began.
    for (int i = 0; i < 11; ++i) {
        Press(VK_TAB);
        order.push_back(FocusId());
    }
    // The program's tree style has no WS_TABSTOP, nor have the up-down and the progress bar.
    EXPECT_EQ(order, (std::vector<int>{IDC_CITY, IDC_REGION, IDC_RECORDS, IDC_TABS, IDC_LEVEL, IDC_COUNT, IDC_DATE,
                                       IDC_SCROLL, IDOK, IDCANCEL, IDC_KIND}));
    WithKey(VK_SHIFT, [] { Press(VK_TAB); });
    // Going backwards from the first stop wraps to the last.
    EXPECT_EQ(FocusId(), IDCANCEL);
    // Back from inside the edit combo.
    d.GotoDlgCtrl(&d.m_city);
    Pump();
    ASSERT_NE(::GetFocus(), d.m_city.m_hWnd);   // its edit has it
    // Shift and Tab from the inner edit must count as leaving the combo; otherwise the focus would
    // stop at the combo itself.
    WithKey(VK_SHIFT, [] { Press(VK_TAB); });
    EXPECT_EQ(FocusId(), static_cast<int>(IDC_KIND));
    EXPECT_TRUE(d.log.empty());   // walking selects nothing
}

// The part of a screen shot around the dialog and its pop-ups, for looking at.
void WriteCrop(const std::string& from, const RECT& r, const std::string& to)
{
    cairo_surface_t* screen = cairo_image_surface_create_from_png(from.c_str());
    ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
    cairo_surface_t* crop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.right - r.left, r.bottom - r.top);
    cairo_t* cr = cairo_create(crop);
    // The negative offset shifts the picture so that the top left corner of r lands on 0,0 of the
    // crop. Any part of r beyond the picture stays black.
    cairo_set_source_surface(cr, screen, -r.left, -r.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(crop, to.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(crop);
    cairo_surface_destroy(screen);
}

TEST_F(StandardControlsDialogTest, ScreenshotsWithTheDropDownsOpen)
{
    CControlsDialog& d = Open();
    d.m_records.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    d.m_tree.Expand(d.assets, TVE_EXPAND);
    d.m_tree.SelectItem(d.bank);
    // The selected first row gives the point sampled over the list box a colour of its own. An
    // unselected row could have the same window colour as the list that later covers it, and the
    // comparison would show nothing.
    d.m_region.SetCurSel(0);
    Pump();
    // One folder per run: two runs at once (other checkouts' suites) must not
    // read each other's shots.
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("standard_controls_shots_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RECT around = WindowRect(d.m_hWnd);
    InflateRect(&around, 12, 12);
    around.bottom += 150;   // the calendar hangs below
    // Returns the path of the full picture, because its pixels match screen coordinates. The crop
    // is written beside it for viewing and is not compared.
    auto shoot = [&](const char* name) {
        const std::string full = (dir / (std::string(name) + "_screen.png")).string();
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(full.c_str()));
        WriteCrop(full, around, (dir / (std::string(name) + ".png")).string());
        return full;
    };
    const std::string closed = shoot("closed");

    // Each combo's list hangs over the dialog, framed, on top of the controls below.
    for (CComboBox* combo : {&d.m_kind, &d.m_city}) {
        const RECT face = WindowRect(combo->m_hWnd);
        Click(POINT{face.right - 6, (face.top + face.bottom) / 2});
        HWND list = DroppedList();
        ASSERT_NE(list, nullptr);
        // Moves the pointer onto the second item without a click, so the list stays open with that
        // item highlighted.
        CHeadlessDisplay::MoveTo(ListItem(list, 1));
        Pump();
        const RECT lr = WindowRect(list);
        EXPECT_EQ(lr.top, face.bottom);
        const std::string open = shoot(combo == &d.m_kind ? "kind_open" : "city_open");
        const testsupport::PngPixels before(closed);
        const testsupport::PngPixels after(open);
        ASSERT_TRUE(after.Ok());
        const RECT region = WindowRect(d.m_region.m_hWnd);
        // Over the list box below, and over the dialog face between them.
        const POINT overRegion{lr.left + 30, region.top + 4};
        // Two pixels above the list box is bare dialog face while the combo is closed; once the
        // list is open, its window colour must be there.
        const POINT overFace{lr.left + (lr.right - lr.left) / 2, region.top - 2};
        if (combo == &d.m_kind) {
            EXPECT_EQ(before.At(overFace.x, overFace.y), GetSysColor(COLOR_3DFACE));
        }
        EXPECT_NE(before.At(overRegion.x, overRegion.y), after.At(overRegion.x, overRegion.y));
        EXPECT_EQ(after.At(overFace.x, overFace.y), GetSysColor(COLOR_WINDOW));
        // Sampled near the right end of the row, away from the short item text.
        EXPECT_EQ(after.At(lr.right - 24, ListItem(list, 1).y), GetSysColor(COLOR_HIGHLIGHT));   // the chosen item
        EXPECT_EQ(after.At(lr.left, (lr.top + lr.bottom) / 2), GetSysColor(COLOR_WINDOWFRAME));
        // The right and bottom of a RECT lie just outside the window, so the last row of pixels is
        // bottom - 1.
        EXPECT_EQ(after.At(lr.left + 3, lr.bottom - 1), GetSysColor(COLOR_WINDOWFRAME));
        // Escape closes only the list. It must be gone before the next turn, or DroppedList could
        // return the wrong one.
        Press(VK_ESCAPE);
        EXPECT_EQ(DroppedList(), nullptr);
    }

    // The date picker's calendar.
    const RECT date = WindowRect(d.m_date.m_hWnd);
    Click(POINT{date.right - 6, (date.top + date.bottom) / 2});
    // The picker has a calendar window only while it is dropped down, so a null handle means the
    // click did not open it.
    HWND calendar = reinterpret_cast<HWND>(::SendMessage(d.m_date.m_hWnd, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(calendar, nullptr);
    const RECT cal = WindowRect(calendar);
    EXPECT_GE(cal.top, date.bottom);
    const testsupport::PngPixels shot(shoot("calendar_open"));
    EXPECT_GT(shot.Count(cal, [](COLORREF c) { return c == GetSysColor(COLOR_HIGHLIGHT); }), 50);   // the 15th
    // A third of the area is a loose bound that leaves room for the title, the day numbers and the
    // highlighted day.
    EXPECT_GT(shot.Count(cal, [](COLORREF c) { return c == GetSysColor(COLOR_WINDOW); }),
              (cal.right - cal.left) * (cal.bottom - cal.top) / 3);
    Press(VK_ESCAPE);
}

}  // namespace
