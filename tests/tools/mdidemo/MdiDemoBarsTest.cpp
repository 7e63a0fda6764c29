// The demonstration program's bars, menus and dialogs driven headless: the
// toolbar, the status bar's progress pane, the docking bars on the four
// sides and their state across a restart, the drawing's context menu, the
// owner-drawn colour swatches and File Open's dialog.
#include "tests/support/PngPixels.h"
#include "tests/tools/mdidemo/MdiDemoFixture.h"

#include "platform/afx/CFileDialog.h"
#include "platform/afx/CStatusProgressBar.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace mdidemotest;
using Strings = std::vector<std::string>;

// Each test gets a freshly started demo from the fixture, drives it with sent commands, injected
// input or a CScriptWnd's steps, and pumps the queue before it checks windows, documents or the
// trace. Button and control states are read after Idle(), and menu states after OpenedBarPopup(),
// because the update handlers run there and not at the moment a command changes something. The
// helpers for the drawing look up "Shapes2" by its title, so that document has to be open when
// they are called.
class MdiDemoBarsTest : public MdiDemoTest {
protected:
    // The bars' update handlers run as at idle.
    void Idle()
    {
        app_->OnIdle(0);
        user::PumpMessagesUntilIdle();
    }

    // nID must be a command on the toolbar: the index found for it is used unchecked. The result
    // is the button's TBBS_ bits, to be tested with a mask.
    UINT ButtonState(UINT nID)
    {
        CToolBar& bar = frame_->ToolBar();
        return bar.GetButtonStyle(bar.CommandToIndex(nID));
    }

    // The menu-bar pop-up at pos, updated as when it opens.
    HMENU OpenedBarPopup(int pos)
    {
        HMENU popup = GetSubMenu(::GetMenu(frame_->m_hWnd), pos);
        // The low word carries the position, and FALSE in the high word says this is not the
        // window menu. No menu is shown, so no modal loop starts and the caller can read the item
        // states at once.
        frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(pos, FALSE));
        return popup;
    }

    CDemoDrawView* ActiveDrawing() const
    {
        // The cast is unchecked: pane (0, 0) of the splitter has to hold the drawing view.
        return static_cast<CDemoDrawView*>(Child("Shapes2")->Splitter().GetPane(0, 0));
    }

    // A point inside the active drawing (screen).
    CPoint InsideDrawing() const
    {
        CRect rect;
        ActiveDrawing()->GetWindowRect(&rect);
        return rect.TopLeft() + CSize(60, 60);
    }

    // A failed capture is a non-fatal failure, so the path comes back either way; a test that
    // reads the pixels must check that the file loaded.
    static std::string Shot(const char* name)
    {
        const std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
        EXPECT_TRUE(Headless()->ScreenshotScreen(path.c_str()));
        std::printf("screenshot: %s\n", path.c_str());
        return path;
    }

    std::vector<CString> DocLines(const char* title) const { return Doc(title)->Lines(); }
};

// All rectangles are brought into the frame's client coordinates first, since positions relative
// to different parents could not be compared.
TEST_F(MdiDemoBarsTest, BarsStandOnEverySideOfTheDocuments)
{
    CRect frameClient;
    frame_->GetClientRect(&frameClient);
    const CRect client = ChildRect(CWnd::FromHandle(frame_->m_hWndMDIClient), frame_);
    const CRect tool = ChildRect(&frame_->ToolBar(), frame_);
    const CRect shapes = ChildRect(&frame_->ShapesBar(), frame_);
    const CRect log = ChildRect(&frame_->LogBar(), frame_);
    const CRect input = ChildRect(&frame_->InputBar(), frame_);
    const CRect status = ChildRect(&frame_->StatusBar(), frame_);

    // Each bar in its side's dock bar, the status bar outermost at the bottom.
    struct Docked {
        CControlBar* bar;
        UINT dockBar;
    };
    for (const Docked& d : {Docked{&frame_->ToolBar(), AFX_IDW_DOCKBAR_TOP},
                            Docked{&frame_->InputBar(), AFX_IDW_DOCKBAR_BOTTOM},
                            Docked{&frame_->ShapesBar(), AFX_IDW_DOCKBAR_LEFT},
                            Docked{&frame_->LogBar(), AFX_IDW_DOCKBAR_RIGHT}}) {
        SCOPED_TRACE(d.dockBar);
        // Fatal, because the next line goes through the parent.
        ASSERT_NE(d.bar->GetParent(), nullptr);
        EXPECT_EQ(static_cast<UINT>(d.bar->GetParent()->GetDlgCtrlID()), d.dockBar);
        EXPECT_TRUE(d.bar->IsWindowVisible());
    }
    // A rectangle's right and bottom lie one past its last pixel, so equal edges mean that the
    // windows touch without overlapping.
    EXPECT_LE(tool.bottom, client.top);
    EXPECT_LE(shapes.right, client.left);
    EXPECT_GE(log.left, client.right);
    EXPECT_GE(input.top, client.bottom);
    EXPECT_GE(status.top, input.bottom);
    EXPECT_EQ(status.bottom, frameClient.bottom);
    EXPECT_EQ(status.Width(), frameClient.Width());
    EXPECT_EQ(shapes.Width(), CDemoMainFrame::kSideBarWidth);
    EXPECT_EQ(log.Width(), CDemoMainFrame::kSideBarWidth);
    EXPECT_GT(client.Width(), 400) << "the documents keep the middle";

    EXPECT_EQ(frame_->ToolBar().GetCount(), static_cast<int>(std::size(kDemoToolbarIds)));
    // Separators take an index of their own, so they count in GetCount() and shift the buttons
    // after them.
    EXPECT_EQ(frame_->ToolBar().GetItemID(2), ID_SEPARATOR);
    EXPECT_EQ(frame_->StatusBar().GetCount(), 4);
    EXPECT_EQ(frame_->StatusBar().GetItemID(1), ID_INDICATOR_CAPS);

    // The sizing bar's list fills it and follows the active document.
    EXPECT_EQ(frame_->ShapesBar().GetHostedWnd(), &frame_->ShapesBar().List());
    CRect barClient;
    frame_->ShapesBar().GetClientRect(&barClient);
    EXPECT_EQ(ChildRect(&frame_->ShapesBar().List(), &frame_->ShapesBar()), barClient);
    Idle();
    EXPECT_EQ(frame_->ShapesBar().Lines(), DocLines("Shapes2"));
    frame_->SendMessage(WM_COMMAND, ID_EDIT_ADD_LINE);
    Idle();
    // Three lines at the start and the one just added.
    EXPECT_EQ(frame_->ShapesBar().Lines().size(), 4u);
    Shot("mdidemo_bars.png");
}

// Follows the same state on the toolbar and in the menus, which are refreshed by different calls:
// Idle() for the buttons, the pop-up's opening message for the items.
TEST_F(MdiDemoBarsTest, UpdateHandlersGreySendAndCheckTheRulerOnButtonsAndItems)
{
    Idle();
    EXPECT_NE(ButtonState(ID_DEMO_SEND) & TBBS_DISABLED, 0u) << "the application greys Send";
    EXPECT_NE(ButtonState(ID_DEMO_RULER) & TBBS_CHECKED, 0u) << "the ruler shows";
    EXPECT_EQ(ButtonState(ID_EDIT_ADD_LINE) & TBBS_DISABLED, 0u);
    EXPECT_NE(GetMenuState(OpenedBarPopup(0), ID_DEMO_SEND, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(OpenedBarPopup(2), ID_DEMO_RULER, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // A click on the ruler's button turns it off: the button and the item follow.
    CToolBar& bar = frame_->ToolBar();
    CRect button;
    bar.GetItemRect(bar.CommandToIndex(ID_DEMO_RULER), &button);
    // GetItemRect answers in the bar's client coordinates, while the injected click takes a screen
    // position.
    bar.ClientToScreen(&button);
    CHeadlessDisplay::ClickAt(button.CenterPoint());
    user::PumpMessagesUntilIdle();
    // The click's command changes the application's flag directly; the button's check mark is read
    // only after the next Idle().
    EXPECT_FALSE(app_->RulerShown());
    Idle();
    EXPECT_EQ(ButtonState(ID_DEMO_RULER) & TBBS_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(OpenedBarPopup(2), ID_DEMO_RULER, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // A full document greys Add Line on the toolbar too.
    while (static_cast<int>(Doc("Shapes2")->Lines().size()) < CDemoDoc::kMaxLines)
        frame_->SendMessage(WM_COMMAND, ID_EDIT_ADD_LINE);
    Idle();
    EXPECT_NE(ButtonState(ID_EDIT_ADD_LINE) & TBBS_DISABLED, 0u);

    // The input bar's Add is live only with a name typed and room left.
    frame_->MDIActivate(Child("Shapes1"));
    // Shapes2 is full by now. Add needs a document with room, or it would stay disabled whatever
    // name is typed.
    user::PumpMessagesUntilIdle();
    CWnd* add = frame_->InputBar().GetDlgItem(ID_DEMO_ADD_NAMED);
    CWnd* name = frame_->InputBar().GetDlgItem(IDC_SHAPE_NAME);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(name, nullptr);
    Idle();
    EXPECT_FALSE(add->IsWindowEnabled());
    name->SetWindowText("Kite");
    // Setting the text does not enable the button by itself; the update handler has to see the
    // name first.
    Idle();
    EXPECT_TRUE(add->IsWindowEnabled());
    CRect addRect;
    add->GetWindowRect(&addRect);
    CHeadlessDisplay::ClickAt(addRect.CenterPoint());
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(DocLines("Shapes1").back(), CString("Kite"));
    EXPECT_EQ(frame_->LogBar().Lines().back(), CString("Added Kite"));
}

// Runs the count twice: once with the recording services, to check the calls, and once with the
// application's services, to check the window those calls produce.
TEST_F(MdiDemoBarsTest, CountStepsTheServicesProgressAndTheStatusBarPane)
{
    // The count moves on by timer. With a manual clock each advance of one period makes one step
    // due, so the test neither waits nor depends on the machine's speed.
    user::SetManualMessageClock(true);
    // Through the recording services: the calls as the command makes them.
    frame_->SendMessage(WM_COMMAND, ID_DEMO_COUNT);
    for (int i = 0; i < CDemoMainFrame::kCountSteps; ++i) {
        user::AdvanceMessageClock(CDemoMainFrame::kCountPeriod);
        user::PumpMessagesUntilIdle();
    }
    const auto begins = ui_.CallsOf(CRecordingUiServices::Kind::ProgressBegin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_STREQ(begins[0].text, "Counting");
    // The recorded call keeps the number of steps in its type field.
    EXPECT_EQ(begins[0].type, static_cast<UINT>(CDemoMainFrame::kCountSteps));
    EXPECT_EQ(ui_.CallsOf(CRecordingUiServices::Kind::ProgressStep).size(), 10u);
    EXPECT_EQ(ui_.CallsOf(CRecordingUiServices::Kind::ProgressEnd).size(), 1u);
    // -1 means that no count is running.
    EXPECT_EQ(frame_->CountStep(), -1);
    EXPECT_EQ(frame_->LogBar().Lines().back(), CString("Counted to ten"));

    // Through the application's services the bar shows in the status bar.
    UseApplicationServices();
    frame_->SendMessage(WM_COMMAND, ID_DEMO_COUNT);
    // Idle() refreshes the button but leaves the clock alone, so the count has not stepped yet
    // when the loop below starts.
    Idle();
    EXPECT_NE(ButtonState(ID_DEMO_COUNT) & TBBS_DISABLED, 0u) << "one count at a time";
    for (int i = 0; i < 5; ++i) {
        user::AdvanceMessageClock(CDemoMainFrame::kCountPeriod);
        user::PumpMessagesUntilIdle();
    }
    // The bar exists only while a count runs. The pointer is used before the remaining steps and
    // not after them.
    CStatusProgressBar* progress = AfxGetStatusBarProgressSink().GetBar();
    ASSERT_NE(progress, nullptr) << "the progress pane is up";
    EXPECT_EQ(progress->GetPos(), 5);
    EXPECT_EQ(progress->GetStatusBar(), &frame_->StatusBar());
    EXPECT_TRUE(progress->IsWindowVisible());
    EXPECT_STREQ(progress->GetText(), "Counting: 5 of 10");
    CRect pane;
    frame_->StatusBar().GetItemRect(0, &pane);
    const CRect bar = ChildRect(progress, &frame_->StatusBar());
    EXPECT_TRUE(CRect().IntersectRect(&bar, &pane)) << "inside the message pane";
    Shot("mdidemo_progress.png");
    // Starts at 5 because five periods have passed; the remaining five end the count and take the
    // bar away.
    for (int i = 5; i < CDemoMainFrame::kCountSteps; ++i) {
        user::AdvanceMessageClock(CDemoMainFrame::kCountPeriod);
        user::PumpMessagesUntilIdle();
    }
    EXPECT_EQ(AfxGetStatusBarProgressSink().GetBar(), nullptr) << "gone at the end";
    // Puts back what the test changed: the recording services first, then the running clock.
    UseRecordingServices();
    user::SetManualMessageClock(false);
}

TEST_F(MdiDemoBarsTest, DockingBarKeepsItsSizeAndVisibilityAcrossARestart)
{
    // Drag the shapes bar's inner (right) edge 60 pixels to the right.
    CRect rect;
    frame_->ShapesBar().GetWindowRect(&rect);
    // Two pixels inside the right edge, since rect.right itself is already outside the window.
    const CPoint edge(rect.right - 2, rect.CenterPoint().y);
    user::InjectMouseMove(edge);
    user::InjectMouseButton(VK_LBUTTON, true);
    // The press has to be handled before the mouse moves on, so that the bar is already tracking
    // when the 60 pixels arrive.
    user::PumpMessagesUntilIdle();
    user::InjectMouseMove(edge + CSize(60, 0));
    user::PumpMessagesUntilIdle();
    user::InjectMouseButton(VK_LBUTTON, false);
    user::PumpMessagesUntilIdle();
    frame_->ShapesBar().GetWindowRect(&rect);
    // Kept apart from rect, which is read again after the restart.
    const int width = rect.Width();
    EXPECT_EQ(width, CDemoMainFrame::kSideBarWidth + 60);

    // The log bar hidden through the View menu's command.
    frame_->SendMessage(WM_COMMAND, IDW_LOG_BAR);
    user::PumpMessagesUntilIdle();
    EXPECT_FALSE(frame_->LogBar().IsWindowVisible());

    // A restart: the frame goes (saving on close) and a new one reads the file.
    Stop();
    // Has to stand between Stop(), which saves, and Start(), which loads, so that the new frame
    // gets its state from the file.
    AfxRegistryReload();
    // Start() creates a new application and frame. Pointers to the old bars are dead from here on,
    // so everything is fetched again through frame_.
    ASSERT_TRUE(Start());
    frame_->ShapesBar().GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), width);
    EXPECT_FALSE(frame_->LogBar().IsWindowVisible());
    // The toolbar was never hidden, so it shows that visibility is kept for each bar separately.
    EXPECT_TRUE(frame_->ToolBar().IsWindowVisible());
    EXPECT_EQ(static_cast<UINT>(frame_->ShapesBar().GetParent()->GetDlgCtrlID()), AFX_IDW_DOCKBAR_LEFT);
}

// The pop-up runs a modal loop inside the SendMessage below, so the test can act on the open menu
// only from a script. The script must exist before the message is sent: its first step waits in
// the queue until that loop takes it.
TEST_F(MdiDemoBarsTest, ContextMenuReturnsTheChosenCommandWhichIsThenSent)
{
    HMENU shown = nullptr;
    UINT sendState = 0;
    std::string shot;
    CScriptWnd script({
        [&] {
            const std::vector<HWND> menus = OpenMenuWindows();
            // A fatal check in a step leaves only that step, not the test. That is why shown is
            // checked again after the menu has closed.
            ASSERT_EQ(menus.size(), 1u);
            shown = reinterpret_cast<HMENU>(::SendMessage(menus[0], MN_GETHMENU, 0, 0));
            // Read while the pop-up is open; the handle need not outlive the menu.
            sendState = GetMenuState(shown, ID_DEMO_SEND, MF_BYCOMMAND);
            shot = Shot("mdidemo_context_menu.png");
            QueueKey(VK_DOWN);     // Add Line
            QueueKey(VK_RETURN);
        },
    });
    // The position is in screen coordinates, packed into lParam.
    ActiveDrawing()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ActiveDrawing()->m_hWnd),
                                 MAKELPARAM(InsideDrawing().x, InsideDrawing().y));
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(script.Done());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(sendState & MF_GRAYED, 0u) << "the frame's update handlers ran on the pop-up";
    EXPECT_EQ(DemoTrace().With("context menu"), Strings{"context menu " + std::to_string(ID_EDIT_ADD_LINE)});
    EXPECT_EQ(Doc("Shapes2")->Lines().size(), 4u) << "the command reached the view";

    // A click outside chooses nothing and sends nothing.
    DemoTrace().Clear();
    CRect client;
    ::GetWindowRect(frame_->m_hWndMDIClient, &client);
    // Five pixels inside the far corner of the MDI client, well away from the pop-up, which opens
    // near the drawing's top left corner.
    CScriptWnd outside({[&] { CHeadlessDisplay::ClickAt(client.BottomRight() - CSize(5, 5)); }});
    ActiveDrawing()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ActiveDrawing()->m_hWnd),
                                 MAKELPARAM(InsideDrawing().x, InsideDrawing().y));
    user::PumpMessagesUntilIdle();
    // A dismissed menu is traced too, with command 0, and the line count stays at 4.
    EXPECT_EQ(DemoTrace().With("context menu"), Strings{"context menu 0"});
    EXPECT_EQ(Doc("Shapes2")->Lines().size(), 4u);
}

// The first menu run picks Red with two keys and the second only looks at the result. Each key has
// its own step, because the Colour pop-up must be open before the next key is meant for it.
TEST_F(MdiDemoBarsTest, OwnerDrawnSwatchesAreMeasuredOnceDrawnAndChosenByMnemonic)
{
    std::string shot;
    CRect submenu;
    CScriptWnd script({
        [&] { QueueKey('C'); },   // &Colour opens the swatches
        [&] {
            const std::vector<HWND> menus = OpenMenuWindows();
            // The windows come in the order they were opened: menus[0] is the context menu,
            // menus[1] the Colour pop-up.
            ASSERT_EQ(menus.size(), 2u) << "the Colour pop-up opened";
            ::GetWindowRect(menus[1], &submenu);
            shot = Shot("mdidemo_swatches.png");
            QueueKey('R');   // Red: matched by the frame's WM_MENUCHAR
        },
    });
    ActiveDrawing()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ActiveDrawing()->m_hWnd),
                                 MAKELPARAM(InsideDrawing().x, InsideDrawing().y));
    user::PumpMessagesUntilIdle();
    ASSERT_TRUE(script.Done());

    Strings measured = DemoTrace().With("measure swatch");
    EXPECT_EQ(measured, (Strings{"measure swatch 0", "measure swatch 1", "measure swatch 2", "measure swatch 3",
                                 "measure swatch 4", "measure swatch 5"}))
        << "once per item before the first layout";
    // Drawing may happen more than once for an item, so at least one entry is enough here, while
    // measuring must match the exact list above.
    for (int i = 0; i < static_cast<int>(kDemoColourCount); ++i)
        EXPECT_FALSE(DemoTrace().With("draw swatch " + std::to_string(i)).empty()) << i;
    EXPECT_EQ(submenu.Height() >= static_cast<int>(kDemoColourCount) * kDemoSwatchItemHeight, true);

    // Every swatch's colour shows in the open pop-up.
    testsupport::PngPixels png(shot);
    // Fatal, since counting colours in a picture that did not load would say nothing.
    ASSERT_TRUE(png.Ok());
    // Takes one pixel of border off each side: a swatch of 20 x 12 would leave 18 x 10, or 180
    // pixels.
    const int inner = (kDemoSwatchRect.right - kDemoSwatchRect.left - 2) * (kDemoSwatchRect.bottom - kDemoSwatchRect.top - 2);
    // Only pixels within the pop-up's rectangle count. More than the inner area is fine, as a
    // swatch's colour can also occur elsewhere in the menu.
    for (std::size_t i = 0; i < kDemoColourCount; ++i)
        EXPECT_GE(png.Count(submenu, [&](COLORREF c) { return c == kDemoColours[i]; }), inner) << i;

    // Red is the swatch with index 1, so its command is the first colour's id plus 1.
    EXPECT_EQ(DemoTrace().With("context menu"),
              Strings{"context menu " + std::to_string(ID_DEMO_COLOUR_FIRST + 1)});
    EXPECT_EQ(Doc("Shapes2")->Colour(), 1) << "the document took red";

    // Opened again, the chosen swatch is drawn checked (the document's SetRadio).
    DemoTrace().Clear();
    CScriptWnd again({[&] { QueueKey('C'); }, [&] {
                          // The first Escape closes the Colour pop-up, the second the context
                          // menu. Nothing is chosen, so the document stays red.
                          QueueKey(VK_ESCAPE);
                          QueueKey(VK_ESCAPE);
                      }});
    ActiveDrawing()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ActiveDrawing()->m_hWnd),
                                 MAKELPARAM(InsideDrawing().x, InsideDrawing().y));
    user::PumpMessagesUntilIdle();
    bool checked = false;
    for (const std::string& entry : DemoTrace().With("draw swatch 1"))
        checked = checked || entry.ends_with("checked");
    EXPECT_TRUE(checked) << ::testing::PrintToString(DemoTrace().With("draw swatch"));
}

// No message is sent to open the menu: the script's own first step presses the keys, and the pump
// below runs it and the menu's loop.
TEST_F(MdiDemoBarsTest, BarPopupWithTheSwatchesOpensFromTheKeyboard)
{
    std::string shot;
    CScriptWnd script({
        [&] {
            // Alt is down around the E, which makes it a system key and so a menu-bar mnemonic. It
            // is let go at once, so that C in the next step arrives as a plain key.
            user::InjectKey(VK_MENU, true);
            QueueKey('E');
            user::InjectKey(VK_MENU, false);
        },
        [&] { QueueKey('C'); },
        [&] {
            EXPECT_EQ(OpenMenuWindows().size(), 2u) << "Edit and its Colour pop-up";
            shot = Shot("mdidemo_bar_menu.png");
            // One Escape for the Colour pop-up, one for Edit and one to leave the menu bar.
            QueueKey(VK_ESCAPE);
            QueueKey(VK_ESCAPE);
            QueueKey(VK_ESCAPE);
        },
    });
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(DemoTrace().With("draw swatch").empty());
    EXPECT_TRUE(OpenMenuWindows().empty());
}

// Only A.PDB holds a real document. The other two files are there for their names, to see which
// ones the filter lets through.
TEST_F(MdiDemoBarsTest, FileOpenListsShapeFilesInAnyCaseAndOpensTheChosenOne)
{
    const std::filesystem::path dir = std::filesystem::path(home_.Dir()) / "shapes";
    std::filesystem::create_directories(dir / "Sub");
    {
        // The block closes the archive and then the file, in reverse order of declaration, so the
        // data is on disk before the dialog opens it.
        CFile file((dir / "A.PDB").string().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // The number of lines comes first and has to match the strings that follow.
        ar << 2 << CString("Kite") << CString("Moon");
    }
    std::ofstream(dir / "b.pdb") << "x";
    std::ofstream(dir / "c.txt") << "x";
    app_->m_strOpenFolder = dir.string().c_str();

    Strings listed;
    CString filter;
    CScriptWnd script({[&] {
        // The step runs inside the dialog's modal loop, where the dialog is the active window.
        HWND dialog = ::GetActiveWindow();
        HWND list = ::GetDlgItem(dialog, AFX_IDC_FILE_LIST);
        ASSERT_NE(list, nullptr) << "our own dialog is up";
        const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[MAX_PATH] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            // Copied into the test's own strings, because the list box is gone once the dialog
            // closes.
            listed.push_back(text);
        }
        char types[128] = {};
        ::GetDlgItemText(dialog, AFX_IDC_FILE_TYPES, types, sizeof types);
        filter = types;
        Shot("mdidemo_file_open.png");
        ::SetDlgItemText(dialog, AFX_IDC_FILE_NAME, "A.PDB");
        ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
    }});
    // Returns only after the script has closed the dialog, so listed and filter are filled by
    // then.
    frame_->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    user::PumpMessagesUntilIdle();
    ASSERT_TRUE(script.Done());

    EXPECT_STREQ(filter, "Shape files (*.pdb)");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "A.PDB"), listed.end()) << "*.pdb matches A.PDB";
    EXPECT_NE(std::find(listed.begin(), listed.end(), "b.pdb"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "c.txt"), listed.end());
    EXPECT_EQ(DemoTrace().With("open"), Strings{"open A.PDB"});
    ASSERT_NE(Doc("A.PDB"), nullptr) << "the chosen file opened";
    // The lines come back in the order they were stored, which shows that the file was read and
    // not just its name taken.
    EXPECT_EQ(DocLines("A.PDB"), (std::vector<CString>{"Kite", "Moon"}));
}

} // namespace
