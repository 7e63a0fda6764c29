/*
 * Checks cursors from two sources: .cur and .ico bytes, which give one shared cursor per shape,
 * and raw pixel images, which give a separate cursor each time. The tests make a cursor, read it
 * back with GetCursorImage and compare size, hot spot and 32-bit ARGB pixels. Live cursors and the
 * destroy listener are state shared between tests, so counts are compared with a baseline and the
 * listener is removed before its test ends.
 */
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
    // The file holds a 16 and a 32 pixel image. The 32 one is taken, as both the size and the
    // green first pixel (0x00FF00 with full alpha) show.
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
    // Index 33 is row 1, column 1 of a 32-wide image: 1 * 32 + 1.
    EXPECT_EQ(image.argb[33], 0xFF0000FFu);

    // The two failures differ: 41 is in the table but has only 10 bytes of the file, while 42 has
    // no entry. Each error code is read before another call can replace it.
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
    // Pixels are stored row by row from the top, so at(1, 2) reads index 2 * 32 + 1 = 65. The
    // capture is by reference and follows whatever image holds at the time.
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
        // Each comparison adds 0 or 1. The limits below are only lower bounds, so the arrow may be
        // redrawn a little without failing the test, while an almost empty picture fails.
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

// A language library loaded, its cursor shown, the library freed, again and
// again: each load reads the library into new memory. The cursors of one
// shape are one cursor, so the switches leave no cursor behind.
TEST(ResourceCursorsTest, ModulesLoadedAndFreedAgainLeaveOneCursorPerShape)
{
    const std::vector<unsigned char> cur = testing_icons::File(2, {{32, 0x00FF00}}, 3, 4);
    const std::vector<unsigned char> other = testing_icons::File(2, {{32, 0x0000FF}}, 3, 4);
    const auto cycle = [](const std::vector<unsigned char>& bytes, std::vector<std::vector<unsigned char>>& kept) {
        kept.push_back(bytes);   // new memory, as a library read again is
        const AFX_RESOURCE_ENTRY entries[] = {
            {RT_GROUP_CURSOR_ID, nullptr, 50, nullptr, 0, kept.back().data(), kept.back().size()},
        };
        HINSTANCE module = AfxCreateResourceModule(entries, std::size(entries));
        HCURSOR cursor = LoadCursor(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(50)));
        // EXPECT and not ASSERT: the lambda returns a value, and a fatal gtest assertion can only
        // be used where the function returns void.
        EXPECT_NE(cursor, nullptr);
        // Shows the cursor once and puts the earlier one back before the module is freed, so the
        // module's cursor is not left as the current one.
        HCURSOR previous = SetCursor(cursor);
        SetCursor(previous);
        AfxFreeResourceModule(module);
        return cursor;
    };
    std::vector<std::vector<unsigned char>> kept;
    // Twelve cycles run in all, within the 16 slots. Every copy stays alive until the test ends,
    // so no later load can reuse an earlier address, and matching by address would show up as
    // extra cursors.
    kept.reserve(16);
    const HCURSOR first = cycle(cur, kept);
    // Taken after the first cycle, so the baseline already includes this shape and whatever
    // cursors other tests left alive.
    const std::size_t nLive = user::LiveCursorCount();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cycle(cur, kept), first) << i;
    EXPECT_EQ(user::LiveCursorCount(), nLive);

    // Another shape is another cursor, once.
    const HCURSOR second = cycle(other, kept);
    // The two files differ in colour alone; size and hot spot (3, 4) are the same. So the pixels
    // count towards what makes a shape.
    EXPECT_NE(second, first);
    for (int i = 0; i < 5; ++i)
        cycle(other, kept);
    EXPECT_EQ(user::LiveCursorCount(), nLive + 1);
    user::CursorImage image;
    ASSERT_TRUE(user::GetCursorImage(second, image));
    EXPECT_EQ(image.argb[0], 0xFF0000FFu);

    // Bytes handed in directly share the cursor of their shape too.
    EXPECT_EQ(user::CreateCursorFromBytes(cur.data(), cur.size()), first);
    EXPECT_EQ(user::LiveCursorCount(), nLive + 1);
}

// The listener is registered as a plain function pointer and cannot capture, hence this global
// list, which the test clears before registering it.
std::vector<HCURSOR> g_destroyed;

void NoteDestroyed(HCURSOR cursor)
{
    g_destroyed.push_back(cursor);
}

TEST(ResourceCursorsTest, ImageCursorsShowTheirImageUntilDestroyCursorFreesThem)
{
    user::CursorImage made;
    made.width = 3;
    made.height = 2;
    made.hotSpot = {2, 1};
    // Six pixels for 3 * 2, with full, partial and zero alpha. They must come back unchanged, so
    // no premultiplying or rounding may happen on the way.
    made.argb = {0xFF102030u, 0x80000080u, 0u, 0xFFFFFFFFu, 0x40404040u, 0xFF000000u};
    HCURSOR cursor = user::CreateCursorFromImage(made);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(user::StockCursorId(cursor), 0);
    user::CursorImage image;
    EXPECT_FALSE(user::GetStockCursorImage(cursor, image));
    ASSERT_TRUE(user::GetCursorImage(cursor, image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.hotSpot.x, 2);
    EXPECT_EQ(image.hotSpot.y, 1);
    EXPECT_EQ(image.argb, made.argb);
    HCURSOR other = user::CreateCursorFromImage(made);
    EXPECT_NE(other, cursor) << "each image cursor is its own";

    // Only the image cursor is freed, and the listener hears of that one;
    // shared cursors (loaded, stock) stay.
    const std::vector<unsigned char> cur = testing_icons::File(2, {{32, 0x00FF00}}, 1, 1);
    HCURSOR loaded = user::CreateCursorFromBytes(cur.data(), cur.size());
    ASSERT_NE(loaded, nullptr);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    g_destroyed.clear();
    user::SetCursorDestroyedListener(&NoteDestroyed);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_TRUE(DestroyCursor(loaded));
    EXPECT_TRUE(DestroyCursor(arrow));
    EXPECT_FALSE(DestroyCursor(nullptr));
    EXPECT_FALSE(user::GetCursorImage(cursor, image));
    EXPECT_TRUE(user::GetCursorImage(other, image));
    EXPECT_TRUE(user::GetCursorImage(loaded, image));
    EXPECT_EQ(user::StockCursorId(arrow), 32512);
    EXPECT_EQ(g_destroyed, std::vector<HCURSOR>{cursor});
    DestroyCursor(cursor);   // twice: no longer ours, nothing to tell
    EXPECT_EQ(g_destroyed.size(), 1u);
    // Removed before the last destroy, so the count stays at 1 and later tests do not reach
    // NoteDestroyed.
    user::SetCursorDestroyedListener(nullptr);
    DestroyCursor(other);
    EXPECT_EQ(g_destroyed.size(), 1u);
    EXPECT_FALSE(user::GetCursorImage(other, image));
}

TEST(ResourceCursorsTest, ImagesThatCannotBeCursorsAreRefused)
{
    struct Case {
        const char* what;
        int width;
        int height;
        std::size_t pixels;
        POINT hotSpot;
    };
    // A 4 by 4 image needs 16 pixels and a hot spot from 0 to 3 on both axes. The row without
    // width has a matching count, 0 * 4 = 0, so a count check alone would let it pass.
    const Case cases[] = {
        {"no width", 0, 4, 0, {0, 0}},
        {"negative height", 4, -4, 16, {0, 0}},
        {"too few pixels", 4, 4, 15, {0, 0}},
        {"too many pixels", 4, 4, 17, {0, 0}},
        {"hot spot right of it", 4, 4, 16, {4, 0}},
        {"hot spot below it", 4, 4, 16, {0, 4}},
        {"hot spot left of it", 4, 4, 16, {-1, 2}},
    };
    for (const Case& c : cases) {
        user::CursorImage image;
        image.width = c.width;
        image.height = c.height;
        image.argb.assign(c.pixels, 0xFF000000u);
        image.hotSpot = c.hotSpot;
        EXPECT_EQ(user::CreateCursorFromImage(image), nullptr) << c.what;
    }
}

}  // namespace
