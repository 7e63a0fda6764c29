// The WGL calls over OSMesa: a format recorded on the window's context, a
// rendering context whose buffer follows the window's client size, and the
// swap that copies the buffer, rows flipped, into the window.

#include "platform/gl/GlApi.h"
#include "platform/gl/Wgl.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh, visible 64 by 48 pop-up without a frame, so the client area is as large
// as the window, and a DC for it. One test goes through the pixel format calls, which must succeed
// before a context can be made. The other makes a context current, draws through the GL function
// table, swaps and reads the window's pixels back with GDI.
class WglTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        // The static's initialiser runs once per process, so the second test reuses the class
        // instead of registering the name again.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &DefWindowProc;
            wc.lpszClassName = "WglTestWindow";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd_ = CreateWindowEx(0, "WglTestWindow", "gl", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr,
                               nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        hdc_ = GetDC(hwnd_);
        ASSERT_NE(hdc_, nullptr);
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT stopped SetUp early, so the DC may still be null here.
        if (hdc_ != nullptr)
            ReleaseDC(hwnd_, hdc_);
        user::DestroyAllWindows();
        // Dispatches what the destruction left in the queue, so the next test does not start with
        // it.
        user::PumpMessagesUntilIdle();
    }
    static PIXELFORMATDESCRIPTOR Wanted()
    {
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof(pfd);
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 32;
        return pfd;
    }

    HWND hwnd_ = nullptr;
    HDC hdc_ = nullptr;
};

TEST_F(WglTest, AFormatIsChosenDescribedAndSetOncePerWindow)
{
    PIXELFORMATDESCRIPTOR pfd = Wanted();
    const int nFormat = ChoosePixelFormat(hdc_, &pfd);
    ASSERT_EQ(nFormat, 1);
    PIXELFORMATDESCRIPTOR described{};
    EXPECT_EQ(DescribePixelFormat(hdc_, nFormat, sizeof(described), &described), 1);
    // Wanted() leaves depth, stencil and accumulation bits at zero; these values come from the
    // format itself.
    EXPECT_EQ(described.cDepthBits, 32);
    EXPECT_EQ(described.cStencilBits, 8);
    EXPECT_EQ(described.cAccumRedBits, 16);
    // Formats count from 1 and there is just one, so index 2 gives 0, the failure value.
    EXPECT_EQ(DescribePixelFormat(hdc_, 2, sizeof(described), &described), 0);
    pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    EXPECT_EQ(ChoosePixelFormat(hdc_, &pfd), 0) << "no format draws to a bitmap";

    // A context needs the window's format first.
    EXPECT_EQ(wglCreateContext(hdc_), nullptr);
    EXPECT_EQ(GetPixelFormat(hdc_), 0);
    ASSERT_TRUE(SetPixelFormat(hdc_, nFormat, &described));
    // The refused index must leave the recorded format alone: the other DC still reads 1 below.
    EXPECT_FALSE(SetPixelFormat(hdc_, 2, &described));
    // Another context of the same window sees the format.
    HDC other = GetDC(hwnd_);
    EXPECT_EQ(GetPixelFormat(other), 1);
    ReleaseDC(hwnd_, other);
    EXPECT_FALSE(SetPixelFormat(nullptr, 1, &described));
}

TEST_F(WglTest, TheBufferFollowsTheClientSizeAndTheSwapShowsItTheRightWayUp)
{
    PIXELFORMATDESCRIPTOR pfd = Wanted();
    ASSERT_TRUE(SetPixelFormat(hdc_, ChoosePixelFormat(hdc_, &pfd), &pfd));
    HGLRC hrc = wglCreateContext(hdc_);
    ASSERT_NE(hrc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(hdc_, hrc));
    EXPECT_EQ(wglGetCurrentContext(), hrc);
    EXPECT_EQ(wglGetCurrentDC(), hdc_);
    int w = 0;
    int h = 0;
    ASSERT_NE(gl::CurrentBuffer(&w, &h), nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);

    // Red on the bottom half in GL's rows, which run bottom up.
    const gl::GlApi& g = *gl::Gl();
    g.Viewport(0, 0, 64, 48);
    g.ClearColor(0.0F, 0.0F, 1.0F, 1.0F);
    g.Clear(GL_COLOR_BUFFER_BIT);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    // One GL unit is one pixel with y going up, so the quad from y 0 to 24 fills the lower half of
    // the 48 rows.
    g.Ortho(0, 64, 0, 48, -1, 1);
    g.MatrixMode(GL_MODELVIEW);
    g.LoadIdentity();
    g.Color3f(1.0F, 0.0F, 0.0F);
    g.Begin(GL_QUADS);
    g.Vertex3f(0, 0, 0);
    g.Vertex3f(64, 0, 0);
    g.Vertex3f(64, 24, 0);
    g.Vertex3f(0, 24, 0);
    g.End();
    ASSERT_TRUE(SwapBuffers(hdc_));
    CDC* pDC = CDC::FromHandle(hdc_);
    // GDI rows go down: window row 40 is GL row 47 - 40 = 7, inside the quad, and row 5 is GL row
    // 42, in the blue clear colour. Without the flip the two colours would change places.
    EXPECT_EQ(pDC->GetPixel(10, 40), RGB(255, 0, 0)) << "GL's bottom is the window's bottom";
    EXPECT_EQ(pDC->GetPixel(10, 5), RGB(0, 0, 255));

    // A larger window gets a larger buffer at the next make-current.
    SetWindowPos(hwnd_, nullptr, 0, 0, 100, 70, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_TRUE(wglMakeCurrent(hdc_, hrc));
    gl::CurrentBuffer(&w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 70);

    EXPECT_TRUE(wglDeleteContext(hrc));
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "a current context stops being current";
    // The handle is spent after the first delete, and with no current context the swap below has
    // nothing to show.
    EXPECT_FALSE(wglDeleteContext(hrc));
    EXPECT_FALSE(SwapBuffers(hdc_));
}

}  // namespace
