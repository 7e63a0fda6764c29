// CMFCButton: a template's push button turns owner-drawn, the image stands
// left of or above the text on the face, a pressed button moves its content,
// and a disabled one shows its disabled image.

#include "platform/afx/CMFCButton.h"

#include "platform/afx/CWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);

HBITMAP SolidBitmap(COLORREF colour, int width, int height)
{
    // 32-bit BGRA words.
    const DWORD word = (DWORD{GetRValue(colour)} << 16) | (DWORD{GetGValue(colour)} << 8) | GetBValue(colour);
    std::vector<DWORD> bits(static_cast<std::size_t>(width * height), word | 0xFF000000u);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, bits.data());
    return static_cast<HBITMAP>(bitmap.Detach());
}

class CMFCButtonTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0));
        user::PumpMessagesUntilIdle();
    }

    // The box around the pixels of the colour in the button's client area.
    static CRect FindColour(CWnd& w, COLORREF colour)
    {
        CRect client;
        w.GetClientRect(&client);
        CRect found(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        CDC* dc = w.GetDC();
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (dc->GetPixel(x, y) == colour) {
                    found.left = std::min<int>(found.left, x);
                    found.top = std::min<int>(found.top, y);
                    found.right = std::max<int>(found.right, x + 1);
                    found.bottom = std::max<int>(found.bottom, y + 1);
                }
        w.ReleaseDC(dc);
        return found;
    }
    static void Redraw(CWnd& w)
    {
        w.Invalidate();
        user::PumpMessagesUntilIdle();
    }

    CWnd parent_;
};

TEST_F(CMFCButtonTest, ThePictureStandsBesideOrAboveTheTextAndFollowsThePressAndTheDisabledState)
{
    CMFCButton button;
    CButton plain;
    ASSERT_TRUE(plain.Create("Bike", kChild | BS_PUSHBUTTON, CRect(10, 10, 170, 110), &parent_, 7));
    // A button of a template becomes owner-drawn once subclassed.
    ASSERT_TRUE(button.SubclassWindow(plain.UnsubclassWindow()));
    EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    button.SetImage(SolidBitmap(kRed, 20, 10), TRUE, SolidBitmap(kGreen, 20, 10));
    Redraw(button);

    // Left of the text: the image's row is the face's middle.
    const CRect left = FindColour(button, kRed);
    EXPECT_EQ(left.Size(), CSize(20, 10));
    EXPECT_LT(left.left, 70);
    EXPECT_EQ(left.top, (100 - 10) / 2);

    // Above the text, centred across.
    button.m_bTopImage = TRUE;
    Redraw(button);
    const CRect top = FindColour(button, kRed);
    EXPECT_EQ(top.left, (160 - 20) / 2);
    EXPECT_LT(top.top, left.top);

    // Pressed, the content moves by a pixel down and right.
    button.SetState(TRUE);
    Redraw(button);
    EXPECT_EQ(FindColour(button, kRed).TopLeft(), top.TopLeft() + CSize(1, 1));
    button.SetState(FALSE);

    button.EnableWindow(FALSE);
    Redraw(button);
    EXPECT_EQ(FindColour(button, kGreen).TopLeft(), top.TopLeft());
    EXPECT_EQ(FindColour(button, kRed).left, INT_MAX);

    // The size that holds both with their margins.
    const CSize size = button.SizeToContent(TRUE);
    EXPECT_GE(size.cx, 20 + 8);
    EXPECT_GT(size.cy, 10 + 8 + 4);
}

}  // namespace
