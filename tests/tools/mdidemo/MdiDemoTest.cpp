// The demonstration program driven headless: two document frames in an MDI
// frame, each a static splitter over a scroll view and a list view. The
// tests check what the framework's frames, documents, views and splitter
// do for a program built on them.
#include "tests/tools/mdidemo/MdiDemoFixture.h"

#include "platform/user/Menus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace mdidemotest;
using Strings = std::vector<std::string>;

TEST_F(MdiDemoTest, OpensTwoDocumentFramesEachWithASplitterAndTwoViews)
{
    ASSERT_EQ(Children().size(), 2u);
    ASSERT_NE(Child("Shapes1"), nullptr);
    ASSERT_NE(Child("Shapes2"), nullptr);
    EXPECT_EQ(frame_->MDIGetActive(), Child("Shapes2")) << "the last document opened is active";
    EXPECT_EQ(frame_->GetActiveFrame(), Child("Shapes2"));

    for (const char* title : {"Shapes1", "Shapes2"}) {
        SCOPED_TRACE(title);
        CDemoChildFrame* child = Child(title);
        CSplitterWnd& splitter = child->Splitter();
        EXPECT_EQ(splitter.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
        EXPECT_EQ(splitter.GetRowCount(), 2);
        EXPECT_EQ(splitter.GetColumnCount(), 1);
        CWnd* top = splitter.GetPane(0, 0);
        CWnd* bottom = splitter.GetPane(1, 0);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
        EXPECT_TRUE(top->IsKindOf(RUNTIME_CLASS(CDemoDrawView)));
        EXPECT_TRUE(bottom->IsKindOf(RUNTIME_CLASS(CDemoListView)));
        EXPECT_EQ(top->GetDlgCtrlID(), splitter.IdFromRowCol(0, 0));
        EXPECT_EQ(bottom->GetDlgCtrlID(), splitter.IdFromRowCol(1, 0));
        // Both views joined the frame's document, and the drawing is active.
        CDemoDoc* doc = Doc(title);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(static_cast<CView*>(top)->GetDocument(), doc);
        EXPECT_EQ(static_cast<CView*>(bottom)->GetDocument(), doc);
        EXPECT_EQ(child->GetActiveView(), top);
        EXPECT_EQ(child->GetActiveDocument(), doc);
        EXPECT_FALSE(doc->IsModified()) << "a new document starts unmodified";
        EXPECT_EQ(doc->Lines().size(), 3u);
        CString caption;
        child->GetWindowText(caption);
        EXPECT_STREQ(caption, title) << "the document title in the child's caption";
    }

    // FWS_ADDTOTITLE: the active document joins the frame's caption while
    // its child is not maximised (a maximised one shows as "[Shapes2]").
    CString frameCaption;
    frame_->GetWindowText(frameCaption);
    EXPECT_STREQ(frameCaption, "MDI Demo - Shapes2");

    // The menu bar is the document kind's, with the children listed in the
    // Window menu and the active one checked.
    HMENU bar = ::GetMenu(frame_->m_hWnd);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 5);
    EXPECT_EQ(MenuText(bar, 1), "&Edit");
    EXPECT_EQ(MenuText(bar, 2), "&View");
    HMENU window = GetSubMenu(bar, 3);
    ASSERT_NE(window, nullptr);
    const int count = GetMenuItemCount(window);
    ASSERT_GE(count, 5) << "Cascade, Tile, Arrange, a separator and the children";
    EXPECT_EQ(MenuText(window, count - 2), "&1 Shapes1");
    EXPECT_EQ(MenuText(window, count - 1), "&2 Shapes2");
    EXPECT_NE(GetMenuState(window, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(window, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_CHECKED, 0u);
}

// A command visits the active view, its document, the child frame, the
// application (the child's route ends there), then the main frame and the
// application again (the main frame's own route), as MFC routes it.
TEST_F(MdiDemoTest, CommandGoesToTheActiveViewFirstThenDocumentFrameAndApplication)
{
    const std::string view = "view draw Shapes2";
    const std::string doc = "document Shapes2";
    const std::string child = "child frame Shapes2";
    struct Case {
        unsigned stopAt;
        Strings route;
    };
    const Case cases[] = {
        {0, {view, doc, child, "app", "main frame", "app"}},
        {DemoLevelView, {view}},
        {DemoLevelDocument, {view, doc}},
        {DemoLevelChildFrame, {view, doc, child}},
        {DemoLevelApp, {view, doc, child, "app"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt);
        DemoTrace().Clear();
        DemoTrace().m_stopAt = c.stopAt;
        frame_->SendMessage(WM_COMMAND, ID_DEMO_TRACE);
        EXPECT_EQ(DemoTrace().Entries(), c.route);
    }

    // The active view changes the route's start.
    DemoTrace().Clear();
    DemoTrace().m_stopAt = DemoLevelView;
    CDemoChildFrame* active = Child("Shapes2");
    active->SetActiveView(static_cast<CView*>(active->Splitter().GetPane(1, 0)));
    DemoTrace().Clear();
    frame_->SendMessage(WM_COMMAND, ID_DEMO_TRACE);
    EXPECT_EQ(DemoTrace().Entries(), Strings{"view list Shapes2"});
}

TEST_F(MdiDemoTest, UpdateHandlersAreFoundAlongTheSameRoute)
{
    // The views handle Add Line; the document greys it once the list is full.
    EXPECT_EQ(UpdateState(ID_EDIT_ADD_LINE).m_bEnabled, TRUE);
    CDemoDoc* doc = Doc("Shapes2");
    while (static_cast<int>(doc->Lines().size()) < CDemoDoc::kMaxLines)
        frame_->SendMessage(WM_COMMAND, ID_EDIT_ADD_LINE);
    EXPECT_EQ(UpdateState(ID_EDIT_ADD_LINE).m_bEnabled, FALSE);
    EXPECT_EQ(Doc("Shapes1")->Lines().size(), 3u) << "only the active document grew";

    // The pop-up is updated through the frame when it opens.
    HMENU edit = GetSubMenu(::GetMenu(frame_->m_hWnd), 1);
    ASSERT_NE(edit, nullptr);
    frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), MAKELPARAM(1, FALSE));
    EXPECT_NE(GetMenuState(edit, ID_EDIT_ADD_LINE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(edit, ID_DEMO_FRAME_ONLY, MF_BYCOMMAND) & MF_GRAYED, 0u)
        << "the child frame has a handler";
    EXPECT_EQ(UpdateState(ID_DEMO_FRAME_ONLY).m_bEnabled, TRUE);
    EXPECT_EQ(UpdateState(32790).m_bEnabled, FALSE) << "nobody handles this one";

    // With the other document active the command is enabled again.
    frame_->MDIActivate(Child("Shapes1"));
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(UpdateState(ID_EDIT_ADD_LINE).m_bEnabled, TRUE);
}

TEST_F(MdiDemoTest, AcceleratorOfTheDocumentKindReachesTheActiveView)
{
    Press({VK_CONTROL}, 'L');
    EXPECT_EQ(Doc("Shapes2")->Lines().size(), 4u);
    EXPECT_TRUE(Doc("Shapes2")->IsModified());
    EXPECT_FALSE(Doc("Shapes1")->IsModified());
}

TEST_F(MdiDemoTest, ActivatingAnotherChildSwitchesTheActiveViewInOrder)
{
    DemoTrace().Clear();
    frame_->MDIActivate(Child("Shapes1"));
    user::PumpMessagesUntilIdle();

    EXPECT_EQ(frame_->MDIGetActive(), Child("Shapes1"));
    CView* view = frame_->GetActiveFrame()->GetActiveView();
    EXPECT_EQ(view, Child("Shapes1")->Splitter().GetPane(0, 0));
    // The old child hears of it first; the client already answers the new
    // child inside both notifications.
    const Strings expected = {
        "mdiactivate Shapes2 off (active Shapes1)",
        "deactivate draw Shapes2 (new draw Shapes2, old draw Shapes2)",
        "mdiactivate Shapes1 on (active Shapes1)",
        "activate draw Shapes1 (new draw Shapes1, old draw Shapes1)",
    };
    Strings seen;
    for (const std::string& entry : DemoTrace().Entries())
        if (entry.starts_with("mdiactivate") || entry.starts_with("activate") || entry.starts_with("deactivate"))
            seen.push_back(entry);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(IsInside(::GetFocus(), view->m_hWnd)) << "the focus goes to the view";

    DemoTrace().Clear();
    DemoTrace().m_stopAt = DemoLevelView;
    frame_->SendMessage(WM_COMMAND, ID_DEMO_TRACE);
    EXPECT_EQ(DemoTrace().Entries(), Strings{"view draw Shapes1"});
}

TEST_F(MdiDemoTest, CtrlF6AndAClickSwitchChildren)
{
    Press({VK_CONTROL}, VK_F6);
    EXPECT_EQ(frame_->MDIGetActive(), Child("Shapes1"));
    Press({VK_CONTROL}, VK_F6);
    EXPECT_EQ(frame_->MDIGetActive(), Child("Shapes2"));

    // Side by side, then a click into the other child's list activates that
    // child with the list as its view.
    frame_->MDITile(MDITILE_VERTICAL);
    user::PumpMessagesUntilIdle();
    CWnd* list = Child("Shapes1")->Splitter().GetPane(1, 0);
    CRect rect;
    list->GetWindowRect(&rect);
    DemoTrace().Clear();
    CHeadlessDisplay::ClickAt(rect.CenterPoint());
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(frame_->MDIGetActive(), Child("Shapes1"));
    EXPECT_EQ(Child("Shapes1")->GetActiveView(), list);
    EXPECT_FALSE(DemoTrace().With("activate list Shapes1").empty());
    EXPECT_FALSE(DemoTrace().With("mdiactivate Shapes1 on").empty());
}

TEST_F(MdiDemoTest, SplitterPlacesItsPanesAndKeepsThemOnResize)
{
    CDemoChildFrame* child = Child("Shapes2");
    for (const SIZE size : {SIZE{600, 420}, SIZE{760, 300}, SIZE{500, 560}}) {
        SCOPED_TRACE(size.cy);
        child->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        user::PumpMessagesUntilIdle();

        CRect client;
        child->GetClientRect(&client);
        CRect splitterRect = ChildRect(&child->Splitter(), child);
        EXPECT_EQ(splitterRect, client) << "the splitter fills the frame";

        const CRect top = ChildRect(child->Splitter().GetPane(0, 0), &child->Splitter());
        const CRect bottom = ChildRect(child->Splitter().GetPane(1, 0), &child->Splitter());
        int cur = 0;
        int minimum = 0;
        child->Splitter().GetRowInfo(0, cur, minimum);
        EXPECT_EQ(cur, client.Height() * CDemoChildFrame::kTopRowPercent / 100) << "the ideal the frame set";
        // The top pane is its row (less the borders the splitter draws), the
        // bottom one takes what is left below the bar.
        EXPECT_NEAR(top.Height(), cur, 4);
        EXPECT_GT(bottom.top, top.bottom) << "a bar between the rows";
        EXPECT_NEAR(bottom.bottom, client.bottom, 2);
        EXPECT_EQ(top.left, bottom.left);
        EXPECT_EQ(top.Width(), bottom.Width());
        EXPECT_NEAR(top.Width(), client.Width(), 4);
    }
}

TEST_F(MdiDemoTest, ScrollViewScrollsInTenthsOfAMillimetre)
{
    CDemoChildFrame* child = Child("Shapes2");
    frame_->MDIMaximize(child);
    user::PumpMessagesUntilIdle();
    auto* view = static_cast<CDemoDrawView*>(child->Splitter().GetPane(0, 0));
    EXPECT_EQ(view->GetTotalSize(), CSize(kDemoPageWidth, kDemoPageHeight));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    EXPECT_NE(view->GetStyle() & WS_VSCROLL, 0u) << "the page is taller than the pane";

    // Default steps: a page is a tenth of the total, a line a tenth of that
    // (device units underneath, so allow the rounding of 96 dpi).
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_NEAR(view->GetScrollPosition().y, -kDemoPageHeight / 10, 3);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_NEAR(view->GetScrollPosition().y, -kDemoPageHeight / 10 - kDemoPageHeight / 100, 4);
    view->SendMessage(WM_VSCROLL, SB_LINEUP);
    view->SendMessage(WM_VSCROLL, SB_PAGEUP);
    EXPECT_EQ(view->GetScrollPosition().y, 0);

    view->ScrollToPosition(CPoint(0, -1000));
    EXPECT_NEAR(view->GetScrollPosition().y, -1000, 2);
    EXPECT_NEAR(view->GetDeviceScrollPosition().y, 1000 * 96 / 254, 1);

    // The bottom stops at the page's end less the pane; never above 0.
    view->SendMessage(WM_VSCROLL, SB_BOTTOM);
    CRect client;
    view->GetClientRect(&client);
    const int paneHeightLog = client.Height() * 254 / 96;
    EXPECT_NEAR(view->GetScrollPosition().y, -(kDemoPageHeight - paneHeightLog), 4);
    view->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
}

TEST_F(MdiDemoTest, ClosingAModifiedDocumentAsksThroughTheServices)
{
    frame_->SendMessage(WM_COMMAND, ID_EDIT_ADD_LINE);
    ASSERT_TRUE(Doc("Shapes2")->IsModified());

    // Cancel keeps the document and its frame.
    ui_.messageBoxAnswers = {IDCANCEL};
    frame_->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    user::PumpMessagesUntilIdle();
    ASSERT_EQ(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
    const CRecordingUiServices::Call ask = ui_.CallsOf(CRecordingUiServices::Kind::MessageBox)[0];
    EXPECT_STREQ(ask.text, "Save changes to Shapes2?");
    EXPECT_EQ(ask.type & 0x0F, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(Children().size(), 2u);
    ASSERT_NE(Doc("Shapes2"), nullptr);

    // No closes it: through the child's own close box this time.
    ui_.Clear();
    ui_.messageBoxAnswers = {IDNO};
    Child("Shapes2")->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(Doc("Shapes2"), nullptr) << "the document went with its frame";
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(frame_->MDIGetActive(), Child("Shapes1"));

    // An unmodified document closes without a question.
    ui_.Clear();
    frame_->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(frame_->MDIGetActive(), nullptr);
    EXPECT_EQ(GetMenuItemCount(::GetMenu(frame_->m_hWnd)), 3) << "back to the frame's own menu";
    EXPECT_EQ(UpdateState(ID_DEMO_FRAME_ONLY).m_bEnabled, FALSE) << "no child frame to handle it";
}

TEST_F(MdiDemoTest, ExitClosesTheMainWindowAfterAskingOnce)
{
    frame_->SendMessage(WM_COMMAND, ID_EDIT_ADD_LINE);
    ui_.messageBoxAnswers = {IDNO};
    frame_->SendMessage(WM_COMMAND, ID_APP_EXIT);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u) << "only Shapes2 was modified";
    EXPECT_EQ(app_->m_pMainWnd, nullptr);
    MSG quit{};
    EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the end of the main window ends the loop";
    frame_ = nullptr;
}

TEST_F(MdiDemoTest, ScreenshotOfTheFrameWithTwoChildren)
{
    Doc("Shapes2")->AddLine("Added line");
    frame_->MDITile(MDITILE_VERTICAL);
    user::PumpMessagesUntilIdle();
    const std::filesystem::path dir(::testing::TempDir());
    const std::string tiled = (dir / "mdidemo_tiled.png").string();
    ASSERT_TRUE(Headless()->ScreenshotScreen(tiled.c_str()));
    std::printf("screenshot: %s\n", tiled.c_str());

    frame_->MDIMaximize(Child("Shapes1"));
    user::PumpMessagesUntilIdle();
    const std::string maximised = (dir / "mdidemo_maximised.png").string();
    ASSERT_TRUE(Headless()->ScreenshotScreen(maximised.c_str()));
    std::printf("screenshot: %s\n", maximised.c_str());

    BOOL isMaximised = FALSE;
    EXPECT_EQ(frame_->MDIGetActive(&isMaximised), Child("Shapes1"));
    EXPECT_TRUE(isMaximised);
    // The maximised child covers the client: the client shows its page, not
    // the workspace colour.
    CRect client;
    ::GetClientRect(frame_->m_hWndMDIClient, &client);
    CRect childClient;
    Child("Shapes1")->GetClientRect(&childClient);
    Child("Shapes1")->ClientToScreen(&childClient);
    ::ClientToScreen(frame_->m_hWndMDIClient, reinterpret_cast<POINT*>(&client));
    EXPECT_EQ(childClient.TopLeft(), client.TopLeft()) << "only the child's client shows";
}

} // namespace
