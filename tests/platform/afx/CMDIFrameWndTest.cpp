/*
 * Runs a whole MDI application on a headless display: a main frame, child frames, and a view and
 * document in each child. The fixture builds the menu and strings in memory, loads the main frame
 * from them and opens children on request. Overridden handlers append to one shared log, so a test
 * can check the order of activation and command routing as well as the end state. Other tests
 * check captions, the menu bar, closing, object lifetimes and painted pixels. Windows are
 * destroyed before the menus and resource module they use.
 */
#include "platform/afx/CMDIFrameWnd.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT IDR_MAIN = 820;
constexpr UINT IDR_CHILD = 821;
constexpr UINT ID_CMD_ROUTE = 34101;

// Shared by the handlers of all the classes below. Tests clear it after opening their children, as
// opening them logs activations too.
std::vector<std::string> g_log;

// Returning FALSE from an ON_COMMAND_EX handler tells the framework that the command is not
// finished, so routing goes on to the next target. TRUE would stop it at the first class and the
// log would show one name.
#define ROUTE_HANDLER(who)                \
    afx_msg BOOL OnRoute(UINT)            \
    {                                     \
        g_log.push_back(who);             \
        return FALSE;                     \
    }

class CTestApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CTestApp() : CWinApp("MdiTest") {}
    ROUTE_HANDLER("app")
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND_EX(ID_CMD_ROUTE, &CTestApp::OnRoute)
END_MESSAGE_MAP()

class CNamedDoc : public CDocument {
    DECLARE_DYNCREATE(CNamedDoc)
    DECLARE_MESSAGE_MAP()
public:
    // Counts live objects, so a test can tell that closing a frame deleted its document and not
    // just its window.
    static inline int alive = 0;
    CNamedDoc() { ++alive; }
    ~CNamedDoc() override { --alive; }
    HMENU ownMenu = nullptr;
    // Null leaves the choice to the child frame's shared menu.
    HMENU GetDefaultMenu() override { return ownMenu; }
    ROUTE_HANDLER("doc")
};
IMPLEMENT_DYNCREATE(CNamedDoc, CDocument)
BEGIN_MESSAGE_MAP(CNamedDoc, CDocument)
    ON_COMMAND_EX(ID_CMD_ROUTE, &CNamedDoc::OnRoute)
END_MESSAGE_MAP()

class CNamedView : public CView {
    DECLARE_DYNCREATE(CNamedView)
    DECLARE_MESSAGE_MAP()
public:
    // CView declares OnDraw pure virtual, so the class needs a body to be created.
    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        // Logged before the base call, so this line precedes whatever the base class sets off. The
        // title is read through the document, which must already be attached.
        g_log.push_back("view " + std::string(GetDocument()->GetTitle()) + (bActivate ? " on" : " off"));
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
    ROUTE_HANDLER("view")
};
IMPLEMENT_DYNCREATE(CNamedView, CView)
BEGIN_MESSAGE_MAP(CNamedView, CView)
    ON_COMMAND_EX(ID_CMD_ROUTE, &CNamedView::OnRoute)
END_MESSAGE_MAP()

class CLogChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CLogChild)
    DECLARE_MESSAGE_MAP()
public:
    static inline int alive = 0;
    CLogChild() { ++alive; }
    ~CLogChild() override { --alive; }
    ROUTE_HANDLER("child")

protected:
    // As the program's handler: the framework's part first. The client
    // already answers the new child here.
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
    {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        CMDIChildWnd* pActive = pFrame->MDIGetActive();
        CDocument* pActiveDoc = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
        // Names this child, then the one the client calls active. When A replaces B, B logs "B
        // deactivate active=A", since the client has switched by then. A dash means that no child
        // is active.
        g_log.push_back(std::string(GetActiveDocument()->GetTitle()) + (bActivate ? " activate" : " deactivate") +
                        " active=" + (pActiveDoc != nullptr ? std::string(pActiveDoc->GetTitle()) : "-"));
        // The base class passes the change on to the view, so calling it after logging puts the
        // child's line ahead of its view's.
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    }
};
IMPLEMENT_DYNCREATE(CLogChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CLogChild, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
    ON_COMMAND_EX(ID_CMD_ROUTE, &CLogChild::OnRoute)
END_MESSAGE_MAP()

class CMainFrame : public CMDIFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    ROUTE_HANDLER("main")
};
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_COMMAND_EX(ID_CMD_ROUTE, &CMainFrame::OnRoute)
END_MESSAGE_MAP()

// A window of one colour, as a bar of the frame's is.
class CBlueChild : public CWnd {
    DECLARE_MESSAGE_MAP()
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // Fills the whole client area, so any pixel inside the window can be sampled.
        dc.FillSolidRect(&rc, RGB(0, 0, 255));
    }
};
BEGIN_MESSAGE_MAP(CBlueChild, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

std::uint32_t SurfacePixel(HWND top, int x, int y)
{
    cairo_surface_t* s = GetHeadlessDisplay()->GetWindowSurface(top);
    // Cairo needs pending drawing flushed before the pixel memory is read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The stride counts bytes, so the row offset is added before the cast to 32-bit words. The
    // mask drops the top byte: 0xFF0000FF compares as 0x0000FF.
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
}

MenuItem Item(UINT id, const char* text)
{
    MenuItem item;
    item.id = id;
    item.text = text;
    return item;
}

// A popup carries children in place of a command id. They are taken by value so they can be moved
// into the item.
MenuItem Popup(const char* text, std::vector<MenuItem> children)
{
    MenuItem item;
    item.flags = MF_POPUP;
    item.text = text;
    item.children = std::move(children);
    return item;
}

class CMDIFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        g_log.clear();
        user::ResetInputState();
        // Message boxes now go to the recorder, which gives prepared answers and keeps the calls
        // for counting.
        AfxSetUiServices(&ui);
        MenuTemplate menu;
        menu.items = {Popup("&File", {Item(ID_FILE_CLOSE, "&Close"), Item(ID_APP_EXIT, "E&xit")}),
                      Popup("&Window", {Item(ID_WINDOW_CASCADE, "&Cascade"), Item(ID_WINDOW_TILE_HORZ, "&Tile")})};
        menuBytes = WriteMenuTemplate(menu);
        // The entry points into menuBytes, so that vector is a member and must stay unchanged
        // while the module is in use.
        entries[0] = {RT_MENU_ID, nullptr, IDR_MAIN, nullptr, 0, menuBytes.data(), menuBytes.size()};
        module = AfxCreateResourceModule(entries, 1, strings, 2);
        AfxSetResourceHandle(module);

        // Allocated with new because an MFC frame window deletes itself once its window is
        // destroyed. TearDown therefore destroys the windows and has no delete.
        pMain = new CMainFrame;
        ASSERT_TRUE(pMain->LoadFrame(IDR_MAIN));
        app.m_pMainWnd = pMain;
        pMain->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER);
        pMain->ShowWindow(SW_SHOW);
        pMain->UpdateWindow();
    }
    void TearDown() override
    {
        // Windows go first, while the menus, resources and UI services they may use still exist.
        user::DestroyAllWindows();
        MSG msg{};
        // Removes any WM_QUIT left by closing the main window, which would otherwise end message
        // pumping in the next test.
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        for (HMENU hMenu : menus)
            ::DestroyMenu(hMenu);
        AfxDeleteTempMaps();
        AfxFreeResourceModule(module);
        AfxSetUiServices(nullptr);
        user::ResetInputState();
    }

    // A child frame with one view on a new document of that title.
    CLogChild* OpenChild(const char* title, CNamedDoc** ppDoc = nullptr, HMENU hShared = nullptr,
                         HMENU hDocMenu = nullptr)
    {
        auto* pDoc = new CNamedDoc;
        pDoc->SetTitle(title);
        pDoc->ownMenu = hDocMenu;
        CCreateContext context;
        // The context tells the frame which view class to create and which document to connect it
        // to.
        context.m_pNewViewClass = RUNTIME_CLASS(CNamedView);
        context.m_pCurrentDoc = pDoc;
        auto* pChild = new CLogChild;
        if (!pChild->LoadFrame(IDR_CHILD, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMain, &context))
            return nullptr;
        // Must be set between these two calls. InitialUpdateFrame activates the child, and
        // activation picks the menu bar, so a later assignment would miss it.
        pChild->m_hMenuShared = hShared;
        pChild->InitialUpdateFrame(pDoc, TRUE);
        if (ppDoc != nullptr)
            *ppDoc = pDoc;
        return pChild;
    }
    HMENU MakeMenu(const char* name)
    {
        HMENU hBar = ::CreateMenu();
        HMENU hWindow = ::CreatePopupMenu();
        ::AppendMenu(hWindow, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
        ::AppendMenu(hBar, MF_STRING, ID_FILE_CLOSE, name);
        ::AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), "&Window");
        // Recording the bar is enough: DestroyMenu also destroys the popup attached to it.
        menus.push_back(hBar);
        return hBar;
    }

    CTestApp app;
    CRecordingUiServices ui;
    CMainFrame* pMain = nullptr;
    std::vector<unsigned char> menuBytes;
    AFX_RESOURCE_ENTRY entries[1]{};
    // Lengths leave out the terminator: the newline and "Sheet" make 6. The child's string has
    // nothing before its newline, and a child's caption is expected to be the document title
    // alone.
    const AFX_STRING_RESOURCE strings[2] = {{IDR_MAIN, "Main", 4}, {IDR_CHILD, "\nSheet", 6}};
    HINSTANCE module = nullptr;
    std::vector<HMENU> menus;
};

TEST_F(CMDIFrameWndTest, TheClientIsTheFirstChildAndFillsTheFrame)
{
    ASSERT_NE(pMain->m_hWndMDIClient, nullptr);
    EXPECT_EQ(::GetWindow(pMain->m_hWnd, GW_CHILD), pMain->m_hWndMDIClient);
    CRect client;
    pMain->GetClientRect(&client);
    CRect mdi;
    ::GetWindowRect(pMain->m_hWndMDIClient, &mdi);
    // GetWindowRect gives screen coordinates, so the rectangle is converted before it is compared
    // with the frame's client area.
    pMain->ScreenToClient(&mdi);
    EXPECT_EQ(mdi.left, 0);
    EXPECT_EQ(mdi.top, 0);
    EXPECT_EQ(mdi.right, client.right);
    EXPECT_EQ(mdi.bottom, client.bottom);
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    // With no child open, the active frame is the main frame itself.
    EXPECT_EQ(pMain->GetActiveFrame(), pMain);
    EXPECT_NE(pMain->GetWindowMenuPopup(pMain->m_hMenuDefault), nullptr);
}

TEST_F(CMDIFrameWndTest, ActivationTellsTheOldChildThenTheNewOneAndTheirViews)
{
    CLogChild* pA = OpenChild("A");
    CLogChild* pB = OpenChild("B");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    // The child opened last is the active one.
    EXPECT_EQ(pMain->MDIGetActive(), pB);
    EXPECT_EQ(pMain->GetActiveFrame(), pB);
    CString caption;
    pB->GetWindowText(caption);
    EXPECT_EQ(caption, "B");

    g_log.clear();
    pMain->MDIActivate(pA);
    // Both child lines say active=A: the client has already switched when B hears that it is
    // losing activation.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B deactivate active=A", "view B off", "A activate active=A",
                                               "view A on"}));
    EXPECT_EQ(pMain->MDIGetActive(), pA);
    EXPECT_EQ(::GetFocus(), pA->GetActiveView()->m_hWnd);
    pMain->GetWindowText(caption);
    EXPECT_EQ(caption, "Main - A");   // an MDI frame names the application first

    // Commands start at the active child's view and end at the main frame.
    g_log.clear();
    pMain->SendMessage(WM_COMMAND, ID_CMD_ROUTE);
    // Every handler declines the command, so routing may go on past the main frame. The first five
    // entries are compared and a longer log is accepted.
    ASSERT_GE(g_log.size(), 5u);
    // The application comes before the main frame because the child frame's own routing ends with
    // it; the main frame is tried afterwards.
    EXPECT_EQ(std::vector<std::string>(g_log.begin(), g_log.begin() + 5),
              (std::vector<std::string>{"view", "doc", "child", "app", "main"}));
}

TEST_F(CMDIFrameWndTest, TheFrameCaptionFollowsTheActiveChildIntoAndOutOfMaximised)
{
    CLogChild* pA = OpenChild("A");
    ASSERT_NE(pA, nullptr);
    // Each step starts from the state the last one left. Maximising a second time shows that
    // restoring left nothing behind that spoils the bracketed caption.
    struct Step {
        int nShow;
        const char* caption;
    };
    // Maximised, the client names the child; restored, the frame names the
    // document again.
    for (const Step& s : {Step{SW_SHOWMAXIMIZED, "Main - [A]"}, Step{SW_RESTORE, "Main - A"},
                          Step{SW_SHOWMAXIMIZED, "Main - [A]"}}) {
        pA->ShowWindow(s.nShow);
        CString caption;
        pMain->GetWindowText(caption);
        EXPECT_EQ(caption, s.caption) << s.nShow;
    }
}

TEST_F(CMDIFrameWndTest, TheMenuBarFollowsTheActiveDocument)
{
    HMENU hShared = MakeMenu("&Shared");
    HMENU hOwn = MakeMenu("&Own");
    CLogChild* pA = OpenChild("A", nullptr, hShared);
    ASSERT_NE(pA, nullptr);
    // A's document has no menu of its own, so the child's shared menu is shown.
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), hShared);
    CLogChild* pB = OpenChild("B", nullptr, hShared, hOwn);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), hOwn) << "the document's menu wins over the template's";
    pMain->MDIActivate(pA);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), hShared);

    // Closing: the next child is activated first; the last one brings the
    // frame's own menu back. Documents go with their frames.
    HWND hA = pA->m_hWnd;
    // Closing deletes the child object, so the window handle was saved beforehand and pA must not
    // be used after this.
    pA->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hA));
    EXPECT_EQ(pMain->MDIGetActive(), pB);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), hOwn);
    // With B gone no child is left to supply a menu, so the frame returns to its default one.
    pB->SendMessage(WM_CLOSE);
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(pMain->m_hWnd), pMain->m_hMenuDefault);
    EXPECT_EQ(CLogChild::alive, 0);
    EXPECT_EQ(CNamedDoc::alive, 0);
    CString caption;
    pMain->GetWindowText(caption);
    EXPECT_EQ(caption, "Main");
}

TEST_F(CMDIFrameWndTest, ClosingAModifiedChildAsksFirst)
{
    CNamedDoc* pDoc = nullptr;
    CLogChild* pChild = OpenChild("Kept", &pDoc);
    ASSERT_NE(pChild, nullptr);
    // The modified flag is what makes closing ask about saving.
    pDoc->SetModifiedFlag(TRUE);
    HWND hChild = pChild->m_hWnd;
    // Cancel stops the close, so the window and its activation must both survive.
    ui.messageBoxAnswers = {IDCANCEL};
    pChild->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(hChild));
    EXPECT_EQ(pMain->MDIGetActive(), pChild);
    // No discards the changes and lets the close go on, which deletes the document and the child
    // frame.
    ui.messageBoxAnswers = {IDNO};
    pChild->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hChild));
    // One question for each WM_CLOSE: the cancelled attempt must not silence the second.
    EXPECT_EQ(ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 2u);
    EXPECT_EQ(CNamedDoc::alive, 0);
    EXPECT_EQ(CLogChild::alive, 0);
}

// A child that paints before the frame does (a page painting as it takes
// the focus, while the frame waits for its paint) keeps its pixels: the
// frame erases nothing under its children.
TEST_F(CMDIFrameWndTest, AChildPaintedBeforeTheFrameKeepsItsPixelsWhenTheFramePaints)
{
    // Above the MDI client, as a bar the layout leaves room for.
    CRect client;
    pMain->GetClientRect(&client);
    ::MoveWindow(pMain->m_hWndMDIClient, 0, 80, client.Width(), client.Height() - 80, TRUE);
    CBlueChild child;
    // A class registered with no background brush erases nothing, so any blue found comes from
    // OnPaint. The child fills the 80-pixel strip that moving the client down has freed.
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), 80),
                             pMain, 1));
    user::PumpMessagesUntilIdle();
    CRect frame;
    pMain->GetWindowRect(&frame);
    CRect rc;
    child.GetWindowRect(&rc);
    // The surface belongs to the whole top-level window, so the point is taken relative to the
    // frame's window rectangle, not its client area.
    const CPoint inside(rc.CenterPoint().x - frame.left, rc.CenterPoint().y - frame.top);
    // Establishes that the child was painted at all; without this the last check could not tell
    // lost pixels from pixels that were never drawn.
    ASSERT_EQ(SurfacePixel(pMain->m_hWnd, inside.x, inside.y), 0x0000FFu);
    // The order makes the case: the frame is marked for erasing and painting, UpdateWindow paints
    // the child at once, and the pump then lets the frame paint after it. A frame that erased
    // under its children would wipe out the blue.
    pMain->Invalidate(TRUE);
    child.UpdateWindow();
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(SurfacePixel(pMain->m_hWnd, inside.x, inside.y), 0x0000FFu);
}

}  // namespace
