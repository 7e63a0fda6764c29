/*
 * Checks the in-memory display behind the window layer: which windows own a surface, how surfaces
 * are stacked, and what painting and injected input produce. Tests create real windows through
 * TestWindow, pump messages until the paints are done, save a PNG and compare single pixels.
 * Pumping comes before the picture, since painting happens in WM_PAINT. The fixture shares one
 * global display among the tests and destroys the windows left over after each.
 */
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A window whose test says what it does with each message.
class TestWindow {
public:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

    // Creates the window at once, so the handler is moved in first: messages sent during creation
    // already reach it.
    TestWindow(DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, const char* title = "",
               Handler handler = {})
        : handler_(std::move(handler))
    {
        // A function-local static registers the class once per process, however many windows are
        // made.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &TestWindow::Proc;
            wc.lpszClassName = kClassName;
            // The white class brush is what tests see wherever a handler paints nothing.
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            return RegisterClass(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        hwnd_ = CreateWindowEx(0, kClassName, title, style, x, y, cx, cy, parent, nullptr, nullptr, this);
        EXPECT_NE(hwnd_, nullptr);
    }
    ~TestWindow()
    {
        // The window may be gone already, for example a child destroyed together with its parent.
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
    }
    // Not copyable, because the window keeps a raw pointer to this object in its user data.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    std::vector<MSG> log;   // input messages, for the injection helpers

private:
    static constexpr const char* kClassName = "HeadlessDisplayTestWindow";

    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            // Stores the object passed to CreateWindowEx in the window, so the static procedure
            // can find it again for later messages.
            SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        // A message that arrives before WM_NCCREATE finds no object yet and goes straight to the
        // default handling.
        if (self != nullptr) {
            // Logged before the handler runs, so input that a handler swallows is still recorded.
            if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_KEYDOWN ||
                message == WM_KEYUP || message == WM_CHAR)
                self->log.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
            LRESULT result = 0;
            // A handler that returns false leaves the message to DefWindowProc, which is how a
            // paint-only handler still gets default erasing and closing.
            if (self->handler_ && self->handler_(hwnd, message, wParam, lParam, &result))
                return result;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
    Handler handler_;
};

// Paints the whole client area (and past it, to show the clipping) in one colour.
TestWindow::Handler FillOnPaint(COLORREF color)
{
    return [color](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint must enclose the drawing; without them the update region would
        // stay invalid and WM_PAINT would keep coming.
        HDC hdc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{-1000, -1000, 1000, 1000};
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        *result = 0;
        return true;
    };
}

using Png = testsupport::PngPixels;

class HeadlessDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = GetHeadlessDisplay();
        ASSERT_NE(display_, nullptr);
        // Puts the message clock under manual control for the test; TearDown must hand it back, as
        // the setting outlives the fixture.
        user::SetManualMessageClock(true);
        // The test name is part of the folder, so pictures with the same file name from different
        // tests do not overwrite each other.
        dir_ = std::filesystem::temp_directory_path() /
               ("headless_display_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        // Windows go before the last pump, so messages left over from destroying them are drained
        // here and not in the next test.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        // MORVEX_KEEP_SCREENSHOTS keeps the PNGs for a look.
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            std::filesystem::remove_all(dir_);
    }

    std::string PathFor(const char* name) const { return (dir_ / name).string(); }

    CHeadlessDisplay* display_ = nullptr;
    std::filesystem::path dir_;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(HeadlessDisplay, ScreenIsFullHdAt96DpiWithTheWholeScreenAsWorkArea)
{
    const SIZE size = display_->GetScreenSize();
    EXPECT_EQ(size.cx, 1920);
    EXPECT_EQ(size.cy, 1080);
    EXPECT_EQ(display_->GetDpi(), 96);
    EXPECT_TRUE(SameRect(display_->GetWorkArea(), RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(GetScreenDescription().width, 1920);
    EXPECT_EQ(GetScreenDescription().dpi, 96);
}

TEST_F(HeadlessDisplay, SurfaceFollowsTheTopLevelWindow)
{
    // Held by pointer so that the test can destroy the window halfway through and look at the
    // display afterwards.
    auto top = std::make_unique<TestWindow>(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200, nullptr, "First");
    TestWindow child(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top->hwnd());
    // Copied out because the handle is still needed after the object is gone.
    const HWND hwnd = top->hwnd();

    // The surface comes with the first show, with the window's title.
    EXPECT_FALSE(display_->HasSurface(hwnd));
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(display_->HasSurface(hwnd));
    EXPECT_FALSE(display_->HasSurface(child.hwnd()));   // children draw into their top-level's surface
    // Position plus size: 100 + 300 gives the right edge 400, and 50 + 200 the bottom edge 250.
    EXPECT_TRUE(SameRect(display_->SurfaceRect(hwnd), RECT{100, 50, 400, 250}));
    EXPECT_TRUE(display_->IsSurfaceShown(hwnd));
    EXPECT_EQ(display_->SurfaceTitle(hwnd), CString("First"));
    cairo_surface_t* surface = display_->GetWindowSurface(hwnd);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_RGB24);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 300);
    EXPECT_EQ(cairo_image_surface_get_height(surface), 200);

    SetWindowText(hwnd, "Renamed");
    EXPECT_EQ(display_->SurfaceTitle(hwnd), CString("Renamed"));

    // A move keeps the surface; a resize remakes it with the old pixels kept.
    SetWindowPos(hwnd, nullptr, 300, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(SameRect(display_->SurfaceRect(hwnd), RECT{300, 400, 600, 600}));
    EXPECT_EQ(display_->GetWindowSurface(hwnd), surface);
    // Drains pending paints first; one that ran after the red mark is drawn would wipe it out.
    user::PumpMessagesUntilIdle();
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // The marked pixel lies inside both the old 300 by 200 and the new 400 by 100 area, so a
    // resize that keeps the pixels must keep it.
    cairo_rectangle(cr, 290, 5, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    // SWP_NOREDRAW stops a repaint that would cover the mark before the screenshot.
    SetWindowPos(hwnd, nullptr, 0, 0, 400, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    // Fetched again, since the pointer taken before the resize must not be used once the surface
    // is remade.
    cairo_surface_t* resized = display_->GetWindowSurface(hwnd);
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(resized), 400);
    EXPECT_EQ(cairo_image_surface_get_height(resized), 100);
    const std::string png = PathFor("resized.png");
    ASSERT_TRUE(display_->Screenshot(hwnd, png.c_str()));
    Png shot(png);
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.Width(), 400);
    EXPECT_EQ(shot.At(290, 5), RGB(255, 0, 0));

    // A captioned window keeps its surface while hidden.
    ShowWindow(hwnd, SW_HIDE);
    EXPECT_TRUE(display_->HasSurface(hwnd));
    EXPECT_FALSE(display_->IsSurfaceShown(hwnd));
    top.reset();
    EXPECT_FALSE(display_->HasSurface(hwnd));
    // A window without a surface makes the screenshot report failure.
    EXPECT_FALSE(display_->Screenshot(hwnd, png.c_str()));
}

// Which top-level windows hold a surface, and when they give it back.
TEST_F(HeadlessDisplay, HiddenWindowsHoldNoSurfaceUntilShownAndPopUpsGiveItBackOnHide)
{
    struct Case {
        const char* name;
        DWORD style;
        // True for the two styles with a full caption. The tip's WS_BORDER is only one part of
        // WS_CAPTION and does not count as one.
        bool keptWhileHidden;
    };
    const Case cases[] = {
        {"tip", WS_POPUP | WS_BORDER, false},
        {"menu", WS_POPUP, false},
        {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, true},
        {"frame", WS_OVERLAPPEDWINDOW, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created far larger than it is ever shown, so a surface made at creation size would fail
        // the rectangle checks below.
        TestWindow window(c.style, 10, 20, 1200, 800, nullptr, c.name, FillOnPaint(RGB(0, 0, 255)));
        const HWND hwnd = window.hwnd();
        // Moved, sized and painted while hidden: still nothing on the display.
        SetWindowPos(hwnd, nullptr, 40, 50, 160, 120, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        HDC hdc = GetDC(hwnd);
        ASSERT_NE(hdc, nullptr);
        // Drawing into a hidden window is allowed but has no target: the pixel inside the filled
        // square reads back as invalid, not red.
        CDC::FromHandle(hdc)->FillSolidRect(0, 0, 50, 50, RGB(255, 0, 0));
        EXPECT_EQ(CDC::FromHandle(hdc)->GetPixel(5, 5), CLR_INVALID);
        ReleaseDC(hwnd, hdc);
        user::PumpMessagesUntilIdle();
        EXPECT_FALSE(display_->HasSurface(hwnd));
        EXPECT_EQ(display_->GetWindowSurface(hwnd), nullptr);
        EXPECT_TRUE(std::find(display_->SurfaceOrder().begin(), display_->SurfaceOrder().end(), hwnd) ==
                    display_->SurfaceOrder().end());

        // Shown: a surface of the size it has then, painted.
        ShowWindow(hwnd, SW_SHOWNA);
        user::PumpMessagesUntilIdle();
        ASSERT_TRUE(display_->HasSurface(hwnd));
        // The size set while hidden applies: 40 + 160 = 200 and 50 + 120 = 170.
        EXPECT_TRUE(SameRect(display_->SurfaceRect(hwnd), RECT{40, 50, 200, 170}));
        EXPECT_EQ(display_->SurfaceTitle(hwnd), CString(c.name));
        const std::string png = PathFor((std::string(c.name) + ".png").c_str());
        ASSERT_TRUE(display_->Screenshot(hwnd, png.c_str()));
        EXPECT_EQ(Png(png).At(80, 80), RGB(0, 0, 255));

        ShowWindow(hwnd, SW_HIDE);
        EXPECT_EQ(display_->HasSurface(hwnd), c.keptWhileHidden);
        EXPECT_FALSE(display_->IsSurfaceShown(hwnd));

        // Shown again at another size: a surface of that size.
        SetWindowPos(hwnd, nullptr, 0, 0, 240, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        user::PumpMessagesUntilIdle();
        ASSERT_TRUE(display_->HasSurface(hwnd));
        EXPECT_TRUE(display_->IsSurfaceShown(hwnd));
        EXPECT_TRUE(SameRect(display_->SurfaceRect(hwnd), RECT{40, 50, 280, 210}));
        ASSERT_TRUE(display_->Screenshot(hwnd, png.c_str()));
        // This point lies outside the earlier 160 by 120 surface, so it is blue only if the new
        // area was really painted.
        EXPECT_EQ(Png(png).At(200, 130), RGB(0, 0, 255));
    }
}

// A window shown late goes into the stacking where the window manager has
// it, under the windows above it that were shown before.
TEST_F(HeadlessDisplay, AWindowShownLateIsStackedWhereTheWindowManagerHasIt)
{
    // Created first and without WS_VISIBLE, so it already has a place in the order but no surface.
    TestWindow low(WS_POPUP, 0, 0, 100, 100, nullptr, "", FillOnPaint(RGB(255, 0, 0)));
    TestWindow high(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, nullptr, "", FillOnPaint(RGB(0, 0, 255)));
    // low is below high in the window manager's order; showing it without
    // raising it keeps it there.
    ShowWindow(low.hwnd(), SW_SHOWNA);
    user::PumpMessagesUntilIdle();
    const std::vector<HWND> order = display_->SurfaceOrder();
    auto pos = [&](HWND h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
    // A window that is not in the list would get the position order.size(), so this proves low is
    // there before the positions are compared.
    ASSERT_LT(pos(low.hwnd()), static_cast<std::ptrdiff_t>(order.size()));
    // The list runs from top to bottom: a smaller index means nearer to the viewer.
    EXPECT_LT(pos(high.hwnd()), pos(low.hwnd()));
    const std::string png = PathFor("late.png");
    ASSERT_TRUE(display_->ScreenshotScreen(png.c_str()));
    Png shot(png);
    // The windows overlap from 50 to 100 on both axes. Point 75, 75 lies in both and shows the
    // upper one; 25, 25 belongs to low alone.
    EXPECT_EQ(shot.At(75, 75), RGB(0, 0, 255));
    EXPECT_EQ(shot.At(25, 25), RGB(255, 0, 0));
}

TEST_F(HeadlessDisplay, ScreenShotStacksShownWindowsInZOrderOnTheDesktop)
{
    // Red covers 100 to 300 and blue 200 to 400 on both axes, so they share the square from 200 to
    // 300 that the pixel checks probe.
    TestWindow red(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, "", FillOnPaint(RGB(255, 0, 0)));
    TestWindow blue(WS_POPUP | WS_VISIBLE, 200, 200, 200, 200, nullptr, "", FillOnPaint(RGB(0, 0, 255)));
    TestWindow hidden(WS_POPUP, 0, 0, 50, 50, nullptr, "", FillOnPaint(RGB(0, 255, 0)));
    user::PumpMessagesUntilIdle();

    std::vector<HWND> order = display_->SurfaceOrder();
    ASSERT_GE(order.size(), 2u);
    // Captures the list by reference, so the same helper works on the new order assigned after the
    // raise.
    auto pos = [&](HWND h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
    EXPECT_LT(pos(blue.hwnd()), pos(red.hwnd()));   // the newer window on top

    const std::string first = PathFor("screen1.png");
    ASSERT_TRUE(display_->ScreenshotScreen(first.c_str()));
    {
        Png shot(first);
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.Width(), 1920);
        EXPECT_EQ(shot.Height(), 1080);
        EXPECT_EQ(shot.At(10, 10), CHeadlessDisplay::kDesktopColor);   // the hidden window is not shown
        EXPECT_EQ(shot.At(150, 150), RGB(255, 0, 0));
        EXPECT_EQ(shot.At(250, 250), RGB(0, 0, 255));
        EXPECT_EQ(shot.At(350, 350), RGB(0, 0, 255));
        EXPECT_EQ(shot.At(500, 500), CHeadlessDisplay::kDesktopColor);
    }

    // Only the stacking changes here. No messages are pumped afterwards, so the order and the
    // picture must follow the call itself.
    SetWindowPos(red.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    order = display_->SurfaceOrder();
    EXPECT_LT(pos(red.hwnd()), pos(blue.hwnd()));
    const std::string second = PathFor("screen2.png");
    ASSERT_TRUE(display_->ScreenshotScreen(second.c_str()));
    Png shot(second);
    ASSERT_TRUE(shot.Ok());
    // The shared square has turned from blue to red, while 350, 350 lies in blue alone and stays
    // as it was.
    EXPECT_EQ(shot.At(250, 250), RGB(255, 0, 0));
    EXPECT_EQ(shot.At(350, 350), RGB(0, 0, 255));
}

TEST_F(HeadlessDisplay, GdiplusPaintingAppearsInTheScreenshot)
{
    auto paint = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        {
            // The inner block ends the life of the Graphics object before EndPaint gives up the
            // device context it draws on.
            Gdiplus::Graphics g(hdc);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            // Runs from red at x = 20 to blue at x = 220, so the colour at a column follows from
            // its distance: x = 120 is halfway, with red and blue near 128 each.
            Gdiplus::LinearGradientBrush gradient(Gdiplus::RectF(20, 20, 200, 100), Gdiplus::Color(255, 255, 0, 0),
                                                  Gdiplus::Color(255, 0, 0, 255), Gdiplus::LinearGradientModeHorizontal);
            g.FillEllipse(&gradient, Gdiplus::RectF(20, 20, 200, 100));
            Gdiplus::Font font("Arial", 20, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
            Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
            g.DrawString("Headless", -1, &font, Gdiplus::PointF(20, 130), &black);
        }
        EndPaint(hwnd, &ps);
        *result = 0;
        return true;
    };
    TestWindow window(WS_POPUP | WS_VISIBLE, 400, 300, 240, 170, nullptr, "", paint);
    user::PumpMessagesUntilIdle();
    // The painted client area was reported as changed.
    const RECT changed = display_->TakeChangedRect(window.hwnd());
    EXPECT_TRUE(SameRect(changed, RECT{0, 0, 240, 170}));

    const std::string png = PathFor("gdiplus.png");
    ASSERT_TRUE(display_->Screenshot(window.hwnd(), png.c_str()));
    Png shot(png);
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.Width(), 240);
    ASSERT_EQ(shot.Height(), 170);

    EXPECT_EQ(shot.At(5, 5), RGB(255, 255, 255));       // erased with the class brush
    // With centre 120, 70 and radii 100 and 50, this point gives 0.95² + 0.9² = 1.71, which is
    // above 1 and so outside.
    EXPECT_EQ(shot.At(25, 25), RGB(255, 255, 255));     // outside the ellipse's corner
    // All three lie on the ellipse's middle row, at 5, 50 and 95 percent of the gradient. The
    // limits leave room for rounding and interpolation.
    const COLORREF left = shot.At(30, 70), middle = shot.At(120, 70), right = shot.At(210, 70);
    EXPECT_GT(GetRValue(left), 200);
    EXPECT_LT(GetBValue(left), 60);
    EXPECT_GT(GetBValue(right), 200);
    EXPECT_LT(GetRValue(right), 60);
    EXPECT_NEAR(GetRValue(middle), 128, 30);
    EXPECT_NEAR(GetBValue(middle), 128, 30);
    EXPECT_EQ(GetGValue(middle), 0);

    // The scanned box starts at y = 130, below the ellipse's end at 120, so only the text can be
    // dark there. A count is used because glyph shapes depend on the font found.
    int dark = 0;
    for (int y = 130; y < 165; ++y)
        for (int x = 20; x < 200; ++x)
            if (GetRValue(shot.At(x, y)) < 80 && GetGValue(shot.At(x, y)) < 80)
                ++dark;
    EXPECT_GT(dark, 100);   // the string's glyphs
}

TEST_F(HeadlessDisplay, ChildPaintingLandsAtItsOffsetClippedToItsParent)
{
    TestWindow top(WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, "", FillOnPaint(RGB(255, 255, 255)));
    TestWindow panel(WS_CHILD | WS_VISIBLE, 20, 30, 150, 100, top.hwnd(), "", FillOnPaint(RGB(0, 0, 255)));
    // Reaches past the panel's right and bottom edges.
    TestWindow inner(WS_CHILD | WS_VISIBLE, 100, 60, 200, 200, panel.hwnd(), "", FillOnPaint(RGB(0, 200, 0)));
    user::PumpMessagesUntilIdle();

    const std::string png = PathFor("child.png");
    ASSERT_TRUE(display_->Screenshot(top.hwnd(), png.c_str()));
    Png shot(png);
    ASSERT_TRUE(shot.Ok());
    // The points sit in pairs on both sides of the edges, so an offset or clip that is wrong by
    // one pixel shows up.
    struct Case {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {10, 10, RGB(255, 255, 255)},    // top-level only
        {20, 30, RGB(0, 0, 255)},        // the panel's first pixel
        {119, 89, RGB(0, 0, 255)},       // just left of and above the inner child
        {120, 90, RGB(0, 200, 0)},       // the inner child's first pixel (20+100, 30+60)
        {169, 129, RGB(0, 200, 0)},      // the panel's last pixel, covered by the inner child
        {170, 100, RGB(255, 255, 255)},  // right of the panel: the inner child is clipped
        {130, 130, RGB(255, 255, 255)},  // below the panel
        {250, 180, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shot.At(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(HeadlessDisplay, FrameShowsTheCaptionWithItsTitle)
{
    // The caption band of a framed window, as pixel counts.
    struct Band {
        int caption = 0;   // pixels in a caption colour
        int other = 0;     // pixels of anything else (the title's glyphs)
    };
    // Each call makes its own window, which is destroyed on return, so the two pictures do not
    // influence each other.
    auto band = [&](const char* title, const char* file) {
        TestWindow window(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 320, 200, nullptr, title);
        user::PumpMessagesUntilIdle();
        RECT wr;
        GetWindowRect(window.hwnd(), &wr);
        POINT client{0, 0};
        ClientToScreen(window.hwnd(), &client);
        const int frame = 4;   // well inside any border
        // The distance from the window's top edge to its client area, which takes in the border as
        // well as the caption.
        const int captionBottom = client.y - wr.top;
        const std::string png = PathFor(file);
        EXPECT_TRUE(display_->Screenshot(window.hwnd(), png.c_str()));
        Png shot(png);
        Band b;
        // Leaves both counts at 0 when there is no usable picture or band, and the lower limits on
        // the caption counts then fail the test.
        if (!shot.Ok() || captionBottom <= 2 * frame)
            return b;
        const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
        // Keeps 4 pixels off the edges and stays in the left half of the 320 pixel wide window,
        // away from buttons at the right end of the caption.
        for (int y = frame; y < captionBottom - frame; ++y)
            for (int x = frame; x < 160; ++x) {
                const COLORREF c = shot.At(x, y);
                // Both colours are accepted, so the result does not depend on whether the window
                // became active.
                if (c == active || c == inactive)
                    ++b.caption;
                else
                    ++b.other;
            }
        // Below the caption: the client area in the class background.
        EXPECT_EQ(shot.At(160, captionBottom + 20), RGB(255, 255, 255));
        return b;
    };
    const Band titled = band("Caption Text", "titled.png");
    const Band untitled = band("", "untitled.png");
    EXPECT_GT(titled.caption, 500);
    EXPECT_GT(titled.other, 20);
    EXPECT_GT(untitled.caption, 500);
    // The control case: with no title nothing foreign is in the band, so the other pixels counted
    // for the titled window come from its text.
    EXPECT_EQ(untitled.other, 0);
}

TEST_F(HeadlessDisplay, InputHelpersArriveInClientCoordinates)
{
    TestWindow window(WS_POPUP | WS_VISIBLE, 500, 400, 100, 100);
    user::PumpMessagesUntilIdle();
    // Keyboard messages go to the window with the focus, so without this the typed text would not
    // reach the log.
    SetFocus(window.hwnd());
    // Drops whatever arrived while the window was set up, since the log is compared entry by
    // entry.
    window.log.clear();

    CHeadlessDisplay::ClickAt(POINT{530, 420});
    // The two UTF-8 bytes C3 A9 must arrive as one WM_CHAR with 0xE9, not as two characters.
    CHeadlessDisplay::TypeText("a\xC3\xA9");   // "a" and U+00E9
    // A pressed key brings key-down, its character and key-up, whereas typed text brings only
    // WM_CHAR.
    CHeadlessDisplay::PressKey(VK_ESCAPE);
    user::PumpMessagesUntilIdle();

    std::vector<MSG> seen;
    for (const MSG& m : window.log)
        if (m.message != WM_MOUSEMOVE)
            seen.push_back(m);
    struct Expected {
        UINT message;
        WPARAM wParam;
    } expected[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0},   {WM_CHAR, 'a'}, {WM_CHAR, 0xE9},
        {WM_KEYDOWN, VK_ESCAPE},      {WM_CHAR, 0x1B},     {WM_KEYUP, VK_ESCAPE},
    };
    // Stops here on a wrong count, because the loop below indexes both lists by the same number.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].message, expected[i].message) << i;
        EXPECT_EQ(seen[i].wParam, expected[i].wParam) << i;
    }
    // The first two entries are the button messages. The click at 530, 420 on a window placed at
    // 500, 400 becomes 30, 20.
    for (int i : {0, 1}) {
        EXPECT_EQ(GET_X_LPARAM(seen[i].lParam), 30);
        EXPECT_EQ(GET_Y_LPARAM(seen[i].lParam), 20);
    }
}

TEST(HeadlessDisplayWait, WakeEndsTheWaitAndIsKeptWhenItComesFirst)
{
    // A display of its own, without the fixture, so no other window or timer activity can end the
    // waits.
    CHeadlessDisplay display;
    display.Wake();
    display.WaitForInput(-1);   // returns: the wake came before the wait

    // The flag is raised just before the wait, so the wake may come shortly before it or during
    // it. Both must end the wait; a lost wake would hang the test, as -1 sets no time limit.
    std::atomic<bool> waiting{false};
    std::thread worker([&] {
        while (!waiting.load())
            std::this_thread::yield();
        display.Wake();
    });
    waiting = true;
    display.WaitForInput(-1);
    worker.join();
    // The worker's wake may already be used up, so this call has to return on its timeout alone.
    display.WaitForInput(0);   // a zero timeout never blocks
}

} // namespace
