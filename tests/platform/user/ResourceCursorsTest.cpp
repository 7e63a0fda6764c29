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

}  // namespace
