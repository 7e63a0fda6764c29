// Drawing through a window's own context outside WM_PAINT (GetDC, a context
// held across messages as the live pages hold theirs) on the GTK display:
// what is drawn reaches the X server at the window's next frame, a burst of
// draws between two frames is one frame of the areas they touched.
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDrawBatch.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gtkdisplay/CGtkDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "XvfbFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace xvfbtest;

// Paints its client in one colour: black as the live page's plot, green
// for a pop-up of ours over it.
template <COLORREF kColour>
LRESULT SolidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    CBrush brush(kColour);
    FillRect(dc, &client, static_cast<HBRUSH>(brush.GetSafeHandle()));
    EndPaint(hwnd, &ps);
    return 0;
}

constexpr POINT kAt{100, 80};   // the pop-up's place on the screen

class GtkWindowDCTest : public XvfbTest {
protected:
    static void SetUpTestSuite()
    {
        XvfbTest::SetUpTestSuite();
        WNDCLASS wc{};
        wc.lpfnWndProc = &SolidProc<RGB(0, 0, 0)>;
        wc.lpszClassName = "GtkWindowDCTest";
        RegisterClass(&wc);
        wc.lpfnWndProc = &SolidProc<RGB(0, 255, 0)>;
        wc.lpszClassName = "GtkWindowDCTestGreen";
        RegisterClass(&wc);
    }
    // A shown black pop-up, on the screen.
    HWND ShownBlack()
    {
        HWND hwnd = CreateWindowEx(0, "GtkWindowDCTest", "", WS_POPUP | WS_VISIBLE, kAt.x, kAt.y, 400, 200, nullptr,
                                   nullptr, nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        EXPECT_TRUE(PumpUntil([&] {
            return IsMapped(hwnd) && !Counts(hwnd).pending && RootPixel(kAt.x + 200, kAt.y + 100) == RGB(0, 0, 0);
        }));
        return hwnd;
    }
    static CGtkDisplay::FrameCounts Counts(HWND hwnd) { return GetGtkDisplay()->GetFrameCounts(hwnd); }
    // Lets GTK run until the window has drawn a frame after `frames`.
    static bool AwaitFrameAfter(HWND hwnd, unsigned long frames)
    {
        return PumpUntil([&] { return Counts(hwnd).frames > frames; });
    }
};

TEST_F(GtkWindowDCTest, ADrawingOnAHeldContextReachesTheScreenAtTheNextFrame)
{
    HWND hwnd = ShownBlack();
    CDC dc;
    dc.Attach(GetDC(hwnd));
    const unsigned long before = Counts(hwnd).frames;
    dc.FillSolidRect(50, 40, 20, 10, RGB(255, 0, 0));
    CPen green(PS_SOLID, 1, RGB(0, 255, 0));
    CPen* old = dc.SelectObject(&green);
    dc.MoveTo(100, 150);
    dc.LineTo(180, 150);
    dc.SelectObject(old);
    dc.SetPixel(300, 20, RGB(0, 0, 255));
    ASSERT_TRUE(AwaitFrameAfter(hwnd, before));
    EXPECT_TRUE(PumpUntil([&] { return RootPixel(kAt.x + 60, kAt.y + 45) == RGB(255, 0, 0); }))
        << std::hex << RootPixel(kAt.x + 60, kAt.y + 45);
    EXPECT_EQ(RootPixel(kAt.x + 140, kAt.y + 150), RGB(0, 255, 0));
    EXPECT_EQ(RootPixel(kAt.x + 300, kAt.y + 20), RGB(0, 0, 255));
    EXPECT_EQ(RootPixel(kAt.x + 200, kAt.y + 100), RGB(0, 0, 0));
    // Only what was drawn went to the screen, not the whole window.
    const RECT damage = Counts(hwnd).lastDamage;
    EXPECT_GE(damage.left, 50);
    EXPECT_GE(damage.top, 20);
    EXPECT_LE(damage.right, 301);
    EXPECT_LE(damage.bottom, 151);
    ReleaseDC(hwnd, dc.Detach());
}

// 200 draws between two frames, as 200 live records a second come between
// frames at most a few apart: one frame draws them all, of their area only.
TEST_F(GtkWindowDCTest, ABurstOfDrawsBetweenFramesIsOneFrameOfTheAreaTheyTouched)
{
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held context" : "a context per draw");
        HWND hwnd = ShownBlack();
        HDC kept = held ? GetDC(hwnd) : nullptr;
        const CGtkDisplay::FrameCounts before = Counts(hwnd);
        for (int i = 0; i < 200; ++i) {
            CDC dc;
            dc.Attach(held ? kept : GetDC(hwnd));
            dc.SetPixel(20 + i, 60 + i % 5, RGB(255, 255, 0));
            if (held)
                dc.Detach();
            else
                ReleaseDC(hwnd, dc.Detach());
            // The thread takes its next message; GTK does not run meanwhile.
            MSG msg;
            PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        }
        EXPECT_EQ(Counts(hwnd).changes - before.changes, 200u);
        ASSERT_TRUE(AwaitFrameAfter(hwnd, before.frames));
        const CGtkDisplay::FrameCounts after = Counts(hwnd);
        EXPECT_EQ(after.frames - before.frames, 1u);
        EXPECT_EQ(after.lastDamage.left, 20);
        EXPECT_EQ(after.lastDamage.top, 60);
        EXPECT_EQ(after.lastDamage.right, 220);
        EXPECT_EQ(after.lastDamage.bottom, 65);
        EXPECT_TRUE(PumpUntil([&] { return RootPixel(kAt.x + 219, kAt.y + 60 + 199 % 5) == RGB(255, 255, 0); }));
        EXPECT_EQ(RootPixel(kAt.x + 20, kAt.y + 60), RGB(255, 255, 0));
        if (held)
            ReleaseDC(hwnd, kept);
        DestroyWindow(hwnd);
    }
}

// Draws of two messages at two far corners, as a live page's sweep and its
// read-outs below, and two far apart in one message: the frame copies their
// areas, not the window between them.
TEST_F(GtkWindowDCTest, AFrameCopiesTheAreasDrawnNotTheBoxAroundThem)
{
    HWND hwnd = ShownBlack();
    CDC dc;
    dc.Attach(GetDC(hwnd));
    const CGtkDisplay::FrameCounts directBefore = Counts(hwnd);
    const unsigned long before = directBefore.frames;
    MSG msg;
    dc.FillSolidRect(10, 10, 10, 10, RGB(255, 0, 0));
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    dc.FillSolidRect(380, 180, 10, 10, RGB(0, 255, 0));
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    // One message's draws as far apart, as the trace and the column it erases ahead.
    dc.FillSolidRect(10, 150, 2, 40, RGB(0, 0, 255));
    dc.FillSolidRect(80, 150, 2, 40, RGB(0, 0, 255));
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_TRUE(AwaitFrameAfter(hwnd, before));
    const CGtkDisplay::FrameCounts after = Counts(hwnd);
    EXPECT_EQ(after.frames - before, 1u);
    // Straight from the surface to the X window, rectangle by rectangle,
    // the server reading the surface's own shared pixels.
    EXPECT_EQ(after.directFrames - directBefore.directFrames, 1u);
    EXPECT_EQ(after.sharedRects - directBefore.sharedRects, after.directRects - directBefore.directRects);
    EXPECT_EQ(after.directPixels - directBefore.directPixels, after.lastDamagePixels);
    EXPECT_GE(after.directRects - directBefore.directRects, 3u);
    EXPECT_LE(after.lastDamage.left, 10);
    EXPECT_GE(after.lastDamage.right, 390);
    EXPECT_GE(after.lastDamagePixels, 200u + 160u);
    EXPECT_LE(after.lastDamagePixels, 2u * 12 * 12 + 2u * 4 * 42);
    EXPECT_TRUE(PumpUntil([&] { return RootPixel(kAt.x + 385, kAt.y + 185) == RGB(0, 255, 0); }));
    EXPECT_EQ(RootPixel(kAt.x + 15, kAt.y + 15), RGB(255, 0, 0));
    EXPECT_EQ(RootPixel(kAt.x + 200, kAt.y + 100), RGB(0, 0, 0));
    ReleaseDC(hwnd, dc.Detach());
}

// A live record's batch: a short trace near the top, an offset dot far
// below it and the column erased ahead. The frame sends those and every
// pixel they changed, not the column between the trace and the dot.
TEST_F(GtkWindowDCTest, ABatchSendsItsTraceAndItsDotNotTheColumnBetween)
{
    HWND hwnd = ShownBlack();
    CDC dc;
    dc.Attach(GetDC(hwnd));
    const unsigned long before = Counts(hwnd).frames;
    CDrawBatch batch;
    batch.Line(POINT{100, 20}, POINT{101, 24}, RGB(255, 0, 0), 1);
    batch.Pixel(101, 180, RGB(255, 255, 0));
    batch.FillSolidRect(160, 0, 2, 200, RGB(0, 0, 255));
    dc.DrawBatch(batch);
    ASSERT_TRUE(AwaitFrameAfter(hwnd, before));
    const CGtkDisplay::FrameCounts after = Counts(hwnd);
    EXPECT_EQ(after.frames - before, 1u);
    // The column erased, 400 pixels, and the small boxes round the trace and the dot.
    EXPECT_LE(after.lastDamagePixels, 400u + 150u);
    EXPECT_TRUE(PumpUntil([&] { return RootPixel(kAt.x + 101, kAt.y + 180) == RGB(255, 255, 0); }));
    EXPECT_EQ(RootPixel(kAt.x + 100, kAt.y + 20), RGB(255, 0, 0));
    EXPECT_EQ(RootPixel(kAt.x + 161, kAt.y + 199), RGB(0, 0, 255));
    EXPECT_EQ(RootPixel(kAt.x + 101, kAt.y + 100), RGB(0, 0, 0));
    ReleaseDC(hwnd, dc.Detach());
}

// Draws of one pass each, as a live record a message: each pass sends
// what it drew before the thread sleeps, but no sooner than a frame
// interval after the last send, so a burst is a few sends, not one a draw.
TEST_F(GtkWindowDCTest, DrawsOfManyPassesAreSentAtMostOnceAFrame)
{
    HWND hwnd = ShownBlack();
    CDC dc;
    dc.Attach(GetDC(hwnd));
    const CGtkDisplay::FrameCounts before = Counts(hwnd);
    const auto start = Clock::now();
    constexpr int kDraws = 30;
    for (int i = 0; i < kDraws; ++i) {
        dc.SetPixel(20 + i, 60, RGB(255, 255, 0));
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        GetDisplay()->WaitForInput(0);
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ASSERT_TRUE(PumpUntil([&] { return !Counts(hwnd).pending && Counts(hwnd).frames > before.frames; }));
    const unsigned long sent = Counts(hwnd).frames - before.frames;
    EXPECT_GE(sent, 1u);
    EXPECT_LE(sent, static_cast<unsigned long>(2 + elapsedMs / 16)) << elapsedMs << " ms";
    EXPECT_EQ(Counts(hwnd).changes - before.changes, static_cast<unsigned long>(kDraws));
    EXPECT_TRUE(PumpUntil([&] { return RootPixel(kAt.x + 20 + kDraws - 1, kAt.y + 60) == RGB(255, 255, 0); }));
    EXPECT_EQ(RootPixel(kAt.x + 20, kAt.y + 60), RGB(255, 255, 0));
    ReleaseDC(hwnd, dc.Detach());
}

// A window of ours over the one drawn on, as a menu over the live page:
// what is sent to the lower window does not cover it.
TEST_F(GtkWindowDCTest, ADrawingSentToAWindowLeavesTheWindowOverItAsItIs)
{
    HWND hwnd = ShownBlack();
    HWND over = CreateWindowEx(WS_EX_TOPMOST, "GtkWindowDCTestGreen", "", WS_POPUP | WS_VISIBLE, kAt.x + 150,
                               kAt.y + 50, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return IsMapped(over) && !Counts(over).pending && RootPixel(kAt.x + 200, kAt.y + 100) == RGB(0, 255, 0);
    }));
    CDC dc;
    dc.Attach(GetDC(hwnd));
    const unsigned long before = Counts(hwnd).frames;
    dc.FillSolidRect(0, 0, 400, 200, RGB(255, 0, 0));
    ASSERT_TRUE(AwaitFrameAfter(hwnd, before));
    EXPECT_TRUE(PumpUntil([&] { return RootPixel(kAt.x + 10, kAt.y + 10) == RGB(255, 0, 0); }));
    EXPECT_EQ(RootPixel(kAt.x + 200, kAt.y + 100), RGB(0, 255, 0));
    EXPECT_EQ(RootPixel(kAt.x + 160, kAt.y + 60), RGB(0, 255, 0));
    EXPECT_EQ(RootPixel(kAt.x + 390, kAt.y + 190), RGB(255, 0, 0));
    ReleaseDC(hwnd, dc.Detach());
    DestroyWindow(over);
}

// A window made larger (and painted anew): what is drawn on its new part,
// and on its old, reaches the screen from the larger picture.
TEST_F(GtkWindowDCTest, DrawingsOnAResizedWindowReachTheScreen)
{
    HWND hwnd = ShownBlack();
    // Sent once at the first size.
    CDC first;
    first.Attach(GetDC(hwnd));
    unsigned long before = Counts(hwnd).frames;
    first.FillSolidRect(10, 10, 10, 10, RGB(255, 0, 0));
    ASSERT_TRUE(AwaitFrameAfter(hwnd, before));
    ReleaseDC(hwnd, first.Detach());
    SetWindowPos(hwnd, nullptr, 0, 0, 520, 280, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(PumpUntil([&] { return !Counts(hwnd).pending && RootPixel(kAt.x + 500, kAt.y + 260) == RGB(0, 0, 0); }));
    CDC dc;
    dc.Attach(GetDC(hwnd));
    before = Counts(hwnd).frames;
    dc.FillSolidRect(480, 240, 30, 30, RGB(0, 0, 255));
    dc.FillSolidRect(30, 10, 10, 10, RGB(0, 255, 0));
    ASSERT_TRUE(AwaitFrameAfter(hwnd, before));
    EXPECT_TRUE(PumpUntil([&] { return RootPixel(kAt.x + 495, kAt.y + 255) == RGB(0, 0, 255); }));
    EXPECT_EQ(RootPixel(kAt.x + 35, kAt.y + 15), RGB(0, 255, 0));
    EXPECT_EQ(RootPixel(kAt.x + 300, kAt.y + 150), RGB(0, 0, 0));
    ReleaseDC(hwnd, dc.Detach());
}

}  // namespace
