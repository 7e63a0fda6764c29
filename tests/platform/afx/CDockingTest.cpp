// Docking in a frame: the four dock bars round the view, rows in the order
// docked and a rectangle that puts a bar beside another, the layout kept
// on resize, dragging a bar to another side or off the sides (it floats),
// a double click on the floating caption docking it again, and the bar
// state through the registry file across a new frame.

#include "platform/afx/CDockBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Registry.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/platform/base/TempConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
protected:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

// A bar of a fixed size: cx along the side it docks on, cy across.
class CBoxBar : public CControlBar {
public:
    BOOL Create(CWnd* pParent, UINT nID, DWORD dwAlign, CSize size)
    {
        m_size = size;
        return CWnd::Create(nullptr, "box", WS_CHILD | WS_VISIBLE | dwAlign, CRect(0, 0, 0, 0), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? m_size : CSize(m_size.cy, m_size.cx); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    CSize m_size;
};

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// The main frame's end posts WM_QUIT, which would stop every later pump.
void DropQuit()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

std::string Str(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// A window's rectangle in the frame's client coordinates.
CRect InFrame(CWnd& frame, HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    frame.ScreenToClient(&rect);
    return rect;
}

class CDockingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Docking Test");
        app_->SetRegistryKey("Docking Test Co");
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        Pump();
        DropQuit();
        AfxDeleteTempMaps();
        app_.reset();
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    // A frame with a view and five bars (ids 601..605), docking on all sides.
    CFrameWnd* MakeFrame(CRect rect = CRect(100, 100, 600, 500))
    {
        auto* frame = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
        if (!frame->Create(nullptr, "Dock", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, nullptr, 0, &context))
            return nullptr;
        bars_.clear();
        for (UINT i = 0; i < 5; ++i) {
            auto bar = std::make_unique<CBoxBar>();
            if (!bar->Create(frame, 601 + i, CBRS_TOP, CSize(100, 20)))
                return nullptr;
            bar->EnableDocking(CBRS_ALIGN_ANY);
            bars_.push_back(std::move(bar));
        }
        frame->EnableDocking(CBRS_ALIGN_ANY);
        app_->m_pMainWnd = frame;
        Pump();
        return frame;
    }
    CBoxBar& Bar(int i) { return *bars_[static_cast<std::size_t>(i)]; }
    CRect ViewRect(CFrameWnd* frame)
    {
        CWnd* view = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
        return view != nullptr ? InFrame(*frame, view->m_hWnd) : CRect();
    }
    CRect Client(CFrameWnd* frame)
    {
        CRect rect;
        frame->GetClientRect(&rect);
        return rect;
    }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    // Members of the test as an application's bars are members of its frame;
    // their windows go with the frame.
    std::vector<std::unique_ptr<CBoxBar>> bars_;
};

TEST_F(CDockingTest, EnableDockingMakesTheFourDockBarsOnce)
{
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        CDockBar* dock = AfxGetDockBar(frame, id);
        ASSERT_NE(dock, nullptr) << id;
        EXPECT_EQ(frame->GetControlBar(id), dock);
    }
    frame->EnableDocking(CBRS_ALIGN_ANY);
    int n = 0;
    for (HWND h = ::GetWindow(frame->m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        n += ::GetDlgCtrlID(h) == static_cast<int>(AFX_IDW_DOCKBAR_TOP) ? 1 : 0;
    EXPECT_EQ(n, 1);
}

// One bar on each side: the top and bottom ones span the frame's width
// (their dock bars are laid out first), the view gets the rest, on every
// size.
TEST_F(CDockingTest, BarsOnEachSideSurroundTheViewAndKeepItOnResize)
{
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(&Bar(1), AFX_IDW_DOCKBAR_BOTTOM);
    frame->DockControlBar(&Bar(2), AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(&Bar(3), AFX_IDW_DOCKBAR_RIGHT);
    frame->RecalcLayout();

    for (int pass = 0; pass < 2; ++pass) {
        const CRect c = Client(frame);
        SCOPED_TRACE("client " + Str(c));
        EXPECT_EQ(Str(InFrame(*frame, Bar(0).m_hWnd)), Str(CRect(0, 0, 100, 20)));
        EXPECT_EQ(Str(InFrame(*frame, Bar(1).m_hWnd)), Str(CRect(0, c.bottom - 20, 100, c.bottom)));
        EXPECT_EQ(Str(InFrame(*frame, Bar(2).m_hWnd)), Str(CRect(0, 20, 20, 120)));
        EXPECT_EQ(Str(InFrame(*frame, Bar(3).m_hWnd)), Str(CRect(c.right - 20, 20, c.right, 120)));
        EXPECT_EQ(Str(InFrame(*frame, AfxGetDockBar(frame, AFX_IDW_DOCKBAR_TOP)->m_hWnd)),
                  Str(CRect(0, 0, c.right, 20)));
        EXPECT_EQ(Str(ViewRect(frame)), Str(CRect(20, 20, c.right - 20, c.bottom - 20)));
        // Docked bars sit in their dock bars and carry its side.
        EXPECT_EQ(Bar(2).m_pDockBar, AfxGetDockBar(frame, AFX_IDW_DOCKBAR_LEFT));
        EXPECT_EQ(Bar(2).GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
        frame->SetWindowPos(nullptr, 0, 0, 700, 520, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
    }

    // Hiding a bar gives its space back; an empty side takes none.
    frame->ShowControlBar(&Bar(2), FALSE, FALSE);
    EXPECT_EQ(ViewRect(frame).left, 0);
}

// Without a rectangle each bar starts a new row; a rectangle just inside
// a docked bar (as a program docks a bar beside another) joins its row
// after it. No side given: the bar's own side.
TEST_F(CDockingTest, RowsInDockingOrderAndARectanglePlacesABarBesideAnother)
{
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->DockControlBar(&Bar(0));   // its own side: the top
    frame->DockControlBar(&Bar(1), AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    CRect beside;
    Bar(0).GetWindowRect(&beside);
    beside.OffsetRect(1, 1);
    frame->DockControlBar(&Bar(2), AFX_IDW_DOCKBAR_TOP, &beside);
    frame->RecalcLayout();

    CDockBar* top = AfxGetDockBar(frame, AFX_IDW_DOCKBAR_TOP);
    const auto rows = top->GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<CControlBar*>{&Bar(0), &Bar(2)}));
    EXPECT_EQ(rows[1], (std::vector<CControlBar*>{&Bar(1)}));
    EXPECT_EQ(Str(InFrame(*frame, Bar(0).m_hWnd)), Str(CRect(0, 0, 100, 20)));
    EXPECT_EQ(Str(InFrame(*frame, Bar(2).m_hWnd)), Str(CRect(100, 0, 200, 20)));
    EXPECT_EQ(Str(InFrame(*frame, Bar(1).m_hWnd)), Str(CRect(0, 20, 100, 40)));
    EXPECT_EQ(ViewRect(frame).top, 40);

    // The same on a vertical side: the bands run down.
    frame->DockControlBar(&Bar(3), AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    CRect below;
    Bar(3).GetWindowRect(&below);
    below.OffsetRect(1, 1);
    frame->DockControlBar(&Bar(4), AFX_IDW_DOCKBAR_LEFT, &below);
    frame->RecalcLayout();
    EXPECT_EQ(Str(InFrame(*frame, Bar(3).m_hWnd)), Str(CRect(0, 40, 20, 140)));
    EXPECT_EQ(Str(InFrame(*frame, Bar(4).m_hWnd)), Str(CRect(0, 140, 20, 240)));
}

// Pressing on a docked bar and releasing near another side docks it there;
// releasing over the middle of the view floats it in a mini frame at the
// drop; a double click on that frame's caption docks it where it was.
TEST_F(CDockingTest, DragDocksOnAnotherSideOrFloatsAndDoubleClickRedocks)
{
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump();

    const CRect c = Client(frame);
    CPoint from(50, 10);
    Bar(0).ClientToScreen(&from);
    CPoint to(c.right - 4, c.Height() / 2);
    frame->ClientToScreen(&to);
    CHeadlessDisplay::DragFromTo(from, to);
    Pump();
    EXPECT_EQ(Bar(0).m_pDockBar, AfxGetDockBar(frame, AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_EQ(Str(InFrame(*frame, Bar(0).m_hWnd)), Str(CRect(c.right - 20, 0, c.right, 100)));
    EXPECT_EQ(ViewRect(frame).right, c.right - 20);

    // Off the sides: floating.
    CPoint from2(10, 50);
    Bar(0).ClientToScreen(&from2);
    CPoint to2(c.Width() / 2, c.Height() / 2);
    frame->ClientToScreen(&to2);
    CRect before;
    Bar(0).GetWindowRect(&before);
    CHeadlessDisplay::DragFromTo(from2, to2);
    Pump();
    ASSERT_TRUE(Bar(0).IsFloating());
    ASSERT_NE(Bar(0).m_pDockBar, nullptr);
    auto* mini = static_cast<CMiniDockFrameWnd*>(Bar(0).m_pDockBar->GetParent());
    ASSERT_TRUE(mini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_EQ(mini->GetOwner(), frame);
    EXPECT_EQ(ViewRect(frame).right, c.right);   // the right side is empty again
    // The floating frame takes the dragged rectangle: its top-left moved
    // with the pointer.
    CRect miniRect;
    mini->GetWindowRect(&miniRect);
    EXPECT_EQ(miniRect.TopLeft(), before.TopLeft() + (to2 - from2));
    // Floating, the bar lies along the top of its frame's client.
    EXPECT_EQ(Bar(0).GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
    CRect miniClient;
    mini->GetClientRect(&miniClient);
    EXPECT_EQ(Str(miniClient), Str(CRect(0, 0, 100, 20)));

    const HWND hMini = mini->m_hWnd;
    CRect caption;
    mini->GetWindowRect(&caption);
    CHeadlessDisplay::DoubleClickAt(CPoint(caption.left + 20, caption.top + 6));
    Pump();
    EXPECT_FALSE(Bar(0).IsFloating());
    EXPECT_EQ(Bar(0).m_pDockBar, AfxGetDockBar(frame, AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_FALSE(::IsWindow(hMini));   // the empty mini frame went
}

TEST_F(CDockingTest, FloatAndDockAgainByCall)
{
    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_LEFT);
    frame->FloatControlBar(&Bar(0), CPoint(700, 150), CBRS_ALIGN_LEFT);
    Pump();
    ASSERT_TRUE(Bar(0).IsFloating());
    CWnd* mini = Bar(0).m_pDockBar->GetParent();
    CRect rect;
    mini->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(700, 150));
    CRect client;
    mini->GetClientRect(&client);
    EXPECT_EQ(Str(client), Str(CRect(0, 0, 20, 100)));   // laid out vertically

    // Floating it again moves the same frame.
    frame->FloatControlBar(&Bar(0), CPoint(720, 170), CBRS_ALIGN_LEFT);
    EXPECT_EQ(Bar(0).m_pDockBar->GetParent(), mini);

    const HWND hMini = mini->m_hWnd;
    frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_BOTTOM);
    frame->RecalcLayout();
    EXPECT_FALSE(::IsWindowVisible(hMini));
    Pump();
    EXPECT_FALSE(::IsWindow(hMini));
    const CRect c = Client(frame);
    EXPECT_EQ(Str(InFrame(*frame, Bar(0).m_hWnd)), Str(CRect(0, c.bottom - 20, 100, c.bottom)));

    // The floating frame's close box hides the bar.
    frame->FloatControlBar(&Bar(1), CPoint(700, 300));
    Pump();
    CWnd* mini2 = Bar(1).m_pDockBar->GetParent();
    mini2->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(Bar(1).IsWindowVisible());
    EXPECT_FALSE(mini2->IsWindowVisible());
}

// Ids, sides, rows, the floating point and the visibility come back in a
// new frame from the registry file (re-read as at a restart).
TEST_F(CDockingTest, BarStateRoundTripsThroughTheRegistryFile)
{
    TempConfigHome config;
    {
        CFrameWnd* frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
        frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        CRect beside;
        Bar(0).GetWindowRect(&beside);
        beside.OffsetRect(1, 1);
        frame->DockControlBar(&Bar(1), AFX_IDW_DOCKBAR_TOP, &beside);
        frame->DockControlBar(&Bar(2), AFX_IDW_DOCKBAR_LEFT);
        frame->FloatControlBar(&Bar(3), CPoint(700, 150));
        frame->DockControlBar(&Bar(4), AFX_IDW_DOCKBAR_BOTTOM);
        frame->ShowControlBar(&Bar(4), FALSE, FALSE);
        frame->SaveBarState("Layout");
        frame->DestroyWindow();
        Pump();
        DropQuit();
        bars_.clear();
    }
    const std::string file = TempConfigHome::ReadAll(config.File());
    EXPECT_NE(file.find("Layout-Summary"), std::string::npos);
    EXPECT_NE(file.find("Layout-Bar3"), std::string::npos);
    AfxRegistryReload();

    CFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // A fresh program docks everything at the top before loading.
    for (int i = 4; i >= 0; --i)
        frame->DockControlBar(&Bar(i), AFX_IDW_DOCKBAR_TOP);
    frame->LoadBarState("Layout");
    Pump();

    CDockBar* top = AfxGetDockBar(frame, AFX_IDW_DOCKBAR_TOP);
    const auto rows = top->GetRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<CControlBar*>{&Bar(0), &Bar(1)}));
    EXPECT_EQ(Bar(2).m_pDockBar, AfxGetDockBar(frame, AFX_IDW_DOCKBAR_LEFT));
    ASSERT_TRUE(Bar(3).IsFloating());
    CRect rect;
    Bar(3).m_pDockBar->GetParent()->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(700, 150));
    EXPECT_EQ(Bar(4).m_pDockBar, AfxGetDockBar(frame, AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_FALSE(Bar(4).IsWindowVisible());
    EXPECT_TRUE(Bar(0).IsWindowVisible());
    EXPECT_EQ(ViewRect(frame).top, 20);
    EXPECT_EQ(ViewRect(frame).bottom, Client(frame).bottom);
}

}  // namespace
