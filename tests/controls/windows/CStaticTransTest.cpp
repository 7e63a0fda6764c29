// The transparent static writes over the parent's picture; a solid one
// covers it. InvalidateBackground lets the picture replace old text.

#include "controls/windows/CStaticTrans.h"

#include "platform/afx/CStatic.h"
#include "tests/controls/windows/HelperWindowTest.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBlue = RGB(30, 60, 200);
constexpr COLORREF kOrange = RGB(240, 150, 20);
constexpr COLORREF kText = RGB(200, 0, 0);
constexpr COLORREF kSolid = RGB(255, 255, 160);

class StaticTransTest : public testsupport::HelperWindowTest {
protected:
    void SetUp() override
    {
        HelperWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Vertical stripes, 8 pixels each.
        parent_.picture = [](CDC& dc, const CRect& client) {
            for (int x = client.left; x < client.right; x += 8)
                dc.FillSolidRect(x, client.top, 8, client.Height(), (x / 8) % 2 == 0 ? kBlue : kOrange);
        };
        parent_.Invalidate();
        Pump();
    }

    static int Count(const testsupport::PngPixels& shot, const RECT& r, COLORREF c)
    {
        return shot.Count(r, [c](COLORREF p) { return p == c; });
    }
    // Text pixels: reddish, whatever the antialiasing mixed in.
    static int TextPixels(const testsupport::PngPixels& shot, const RECT& r)
    {
        return shot.Count(r, [](COLORREF p) { return GetRValue(p) > 120 && GetGValue(p) < 60 && GetBValue(p) < 100; });
    }
};

TEST_F(StaticTransTest, TransparentTextLiesOnTheParentsPicture)
{
    CStaticTrans transparent;
    CStaticTrans solid;
    ASSERT_TRUE(transparent.Create("Transparent text", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(20, 20, 260, 50),
                                   &parent_, 21));
    ASSERT_TRUE(solid.Create("Solid text", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(20, 70, 260, 100), &parent_, 22));
    EXPECT_EQ(transparent.GetBackgroundColor(), CStaticTrans::kTransparent);
    transparent.SetTextColor(kText);
    solid.SetTextColor(kText);
    solid.SetBackgroundColor(kSolid);
    Pump();

    const testsupport::PngPixels shot(Shot("static_trans", "statics.png"));
    ASSERT_TRUE(shot.Ok());
    const RECT t = InParent(transparent);
    const RECT s = InParent(solid);
    const int area = 240 * 30;
    // Both stripes show through round the text; no face colour anywhere.
    EXPECT_GT(Count(shot, t, kBlue), area / 4);
    EXPECT_GT(Count(shot, t, kOrange), area / 4);
    EXPECT_EQ(Count(shot, t, ::GetSysColor(COLOR_BTNFACE)), 0);
    EXPECT_GT(TextPixels(shot, t), 30);
    // The solid one covers the picture.
    EXPECT_GT(Count(shot, s, kSolid), area / 2);
    EXPECT_EQ(Count(shot, s, kBlue) + Count(shot, s, kOrange), 0);
    EXPECT_GT(TextPixels(shot, s), 30);
}

TEST_F(StaticTransTest, InvalidateBackgroundClearsTheOldText)
{
    CStaticTrans label;
    ASSERT_TRUE(label.Create("WWWWWWWWWWWWWWWW", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(20, 20, 260, 50), &parent_,
                             21));
    label.SetTextColor(kText);
    Pump();
    const RECT r = InParent(label);
    const int before = TextPixels(testsupport::PngPixels(Shot("static_trans", "before.png")), r);
    ASSERT_GT(before, 100);

    // A transparent static paints nothing under its text: the old one stays.
    label.SetWindowText("i");
    Pump();
    EXPECT_GT(TextPixels(testsupport::PngPixels(Shot("static_trans", "stale.png")), r), before / 2);

    label.InvalidateBackground();
    Pump();
    const testsupport::PngPixels after(Shot("static_trans", "after.png"));
    const int left = TextPixels(after, r);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, before / 8);
    EXPECT_GT(Count(after, r, kBlue), 240 * 30 / 4);
}

}  // namespace
