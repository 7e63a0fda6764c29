#include "controls/base/CMorvexDropSource.h"

#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"

#include <gtest/gtest.h>

namespace {

HICON NewIcon()
{
    return CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
}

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
        SetCursor(arrow);
        CMorvexDropSource source;
        if (c.withIcon)
            source.SetDragIcon(NewIcon());
        EXPECT_FALSE(source.IsDragStarted());
        EXPECT_EQ(source.GiveFeedback(c.effect), c.answer);
        EXPECT_TRUE(source.IsDragStarted());
        const HCURSOR shown = GetCursor();
        EXPECT_EQ(shown != arrow, c.iconCursor);
        if (c.iconCursor) {
            EXPECT_EQ(reinterpret_cast<HICON>(shown), source.GetDragIcon());
        }
    }
    // The cursor does not outlive the icon it shows.
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    {
        CMorvexDropSource source;
        source.SetDragIcon(NewIcon());
        source.GiveFeedback(DROPEFFECT_LINK);
        ASSERT_EQ(reinterpret_cast<HICON>(GetCursor()), source.GetDragIcon());
    }
    EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
