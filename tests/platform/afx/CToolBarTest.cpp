// CToolBar and CTrueColorToolBar in a frame: buttons from a toolbar resource
// made here, placement beside the view, idle updates, clicks, tooltips and
// flyby prompts, hiding through the frame, the flat drawing states and a
// 36-pixel true-colour bar with its transparent colour.

#include "platform/afx/CToolBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CToolTipCtrl.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/GdiResources.h"
#include "tests/support/BmpImageStrip.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT IDR_TOOLS = 900;
constexpr UINT IDR_BIG = 901;
constexpr UINT IDB_BIG = 902;
constexpr UINT ID_OPEN = 501;    // handled: enabled
constexpr UINT ID_SAVE = 502;    // disabled by its update handler
constexpr UINT ID_BOLD = 503;    // checked by its update handler
constexpr UINT ID_PRINT = 504;   // no handler at all: disabled at idle
constexpr UINT ID_BIG1 = 601;
constexpr UINT ID_BIG2 = 602;

constexpr COLORREF kFace = RGB(192, 192, 192);   // transparent in 16-colour toolbar images
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOrange = RGB(255, 128, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

std::vector<std::string> g_commands;

class CToolApp : public CWinApp {
public:
    CToolApp() : CWinApp("ToolBarTest") {}
};

class CToolFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    CToolBar m_bar;
    CWnd m_view;
    CWnd m_status;   // stands for the status bar: SetMessageText writes here
    afx_msg BOOL OnCmd(UINT nID)
    {
        g_commands.push_back(std::to_string(nID));
        return TRUE;
    }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
};
BEGIN_MESSAGE_MAP(CToolFrame, CFrameWnd)
    ON_COMMAND_EX_RANGE(ID_OPEN, ID_BOLD, &CToolFrame::OnCmd)
    ON_COMMAND_EX_RANGE(ID_BIG1, ID_BIG2, &CToolFrame::OnCmd)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &CToolFrame::OnUpdateSave)
    ON_UPDATE_COMMAND_UI(ID_BOLD, &CToolFrame::OnUpdateBold)
END_MESSAGE_MAP()

class CToolBarTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        g_commands.clear();
        gdi::InstallResourceBitmapSource();
        toolsBytes = WriteToolbarTemplate({16, 15, {ID_OPEN, ID_SAVE, 0, ID_BOLD, ID_PRINT}});
        toolsBitmap = testsupport::BmpImageStrip(16, 15, {kRed, kGreen, kBlue, kBlack}, kFace, 3);
        bigBytes = WriteToolbarTemplate({36, 36, {ID_BIG1, 0, ID_BIG2}});
        // The kit's transparent colour is the bitmap's first stored pixel.
        bigBitmap = testsupport::BmpImageStrip(36, 36, {kOrange, kBlue}, kMagenta, 6);
        bigPlain = testsupport::BmpImageStrip(36, 36, {kBlack, kBlack}, kFace, 6);   // the toolbar's own 16-colour images
        entries[0] = {RT_TOOLBAR_ID, nullptr, IDR_TOOLS, nullptr, 0, toolsBytes.data(), toolsBytes.size()};
        entries[1] = {RT_BITMAP_ID, nullptr, IDR_TOOLS, nullptr, 0, toolsBitmap.data(), toolsBitmap.size()};
        entries[2] = {RT_TOOLBAR_ID, nullptr, IDR_BIG, nullptr, 0, bigBytes.data(), bigBytes.size()};
        entries[3] = {RT_BITMAP_ID, nullptr, IDB_BIG, nullptr, 0, bigBitmap.data(), bigBitmap.size()};
        entries[4] = {RT_BITMAP_ID, nullptr, IDR_BIG, nullptr, 0, bigPlain.data(), bigPlain.size()};
        module = AfxCreateResourceModule(entries, 5, strings, 5);
        ASSERT_NE(module, nullptr);
        AfxSetResourceHandle(module);
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        HeadlessAfxTest::TearDown();
        MSG msg{};
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxSetResourceHandle(nullptr);
        AfxFreeResourceModule(module);
    }

    // A shown frame with a view pane, a status line (a plain static of the
    // status bar's id) and the toolbar of IDR_TOOLS at the top.
    CToolFrame* MakeFrame(DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY)
    {
        auto* pFrame = new CToolFrame;
        if (!pFrame->Create(nullptr, "Tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(30, 30, 430, 330)))
            return nullptr;
        pFrame->m_view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame,
                              AFX_IDW_PANE_FIRST);
        pFrame->m_status.Create("STATIC", "", WS_CHILD, CRect(0, 0, 10, 10), pFrame, AFX_IDW_STATUS_BAR);
        status = pFrame->m_status.m_hWnd;
        if (!pFrame->m_bar.CreateEx(pFrame, TBSTYLE_FLAT, dwBarStyle) || !pFrame->m_bar.LoadToolBar(IDR_TOOLS))
            return nullptr;
        pFrame->RecalcLayout();
        app.m_pMainWnd = pFrame;
        Pump();
        return pFrame;
    }

    CString StatusText() const
    {
        char text[128] = {};
        ::GetWindowText(status, text, sizeof text);
        return text;
    }
    static POINT ButtonCentre(CToolBar& bar, int nIndex)
    {
        CRect r;
        bar.GetItemRect(nIndex, &r);
        return Screen(bar.m_hWnd, r.CenterPoint());
    }
    static COLORREF Pixel(CWnd& w, int x, int y)
    {
        CDC* dc = w.GetDC();
        const COLORREF c = dc->GetPixel(x, y);
        w.ReleaseDC(dc);
        return c;
    }

    CToolApp app;
    std::vector<unsigned char> toolsBytes, toolsBitmap, bigBytes, bigBitmap, bigPlain;
    AFX_RESOURCE_ENTRY entries[5]{};
    const AFX_STRING_RESOURCE strings[5] = {
        {ID_OPEN, "Opens a file\nOpen", std::strlen("Opens a file\nOpen")},
        {ID_SAVE, "Saves the file\nSave", std::strlen("Saves the file\nSave")},
        {ID_BOLD, "Bold text\nBold", std::strlen("Bold text\nBold")},
        {ID_PRINT, "Prints\nPrint", std::strlen("Prints\nPrint")},
        {AFX_IDS_IDLEMESSAGE, "Ready", std::strlen("Ready")},
    };
    HINSTANCE module = nullptr;
    HWND status = nullptr;
};

TEST_F(CToolBarTest, LoadToolBarPlacesButtonsAndLeavesTheViewTheRest)
{
    CToolFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_bar;
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetItemID(0), ID_OPEN);
    EXPECT_EQ(bar.GetItemID(2), 0u);
    EXPECT_EQ(bar.CommandToIndex(ID_PRINT), 4);
    EXPECT_EQ(bar.CommandToIndex(12345), -1);
    EXPECT_EQ(bar.GetButtonStyle(2), TBBS_SEPARATOR);
    EXPECT_EQ(bar.GetButtonSize(), CSize(23, 22));
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 15));

    // A row after the empty borders: buttons 23 wide, the separator 8.
    CRect r0, r1, r2, r3;
    bar.GetItemRect(0, &r0);
    bar.GetItemRect(1, &r1);
    bar.GetItemRect(2, &r2);
    bar.GetItemRect(3, &r3);
    EXPECT_EQ(r0, CRect(0, 0, 23, 22));
    EXPECT_EQ(r1.left, 23);
    EXPECT_EQ(r2.Width(), 8);
    EXPECT_EQ(r3.left, 23 + 23 + 8);

    // The bar spans the top (button height plus the bottom border line);
    // the view gets what is left.
    CRect client, rBar, rView;
    pFrame->GetClientRect(&client);
    bar.GetWindowRect(&rBar);
    pFrame->ScreenToClient(&rBar);
    pFrame->m_view.GetWindowRect(&rView);
    pFrame->ScreenToClient(&rView);
    EXPECT_EQ(rBar, CRect(0, 0, client.right, 24));
    EXPECT_EQ(rView, CRect(0, 24, client.right, client.bottom));
    EXPECT_EQ(pFrame->GetControlBar(AFX_IDW_TOOLBAR), &bar);

    // A column when vertical; wrapping rows when floating and dynamic.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, FALSE), CSize(23, 22 * 4 + 8 + 2));
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(23 * 4 + 8, 24));
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_SIZE_DYNAMIC | CBRS_FLOATING);
    const CSize wrapped = bar.CalcDynamicLayout(2 * 23 + 8, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(wrapped.cy, 2 * 22 + 2);
    EXPECT_NE(bar.GetButtonStyle(2) & TBBS_WRAPPED, 0u);   // the row breaks at the separator
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), wrapped);
}

TEST_F(CToolBarTest, IdleUpdateDisablesAndChecksAndClicksSendCommands)
{
    CToolFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_bar;
    app.OnIdle(0);
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_DISABLED, 0u);
    EXPECT_NE(bar.GetButtonStyle(1) & TBBS_DISABLED, 0u);   // its handler says so
    EXPECT_NE(bar.GetButtonStyle(3) & TBBS_CHECKED, 0u);
    EXPECT_NE(bar.GetButtonStyle(4) & TBBS_DISABLED, 0u);   // nobody handles it

    Click(ButtonCentre(bar, 0));
    Click(ButtonCentre(bar, 1));   // disabled: nothing
    Click(ButtonCentre(bar, 3));
    EXPECT_EQ(g_commands, (std::vector<std::string>{"501", "503"}));

    // Released away from the button it was pressed on: no command.
    g_commands.clear();
    CHeadlessDisplay::PressAt(ButtonCentre(bar, 0));
    Pump();
    EXPECT_EQ(bar.GetPressedItem(), 0);
    CHeadlessDisplay::MoveTo(ButtonCentre(bar, 3));
    Pump();
    EXPECT_EQ(bar.GetPressedItem(), -1);
    CHeadlessDisplay::ReleaseAt(ButtonCentre(bar, 3));
    Pump();
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(CToolBarTest, TooltipsAndFlybyPromptsComeFromTheCommandStrings)
{
    CToolFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_bar;
    CToolTipCtrl* pTip = bar.GetToolTips();
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(pTip->GetToolCount(), 4);   // every button, no separator
    CString tip;
    pTip->GetText(tip, &bar, 1);
    EXPECT_EQ(tip, "Open");

    CHeadlessDisplay::MoveTo(ButtonCentre(bar, 1));
    Pump();
    EXPECT_EQ(StatusText(), "Saves the file");
    EXPECT_EQ(bar.GetHotItem(), 1);
    Advance(1000);
    EXPECT_TRUE(pTip->IsWindowVisible());

    // Off the bar: the idle prompt again, nothing hot.
    CRect rView;
    pFrame->m_view.GetWindowRect(&rView);
    CHeadlessDisplay::MoveTo(rView.CenterPoint());
    Pump();
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_EQ(bar.GetHotItem(), -1);
}

namespace {

// The tip of the button under the mouse once the initial delay ran out, or
// empty while none shows.
CString ShownTip(CToolBar& bar)
{
    CToolTipCtrl* pTip = bar.GetToolTips();
    TTTOOLINFO ti{};
    ti.cbSize = sizeof ti;
    if (pTip == nullptr || !pTip->IsWindowVisible() ||
        !::SendMessage(pTip->m_hWnd, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)))
        return CString();
    CString text;
    pTip->GetText(text, &bar, ti.uId);
    return text;
}

}  // namespace

TEST_F(CToolBarTest, TipsFollowTheButtonsThroughAReloadAndALayoutOfTheSameSize)
{
    CToolFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_bar;
    CRect rBefore;
    bar.GetWindowRect(&rBefore);
    // Reloading places nothing until the frame lays the bar out again; the
    // bar keeps its size, so only the layout can bring the tips back.
    ASSERT_TRUE(bar.LoadToolBar(IDR_TOOLS));
    pFrame->RecalcLayout();
    Pump();
    CRect rAfter;
    bar.GetWindowRect(&rAfter);
    ASSERT_EQ(rAfter, rBefore);

    CHeadlessDisplay::MoveTo(ButtonCentre(bar, 3));
    Pump();
    Advance(400);
    EXPECT_EQ(ShownTip(bar), "");   // not before the initial delay
    Advance(200);
    EXPECT_EQ(ShownTip(bar), "Bold");
    EXPECT_EQ(::GetActiveWindow(), pFrame->m_hWnd);   // a tip never takes activation

    // A button given another command shows that command's tip.
    CRect rView;
    pFrame->m_view.GetWindowRect(&rView);
    CHeadlessDisplay::MoveTo(rView.CenterPoint());
    Pump();
    EXPECT_EQ(ShownTip(bar), "");
    bar.SetButtonInfo(0, ID_PRINT, TBBS_BUTTON, 0);
    pFrame->RecalcLayout();
    CHeadlessDisplay::MoveTo(ButtonCentre(bar, 0));
    Pump();
    Advance(1000);
    EXPECT_EQ(ShownTip(bar), "Print");
    const std::string shot = ScreenshotPath("CToolBarTest", "tip_after_reload.png");
    ASSERT_TRUE(display_->ScreenshotScreen(shot.c_str()));

    // Fewer buttons: the tools of the ones gone go with them.
    const UINT two[] = {ID_SAVE, ID_BOLD};
    ASSERT_TRUE(bar.SetButtons(two, 2));
    pFrame->RecalcLayout();
    EXPECT_EQ(bar.GetToolTips()->GetToolCount(), 2);
}

TEST_F(CToolBarTest, ShowControlBarHidesAndTheViewCommandTogglesIt)
{
    CToolFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_bar;
    pFrame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    CRect rView;
    pFrame->m_view.GetWindowRect(&rView);
    pFrame->ScreenToClient(&rView);
    EXPECT_EQ(rView.top, 0);

    // Delayed: the bar still counts as shown and appears at the next idle.
    pFrame->ShowControlBar(&bar, TRUE, TRUE);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_FALSE(bar.IsWindowVisible());
    app.OnIdle(0);
    EXPECT_TRUE(bar.IsWindowVisible());
    pFrame->m_view.GetWindowRect(&rView);
    pFrame->ScreenToClient(&rView);
    EXPECT_EQ(rView.top, 24);

    // ID_VIEW_TOOLBAR toggles the bar; its menu item shows the state.
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar.IsWindowVisible());
    CTestCmdUI state;
    state.m_nID = ID_VIEW_TOOLBAR;
    pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.m_nCheck, 0);
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(bar.IsWindowVisible());
    pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.m_nCheck, 1);

    // A bar gone leaves the frame's list.
    bar.DestroyWindow();
    EXPECT_EQ(pFrame->GetControlBar(AFX_IDW_TOOLBAR), nullptr);
}

TEST_F(CToolBarTest, FlatButtonsDrawTheirStates)
{
    CToolFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_bar;
    app.OnIdle(0);   // Save disabled, Bold checked, Print disabled
    CHeadlessDisplay::MoveTo(ButtonCentre(bar, 0));   // Open hot
    Pump();
    bar.UpdateWindow();

    const COLORREF hilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    CRect r0, r1, r3, r4;
    bar.GetItemRect(0, &r0);
    bar.GetItemRect(1, &r1);
    bar.GetItemRect(3, &r3);
    bar.GetItemRect(4, &r4);
    // Hot: raised (light top-left, dark bottom-right), the image in colour.
    EXPECT_EQ(Pixel(bar, r0.left, r0.top + 5), hilite);
    EXPECT_EQ(Pixel(bar, r0.right - 1, r0.top + 5), shadow);
    EXPECT_EQ(Pixel(bar, r0.CenterPoint().x, r0.CenterPoint().y), kRed);
    // The image's grey is transparent: the face shows round the square.
    EXPECT_EQ(Pixel(bar, r0.left + 5, r0.top + 5), ::GetSysColor(COLOR_BTNFACE));
    // Disabled: embossed in the shadow colour, no colour of its own.
    EXPECT_EQ(Pixel(bar, r1.CenterPoint().x, r1.CenterPoint().y), shadow);
    EXPECT_EQ(Pixel(bar, r4.CenterPoint().x, r4.CenterPoint().y), shadow);
    // Checked: sunken with a dithered face and the image one pixel in.
    EXPECT_EQ(Pixel(bar, r3.left, r3.top + 5), shadow);
    EXPECT_EQ(Pixel(bar, r3.right - 1, r3.top + 5), hilite);
    const COLORREF a = Pixel(bar, r3.left + 2, r3.top + 2);
    const COLORREF b = Pixel(bar, r3.left + 3, r3.top + 2);
    EXPECT_NE(a, b);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE((a == hilite || a == face) && (b == hilite || b == face));
    EXPECT_EQ(Pixel(bar, r3.CenterPoint().x + 1, r3.CenterPoint().y + 1), kBlue);
    // Not hot: flat, no edge.
    EXPECT_EQ(Pixel(bar, r4.left, r4.top + 5), ::GetSysColor(COLOR_BTNFACE));

    // Pressed: sunken while the button is held.
    CHeadlessDisplay::PressAt(ButtonCentre(bar, 0));
    Pump();
    bar.UpdateWindow();
    EXPECT_EQ(Pixel(bar, r0.left, r0.top + 5), shadow);
    EXPECT_EQ(Pixel(bar, r0.right - 1, r0.top + 5), hilite);
    const std::string shot = ScreenshotPath("CToolBarTest", "flat_states.png");
    ASSERT_TRUE(display_->Screenshot(pFrame->m_hWnd, shot.c_str()));
    CHeadlessDisplay::ReleaseAt(ButtonCentre(bar, 0));
    Pump();
}

TEST_F(CToolBarTest, TrueColorToolBarTakesThirtySixPixelImagesAndItsMaskColour)
{
    auto* pFrame = new CToolFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Big", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(30, 30, 430, 330)));
    CTrueColorToolBar big;
    ASSERT_TRUE(big.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(big.LoadToolBar(IDR_BIG));
    ASSERT_TRUE(big.LoadTrueColorToolBar(36, IDB_BIG));
    EXPECT_FALSE(big.LoadTrueColorToolBar(36, 999));   // no such bitmap
    pFrame->RecalcLayout();
    Pump();
    big.UpdateWindow();

    EXPECT_EQ(big.GetImageSize(), CSize(36, 36));
    EXPECT_EQ(big.GetButtonSize(), CSize(43, 43));
    EXPECT_EQ(big.m_ToolBarImages.GetImageCount(), 2);
    CRect rBar, r0, r2;
    big.GetWindowRect(&rBar);
    EXPECT_EQ(rBar.Height(), 43 + 2);   // no borders from CreateEx, the bottom line
    big.GetItemRect(0, &r0);
    big.GetItemRect(2, &r2);
    EXPECT_EQ(Pixel(big, r0.CenterPoint().x, r0.CenterPoint().y), kOrange);
    EXPECT_EQ(Pixel(big, r2.CenterPoint().x, r2.CenterPoint().y), kBlue);
    // Magenta, the bitmap's first pixel, is transparent.
    EXPECT_EQ(Pixel(big, r0.left + 5, r0.top + 5), ::GetSysColor(COLOR_BTNFACE));
    const std::string shot = ScreenshotPath("CToolBarTest", "true_colour.png");
    ASSERT_TRUE(display_->Screenshot(pFrame->m_hWnd, shot.c_str()));
    big.DestroyWindow();
}

}  // namespace
