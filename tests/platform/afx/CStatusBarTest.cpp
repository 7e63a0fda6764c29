// The status bar: panes laid out round the stretchy message pane, the
// message pane as the bar's window text (the frame's prompts and idle
// message), indicators updated at idle from the key state and from update
// handlers, the progress pane in the main window's status bar, and the
// user-interface services' progress shown there.

#include "platform/afx/CStatusBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CStatusProgressBar.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"
#include "platform/user/Menus.h"
#include "platform/user/SystemMetrics.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr UINT ID_CMD_OPEN = 35001;          // a command with a prompt and a tip
constexpr UINT ID_INDICATOR_MODE = 35002;    // the frame's handler sets its text and check
constexpr UINT ID_INDICATOR_QUIET = 35003;   // no handler anywhere

const char kOpenPrompt[] = "Opens a shape file\nOpen";
const char kModeText[] = "MODE";
const char kQuietText[] = "QUIET";
// The framework keeps texts of its own among the system commands' ids.
constexpr UINT kValidationId = 0xF110;
const char kValidationText[] = "Please enter an integer.";

class CBlankView : public CView {
    DECLARE_DYNCREATE(CBlankView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
    }
};
IMPLEMENT_DYNCREATE(CBlankView, CView)

// A frame with its status bar as a member, made in OnCreate as programs do.
class CStatusFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    CStatusBar m_wndStatusBar;
    CString modeText = "INS";
    int modeCheck = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_MODE, ID_INDICATOR_QUIET, ID_INDICATOR_CAPS,
                                          ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 6))
            return -1;
        return 0;
    }
    afx_msg void OnUpdateMode(CCmdUI* pCmdUI)
    {
        pCmdUI->SetText(modeText);
        pCmdUI->SetCheck(modeCheck);
    }
};
BEGIN_MESSAGE_MAP(CStatusFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_MODE, &CStatusFrame::OnUpdateMode)
END_MESSAGE_MAP()

class CStatusBarTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        module_ = AfxCreateResourceModule(nullptr, 0, strings_, 4);
        AfxSetResourceHandle(module_);
        // The application installs the window services and the status-bar progress.
        app_ = std::make_unique<CWinApp>("Status Test");
        frame_ = MakeFrame();
        ASSERT_NE(frame_, nullptr);
        app_->m_pMainWnd = frame_;
    }
    void TearDown() override
    {
        HeadlessAfxTest::TearDown();
        MSG msg{};
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        app_.reset();
        AfxSetResourceHandle(nullptr);
        AfxFreeResourceModule(module_);
    }

    static CStatusFrame* MakeFrame(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        auto* pFrame = new CStatusFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CBlankView);
        // Wide enough for the message pane's own width (a quarter of the
        // screen) and the indicators.
        const int cx = ::GetSystemMetrics(SM_CXSCREEN) / 4 + 440;
        if (!pFrame->Create(nullptr, "Status", style, CRect(40, 40, 40 + cx, 400), nullptr, nullptr, 0, &context))
            return nullptr;
        pFrame->RecalcLayout();
        Pump();
        return pFrame;
    }

    CStatusBar& Bar() { return frame_->m_wndStatusBar; }

    CRect Pane(int nIndex)
    {
        CRect rect;
        Bar().GetItemRect(nIndex, &rect);
        return rect;
    }

    CRect InFrame(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        frame_->ScreenToClient(&rect);
        return rect;
    }

    void Idle()
    {
        app_->OnIdle(0);
        Pump();
    }

    static void ResizeFrame(CWnd* pFrame, int cx, int cy)
    {
        pFrame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
    }

    const AFX_STRING_RESOURCE strings_[4] = {{ID_CMD_OPEN, kOpenPrompt, std::strlen(kOpenPrompt)},
                                             {ID_INDICATOR_MODE, kModeText, std::strlen(kModeText)},
                                             {ID_INDICATOR_QUIET, kQuietText, std::strlen(kQuietText)},
                                             {kValidationId, kValidationText, std::strlen(kValidationText)}};
    HINSTANCE module_ = nullptr;
    std::unique_ptr<CWinApp> app_;
    CStatusFrame* frame_ = nullptr;
};

TEST_F(CStatusBarTest, PanesLieInARowWithTheMessagePaneTakingTheRest)
{
    CStatusBar& bar = Bar();
    ASSERT_EQ(bar.GetCount(), 6);
    EXPECT_EQ(frame_->GetMessageBar(), &bar);
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_STATUS_BAR), &bar);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_CAPS), 3);
    EXPECT_EQ(bar.CommandToIndex(ID_CMD_OPEN), -1);
    EXPECT_EQ(bar.GetItemID(5), ID_INDICATOR_SCRL);
    // Indicator texts come from the string table (the framework's own and the program's).
    EXPECT_EQ(bar.GetPaneText(1), kModeText);
    EXPECT_EQ(bar.GetPaneText(3), "CAP");
    EXPECT_EQ(bar.GetPaneText(5), "SCRL");

    // The bar sits along the bottom at its own height; the view has the rest.
    CRect client;
    frame_->GetClientRect(&client);
    const CRect barRect = InFrame(&bar);
    EXPECT_EQ(barRect.bottom, client.bottom);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(barRect.Height(), bar.CalcFixedLayout(TRUE, TRUE).cy);
    EXPECT_GT(barRect.Height(), 12);
    EXPECT_EQ(InFrame(frame_->GetDlgItem(AFX_IDW_PANE_FIRST)).bottom, barRect.top);

    // The message pane is the stretchy one without a border.
    UINT nID = 1;
    UINT nStyle = 0;
    int cxWidth = 0;
    bar.GetPaneInfo(0, nID, nStyle, cxWidth);
    EXPECT_EQ(nID, ID_SEPARATOR);
    EXPECT_EQ(nStyle, SBPS_STRETCH | SBPS_NOBORDERS);
    // Left to right in order, and the last ends before the size grip.
    EXPECT_EQ(Pane(0).left, 0);
    for (int i = 1; i < 6; ++i)
        EXPECT_GT(Pane(i).left, Pane(i - 1).right - 1) << i;
    ASSERT_TRUE(bar.HasSizeGrip());
    EXPECT_LE(Pane(5).right, barRect.Width() - barRect.Height() + 2);
    EXPECT_GT(Pane(5).right, barRect.Width() - 2 * barRect.Height());

    // Wider: only the message pane grows; the indicators move along.
    const CRect capsBefore = Pane(3);
    const int messageBefore = Pane(0).Width();
    CRect frameRect;
    frame_->GetWindowRect(&frameRect);
    ResizeFrame(frame_, frameRect.Width() + 50, frameRect.Height());
    EXPECT_EQ(Pane(0).Width(), messageBefore + 50);
    EXPECT_EQ(Pane(3).Width(), capsBefore.Width());
    EXPECT_EQ(Pane(3).left, capsBefore.left + 50);

    // Maximised there is no grip, and the room goes to the message pane too.
    frame_->ShowWindow(SW_SHOWMAXIMIZED);
    Pump();
    EXPECT_FALSE(bar.HasSizeGrip());
    EXPECT_EQ(Pane(5).right, InFrame(&bar).Width());
}

TEST_F(CStatusBarTest, DraggingTheSizeGripSizesTheFrame)
{
    CStatusBar& bar = Bar();
    ASSERT_TRUE(bar.HasSizeGrip());
    CRect before;
    frame_->GetWindowRect(&before);
    CRect client;
    bar.GetClientRect(&client);
    const POINT grip = Screen(bar.m_hWnd, POINT{client.right - 3, client.bottom - 3});
    user::InjectMouseMove(grip);
    user::InjectMouseButton(VK_LBUTTON, true);
    Pump();
    user::InjectMouseMove(POINT{grip.x + 30, grip.y + 20});
    Pump();
    user::InjectMouseButton(VK_LBUTTON, false);
    Pump();
    CRect after;
    frame_->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(after.Width(), before.Width() + 30);
    EXPECT_EQ(after.Height(), before.Height() + 20);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The bar followed: still along the bottom, the grip in the corner.
    frame_->GetClientRect(&client);
    EXPECT_EQ(InFrame(&bar).bottom, client.bottom);
    EXPECT_EQ(InFrame(&bar).Width(), client.Width());
}

TEST_F(CStatusBarTest, TheMessagePaneIsTheBarsTextAndPanesKeepTheirOwn)
{
    CStatusBar& bar = Bar();
    bar.SetWindowText("Hello");
    EXPECT_EQ(bar.GetPaneText(0), "Hello");
    CString text;
    bar.GetWindowText(text);
    EXPECT_EQ(text, "Hello");

    // The frame's message text and a command's prompt (the part before '\n').
    frame_->SetMessageText("Saving");
    EXPECT_EQ(bar.GetPaneText(0), "Saving");
    frame_->SetMessageText(ID_CMD_OPEN);
    EXPECT_EQ(bar.GetPaneText(0), "Opens a shape file");

    EXPECT_TRUE(bar.SetPaneText(2, "Q2"));
    EXPECT_EQ(bar.GetPaneText(2), "Q2");
    EXPECT_EQ(bar.GetPaneText(0), "Opens a shape file");
    EXPECT_FALSE(bar.SetPaneText(6, "none"));
    EXPECT_EQ(bar.GetPaneText(-1), "");

    // A wider pane pushes its neighbours on and takes from the message pane.
    const CRect quiet = Pane(2);
    const CRect caps = Pane(3);
    const int message = Pane(0).Width();
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    bar.GetPaneInfo(2, nID, nStyle, cxWidth);
    bar.SetPaneInfo(2, nID, SBPS_POPOUT, cxWidth + 30);
    EXPECT_EQ(Pane(2).left, quiet.left - 30);
    EXPECT_EQ(Pane(2).Width(), quiet.Width() + 30);
    EXPECT_EQ(Pane(3), caps);
    EXPECT_EQ(Pane(0).Width(), message - 30);
    EXPECT_EQ(bar.GetPaneStyle(2), SBPS_POPOUT);

    // A window without a message pane has no window text to set.
    static const UINT onlyKeys[] = {ID_INDICATOR_CAPS};
    bar.SetIndicators(onlyKeys, 1);
    bar.SetWindowText("lost");
    EXPECT_EQ(bar.GetPaneText(0), "CAP");
}

TEST_F(CStatusBarTest, IndicatorsFollowTheKeyStateAndTheirHandlersAtIdle)
{
    CStatusBar& bar = Bar();
    const int caps = bar.CommandToIndex(ID_INDICATOR_CAPS);
    const int num = bar.CommandToIndex(ID_INDICATOR_NUM);
    frame_->SetActiveWindow();
    frame_->SetFocus();
    Idle();
    EXPECT_NE(bar.GetPaneStyle(caps) & SBPS_DISABLED, 0u);
    EXPECT_NE(bar.GetPaneStyle(num) & SBPS_DISABLED, 0u);
    // An indicator nobody updates is left shown, though idle asks to disable
    // commands without handlers.
    EXPECT_EQ(bar.GetPaneStyle(2) & SBPS_DISABLED, 0u);
    // The frame's handler sets the text and pops the pane out.
    EXPECT_EQ(bar.GetPaneText(1), "INS");
    EXPECT_EQ(bar.GetPaneStyle(1) & SBPS_POPOUT, 0u);

    Key(VK_CAPITAL);
    frame_->modeText = "OVR";
    frame_->modeCheck = 1;
    Idle();
    EXPECT_EQ(bar.GetPaneStyle(caps) & SBPS_DISABLED, 0u);
    EXPECT_NE(bar.GetPaneStyle(num) & SBPS_DISABLED, 0u);
    EXPECT_EQ(bar.GetPaneText(1), "OVR");
    EXPECT_NE(bar.GetPaneStyle(1) & SBPS_POPOUT, 0u);

    Key(VK_CAPITAL);
    Key(VK_NUMLOCK);
    Idle();
    EXPECT_NE(bar.GetPaneStyle(caps) & SBPS_DISABLED, 0u);
    EXPECT_EQ(bar.GetPaneStyle(num) & SBPS_DISABLED, 0u);
    Key(VK_NUMLOCK);
}

TEST_F(CStatusBarTest, MenuSelectionShowsPromptsAndTheClosedMenuTheIdleMessage)
{
    CStatusBar& bar = Bar();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_CMD_OPEN, "&Open");
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_OPEN, MF_STRING), reinterpret_cast<LPARAM>(hMenu));
    EXPECT_EQ(bar.GetPaneText(0), "Opens a shape file");
    // A pop-up item has no prompt: the last item's must not stay beside it.
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(hMenu));
    EXPECT_EQ(bar.GetPaneText(0), "");
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    ::DestroyMenu(hMenu);
}

TEST_F(CStatusBarTest, MenuItemsWithoutAPromptOfTheirOwnBlankTheLine)
{
    struct Row {
        const char* what;
        UINT nItemID;
        UINT nFlags;
    };
    const Row rows[] = {
        {"a pop-up", 2, MF_POPUP},
        {"the system menu's Close", SC_CLOSE, MF_SYSMENU},
        {"a system command whose id has a framework text", kValidationId, 0},
        {"an MDI child of the window list", AFX_IDM_FIRST_MDICHILD + 1, 0},
    };
    CStatusBar& bar = Bar();
    HMENU hMenu = ::CreatePopupMenu();
    for (const Row& row : rows) {
        frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_OPEN, MF_STRING), reinterpret_cast<LPARAM>(hMenu));
        ASSERT_EQ(bar.GetPaneText(0), "Opens a shape file");
        frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(row.nItemID, row.nFlags), reinterpret_cast<LPARAM>(hMenu));
        EXPECT_EQ(bar.GetPaneText(0), "") << row.what;
    }
    ::DestroyMenu(hMenu);
}

TEST_F(CStatusBarTest, TheProgressPaneShowsItsMessageAndRangeBesideIt)
{
    CStatusBar& bar = Bar();
    HWND hControl = nullptr;
    {
        CStatusProgressBar progress("Counting", 50, 10, FALSE, 0);
        ASSERT_NE(progress.m_hWnd, nullptr);
        hControl = progress.m_hWnd;
        EXPECT_EQ(::GetParent(hControl), bar.m_hWnd);
        EXPECT_TRUE(progress.IsWindowVisible());
        EXPECT_EQ(bar.GetPaneText(0), "Counting");

        // After the message, over half of what is left of the pane.
        auto placed = [&] {
            CRect rect;
            progress.GetWindowRect(&rect);
            bar.ScreenToClient(&rect);
            return rect;
        };
        const CRect pane = Pane(0);
        CRect rect = placed();
        EXPECT_GT(rect.left, pane.left + 20);
        EXPECT_NEAR(rect.right - pane.left, (rect.left - pane.left) + (pane.right - rect.left) / 2, 1);
        EXPECT_GT(rect.Height(), 4);

        int nLower = -1;
        int nUpper = -1;
        progress.GetRange(nLower, nUpper);
        EXPECT_EQ(nLower, 0);
        EXPECT_EQ(nUpper, 10);
        progress.SetRange(0, 20, 2);
        EXPECT_EQ(progress.StepIt(), 0);   // the previous position
        EXPECT_EQ(progress.GetPos(), 2);
        progress.OffsetPos(5);
        EXPECT_EQ(progress.GetPos(), 7);
        progress.SetPos(30);
        EXPECT_EQ(progress.GetPos(), 20);
        EXPECT_EQ(progress.SetStep(3), 2);

        // A longer message moves the control right; the full size reaches the pane's end.
        progress.SetText("Counting the shapes");
        EXPECT_EQ(bar.GetPaneText(0), "Counting the shapes");
        EXPECT_GT(placed().left, rect.left);
        progress.SetSize(100);
        EXPECT_EQ(placed().right, Pane(0).right);

        // It follows the pane when the frame is sized.
        CRect frameRect;
        frame_->GetWindowRect(&frameRect);
        ResizeFrame(frame_, frameRect.Width() + 40, frameRect.Height());
        EXPECT_EQ(placed().right, Pane(0).right);
        EXPECT_EQ(placed().right, pane.right + 40);

        progress.Clear();
        EXPECT_FALSE(::IsWindowVisible(hControl));
        EXPECT_EQ(bar.GetPaneText(0), "Ready");
        bar.SetWindowText("Still here");
    }
    // Gone with the object; the pane shows the idle message again.
    EXPECT_FALSE(::IsWindow(hControl));
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
}

TEST_F(CStatusBarTest, TheServicesProgressDrivesTheStatusBarPane)
{
    CStatusBar& bar = Bar();
    CStatusBarProgressSink& sink = AfxGetStatusBarProgressSink();
    ASSERT_EQ(sink.GetBar(), nullptr);
    {
        // The kit code below the framework uses.
        CProgressBar outer("Progress", 20, 10);
        CStatusProgressBar* pShown = sink.GetBar();
        ASSERT_NE(pShown, nullptr);
        EXPECT_EQ(::GetParent(pShown->m_hWnd), bar.m_hWnd);
        EXPECT_EQ(bar.GetPaneText(0), "Progress");
        int nLower = -1;
        int nUpper = -1;
        pShown->GetRange(nLower, nUpper);
        EXPECT_EQ(nUpper, 10);
        outer.StepIt();
        outer.StepIt();
        outer.StepIt();
        EXPECT_EQ(pShown->GetPos(), 3);
        outer.SetText("Load signal A");
        EXPECT_EQ(bar.GetPaneText(0), "Load signal A");
        AfxGetUiServices().ProgressStep();
        EXPECT_EQ(pShown->GetPos(), 4);

        {
            // A nested one takes the pane over and gives it back.
            CProgressBar inner("Inner", 20, 5);
            EXPECT_EQ(sink.GetDepth(), 2);
            EXPECT_EQ(bar.GetPaneText(0), "Inner");
            EXPECT_EQ(sink.GetBar()->GetPos(), 0);
            inner.StepIt();
            EXPECT_EQ(sink.GetBar()->GetPos(), 1);
        }
        ASSERT_NE(sink.GetBar(), nullptr);
        EXPECT_EQ(bar.GetPaneText(0), "Load signal A");
        EXPECT_EQ(sink.GetBar()->GetPos(), 4);
        sink.GetBar()->GetRange(nLower, nUpper);
        EXPECT_EQ(nUpper, 10);
    }
    EXPECT_EQ(sink.GetBar(), nullptr);
    EXPECT_EQ(sink.GetDepth(), 0);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");

    // Without a main window nothing is shown, and nothing breaks.
    app_->m_pMainWnd = nullptr;
    {
        CProgressBar quiet("Progress", 20, 3);
        quiet.StepIt();
        EXPECT_EQ(sink.GetBar(), nullptr);
        EXPECT_EQ(bar.GetPaneText(0), "Ready");
    }
    CStatusProgressBar direct;
    EXPECT_FALSE(direct.Create("Progress", 20, 3));
}

TEST_F(CStatusBarTest, ScreenshotOfTheBarWithProgressAndIndicators)
{
    CStatusBar& bar = Bar();
    frame_->SetActiveWindow();
    frame_->SetFocus();
    Key(VK_CAPITAL);
    frame_->modeText = "OVR";
    frame_->modeCheck = 1;
    Idle();
    CStatusProgressBar progress("Counting", 50, 10, TRUE, 0);
    progress.SetPos(5);
    frame_->UpdateWindow();
    Pump();

    const std::string path = ScreenshotPath("statusbar", "statusbar.png");
    ASSERT_TRUE(display_->Screenshot(frame_->m_hWnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // In the frame's surface: the client's origin, then the bar's panes.
    CPoint origin(0, 0);
    frame_->ClientToScreen(&origin);
    CRect frameRect;
    frame_->GetWindowRect(&frameRect);
    const CPoint barOrigin(InFrame(&bar).left + origin.x - frameRect.left, InFrame(&bar).top + origin.y - frameRect.top);
    auto at = [&](CPoint pt) { return png.At(barOrigin.x + pt.x, barOrigin.y + pt.y); };

    // The CAP pane is sunken (shadow at its top left, highlight at its bottom
    // right); the checked mode pane pops out the other way.
    const CRect caps = Pane(bar.CommandToIndex(ID_INDICATOR_CAPS));
    EXPECT_EQ(at(CPoint(caps.left, caps.top + 3)), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(CPoint(caps.right - 1, caps.top + 3)), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    const CRect mode = Pane(1);
    EXPECT_EQ(at(CPoint(mode.left, mode.top + 3)), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The CAP text is drawn, the NUM text (off) is not.
    const CRect num = Pane(bar.CommandToIndex(ID_INDICATOR_NUM));
    auto dark = [](COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; };
    auto inBar = [&](CRect r) {
        r.DeflateRect(2, 2);
        r.OffsetRect(barOrigin);
        return r;
    };
    EXPECT_GT(png.Count(inBar(caps), dark), 10);
    EXPECT_EQ(png.Count(inBar(num), dark), 0);
    // Half the progress control is filled with the highlight colour.
    CRect control;
    progress.GetWindowRect(&control);
    bar.ScreenToClient(&control);
    const COLORREF fill = ::GetSysColor(COLOR_HIGHLIGHT);
    const int filled = png.Count(inBar(control), [&](COLORREF c) { return c == fill; });
    const CRect inside = inBar(control);
    EXPECT_GT(filled, inside.Width() * inside.Height() / 3);
    EXPECT_LT(filled, inside.Width() * inside.Height() * 2 / 3);
    Key(VK_CAPITAL);
}

}  // namespace
