// The coloured static keeps its colours whatever its parent answers for
// statics.

#include "controls/windows/CColorStatic.h"

#include "platform/afx/CStatic.h"
#include "tests/controls/windows/HelperWindowTest.h"

#include <gtest/gtest.h>

namespace {

using ColorStaticTest = testsupport::HelperWindowTest;

TEST_F(ColorStaticTest, ItsOwnColoursWinOverTheParents)
{
    CBrush red(RGB(255, 0, 0));
    parent_.staticBrush = red;

    CStatic plain;
    CColorStatic standard;
    CColorStatic custom;
    ASSERT_TRUE(plain.Create("Plain static", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &parent_, 11));
    ASSERT_TRUE(standard.Create("Button face", WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 80), &parent_, 12));
    ASSERT_TRUE(custom.Create("Yellow on navy", WS_CHILD | WS_VISIBLE, CRect(10, 90, 210, 120), &parent_, 13));
    custom.SetBackgroundColor(RGB(0, 0, 128));
    custom.SetTextColor(RGB(255, 255, 0));
    EXPECT_EQ(standard.GetBackgroundColor(), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(standard.GetTextColor(), RGB(0, 0, 0));
    Pump();

    const testsupport::PngPixels shot(Shot("color_static", "statics.png"));
    ASSERT_TRUE(shot.Ok());
    auto count = [&](const CWnd& w, COLORREF c) { return shot.Count(InParent(w), [c](COLORREF p) { return p == c; }); };
    const int area = 200 * 30;
    // The parent's answer reaches the plain static only.
    EXPECT_GT(count(plain, RGB(255, 0, 0)), area / 2);
    EXPECT_EQ(count(standard, RGB(255, 0, 0)), 0);
    EXPECT_GT(count(standard, ::GetSysColor(COLOR_BTNFACE)), area / 2);
    // Text pixels, whatever the antialiasing mixed in.
    EXPECT_GT(shot.Count(InParent(standard),
                         [](COLORREF p) { return GetRValue(p) < 80 && GetGValue(p) < 80 && GetBValue(p) < 80; }),
              30);
    EXPECT_GT(count(custom, RGB(0, 0, 128)), area / 2);
    EXPECT_GT(shot.Count(InParent(custom),
                         [](COLORREF p) { return GetRValue(p) > 180 && GetGValue(p) > 180 && GetBValue(p) < 100; }),
              30);
    EXPECT_EQ(count(custom, RGB(255, 0, 0)), 0);
}

}  // namespace
