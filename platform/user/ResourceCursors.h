#pragma once
// Cursors from RT_GROUP_CURSOR resources (a whole .cur file) and from
// images. LoadCursor (Input.h) hands non-null instances to this loader; the
// handles it makes keep their image and hot spot for the display to show.

#include "platform/user/UserTypes.h"

#include <cstdint>
#include <vector>

namespace user {

struct CursorImage {
    int width = 0;
    int height = 0;
    POINT hotSpot{};
    std::vector<std::uint32_t> argb;   // premultiplied ARGB32, rows top down
};

// The image of a cursor made from a resource; false for stock cursors and
// unknown handles.
bool GetCursorImage(HCURSOR cursor, CursorImage& image);

// The picture of a stock cursor, for code that draws the cursor itself
// (a drag image): the arrow only, 32 x 32, white edged in black, hot spot
// at its tip (0, 0). False for any other cursor.
bool GetStockCursorImage(HCURSOR cursor, CursorImage& image);

// A cursor from .cur (or .ico, hot spot at the centre) bytes; the image
// nearest 32 x 32 is taken. Null when the bytes are no cursor. Cursors are
// shared, one per shape (the same bytes give the same cursor, which lives
// as long as the process), as resource cursors are on Windows.
HCURSOR CreateCursorFromBytes(const void* data, std::size_t size);

// The cursors made here that are alive now.
std::size_t LiveCursorCount();

// A cursor showing the image, which DestroyCursor frees (resource cursors
// are shared and stay). Null when the image is empty, its pixels do not
// fill it or the hot spot lies outside it.
HCURSOR CreateCursorFromImage(const CursorImage& image);

// Told of each cursor DestroyCursor frees, on the thread that freed it
// (the display drops what it made for the cursor); null stops it.
using CursorDestroyedListener = void (*)(HCURSOR cursor);
void SetCursorDestroyedListener(CursorDestroyedListener listener);

// DestroyCursor's part for cursors made here: frees one that
// CreateCursorFromImage made; false for any other handle.
bool DestroyImageCursor(HCURSOR cursor);

}  // namespace user
