#include "platform/user/ResourceCursors.h"

#include "platform/base/LastError.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

struct ResourceCursor {
    user::CursorImage image;
    bool owned = false;   // made from an image: DestroyCursor frees it
};

std::mutex& CursorMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never freed: loaded cursors are shared and live as long as the process,
// and handles may still be used from destructors at exit.
std::unordered_set<ResourceCursor*>& LiveCursors()
{
    static auto* cursors = new std::unordered_set<ResourceCursor*>;
    return *cursors;
}

std::atomic<user::CursorDestroyedListener> g_destroyedListener{nullptr};

HCURSOR AddCursor(std::unique_ptr<ResourceCursor> cursor)
{
    std::lock_guard<std::mutex> lock(CursorMutex());
    ResourceCursor* raw = cursor.release();
    LiveCursors().insert(raw);
    return reinterpret_cast<HCURSOR>(raw);
}

HCURSOR DecodeCursor(const void* data, std::size_t size)
{
    int hotX = 0;
    int hotY = 0;
    cairo_surface_t* surface = gdi::DecodeIconFile(data, size, 32, 32, &hotX, &hotY);
    if (surface == nullptr)
        return nullptr;
    auto cursor = std::make_unique<ResourceCursor>();
    user::CursorImage& image = cursor->image;
    cairo_surface_flush(surface);
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.hotSpot = {hotX, hotY};
    image.argb.resize(static_cast<std::size_t>(image.width) * image.height);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.argb.data() + static_cast<std::size_t>(y) * image.width, pixels + y * stride,
                    static_cast<std::size_t>(image.width) * 4);
    cairo_surface_destroy(surface);
    return AddCursor(std::move(cursor));
}

HCURSOR LoadResourceCursor(HINSTANCE instance, LPCSTR name)
{
    const void* data = nullptr;
    std::size_t size = 0;
    const LPCSTR type = RT_GROUP_CURSOR;
    const bool found = instance == AfxGetResourceHandle() ? AfxFindResourceData(name, type, data, size)
                                                           : AfxFindResourceData(instance, name, type, data, size);
    if (!found)
        return nullptr;
    // Loaded cursors are shared, as on Windows: the program asks again on
    // every WM_SETCURSOR and never destroys them.
    HCURSOR cursor = user::CreateCursorFromBytes(data, size);
    if (cursor == nullptr)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return cursor;
}

// The stock arrow: B black, W white, anything else transparent.
constexpr const char* kArrowRows[] = {
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWWBWWB",
    "BWWBBWWB",
    "BWB  BWWB",
    "BB   BWWB",
    "B     BWWB",
    "      BWWB",
    "       BB",
};

const bool g_loaderInstalled = [] {
    user::SetResourceCursorLoader(&LoadResourceCursor);
    return true;
}();

}  // namespace

namespace user {

HCURSOR CreateCursorFromBytes(const void* data, std::size_t size)
{
    // Keyed by the bytes, not by where they lie: a library freed and read
    // again, or a table whose memory another one took, finds its cursor.
    static std::mutex mutex;
    static auto* shapes = new std::map<std::string, HCURSOR, std::less<>>;
    const std::string_view bytes(static_cast<const char*>(data), data != nullptr ? size : 0);
    std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = shapes->find(bytes); it != shapes->end())
        return it->second;
    HCURSOR cursor = DecodeCursor(data, size);
    // What does not decode is tried again: the bytes may come from a file.
    if (cursor != nullptr)
        shapes->emplace(std::string(bytes), cursor);
    return cursor;
}

HCURSOR CreateCursorFromImage(const CursorImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) ||
        image.hotSpot.x < 0 || image.hotSpot.y < 0 || image.hotSpot.x >= image.width ||
        image.hotSpot.y >= image.height)
        return nullptr;
    auto cursor = std::make_unique<ResourceCursor>();
    cursor->image = image;
    cursor->owned = true;
    return AddCursor(std::move(cursor));
}

std::size_t LiveCursorCount()
{
    std::lock_guard<std::mutex> lock(CursorMutex());
    return LiveCursors().size();
}

void SetCursorDestroyedListener(CursorDestroyedListener listener)
{
    g_destroyedListener.store(listener);
}

bool DestroyImageCursor(HCURSOR cursor)
{
    auto* resource = reinterpret_cast<ResourceCursor*>(cursor);
    {
        std::lock_guard<std::mutex> lock(CursorMutex());
        auto it = LiveCursors().find(resource);
        if (cursor == nullptr || it == LiveCursors().end() || !resource->owned)
            return false;
        LiveCursors().erase(it);
    }
    // Outside the lock, as the listener may ask for other cursors' images;
    // freed after it, so no new cursor takes the handle before it is told.
    if (const CursorDestroyedListener listener = g_destroyedListener.load())
        listener(cursor);
    delete resource;
    return true;
}

bool GetCursorImage(HCURSOR cursor, CursorImage& image)
{
    std::lock_guard<std::mutex> lock(CursorMutex());
    auto* resource = reinterpret_cast<ResourceCursor*>(cursor);
    if (cursor == nullptr || LiveCursors().count(resource) == 0)
        return false;
    image = resource->image;
    return true;
}

bool GetStockCursorImage(HCURSOR cursor, CursorImage& image)
{
    if (cursor == nullptr || StockCursorId(cursor) != static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_ARROW)))
        return false;
    image.width = 32;
    image.height = 32;
    image.hotSpot = {0, 0};
    image.argb.assign(32u * 32u, 0);
    int y = 0;
    for (const char* row : kArrowRows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            std::uint32_t& pixel = image.argb[static_cast<std::size_t>(y * 32 + x)];
            if (row[x] == 'B')
                pixel = 0xFF000000u;
            else if (row[x] == 'W')
                pixel = 0xFFFFFFFFu;
        }
        ++y;
    }
    return true;
}

}  // namespace user
