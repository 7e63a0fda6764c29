#include "platform/gdi/GdiObjectData.h"

#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace gdi {

BrushData::~BrushData()
{
    if (pattern != nullptr)
        cairo_surface_destroy(pattern);
}

BitmapData::~BitmapData()
{
    if (surface != nullptr)
        cairo_surface_destroy(surface);
}

RegionData::~RegionData()
{
    if (region != nullptr)
        cairo_region_destroy(region);
}

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<const ObjectData*, std::unique_ptr<ObjectData>> live;
};

// Never destroyed: wrappers in static storage may still delete their
// objects while the program exits.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

std::unique_ptr<PenData> MakePen(UINT style, COLORREF color)
{
    auto pen = std::make_unique<PenData>();
    pen->style = style;
    pen->color = color;
    return pen;
}

std::unique_ptr<BrushData> MakeBrush(UINT style, COLORREF color)
{
    auto brush = std::make_unique<BrushData>();
    brush->style = style;
    brush->color = color;
    return brush;
}

std::unique_ptr<FontData> MakeFont(const char* face, LONG height, LONG weight, BYTE pitchAndFamily,
                                   BYTE charSet)
{
    auto font = std::make_unique<FontData>();
    font->lf.lfHeight = height;
    font->lf.lfWeight = weight;
    font->lf.lfCharSet = charSet;
    font->lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(font->lf.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The stock set. Fonts follow what the classic desktop reports at 96 dpi:
// the dialog font is 8-point "MS Shell Dlg" (em 11 px); the variable font
// is the same size as a cell height (13 px = em 11 + 2 internal leading);
// the system font is the bold 16 px cell "System"; the fixed fonts are
// 10-point "Courier New" (em 13 px).
std::unique_ptr<ObjectData> MakeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH:
    case DC_BRUSH:
        return MakeBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return MakeBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return MakeBrush(BS_NULL, RGB(0, 0, 0));
    case WHITE_PEN:
        return MakePen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
    case DC_PEN:
        return MakePen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return MakePen(PS_NULL, RGB(0, 0, 0));
    case OEM_FIXED_FONT:
        return MakeFont("Courier New", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN, OEM_CHARSET);
    case ANSI_FIXED_FONT:
        return MakeFont("Courier New", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN, ANSI_CHARSET);
    case SYSTEM_FIXED_FONT:
        return MakeFont("Courier New", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN, ANSI_CHARSET);
    case ANSI_VAR_FONT:
        return MakeFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return MakeFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET);
    case DEFAULT_GUI_FONT:
        return MakeFont("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, DEFAULT_CHARSET);
    default:
        return nullptr;
    }
}

constexpr int kStockCount = DC_PEN + 1;

}  // namespace

HGDIOBJ RegisterObject(std::unique_ptr<ObjectData> data)
{
    if (!data)
        return nullptr;
    Registry& reg = TheRegistry();
    ObjectData* raw = data.get();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.live.emplace(raw, std::move(data));
    return static_cast<HGDIOBJ>(raw);
}

ObjectData* LookupObject(HGDIOBJ h)
{
    if (h == nullptr)
        return nullptr;
    Registry& reg = TheRegistry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    auto it = reg.live.find(static_cast<const ObjectData*>(h));
    return it != reg.live.end() ? it->second.get() : nullptr;
}

BOOL DestroyObject(HGDIOBJ h)
{
    ObjectData* data = LookupObject(h);
    if (data == nullptr || data->stock)
        return FALSE;
    // Before the record goes, so no wrapper keeps an address a new object
    // may be given.
    ForgetWrappers(h);

    std::unique_ptr<ObjectData> owned;
    {
        Registry& reg = TheRegistry();
        std::lock_guard<std::mutex> lock(reg.mutex);
        auto it = reg.live.find(data);
        if (it == reg.live.end())
            return FALSE;   // another thread deleted it meanwhile
        if (data->selectCount > 0) {
            // Still selected: the contexts holding it own it from now on.
            data->deleted = true;
            it->second.release();
            reg.live.erase(it);
            return TRUE;
        }
        owned = std::move(it->second);
        reg.live.erase(it);
    }
    return TRUE;   // owned is freed outside the lock
}

void RetainSelected(ObjectData* data)
{
    if (data == nullptr)
        return;
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    ++data->selectCount;
}

void ReleaseSelected(ObjectData* data)
{
    if (data == nullptr)
        return;
    bool free = false;
    {
        std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        if (data->selectCount > 0)
            --data->selectCount;
        free = data->deleted && data->selectCount == 0 && !data->stock;
    }
    if (free)
        delete data;
}

ObjectData* StockObject(int index)
{
    static std::array<ObjectData*, kStockCount> stock{};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kStockCount; ++i) {
            std::unique_ptr<ObjectData> data = MakeStock(i);
            if (!data)
                continue;
            data->stock = true;
            stock[static_cast<std::size_t>(i)] = data.get();
            RegisterObject(std::move(data));
        }
    });
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return stock[static_cast<std::size_t>(index)];
}

BitmapData* DefaultBitmap()
{
    static BitmapData* bitmap = [] {
        auto data = std::make_unique<BitmapData>();
        data->stock = true;
        // Black, like the default bitmap of a new memory context; RGB24 so
        // that drawing on a context before selecting a bitmap stays harmless.
        data->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        data->width = 1;
        data->height = 1;
        data->bitsPixel = 1;
        BitmapData* raw = data.get();
        RegisterObject(std::move(data));
        return raw;
    }();
    return bitmap;
}

}  // namespace gdi
