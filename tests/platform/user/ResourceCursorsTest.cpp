#include "platform/user/ResourceCursors.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/user/Input.h"
#include "tests/platform/gdi/IconFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ResourceCursorsTest, LoadCursorMakesCursorsFromCurFilesWithTheirHotSpot)
{
    const std::vector<unsigned char> cur = testing_icons::File(2, {{16, 0xFF0000}, {32, 0x00FF00}}, 5, 9);
    const std::vector<unsigned char> ico = testing_icons::File(1, {{32, 0x0000FF, true}});
    const AFX_RESOURCE_ENTRY entries[] = {
        {RT_GROUP_CURSOR_ID, nullptr, 40, nullptr, 0, cur.data(), cur.size()},
        {RT_GROUP_CURSOR_ID, nullptr, 0, "IDC_PEN", 0, ico.data(), ico.size()},
        {RT_GROUP_CURSOR_ID, nullptr, 41, nullptr, 0, cur.data(), 10},   // cut short
    };
    HINSTANCE module = AfxCreateResourceModule(entries, std::size(entries));

    HCURSOR cursor = LoadCursor(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(40)));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursor(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(40))), cursor) << "shared";
    EXPECT_EQ(user::StockCursorId(cursor), 0);
    user::CursorImage image;
    ASSERT_TRUE(user::GetCursorImage(cursor, image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.hotSpot.x, 5);
    EXPECT_EQ(image.hotSpot.y, 9);
    ASSERT_EQ(image.argb.size(), 32u * 32u);
    EXPECT_EQ(image.argb[0], 0xFF00FF00u);

    // The input layer takes it like any cursor.
    HCURSOR previous = SetCursor(cursor);
    EXPECT_EQ(GetCursor(), cursor);
    SetCursor(previous);

    // An icon file serves too, with the hot spot in the middle.
    HCURSOR pen = LoadCursor(module, "IDC_PEN");
    ASSERT_TRUE(user::GetCursorImage(pen, image));
    EXPECT_EQ(image.hotSpot.x, 16);
    EXPECT_EQ(image.argb[33], 0xFF0000FFu);

    EXPECT_EQ(LoadCursor(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(41))), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    EXPECT_EQ(LoadCursor(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(42))), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // Stock cursors are no images of ours.
    EXPECT_FALSE(user::GetCursorImage(LoadCursor(nullptr, IDC_ARROW), image));
    AfxFreeResourceModule(module);
}

TEST(ResourceCursorsTest, TheStockArrowHasAPictureForCodeThatDrawsIt)
{
    user::CursorImage image;
    ASSERT_TRUE(user::GetStockCursorImage(LoadCursor(nullptr, IDC_ARROW), image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.hotSpot.x, 0);
    EXPECT_EQ(image.hotSpot.y, 0);
    ASSERT_EQ(image.argb.size(), 32u * 32u);
    auto at = [&](int x, int y) { return image.argb[static_cast<std::size_t>(y * 32 + x)]; };
    // Black tip and edge, white inside, clear beside and below it.
    EXPECT_EQ(at(0, 0), 0xFF000000u);
    EXPECT_EQ(at(0, 10), 0xFF000000u);
    EXPECT_EQ(at(1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(at(3, 8), 0xFFFFFFFFu);
    EXPECT_EQ(at(10, 2), 0u);
    EXPECT_EQ(at(20, 25), 0u);
    int black = 0, white = 0;
    for (std::uint32_t pixel : image.argb) {
        black += pixel == 0xFF000000u;
        white += pixel == 0xFFFFFFFFu;
    }
    EXPECT_GT(white, 40);
    EXPECT_GT(black, 30);

    // Other cursors have no such picture: the other stock ones, loaded ones
    // (GetCursorImage serves those) and no cursor at all.
    EXPECT_FALSE(user::GetStockCursorImage(LoadCursor(nullptr, IDC_IBEAM), image));
    EXPECT_FALSE(user::GetStockCursorImage(nullptr, image));
    const std::vector<unsigned char> cur = testing_icons::File(2, {{32, 0x00FF00}}, 1, 1);
    HCURSOR loaded = user::CreateCursorFromBytes(cur.data(), cur.size());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(user::GetStockCursorImage(loaded, image));
}

}  // namespace
