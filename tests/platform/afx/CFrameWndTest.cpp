/*
 * Checks a frame window on the headless display: loading from a resource, command routing, view
 * activation, bar layout, full screen and closing. The fixture builds a menu, an accelerator table
 * and a string as a module in memory, and MakeFrame loads a frame with one view from it. Handlers
 * of the application, document, view and frame write to the shared g_log, so a test clears it,
 * sends a message and compares the entries in order. g_passOn decides whether a command stops at
 * its first handler. Frames and documents delete themselves, so their classes count living objects
 * for the tests to check.
 */
#include "platform/afx/CFrameWnd.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Menu, accelerators and title string share this one id, as LoadFrame looks all of them up by it.
// IDR_MISSING is given to no resource.
constexpr UINT IDR_FRAME = 810;
constexpr UINT IDR_MISSING = 811;
// The values must stay consecutive: the message maps use ranges that start at ID_CMD_VIEW, and the
// log shows the distance from it, so ID_CMD_FRAME is logged as 2.
constexpr UINT ID_CMD_VIEW = 34001;      // view, document, frame and application handle it
constexpr UINT ID_CMD_DOC = 34002;       // document, frame and application
constexpr UINT ID_CMD_FRAME = 34003;     // frame and application
constexpr UINT ID_CMD_APP = 34004;       // the application only
constexpr UINT ID_CMD_NONE = 34005;      // nobody
constexpr UINT ID_CMD_ACCEL = 34006;     // Ctrl+T
constexpr UINT ID_CMD_OFF = 34007;       // the frame's, but the document greys it

std::vector<std::string> g_log;
// An ON_COMMAND_EX handler that returns FALSE lets the search go on to the next target; TRUE ends
// it.
bool g_passOn = false;   // the command handlers pass the command on

// Every target logs, then passes the command on while g_passOn is set.
#define LOGGING_HANDLER(name, who)       \
    afx_msg BOOL name(UINT nID)          \
    {                                    \
        g_log.push_back(std::string(who) + " " + std::to_string(nID - ID_CMD_VIEW)); \
        return g_passOn ? FALSE : TRUE;  \
    }

// The last stop of the route. Its range covers all of ID_CMD_VIEW to ID_CMD_APP, so it would log
// each of them that nobody before it took.
class CTestApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CTestApp() : CWinApp("FrameTest") {}
    LOGGING_HANDLER(OnCmd, "app")
    afx_msg void OnUpdateCmd(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND_EX_RANGE(ID_CMD_VIEW, ID_CMD_APP, &CTestApp::OnCmd)
    ON_UPDATE_COMMAND_UI(ID_CMD_APP, &CTestApp::OnUpdateCmd)
END_MESSAGE_MAP()

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
    DECLARE_MESSAGE_MAP()
public:
    // Raised and lowered by constructor and destructor. A test cannot look at a deleted document
    // through its pointer, but it can see this return to 0.
    static inline int alive = 0;
    CTestDoc() { ++alive; }
    ~CTestDoc() override { --alive; }
    LOGGING_HANDLER(OnCmd, "doc")
    afx_msg void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
};
// The document takes the first two commands. For ID_CMD_OFF it has only an update handler, so it
// can grey a command that belongs to the frame.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND_EX_RANGE(ID_CMD_VIEW, ID_CMD_DOC, &CTestDoc::OnCmd)
    ON_UPDATE_COMMAND_UI(ID_CMD_OFF, &CTestDoc::OnUpdateOff)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
    DECLARE_MESSAGE_MAP()
public:
    // Tells two views of the same class apart in the log.
    CString name = "view";
    void OnDraw(CDC*) override {}
    // Writes a line such as "first off new=second old=first", with "-" for a null view. The casts
    // hold because the views made here are all of this class. The base call keeps the default
    // activation, which gives the focus to the activated view.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        g_log.push_back(std::string(name) + (bActivate ? " on" : " off") + " new=" +
                        (pActivateView != nullptr ? std::string(static_cast<CTestView*>(pActivateView)->name) : "-") +
                        " old=" +
                        (pDeactiveView != nullptr ? std::string(static_cast<CTestView*>(pDeactiveView)->name) : "-"));
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
    LOGGING_HANDLER(OnCmd, "view")
    afx_msg void OnUpdateCmd(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND_EX(ID_CMD_VIEW, &CTestView::OnCmd)
    ON_UPDATE_COMMAND_UI(ID_CMD_VIEW, &CTestView::OnUpdateCmd)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
    DECLARE_MESSAGE_MAP()
public:
    // Counts living frames, as the document's counter does for documents.
    static inline int alive = 0;
    CTestFrame() { ++alive; }
    ~CTestFrame() override { --alive; }
    LOGGING_HANDLER(OnCmd, "frame")
    afx_msg void OnAccel() { g_log.push_back("accel"); }
    // Must not run in these tests, since the document greys the command; an "off" in the log would
    // mean the disabled state was ignored.
    afx_msg void OnOff() { g_log.push_back("off"); }
};
// The range covers the first three commands. ID_CMD_ACCEL and ID_CMD_OFF lie outside it and need
// their own entries.
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND_EX_RANGE(ID_CMD_VIEW, ID_CMD_FRAME, &CTestFrame::OnCmd)
    ON_COMMAND(ID_CMD_ACCEL, &CTestFrame::OnAccel)
    ON_COMMAND(ID_CMD_OFF, &CTestFrame::OnOff)
END_MESSAGE_MAP()

// A control bar stand-in: a real window that takes a strip of the given
// height at the top (or bottom) of what is left, as bars answer WM_SIZEPARENT.
class CStripBar : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    int height = 0;
    bool bottom = false;
    // Counts only the layout messages that measure without moving anything.
    int queries = 0;
    // The empty rectangle is enough, because the first layout gives the bar its place.
    BOOL Make(CWnd* pParent, UINT nID, int cy, bool atBottom)
    {
        height = cy;
        bottom = atBottom;
        return Create(nullptr, "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
    }

protected:
    // Cuts this bar's strip off the space still free and passes the rest on to the next bar. With
    // 0,0,300,200 free, a top bar of height 24 takes 0,0,300,24 and leaves 0,24,300,200.
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        // A copy made before the free space shrinks, so that the strip is measured from the old
        // edges.
        CRect rect(layout->rect);
        if (bottom) {
            rect.top = rect.bottom - height;
            layout->rect.bottom -= height;
        } else {
            rect.bottom = rect.top + height;
            layout->rect.top += height;
        }
        layout->sizeTotal.cy += height;
        // A null handle means a query: the space is still reduced, but no window moves. Otherwise
        // the returned handle must be stored, as DeferWindowPos may give back a different one for
        // the next bar to use.
        if (layout->hDWP != nullptr)
            layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                            rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        else
            ++queries;
        return 0;
    }
};
BEGIN_MESSAGE_MAP(CStripBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CStripBar::OnSizeParent)
END_MESSAGE_MAP()

std::string Str(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Gives the child's place in the parent's client coordinates, so a child in the top left corner
// starts at 0,0 wherever the frame stands.
CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    return rect;
}

MenuItem Item(UINT id, const char* text)
{
    MenuItem item;
    item.id = id;
    item.text = text;
    return item;
}

class CFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        // The log and the flag are globals that outlive a test, so each test starts by resetting
        // them.
        g_log.clear();
        g_passOn = false;
        user::ResetInputState();
        AfxSetUiServices(&ui);

        MenuTemplate menu;
        MenuItem file;
        file.flags = MF_POPUP;
        file.text = "&File";
        // ID_CMD_NONE is in the menu to show what happens to an item without a handler.
        // ID_CMD_ACCEL is left out, so only its key reaches it.
        file.children = {Item(ID_CMD_VIEW, "&View"), Item(ID_CMD_DOC, "&Doc"), Item(ID_CMD_FRAME, "&Frame"),
                         Item(ID_CMD_APP, "&App"), Item(ID_CMD_NONE, "&None"), Item(ID_CMD_OFF, "&Off")};
        menu.items.push_back(file);
        menuBytes = WriteMenuTemplate(menu);
        // With FVIRTKEY the 'T' is a key code, not a character, so it matches the T key with
        // Control held and without Shift.
        accelBytes = WriteAcceleratorTable({{FVIRTKEY | FCONTROL, 'T', static_cast<WORD>(ID_CMD_ACCEL)}});
        // The entries point into the two byte vectors, which must not be changed while the entries
        // are in use.
        entries[0] = {RT_MENU_ID, nullptr, IDR_FRAME, nullptr, 0, menuBytes.data(), menuBytes.size()};
        entries[1] = {RT_ACCELERATOR_ID, nullptr, IDR_FRAME, nullptr, 0, accelBytes.data(), accelBytes.size()};
        module = AfxCreateResourceModule(entries, 2, strings, 1);
        AfxSetResourceHandle(module);
    }
    void TearDown() override
    {
        // Destroys the windows while the module and the application still exist.
        user::DestroyAllWindows();
        // A main window's end leaves its WM_QUIT behind.
        MSG msg{};
        // The filter takes out WM_QUIT alone. Left in the thread's queue, it could end a message
        // loop in a later test.
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxDeleteTempMaps();
        AfxFreeResourceModule(module);
        AfxSetUiServices(nullptr);
        user::ResetInputState();
    }

    // A frame from IDR_FRAME with one CTestView on pDoc.
    CTestFrame* MakeFrame(CDocument* pDoc, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)
    {
        // Tells the frame which view class to create and which document to join it to.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        context.m_pCurrentDoc = pDoc;
        auto* pFrame = new CTestFrame;
        if (!pFrame->LoadFrame(IDR_FRAME, style, nullptr, &context))
            return nullptr;
        // One fixed size for all frames made here, whatever the default would be.
        pFrame->SetWindowPos(nullptr, 20, 20, 400, 300, SWP_NOZORDER);
        return pFrame;
    }

    CTestApp app;
    CRecordingUiServices ui;
    std::vector<unsigned char> menuBytes;
    std::vector<unsigned char> accelBytes;
    AFX_RESOURCE_ENTRY entries[2]{};
    // The text before the line break becomes the frame's title, "Frame App".
    const AFX_STRING_RESOURCE strings[1] = {{IDR_FRAME, "Frame App\nFrameDoc", std::strlen("Frame App\nFrameDoc")}};
    HINSTANCE module = nullptr;
};

TEST_F(CFrameWndTest, LoadFrameTakesTitleMenuAndAcceleratorsOfTheResource)
{
    // Not deleted by the test: the document goes when its last view does, which the counter at the
    // end confirms.
    auto* pDoc = new CTestDoc;
    pDoc->SetTitle("Report");
    CTestFrame* pFrame = MakeFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetTitle(), "Frame App");
    ASSERT_NE(::GetMenu(pFrame->m_hWnd), nullptr);
    EXPECT_EQ(pFrame->m_hMenuDefault, ::GetMenu(pFrame->m_hWnd));
    ASSERT_NE(pFrame->m_hAccelTable, nullptr);

    // The view fills the client and took the sunken edge from the frame.
    CWnd* pView = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CTestView)));
    EXPECT_EQ(static_cast<CView*>(pView)->GetDocument(), pDoc);
    CRect client;
    pFrame->GetClientRect(&client);
    EXPECT_EQ(Str(ChildRect(pFrame, pView)), Str(client));
    EXPECT_EQ(pFrame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);

    // FWS_ADDTOTITLE puts the document first.
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    CString caption;
    pFrame->GetWindowText(caption);
    EXPECT_EQ(caption, "Report - Frame App");
    EXPECT_EQ(pFrame->GetActiveView(), pView);

    // Ctrl+T typed into the view runs the frame's command.
    ASSERT_EQ(::GetFocus(), pView->m_hWnd);
    // Drops the entries the view wrote when it was activated.
    g_log.clear();
    user::InjectKey(VK_CONTROL, true);
    user::InjectKey('T', true);
    user::InjectKey('T', false);
    user::InjectKey(VK_CONTROL, false);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(g_log, (std::vector<std::string>{"accel"}));

    // Nothing of the resource is required.
    auto* pBare = new CTestFrame;
    // No menu, table or string has this id, and without a context there is no view either; the
    // frame is made all the same.
    ASSERT_TRUE(pBare->LoadFrame(IDR_MISSING));
    EXPECT_EQ(::GetMenu(pBare->m_hWnd), nullptr);
    EXPECT_EQ(pBare->m_hAccelTable, nullptr);
    pBare->DestroyWindow();
    pFrame->DestroyWindow();
    // Both frames have deleted themselves inside DestroyWindow, so neither pointer may be used
    // from here on.
    EXPECT_EQ(CTestFrame::alive, 0);
    EXPECT_EQ(CTestDoc::alive, 0) << "the last view took its document with it";
}

TEST_F(CFrameWndTest, CreateTakesItsRectangleOrLeavesTheDefaultToTheWindowManager)
{
    // The default rectangle: the window manager's place and three quarters
    // of the screen, as for any top-level made with CW_USEDEFAULT.
    const int cx = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
    const int cy = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    const struct {
        const char* name;
        CRect rect;
        int width;
        int height;
    } cases[] = {
        {"default", CFrameWnd::rectDefault, cx, cy},
        {"given", CRect(30, 40, 330, 240), 300, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pFrame = new CTestFrame;
        ASSERT_TRUE(pFrame->Create(nullptr, c.name, WS_OVERLAPPEDWINDOW, c.rect));
        CRect window;
        pFrame->GetWindowRect(&window);
        EXPECT_EQ(window.Width(), c.width);
        EXPECT_EQ(window.Height(), c.height);
        // For the default only the size is known beforehand, so the position is compared just for
        // the given rectangle.
        if (c.rect.left != CW_USEDEFAULT) {
            EXPECT_EQ(Str(window), Str(c.rect));
        }
        pFrame->DestroyWindow();
    }
    EXPECT_EQ(CTestFrame::alive, 0);
}

TEST_F(CFrameWndTest, CommandsGoViewDocumentFrameApplication)
{
    auto* pDoc = new CTestDoc;
    CTestFrame* pFrame = MakeFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    g_log.clear();

    // Each handler passes on: the whole route in order.
    g_passOn = true;
    // SendMessage returns after the handlers have run, so the log is complete without pumping.
    // ID_CMD_VIEW is the one command that all four targets handle.
    pFrame->SendMessage(WM_COMMAND, ID_CMD_VIEW);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view 0", "doc 0", "frame 0", "app 0"}));
    // The first taker ends it.
    g_passOn = false;
    struct Case {
        UINT id;
        const char* taker;
    };
    // Each id is first handled one stop further along. ID_CMD_FRAME, for example, finds no entry
    // in view or document and ends at the frame as "frame 2".
    for (const Case& c : {Case{ID_CMD_VIEW, "view 0"}, Case{ID_CMD_DOC, "doc 1"}, Case{ID_CMD_FRAME, "frame 2"},
                          Case{ID_CMD_APP, "app 3"}}) {
        g_log.clear();
        pFrame->SendMessage(WM_COMMAND, c.id);
        EXPECT_EQ(g_log, (std::vector<std::string>{c.taker})) << c.id;
    }

    // The menu's update: handlers set the look, commands without any handler
    // go grey, ones with a command handler stay enabled; a disabled command
    // does not run.
    HMENU hPopup = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), 0);
    ASSERT_NE(hPopup, nullptr);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    EXPECT_NE(::GetMenuState(hPopup, ID_CMD_VIEW, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // No update handler exists for this one. The document's command handler alone keeps it
    // enabled, and nothing checks it.
    EXPECT_EQ(::GetMenuState(hPopup, ID_CMD_DOC, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), 0u);
    // The frame could run this command, but the document's update handler disables it, and that
    // decides the item's look.
    EXPECT_NE(::GetMenuState(hPopup, ID_CMD_OFF, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(::GetMenuState(hPopup, ID_CMD_APP, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(::GetMenuState(hPopup, ID_CMD_NONE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    g_log.clear();
    // The update handlers are asked before the command is routed, so a greyed command sent
    // directly is stopped as well.
    pFrame->SendMessage(WM_COMMAND, ID_CMD_OFF);
    EXPECT_TRUE(g_log.empty());
    pFrame->DestroyWindow();
}

TEST_F(CFrameWndTest, SetActiveViewTellsTheOldViewThenTheNewOne)
{
    auto* pDoc = new CTestDoc;
    CTestFrame* pFrame = MakeFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    auto* pFirst = static_cast<CTestView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    pFirst->name = "first";
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    context.m_pCurrentDoc = pDoc;
    // The next id after the pane's, so InitialUpdateFrame still has exactly one view to find under
    // AFX_IDW_PANE_FIRST.
    auto* pSecond = static_cast<CTestView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(pSecond, nullptr);
    pSecond->name = "second";
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    EXPECT_EQ(pFrame->GetActiveView(), pFirst) << "the pane view is made active";
    EXPECT_EQ(::GetFocus(), pFirst->m_hWnd);

    g_log.clear();
    pFrame->SetActiveView(pSecond);
    // Both calls carry the same pair of views; only the on or off differs.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first off new=second old=first", "second on new=second old=first"}));
    EXPECT_EQ(pFrame->GetActiveView(), pSecond);
    EXPECT_EQ(::GetFocus(), pSecond->m_hWnd);
    // The active document is that of the active view.
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);

    // Without notification only the old view hears of it.
    g_log.clear();
    pFrame->SetActiveView(pFirst, FALSE);
    EXPECT_EQ(g_log, (std::vector<std::string>{"second off new=first old=second"}));

    // A view that goes stops being the active one.
    pFirst->DestroyWindow();
    // The second view still exists but does not take over by itself; the frame is left without an
    // active view.
    EXPECT_EQ(pFrame->GetActiveView(), nullptr);
    pFrame->DestroyWindow();
}

TEST_F(CFrameWndTest, RepositionBarsGivesEachBarItsShareAndThePaneTheRest)
{
    auto* pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 240)));
    // The pane and the bars are on the stack. Their windows are destroyed with the frame at the
    // end of the test, before the objects themselves go.
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST));
    CStripBar top;
    CStripBar bottom;
    CStripBar outOfRange;
    ASSERT_TRUE(top.Make(pFrame, AFX_IDW_TOOLBAR, 24, false));
    ASSERT_TRUE(bottom.Make(pFrame, AFX_IDW_STATUS_BAR, 18, true));
    // This id is neither the pane's nor within the control bar range, so the frame's own layout
    // includes the bar and the narrower query further down leaves it out.
    ASSERT_TRUE(outOfRange.Make(pFrame, AFX_IDW_PANE_LAST, 30, false));

    CRect client;
    pFrame->GetClientRect(&client);
    pFrame->RecalcLayout();
    EXPECT_EQ(Str(ChildRect(pFrame, &top)), Str(CRect(0, 0, client.right, 24)));
    EXPECT_EQ(Str(ChildRect(pFrame, &bottom)), Str(CRect(0, client.bottom - 18, client.right, client.bottom)));
    // Any id but the pane's answers in the frame's layout, in z order.
    EXPECT_EQ(Str(ChildRect(pFrame, &outOfRange)), Str(CRect(0, 24, client.right, 54)));
    // The top bar takes 24 and the third bar 30, so the pane starts at 54 and ends 18 above the
    // bottom.
    EXPECT_EQ(Str(ChildRect(pFrame, &pane)), Str(CRect(0, 54, client.right, client.bottom - 18)));

    // Bars only inside the id range take part.
    CRect left;
    pFrame->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, reposQuery, &left);
    // The third bar takes no part, so the free space starts at 24 here and not at 54.
    EXPECT_EQ(Str(left), Str(CRect(0, 24, client.right, client.bottom - 18)));
    // Exactly one, because the earlier layout passed a handle and moved the bar instead of
    // counting a query.
    EXPECT_EQ(top.queries, 1);
    EXPECT_EQ(outOfRange.queries, 0);
    EXPECT_EQ(Str(ChildRect(pFrame, &pane)), Str(CRect(0, 54, client.right, client.bottom - 18))) << "a query moves nothing";

    // The border kept round the pane; a resize lays out again.
    pFrame->m_rectBorder = CRect(3, 4, 5, 6);
    pFrame->SetWindowPos(nullptr, 0, 0, 360, 280, SWP_NOZORDER | SWP_NOMOVE);
    pFrame->GetClientRect(&client);
    // The insets add to what the bars took: the top is 54 + 4 = 58 and the bottom is 18 + 6 = 24
    // above the client's edge.
    EXPECT_EQ(Str(ChildRect(pFrame, &pane)), Str(CRect(3, 58, client.right - 5, client.bottom - 24)));
    // The border narrows the pane only; the bar still touches the bottom of the client area.
    EXPECT_EQ(ChildRect(pFrame, &bottom).top, client.bottom - 18);
    pFrame->DestroyWindow();
}

TEST_F(CFrameWndTest, DroppingCaptionAndBorderForFullScreenLaysOutAgain)
{
    auto* pDoc = new CTestDoc;
    CTestFrame* pFrame = MakeFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    CWnd* pView = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    CRect before;
    pFrame->GetClientRect(&before);

    // A style change alone leaves the client area as it was. SWP_FRAMECHANGED has it worked out
    // again without caption and border.
    pFrame->ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    CRect client;
    pFrame->GetClientRect(&client);
    // Only a greater height is asked for, since the exact one depends on the screen.
    EXPECT_GT(client.Height(), before.Height());
    EXPECT_EQ(Str(ChildRect(pFrame, pView)), Str(client));

    // And back.
    pFrame->ModifyStyle(0, WS_CAPTION | WS_THICKFRAME, SWP_FRAMECHANGED);
    // Returns to the size before maximizing, so the client area must match the first measurement
    // exactly.
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->GetClientRect(&client);
    EXPECT_EQ(Str(client), Str(before));
    EXPECT_EQ(Str(ChildRect(pFrame, pView)), Str(client));
    pFrame->DestroyWindow();
}

TEST_F(CFrameWndTest, ClosingAskWhenModifiedAndTheMainWindowEndsTheLoop)
{
    auto* pDoc = new CTestDoc;
    pDoc->SetTitle("Notes");
    CTestFrame* pFrame = MakeFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    // Kept apart because the frame deletes itself when it closes, after which pFrame->m_hWnd
    // cannot be read.
    HWND hWnd = pFrame->m_hWnd;

    // Unmodified: no question.
    pDoc->SetModifiedFlag(FALSE);
    auto* pPlain = new CTestDoc;
    CTestFrame* pOther = MakeFrame(pPlain);
    ASSERT_NE(pOther, nullptr);
    pOther->SendMessage(WM_CLOSE);
    EXPECT_TRUE(ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    // The second frame has closed and deleted itself; the one left is pFrame.
    EXPECT_EQ(CTestFrame::alive, 1);

    // Modified: Cancel keeps frame and document.
    pDoc->SetModifiedFlag(TRUE);
    // Sets the reply the recording UI gives to the next question, so no real box appears.
    ui.messageBoxAnswers = {IDCANCEL};
    pFrame->SendMessage(WM_CLOSE);
    auto boxes = ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    // The close without a question recorded nothing, so this one entry belongs to the modified
    // document.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Save changes to Notes?");
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_EQ(CTestDoc::alive, 1);

    // As the main window, No closes it all: the pointer is cleared and the
    // message loop gets WM_QUIT.
    app.m_pMainWnd = pFrame;
    ui.messageBoxAnswers = {IDNO};
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CTestFrame::alive, 0);
    EXPECT_EQ(CTestDoc::alive, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg{};
    // Proves the quit message was posted and takes it out of the queue at the same time.
    EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
