/*
 * Tests who owns a drag source's icon and which cursor its feedback shows. The helpers make icons
 * the source can take over, and a handle counts as alive while its pixels can still be read. One
 * test swaps icons and watches the handles. The other calls GiveFeedback with several drop
 * effects, compares the shown cursor with the icon pixel by pixel, and then records cursor frees
 * through a listener. The current cursor is state shared by the cases, so it is set to a known one
 * before each check.
 */
#include "controls/base/CMorvexDropSource.h"

#include "platform/gdi/GdiResources.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/user/Input.h"
#include "platform/user/ResourceCursors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// LoadIcon returns a shared icon that must not be destroyed. The copy is a handle of its own,
// which the source may free.
HICON NewIcon()
{
    return CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
}

// 24 x 16, made as the controls make drag icons: opaque red on the left,
// half clear blue on the right, a green top-left pixel, so a turned or
// shifted picture shows.
HICON PictureIcon()
{
    Gdiplus::Bitmap bitmap(24, 16, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(x < 12 ? 0xFFFF0000u : 0x800000FFu));
    bitmap.SetPixel(0, 0, Gdiplus::Color(0xFF00FF00u));
    HICON hIcon = nullptr;
    return bitmap.GetHICON(&hIcon) == Gdiplus::Ok ? hIcon : nullptr;
}

// A destroyed handle has no pixels to read, so a failed read stands for a freed icon.
bool IsLiveIcon(HICON hIcon)
{
    gdi::IconPixels pixels;
    return gdi::GetIconPixels(hIcon, pixels);
}

TEST(CMorvexDropSourceTest, OwnsItsDragIcon)
{
    HICON first = NewIcon();
    HICON second = NewIcon();
    ASSERT_TRUE(IsLiveIcon(first));
    {
        CMorvexDropSource source;
        source.SetDragIcon(first);
        // A setter that freed the old icon before comparing would leave the source holding a dead
        // handle here.
        source.SetDragIcon(first);   // the same icon again stays
        EXPECT_TRUE(IsLiveIcon(first));
        source.SetDragIcon(second);
        EXPECT_FALSE(IsLiveIcon(first)) << "replaced, destroyed";
        EXPECT_EQ(source.GetDragIcon(), second);
    }
    EXPECT_FALSE(IsLiveIcon(second)) << "destroyed with the source";
}

TEST(CMorvexDropSourceTest, ALinkShowsTheDragIconAndEveryAnswerMarksTheDragStarted)
{
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    struct Case {
        DROPEFFECT effect;
        bool withIcon;
        SCODE answer;
        bool iconCursor;
    };
    const Case cases[] = {
        {DROPEFFECT_LINK, true, S_OK, true},
        {DROPEFFECT_LINK | DROPEFFECT_SCROLL, true, S_OK, true},
        {DROPEFFECT_LINK, false, DRAGDROP_S_USEDEFAULTCURSORS, false},
        {DROPEFFECT_COPY, true, DRAGDROP_S_USEDEFAULTCURSORS, false},
        {DROPEFFECT_NONE, true, DRAGDROP_S_USEDEFAULTCURSORS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // Each case starts from the arrow, so a cursor left by the previous case cannot pass for
        // this one's.
        SetCursor(arrow);
        CMorvexDropSource source;
        if (c.withIcon)
            source.SetDragIcon(PictureIcon());
        EXPECT_FALSE(source.IsDragStarted());
        EXPECT_EQ(source.GiveFeedback(c.effect), c.answer);
        EXPECT_TRUE(source.IsDragStarted());
        const HCURSOR shown = GetCursor();
        EXPECT_EQ(shown != arrow, c.iconCursor);
        if (!c.iconCursor)
            continue;
        // The shown cursor is the icon's picture, the arrow's tip at its
        // top-left corner.
        gdi::IconPixels icon;
        // The size checks that follow are fatal because the pixel loop indexes both pictures as 24
        // x 16.
        ASSERT_TRUE(gdi::GetIconPixels(source.GetDragIcon(), icon));
        ASSERT_EQ(icon.width, 24);
        ASSERT_EQ(icon.height, 16);
        user::CursorImage image;
        ASSERT_TRUE(user::GetCursorImage(shown, image)) << "a cursor the displays can show";
        EXPECT_EQ(image.width, 24);
        EXPECT_EQ(image.height, 16);
        EXPECT_EQ(image.hotSpot.x, 0);
        EXPECT_EQ(image.hotSpot.y, 0);
        ASSERT_EQ(image.argb.size(), 24u * 16u);
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                differing += image.argb[static_cast<std::size_t>(y * 24 + x)] !=
                             reinterpret_cast<const std::uint32_t*>(icon.data + y * icon.stride)[x];
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(image.argb[0], 0xFF00FF00u);
        EXPECT_EQ(image.argb[5 * 24 + 3], 0xFFFF0000u);
        // Row 9, column 20 lies in the right half. Its alpha is 0x80 = 128, so full blue
        // premultiplied is 255 * 128 / 255 = 128, and red and green stay 0.
        const std::uint32_t blue = image.argb[9 * 24 + 20];
        EXPECT_NEAR(static_cast<int>(blue >> 24), 128, 1);
        EXPECT_NEAR(static_cast<int>(blue & 0xFF), 128, 1) << "premultiplied";
        EXPECT_EQ(blue & 0x00FFFF00u, 0u);
    }
    // The cursor does not outlive the icon it shows, and goes with it (a
    // new cursor may get a freed one's handle: the frees are counted).
    static std::vector<HCURSOR> destroyed;
    // The list is static so that the captureless lambda can reach it. It is cleared because static
    // data would survive a repeated run of the test.
    destroyed.clear();
    user::SetCursorDestroyedListener([](HCURSOR cursor) { destroyed.push_back(cursor); });
    // With the hand showing first, the arrow found later must have been set by the source and is
    // not just the earlier cursor put back.
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    HCURSOR firstCursor = nullptr;
    HCURSOR secondCursor = nullptr;
    {
        CMorvexDropSource source;
        source.SetDragIcon(PictureIcon());
        ASSERT_EQ(source.GiveFeedback(DROPEFFECT_LINK), S_OK);
        firstCursor = GetCursor();
        // A new icon brings a cursor of its own; the old one is freed.
        source.SetDragIcon(PictureIcon());
        // The replaced cursor was on screen, so the arrow has taken its place by the time the
        // setter returns.
        EXPECT_EQ(GetCursor(), arrow);
        EXPECT_EQ(destroyed, std::vector<HCURSOR>{firstCursor});
        ASSERT_EQ(source.GiveFeedback(DROPEFFECT_LINK), S_OK);
        secondCursor = GetCursor();
        user::CursorImage image;
        EXPECT_TRUE(user::GetCursorImage(secondCursor, image));
    }
    // The listener goes only after the source's scope has closed, so the second cursor's end is
    // still recorded.
    user::SetCursorDestroyedListener(nullptr);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(destroyed, (std::vector<HCURSOR>{firstCursor, secondCursor})) << "destroyed with the source";
    user::CursorImage image;
    EXPECT_FALSE(user::GetCursorImage(secondCursor, image));
}

}  // namespace
