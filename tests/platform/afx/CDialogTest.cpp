// Dialogs from a resource template: values bound by DDX move in on
// OnInitDialog and out on OK, DDV keeps a dialog open, the keyboard walks
// and presses the controls, Enter and Esc end DoModal, a dialog that does
// not place itself opens centred over its owner, a modeless dialog,
// the raw dialog manager's layout, and the look.

#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/DialogManager.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogResourceTest.h"
#include "tests/support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The three radio ids must stay consecutive and in this order, because the message map and
// CheckRadioButton address them as a range. IDC_STATIC is shared by the labels and the group box,
// so those items cannot be told apart by id.
enum : UINT {
    IDD_PRINT = 120,
    IDC_NAME = 1001,
    IDC_COPIES = 1002,
    IDC_COLLATE = 1003,
    IDC_PORTRAIT = 1004,
    IDC_LANDSCAPE = 1005,
    IDC_SQUARE = 1006,
    IDC_STATIC = 0xFFFF,
};
// Tells a dialog to run its scripted part. It is posted, so it is handled by the running message
// loop and not during initialisation.
constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;

using testsupport::Item;

// The item order is part of what the tests check: it sets the Tab order, and a label's mnemonic
// leads to the item after it. WS_GROUP on Portrait opens the radio group and WS_GROUP on OK closes
// it, which keeps the arrow keys among the three radio buttons.
DialogTemplate PrintTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 20;
    t.y = 20;
    t.cx = 218;
    t.cy = 122;
    t.caption = "Print Options";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    t.items = {
        Item("STATIC", "&Name:", IDC_STATIC, SS_LEFT, 7, 9, 36, 8),
        Item("EDIT", "", IDC_NAME, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 46, 7, 106, 14),
        Item("STATIC", "C&opies:", IDC_STATIC, SS_LEFT, 7, 27, 36, 8),
        Item("EDIT", "", IDC_COPIES, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 46, 25, 36, 14),
        Item("BUTTON", "&Collate", IDC_COLLATE, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP, 7, 44, 80, 10),
        Item("BUTTON", "Orientation", IDC_STATIC, BS_GROUPBOX, 7, 58, 145, 57),
        Item("BUTTON", "&Portrait", IDC_PORTRAIT, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP, 14, 71, 80, 10),
        Item("BUTTON", "&Landscape", IDC_LANDSCAPE, BS_AUTORADIOBUTTON, 14, 85, 80, 10),
        Item("BUTTON", "&Square", IDC_SQUARE, BS_AUTORADIOBUTTON, 14, 99, 80, 10),
        Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_GROUP | WS_TABSTOP, 161, 7, 50, 14),
        Item("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 161, 25, 50, 14),
    };
    return t;
}

// The dialog under test: four bound values, counters for OK and Cancel, a log of radio clicks, and
// a script that acts as the user. DoModal does not return until the dialog ends, so a modal test
// has to do its typing and checking in the script, and that script must close the dialog.
class CPrintDialog : public CDialog {
public:
    explicit CPrintDialog(CWnd* pParent = nullptr) : CDialog(IDD_PRINT, pParent) {}

    CString m_name = "Quarterly report";
    int m_copies = 2;
    int m_collate = BST_CHECKED;
    // A zero-based position in the radio group, not a control id: 0 is Portrait, 1 Landscape and 2
    // Square.
    int m_orientation = 1;

    int oks = 0;
    int cancels = 0;
    std::vector<UINT> radioClicks;
    // Runs inside the modal loop once the dialog is up.
    std::function<void(CPrintDialog&)> script;

    int FocusId() const { return ::GetDlgCtrlID(::GetFocus()); }

protected:
    // Keep each DDV right after the DDX of its value, because a failed check puts the focus back
    // on the control exchanged last. As in MFC, a failure leaves the exchange at that point and
    // the lines below it do not run.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 24);
        DDX_Text(pDX, IDC_COPIES, m_copies);
        DDV_MinMaxInt(pDX, m_copies, 1, 99);
        DDX_Check(pDX, IDC_COLLATE, m_collate);
        DDX_Radio(pDX, IDC_PORTRAIT, m_orientation);
    }
    BOOL OnInitDialog() override
    {
        // The base call moves the bound values into the controls, so it has to come before the
        // script is posted. Returning TRUE lets the dialog manager put the focus on the first tab
        // stop.
        CDialog::OnInitDialog();
        if (script)
            PostMessage(WM_RUN_SCRIPT);
        return TRUE;
    }
    void OnOK() override
    {
        // Counted before the base class validates, so an OK that is refused counts too.
        ++oks;
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CDialog::OnCancel();
    }
    afx_msg LRESULT OnRunScript(WPARAM, LPARAM)
    {
        // Taken out of the member first, so the function being run stays alive in a local whatever
        // happens to the member. The explicit null makes the script run once, as a moved-from
        // std::function has no guaranteed state.
        auto run = std::move(script);
        script = nullptr;
        run(*this);
        return 0;
    }
    afx_msg void OnRadio(UINT nID) { radioClicks.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

// The range covers ids 1004 to 1006 and passes the clicked id to the one handler.
BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, &CPrintDialog::OnRunScript)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PORTRAIT, IDC_SQUARE, &CPrintDialog::OnRadio)
END_MESSAGE_MAP()

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Pumps before returning, so the effects of the key can be checked on the next line. Inside a
// script this pump is nested in the modal loop: a key that ends the dialog takes effect at once,
// but DoModal returns after the script has finished.
void Press(int vk)
{
    CHeadlessDisplay::PressKey(vk);
    Pump();
}

// The modifier goes down first and comes up last, so the key is seen with it held.
void PressWith(int modifier, int vk)
{
    user::InjectKey(modifier, true);
    user::InjectKey(vk, true);
    user::InjectKey(vk, false);
    user::InjectKey(modifier, false);
    Pump();
}

void Type(const char* text)
{
    CHeadlessDisplay::TypeText(text);
    Pump();
}

CString ItemText(HWND dlg, int id)
{
    char text[256] = {};
    GetDlgItemText(dlg, id, text, sizeof(text));
    return text;
}

class CDialogTest : public testsupport::DialogResourceTest {
protected:
    void SetUp() override
    {
        // An ASSERT inside a helper leaves just that helper; the wrapper makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(StartWith("Dialog Test", PrintTemplate(), IDD_PRINT, CRect(60, 60, 760, 560)));
    }

    // The texts of the message boxes recorded so far, in call order; empty if none was asked for.
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const auto& call : ui_.CallsOf(CRecordingUiServices::Kind::MessageBox))
            texts.push_back(call.text);
        return texts;
    }
};

TEST_F(CDialogTest, ValuesMoveInOnInitAndOutOnOK)
{
    CPrintDialog dlg(&owner_);
    // Without this flag, a script that was never run would pass all its own checks unnoticed.
    bool ran = false;
    dlg.script = [&](CPrintDialog& d) {
        ran = true;
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_FALSE(owner_.IsWindowEnabled());
        EXPECT_EQ(ItemText(d, IDC_NAME), "Quarterly report");
        EXPECT_EQ(ItemText(d, IDC_COPIES), "2");
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_COLLATE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_LANDSCAPE), static_cast<UINT>(BST_CHECKED));
        // The first tab stop has the focus with its text selected, so typing replaces it.
        EXPECT_EQ(d.FocusId(), static_cast<int>(IDC_NAME));
        Type("Memo");
        // Tab goes to the copies edit and selects its "2", which "5" replaces. The next Tab
        // reaches the check box, where Space clears it. Down from Landscape then checks Square, so
        // the orientation becomes 2, and Enter on a radio button presses the default OK.
        Press(VK_TAB);
        Type("5");
        Press(VK_TAB);
        Press(VK_SPACE);
        d.GotoDlgCtrl(d.GetDlgItem(IDC_LANDSCAPE));
        Press(VK_DOWN);
        Press(VK_RETURN);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.m_name, "Memo");
    EXPECT_EQ(dlg.m_copies, 5);
    EXPECT_EQ(dlg.m_collate, BST_UNCHECKED);
    EXPECT_EQ(dlg.m_orientation, 2);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    // The owner is back in charge.
    EXPECT_TRUE(owner_.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), owner_.m_hWnd);
}

TEST_F(CDialogTest, DDVRefusesAnOutOfRangeNumberAndTheDialogStaysOpen)
{
    CPrintDialog dlg(&owner_);
    dlg.script = [&](CPrintDialog& d) {
        // The first Enter calls OnOK, where 250 fails the range 1 to 99 and the dialog stays open
        // with the focus on the copies edit. The second Enter, with 7, succeeds, which makes two
        // OK calls in all. Without a valid value at the end DoModal would not return.
        Press(VK_TAB);
        Type("250");
        Press(VK_RETURN);
        EXPECT_EQ(Messages(), (std::vector<CString>{"Please enter an integer between 1 and 99."}));
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(d.FocusId(), static_cast<int>(IDC_COPIES));
        d.SetDlgItemText(IDC_COPIES, "7");
        Press(VK_RETURN);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.oks, 2);
    EXPECT_EQ(dlg.m_copies, 7);
}

TEST_F(CDialogTest, EnterPressesTheDefaultOrFocusedButtonAndEscCancels)
{
    struct Case {
        const char* what;
        UINT focus;     // 0: leave the focus in the first edit
        int key;        // 0: close from the caption
        INT_PTR result;
    };
    // A focused push button takes Enter for itself, so Cancel wins over the default OK. A check
    // box does not, and Enter there goes to the default button.
    const Case cases[] = {
        {"Enter in an edit", 0, VK_RETURN, IDOK},
        {"Enter on Cancel", IDCANCEL, VK_RETURN, IDCANCEL},
        {"Enter on the check box", IDC_COLLATE, VK_RETURN, IDOK},
        {"Esc", 0, VK_ESCAPE, IDCANCEL},
        {"WM_CLOSE", 0, 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrintDialog dlg(&owner_);
        dlg.script = [&](CPrintDialog& d) {
            // Typed before the focus moves, so the text lands in the name edit in all five cases
            // and Cancel has a real change to throw away.
            Type("Changed");
            if (c.focus != 0)
                d.GotoDlgCtrl(d.GetDlgItem(static_cast<int>(c.focus)));
            if (c.key != 0)
                Press(c.key);
            else
                d.PostMessage(WM_CLOSE);
        };
        EXPECT_EQ(dlg.DoModal(), c.result);
        // Cancel leaves the bound values alone.
        EXPECT_EQ(dlg.m_name, c.result == IDOK ? "Changed" : "Quarterly report");
        EXPECT_TRUE(owner_.IsWindowEnabled());
    }
}

// A dialog that places itself in OnInitDialog keeps its place.
class CPlacedPrintDialog : public CPrintDialog {
public:
    using CPrintDialog::CPrintDialog;

protected:
    // Moves after the base initialisation, and the flags keep size, z-order and activation, so the
    // position is all that changes.
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CPrintDialog::OnInitDialog();
        SetWindowPos(nullptr, 5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return bResult;
    }
};

TEST_F(CDialogTest, ADialogThatDoesNotPlaceItselfOpensCentredOverItsOwner)
{
    CRect owner;
    owner_.GetWindowRect(&owner);
    // Modal: the template's offset from the owner's corner gives way.
    CPrintDialog modal(&owner_);
    // Filled in by the script, because the window no longer exists once DoModal has returned.
    CRect modalRect;
    modal.script = [&](CPrintDialog& d) {
        d.GetWindowRect(&modalRect);
        Press(VK_ESCAPE);
    };
    ASSERT_EQ(modal.DoModal(), IDCANCEL);
    // One pixel of slack allows for halving odd sizes. A dialog 331 wide over an owner 700 wide
    // starts at 184, and its centre comes out at 349 instead of 350.
    EXPECT_NEAR(modalRect.CenterPoint().x, owner.CenterPoint().x, 1);
    EXPECT_NEAR(modalRect.CenterPoint().y, owner.CenterPoint().y, 1);

    // Modeless too.
    CPrintDialog modeless;
    // No ShowWindow call follows, so the dialog must already be in place when Create returns.
    ASSERT_TRUE(modeless.Create(IDD_PRINT, &owner_));
    CRect modelessRect;
    modeless.GetWindowRect(&modelessRect);
    EXPECT_NEAR(modelessRect.CenterPoint().x, owner.CenterPoint().x, 1);
    EXPECT_NEAR(modelessRect.CenterPoint().y, owner.CenterPoint().y, 1);
    modeless.DestroyWindow();

    // One that moved itself stays where it went.
    CPlacedPrintDialog placed(&owner_);
    CRect placedRect;
    placed.script = [&](CPrintDialog& d) {
        d.GetWindowRect(&placedRect);
        Press(VK_ESCAPE);
    };
    ASSERT_EQ(placed.DoModal(), IDCANCEL);
    EXPECT_EQ(placedRect.TopLeft(), CPoint(5, 7));
}

TEST_F(CDialogTest, TabWalksTheControlsArrowsStayInTheRadioGroupAndMnemonicsJump)
{
    // Modeless, so the test body itself can press keys and check the result step by step, without
    // a script.
    CPrintDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PRINT, &owner_));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    ASSERT_EQ(dlg.FocusId(), static_cast<int>(IDC_NAME));

    std::vector<int> order;
    // Six Tabs visit the five other stops and wrap round to the name edit. The radio group counts
    // as one stop, entered at Landscape because m_orientation starts at 1.
    for (int i = 0; i < 6; ++i) {
        Press(VK_TAB);
        order.push_back(dlg.FocusId());
    }
    // A radio group is entered at its checked button.
    EXPECT_EQ(order, (std::vector<int>{IDC_COPIES, IDC_COLLATE, IDC_LANDSCAPE, IDOK, IDCANCEL, IDC_NAME}));
    PressWith(VK_SHIFT, VK_TAB);
    EXPECT_EQ(dlg.FocusId(), IDCANCEL);
    // The focused push button wears the default frame while it has the focus.
    auto buttonType = [&dlg](int id) { return dlg.GetDlgItem(id)->GetStyle() & BS_TYPEMASK; };
    EXPECT_EQ(buttonType(IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(buttonType(IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
    // This moves on to the name edit. With no push button focused, the default frame returns to
    // OK.
    Press(VK_TAB);
    EXPECT_EQ(buttonType(IDCANCEL), static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(buttonType(IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));

    // Arrows go round the three radio buttons, each checking itself once.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_PORTRAIT));
    Pump();
    // Moving the focus to Portrait may itself log a click, so the log is cleared to hold just the
    // clicks made by the arrows.
    dlg.radioClicks.clear();
    std::vector<int> seen;
    // Starting at Portrait, the third Down wraps from Square back to Portrait, and the Up wraps
    // the other way to Square.
    for (int vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}) {
        Press(vk);
        seen.push_back(dlg.FocusId());
    }
    EXPECT_EQ(seen, (std::vector<int>{IDC_LANDSCAPE, IDC_SQUARE, IDC_PORTRAIT, IDC_SQUARE}));
    EXPECT_EQ(dlg.radioClicks, (std::vector<UINT>{IDC_LANDSCAPE, IDC_SQUARE, IDC_PORTRAIT, IDC_SQUARE}));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_SQUARE), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PORTRAIT), static_cast<UINT>(BST_UNCHECKED));

    // Alt+letter on a label goes to the control after it; a bare letter
    // works where the focus takes no characters.
    PressWith(VK_MENU, 'O');
    EXPECT_EQ(dlg.FocusId(), static_cast<int>(IDC_COPIES));
    // An edit would take the letter as text, so the focus goes to a push button before the bare
    // mnemonics are tried.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDOK));
    Pump();
    Press('C');
    EXPECT_EQ(dlg.FocusId(), static_cast<int>(IDC_COLLATE));
    // The mnemonic also clicks the check box, which turns its initial checked state off.
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_COLLATE), static_cast<UINT>(BST_UNCHECKED));
    Press('P');
    EXPECT_EQ(dlg.FocusId(), static_cast<int>(IDC_PORTRAIT));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PORTRAIT), static_cast<UINT>(BST_CHECKED));

    // The default button moves with SetDefID, and Enter follows it.
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(buttonType(IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(buttonType(IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    // In an edit, Enter falls to the default button, which is now Cancel.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_NAME));
    Pump();
    Press(VK_RETURN);
    EXPECT_EQ(dlg.cancels, 1);
    EXPECT_EQ(dlg.oks, 0);
    // A modeless dialog is only hidden by EndDialog.
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

// What the dialog procedure saw in WM_INITDIALOG: how often it came, the control offered for the
// focus, and the creation parameter.
struct RawDialog {
    int inits = 0;
    HWND firstTabStop = nullptr;
    LPARAM param = 0;
};
// The way the procedure reaches the test's record, since the creation parameter is itself a value
// under test. While this is null the procedure records nothing.
RawDialog* g_raw = nullptr;

INT_PTR RawDlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG && g_raw != nullptr) {
        ++g_raw->inits;
        g_raw->firstTabStop = reinterpret_cast<HWND>(wParam);
        g_raw->param = lParam;
        return FALSE;   // keeps the focus where it is
    }
    return FALSE;
}

TEST_F(CDialogTest, TheDialogManagerLaysOutTheTemplateInItsFontsUnits)
{
    RawDialog raw;
    // WM_INITDIALOG arrives before CreateDialogParam returns, so the pointer is needed for that
    // one call and can be cleared right after it.
    g_raw = &raw;
    HWND dlg = CreateDialogParam(nullptr, AfxMakeIntResource(IDD_PRINT), owner_.m_hWnd, &RawDlgProc, 42);
    g_raw = nullptr;
    ASSERT_NE(dlg, nullptr);
    char cls[32] = {};
    GetClassName(dlg, cls, sizeof(cls));
    EXPECT_STREQ(cls, WC_DIALOG);
    EXPECT_EQ(raw.inits, 1);
    EXPECT_EQ(raw.param, 42);
    // The label ahead of the name edit has no WS_TABSTOP and is passed over.
    EXPECT_EQ(raw.firstTabStop, GetDlgItem(dlg, IDC_NAME));
    // The procedure returned FALSE, so the dialog manager did not move the focus into the dialog.
    EXPECT_EQ(GetFocus(), owner_.m_hWnd);
    EXPECT_FALSE(IsWindowVisible(dlg));   // the template has no WS_VISIBLE

    auto font = reinterpret_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    // The expected pixels are worked out from the font the dialog really uses, so the checks hold
    // whatever its metrics are.
    const user::DialogBaseUnits base = user::GetDialogBaseUnits(font);
    RECT client{};
    GetClientRect(dlg, &client);
    // The template's size of 218 by 122 units describes the client area; the caption and frame
    // come on top.
    EXPECT_EQ(client.right, user::DialogUnitsToPixelsX(218, base));
    EXPECT_EQ(client.bottom, user::DialogUnitsToPixelsY(122, base));
    // Naming the data member directly keeps the temporary template alive for the whole loop.
    // Reaching the items through a function that returns a reference would not do so before C++23.
    for (const DialogItem& item : PrintTemplate().items) {
        if (item.id == IDC_STATIC)
            continue;
        SCOPED_TRACE(item.text);
        HWND ctl = GetDlgItem(dlg, static_cast<int>(item.id));
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(ctl, WM_GETFONT, 0, 0)), font);
        RECT rc{};
        GetWindowRect(ctl, &rc);
        // The rectangle is passed as two points, its top left and bottom right corners, and goes
        // from screen to dialog client coordinates.
        MapWindowPoints(nullptr, dlg, reinterpret_cast<LPPOINT>(&rc), 2);
        // Corners are mapped, not sizes. The name edit at 46, 7 with size 106 by 14 gives the unit
        // rectangle 46, 7, 152, 21, and any rounding applies to those edges.
        const RECT want = user::MapDialogRect(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
        EXPECT_EQ(rc.left, want.left);
        EXPECT_EQ(rc.top, want.top);
        EXPECT_EQ(rc.right, want.right);
        EXPECT_EQ(rc.bottom, want.bottom);
    }
    // Bordered edits get the sunken client edge.
    EXPECT_NE(GetWindowLong(GetDlgItem(dlg, IDC_NAME), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

    // The item helpers.
    EXPECT_TRUE(SetDlgItemInt(dlg, IDC_COPIES, static_cast<UINT>(-12), TRUE));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dlg, IDC_COPIES, &ok, TRUE)), -12);
    EXPECT_TRUE(ok);
    // The field still holds "-12", which cannot be read as an unsigned number, so the flag must
    // turn from TRUE to FALSE.
    GetDlgItemInt(dlg, IDC_COPIES, &ok, FALSE);
    EXPECT_FALSE(ok);
    CheckRadioButton(dlg, IDC_PORTRAIT, IDC_SQUARE, IDC_SQUARE);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_SQUARE), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PORTRAIT), static_cast<UINT>(BST_UNCHECKED));

    // A template that is not there.
    EXPECT_EQ(CreateDialogParam(nullptr, AfxMakeIntResource(999), nullptr, &RawDlgProc, 0), nullptr);
    // A modal call reports a missing template as -1, where the modeless one above returns null.
    EXPECT_EQ(DialogBoxParam(nullptr, AfxMakeIntResource(999), nullptr, &RawDlgProc, 0), -1);
    DestroyWindow(dlg);
}

// A raw modal dialog gets its keys from the loop itself, with no framework
// window in the way; EndDialog during WM_INITDIALOG ends it before it shows.
struct RawModal {
    // The test sets this flag and the owner; the procedure fills in the two flags between them.
    // The second run initialises the struct by position, so the field order matters.
    bool endAtInit = false;
    bool shownDuringRun = false;
    bool ownerDisabled = false;
    HWND owner = nullptr;
};
// Must point to a live RawModal for as long as the dialog runs, because the procedure goes through
// it from WM_INITDIALOG on.
RawModal* g_modal = nullptr;

INT_PTR RawModalProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // Ending here gives the result 5 and posts no script message. Otherwise the script is
        // posted, so that it runs once the dialog has been shown.
        if (g_modal->endAtInit)
            EndDialog(hDlg, 5);
        else
            PostMessage(hDlg, WM_RUN_SCRIPT, 0, 0);
        return TRUE;
    case WM_RUN_SCRIPT:
        g_modal->shownDuringRun = IsWindowVisible(hDlg) != FALSE;
        g_modal->ownerDisabled = IsWindowEnabled(g_modal->owner) == FALSE;
        // Tab moves from the name edit to the copies edit. Esc then arrives as WM_COMMAND with
        // IDCANCEL, and the dialog ends with the id of the focused control, 1002.
        Press(VK_TAB);
        Press(VK_ESCAPE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL)
            EndDialog(hDlg, GetDlgCtrlID(GetFocus()));
        return TRUE;
    default:
        return FALSE;
    }
}

TEST_F(CDialogTest, ARawModalDialogRunsOnTheDialogManagerAlone)
{
    // No framework loop hook: the dialog manager's own pre-translate step works.
    app_.reset();
    AfxSetUiServices(&ui_);
    RawModal modal;
    modal.owner = owner_.m_hWnd;
    g_modal = &modal;
    // Esc ends with the id of the control Tab moved to.
    EXPECT_EQ(DialogBoxParam(nullptr, AfxMakeIntResource(IDD_PRINT), owner_.m_hWnd, &RawModalProc, 0),
              static_cast<INT_PTR>(IDC_COPIES));
    EXPECT_TRUE(modal.shownDuringRun);
    EXPECT_TRUE(modal.ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner_.m_hWnd));
    // Confirms that no hook was installed, so Tab and Esc were handled without the framework's
    // help.
    EXPECT_EQ(user::GetPreTranslateHook(), nullptr);

    modal = RawModal{true, false, false, owner_.m_hWnd};
    EXPECT_EQ(DialogBoxParam(nullptr, AfxMakeIntResource(IDD_PRINT), owner_.m_hWnd, &RawModalProc, 0), 5);
    // The dialog ended during initialisation, so the script message was never posted and the flag
    // kept its starting value.
    EXPECT_FALSE(modal.shownDuringRun);
    EXPECT_TRUE(IsWindowEnabled(owner_.m_hWnd));
    // The record is a local, so the global must not outlast it.
    g_modal = nullptr;
}

TEST_F(CDialogTest, ScreenshotOfTheDialog)
{
    CPrintDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PRINT, &owner_));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    // Two Tabs bring the focus to the check box, so the picture includes a focused control.
    Press(VK_TAB);
    Press(VK_TAB);
    Pump();
    const std::string path = ::testing::TempDir() + "cdialog_print_options.png";
    // Checks that the picture could be written to the temporary directory; its pixels are not
    // compared with anything.
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(dlg.m_hWnd, path.c_str()));
    dlg.DestroyWindow();
}

}  // namespace
