// The framework's file dialogs on the GTK display show GTK's own chooser:
// it comes up over our window, filters without letter case, and its
// answer (or its Cancel) comes back through CFileDialog and CFolderDialog.
// The chooser is answered from a GLib timeout once it is on the screen.

#include "platform/afx/CFileDialog.h"
#include "platform/afx/CFolderDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/NativeDialogs.h"
#include "platform/user/Input.h"
#include "XvfbFixture.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace xvfbtest;
namespace fs = std::filesystem;

GtkWidget* FindChooser()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = windows; w != nullptr; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

// Once the chooser has been mapped and drawn a few times, runs act on each
// tick with the step number until it returns true. Steps leave GTK room
// for what it loads in between (a name set and Save pressed in one go
// races the chooser's own check of the folder).
class ChooserDriver {
public:
    explicit ChooserDriver(std::function<bool(GtkWidget*, int)> act) : act_(std::move(act))
    {
        source_ = g_timeout_add(50, &ChooserDriver::Tick, this);
    }
    ~ChooserDriver()
    {
        if (source_ != 0)
            g_source_remove(source_);
    }
    bool acted() const { return acted_; }

private:
    static gboolean Tick(gpointer data)
    {
        auto* self = static_cast<ChooserDriver*>(data);
        GtkWidget* chooser = FindChooser();
        if (chooser == nullptr || ++self->seen_ < 6)
            return G_SOURCE_CONTINUE;
        if (!self->done_) {
            self->acted_ = true;
            self->done_ = self->act_(chooser, self->step_++);
            return G_SOURCE_CONTINUE;
        }
        // A chooser that does not go away is closed, so the test fails
        // rather than waits for ever.
        if (++self->afterDone_ > 200) {
            ADD_FAILURE() << "the chooser did not close";
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            self->afterDone_ = 0;
        }
        return G_SOURCE_CONTINUE;
    }

    std::function<bool(GtkWidget*, int)> act_;
    guint source_ = 0;
    int seen_ = 0;
    int step_ = 0;
    int afterDone_ = 0;
    bool done_ = false;
    bool acted_ = false;
};

bool Accepts(GtkWidget* chooser, const char* name)
{
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser));
    if (filter == nullptr)
        return false;
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info) != FALSE;
}

class GtkFileChooserTest : public XvfbTest {
protected:
    void SetUp() override
    {
        // The chooser keeps its state in GSettings: in memory here, not in
        // the machine's dconf (which has no session bus under Xvfb).
        setenv("GSETTINGS_BACKEND", "memory", 1);
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(display::GetNativeDialogs(), nullptr) << "the GTK display installs its choosers";
        app_ = std::make_unique<CWinApp>("GTK File Chooser Test");
        folder_ = fs::path(::testing::TempDir()) / ("gtkchooser_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Sub");
        std::ofstream(folder_ / "A.PDB") << "x";
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    CRect(100, 100, 700, 500), nullptr, 0));
        ASSERT_TRUE(PumpUntil([&] { return IsMapped(owner_.m_hWnd); }));
    }
    void TearDown() override
    {
        XvfbTest::TearDown();
        app_.reset();
        if (!folder_.empty())
            fs::remove_all(folder_);
    }

    std::unique_ptr<CWinApp> app_;
    fs::path folder_;
    CWnd owner_;
};

TEST_F(GtkFileChooserTest, OpenChooserIsShownAndCancelled)
{
    const CString start = folder_.string().c_str();
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Morvex personal files (*.pdb)|*.pdb|All files|*.*||",
                    &owner_);
    dlg.m_ofn.lpstrInitialDir = start;
    dlg.m_ofn.lpstrTitle = "Open personal file";
    bool uppercaseListed = false;
    std::string title;
    bool ownerDisabled = false;
    ChooserDriver driver([&](GtkWidget* chooser, int) {
        title = gtk_window_get_title(GTK_WINDOW(chooser));
        uppercaseListed = Accepts(chooser, "A.PDB") && !Accepts(chooser, "notes.txt");
        ownerDisabled = !owner_.IsWindowEnabled();
        const fs::path png = fs::path(::testing::TempDir()) / "gtk_file_chooser.png";
        EXPECT_TRUE(SaveRoot(png.string()));
        std::printf("screenshot: %s\n", png.string().c_str());
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(title, "Open personal file");
    EXPECT_TRUE(uppercaseListed);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner_.IsWindowEnabled());
    EXPECT_EQ(FindChooser(), nullptr);
}

// The keyboard after the chooser, as after Ctrl+F and Escape: the Ctrl
// that opened it was let go while the chooser had the keyboard, so its
// release went there, and the disabled owner lost the focus. Both come
// back: the next key is a plain one and reaches the box that had the focus.
TEST_F(GtkFileChooserTest, TheKeyboardComesBackToTheFocusWithTheKeysLetGoMeanwhileUp)
{
    const HWND edit = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 200, 24,
                                       owner_.m_hWnd, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ::SetActiveWindow(owner_.m_hWnd);
    ::SetFocus(edit);
    const unsigned long xid = GetGtkDisplay()->NativeWindow(owner_.m_hWnd);
    ASSERT_NE(xid, 0u);
    XSetInputFocus(g_x, xid, RevertToParent, CurrentTime);
    const KeyCode control = XKeysymToKeycode(g_x, XK_Control_L);
    XTestFakeKeyEvent(g_x, control, True, CurrentTime);
    XSync(g_x, False);
    ASSERT_TRUE(PumpUntil([] { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }));

    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "All files|*.*||", &owner_);
    // The dialog keeps the pointer: the text must outlive DoModal.
    const std::string strFolder = folder_.string();
    dlg.m_ofn.lpstrInitialDir = strFolder.c_str();
    ChooserDriver driver([&](GtkWidget* chooser, int step) {
        if (step == 0) {
            XTestFakeKeyEvent(g_x, control, False, CurrentTime);
            XSync(g_x, False);
            return false;
        }
        // A few ticks for GTK to hand the release to the chooser.
        if (step < 5)
            return false;
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(::GetKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_EQ(::GetFocus(), edit);

    XSetInputFocus(g_x, xid, RevertToParent, CurrentTime);
    const KeyCode a = XKeysymToKeycode(g_x, XK_a);
    XTestFakeKeyEvent(g_x, a, True, CurrentTime);
    XTestFakeKeyEvent(g_x, a, False, CurrentTime);
    XSync(g_x, False);
    char text[16] = {};
    PumpUntil([&] { return ::GetWindowText(edit, text, sizeof text) > 0; }, 5);
    EXPECT_STREQ(text, "a");
}

// A rider types a name with its folder and presses Return at once: the
// chooser still checks the folder and holds "Save" back meanwhile, but the
// Return is not lost.
TEST_F(GtkFileChooserTest, ReturnRightAfterATypedPathSavesOnceTheChooserHasCheckedIt)
{
    fs::create_directories(folder_ / "sub");
    const CString start = folder_.string().c_str();
    CFileDialog dlg(FALSE, "pdb", nullptr, OFN_OVERWRITEPROMPT, "Morvex personal files (*.pdb)|*.pdb||", &owner_);
    dlg.m_ofn.lpstrInitialDir = start;
    ChooserDriver driver([&](GtkWidget* chooser, int) {
        XSetInputFocus(g_x, gdk_x11_window_get_xid(gtk_widget_get_window(chooser)), RevertToParent, CurrentTime);
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(chooser));
        if (focus == nullptr || !GTK_IS_ENTRY(focus))
            return false;
        gtk_entry_set_text(GTK_ENTRY(focus), "");
        const auto press = [](KeySym sym) {
            const KeyCode code = XKeysymToKeycode(g_x, sym);
            XTestFakeKeyEvent(g_x, code, True, CurrentTime);
            XTestFakeKeyEvent(g_x, code, False, CurrentTime);
        };
        for (const char c : std::string("sub/typed"))
            press(c == '/' ? XK_slash : static_cast<KeySym>(c));
        press(XK_Return);
        XSync(g_x, False);
        return true;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(dlg.GetPathName(), CString((folder_ / "sub" / "typed.pdb").string().c_str()));
}

TEST_F(GtkFileChooserTest, SaveChooserAnswerTakesTheDefaultExtension)
{
    const CString start = folder_.string().c_str();
    CFileDialog dlg(FALSE, "pdb", nullptr, OFN_OVERWRITEPROMPT, "Morvex personal files (*.pdb)|*.pdb||", &owner_);
    dlg.m_ofn.lpstrInitialDir = start;
    {
        ChooserDriver driver([&](GtkWidget* chooser, int step) {
            if (step == 0)
                gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), "export");
            // "Save" takes no click until the chooser has checked the name
            // in its folder, which takes as long as the machine makes it:
            // wait for the button, not for a number of ticks (but click
            // after 20 s, so a button that never comes fails the test).
            GtkWidget* save = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
            if (step == 0 || (!gtk_widget_is_sensitive(save) && step < 400))
                return false;
            // As a click on "Save" would.
            gtk_button_clicked(GTK_BUTTON(save));
            return true;
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(driver.acted());
    }
    EXPECT_EQ(dlg.GetPathName(), CString((folder_ / "export.pdb").string().c_str()));

    CFolderDialog folder("Export to", start, &owner_);
    ChooserDriver cancel([&](GtkWidget* chooser, int) {
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return true;
    });
    EXPECT_EQ(folder.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancel.acted());
}

}  // namespace
