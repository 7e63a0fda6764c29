// The dialog base: placement on a 1024 x 768 desktop, the Enter and Esc
// rules, the list of open dialogs the broadcast walks, the settings-changed
// broadcast on destruction, the swallowed Move command and the AutoPlay
// answer.

#include "controls/dialogbase/CMorvexDialog.h"

#include "model/BroadcastUpdate.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/display/Display.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The placement examples are given for a 1024 x 768 screen; the desktop
// window takes its size from the display when it is first made, so the
// display goes in before any test makes a window.
class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SetDisplay(std::make_unique<CHeadlessDisplay>(1024, 768)); }
};
// The registration runs during static initialisation, before the tests start. The test framework
// takes ownership of the environment, so nothing here deletes it; the pointer exists only to give
// the call a place to run.
[[maybe_unused]] const ::testing::Environment* const g_desktop =
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

enum : UINT { IDC_EDIT = 1001 };
constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;

using testsupport::Item;

// The case tables fill this by position: presence and enabled state of OK, then the same for
// Cancel. So {true, false, true, true} is a disabled OK next to a working Cancel, and {} gives
// both buttons enabled. The enabled flag counts for nothing when its button is absent.
struct Buttons {
    bool ok = true;
    bool okEnabled = true;
    bool cancel = true;
    bool cancelEnabled = true;
};

DialogTemplate MakeTemplate(Buttons b = {}, DWORD extraStyle = 0)
{
    DialogTemplate t;
    // WS_VISIBLE is left out on purpose: the tests that look at visibility need a dialog that
    // stays hidden until some code shows it.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | extraStyle;
    t.x = 10;
    t.y = 10;
    t.cx = 160;
    t.cy = 80;
    t.caption = "Test";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    t.items.push_back(Item("EDIT", "", IDC_EDIT, DWORD{WS_BORDER} | WS_TABSTOP, 7, 7, 100, 14));
    if (b.ok)
        t.items.push_back(Item("BUTTON", "OK", IDOK,
                               DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP | (b.okEnabled ? 0 : DWORD{WS_DISABLED}), 7,
                               50, 50, 14));
    if (b.cancel)
        t.items.push_back(Item("BUTTON", "Cancel", IDCANCEL,
                               DWORD{BS_PUSHBUTTON} | WS_TABSTOP | (b.cancelEnabled ? 0 : DWORD{WS_DISABLED}), 60,
                               50, 50, 14));
    return t;
}

// Records what the base calls and what reaches it; OK and Cancel only count,
// so the dialog stays open for the next look.
class CTestDialog : public CMorvexDialog {
public:
    // The template id is 0 because the tests create the window from an in-memory template with
    // CreateIndirect.
    explicit CTestDialog(BOOL bBroadcastOnDestroy = TRUE) : CMorvexDialog(0, nullptr, bBroadcastOnDestroy) {}

    int oks = 0;
    int cancels = 0;
    int afterPlacements = 0;
    bool visibleInAfterPlacement = false;
    RECT rectInAfterPlacement{};
    std::vector<UINT> sysCommands;
    std::vector<int> codes;
    std::function<void(CTestDialog&, int)> onBroadcast;
    std::vector<BOOL> modifiedSeenByUpdate;

    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    // Takes its snapshot inside the hook, because visibility and position can both have changed by
    // the time the test gets control back.
    void AfterPlacement() override
    {
        ++afterPlacements;
        visibleInAfterPlacement = IsWindowVisible() != FALSE;
        GetWindowRect(&rectInAfterPlacement);
    }
    // Reads the flag during the call, so the record shows whether the new value was stored before
    // the controls were updated.
    void UpdateControls() override { modifiedSeenByUpdate.push_back(IsModified()); }
    // The code is recorded before the callback runs, since the callback may destroy this dialog's
    // window.
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
    {
        codes.push_back(nCode);
        if (onBroadcast)
            onBroadcast(*this, nCode);
    }

protected:
    // Does not pass the command on to the base, so a command such as SC_SIZE is counted without
    // starting a sizing loop.
    afx_msg void OnSysCommand(UINT nID, LPARAM) { sysCommands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

// This map is searched before the base's map. A command missing from sysCommands was therefore
// stopped before the map lookup, not by a base map entry.
BEGIN_MESSAGE_MAP(CTestDialog, CMorvexDialog)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// A dialog that really ends, run modally with keys pressed from inside.
class CModalDialog : public CMorvexDialog {
public:
    CModalDialog() : CMorvexDialog(0, nullptr, FALSE) {}
    std::function<void(CModalDialog&)> script;

protected:
    BOOL OnInitDialog() override
    {
        CMorvexDialog::OnInitDialog();
        // Posted rather than sent, so the script runs from the modal loop after initialisation has
        // finished, when keys can really end the dialog.
        PostMessage(WM_RUN_SCRIPT);
        return TRUE;
    }
    afx_msg LRESULT OnRunScript(WPARAM, LPARAM)
    {
        // The script is moved out and the member cleared before it is called, so a second
        // WM_RUN_SCRIPT finds nothing to run.
        auto run = std::move(script);
        script = nullptr;
        if (run)
            run(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalDialog, CMorvexDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, &CModalDialog::OnRunScript)
END_MESSAGE_MAP()

// The main frame's place in the broadcast: what a closing dialog announces.
class CCodeRecorder : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { codes.push_back(nCode); }
    std::vector<int> codes;
};

RECT WindowRect(const CWnd& wnd)
{
    RECT r{};
    wnd.GetWindowRect(&r);
    return r;
}

// Rectangles are compared as text so that a failure prints readable numbers. The last two are the
// right and bottom edges, not width and height.
std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class CMorvexDialogTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        RECT desktop{};
        ::GetWindowRect(::GetDesktopWindow(), &desktop);
        // The expected coordinates in the tests hold only for this desktop size. A fatal failure
        // here keeps the test body from running.
        ASSERT_EQ(Str(desktop), "0,0,1024,768");
        SetBroadcastMainFrame(&frame_);
    }
    void TearDown() override
    {
        // The base teardown runs while the recorder is still registered, so a broadcast made
        // during it finds a live receiver. The pointer is cleared afterwards because frame_ dies
        // with the fixture.
        HeadlessAfxTest::TearDown();
        SetBroadcastMainFrame(nullptr);
    }

    // A failed assertion in here marks the test as failed but returns only from this helper; the
    // calling test carries on with its next line.
    static void Open(CMorvexDialog& dlg, const DialogTemplate& t = MakeTemplate())
    {
        ASSERT_TRUE(dlg.CreateIndirect(t));
        Pump();
    }

    // Hands the key straight to the dialog's PreTranslateMessage, without the message loop, as if
    // the edit control had the focus. The dialog must be open, since the edit control's handle is
    // needed. A nonzero result means the dialog consumed the key.
    static BOOL KeyDown(CMorvexDialog& dlg, WPARAM vk)
    {
        MSG msg{};
        msg.hwnd = dlg.GetDlgItem(IDC_EDIT)->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return dlg.PreTranslateMessage(&msg);
    }

    CCodeRecorder frame_;
};

TEST_F(CMorvexDialogTest, PlacesTheDialogOnTheDesktopLessTwoPixels)
{
    struct Case {
        const char* name;
        std::function<void(CMorvexDialog&)> request;
        const char* placed;
    };
    // The usable area runs from 2,2 to 1022,766, that is 1020 x 764. Offsets count from its
    // corner: left 100 and width 400 give 102 to 502. Centring halves the spare room: (1020 - 800)
    // / 2 + 2 = 112 and (764 - 600) / 2 + 2 = 84. An extent larger than the area is cut to it, so
    // a width of 1990 becomes 2 to 1022.
    const Case cases[] = {
        {"offsets", [](CMorvexDialog& d) { d.SetRect(100, 50, 400, 300); }, "102,52,502,352"},
        {"centred", [](CMorvexDialog& d) { d.SetSize(800, 600); }, "112,84,912,684"},
        // Only left and top move: the old right and bottom stay offsets too.
        {"position", [](CMorvexDialog& d) { d.SetPosition(30, 40); }, "32,42,802,602"},
        {"centred across", [](CMorvexDialog& d) { d.SetVertMode(1); }, "112,2,912,602"},
        {"too wide", [](CMorvexDialog& d) { d.SetRect(RECT{10, 20, 2000, 320}); }, "2,22,1022,322"},
        {"too high, centred across", [](CMorvexDialog& d) {
             // The height of 900 exceeds 764 and fills 2 to 766, while mode 2 centres the width:
             // (1020 - 400) / 2 + 2 = 312.
             d.SetSize(400, 900);
             d.SetHorzMode(2);
         },
         "312,2,712,766"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDialog dlg;
        // The request must come before the window is made, because placement happens during
        // creation.
        c.request(dlg);
        Open(dlg);
        EXPECT_EQ(Str(WindowRect(dlg)), c.placed);
        EXPECT_EQ(Str(dlg.m_rcPlaced), c.placed);
        EXPECT_FALSE(dlg.m_bIsMaximized);
        // Placed while hidden, shown afterwards.
        EXPECT_EQ(dlg.afterPlacements, 1);
        EXPECT_FALSE(dlg.visibleInAfterPlacement);
        EXPECT_EQ(Str(dlg.rectInAfterPlacement), c.placed);
        EXPECT_TRUE(dlg.IsWindowVisible());
        dlg.DestroyWindow();
    }
}

TEST_F(CMorvexDialogTest, SetRectSwitchesBothAxesToOffsets)
{
    CTestDialog dlg;
    dlg.SetRect(100, 50, 400, 300);
    EXPECT_EQ(dlg.m_nHorzMode, 1);
    EXPECT_EQ(dlg.m_nVertMode, 1);
    // The last two arguments are a size, stored as edges: 100 + 400 = 500 and 50 + 300 = 350. The
    // two-pixel inset is not part of the request; it is added at placement.
    EXPECT_EQ(Str(dlg.m_rcRequested), "100,50,500,350");
    // A later size keeps the offsets and the modes.
    dlg.SetSize(200, 100);
    EXPECT_EQ(Str(dlg.m_rcRequested), "100,50,300,150");
    EXPECT_EQ(dlg.m_nHorzMode, 1);
}

TEST_F(CMorvexDialogTest, MaximizedFillsTheDesktopArea)
{
    CTestDialog dlg;
    dlg.SetMaximized(true);
    Open(dlg);
    EXPECT_TRUE(dlg.m_bIsMaximized);
    EXPECT_EQ(Str(dlg.m_rcDesktop), "2,2,1022,766");
    EXPECT_EQ(Str(dlg.rectInAfterPlacement), "2,2,1022,766");
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.IsZoomed());
}

TEST_F(CMorvexDialogTest, WithoutASetterTheDialogStaysWhereTheFrameworkPutsIt)
{
    const DialogTemplate t = MakeTemplate();
    // A plain CDialog from the same template serves as the reference, so no pixel position has to
    // be written down here.
    CDialog plain;
    ASSERT_TRUE(plain.CreateIndirect(t));
    const RECT expected = WindowRect(plain);
    plain.DestroyWindow();

    CTestDialog dlg;
    Open(dlg, t);
    EXPECT_EQ(Str(WindowRect(dlg)), Str(expected));
    // The hook runs once even when no placement was requested.
    EXPECT_EQ(dlg.afterPlacements, 1);
    // The template is not visible, and nobody showed it.
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(CMorvexDialogTest, CentredOverTheOwnerAtTheTemplatesSizeAndKeptOnTheScreen)
{
    // The centre is the midpoint of the owner: (100 + 500) / 2 = 300 and (100 + 400) / 2 = 250.
    // The second owner's midpoint is 1100, beyond the screen, so the right edge is checked instead
    // and the 0 is never read. Without an owner the screen's midpoint, 512,384, applies.
    const struct {
        const char* name;
        RECT owner;        // empty: no owner
        POINT centre;      // of the placed dialog, unless an edge holds it
        bool heldRight;
    } cases[] = {
        {"over the owner", {100, 100, 500, 400}, {300, 250}, false},
        {"owner off to the right", {800, 200, 1400, 500}, {0, 350}, true},
        {"no owner", {}, {512, 384}, false},
    };
    // Template sizes are in dialog units, whose pixel size depends on the font, so the expected
    // size is measured on a plain dialog.
    RECT templateSized{};
    {
        CDialog plain;
        ASSERT_TRUE(plain.CreateIndirect(MakeTemplate()));
        plain.GetWindowRect(&templateSized);
        plain.DestroyWindow();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = ::IsRectEmpty(&c.owner) ? nullptr : CreatePlainParent(c.owner);
        CTestDialog dlg;
        dlg.SetCentredOverOwner();
        ASSERT_TRUE(dlg.CreateIndirect(MakeTemplate(), CWnd::FromHandle(owner)));
        Pump();
        const RECT r = WindowRect(dlg);
        // The template's size; placed while hidden, shown afterwards.
        EXPECT_EQ(r.right - r.left, templateSized.right - templateSized.left);
        EXPECT_EQ(r.bottom - r.top, templateSized.bottom - templateSized.top);
        // The limit here is the screen edge at 1024, not the inset area's 1022 that the other
        // placements keep to.
        if (c.heldRight)
            EXPECT_EQ(r.right, 1024);
        else
            EXPECT_NEAR((r.left + r.right) / 2, c.centre.x, 1);
        // One pixel of tolerance covers the rounding when an odd difference is halved.
        EXPECT_NEAR((r.top + r.bottom) / 2, c.centre.y, 1);
        EXPECT_EQ(Str(dlg.m_rcPlaced), Str(r));
        EXPECT_FALSE(dlg.visibleInAfterPlacement);
        EXPECT_TRUE(dlg.IsWindowVisible());
        // The dialog goes before its owner, because destroying an owner window also destroys the
        // windows it owns.
        dlg.DestroyWindow();
        if (owner != nullptr)
            ::DestroyWindow(owner);
    }

    // A later request wins over the centring.
    CTestDialog moved;
    moved.SetCentredOverOwner();
    moved.SetRect(100, 50, 400, 300);
    Open(moved);
    EXPECT_EQ(Str(WindowRect(moved)), "102,52,502,352");
}

TEST_F(CMorvexDialogTest, EnterAndEscapeFollowTheDialogsButtons)
{
    struct Case {
        const char* name;
        Buttons buttons;
        WPARAM key;
        int consumed;   // -1: the dialog manager decides
        int oks;
        int cancels;    // -1: the dialog manager decides
    };
    const Case cases[] = {
        {"enter runs OK", {}, VK_RETURN, TRUE, 1, 0},
        {"enter with OK disabled", {true, false, true, true}, VK_RETURN, TRUE, 0, 0},
        {"enter without OK", {false, false, true, true}, VK_RETURN, TRUE, 0, 0},
        {"escape runs Cancel", {}, VK_ESCAPE, TRUE, 0, 1},
        {"escape without Cancel runs OK", {true, true, false, false}, VK_ESCAPE, TRUE, 1, 0},
        // A disabled Cancel does not fall back to OK; the key goes on.
        {"escape with Cancel disabled", {true, true, true, false}, VK_ESCAPE, -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDialog dlg;
        Open(dlg, MakeTemplate(c.buttons));
        const BOOL consumed = KeyDown(dlg, c.key);
        if (c.consumed >= 0) {
            EXPECT_EQ(consumed, c.consumed);
        }
        EXPECT_EQ(dlg.oks, c.oks);
        if (c.cancels >= 0) {
            EXPECT_EQ(dlg.cancels, c.cancels);
        }
        dlg.DestroyWindow();
    }
}

// The application's message walk takes the keys before the dialog manager
// does, so Enter is OK wherever the focus is.
TEST_F(CMorvexDialogTest, KeysEndAModalDialogByTheseRules)
{
    CWinApp app("CMorvexDialogTest");
    struct Case {
        const char* name;
        Buttons buttons;
        UINT focus;
        std::vector<int> keys;
        INT_PTR result;
    };
    // In the first case the focus is on Cancel, where the dialog manager's own handling of Enter
    // would press that button. Getting IDOK shows that the base's rule came first.
    const Case cases[] = {
        {"enter on Cancel", {}, IDCANCEL, {VK_RETURN}, IDOK},
        {"escape without Cancel", {true, true, false, false}, IDC_EDIT, {VK_ESCAPE}, IDOK},
        {"enter with OK disabled, then escape", {true, false, true, true}, IDC_EDIT, {VK_RETURN, VK_ESCAPE},
         IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModalDialog dlg;
        ASSERT_TRUE(dlg.InitModalIndirect(MakeTemplate(c.buttons)));
        std::vector<bool> openAfter;
        dlg.script = [&](CModalDialog& d) {
            d.GotoDlgCtrl(d.GetDlgItem(static_cast<int>(c.focus)));
            Pump();
            for (int vk : c.keys) {
                CHeadlessDisplay::PressKey(vk);
                Pump();
                // The visibility check is needed because ending a modal dialog hides it at once,
                // while its window is destroyed only after the modal loop has unwound.
                openAfter.push_back(::IsWindow(d.m_hWnd) && d.IsWindowVisible());
            }
        };
        EXPECT_EQ(dlg.DoModal(), c.result);
        // Only the last key ends it.
        ASSERT_EQ(openAfter.size(), c.keys.size());
        for (std::size_t i = 0; i + 1 < openAfter.size(); ++i)
            EXPECT_TRUE(openAfter[i]) << i;
    }
}

TEST_F(CMorvexDialogTest, ReachesOpenDialogsNewestFirstWhileOneClosesItself)
{
    CTestDialog first;
    CTestDialog middle;
    CTestDialog last;
    Open(first);
    Open(middle);
    Open(last);
    std::vector<CTestDialog*> order;
    for (CTestDialog* d : {&first, &middle, &last})
        d->onBroadcast = [&order, &middle](CTestDialog& self, int nCode) {
            // Closing the middle dialog sends UPD_SETUP_CHANGED through this same callback in the
            // midst of the walk. The filter keeps those nested calls out of the order.
            if (nCode != 77)
                return;
            order.push_back(&self);
            if (&self == &middle)
                self.DestroyWindow();
        };

    BroadcastToDialogs(77);
    // The first dialog, older than the one that closed, is still reached, and nobody is visited
    // twice.
    EXPECT_EQ(order, (std::vector<CTestDialog*>{&last, &middle, &first}));
    EXPECT_FALSE(::IsWindow(middle.m_hWnd));
    // The closing one announced its change to the others (and the frame).
    EXPECT_EQ(std::count(last.codes.begin(), last.codes.end(), UPD_SETUP_CHANGED), 1);
    EXPECT_EQ(std::count(first.codes.begin(), first.codes.end(), UPD_SETUP_CHANGED), 1);

    order.clear();
    BroadcastToDialogs(77);
    EXPECT_EQ(order, (std::vector<CTestDialog*>{&last, &first}));
}

TEST_F(CMorvexDialogTest, DestroyingAnnouncesASettingsChangeOnlyWithTheFlag)
{
    for (BOOL flag : {TRUE, FALSE}) {
        SCOPED_TRACE(flag);
        // The other dialog of the previous round was made with the default flag, so its own
        // destruction reached the frame too and must be cleared away.
        frame_.codes.clear();
        CTestDialog dlg(flag);
        Open(dlg);
        CTestDialog other;
        Open(other);
        other.codes.clear();
        EXPECT_TRUE(frame_.codes.empty());

        dlg.DestroyWindow();
        Pump();
        const std::vector<int> announced = flag ? std::vector<int>{UPD_SETUP_CHANGED} : std::vector<int>{};
        EXPECT_EQ(frame_.codes, announced);
        EXPECT_EQ(other.codes, announced);
        // Gone from the list before the announcement.
        EXPECT_TRUE(dlg.codes.empty());
        BroadcastToDialogs(77);
        EXPECT_TRUE(dlg.codes.empty());
        other.DestroyWindow();
    }
}

TEST_F(CMorvexDialogTest, DeletedDialogLeavesTheList)
{
    CTestDialog survivor;
    Open(survivor);
    {
        // Nothing calls DestroyWindow here; the destructor alone has to take the dialog off the
        // list, or the next broadcast would go to a dead object.
        CTestDialog gone;
        Open(gone);
    }
    BroadcastToDialogs(77);
    // The exact match also shows that this way of closing announced no settings change to the
    // survivor.
    EXPECT_EQ(survivor.codes, std::vector<int>{77});
}

TEST_F(CMorvexDialogTest, MoveCommandIsSwallowedWhileNotMovable)
{
    struct Case {
        WPARAM command;
        bool movable;
        bool reaches;
    };
    // Windows uses the low four bits of a system command itself, so SC_MOVE | 2 must be recognised
    // as a move as well.
    const Case cases[] = {
        {SC_MOVE, false, false},
        {SC_MOVE | 2, false, false}, // the caption-drag form
        {SC_MOVE, true, true},
        {SC_SIZE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CTestDialog dlg;
        dlg.SetMovable(c.movable);
        Open(dlg);
        // The result is 0 whether or not the command was swallowed, so only the recorded count
        // tells the cases apart.
        EXPECT_EQ(dlg.SendMessage(WM_SYSCOMMAND, c.command, 0), 0);
        EXPECT_EQ(dlg.sysCommands.size(), c.reaches ? 1u : 0u);
        dlg.DestroyWindow();
    }
}

TEST_F(CMorvexDialogTest, AnswersQueryCancelAutoPlayWithOne)
{
    CTestDialog dlg;
    Open(dlg);
    // Registering the same string again yields the same number, which makes the comparison with
    // the dialog's own value possible.
    const UINT message = ::RegisterWindowMessage("QueryCancelAutoPlay");
    ASSERT_NE(message, 0u);
    EXPECT_EQ(QueryCancelAutoPlayMessage, message);
    EXPECT_EQ(dlg.SendMessage(message, 0, 0), 1);
    // A dialog procedure reports its answer through DWLP_MSGRESULT, so the slot is checked as well
    // as the returned value.
    EXPECT_EQ(::GetWindowLongPtr(dlg.m_hWnd, DWLP_MSGRESULT), 1);
}

TEST_F(CMorvexDialogTest, SetModifiedUpdatesTheControlsWithTheNewValue)
{
    // No window is created: setting the flag and updating the controls work on the bare object.
    CTestDialog dlg;
    dlg.SetModified(TRUE);
    dlg.SetModified(FALSE);
    EXPECT_EQ(dlg.modifiedSeenByUpdate, (std::vector<BOOL>{TRUE, FALSE}));
}

}  // namespace
