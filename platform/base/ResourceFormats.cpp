#include "platform/base/ResourceFormats.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Nested popups deeper than this only come from damaged data; the limit
// keeps the recursive parser off the end of the stack.
constexpr int kMaxMenuDepth = 64;

constexpr char kCatalogueMagic[6] = {'M', 'V', 'X', 'R', 'E', 'S'};

class ByteWriter {
public:
    void U8(unsigned value) { m_bytes.push_back(static_cast<unsigned char>(value)); }
    void U16(unsigned value)
    {
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void U32(std::uint32_t value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void S16(SHORT value) { U16(static_cast<WORD>(value)); }
    void Str(const std::string& text)
    {
        if (text.size() > 0xFFFF)
            throw std::length_error("resource string longer than 65535 bytes");
        U16(static_cast<unsigned>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }
    void Blob32(const std::vector<unsigned char>& data)
    {
        if (data.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("resource data too large");
        U32(static_cast<std::uint32_t>(data.size()));
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    void Count16(std::size_t count)
    {
        if (count > 0xFFFF)
            throw std::length_error("more than 65535 entries in a resource");
        U16(static_cast<unsigned>(count));
    }
    void Count32(std::size_t count)
    {
        if (count > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many entries in a resource catalogue");
        U32(static_cast<std::uint32_t>(count));
    }
    void Raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    std::vector<unsigned char> Take() { return std::move(m_bytes); }

private:
    std::vector<unsigned char> m_bytes;
};

// Reads until the first short read; after that every read fails and ok() is false.
class ByteReader {
public:
    ByteReader(const unsigned char* data, std::size_t size) : m_data(data), m_left(data ? size : 0) {}

    bool ok() const { return m_ok; }
    bool AtEnd() const { return m_left == 0; }
    std::size_t Left() const { return m_left; }

    unsigned U8()
    {
        if (!Need(1))
            return 0;
        --m_left;
        return *m_data++;
    }
    unsigned U16()
    {
        const unsigned low = U8();
        return low | (U8() << 8);
    }
    std::uint32_t U32()
    {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    SHORT S16() { return static_cast<SHORT>(static_cast<WORD>(U16())); }
    std::string Str()
    {
        const std::size_t length = U16();
        if (!Need(length))
            return {};
        std::string text(reinterpret_cast<const char*>(m_data), length);
        Skip(length);
        return text;
    }
    std::vector<unsigned char> Bytes(std::size_t length)
    {
        if (!Need(length))
            return {};
        std::vector<unsigned char> data(m_data, m_data + length);
        Skip(length);
        return data;
    }
    bool Match(const void* expected, std::size_t size)
    {
        if (!Need(size) || std::memcmp(m_data, expected, size) != 0) {
            m_ok = false;
            return false;
        }
        Skip(size);
        return true;
    }
    // A count of records each at least minRecord bytes long: a count the
    // bytes left cannot hold is damage, refused before anything is reserved.
    std::size_t Count(std::size_t count, std::size_t minRecord)
    {
        if (!m_ok || (minRecord != 0 && count > m_left / minRecord)) {
            m_ok = false;
            return 0;
        }
        return count;
    }

private:
    bool Need(std::size_t size)
    {
        if (!m_ok || size > m_left)
            m_ok = false;
        return m_ok;
    }
    void Skip(std::size_t size)
    {
        m_data += size;
        m_left -= size;
    }

    const unsigned char* m_data;
    std::size_t m_left;
    bool m_ok = true;
};

template <typename T>
std::optional<T> Finished(const ByteReader& in, T value)
{
    // Trailing bytes mean the reader and the writer disagree: damage too.
    if (!in.ok() || !in.AtEnd())
        return std::nullopt;
    return value;
}

int CompareKey(const char* nameA, UINT numA, const char* nameB, UINT numB)
{
    if (!nameA && !nameB)
        return numA < numB ? -1 : numA > numB ? 1 : 0;
    if (!nameA)
        return -1;
    if (!nameB)
        return 1;
    const int order = std::strcmp(nameA, nameB);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void WriteMenuItems(ByteWriter& out, const std::vector<MenuItem>& items)
{
    out.Count16(items.size());
    for (const MenuItem& item : items) {
        out.U16(item.flags);
        out.U32(item.type);
        out.U32(item.state);
        out.U32(item.helpId);
        out.U32(item.id);
        out.Str(item.text);
        if (item.IsPopup())
            WriteMenuItems(out, item.children);
        else if (!item.children.empty())
            throw std::invalid_argument("a menu item that is no popup has children");
    }
}

// Smallest record: flags, type, state, helpId, id and an empty text.
constexpr std::size_t kMinMenuItem = 2 + 4 * 4 + 2;

bool ParseMenuItems(ByteReader& in, std::vector<MenuItem>& items, int depth)
{
    if (depth > kMaxMenuDepth)
        return false;
    const std::size_t count = in.Count(in.U16(), kMinMenuItem);
    items.reserve(count);
    for (std::size_t i = 0; i < count && in.ok(); ++i) {
        MenuItem item;
        item.flags = static_cast<WORD>(in.U16());
        item.type = in.U32();
        item.state = in.U32();
        item.helpId = in.U32();
        item.id = in.U32();
        item.text = in.Str();
        if (item.IsPopup() && !ParseMenuItems(in, item.children, depth + 1))
            return false;
        items.push_back(std::move(item));
    }
    return in.ok();
}

} // namespace

bool AfxResourceEntryLess(const AFX_RESOURCE_ENTRY& a, const AFX_RESOURCE_ENTRY& b)
{
    if (const int type = CompareKey(a.lpszTypeName, a.nTypeId, b.lpszTypeName, b.nTypeId))
        return type < 0;
    if (const int name = CompareKey(a.lpszName, a.nId, b.lpszName, b.nId))
        return name < 0;
    return a.wLanguage < b.wLanguage;
}

// ---- Dialogs ------------------------------------------------------------------

std::vector<unsigned char> WriteDialogTemplate(const DialogTemplate& dialog)
{
    ByteWriter out;
    out.U8(dialog.ex ? 1 : 0);
    out.U32(dialog.style);
    out.U32(dialog.exStyle);
    out.U32(dialog.helpId);
    out.S16(dialog.x);
    out.S16(dialog.y);
    out.S16(dialog.cx);
    out.S16(dialog.cy);
    out.Str(dialog.menu);
    out.Str(dialog.className);
    out.Str(dialog.caption);
    out.U8(dialog.hasFont ? 1 : 0);
    if (dialog.hasFont) {
        out.U16(dialog.font.pointSize);
        out.U16(dialog.font.weight);
        out.U8(dialog.font.italic);
        out.U8(dialog.font.charset);
        out.Str(dialog.font.face);
    }
    out.Count16(dialog.items.size());
    for (const DialogItem& item : dialog.items) {
        out.U32(item.helpId);
        out.U32(item.exStyle);
        out.U32(item.style);
        out.S16(item.x);
        out.S16(item.y);
        out.S16(item.cx);
        out.S16(item.cy);
        out.U32(item.id);
        out.Str(item.className);
        out.Str(item.text);
        out.Count16(item.extra.size());
        out.Raw(item.extra.data(), item.extra.size());
    }
    return out.Take();
}

std::optional<DialogTemplate> ParseDialogTemplate(const unsigned char* data, std::size_t size)
{
    ByteReader in(data, size);
    DialogTemplate dialog;
    const unsigned ex = in.U8();
    if (ex > 1)
        return std::nullopt;
    dialog.ex = ex == 1;
    dialog.style = in.U32();
    dialog.exStyle = in.U32();
    dialog.helpId = in.U32();
    dialog.x = in.S16();
    dialog.y = in.S16();
    dialog.cx = in.S16();
    dialog.cy = in.S16();
    dialog.menu = in.Str();
    dialog.className = in.Str();
    dialog.caption = in.Str();
    const unsigned hasFont = in.U8();
    if (hasFont > 1)
        return std::nullopt;
    dialog.hasFont = hasFont == 1;
    if (dialog.hasFont) {
        dialog.font.pointSize = static_cast<WORD>(in.U16());
        dialog.font.weight = static_cast<WORD>(in.U16());
        dialog.font.italic = static_cast<BYTE>(in.U8());
        dialog.font.charset = static_cast<BYTE>(in.U8());
        dialog.font.face = in.Str();
    }
    // helpId, exStyle, style, x, y, cx, cy, id, two empty strings, no extra.
    constexpr std::size_t kMinItem = 3 * 4 + 4 * 2 + 4 + 2 + 2 + 2;
    const std::size_t count = in.Count(in.U16(), kMinItem);
    dialog.items.reserve(count);
    for (std::size_t i = 0; i < count && in.ok(); ++i) {
        DialogItem item;
        item.helpId = in.U32();
        item.exStyle = in.U32();
        item.style = in.U32();
        item.x = in.S16();
        item.y = in.S16();
        item.cx = in.S16();
        item.cy = in.S16();
        item.id = in.U32();
        item.className = in.Str();
        item.text = in.Str();
        item.extra = in.Bytes(in.U16());
        dialog.items.push_back(std::move(item));
    }
    return Finished(in, std::move(dialog));
}

// ---- Menus ----------------------------------------------------------------------

std::vector<unsigned char> WriteMenuTemplate(const MenuTemplate& menu)
{
    ByteWriter out;
    out.U8(menu.ex ? 1 : 0);
    out.U32(menu.helpId);
    WriteMenuItems(out, menu.items);
    return out.Take();
}

std::optional<MenuTemplate> ParseMenuTemplate(const unsigned char* data, std::size_t size)
{
    ByteReader in(data, size);
    MenuTemplate menu;
    const unsigned ex = in.U8();
    if (ex > 1)
        return std::nullopt;
    menu.ex = ex == 1;
    menu.helpId = in.U32();
    if (!ParseMenuItems(in, menu.items, 0))
        return std::nullopt;
    return Finished(in, std::move(menu));
}

// ---- Accelerators ---------------------------------------------------------------

std::vector<unsigned char> WriteAcceleratorTable(const std::vector<ACCEL>& table)
{
    ByteWriter out;
    out.Count16(table.size());
    for (const ACCEL& accel : table) {
        out.U8(accel.fVirt);
        out.U16(accel.key);
        out.U16(accel.cmd);
    }
    return out.Take();
}

std::optional<std::vector<ACCEL>> ParseAcceleratorTable(const unsigned char* data, std::size_t size)
{
    ByteReader in(data, size);
    const std::size_t count = in.Count(in.U16(), 5);
    std::vector<ACCEL> table;
    table.reserve(count);
    for (std::size_t i = 0; i < count && in.ok(); ++i) {
        ACCEL accel{};
        accel.fVirt = static_cast<BYTE>(in.U8());
        accel.key = static_cast<WORD>(in.U16());
        accel.cmd = static_cast<WORD>(in.U16());
        table.push_back(accel);
    }
    return Finished(in, std::move(table));
}

// ---- Toolbars -------------------------------------------------------------------

std::vector<unsigned char> WriteToolbarTemplate(const ToolbarTemplate& toolbar)
{
    ByteWriter out;
    out.U16(toolbar.width);
    out.U16(toolbar.height);
    out.Count16(toolbar.ids.size());
    for (const WORD id : toolbar.ids)
        out.U16(id);
    return out.Take();
}

std::optional<ToolbarTemplate> ParseToolbarTemplate(const unsigned char* data, std::size_t size)
{
    ByteReader in(data, size);
    ToolbarTemplate toolbar;
    toolbar.width = static_cast<WORD>(in.U16());
    toolbar.height = static_cast<WORD>(in.U16());
    const std::size_t count = in.Count(in.U16(), 2);
    toolbar.ids.reserve(count);
    for (std::size_t i = 0; i < count && in.ok(); ++i)
        toolbar.ids.push_back(static_cast<WORD>(in.U16()));
    return Finished(in, std::move(toolbar));
}

// ---- Catalogues -----------------------------------------------------------------

std::vector<AFX_RESOURCE_ENTRY> ResourceCatalogue::Entries() const
{
    std::vector<AFX_RESOURCE_ENTRY> entries;
    entries.reserve(resources.size());
    for (const CatalogueResource& resource : resources) {
        entries.push_back(AFX_RESOURCE_ENTRY{
            resource.typeName.empty() ? resource.typeId : WORD{0},
            resource.typeName.empty() ? nullptr : resource.typeName.c_str(),
            resource.name.empty() ? resource.id : 0u,
            resource.name.empty() ? nullptr : resource.name.c_str(),
            resource.language,
            resource.data.data(),
            resource.data.size(),
        });
    }
    return entries;
}

std::vector<unsigned char> WriteCatalogue(const ResourceCatalogue& catalogue)
{
    ByteWriter out;
    out.Raw(kCatalogueMagic, sizeof kCatalogueMagic);
    out.U16(kResourceCatalogueVersion);
    out.Count32(catalogue.strings.size());
    for (const CatalogueString& entry : catalogue.strings) {
        out.U32(entry.id);
        out.Str(entry.text);
    }
    out.Count32(catalogue.resources.size());
    for (const CatalogueResource& resource : catalogue.resources) {
        out.U16(resource.typeId);
        out.Str(resource.typeName);
        out.U32(resource.id);
        out.Str(resource.name);
        out.U16(resource.language);
        out.Blob32(resource.data);
    }
    return out.Take();
}

std::optional<ResourceCatalogue> ParseCatalogue(const unsigned char* data, std::size_t size)
{
    ByteReader in(data, size);
    if (!in.Match(kCatalogueMagic, sizeof kCatalogueMagic) || in.U16() != kResourceCatalogueVersion)
        return std::nullopt;
    ResourceCatalogue catalogue;
    const std::size_t stringCount = in.Count(in.U32(), 4 + 2);
    catalogue.strings.reserve(stringCount);
    for (std::size_t i = 0; i < stringCount && in.ok(); ++i) {
        CatalogueString entry;
        entry.id = in.U32();
        entry.text = in.Str();
        catalogue.strings.push_back(std::move(entry));
    }
    const std::size_t resourceCount = in.Count(in.U32(), 2 + 2 + 4 + 2 + 2 + 4);
    catalogue.resources.reserve(resourceCount);
    for (std::size_t i = 0; i < resourceCount && in.ok(); ++i) {
        CatalogueResource resource;
        resource.typeId = static_cast<WORD>(in.U16());
        resource.typeName = in.Str();
        resource.id = in.U32();
        resource.name = in.Str();
        resource.language = static_cast<WORD>(in.U16());
        resource.data = in.Bytes(in.U32());
        // A type or name is a number or a string, never both nor neither.
        if ((resource.typeId != 0) == !resource.typeName.empty())
            return std::nullopt;
        if (resource.id != 0 && !resource.name.empty())
            return std::nullopt;
        catalogue.resources.push_back(std::move(resource));
    }
    return Finished(in, std::move(catalogue));
}

std::optional<ResourceCatalogue> ParseCatalogue(const std::vector<unsigned char>& bytes)
{
    return ParseCatalogue(bytes.data(), bytes.size());
}
