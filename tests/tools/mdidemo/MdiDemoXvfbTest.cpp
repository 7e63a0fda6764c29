// The demonstration program on a real X server: the same frame shown on the
// GTK display, looked at through a screenshot of the X root window.
#include "tests/platform/gtkdisplay/XvfbFixture.h"
#include "tests/tools/mdidemo/MdiDemoFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace xvfbtest;

// Runs the demonstration program on the GTK display against an X server and compares pixels of the
// root window with the colours the program should paint. The suite's set-up settles which display
// is in use, SetUp starts a fresh session on it for each test, and the tests drive frame_ from
// that session. Since the server paints in its own time, pixels are polled while messages are
// pumped, not read once.
class MdiDemoXvfbTest : public XvfbTest, public mdidemotest::DemoSession {
protected:
    static void SetUpTestSuite()
    {
        XvfbTest::SetUpTestSuite();
        if (g_server == nullptr || GetGtkDisplay() != nullptr)
            return;
        // The headless tests of this program chose the display first: with
        // their windows gone, put the GTK display in its place.
        user::DestroyAllWindows();
        // With no "gtk" factory, or one that returns null, the current display stays and
        // s_replaced remains false, so the suite's tear-down leaves it alone.
        if (DisplayFactory make = FindDisplayFactory("gtk"))
            if (std::unique_ptr<CDisplay> display = make()) {
                SetDisplay(std::move(display));
                s_replaced = true;
            }
    }
    static void TearDownTestSuite()
    {
        // Only a swap made above is undone. The windows go first, while the display they were
        // created on still exists.
        if (s_replaced) {
            user::DestroyAllWindows();
            SetDisplay(std::make_unique<CHeadlessDisplay>());
            s_replaced = false;
        }
    }
    void SetUp() override
    {
        XvfbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the program is started.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(Start()) << "the demo did not start";
    }
    void TearDown() override
    {
        // Runs even when SetUp returned early, so Stop() can be called without a preceding
        // Start(). The session ends before the base fixture is torn down.
        Stop();
        XvfbTest::TearDown();
    }

    static inline bool s_replaced = false;
    TempConfigHome home_;
};

TEST_F(MdiDemoXvfbTest, FrameWithTwoChildrenReachesTheScreen)
{
    frame_->MDITile(MDITILE_VERTICAL);
    user::PumpMessagesUntilIdle();
    CDemoChildFrame* active = frame_->MDIGetActive() != nullptr
                                  ? static_cast<CDemoChildFrame*>(frame_->MDIGetActive())
                                  : nullptr;
    ASSERT_NE(active, nullptr);

    // Points that must show: the frame's menu bar, the active child's
    // caption and the inside of its list view.
    CRect window;
    frame_->GetWindowRect(&window);
    CRect client;
    frame_->GetClientRect(&client);
    frame_->ClientToScreen(&client);
    // Halfway up the menu bar, which lies directly above the client area: with the client top at
    // 50 and a bar 20 high, y is 40.
    const POINT menuBar{window.right - 20, client.top - GetSystemMetrics(SM_CYMENU) / 2};
    CRect childWindow;
    active->GetWindowRect(&childWindow);
    CRect childClient;
    active->GetClientRect(&childClient);
    active->ClientToScreen(&childClient);
    // Between the child's outer top and its client top: 100 and 124 give y 113.
    const POINT childCaption{childWindow.left + childWindow.Width() / 2, (childWindow.top + childClient.top) / 2 + 1};
    CRect list;
    active->Splitter().GetPane(1, 0)->GetWindowRect(&list);
    const POINT listInside{list.right - 10, list.bottom - 10};

    const bool painted = PumpUntil([&] {
        return IsMapped(frame_->m_hWnd) && RootPixel(menuBar.x, menuBar.y) == GetSysColor(COLOR_MENU) &&
               RootPixel(childCaption.x, childCaption.y) == GetSysColor(COLOR_ACTIVECAPTION) &&
               RootPixel(listInside.x, listInside.y) == GetSysColor(COLOR_WINDOW);
    });

    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "mdidemo_xvfb.png";
    // Saved before the result is checked, so a failed run leaves a picture too.
    EXPECT_TRUE(SaveRoot(png.string()));
    std::printf("screenshot: %s\n", png.string().c_str());
    EXPECT_TRUE(painted) << std::hex << "menu bar " << RootPixel(menuBar.x, menuBar.y) << " child caption "
                         << RootPixel(childCaption.x, childCaption.y) << " list "
                         << RootPixel(listInside.x, listInside.y);
}

// The drawing's context menu with its owner-drawn Colour pop-up open, as
// the X server shows it.
TEST_F(MdiDemoXvfbTest, ContextMenuWithTheSwatchesReachesTheScreen)
{
    auto* active = static_cast<CDemoChildFrame*>(frame_->MDIGetActive());
    ASSERT_NE(active, nullptr);
    CWnd* drawing = active->Splitter().GetPane(0, 0);
    CRect rect;
    drawing->GetWindowRect(&rect);
    const CPoint at = rect.TopLeft() + CSize(60, 60);

    bool painted = false;
    COLORREF seen = CLR_INVALID;
    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "mdidemo_xvfb_menu.png";
    // The steps run while the menu is open inside the SendMessage below, so the script must exist
    // before that call.
    mdidemotest::CScriptWnd script({
        [] { mdidemotest::QueueKey('C'); },
        [&] {
            const std::vector<HWND> menus = mdidemotest::OpenMenuWindows();
            ASSERT_EQ(menus.size(), 2u);
            // The swatch rectangle is relative to the pop-up's inside: edges 4 and 24 give 14,
            // plus 3 for the border, so 17 from the window's left.
            CRect sub;
            ::GetWindowRect(menus[1], &sub);
            // The first swatch's middle, inside the pop-up's border.
            const POINT swatch{sub.left + 3 + (kDemoSwatchRect.left + kDemoSwatchRect.right) / 2,
                               sub.top + 3 + (kDemoSwatchRect.top + kDemoSwatchRect.bottom) / 2};
            painted = PumpUntil([&] {
                seen = RootPixel(swatch.x, swatch.y);
                return IsMapped(menus[1]) && seen == kDemoColours[0];
            });
            EXPECT_TRUE(SaveRoot(png.string()));
            std::printf("screenshot: %s\n", png.string().c_str());
            // One Escape for each open menu level; closing both lets the SendMessage return.
            mdidemotest::QueueKey(VK_ESCAPE);
            mdidemotest::QueueKey(VK_ESCAPE);
        },
    });
    drawing->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(drawing->m_hWnd), MAKELPARAM(at.x, at.y));
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(painted) << std::hex << "swatch " << seen;
}

}  // namespace
