// A framework dialog as a real window on the X server: its frame, caption
// and controls must reach the screen in the system colours.
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/user/DialogManager.h"
#include "XvfbFixture.h"
#include "tests/support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <filesystem>
#include <functional>
#include <ios>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace xvfbtest;

// Checks dialogs from the X server's side, by screen pixels and injected input. One test creates a
// modeless dialog from a template packed into an in-memory resource module and compares pixels
// with the system colours. The other runs a modal dialog over an owner frame and, from inside the
// dialog's own loop, sends clicks and a close request, while a global list records what the owner
// and its child receive. Both wait with PumpUntil, because the server's answers arrive
// asynchronously.
enum : UINT {
    IDD_OPTIONS = 130,
    IDC_NAME = 1001,
    IDC_KEEP = 1002,
    IDC_STATIC = 0xFFFF,
};

using testsupport::Item;

DialogTemplate OptionsTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // Dialog units, which scale with the font; the tests therefore ask for the real rectangles
    // instead of counting pixels.
    t.x = 40;
    t.y = 40;
    t.cx = 200;
    t.cy = 70;
    t.caption = "Options";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    t.items = {
        Item("STATIC", "&Name:", IDC_STATIC, SS_LEFT, 7, 9, 36, 8),
        Item("EDIT", "", IDC_NAME, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 46, 7, 90, 14),
        Item("BUTTON", "&Keep a copy", IDC_KEEP, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP, 7, 28, 90, 10),
        Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_GROUP | WS_TABSTOP, 143, 7, 50, 14),
        Item("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 143, 25, 50, 14),
    };
    return t;
}

class GtkDialogTest : public XvfbTest {
protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be checked again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        app_ = std::make_unique<CWinApp>("GTK Dialog Test");
        bytes_ = WriteDialogTemplate(OptionsTemplate());
        // The entry points into bytes_ and the module is made from the entry's address. As
        // members, both last until TearDown has freed the module.
        entry_ = AFX_RESOURCE_ENTRY{RT_DIALOG_ID, nullptr, IDD_OPTIONS, nullptr, 0, bytes_.data(), bytes_.size()};
        module_ = AfxCreateResourceModule(&entry_, 1);
        ASSERT_NE(module_, nullptr);
        previousResources_ = AfxGetResourceHandle();
        AfxSetResourceHandle(module_);
    }
    void TearDown() override
    {
        // The base class tears down first, while the module and the application object still
        // exist.
        XvfbTest::TearDown();
        // Null when SetUp stopped early; previousResources_ was not saved then and must not be put
        // back.
        if (module_ != nullptr) {
            AfxDeleteTempMaps();
            // Restored before the module is freed, so the current resource handle does not name a
            // freed module.
            AfxSetResourceHandle(previousResources_);
            AfxFreeResourceModule(module_);
        }
        app_.reset();
    }

    std::unique_ptr<CWinApp> app_;
    std::vector<unsigned char> bytes_;
    AFX_RESOURCE_ENTRY entry_{};
    HINSTANCE module_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
};

TEST_F(GtkDialogTest, ModelessDialogIsPaintedOnTheScreen)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_OPTIONS));
    dlg.ShowWindow(SW_SHOW);

    CRect window;
    dlg.GetWindowRect(&window);
    CRect client;
    dlg.GetClientRect(&client);
    // Now in screen coordinates, like the window's rectangle and RootPixel's arguments.
    dlg.ClientToScreen(&client);
    ASSERT_GT(client.top, window.top) << "no caption band";
    // Client area clear of the controls, the caption band right of its text,
    // and the inside of the empty edit.
    const POINT face{client.left + 4, client.bottom - 4};
    // For a window at left 40 and 300 wide, x is 40 + 225 = 265; y is one pixel below the middle
    // of the caption band.
    const POINT caption{window.left + window.Width() * 3 / 4, (window.top + client.top) / 2 + 1};
    CRect edit;
    dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
    const POINT editInside = edit.CenterPoint();

    const COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
    const COLORREF captionColour = GetSysColor(COLOR_ACTIVECAPTION);
    // Kept rather than asserted at once, so that a timeout still leaves a screenshot and the pixel
    // values to look at.
    const bool painted = PumpUntil([&] {
        return IsMapped(dlg.m_hWnd) && RootPixel(face.x, face.y) == faceColour &&
               RootPixel(caption.x, caption.y) == captionColour &&
               RootPixel(editInside.x, editInside.y) == GetSysColor(COLOR_WINDOW);
    });

    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "gtk_dialog.png";
    EXPECT_TRUE(SaveRoot(png.string()));
    std::printf("screenshot: %s\n", png.string().c_str());

    EXPECT_TRUE(painted) << std::hex << "face " << RootPixel(face.x, face.y) << " caption "
                         << RootPixel(caption.x, caption.y) << " edit " << RootPixel(editInside.x, editInside.y);
    EXPECT_EQ(::GetActiveWindow(), dlg.m_hWnd) << "a shown dialog is the active window";
    // Outside the dialog is the desktop, not the face.
    EXPECT_NE(RootPixel(window.left - 2, window.top + window.Height() / 2), faceColour);
    // The right edge is exclusive, so right + 1 is the second pixel outside, as left - 2 is on the
    // other side.
    EXPECT_NE(RootPixel(window.right + 1, window.top + window.Height() / 2), faceColour);
    dlg.DestroyWindow();
}

// What the owner frame and its child heard while a dialog of theirs ran.
std::vector<std::pair<HWND, UINT>> g_ownerHeard;

// Serves both the frame and its child; the recorded handle tells them apart. WM_CLOSE stops here
// because the default handling would destroy the window.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN || message == WM_CLOSE) {
        g_ownerHeard.emplace_back(hwnd, message);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr UINT WM_RUN_IN_LOOP = WM_APP + 61;

// Lives on the test's stack and reaches the dialog through the init parameter. That holds because
// the modal call returns only after the dialog has ended.
struct InLoop {
    HWND owner = nullptr;
    HWND child = nullptr;
    bool dialogClicked = false;
    std::function<void(HWND)> fn;
};

INT_PTR InLoopProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    // Only WM_INITDIALOG carries the pointer; later messages find it here, so the procedure serves
    // one dialog at a time.
    static InLoop* s_loop = nullptr;
    switch (message) {
    case WM_INITDIALOG:
        s_loop = reinterpret_cast<InLoop*>(lParam);
        // Posted, not called, so that fn runs from the dialog's message loop once initialisation
        // is over.
        PostMessage(hDlg, WM_RUN_IN_LOOP, 0, 0);
        return TRUE;
    case WM_LBUTTONDOWN:
        s_loop->dialogClicked = true;
        return TRUE;
    case WM_RUN_IN_LOOP:
        s_loop->fn(hDlg);
        // A failed ASSERT in fn leaves only fn, so the dialog still ends and the test does not
        // hang in the modal loop.
        EndDialog(hDlg, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

// Takes a screen point. The server itself picks the window under the pointer, as for a real mouse;
// the flush does not wait, so the effect shows only after pumping.
void ClickOnServer(POINT at)
{
    XTestFakeMotionEvent(g_x, DefaultScreen(g_x), at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(g_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(g_x, 1, False, CurrentTime);
    XFlush(g_x);
}

// The desktop's close of a window, as a window manager's close button sends it.
void CloseOnServer(HWND hwnd)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = GetGtkDisplay()->NativeWindow(hwnd);
    e.xclient.message_type = XInternAtom(g_x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(g_x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(g_x, e.xclient.window, False, NoEventMask, &e);
    XFlush(g_x);
}

TEST_F(GtkDialogTest, WhileAModalDialogRunsItsOwnerTakesNoClickAndNoClose)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &OwnerProc;
    wc.lpszClassName = "GtkModalOwner";
    RegisterClass(&wc);
    g_ownerHeard.clear();
    InLoop loop;
    loop.owner = CreateWindowEx(0, "GtkModalOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 700, 500,
                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(loop.owner, nullptr);
    loop.child = CreateWindowEx(0, "GtkModalOwner", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 120, loop.owner, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(loop.child, nullptr);
    // Converted to screen coordinates once, since the same spot is clicked during the dialog and
    // again after it.
    POINT onChild{20, 20};
    ClientToScreen(loop.child, &onChild);

    loop.fn = [&](HWND hDlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsMapped(hDlg) && IsMapped(loop.owner); }));
        EXPECT_FALSE(IsWindowEnabled(loop.owner));
        RECT dialog{};
        GetWindowRect(hDlg, &dialog);
        // If the dialog lay over this point, the first click would set dialogClicked and the wait
        // below would prove nothing about the owner.
        ASSERT_FALSE(PtInRect(&dialog, onChild)) << "the dialog covers the owner's child";
        ClickOnServer(onChild);
        CloseOnServer(loop.owner);
        // The server keeps the order: once the dialog has its click, the
        // owner's click and close came and went.
        RECT client{};
        GetClientRect(hDlg, &client);
        // The lowest control ends at 25 + 14 = 39 of the template's 70 units, so this corner
        // belongs to the dialog itself and its procedure gets the click, not a button.
        POINT onDialog{client.right - 4, client.bottom - 4};
        ClientToScreen(hDlg, &onDialog);
        ClickOnServer(onDialog);
        EXPECT_TRUE(PumpUntil([&] { return loop.dialogClicked; }));
        EXPECT_TRUE(g_ownerHeard.empty()) << g_ownerHeard.size() << " messages reached the owner";
        EXPECT_EQ(GetActiveWindow(), hDlg);
    };
    const DialogTemplate t = OptionsTemplate();
    // IDOK can only come from the EndDialog in InLoopProc, so it also shows that the loop ran fn.
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, loop.owner, &InLoopProc, reinterpret_cast<LPARAM>(&loop)), IDOK);

    EXPECT_TRUE(IsWindowEnabled(loop.owner));
    EXPECT_EQ(GetActiveWindow(), loop.owner);
    // Its own again: the same click reaches the child.
    ClickOnServer(onChild);
    // The last entry must name the child, not the frame: the click goes to the innermost window
    // under the pointer.
    EXPECT_TRUE(PumpUntil([&] {
        return !g_ownerHeard.empty() && g_ownerHeard.back() == std::make_pair(loop.child, UINT{WM_LBUTTONDOWN});
    }));
}

}  // namespace
