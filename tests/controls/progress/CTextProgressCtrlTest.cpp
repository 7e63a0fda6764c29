// The text progress bar on the headless display: the reached part in the
// bar colour, the rest in the background, the text drawn over both in the
// colour that reads on each.

#include "controls/progress/CTextProgressCtrl.h"

#include "tests/controls/windows/HelperWindowTest.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBar = RGB(0, 160, 0);
constexpr COLORREF kBack = RGB(0, 0, 96);
constexpr COLORREF kOnBar = RGB(255, 255, 255);
constexpr COLORREF kOnBack = RGB(255, 255, 0);

class TextProgressCtrlTest : public testsupport::HelperWindowTest {};

TEST_F(TextProgressCtrlTest, TheBarFillsItsShareAndTheTextReadsOnBothParts)
{
    CTextProgressCtrl bar;
    const CRect rect(10, 10, 310, 40);
    ASSERT_TRUE(bar.Create("", WS_CHILD | WS_VISIBLE, rect, &parent_, 101));
    bar.SetRange(0, 100);
    bar.SetBarColor(kBar);
    bar.SetBkColor(kBack);
    bar.SetTextColors(kOnBar, kOnBack);
    bar.SetPos(50);
    bar.SetText("50.0%");
    EXPECT_EQ(bar.FilledWidth(300), 150);
    bar.SetPos(250);
    EXPECT_EQ(bar.FilledWidth(300), 300) << "past the range: full";
    bar.SetPos(50);
    Pump();
    const testsupport::PngPixels shot(Shot("textprogress", "half.png"));
    ASSERT_TRUE(shot.Ok());
    const CRect left(rect.left, rect.top, rect.left + 150, rect.bottom);
    const CRect right(rect.left + 150, rect.top, rect.right, rect.bottom);
    auto share = [&](const CRect& r, COLORREF c) {
        return shot.Count(r, [c](COLORREF p) { return p == c; }) * 100 / (r.Width() * r.Height());
    };
    EXPECT_GT(share(left, kBar), 80);
    EXPECT_EQ(share(right, kBar), 0);
    EXPECT_GT(share(right, kBack), 80);
    // The centred text crosses the edge: its left half on the bar, its right half on the rest.
    // (Edges blend, so the text's pixels are told by their channels.)
    EXPECT_GT(shot.Count(left, [](COLORREF p) { return GetRValue(p) > 128 && GetBValue(p) > 128; }), 5);
    EXPECT_GT(shot.Count(right, [](COLORREF p) { return GetRValue(p) > 128 && GetBValue(p) < 100; }), 5);
    EXPECT_EQ(shot.Count(right, [](COLORREF p) { return GetRValue(p) > 128 && GetBValue(p) > 200; }), 0);
}

} // namespace
